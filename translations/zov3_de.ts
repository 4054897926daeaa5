<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>AdjustTargetsTr</name>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>%1k</source>
        <translation>%1k</translation>
    </message>
    <message>
        <source>Subwoofer Crossover Frequency
(or Low-Frequency Extension)</source>
        <translation>Übergangsfrequenz Subwoofer
(oder untere Grenzfrequenz)</translation>
    </message>
    <message>
        <source>High-Frequency Extension</source>
        <translation>Obere Grenzfrequenz</translation>
    </message>
    <message>
        <source>Crossover Slope</source>
        <translation>Flankensteilheit (Übergang)</translation>
    </message>
    <message>
        <source>High-Pass Slope</source>
        <translation>Flankensteilheit Hochpass</translation>
    </message>
    <message>
        <source>Low-Pass Q Factor</source>
        <translation>Q-Faktor Tiefpass</translation>
    </message>
    <message>
        <source>High-Pass Frequency (Hz)</source>
        <translation>Hochpassfrequenz (Hz)</translation>
    </message>
    <message>
        <source>Minimum Correction
Frequency (Hz)</source>
        <translation>Minimale
Korrekturfrequenz (Hz)</translation>
    </message>
    <message>
        <source>Room Gain (dB)</source>
        <translation>Raumverstärkung (dB)</translation>
    </message>
    <message>
        <source>Room Gain Center Frequency (Hz)</source>
        <translation>Mittenfrequenz Raumverstärkung (Hz)</translation>
    </message>
    <message>
        <source>Bass Boost (dB)</source>
        <translation>Bassanhebung (dB)</translation>
    </message>
    <message>
        <source>Bass Boost Center Frequency (Hz)</source>
        <translation>Mittenfrequenz Bassanhebung (Hz)</translation>
    </message>
    <message>
        <source>Tilt Level (dB)</source>
        <translation>Neigungspegel (dB)</translation>
    </message>
    <message>
        <source>Tilt Start Frequency (Hz)</source>
        <translation>Startfrequenz Neigung (Hz)</translation>
    </message>
    <message>
        <source>Reset graph zoom</source>
        <translation>Diagrammzoom zurücksetzen</translation>
    </message>
    <message>
        <source>Zoom in graph</source>
        <translation>Diagramm vergrößern</translation>
    </message>
    <message>
        <source>Zoom out graph</source>
        <translation>Diagramm verkleinern</translation>
    </message>
    <message>
        <source>Profile Wide Settings</source>
        <translation>Profilweite Einstellungen</translation>
    </message>
    <message>
        <source>Auto-detect (system wide target)</source>
        <translation>Auto-Erkennung (systemweites Ziel)</translation>
    </message>
    <message>
        <source>Autodetect</source>
        <translation>Auto-Erkennung</translation>
    </message>
</context>
<context>
    <name>AlreadyRunning</name>
    <message>
        <source>ZOV Solvane is already running</source>
        <translation>ZOV Solvane läuft bereits</translation>
    </message>
    <message>
        <source>The file was handed to the window that is already open:
%1</source>
        <translation>Die Datei wurde an das bereits geöffnete Fenster übergeben:
%1</translation>
    </message>
    <message>
        <source>The file was not opened. Open it in the window that is already open, with File &gt; Open:
%1</source>
        <translation>Die Datei wurde nicht geöffnet. Öffnen Sie sie im bereits geöffneten Fenster mit Datei &gt; Öffnen:
%1</translation>
    </message>
    <message>
        <source>Only one copy of ZOV Solvane can run with the same settings. Go on in the window that is already open.</source>
        <translation>Mit denselben Einstellungen kann nur eine Instanz von ZOV Solvane laufen. Arbeiten Sie im bereits geöffneten Fenster weiter.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The window that is already open is closing. The file opens in a new window once it has closed:
%1</source>
        <translation>Das bereits geöffnete Fenster wird geschlossen. Die Datei wird in einem neuen Fenster geöffnet, sobald es geschlossen ist:
%1</translation>
    </message>
    <message>
        <source>The window that is already open is closing. ZOV Solvane starts again once it has closed.</source>
        <translation>Das bereits geöffnete Fenster wird geschlossen. ZOV Solvane startet erneut, sobald es geschlossen ist.</translation>
    </message>
</context>
<context>
    <name>AppModeSelection</name>
    <message>
        <source>ZOV Solvane</source>
        <translation>ZOV Solvane</translation>
    </message>
    <message>
        <source>Welcome to ZOV Solvane</source>
        <translation>Willkommen bei ZOV Solvane</translation>
    </message>
    <message>
        <source>ZOV Solvane measures your room and corrects how your speakers sound in it. The Wizard mode guides you through every step; the Professional mode lets you choose each step and setting yourself.</source>
        <translation>ZOV Solvane misst Ihren Raum und korrigiert, wie Ihre Lautsprecher darin klingen. Der Assistent führt Sie durch jeden Schritt; im Profimodus wählen Sie jeden Schritt und jede Einstellung selbst.</translation>
    </message>
</context>
<context>
    <name>Calculate</name>
    <message>
        <source>Please wait while calculating</source>
        <translation>Bitte warten, Berechnung läuft</translation>
    </message>
</context>
<context>
    <name>CardHeader</name>
    <message>
        <source>%1 menu</source>
        <translation>Menü %1</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
</context>
<context>
    <name>Configuration</name>
    <message>
        <source>Configuration</source>
        <translation>Konfiguration</translation>
    </message>
</context>
<context>
    <name>Connecting</name>
    <message>
        <source>Passcode</source>
        <translation>Zugangscode</translation>
    </message>
    <message>
        <source>Please enter your passcode</source>
        <translation>Bitte geben Sie Ihren Zugangscode ein</translation>
    </message>
    <message>
        <source>Enter a passcode</source>
        <translation>Zugangscode eingeben</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CurveViewer</name>
    <message>
        <source>Curve Viewer</source>
        <translation>Kurvenansicht</translation>
    </message>
</context>
<context>
    <name>CurveViewerTr</name>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Lautsprecher</translation>
    </message>
</context>
<context>
    <name>CustomGridView</name>
    <message>
        <source>Zoom out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Vergrößern</translation>
    </message>
</context>
<context>
    <name>DataTerminal</name>
    <message>
        <source>Data Terminal</source>
        <translation>Datenterminal</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Befehl</translation>
    </message>
    <message>
        <source>Received</source>
        <translation>Empfangen</translation>
    </message>
</context>
<context>
    <name>Discovery</name>
    <message>
        <source>Launch ZOV</source>
        <translation>ZOV starten</translation>
    </message>
</context>
<context>
    <name>DiscoveryColumn</name>
    <message>
        <source>Choose a device</source>
        <translation>Gerät auswählen</translation>
    </message>
    <message>
        <source>Searching for devices</source>
        <translation>Suche nach Geräten</translation>
    </message>
</context>
<context>
    <name>ExportPDF</name>
    <message>
        <source>Please choose an export location</source>
        <translation>Bitte wählen Sie einen Speicherort für den Export</translation>
    </message>
    <message>
        <source>PDF files %1</source>
        <translation>PDF-Dateien %1</translation>
    </message>
    <message>
        <source>Export to PDF</source>
        <translation>Als PDF exportieren</translation>
    </message>
    <message>
        <source>Please wait while exporting PDF</source>
        <translation>Bitte warten, PDF wird exportiert</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdate</name>
    <message>
        <source>Firmware Update</source>
        <translation>Firmware-Update</translation>
    </message>
    <message>
        <source>Current version: %1</source>
        <translation>Aktuelle Version: %1</translation>
    </message>
    <message>
        <source>Select the update file for the %1</source>
        <translation>Wählen Sie die Update-Datei für %1</translation>
    </message>
    <message>
        <source>Firmware update files %1</source>
        <translation>Firmware-Update-Dateien %1</translation>
    </message>
</context>
<context>
    <name>Graph</name>
    <message>
        <source>Graph</source>
        <translation>Diagramm</translation>
    </message>
    <message>
        <source>Turn the mouse wheel over the graph to zoom it, drag it to move it, right-click to reset it.</source>
        <translation>Drehen Sie das Mausrad über dem Diagramm, um es zu zoomen, ziehen Sie es, um es zu verschieben, und klicken Sie mit der rechten Maustaste, um es zurückzusetzen.</translation>
    </message>
    <message>
        <source>Drag the graph to move it, right-click to reset it.</source>
        <translation>Ziehen Sie das Diagramm, um es zu verschieben, und klicken Sie mit der rechten Maustaste, um es zurückzusetzen.</translation>
    </message>
    <message>
        <source>Curves: %1.</source>
        <translation>Kurven: %1.</translation>
    </message>
    <message>
        <source>No curves.</source>
        <translation>Keine Kurven.</translation>
    </message>
    <message>
        <source>%1 to %2 Hz, %3 to %4 dB.</source>
        <translation>%1 bis %2 Hz, %3 bis %4 dB.</translation>
    </message>
</context>
<context>
    <name>HeaderAdvanced</name>
    <message>
        <source>Select a profile to review:</source>
        <translation>Profil zum Überprüfen auswählen:</translation>
    </message>
    <message>
        <source>Select Profile to Adjust:</source>
        <translation>Profil zum Anpassen auswählen:</translation>
    </message>
    <message>
        <source>Select a Measurement:</source>
        <translation>Messung auswählen:</translation>
    </message>
</context>
<context>
    <name>HeaderBasic</name>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>HeaderMain</name>
    <message>
        <source>Home</source>
        <translation>Startseite</translation>
    </message>
    <message>
        <source>Current step</source>
        <translation>Aktueller Schritt</translation>
    </message>
</context>
<context>
    <name>HeaderRowArrows</name>
    <message>
        <source>Current step</source>
        <translation>Aktueller Schritt</translation>
    </message>
</context>
<context>
    <name>InfoButton</name>
    <message>
        <source>About %1</source>
        <translation>Info zu %1</translation>
    </message>
</context>
<context>
    <name>Launch</name>
    <message>
        <source>Welcome to ZOV Solvane</source>
        <translation>Willkommen bei ZOV Solvane</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Zuletzt verwendete Dateien</translation>
    </message>
    <message>
        <source>No recent files</source>
        <translation>Keine zuletzt verwendeten Dateien</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>%1 entfernen</translation>
    </message>
</context>
<context>
    <name>Levels</name>
    <message>
        <source>Levels</source>
        <translation>Pegel</translation>
    </message>
</context>
<context>
    <name>LevelsTr</name>
    <message>
        <source>Metric</source>
        <translation>Metrisch</translation>
    </message>
    <message>
        <source>Imperial</source>
        <translation>Imperial</translation>
    </message>
    <message>
        <source>Auto-detect (system wide target and all channels)</source>
        <translation>Auto-Erkennung (systemweites Ziel und alle Kanäle)</translation>
    </message>
    <message>
        <source>Phase Frequency</source>
        <translation>Phasenfrequenz</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>Profile Wide Settings</source>
        <translation>Profilweite Einstellungen</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Pegel</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Einheiten</translation>
    </message>
    <message>
        <source>Auto-detect (system wide level)</source>
        <translation>Auto-Erkennung (systemweiter Pegel)</translation>
    </message>
    <message>
        <source>Auto-detect (system wide level and all channels)</source>
        <translation>Auto-Erkennung (systemweiter Pegel und alle Kanäle)</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <source>Autodetect</source>
        <translation>Auto-Erkennung</translation>
    </message>
</context>
<context>
    <name>ListRowPill</name>
    <message>
        <source> (required)</source>
        <translation> (erforderlich)</translation>
    </message>
</context>
<context>
    <name>ListViewDevices</name>
    <message>
        <source>Serial number %1</source>
        <translation>Seriennummer %1</translation>
    </message>
</context>
<context>
    <name>ListViewDynamic</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
</context>
<context>
    <name>Measure</name>
    <message>
        <source>Measure</source>
        <translation>Messung</translation>
    </message>
</context>
<context>
    <name>MeasurementReview</name>
    <message>
        <source>Measurement Review</source>
        <translation>Überprüfung der Messungen</translation>
    </message>
</context>
<context>
    <name>MicrophoneSelection</name>
    <message>
        <source>Microphone Selection</source>
        <translation>Mikrofonauswahl</translation>
    </message>
    <message>
        <source>Select a microphone</source>
        <translation>Mikrofon auswählen</translation>
    </message>
    <message>
        <source>Refresh Mics</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Microphone not found. Please check that an ZOV compatible  microphone is connected to your computer using a USB cable and press &apos;Refresh Mics&apos;.</source>
        <translation>Kein Mikrofon gefunden. Bitte prüfen Sie, ob ein ZOV-kompatibles Mikrofon über ein USB-Kabel mit Ihrem Computer verbunden ist, und klicken Sie auf „Aktualisieren“.</translation>
    </message>
    <message>
        <source>Select a serial number that matches the serial number found on the microphone</source>
        <translation>Wählen Sie die Seriennummer, die mit der Seriennummer auf dem Mikrofon übereinstimmt</translation>
    </message>
    <message>
        <source>No serial numbers found. Try and submit a serial number below.</source>
        <translation>Keine Seriennummern gefunden. Geben Sie unten eine Seriennummer ein.</translation>
    </message>
    <message>
        <source>If ZOV does not display the serial number of your ZOV compatible microphone, enter it below to download your calibration file or browse for an existing calibration file (%1).</source>
        <translation>Wenn ZOV die Seriennummer Ihres ZOV-kompatiblen Mikrofons nicht anzeigt, geben Sie sie unten ein, um Ihre Kalibrierdatei herunterzuladen, oder wählen Sie eine vorhandene Kalibrierdatei aus (%1).</translation>
    </message>
    <message>
        <source>Enter a 6 digit serial number</source>
        <translation>6-stellige Seriennummer eingeben</translation>
    </message>
    <message>
        <source>Web Download</source>
        <translation>Web-Download</translation>
    </message>
    <message>
        <source>Use this link to download a calibration file if the automatic download button on this page is not working correctly.</source>
        <translation>Verwenden Sie diesen Link, um eine Kalibrierdatei herunterzuladen, falls die automatische Download-Schaltfläche auf dieser Seite nicht richtig funktioniert.</translation>
    </message>
    <message>
        <source>Please choose a calibration file to open</source>
        <translation>Bitte wählen Sie eine Kalibrierdatei zum Öffnen</translation>
    </message>
    <message>
        <source>Calibration files %1</source>
        <translation>Kalibrierdateien %1</translation>
    </message>
    <message>
        <source>Select %1</source>
        <translation>%1 auswählen</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Ausgewählt</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>%1 löschen</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Reading the calibration files on this computer…</source>
        <translation>Die Kalibrierdateien auf diesem Computer werden gelesen…</translation>
    </message>
    <message>
        <source>The calibration files on this computer could not be read. Enter the serial number below to download its file again, or browse for a calibration file.</source>
        <translation>Die Kalibrierdateien auf diesem Computer konnten nicht gelesen werden. Geben Sie unten die Seriennummer ein, um ihre Datei erneut herunterzuladen, oder wählen Sie eine Kalibrierdatei aus.</translation>
    </message>
    <message>
        <source>Being removed</source>
        <translation>Wird entfernt</translation>
    </message>
</context>
<context>
    <name>OpenFile</name>
    <message>
        <source>Opening File</source>
        <translation>Datei wird geöffnet</translation>
    </message>
    <message>
        <source>Please wait while opening the file</source>
        <translation>Bitte warten, die Datei wird geöffnet</translation>
    </message>
</context>
<context>
    <name>PageScrollBar</name>
    <message>
        <source>Horizontal scroll bar</source>
        <translation>Horizontale Bildlaufleiste</translation>
    </message>
    <message>
        <source>Vertical scroll bar</source>
        <translation>Vertikale Bildlaufleiste</translation>
    </message>
