<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="en_US">
<context>
    <name>AdjustTargetsTr</name>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>Piatto</translation>
    </message>
    <message>
        <source>%1k</source>
        <translation>%1k</translation>
    </message>
    <message>
        <source>Subwoofer Crossover Frequency
(or Low-Frequency Extension)</source>
        <translation>Frequenza di crossover del subwoofer
(o estensione in bassa frequenza)</translation>
    </message>
    <message>
        <source>High-Frequency Extension</source>
        <translation>Estensione in alta frequenza</translation>
    </message>
    <message>
        <source>Crossover Slope</source>
        <translation>Pendenza del crossover</translation>
    </message>
    <message>
        <source>High-Pass Slope</source>
        <translation>Pendenza del passa-alto</translation>
    </message>
    <message>
        <source>Low-Pass Q Factor</source>
        <translation>Fattore Q del passa-basso</translation>
    </message>
    <message>
        <source>High-Pass Frequency (Hz)</source>
        <translation>Frequenza del passa-alto (Hz)</translation>
    </message>
    <message>
        <source>Minimum Correction
Frequency (Hz)</source>
        <translation>Frequenza minima
di correzione (Hz)</translation>
    </message>
    <message>
        <source>Room Gain (dB)</source>
        <translation>Guadagno ambientale (dB)</translation>
    </message>
    <message>
        <source>Room Gain Center Frequency (Hz)</source>
        <translation>Frequenza centrale del guadagno ambientale (Hz)</translation>
    </message>
    <message>
        <source>Bass Boost (dB)</source>
        <translation>Enfasi dei bassi (dB)</translation>
    </message>
    <message>
        <source>Bass Boost Center Frequency (Hz)</source>
        <translation>Frequenza centrale dell&apos;enfasi dei bassi (Hz)</translation>
    </message>
    <message>
        <source>Tilt Level (dB)</source>
        <translation>Livello di inclinazione (dB)</translation>
    </message>
    <message>
        <source>Tilt Start Frequency (Hz)</source>
        <translation>Frequenza iniziale dell&apos;inclinazione (Hz)</translation>
    </message>
    <message>
        <source>Reset graph zoom</source>
        <translation>Ripristina lo zoom del grafico</translation>
    </message>
    <message>
        <source>Zoom in graph</source>
        <translation>Ingrandisci il grafico</translation>
    </message>
    <message>
        <source>Zoom out graph</source>
        <translation>Riduci il grafico</translation>
    </message>
    <message>
        <source>Profile Wide Settings</source>
        <translation>Impostazioni dell&apos;intero profilo</translation>
    </message>
    <message>
        <source>Auto-detect (system wide target)</source>
        <translation>Rilevamento automatico (target dell&apos;intero sistema)</translation>
    </message>
    <message>
        <source>Autodetect</source>
        <translation>Rilevamento automatico</translation>
    </message>
</context>
<context>
    <name>AlreadyRunning</name>
    <message>
        <source>ZOV Solvane is already running</source>
        <translation>ZOV Solvane è già in esecuzione</translation>
    </message>
    <message>
        <source>The file was handed to the window that is already open:
%1</source>
        <translation>Il file è stato passato alla finestra già aperta:
%1</translation>
    </message>
    <message>
        <source>The file was not opened. Open it in the window that is already open, with File &gt; Open:
%1</source>
        <translation>Il file non è stato aperto. Aprilo nella finestra già aperta, con File &gt; Apri:
%1</translation>
    </message>
    <message>
        <source>Only one copy of ZOV Solvane can run with the same settings. Go on in the window that is already open.</source>
        <translation>Con le stesse impostazioni può essere in esecuzione una sola copia di ZOV Solvane. Continua nella finestra già aperta.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The window that is already open is closing. The file opens in a new window once it has closed:
%1</source>
        <translation>La finestra già aperta si sta chiudendo. Il file si aprirà in una nuova finestra quando sarà chiusa:
%1</translation>
    </message>
    <message>
        <source>The window that is already open is closing. ZOV Solvane starts again once it has closed.</source>
        <translation>La finestra già aperta si sta chiudendo. ZOV Solvane si riavvierà quando sarà chiusa.</translation>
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
        <translation>Benvenuto in ZOV Solvane</translation>
    </message>
    <message>
        <source>ZOV Solvane measures your room and corrects how your speakers sound in it. The Wizard mode guides you through every step; the Professional mode lets you choose each step and setting yourself.</source>
        <translation>ZOV Solvane misura la tua stanza e corregge il modo in cui i diffusori vi suonano. La modalità guidata ti accompagna in ogni passaggio; la modalità professionale ti permette di scegliere personalmente ogni passaggio e ogni impostazione.</translation>
    </message>
</context>
<context>
    <name>Calculate</name>
    <message>
        <source>Please wait while calculating</source>
        <translation>Attendi il completamento del calcolo</translation>
    </message>
</context>
<context>
    <name>CardHeader</name>
    <message>
        <source>%1 menu</source>
        <translation>Menu %1</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
</context>
<context>
    <name>Configuration</name>
    <message>
        <source>Configuration</source>
        <translation>Configurazione</translation>
    </message>
</context>
<context>
    <name>Connecting</name>
    <message>
        <source>Passcode</source>
        <translation>Codice di accesso</translation>
    </message>
    <message>
        <source>Please enter your passcode</source>
        <translation>Inserisci il codice di accesso</translation>
    </message>
    <message>
        <source>Enter a passcode</source>
        <translation>Inserisci un codice di accesso</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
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
        <translation>Visualizzatore curve</translation>
    </message>
</context>
<context>
    <name>CurveViewerTr</name>
    <message>
        <source>Profile</source>
        <translation>Profilo</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Diffusore</translation>
    </message>
</context>
<context>
    <name>CustomGridView</name>
    <message>
        <source>Zoom out</source>
        <translation>Riduci</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Ingrandisci</translation>
    </message>
</context>
<context>
    <name>DataTerminal</name>
    <message>
        <source>Data Terminal</source>
        <translation>Terminale dati</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Comando</translation>
    </message>
    <message>
        <source>Received</source>
        <translation>Ricevuto</translation>
    </message>
</context>
<context>
    <name>Discovery</name>
    <message>
        <source>Launch ZOV</source>
        <translation>Avvia ZOV</translation>
    </message>
</context>
<context>
    <name>DiscoveryColumn</name>
    <message>
        <source>Choose a device</source>
        <translation>Scegli un dispositivo</translation>
    </message>
    <message>
        <source>Searching for devices</source>
        <translation>Ricerca dei dispositivi in corso</translation>
    </message>
</context>
<context>
    <name>ExportPDF</name>
    <message>
        <source>Please choose an export location</source>
        <translation>Scegli dove salvare l&apos;esportazione</translation>
    </message>
    <message>
        <source>PDF files %1</source>
        <translation>File PDF %1</translation>
    </message>
    <message>
        <source>Export to PDF</source>
        <translation>Esporta in PDF</translation>
    </message>
    <message>
        <source>Please wait while exporting PDF</source>
        <translation>Attendi il completamento dell&apos;esportazione in PDF</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdate</name>
    <message>
        <source>Firmware Update</source>
        <translation>Aggiornamento firmware</translation>
    </message>
    <message>
        <source>Current version: %1</source>
        <translation>Versione attuale: %1</translation>
    </message>
    <message>
        <source>Select the update file for the %1</source>
        <translation>Seleziona il file di aggiornamento per %1</translation>
    </message>
    <message>
        <source>Firmware update files %1</source>
        <translation>File di aggiornamento firmware %1</translation>
    </message>
</context>
<context>
    <name>Graph</name>
    <message>
        <source>Graph</source>
        <translation>Grafico</translation>
    </message>
    <message>
        <source>Turn the mouse wheel over the graph to zoom it, drag it to move it, right-click to reset it.</source>
        <translation>Ruota la rotellina del mouse sul grafico per ingrandirlo, trascinalo per spostarlo e fai clic con il tasto destro per ripristinarlo.</translation>
    </message>
    <message>
        <source>Drag the graph to move it, right-click to reset it.</source>
        <translation>Trascina il grafico per spostarlo e fai clic con il tasto destro per ripristinarlo.</translation>
    </message>
    <message>
        <source>Curves: %1.</source>
        <translation>Curve: %1.</translation>
    </message>
    <message>
        <source>No curves.</source>
        <translation>Nessuna curva.</translation>
    </message>
    <message>
        <source>%1 to %2 Hz, %3 to %4 dB.</source>
        <translation>da %1 a %2 Hz, da %3 a %4 dB.</translation>
    </message>
</context>
<context>
    <name>HeaderAdvanced</name>
    <message>
        <source>Select a profile to review:</source>
        <translation>Seleziona un profilo da rivedere:</translation>
    </message>
    <message>
        <source>Select Profile to Adjust:</source>
        <translation>Seleziona il profilo da regolare:</translation>
    </message>
    <message>
        <source>Select a Measurement:</source>
        <translation>Seleziona una misurazione:</translation>
    </message>
</context>
<context>
    <name>HeaderBasic</name>
    <message>
        <source>Help</source>
        <translation>Guida</translation>
    </message>
</context>
<context>
    <name>HeaderMain</name>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Current step</source>
        <translation>Passo corrente</translation>
    </message>
</context>
<context>
    <name>HeaderRowArrows</name>
    <message>
        <source>Current step</source>
        <translation>Passo corrente</translation>
    </message>
</context>
<context>
    <name>InfoButton</name>
    <message>
        <source>About %1</source>
        <translation>Informazioni su %1</translation>
    </message>
</context>
<context>
    <name>Launch</name>
    <message>
        <source>Welcome to ZOV Solvane</source>
        <translation>Benvenuto in ZOV Solvane</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>File recenti</translation>
    </message>
    <message>
        <source>No recent files</source>
        <translation>Nessun file recente</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>Rimuovi %1</translation>
    </message>
</context>
<context>
    <name>Levels</name>
    <message>
        <source>Levels</source>
        <translation>Livelli</translation>
    </message>
</context>
<context>
    <name>LevelsTr</name>
    <message>
        <source>Metric</source>
        <translation>Metrico</translation>
    </message>
    <message>
        <source>Imperial</source>
        <translation>Imperiale</translation>
    </message>
    <message>
        <source>Auto-detect (system wide target and all channels)</source>
        <translation>Rilevamento automatico (target dell&apos;intero sistema e tutti i canali)</translation>
    </message>
    <message>
        <source>Phase Frequency</source>
        <translation>Frequenza di fase</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Fase</translation>
    </message>
    <message>
        <source>Profile Wide Settings</source>
        <translation>Impostazioni dell&apos;intero profilo</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Livello</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unità</translation>
    </message>
    <message>
        <source>Auto-detect (system wide level)</source>
        <translation>Rilevamento automatico (livello dell&apos;intero sistema)</translation>
    </message>
    <message>
        <source>Auto-detect (system wide level and all channels)</source>
        <translation>Rilevamento automatico (livello dell&apos;intero sistema e tutti i canali)</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distanza</translation>
    </message>
    <message>
        <source>Autodetect</source>
        <translation>Rilevamento automatico</translation>
    </message>
</context>
<context>
    <name>ListRowPill</name>
    <message>
        <source> (required)</source>
        <translation> (obbligatorio)</translation>
    </message>
</context>
<context>
    <name>ListViewDevices</name>
    <message>
        <source>Serial number %1</source>
        <translation>Numero di serie %1</translation>
    </message>
</context>
<context>
    <name>ListViewDynamic</name>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
</context>
<context>
    <name>Measure</name>
    <message>
        <source>Measure</source>
        <translation>Misurazione</translation>
    </message>
</context>
<context>
    <name>MeasurementReview</name>
    <message>
        <source>Measurement Review</source>
        <translation>Revisione delle misurazioni</translation>
    </message>
</context>
<context>
    <name>MicrophoneSelection</name>
    <message>
        <source>Microphone Selection</source>
        <translation>Selezione del microfono</translation>
    </message>
    <message>
        <source>Select a microphone</source>
        <translation>Seleziona un microfono</translation>
    </message>
    <message>
        <source>Refresh Mics</source>
        <translation>Rileva microfoni</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Seleziona</translation>
    </message>
    <message>
        <source>Microphone not found. Please check that an ZOV compatible  microphone is connected to your computer using a USB cable and press &apos;Refresh Mics&apos;.</source>
        <translation>Microfono non trovato. Verifica che un microfono compatibile con ZOV sia collegato al computer tramite un cavo USB e premi «Rileva microfoni».</translation>
    </message>
    <message>
        <source>Select a serial number that matches the serial number found on the microphone</source>
        <translation>Seleziona il numero di serie corrispondente a quello riportato sul microfono</translation>
    </message>
    <message>
        <source>No serial numbers found. Try and submit a serial number below.</source>
        <translation>Nessun numero di serie trovato. Prova a inserire un numero di serie qui sotto.</translation>
    </message>
    <message>
        <source>If ZOV does not display the serial number of your ZOV compatible microphone, enter it below to download your calibration file or browse for an existing calibration file (%1).</source>
        <translation>Se ZOV non mostra il numero di serie del tuo microfono compatibile con ZOV, inseriscilo qui sotto per scaricare il file di calibrazione, oppure cerca un file di calibrazione esistente (%1).</translation>
    </message>
    <message>
        <source>Enter a 6 digit serial number</source>
        <translation>Inserisci un numero di serie di 6 cifre</translation>
    </message>
    <message>
        <source>Web Download</source>
        <translation>Download dal web</translation>
    </message>
    <message>
        <source>Use this link to download a calibration file if the automatic download button on this page is not working correctly.</source>
        <translation>Usa questo link per scaricare un file di calibrazione se il pulsante di download automatico di questa pagina non funziona correttamente.</translation>
    </message>
    <message>
        <source>Please choose a calibration file to open</source>
        <translation>Scegli il file di calibrazione da aprire</translation>
    </message>
    <message>
        <source>Calibration files %1</source>
        <translation>File di calibrazione %1</translation>
    </message>
    <message>
        <source>Select %1</source>
        <translation>Seleziona %1</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Selezionato</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>Elimina %1</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Numero di serie</translation>
    </message>
    <message>
        <source>Reading the calibration files on this computer…</source>
        <translation>Lettura dei file di calibrazione su questo computer…</translation>
    </message>
    <message>
        <source>The calibration files on this computer could not be read. Enter the serial number below to download its file again, or browse for a calibration file.</source>
        <translation>Non è stato possibile leggere i file di calibrazione su questo computer. Inserisci qui sotto il numero di serie per scaricare di nuovo il suo file, oppure cerca un file di calibrazione.</translation>
    </message>
    <message>
        <source>Being removed</source>
        <translation>Rimozione in corso</translation>
    </message>
