<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en_US">
<context>
    <name>AdjustTargetsTr</name>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>Plano</translation>
    </message>
    <message>
        <source>%1k</source>
        <translation>%1k</translation>
    </message>
    <message>
        <source>Subwoofer Crossover Frequency
(or Low-Frequency Extension)</source>
        <translation>Frecuencia de cruce del subwoofer
(o extensión en baja frecuencia)</translation>
    </message>
    <message>
        <source>High-Frequency Extension</source>
        <translation>Extensión en alta frecuencia</translation>
    </message>
    <message>
        <source>Crossover Slope</source>
        <translation>Pendiente de cruce</translation>
    </message>
    <message>
        <source>High-Pass Slope</source>
        <translation>Pendiente del paso alto</translation>
    </message>
    <message>
        <source>Low-Pass Q Factor</source>
        <translation>Factor Q del paso bajo</translation>
    </message>
    <message>
        <source>High-Pass Frequency (Hz)</source>
        <translation>Frecuencia del paso alto (Hz)</translation>
    </message>
    <message>
        <source>Minimum Correction
Frequency (Hz)</source>
        <translation>Frecuencia mínima
de corrección (Hz)</translation>
    </message>
    <message>
        <source>Room Gain (dB)</source>
        <translation>Ganancia de sala (dB)</translation>
    </message>
    <message>
        <source>Room Gain Center Frequency (Hz)</source>
        <translation>Frecuencia central de la ganancia de sala (Hz)</translation>
    </message>
    <message>
        <source>Bass Boost (dB)</source>
        <translation>Refuerzo de graves (dB)</translation>
    </message>
    <message>
        <source>Bass Boost Center Frequency (Hz)</source>
        <translation>Frecuencia central del refuerzo de graves (Hz)</translation>
    </message>
    <message>
        <source>Tilt Level (dB)</source>
        <translation>Nivel de inclinación (dB)</translation>
    </message>
    <message>
        <source>Tilt Start Frequency (Hz)</source>
        <translation>Frecuencia inicial de la inclinación (Hz)</translation>
    </message>
    <message>
        <source>Reset graph zoom</source>
        <translation>Restablecer el zoom del gráfico</translation>
    </message>
    <message>
        <source>Zoom in graph</source>
        <translation>Acercar el gráfico</translation>
    </message>
    <message>
        <source>Zoom out graph</source>
        <translation>Alejar el gráfico</translation>
    </message>
    <message>
        <source>Profile Wide Settings</source>
        <translation>Ajustes de todo el perfil</translation>
    </message>
    <message>
        <source>Auto-detect (system wide target)</source>
        <translation>Detección automática (objetivo de todo el sistema)</translation>
    </message>
    <message>
        <source>Autodetect</source>
        <translation>Autodetectar</translation>
    </message>
</context>
<context>
    <name>AlreadyRunning</name>
    <message>
        <source>ZOV Solvane is already running</source>
        <translation>ZOV Solvane ya se está ejecutando</translation>
    </message>
    <message>
        <source>The file was handed to the window that is already open:
%1</source>
        <translation>El archivo se ha pasado a la ventana que ya está abierta:
%1</translation>
    </message>
    <message>
        <source>The file was not opened. Open it in the window that is already open, with File &gt; Open:
%1</source>
        <translation>El archivo no se ha abierto. Ábralo en la ventana que ya está abierta, con Archivo &gt; Abrir:
%1</translation>
    </message>
    <message>
        <source>Only one copy of ZOV Solvane can run with the same settings. Go on in the window that is already open.</source>
        <translation>Solo puede ejecutarse una copia de ZOV Solvane con los mismos ajustes. Continúe en la ventana que ya está abierta.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>The window that is already open is closing. The file opens in a new window once it has closed:
%1</source>
        <translation>La ventana que ya está abierta se está cerrando. El archivo se abrirá en una ventana nueva cuando se haya cerrado:
%1</translation>
    </message>
    <message>
        <source>The window that is already open is closing. ZOV Solvane starts again once it has closed.</source>
        <translation>La ventana que ya está abierta se está cerrando. ZOV Solvane se iniciará de nuevo cuando se haya cerrado.</translation>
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
        <translation>Bienvenido a ZOV Solvane</translation>
    </message>
    <message>
        <source>ZOV Solvane measures your room and corrects how your speakers sound in it. The Wizard mode guides you through every step; the Professional mode lets you choose each step and setting yourself.</source>
        <translation>ZOV Solvane mide su sala y corrige cómo suenan en ella sus altavoces. El modo Asistente le guía paso a paso; el modo Profesional le permite elegir usted mismo cada paso y cada ajuste.</translation>
    </message>
</context>
<context>
    <name>Calculate</name>
    <message>
        <source>Please wait while calculating</source>
        <translation>Espere mientras se realiza el cálculo</translation>
    </message>
</context>
<context>
    <name>CardHeader</name>
    <message>
        <source>%1 menu</source>
        <translation>Menú de %1</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menú</translation>
    </message>
</context>
<context>
    <name>Configuration</name>
    <message>
        <source>Configuration</source>
        <translation>Configuración</translation>
    </message>
</context>
<context>
    <name>Connecting</name>
    <message>
        <source>Passcode</source>
        <translation>Código de acceso</translation>
    </message>
    <message>
        <source>Please enter your passcode</source>
        <translation>Introduzca su código de acceso</translation>
    </message>
    <message>
        <source>Enter a passcode</source>
        <translation>Introduzca un código de acceso</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>CurveViewer</name>
    <message>
        <source>Curve Viewer</source>
        <translation>Visor de curvas</translation>
    </message>
</context>
<context>
    <name>CurveViewerTr</name>
    <message>
        <source>Profile</source>
        <translation>Perfil</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Altavoz</translation>
    </message>
</context>
<context>
    <name>CustomGridView</name>
    <message>
        <source>Zoom out</source>
        <translation>Alejar</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Acercar</translation>
    </message>
</context>
<context>
    <name>DataTerminal</name>
    <message>
        <source>Data Terminal</source>
        <translation>Terminal de datos</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Comando</translation>
    </message>
    <message>
        <source>Received</source>
        <translation>Recibido</translation>
    </message>
</context>
<context>
    <name>Discovery</name>
    <message>
        <source>Launch ZOV</source>
        <translation>Iniciar ZOV</translation>
    </message>
</context>
<context>
    <name>DiscoveryColumn</name>
    <message>
        <source>Choose a device</source>
        <translation>Elija un dispositivo</translation>
    </message>
    <message>
        <source>Searching for devices</source>
        <translation>Buscando dispositivos</translation>
    </message>
</context>
<context>
    <name>ExportPDF</name>
    <message>
        <source>Please choose an export location</source>
        <translation>Elija una ubicación para la exportación</translation>
    </message>
    <message>
        <source>PDF files %1</source>
        <translation>Archivos PDF %1</translation>
    </message>
    <message>
        <source>Export to PDF</source>
        <translation>Exportar a PDF</translation>
    </message>
    <message>
        <source>Please wait while exporting PDF</source>
        <translation>Espere mientras se exporta el PDF</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdate</name>
    <message>
        <source>Firmware Update</source>
        <translation>Actualización de firmware</translation>
    </message>
    <message>
        <source>Current version: %1</source>
        <translation>Versión actual: %1</translation>
    </message>
    <message>
        <source>Select the update file for the %1</source>
        <translation>Seleccione el archivo de actualización para %1</translation>
    </message>
    <message>
        <source>Firmware update files %1</source>
        <translation>Archivos de actualización de firmware %1</translation>
    </message>
</context>
<context>
    <name>Graph</name>
    <message>
        <source>Graph</source>
        <translation>Gráfico</translation>
    </message>
    <message>
        <source>Turn the mouse wheel over the graph to zoom it, drag it to move it, right-click to reset it.</source>
        <translation>Gire la rueda del ratón sobre el gráfico para ampliarlo, arrástrelo para moverlo y haga clic con el botón derecho para restablecerlo.</translation>
    </message>
    <message>
        <source>Drag the graph to move it, right-click to reset it.</source>
        <translation>Arrastre el gráfico para moverlo y haga clic con el botón derecho para restablecerlo.</translation>
    </message>
    <message>
        <source>Curves: %1.</source>
        <translation>Curvas: %1.</translation>
    </message>
    <message>
        <source>No curves.</source>
        <translation>Sin curvas.</translation>
    </message>
    <message>
        <source>%1 to %2 Hz, %3 to %4 dB.</source>
        <translation>%1 a %2 Hz, %3 a %4 dB.</translation>
    </message>
</context>
<context>
    <name>HeaderAdvanced</name>
    <message>
        <source>Select a profile to review:</source>
        <translation>Seleccione un perfil para revisar:</translation>
    </message>
    <message>
        <source>Select Profile to Adjust:</source>
        <translation>Seleccione el perfil que desea ajustar:</translation>
    </message>
    <message>
        <source>Select a Measurement:</source>
        <translation>Seleccione una medición:</translation>
    </message>
</context>
<context>
    <name>HeaderBasic</name>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
</context>
<context>
    <name>HeaderMain</name>
    <message>
        <source>Home</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Current step</source>
        <translation>Paso actual</translation>
    </message>
</context>
<context>
    <name>HeaderRowArrows</name>
    <message>
        <source>Current step</source>
        <translation>Paso actual</translation>
    </message>
</context>
<context>
    <name>InfoButton</name>
    <message>
        <source>About %1</source>
        <translation>Información sobre %1</translation>
    </message>
</context>
<context>
    <name>Launch</name>
    <message>
        <source>Welcome to ZOV Solvane</source>
        <translation>Bienvenido a ZOV Solvane</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Archivos recientes</translation>
    </message>
    <message>
        <source>No recent files</source>
        <translation>No hay archivos recientes</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>Quitar %1</translation>
    </message>
</context>
<context>
    <name>Levels</name>
    <message>
        <source>Levels</source>
        <translation>Niveles</translation>
    </message>
</context>
<context>
    <name>LevelsTr</name>
    <message>
        <source>Metric</source>
        <translation>Métrico</translation>
    </message>
    <message>
        <source>Imperial</source>
        <translation>Imperial</translation>
    </message>
    <message>
        <source>Auto-detect (system wide target and all channels)</source>
        <translation>Detección automática (objetivo de todo el sistema y todos los canales)</translation>
    </message>
    <message>
        <source>Phase Frequency</source>
        <translation>Frecuencia de fase</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Fase</translation>
    </message>
    <message>
        <source>Profile Wide Settings</source>
        <translation>Ajustes de todo el perfil</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Nivel</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unidades</translation>
    </message>
    <message>
        <source>Auto-detect (system wide level)</source>
        <translation>Detección automática (nivel de todo el sistema)</translation>
    </message>
    <message>
        <source>Auto-detect (system wide level and all channels)</source>
        <translation>Detección automática (nivel de todo el sistema y todos los canales)</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distancia</translation>
    </message>
    <message>
        <source>Autodetect</source>
        <translation>Autodetectar</translation>
    </message>
</context>
<context>
    <name>ListRowPill</name>
    <message>
        <source> (required)</source>
        <translation> (obligatorio)</translation>
    </message>
</context>
<context>
    <name>ListViewDevices</name>
    <message>
        <source>Serial number %1</source>
        <translation>Número de serie %1</translation>
    </message>
</context>
<context>
    <name>ListViewDynamic</name>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
</context>
<context>
    <name>Measure</name>
    <message>
        <source>Measure</source>
        <translation>Medición</translation>
    </message>
</context>
<context>
    <name>MeasurementReview</name>
    <message>
        <source>Measurement Review</source>
        <translation>Revisión de mediciones</translation>
    </message>
</context>
<context>
    <name>MicrophoneSelection</name>
    <message>
        <source>Microphone Selection</source>
        <translation>Selección de micrófono</translation>
    </message>
    <message>
        <source>Select a microphone</source>
        <translation>Seleccione un micrófono</translation>
    </message>
    <message>
        <source>Refresh Mics</source>
        <translation>Actualizar micros</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Seleccionar</translation>
    </message>
    <message>
        <source>Microphone not found. Please check that an ZOV compatible  microphone is connected to your computer using a USB cable and press &apos;Refresh Mics&apos;.</source>
        <translation>No se ha encontrado ningún micrófono. Compruebe que hay un micrófono compatible con ZOV conectado al ordenador mediante un cable USB y pulse «Actualizar micros».</translation>
    </message>
    <message>
        <source>Select a serial number that matches the serial number found on the microphone</source>
        <translation>Seleccione el número de serie que coincida con el que figura en el micrófono</translation>
    </message>
    <message>
        <source>No serial numbers found. Try and submit a serial number below.</source>
        <translation>No se han encontrado números de serie. Pruebe a introducir un número de serie a continuación.</translation>
    </message>
    <message>
        <source>If ZOV does not display the serial number of your ZOV compatible microphone, enter it below to download your calibration file or browse for an existing calibration file (%1).</source>
        <translation>Si ZOV no muestra el número de serie de su micrófono compatible con ZOV, introdúzcalo a continuación para descargar su archivo de calibración, o busque un archivo de calibración existente (%1).</translation>
    </message>
    <message>
        <source>Enter a 6 digit serial number</source>
        <translation>Introduzca un número de serie de 6 dígitos</translation>
    </message>
    <message>
        <source>Web Download</source>
        <translation>Descarga web</translation>
    </message>
    <message>
        <source>Use this link to download a calibration file if the automatic download button on this page is not working correctly.</source>
        <translation>Use este enlace para descargar un archivo de calibración si el botón de descarga automática de esta página no funciona correctamente.</translation>
    </message>
    <message>
        <source>Please choose a calibration file to open</source>
        <translation>Elija el archivo de calibración que desea abrir</translation>
    </message>
    <message>
        <source>Calibration files %1</source>
        <translation>Archivos de calibración %1</translation>
    </message>
    <message>
        <source>Select %1</source>
        <translation>Seleccionar %1</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Seleccionado</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>Eliminar %1</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Número de serie</translation>
    </message>
    <message>
        <source>Reading the calibration files on this computer…</source>
        <translation>Leyendo los archivos de calibración de este equipo…</translation>
    </message>
    <message>
        <source>The calibration files on this computer could not be read. Enter the serial number below to download its file again, or browse for a calibration file.</source>
        <translation>No se pudieron leer los archivos de calibración de este equipo. Introduzca abajo el número de serie para descargar de nuevo su archivo, o busque un archivo de calibración.</translation>
    </message>
    <message>
        <source>Being removed</source>
        <translation>Eliminándose</translation>
    </message>
