<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>AdjustTargetsTr</name>
    <message>
        <source>%1 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1k</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subwoofer Crossover Frequency
(or Low-Frequency Extension)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High-Frequency Extension</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crossover Slope</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High-Pass Slope</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low-Pass Q Factor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High-Pass Frequency (Hz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum Correction
Frequency (Hz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Room Gain (dB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Room Gain Center Frequency (Hz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bass Boost (dB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bass Boost Center Frequency (Hz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tilt Level (dB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tilt Start Frequency (Hz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset graph zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom in graph</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom out graph</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile Wide Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-detect (system wide target)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autodetect</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AlreadyRunning</name>
    <message>
        <source>ZOV Solvane is already running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file was handed to the window that is already open:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file was not opened. Open it in the window that is already open, with File &gt; Open:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only one copy of ZOV Solvane can run with the same settings. Go on in the window that is already open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The window that is already open is closing. The file opens in a new window once it has closed:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The window that is already open is closing. ZOV Solvane starts again once it has closed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppModeSelection</name>
    <message>
        <source>ZOV Solvane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welcome to ZOV Solvane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZOV Solvane measures your room and corrects how your speakers sound in it. The Wizard mode guides you through every step; the Professional mode lets you choose each step and setting yourself.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Calculate</name>
    <message>
        <source>Please wait while calculating</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CardHeader</name>
    <message>
        <source>%1 menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menu</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Configuration</name>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Connecting</name>
    <message>
        <source>Passcode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter your passcode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a passcode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CurveViewer</name>
    <message>
        <source>Curve Viewer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CurveViewerTr</name>
    <message>
        <source>Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CustomGridView</name>
    <message>
        <source>Zoom out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DataTerminal</name>
    <message>
        <source>Data Terminal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Received</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Discovery</name>
    <message>
        <source>Launch ZOV</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DiscoveryColumn</name>
    <message>
        <source>Choose a device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching for devices</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExportPDF</name>
    <message>
        <source>Please choose an export location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF files %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export to PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait while exporting PDF</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FirmwareUpdate</name>
    <message>
        <source>Firmware Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current version: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the update file for the %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware update files %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Graph</name>
    <message>
        <source>Graph</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn the mouse wheel over the graph to zoom it, drag it to move it, right-click to reset it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag the graph to move it, right-click to reset it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curves: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No curves.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 to %2 Hz, %3 to %4 dB.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HeaderAdvanced</name>
    <message>
        <source>Select a profile to review:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Profile to Adjust:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a Measurement:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HeaderBasic</name>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HeaderMain</name>
    <message>
        <source>Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current step</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HeaderRowArrows</name>
    <message>
        <source>Current step</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InfoButton</name>
    <message>
        <source>About %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Launch</name>
    <message>
        <source>Welcome to ZOV Solvane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No recent files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Levels</name>
    <message>
        <source>Levels</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LevelsTr</name>
    <message>
        <source>Metric</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imperial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-detect (system wide target and all channels)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phase Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile Wide Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-detect (system wide level)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-detect (system wide level and all channels)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autodetect</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ListRowPill</name>
    <message>
        <source> (required)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ListViewDevices</name>
    <message>
        <source>Serial number %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ListViewDynamic</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Measure</name>
    <message>
        <source>Measure</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MeasurementReview</name>
    <message>
        <source>Measurement Review</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MicrophoneSelection</name>
    <message>
        <source>Microphone Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a microphone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh Mics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microphone not found. Please check that an ZOV compatible  microphone is connected to your computer using a USB cable and press &apos;Refresh Mics&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a serial number that matches the serial number found on the microphone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No serial numbers found. Try and submit a serial number below.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If ZOV does not display the serial number of your ZOV compatible microphone, enter it below to download your calibration file or browse for an existing calibration file (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter a 6 digit serial number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use this link to download a calibration file if the automatic download button on this page is not working correctly.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose a calibration file to open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration files %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading the calibration files on this computer…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The calibration files on this computer could not be read. Enter the serial number below to download its file again, or browse for a calibration file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Being removed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OpenFile</name>
    <message>
        <source>Opening File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait while opening the file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageScrollBar</name>
    <message>
        <source>Horizontal scroll bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical scroll bar</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PairingTool</name>
    <message>
        <source>Pairing Tool</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PhaseAdjust</name>
    <message>
        <source>Automatic Phase Adjustment</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PopupWindow</name>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes will take effect after application restart</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreferencesTr</name>
    <message>
        <source>Auto Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Professional Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>German</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>French</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZOV Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose a mode:
· Auto Mode keeps ZOV simple, freeing you from complex settings or adjustments.
· Professional Mode gives you full control over ZOV. You can set levels and crossover points, adjust low-pass frequencies, maximum and minimum correction frequencies, configure and name multiple measurement sets and speaker profiles, and much more.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Languages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose your desired language. The application must be restarted for language changes to take effect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum Correction
Frequency (Hz)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QuickMeasure</name>
    <message>
        <source>Quick Measure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply Processing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level: %1 db SPL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReconnectingTo</name>
    <message>
        <source>Select a %1 %2 Device to Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose a %1 %2 device from the column on the left to reconnect to. If no devices have been discovered, check to make sure your computer is on the same network as your ZOV compatible devcies or that an ZOV compatible device is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReleaseNotes</name>
    <message>
        <source>ZOV Solvane - release notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZOV Solvane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- First Linux release.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResetEqualization</name>
    <message>
        <source>Reset Equalization</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Review</name>
    <message>
        <source>Review</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Summary &amp; Upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thank you for using Corvith Room Correction (ZOV). If your measurements are complete, you may upload results to your device. Furthermore, you can view your measurement and correction curves or save a PDF of your measurement and correction curves to easily reference at a later time.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Room3D</name>
    <message>
        <source>C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SW L</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SW R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SLS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SRS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HFL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HFR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HSL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HSR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HSLS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HSRS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HBL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HBR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TFL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TFR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TML</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TMR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TRL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TRR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WFL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WFR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WBL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WBR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FWL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FWR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SW BL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SW BR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speaker being measured: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position %1, being measured</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, being measured</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center</source>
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
        <source>Front Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front Right</source>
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
        <source>Surround Left Shifted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Surround Right Shifted</source>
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
        <source>Height Front Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height Front Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height Surround Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height Surround Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height Surround Left Shifted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height Surround Right Shifted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height Back Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height Back Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Front Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Front Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Middle Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Middle Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Rear Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Rear Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wall Front Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wall Front Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wall Back Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wall Back Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front Wide Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Front Wide Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subwoofer Back Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subwoofer Back Right</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Slider</name>
    <message>
        <source>Decrease %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Increase %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpeakerEnables</name>
    <message>
        <source>Speaker Selection</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpeakerProfile</name>
    <message>
        <source>Speaker Profile</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpeakerProfilesTr</name>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurements</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SupportedDevices</name>
    <message>
        <source>Supported Devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a brand from the list above.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Targets</name>
    <message>
        <source>Targets</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Upload</name>
    <message>
        <source>Uploading to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploaded to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1% Completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not uploaded to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload Stopped</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZOV</name>
    <message>
        <source>ZOV Solvane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Terminal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supported Devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Website</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Feedback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Social Media</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose a file to open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZOV3 files %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose a directory to save to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Third-Party Licenses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZOV Solvane uses the following libraries under their own licences:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZOV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list of libraries could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading the list of libraries…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::CurveViewerTr</name>
    <message>
        <source>Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show All Positions (unaltered)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Combined (unaltered)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Combined (with level adjustment)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Combined (with bass management &amp; level adjustment)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Target Curve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Corrected Curve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show ZOV Adjustment</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::FileErrorTr</name>
    <message>
        <source>The disk is full.</source>
        <translation>The disk is full.</translation>
    </message>
    <message>
        <source>Your share of the disk is used up.</source>
        <translation>Your share of the disk is used up.</translation>
    </message>
    <message>
        <source>The file is larger than the system allows.</source>
        <translation>The file is larger than the system allows.</translation>
    </message>
    <message>
        <source>You are not allowed to write in this folder.</source>
        <translation>You are not allowed to write in this folder.</translation>
    </message>
    <message>
        <source>The disk can only be read.</source>
        <translation>The disk can only be read.</translation>
    </message>
    <message>
        <source>The folder does not exist.</source>
        <translation>The folder does not exist.</translation>
    </message>
    <message>
        <source>The name is too long.</source>
        <translation>The name is too long.</translation>
    </message>
    <message>
        <source>A folder has this name.</source>
        <translation>A folder has this name.</translation>
    </message>
    <message>
        <source>The disk reported an error while writing.</source>
        <translation>The disk reported an error while writing.</translation>
    </message>
    <message>
        <source>The system reported: %1</source>
        <translation>The system reported: %1</translation>
    </message>
    <message>
        <source>The file is read-only.</source>
        <translation>The file is read-only.</translation>
    </message>
    <message>
        <source>Another program is saving this file: it was not changed. Save again once that save has ended.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another program wrote this file while it was saved: it may not hold your work. Save again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::LegendTr</name>
    <message>
        <source>Measurement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bass Managed Measurement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Combined Measurement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EQ Curve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurement %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bass Managed Measurement %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Target</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::PdfTr</name>
    <message>
        <source>Show Title Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Graph(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Speaker Profile Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Speaker Enabled Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Level Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Target Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::PreferencesTr</name>
    <message>
        <source>ZOV Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose a mode:
· Auto Mode keeps ZOV simple, freeing you from complex settings or adjustments.
· Professional Mode gives you full control over ZOV. You can set levels and crossover points, adjust low-pass frequencies, maximum and minimum correction frequencies, configure and name multiple measurement sets and speaker profiles, and much more.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Demo Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable demo mode which allows connections to demonstration devices. The application must be restarted for this change to take effect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Languages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose your desired language. The application must be restarted for language changes to take effect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analytics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable analytics to improve future versions of ZOV Solvane.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beta Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Beta Update to be notified of new beta versions of the application. Leave this setting off for notifications of more stable versions of the application.</source>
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
    <name>zov3_qml_cpp::RemeasureTr</name>
    <message>
        <source>Remeasure</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::SpeakerProfilesTr</name>
    <message>
        <source>Rename: </source>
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
    <message>
        <source>Autosave exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save or discard progress?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error: Unable to save file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening a new file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening a new file, would you like to save your changes?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closing Application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would you like to save your changes?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closing File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removing File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would you like to remove the actual file source too?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step in progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current step is still working. Pause or cancel it first, then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Save As to save your work under another name.</source>
        <translation>Choose Save As to save your work under another name.</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>ZOV Solvane cannot write its log file in the folder %1.</source>
        <translation>ZOV Solvane cannot write its log file in the folder %1.</translation>
    </message>
    <message>
        <source>The program works as usual and shows its log in the terminal only.</source>
        <translation>The program works as usual and shows its log in the terminal only.</translation>
    </message>
    <message>
        <source>Log not written</source>
        <translation>Log not written</translation>
    </message>
    <message>
        <source>Your work could not be kept for recovery after a crash. It stays open: save it to a file to keep it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to auto-save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device: %1
Last changed: %2
Positions measured: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recovered work unreadable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Work recovered from an earlier run cannot be read. It was kept as:

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device is being written to: it is given back the settings it held before this step. The program ends as soon as that is finished.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device is being written to. The program ends as soon as that is finished, so that the device is not left with a broken correction.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File in use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file is the program&apos;s own copy of the work in progress, kept for recovery after a crash, and cannot be opened as a document. Open a copy of it instead.

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file is the program&apos;s own copy of the work in progress, kept for recovery after a crash, and cannot be replaced by a document. Save your work under another name.

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your work is being saved. The program ends as soon as that is finished.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your work is still being saved in the folder %1, which may have stopped answering.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If you quit without the save, the program offers your latest work at the next start, provided its own settings folder can still be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If you quit without the save, the changes not yet saved are lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wait</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit Without Saving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file is one the program keeps for itself, not a document, and cannot be opened.

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file is one the program keeps for itself, and cannot be replaced by a document. Save your work under another name.

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The copy of your work kept for the next start is still being written in the folder %1, which may have stopped answering. If you quit without it, the latest changes you have not saved may be lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The program&apos;s settings are still being written in the folder %1, which may have stopped answering. If you quit without them, the latest changes to the settings, such as those made in Preferences, are lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list of recent files is still being written in the folder %1, which may have stopped answering. If you quit without it, the list may not show the files you used last.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recovered work of an earlier run is still being set aside or removed in the folder %1, which may have stopped answering. If you quit without it, the next start may offer that work again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A report you asked for is still being written in the folder %1, which may have stopped answering. If you quit without it, the report is not written there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What the simulated devices hold is still being written in the folder %1, which may have stopped answering. If you quit without it, they may not hold the latest changes at the next start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If you quit without the save, the recovered work is offered again at the next start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An older copy of your work, kept for the next start, is still being written or removed in the folder %1, which may have stopped answering. Your work is saved; if you quit without it, the next start may offer that older copy.</source>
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
    <name>zov3_qml_cpp::device_error_prompt</name>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Failed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::pdf_controller</name>
    <message>
        <source>Speaker Profile Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%2 uses %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List of Speakers Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile Wide Level: %1 dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 dB, %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Room Gain: %1 dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Room Gain Center Frequency: %1 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bass Boost: %1 dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bass Boost Center Frequency: %1 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tilt Level: %1 dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tilt Start Frequency: %1 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crossover Frequency: %1 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High-Pass Frequency: %1 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High-Pass Slope: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum  Correction Frequency: %1 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phase Filter: %1 degrees @ %2 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phase Filter: %1 degrees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crossover Slope: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low-Pass Q Factor: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum  Correction Frequency: %1 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency (Hz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level (dB)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qapp_mode_selection_screen</name>
    <message>
        <source>Wizard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Professional</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qcalculate_screen</name>
    <message>
        <source>Calculation Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate is the step where your ZOV correction curves are created. Here, the custom settings you configured in the last step are applied to your real in-room measurements to  adjust the output of each speaker or subwoofer so it matches its target curve as closely as possible.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculation Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The correction could not be calculated from these measurements. Your document is kept as it was: try again with Continue, or go back with Cancel and save or measure again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qconfiguration_screen</name>
    <message>
        <source>Configuration Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure Measurements allows you to tell ZOV which speakers you&apos;d like to measure and how many positions you&apos;d like to measure them from. For most rooms we recommend 5 measurement positions. More isn&apos;t necessarily better.

You can create up to two measurement configurations. This is useful when a room has two states that change how it sounds, for example a drop-down video screen that is deployed for movies and hidden for music, or drapes that are closed or open. Measure each state as its own configuration and ZOV will create a correction for each of them.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qconnecting_screen</name>
    <message>
        <source>Please wait while connecting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait while cancelling connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New firmware available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would you like to update from version %1 to version %2?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating firmware from %1 to %2...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait while updating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for version %1 to restart.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait while restarting the device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating device %1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs a firmware update to work with this version of ZOV Solvane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A network error has occurred</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to connect to the device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An internal error has occurred</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to update the device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Querying configuration...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A connection error has occured. Would you like to retry connecting to the device?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting to %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnecting from %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 is checking for an OTA firmware update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected to device %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qdata_terminal_screen</name>
    <message>
        <source>Send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to send the message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lost connection to device. Check network connections.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Terminal Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The &apos;Data Terminal&apos; tool allows you to manually transmit / receive command to / from a target device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Terminal Stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The data terminal stopped because of an unexpected problem. Details are in the log.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qdiscovery_screen</name>
    <message>
        <source>Network Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A network error has occurred. Please check your network connections.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to connect to the device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An internal error has occurred</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to update the device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To start using ZOV, please choose a device from the column to the left. If ZOV discovers no devices, check to make sure your computer is on the same network as your ZOV compatible devices or that an ZOV compatible device is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.<byte value="xd"/>
<byte value="xd"/>
Before continuing be sure to disconnect any IP or RS-232 control systems.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To get started with Quick Measure, please choose a device from the column to the left. If ZOV discovers no devices, check to make sure your computer is on the same network as your your computer using a USB cable. Make sure that the devices are plugged in and turned on.<byte value="xd"/>
<byte value="xd"/>
Before continuing be sure to disconnect any IP or RS-232 control systems.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please chose from the column to the left the device in which you wish to remove ZOV Setting from. If ZOV discovers no devices, check to make sure your computer is on the same network as your devices or that a device is connected to Make sure that the devices are plugged in and turned on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To perform a firmware update using ZOV, please choose a device from the column to the left. If ZOV discovers no compatible devices, check to make sure your computer is on the same network as your ZOV firmware updateable devices or that an ZOV firmware updateable is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Please chose from the column to the left the device in which you wish to pair. If ZOV discovers no devices, check to make sure your device is connected to your computer using a USB cable.

All Tarnel T12 speakers start as a &quot;Left&quot; speaker from the factory and are automatically looking to pair with a &quot;Right&quot; speaker.  To set up a pair of T12 to run ZOV on, you need to set one up as a &quot;Right&quot; speaker.  Speakers can only be paired if they also share the same name.  

When pairing multiple sets of T12s, you will need to use a different name for the additional pairs of speakers. You can custom name your Tarnel T12 speakers up to 14 characters, as long as it matches the speaker that it is intended to pair with.

If using an odd number of speakers (ex: one as a center channel), follow the steps below but rename it to something different in the pairing menu so it won&apos;t attempt to pair with the &quot;Right&quot; speaker. 

1. Connect both speakers to AC power
2. Connect your laptop to the speaker you placed in the &quot;Right&quot; position using the provided USB cable
3. Click on the T12 speaker icon
4. From the drop down menu set the &quot;Type&quot; to be &quot;Right&quot; 
5. Click &quot;Apply Changes&quot;
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please chose from the column to the left the device in which you wish to control. If ZOV discovers no devices, check to make sure your computer is on the same network as your devices or that a device is connected to Make sure that the devices are plugged in and turned on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Demonstration mode has no simulated device to update: Firmware Update needs a real device, connected to this computer or to its network.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Demonstration mode has no simulated speakers to pair: the Pairing Tool needs real wireless speakers, connected to this computer over USB.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>simulated</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qgraph</name>
    <message>
        <source>Frequency (Hz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Correction (dB)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qheaders</name>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced ZOV Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Summary &amp; Upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Microphone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measure Your System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Review Measurements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Levels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qlaunch_screen</name>
    <message>
        <source>Start a new ZOV File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open an existing ZOV File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quick Measure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Equalization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pairing Tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qlevels_screen</name>
    <message>
        <source>Speaker Levels Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speaker Levels allows you to adjust the target level for the system as a whole and also for each individual speaker in the system, relative to the target level.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qmeasurement_review_screen</name>
    <message>
        <source>Measurement Review Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Review Measurement allows you to view the original (unaltered) measurements of each speaker. Here you can also choose to remeasure a specific speaker.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qmeasurement_screen</name>
    <message>
        <source>speaker(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>front of your room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ceiling of your room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>back left of your room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>back right of your room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>invalid region of your room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurement Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Measurement step plays a series of tones through each speaker channel and records the resulting output for later use when calculating ZOV corrections. This process will be repeated at multiple positions (we recommend measuring 5 positions for most rooms).

Please pay careful attention to the onscreen instructions during this process. These instructions vary depending on the model of ZOV compatible microphone that is being used. Following these instructions will result in better ZOV corrections.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measuring from position %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From position %1 hold the microphone at ear level and point it directly towards the ceiling. Adjust the microphone&apos;s front face towards the %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measuring %1 from position %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait while measuring...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurements Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resuming momentarily...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZOV could not complete measuring due to a critical audio problem. Check microphone and speaker connections.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excessive background noise or insufficient volume level.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZOV is ready to measure relative delays. Place the microphone in the primary listening position and click resume.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speaker distance measurement failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZOVS will switch to relative delays. This is not an issue, your system will be properly time aligned. Click Continue to move forward.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your subwoofer&apos;s volume is too low. Please turn its volume up by about %1dB and retry or click continue to move forward.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your subwoofer&apos;s volume is too high. Please turn its volume down by about %1dB and retry or click continue to move forward.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continuing measurement from previous position.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to discover audio devices. Check network connections.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurement is paused, press resume to continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attention Needed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This document has no speakers set up for measuring. Go back to the configuration step to choose the speakers to measure.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No device is connected. Go back and connect to the device to measure.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No microphone is selected. Go back and select the measurement microphone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The measurement could not be set up for this device. Details are in the log.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to measure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurement stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The measurement stopped because of an unexpected problem.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurement Stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The measurement stopped because of an unexpected problem. The curves measured so far are kept in the document. Details are in the log.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qmicrophone_selection_screen</name>
    <message>
        <source>Microphone Selection Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microphone Selection tells the ZOV software which style of microphone you are using. This step is important because ZOV takes the performance of individual microphones into consideration when calculating correction curves.

Some microphones feature a 6-digit serial number that allows the ZOV software to download very precise response curves for that specific microphone. If you have one of these microphones, input the serial number found on both the microphone itself and the product carton, hit &apos;Submit&apos;, and ZOV will automatically download the response curve for your microphone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microphone Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microphone Selection was unable to enumerate avaialble micrphones. this could be caused if you have previously denied ZOV Solvane access to audio capture devices or if the current user does not have sufficient access rights to give this permission. Contact your system administrator for assistance.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microphone Selection was unable to configure your selected microphone. It is possible the microphone is in use by another applicaiton or it has been disconnected. Press &apos;refresh devices&apos; and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration file not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error: Unable to download calibration file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse for a calibration file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration file not removed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The calibration file of serial number %1 could not be removed from this computer: its folder may not be writable.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qopen_file_screen</name>
    <message>
        <source>Open File Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open File allows you to open an ZOV measurement and correction that was previously saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incomplete Measurements Detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file you have opened has an incomplete measurement.

Click OK to connect to a device and resume measurements.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Corrupted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open the file. The file location is not found or the file is corrupt.

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What the file held before a save that did not end was kept as:

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copies of earlier saves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saves of this file that did not end kept what the file held before them in these copies. The file itself opened whole.

%1

Remove the copies?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File in use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another program is saving this file. Open it again once the save has ended.

%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qpairing_tool_screen</name>
    <message>
        <source>Play ID Tone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pairing Tool Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The &apos;Pairing Tool&apos; tool allows you to manually assign the Left/Right state of your device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the personality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playing ID Tone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tone complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuring personality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>changes complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press continue to go to the launch screen or cancel to make additional changes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pairing Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The pairing tool stopped because of an unexpected problem. Details are in the log.</source>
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
    <message>
        <source>Automatic Phase Adjust</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic Phase Adjust Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait while initializing ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to discover audio devices. Check network connections.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait while measuring ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From the primary listening position adjust the microphone so that its front faces towards the front of your room</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZOV could not complete measuring due to a critical audio problem. Check microphone and speaker connections.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excessive background noise or insufficient volume level.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continuing measurement from the primary position.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto phase is paused, press resume to continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must upload ZOV corrections to your device before proceeding with phase adjusments.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZOV Corrections Upload Needed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return to Review</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phase adjust complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phase adjust stopped because of an unexpected problem.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phase Adjust Stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phase adjust stopped because of an unexpected problem. Details are in the log.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The phase was not restored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phase Not Restored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Completing the phase adjustment gives the device a chosen phase.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait while reading the crossover, phase and polarity the device holds ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device did not tell the crossover, phase and polarity it holds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings Not Read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device did not tell what it holds for %1, so it could not be put back should the adjustment end before it completes.

Read Again asks the device once more. Adjust Anyway goes on; should the adjustment then end early, you are told what the device may hold.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read Again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjust Anyway</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>number of subwoofers %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>crossover %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>phase %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>polarity %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>inverted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 may hold %2; before the adjustment it held %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploading the correction again gives the device the document&apos;s phase and polarity.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not everything the device held before the adjustment was put back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device is being given back the settings it held before this step ...</source>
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
    <name>zov3_qml_cpp::qquick_measure_screen</name>
    <message>
        <source>Quick Measure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZOV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snapshot %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lost connection to device. Check network connections.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZOV could not complete measuring due to a critical audio problem.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected device does not support Quick Measure.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quick Measure Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quick Measure allows you to run continuous tone sweeps on an individual speaker and see the resulting curve. Positions and settings can be tried outside ZOV while watching the response, for example a subwoofer&apos;s phase, level and placement.

The &apos;Snapshot&apos; feature keeps the current curve on the graph, so that it can be compared with the curves that follow.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Snapshot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quick Measure Stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quick Measure stopped because of an unexpected problem. Details are in the log.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Live</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qreset_equalization_screen</name>
    <message>
        <source>Remove ZOV Settings from Device Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;Remove ZOV Settings from Device&apos; will remove any ZOV settings that have been uploaded to this device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait while removing the zov setting from the device: %1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are about to remove all ZOV settings from this device. Do you wish to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZOV Settings Removed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZOV equalization parameters have been removed from the connected audio device.
Certain adjustments made by ZOV Solvane such as Crossovers, Levels and Distances have been maintained.
For changes to take effect, the device must be power cycled (turn it off and on).
Click OK to return to the welcome screen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connected device does not accept the reset of its equalization. The device was left as it was.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reset stopped because of an unexpected problem. Details are in the log.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reset was cancelled before the device confirmed removing anything: its ZOV settings were most likely left as they were.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reset was cancelled after the device had confirmed %1 of %2 removal steps: its ZOV settings are only partly removed. Run Reset Equalization again to remove them all.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device had confirmed every removal step before the reset was cancelled: its ZOV settings have been removed. For changes to take effect, the device must be power cycled (turn it off and on).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Cancelled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qreview_screen</name>
    <message>
        <source>Review Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Review displays the ZOV correction before you upload it to your device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload to Your Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZOV Solvane is ready to upload corrections to your device. Select &apos;Upload Now&apos; to proceed with the upload. Select &apos;Review&apos; to use curve viewer and PDF exporting features.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Review</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZOV Solvane is ready to upload corrections to your device. Select &apos;Upload Now&apos; to proceed with the upload. Select &apos;Adjust Settings&apos; to edit your configuration before uploading. Select &apos;Review&apos; to use curve viewer and PDF exporting features.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjust Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curve Viewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a PDF of ZOV results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic Phase Adjust</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qspeaker_enables_screen</name>
    <message>
        <source>Speaker Selection Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speaker Selection allows you to specify which speakers to use in each of the profiles setup in the previous step. For example, Profile A can be configured for 7.1.4-channel surround sound playback with all speakers crossed over to a subwoofer at 80Hz, while Profile B can be configured for 2-channel playback using the full range of the front speakers without a subwoofer.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qspeaker_profiles_screen</name>
    <message>
        <source>Speaker Profile(s) Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speaker Profiles allow you to create up to four system profiles which can be uploaded to devices that support multiple ZOV profiles. This allows you to create multiple ZOV correction scenarios. For example, Profile A can be configured for 7.1.4-channel surround sound playback with all speakers crossed over to a subwoofer at 80Hz, while Profile B can be configured for 2-channel playback using the full range of the front speakers without a subwoofer.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qsub_screen</name>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pausing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This step could not be completed. Details are in the log.</source>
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
    <name>zov3_qml_cpp::qtargets_screen</name>
    <message>
        <source>Target Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjust target allows you to adjust the room gain target, set the maximum frequency to which ZOV will apply corrections. For speakers you can adjust crossover settings, slopes, and low-pass Q factors. For subwoofers you can adjust crossover settings, slopes, and the minimum frequency to which ZOV will apply.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qtimed_button</name>
    <message>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qupdate_firmware_screen</name>
    <message>
        <source>Firmware Update Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The &apos;Firmware Update&apos; tool allows you to manually update the firmware of a device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 updated to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware update complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your %1 has been updated to %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update in progress.
%1% complete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The firmware update stopped because of an unexpected problem. Details are in the log.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The chosen file is not a firmware update for %1, or its name does not match the version it holds. %1 was not changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The chosen file could not be read as a firmware update: it is missing, empty, too large or damaged. %1 was not changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 takes no firmware update from a file. %2 was not changed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qupload_screen</name>
    <message>
        <source>Upload Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload sends the ZOV correction curves and settings to your device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload Cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The upload was cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload Completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The upload has been successfully completed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connected device does not accept this document&apos;s correction.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connected device does not accept this document&apos;s correction: it was made for another device or setup. Nothing was written and the device was put back as it was.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The upload stopped because of an unexpected problem.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The upload stopped because of an unexpected problem. Details are in the log.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The upload was cancelled. The device&apos;s earlier correction was removed; upload again to correct your room.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The upload was cancelled after it had begun writing into the device, so the device&apos;s earlier correction was removed. Upload again to correct your room.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload Again</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qwindow_curve_viewer</name>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curve Viewer Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Measurement and Correction Curve Viewer allows you to review the measurement curves, target curves, and ZOV correction curves for each speaker in your system. Here you can overlay all of these curves on one graph or view each individually to toggling curves on and off.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qwindow_export_pdf</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a PDF of ZOV results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a PDF of ZOV Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PDF file could not be written to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a PDF of ZOV Results Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a PDF of ZOV Results allows you to save a PDF file detailing ZOV corrections. This PDF will include graphs of the measurement curves, target curves, and ZOV correction curves. You can select whether to include an overview graph, individual speaker groups, or setting in the PDF file.</source>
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
    <message>
        <source>Profile Wide Settings</source>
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
    <message>
        <source>Profile %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