</context>
<context>
    <name>OpenFile</name>
    <message>
        <source>Opening File</source>
        <translation>Apertura del file</translation>
    </message>
    <message>
        <source>Please wait while opening the file</source>
        <translation>Attendi l&apos;apertura del file</translation>
    </message>
</context>
<context>
    <name>PageScrollBar</name>
    <message>
        <source>Horizontal scroll bar</source>
        <translation>Barra di scorrimento orizzontale</translation>
    </message>
    <message>
        <source>Vertical scroll bar</source>
        <translation>Barra di scorrimento verticale</translation>
    </message>
</context>
<context>
    <name>PairingTool</name>
    <message>
        <source>Pairing Tool</source>
        <translation>Strumento di abbinamento</translation>
    </message>
</context>
<context>
    <name>PhaseAdjust</name>
    <message>
        <source>Automatic Phase Adjustment</source>
        <translation>Regolazione automatica della fase</translation>
    </message>
</context>
<context>
    <name>PopupWindow</name>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>Preferences</source>
        <translation>Preferenze</translation>
    </message>
    <message>
        <source>Changes will take effect after application restart</source>
        <translation>Le modifiche avranno effetto al riavvio dell&apos;applicazione</translation>
    </message>
</context>
<context>
    <name>PreferencesTr</name>
    <message>
        <source>Auto Mode</source>
        <translation>Modalità automatica</translation>
    </message>
    <message>
        <source>Professional Mode</source>
        <translation>Modalità professionale</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Inglese</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Cinese</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Spagnolo</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Tedesco</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Francese</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italiano</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Giapponese</translation>
    </message>
    <message>
        <source>ZOV Mode</source>
        <translation>Modalità ZOV</translation>
    </message>
    <message>
        <source>Please choose a mode:
· Auto Mode keeps ZOV simple, freeing you from complex settings or adjustments.
· Professional Mode gives you full control over ZOV. You can set levels and crossover points, adjust low-pass frequencies, maximum and minimum correction frequencies, configure and name multiple measurement sets and speaker profiles, and much more.</source>
        <translation>Scegli una modalità:
· La modalità automatica mantiene ZOV semplice, senza impostazioni o regolazioni complesse.
· La modalità professionale ti offre il pieno controllo di ZOV. Puoi impostare i livelli e i punti di crossover, regolare le frequenze del passa-basso e le frequenze massima e minima di correzione, configurare e assegnare un nome a più set di misurazioni e profili dei diffusori, e molto altro.</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Lingue</translation>
    </message>
    <message>
        <source>Choose your desired language. The application must be restarted for language changes to take effect.</source>
        <translation>Scegli la lingua desiderata. Per rendere effettivo il cambio di lingua è necessario riavviare l&apos;applicazione.</translation>
    </message>
    <message>
        <source>Maximum Correction
Frequency (Hz)</source>
        <translation>Frequenza massima
di correzione (Hz)</translation>
    </message>
</context>
<context>
    <name>QuickMeasure</name>
    <message>
        <source>Quick Measure</source>
        <translation>Misurazione rapida</translation>
    </message>
    <message>
        <source>Apply Processing</source>
        <translation>Applica l&apos;elaborazione</translation>
    </message>
    <message>
        <source>Level: %1 db SPL</source>
        <translation>Livello: %1 dB SPL</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profilo</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Diffusore</translation>
    </message>
</context>
<context>
    <name>ReconnectingTo</name>
    <message>
        <source>Select a %1 %2 Device to Continue</source>
        <translation>Seleziona un dispositivo %1 %2 per continuare</translation>
    </message>
    <message>
        <source>Please choose a %1 %2 device from the column on the left to reconnect to. If no devices have been discovered, check to make sure your computer is on the same network as your ZOV compatible devcies or that an ZOV compatible device is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.</source>
        <translation>Scegli dalla colonna a sinistra il dispositivo %1 %2 a cui riconnetterti. Se non è stato rilevato alcun dispositivo, verifica che il computer sia sulla stessa rete dei tuoi dispositivi compatibili con ZOV o che un dispositivo compatibile con ZOV sia collegato al computer tramite un cavo USB. Assicurati che i dispositivi siano collegati alla presa di corrente e accesi.</translation>
    </message>
</context>
<context>
    <name>ReleaseNotes</name>
    <message>
        <source>ZOV Solvane - release notes</source>
        <translation>ZOV Solvane - note di rilascio</translation>
    </message>
    <message>
        <source>ZOV Solvane %1</source>
        <translation>ZOV Solvane %1</translation>
    </message>
    <message>
        <source>- First Linux release.</source>
        <translation>- Prima versione per Linux.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>ResetEqualization</name>
    <message>
        <source>Reset Equalization</source>
        <translation>Ripristina l&apos;equalizzazione</translation>
    </message>
</context>
<context>
    <name>Review</name>
    <message>
        <source>Review</source>
        <translation>Revisione</translation>
    </message>
    <message>
        <source>Summary &amp; Upload</source>
        <translation>Riepilogo e caricamento</translation>
    </message>
    <message>
        <source>Thank you for using Corvith Room Correction (ZOV). If your measurements are complete, you may upload results to your device. Furthermore, you can view your measurement and correction curves or save a PDF of your measurement and correction curves to easily reference at a later time.</source>
        <translation>Grazie per aver scelto Corvith Room Correction (ZOV). Se le misurazioni sono complete, puoi caricare i risultati sul tuo dispositivo. Puoi inoltre visualizzare le curve di misurazione e di correzione o salvarle in un PDF da consultare comodamente in seguito.</translation>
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
        <translation>Stanza</translation>
    </message>
    <message>
        <source>Speaker being measured: %1</source>
        <translation>Diffusore in misurazione: %1</translation>
    </message>
    <message>
        <source>Position %1 of %2</source>
        <translation>Posizione %1 di %2</translation>
    </message>
    <message>
        <source>Position %1, being measured</source>
        <translation>Posizione %1, in misurazione</translation>
    </message>
    <message>
        <source>Position %1</source>
        <translation>Posizione %1</translation>
    </message>
    <message>
        <source>%1, being measured</source>
        <translation>%1, in misurazione</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centrale</translation>
    </message>
    <message>
        <source>Subwoofer Left</source>
        <translation>Subwoofer sinistro</translation>
    </message>
    <message>
        <source>Subwoofer Right</source>
        <translation>Subwoofer destro</translation>
    </message>
    <message>
        <source>Front Left</source>
        <translation>Anteriore sinistro</translation>
    </message>
    <message>
        <source>Front Right</source>
        <translation>Anteriore destro</translation>
    </message>
    <message>
        <source>Surround Left</source>
        <translation>Surround sinistro</translation>
    </message>
    <message>
        <source>Surround Right</source>
        <translation>Surround destro</translation>
    </message>
    <message>
        <source>Surround Left Shifted</source>
        <translation>Surround spostato sinistro</translation>
    </message>
    <message>
        <source>Surround Right Shifted</source>
        <translation>Surround spostato destro</translation>
    </message>
    <message>
        <source>Back Left</source>
        <translation>Posteriore sinistro</translation>
    </message>
    <message>
        <source>Back Right</source>
        <translation>Posteriore destro</translation>
    </message>
    <message>
        <source>Height Front Left</source>
        <translation>Altezza anteriore sinistro</translation>
    </message>
    <message>
        <source>Height Front Right</source>
        <translation>Altezza anteriore destro</translation>
    </message>
    <message>
        <source>Height Surround Left</source>
        <translation>Altezza surround sinistro</translation>
    </message>
    <message>
        <source>Height Surround Right</source>
        <translation>Altezza surround destro</translation>
    </message>
    <message>
        <source>Height Surround Left Shifted</source>
        <translation>Altezza surround spostato sinistro</translation>
    </message>
    <message>
        <source>Height Surround Right Shifted</source>
        <translation>Altezza surround spostato destro</translation>
    </message>
    <message>
        <source>Height Back Left</source>
        <translation>Altezza posteriore sinistro</translation>
    </message>
    <message>
        <source>Height Back Right</source>
        <translation>Altezza posteriore destro</translation>
    </message>
    <message>
        <source>Top Front Left</source>
        <translation>Soffitto anteriore sinistro</translation>
    </message>
    <message>
        <source>Top Front Right</source>
        <translation>Soffitto anteriore destro</translation>
    </message>
    <message>
        <source>Top Middle Left</source>
        <translation>Soffitto centrale sinistro</translation>
    </message>
    <message>
        <source>Top Middle Right</source>
        <translation>Soffitto centrale destro</translation>
    </message>
    <message>
        <source>Top Rear Left</source>
        <translation>Soffitto posteriore sinistro</translation>
    </message>
    <message>
        <source>Top Rear Right</source>
        <translation>Soffitto posteriore destro</translation>
    </message>
    <message>
        <source>Wall Front Left</source>
        <translation>Parete anteriore sinistro</translation>
    </message>
    <message>
        <source>Wall Front Right</source>
        <translation>Parete anteriore destro</translation>
    </message>
    <message>
        <source>Wall Back Left</source>
        <translation>Parete posteriore sinistro</translation>
    </message>
    <message>
        <source>Wall Back Right</source>
        <translation>Parete posteriore destro</translation>
    </message>
    <message>
        <source>Front Wide Left</source>
        <translation>Wide sinistro</translation>
    </message>
    <message>
        <source>Front Wide Right</source>
        <translation>Wide destro</translation>
    </message>
    <message>
        <source>Subwoofer Back Left</source>
        <translation>Subwoofer posteriore sinistro</translation>
    </message>
    <message>
        <source>Subwoofer Back Right</source>
        <translation>Subwoofer posteriore destro</translation>
    </message>
</context>
<context>
    <name>Slider</name>
    <message>
        <source>Decrease %1</source>
        <translation>Diminuisci %1</translation>
    </message>
    <message>
        <source>Increase %1</source>
        <translation>Aumenta %1</translation>
    </message>
</context>
<context>
    <name>SpeakerEnables</name>
    <message>
        <source>Speaker Selection</source>
        <translation>Selezione dei diffusori</translation>
    </message>
</context>
<context>
    <name>SpeakerProfile</name>
    <message>
        <source>Speaker Profile</source>
        <translation>Profilo dei diffusori</translation>
    </message>
</context>
<context>
    <name>SpeakerProfilesTr</name>
    <message>
        <source>Enable</source>
        <translation>Attiva</translation>
    </message>
    <message>
        <source>Measurements</source>
        <translation>Misurazioni</translation>
    </message>
</context>
<context>
    <name>SupportedDevices</name>
    <message>
        <source>Supported Devices</source>
        <translation>Dispositivi supportati</translation>
    </message>
    <message>
        <source>Please select a brand from the list above.</source>
        <translation>Seleziona una marca dall&apos;elenco qui sopra.</translation>
    </message>
</context>
<context>
    <name>Targets</name>
    <message>
        <source>Targets</source>
        <translation>Target</translation>
    </message>