</context>
<context>
    <name>PairingTool</name>
    <message>
        <source>Pairing Tool</source>
        <translation>Kopplungswerkzeug</translation>
    </message>
</context>
<context>
    <name>PhaseAdjust</name>
    <message>
        <source>Automatic Phase Adjustment</source>
        <translation>Automatische Phasenanpassung</translation>
    </message>
</context>
<context>
    <name>PopupWindow</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>Preferences</source>
        <translation>Programmeinstellungen</translation>
    </message>
    <message>
        <source>Changes will take effect after application restart</source>
        <translation>Änderungen werden nach einem Neustart der Anwendung wirksam</translation>
    </message>
</context>
<context>
    <name>PreferencesTr</name>
    <message>
        <source>Auto Mode</source>
        <translation>Automatikmodus</translation>
    </message>
    <message>
        <source>Professional Mode</source>
        <translation>Profimodus</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Chinesisch</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Spanisch</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Französisch</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italienisch</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanisch</translation>
    </message>
    <message>
        <source>ZOV Mode</source>
        <translation>ZOV-Modus</translation>
    </message>
    <message>
        <source>Please choose a mode:
· Auto Mode keeps ZOV simple, freeing you from complex settings or adjustments.
· Professional Mode gives you full control over ZOV. You can set levels and crossover points, adjust low-pass frequencies, maximum and minimum correction frequencies, configure and name multiple measurement sets and speaker profiles, and much more.</source>
        <translation>Bitte wählen Sie einen Modus:
· Der Automatikmodus hält ZOV einfach und erspart Ihnen komplexe Einstellungen und Anpassungen.
· Der Profimodus gibt Ihnen die volle Kontrolle über ZOV. Sie können Pegel und Übergangsfrequenzen festlegen, Tiefpassfrequenzen sowie maximale und minimale Korrekturfrequenzen anpassen, mehrere Messreihen und Lautsprecherprofile konfigurieren und benennen und vieles mehr.</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Sprachen</translation>
    </message>
    <message>
        <source>Choose your desired language. The application must be restarted for language changes to take effect.</source>
        <translation>Wählen Sie die gewünschte Sprache. Die Anwendung muss neu gestartet werden, damit die Sprachänderung wirksam wird.</translation>
    </message>
    <message>
        <source>Maximum Correction
Frequency (Hz)</source>
        <translation>Maximale
Korrekturfrequenz (Hz)</translation>
    </message>
</context>
<context>
    <name>QuickMeasure</name>
    <message>
        <source>Quick Measure</source>
        <translation>Schnellmessung</translation>
    </message>
    <message>
        <source>Apply Processing</source>
        <translation>Verarbeitung anwenden</translation>
    </message>
    <message>
        <source>Level: %1 db SPL</source>
        <translation>Pegel: %1 dB SPL</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Lautsprecher</translation>
    </message>
</context>
<context>
    <name>ReconnectingTo</name>
    <message>
        <source>Select a %1 %2 Device to Continue</source>
        <translation>Wählen Sie ein Gerät %1&#xa0;%2, um fortzufahren</translation>
    </message>
    <message>
        <source>Please choose a %1 %2 device from the column on the left to reconnect to. If no devices have been discovered, check to make sure your computer is on the same network as your ZOV compatible devcies or that an ZOV compatible device is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.</source>
        <translation>Bitte wählen Sie in der linken Spalte ein Gerät %1&#xa0;%2, mit dem die Verbindung wiederhergestellt werden soll. Wenn keine Geräte gefunden wurden, prüfen Sie, ob sich Ihr Computer im selben Netzwerk wie Ihre ZOV-kompatiblen Geräte befindet oder ob ein ZOV-kompatibles Gerät über ein USB-Kabel mit Ihrem Computer verbunden ist. Stellen Sie sicher, dass die Geräte an die Stromversorgung angeschlossen und eingeschaltet sind.</translation>
    </message>
</context>
<context>
    <name>ReleaseNotes</name>
    <message>
        <source>ZOV Solvane - release notes</source>
        <translation>ZOV Solvane – Versionshinweise</translation>
    </message>
    <message>
        <source>ZOV Solvane %1</source>
        <translation>ZOV Solvane %1</translation>
    </message>
    <message>
        <source>- First Linux release.</source>
        <translation>- Erste Version für Linux.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>ResetEqualization</name>
    <message>
        <source>Reset Equalization</source>
        <translation>Entzerrung zurücksetzen</translation>
    </message>
</context>
<context>
    <name>Review</name>
    <message>
        <source>Review</source>
        <translation>Überprüfung</translation>
    </message>
    <message>
        <source>Summary &amp; Upload</source>
        <translation>Übersicht &amp; Übertragung</translation>
    </message>
    <message>
        <source>Thank you for using Corvith Room Correction (ZOV). If your measurements are complete, you may upload results to your device. Furthermore, you can view your measurement and correction curves or save a PDF of your measurement and correction curves to easily reference at a later time.</source>
        <translation>Vielen Dank, dass Sie Corvith Room Correction (ZOV) verwenden. Wenn Ihre Messungen abgeschlossen sind, können Sie die Ergebnisse auf Ihr Gerät übertragen. Außerdem können Sie Ihre Mess- und Korrekturkurven ansehen oder als PDF speichern, um später bequem darauf zurückzugreifen.</translation>
    </message>
</context>
<context>
    <name>Room3D</name>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>SW L</source>
        <translation>SW L</translation>
    </message>
    <message>
        <source>SW R</source>
        <translation>SW R</translation>
    </message>
    <message>
        <source>FL</source>
        <translation>FL</translation>
    </message>
    <message>
        <source>FR</source>
        <translation>FR</translation>
    </message>
    <message>
        <source>SL</source>
        <translation>SL</translation>
    </message>
    <message>
        <source>SR</source>
        <translation>SR</translation>
    </message>
    <message>
        <source>SLS</source>
        <translation>SLS</translation>
    </message>
    <message>
        <source>SRS</source>
        <translation>SRS</translation>
    </message>
    <message>
        <source>BL</source>
        <translation>BL</translation>
    </message>
    <message>
        <source>BR</source>
        <translation>BR</translation>
    </message>
    <message>
        <source>HFL</source>
        <translation>HFL</translation>
    </message>
    <message>
        <source>HFR</source>
        <translation>HFR</translation>
    </message>
    <message>
        <source>HSL</source>
        <translation>HSL</translation>
    </message>
    <message>
        <source>HSR</source>
        <translation>HSR</translation>
    </message>
    <message>
        <source>HSLS</source>
        <translation>HSLS</translation>
    </message>
    <message>
        <source>HSRS</source>
        <translation>HSRS</translation>
    </message>
    <message>
        <source>HBL</source>
        <translation>HBL</translation>
    </message>
    <message>
        <source>HBR</source>
        <translation>HBR</translation>
    </message>
    <message>
        <source>TFL</source>
        <translation>TFL</translation>
    </message>
    <message>
        <source>TFR</source>
        <translation>TFR</translation>
    </message>
    <message>
        <source>TML</source>
        <translation>TML</translation>
    </message>
    <message>
        <source>TMR</source>
        <translation>TMR</translation>
    </message>
    <message>
        <source>TRL</source>
        <translation>TRL</translation>
    </message>
    <message>
        <source>TRR</source>
        <translation>TRR</translation>
    </message>
    <message>
        <source>WFL</source>
        <translation>WFL</translation>
    </message>
    <message>
        <source>WFR</source>
        <translation>WFR</translation>
    </message>
    <message>
        <source>WBL</source>
        <translation>WBL</translation>
    </message>
    <message>
        <source>WBR</source>
        <translation>WBR</translation>
    </message>
    <message>
        <source>FWL</source>
        <translation>FWL</translation>
    </message>
    <message>
        <source>FWR</source>
        <translation>FWR</translation>
    </message>
    <message>
        <source>SW BL</source>
        <translation>SW BL</translation>
    </message>
    <message>
        <source>SW BR</source>
        <translation>SW BR</translation>
    </message>
    <message>
        <source>Room</source>
        <translation>Raum</translation>
    </message>
    <message>
        <source>Speaker being measured: %1</source>
        <translation>Gemessener Lautsprecher: %1</translation>
    </message>
    <message>
        <source>Position %1 of %2</source>
        <translation>Position %1 von %2</translation>
    </message>
    <message>
        <source>Position %1, being measured</source>
        <translation>Position %1, wird gemessen</translation>
    </message>
    <message>
        <source>Position %1</source>
        <translation>Position %1</translation>
    </message>
    <message>
        <source>%1, being measured</source>
        <translation>%1, wird gemessen</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>Subwoofer Left</source>
        <translation>Subwoofer links</translation>
    </message>
    <message>
        <source>Subwoofer Right</source>
        <translation>Subwoofer rechts</translation>
    </message>
    <message>
        <source>Front Left</source>
        <translation>Front links</translation>
    </message>
    <message>
        <source>Front Right</source>
        <translation>Front rechts</translation>
    </message>
    <message>
        <source>Surround Left</source>
        <translation>Surround links</translation>
    </message>
    <message>
        <source>Surround Right</source>
        <translation>Surround rechts</translation>
    </message>
    <message>
        <source>Surround Left Shifted</source>
        <translation>Surround versetzt links</translation>
    </message>
    <message>
        <source>Surround Right Shifted</source>
        <translation>Surround versetzt rechts</translation>
    </message>
    <message>
        <source>Back Left</source>
        <translation>Hinten links</translation>
    </message>
    <message>
        <source>Back Right</source>
        <translation>Hinten rechts</translation>
    </message>
    <message>
        <source>Height Front Left</source>
        <translation>Höhe vorne links</translation>
    </message>
    <message>
        <source>Height Front Right</source>
        <translation>Höhe vorne rechts</translation>
    </message>
    <message>
        <source>Height Surround Left</source>
        <translation>Höhe Surround links</translation>
    </message>
    <message>
        <source>Height Surround Right</source>
        <translation>Höhe Surround rechts</translation>
    </message>
    <message>
        <source>Height Surround Left Shifted</source>
        <translation>Höhe Surround versetzt links</translation>
    </message>
    <message>
        <source>Height Surround Right Shifted</source>
        <translation>Höhe Surround versetzt rechts</translation>
    </message>
    <message>
        <source>Height Back Left</source>
        <translation>Höhe hinten links</translation>
    </message>
    <message>
        <source>Height Back Right</source>
        <translation>Höhe hinten rechts</translation>
    </message>
    <message>
        <source>Top Front Left</source>
        <translation>Decke vorne links</translation>
    </message>
    <message>
        <source>Top Front Right</source>
        <translation>Decke vorne rechts</translation>
    </message>
    <message>
        <source>Top Middle Left</source>
        <translation>Decke Mitte links</translation>
    </message>
    <message>
        <source>Top Middle Right</source>
        <translation>Decke Mitte rechts</translation>
    </message>
    <message>
        <source>Top Rear Left</source>
        <translation>Decke hinten links</translation>
    </message>
    <message>
        <source>Top Rear Right</source>
        <translation>Decke hinten rechts</translation>
    </message>
    <message>
        <source>Wall Front Left</source>
        <translation>Wand vorne links</translation>
    </message>
    <message>
        <source>Wall Front Right</source>
        <translation>Wand vorne rechts</translation>
    </message>
    <message>
        <source>Wall Back Left</source>
        <translation>Wand hinten links</translation>
    </message>
    <message>
        <source>Wall Back Right</source>
        <translation>Wand hinten rechts</translation>
    </message>
    <message>
        <source>Front Wide Left</source>
        <translation>Wide links</translation>
    </message>
    <message>
        <source>Front Wide Right</source>
        <translation>Wide rechts</translation>
    </message>
    <message>
        <source>Subwoofer Back Left</source>
        <translation>Subwoofer hinten links</translation>
    </message>
    <message>
        <source>Subwoofer Back Right</source>
        <translation>Subwoofer hinten rechts</translation>
    </message>
</context>
<context>
    <name>Slider</name>
    <message>
        <source>Decrease %1</source>
        <translation>%1 verringern</translation>
    </message>
    <message>
        <source>Increase %1</source>
        <translation>%1 erhöhen</translation>
    </message>
</context>
<context>
    <name>SpeakerEnables</name>
    <message>
        <source>Speaker Selection</source>
        <translation>Lautsprecherauswahl</translation>
    </message>
</context>
<context>
    <name>SpeakerProfile</name>
    <message>
        <source>Speaker Profile</source>
        <translation>Lautsprecherprofil</translation>
    </message>
</context>
<context>
    <name>SpeakerProfilesTr</name>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Measurements</source>
        <translation>Messungen</translation>
    </message>
</context>
<context>
    <name>SupportedDevices</name>
    <message>
        <source>Supported Devices</source>
        <translation>Unterstützte Geräte</translation>
    </message>
    <message>
        <source>Please select a brand from the list above.</source>
        <translation>Bitte wählen Sie oben eine Marke aus der Liste aus.</translation>
    </message>
</context>
<context>
    <name>Targets</name>
    <message>
        <source>Targets</source>
        <translation>Ziele</translation>
    </message>
</context>
<context>
    <name>Upload</name>
    <message>
        <source>Uploading to</source>
        <translation>Übertragung an</translation>
    </message>
    <message>
        <source>Uploaded to</source>
        <translation>Übertragen an</translation>
    </message>
    <message>
        <source>%1% Completed</source>
        <translation>%1&#xa0;% abgeschlossen</translation>
    </message>
    <message>
        <source>Upload Complete</source>
        <translation>Übertragung abgeschlossen</translation>
    </message>
    <message>
        <source>Not uploaded to</source>
        <translation>Nicht übertragen an</translation>
    </message>
    <message>
        <source>Upload Stopped</source>
        <translation>Übertragung angehalten</translation>
    </message>