</context>
<context>
    <name>OpenFile</name>
    <message>
        <source>Opening File</source>
        <translation>Abriendo archivo</translation>
    </message>
    <message>
        <source>Please wait while opening the file</source>
        <translation>Espere mientras se abre el archivo</translation>
    </message>
</context>
<context>
    <name>PageScrollBar</name>
    <message>
        <source>Horizontal scroll bar</source>
        <translation>Barra de desplazamiento horizontal</translation>
    </message>
    <message>
        <source>Vertical scroll bar</source>
        <translation>Barra de desplazamiento vertical</translation>
    </message>
</context>
<context>
    <name>PairingTool</name>
    <message>
        <source>Pairing Tool</source>
        <translation>Herramienta de emparejamiento</translation>
    </message>
</context>
<context>
    <name>PhaseAdjust</name>
    <message>
        <source>Automatic Phase Adjustment</source>
        <translation>Ajuste automático de fase</translation>
    </message>
</context>
<context>
    <name>PopupWindow</name>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>Preferences</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>Changes will take effect after application restart</source>
        <translation>Los cambios se aplicarán al reiniciar la aplicación</translation>
    </message>
</context>
<context>
    <name>PreferencesTr</name>
    <message>
        <source>Auto Mode</source>
        <translation>Modo automático</translation>
    </message>
    <message>
        <source>Professional Mode</source>
        <translation>Modo profesional</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Inglés</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Chino</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Alemán</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Francés</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italiano</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japonés</translation>
    </message>
    <message>
        <source>ZOV Mode</source>
        <translation>Modo de ZOV</translation>
    </message>
    <message>
        <source>Please choose a mode:
· Auto Mode keeps ZOV simple, freeing you from complex settings or adjustments.
· Professional Mode gives you full control over ZOV. You can set levels and crossover points, adjust low-pass frequencies, maximum and minimum correction frequencies, configure and name multiple measurement sets and speaker profiles, and much more.</source>
        <translation>Elija un modo:
· El modo automático mantiene ZOV sencillo y le evita ajustes o configuraciones complejas.
· El modo profesional le da control total sobre ZOV. Puede establecer niveles y puntos de cruce, ajustar las frecuencias de paso bajo y las frecuencias máxima y mínima de corrección, configurar y dar nombre a varios conjuntos de mediciones y perfiles de altavoces, y mucho más.</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Idiomas</translation>
    </message>
    <message>
        <source>Choose your desired language. The application must be restarted for language changes to take effect.</source>
        <translation>Elija el idioma que desee. Para que el cambio de idioma se aplique, debe reiniciar la aplicación.</translation>
    </message>
    <message>
        <source>Maximum Correction
Frequency (Hz)</source>
        <translation>Frecuencia máxima
de corrección (Hz)</translation>
    </message>
</context>
<context>
    <name>QuickMeasure</name>
    <message>
        <source>Quick Measure</source>
        <translation>Medición rápida</translation>
    </message>
    <message>
        <source>Apply Processing</source>
        <translation>Aplicar procesamiento</translation>
    </message>
    <message>
        <source>Level: %1 db SPL</source>
        <translation>Nivel: %1 dB SPL</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Perfil</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Altavoz</translation>
    </message>
</context>
<context>
    <name>ReconnectingTo</name>
    <message>
        <source>Select a %1 %2 Device to Continue</source>
        <translation>Seleccione un dispositivo %1 %2 para continuar</translation>
    </message>
    <message>
        <source>Please choose a %1 %2 device from the column on the left to reconnect to. If no devices have been discovered, check to make sure your computer is on the same network as your ZOV compatible devcies or that an ZOV compatible device is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.</source>
        <translation>Elija en la columna de la izquierda el dispositivo %1 %2 al que desea volver a conectarse. Si no se ha detectado ningún dispositivo, compruebe que el ordenador está en la misma red que sus dispositivos compatibles con ZOV o que hay un dispositivo compatible con ZOV conectado al ordenador mediante un cable USB. Asegúrese de que los dispositivos están enchufados y encendidos.</translation>
    </message>
</context>
<context>
    <name>ReleaseNotes</name>
    <message>
        <source>ZOV Solvane - release notes</source>
        <translation>ZOV Solvane - notas de la versión</translation>
    </message>
    <message>
        <source>ZOV Solvane %1</source>
        <translation>ZOV Solvane %1</translation>
    </message>
    <message>
        <source>- First Linux release.</source>
        <translation>- Primera versión para Linux.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>ResetEqualization</name>
    <message>
        <source>Reset Equalization</source>
        <translation>Restablecer ecualización</translation>
    </message>
</context>
<context>
    <name>Review</name>
    <message>
        <source>Review</source>
        <translation>Revisión</translation>
    </message>
    <message>
        <source>Summary &amp; Upload</source>
        <translation>Resumen y carga</translation>
    </message>
    <message>
        <source>Thank you for using Corvith Room Correction (ZOV). If your measurements are complete, you may upload results to your device. Furthermore, you can view your measurement and correction curves or save a PDF of your measurement and correction curves to easily reference at a later time.</source>
        <translation>Gracias por usar Corvith Room Correction (ZOV). Si sus mediciones están completas, puede cargar los resultados en su dispositivo. Además, puede ver sus curvas de medición y de corrección o guardarlas en un PDF para consultarlas fácilmente más adelante.</translation>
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
        <translation>Sala</translation>
    </message>
    <message>
        <source>Speaker being measured: %1</source>
        <translation>Altavoz en medición: %1</translation>
    </message>
    <message>
        <source>Position %1 of %2</source>
        <translation>Posición %1 de %2</translation>
    </message>
    <message>
        <source>Position %1, being measured</source>
        <translation>Posición %1, en medición</translation>
    </message>
    <message>
        <source>Position %1</source>
        <translation>Posición %1</translation>
    </message>
    <message>
        <source>%1, being measured</source>
        <translation>%1, en medición</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Central</translation>
    </message>
    <message>
        <source>Subwoofer Left</source>
        <translation>Subwoofer izquierdo</translation>
    </message>
    <message>
        <source>Subwoofer Right</source>
        <translation>Subwoofer derecho</translation>
    </message>
    <message>
        <source>Front Left</source>
        <translation>Delantero izquierdo</translation>
    </message>
    <message>
        <source>Front Right</source>
        <translation>Delantero derecho</translation>
    </message>
    <message>
        <source>Surround Left</source>
        <translation>Surround izquierdo</translation>
    </message>
    <message>
        <source>Surround Right</source>
        <translation>Surround derecho</translation>
    </message>
    <message>
        <source>Surround Left Shifted</source>
        <translation>Surround desplazado izquierdo</translation>
    </message>
    <message>
        <source>Surround Right Shifted</source>
        <translation>Surround desplazado derecho</translation>
    </message>
    <message>
        <source>Back Left</source>
        <translation>Trasero izquierdo</translation>
    </message>
    <message>
        <source>Back Right</source>
        <translation>Trasero derecho</translation>
    </message>
    <message>
        <source>Height Front Left</source>
        <translation>Altura delantero izquierdo</translation>
    </message>
    <message>
        <source>Height Front Right</source>
        <translation>Altura delantero derecho</translation>
    </message>
    <message>
        <source>Height Surround Left</source>
        <translation>Altura surround izquierdo</translation>
    </message>
    <message>
        <source>Height Surround Right</source>
        <translation>Altura surround derecho</translation>
    </message>
    <message>
        <source>Height Surround Left Shifted</source>
        <translation>Altura surround desplazado izquierdo</translation>
    </message>
    <message>
        <source>Height Surround Right Shifted</source>
        <translation>Altura surround desplazado derecho</translation>
    </message>
    <message>
        <source>Height Back Left</source>
        <translation>Altura trasero izquierdo</translation>
    </message>
    <message>
        <source>Height Back Right</source>
        <translation>Altura trasero derecho</translation>
    </message>
    <message>
        <source>Top Front Left</source>
        <translation>Techo delantero izquierdo</translation>
    </message>
    <message>
        <source>Top Front Right</source>
        <translation>Techo delantero derecho</translation>
    </message>
    <message>
        <source>Top Middle Left</source>
        <translation>Techo central izquierdo</translation>
    </message>
    <message>
        <source>Top Middle Right</source>
        <translation>Techo central derecho</translation>
    </message>
    <message>
        <source>Top Rear Left</source>
        <translation>Techo trasero izquierdo</translation>
    </message>
    <message>
        <source>Top Rear Right</source>
        <translation>Techo trasero derecho</translation>
    </message>
    <message>
        <source>Wall Front Left</source>
        <translation>Pared delantero izquierdo</translation>
    </message>
    <message>
        <source>Wall Front Right</source>
        <translation>Pared delantero derecho</translation>
    </message>
    <message>
        <source>Wall Back Left</source>
        <translation>Pared trasero izquierdo</translation>
    </message>
    <message>
        <source>Wall Back Right</source>
        <translation>Pared trasero derecho</translation>
    </message>
    <message>
        <source>Front Wide Left</source>
        <translation>Ancho izquierdo</translation>
    </message>
    <message>
        <source>Front Wide Right</source>
        <translation>Ancho derecho</translation>
    </message>
    <message>
        <source>Subwoofer Back Left</source>
        <translation>Subwoofer trasero izquierdo</translation>
    </message>
    <message>
        <source>Subwoofer Back Right</source>
        <translation>Subwoofer trasero derecho</translation>
    </message>
</context>
<context>
    <name>Slider</name>
    <message>
        <source>Decrease %1</source>
        <translation>Disminuir %1</translation>
    </message>
    <message>
        <source>Increase %1</source>
        <translation>Aumentar %1</translation>
    </message>
</context>
<context>
    <name>SpeakerEnables</name>
    <message>
        <source>Speaker Selection</source>
        <translation>Selección de altavoces</translation>
    </message>
</context>
<context>
    <name>SpeakerProfile</name>
    <message>
        <source>Speaker Profile</source>
        <translation>Perfil de altavoces</translation>
    </message>
</context>
<context>
    <name>SpeakerProfilesTr</name>
    <message>
        <source>Enable</source>
        <translation>Activar</translation>
    </message>
    <message>
        <source>Measurements</source>
        <translation>Mediciones</translation>
    </message>
</context>
<context>
    <name>SupportedDevices</name>
    <message>
        <source>Supported Devices</source>
        <translation>Dispositivos compatibles</translation>
    </message>
    <message>
        <source>Please select a brand from the list above.</source>
        <translation>Seleccione una marca de la lista anterior.</translation>
    </message>
</context>
<context>
    <name>Targets</name>
    <message>
        <source>Targets</source>
        <translation>Objetivos</translation>
    </message>