</context>
<context>
    <name>Upload</name>
    <message>
        <source>Uploading to</source>
        <translation>Caricamento su</translation>
    </message>
    <message>
        <source>Uploaded to</source>
        <translation>Caricato su</translation>
    </message>
    <message>
        <source>%1% Completed</source>
        <translation>%1% completato</translation>
    </message>
    <message>
        <source>Upload Complete</source>
        <translation>Caricamento completato</translation>
    </message>
    <message>
        <source>Not uploaded to</source>
        <translation>Non caricato su</translation>
    </message>
    <message>
        <source>Upload Stopped</source>
        <translation>Caricamento interrotto</translation>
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
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferenze</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Verifica aggiornamenti</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Apri</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Salva con nome</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Strumenti</translation>
    </message>
    <message>
        <source>Data Terminal</source>
        <translation>Terminale dati</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Guida</translation>
    </message>
    <message>
        <source>Supported Devices</source>
        <translation>Dispositivi supportati</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Sito web</translation>
    </message>
    <message>
        <source>Product Support</source>
        <translation>Assistenza prodotto</translation>
    </message>
    <message>
        <source>Send Feedback</source>
        <translation>Invia feedback</translation>
    </message>
    <message>
        <source>Social Media</source>
        <translation>Social media</translation>
    </message>
    <message>
        <source>Please choose a file to open</source>
        <translation>Scegli il file da aprire</translation>
    </message>
    <message>
        <source>ZOV3 files %1</source>
        <translation>File ZOV3 %1</translation>
    </message>
    <message>
        <source>Please choose a directory to save to</source>
        <translation>Scegli la cartella in cui salvare</translation>
    </message>
    <message>
        <source>Third-Party Licenses</source>
        <translation>Licenze di terze parti</translation>
    </message>
    <message>
        <source>ZOV Solvane uses the following libraries under their own licences:</source>
        <translation>ZOV Solvane utilizza le seguenti librerie secondo le rispettive licenze:</translation>
    </message>
    <message>
        <source>ZOV</source>
        <translation>ZOV</translation>
    </message>
    <message>
        <source>Saving…</source>
        <translation>Salvataggio…</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>Barra dei menu</translation>
    </message>
    <message>
        <source>The list of libraries could not be read.</source>
        <translation>Impossibile leggere l&apos;elenco delle librerie.</translation>
    </message>
    <message>
        <source>Reading the list of libraries…</source>
        <translation>Lettura dell&apos;elenco delle librerie…</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::CurveViewerTr</name>
    <message>
        <source>Profile</source>
        <translation>Profilo</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Diffusore</translation>
    </message>
    <message>
        <source>Show All Positions (unaltered)</source>
        <translation>Mostra tutte le posizioni (non modificate)</translation>
    </message>
    <message>
        <source>Show Combined (unaltered)</source>
        <translation>Mostra combinata (non modificata)</translation>
    </message>
    <message>
        <source>Show Combined (with level adjustment)</source>
        <translation>Mostra combinata (con regolazione del livello)</translation>
    </message>
    <message>
        <source>Show Combined (with bass management &amp; level adjustment)</source>
        <translation>Mostra combinata (con gestione dei bassi e regolazione del livello)</translation>
    </message>
    <message>
        <source>Show Target Curve</source>
        <translation>Mostra curva target</translation>
    </message>
    <message>
        <source>Show Corrected Curve</source>
        <translation>Mostra curva corretta</translation>
    </message>
    <message>
        <source>Show ZOV Adjustment</source>
        <translation>Mostra regolazione ZOV</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::FileErrorTr</name>
    <message>
        <source>The disk is full.</source>
        <translation>Il disco è pieno.</translation>
    </message>
    <message>
        <source>Your share of the disk is used up.</source>
        <translation>La sua quota del disco è esaurita.</translation>
    </message>
    <message>
        <source>The file is larger than the system allows.</source>
        <translation>Il file è più grande di quanto il sistema consenta.</translation>
    </message>
    <message>
        <source>You are not allowed to write in this folder.</source>
        <translation>Non ha il permesso di scrivere in questa cartella.</translation>
    </message>
    <message>
        <source>The disk can only be read.</source>
        <translation>Il disco è di sola lettura.</translation>
    </message>
    <message>
        <source>The folder does not exist.</source>
        <translation>La cartella non esiste.</translation>
    </message>
    <message>
        <source>The name is too long.</source>
        <translation>Il nome è troppo lungo.</translation>
    </message>
    <message>
        <source>A folder has this name.</source>
        <translation>Una cartella ha questo nome.</translation>
    </message>
    <message>
        <source>The disk reported an error while writing.</source>
        <translation>Il disco ha segnalato un errore durante la scrittura.</translation>
    </message>
    <message>
        <source>The system reported: %1</source>
        <translation>Il sistema ha segnalato: %1</translation>
    </message>
    <message>
        <source>The file is read-only.</source>
        <translation>Il file è di sola lettura.</translation>
    </message>
    <message>
        <source>Another program is saving this file: it was not changed. Save again once that save has ended.</source>
        <translation>Un altro programma sta salvando questo file: non è stato modificato. Salvi di nuovo al termine di quel salvataggio.</translation>
    </message>
    <message>
        <source>Another program wrote this file while it was saved: it may not hold your work. Save again.</source>
        <translation>Un altro programma ha scritto questo file durante il salvataggio: potrebbe non contenere il suo lavoro. Salvi di nuovo.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::LegendTr</name>
    <message>
        <source>Measurement</source>
        <translation>Misurazione</translation>
    </message>
    <message>
        <source>Bass Managed Measurement</source>
        <translation>Misurazione con gestione dei bassi</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>Combined Measurement</source>
        <translation>Misurazione combinata</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Risultato</translation>
    </message>
    <message>
        <source>EQ Curve</source>
        <translation>Curva EQ</translation>
    </message>
    <message>
        <source>Measurement %1</source>
        <translation>Misurazione %1</translation>
    </message>
    <message>
        <source>Bass Managed Measurement %1</source>
        <translation>Misurazione con gestione dei bassi %1</translation>
    </message>
    <message>
        <source>%1 Target</source>
        <translation>Target %1</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::PdfTr</name>
    <message>
        <source>Show Title Page</source>
        <translation>Mostra frontespizio</translation>
    </message>
    <message>
        <source>Show Graph(s)</source>
        <translation>Mostra grafico/i</translation>
    </message>
    <message>
        <source>Show Speaker Profile Settings</source>
        <translation>Mostra impostazioni del profilo dei diffusori</translation>
    </message>
    <message>
        <source>Show Speaker Enabled Settings</source>
        <translation>Mostra diffusori attivati</translation>
    </message>
    <message>
        <source>Show Level Settings</source>
        <translation>Mostra impostazioni dei livelli</translation>
    </message>
    <message>
        <source>Show Target Settings</source>
        <translation>Mostra impostazioni del target</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::PreferencesTr</name>
    <message>
        <source>ZOV Mode</source>
        <translation>Modalità ZOV</translation>
    </message>
    <message>
        <source>Please choose a mode:
· Auto Mode keeps ZOV simple, freeing you from complex settings or adjustments.
· Professional Mode gives you full control over ZOV. You can set levels and crossover points, adjust low-pass frequencies, maximum and minimum correction frequencies, configure and name multiple measurement sets and speaker profiles, and much more.</source>
        <translation>Scegli una modalità:
· La modalità automatica mantiene ZOV semplice, senza impostazioni o regolazioni complesse.
· La modalità professionale ti offre il pieno controllo di ZOV. Puoi impostare i livelli e i punti di crossover, regolare le frequenze del passa-basso e le frequenze massima e minima di correzione, configurare e assegnare un nome a più set di misurazioni e profili dei diffusori, e molto altro.</translation>
    </message>
    <message>
        <source>Demo Mode</source>
        <translation>Modalità dimostrativa</translation>
    </message>
    <message>
        <source>Enable demo mode which allows connections to demonstration devices. The application must be restarted for this change to take effect.</source>
        <translation>Attiva la modalità dimostrativa per consentire la connessione a dispositivi dimostrativi. Per rendere effettiva questa modifica è necessario riavviare l&apos;applicazione.</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Lingue</translation>
    </message>
    <message>
        <source>Choose your desired language. The application must be restarted for language changes to take effect.</source>
        <translation>Scegli la lingua desiderata. Per rendere effettivo il cambio di lingua è necessario riavviare l&apos;applicazione.</translation>
    </message>
    <message>
        <source>Analytics</source>
        <translation>Statistiche di utilizzo</translation>
    </message>
    <message>
        <source>Enable analytics to improve future versions of ZOV Solvane.</source>
        <translation>Attiva le statistiche di utilizzo per contribuire a migliorare le future versioni di ZOV Solvane.</translation>
    </message>
    <message>
        <source>Beta Update</source>
        <translation>Aggiornamenti beta</translation>
    </message>
    <message>
        <source>Enable Beta Update to be notified of new beta versions of the application. Leave this setting off for notifications of more stable versions of the application.</source>
        <translation>Attiva Aggiornamenti beta per ricevere notifiche sulle nuove versioni beta dell&apos;applicazione. Lascia disattivata questa impostazione per ricevere notifiche solo sulle versioni più stabili.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::QPITextbox</name>
    <message>
        <source>Enter a value</source>
        <translation>Inserisci un valore</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::RemeasureTr</name>
    <message>
        <source>Remeasure</source>
        <translation>Misura di nuovo</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::SpeakerProfilesTr</name>
    <message>
        <source>Rename: </source>
        <translation>Rinomina: </translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::back_end</name>
    <message>
        <source>Unable to Check for Updates</source>
        <translation>Impossibile verificare gli aggiornamenti</translation>
    </message>
    <message>
        <source>Unable to check for updates. Please check your network connection or try again at a later time.</source>
        <translation>Impossibile verificare gli aggiornamenti. Controlla la connessione di rete o riprova più tardi.</translation>
    </message>
    <message>
        <source>ZOV Solvane Beta is up-to-date</source>
        <translation>ZOV Solvane Beta è aggiornato</translation>
    </message>
    <message>
        <source>You have the latest version of ZOV Solvane Beta, %1</source>
        <translation>Hai già l&apos;ultima versione di ZOV Solvane Beta, la %1</translation>
    </message>
    <message>
        <source>ZOV Solvane is up-to-date</source>
        <translation>ZOV Solvane è aggiornato</translation>
    </message>
    <message>
        <source>You have the latest version of ZOV Solvane, %1</source>
        <translation>Hai già l&apos;ultima versione di ZOV Solvane, la %1</translation>
    </message>
    <message>
        <source>Unable to check for updates because an error occured. Please report this error.</source>
        <translation>Impossibile verificare gli aggiornamenti a causa di un errore. Segnala questo errore.</translation>
    </message>
    <message>
        <source>Autosave exists</source>
        <translation>È presente un salvataggio automatico</translation>
    </message>
    <message>
        <source>Save or discard progress?</source>
        <translation>Salvare o scartare i progressi?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Scarta</translation>
    </message>
    <message>
        <source>Unable to save</source>
        <translation>Impossibile salvare</translation>
    </message>
    <message>
        <source>Error: Unable to save file</source>
        <translation>Errore: impossibile salvare il file</translation>
    </message>
    <message>
        <source>Opening a new file</source>
        <translation>Apertura di un nuovo file</translation>
    </message>
    <message>
        <source>Opening a new file, would you like to save your changes?</source>
        <translation>Stai per aprire un nuovo file. Vuoi salvare le modifiche?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Closing Application</source>
        <translation>Chiusura dell&apos;applicazione</translation>
    </message>
    <message>
        <source>Would you like to save your changes?</source>
        <translation>Vuoi salvare le modifiche?</translation>
    </message>
    <message>
        <source>Closing File</source>
        <translation>Chiusura del file</translation>
    </message>
    <message>
        <source>Removing File</source>
        <translation>Rimozione del file</translation>
    </message>
    <message>
        <source>Would you like to remove the actual file source too?</source>
        <translation>Vuoi eliminare anche il file originale dal disco?</translation>
    </message>
    <message>
        <source>Step in progress</source>
        <translation>Passaggio in corso</translation>
    </message>
    <message>
        <source>The current step is still working. Pause or cancel it first, then try again.</source>
        <translation>Il passaggio corrente è ancora in corso. Mettilo in pausa o annullalo, poi riprova.</translation>
    </message>
    <message>
        <source>Choose Save As to save your work under another name.</source>
        <translation>Scegliere «Salva con nome» per salvare il lavoro con un altro nome.</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Salva con nome</translation>
    </message>
    <message>
        <source>ZOV Solvane cannot write its log file in the folder %1.</source>
        <translation>ZOV Solvane non può scrivere il proprio file di log nella cartella %1.</translation>
    </message>
    <message>
        <source>The program works as usual and shows its log in the terminal only.</source>
        <translation>Il programma funziona normalmente e mostra il log solo nel terminale.</translation>
    </message>
    <message>
        <source>Log not written</source>
        <translation>Log non scritto</translation>
    </message>
    <message>
        <source>Your work could not be kept for recovery after a crash. It stays open: save it to a file to keep it.</source>
        <translation>Non è stato possibile conservare il lavoro per il ripristino dopo un arresto anomalo. Resta aperto: salvalo in un file per conservarlo.</translation>
    </message>
    <message>
        <source>Unable to auto-save</source>
        <translation>Salvataggio automatico non riuscito</translation>
    </message>
    <message>
        <source>Device: %1
Last changed: %2
Positions measured: %3</source>
        <translation>Dispositivo: %1
Ultima modifica: %2
Posizioni misurate: %3</translation>
    </message>
    <message>
        <source>Recovered work unreadable</source>
        <translation>Lavoro recuperato illeggibile</translation>
    </message>
    <message>
        <source>Work recovered from an earlier run cannot be read. It was kept as:

%1</source>
        <translation>Il lavoro recuperato da un&apos;esecuzione precedente non può essere letto. È stato conservato come:

%1</translation>
    </message>
    <message>
        <source>The device is being written to: it is given back the settings it held before this step. The program ends as soon as that is finished.</source>
        <translation>È in corso la scrittura sul dispositivo: riceve di nuovo le impostazioni che aveva prima di questo passaggio. Il programma si chiude non appena è terminata.</translation>
    </message>
    <message>
        <source>The device is being written to. The program ends as soon as that is finished, so that the device is not left with a broken correction.</source>
        <translation>È in corso la scrittura sul dispositivo. Il programma si chiude non appena è terminata, così il dispositivo non resta con una correzione danneggiata.</translation>
    </message>
    <message>
        <source>File in use</source>
        <translation>File in uso</translation>
    </message>
    <message>
        <source>This file is the program&apos;s own copy of the work in progress, kept for recovery after a crash, and cannot be opened as a document. Open a copy of it instead.

%1</source>
        <translation>Questo file è la copia del programma del lavoro in corso, conservata per il ripristino dopo un arresto anomalo, e non può essere aperto come documento. Apri invece una sua copia.

%1</translation>
    </message>
    <message>
        <source>This file is the program&apos;s own copy of the work in progress, kept for recovery after a crash, and cannot be replaced by a document. Save your work under another name.

%1</source>
        <translation>Questo file è la copia del programma del lavoro in corso, conservata per il ripristino dopo un arresto anomalo, e non può essere sostituito da un documento. Salva il tuo lavoro con un altro nome.

%1</translation>
    </message>
    <message>
        <source>Your work is being saved. The program ends as soon as that is finished.</source>
        <translation>Il lavoro è in fase di salvataggio. Il programma termina non appena il salvataggio è completato.</translation>
    </message>
    <message>
        <source>Your work is still being saved in the folder %1, which may have stopped answering.</source>
        <translation>Il lavoro è ancora in fase di salvataggio nella cartella %1, che potrebbe non rispondere più.</translation>
    </message>
    <message>
        <source>If you quit without the save, the program offers your latest work at the next start, provided its own settings folder can still be written.</source>
        <translation>Se si esce senza il salvataggio, il programma proporrà l&apos;ultimo lavoro al prossimo avvio, purché sia ancora possibile scrivere nella sua cartella delle impostazioni.</translation>
    </message>
    <message>
        <source>If you quit without the save, the changes not yet saved are lost.</source>
        <translation>Se si esce senza il salvataggio, le modifiche non ancora salvate andranno perse.</translation>
    </message>
    <message>
        <source>Wait</source>
        <translation>Attendi</translation>
    </message>
    <message>
        <source>Quit Without Saving</source>
        <translation>Esci senza salvare</translation>
    </message>
    <message>
        <source>This file is one the program keeps for itself, not a document, and cannot be opened.

%1</source>
        <translation>Questo file è uno di quelli che il programma conserva per sé, non un documento, e non può essere aperto.

%1</translation>
    </message>
    <message>
        <source>This file is one the program keeps for itself, and cannot be replaced by a document. Save your work under another name.

%1</source>
        <translation>Questo file è uno di quelli che il programma conserva per sé e non può essere sostituito da un documento. Salvi il suo lavoro con un altro nome.