</context>
<context>
    <name>ZOV</name>
    <message>
        <source>ZOV Solvane</source>
        <translation>ZOV Solvane</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Programmeinstellungen</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Startseite</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>Data Terminal</source>
        <translation>Datenterminal</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Supported Devices</source>
        <translation>Unterstützte Geräte</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>Product Support</source>
        <translation>Produktsupport</translation>
    </message>
    <message>
        <source>Send Feedback</source>
        <translation>Feedback senden</translation>
    </message>
    <message>
        <source>Social Media</source>
        <translation>Soziale Medien</translation>
    </message>
    <message>
        <source>Please choose a file to open</source>
        <translation>Bitte wählen Sie eine Datei zum Öffnen</translation>
    </message>
    <message>
        <source>ZOV3 files %1</source>
        <translation>ZOV3-Dateien %1</translation>
    </message>
    <message>
        <source>Please choose a directory to save to</source>
        <translation>Bitte wählen Sie einen Ordner zum Speichern</translation>
    </message>
    <message>
        <source>Third-Party Licenses</source>
        <translation>Lizenzen von Drittanbietern</translation>
    </message>
    <message>
        <source>ZOV Solvane uses the following libraries under their own licences:</source>
        <translation>ZOV Solvane verwendet die folgenden Bibliotheken unter ihren jeweiligen Lizenzen:</translation>
    </message>
    <message>
        <source>ZOV</source>
        <translation>ZOV</translation>
    </message>
    <message>
        <source>Saving…</source>
        <translation>Wird gespeichert…</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>Menüleiste</translation>
    </message>
    <message>
        <source>The list of libraries could not be read.</source>
        <translation>Die Liste der Bibliotheken konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Reading the list of libraries…</source>
        <translation>Die Liste der Bibliotheken wird gelesen…</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::CurveViewerTr</name>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Lautsprecher</translation>
    </message>
    <message>
        <source>Show All Positions (unaltered)</source>
        <translation>Alle Positionen anzeigen (unverändert)</translation>
    </message>
    <message>
        <source>Show Combined (unaltered)</source>
        <translation>Kombiniert anzeigen (unverändert)</translation>
    </message>
    <message>
        <source>Show Combined (with level adjustment)</source>
        <translation>Kombiniert anzeigen (mit Pegelanpassung)</translation>
    </message>
    <message>
        <source>Show Combined (with bass management &amp; level adjustment)</source>
        <translation>Kombiniert anzeigen (mit Bassmanagement &amp; Pegelanpassung)</translation>
    </message>
    <message>
        <source>Show Target Curve</source>
        <translation>Zielkurve anzeigen</translation>
    </message>
    <message>
        <source>Show Corrected Curve</source>
        <translation>Korrigierte Kurve anzeigen</translation>
    </message>
    <message>
        <source>Show ZOV Adjustment</source>
        <translation>ZOV-Anpassung anzeigen</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::FileErrorTr</name>
    <message>
        <source>The disk is full.</source>
        <translation>Der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>Your share of the disk is used up.</source>
        <translation>Ihr Anteil am Datenträger ist aufgebraucht.</translation>
    </message>
    <message>
        <source>The file is larger than the system allows.</source>
        <translation>Die Datei ist größer, als das System erlaubt.</translation>
    </message>
    <message>
        <source>You are not allowed to write in this folder.</source>
        <translation>Sie dürfen in diesen Ordner nicht schreiben.</translation>
    </message>
    <message>
        <source>The disk can only be read.</source>
        <translation>Der Datenträger kann nur gelesen werden.</translation>
    </message>
    <message>
        <source>The folder does not exist.</source>
        <translation>Der Ordner existiert nicht.</translation>
    </message>
    <message>
        <source>The name is too long.</source>
        <translation>Der Name ist zu lang.</translation>
    </message>
    <message>
        <source>A folder has this name.</source>
        <translation>Ein Ordner trägt diesen Namen.</translation>
    </message>
    <message>
        <source>The disk reported an error while writing.</source>
        <translation>Der Datenträger meldete beim Schreiben einen Fehler.</translation>
    </message>
    <message>
        <source>The system reported: %1</source>
        <translation>Das System meldete: %1</translation>
    </message>
    <message>
        <source>The file is read-only.</source>
        <translation>Die Datei ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>Another program is saving this file: it was not changed. Save again once that save has ended.</source>
        <translation>Ein anderes Programm speichert gerade diese Datei: Sie wurde nicht geändert. Speichern Sie erneut, sobald dieses Speichern beendet ist.</translation>
    </message>
    <message>
        <source>Another program wrote this file while it was saved: it may not hold your work. Save again.</source>
        <translation>Ein anderes Programm hat diese Datei während des Speicherns beschrieben: Sie enthält Ihre Arbeit möglicherweise nicht. Speichern Sie erneut.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::LegendTr</name>
    <message>
        <source>Measurement</source>
        <translation>Messung</translation>
    </message>
    <message>
        <source>Bass Managed Measurement</source>
        <translation>Messung mit Bassmanagement</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Combined Measurement</source>
        <translation>Kombinierte Messung</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>EQ Curve</source>
        <translation>EQ-Kurve</translation>
    </message>
    <message>
        <source>Measurement %1</source>
        <translation>Messung %1</translation>
    </message>
    <message>
        <source>Bass Managed Measurement %1</source>
        <translation>Messung mit Bassmanagement %1</translation>
    </message>
    <message>
        <source>%1 Target</source>
        <translation>%1 Ziel</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::PdfTr</name>
    <message>
        <source>Show Title Page</source>
        <translation>Titelseite anzeigen</translation>
    </message>
    <message>
        <source>Show Graph(s)</source>
        <translation>Diagramm(e) anzeigen</translation>
    </message>
    <message>
        <source>Show Speaker Profile Settings</source>
        <translation>Lautsprecherprofil-Einstellungen anzeigen</translation>
    </message>
    <message>
        <source>Show Speaker Enabled Settings</source>
        <translation>Aktivierte Lautsprecher anzeigen</translation>
    </message>
    <message>
        <source>Show Level Settings</source>
        <translation>Pegeleinstellungen anzeigen</translation>
    </message>
    <message>
        <source>Show Target Settings</source>
        <translation>Zieleinstellungen anzeigen</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::PreferencesTr</name>
    <message>
        <source>ZOV Mode</source>
        <translation>ZOV-Modus</translation>
    </message>
    <message>
        <source>Please choose a mode:
· Auto Mode keeps ZOV simple, freeing you from complex settings or adjustments.
· Professional Mode gives you full control over ZOV. You can set levels and crossover points, adjust low-pass frequencies, maximum and minimum correction frequencies, configure and name multiple measurement sets and speaker profiles, and much more.</source>
        <translation>Bitte wählen Sie einen Modus:
· Der Automatikmodus hält ZOV einfach und erspart Ihnen komplexe Einstellungen und Anpassungen.
· Der Profimodus gibt Ihnen die volle Kontrolle über ZOV. Sie können Pegel und Übergangsfrequenzen festlegen, Tiefpassfrequenzen sowie maximale und minimale Korrekturfrequenzen anpassen, mehrere Messreihen und Lautsprecherprofile konfigurieren und benennen und vieles mehr.</translation>
    </message>
    <message>
        <source>Demo Mode</source>
        <translation>Demomodus</translation>
    </message>
    <message>
        <source>Enable demo mode which allows connections to demonstration devices. The application must be restarted for this change to take effect.</source>
        <translation>Aktiviert den Demomodus, der Verbindungen zu Demonstrationsgeräten ermöglicht. Die Anwendung muss neu gestartet werden, damit diese Änderung wirksam wird.</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Sprachen</translation>
    </message>
    <message>
        <source>Choose your desired language. The application must be restarted for language changes to take effect.</source>
        <translation>Wählen Sie die gewünschte Sprache. Die Anwendung muss neu gestartet werden, damit die Sprachänderung wirksam wird.</translation>
    </message>
    <message>
        <source>Analytics</source>
        <translation>Nutzungsanalyse</translation>
    </message>
    <message>
        <source>Enable analytics to improve future versions of ZOV Solvane.</source>
        <translation>Aktivieren Sie die Nutzungsanalyse, um künftige Versionen von ZOV Solvane zu verbessern.</translation>
    </message>
    <message>
        <source>Beta Update</source>
        <translation>Beta-Updates</translation>
    </message>
    <message>
        <source>Enable Beta Update to be notified of new beta versions of the application. Leave this setting off for notifications of more stable versions of the application.</source>
        <translation>Aktivieren Sie Beta-Updates, um über neue Betaversionen der Anwendung benachrichtigt zu werden. Lassen Sie diese Einstellung deaktiviert, um nur über stabilere Versionen der Anwendung benachrichtigt zu werden.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::QPITextbox</name>
    <message>
        <source>Enter a value</source>
        <translation>Wert eingeben</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::RemeasureTr</name>
    <message>
        <source>Remeasure</source>
        <translation>Erneut messen</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::SpeakerProfilesTr</name>
    <message>
        <source>Rename: </source>
        <translation>Umbenennen: </translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::back_end</name>
    <message>
        <source>Unable to Check for Updates</source>
        <translation>Suche nach Updates nicht möglich</translation>
    </message>
    <message>
        <source>Unable to check for updates. Please check your network connection or try again at a later time.</source>
        <translation>Die Suche nach Updates ist nicht möglich. Bitte überprüfen Sie Ihre Netzwerkverbindung oder versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>ZOV Solvane Beta is up-to-date</source>
        <translation>ZOV Solvane Beta ist auf dem neuesten Stand</translation>
    </message>
    <message>
        <source>You have the latest version of ZOV Solvane Beta, %1</source>
        <translation>Sie verwenden die neueste Version von ZOV Solvane Beta, %1</translation>
    </message>
    <message>
        <source>ZOV Solvane is up-to-date</source>
        <translation>ZOV Solvane ist auf dem neuesten Stand</translation>
    </message>
    <message>
        <source>You have the latest version of ZOV Solvane, %1</source>
        <translation>Sie verwenden die neueste Version von ZOV Solvane, %1</translation>
    </message>
    <message>
        <source>Unable to check for updates because an error occured. Please report this error.</source>
        <translation>Die Suche nach Updates ist wegen eines Fehlers fehlgeschlagen. Bitte melden Sie diesen Fehler.</translation>
    </message>
    <message>
        <source>Autosave exists</source>
        <translation>Automatische Sicherung vorhanden</translation>
    </message>
    <message>
        <source>Save or discard progress?</source>
        <translation>Fortschritt speichern oder verwerfen?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Unable to save</source>
        <translation>Speichern nicht möglich</translation>
    </message>
    <message>
        <source>Error: Unable to save file</source>
        <translation>Fehler: Die Datei kann nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Opening a new file</source>
        <translation>Neue Datei wird geöffnet</translation>
    </message>
    <message>
        <source>Opening a new file, would you like to save your changes?</source>
        <translation>Eine neue Datei wird geöffnet. Möchten Sie Ihre Änderungen speichern?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Closing Application</source>
        <translation>Anwendung wird beendet</translation>
    </message>
    <message>
        <source>Would you like to save your changes?</source>
        <translation>Möchten Sie Ihre Änderungen speichern?</translation>
    </message>
    <message>
        <source>Closing File</source>
        <translation>Datei wird geschlossen</translation>
    </message>
    <message>
        <source>Removing File</source>
        <translation>Datei wird entfernt</translation>
    </message>
    <message>
        <source>Would you like to remove the actual file source too?</source>
        <translation>Möchten Sie auch die Datei selbst löschen?</translation>
    </message>
    <message>
        <source>Step in progress</source>
        <translation>Schritt läuft</translation>
    </message>
    <message>
        <source>The current step is still working. Pause or cancel it first, then try again.</source>
        <translation>Der aktuelle Schritt arbeitet noch. Halten Sie ihn zuerst an oder brechen Sie ihn ab und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>Choose Save As to save your work under another name.</source>
        <translation>Wählen Sie „Speichern unter“, um Ihre Arbeit unter einem anderen Namen zu speichern.</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>ZOV Solvane cannot write its log file in the folder %1.</source>
        <translation>ZOV Solvane kann seine Protokolldatei nicht im Ordner %1 schreiben.</translation>
    </message>
    <message>
        <source>The program works as usual and shows its log in the terminal only.</source>
        <translation>Das Programm arbeitet wie gewohnt und zeigt sein Protokoll nur im Terminal.</translation>
    </message>
    <message>
        <source>Log not written</source>
        <translation>Protokoll nicht geschrieben</translation>
    </message>
    <message>
        <source>Your work could not be kept for recovery after a crash. It stays open: save it to a file to keep it.</source>
        <translation>Ihre Arbeit konnte nicht für die Wiederherstellung nach einem Absturz gesichert werden. Sie bleibt geöffnet: Speichern Sie sie in einer Datei, um sie zu behalten.</translation>
    </message>
    <message>
        <source>Unable to auto-save</source>
        <translation>Automatische Sicherung nicht möglich</translation>
    </message>
    <message>
        <source>Device: %1
Last changed: %2
Positions measured: %3</source>
        <translation>Gerät: %1
Zuletzt geändert: %2
Gemessene Positionen: %3</translation>
    </message>
    <message>
        <source>Recovered work unreadable</source>
        <translation>Wiederhergestellte Arbeit unlesbar</translation>
    </message>
    <message>
        <source>Work recovered from an earlier run cannot be read. It was kept as:

%1</source>
        <translation>Die aus einer früheren Sitzung wiederhergestellte Arbeit kann nicht gelesen werden. Sie wurde aufbewahrt als:

%1</translation>
    </message>
    <message>
        <source>The device is being written to: it is given back the settings it held before this step. The program ends as soon as that is finished.</source>
        <translation>Es wird gerade auf das Gerät geschrieben: Es erhält die Einstellungen zurück, die es vor diesem Schritt hatte. Das Programm wird beendet, sobald dies abgeschlossen ist.</translation>
    </message>
    <message>
        <source>The device is being written to. The program ends as soon as that is finished, so that the device is not left with a broken correction.</source>
        <translation>Es wird gerade auf das Gerät geschrieben. Das Programm wird beendet, sobald dies abgeschlossen ist, damit das Gerät keine fehlerhafte Korrektur behält.</translation>
    </message>
    <message>
        <source>File in use</source>
        <translation>Datei in Gebrauch</translation>
    </message>
    <message>
        <source>This file is the program&apos;s own copy of the work in progress, kept for recovery after a crash, and cannot be opened as a document. Open a copy of it instead.

%1</source>
        <translation>Diese Datei ist die programmeigene Kopie der laufenden Arbeit, die für die Wiederherstellung nach einem Absturz aufbewahrt wird, und kann nicht als Dokument geöffnet werden. Öffnen Sie stattdessen eine Kopie davon.

%1</translation>
    </message>
    <message>
        <source>This file is the program&apos;s own copy of the work in progress, kept for recovery after a crash, and cannot be replaced by a document. Save your work under another name.

%1</source>
        <translation>Diese Datei ist die programmeigene Kopie der laufenden Arbeit, die für die Wiederherstellung nach einem Absturz aufbewahrt wird, und kann nicht durch ein Dokument ersetzt werden. Speichern Sie Ihre Arbeit unter einem anderen Namen.

%1</translation>
    </message>
    <message>
        <source>Your work is being saved. The program ends as soon as that is finished.</source>
        <translation>Ihre Arbeit wird gerade gespeichert. Das Programm wird beendet, sobald dies abgeschlossen ist.</translation>
    </message>
    <message>
        <source>Your work is still being saved in the folder %1, which may have stopped answering.</source>
        <translation>Ihre Arbeit wird noch im Ordner %1 gespeichert, der möglicherweise nicht mehr antwortet.</translation>
    </message>
    <message>
        <source>If you quit without the save, the program offers your latest work at the next start, provided its own settings folder can still be written.</source>
        <translation>Wenn Sie ohne das Speichern beenden, bietet das Programm Ihre letzte Arbeit beim nächsten Start an, sofern sein eigener Einstellungsordner noch beschrieben werden kann.</translation>
    </message>
    <message>
        <source>If you quit without the save, the changes not yet saved are lost.</source>
        <translation>Wenn Sie ohne das Speichern beenden, gehen die noch nicht gespeicherten Änderungen verloren.</translation>
    </message>
    <message>
        <source>Wait</source>
        <translation>Warten</translation>
    </message>
    <message>
        <source>Quit Without Saving</source>
        <translation>Ohne Speichern beenden</translation>
    </message>
    <message>
        <source>This file is one the program keeps for itself, not a document, and cannot be opened.

%1</source>
        <translation>Diese Datei führt das Programm für sich selbst; sie ist kein Dokument und kann nicht geöffnet werden.

%1</translation>
    </message>
    <message>
        <source>This file is one the program keeps for itself, and cannot be replaced by a document. Save your work under another name.

%1</source>
        <translation>Diese Datei führt das Programm für sich selbst und kann nicht durch ein Dokument ersetzt werden. Speichern Sie Ihre Arbeit unter einem anderen Namen.