</context>
<context>
    <name>Upload</name>
    <message>
        <source>Uploading to</source>
        <translation>Cargando en</translation>
    </message>
    <message>
        <source>Uploaded to</source>
        <translation>Cargado en</translation>
    </message>
    <message>
        <source>%1% Completed</source>
        <translation>%1 % completado</translation>
    </message>
    <message>
        <source>Upload Complete</source>
        <translation>Carga completada</translation>
    </message>
    <message>
        <source>Not uploaded to</source>
        <translation>No cargado en</translation>
    </message>
    <message>
        <source>Upload Stopped</source>
        <translation>Carga detenida</translation>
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
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Buscar actualizaciones</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Herramientas</translation>
    </message>
    <message>
        <source>Data Terminal</source>
        <translation>Terminal de datos</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Supported Devices</source>
        <translation>Dispositivos compatibles</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Sitio web</translation>
    </message>
    <message>
        <source>Product Support</source>
        <translation>Soporte técnico</translation>
    </message>
    <message>
        <source>Send Feedback</source>
        <translation>Enviar comentarios</translation>
    </message>
    <message>
        <source>Social Media</source>
        <translation>Redes sociales</translation>
    </message>
    <message>
        <source>Please choose a file to open</source>
        <translation>Elija el archivo que desea abrir</translation>
    </message>
    <message>
        <source>ZOV3 files %1</source>
        <translation>Archivos ZOV3 %1</translation>
    </message>
    <message>
        <source>Please choose a directory to save to</source>
        <translation>Elija la carpeta donde desea guardar</translation>
    </message>
    <message>
        <source>Third-Party Licenses</source>
        <translation>Licencias de terceros</translation>
    </message>
    <message>
        <source>ZOV Solvane uses the following libraries under their own licences:</source>
        <translation>ZOV Solvane usa las siguientes bibliotecas conforme a sus propias licencias:</translation>
    </message>
    <message>
        <source>ZOV</source>
        <translation>ZOV</translation>
    </message>
    <message>
        <source>Saving…</source>
        <translation>Guardando…</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>Barra de menús</translation>
    </message>
    <message>
        <source>The list of libraries could not be read.</source>
        <translation>No se pudo leer la lista de bibliotecas.</translation>
    </message>
    <message>
        <source>Reading the list of libraries…</source>
        <translation>Leyendo la lista de bibliotecas…</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::CurveViewerTr</name>
    <message>
        <source>Profile</source>
        <translation>Perfil</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Altavoz</translation>
    </message>
    <message>
        <source>Show All Positions (unaltered)</source>
        <translation>Mostrar todas las posiciones (sin modificar)</translation>
    </message>
    <message>
        <source>Show Combined (unaltered)</source>
        <translation>Mostrar combinada (sin modificar)</translation>
    </message>
    <message>
        <source>Show Combined (with level adjustment)</source>
        <translation>Mostrar combinada (con ajuste de nivel)</translation>
    </message>
    <message>
        <source>Show Combined (with bass management &amp; level adjustment)</source>
        <translation>Mostrar combinada (con gestión de graves y ajuste de nivel)</translation>
    </message>
    <message>
        <source>Show Target Curve</source>
        <translation>Mostrar curva objetivo</translation>
    </message>
    <message>
        <source>Show Corrected Curve</source>
        <translation>Mostrar curva corregida</translation>
    </message>
    <message>
        <source>Show ZOV Adjustment</source>
        <translation>Mostrar ajuste ZOV</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::FileErrorTr</name>
    <message>
        <source>The disk is full.</source>
        <translation>El disco está lleno.</translation>
    </message>
    <message>
        <source>Your share of the disk is used up.</source>
        <translation>Se ha agotado su cuota del disco.</translation>
    </message>
    <message>
        <source>The file is larger than the system allows.</source>
        <translation>El archivo es más grande de lo que permite el sistema.</translation>
    </message>
    <message>
        <source>You are not allowed to write in this folder.</source>
        <translation>No tiene permiso para escribir en esta carpeta.</translation>
    </message>
    <message>
        <source>The disk can only be read.</source>
        <translation>El disco solo se puede leer.</translation>
    </message>
    <message>
        <source>The folder does not exist.</source>
        <translation>La carpeta no existe.</translation>
    </message>
    <message>
        <source>The name is too long.</source>
        <translation>El nombre es demasiado largo.</translation>
    </message>
    <message>
        <source>A folder has this name.</source>
        <translation>Una carpeta tiene este nombre.</translation>
    </message>
    <message>
        <source>The disk reported an error while writing.</source>
        <translation>El disco informó de un error al escribir.</translation>
    </message>
    <message>
        <source>The system reported: %1</source>
        <translation>El sistema informó: %1</translation>
    </message>
    <message>
        <source>The file is read-only.</source>
        <translation>El archivo es de solo lectura.</translation>
    </message>
    <message>
        <source>Another program is saving this file: it was not changed. Save again once that save has ended.</source>
        <translation>Otro programa está guardando este archivo: no se ha modificado. Vuelva a guardar cuando ese guardado haya terminado.</translation>
    </message>
    <message>
        <source>Another program wrote this file while it was saved: it may not hold your work. Save again.</source>
        <translation>Otro programa escribió este archivo mientras se guardaba: puede que no contenga su trabajo. Vuelva a guardar.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::LegendTr</name>
    <message>
        <source>Measurement</source>
        <translation>Medición</translation>
    </message>
    <message>
        <source>Bass Managed Measurement</source>
        <translation>Medición con gestión de graves</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Objetivo</translation>
    </message>
    <message>
        <source>Combined Measurement</source>
        <translation>Medición combinada</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>EQ Curve</source>
        <translation>Curva de ecualización</translation>
    </message>
    <message>
        <source>Measurement %1</source>
        <translation>Medición %1</translation>
    </message>
    <message>
        <source>Bass Managed Measurement %1</source>
        <translation>Medición con gestión de graves %1</translation>
    </message>
    <message>
        <source>%1 Target</source>
        <translation>Objetivo %1</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::PdfTr</name>
    <message>
        <source>Show Title Page</source>
        <translation>Mostrar portada</translation>
    </message>
    <message>
        <source>Show Graph(s)</source>
        <translation>Mostrar gráfico(s)</translation>
    </message>
    <message>
        <source>Show Speaker Profile Settings</source>
        <translation>Mostrar ajustes del perfil de altavoces</translation>
    </message>
    <message>
        <source>Show Speaker Enabled Settings</source>
        <translation>Mostrar altavoces activados</translation>
    </message>
    <message>
        <source>Show Level Settings</source>
        <translation>Mostrar ajustes de nivel</translation>
    </message>
    <message>
        <source>Show Target Settings</source>
        <translation>Mostrar ajustes del objetivo</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::PreferencesTr</name>
    <message>
        <source>ZOV Mode</source>
        <translation>Modo de ZOV</translation>
    </message>
    <message>
        <source>Please choose a mode:
· Auto Mode keeps ZOV simple, freeing you from complex settings or adjustments.
· Professional Mode gives you full control over ZOV. You can set levels and crossover points, adjust low-pass frequencies, maximum and minimum correction frequencies, configure and name multiple measurement sets and speaker profiles, and much more.</source>
        <translation>Elija un modo:
· El modo automático mantiene ZOV sencillo y le evita ajustes o configuraciones complejas.
· El modo profesional le da control total sobre ZOV. Puede establecer niveles y puntos de cruce, ajustar las frecuencias de paso bajo y las frecuencias máxima y mínima de corrección, configurar y dar nombre a varios conjuntos de mediciones y perfiles de altavoces, y mucho más.</translation>
    </message>
    <message>
        <source>Demo Mode</source>
        <translation>Modo de demostración</translation>
    </message>
    <message>
        <source>Enable demo mode which allows connections to demonstration devices. The application must be restarted for this change to take effect.</source>
        <translation>Active el modo de demostración para permitir conexiones con dispositivos de demostración. Para que este cambio se aplique, debe reiniciar la aplicación.</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Idiomas</translation>
    </message>
    <message>
        <source>Choose your desired language. The application must be restarted for language changes to take effect.</source>
        <translation>Elija el idioma que desee. Para que el cambio de idioma se aplique, debe reiniciar la aplicación.</translation>
    </message>
    <message>
        <source>Analytics</source>
        <translation>Análisis de uso</translation>
    </message>
    <message>
        <source>Enable analytics to improve future versions of ZOV Solvane.</source>
        <translation>Active el análisis de uso para ayudar a mejorar futuras versiones de ZOV Solvane.</translation>
    </message>
    <message>
        <source>Beta Update</source>
        <translation>Actualizaciones beta</translation>
    </message>
    <message>
        <source>Enable Beta Update to be notified of new beta versions of the application. Leave this setting off for notifications of more stable versions of the application.</source>
        <translation>Active Actualizaciones beta para recibir avisos de nuevas versiones beta de la aplicación. Deje este ajuste desactivado para recibir avisos solo de las versiones más estables.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::QPITextbox</name>
    <message>
        <source>Enter a value</source>
        <translation>Introduzca un valor</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::RemeasureTr</name>
    <message>
        <source>Remeasure</source>
        <translation>Volver a medir</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::SpeakerProfilesTr</name>
    <message>
        <source>Rename: </source>
        <translation>Cambiar nombre: </translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::back_end</name>
    <message>
        <source>Unable to Check for Updates</source>
        <translation>No se pueden buscar actualizaciones</translation>
    </message>
    <message>
        <source>Unable to check for updates. Please check your network connection or try again at a later time.</source>
        <translation>No se pueden buscar actualizaciones. Compruebe la conexión de red o vuelva a intentarlo más tarde.</translation>
    </message>
    <message>
        <source>ZOV Solvane Beta is up-to-date</source>
        <translation>ZOV Solvane Beta está actualizado</translation>
    </message>
    <message>
        <source>You have the latest version of ZOV Solvane Beta, %1</source>
        <translation>Tiene la versión más reciente de ZOV Solvane Beta, la %1</translation>
    </message>
    <message>
        <source>ZOV Solvane is up-to-date</source>
        <translation>ZOV Solvane está actualizado</translation>
    </message>
    <message>
        <source>You have the latest version of ZOV Solvane, %1</source>
        <translation>Tiene la versión más reciente de ZOV Solvane, la %1</translation>
    </message>
    <message>
        <source>Unable to check for updates because an error occured. Please report this error.</source>
        <translation>No se pueden buscar actualizaciones porque se ha producido un error. Informe de este error.</translation>
    </message>
    <message>
        <source>Autosave exists</source>
        <translation>Existe un guardado automático</translation>
    </message>
    <message>
        <source>Save or discard progress?</source>
        <translation>¿Desea guardar o descartar el progreso?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Descartar</translation>
    </message>
    <message>
        <source>Unable to save</source>
        <translation>No se puede guardar</translation>
    </message>
    <message>
        <source>Error: Unable to save file</source>
        <translation>Error: no se puede guardar el archivo</translation>
    </message>
    <message>
        <source>Opening a new file</source>
        <translation>Apertura de un archivo nuevo</translation>
    </message>
    <message>
        <source>Opening a new file, would you like to save your changes?</source>
        <translation>Va a abrir un archivo nuevo. ¿Desea guardar los cambios?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Closing Application</source>
        <translation>Cierre de la aplicación</translation>
    </message>
    <message>
        <source>Would you like to save your changes?</source>
        <translation>¿Desea guardar los cambios?</translation>
    </message>
    <message>
        <source>Closing File</source>
        <translation>Cierre del archivo</translation>
    </message>
    <message>
        <source>Removing File</source>
        <translation>Quitar archivo</translation>
    </message>
    <message>
        <source>Would you like to remove the actual file source too?</source>
        <translation>¿Desea eliminar también el archivo original del disco?</translation>
    </message>
    <message>
        <source>Step in progress</source>
        <translation>Paso en curso</translation>
    </message>
    <message>
        <source>The current step is still working. Pause or cancel it first, then try again.</source>
        <translation>El paso actual todavía está en curso. Páuselo o cancélelo primero y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>Choose Save As to save your work under another name.</source>
        <translation>Elija «Guardar como» para guardar su trabajo con otro nombre.</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>ZOV Solvane cannot write its log file in the folder %1.</source>
        <translation>ZOV Solvane no puede escribir su archivo de registro en la carpeta %1.</translation>
    </message>
    <message>
        <source>The program works as usual and shows its log in the terminal only.</source>
        <translation>El programa funciona con normalidad y muestra su registro solo en el terminal.</translation>
    </message>
    <message>
        <source>Log not written</source>
        <translation>Registro no escrito</translation>
    </message>
    <message>
        <source>Your work could not be kept for recovery after a crash. It stays open: save it to a file to keep it.</source>
        <translation>No se pudo guardar su trabajo para recuperarlo tras un fallo. Sigue abierto: guárdelo en un archivo para conservarlo.</translation>
    </message>
    <message>
        <source>Unable to auto-save</source>
        <translation>No se puede guardar automáticamente</translation>
    </message>
    <message>
        <source>Device: %1
Last changed: %2
Positions measured: %3</source>
        <translation>Dispositivo: %1
Último cambio: %2
Posiciones medidas: %3</translation>
    </message>
    <message>
        <source>Recovered work unreadable</source>
        <translation>Trabajo recuperado ilegible</translation>
    </message>
    <message>
        <source>Work recovered from an earlier run cannot be read. It was kept as:

%1</source>
        <translation>El trabajo recuperado de una ejecución anterior no se puede leer. Se ha conservado como:

%1</translation>
    </message>
    <message>
        <source>The device is being written to: it is given back the settings it held before this step. The program ends as soon as that is finished.</source>
        <translation>Se está escribiendo en el dispositivo: recupera los ajustes que tenía antes de este paso. El programa se cerrará en cuanto termine.</translation>
    </message>
    <message>
        <source>The device is being written to. The program ends as soon as that is finished, so that the device is not left with a broken correction.</source>
        <translation>Se está escribiendo en el dispositivo. El programa se cerrará en cuanto termine, para que el dispositivo no quede con una corrección dañada.</translation>
    </message>
    <message>
        <source>File in use</source>
        <translation>Archivo en uso</translation>
    </message>
    <message>
        <source>This file is the program&apos;s own copy of the work in progress, kept for recovery after a crash, and cannot be opened as a document. Open a copy of it instead.

%1</source>
        <translation>Este archivo es la copia propia del programa del trabajo en curso, conservada para recuperarlo tras un fallo, y no se puede abrir como documento. Abra una copia de él.

%1</translation>
    </message>
    <message>
        <source>This file is the program&apos;s own copy of the work in progress, kept for recovery after a crash, and cannot be replaced by a document. Save your work under another name.

%1</source>
        <translation>Este archivo es la copia propia del programa del trabajo en curso, conservada para recuperarlo tras un fallo, y no se puede sustituir por un documento. Guarde su trabajo con otro nombre.

%1</translation>
    </message>
    <message>
        <source>Your work is being saved. The program ends as soon as that is finished.</source>
        <translation>Se está guardando su trabajo. El programa se cerrará en cuanto termine.</translation>
    </message>
    <message>
        <source>Your work is still being saved in the folder %1, which may have stopped answering.</source>
        <translation>Su trabajo aún se está guardando en la carpeta %1, que puede haber dejado de responder.</translation>
    </message>
    <message>
        <source>If you quit without the save, the program offers your latest work at the next start, provided its own settings folder can still be written.</source>
        <translation>Si sale sin guardar, el programa le ofrecerá su último trabajo en el próximo inicio, siempre que aún se pueda escribir en su propia carpeta de configuración.</translation>
    </message>
    <message>
        <source>If you quit without the save, the changes not yet saved are lost.</source>
        <translation>Si sale sin guardar, se perderán los cambios aún no guardados.</translation>
    </message>
    <message>
        <source>Wait</source>
        <translation>Esperar</translation>
    </message>
    <message>
        <source>Quit Without Saving</source>
        <translation>Salir sin guardar</translation>
    </message>
    <message>
        <source>This file is one the program keeps for itself, not a document, and cannot be opened.

%1</source>
        <translation>Este archivo es uno que el programa guarda para sí mismo, no un documento, y no se puede abrir.

%1</translation>
    </message>
    <message>
        <source>This file is one the program keeps for itself, and cannot be replaced by a document. Save your work under another name.

%1</source>
        <translation>Este archivo es uno que el programa guarda para sí mismo y no puede sustituirse por un documento. Guarde su trabajo con otro nombre.