%1</translation>
    </message>
    <message>
        <source>The copy of your work kept for the next start is still being written in the folder %1, which may have stopped answering. If you quit without it, the latest changes you have not saved may be lost.</source>
        <translation>La copia del tuo lavoro conservata per il prossimo avvio è ancora in scrittura nella cartella %1, che potrebbe aver smesso di rispondere. Se esci senza di essa, le ultime modifiche non salvate potrebbero andare perse.</translation>
    </message>
    <message>
        <source>The program&apos;s settings are still being written in the folder %1, which may have stopped answering. If you quit without them, the latest changes to the settings, such as those made in Preferences, are lost.</source>
        <translation>Le impostazioni del programma sono ancora in scrittura nella cartella %1, che potrebbe aver smesso di rispondere. Se esci senza di esse, le ultime modifiche alle impostazioni, come quelle fatte in Preferenze, vanno perse.</translation>
    </message>
    <message>
        <source>The list of recent files is still being written in the folder %1, which may have stopped answering. If you quit without it, the list may not show the files you used last.</source>
        <translation>L&apos;elenco dei file recenti è ancora in scrittura nella cartella %1, che potrebbe aver smesso di rispondere. Se esci senza di esso, l&apos;elenco potrebbe non mostrare gli ultimi file usati.</translation>
    </message>
    <message>
        <source>Recovered work of an earlier run is still being set aside or removed in the folder %1, which may have stopped answering. If you quit without it, the next start may offer that work again.</source>
        <translation>Il lavoro recuperato da un&apos;esecuzione precedente è ancora in fase di accantonamento o rimozione nella cartella %1, che potrebbe aver smesso di rispondere. Se esci senza questo, il prossimo avvio potrebbe offrire di nuovo quel lavoro.</translation>
    </message>
    <message>
        <source>A report you asked for is still being written in the folder %1, which may have stopped answering. If you quit without it, the report is not written there.</source>
        <translation>Un rapporto richiesto è ancora in fase di scrittura nella cartella %1, che potrebbe aver smesso di rispondere. Se esci senza di esso, il rapporto non viene scritto lì.</translation>
    </message>
    <message>
        <source>What the simulated devices hold is still being written in the folder %1, which may have stopped answering. If you quit without it, they may not hold the latest changes at the next start.</source>
        <translation>Ciò che contengono i dispositivi simulati è ancora in scrittura nella cartella %1, che potrebbe aver smesso di rispondere. Se esci senza, al prossimo avvio potrebbero non contenere le ultime modifiche.</translation>
    </message>
    <message>
        <source>If you quit without the save, the recovered work is offered again at the next start.</source>
        <translation>Se esci senza il salvataggio, il lavoro recuperato verrà offerto di nuovo al prossimo avvio.</translation>
    </message>
    <message>
        <source>An older copy of your work, kept for the next start, is still being written or removed in the folder %1, which may have stopped answering. Your work is saved; if you quit without it, the next start may offer that older copy.</source>
        <translation>Una copia meno recente del tuo lavoro, conservata per il prossimo avvio, è ancora in scrittura o rimozione nella cartella %1, che potrebbe aver smesso di rispondere. Il tuo lavoro è salvato; se esci senza di essa, il prossimo avvio potrebbe offrire quella copia meno recente.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::back_end_base</name>
    <message>
        <source>Beta Update Available</source>
        <translation>Aggiornamento beta disponibile</translation>
    </message>
    <message>
        <source>Update Avalaible</source>
        <translation>Aggiornamento disponibile</translation>
    </message>
    <message>
        <source>There is a beta update availble for ZOV Solvane. Press &apos;Download&apos; to update from version %1 to version %2.</source>
        <translation>È disponibile un aggiornamento beta di ZOV Solvane. Premi «Scarica» per aggiornare dalla versione %1 alla versione %2.</translation>
    </message>
    <message>
        <source>There is an update availble for ZOV Solvane. Press &apos;Download&apos; to update from version %1 to version %2.</source>
        <translation>È disponibile un aggiornamento di ZOV Solvane. Premi «Scarica» per aggiornare dalla versione %1 alla versione %2.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Scarica</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::device_error_prompt</name>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>Spegni e riaccendi il dispositivo audio e riprova</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>Connessione al dispositivo persa.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Riprova</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Update Failed.</source>
        <translation>Aggiornamento non riuscito.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::pdf_controller</name>
    <message>
        <source>Speaker Profile Settings</source>
        <translation>Impostazioni del profilo dei diffusori</translation>
    </message>
    <message>
        <source>%2 uses %3</source>
        <translation>%2 usa %3</translation>
    </message>
    <message>
        <source>List of Speakers Enabled</source>
        <translation>Elenco dei diffusori attivati</translation>
    </message>
    <message>
        <source>Level Settings</source>
        <translation>Impostazioni dei livelli</translation>
    </message>
    <message>
        <source>Profile Wide Level: %1 dB</source>
        <translation>Livello dell&apos;intero profilo: %1 dB</translation>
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
        <translation>Impostazioni del target</translation>
    </message>
    <message>
        <source>Room Gain: %1 dB</source>
        <translation>Guadagno ambientale: %1 dB</translation>
    </message>
    <message>
        <source>Room Gain Center Frequency: %1 Hz</source>
        <translation>Frequenza centrale del guadagno ambientale: %1 Hz</translation>
    </message>
    <message>
        <source>Bass Boost: %1 dB</source>
        <translation>Enfasi dei bassi: %1 dB</translation>
    </message>
    <message>
        <source>Bass Boost Center Frequency: %1 Hz</source>
        <translation>Frequenza centrale dell&apos;enfasi dei bassi: %1 Hz</translation>
    </message>
    <message>
        <source>Tilt Level: %1 dB</source>
        <translation>Livello di inclinazione: %1 dB</translation>
    </message>
    <message>
        <source>Tilt Start Frequency: %1 Hz</source>
        <translation>Frequenza iniziale dell&apos;inclinazione: %1 Hz</translation>
    </message>
    <message>
        <source>Crossover Frequency: %1 Hz</source>
        <translation>Frequenza di crossover: %1 Hz</translation>
    </message>
    <message>
        <source>High-Pass Frequency: %1 Hz</source>
        <translation>Frequenza del passa-alto: %1 Hz</translation>
    </message>
    <message>
        <source>High-Pass Slope: %1</source>
        <translation>Pendenza del passa-alto: %1</translation>
    </message>
    <message>
        <source>Minimum  Correction Frequency: %1 Hz</source>
        <translation>Frequenza minima di correzione: %1 Hz</translation>
    </message>
    <message>
        <source>Phase Filter: %1 degrees @ %2 Hz</source>
        <translation>Filtro di fase: %1 gradi a %2 Hz</translation>
    </message>
    <message>
        <source>Phase Filter: %1 degrees</source>
        <translation>Filtro di fase: %1 gradi</translation>
    </message>
    <message>
        <source>Crossover Slope: %1</source>
        <translation>Pendenza del crossover: %1</translation>
    </message>
    <message>
        <source>Low-Pass Q Factor: %1</source>
        <translation>Fattore Q del passa-basso: %1</translation>
    </message>
    <message>
        <source>Maximum  Correction Frequency: %1 Hz</source>
        <translation>Frequenza massima di correzione: %1 Hz</translation>
    </message>
    <message>
        <source>Frequency (Hz)</source>
        <translation>Frequenza (Hz)</translation>
    </message>
    <message>
        <source>Level (dB)</source>
        <translation>Livello (dB)</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qapp_mode_selection_screen</name>
    <message>
        <source>Wizard</source>
        <translation>Guidata</translation>
    </message>
    <message>
        <source>Professional</source>
        <translation>Professionale</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qcalculate_screen</name>
    <message>
        <source>Calculation Help</source>
        <translation>Guida al calcolo</translation>
    </message>
    <message>
        <source>Calculate is the step where your ZOV correction curves are created. Here, the custom settings you configured in the last step are applied to your real in-room measurements to  adjust the output of each speaker or subwoofer so it matches its target curve as closely as possible.</source>
        <translation>Calcola è il passaggio in cui vengono create le curve di correzione ZOV. Qui le impostazioni personalizzate configurate nel passaggio precedente vengono applicate alle misurazioni reali effettuate nella stanza per regolare l&apos;uscita di ogni diffusore o subwoofer, in modo che corrisponda il più possibile alla sua curva target.</translation>
    </message>
    <message>
        <source>Calculation Failed</source>
        <translation>Calcolo non riuscito</translation>
    </message>
    <message>
        <source>The correction could not be calculated from these measurements. Your document is kept as it was: try again with Continue, or go back with Cancel and save or measure again.</source>
        <translation>Non è stato possibile calcolare la correzione da queste misurazioni. Il documento resta invariato: riprova con Continua, oppure torna indietro con Annulla per salvare o misurare di nuovo.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qconfiguration_screen</name>
    <message>
        <source>Configuration Help</source>
        <translation>Guida alla configurazione</translation>
    </message>
    <message>
        <source>Configure Measurements allows you to tell ZOV which speakers you&apos;d like to measure and how many positions you&apos;d like to measure them from. For most rooms we recommend 5 measurement positions. More isn&apos;t necessarily better.

You can create up to two measurement configurations. This is useful when a room has two states that change how it sounds, for example a drop-down video screen that is deployed for movies and hidden for music, or drapes that are closed or open. Measure each state as its own configuration and ZOV will create a correction for each of them.</source>
        <translation>Configura misurazioni ti permette di indicare a ZOV quali diffusori vuoi misurare e da quante posizioni. Per la maggior parte delle stanze consigliamo 5 posizioni di misurazione. Di più non significa necessariamente meglio.

Puoi creare fino a due configurazioni di misurazione. Questo è utile quando una stanza ha due stati che ne cambiano il suono, ad esempio uno schermo di proiezione avvolgibile che viene abbassato per i film e ritirato per la musica, oppure tende chiuse o aperte. Misura ogni stato come configurazione a sé e ZOV creerà una correzione per ciascuno di essi.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qconnecting_screen</name>
    <message>
        <source>Please wait while connecting</source>
        <translation>Attendi, connessione in corso</translation>
    </message>
    <message>
        <source>Please wait while cancelling connection</source>
        <translation>Attendi, annullamento della connessione in corso</translation>
    </message>
    <message>
        <source>New firmware available</source>
        <translation>Nuovo firmware disponibile</translation>
    </message>
    <message>
        <source>Would you like to update from version %1 to version %2?</source>
        <translation>Vuoi aggiornare dalla versione %1 alla versione %2?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignora</translation>
    </message>
    <message>
        <source>Updating firmware from %1 to %2...</source>
        <translation>Aggiornamento del firmware da %1 a %2...</translation>
    </message>
    <message>
        <source>Please wait while updating</source>
        <translation>Attendi, aggiornamento in corso</translation>
    </message>
    <message>
        <source>Waiting for version %1 to restart.</source>
        <translation>In attesa del riavvio con la versione %1.</translation>
    </message>
    <message>
        <source>Please wait while restarting the device</source>
        <translation>Attendi il riavvio del dispositivo</translation>
    </message>
    <message>
        <source>Updating device %1%</source>
        <translation>Aggiornamento del dispositivo: %1%</translation>
    </message>
    <message>
        <source>%1 needs a firmware update to work with this version of ZOV Solvane</source>
        <translation>%1 richiede un aggiornamento del firmware per funzionare con questa versione di ZOV Solvane</translation>
    </message>
    <message>
        <source>A network error has occurred</source>
        <translation>Si è verificato un errore di rete</translation>
    </message>
    <message>
        <source>Unable to connect to the device</source>
        <translation>Impossibile connettersi al dispositivo</translation>
    </message>
    <message>
        <source>An internal error has occurred</source>
        <translation>Si è verificato un errore interno</translation>
    </message>
    <message>
        <source>Unable to update the device</source>
        <translation>Impossibile aggiornare il dispositivo</translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation>Errore di connessione</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Connection complete</source>
        <translation>Connessione completata</translation>
    </message>
    <message>
        <source>Querying configuration...</source>
        <translation>Lettura della configurazione...</translation>
    </message>
    <message>
        <source>A connection error has occured. Would you like to retry connecting to the device?</source>
        <translation>Si è verificato un errore di connessione. Vuoi riprovare a connetterti al dispositivo?</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Riprova</translation>
    </message>
    <message>
        <source>Connection Complete</source>
        <translation>Connessione completata</translation>
    </message>
    <message>
        <source>Connecting to %1 %2</source>
        <translation>Connessione a %1 %2</translation>
    </message>
    <message>
        <source>Disconnecting from %1 %2</source>
        <translation>Disconnessione da %1 %2</translation>
    </message>
    <message>
        <source>%1 %2 is checking for an OTA firmware update</source>
        <translation>%1 %2 sta cercando un aggiornamento firmware OTA</translation>
    </message>
    <message>
        <source>Updating %1 %2</source>
        <translation>Aggiornamento di %1 %2</translation>
    </message>
    <message>
        <source>Connected to device %1 %2</source>
        <translation>Connesso al dispositivo %1 %2</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qdata_terminal_screen</name>
    <message>
        <source>Send</source>
        <translation>Invia</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Cancella</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>Send Failed</source>
        <translation>Invio non riuscito</translation>
    </message>
    <message>
        <source>Failed to send the message</source>
        <translation>Impossibile inviare il messaggio</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Lost connection to device. Check network connections.</source>
        <translation>Connessione al dispositivo persa. Controlla le connessioni di rete.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Riprova</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Data Terminal Help</source>
        <translation>Guida al terminale dati</translation>
    </message>
    <message>
        <source>The &apos;Data Terminal&apos; tool allows you to manually transmit / receive command to / from a target device.</source>
        <translation>Lo strumento «Terminale dati» ti permette di inviare e ricevere manualmente comandi da e verso un dispositivo di destinazione.</translation>
    </message>
    <message>
        <source>Data Terminal Stopped</source>
        <translation>Terminale dati arrestato</translation>
    </message>
    <message>
        <source>The data terminal stopped because of an unexpected problem. Details are in the log.</source>
        <translation>Il terminale dati si è arrestato per un problema imprevisto. I dettagli sono nel registro.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qdiscovery_screen</name>
    <message>
        <source>Network Error</source>
        <translation>Errore di rete</translation>
    </message>
    <message>
        <source>A network error has occurred. Please check your network connections.</source>
        <translation>Si è verificato un errore di rete. Controlla le connessioni di rete.</translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation>Errore di connessione</translation>
    </message>
    <message>
        <source>Unable to connect to the device</source>
        <translation>Impossibile connettersi al dispositivo</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>Errore interno</translation>
    </message>
    <message>
        <source>An internal error has occurred</source>
        <translation>Si è verificato un errore interno</translation>
    </message>
    <message>
        <source>Update Error</source>
        <translation>Errore di aggiornamento</translation>
    </message>
    <message>
        <source>Unable to update the device</source>
        <translation>Impossibile aggiornare il dispositivo</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>To start using ZOV, please choose a device from the column to the left. If ZOV discovers no devices, check to make sure your computer is on the same network as your ZOV compatible devices or that an ZOV compatible device is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.<byte value="xd"/>
