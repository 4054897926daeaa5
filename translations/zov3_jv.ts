<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>ListRowPill</name>
    <message>
        <source> (required)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::QPITextbox</name>
    <message>
        <source>Enter a value</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::back_end</name>
    <message>
        <source>Unable to Check for Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to check for updates. Please check your network connection or try again at a later time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZOV Solvane Beta is up-to-date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have the latest version of ZOV Solvane Beta, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZOV Solvane is up-to-date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have the latest version of ZOV Solvane, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to check for updates because an error occured. Please report this error.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::back_end_base</name>
    <message>
        <source>Beta Update Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Avalaible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is a beta update availble for ZOV Solvane. Press &apos;Download&apos; to update from version %1 to version %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is an update availble for ZOV Solvane. Press &apos;Download&apos; to update from version %1 to version %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qprompt</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qt_microphone_handle</name>
    <message>
        <source>Classic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvith</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dalvren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Veltrane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Demo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::string_helper::ConfigureTr</name>
    <message>
        <source>Measurement A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurement B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurement C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurement D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of positions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front Amp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Surround Amp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back Amp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height 2 Amp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fronts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wides</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Centers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Surrounds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heights 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heights 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heights 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subwoofers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front In-Ceiling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Middle In-Ceiling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back In-Ceiling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front Dolby</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Middle Dolby</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back Dolby</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front On-Wall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back On-Wall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zone 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Surround</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zone 2 On Demand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front Wide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front (Bi-Amp)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height 1 Amp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One Sub</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Two Mono</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Two Stereo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Two</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Three</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Four</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left and Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mono Bridge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stereo Bridge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paired</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metric</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imperial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height (Atmos)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back (No Atmos)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front Left Distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 1 (Speaker)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 2 (Speaker)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 1 (Sub)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 2 (Sub)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::string_helper::StringHelperTr</name>
    <message>
        <source>Front Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left Wide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right Wide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Surround Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Surround Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height 1 Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height 1 Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height 2 Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height 2 Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height 3 Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height 3 Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subwoofer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subwoofer 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subwoofer 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subwoofer 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subwoofer 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subwoofer Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subwoofer Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left Woofer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right Woofer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tarnel T12</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tarnel T12 - Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tarnel T12 - Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 1 (Speaker)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 2 (Speaker)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 1 (Sub)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel 2 (Sub)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fronts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wides</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Centers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Surrounds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heights 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heights 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heights 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subwoofers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tarnel(s) T12</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1st</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2nd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3rd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4th</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5th</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6th</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7th</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8th</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>9th</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10th</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>11th</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>12th</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>13th</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>14th</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>15th</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16th</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Small</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qphase_adjust_screen</name>
    <message>
        <source>&lt;Automatic Phase Adjust Help message&gt;</source>
        <translation>Corvith’s QLN Preamplifier and QLN Integrated Amplifier, when used with ZOV Solvane,  use this feature to automatically phase match subwoofers with the front left and right speakers. To use this feature, connect an ZOV compatible mic to your computer, and place the microphone at the primary listening position. Click Automatic Phase Adjust to proceed. The software automatically measures the speakers and subwoofer(s) and upload the the phase adjustment settings.</translation>
    </message>
    <message>
        <source>&lt;Phase adjust complete message&gt;</source>
        <translation>ZOV has finished optimizing the phase between your front channels and subwoofer(s) and uploaded the settings to your audio device.</translation>
    </message>
</context>
</TS>