%1</translation>
    </message>
    <message>
        <source>The copy of your work kept for the next start is still being written in the folder %1, which may have stopped answering. If you quit without it, the latest changes you have not saved may be lost.</source>
        <translation>La copia de su trabajo guardada para el próximo inicio aún se está escribiendo en la carpeta %1, que puede haber dejado de responder. Si sale sin ella, es posible que se pierdan los últimos cambios que no ha guardado.</translation>
    </message>
    <message>
        <source>The program&apos;s settings are still being written in the folder %1, which may have stopped answering. If you quit without them, the latest changes to the settings, such as those made in Preferences, are lost.</source>
        <translation>La configuración del programa aún se está escribiendo en la carpeta %1, que puede haber dejado de responder. Si sale sin ella, se pierden los últimos cambios de la configuración, como los hechos en Preferencias.</translation>
    </message>
    <message>
        <source>The list of recent files is still being written in the folder %1, which may have stopped answering. If you quit without it, the list may not show the files you used last.</source>
        <translation>La lista de archivos recientes aún se está escribiendo en la carpeta %1, que puede haber dejado de responder. Si sale sin ella, es posible que la lista no muestre los últimos archivos que usó.</translation>
    </message>
    <message>
        <source>Recovered work of an earlier run is still being set aside or removed in the folder %1, which may have stopped answering. If you quit without it, the next start may offer that work again.</source>
        <translation>El trabajo recuperado de una ejecución anterior aún se está apartando o eliminando en la carpeta %1, que puede haber dejado de responder. Si sale sin ello, el próximo inicio puede volver a ofrecer ese trabajo.</translation>
    </message>
    <message>
        <source>A report you asked for is still being written in the folder %1, which may have stopped answering. If you quit without it, the report is not written there.</source>
        <translation>Un informe que ha solicitado todavía se está escribiendo en la carpeta %1, que puede haber dejado de responder. Si sale sin él, el informe no se escribe allí.</translation>
    </message>
    <message>
        <source>What the simulated devices hold is still being written in the folder %1, which may have stopped answering. If you quit without it, they may not hold the latest changes at the next start.</source>
        <translation>Lo que contienen los dispositivos simulados aún se está escribiendo en la carpeta %1, que puede haber dejado de responder. Si sale sin ello, es posible que no contengan los últimos cambios en el próximo inicio.</translation>
    </message>
    <message>
        <source>If you quit without the save, the recovered work is offered again at the next start.</source>
        <translation>Si sale sin guardar, el trabajo recuperado se volverá a ofrecer en el próximo inicio.</translation>
    </message>
    <message>
        <source>An older copy of your work, kept for the next start, is still being written or removed in the folder %1, which may have stopped answering. Your work is saved; if you quit without it, the next start may offer that older copy.</source>
        <translation>Una copia anterior de su trabajo, guardada para el próximo inicio, aún se está escribiendo o eliminando en la carpeta %1, que puede haber dejado de responder. Su trabajo está guardado; si sale sin ella, el próximo inicio puede ofrecer esa copia anterior.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::back_end_base</name>
    <message>
        <source>Beta Update Available</source>
        <translation>Actualización beta disponible</translation>
    </message>
    <message>
        <source>Update Avalaible</source>
        <translation>Actualización disponible</translation>
    </message>
    <message>
        <source>There is a beta update availble for ZOV Solvane. Press &apos;Download&apos; to update from version %1 to version %2.</source>
        <translation>Hay una actualización beta disponible para ZOV Solvane. Pulse «Descargar» para actualizar de la versión %1 a la versión %2.</translation>
    </message>
    <message>
        <source>There is an update availble for ZOV Solvane. Press &apos;Download&apos; to update from version %1 to version %2.</source>
        <translation>Hay una actualización disponible para ZOV Solvane. Pulse «Descargar» para actualizar de la versión %1 a la versión %2.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::device_error_prompt</name>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>Apague y vuelva a encender el dispositivo de audio e inténtelo de nuevo</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>Se ha perdido la conexión con el dispositivo.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Update Failed.</source>
        <translation>Error en la actualización.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::pdf_controller</name>
    <message>
        <source>Speaker Profile Settings</source>
        <translation>Ajustes del perfil de altavoces</translation>
    </message>
    <message>
        <source>%2 uses %3</source>
        <translation>%2 usa %3</translation>
    </message>
    <message>
        <source>List of Speakers Enabled</source>
        <translation>Lista de altavoces activados</translation>
    </message>
    <message>
        <source>Level Settings</source>
        <translation>Ajustes de nivel</translation>
    </message>
    <message>
        <source>Profile Wide Level: %1 dB</source>
        <translation>Nivel de todo el perfil: %1 dB</translation>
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
        <translation>Ajustes del objetivo</translation>
    </message>
    <message>
        <source>Room Gain: %1 dB</source>
        <translation>Ganancia de sala: %1 dB</translation>
    </message>
    <message>
        <source>Room Gain Center Frequency: %1 Hz</source>
        <translation>Frecuencia central de la ganancia de sala: %1 Hz</translation>
    </message>
    <message>
        <source>Bass Boost: %1 dB</source>
        <translation>Refuerzo de graves: %1 dB</translation>
    </message>
    <message>
        <source>Bass Boost Center Frequency: %1 Hz</source>
        <translation>Frecuencia central del refuerzo de graves: %1 Hz</translation>
    </message>
    <message>
        <source>Tilt Level: %1 dB</source>
        <translation>Nivel de inclinación: %1 dB</translation>
    </message>
    <message>
        <source>Tilt Start Frequency: %1 Hz</source>
        <translation>Frecuencia inicial de la inclinación: %1 Hz</translation>
    </message>
    <message>
        <source>Crossover Frequency: %1 Hz</source>
        <translation>Frecuencia de cruce: %1 Hz</translation>
    </message>
    <message>
        <source>High-Pass Frequency: %1 Hz</source>
        <translation>Frecuencia del paso alto: %1 Hz</translation>
    </message>
    <message>
        <source>High-Pass Slope: %1</source>
        <translation>Pendiente del paso alto: %1</translation>
    </message>
    <message>
        <source>Minimum  Correction Frequency: %1 Hz</source>
        <translation>Frecuencia mínima de corrección: %1 Hz</translation>
    </message>
    <message>
        <source>Phase Filter: %1 degrees @ %2 Hz</source>
        <translation>Filtro de fase: %1 grados a %2 Hz</translation>
    </message>
    <message>
        <source>Phase Filter: %1 degrees</source>
        <translation>Filtro de fase: %1 grados</translation>
    </message>
    <message>
        <source>Crossover Slope: %1</source>
        <translation>Pendiente de cruce: %1</translation>
    </message>
    <message>
        <source>Low-Pass Q Factor: %1</source>
        <translation>Factor Q del paso bajo: %1</translation>
    </message>
    <message>
        <source>Maximum  Correction Frequency: %1 Hz</source>
        <translation>Frecuencia máxima de corrección: %1 Hz</translation>
    </message>
    <message>
        <source>Frequency (Hz)</source>
        <translation>Frecuencia (Hz)</translation>
    </message>
    <message>
        <source>Level (dB)</source>
        <translation>Nivel (dB)</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qapp_mode_selection_screen</name>
    <message>
        <source>Wizard</source>
        <translation>Asistente</translation>
    </message>
    <message>
        <source>Professional</source>
        <translation>Profesional</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qcalculate_screen</name>
    <message>
        <source>Calculation Help</source>
        <translation>Ayuda del cálculo</translation>
    </message>
    <message>
        <source>Calculate is the step where your ZOV correction curves are created. Here, the custom settings you configured in the last step are applied to your real in-room measurements to  adjust the output of each speaker or subwoofer so it matches its target curve as closely as possible.</source>
        <translation>Calcular es el paso en el que se crean sus curvas de corrección ZOV. Aquí, los ajustes personalizados que configuró en el paso anterior se aplican a sus mediciones reales en la sala para ajustar la salida de cada altavoz o subwoofer de modo que se acerque lo más posible a su curva objetivo.</translation>
    </message>
    <message>
        <source>Calculation Failed</source>
        <translation>Error en el cálculo</translation>
    </message>
    <message>
        <source>The correction could not be calculated from these measurements. Your document is kept as it was: try again with Continue, or go back with Cancel and save or measure again.</source>
        <translation>No se pudo calcular la corrección a partir de estas mediciones. Su documento se conserva tal como estaba: vuelva a intentarlo con Continuar o vuelva atrás con Cancelar para guardar o medir de nuevo.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qconfiguration_screen</name>
    <message>
        <source>Configuration Help</source>
        <translation>Ayuda de la configuración</translation>
    </message>
    <message>
        <source>Configure Measurements allows you to tell ZOV which speakers you&apos;d like to measure and how many positions you&apos;d like to measure them from. For most rooms we recommend 5 measurement positions. More isn&apos;t necessarily better.

You can create up to two measurement configurations. This is useful when a room has two states that change how it sounds, for example a drop-down video screen that is deployed for movies and hidden for music, or drapes that are closed or open. Measure each state as its own configuration and ZOV will create a correction for each of them.</source>
        <translation>Configurar mediciones le permite indicar a ZOV qué altavoces desea medir y desde cuántas posiciones. Para la mayoría de las salas recomendamos 5 posiciones de medición. Más no es necesariamente mejor.

Puede crear hasta dos configuraciones de medición. Esto resulta útil cuando una sala tiene dos estados que cambian su sonido, por ejemplo una pantalla de proyección enrollable que se despliega para ver películas y se recoge para escuchar música, o unas cortinas cerradas o abiertas. Mida cada estado como una configuración propia y ZOV creará una corrección para cada uno de ellos.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qconnecting_screen</name>
    <message>
        <source>Please wait while connecting</source>
        <translation>Espere mientras se establece la conexión</translation>
    </message>
    <message>
        <source>Please wait while cancelling connection</source>
        <translation>Espere mientras se cancela la conexión</translation>
    </message>
    <message>
        <source>New firmware available</source>
        <translation>Nuevo firmware disponible</translation>
    </message>
    <message>
        <source>Would you like to update from version %1 to version %2?</source>
        <translation>¿Desea actualizar de la versión %1 a la versión %2?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Omitir</translation>
    </message>
    <message>
        <source>Updating firmware from %1 to %2...</source>
        <translation>Actualizando el firmware de %1 a %2...</translation>
    </message>
    <message>
        <source>Please wait while updating</source>
        <translation>Espere mientras se realiza la actualización</translation>
    </message>
    <message>
        <source>Waiting for version %1 to restart.</source>
        <translation>Esperando a que se reinicie la versión %1.</translation>
    </message>
    <message>
        <source>Please wait while restarting the device</source>
        <translation>Espere mientras se reinicia el dispositivo</translation>
    </message>
    <message>
        <source>Updating device %1%</source>
        <translation>Actualizando el dispositivo: %1 %</translation>
    </message>
    <message>
        <source>%1 needs a firmware update to work with this version of ZOV Solvane</source>
        <translation>%1 necesita una actualización de firmware para funcionar con esta versión de ZOV Solvane</translation>
    </message>
    <message>
        <source>A network error has occurred</source>
        <translation>Se ha producido un error de red</translation>
    </message>
    <message>
        <source>Unable to connect to the device</source>
        <translation>No se puede conectar con el dispositivo</translation>
    </message>
    <message>
        <source>An internal error has occurred</source>
        <translation>Se ha producido un error interno</translation>
    </message>
    <message>
        <source>Unable to update the device</source>
        <translation>No se puede actualizar el dispositivo</translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation>Error de conexión</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Connection complete</source>
        <translation>Conexión establecida</translation>
    </message>
    <message>
        <source>Querying configuration...</source>
        <translation>Consultando la configuración...</translation>
    </message>
    <message>
        <source>A connection error has occured. Would you like to retry connecting to the device?</source>
        <translation>Se ha producido un error de conexión. ¿Desea volver a intentar conectarse al dispositivo?</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>Connection Complete</source>
        <translation>Conexión establecida</translation>
    </message>
    <message>
        <source>Connecting to %1 %2</source>
        <translation>Conectando con %1 %2</translation>
    </message>
    <message>
        <source>Disconnecting from %1 %2</source>
        <translation>Desconectando de %1 %2</translation>
    </message>
    <message>
        <source>%1 %2 is checking for an OTA firmware update</source>
        <translation>%1 %2 está buscando una actualización de firmware OTA</translation>
    </message>
    <message>
        <source>Updating %1 %2</source>
        <translation>Actualizando %1 %2</translation>
    </message>
    <message>
        <source>Connected to device %1 %2</source>
        <translation>Conectado al dispositivo %1 %2</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qdata_terminal_screen</name>
    <message>
        <source>Send</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Send Failed</source>
        <translation>Error de envío</translation>
    </message>
    <message>
        <source>Failed to send the message</source>
        <translation>No se ha podido enviar el mensaje</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Lost connection to device. Check network connections.</source>
        <translation>Se ha perdido la conexión con el dispositivo. Compruebe las conexiones de red.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Data Terminal Help</source>
        <translation>Ayuda del terminal de datos</translation>
    </message>
    <message>
        <source>The &apos;Data Terminal&apos; tool allows you to manually transmit / receive command to / from a target device.</source>
        <translation>La herramienta «Terminal de datos» le permite enviar y recibir comandos manualmente a y desde un dispositivo de destino.</translation>
    </message>
    <message>
        <source>Data Terminal Stopped</source>
        <translation>Terminal de datos detenido</translation>
    </message>
    <message>
        <source>The data terminal stopped because of an unexpected problem. Details are in the log.</source>
        <translation>El terminal de datos se detuvo por un problema inesperado. Los detalles están en el registro.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qdiscovery_screen</name>
    <message>
        <source>Network Error</source>
        <translation>Error de red</translation>
    </message>
    <message>
        <source>A network error has occurred. Please check your network connections.</source>
        <translation>Se ha producido un error de red. Compruebe las conexiones de red.</translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation>Error de conexión</translation>
    </message>
    <message>
        <source>Unable to connect to the device</source>
        <translation>No se puede conectar con el dispositivo</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>Error interno</translation>
    </message>
    <message>
        <source>An internal error has occurred</source>
        <translation>Se ha producido un error interno</translation>
    </message>
    <message>
        <source>Update Error</source>
        <translation>Error de actualización</translation>
    </message>
    <message>
        <source>Unable to update the device</source>
        <translation>No se puede actualizar el dispositivo</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>To start using ZOV, please choose a device from the column to the left. If ZOV discovers no devices, check to make sure your computer is on the same network as your ZOV compatible devices or that an ZOV compatible device is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.<byte value="xd"/>