%1</translation>
    </message>
    <message>
        <source>The copy of your work kept for the next start is still being written in the folder %1, which may have stopped answering. If you quit without it, the latest changes you have not saved may be lost.</source>
        <translation>Die für den nächsten Start aufbewahrte Kopie Ihrer Arbeit wird noch im Ordner %1 geschrieben, der möglicherweise nicht mehr antwortet. Wenn Sie ohne sie beenden, können die letzten nicht gespeicherten Änderungen verloren gehen.</translation>
    </message>
    <message>
        <source>The program&apos;s settings are still being written in the folder %1, which may have stopped answering. If you quit without them, the latest changes to the settings, such as those made in Preferences, are lost.</source>
        <translation>Die Einstellungen des Programms werden noch im Ordner %1 geschrieben, der möglicherweise nicht mehr antwortet. Wenn Sie ohne sie beenden, gehen die letzten Änderungen an den Einstellungen verloren, etwa die in den Programmeinstellungen vorgenommenen.</translation>
    </message>
    <message>
        <source>The list of recent files is still being written in the folder %1, which may have stopped answering. If you quit without it, the list may not show the files you used last.</source>
        <translation>Die Liste der zuletzt verwendeten Dateien wird noch im Ordner %1 geschrieben, der möglicherweise nicht mehr antwortet. Wenn Sie ohne sie beenden, zeigt die Liste die zuletzt verwendeten Dateien möglicherweise nicht.</translation>
    </message>
    <message>
        <source>Recovered work of an earlier run is still being set aside or removed in the folder %1, which may have stopped answering. If you quit without it, the next start may offer that work again.</source>
        <translation>Wiederhergestellte Arbeit eines früheren Laufs wird im Ordner %1 noch beiseitegelegt oder entfernt; der Ordner antwortet möglicherweise nicht mehr. Wenn Sie ohne dies beenden, bietet der nächste Start diese Arbeit möglicherweise erneut an.</translation>
    </message>
    <message>
        <source>A report you asked for is still being written in the folder %1, which may have stopped answering. If you quit without it, the report is not written there.</source>
        <translation>Ein angeforderter Bericht wird noch im Ordner %1 geschrieben, der möglicherweise nicht mehr antwortet. Wenn Sie ohne ihn beenden, wird der Bericht dort nicht geschrieben.</translation>
    </message>
    <message>
        <source>What the simulated devices hold is still being written in the folder %1, which may have stopped answering. If you quit without it, they may not hold the latest changes at the next start.</source>
        <translation>Der Zustand der simulierten Geräte wird noch im Ordner %1 geschrieben, der möglicherweise nicht mehr antwortet. Wenn Sie ohne ihn beenden, enthalten sie beim nächsten Start möglicherweise nicht die letzten Änderungen.</translation>
    </message>
    <message>
        <source>If you quit without the save, the recovered work is offered again at the next start.</source>
        <translation>Wenn Sie ohne die Speicherung beenden, wird die wiederhergestellte Arbeit beim nächsten Start erneut angeboten.</translation>
    </message>
    <message>
        <source>An older copy of your work, kept for the next start, is still being written or removed in the folder %1, which may have stopped answering. Your work is saved; if you quit without it, the next start may offer that older copy.</source>
        <translation>Eine ältere Kopie Ihrer Arbeit, die für den nächsten Start aufbewahrt wird, wird noch im Ordner %1 geschrieben oder entfernt, der möglicherweise nicht mehr antwortet. Ihre Arbeit ist gespeichert; wenn Sie ohne sie beenden, bietet der nächste Start möglicherweise diese ältere Kopie an.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::back_end_base</name>
    <message>
        <source>Beta Update Available</source>
        <translation>Beta-Update verfügbar</translation>
    </message>
    <message>
        <source>Update Avalaible</source>
        <translation>Update verfügbar</translation>
    </message>
    <message>
        <source>There is a beta update availble for ZOV Solvane. Press &apos;Download&apos; to update from version %1 to version %2.</source>
        <translation>Für ZOV Solvane ist ein Beta-Update verfügbar. Klicken Sie auf „Herunterladen“, um von Version %1 auf Version %2 zu aktualisieren.</translation>
    </message>
    <message>
        <source>There is an update availble for ZOV Solvane. Press &apos;Download&apos; to update from version %1 to version %2.</source>
        <translation>Für ZOV Solvane ist ein Update verfügbar. Klicken Sie auf „Herunterladen“, um von Version %1 auf Version %2 zu aktualisieren.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::device_error_prompt</name>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>Bitte schalten Sie das Audiogerät aus und wieder ein und versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>Verbindung zum Gerät verloren.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Update Failed.</source>
        <translation>Update fehlgeschlagen.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::pdf_controller</name>
    <message>
        <source>Speaker Profile Settings</source>
        <translation>Einstellungen der Lautsprecherprofile</translation>
    </message>
    <message>
        <source>%2 uses %3</source>
        <translation>%2 verwendet %3</translation>
    </message>
    <message>
        <source>List of Speakers Enabled</source>
        <translation>Liste der aktivierten Lautsprecher</translation>
    </message>
    <message>
        <source>Level Settings</source>
        <translation>Pegeleinstellungen</translation>
    </message>
    <message>
        <source>Profile Wide Level: %1 dB</source>
        <translation>Profilweiter Pegel: %1 dB</translation>
    </message>
    <message>
        <source>%1: %2 dB, %3</source>
        <translation>%1: %2 dB, %3</translation>
    </message>
    <message>
        <source>%1: %2 dB</source>
        <translation>%1: %2 dB</translation>
    </message>
    <message>
        <source>Target Settings</source>
        <translation>Zieleinstellungen</translation>
    </message>
    <message>
        <source>Room Gain: %1 dB</source>
        <translation>Raumverstärkung: %1 dB</translation>
    </message>
    <message>
        <source>Room Gain Center Frequency: %1 Hz</source>
        <translation>Mittenfrequenz Raumverstärkung: %1 Hz</translation>
    </message>
    <message>
        <source>Bass Boost: %1 dB</source>
        <translation>Bassanhebung: %1 dB</translation>
    </message>
    <message>
        <source>Bass Boost Center Frequency: %1 Hz</source>
        <translation>Mittenfrequenz Bassanhebung: %1 Hz</translation>
    </message>
    <message>
        <source>Tilt Level: %1 dB</source>
        <translation>Neigungspegel: %1 dB</translation>
    </message>
    <message>
        <source>Tilt Start Frequency: %1 Hz</source>
        <translation>Startfrequenz Neigung: %1 Hz</translation>
    </message>
    <message>
        <source>Crossover Frequency: %1 Hz</source>
        <translation>Übergangsfrequenz: %1 Hz</translation>
    </message>
    <message>
        <source>High-Pass Frequency: %1 Hz</source>
        <translation>Hochpassfrequenz: %1 Hz</translation>
    </message>
    <message>
        <source>High-Pass Slope: %1</source>
        <translation>Flankensteilheit Hochpass: %1</translation>
    </message>
    <message>
        <source>Minimum  Correction Frequency: %1 Hz</source>
        <translation>Minimale Korrekturfrequenz: %1 Hz</translation>
    </message>
    <message>
        <source>Phase Filter: %1 degrees @ %2 Hz</source>
        <translation>Phasenfilter: %1 Grad bei %2 Hz</translation>
    </message>
    <message>
        <source>Phase Filter: %1 degrees</source>
        <translation>Phasenfilter: %1 Grad</translation>
    </message>
    <message>
        <source>Crossover Slope: %1</source>
        <translation>Flankensteilheit (Übergang): %1</translation>
    </message>
    <message>
        <source>Low-Pass Q Factor: %1</source>
        <translation>Q-Faktor Tiefpass: %1</translation>
    </message>
    <message>
        <source>Maximum  Correction Frequency: %1 Hz</source>
        <translation>Maximale Korrekturfrequenz: %1 Hz</translation>
    </message>
    <message>
        <source>Frequency (Hz)</source>
        <translation>Frequenz (Hz)</translation>
    </message>
    <message>
        <source>Level (dB)</source>
        <translation>Pegel (dB)</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qapp_mode_selection_screen</name>
    <message>
        <source>Wizard</source>
        <translation>Assistent</translation>
    </message>
    <message>
        <source>Professional</source>
        <translation>Profi</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qcalculate_screen</name>
    <message>
        <source>Calculation Help</source>
        <translation>Hilfe zur Berechnung</translation>
    </message>
    <message>
        <source>Calculate is the step where your ZOV correction curves are created. Here, the custom settings you configured in the last step are applied to your real in-room measurements to  adjust the output of each speaker or subwoofer so it matches its target curve as closely as possible.</source>
        <translation>Beim Berechnen werden Ihre ZOV-Korrekturkurven erstellt. Dabei werden die Einstellungen, die Sie im letzten Schritt festgelegt haben, auf Ihre tatsächlichen Messungen im Raum angewendet, um die Ausgabe jedes Lautsprechers bzw. Subwoofers so anzupassen, dass sie ihrer Zielkurve möglichst genau entspricht.</translation>
    </message>
    <message>
        <source>Calculation Failed</source>
        <translation>Berechnung fehlgeschlagen</translation>
    </message>
    <message>
        <source>The correction could not be calculated from these measurements. Your document is kept as it was: try again with Continue, or go back with Cancel and save or measure again.</source>
        <translation>Aus diesen Messungen konnte keine Korrektur berechnet werden. Ihr Dokument bleibt unverändert: Versuchen Sie es mit Weiter erneut oder gehen Sie mit Abbrechen zurück, um zu speichern oder neu zu messen.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qconfiguration_screen</name>
    <message>
        <source>Configuration Help</source>
        <translation>Hilfe zur Konfiguration</translation>
    </message>
    <message>
        <source>Configure Measurements allows you to tell ZOV which speakers you&apos;d like to measure and how many positions you&apos;d like to measure them from. For most rooms we recommend 5 measurement positions. More isn&apos;t necessarily better.

You can create up to two measurement configurations. This is useful when a room has two states that change how it sounds, for example a drop-down video screen that is deployed for movies and hidden for music, or drapes that are closed or open. Measure each state as its own configuration and ZOV will create a correction for each of them.</source>
        <translation>Unter „Messungen konfigurieren“ teilen Sie ZOV mit, welche Lautsprecher Sie messen möchten und von wie vielen Positionen aus. Für die meisten Räume empfehlen wir 5 Messpositionen. Mehr ist nicht unbedingt besser.

Sie können bis zu zwei Messkonfigurationen anlegen. Das ist nützlich, wenn ein Raum zwei Zustände hat, die seinen Klang verändern, zum Beispiel eine herabfahrbare Leinwand, die für Filme ausgefahren und für Musik eingefahren wird, oder Vorhänge, die geschlossen oder geöffnet sind. Messen Sie jeden Zustand als eigene Konfiguration, dann erstellt ZOV für jeden eine eigene Korrektur.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qconnecting_screen</name>
    <message>
        <source>Please wait while connecting</source>
        <translation>Bitte warten, Verbindung wird hergestellt</translation>
    </message>
    <message>
        <source>Please wait while cancelling connection</source>
        <translation>Bitte warten, Verbindung wird abgebrochen</translation>
    </message>
    <message>
        <source>New firmware available</source>
        <translation>Neue Firmware verfügbar</translation>
    </message>
    <message>
        <source>Would you like to update from version %1 to version %2?</source>
        <translation>Möchten Sie von Version %1 auf Version %2 aktualisieren?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorieren</translation>
    </message>
    <message>
        <source>Updating firmware from %1 to %2...</source>
        <translation>Firmware wird von %1 auf %2 aktualisiert...</translation>
    </message>
    <message>
        <source>Please wait while updating</source>
        <translation>Bitte warten, Aktualisierung läuft</translation>
    </message>
    <message>
        <source>Waiting for version %1 to restart.</source>
        <translation>Warten auf den Neustart mit Version %1.</translation>
    </message>
    <message>
        <source>Please wait while restarting the device</source>
        <translation>Bitte warten, das Gerät wird neu gestartet</translation>
    </message>
    <message>
        <source>Updating device %1%</source>
        <translation>Gerät wird aktualisiert: %1&#xa0;%</translation>
    </message>
    <message>
        <source>%1 needs a firmware update to work with this version of ZOV Solvane</source>
        <translation>%1 benötigt ein Firmware-Update, um mit dieser Version von ZOV Solvane zu funktionieren</translation>
    </message>
    <message>
        <source>A network error has occurred</source>
        <translation>Ein Netzwerkfehler ist aufgetreten</translation>
    </message>
    <message>
        <source>Unable to connect to the device</source>
        <translation>Verbindung zum Gerät nicht möglich</translation>
    </message>
    <message>
        <source>An internal error has occurred</source>
        <translation>Ein interner Fehler ist aufgetreten</translation>
    </message>
    <message>
        <source>Unable to update the device</source>
        <translation>Das Gerät kann nicht aktualisiert werden</translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation>Verbindungsfehler</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Connection complete</source>
        <translation>Verbindung hergestellt</translation>
    </message>
    <message>
        <source>Querying configuration...</source>
        <translation>Konfiguration wird abgefragt...</translation>
    </message>
    <message>
        <source>A connection error has occured. Would you like to retry connecting to the device?</source>
        <translation>Ein Verbindungsfehler ist aufgetreten. Möchten Sie erneut versuchen, eine Verbindung zum Gerät herzustellen?</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Connection Complete</source>
        <translation>Verbindung hergestellt</translation>
    </message>
    <message>
        <source>Connecting to %1 %2</source>
        <translation>Verbindung mit %1 %2 wird hergestellt</translation>
    </message>
    <message>
        <source>Disconnecting from %1 %2</source>
        <translation>Verbindung mit %1 %2 wird getrennt</translation>
    </message>
    <message>
        <source>%1 %2 is checking for an OTA firmware update</source>
        <translation>%1 %2 sucht nach einem OTA-Firmware-Update</translation>
    </message>
    <message>
        <source>Updating %1 %2</source>
        <translation>%1 %2 wird aktualisiert</translation>
    </message>
    <message>
        <source>Connected to device %1 %2</source>
        <translation>Mit Gerät %1 %2 verbunden</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qdata_terminal_screen</name>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Send Failed</source>
        <translation>Senden fehlgeschlagen</translation>
    </message>
    <message>
        <source>Failed to send the message</source>
        <translation>Die Nachricht konnte nicht gesendet werden</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Lost connection to device. Check network connections.</source>
        <translation>Verbindung zum Gerät verloren. Überprüfen Sie die Netzwerkverbindungen.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Data Terminal Help</source>
        <translation>Hilfe zum Datenterminal</translation>
    </message>
    <message>
        <source>The &apos;Data Terminal&apos; tool allows you to manually transmit / receive command to / from a target device.</source>
        <translation>Mit dem Werkzeug „Datenterminal“ können Sie manuell Befehle an ein Zielgerät senden und von ihm empfangen.</translation>
    </message>
    <message>
        <source>Data Terminal Stopped</source>
        <translation>Datenterminal angehalten</translation>
    </message>
    <message>
        <source>The data terminal stopped because of an unexpected problem. Details are in the log.</source>
        <translation>Das Datenterminal wurde wegen eines unerwarteten Problems angehalten. Einzelheiten stehen im Protokoll.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qdiscovery_screen</name>
    <message>
        <source>Network Error</source>
        <translation>Netzwerkfehler</translation>
    </message>
    <message>
        <source>A network error has occurred. Please check your network connections.</source>
        <translation>Ein Netzwerkfehler ist aufgetreten. Bitte überprüfen Sie Ihre Netzwerkverbindungen.</translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation>Verbindungsfehler</translation>
    </message>
    <message>
        <source>Unable to connect to the device</source>
        <translation>Verbindung zum Gerät nicht möglich</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>Interner Fehler</translation>
    </message>
    <message>
        <source>An internal error has occurred</source>
        <translation>Ein interner Fehler ist aufgetreten</translation>
    </message>
    <message>
        <source>Update Error</source>
        <translation>Aktualisierungsfehler</translation>
    </message>
    <message>
        <source>Unable to update the device</source>
        <translation>Das Gerät kann nicht aktualisiert werden</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>To start using ZOV, please choose a device from the column to the left. If ZOV discovers no devices, check to make sure your computer is on the same network as your ZOV compatible devices or that an ZOV compatible device is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.<byte value="xd"/>