<byte value="xd"/>
Before continuing be sure to disconnect any IP or RS-232 control systems.</source>
        <translation>Per iniziare a usare ZOV, scegli un dispositivo dalla colonna a sinistra. Se ZOV non rileva alcun dispositivo, verifica che il computer sia sulla stessa rete dei tuoi dispositivi compatibili con ZOV o che un dispositivo compatibile con ZOV sia collegato al computer tramite un cavo USB. Assicurati che i dispositivi siano collegati alla presa di corrente e accesi.

Prima di continuare, scollega qualsiasi sistema di controllo IP o RS-232.</translation>
    </message>
    <message>
        <source>To get started with Quick Measure, please choose a device from the column to the left. If ZOV discovers no devices, check to make sure your computer is on the same network as your your computer using a USB cable. Make sure that the devices are plugged in and turned on.<byte value="xd"/>
<byte value="xd"/>
Before continuing be sure to disconnect any IP or RS-232 control systems.</source>
        <translation>Per iniziare con Misurazione rapida, scegli un dispositivo dalla colonna a sinistra. Se ZOV non rileva alcun dispositivo, verifica che il computer sia sulla stessa rete dei tuoi dispositivi o che un dispositivo sia collegato al computer tramite un cavo USB. Assicurati che i dispositivi siano collegati alla presa di corrente e accesi.

Prima di continuare, scollega qualsiasi sistema di controllo IP o RS-232.</translation>
    </message>
    <message>
        <source>Please chose from the column to the left the device in which you wish to remove ZOV Setting from. If ZOV discovers no devices, check to make sure your computer is on the same network as your devices or that a device is connected to Make sure that the devices are plugged in and turned on.</source>
        <translation>Scegli dalla colonna a sinistra il dispositivo da cui vuoi rimuovere le impostazioni ZOV. Se ZOV non rileva alcun dispositivo, verifica che il computer sia sulla stessa rete dei tuoi dispositivi o che un dispositivo sia collegato al computer. Assicurati che i dispositivi siano collegati alla presa di corrente e accesi.</translation>
    </message>
    <message>
        <source>To perform a firmware update using ZOV, please choose a device from the column to the left. If ZOV discovers no compatible devices, check to make sure your computer is on the same network as your ZOV firmware updateable devices or that an ZOV firmware updateable is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.</source>
        <translation>Per aggiornare il firmware con ZOV, scegli un dispositivo dalla colonna a sinistra. Se ZOV non rileva alcun dispositivo compatibile, verifica che il computer sia sulla stessa rete dei tuoi dispositivi aggiornabili con ZOV o che uno di essi sia collegato al computer tramite un cavo USB. Assicurati che i dispositivi siano collegati alla presa di corrente e accesi.</translation>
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
Scegli dalla colonna a sinistra il dispositivo che vuoi abbinare. Se ZOV non rileva alcun dispositivo, verifica che il dispositivo sia collegato al computer tramite un cavo USB.

Tutti i diffusori Tarnel T12 escono dalla fabbrica come diffusore «Sinistro» e cercano automaticamente un diffusore «Destro» con cui abbinarsi. Per preparare una coppia di T12 per ZOV, devi impostarne uno come diffusore «Destro». I diffusori possono essere abbinati solo se hanno lo stesso nome.

Se abbini più coppie di T12, dovrai usare un nome diverso per ogni coppia aggiuntiva. Puoi dare ai tuoi diffusori Tarnel T12 un nome personalizzato di al massimo 14 caratteri, purché corrisponda a quello del diffusore con cui devono essere abbinati.

Se usi un numero dispari di diffusori (ad es. uno come canale centrale), segui i passaggi seguenti ma assegnagli un nome diverso nel menu di abbinamento, così non tenterà di abbinarsi al diffusore «Destro».

1. Collega entrambi i diffusori alla presa di corrente
2. Collega il portatile al diffusore posizionato come «Destro» con il cavo USB in dotazione
3. Fai clic sull&apos;icona del diffusore T12
4. Nel menu a discesa imposta «Tipo» su «Destro»
5. Fai clic su «Applica modifiche»
</translation>
    </message>
    <message>
        <source>Please chose from the column to the left the device in which you wish to control. If ZOV discovers no devices, check to make sure your computer is on the same network as your devices or that a device is connected to Make sure that the devices are plugged in and turned on.</source>
        <translation>Scegli dalla colonna a sinistra il dispositivo che vuoi controllare. Se ZOV non rileva alcun dispositivo, verifica che il computer sia sulla stessa rete dei tuoi dispositivi o che un dispositivo sia collegato al computer. Assicurati che i dispositivi siano collegati alla presa di corrente e accesi.</translation>
    </message>
    <message>
        <source>Demonstration mode has no simulated device to update: Firmware Update needs a real device, connected to this computer or to its network.</source>
        <translation>La modalità dimostrativa non ha alcun dispositivo simulato da aggiornare: l&apos;aggiornamento firmware richiede un dispositivo reale, collegato a questo computer o alla sua rete.</translation>
    </message>
    <message>
        <source>Demonstration mode has no simulated speakers to pair: the Pairing Tool needs real wireless speakers, connected to this computer over USB.</source>
        <translation>La modalità dimostrativa non ha diffusori simulati da abbinare: lo strumento di abbinamento richiede diffusori wireless reali, collegati a questo computer tramite USB.</translation>
    </message>
    <message>
        <source>simulated</source>
        <translation>simulato</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qgraph</name>
    <message>
        <source>Frequency (Hz)</source>
        <translation>Frequenza (Hz)</translation>
    </message>
    <message>
        <source>dB</source>
        <translation>dB</translation>
    </message>
    <message>
        <source>Correction (dB)</source>
        <translation>Correzione (dB)</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qheaders</name>
    <message>
        <source>Configuration</source>
        <translation>Configurazione</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Misurazione</translation>
    </message>
    <message>
        <source>Advanced ZOV Settings</source>
        <translation>Impostazioni avanzate ZOV</translation>
    </message>
    <message>
        <source>Summary &amp; Upload</source>
        <translation>Riepilogo e caricamento</translation>
    </message>
    <message>
        <source>Select Microphone</source>
        <translation>Seleziona microfono</translation>
    </message>
    <message>
        <source>Measure Your System</source>
        <translation>Misura il sistema</translation>
    </message>
    <message>
        <source>Review Measurements</source>
        <translation>Rivedi le misurazioni</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profili</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Selezione</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>Livelli</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Target</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qlaunch_screen</name>
    <message>
        <source>Start a new ZOV File</source>
        <translation>Crea un nuovo file ZOV</translation>
    </message>
    <message>
        <source>Open an existing ZOV File</source>
        <translation>Apri un file ZOV esistente</translation>
    </message>
    <message>
        <source>Quick Measure</source>
        <translation>Misurazione rapida</translation>
    </message>
    <message>
        <source>Reset Equalization</source>
        <translation>Ripristina l&apos;equalizzazione</translation>
    </message>
    <message>
        <source>Pairing Tool</source>
        <translation>Strumento di abbinamento</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>Aggiornamento firmware</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qlevels_screen</name>
    <message>
        <source>Speaker Levels Help</source>
        <translation>Guida ai livelli dei diffusori</translation>
    </message>
    <message>
        <source>Speaker Levels allows you to adjust the target level for the system as a whole and also for each individual speaker in the system, relative to the target level.</source>
        <translation>Livelli dei diffusori ti permette di regolare il livello target del sistema nel suo complesso e anche quello di ogni singolo diffusore, rispetto al livello target.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qmeasurement_review_screen</name>
    <message>
        <source>Measurement Review Help</source>
        <translation>Guida alla revisione delle misurazioni</translation>
    </message>
    <message>
        <source>Review Measurement allows you to view the original (unaltered) measurements of each speaker. Here you can also choose to remeasure a specific speaker.</source>
        <translation>Rivedi le misurazioni ti permette di visualizzare le misurazioni originali (non modificate) di ogni diffusore. Qui puoi anche scegliere di misurare di nuovo un diffusore specifico.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qmeasurement_screen</name>
    <message>
        <source>speaker(s)</source>
        <translation>i diffusori</translation>
    </message>
    <message>
        <source>front of your room</source>
        <translation>la parte anteriore della stanza</translation>
    </message>
    <message>
        <source>ceiling of your room</source>
        <translation>il soffitto della stanza</translation>
    </message>
    <message>
        <source>back left of your room</source>
        <translation>la parte posteriore sinistra della stanza</translation>
    </message>
    <message>
        <source>back right of your room</source>
        <translation>la parte posteriore destra della stanza</translation>
    </message>
    <message>
        <source>invalid region of your room</source>
        <translation>una zona non valida della stanza</translation>
    </message>
    <message>
        <source>Measurement Help</source>
        <translation>Guida alla misurazione</translation>
    </message>
    <message>
        <source>The Measurement step plays a series of tones through each speaker channel and records the resulting output for later use when calculating ZOV corrections. This process will be repeated at multiple positions (we recommend measuring 5 positions for most rooms).

Please pay careful attention to the onscreen instructions during this process. These instructions vary depending on the model of ZOV compatible microphone that is being used. Following these instructions will result in better ZOV corrections.</source>
        <translation>Il passaggio di misurazione riproduce una serie di toni attraverso il canale di ogni diffusore e registra il risultato per usarlo in seguito nel calcolo delle correzioni ZOV. Il processo viene ripetuto in più posizioni (per la maggior parte delle stanze consigliamo di misurare 5 posizioni).

Durante questo processo presta molta attenzione alle istruzioni sullo schermo. Le istruzioni variano a seconda del modello di microfono compatibile con ZOV utilizzato. Seguendole otterrai correzioni ZOV migliori.</translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation>Inizializzazione</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Attendi...</translation>
    </message>
    <message>
        <source>Measuring from position %1</source>
        <translation>Misurazione dalla posizione %1</translation>
    </message>
    <message>
        <source>From position %1 hold the microphone at ear level and point it directly towards the ceiling. Adjust the microphone&apos;s front face towards the %2.</source>
        <translation>Dalla posizione %1, tieni il microfono all&apos;altezza delle orecchie e puntalo direttamente verso il soffitto. Orienta la parte frontale del microfono verso %2.</translation>
    </message>
    <message>
        <source>Measuring %1 from position %2</source>
        <translation>Misurazione di %1 dalla posizione %2</translation>
    </message>
    <message>
        <source>Please wait while measuring...</source>
        <translation>Attendi, misurazione in corso...</translation>
    </message>
    <message>
        <source>Position %1</source>
        <translation>Posizione %1</translation>
    </message>
    <message>
        <source>Measurements Complete</source>
        <translation>Misurazioni completate</translation>
    </message>
    <message>
        <source>Resuming momentarily...</source>
        <translation>Ripresa a breve...</translation>
    </message>
    <message>
        <source>ZOV could not complete measuring due to a critical audio problem. Check microphone and speaker connections.</source>
        <translation>ZOV non ha potuto completare la misurazione a causa di un problema audio critico. Controlla i collegamenti del microfono e dei diffusori.</translation>
    </message>
    <message>
        <source>Excessive background noise or insufficient volume level.</source>
        <translation>Rumore di fondo eccessivo o livello del volume insufficiente.</translation>
    </message>
    <message>
        <source>ZOV is ready to measure relative delays. Place the microphone in the primary listening position and click resume.</source>
        <translation>ZOV è pronto a misurare i ritardi relativi. Metti il microfono nella posizione di ascolto principale e fai clic su «Riprendi».</translation>
    </message>
    <message>
        <source>Speaker distance measurement failed: %1</source>
        <translation>Misurazione della distanza dei diffusori non riuscita: %1</translation>
    </message>
    <message>
        <source>ZOVS will switch to relative delays. This is not an issue, your system will be properly time aligned. Click Continue to move forward.</source>
        <translation>ZOV passerà ai ritardi relativi. Non è un problema: il sistema sarà comunque allineato correttamente nel tempo. Fai clic su «Continua» per proseguire.</translation>
    </message>
    <message>
        <source>Your subwoofer&apos;s volume is too low. Please turn its volume up by about %1dB and retry or click continue to move forward.</source>
        <translation>Il volume del subwoofer è troppo basso. Alzalo di circa %1 dB e riprova, oppure fai clic su «Continua» per proseguire.</translation>
    </message>
    <message>
        <source>Your subwoofer&apos;s volume is too high. Please turn its volume down by about %1dB and retry or click continue to move forward.</source>
        <translation>Il volume del subwoofer è troppo alto. Abbassalo di circa %1 dB e riprova, oppure fai clic su «Continua» per proseguire.</translation>
    </message>
    <message>
        <source>Continuing measurement from previous position.</source>
        <translation>Ripresa della misurazione dalla posizione precedente.</translation>
    </message>
    <message>
        <source>Unable to discover audio devices. Check network connections.</source>
        <translation>Impossibile rilevare i dispositivi audio. Controlla le connessioni di rete.</translation>
    </message>
    <message>
        <source>Measurement is paused, press resume to continue</source>
        <translation>Misurazione in pausa, premi «Riprendi» per continuare</translation>
    </message>
    <message>
        <source>Attention Needed</source>
        <translation>Attenzione richiesta</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Riprova</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continua</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Interrompi</translation>
    </message>
    <message>
        <source>This document has no speakers set up for measuring. Go back to the configuration step to choose the speakers to measure.</source>
        <translation>Questo documento non ha diffusori impostati per la misurazione. Torna al passaggio di configurazione per scegliere i diffusori da misurare.</translation>
    </message>
    <message>
        <source>No device is connected. Go back and connect to the device to measure.</source>
        <translation>Nessun dispositivo connesso. Torna indietro e connettiti al dispositivo per misurare.</translation>
    </message>
    <message>
        <source>No microphone is selected. Go back and select the measurement microphone.</source>
        <translation>Nessun microfono selezionato. Torna indietro e seleziona il microfono di misurazione.</translation>
    </message>
    <message>
        <source>The measurement could not be set up for this device. Details are in the log.</source>
        <translation>Non è stato possibile preparare la misurazione per questo dispositivo. I dettagli sono nel registro.</translation>
    </message>
    <message>
        <source>Unable to measure</source>
        <translation>Impossibile misurare</translation>
    </message>
    <message>
        <source>Measurement stopped</source>
        <translation>Misurazione arrestata</translation>
    </message>
    <message>
        <source>The measurement stopped because of an unexpected problem.</source>
        <translation>La misurazione si è arrestata per un problema imprevisto.</translation>
    </message>
    <message>
        <source>Measurement Stopped</source>
        <translation>Misurazione arrestata</translation>
    </message>
    <message>
        <source>The measurement stopped because of an unexpected problem. The curves measured so far are kept in the document. Details are in the log.</source>
        <translation>La misurazione si è arrestata per un problema imprevisto. Le curve misurate finora restano nel documento. I dettagli sono nel registro.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qmicrophone_selection_screen</name>
    <message>
        <source>Microphone Selection Help</source>
        <translation>Guida alla selezione del microfono</translation>
    </message>
    <message>
        <source>Microphone Selection tells the ZOV software which style of microphone you are using. This step is important because ZOV takes the performance of individual microphones into consideration when calculating correction curves.