<byte value="xd"/>
Before continuing be sure to disconnect any IP or RS-232 control systems.</source>
        <translation>Para empezar a usar ZOV, elija un dispositivo en la columna de la izquierda. Si ZOV no detecta ningún dispositivo, compruebe que el ordenador está en la misma red que sus dispositivos compatibles con ZOV o que hay un dispositivo compatible con ZOV conectado al ordenador mediante un cable USB. Asegúrese de que los dispositivos están enchufados y encendidos.

Antes de continuar, desconecte cualquier sistema de control IP o RS-232.</translation>
    </message>
    <message>
        <source>To get started with Quick Measure, please choose a device from the column to the left. If ZOV discovers no devices, check to make sure your computer is on the same network as your your computer using a USB cable. Make sure that the devices are plugged in and turned on.<byte value="xd"/>
<byte value="xd"/>
Before continuing be sure to disconnect any IP or RS-232 control systems.</source>
        <translation>Para empezar con Medición rápida, elija un dispositivo en la columna de la izquierda. Si ZOV no detecta ningún dispositivo, compruebe que el ordenador está en la misma red que sus dispositivos o que hay un dispositivo conectado al ordenador mediante un cable USB. Asegúrese de que los dispositivos están enchufados y encendidos.

Antes de continuar, desconecte cualquier sistema de control IP o RS-232.</translation>
    </message>
    <message>
        <source>Please chose from the column to the left the device in which you wish to remove ZOV Setting from. If ZOV discovers no devices, check to make sure your computer is on the same network as your devices or that a device is connected to Make sure that the devices are plugged in and turned on.</source>
        <translation>Elija en la columna de la izquierda el dispositivo del que desea quitar los ajustes de ZOV. Si ZOV no detecta ningún dispositivo, compruebe que el ordenador está en la misma red que sus dispositivos o que hay un dispositivo conectado al ordenador. Asegúrese de que los dispositivos están enchufados y encendidos.</translation>
    </message>
    <message>
        <source>To perform a firmware update using ZOV, please choose a device from the column to the left. If ZOV discovers no compatible devices, check to make sure your computer is on the same network as your ZOV firmware updateable devices or that an ZOV firmware updateable is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.</source>
        <translation>Para actualizar el firmware con ZOV, elija un dispositivo en la columna de la izquierda. Si ZOV no detecta ningún dispositivo compatible, compruebe que el ordenador está en la misma red que sus dispositivos cuyo firmware puede actualizar ZOV o que hay uno de ellos conectado al ordenador mediante un cable USB. Asegúrese de que los dispositivos están enchufados y encendidos.</translation>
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
Elija en la columna de la izquierda el dispositivo que desea emparejar. Si ZOV no detecta ningún dispositivo, compruebe que el dispositivo está conectado al ordenador mediante un cable USB.

Todos los altavoces Tarnel T12 salen de fábrica como altavoz «Izquierdo» y buscan automáticamente un altavoz «Derecho» con el que emparejarse. Para preparar una pareja de T12 para ZOV, debe configurar uno de ellos como altavoz «Derecho». Los altavoces solo se pueden emparejar si tienen el mismo nombre.

Si empareja varios juegos de T12, deberá usar un nombre distinto para cada pareja adicional. Puede dar a sus altavoces Tarnel T12 un nombre personalizado de hasta 14 caracteres, siempre que coincida con el del altavoz con el que se deben emparejar.

Si usa un número impar de altavoces (p. ej., uno como canal central), siga los pasos siguientes, pero asígnele otro nombre en el menú de emparejamiento para que no intente emparejarse con el altavoz «Derecho».

1. Conecte ambos altavoces a la corriente
2. Conecte su portátil al altavoz que ha colocado en la posición «Derecho» con el cable USB suministrado
3. Haga clic en el icono del altavoz T12
4. En el menú desplegable, ajuste «Tipo» a «Derecho»
5. Haga clic en «Aplicar cambios»
</translation>
    </message>
    <message>
        <source>Please chose from the column to the left the device in which you wish to control. If ZOV discovers no devices, check to make sure your computer is on the same network as your devices or that a device is connected to Make sure that the devices are plugged in and turned on.</source>
        <translation>Elija en la columna de la izquierda el dispositivo que desea controlar. Si ZOV no detecta ningún dispositivo, compruebe que el ordenador está en la misma red que sus dispositivos o que hay un dispositivo conectado al ordenador. Asegúrese de que los dispositivos están enchufados y encendidos.</translation>
    </message>
    <message>
        <source>Demonstration mode has no simulated device to update: Firmware Update needs a real device, connected to this computer or to its network.</source>
        <translation>El modo de demostración no tiene ningún dispositivo simulado que actualizar: la actualización de firmware necesita un dispositivo real, conectado a este ordenador o a su red.</translation>
    </message>
    <message>
        <source>Demonstration mode has no simulated speakers to pair: the Pairing Tool needs real wireless speakers, connected to this computer over USB.</source>
        <translation>El modo de demostración no tiene altavoces simulados que emparejar: la herramienta de emparejamiento necesita altavoces inalámbricos reales, conectados a este ordenador por USB.</translation>
    </message>
    <message>
        <source>simulated</source>
        <translation>simulado</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qgraph</name>
    <message>
        <source>Frequency (Hz)</source>
        <translation>Frecuencia (Hz)</translation>
    </message>
    <message>
        <source>dB</source>
        <translation>dB</translation>
    </message>
    <message>
        <source>Correction (dB)</source>
        <translation>Corrección (dB)</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qheaders</name>
    <message>
        <source>Configuration</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Medición</translation>
    </message>
    <message>
        <source>Advanced ZOV Settings</source>
        <translation>Ajustes avanzados de ZOV</translation>
    </message>
    <message>
        <source>Summary &amp; Upload</source>
        <translation>Resumen y carga</translation>
    </message>
    <message>
        <source>Select Microphone</source>
        <translation>Seleccionar micrófono</translation>
    </message>
    <message>
        <source>Measure Your System</source>
        <translation>Medir el sistema</translation>
    </message>
    <message>
        <source>Review Measurements</source>
        <translation>Revisar mediciones</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Perfiles</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Selección</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>Niveles</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Objetivo</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qlaunch_screen</name>
    <message>
        <source>Start a new ZOV File</source>
        <translation>Crear un archivo ZOV nuevo</translation>
    </message>
    <message>
        <source>Open an existing ZOV File</source>
        <translation>Abrir un archivo ZOV existente</translation>
    </message>
    <message>
        <source>Quick Measure</source>
        <translation>Medición rápida</translation>
    </message>
    <message>
        <source>Reset Equalization</source>
        <translation>Restablecer ecualización</translation>
    </message>
    <message>
        <source>Pairing Tool</source>
        <translation>Herramienta de emparejamiento</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>Actualización de firmware</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qlevels_screen</name>
    <message>
        <source>Speaker Levels Help</source>
        <translation>Ayuda de los niveles de altavoces</translation>
    </message>
    <message>
        <source>Speaker Levels allows you to adjust the target level for the system as a whole and also for each individual speaker in the system, relative to the target level.</source>
        <translation>Niveles de altavoces le permite ajustar el nivel objetivo del sistema en su conjunto y también el de cada altavoz del sistema, en relación con el nivel objetivo.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qmeasurement_review_screen</name>
    <message>
        <source>Measurement Review Help</source>
        <translation>Ayuda de la revisión de mediciones</translation>
    </message>
    <message>
        <source>Review Measurement allows you to view the original (unaltered) measurements of each speaker. Here you can also choose to remeasure a specific speaker.</source>
        <translation>Revisar mediciones le permite ver las mediciones originales (sin modificar) de cada altavoz. Aquí también puede elegir volver a medir un altavoz concreto.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qmeasurement_screen</name>
    <message>
        <source>speaker(s)</source>
        <translation>los altavoces</translation>
    </message>
    <message>
        <source>front of your room</source>
        <translation>la parte delantera de la sala</translation>
    </message>
    <message>
        <source>ceiling of your room</source>
        <translation>el techo de la sala</translation>
    </message>
    <message>
        <source>back left of your room</source>
        <translation>la parte trasera izquierda de la sala</translation>
    </message>
    <message>
        <source>back right of your room</source>
        <translation>la parte trasera derecha de la sala</translation>
    </message>
    <message>
        <source>invalid region of your room</source>
        <translation>una zona no válida de la sala</translation>
    </message>
    <message>
        <source>Measurement Help</source>
        <translation>Ayuda de la medición</translation>
    </message>
    <message>
        <source>The Measurement step plays a series of tones through each speaker channel and records the resulting output for later use when calculating ZOV corrections. This process will be repeated at multiple positions (we recommend measuring 5 positions for most rooms).

Please pay careful attention to the onscreen instructions during this process. These instructions vary depending on the model of ZOV compatible microphone that is being used. Following these instructions will result in better ZOV corrections.</source>
        <translation>El paso de medición reproduce una serie de tonos por el canal de cada altavoz y graba el resultado para usarlo después al calcular las correcciones ZOV. Este proceso se repetirá en varias posiciones (para la mayoría de las salas recomendamos medir 5 posiciones).

Preste mucha atención a las instrucciones en pantalla durante este proceso. Estas instrucciones varían según el modelo de micrófono compatible con ZOV que se utilice. Si las sigue, obtendrá mejores correcciones ZOV.</translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation>Inicializando</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Espere...</translation>
    </message>
    <message>
        <source>Measuring from position %1</source>
        <translation>Midiendo desde la posición %1</translation>
    </message>
    <message>
        <source>From position %1 hold the microphone at ear level and point it directly towards the ceiling. Adjust the microphone&apos;s front face towards the %2.</source>
        <translation>Desde la posición %1, sostenga el micrófono a la altura de los oídos y apúntelo directamente hacia el techo. Oriente la parte frontal del micrófono hacia %2.</translation>
    </message>
    <message>
        <source>Measuring %1 from position %2</source>
        <translation>Midiendo %1 desde la posición %2</translation>
    </message>
    <message>
        <source>Please wait while measuring...</source>
        <translation>Espere mientras se realiza la medición...</translation>
    </message>
    <message>
        <source>Position %1</source>
        <translation>Posición %1</translation>
    </message>
    <message>
        <source>Measurements Complete</source>
        <translation>Mediciones completadas</translation>
    </message>
    <message>
        <source>Resuming momentarily...</source>
        <translation>Se reanudará en breve...</translation>
    </message>
    <message>
        <source>ZOV could not complete measuring due to a critical audio problem. Check microphone and speaker connections.</source>
        <translation>ZOV no ha podido completar la medición debido a un problema de audio grave. Compruebe las conexiones del micrófono y de los altavoces.</translation>
    </message>
    <message>
        <source>Excessive background noise or insufficient volume level.</source>
        <translation>Ruido de fondo excesivo o nivel de volumen insuficiente.</translation>
    </message>
    <message>
        <source>ZOV is ready to measure relative delays. Place the microphone in the primary listening position and click resume.</source>
        <translation>ZOV está listo para medir los retardos relativos. Coloque el micrófono en la posición de escucha principal y haga clic en «Reanudar».</translation>
    </message>
    <message>
        <source>Speaker distance measurement failed: %1</source>
        <translation>Error al medir la distancia de los altavoces: %1</translation>
    </message>
    <message>
        <source>ZOVS will switch to relative delays. This is not an issue, your system will be properly time aligned. Click Continue to move forward.</source>
        <translation>ZOV pasará a usar retardos relativos. No es ningún problema: su sistema quedará correctamente alineado en el tiempo. Haga clic en «Continuar» para seguir.</translation>
    </message>
    <message>
        <source>Your subwoofer&apos;s volume is too low. Please turn its volume up by about %1dB and retry or click continue to move forward.</source>
        <translation>El volumen del subwoofer es demasiado bajo. Súbalo unos %1 dB y vuelva a intentarlo, o haga clic en «Continuar» para seguir.</translation>
    </message>
    <message>
        <source>Your subwoofer&apos;s volume is too high. Please turn its volume down by about %1dB and retry or click continue to move forward.</source>
        <translation>El volumen del subwoofer es demasiado alto. Bájelo unos %1 dB y vuelva a intentarlo, o haga clic en «Continuar» para seguir.</translation>
    </message>
    <message>
        <source>Continuing measurement from previous position.</source>
        <translation>Continuando la medición desde la posición anterior.</translation>
    </message>
    <message>
        <source>Unable to discover audio devices. Check network connections.</source>
        <translation>No se pueden detectar dispositivos de audio. Compruebe las conexiones de red.</translation>
    </message>
    <message>
        <source>Measurement is paused, press resume to continue</source>
        <translation>La medición está en pausa; pulse «Reanudar» para continuar</translation>
    </message>
    <message>
        <source>Attention Needed</source>
        <translation>Se requiere su atención</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Anular</translation>
    </message>
    <message>
        <source>This document has no speakers set up for measuring. Go back to the configuration step to choose the speakers to measure.</source>
        <translation>Este documento no tiene altavoces configurados para medir. Vuelva al paso de configuración para elegir los altavoces que desea medir.</translation>
    </message>
    <message>
        <source>No device is connected. Go back and connect to the device to measure.</source>
        <translation>No hay ningún dispositivo conectado. Vuelva atrás y conéctese al dispositivo para medir.</translation>
    </message>
    <message>
        <source>No microphone is selected. Go back and select the measurement microphone.</source>
        <translation>No hay ningún micrófono seleccionado. Vuelva atrás y seleccione el micrófono de medición.</translation>
    </message>
    <message>
        <source>The measurement could not be set up for this device. Details are in the log.</source>
        <translation>No se pudo preparar la medición para este dispositivo. Los detalles están en el registro.</translation>
    </message>
    <message>
        <source>Unable to measure</source>
        <translation>No se puede medir</translation>
    </message>
    <message>
        <source>Measurement stopped</source>
        <translation>Medición detenida</translation>
    </message>
    <message>
        <source>The measurement stopped because of an unexpected problem.</source>
        <translation>La medición se detuvo por un problema inesperado.</translation>
    </message>
    <message>
        <source>Measurement Stopped</source>
        <translation>Medición detenida</translation>
    </message>
    <message>
        <source>The measurement stopped because of an unexpected problem. The curves measured so far are kept in the document. Details are in the log.</source>
        <translation>La medición se detuvo por un problema inesperado. Las curvas medidas hasta ahora se conservan en el documento. Los detalles están en el registro.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qmicrophone_selection_screen</name>
    <message>
        <source>Microphone Selection Help</source>
        <translation>Ayuda de la selección de micrófono</translation>
    </message>
    <message>
        <source>Microphone Selection tells the ZOV software which style of microphone you are using. This step is important because ZOV takes the performance of individual microphones into consideration when calculating correction curves.