<byte value="xd"/>
Before continuing be sure to disconnect any IP or RS-232 control systems.</source>
        <translation>Um ZOV zu verwenden, wählen Sie bitte in der linken Spalte ein Gerät. Wenn ZOV keine Geräte findet, prüfen Sie, ob sich Ihr Computer im selben Netzwerk wie Ihre ZOV-kompatiblen Geräte befindet oder ob ein ZOV-kompatibles Gerät über ein USB-Kabel mit Ihrem Computer verbunden ist. Stellen Sie sicher, dass die Geräte an die Stromversorgung angeschlossen und eingeschaltet sind.

Trennen Sie vor dem Fortfahren alle IP- oder RS-232-Steuerungssysteme.</translation>
    </message>
    <message>
        <source>To get started with Quick Measure, please choose a device from the column to the left. If ZOV discovers no devices, check to make sure your computer is on the same network as your your computer using a USB cable. Make sure that the devices are plugged in and turned on.<byte value="xd"/>
<byte value="xd"/>
Before continuing be sure to disconnect any IP or RS-232 control systems.</source>
        <translation>Um mit der Schnellmessung zu beginnen, wählen Sie bitte in der linken Spalte ein Gerät. Wenn ZOV keine Geräte findet, prüfen Sie, ob sich Ihr Computer im selben Netzwerk wie Ihre Geräte befindet oder ob ein Gerät über ein USB-Kabel mit Ihrem Computer verbunden ist. Stellen Sie sicher, dass die Geräte an die Stromversorgung angeschlossen und eingeschaltet sind.

Trennen Sie vor dem Fortfahren alle IP- oder RS-232-Steuerungssysteme.</translation>
    </message>
    <message>
        <source>Please chose from the column to the left the device in which you wish to remove ZOV Setting from. If ZOV discovers no devices, check to make sure your computer is on the same network as your devices or that a device is connected to Make sure that the devices are plugged in and turned on.</source>
        <translation>Bitte wählen Sie in der linken Spalte das Gerät, von dem Sie die ZOV-Einstellungen entfernen möchten. Wenn ZOV keine Geräte findet, prüfen Sie, ob sich Ihr Computer im selben Netzwerk wie Ihre Geräte befindet oder ob ein Gerät mit Ihrem Computer verbunden ist. Stellen Sie sicher, dass die Geräte an die Stromversorgung angeschlossen und eingeschaltet sind.</translation>
    </message>
    <message>
        <source>To perform a firmware update using ZOV, please choose a device from the column to the left. If ZOV discovers no compatible devices, check to make sure your computer is on the same network as your ZOV firmware updateable devices or that an ZOV firmware updateable is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.</source>
        <translation>Um mit ZOV ein Firmware-Update durchzuführen, wählen Sie bitte in der linken Spalte ein Gerät. Wenn ZOV keine kompatiblen Geräte findet, prüfen Sie, ob sich Ihr Computer im selben Netzwerk wie Ihre mit ZOV aktualisierbaren Geräte befindet oder ob ein mit ZOV aktualisierbares Gerät über ein USB-Kabel mit Ihrem Computer verbunden ist. Stellen Sie sicher, dass die Geräte an die Stromversorgung angeschlossen und eingeschaltet sind.</translation>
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
        <translation>
Bitte wählen Sie in der linken Spalte das Gerät, das Sie koppeln möchten. Wenn ZOV keine Geräte findet, prüfen Sie, ob Ihr Gerät über ein USB-Kabel mit Ihrem Computer verbunden ist.

Alle Tarnel T12 sind ab Werk als „Links“-Lautsprecher eingestellt und suchen automatisch nach einem „Rechts“-Lautsprecher, mit dem sie sich koppeln können. Um ein T12-Paar für ZOV einzurichten, müssen Sie einen der beiden als „Rechts“-Lautsprecher einstellen. Lautsprecher lassen sich nur koppeln, wenn sie denselben Namen tragen.

Wenn Sie mehrere T12-Paare koppeln, brauchen die weiteren Lautsprecherpaare jeweils einen anderen Namen. Sie können Ihre Tarnel T12 mit bis zu 14 Zeichen frei benennen, solange der Name mit dem des Lautsprechers übereinstimmt, mit dem gekoppelt werden soll.

Bei einer ungeraden Anzahl von Lautsprechern (z. B. einer als Center-Kanal) folgen Sie den Schritten unten, geben dem einzelnen Lautsprecher im Kopplungsmenü aber einen anderen Namen, damit er nicht versucht, sich mit dem „Rechts“-Lautsprecher zu koppeln.

1. Schließen Sie beide Lautsprecher an die Stromversorgung an
2. Verbinden Sie Ihren Laptop über das mitgelieferte USB-Kabel mit dem Lautsprecher, den Sie an der „Rechts“-Position aufgestellt haben
3. Klicken Sie auf das Symbol des T12-Lautsprechers
4. Stellen Sie im Auswahlmenü „Typ“ auf „Rechts“
5. Klicken Sie auf „Änderungen übernehmen“
</translation>
    </message>
    <message>
        <source>Please chose from the column to the left the device in which you wish to control. If ZOV discovers no devices, check to make sure your computer is on the same network as your devices or that a device is connected to Make sure that the devices are plugged in and turned on.</source>
        <translation>Bitte wählen Sie in der linken Spalte das Gerät, das Sie steuern möchten. Wenn ZOV keine Geräte findet, prüfen Sie, ob sich Ihr Computer im selben Netzwerk wie Ihre Geräte befindet oder ob ein Gerät mit Ihrem Computer verbunden ist. Stellen Sie sicher, dass die Geräte an die Stromversorgung angeschlossen und eingeschaltet sind.</translation>
    </message>
    <message>
        <source>Demonstration mode has no simulated device to update: Firmware Update needs a real device, connected to this computer or to its network.</source>
        <translation>Der Demomodus hat kein simuliertes Gerät zum Aktualisieren: Das Firmware-Update braucht ein echtes Gerät, das mit diesem Computer oder seinem Netzwerk verbunden ist.</translation>
    </message>
    <message>
        <source>Demonstration mode has no simulated speakers to pair: the Pairing Tool needs real wireless speakers, connected to this computer over USB.</source>
        <translation>Der Demomodus hat keine simulierten Lautsprecher zum Koppeln: Das Kopplungswerkzeug braucht echte kabellose Lautsprecher, die per USB mit diesem Computer verbunden sind.</translation>
    </message>
    <message>
        <source>simulated</source>
        <translation>simuliert</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qgraph</name>
    <message>
        <source>Frequency (Hz)</source>
        <translation>Frequenz (Hz)</translation>
    </message>
    <message>
        <source>dB</source>
        <translation>dB</translation>
    </message>
    <message>
        <source>Correction (dB)</source>
        <translation>Korrektur (dB)</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qheaders</name>
    <message>
        <source>Configuration</source>
        <translation>Konfiguration</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Messung</translation>
    </message>
    <message>
        <source>Advanced ZOV Settings</source>
        <translation>Erweiterte ZOV-Einstellungen</translation>
    </message>
    <message>
        <source>Summary &amp; Upload</source>
        <translation>Übersicht &amp; Übertragung</translation>
    </message>
    <message>
        <source>Select Microphone</source>
        <translation>Mikrofon auswählen</translation>
    </message>
    <message>
        <source>Measure Your System</source>
        <translation>System messen</translation>
    </message>
    <message>
        <source>Review Measurements</source>
        <translation>Messungen überprüfen</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Auswahl</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>Pegel</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Ziel</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qlaunch_screen</name>
    <message>
        <source>Start a new ZOV File</source>
        <translation>Neue ZOV-Datei beginnen</translation>
    </message>
    <message>
        <source>Open an existing ZOV File</source>
        <translation>Vorhandene ZOV-Datei öffnen</translation>
    </message>
    <message>
        <source>Quick Measure</source>
        <translation>Schnellmessung</translation>
    </message>
    <message>
        <source>Reset Equalization</source>
        <translation>Entzerrung zurücksetzen</translation>
    </message>
    <message>
        <source>Pairing Tool</source>
        <translation>Kopplungswerkzeug</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>Firmware-Update</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qlevels_screen</name>
    <message>
        <source>Speaker Levels Help</source>
        <translation>Hilfe zu den Lautsprecherpegeln</translation>
    </message>
    <message>
        <source>Speaker Levels allows you to adjust the target level for the system as a whole and also for each individual speaker in the system, relative to the target level.</source>
        <translation>Unter „Lautsprecherpegel“ können Sie den Zielpegel für das gesamte System sowie für jeden einzelnen Lautsprecher im System relativ zum Zielpegel anpassen.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qmeasurement_review_screen</name>
    <message>
        <source>Measurement Review Help</source>
        <translation>Hilfe zur Überprüfung der Messungen</translation>
    </message>
    <message>
        <source>Review Measurement allows you to view the original (unaltered) measurements of each speaker. Here you can also choose to remeasure a specific speaker.</source>
        <translation>Unter „Messungen überprüfen“ können Sie die ursprünglichen (unveränderten) Messungen jedes Lautsprechers ansehen. Hier können Sie auch einen bestimmten Lautsprecher erneut messen.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qmeasurement_screen</name>
    <message>
        <source>speaker(s)</source>
        <translation>den oder die Lautsprecher</translation>
    </message>
    <message>
        <source>front of your room</source>
        <translation>den vorderen Bereich Ihres Raums</translation>
    </message>
    <message>
        <source>ceiling of your room</source>
        <translation>die Decke Ihres Raums</translation>
    </message>
    <message>
        <source>back left of your room</source>
        <translation>den hinteren linken Bereich Ihres Raums</translation>
    </message>
    <message>
        <source>back right of your room</source>
        <translation>den hinteren rechten Bereich Ihres Raums</translation>
    </message>
    <message>
        <source>invalid region of your room</source>
        <translation>einen ungültigen Bereich Ihres Raums</translation>
    </message>
    <message>
        <source>Measurement Help</source>
        <translation>Hilfe zur Messung</translation>
    </message>
    <message>
        <source>The Measurement step plays a series of tones through each speaker channel and records the resulting output for later use when calculating ZOV corrections. This process will be repeated at multiple positions (we recommend measuring 5 positions for most rooms).

Please pay careful attention to the onscreen instructions during this process. These instructions vary depending on the model of ZOV compatible microphone that is being used. Following these instructions will result in better ZOV corrections.</source>
        <translation>Im Messschritt wird über jeden Lautsprecherkanal eine Reihe von Tönen wiedergegeben und das Ergebnis aufgezeichnet, das später zur Berechnung der ZOV-Korrekturen dient. Dieser Vorgang wird an mehreren Positionen wiederholt (für die meisten Räume empfehlen wir, an 5 Positionen zu messen).

Bitte beachten Sie während dieses Vorgangs genau die Anweisungen auf dem Bildschirm. Diese Anweisungen unterscheiden sich je nach Modell des verwendeten ZOV-kompatiblen Mikrofons. Wenn Sie diese Anweisungen befolgen, erhalten Sie bessere ZOV-Korrekturen.</translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation>Initialisierung</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Bitte warten...</translation>
    </message>
    <message>
        <source>Measuring from position %1</source>
        <translation>Messung von Position %1 aus</translation>
    </message>
    <message>
        <source>From position %1 hold the microphone at ear level and point it directly towards the ceiling. Adjust the microphone&apos;s front face towards the %2.</source>
        <translation>Halten Sie das Mikrofon an Position %1 auf Ohrhöhe, sodass es senkrecht zur Decke zeigt. Richten Sie die Vorderseite des Mikrofons auf %2 aus.</translation>
    </message>
    <message>
        <source>Measuring %1 from position %2</source>
        <translation>%1 wird von Position %2 aus gemessen</translation>
    </message>
    <message>
        <source>Please wait while measuring...</source>
        <translation>Bitte warten, Messung läuft...</translation>
    </message>
    <message>
        <source>Position %1</source>
        <translation>Position %1</translation>
    </message>
    <message>
        <source>Measurements Complete</source>
        <translation>Messungen abgeschlossen</translation>
    </message>
    <message>
        <source>Resuming momentarily...</source>
        <translation>Wird gleich fortgesetzt...</translation>
    </message>
    <message>
        <source>ZOV could not complete measuring due to a critical audio problem. Check microphone and speaker connections.</source>
        <translation>ZOV konnte die Messung wegen eines kritischen Audioproblems nicht abschließen. Überprüfen Sie die Anschlüsse von Mikrofon und Lautsprechern.</translation>
    </message>
    <message>
        <source>Excessive background noise or insufficient volume level.</source>
        <translation>Zu starke Hintergrundgeräusche oder zu geringe Lautstärke.</translation>
    </message>
    <message>
        <source>ZOV is ready to measure relative delays. Place the microphone in the primary listening position and click resume.</source>
        <translation>ZOV ist bereit, die relativen Verzögerungen zu messen. Stellen Sie das Mikrofon an die Haupthörposition und klicken Sie auf „Fortsetzen“.</translation>
    </message>
    <message>
        <source>Speaker distance measurement failed: %1</source>
        <translation>Messung des Lautsprecherabstands fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>ZOVS will switch to relative delays. This is not an issue, your system will be properly time aligned. Click Continue to move forward.</source>
        <translation>ZOV wechselt zu relativen Verzögerungen. Das ist kein Problem, Ihr System wird trotzdem zeitlich korrekt abgeglichen. Klicken Sie auf „Weiter“, um fortzufahren.</translation>
    </message>
    <message>
        <source>Your subwoofer&apos;s volume is too low. Please turn its volume up by about %1dB and retry or click continue to move forward.</source>
        <translation>Die Lautstärke Ihres Subwoofers ist zu niedrig. Bitte erhöhen Sie sie um etwa %1 dB und wiederholen Sie die Messung, oder klicken Sie auf „Weiter“, um fortzufahren.</translation>
    </message>
    <message>
        <source>Your subwoofer&apos;s volume is too high. Please turn its volume down by about %1dB and retry or click continue to move forward.</source>
        <translation>Die Lautstärke Ihres Subwoofers ist zu hoch. Bitte verringern Sie sie um etwa %1 dB und wiederholen Sie die Messung, oder klicken Sie auf „Weiter“, um fortzufahren.</translation>
    </message>
    <message>
        <source>Continuing measurement from previous position.</source>
        <translation>Messung wird von der vorherigen Position aus fortgesetzt.</translation>
    </message>
    <message>
        <source>Unable to discover audio devices. Check network connections.</source>
        <translation>Es konnten keine Audiogeräte gefunden werden. Überprüfen Sie die Netzwerkverbindungen.</translation>
    </message>
    <message>
        <source>Measurement is paused, press resume to continue</source>
        <translation>Die Messung ist angehalten. Klicken Sie auf „Fortsetzen“, um weiterzumachen.</translation>
    </message>
    <message>
        <source>Attention Needed</source>
        <translation>Aufmerksamkeit erforderlich</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>This document has no speakers set up for measuring. Go back to the configuration step to choose the speakers to measure.</source>
        <translation>In diesem Dokument sind keine Lautsprecher zum Messen eingerichtet. Gehen Sie zum Konfigurationsschritt zurück, um die zu messenden Lautsprecher zu wählen.</translation>
    </message>
    <message>
        <source>No device is connected. Go back and connect to the device to measure.</source>
        <translation>Es ist kein Gerät verbunden. Gehen Sie zurück und verbinden Sie sich mit dem Gerät, um zu messen.</translation>
    </message>
    <message>
        <source>No microphone is selected. Go back and select the measurement microphone.</source>
        <translation>Es ist kein Mikrofon ausgewählt. Gehen Sie zurück und wählen Sie das Messmikrofon.</translation>
    </message>
    <message>
        <source>The measurement could not be set up for this device. Details are in the log.</source>
        <translation>Die Messung konnte für dieses Gerät nicht eingerichtet werden. Einzelheiten stehen im Protokoll.</translation>
    </message>
    <message>
        <source>Unable to measure</source>
        <translation>Messen nicht möglich</translation>
    </message>
    <message>
        <source>Measurement stopped</source>
        <translation>Messung angehalten</translation>
    </message>
    <message>
        <source>The measurement stopped because of an unexpected problem.</source>
        <translation>Die Messung wurde wegen eines unerwarteten Problems angehalten.</translation>
    </message>
    <message>
        <source>Measurement Stopped</source>
        <translation>Messung angehalten</translation>
    </message>
    <message>
        <source>The measurement stopped because of an unexpected problem. The curves measured so far are kept in the document. Details are in the log.</source>
        <translation>Die Messung wurde wegen eines unerwarteten Problems angehalten. Die bisher gemessenen Kurven bleiben im Dokument erhalten. Einzelheiten stehen im Protokoll.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qmicrophone_selection_screen</name>
    <message>
        <source>Microphone Selection Help</source>
        <translation>Hilfe zur Mikrofonauswahl</translation>
    </message>
    <message>
        <source>Microphone Selection tells the ZOV software which style of microphone you are using. This step is important because ZOV takes the performance of individual microphones into consideration when calculating correction curves.