Some microphones feature a 6-digit serial number that allows the ZOV software to download very precise response curves for that specific microphone. If you have one of these microphones, input the serial number found on both the microphone itself and the product carton, hit &apos;Submit&apos;, and ZOV will automatically download the response curve for your microphone.</source>
        <translation>Selezione del microfono indica al software ZOV il tipo di microfono che stai usando. Questo passaggio è importante perché ZOV tiene conto delle prestazioni dei singoli microfoni nel calcolo delle curve di correzione.

Alcuni microfoni hanno un numero di serie di 6 cifre che consente al software ZOV di scaricare curve di risposta molto precise per quello specifico microfono. Se hai uno di questi microfoni, inserisci il numero di serie riportato sia sul microfono sia sulla confezione del prodotto, premi «Scarica» e ZOV scaricherà automaticamente la curva di risposta del tuo microfono.</translation>
    </message>
    <message>
        <source>Microphone Error</source>
        <translation>Errore del microfono</translation>
    </message>
    <message>
        <source>Microphone Selection was unable to enumerate avaialble micrphones. this could be caused if you have previously denied ZOV Solvane access to audio capture devices or if the current user does not have sufficient access rights to give this permission. Contact your system administrator for assistance.</source>
        <translation>Selezione del microfono non è riuscita a elencare i microfoni disponibili. Ciò può accadere se in precedenza hai negato a ZOV Solvane l&apos;accesso ai dispositivi di acquisizione audio o se l&apos;utente corrente non dispone dei diritti necessari per concedere questa autorizzazione. Rivolgiti all&apos;amministratore di sistema per assistenza.</translation>
    </message>
    <message>
        <source>Microphone Selection was unable to configure your selected microphone. It is possible the microphone is in use by another applicaiton or it has been disconnected. Press &apos;refresh devices&apos; and try again.</source>
        <translation>Selezione del microfono non è riuscita a configurare il microfono selezionato. È possibile che il microfono sia in uso da parte di un&apos;altra applicazione o che sia stato scollegato. Premi «Rileva microfoni» e riprova.</translation>
    </message>
    <message>
        <source>Calibration file not found</source>
        <translation>File di calibrazione non trovato</translation>
    </message>
    <message>
        <source>Error: Unable to download calibration file</source>
        <translation>Errore: impossibile scaricare il file di calibrazione</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Scarica</translation>
    </message>
    <message>
        <source>Browse for a calibration file</source>
        <translation>Cerca un file di calibrazione</translation>
    </message>
    <message>
        <source>Calibration file not removed</source>
        <translation>File di calibrazione non rimosso</translation>
    </message>
    <message>
        <source>The calibration file of serial number %1 could not be removed from this computer: its folder may not be writable.</source>
        <translation>Non è stato possibile rimuovere da questo computer il file di calibrazione del numero di serie %1: la sua cartella potrebbe non essere scrivibile.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qopen_file_screen</name>
    <message>
        <source>Open File Help</source>
        <translation>Guida ad Apri file</translation>
    </message>
    <message>
        <source>Open File allows you to open an ZOV measurement and correction that was previously saved.</source>
        <translation>Apri file ti permette di aprire una misurazione e correzione ZOV salvata in precedenza.</translation>
    </message>
    <message>
        <source>Incomplete Measurements Detected</source>
        <translation>Rilevate misurazioni incomplete</translation>
    </message>
    <message>
        <source>The file you have opened has an incomplete measurement.

Click OK to connect to a device and resume measurements.</source>
        <translation>Il file aperto contiene una misurazione incompleta.

Fai clic su «OK» per connetterti a un dispositivo e riprendere le misurazioni.</translation>
    </message>
    <message>
        <source>File Corrupted</source>
        <translation>File danneggiato</translation>
    </message>
    <message>
        <source>Unable to open the file. The file location is not found or the file is corrupt.

%1</source>
        <translation>Impossibile aprire il file. Il percorso del file non è stato trovato oppure il file è danneggiato.

%1</translation>
    </message>
    <message>
        <source>What the file held before a save that did not end was kept as:

%1</source>
        <translation>Ciò che il file conteneva prima di un salvataggio non terminato è stato conservato come:

%1</translation>
    </message>
    <message>
        <source>Copies of earlier saves</source>
        <translation>Copie di salvataggi precedenti</translation>
    </message>
    <message>
        <source>Saves of this file that did not end kept what the file held before them in these copies. The file itself opened whole.

%1

Remove the copies?</source>
        <translation>I salvataggi di questo file che non sono terminati hanno conservato in queste copie ciò che il file conteneva prima. Il file stesso si è aperto per intero.

%1

Rimuovere le copie?</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Conserva</translation>
    </message>
    <message>
        <source>File in use</source>
        <translation>File in uso</translation>
    </message>
    <message>
        <source>Another program is saving this file. Open it again once the save has ended.

%1</source>
        <translation>Un altro programma sta salvando questo file. Lo apra di nuovo al termine del salvataggio.

%1</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qpairing_tool_screen</name>
    <message>
        <source>Play ID Tone</source>
        <translation>Riproduci tono ID</translation>
    </message>
    <message>
        <source>Apply Changes</source>
        <translation>Applica modifiche</translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation>Inizializzazione</translation>
    </message>
    <message>
        <source>Pairing Tool Help</source>
        <translation>Guida allo strumento di abbinamento</translation>
    </message>
    <message>
        <source>The &apos;Pairing Tool&apos; tool allows you to manually assign the Left/Right state of your device.</source>
        <translation>Lo «Strumento di abbinamento» ti permette di assegnare manualmente lo stato sinistro/destro del tuo dispositivo.</translation>
    </message>
    <message>
        <source>Select the personality</source>
        <translation>Seleziona il ruolo</translation>
    </message>
    <message>
        <source>Playing ID Tone</source>
        <translation>Riproduzione del tono ID</translation>
    </message>
    <message>
        <source>tone complete</source>
        <translation>tono completato</translation>
    </message>
    <message>
        <source>Configuring personality</source>
        <translation>Configurazione del ruolo</translation>
    </message>
    <message>
        <source>changes complete</source>
        <translation>modifiche applicate</translation>
    </message>
    <message>
        <source>Changes Complete</source>
        <translation>Modifiche applicate</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continua</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>Annullato</translation>
    </message>
    <message>
        <source>Press continue to go to the launch screen or cancel to make additional changes.</source>
        <translation>Premi «Continua» per andare alla schermata iniziale o «Annulla» per apportare altre modifiche.</translation>
    </message>
    <message>
        <source>Not %1</source>
        <translation>%1: no</translation>
    </message>
    <message>
        <source>Pairing Failed</source>
        <translation>Abbinamento non riuscito</translation>
    </message>
    <message>
        <source>The pairing tool stopped because of an unexpected problem. Details are in the log.</source>
        <translation>Lo strumento di abbinamento si è arrestato per un problema imprevisto. I dettagli sono nel registro.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qphase_adjust_screen</name>
    <message>
        <source>&lt;Automatic Phase Adjust Help message&gt;</source>
        <translation>Il preamplificatore QLN e l&apos;amplificatore integrato QLN di Corvith, se usati con ZOV Solvane, sfruttano questa funzione per allineare automaticamente la fase dei subwoofer con quella dei diffusori anteriori sinistro e destro. Per usare questa funzione, collega al computer un microfono compatibile con ZOV e mettilo nella posizione di ascolto principale. Fai clic su «Regolazione automatica fase» per procedere. Il software misura automaticamente i diffusori e i subwoofer e carica le impostazioni della fase.</translation>
    </message>
    <message>
        <source>&lt;Phase adjust complete message&gt;</source>
        <translation>ZOV ha completato l&apos;ottimizzazione della fase tra i canali anteriori e i subwoofer e ha caricato le impostazioni sul dispositivo audio.</translation>
    </message>
    <message>
        <source>Automatic Phase Adjust</source>
        <translation>Regolazione automatica fase</translation>
    </message>
    <message>
        <source>Automatic Phase Adjust Help</source>
        <translation>Guida alla regolazione automatica della fase</translation>
    </message>
    <message>
        <source>Please wait while initializing ...</source>
        <translation>Attendi, inizializzazione in corso...</translation>
    </message>
    <message>
        <source>Unable to discover audio devices. Check network connections.</source>
        <translation>Impossibile rilevare i dispositivi audio. Controlla le connessioni di rete.</translation>
    </message>
    <message>
        <source>Please wait while measuring ...</source>
        <translation>Attendi, misurazione in corso...</translation>
    </message>
    <message>
        <source>From the primary listening position adjust the microphone so that its front faces towards the front of your room</source>
        <translation>Dalla posizione di ascolto principale, orienta il microfono in modo che la parte frontale sia rivolta verso la parte anteriore della stanza</translation>
    </message>
    <message>
        <source>ZOV could not complete measuring due to a critical audio problem. Check microphone and speaker connections.</source>
        <translation>ZOV non ha potuto completare la misurazione a causa di un problema audio critico. Controlla i collegamenti del microfono e dei diffusori.</translation>
    </message>
    <message>
        <source>Excessive background noise or insufficient volume level.</source>
        <translation>Rumore di fondo eccessivo o livello del volume insufficiente.</translation>
    </message>
    <message>
        <source>Continuing measurement from the primary position.</source>
        <translation>Ripresa della misurazione dalla posizione principale.</translation>
    </message>
    <message>
        <source>Auto phase is paused, press resume to continue</source>
        <translation>Regolazione automatica della fase in pausa, premi «Riprendi» per continuare</translation>
    </message>
    <message>
        <source>You must upload ZOV corrections to your device before proceeding with phase adjusments.</source>
        <translation>Prima di procedere con le regolazioni della fase devi caricare le correzioni ZOV sul dispositivo.</translation>
    </message>
    <message>
        <source>ZOV Corrections Upload Needed</source>
        <translation>Caricamento delle correzioni ZOV necessario</translation>
    </message>
    <message>
        <source>Upload Now</source>
        <translation>Carica ora</translation>
    </message>
    <message>
        <source>Return to Review</source>
        <translation>Torna a Revisione</translation>
    </message>
    <message>
        <source>Phase adjust complete</source>
        <translation>Regolazione della fase completata</translation>
    </message>
    <message>
        <source>Phase adjust stopped because of an unexpected problem.</source>
        <translation>La regolazione della fase si è arrestata per un problema imprevisto.</translation>
    </message>
    <message>
        <source>Phase Adjust Stopped</source>
        <translation>Regolazione fase arrestata</translation>
    </message>
    <message>
        <source>Phase adjust stopped because of an unexpected problem. Details are in the log.</source>
        <translation>La regolazione della fase si è arrestata per un problema imprevisto. I dettagli sono nel registro.</translation>
    </message>
    <message>
        <source>The phase was not restored.</source>
        <translation>La fase non è stata ripristinata.</translation>
    </message>
    <message>
        <source>Phase Not Restored</source>
        <translation>Fase non ripristinata</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Completing the phase adjustment gives the device a chosen phase.</source>
        <translation>Completando la regolazione della fase, il dispositivo riceve una fase scelta.</translation>
    </message>
    <message>
        <source>Please wait while reading the crossover, phase and polarity the device holds ...</source>
        <translation>Attendere la lettura di crossover, fase e polarità del dispositivo ...</translation>
    </message>
    <message>
        <source>The device did not tell the crossover, phase and polarity it holds.</source>
        <translation>Il dispositivo non ha comunicato crossover, fase e polarità.</translation>
    </message>
    <message>
        <source>Settings Not Read</source>
        <translation>Impostazioni non lette</translation>
    </message>
    <message>
        <source>The device did not tell what it holds for %1, so it could not be put back should the adjustment end before it completes.

Read Again asks the device once more. Adjust Anyway goes on; should the adjustment then end early, you are told what the device may hold.</source>
        <translation>Il dispositivo non ha comunicato cosa ha per %1, quindi non potrebbe essere ripristinato se la regolazione termina prima del completamento.

Rileggi chiede di nuovo al dispositivo. Regola comunque prosegue; se la regolazione termina prima, verrà indicato cosa può avere il dispositivo.</translation>
    </message>
    <message>
        <source>Read Again</source>
        <translation>Rileggi</translation>
    </message>
    <message>
        <source>Adjust Anyway</source>
        <translation>Regola comunque</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>sconosciuta</translation>
    </message>
    <message>
        <source>number of subwoofers %1</source>
        <translation>numero di subwoofer %1</translation>
    </message>
    <message>
        <source>crossover %1</source>
        <translation>crossover %1</translation>
    </message>
    <message>
        <source>phase %1</source>
        <translation>fase %1</translation>
    </message>
    <message>
        <source>polarity %1</source>
        <translation>polarità %1</translation>
    </message>
    <message>
        <source>inverted</source>
        <translation>invertita</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normale</translation>
    </message>
    <message>
        <source>%1 may hold %2; before the adjustment it held %3.</source>
        <translation>%1 può avere %2; prima della regolazione aveva %3.</translation>
    </message>
    <message>
        <source>Uploading the correction again gives the device the document&apos;s phase and polarity.</source>
        <translation>Caricare di nuovo la correzione dà al dispositivo la fase e la polarità del documento.</translation>
    </message>
    <message>
        <source>Not everything the device held before the adjustment was put back.</source>
        <translation>Non tutto ciò che il dispositivo aveva prima della regolazione è stato ripristinato.</translation>
    </message>
    <message>
        <source>The device is being given back the settings it held before this step ...</source>
        <translation>Al dispositivo vengono restituite le impostazioni che aveva prima di questo passaggio ...</translation>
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
        <translation>Misurazione rapida</translation>
    </message>
    <message>
        <source>ZOV</source>
        <translation>ZOV</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Diffusore</translation>
    </message>
    <message>
        <source>Snapshot %1</source>
        <translation>Istantanea %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Lost connection to device. Check network connections.</source>
        <translation>Connessione al dispositivo persa. Controlla le connessioni di rete.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Riprova</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>ZOV could not complete measuring due to a critical audio problem.</source>
        <translation>ZOV non ha potuto completare la misurazione a causa di un problema audio critico.</translation>
    </message>
    <message>
        <source>Selected device does not support Quick Measure.</source>
        <translation>Il dispositivo selezionato non supporta la misurazione rapida.</translation>
    </message>
    <message>
        <source>Quick Measure Help</source>
        <translation>Guida alla misurazione rapida</translation>
    </message>
    <message>
        <source>Quick Measure allows you to run continuous tone sweeps on an individual speaker and see the resulting curve. Positions and settings can be tried outside ZOV while watching the response, for example a subwoofer&apos;s phase, level and placement.