Some microphones feature a 6-digit serial number that allows the ZOV software to download very precise response curves for that specific microphone. If you have one of these microphones, input the serial number found on both the microphone itself and the product carton, hit &apos;Submit&apos;, and ZOV will automatically download the response curve for your microphone.</source>
        <translation>Selección de micrófono indica al software ZOV qué tipo de micrófono está usando. Este paso es importante porque ZOV tiene en cuenta el comportamiento de cada micrófono al calcular las curvas de corrección.

Algunos micrófonos tienen un número de serie de 6 dígitos que permite al software ZOV descargar curvas de respuesta muy precisas para ese micrófono concreto. Si tiene uno de estos micrófonos, introduzca el número de serie que figura tanto en el propio micrófono como en la caja del producto, pulse «Descargar» y ZOV descargará automáticamente la curva de respuesta de su micrófono.</translation>
    </message>
    <message>
        <source>Microphone Error</source>
        <translation>Error del micrófono</translation>
    </message>
    <message>
        <source>Microphone Selection was unable to enumerate avaialble micrphones. this could be caused if you have previously denied ZOV Solvane access to audio capture devices or if the current user does not have sufficient access rights to give this permission. Contact your system administrator for assistance.</source>
        <translation>Selección de micrófono no ha podido obtener la lista de micrófonos disponibles. Esto puede deberse a que anteriormente denegó a ZOV Solvane el acceso a los dispositivos de captura de audio o a que el usuario actual no tiene permisos suficientes para conceder ese acceso. Póngase en contacto con el administrador del sistema para obtener ayuda.</translation>
    </message>
    <message>
        <source>Microphone Selection was unable to configure your selected microphone. It is possible the microphone is in use by another applicaiton or it has been disconnected. Press &apos;refresh devices&apos; and try again.</source>
        <translation>Selección de micrófono no ha podido configurar el micrófono seleccionado. Es posible que otra aplicación esté usando el micrófono o que se haya desconectado. Pulse «Actualizar micros» y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>Calibration file not found</source>
        <translation>No se ha encontrado el archivo de calibración</translation>
    </message>
    <message>
        <source>Error: Unable to download calibration file</source>
        <translation>Error: no se puede descargar el archivo de calibración</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>Browse for a calibration file</source>
        <translation>Buscar un archivo de calibración</translation>
    </message>
    <message>
        <source>Calibration file not removed</source>
        <translation>Archivo de calibración no eliminado</translation>
    </message>
    <message>
        <source>The calibration file of serial number %1 could not be removed from this computer: its folder may not be writable.</source>
        <translation>No se pudo eliminar de este equipo el archivo de calibración del número de serie %1: puede que no se pueda escribir en su carpeta.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qopen_file_screen</name>
    <message>
        <source>Open File Help</source>
        <translation>Ayuda de Abrir archivo</translation>
    </message>
    <message>
        <source>Open File allows you to open an ZOV measurement and correction that was previously saved.</source>
        <translation>Abrir archivo le permite abrir una medición y corrección ZOV guardada anteriormente.</translation>
    </message>
    <message>
        <source>Incomplete Measurements Detected</source>
        <translation>Se han detectado mediciones incompletas</translation>
    </message>
    <message>
        <source>The file you have opened has an incomplete measurement.

Click OK to connect to a device and resume measurements.</source>
        <translation>El archivo que ha abierto contiene una medición incompleta.

Haga clic en «Aceptar» para conectarse a un dispositivo y reanudar las mediciones.</translation>
    </message>
    <message>
        <source>File Corrupted</source>
        <translation>Archivo dañado</translation>
    </message>
    <message>
        <source>Unable to open the file. The file location is not found or the file is corrupt.

%1</source>
        <translation>No se puede abrir el archivo. No se encuentra la ubicación del archivo o el archivo está dañado.

%1</translation>
    </message>
    <message>
        <source>What the file held before a save that did not end was kept as:

%1</source>
        <translation>Lo que contenía el archivo antes de un guardado que no terminó se conservó como:

%1</translation>
    </message>
    <message>
        <source>Copies of earlier saves</source>
        <translation>Copias de guardados anteriores</translation>
    </message>
    <message>
        <source>Saves of this file that did not end kept what the file held before them in these copies. The file itself opened whole.

%1

Remove the copies?</source>
        <translation>Los guardados de este archivo que no terminaron conservaron en estas copias lo que el archivo contenía antes. El archivo en sí se abrió completo.

%1

¿Eliminar las copias?</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Conservar</translation>
    </message>
    <message>
        <source>File in use</source>
        <translation>Archivo en uso</translation>
    </message>
    <message>
        <source>Another program is saving this file. Open it again once the save has ended.

%1</source>
        <translation>Otro programa está guardando este archivo. Vuelva a abrirlo cuando haya terminado el guardado.

%1</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qpairing_tool_screen</name>
    <message>
        <source>Play ID Tone</source>
        <translation>Reproducir tono ID</translation>
    </message>
    <message>
        <source>Apply Changes</source>
        <translation>Aplicar cambios</translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation>Inicializando</translation>
    </message>
    <message>
        <source>Pairing Tool Help</source>
        <translation>Ayuda de la herramienta de emparejamiento</translation>
    </message>
    <message>
        <source>The &apos;Pairing Tool&apos; tool allows you to manually assign the Left/Right state of your device.</source>
        <translation>La «Herramienta de emparejamiento» le permite asignar manualmente el estado izquierdo/derecho de su dispositivo.</translation>
    </message>
    <message>
        <source>Select the personality</source>
        <translation>Seleccione la función</translation>
    </message>
    <message>
        <source>Playing ID Tone</source>
        <translation>Reproduciendo tono ID</translation>
    </message>
    <message>
        <source>tone complete</source>
        <translation>tono finalizado</translation>
    </message>
    <message>
        <source>Configuring personality</source>
        <translation>Configurando la función</translation>
    </message>
    <message>
        <source>changes complete</source>
        <translation>cambios aplicados</translation>
    </message>
    <message>
        <source>Changes Complete</source>
        <translation>Cambios aplicados</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>Cancelado</translation>
    </message>
    <message>
        <source>Press continue to go to the launch screen or cancel to make additional changes.</source>
        <translation>Pulse «Continuar» para ir a la pantalla de inicio o «Cancelar» para hacer más cambios.</translation>
    </message>
    <message>
        <source>Not %1</source>
        <translation>%1: no</translation>
    </message>
    <message>
        <source>Pairing Failed</source>
        <translation>Error en el emparejamiento</translation>
    </message>
    <message>
        <source>The pairing tool stopped because of an unexpected problem. Details are in the log.</source>
        <translation>La herramienta de emparejamiento se detuvo por un problema inesperado. Los detalles están en el registro.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qphase_adjust_screen</name>
    <message>
        <source>&lt;Automatic Phase Adjust Help message&gt;</source>
        <translation>El preamplificador QLN y el amplificador integrado QLN de Corvith, cuando se usan con ZOV Solvane, utilizan esta función para ajustar automáticamente la fase de los subwoofers con la de los altavoces delanteros izquierdo y derecho. Para usar esta función, conecte un micrófono compatible con ZOV al ordenador y colóquelo en la posición de escucha principal. Haga clic en «Ajuste automático de fase» para continuar. El software mide automáticamente los altavoces y los subwoofers y carga los ajustes de fase.</translation>
    </message>
    <message>
        <source>&lt;Phase adjust complete message&gt;</source>
        <translation>ZOV ha terminado de optimizar la fase entre los canales delanteros y los subwoofers, y ha cargado los ajustes en su dispositivo de audio.</translation>
    </message>
    <message>
        <source>Automatic Phase Adjust</source>
        <translation>Ajuste automático de fase</translation>
    </message>
    <message>
        <source>Automatic Phase Adjust Help</source>
        <translation>Ayuda del ajuste automático de fase</translation>
    </message>
    <message>
        <source>Please wait while initializing ...</source>
        <translation>Espere mientras se inicializa...</translation>
    </message>
    <message>
        <source>Unable to discover audio devices. Check network connections.</source>
        <translation>No se pueden detectar dispositivos de audio. Compruebe las conexiones de red.</translation>
    </message>
    <message>
        <source>Please wait while measuring ...</source>
        <translation>Espere mientras se realiza la medición...</translation>
    </message>
    <message>
        <source>From the primary listening position adjust the microphone so that its front faces towards the front of your room</source>
        <translation>Desde la posición de escucha principal, oriente el micrófono de modo que su parte frontal apunte hacia la parte delantera de la sala</translation>
    </message>
    <message>
        <source>ZOV could not complete measuring due to a critical audio problem. Check microphone and speaker connections.</source>
        <translation>ZOV no ha podido completar la medición debido a un problema de audio grave. Compruebe las conexiones del micrófono y de los altavoces.</translation>
    </message>
    <message>
        <source>Excessive background noise or insufficient volume level.</source>
        <translation>Ruido de fondo excesivo o nivel de volumen insuficiente.</translation>
    </message>
    <message>
        <source>Continuing measurement from the primary position.</source>
        <translation>Continuando la medición desde la posición principal.</translation>
    </message>
    <message>
        <source>Auto phase is paused, press resume to continue</source>
        <translation>El ajuste automático de fase está en pausa; pulse «Reanudar» para continuar</translation>
    </message>
    <message>
        <source>You must upload ZOV corrections to your device before proceeding with phase adjusments.</source>
        <translation>Debe cargar las correcciones ZOV en su dispositivo antes de realizar los ajustes de fase.</translation>
    </message>
    <message>
        <source>ZOV Corrections Upload Needed</source>
        <translation>Es necesario cargar las correcciones ZOV</translation>
    </message>
    <message>
        <source>Upload Now</source>
        <translation>Cargar ahora</translation>
    </message>
    <message>
        <source>Return to Review</source>
        <translation>Volver a Revisión</translation>
    </message>
    <message>
        <source>Phase adjust complete</source>
        <translation>Ajuste de fase completado</translation>
    </message>
    <message>
        <source>Phase adjust stopped because of an unexpected problem.</source>
        <translation>El ajuste de fase se detuvo por un problema inesperado.</translation>
    </message>
    <message>
        <source>Phase Adjust Stopped</source>
        <translation>Ajuste de fase detenido</translation>
    </message>
    <message>
        <source>Phase adjust stopped because of an unexpected problem. Details are in the log.</source>
        <translation>El ajuste de fase se detuvo por un problema inesperado. Los detalles están en el registro.</translation>
    </message>
    <message>
        <source>The phase was not restored.</source>
        <translation>La fase no se restauró.</translation>
    </message>
    <message>
        <source>Phase Not Restored</source>
        <translation>Fase no restaurada</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Completing the phase adjustment gives the device a chosen phase.</source>
        <translation>Al completar el ajuste de fase, el dispositivo recibe una fase elegida.</translation>
    </message>
    <message>
        <source>Please wait while reading the crossover, phase and polarity the device holds ...</source>
        <translation>Espere mientras se leen el cruce, la fase y la polaridad del dispositivo ...</translation>
    </message>
    <message>
        <source>The device did not tell the crossover, phase and polarity it holds.</source>
        <translation>El dispositivo no indicó el cruce, la fase ni la polaridad que tiene.</translation>
    </message>
    <message>
        <source>Settings Not Read</source>
        <translation>Ajustes no leídos</translation>
    </message>
    <message>
        <source>The device did not tell what it holds for %1, so it could not be put back should the adjustment end before it completes.

Read Again asks the device once more. Adjust Anyway goes on; should the adjustment then end early, you are told what the device may hold.</source>
        <translation>El dispositivo no indicó lo que tiene para %1, así que no se podría restablecer si el ajuste termina antes de completarse.

Leer de nuevo vuelve a preguntar al dispositivo. Ajustar igualmente continúa; si el ajuste termina antes, se le dirá lo que el dispositivo puede tener.</translation>
    </message>
    <message>
        <source>Read Again</source>
        <translation>Leer de nuevo</translation>
    </message>
    <message>
        <source>Adjust Anyway</source>
        <translation>Ajustar igualmente</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>desconocido</translation>
    </message>
    <message>
        <source>number of subwoofers %1</source>
        <translation>número de subwoofers %1</translation>
    </message>
    <message>
        <source>crossover %1</source>
        <translation>cruce %1</translation>
    </message>
    <message>
        <source>phase %1</source>
        <translation>fase %1</translation>
    </message>
    <message>
        <source>polarity %1</source>
        <translation>polaridad %1</translation>
    </message>
    <message>
        <source>inverted</source>
        <translation>invertida</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>%1 may hold %2; before the adjustment it held %3.</source>
        <translation>%1 puede tener %2; antes del ajuste tenía %3.</translation>
    </message>
    <message>
        <source>Uploading the correction again gives the device the document&apos;s phase and polarity.</source>
        <translation>Cargar de nuevo la corrección da al dispositivo la fase y la polaridad del documento.</translation>
    </message>
    <message>
        <source>Not everything the device held before the adjustment was put back.</source>
        <translation>No se restableció todo lo que el dispositivo tenía antes del ajuste.</translation>
    </message>
    <message>
        <source>The device is being given back the settings it held before this step ...</source>
        <translation>Se están devolviendo al dispositivo los ajustes que tenía antes de este paso ...</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qprompt</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qquick_measure_screen</name>
    <message>
        <source>Quick Measure</source>
        <translation>Medición rápida</translation>
    </message>
    <message>
        <source>ZOV</source>
        <translation>ZOV</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Altavoz</translation>
    </message>
    <message>
        <source>Snapshot %1</source>
        <translation>Instantánea %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Lost connection to device. Check network connections.</source>
        <translation>Se ha perdido la conexión con el dispositivo. Compruebe las conexiones de red.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>ZOV could not complete measuring due to a critical audio problem.</source>
        <translation>ZOV no ha podido completar la medición debido a un problema de audio grave.</translation>
    </message>
    <message>
        <source>Selected device does not support Quick Measure.</source>
        <translation>El dispositivo seleccionado no admite la medición rápida.</translation>
    </message>
    <message>
        <source>Quick Measure Help</source>
        <translation>Ayuda de la medición rápida</translation>
    </message>
    <message>
        <source>Quick Measure allows you to run continuous tone sweeps on an individual speaker and see the resulting curve. Positions and settings can be tried outside ZOV while watching the response, for example a subwoofer&apos;s phase, level and placement.