Some microphones feature a 6-digit serial number that allows the ZOV software to download very precise response curves for that specific microphone. If you have one of these microphones, input the serial number found on both the microphone itself and the product carton, hit &apos;Submit&apos;, and ZOV will automatically download the response curve for your microphone.</source>
        <translation>Unter „Mikrofonauswahl“ teilen Sie der ZOV-Software mit, welche Art von Mikrofon Sie verwenden. Dieser Schritt ist wichtig, da ZOV bei der Berechnung der Korrekturkurven die Eigenschaften des jeweiligen Mikrofons berücksichtigt.

Manche Mikrofone haben eine 6-stellige Seriennummer, mit der die ZOV-Software sehr genaue Frequenzgangkurven für genau dieses Mikrofon herunterladen kann. Wenn Sie ein solches Mikrofon besitzen, geben Sie die Seriennummer ein, die sich sowohl auf dem Mikrofon selbst als auch auf der Produktverpackung befindet, klicken Sie auf „Senden“, und ZOV lädt die Frequenzgangkurve Ihres Mikrofons automatisch herunter.</translation>
    </message>
    <message>
        <source>Microphone Error</source>
        <translation>Mikrofonfehler</translation>
    </message>
    <message>
        <source>Microphone Selection was unable to enumerate avaialble micrphones. this could be caused if you have previously denied ZOV Solvane access to audio capture devices or if the current user does not have sufficient access rights to give this permission. Contact your system administrator for assistance.</source>
        <translation>Die Mikrofonauswahl konnte die verfügbaren Mikrofone nicht ermitteln. Möglicherweise haben Sie ZOV Solvane zuvor den Zugriff auf Audioaufnahmegeräte verweigert, oder der aktuelle Benutzer verfügt nicht über ausreichende Rechte, um diese Berechtigung zu erteilen. Wenden Sie sich an Ihren Systemadministrator.</translation>
    </message>
    <message>
        <source>Microphone Selection was unable to configure your selected microphone. It is possible the microphone is in use by another applicaiton or it has been disconnected. Press &apos;refresh devices&apos; and try again.</source>
        <translation>Die Mikrofonauswahl konnte das ausgewählte Mikrofon nicht konfigurieren. Möglicherweise wird das Mikrofon von einer anderen Anwendung verwendet oder es wurde getrennt. Klicken Sie auf „Aktualisieren“ und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Calibration file not found</source>
        <translation>Kalibrierdatei nicht gefunden</translation>
    </message>
    <message>
        <source>Error: Unable to download calibration file</source>
        <translation>Fehler: Die Kalibrierdatei kann nicht heruntergeladen werden</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Browse for a calibration file</source>
        <translation>Kalibrierdatei auswählen</translation>
    </message>
    <message>
        <source>Calibration file not removed</source>
        <translation>Kalibrierdatei nicht entfernt</translation>
    </message>
    <message>
        <source>The calibration file of serial number %1 could not be removed from this computer: its folder may not be writable.</source>
        <translation>Die Kalibrierdatei der Seriennummer %1 konnte nicht von diesem Computer entfernt werden: Ihr Ordner ist möglicherweise schreibgeschützt.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qopen_file_screen</name>
    <message>
        <source>Open File Help</source>
        <translation>Hilfe zum Öffnen von Dateien</translation>
    </message>
    <message>
        <source>Open File allows you to open an ZOV measurement and correction that was previously saved.</source>
        <translation>Mit „Datei öffnen“ können Sie eine zuvor gespeicherte ZOV-Messung und -Korrektur öffnen.</translation>
    </message>
    <message>
        <source>Incomplete Measurements Detected</source>
        <translation>Unvollständige Messungen erkannt</translation>
    </message>
    <message>
        <source>The file you have opened has an incomplete measurement.

Click OK to connect to a device and resume measurements.</source>
        <translation>Die geöffnete Datei enthält eine unvollständige Messung.

Klicken Sie auf „OK“, um eine Verbindung zu einem Gerät herzustellen und die Messungen fortzusetzen.</translation>
    </message>
    <message>
        <source>File Corrupted</source>
        <translation>Datei beschädigt</translation>
    </message>
    <message>
        <source>Unable to open the file. The file location is not found or the file is corrupt.

%1</source>
        <translation>Die Datei kann nicht geöffnet werden. Der Speicherort wurde nicht gefunden oder die Datei ist beschädigt.

%1</translation>
    </message>
    <message>
        <source>What the file held before a save that did not end was kept as:

%1</source>
        <translation>Was die Datei vor einem Speichern enthielt, das nicht beendet wurde, wurde aufbewahrt als:

%1</translation>
    </message>
    <message>
        <source>Copies of earlier saves</source>
        <translation>Kopien früherer Speicherungen</translation>
    </message>
    <message>
        <source>Saves of this file that did not end kept what the file held before them in these copies. The file itself opened whole.

%1

Remove the copies?</source>
        <translation>Speicherungen dieser Datei, die nicht beendet wurden, haben den vorherigen Inhalt der Datei in diesen Kopien aufbewahrt. Die Datei selbst wurde vollständig geöffnet.

%1

Die Kopien entfernen?</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Behalten</translation>
    </message>
    <message>
        <source>File in use</source>
        <translation>Datei in Gebrauch</translation>
    </message>
    <message>
        <source>Another program is saving this file. Open it again once the save has ended.

%1</source>
        <translation>Ein anderes Programm speichert gerade diese Datei. Öffnen Sie sie erneut, sobald das Speichern beendet ist.

%1</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qpairing_tool_screen</name>
    <message>
        <source>Play ID Tone</source>
        <translation>ID-Ton abspielen</translation>
    </message>
    <message>
        <source>Apply Changes</source>
        <translation>Änderungen übernehmen</translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation>Initialisierung</translation>
    </message>
    <message>
        <source>Pairing Tool Help</source>
        <translation>Hilfe zum Kopplungswerkzeug</translation>
    </message>
    <message>
        <source>The &apos;Pairing Tool&apos; tool allows you to manually assign the Left/Right state of your device.</source>
        <translation>Mit dem Kopplungswerkzeug können Sie Ihrem Gerät manuell die Rolle links/rechts zuweisen.</translation>
    </message>
    <message>
        <source>Select the personality</source>
        <translation>Rolle auswählen</translation>
    </message>
    <message>
        <source>Playing ID Tone</source>
        <translation>ID-Ton wird abgespielt</translation>
    </message>
    <message>
        <source>tone complete</source>
        <translation>Ton beendet</translation>
    </message>
    <message>
        <source>Configuring personality</source>
        <translation>Rolle wird konfiguriert</translation>
    </message>
    <message>
        <source>changes complete</source>
        <translation>Änderungen abgeschlossen</translation>
    </message>
    <message>
        <source>Changes Complete</source>
        <translation>Änderungen abgeschlossen</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Press continue to go to the launch screen or cancel to make additional changes.</source>
        <translation>Klicken Sie auf „Weiter“, um zum Startbildschirm zu gelangen, oder auf „Abbrechen“, um weitere Änderungen vorzunehmen.</translation>
    </message>
    <message>
        <source>Not %1</source>
        <translation>%1: nein</translation>
    </message>
    <message>
        <source>Pairing Failed</source>
        <translation>Kopplung fehlgeschlagen</translation>
    </message>
    <message>
        <source>The pairing tool stopped because of an unexpected problem. Details are in the log.</source>
        <translation>Das Kopplungswerkzeug wurde wegen eines unerwarteten Problems angehalten. Einzelheiten stehen im Protokoll.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qphase_adjust_screen</name>
    <message>
        <source>&lt;Automatic Phase Adjust Help message&gt;</source>
        <translation>Der QLN-Vorverstärker und der QLN-Vollverstärker von Corvith nutzen diese Funktion zusammen mit ZOV Solvane, um die Phase der Subwoofer automatisch an die Frontlautsprecher links und rechts anzupassen. Schließen Sie dazu ein ZOV-kompatibles Mikrofon an Ihren Computer an und stellen Sie das Mikrofon an die Haupthörposition. Klicken Sie auf „Automatische Phasenanpassung“, um fortzufahren. Die Software misst die Lautsprecher und den oder die Subwoofer automatisch und überträgt die Einstellungen der Phasenanpassung.</translation>
    </message>
    <message>
        <source>&lt;Phase adjust complete message&gt;</source>
        <translation>ZOV hat die Phase zwischen Ihren Frontkanälen und dem oder den Subwoofern optimiert und die Einstellungen auf Ihr Audiogerät übertragen.</translation>
    </message>
    <message>
        <source>Automatic Phase Adjust</source>
        <translation>Automatische Phasenanpassung</translation>
    </message>
    <message>
        <source>Automatic Phase Adjust Help</source>
        <translation>Hilfe zur automatischen Phasenanpassung</translation>
    </message>
    <message>
        <source>Please wait while initializing ...</source>
        <translation>Bitte warten, Initialisierung läuft...</translation>
    </message>
    <message>
        <source>Unable to discover audio devices. Check network connections.</source>
        <translation>Es konnten keine Audiogeräte gefunden werden. Überprüfen Sie die Netzwerkverbindungen.</translation>
    </message>
    <message>
        <source>Please wait while measuring ...</source>
        <translation>Bitte warten, Messung läuft...</translation>
    </message>
    <message>
        <source>From the primary listening position adjust the microphone so that its front faces towards the front of your room</source>
        <translation>Richten Sie das Mikrofon an der Haupthörposition so aus, dass seine Vorderseite zum vorderen Bereich Ihres Raums zeigt</translation>
    </message>
    <message>
        <source>ZOV could not complete measuring due to a critical audio problem. Check microphone and speaker connections.</source>
        <translation>ZOV konnte die Messung wegen eines kritischen Audioproblems nicht abschließen. Überprüfen Sie die Anschlüsse von Mikrofon und Lautsprechern.</translation>
    </message>
    <message>
        <source>Excessive background noise or insufficient volume level.</source>
        <translation>Zu starke Hintergrundgeräusche oder zu geringe Lautstärke.</translation>
    </message>
    <message>
        <source>Continuing measurement from the primary position.</source>
        <translation>Messung wird von der Hauptposition aus fortgesetzt.</translation>
    </message>
    <message>
        <source>Auto phase is paused, press resume to continue</source>
        <translation>Die automatische Phasenanpassung ist angehalten. Klicken Sie auf „Fortsetzen“, um weiterzumachen.</translation>
    </message>
    <message>
        <source>You must upload ZOV corrections to your device before proceeding with phase adjusments.</source>
        <translation>Sie müssen die ZOV-Korrekturen auf Ihr Gerät übertragen, bevor Sie mit der Phasenanpassung fortfahren.</translation>
    </message>
    <message>
        <source>ZOV Corrections Upload Needed</source>
        <translation>Übertragung der ZOV-Korrekturen erforderlich</translation>
    </message>
    <message>
        <source>Upload Now</source>
        <translation>Jetzt übertragen</translation>
    </message>
    <message>
        <source>Return to Review</source>
        <translation>Zurück zur Überprüfung</translation>
    </message>
    <message>
        <source>Phase adjust complete</source>
        <translation>Phasenanpassung abgeschlossen</translation>
    </message>
    <message>
        <source>Phase adjust stopped because of an unexpected problem.</source>
        <translation>Die Phasenanpassung wurde wegen eines unerwarteten Problems angehalten.</translation>
    </message>
    <message>
        <source>Phase Adjust Stopped</source>
        <translation>Phasenanpassung angehalten</translation>
    </message>
    <message>
        <source>Phase adjust stopped because of an unexpected problem. Details are in the log.</source>
        <translation>Die Phasenanpassung wurde wegen eines unerwarteten Problems angehalten. Einzelheiten stehen im Protokoll.</translation>
    </message>
    <message>
        <source>The phase was not restored.</source>
        <translation>Die Phase wurde nicht wiederhergestellt.</translation>
    </message>
    <message>
        <source>Phase Not Restored</source>
        <translation>Phase nicht wiederhergestellt</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Completing the phase adjustment gives the device a chosen phase.</source>
        <translation>Wenn Sie die Phasenanpassung abschließen, erhält das Gerät eine gewählte Phase.</translation>
    </message>
    <message>
        <source>Please wait while reading the crossover, phase and polarity the device holds ...</source>
        <translation>Bitte warten, Übergangsfrequenz, Phase und Polarität des Geräts werden gelesen ...</translation>
    </message>
    <message>
        <source>The device did not tell the crossover, phase and polarity it holds.</source>
        <translation>Das Gerät hat Übergangsfrequenz, Phase und Polarität nicht mitgeteilt.</translation>
    </message>
    <message>
        <source>Settings Not Read</source>
        <translation>Einstellungen nicht gelesen</translation>
    </message>
    <message>
        <source>The device did not tell what it holds for %1, so it could not be put back should the adjustment end before it completes.

Read Again asks the device once more. Adjust Anyway goes on; should the adjustment then end early, you are told what the device may hold.</source>
        <translation>Das Gerät hat nicht mitgeteilt, was es für %1 hält; endet die Anpassung vorzeitig, kann es daher nicht zurückgesetzt werden.

Erneut lesen fragt das Gerät noch einmal. Trotzdem anpassen fährt fort; endet die Anpassung dann vorzeitig, erfahren Sie, was das Gerät möglicherweise hält.</translation>
    </message>
    <message>
        <source>Read Again</source>
        <translation>Erneut lesen</translation>
    </message>
    <message>
        <source>Adjust Anyway</source>
        <translation>Trotzdem anpassen</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>number of subwoofers %1</source>
        <translation>Anzahl der Subwoofer %1</translation>
    </message>
    <message>
        <source>crossover %1</source>
        <translation>Übergangsfrequenz %1</translation>
    </message>
    <message>
        <source>phase %1</source>
        <translation>Phase %1</translation>
    </message>
    <message>
        <source>polarity %1</source>
        <translation>Polarität %1</translation>
    </message>
    <message>
        <source>inverted</source>
        <translation>invertiert</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>%1 may hold %2; before the adjustment it held %3.</source>
        <translation>%1 hat möglicherweise %2; vor der Anpassung hatte es %3.</translation>
    </message>
    <message>
        <source>Uploading the correction again gives the device the document&apos;s phase and polarity.</source>
        <translation>Wenn Sie die Korrektur erneut übertragen, erhält das Gerät Phase und Polarität des Dokuments.</translation>
    </message>
    <message>
        <source>Not everything the device held before the adjustment was put back.</source>
        <translation>Nicht alles, was das Gerät vor der Anpassung hatte, wurde zurückgesetzt.</translation>
    </message>
    <message>
        <source>The device is being given back the settings it held before this step ...</source>
        <translation>Das Gerät erhält die Einstellungen zurück, die es vor diesem Schritt hatte ...</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qprompt</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qquick_measure_screen</name>
    <message>
        <source>Quick Measure</source>
        <translation>Schnellmessung</translation>
    </message>
    <message>
        <source>ZOV</source>
        <translation>ZOV</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Lautsprecher</translation>
    </message>
    <message>
        <source>Snapshot %1</source>
        <translation>Momentaufnahme %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Lost connection to device. Check network connections.</source>
        <translation>Verbindung zum Gerät verloren. Überprüfen Sie die Netzwerkverbindungen.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>ZOV could not complete measuring due to a critical audio problem.</source>
        <translation>ZOV konnte die Messung wegen eines kritischen Audioproblems nicht abschließen.</translation>
    </message>
    <message>
        <source>Selected device does not support Quick Measure.</source>
        <translation>Das ausgewählte Gerät unterstützt keine Schnellmessung.</translation>
    </message>
    <message>
        <source>Quick Measure Help</source>
        <translation>Hilfe zur Schnellmessung</translation>
    </message>
    <message>
        <source>Quick Measure allows you to run continuous tone sweeps on an individual speaker and see the resulting curve. Positions and settings can be tried outside ZOV while watching the response, for example a subwoofer&apos;s phase, level and placement.