The &apos;Snapshot&apos; feature keeps the current curve on the graph, so that it can be compared with the curves that follow.</source>
        <translation>Misurazione rapida ti permette di eseguire sweep continui su un singolo diffusore e di vedere la curva risultante. Puoi provare posizioni e impostazioni al di fuori di ZOV osservando la risposta, ad esempio la fase, il livello e il posizionamento di un subwoofer.

La funzione «Istantanea» mantiene la curva attuale sul grafico, così da poterla confrontare con le curve successive.</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>Fissa</translation>
    </message>
    <message>
        <source>Clear Snapshot</source>
        <translation>Cancella istantanea</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Avvia</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arresta</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profilo</translation>
    </message>
    <message>
        <source>Quick Measure Stopped</source>
        <translation>Misurazione rapida arrestata</translation>
    </message>
    <message>
        <source>Quick Measure stopped because of an unexpected problem. Details are in the log.</source>
        <translation>La misurazione rapida si è arrestata per un problema imprevisto. I dettagli sono nel registro.</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>In tempo reale</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qreset_equalization_screen</name>
    <message>
        <source>Remove ZOV Settings from Device Help</source>
        <translation>Guida a Rimuovi le impostazioni ZOV dal dispositivo</translation>
    </message>
    <message>
        <source>&apos;Remove ZOV Settings from Device&apos; will remove any ZOV settings that have been uploaded to this device.</source>
        <translation>«Rimuovi le impostazioni ZOV dal dispositivo» elimina tutte le impostazioni ZOV caricate su questo dispositivo.</translation>
    </message>
    <message>
        <source>Please wait while removing the zov setting from the device: %1%</source>
        <translation>Attendi, rimozione delle impostazioni ZOV dal dispositivo in corso: %1%</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>You are about to remove all ZOV settings from this device. Do you wish to continue?</source>
        <translation>Stai per rimuovere tutte le impostazioni ZOV da questo dispositivo. Vuoi continuare?</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continua</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>Connessione al dispositivo persa.</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>Spegni e riaccendi il dispositivo audio e riprova</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Riprova</translation>
    </message>
    <message>
        <source>ZOV Settings Removed.</source>
        <translation>Impostazioni ZOV rimosse.</translation>
    </message>
    <message>
        <source>ZOV equalization parameters have been removed from the connected audio device.
Certain adjustments made by ZOV Solvane such as Crossovers, Levels and Distances have been maintained.
For changes to take effect, the device must be power cycled (turn it off and on).
Click OK to return to the welcome screen.</source>
        <translation>I parametri di equalizzazione ZOV sono stati rimossi dal dispositivo audio collegato.
Alcune regolazioni effettuate da ZOV Solvane, come crossover, livelli e distanze, sono state mantenute.
Per rendere effettive le modifiche, spegni e riaccendi il dispositivo.
Fai clic su «OK» per tornare alla schermata di benvenuto.</translation>
    </message>
    <message>
        <source>Reset Failed</source>
        <translation>Ripristino non riuscito</translation>
    </message>
    <message>
        <source>The connected device does not accept the reset of its equalization. The device was left as it was.</source>
        <translation>Il dispositivo connesso non accetta il ripristino della sua equalizzazione. Il dispositivo è rimasto invariato.</translation>
    </message>
    <message>
        <source>The reset stopped because of an unexpected problem. Details are in the log.</source>
        <translation>Il ripristino si è arrestato per un problema imprevisto. I dettagli sono nel registro.</translation>
    </message>
    <message>
        <source>The reset was cancelled before the device confirmed removing anything: its ZOV settings were most likely left as they were.</source>
        <translation>Il ripristino è stato annullato prima che il dispositivo confermasse la rimozione di qualcosa: molto probabilmente le sue impostazioni ZOV sono rimaste invariate.</translation>
    </message>
    <message>
        <source>The reset was cancelled after the device had confirmed %1 of %2 removal steps: its ZOV settings are only partly removed. Run Reset Equalization again to remove them all.</source>
        <translation>Il ripristino è stato annullato dopo che il dispositivo aveva confermato %1 di %2 passaggi di rimozione: le sue impostazioni ZOV sono rimosse solo in parte. Esegui di nuovo Ripristina l&apos;equalizzazione per rimuoverle tutte.</translation>
    </message>
    <message>
        <source>The device had confirmed every removal step before the reset was cancelled: its ZOV settings have been removed. For changes to take effect, the device must be power cycled (turn it off and on).</source>
        <translation>Il dispositivo aveva confermato ogni passaggio di rimozione prima che il ripristino venisse annullato: le sue impostazioni ZOV sono state rimosse. Per rendere effettive le modifiche, spegni e riaccendi il dispositivo.</translation>
    </message>
    <message>
        <source>Reset Cancelled</source>
        <translation>Ripristino annullato</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qreview_screen</name>
    <message>
        <source>Review Help</source>
        <translation>Guida alla revisione</translation>
    </message>
    <message>
        <source>Review displays the ZOV correction before you upload it to your device.</source>
        <translation>La revisione mostra la correzione ZOV prima che tu la carichi sul dispositivo.</translation>
    </message>
    <message>
        <source>Upload to Your Device</source>
        <translation>Carica sul dispositivo</translation>
    </message>
    <message>
        <source>Upload Available</source>
        <translation>Caricamento disponibile</translation>
    </message>
    <message>
        <source>ZOV Solvane is ready to upload corrections to your device. Select &apos;Upload Now&apos; to proceed with the upload. Select &apos;Review&apos; to use curve viewer and PDF exporting features.</source>
        <translation>ZOV Solvane è pronto a caricare le correzioni sul tuo dispositivo. Seleziona «Carica ora» per procedere con il caricamento. Seleziona «Rivedi» per usare il visualizzatore curve e l&apos;esportazione in PDF.</translation>
    </message>
    <message>
        <source>Upload Now</source>
        <translation>Carica ora</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>Rivedi</translation>
    </message>
    <message>
        <source>ZOV Solvane is ready to upload corrections to your device. Select &apos;Upload Now&apos; to proceed with the upload. Select &apos;Adjust Settings&apos; to edit your configuration before uploading. Select &apos;Review&apos; to use curve viewer and PDF exporting features.</source>
        <translation>ZOV Solvane è pronto a caricare le correzioni sul tuo dispositivo. Seleziona «Carica ora» per procedere con il caricamento. Seleziona «Modifica impostazioni» per modificare la configurazione prima del caricamento. Seleziona «Rivedi» per usare il visualizzatore curve e l&apos;esportazione in PDF.</translation>
    </message>
    <message>
        <source>Adjust Settings</source>
        <translation>Modifica impostazioni</translation>
    </message>
    <message>
        <source>Curve Viewer</source>
        <translation>Visualizzatore curve</translation>
    </message>
    <message>
        <source>Create a PDF of ZOV results</source>
        <translation>Crea un PDF dei risultati ZOV</translation>
    </message>
    <message>
        <source>Automatic Phase Adjust</source>
        <translation>Regolazione automatica fase</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qspeaker_enables_screen</name>
    <message>
        <source>Speaker Selection Help</source>
        <translation>Guida alla selezione dei diffusori</translation>
    </message>
    <message>
        <source>Speaker Selection allows you to specify which speakers to use in each of the profiles setup in the previous step. For example, Profile A can be configured for 7.1.4-channel surround sound playback with all speakers crossed over to a subwoofer at 80Hz, while Profile B can be configured for 2-channel playback using the full range of the front speakers without a subwoofer.</source>
        <translation>Selezione dei diffusori ti permette di specificare quali diffusori usare in ciascuno dei profili creati nel passaggio precedente. Ad esempio, il profilo A può essere configurato per la riproduzione surround a 7.1.4 canali con tutti i diffusori con crossover a 80 Hz verso un subwoofer, mentre il profilo B può essere configurato per la riproduzione a 2 canali sfruttando l&apos;intera gamma di frequenze dei diffusori anteriori senza subwoofer.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qspeaker_profiles_screen</name>
    <message>
        <source>Speaker Profile(s) Help</source>
        <translation>Guida ai profili dei diffusori</translation>
    </message>
    <message>
        <source>Speaker Profiles allow you to create up to four system profiles which can be uploaded to devices that support multiple ZOV profiles. This allows you to create multiple ZOV correction scenarios. For example, Profile A can be configured for 7.1.4-channel surround sound playback with all speakers crossed over to a subwoofer at 80Hz, while Profile B can be configured for 2-channel playback using the full range of the front speakers without a subwoofer.</source>
        <translation>Profili dei diffusori ti permette di creare fino a quattro profili di sistema, che possono essere caricati sui dispositivi che supportano più profili ZOV. In questo modo puoi creare più scenari di correzione ZOV. Ad esempio, il profilo A può essere configurato per la riproduzione surround a 7.1.4 canali con tutti i diffusori con crossover a 80 Hz verso un subwoofer, mentre il profilo B può essere configurato per la riproduzione a 2 canali sfruttando l&apos;intera gamma di frequenze dei diffusori anteriori senza subwoofer.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qsub_screen</name>
    <message>
        <source>Continue</source>
        <translation>Continua</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Pausing</source>
        <translation>In pausa...</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Avvia</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Riprendi</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>This step could not be completed. Details are in the log.</source>
        <translation>Non è stato possibile completare questo passaggio. I dettagli sono nel registro.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qt_microphone_handle</name>
    <message>
        <source>Classic</source>
        <translation>Classico</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Base</translation>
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
        <translation>Guida al target</translation>
    </message>
    <message>
        <source>Adjust target allows you to adjust the room gain target, set the maximum frequency to which ZOV will apply corrections. For speakers you can adjust crossover settings, slopes, and low-pass Q factors. For subwoofers you can adjust crossover settings, slopes, and the minimum frequency to which ZOV will apply.</source>
        <translation>Regola target ti permette di regolare il guadagno ambientale del target e di impostare la frequenza massima fino alla quale ZOV applicherà le correzioni. Per i diffusori puoi regolare le impostazioni del crossover, le pendenze e i fattori Q del passa-basso. Per i subwoofer puoi regolare le impostazioni del crossover, le pendenze e la frequenza minima a partire dalla quale ZOV applicherà le correzioni.</translation>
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
        <translation>Guida all&apos;aggiornamento firmware</translation>
    </message>
    <message>
        <source>The &apos;Firmware Update&apos; tool allows you to manually update the firmware of a device.</source>
        <translation>Lo strumento «Aggiornamento firmware» ti permette di aggiornare manualmente il firmware di un dispositivo.</translation>
    </message>
    <message>
        <source>%1 updated to %2</source>
        <translation>%1 aggiornato alla versione %2</translation>
    </message>
    <message>
        <source>Firmware update complete</source>
        <translation>Aggiornamento firmware completato</translation>
    </message>
    <message>
        <source>Your %1 has been updated to %2.</source>
        <translation>Il tuo %1 è stato aggiornato alla versione %2.</translation>
    </message>
    <message>
        <source>Update in progress.
%1% complete.</source>
        <translation>Aggiornamento in corso.