The &apos;Snapshot&apos; feature keeps the current curve on the graph, so that it can be compared with the curves that follow.</source>
        <translation>Medición rápida le permite ejecutar barridos de tono continuos en un altavoz concreto y ver la curva resultante. Puede probar posiciones y ajustes fuera de ZOV mientras observa la respuesta, por ejemplo la fase, el nivel y la ubicación de un subwoofer.

La función «Instantánea» mantiene la curva actual en el gráfico para poder compararla con las curvas siguientes.</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>Fijar</translation>
    </message>
    <message>
        <source>Clear Snapshot</source>
        <translation>Borrar instantánea</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Perfil</translation>
    </message>
    <message>
        <source>Quick Measure Stopped</source>
        <translation>Medición rápida detenida</translation>
    </message>
    <message>
        <source>Quick Measure stopped because of an unexpected problem. Details are in the log.</source>
        <translation>La medición rápida se detuvo por un problema inesperado. Los detalles están en el registro.</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>En directo</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qreset_equalization_screen</name>
    <message>
        <source>Remove ZOV Settings from Device Help</source>
        <translation>Ayuda de Quitar los ajustes ZOV del dispositivo</translation>
    </message>
    <message>
        <source>&apos;Remove ZOV Settings from Device&apos; will remove any ZOV settings that have been uploaded to this device.</source>
        <translation>«Quitar los ajustes ZOV del dispositivo» elimina todos los ajustes ZOV que se hayan cargado en este dispositivo.</translation>
    </message>
    <message>
        <source>Please wait while removing the zov setting from the device: %1%</source>
        <translation>Espere mientras se quitan los ajustes ZOV del dispositivo: %1 %</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>You are about to remove all ZOV settings from this device. Do you wish to continue?</source>
        <translation>Va a quitar todos los ajustes ZOV de este dispositivo. ¿Desea continuar?</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>Se ha perdido la conexión con el dispositivo.</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>Apague y vuelva a encender el dispositivo de audio e inténtelo de nuevo</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>ZOV Settings Removed.</source>
        <translation>Ajustes ZOV eliminados.</translation>
    </message>
    <message>
        <source>ZOV equalization parameters have been removed from the connected audio device.
Certain adjustments made by ZOV Solvane such as Crossovers, Levels and Distances have been maintained.
For changes to take effect, the device must be power cycled (turn it off and on).
Click OK to return to the welcome screen.</source>
        <translation>Se han eliminado los parámetros de ecualización ZOV del dispositivo de audio conectado.
Se han mantenido algunos ajustes realizados por ZOV Solvane, como los cruces, los niveles y las distancias.
Para que los cambios se apliquen, debe apagar y volver a encender el dispositivo.
Haga clic en «Aceptar» para volver a la pantalla de bienvenida.</translation>
    </message>
    <message>
        <source>Reset Failed</source>
        <translation>Error al restablecer</translation>
    </message>
    <message>
        <source>The connected device does not accept the reset of its equalization. The device was left as it was.</source>
        <translation>El dispositivo conectado no acepta el restablecimiento de su ecualización. El dispositivo se ha dejado como estaba.</translation>
    </message>
    <message>
        <source>The reset stopped because of an unexpected problem. Details are in the log.</source>
        <translation>El restablecimiento se detuvo por un problema inesperado. Los detalles están en el registro.</translation>
    </message>
    <message>
        <source>The reset was cancelled before the device confirmed removing anything: its ZOV settings were most likely left as they were.</source>
        <translation>El restablecimiento se canceló antes de que el dispositivo confirmara haber quitado nada: lo más probable es que sus ajustes ZOV sigan como estaban.</translation>
    </message>
    <message>
        <source>The reset was cancelled after the device had confirmed %1 of %2 removal steps: its ZOV settings are only partly removed. Run Reset Equalization again to remove them all.</source>
        <translation>El restablecimiento se canceló después de que el dispositivo confirmara %1 de %2 pasos de eliminación: sus ajustes ZOV solo se han quitado en parte. Vuelva a ejecutar Restablecer ecualización para quitarlos todos.</translation>
    </message>
    <message>
        <source>The device had confirmed every removal step before the reset was cancelled: its ZOV settings have been removed. For changes to take effect, the device must be power cycled (turn it off and on).</source>
        <translation>El dispositivo había confirmado todos los pasos de eliminación antes de que se cancelara el restablecimiento: sus ajustes ZOV se han quitado. Para que los cambios se apliquen, debe apagar y volver a encender el dispositivo.</translation>
    </message>
    <message>
        <source>Reset Cancelled</source>
        <translation>Restablecimiento cancelado</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qreview_screen</name>
    <message>
        <source>Review Help</source>
        <translation>Ayuda de la revisión</translation>
    </message>
    <message>
        <source>Review displays the ZOV correction before you upload it to your device.</source>
        <translation>La revisión muestra la corrección ZOV antes de cargarla en su dispositivo.</translation>
    </message>
    <message>
        <source>Upload to Your Device</source>
        <translation>Cargar en el dispositivo</translation>
    </message>
    <message>
        <source>Upload Available</source>
        <translation>Carga disponible</translation>
    </message>
    <message>
        <source>ZOV Solvane is ready to upload corrections to your device. Select &apos;Upload Now&apos; to proceed with the upload. Select &apos;Review&apos; to use curve viewer and PDF exporting features.</source>
        <translation>ZOV Solvane está listo para cargar las correcciones en su dispositivo. Seleccione «Cargar ahora» para realizar la carga. Seleccione «Revisar» para usar el visor de curvas y la exportación a PDF.</translation>
    </message>
    <message>
        <source>Upload Now</source>
        <translation>Cargar ahora</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>Revisar</translation>
    </message>
    <message>
        <source>ZOV Solvane is ready to upload corrections to your device. Select &apos;Upload Now&apos; to proceed with the upload. Select &apos;Adjust Settings&apos; to edit your configuration before uploading. Select &apos;Review&apos; to use curve viewer and PDF exporting features.</source>
        <translation>ZOV Solvane está listo para cargar las correcciones en su dispositivo. Seleccione «Cargar ahora» para realizar la carga. Seleccione «Modificar ajustes» para editar la configuración antes de la carga. Seleccione «Revisar» para usar el visor de curvas y la exportación a PDF.</translation>
    </message>
    <message>
        <source>Adjust Settings</source>
        <translation>Modificar ajustes</translation>
    </message>
    <message>
        <source>Curve Viewer</source>
        <translation>Visor de curvas</translation>
    </message>
    <message>
        <source>Create a PDF of ZOV results</source>
        <translation>Crear un PDF de los resultados ZOV</translation>
    </message>
    <message>
        <source>Automatic Phase Adjust</source>
        <translation>Ajuste automático de fase</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qspeaker_enables_screen</name>
    <message>
        <source>Speaker Selection Help</source>
        <translation>Ayuda de la selección de altavoces</translation>
    </message>
    <message>
        <source>Speaker Selection allows you to specify which speakers to use in each of the profiles setup in the previous step. For example, Profile A can be configured for 7.1.4-channel surround sound playback with all speakers crossed over to a subwoofer at 80Hz, while Profile B can be configured for 2-channel playback using the full range of the front speakers without a subwoofer.</source>
        <translation>Selección de altavoces le permite indicar qué altavoces se usan en cada uno de los perfiles creados en el paso anterior. Por ejemplo, el perfil A puede configurarse para la reproducción de sonido envolvente de 7.1.4 canales con todos los altavoces con cruce a 80 Hz hacia un subwoofer, mientras que el perfil B puede configurarse para la reproducción de 2 canales usando toda la gama de frecuencias de los altavoces delanteros sin subwoofer.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qspeaker_profiles_screen</name>
    <message>
        <source>Speaker Profile(s) Help</source>
        <translation>Ayuda de los perfiles de altavoces</translation>
    </message>
    <message>
        <source>Speaker Profiles allow you to create up to four system profiles which can be uploaded to devices that support multiple ZOV profiles. This allows you to create multiple ZOV correction scenarios. For example, Profile A can be configured for 7.1.4-channel surround sound playback with all speakers crossed over to a subwoofer at 80Hz, while Profile B can be configured for 2-channel playback using the full range of the front speakers without a subwoofer.</source>
        <translation>Perfiles de altavoces le permite crear hasta cuatro perfiles del sistema que pueden cargarse en dispositivos compatibles con varios perfiles ZOV. Así puede crear varios escenarios de corrección ZOV. Por ejemplo, el perfil A puede configurarse para la reproducción de sonido envolvente de 7.1.4 canales con todos los altavoces con cruce a 80 Hz hacia un subwoofer, mientras que el perfil B puede configurarse para la reproducción de 2 canales usando toda la gama de frecuencias de los altavoces delanteros sin subwoofer.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qsub_screen</name>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Pausing</source>
        <translation>Pausando</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reanudar</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>This step could not be completed. Details are in the log.</source>
        <translation>No se pudo completar este paso. Los detalles están en el registro.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qt_microphone_handle</name>
    <message>
        <source>Classic</source>
        <translation>Clásico</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Básico</translation>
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
        <translation>Ayuda del objetivo</translation>
    </message>
    <message>
        <source>Adjust target allows you to adjust the room gain target, set the maximum frequency to which ZOV will apply corrections. For speakers you can adjust crossover settings, slopes, and low-pass Q factors. For subwoofers you can adjust crossover settings, slopes, and the minimum frequency to which ZOV will apply.</source>
        <translation>Ajustar objetivo le permite ajustar la ganancia de sala del objetivo y establecer la frecuencia máxima hasta la que ZOV aplicará correcciones. En los altavoces puede ajustar los parámetros de cruce, las pendientes y los factores Q del paso bajo. En los subwoofers puede ajustar los parámetros de cruce, las pendientes y la frecuencia mínima a partir de la que ZOV aplicará correcciones.</translation>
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
        <translation>Ayuda de la actualización de firmware</translation>
    </message>
    <message>
        <source>The &apos;Firmware Update&apos; tool allows you to manually update the firmware of a device.</source>
        <translation>La herramienta «Actualización de firmware» le permite actualizar manualmente el firmware de un dispositivo.</translation>
    </message>
    <message>
        <source>%1 updated to %2</source>
        <translation>%1 actualizado a la versión %2</translation>
    </message>
    <message>
        <source>Firmware update complete</source>
        <translation>Actualización de firmware completada</translation>
    </message>
    <message>
        <source>Your %1 has been updated to %2.</source>
        <translation>Su %1 se ha actualizado a la versión %2.</translation>
    </message>
    <message>
        <source>Update in progress.
%1% complete.</source>
        <translation>Actualización en curso.