The &apos;Snapshot&apos; feature keeps the current curve on the graph, so that it can be compared with the curves that follow.</source>
        <translation>Mit der Schnellmessung können Sie fortlaufende Sweeps über einen einzelnen Lautsprecher abspielen und die resultierende Kurve ansehen. So lassen sich Positionen und Einstellungen außerhalb von ZOV ausprobieren, während Sie den Frequenzgang beobachten, zum Beispiel Phase, Pegel und Aufstellung eines Subwoofers.

Die Funktion „Momentaufnahme“ behält die aktuelle Kurve im Diagramm, damit sie mit den folgenden Kurven verglichen werden kann.</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>Anheften</translation>
    </message>
    <message>
        <source>Clear Snapshot</source>
        <translation>Momentaufnahme löschen</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Quick Measure Stopped</source>
        <translation>Schnellmessung angehalten</translation>
    </message>
    <message>
        <source>Quick Measure stopped because of an unexpected problem. Details are in the log.</source>
        <translation>Die Schnellmessung wurde wegen eines unerwarteten Problems angehalten. Einzelheiten stehen im Protokoll.</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>Live</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qreset_equalization_screen</name>
    <message>
        <source>Remove ZOV Settings from Device Help</source>
        <translation>Hilfe zum Entfernen der ZOV-Einstellungen vom Gerät</translation>
    </message>
    <message>
        <source>&apos;Remove ZOV Settings from Device&apos; will remove any ZOV settings that have been uploaded to this device.</source>
        <translation>„ZOV-Einstellungen vom Gerät entfernen“ entfernt alle ZOV-Einstellungen, die auf dieses Gerät übertragen wurden.</translation>
    </message>
    <message>
        <source>Please wait while removing the zov setting from the device: %1%</source>
        <translation>Bitte warten, die ZOV-Einstellungen werden vom Gerät entfernt: %1&#xa0;%</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>You are about to remove all ZOV settings from this device. Do you wish to continue?</source>
        <translation>Sie sind dabei, alle ZOV-Einstellungen von diesem Gerät zu entfernen. Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>Verbindung zum Gerät verloren.</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>Bitte schalten Sie das Audiogerät aus und wieder ein und versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>ZOV Settings Removed.</source>
        <translation>ZOV-Einstellungen entfernt.</translation>
    </message>
    <message>
        <source>ZOV equalization parameters have been removed from the connected audio device.
Certain adjustments made by ZOV Solvane such as Crossovers, Levels and Distances have been maintained.
For changes to take effect, the device must be power cycled (turn it off and on).
Click OK to return to the welcome screen.</source>
        <translation>Die ZOV-Entzerrungsparameter wurden vom verbundenen Audiogerät entfernt.
Bestimmte von ZOV Solvane vorgenommene Anpassungen wie Übergangsfrequenzen, Pegel und Abstände wurden beibehalten.
Damit die Änderungen wirksam werden, muss das Gerät aus- und wieder eingeschaltet werden.
Klicken Sie auf „OK“, um zum Begrüßungsbildschirm zurückzukehren.</translation>
    </message>
    <message>
        <source>Reset Failed</source>
        <translation>Zurücksetzen fehlgeschlagen</translation>
    </message>
    <message>
        <source>The connected device does not accept the reset of its equalization. The device was left as it was.</source>
        <translation>Das verbundene Gerät nimmt das Zurücksetzen seiner Entzerrung nicht an. Das Gerät blieb unverändert.</translation>
    </message>
    <message>
        <source>The reset stopped because of an unexpected problem. Details are in the log.</source>
        <translation>Das Zurücksetzen wurde wegen eines unerwarteten Problems angehalten. Einzelheiten stehen im Protokoll.</translation>
    </message>
    <message>
        <source>The reset was cancelled before the device confirmed removing anything: its ZOV settings were most likely left as they were.</source>
        <translation>Das Zurücksetzen wurde abgebrochen, bevor das Gerät das Entfernen von irgendetwas bestätigt hatte: Seine ZOV-Einstellungen sind sehr wahrscheinlich unverändert geblieben.</translation>
    </message>
    <message>
        <source>The reset was cancelled after the device had confirmed %1 of %2 removal steps: its ZOV settings are only partly removed. Run Reset Equalization again to remove them all.</source>
        <translation>Das Zurücksetzen wurde abgebrochen, nachdem das Gerät %1 von %2 Schritten des Entfernens bestätigt hatte: Seine ZOV-Einstellungen sind nur teilweise entfernt. Führen Sie „Entzerrung zurücksetzen“ erneut aus, um sie vollständig zu entfernen.</translation>
    </message>
    <message>
        <source>The device had confirmed every removal step before the reset was cancelled: its ZOV settings have been removed. For changes to take effect, the device must be power cycled (turn it off and on).</source>
        <translation>Das Gerät hatte jeden Schritt des Entfernens bestätigt, bevor das Zurücksetzen abgebrochen wurde: Seine ZOV-Einstellungen wurden entfernt. Damit die Änderungen wirksam werden, muss das Gerät aus- und wieder eingeschaltet werden.</translation>
    </message>
    <message>
        <source>Reset Cancelled</source>
        <translation>Zurücksetzen abgebrochen</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qreview_screen</name>
    <message>
        <source>Review Help</source>
        <translation>Hilfe zur Überprüfung</translation>
    </message>
    <message>
        <source>Review displays the ZOV correction before you upload it to your device.</source>
        <translation>Die Überprüfung zeigt die ZOV-Korrektur, bevor Sie sie auf Ihr Gerät übertragen.</translation>
    </message>
    <message>
        <source>Upload to Your Device</source>
        <translation>Auf Ihr Gerät übertragen</translation>
    </message>
    <message>
        <source>Upload Available</source>
        <translation>Übertragung möglich</translation>
    </message>
    <message>
        <source>ZOV Solvane is ready to upload corrections to your device. Select &apos;Upload Now&apos; to proceed with the upload. Select &apos;Review&apos; to use curve viewer and PDF exporting features.</source>
        <translation>ZOV Solvane ist bereit, die Korrekturen auf Ihr Gerät zu übertragen. Wählen Sie „Jetzt übertragen“, um die Übertragung zu starten. Wählen Sie „Überprüfen“, um die Kurvenansicht und den PDF-Export zu nutzen.</translation>
    </message>
    <message>
        <source>Upload Now</source>
        <translation>Jetzt übertragen</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>Überprüfen</translation>
    </message>
    <message>
        <source>ZOV Solvane is ready to upload corrections to your device. Select &apos;Upload Now&apos; to proceed with the upload. Select &apos;Adjust Settings&apos; to edit your configuration before uploading. Select &apos;Review&apos; to use curve viewer and PDF exporting features.</source>
        <translation>ZOV Solvane ist bereit, die Korrekturen auf Ihr Gerät zu übertragen. Wählen Sie „Jetzt übertragen“, um die Übertragung zu starten. Wählen Sie „Einstellungen anpassen“, um Ihre Konfiguration vor der Übertragung zu bearbeiten. Wählen Sie „Überprüfen“, um die Kurvenansicht und den PDF-Export zu nutzen.</translation>
    </message>
    <message>
        <source>Adjust Settings</source>
        <translation>Einstellungen anpassen</translation>
    </message>
    <message>
        <source>Curve Viewer</source>
        <translation>Kurvenansicht</translation>
    </message>
    <message>
        <source>Create a PDF of ZOV results</source>
        <translation>PDF der ZOV-Ergebnisse erstellen</translation>
    </message>
    <message>
        <source>Automatic Phase Adjust</source>
        <translation>Automatische Phasenanpassung</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qspeaker_enables_screen</name>
    <message>
        <source>Speaker Selection Help</source>
        <translation>Hilfe zur Lautsprecherauswahl</translation>
    </message>
    <message>
        <source>Speaker Selection allows you to specify which speakers to use in each of the profiles setup in the previous step. For example, Profile A can be configured for 7.1.4-channel surround sound playback with all speakers crossed over to a subwoofer at 80Hz, while Profile B can be configured for 2-channel playback using the full range of the front speakers without a subwoofer.</source>
        <translation>Unter „Lautsprecherauswahl“ legen Sie fest, welche Lautsprecher in jedem der im vorherigen Schritt eingerichteten Profile verwendet werden. Zum Beispiel kann Profil A für 7.1.4-Kanal-Surround-Wiedergabe konfiguriert werden, bei der alle Lautsprecher bei 80 Hz an einen Subwoofer übergeben, während Profil B für 2-Kanal-Wiedergabe über den vollen Frequenzbereich der Frontlautsprecher ohne Subwoofer konfiguriert werden kann.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qspeaker_profiles_screen</name>
    <message>
        <source>Speaker Profile(s) Help</source>
        <translation>Hilfe zu Lautsprecherprofilen</translation>
    </message>
    <message>
        <source>Speaker Profiles allow you to create up to four system profiles which can be uploaded to devices that support multiple ZOV profiles. This allows you to create multiple ZOV correction scenarios. For example, Profile A can be configured for 7.1.4-channel surround sound playback with all speakers crossed over to a subwoofer at 80Hz, while Profile B can be configured for 2-channel playback using the full range of the front speakers without a subwoofer.</source>
        <translation>Mit Lautsprecherprofilen können Sie bis zu vier Systemprofile erstellen, die auf Geräte übertragen werden können, die mehrere ZOV-Profile unterstützen. So lassen sich mehrere ZOV-Korrekturszenarien anlegen. Zum Beispiel kann Profil A für 7.1.4-Kanal-Surround-Wiedergabe konfiguriert werden, bei der alle Lautsprecher bei 80 Hz an einen Subwoofer übergeben, während Profil B für 2-Kanal-Wiedergabe über den vollen Frequenzbereich der Frontlautsprecher ohne Subwoofer konfiguriert werden kann.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qsub_screen</name>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Pausing</source>
        <translation>Wird angehalten</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>This step could not be completed. Details are in the log.</source>
        <translation>Dieser Schritt konnte nicht abgeschlossen werden. Einzelheiten stehen im Protokoll.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qt_microphone_handle</name>
    <message>
        <source>Classic</source>
        <translation>Classic</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Basic</translation>
    </message>
    <message>
        <source>Pro</source>
        <translation>Pro</translation>
    </message>
    <message>
        <source>Corvith</source>
        <translation>Corvith</translation>
    </message>
    <message>
        <source>Dalvren</source>
        <translation>Dalvren</translation>
    </message>
    <message>
        <source>Veltrane</source>
        <translation>Veltrane</translation>
    </message>
    <message>
        <source>Demo</source>
        <translation>Demo</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qtargets_screen</name>
    <message>
        <source>Target Help</source>
        <translation>Hilfe zum Ziel</translation>
    </message>
    <message>
        <source>Adjust target allows you to adjust the room gain target, set the maximum frequency to which ZOV will apply corrections. For speakers you can adjust crossover settings, slopes, and low-pass Q factors. For subwoofers you can adjust crossover settings, slopes, and the minimum frequency to which ZOV will apply.</source>
        <translation>Unter „Ziel anpassen“ können Sie das Ziel für die Raumverstärkung anpassen und die maximale Frequenz festlegen, bis zu der ZOV Korrekturen anwendet. Für Lautsprecher können Sie Übergangseinstellungen, Flankensteilheiten und Q-Faktoren des Tiefpasses anpassen. Für Subwoofer können Sie Übergangseinstellungen, Flankensteilheiten und die minimale Frequenz anpassen, ab der ZOV Korrekturen anwendet.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qtimed_button</name>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qupdate_firmware_screen</name>
    <message>
        <source>Firmware Update Help</source>
        <translation>Hilfe zum Firmware-Update</translation>
    </message>
    <message>
        <source>The &apos;Firmware Update&apos; tool allows you to manually update the firmware of a device.</source>
        <translation>Mit dem Werkzeug „Firmware-Update“ können Sie die Firmware eines Geräts manuell aktualisieren.</translation>
    </message>
    <message>
        <source>%1 updated to %2</source>
        <translation>%1 auf %2 aktualisiert</translation>
    </message>
    <message>
        <source>Firmware update complete</source>
        <translation>Firmware-Update abgeschlossen</translation>
    </message>
    <message>
        <source>Your %1 has been updated to %2.</source>
        <translation>Ihr Gerät %1 wurde auf %2 aktualisiert.</translation>
    </message>
    <message>
        <source>Update in progress.
%1% complete.</source>
        <translation>Aktualisierung läuft.