%1% completato.</translation>
    </message>
    <message>
        <source>Update Failed.</source>
        <translation>Aggiornamento non riuscito.</translation>
    </message>
    <message>
        <source>The firmware update stopped because of an unexpected problem. Details are in the log.</source>
        <translation>L&apos;aggiornamento del firmware si è arrestato per un problema imprevisto. I dettagli sono nel registro.</translation>
    </message>
    <message>
        <source>The chosen file is not a firmware update for %1, or its name does not match the version it holds. %1 was not changed.</source>
        <translation>Il file scelto non è un aggiornamento firmware per %1, oppure il suo nome non corrisponde alla versione che contiene. %1 non è stato modificato.</translation>
    </message>
    <message>
        <source>The chosen file could not be read as a firmware update: it is missing, empty, too large or damaged. %1 was not changed.</source>
        <translation>Il file scelto non può essere letto come aggiornamento firmware: manca, è vuoto, è troppo grande o è danneggiato. %1 non è stato modificato.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>Aggiornamento firmware</translation>
    </message>
    <message>
        <source>The %1 takes no firmware update from a file. %2 was not changed.</source>
        <translation>Il %1 non accetta aggiornamenti firmware da un file. %2 non è stato modificato.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qupload_screen</name>
    <message>
        <source>Upload Help</source>
        <translation>Guida al caricamento</translation>
    </message>
    <message>
        <source>Upload sends the ZOV correction curves and settings to your device.</source>
        <translation>Il caricamento invia le curve di correzione e le impostazioni ZOV al tuo dispositivo.</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>Connessione al dispositivo persa.</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>Spegni e riaccendi il dispositivo audio e riprova</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Riprova</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Upload Cancelled</source>
        <translation>Caricamento annullato</translation>
    </message>
    <message>
        <source>The upload was cancelled.</source>
        <translation>Il caricamento è stato annullato.</translation>
    </message>
    <message>
        <source>Upload Completed</source>
        <translation>Caricamento completato</translation>
    </message>
    <message>
        <source>The upload has been successfully completed.</source>
        <translation>Il caricamento è stato completato correttamente.</translation>
    </message>
    <message>
        <source>The connected device does not accept this document&apos;s correction.</source>
        <translation>Il dispositivo connesso non accetta la correzione di questo documento.</translation>
    </message>
    <message>
        <source>Upload Failed</source>
        <translation>Caricamento non riuscito</translation>
    </message>
    <message>
        <source>The connected device does not accept this document&apos;s correction: it was made for another device or setup. Nothing was written and the device was put back as it was.</source>
        <translation>Il dispositivo connesso non accetta la correzione di questo documento: è stata creata per un altro dispositivo o un&apos;altra configurazione. Non è stato scritto nulla e il dispositivo è tornato allo stato precedente.</translation>
    </message>
    <message>
        <source>The upload stopped because of an unexpected problem.</source>
        <translation>Il caricamento si è arrestato per un problema imprevisto.</translation>
    </message>
    <message>
        <source>The upload stopped because of an unexpected problem. Details are in the log.</source>
        <translation>Il caricamento si è arrestato per un problema imprevisto. I dettagli sono nel registro.</translation>
    </message>
    <message>
        <source>The upload was cancelled. The device&apos;s earlier correction was removed; upload again to correct your room.</source>
        <translation>Il caricamento è stato annullato. La correzione precedente del dispositivo è stata rimossa; carica di nuovo per correggere la stanza.</translation>
    </message>
    <message>
        <source>The upload was cancelled after it had begun writing into the device, so the device&apos;s earlier correction was removed. Upload again to correct your room.</source>
        <translation>Il caricamento è stato annullato dopo aver iniziato a scrivere nel dispositivo, quindi la correzione precedente del dispositivo è stata rimossa. Carica di nuovo per correggere la stanza.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Upload Again</source>
        <translation>Carica di nuovo</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qwindow_curve_viewer</name>
    <message>
        <source>Done</source>
        <translation>Fine</translation>
    </message>
    <message>
        <source>Curve Viewer Help</source>
        <translation>Guida al visualizzatore curve</translation>
    </message>
    <message>
        <source>The Measurement and Correction Curve Viewer allows you to review the measurement curves, target curves, and ZOV correction curves for each speaker in your system. Here you can overlay all of these curves on one graph or view each individually to toggling curves on and off.</source>
        <translation>Il visualizzatore delle curve di misurazione e correzione ti permette di rivedere le curve di misurazione, le curve target e le curve di correzione ZOV di ogni diffusore del sistema. Qui puoi sovrapporre tutte queste curve in un unico grafico oppure visualizzarle singolarmente attivandole e disattivandole.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qwindow_export_pdf</name>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Create a PDF of ZOV results</source>
        <translation>Crea un PDF dei risultati ZOV</translation>
    </message>
    <message>
        <source>Create a PDF of ZOV Results</source>
        <translation>Crea un PDF dei risultati ZOV</translation>
    </message>
    <message>
        <source>The PDF file could not be written to %1.</source>
        <translation>Impossibile scrivere il file PDF in %1.</translation>
    </message>
    <message>
        <source>Create a PDF of ZOV Results Help</source>
        <translation>Guida a Crea un PDF dei risultati ZOV</translation>
    </message>
    <message>
        <source>Create a PDF of ZOV Results allows you to save a PDF file detailing ZOV corrections. This PDF will include graphs of the measurement curves, target curves, and ZOV correction curves. You can select whether to include an overview graph, individual speaker groups, or setting in the PDF file.</source>
        <translation>Crea un PDF dei risultati ZOV ti permette di salvare un file PDF con il dettaglio delle correzioni ZOV. Il PDF includerà i grafici delle curve di misurazione, delle curve target e delle curve di correzione ZOV. Puoi scegliere se includere nel file PDF un grafico d&apos;insieme, i singoli gruppi di diffusori o le impostazioni.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::string_helper::ConfigureTr</name>
    <message>
        <source>Measurement A</source>
        <translation>Misurazione A</translation>
    </message>
    <message>
        <source>Measurement B</source>
        <translation>Misurazione B</translation>
    </message>
    <message>
        <source>Measurement C</source>
        <translation>Misurazione C</translation>
    </message>
    <message>
        <source>Measurement D</source>
        <translation>Misurazione D</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Attivato</translation>
    </message>
    <message>
        <source>Number of positions</source>
        <translation>Numero di posizioni</translation>
    </message>
    <message>
        <source>Height 1</source>
        <translation>Altezza 1</translation>
    </message>
    <message>
        <source>Height 2</source>
        <translation>Altezza 2</translation>
    </message>
    <message>
        <source>Height 3</source>
        <translation>Altezza 3</translation>
    </message>
    <message>
        <source>Front Amp</source>
        <translation>Ampli anteriore</translation>
    </message>
    <message>
        <source>Surround Amp</source>
        <translation>Ampli surround</translation>
    </message>
    <message>
        <source>Back Amp</source>
        <translation>Ampli posteriore</translation>
    </message>
    <message>
        <source>Height 2 Amp</source>
        <translation>Ampli altezza 2</translation>
    </message>
    <message>
        <source>Fronts</source>
        <translation>Anteriori</translation>
    </message>
    <message>
        <source>Wides</source>
        <translation>Wide</translation>
    </message>
    <message>
        <source>Centers</source>
        <translation>Centrali</translation>
    </message>
    <message>
        <source>Surrounds</source>
        <translation>Surround</translation>
    </message>
    <message>
        <source>Backs</source>
        <translation>Posteriori</translation>
    </message>
    <message>
        <source>Heights 1</source>
        <translation>Altezza 1</translation>
    </message>
    <message>
        <source>Heights 2</source>
        <translation>Altezza 2</translation>
    </message>
    <message>
        <source>Heights 3</source>
        <translation>Altezza 3</translation>
    </message>
    <message>
        <source>Subwoofers</source>
        <translation>Subwoofer</translation>
    </message>
    <message>
        <source>Front In-Ceiling</source>
        <translation>Anteriori a soffitto</translation>
    </message>
    <message>
        <source>Middle In-Ceiling</source>
        <translation>Intermedi a soffitto</translation>
    </message>
    <message>
        <source>Back In-Ceiling</source>
        <translation>Posteriori a soffitto</translation>
    </message>
    <message>
        <source>Front Dolby</source>
        <translation>Dolby anteriori</translation>
    </message>
    <message>
        <source>Middle Dolby</source>
        <translation>Dolby intermedi</translation>
    </message>
    <message>
        <source>Back Dolby</source>
        <translation>Dolby posteriori</translation>
    </message>
    <message>
        <source>Front On-Wall</source>
        <translation>Anteriori a parete</translation>
    </message>
    <message>
        <source>Back On-Wall</source>
        <translation>Posteriori a parete</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Disattivato</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Anteriore</translation>
    </message>
    <message>
        <source>Main Back</source>
        <translation>Posteriore principale</translation>
    </message>
    <message>
        <source>Zone 2</source>
        <translation>Zona 2</translation>
    </message>
    <message>
        <source>Surround</source>
        <translation>Surround</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Posteriore</translation>
    </message>
    <message>
        <source>Zone 2 On Demand</source>
        <translation>Zona 2 su richiesta</translation>
    </message>
    <message>
        <source>Front Wide</source>
        <translation>Wide anteriore</translation>
    </message>
    <message>
        <source>Front (Bi-Amp)</source>
        <translation>Anteriore (Bi-Amp)</translation>
    </message>
    <message>
        <source>Height 1 Amp</source>
        <translation>Ampli altezza 1</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nessuno</translation>
    </message>
    <message>
        <source>One Sub</source>
        <translation>Un subwoofer</translation>
    </message>
    <message>
        <source>Two Mono</source>
        <translation>Due mono</translation>
    </message>
    <message>
        <source>Two Stereo</source>
        <translation>Due stereo</translation>
    </message>
    <message>
        <source>One</source>
        <translation>Uno</translation>
    </message>
    <message>
        <source>Two</source>
        <translation>Due</translation>
    </message>
    <message>
        <source>Three</source>
        <translation>Tre</translation>
    </message>
    <message>
        <source>Four</source>
        <translation>Quattro</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>Zona</translation>
    </message>
    <message>
        <source>Left and Right</source>
        <translation>Sinistro e destro</translation>
    </message>
    <message>
        <source>Left Only</source>
        <translation>Solo sinistro</translation>
    </message>
    <message>
        <source>Right Only</source>
        <translation>Solo destro</translation>
    </message>
    <message>
        <source>Mono Bridge</source>
        <translation>Ponte mono</translation>
    </message>
    <message>
        <source>Stereo Bridge</source>
        <translation>Ponte stereo</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Misura</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Paired</source>
        <translation>Abbinato</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Sinistro</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Destro</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unità</translation>
    </message>
    <message>
        <source>Metric</source>
        <translation>Metrico</translation>
    </message>
    <message>
        <source>Imperial</source>
        <translation>Imperiale</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Altezza</translation>
    </message>
    <message>
        <source>Height (Atmos)</source>
        <translation>Altezza (Atmos)</translation>
    </message>
    <message>
        <source>Back (No Atmos)</source>
        <translation>Posteriore (senza Atmos)</translation>
    </message>
    <message>
        <source>Front Left Distance</source>
        <translation>Distanza dell&apos;anteriore sinistro</translation>
    </message>
    <message>
        <source>Channel 1 (Speaker)</source>
        <translation>Canale 1 (diffusore)</translation>
    </message>
    <message>
        <source>Channel 2 (Speaker)</source>
        <translation>Canale 2 (diffusore)</translation>
    </message>
    <message>
        <source>Channel 1 (Sub)</source>
        <translation>Canale 1 (sub)</translation>
    </message>
    <message>
        <source>Channel 2 (Sub)</source>
        <translation>Canale 2 (sub)</translation>
    </message>
    <message>
        <source>Profile Wide Settings</source>
        <translation>Impostazioni dell&apos;intero profilo</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::string_helper::StringHelperTr</name>
    <message>
        <source>Front Left</source>
        <translation>Anteriore sinistro</translation>
    </message>
    <message>
        <source>Front Right</source>
        <translation>Anteriore destro</translation>
    </message>
    <message>
        <source>Left Wide</source>
        <translation>Wide sinistro</translation>
    </message>
    <message>
        <source>Right Wide</source>
        <translation>Wide destro</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Diffusore</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Sinistro</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Destro</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centrale</translation>
    </message>
    <message>
        <source>Surround Left</source>
        <translation>Surround sinistro</translation>
    </message>
    <message>
        <source>Surround Right</source>
        <translation>Surround destro</translation>
    </message>
    <message>
        <source>Back Left</source>
        <translation>Posteriore sinistro</translation>
    </message>
    <message>
        <source>Back Right</source>
        <translation>Posteriore destro</translation>
    </message>
    <message>
        <source>Height 1 Left</source>
        <translation>Altezza 1 sinistro</translation>
    </message>
    <message>
        <source>Height 1 Right</source>
        <translation>Altezza 1 destro</translation>
    </message>
    <message>
        <source>Height 2 Left</source>
        <translation>Altezza 2 sinistro</translation>
    </message>
    <message>
        <source>Height 2 Right</source>
        <translation>Altezza 2 destro</translation>
    </message>
    <message>
        <source>Height 3 Left</source>
        <translation>Altezza 3 sinistro</translation>
    </message>
    <message>
        <source>Height 3 Right</source>
        <translation>Altezza 3 destro</translation>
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
        <translation>Subwoofer sinistro</translation>
    </message>
    <message>
        <source>Subwoofer Right</source>
        <translation>Subwoofer destro</translation>
    </message>
    <message>
        <source>Left Woofer</source>
        <translation>Woofer sinistro</translation>
    </message>
    <message>
        <source>Right Woofer</source>
        <translation>Woofer destro</translation>
    </message>
    <message>
        <source>Tarnel T12</source>
        <translation>Tarnel T12</translation>
    </message>
    <message>
        <source>Tarnel T12 - Left</source>
        <translation>Tarnel T12 - Sinistro</translation>
    </message>
    <message>
        <source>Tarnel T12 - Right</source>
        <translation>Tarnel T12 - Destro</translation>
    </message>
    <message>
        <source>Channel 1 (Speaker)</source>
        <translation>Canale 1 (diffusore)</translation>
    </message>
    <message>
        <source>Channel 2 (Speaker)</source>
        <translation>Canale 2 (diffusore)</translation>
    </message>
    <message>
        <source>Channel 1 (Sub)</source>
        <translation>Canale 1 (sub)</translation>
    </message>
    <message>
        <source>Channel 2 (Sub)</source>
        <translation>Canale 2 (sub)</translation>
    </message>
    <message>
        <source>Fronts</source>
        <translation>Anteriori</translation>
    </message>
    <message>
        <source>Wides</source>
        <translation>Wide</translation>
    </message>
    <message>
        <source>Centers</source>
        <translation>Centrali</translation>
    </message>
    <message>
        <source>Surrounds</source>
        <translation>Surround</translation>
    </message>
    <message>
        <source>Backs</source>
        <translation>Posteriori</translation>
    </message>
    <message>
        <source>Heights 1</source>
        <translation>Altezza 1</translation>
    </message>
    <message>
        <source>Heights 2</source>
        <translation>Altezza 2</translation>
    </message>
    <message>
        <source>Heights 3</source>
        <translation>Altezza 3</translation>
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
        <translation>Altezza 2</translation>
    </message>
    <message>
        <source>1st</source>
        <translation>1º</translation>
    </message>
    <message>
        <source>2nd</source>
        <translation>2º</translation>
    </message>
    <message>
        <source>3rd</source>
        <translation>3º</translation>
    </message>
    <message>
        <source>4th</source>
        <translation>4º</translation>
    </message>
    <message>
        <source>5th</source>
        <translation>5º</translation>
    </message>
    <message>
        <source>6th</source>
        <translation>6º</translation>
    </message>
    <message>
        <source>7th</source>
        <translation>7º</translation>
    </message>
    <message>
        <source>8th</source>
        <translation>8º</translation>
    </message>
    <message>
        <source>9th</source>
        <translation>9º</translation>
    </message>
    <message>
        <source>10th</source>
        <translation>10º</translation>
    </message>
    <message>
        <source>11th</source>
        <translation>11º</translation>
    </message>
    <message>
        <source>12th</source>
        <translation>12º</translation>
    </message>
    <message>
        <source>13th</source>
        <translation>13º</translation>
    </message>
    <message>
        <source>14th</source>
        <translation>14º</translation>
    </message>
    <message>
        <source>15th</source>
        <translation>15º</translation>
    </message>
    <message>
        <source>16th</source>
        <translation>16º</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>Piatto</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Piccolo</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posizione</translation>
    </message>
    <message>
        <source>Profile %1</source>
        <translation>Profilo %1</translation>
    </message>
</context>
</TS>