%1 % completado.</translation>
    </message>
    <message>
        <source>Update Failed.</source>
        <translation>Error en la actualización.</translation>
    </message>
    <message>
        <source>The firmware update stopped because of an unexpected problem. Details are in the log.</source>
        <translation>La actualización del firmware se detuvo por un problema inesperado. Los detalles están en el registro.</translation>
    </message>
    <message>
        <source>The chosen file is not a firmware update for %1, or its name does not match the version it holds. %1 was not changed.</source>
        <translation>El archivo elegido no es una actualización de firmware para %1, o su nombre no coincide con la versión que contiene. %1 no se ha modificado.</translation>
    </message>
    <message>
        <source>The chosen file could not be read as a firmware update: it is missing, empty, too large or damaged. %1 was not changed.</source>
        <translation>El archivo elegido no se pudo leer como actualización de firmware: falta, está vacío, es demasiado grande o está dañado. %1 no se ha modificado.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>Actualización de firmware</translation>
    </message>
    <message>
        <source>The %1 takes no firmware update from a file. %2 was not changed.</source>
        <translation>El %1 no admite actualizaciones de firmware desde un archivo. %2 no se ha modificado.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qupload_screen</name>
    <message>
        <source>Upload Help</source>
        <translation>Ayuda de la carga</translation>
    </message>
    <message>
        <source>Upload sends the ZOV correction curves and settings to your device.</source>
        <translation>La carga envía las curvas de corrección y los ajustes ZOV a su dispositivo.</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>Se ha perdido la conexión con el dispositivo.</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>Apague y vuelva a encender el dispositivo de audio e inténtelo de nuevo</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Upload Cancelled</source>
        <translation>Carga cancelada</translation>
    </message>
    <message>
        <source>The upload was cancelled.</source>
        <translation>Se ha cancelado la carga.</translation>
    </message>
    <message>
        <source>Upload Completed</source>
        <translation>Carga completada</translation>
    </message>
    <message>
        <source>The upload has been successfully completed.</source>
        <translation>La carga se ha completado correctamente.</translation>
    </message>
    <message>
        <source>The connected device does not accept this document&apos;s correction.</source>
        <translation>El dispositivo conectado no acepta la corrección de este documento.</translation>
    </message>
    <message>
        <source>Upload Failed</source>
        <translation>Error en la carga</translation>
    </message>
    <message>
        <source>The connected device does not accept this document&apos;s correction: it was made for another device or setup. Nothing was written and the device was put back as it was.</source>
        <translation>El dispositivo conectado no acepta la corrección de este documento: se creó para otro dispositivo o configuración. No se ha escrito nada y el dispositivo ha vuelto a su estado anterior.</translation>
    </message>
    <message>
        <source>The upload stopped because of an unexpected problem.</source>
        <translation>La carga se detuvo por un problema inesperado.</translation>
    </message>
    <message>
        <source>The upload stopped because of an unexpected problem. Details are in the log.</source>
        <translation>La carga se detuvo por un problema inesperado. Los detalles están en el registro.</translation>
    </message>
    <message>
        <source>The upload was cancelled. The device&apos;s earlier correction was removed; upload again to correct your room.</source>
        <translation>La carga se ha cancelado. Se ha eliminado la corrección anterior del dispositivo; vuelva a cargar para corregir su sala.</translation>
    </message>
    <message>
        <source>The upload was cancelled after it had begun writing into the device, so the device&apos;s earlier correction was removed. Upload again to correct your room.</source>
        <translation>La carga se canceló después de empezar a escribir en el dispositivo, por lo que se eliminó la corrección anterior del dispositivo. Vuelva a cargar para corregir su sala.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Upload Again</source>
        <translation>Cargar de nuevo</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qwindow_curve_viewer</name>
    <message>
        <source>Done</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Curve Viewer Help</source>
        <translation>Ayuda del visor de curvas</translation>
    </message>
    <message>
        <source>The Measurement and Correction Curve Viewer allows you to review the measurement curves, target curves, and ZOV correction curves for each speaker in your system. Here you can overlay all of these curves on one graph or view each individually to toggling curves on and off.</source>
        <translation>El visor de curvas de medición y corrección le permite revisar las curvas de medición, las curvas objetivo y las curvas de corrección ZOV de cada altavoz de su sistema. Aquí puede superponer todas estas curvas en un mismo gráfico o ver cada una por separado activando y desactivando las curvas.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qwindow_export_pdf</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Create a PDF of ZOV results</source>
        <translation>Crear un PDF de los resultados ZOV</translation>
    </message>
    <message>
        <source>Create a PDF of ZOV Results</source>
        <translation>Crear un PDF de los resultados ZOV</translation>
    </message>
    <message>
        <source>The PDF file could not be written to %1.</source>
        <translation>No se ha podido escribir el archivo PDF en %1.</translation>
    </message>
    <message>
        <source>Create a PDF of ZOV Results Help</source>
        <translation>Ayuda de Crear un PDF de los resultados ZOV</translation>
    </message>
    <message>
        <source>Create a PDF of ZOV Results allows you to save a PDF file detailing ZOV corrections. This PDF will include graphs of the measurement curves, target curves, and ZOV correction curves. You can select whether to include an overview graph, individual speaker groups, or setting in the PDF file.</source>
        <translation>Crear un PDF de los resultados ZOV le permite guardar un archivo PDF con el detalle de las correcciones ZOV. Este PDF incluirá gráficos de las curvas de medición, las curvas objetivo y las curvas de corrección ZOV. Puede elegir si incluir en el archivo PDF un gráfico general, los grupos de altavoces por separado o los ajustes.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::string_helper::ConfigureTr</name>
    <message>
        <source>Measurement A</source>
        <translation>Medición A</translation>
    </message>
    <message>
        <source>Measurement B</source>
        <translation>Medición B</translation>
    </message>
    <message>
        <source>Measurement C</source>
        <translation>Medición C</translation>
    </message>
    <message>
        <source>Measurement D</source>
        <translation>Medición D</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Activado</translation>
    </message>
    <message>
        <source>Number of positions</source>
        <translation>Número de posiciones</translation>
    </message>
    <message>
        <source>Height 1</source>
        <translation>Altura 1</translation>
    </message>
    <message>
        <source>Height 2</source>
        <translation>Altura 2</translation>
    </message>
    <message>
        <source>Height 3</source>
        <translation>Altura 3</translation>
    </message>
    <message>
        <source>Front Amp</source>
        <translation>Amp. delantero</translation>
    </message>
    <message>
        <source>Surround Amp</source>
        <translation>Amp. surround</translation>
    </message>
    <message>
        <source>Back Amp</source>
        <translation>Amp. trasero</translation>
    </message>
    <message>
        <source>Height 2 Amp</source>
        <translation>Amp. altura 2</translation>
    </message>
    <message>
        <source>Fronts</source>
        <translation>Delanteros</translation>
    </message>
    <message>
        <source>Wides</source>
        <translation>Anchos</translation>
    </message>
    <message>
        <source>Centers</source>
        <translation>Centrales</translation>
    </message>
    <message>
        <source>Surrounds</source>
        <translation>Surround</translation>
    </message>
    <message>
        <source>Backs</source>
        <translation>Traseros</translation>
    </message>
    <message>
        <source>Heights 1</source>
        <translation>Alturas 1</translation>
    </message>
    <message>
        <source>Heights 2</source>
        <translation>Alturas 2</translation>
    </message>
    <message>
        <source>Heights 3</source>
        <translation>Alturas 3</translation>
    </message>
    <message>
        <source>Subwoofers</source>
        <translation>Subwoofers</translation>
    </message>
    <message>
        <source>Front In-Ceiling</source>
        <translation>Delanteros en techo</translation>
    </message>
    <message>
        <source>Middle In-Ceiling</source>
        <translation>Intermedios en techo</translation>
    </message>
    <message>
        <source>Back In-Ceiling</source>
        <translation>Traseros en techo</translation>
    </message>
    <message>
        <source>Front Dolby</source>
        <translation>Dolby delanteros</translation>
    </message>
    <message>
        <source>Middle Dolby</source>
        <translation>Dolby intermedios</translation>
    </message>
    <message>
        <source>Back Dolby</source>
        <translation>Dolby traseros</translation>
    </message>
    <message>
        <source>Front On-Wall</source>
        <translation>Delanteros en pared</translation>
    </message>
    <message>
        <source>Back On-Wall</source>
        <translation>Traseros en pared</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Delantero</translation>
    </message>
    <message>
        <source>Main Back</source>
        <translation>Trasero principal</translation>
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
        <translation>Trasero</translation>
    </message>
    <message>
        <source>Zone 2 On Demand</source>
        <translation>Zona 2 a demanda</translation>
    </message>
    <message>
        <source>Front Wide</source>
        <translation>Delantero ancho</translation>
    </message>
    <message>
        <source>Front (Bi-Amp)</source>
        <translation>Delantero (Bi-Amp)</translation>
    </message>
    <message>
        <source>Height 1 Amp</source>
        <translation>Amp. altura 1</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>One Sub</source>
        <translation>Un subwoofer</translation>
    </message>
    <message>
        <source>Two Mono</source>
        <translation>Dos mono</translation>
    </message>
    <message>
        <source>Two Stereo</source>
        <translation>Dos estéreo</translation>
    </message>
    <message>
        <source>One</source>
        <translation>Uno</translation>
    </message>
    <message>
        <source>Two</source>
        <translation>Dos</translation>
    </message>
    <message>
        <source>Three</source>
        <translation>Tres</translation>
    </message>
    <message>
        <source>Four</source>
        <translation>Cuatro</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>Zona</translation>
    </message>
    <message>
        <source>Left and Right</source>
        <translation>Izquierdo y derecho</translation>
    </message>
    <message>
        <source>Left Only</source>
        <translation>Solo izquierdo</translation>
    </message>
    <message>
        <source>Right Only</source>
        <translation>Solo derecho</translation>
    </message>
    <message>
        <source>Mono Bridge</source>
        <translation>Puente mono</translation>
    </message>
    <message>
        <source>Stereo Bridge</source>
        <translation>Puente estéreo</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Medir</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Paired</source>
        <translation>Emparejado</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Izquierdo</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Derecho</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unidades</translation>
    </message>
    <message>
        <source>Metric</source>
        <translation>Métrico</translation>
    </message>
    <message>
        <source>Imperial</source>
        <translation>Imperial</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Altura</translation>
    </message>
    <message>
        <source>Height (Atmos)</source>
        <translation>Altura (Atmos)</translation>
    </message>
    <message>
        <source>Back (No Atmos)</source>
        <translation>Trasero (sin Atmos)</translation>
    </message>
    <message>
        <source>Front Left Distance</source>
        <translation>Distancia del delantero izquierdo</translation>
    </message>
    <message>
        <source>Channel 1 (Speaker)</source>
        <translation>Canal 1 (altavoz)</translation>
    </message>
    <message>
        <source>Channel 2 (Speaker)</source>
        <translation>Canal 2 (altavoz)</translation>
    </message>
    <message>
        <source>Channel 1 (Sub)</source>
        <translation>Canal 1 (sub)</translation>
    </message>
    <message>
        <source>Channel 2 (Sub)</source>
        <translation>Canal 2 (sub)</translation>
    </message>
    <message>
        <source>Profile Wide Settings</source>
        <translation>Ajustes de todo el perfil</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::string_helper::StringHelperTr</name>
    <message>
        <source>Front Left</source>
        <translation>Delantero izquierdo</translation>
    </message>
    <message>
        <source>Front Right</source>
        <translation>Delantero derecho</translation>
    </message>
    <message>
        <source>Left Wide</source>
        <translation>Ancho izquierdo</translation>
    </message>
    <message>
        <source>Right Wide</source>
        <translation>Ancho derecho</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Altavoz</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Izquierdo</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Derecho</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Central</translation>
    </message>
    <message>
        <source>Surround Left</source>
        <translation>Surround izquierdo</translation>
    </message>
    <message>
        <source>Surround Right</source>
        <translation>Surround derecho</translation>
    </message>
    <message>
        <source>Back Left</source>
        <translation>Trasero izquierdo</translation>
    </message>
    <message>
        <source>Back Right</source>
        <translation>Trasero derecho</translation>
    </message>
    <message>
        <source>Height 1 Left</source>
        <translation>Altura 1 izquierdo</translation>
    </message>
    <message>
        <source>Height 1 Right</source>
        <translation>Altura 1 derecho</translation>
    </message>
    <message>
        <source>Height 2 Left</source>
        <translation>Altura 2 izquierdo</translation>
    </message>
    <message>
        <source>Height 2 Right</source>
        <translation>Altura 2 derecho</translation>
    </message>
    <message>
        <source>Height 3 Left</source>
        <translation>Altura 3 izquierdo</translation>
    </message>
    <message>
        <source>Height 3 Right</source>
        <translation>Altura 3 derecho</translation>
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
        <translation>Subwoofer izquierdo</translation>
    </message>
    <message>
        <source>Subwoofer Right</source>
        <translation>Subwoofer derecho</translation>
    </message>
    <message>
        <source>Left Woofer</source>
        <translation>Woofer izquierdo</translation>
    </message>
    <message>
        <source>Right Woofer</source>
        <translation>Woofer derecho</translation>
    </message>
    <message>
        <source>Tarnel T12</source>
        <translation>Tarnel T12</translation>
    </message>
    <message>
        <source>Tarnel T12 - Left</source>
        <translation>Tarnel T12 - Izquierdo</translation>
    </message>
    <message>
        <source>Tarnel T12 - Right</source>
        <translation>Tarnel T12 - Derecho</translation>
    </message>
    <message>
        <source>Channel 1 (Speaker)</source>
        <translation>Canal 1 (altavoz)</translation>
    </message>
    <message>
        <source>Channel 2 (Speaker)</source>
        <translation>Canal 2 (altavoz)</translation>
    </message>
    <message>
        <source>Channel 1 (Sub)</source>
        <translation>Canal 1 (sub)</translation>
    </message>
    <message>
        <source>Channel 2 (Sub)</source>
        <translation>Canal 2 (sub)</translation>
    </message>
    <message>
        <source>Fronts</source>
        <translation>Delanteros</translation>
    </message>
    <message>
        <source>Wides</source>
        <translation>Anchos</translation>
    </message>
    <message>
        <source>Centers</source>
        <translation>Centrales</translation>
    </message>
    <message>
        <source>Surrounds</source>
        <translation>Surround</translation>
    </message>
    <message>
        <source>Backs</source>
        <translation>Traseros</translation>
    </message>
    <message>
        <source>Heights 1</source>
        <translation>Alturas 1</translation>
    </message>
    <message>
        <source>Heights 2</source>
        <translation>Alturas 2</translation>
    </message>
    <message>
        <source>Heights 3</source>
        <translation>Alturas 3</translation>
    </message>
    <message>
        <source>Subwoofers</source>
        <translation>Subwoofers</translation>
    </message>
    <message>
        <source>Tarnel(s) T12</source>
        <translation>Tarnel T12</translation>
    </message>
    <message>
        <source>Height 2</source>
        <translation>Altura 2</translation>
    </message>
    <message>
        <source>1st</source>
        <translation>1.º</translation>
    </message>
    <message>
        <source>2nd</source>
        <translation>2.º</translation>
    </message>
    <message>
        <source>3rd</source>
        <translation>3.º</translation>
    </message>
    <message>
        <source>4th</source>
        <translation>4.º</translation>
    </message>
    <message>
        <source>5th</source>
        <translation>5.º</translation>
    </message>
    <message>
        <source>6th</source>
        <translation>6.º</translation>
    </message>
    <message>
        <source>7th</source>
        <translation>7.º</translation>
    </message>
    <message>
        <source>8th</source>
        <translation>8.º</translation>
    </message>
    <message>
        <source>9th</source>
        <translation>9.º</translation>
    </message>
    <message>
        <source>10th</source>
        <translation>10.º</translation>
    </message>
    <message>
        <source>11th</source>
        <translation>11.º</translation>
    </message>
    <message>
        <source>12th</source>
        <translation>12.º</translation>
    </message>
    <message>
        <source>13th</source>
        <translation>13.º</translation>
    </message>
    <message>
        <source>14th</source>
        <translation>14.º</translation>
    </message>
    <message>
        <source>15th</source>
        <translation>15.º</translation>
    </message>
    <message>
        <source>16th</source>
        <translation>16.º</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>Plano</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Pequeño</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>Profile %1</source>
        <translation>Perfil %1</translation>
    </message>
</context>
</TS>