%1&#xa0;% abgeschlossen.</translation>
    </message>
    <message>
        <source>Update Failed.</source>
        <translation>Update fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The firmware update stopped because of an unexpected problem. Details are in the log.</source>
        <translation>Das Firmware-Update wurde wegen eines unerwarteten Problems angehalten. Einzelheiten stehen im Protokoll.</translation>
    </message>
    <message>
        <source>The chosen file is not a firmware update for %1, or its name does not match the version it holds. %1 was not changed.</source>
        <translation>Die gewählte Datei ist kein Firmware-Update für %1, oder ihr Name passt nicht zu der Version, die sie enthält. %1 wurde nicht verändert.</translation>
    </message>
    <message>
        <source>The chosen file could not be read as a firmware update: it is missing, empty, too large or damaged. %1 was not changed.</source>
        <translation>Die gewählte Datei konnte nicht als Firmware-Update gelesen werden: Sie fehlt, ist leer, zu groß oder beschädigt. %1 wurde nicht verändert.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>Firmware-Update</translation>
    </message>
    <message>
        <source>The %1 takes no firmware update from a file. %2 was not changed.</source>
        <translation>%1 nimmt kein Firmware-Update aus einer Datei an. %2 wurde nicht verändert.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qupload_screen</name>
    <message>
        <source>Upload Help</source>
        <translation>Hilfe zur Übertragung</translation>
    </message>
    <message>
        <source>Upload sends the ZOV correction curves and settings to your device.</source>
        <translation>Bei der Übertragung werden die ZOV-Korrekturkurven und -Einstellungen an Ihr Gerät gesendet.</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>Verbindung zum Gerät verloren.</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>Bitte schalten Sie das Audiogerät aus und wieder ein und versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Upload Cancelled</source>
        <translation>Übertragung abgebrochen</translation>
    </message>
    <message>
        <source>The upload was cancelled.</source>
        <translation>Die Übertragung wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Upload Completed</source>
        <translation>Übertragung abgeschlossen</translation>
    </message>
    <message>
        <source>The upload has been successfully completed.</source>
        <translation>Die Übertragung wurde erfolgreich abgeschlossen.</translation>
    </message>
    <message>
        <source>The connected device does not accept this document&apos;s correction.</source>
        <translation>Das verbundene Gerät nimmt die Korrektur dieses Dokuments nicht an.</translation>
    </message>
    <message>
        <source>Upload Failed</source>
        <translation>Upload fehlgeschlagen</translation>
    </message>
    <message>
        <source>The connected device does not accept this document&apos;s correction: it was made for another device or setup. Nothing was written and the device was put back as it was.</source>
        <translation>Das verbundene Gerät nimmt die Korrektur dieses Dokuments nicht an: Sie wurde für ein anderes Gerät oder eine andere Einrichtung erstellt. Es wurde nichts geschrieben, und das Gerät wurde in seinen vorherigen Zustand zurückversetzt.</translation>
    </message>
    <message>
        <source>The upload stopped because of an unexpected problem.</source>
        <translation>Der Upload wurde wegen eines unerwarteten Problems angehalten.</translation>
    </message>
    <message>
        <source>The upload stopped because of an unexpected problem. Details are in the log.</source>
        <translation>Der Upload wurde wegen eines unerwarteten Problems angehalten. Einzelheiten stehen im Protokoll.</translation>
    </message>
    <message>
        <source>The upload was cancelled. The device&apos;s earlier correction was removed; upload again to correct your room.</source>
        <translation>Die Übertragung wurde abgebrochen. Die bisherige Korrektur des Geräts wurde entfernt; übertragen Sie erneut, um Ihren Raum zu korrigieren.</translation>
    </message>
    <message>
        <source>The upload was cancelled after it had begun writing into the device, so the device&apos;s earlier correction was removed. Upload again to correct your room.</source>
        <translation>Die Übertragung wurde abgebrochen, nachdem sie begonnen hatte, in das Gerät zu schreiben. Die bisherige Korrektur des Geräts wurde daher entfernt. Übertragen Sie erneut, um Ihren Raum zu korrigieren.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Upload Again</source>
        <translation>Erneut übertragen</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qwindow_curve_viewer</name>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Curve Viewer Help</source>
        <translation>Hilfe zur Kurvenansicht</translation>
    </message>
    <message>
        <source>The Measurement and Correction Curve Viewer allows you to review the measurement curves, target curves, and ZOV correction curves for each speaker in your system. Here you can overlay all of these curves on one graph or view each individually to toggling curves on and off.</source>
        <translation>In der Ansicht der Mess- und Korrekturkurven können Sie die Messkurven, Zielkurven und ZOV-Korrekturkurven für jeden Lautsprecher Ihres Systems überprüfen. Hier können Sie alle diese Kurven in einem Diagramm überlagern oder jede einzeln ansehen, indem Sie Kurven ein- und ausblenden.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qwindow_export_pdf</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Create a PDF of ZOV results</source>
        <translation>PDF der ZOV-Ergebnisse erstellen</translation>
    </message>
    <message>
        <source>Create a PDF of ZOV Results</source>
        <translation>PDF der ZOV-Ergebnisse erstellen</translation>
    </message>
    <message>
        <source>The PDF file could not be written to %1.</source>
        <translation>Die PDF-Datei konnte nicht nach %1 geschrieben werden.</translation>
    </message>
    <message>
        <source>Create a PDF of ZOV Results Help</source>
        <translation>Hilfe zum Erstellen eines PDF der ZOV-Ergebnisse</translation>
    </message>
    <message>
        <source>Create a PDF of ZOV Results allows you to save a PDF file detailing ZOV corrections. This PDF will include graphs of the measurement curves, target curves, and ZOV correction curves. You can select whether to include an overview graph, individual speaker groups, or setting in the PDF file.</source>
        <translation>Mit „PDF der ZOV-Ergebnisse erstellen“ können Sie eine PDF-Datei mit den Details der ZOV-Korrekturen speichern. Dieses PDF enthält Diagramme der Messkurven, Zielkurven und ZOV-Korrekturkurven. Sie können auswählen, ob ein Übersichtsdiagramm, einzelne Lautsprechergruppen oder die Einstellungen in die PDF-Datei aufgenommen werden.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::string_helper::ConfigureTr</name>
    <message>
        <source>Measurement A</source>
        <translation>Messung A</translation>
    </message>
    <message>
        <source>Measurement B</source>
        <translation>Messung B</translation>
    </message>
    <message>
        <source>Measurement C</source>
        <translation>Messung C</translation>
    </message>
    <message>
        <source>Measurement D</source>
        <translation>Messung D</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Aktiviert</translation>
    </message>
    <message>
        <source>Number of positions</source>
        <translation>Anzahl der Positionen</translation>
    </message>
    <message>
        <source>Height 1</source>
        <translation>Höhe 1</translation>
    </message>
    <message>
        <source>Height 2</source>
        <translation>Höhe 2</translation>
    </message>
    <message>
        <source>Height 3</source>
        <translation>Höhe 3</translation>
    </message>
    <message>
        <source>Front Amp</source>
        <translation>Verstärker Front</translation>
    </message>
    <message>
        <source>Surround Amp</source>
        <translation>Verstärker Surround</translation>
    </message>
    <message>
        <source>Back Amp</source>
        <translation>Verstärker hinten</translation>
    </message>
    <message>
        <source>Height 2 Amp</source>
        <translation>Verstärker Höhe 2</translation>
    </message>
    <message>
        <source>Fronts</source>
        <translation>Front</translation>
    </message>
    <message>
        <source>Wides</source>
        <translation>Wide</translation>
    </message>
    <message>
        <source>Centers</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>Surrounds</source>
        <translation>Surround</translation>
    </message>
    <message>
        <source>Backs</source>
        <translation>Hinten</translation>
    </message>
    <message>
        <source>Heights 1</source>
        <translation>Höhe 1</translation>
    </message>
    <message>
        <source>Heights 2</source>
        <translation>Höhe 2</translation>
    </message>
    <message>
        <source>Heights 3</source>
        <translation>Höhe 3</translation>
    </message>
    <message>
        <source>Subwoofers</source>
        <translation>Subwoofer</translation>
    </message>
    <message>
        <source>Front In-Ceiling</source>
        <translation>Decke vorne</translation>
    </message>
    <message>
        <source>Middle In-Ceiling</source>
        <translation>Decke Mitte</translation>
    </message>
    <message>
        <source>Back In-Ceiling</source>
        <translation>Decke hinten</translation>
    </message>
    <message>
        <source>Front Dolby</source>
        <translation>Dolby vorne</translation>
    </message>
    <message>
        <source>Middle Dolby</source>
        <translation>Dolby Mitte</translation>
    </message>
    <message>
        <source>Back Dolby</source>
        <translation>Dolby hinten</translation>
    </message>
    <message>
        <source>Front On-Wall</source>
        <translation>Wand vorne</translation>
    </message>
    <message>
        <source>Back On-Wall</source>
        <translation>Wand hinten</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Front</translation>
    </message>
    <message>
        <source>Main Back</source>
        <translation>Hinten (Haupt)</translation>
    </message>
    <message>
        <source>Zone 2</source>
        <translation>Zone 2</translation>
    </message>
    <message>
        <source>Surround</source>
        <translation>Surround</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Hinten</translation>
    </message>
    <message>
        <source>Zone 2 On Demand</source>
        <translation>Zone 2 bei Bedarf</translation>
    </message>
    <message>
        <source>Front Wide</source>
        <translation>Front Wide</translation>
    </message>
    <message>
        <source>Front (Bi-Amp)</source>
        <translation>Front (Bi-Amping)</translation>
    </message>
    <message>
        <source>Height 1 Amp</source>
        <translation>Verstärker Höhe 1</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>One Sub</source>
        <translation>Ein Subwoofer</translation>
    </message>
    <message>
        <source>Two Mono</source>
        <translation>Zwei (mono)</translation>
    </message>
    <message>
        <source>Two Stereo</source>
        <translation>Zwei (stereo)</translation>
    </message>
    <message>
        <source>One</source>
        <translation>Eins</translation>
    </message>
    <message>
        <source>Two</source>
        <translation>Zwei</translation>
    </message>
    <message>
        <source>Three</source>
        <translation>Drei</translation>
    </message>
    <message>
        <source>Four</source>
        <translation>Vier</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>Zone</translation>
    </message>
    <message>
        <source>Left and Right</source>
        <translation>Links und rechts</translation>
    </message>
    <message>
        <source>Left Only</source>
        <translation>Nur links</translation>
    </message>
    <message>
        <source>Right Only</source>
        <translation>Nur rechts</translation>
    </message>
    <message>
        <source>Mono Bridge</source>
        <translation>Mono gebrückt</translation>
    </message>
    <message>
        <source>Stereo Bridge</source>
        <translation>Stereo gebrückt</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Messen</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Paired</source>
        <translation>Gekoppelt</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Einheiten</translation>
    </message>
    <message>
        <source>Metric</source>
        <translation>Metrisch</translation>
    </message>
    <message>
        <source>Imperial</source>
        <translation>Imperial</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Height (Atmos)</source>
        <translation>Höhe (Atmos)</translation>
    </message>
    <message>
        <source>Back (No Atmos)</source>
        <translation>Hinten (ohne Atmos)</translation>
    </message>
    <message>
        <source>Front Left Distance</source>
        <translation>Abstand Front links</translation>
    </message>
    <message>
        <source>Channel 1 (Speaker)</source>
        <translation>Kanal 1 (Lautsprecher)</translation>
    </message>
    <message>
        <source>Channel 2 (Speaker)</source>
        <translation>Kanal 2 (Lautsprecher)</translation>
    </message>
    <message>
        <source>Channel 1 (Sub)</source>
        <translation>Kanal 1 (Subwoofer)</translation>
    </message>
    <message>
        <source>Channel 2 (Sub)</source>
        <translation>Kanal 2 (Subwoofer)</translation>
    </message>
    <message>
        <source>Profile Wide Settings</source>
        <translation>Profilweite Einstellungen</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::string_helper::StringHelperTr</name>
    <message>
        <source>Front Left</source>
        <translation>Front links</translation>
    </message>
    <message>
        <source>Front Right</source>
        <translation>Front rechts</translation>
    </message>
    <message>
        <source>Left Wide</source>
        <translation>Wide links</translation>
    </message>
    <message>
        <source>Right Wide</source>
        <translation>Wide rechts</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Lautsprecher</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>Surround Left</source>
        <translation>Surround links</translation>
    </message>
    <message>
        <source>Surround Right</source>
        <translation>Surround rechts</translation>
    </message>
    <message>
        <source>Back Left</source>
        <translation>Hinten links</translation>
    </message>
    <message>
        <source>Back Right</source>
        <translation>Hinten rechts</translation>
    </message>
    <message>
        <source>Height 1 Left</source>
        <translation>Höhe 1 links</translation>
    </message>
    <message>
        <source>Height 1 Right</source>
        <translation>Höhe 1 rechts</translation>
    </message>
    <message>
        <source>Height 2 Left</source>
        <translation>Höhe 2 links</translation>
    </message>
    <message>
        <source>Height 2 Right</source>
        <translation>Höhe 2 rechts</translation>
    </message>
    <message>
        <source>Height 3 Left</source>
        <translation>Höhe 3 links</translation>
    </message>
    <message>
        <source>Height 3 Right</source>
        <translation>Höhe 3 rechts</translation>
    </message>
    <message>
        <source>Subwoofer</source>
        <translation>Subwoofer</translation>
    </message>
    <message>
        <source>Subwoofer 1</source>
        <translation>Subwoofer 1</translation>
    </message>
    <message>
        <source>Subwoofer 2</source>
        <translation>Subwoofer 2</translation>
    </message>
    <message>
        <source>Subwoofer 3</source>
        <translation>Subwoofer 3</translation>
    </message>
    <message>
        <source>Subwoofer 4</source>
        <translation>Subwoofer 4</translation>
    </message>
    <message>
        <source>Subwoofer Left</source>
        <translation>Subwoofer links</translation>
    </message>
    <message>
        <source>Subwoofer Right</source>
        <translation>Subwoofer rechts</translation>
    </message>
    <message>
        <source>Left Woofer</source>
        <translation>Tieftöner links</translation>
    </message>
    <message>
        <source>Right Woofer</source>
        <translation>Tieftöner rechts</translation>
    </message>
    <message>
        <source>Tarnel T12</source>
        <translation>Tarnel T12</translation>
    </message>
    <message>
        <source>Tarnel T12 - Left</source>
        <translation>Tarnel T12 - links</translation>
    </message>
    <message>
        <source>Tarnel T12 - Right</source>
        <translation>Tarnel T12 - rechts</translation>
    </message>
    <message>
        <source>Channel 1 (Speaker)</source>
        <translation>Kanal 1 (Lautsprecher)</translation>
    </message>
    <message>
        <source>Channel 2 (Speaker)</source>
        <translation>Kanal 2 (Lautsprecher)</translation>
    </message>
    <message>
        <source>Channel 1 (Sub)</source>
        <translation>Kanal 1 (Subwoofer)</translation>
    </message>
    <message>
        <source>Channel 2 (Sub)</source>
        <translation>Kanal 2 (Subwoofer)</translation>
    </message>
    <message>
        <source>Fronts</source>
        <translation>Front</translation>
    </message>
    <message>
        <source>Wides</source>
        <translation>Wide</translation>
    </message>
    <message>
        <source>Centers</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>Surrounds</source>
        <translation>Surround</translation>
    </message>
    <message>
        <source>Backs</source>
        <translation>Hinten</translation>
    </message>
    <message>
        <source>Heights 1</source>
        <translation>Höhe 1</translation>
    </message>
    <message>
        <source>Heights 2</source>
        <translation>Höhe 2</translation>
    </message>
    <message>
        <source>Heights 3</source>
        <translation>Höhe 3</translation>
    </message>
    <message>
        <source>Subwoofers</source>
        <translation>Subwoofer</translation>
    </message>
    <message>
        <source>Tarnel(s) T12</source>
        <translation>Tarnel T12</translation>
    </message>
    <message>
        <source>Height 2</source>
        <translation>Höhe 2</translation>
    </message>
    <message>
        <source>1st</source>
        <translation>1. Ordnung</translation>
    </message>
    <message>
        <source>2nd</source>
        <translation>2. Ordnung</translation>
    </message>
    <message>
        <source>3rd</source>
        <translation>3. Ordnung</translation>
    </message>
    <message>
        <source>4th</source>
        <translation>4. Ordnung</translation>
    </message>
    <message>
        <source>5th</source>
        <translation>5. Ordnung</translation>
    </message>
    <message>
        <source>6th</source>
        <translation>6. Ordnung</translation>
    </message>
    <message>
        <source>7th</source>
        <translation>7. Ordnung</translation>
    </message>
    <message>
        <source>8th</source>
        <translation>8. Ordnung</translation>
    </message>
    <message>
        <source>9th</source>
        <translation>9. Ordnung</translation>
    </message>
    <message>
        <source>10th</source>
        <translation>10. Ordnung</translation>
    </message>
    <message>
        <source>11th</source>
        <translation>11. Ordnung</translation>
    </message>
    <message>
        <source>12th</source>
        <translation>12. Ordnung</translation>
    </message>
    <message>
        <source>13th</source>
        <translation>13. Ordnung</translation>
    </message>
    <message>
        <source>14th</source>
        <translation>14. Ordnung</translation>
    </message>
    <message>
        <source>15th</source>
        <translation>15. Ordnung</translation>
    </message>
    <message>
        <source>16th</source>
        <translation>16. Ordnung</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Klein</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Profile %1</source>
        <translation>Profil %1</translation>
    </message>
</context>
</TS>
