<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
<context>
    <name>AdjustTargetsTr</name>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>Plat</translation>
    </message>
    <message>
        <source>%1k</source>
        <translation>%1k</translation>
    </message>
    <message>
        <source>Subwoofer Crossover Frequency
(or Low-Frequency Extension)</source>
        <translation>Fréquence de coupure du caisson
(ou extension dans le grave)</translation>
    </message>
    <message>
        <source>High-Frequency Extension</source>
        <translation>Extension dans l&apos;aigu</translation>
    </message>
    <message>
        <source>Crossover Slope</source>
        <translation>Pente de coupure</translation>
    </message>
    <message>
        <source>High-Pass Slope</source>
        <translation>Pente du passe-haut</translation>
    </message>
    <message>
        <source>Low-Pass Q Factor</source>
        <translation>Facteur Q du passe-bas</translation>
    </message>
    <message>
        <source>High-Pass Frequency (Hz)</source>
        <translation>Fréquence du passe-haut (Hz)</translation>
    </message>
    <message>
        <source>Minimum Correction
Frequency (Hz)</source>
        <translation>Fréquence de correction
minimale (Hz)</translation>
    </message>
    <message>
        <source>Room Gain (dB)</source>
        <translation>Gain de pièce (dB)</translation>
    </message>
    <message>
        <source>Room Gain Center Frequency (Hz)</source>
        <translation>Fréquence centrale du gain de pièce (Hz)</translation>
    </message>
    <message>
        <source>Bass Boost (dB)</source>
        <translation>Renforcement des graves (dB)</translation>
    </message>
    <message>
        <source>Bass Boost Center Frequency (Hz)</source>
        <translation>Fréquence centrale du renforcement des graves (Hz)</translation>
    </message>
    <message>
        <source>Tilt Level (dB)</source>
        <translation>Niveau d&apos;inclinaison (dB)</translation>
    </message>
    <message>
        <source>Tilt Start Frequency (Hz)</source>
        <translation>Fréquence de début d&apos;inclinaison (Hz)</translation>
    </message>
    <message>
        <source>Reset graph zoom</source>
        <translation>Réinitialiser le zoom du graphique</translation>
    </message>
    <message>
        <source>Zoom in graph</source>
        <translation>Zoom avant sur le graphique</translation>
    </message>
    <message>
        <source>Zoom out graph</source>
        <translation>Zoom arrière sur le graphique</translation>
    </message>
    <message>
        <source>Profile Wide Settings</source>
        <translation>Paramètres globaux du profil</translation>
    </message>
    <message>
        <source>Auto-detect (system wide target)</source>
        <translation>Détection auto (cible de tout le système)</translation>
    </message>
    <message>
        <source>Autodetect</source>
        <translation>Détection auto</translation>
    </message>
</context>
<context>
    <name>AlreadyRunning</name>
    <message>
        <source>ZOV Solvane is already running</source>
        <translation>ZOV Solvane est déjà en cours d&apos;exécution</translation>
    </message>
    <message>
        <source>The file was handed to the window that is already open:
%1</source>
        <translation>Le fichier a été transmis à la fenêtre déjà ouverte :
%1</translation>
    </message>
    <message>
        <source>The file was not opened. Open it in the window that is already open, with File &gt; Open:
%1</source>
        <translation>Le fichier n&apos;a pas été ouvert. Ouvrez-le dans la fenêtre déjà ouverte, avec Fichier &gt; Ouvrir :
%1</translation>
    </message>
    <message>
        <source>Only one copy of ZOV Solvane can run with the same settings. Go on in the window that is already open.</source>
        <translation>Une seule copie de ZOV Solvane peut fonctionner avec les mêmes paramètres. Continuez dans la fenêtre déjà ouverte.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The window that is already open is closing. The file opens in a new window once it has closed:
%1</source>
        <translation>La fenêtre déjà ouverte se ferme. Le fichier s&apos;ouvrira dans une nouvelle fenêtre une fois qu&apos;elle sera fermée :
%1</translation>
    </message>
    <message>
        <source>The window that is already open is closing. ZOV Solvane starts again once it has closed.</source>
        <translation>La fenêtre déjà ouverte se ferme. ZOV Solvane redémarrera une fois qu&apos;elle sera fermée.</translation>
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
        <translation>Bienvenue dans ZOV Solvane</translation>
    </message>
    <message>
        <source>ZOV Solvane measures your room and corrects how your speakers sound in it. The Wizard mode guides you through every step; the Professional mode lets you choose each step and setting yourself.</source>
        <translation>ZOV Solvane mesure votre pièce et corrige le son de vos enceintes dans celle-ci. Le mode Assistant vous guide à chaque étape&#xa0;; le mode Professionnel vous permet de choisir vous-même chaque étape et chaque paramètre.</translation>
    </message>
</context>
<context>
    <name>Calculate</name>
    <message>
        <source>Please wait while calculating</source>
        <translation>Veuillez patienter pendant le calcul</translation>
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
        <translation>Configuration</translation>
    </message>
</context>
<context>
    <name>Connecting</name>
    <message>
        <source>Passcode</source>
        <translation>Code d&apos;accès</translation>
    </message>
    <message>
        <source>Please enter your passcode</source>
        <translation>Veuillez saisir votre code d&apos;accès</translation>
    </message>
    <message>
        <source>Enter a passcode</source>
        <translation>Saisissez un code d&apos;accès</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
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
        <translation>Visionneuse de courbes</translation>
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
        <translation>Enceinte</translation>
    </message>
</context>
<context>
    <name>CustomGridView</name>
    <message>
        <source>Zoom out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Zoom avant</translation>
    </message>
</context>
<context>
    <name>DataTerminal</name>
    <message>
        <source>Data Terminal</source>
        <translation>Terminal de données</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Commande</translation>
    </message>
    <message>
        <source>Received</source>
        <translation>Reçu</translation>
    </message>
</context>
<context>
    <name>Discovery</name>
    <message>
        <source>Launch ZOV</source>
        <translation>Lancer ZOV</translation>
    </message>
</context>
<context>
    <name>DiscoveryColumn</name>
    <message>
        <source>Choose a device</source>
        <translation>Choisissez un appareil</translation>
    </message>
    <message>
        <source>Searching for devices</source>
        <translation>Recherche d&apos;appareils</translation>
    </message>
</context>
<context>
    <name>ExportPDF</name>
    <message>
        <source>Please choose an export location</source>
        <translation>Veuillez choisir un emplacement d&apos;exportation</translation>
    </message>
    <message>
        <source>PDF files %1</source>
        <translation>Fichiers PDF %1</translation>
    </message>
    <message>
        <source>Export to PDF</source>
        <translation>Exporter en PDF</translation>
    </message>
    <message>
        <source>Please wait while exporting PDF</source>
        <translation>Veuillez patienter pendant l&apos;exportation du PDF</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdate</name>
    <message>
        <source>Firmware Update</source>
        <translation>Mise à jour du micrologiciel</translation>
    </message>
    <message>
        <source>Current version: %1</source>
        <translation>Version actuelle&#xa0;: %1</translation>
    </message>
    <message>
        <source>Select the update file for the %1</source>
        <translation>Sélectionnez le fichier de mise à jour pour %1</translation>
    </message>
    <message>
        <source>Firmware update files %1</source>
        <translation>Fichiers de mise à jour du micrologiciel %1</translation>
    </message>
</context>
<context>
    <name>Graph</name>
    <message>
        <source>Graph</source>
        <translation>Graphique</translation>
    </message>
    <message>
        <source>Turn the mouse wheel over the graph to zoom it, drag it to move it, right-click to reset it.</source>
        <translation>Tournez la molette de la souris sur le graphique pour le zoomer, faites-le glisser pour le déplacer et cliquez avec le bouton droit pour le réinitialiser.</translation>
    </message>
    <message>
        <source>Drag the graph to move it, right-click to reset it.</source>
        <translation>Faites glisser le graphique pour le déplacer et cliquez avec le bouton droit pour le réinitialiser.</translation>
    </message>
    <message>
        <source>Curves: %1.</source>
        <translation>Courbes : %1.</translation>
    </message>
    <message>
        <source>No curves.</source>
        <translation>Aucune courbe.</translation>
    </message>
    <message>
        <source>%1 to %2 Hz, %3 to %4 dB.</source>
        <translation>%1 à %2 Hz, %3 à %4 dB.</translation>
    </message>
</context>
<context>
    <name>HeaderAdvanced</name>
    <message>
        <source>Select a profile to review:</source>
        <translation>Sélectionnez un profil à vérifier&#xa0;:</translation>
    </message>
    <message>
        <source>Select Profile to Adjust:</source>
        <translation>Sélectionnez le profil à ajuster&#xa0;:</translation>
    </message>
    <message>
        <source>Select a Measurement:</source>
        <translation>Sélectionnez une mesure&#xa0;:</translation>
    </message>
</context>
<context>
    <name>HeaderBasic</name>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
</context>
<context>
    <name>HeaderMain</name>
    <message>
        <source>Home</source>
        <translation>Accueil</translation>
    </message>
    <message>
        <source>Current step</source>
        <translation>Étape en cours</translation>
    </message>
</context>
<context>
    <name>HeaderRowArrows</name>
    <message>
        <source>Current step</source>
        <translation>Étape en cours</translation>
    </message>
</context>
<context>
    <name>InfoButton</name>
    <message>
        <source>About %1</source>
        <translation>À propos de %1</translation>
    </message>
</context>
<context>
    <name>Launch</name>
    <message>
        <source>Welcome to ZOV Solvane</source>
        <translation>Bienvenue dans ZOV Solvane</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Fichiers récents</translation>
    </message>
    <message>
        <source>No recent files</source>
        <translation>Aucun fichier récent</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>Retirer %1</translation>
    </message>
</context>
<context>
    <name>Levels</name>
    <message>
        <source>Levels</source>
        <translation>Niveaux</translation>
    </message>
</context>
<context>
    <name>LevelsTr</name>
    <message>
        <source>Metric</source>
        <translation>Métrique</translation>
    </message>
    <message>
        <source>Imperial</source>
        <translation>Impérial</translation>
    </message>
    <message>
        <source>Auto-detect (system wide target and all channels)</source>
        <translation>Détection auto (cible de tout le système et tous les canaux)</translation>
    </message>
    <message>
        <source>Phase Frequency</source>
        <translation>Fréquence de phase</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>Profile Wide Settings</source>
        <translation>Paramètres globaux du profil</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Niveau</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unités</translation>
    </message>
    <message>
        <source>Auto-detect (system wide level)</source>
        <translation>Détection auto (niveau de tout le système)</translation>
    </message>
    <message>
        <source>Auto-detect (system wide level and all channels)</source>
        <translation>Détection auto (niveau de tout le système et tous les canaux)</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>Autodetect</source>
        <translation>Détection auto</translation>
    </message>
</context>
<context>
    <name>ListRowPill</name>
    <message>
        <source> (required)</source>
        <translation> (obligatoire)</translation>
    </message>
</context>
<context>
    <name>ListViewDevices</name>
    <message>
        <source>Serial number %1</source>
        <translation>Numéro de série %1</translation>
    </message>
</context>
<context>
    <name>ListViewDynamic</name>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
</context>
<context>
    <name>Measure</name>
    <message>
        <source>Measure</source>
        <translation>Mesure</translation>
    </message>
</context>
<context>
    <name>MeasurementReview</name>
    <message>
        <source>Measurement Review</source>
        <translation>Vérification des mesures</translation>
    </message>
</context>
<context>
    <name>MicrophoneSelection</name>
    <message>
        <source>Microphone Selection</source>
        <translation>Sélection du microphone</translation>
    </message>
    <message>
        <source>Select a microphone</source>
        <translation>Sélectionnez un microphone</translation>
    </message>
    <message>
        <source>Refresh Mics</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Sélectionner</translation>
    </message>
    <message>
        <source>Microphone not found. Please check that an ZOV compatible  microphone is connected to your computer using a USB cable and press &apos;Refresh Mics&apos;.</source>
        <translation>Microphone introuvable. Vérifiez qu&apos;un microphone compatible ZOV est relié à votre ordinateur par un câble USB, puis cliquez sur «&#xa0;Actualiser&#xa0;».</translation>
    </message>
    <message>
        <source>Select a serial number that matches the serial number found on the microphone</source>
        <translation>Sélectionnez le numéro de série correspondant à celui indiqué sur le microphone</translation>
    </message>
    <message>
        <source>No serial numbers found. Try and submit a serial number below.</source>
        <translation>Aucun numéro de série trouvé. Essayez de saisir un numéro de série ci-dessous.</translation>
    </message>
    <message>
        <source>If ZOV does not display the serial number of your ZOV compatible microphone, enter it below to download your calibration file or browse for an existing calibration file (%1).</source>
        <translation>Si ZOV n&apos;affiche pas le numéro de série de votre microphone compatible ZOV, saisissez-le ci-dessous pour télécharger votre fichier d&apos;étalonnage, ou choisissez un fichier d&apos;étalonnage existant (%1).</translation>
    </message>
    <message>
        <source>Enter a 6 digit serial number</source>
        <translation>Saisissez un numéro de série à 6 chiffres</translation>
    </message>
    <message>
        <source>Web Download</source>
        <translation>Téléchargement web</translation>
    </message>
    <message>
        <source>Use this link to download a calibration file if the automatic download button on this page is not working correctly.</source>
        <translation>Utilisez ce lien pour télécharger un fichier d&apos;étalonnage si le bouton de téléchargement automatique de cette page ne fonctionne pas correctement.</translation>
    </message>
    <message>
        <source>Please choose a calibration file to open</source>
        <translation>Veuillez choisir un fichier d&apos;étalonnage à ouvrir</translation>
    </message>
    <message>
        <source>Calibration files %1</source>
        <translation>Fichiers d&apos;étalonnage %1</translation>
    </message>
    <message>
        <source>Select %1</source>
        <translation>Sélectionner %1</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>Sélectionné</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>Supprimer %1</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Numéro de série</translation>
    </message>
    <message>
        <source>Reading the calibration files on this computer…</source>
        <translation>Lecture des fichiers d&apos;étalonnage de cet ordinateur…</translation>
    </message>
    <message>
        <source>The calibration files on this computer could not be read. Enter the serial number below to download its file again, or browse for a calibration file.</source>
        <translation>Les fichiers d&apos;étalonnage de cet ordinateur n&apos;ont pas pu être lus. Saisissez le numéro de série ci-dessous pour télécharger à nouveau son fichier, ou choisissez un fichier d&apos;étalonnage.</translation>
    </message>
    <message>
        <source>Being removed</source>
        <translation>Suppression en cours</translation>
    </message>
</context>
<context>
    <name>OpenFile</name>
    <message>
        <source>Opening File</source>
        <translation>Ouverture du fichier</translation>
    </message>
    <message>
        <source>Please wait while opening the file</source>
        <translation>Veuillez patienter pendant l&apos;ouverture du fichier</translation>
    </message>
</context>
<context>
    <name>PageScrollBar</name>
    <message>
        <source>Horizontal scroll bar</source>
        <translation>Barre de défilement horizontale</translation>
    </message>
    <message>
        <source>Vertical scroll bar</source>
        <translation>Barre de défilement verticale</translation>
    </message>
</context>
<context>
    <name>PairingTool</name>
    <message>
        <source>Pairing Tool</source>
        <translation>Outil d&apos;appairage</translation>
    </message>
</context>
<context>
    <name>PhaseAdjust</name>
    <message>
        <source>Automatic Phase Adjustment</source>
        <translation>Réglage automatique de la phase</translation>
    </message>
</context>
<context>
    <name>PopupWindow</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Changes will take effect after application restart</source>
        <translation>Les modifications prendront effet après le redémarrage de l&apos;application</translation>
    </message>
</context>
<context>
    <name>PreferencesTr</name>
    <message>
        <source>Auto Mode</source>
        <translation>Mode automatique</translation>
    </message>
    <message>
        <source>Professional Mode</source>
        <translation>Mode professionnel</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Anglais</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Chinois</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Espagnol</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Allemand</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italien</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japonais</translation>
    </message>
    <message>
        <source>ZOV Mode</source>
        <translation>Mode ZOV</translation>
    </message>
    <message>
        <source>Please choose a mode:
· Auto Mode keeps ZOV simple, freeing you from complex settings or adjustments.
· Professional Mode gives you full control over ZOV. You can set levels and crossover points, adjust low-pass frequencies, maximum and minimum correction frequencies, configure and name multiple measurement sets and speaker profiles, and much more.</source>
        <translation>Veuillez choisir un mode&#xa0;:
· Le mode automatique simplifie l&apos;utilisation de ZOV et vous épargne les paramètres et réglages complexes.
· Le mode professionnel vous donne le contrôle total de ZOV. Vous pouvez définir les niveaux et les fréquences de coupure, ajuster les fréquences des passe-bas ainsi que les fréquences de correction maximale et minimale, configurer et nommer plusieurs séries de mesures et profils d&apos;enceintes, et bien plus encore.</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Langues</translation>
    </message>
    <message>
        <source>Choose your desired language. The application must be restarted for language changes to take effect.</source>
        <translation>Choisissez la langue souhaitée. L&apos;application doit être redémarrée pour que le changement de langue prenne effet.</translation>
    </message>
    <message>
        <source>Maximum Correction
Frequency (Hz)</source>
        <translation>Fréquence de correction
maximale (Hz)</translation>
    </message>
</context>
<context>
    <name>QuickMeasure</name>
    <message>
        <source>Quick Measure</source>
        <translation>Mesure rapide</translation>
    </message>
    <message>
        <source>Apply Processing</source>
        <translation>Appliquer le traitement</translation>
    </message>
    <message>
        <source>Level: %1 db SPL</source>
        <translation>Niveau&#xa0;: %1 dB SPL</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Enceinte</translation>
    </message>
</context>
<context>
    <name>ReconnectingTo</name>
    <message>
        <source>Select a %1 %2 Device to Continue</source>
        <translation>Sélectionnez un appareil %1&#xa0;%2 pour continuer</translation>
    </message>
    <message>
        <source>Please choose a %1 %2 device from the column on the left to reconnect to. If no devices have been discovered, check to make sure your computer is on the same network as your ZOV compatible devcies or that an ZOV compatible device is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.</source>
        <translation>Veuillez choisir dans la colonne de gauche un appareil %1&#xa0;%2 auquel vous reconnecter. Si aucun appareil n&apos;a été détecté, vérifiez que votre ordinateur se trouve sur le même réseau que vos appareils compatibles ZOV ou qu&apos;un appareil compatible ZOV est relié à votre ordinateur par un câble USB. Assurez-vous que les appareils sont branchés et allumés.</translation>
    </message>
</context>
<context>
    <name>ReleaseNotes</name>
    <message>
        <source>ZOV Solvane - release notes</source>
        <translation>ZOV Solvane - notes de version</translation>
    </message>
    <message>
        <source>ZOV Solvane %1</source>
        <translation>ZOV Solvane %1</translation>
    </message>
    <message>
        <source>- First Linux release.</source>
        <translation>- Première version pour Linux.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>ResetEqualization</name>
    <message>
        <source>Reset Equalization</source>
        <translation>Réinitialiser l&apos;égalisation</translation>
    </message>
</context>
<context>
    <name>Review</name>
    <message>
        <source>Review</source>
        <translation>Vérification</translation>
    </message>
    <message>
        <source>Summary &amp; Upload</source>
        <translation>Résumé et transfert</translation>
    </message>
    <message>
        <source>Thank you for using Corvith Room Correction (ZOV). If your measurements are complete, you may upload results to your device. Furthermore, you can view your measurement and correction curves or save a PDF of your measurement and correction curves to easily reference at a later time.</source>
        <translation>Merci d&apos;utiliser Corvith Room Correction (ZOV). Si vos mesures sont terminées, vous pouvez transférer les résultats vers votre appareil. Vous pouvez également afficher vos courbes de mesure et de correction, ou les enregistrer au format PDF pour les consulter facilement plus tard.</translation>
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
        <translation>Pièce</translation>
    </message>
    <message>
        <source>Speaker being measured: %1</source>
        <translation>Enceinte en cours de mesure : %1</translation>
    </message>
    <message>
        <source>Position %1 of %2</source>
        <translation>Position %1 sur %2</translation>
    </message>
    <message>
        <source>Position %1, being measured</source>
        <translation>Position %1, en cours de mesure</translation>
    </message>
    <message>
        <source>Position %1</source>
        <translation>Position %1</translation>
    </message>
    <message>
        <source>%1, being measured</source>
        <translation>%1, en cours de mesure</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centrale</translation>
    </message>
    <message>
        <source>Subwoofer Left</source>
        <translation>Caisson de basses gauche</translation>
    </message>
    <message>
        <source>Subwoofer Right</source>
        <translation>Caisson de basses droit</translation>
    </message>
    <message>
        <source>Front Left</source>
        <translation>Avant gauche</translation>
    </message>
    <message>
        <source>Front Right</source>
        <translation>Avant droite</translation>
    </message>
    <message>
        <source>Surround Left</source>
        <translation>Surround gauche</translation>
    </message>
    <message>
        <source>Surround Right</source>
        <translation>Surround droite</translation>
    </message>
    <message>
        <source>Surround Left Shifted</source>
        <translation>Surround décalé gauche</translation>
    </message>
    <message>
        <source>Surround Right Shifted</source>
        <translation>Surround décalé droite</translation>
    </message>
    <message>
        <source>Back Left</source>
        <translation>Arrière gauche</translation>
    </message>
    <message>
        <source>Back Right</source>
        <translation>Arrière droite</translation>
    </message>
    <message>
        <source>Height Front Left</source>
        <translation>Hauteur avant gauche</translation>
    </message>
    <message>
        <source>Height Front Right</source>
        <translation>Hauteur avant droite</translation>
    </message>
    <message>
        <source>Height Surround Left</source>
        <translation>Hauteur surround gauche</translation>
    </message>
    <message>
        <source>Height Surround Right</source>
        <translation>Hauteur surround droite</translation>
    </message>
    <message>
        <source>Height Surround Left Shifted</source>
        <translation>Hauteur surround décalé gauche</translation>
    </message>
    <message>
        <source>Height Surround Right Shifted</source>
        <translation>Hauteur surround décalé droite</translation>
    </message>
    <message>
        <source>Height Back Left</source>
        <translation>Hauteur arrière gauche</translation>
    </message>
    <message>
        <source>Height Back Right</source>
        <translation>Hauteur arrière droite</translation>
    </message>
    <message>
        <source>Top Front Left</source>
        <translation>Plafond avant gauche</translation>
    </message>
    <message>
        <source>Top Front Right</source>
        <translation>Plafond avant droite</translation>
    </message>
    <message>
        <source>Top Middle Left</source>
        <translation>Plafond milieu gauche</translation>
    </message>
    <message>
        <source>Top Middle Right</source>
        <translation>Plafond milieu droite</translation>
    </message>
    <message>
        <source>Top Rear Left</source>
        <translation>Plafond arrière gauche</translation>
    </message>
    <message>
        <source>Top Rear Right</source>
        <translation>Plafond arrière droite</translation>
    </message>
    <message>
        <source>Wall Front Left</source>
        <translation>Mur avant gauche</translation>
    </message>
    <message>
        <source>Wall Front Right</source>
        <translation>Mur avant droite</translation>
    </message>
    <message>
        <source>Wall Back Left</source>
        <translation>Mur arrière gauche</translation>
    </message>
    <message>
        <source>Wall Back Right</source>
        <translation>Mur arrière droite</translation>
    </message>
    <message>
        <source>Front Wide Left</source>
        <translation>Large gauche</translation>
    </message>
    <message>
        <source>Front Wide Right</source>
        <translation>Large droite</translation>
    </message>
    <message>
        <source>Subwoofer Back Left</source>
        <translation>Caisson de basses arrière gauche</translation>
    </message>
    <message>
        <source>Subwoofer Back Right</source>
        <translation>Caisson de basses arrière droit</translation>
    </message>
</context>
<context>
    <name>Slider</name>
    <message>
        <source>Decrease %1</source>
        <translation>Diminuer %1</translation>
    </message>
    <message>
        <source>Increase %1</source>
        <translation>Augmenter %1</translation>
    </message>
</context>
<context>
    <name>SpeakerEnables</name>
    <message>
        <source>Speaker Selection</source>
        <translation>Sélection des enceintes</translation>
    </message>
</context>
<context>
    <name>SpeakerProfile</name>
    <message>
        <source>Speaker Profile</source>
        <translation>Profil d&apos;enceintes</translation>
    </message>
</context>
<context>
    <name>SpeakerProfilesTr</name>
    <message>
        <source>Enable</source>
        <translation>Activer</translation>
    </message>
    <message>
        <source>Measurements</source>
        <translation>Mesures</translation>
    </message>
</context>
<context>
    <name>SupportedDevices</name>
    <message>
        <source>Supported Devices</source>
        <translation>Appareils pris en charge</translation>
    </message>
    <message>
        <source>Please select a brand from the list above.</source>
        <translation>Veuillez sélectionner une marque dans la liste ci-dessus.</translation>
    </message>
</context>
<context>
    <name>Targets</name>
    <message>
        <source>Targets</source>
        <translation>Cibles</translation>
    </message>
</context>
<context>
    <name>Upload</name>
    <message>
        <source>Uploading to</source>
        <translation>Transfert vers</translation>
    </message>
    <message>
        <source>Uploaded to</source>
        <translation>Transféré vers</translation>
    </message>
    <message>
        <source>%1% Completed</source>
        <translation>%1&#xa0;% terminé</translation>
    </message>
    <message>
        <source>Upload Complete</source>
        <translation>Transfert terminé</translation>
    </message>
    <message>
        <source>Not uploaded to</source>
        <translation>Non transféré vers</translation>
    </message>
    <message>
        <source>Upload Stopped</source>
        <translation>Transfert arrêté</translation>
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
        <translation>À propos</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Rechercher des mises à jour</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Accueil</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Outils</translation>
    </message>
    <message>
        <source>Data Terminal</source>
        <translation>Terminal de données</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Supported Devices</source>
        <translation>Appareils pris en charge</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Site web</translation>
    </message>
    <message>
        <source>Product Support</source>
        <translation>Assistance produit</translation>
    </message>
    <message>
        <source>Send Feedback</source>
        <translation>Envoyer des commentaires</translation>
    </message>
    <message>
        <source>Social Media</source>
        <translation>Réseaux sociaux</translation>
    </message>
    <message>
        <source>Please choose a file to open</source>
        <translation>Veuillez choisir un fichier à ouvrir</translation>
    </message>
    <message>
        <source>ZOV3 files %1</source>
        <translation>Fichiers ZOV3 %1</translation>
    </message>
    <message>
        <source>Please choose a directory to save to</source>
        <translation>Veuillez choisir un dossier d&apos;enregistrement</translation>
    </message>
    <message>
        <source>Third-Party Licenses</source>
        <translation>Licences tierces</translation>
    </message>
    <message>
        <source>ZOV Solvane uses the following libraries under their own licences:</source>
        <translation>ZOV Solvane utilise les bibliothèques suivantes, sous leurs propres licences&#xa0;:</translation>
    </message>
    <message>
        <source>ZOV</source>
        <translation>ZOV</translation>
    </message>
    <message>
        <source>Saving…</source>
        <translation>Enregistrement…</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>Barre de menus</translation>
    </message>
    <message>
        <source>The list of libraries could not be read.</source>
        <translation>La liste des bibliothèques n&apos;a pas pu être lue.</translation>
    </message>
    <message>
        <source>Reading the list of libraries…</source>
        <translation>Lecture de la liste des bibliothèques…</translation>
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
        <translation>Enceinte</translation>
    </message>
    <message>
        <source>Show All Positions (unaltered)</source>
        <translation>Afficher toutes les positions (non modifiées)</translation>
    </message>
    <message>
        <source>Show Combined (unaltered)</source>
        <translation>Afficher la mesure combinée (non modifiée)</translation>
    </message>
    <message>
        <source>Show Combined (with level adjustment)</source>
        <translation>Afficher la mesure combinée (avec réglage de niveau)</translation>
    </message>
    <message>
        <source>Show Combined (with bass management &amp; level adjustment)</source>
        <translation>Afficher la mesure combinée (avec gestion des graves et réglage de niveau)</translation>
    </message>
    <message>
        <source>Show Target Curve</source>
        <translation>Afficher la courbe cible</translation>
    </message>
    <message>
        <source>Show Corrected Curve</source>
        <translation>Afficher la courbe corrigée</translation>
    </message>
    <message>
        <source>Show ZOV Adjustment</source>
        <translation>Afficher l&apos;ajustement ZOV</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::FileErrorTr</name>
    <message>
        <source>The disk is full.</source>
        <translation>Le disque est plein.</translation>
    </message>
    <message>
        <source>Your share of the disk is used up.</source>
        <translation>Votre part du disque est épuisée.</translation>
    </message>
    <message>
        <source>The file is larger than the system allows.</source>
        <translation>Le fichier est plus grand que ce que le système permet.</translation>
    </message>
    <message>
        <source>You are not allowed to write in this folder.</source>
        <translation>Vous n&apos;avez pas le droit d&apos;écrire dans ce dossier.</translation>
    </message>
    <message>
        <source>The disk can only be read.</source>
        <translation>Le disque est en lecture seule.</translation>
    </message>
    <message>
        <source>The folder does not exist.</source>
        <translation>Le dossier n&apos;existe pas.</translation>
    </message>
    <message>
        <source>The name is too long.</source>
        <translation>Le nom est trop long.</translation>
    </message>
    <message>
        <source>A folder has this name.</source>
        <translation>Un dossier porte ce nom.</translation>
    </message>
    <message>
        <source>The disk reported an error while writing.</source>
        <translation>Le disque a signalé une erreur pendant l&apos;écriture.</translation>
    </message>
    <message>
        <source>The system reported: %1</source>
        <translation>Le système a signalé&#xa0;: %1</translation>
    </message>
    <message>
        <source>The file is read-only.</source>
        <translation>Le fichier est en lecture seule.</translation>
    </message>
    <message>
        <source>Another program is saving this file: it was not changed. Save again once that save has ended.</source>
        <translation>Un autre programme enregistre ce fichier : il n’a pas été modifié. Enregistrez de nouveau une fois cet enregistrement terminé.</translation>
    </message>
    <message>
        <source>Another program wrote this file while it was saved: it may not hold your work. Save again.</source>
        <translation>Un autre programme a écrit dans ce fichier pendant son enregistrement : il se peut qu’il ne contienne pas votre travail. Enregistrez de nouveau.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::LegendTr</name>
    <message>
        <source>Measurement</source>
        <translation>Mesure</translation>
    </message>
    <message>
        <source>Bass Managed Measurement</source>
        <translation>Mesure avec gestion des graves</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Cible</translation>
    </message>
    <message>
        <source>Combined Measurement</source>
        <translation>Mesure combinée</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>EQ Curve</source>
        <translation>Courbe d&apos;égalisation</translation>
    </message>
    <message>
        <source>Measurement %1</source>
        <translation>Mesure %1</translation>
    </message>
    <message>
        <source>Bass Managed Measurement %1</source>
        <translation>Mesure avec gestion des graves %1</translation>
    </message>
    <message>
        <source>%1 Target</source>
        <translation>Cible %1</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::PdfTr</name>
    <message>
        <source>Show Title Page</source>
        <translation>Afficher la page de titre</translation>
    </message>
    <message>
        <source>Show Graph(s)</source>
        <translation>Afficher le(s) graphique(s)</translation>
    </message>
    <message>
        <source>Show Speaker Profile Settings</source>
        <translation>Afficher les paramètres des profils d&apos;enceintes</translation>
    </message>
    <message>
        <source>Show Speaker Enabled Settings</source>
        <translation>Afficher les enceintes activées</translation>
    </message>
    <message>
        <source>Show Level Settings</source>
        <translation>Afficher les paramètres de niveau</translation>
    </message>
    <message>
        <source>Show Target Settings</source>
        <translation>Afficher les paramètres de la cible</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::PreferencesTr</name>
    <message>
        <source>ZOV Mode</source>
        <translation>Mode ZOV</translation>
    </message>
    <message>
        <source>Please choose a mode:
· Auto Mode keeps ZOV simple, freeing you from complex settings or adjustments.
· Professional Mode gives you full control over ZOV. You can set levels and crossover points, adjust low-pass frequencies, maximum and minimum correction frequencies, configure and name multiple measurement sets and speaker profiles, and much more.</source>
        <translation>Veuillez choisir un mode&#xa0;:
· Le mode automatique simplifie l&apos;utilisation de ZOV et vous épargne les paramètres et réglages complexes.
· Le mode professionnel vous donne le contrôle total de ZOV. Vous pouvez définir les niveaux et les fréquences de coupure, ajuster les fréquences des passe-bas ainsi que les fréquences de correction maximale et minimale, configurer et nommer plusieurs séries de mesures et profils d&apos;enceintes, et bien plus encore.</translation>
    </message>
    <message>
        <source>Demo Mode</source>
        <translation>Mode démo</translation>
    </message>
    <message>
        <source>Enable demo mode which allows connections to demonstration devices. The application must be restarted for this change to take effect.</source>
        <translation>Active le mode démo, qui permet de se connecter à des appareils de démonstration. L&apos;application doit être redémarrée pour que cette modification prenne effet.</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Langues</translation>
    </message>
    <message>
        <source>Choose your desired language. The application must be restarted for language changes to take effect.</source>
        <translation>Choisissez la langue souhaitée. L&apos;application doit être redémarrée pour que le changement de langue prenne effet.</translation>
    </message>
    <message>
        <source>Analytics</source>
        <translation>Statistiques d&apos;utilisation</translation>
    </message>
    <message>
        <source>Enable analytics to improve future versions of ZOV Solvane.</source>
        <translation>Activez les statistiques d&apos;utilisation pour contribuer à améliorer les futures versions de ZOV Solvane.</translation>
    </message>
    <message>
        <source>Beta Update</source>
        <translation>Mises à jour bêta</translation>
    </message>
    <message>
        <source>Enable Beta Update to be notified of new beta versions of the application. Leave this setting off for notifications of more stable versions of the application.</source>
        <translation>Activez les mises à jour bêta pour être averti des nouvelles versions bêta de l&apos;application. Laissez ce paramètre désactivé pour être averti uniquement des versions plus stables de l&apos;application.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::QPITextbox</name>
    <message>
        <source>Enter a value</source>
        <translation>Saisissez une valeur</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::RemeasureTr</name>
    <message>
        <source>Remeasure</source>
        <translation>Remesurer</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::SpeakerProfilesTr</name>
    <message>
        <source>Rename: </source>
        <translation>Renommer : </translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::back_end</name>
    <message>
        <source>Unable to Check for Updates</source>
        <translation>Impossible de rechercher des mises à jour</translation>
    </message>
    <message>
        <source>Unable to check for updates. Please check your network connection or try again at a later time.</source>
        <translation>Impossible de rechercher des mises à jour. Veuillez vérifier votre connexion réseau ou réessayer plus tard.</translation>
    </message>
    <message>
        <source>ZOV Solvane Beta is up-to-date</source>
        <translation>ZOV Solvane Beta est à jour</translation>
    </message>
    <message>
        <source>You have the latest version of ZOV Solvane Beta, %1</source>
        <translation>Vous disposez de la dernière version de ZOV Solvane Beta, %1</translation>
    </message>
    <message>
        <source>ZOV Solvane is up-to-date</source>
        <translation>ZOV Solvane est à jour</translation>
    </message>
    <message>
        <source>You have the latest version of ZOV Solvane, %1</source>
        <translation>Vous disposez de la dernière version de ZOV Solvane, %1</translation>
    </message>
    <message>
        <source>Unable to check for updates because an error occured. Please report this error.</source>
        <translation>Impossible de rechercher des mises à jour en raison d&apos;une erreur. Veuillez signaler cette erreur.</translation>
    </message>
    <message>
        <source>Autosave exists</source>
        <translation>Une sauvegarde automatique existe</translation>
    </message>
    <message>
        <source>Save or discard progress?</source>
        <translation>Enregistrer ou abandonner la progression&#xa0;?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Abandonner</translation>
    </message>
    <message>
        <source>Unable to save</source>
        <translation>Enregistrement impossible</translation>
    </message>
    <message>
        <source>Error: Unable to save file</source>
        <translation>Erreur&#xa0;: impossible d&apos;enregistrer le fichier</translation>
    </message>
    <message>
        <source>Opening a new file</source>
        <translation>Ouverture d&apos;un nouveau fichier</translation>
    </message>
    <message>
        <source>Opening a new file, would you like to save your changes?</source>
        <translation>Ouverture d&apos;un nouveau fichier. Voulez-vous enregistrer vos modifications&#xa0;?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Closing Application</source>
        <translation>Fermeture de l&apos;application</translation>
    </message>
    <message>
        <source>Would you like to save your changes?</source>
        <translation>Voulez-vous enregistrer vos modifications&#xa0;?</translation>
    </message>
    <message>
        <source>Closing File</source>
        <translation>Fermeture du fichier</translation>
    </message>
    <message>
        <source>Removing File</source>
        <translation>Suppression du fichier</translation>
    </message>
    <message>
        <source>Would you like to remove the actual file source too?</source>
        <translation>Voulez-vous également supprimer le fichier lui-même&#xa0;?</translation>
    </message>
    <message>
        <source>Step in progress</source>
        <translation>Étape en cours</translation>
    </message>
    <message>
        <source>The current step is still working. Pause or cancel it first, then try again.</source>
        <translation>L&apos;étape en cours travaille encore. Mettez-la en pause ou annulez-la d&apos;abord, puis réessayez.</translation>
    </message>
    <message>
        <source>Choose Save As to save your work under another name.</source>
        <translation>Choisissez «&#xa0;Enregistrer sous&#xa0;» pour enregistrer votre travail sous un autre nom.</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>ZOV Solvane cannot write its log file in the folder %1.</source>
        <translation>ZOV Solvane ne peut pas écrire son fichier journal dans le dossier %1.</translation>
    </message>
    <message>
        <source>The program works as usual and shows its log in the terminal only.</source>
        <translation>Le programme fonctionne normalement et affiche son journal uniquement dans le terminal.</translation>
    </message>
    <message>
        <source>Log not written</source>
        <translation>Journal non écrit</translation>
    </message>
    <message>
        <source>Your work could not be kept for recovery after a crash. It stays open: save it to a file to keep it.</source>
        <translation>Votre travail n&apos;a pas pu être conservé pour une récupération après un plantage. Il reste ouvert : enregistrez-le dans un fichier pour le garder.</translation>
    </message>
    <message>
        <source>Unable to auto-save</source>
        <translation>Sauvegarde automatique impossible</translation>
    </message>
    <message>
        <source>Device: %1
Last changed: %2
Positions measured: %3</source>
        <translation>Appareil : %1
Dernière modification : %2
Positions mesurées : %3</translation>
    </message>
    <message>
        <source>Recovered work unreadable</source>
        <translation>Travail récupéré illisible</translation>
    </message>
    <message>
        <source>Work recovered from an earlier run cannot be read. It was kept as:

%1</source>
        <translation>Le travail récupéré d&apos;une exécution précédente ne peut pas être lu. Il a été conservé sous :

%1</translation>
    </message>
    <message>
        <source>The device is being written to: it is given back the settings it held before this step. The program ends as soon as that is finished.</source>
        <translation>L&apos;appareil est en cours d&apos;écriture : il retrouve les réglages qu&apos;il avait avant cette étape. Le programme se termine dès que c&apos;est fini.</translation>
    </message>
    <message>
        <source>The device is being written to. The program ends as soon as that is finished, so that the device is not left with a broken correction.</source>
        <translation>L&apos;appareil est en cours d&apos;écriture. Le programme se termine dès que c&apos;est fini, afin que l&apos;appareil ne garde pas une correction incomplète.</translation>
    </message>
    <message>
        <source>File in use</source>
        <translation>Fichier utilisé</translation>
    </message>
    <message>
        <source>This file is the program&apos;s own copy of the work in progress, kept for recovery after a crash, and cannot be opened as a document. Open a copy of it instead.

%1</source>
        <translation>Ce fichier est la copie propre au programme du travail en cours, conservée pour une récupération après un plantage, et ne peut pas être ouvert comme document. Ouvrez-en plutôt une copie.

%1</translation>
    </message>
    <message>
        <source>This file is the program&apos;s own copy of the work in progress, kept for recovery after a crash, and cannot be replaced by a document. Save your work under another name.

%1</source>
        <translation>Ce fichier est la copie propre au programme du travail en cours, conservée pour une récupération après un plantage, et ne peut pas être remplacé par un document. Enregistrez votre travail sous un autre nom.

%1</translation>
    </message>
    <message>
        <source>Your work is being saved. The program ends as soon as that is finished.</source>
        <translation>Votre travail est en cours d’enregistrement. Le programme se fermera dès que ce sera terminé.</translation>
    </message>
    <message>
        <source>Your work is still being saved in the folder %1, which may have stopped answering.</source>
        <translation>Votre travail est encore en cours d&apos;enregistrement dans le dossier %1, qui ne répond peut-être plus.</translation>
    </message>
    <message>
        <source>If you quit without the save, the program offers your latest work at the next start, provided its own settings folder can still be written.</source>
        <translation>Si vous quittez sans l&apos;enregistrement, le programme vous proposera votre dernier travail au prochain démarrage, à condition que son propre dossier de paramètres puisse encore être écrit.</translation>
    </message>
    <message>
        <source>If you quit without the save, the changes not yet saved are lost.</source>
        <translation>Si vous quittez sans l&apos;enregistrement, les modifications non encore enregistrées seront perdues.</translation>
    </message>
    <message>
        <source>Wait</source>
        <translation>Attendre</translation>
    </message>
    <message>
        <source>Quit Without Saving</source>
        <translation>Quitter sans enregistrer</translation>
    </message>
    <message>
        <source>This file is one the program keeps for itself, not a document, and cannot be opened.

%1</source>
        <translation>Ce fichier est l’un de ceux que le programme conserve pour lui-même, pas un document, et ne peut pas être ouvert.

%1</translation>
    </message>
    <message>
        <source>This file is one the program keeps for itself, and cannot be replaced by a document. Save your work under another name.

%1</source>
        <translation>Ce fichier est l’un de ceux que le programme conserve pour lui-même et ne peut pas être remplacé par un document. Enregistrez votre travail sous un autre nom.

%1</translation>
    </message>
    <message>
        <source>The copy of your work kept for the next start is still being written in the folder %1, which may have stopped answering. If you quit without it, the latest changes you have not saved may be lost.</source>
        <translation>La copie de votre travail conservée pour le prochain démarrage est encore en cours d&apos;écriture dans le dossier %1, qui ne répond peut-être plus. Si vous quittez sans elle, les dernières modifications non enregistrées peuvent être perdues.</translation>
    </message>
    <message>
        <source>The program&apos;s settings are still being written in the folder %1, which may have stopped answering. If you quit without them, the latest changes to the settings, such as those made in Preferences, are lost.</source>
        <translation>Les réglages du programme sont encore en cours d&apos;écriture dans le dossier %1, qui ne répond peut-être plus. Si vous quittez sans eux, les dernières modifications des réglages, comme celles faites dans les Préférences, sont perdues.</translation>
    </message>
    <message>
        <source>The list of recent files is still being written in the folder %1, which may have stopped answering. If you quit without it, the list may not show the files you used last.</source>
        <translation>La liste des fichiers récents est encore en cours d&apos;écriture dans le dossier %1, qui ne répond peut-être plus. Si vous quittez sans elle, la liste peut ne pas montrer les derniers fichiers utilisés.</translation>
    </message>
    <message>
        <source>Recovered work of an earlier run is still being set aside or removed in the folder %1, which may have stopped answering. If you quit without it, the next start may offer that work again.</source>
        <translation>Le travail récupéré d&apos;une exécution précédente est encore en cours de mise de côté ou de suppression dans le dossier %1, qui ne répond peut-être plus. Si vous quittez sans cela, le prochain démarrage peut proposer ce travail à nouveau.</translation>
    </message>
    <message>
        <source>A report you asked for is still being written in the folder %1, which may have stopped answering. If you quit without it, the report is not written there.</source>
        <translation>Un rapport que vous avez demandé est encore en cours d&apos;écriture dans le dossier %1, qui ne répond peut-être plus. Si vous quittez sans lui, le rapport n&apos;y est pas écrit.</translation>
    </message>
    <message>
        <source>What the simulated devices hold is still being written in the folder %1, which may have stopped answering. If you quit without it, they may not hold the latest changes at the next start.</source>
        <translation>Ce que contiennent les appareils simulés est encore en cours d&apos;écriture dans le dossier %1, qui a peut-être cessé de répondre. Si vous quittez sans cela, ils risquent de ne pas contenir les dernières modifications au prochain démarrage.</translation>
    </message>
    <message>
        <source>If you quit without the save, the recovered work is offered again at the next start.</source>
        <translation>Si vous quittez sans l&apos;enregistrement, le travail récupéré sera de nouveau proposé au prochain démarrage.</translation>
    </message>
    <message>
        <source>An older copy of your work, kept for the next start, is still being written or removed in the folder %1, which may have stopped answering. Your work is saved; if you quit without it, the next start may offer that older copy.</source>
        <translation>Une copie plus ancienne de votre travail, conservée pour le prochain démarrage, est encore en cours d&apos;écriture ou de suppression dans le dossier %1, qui a peut-être cessé de répondre. Votre travail est enregistré ; si vous quittez sans elle, le prochain démarrage pourra proposer cette copie plus ancienne.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::back_end_base</name>
    <message>
        <source>Beta Update Available</source>
        <translation>Mise à jour bêta disponible</translation>
    </message>
    <message>
        <source>Update Avalaible</source>
        <translation>Mise à jour disponible</translation>
    </message>
    <message>
        <source>There is a beta update availble for ZOV Solvane. Press &apos;Download&apos; to update from version %1 to version %2.</source>
        <translation>Une mise à jour bêta de ZOV Solvane est disponible. Cliquez sur «&#xa0;Télécharger&#xa0;» pour passer de la version %1 à la version %2.</translation>
    </message>
    <message>
        <source>There is an update availble for ZOV Solvane. Press &apos;Download&apos; to update from version %1 to version %2.</source>
        <translation>Une mise à jour de ZOV Solvane est disponible. Cliquez sur «&#xa0;Télécharger&#xa0;» pour passer de la version %1 à la version %2.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Télécharger</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::device_error_prompt</name>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>Veuillez éteindre puis rallumer l&apos;appareil audio et réessayer</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>Connexion à l&apos;appareil perdue.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Update Failed.</source>
        <translation>Échec de la mise à jour.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::pdf_controller</name>
    <message>
        <source>Speaker Profile Settings</source>
        <translation>Paramètres des profils d&apos;enceintes</translation>
    </message>
    <message>
        <source>%2 uses %3</source>
        <translation>%2 utilise %3</translation>
    </message>
    <message>
        <source>List of Speakers Enabled</source>
        <translation>Liste des enceintes activées</translation>
    </message>
    <message>
        <source>Level Settings</source>
        <translation>Paramètres de niveau</translation>
    </message>
    <message>
        <source>Profile Wide Level: %1 dB</source>
        <translation>Niveau global du profil&#xa0;: %1 dB</translation>
    </message>
    <message>
        <source>%1: %2 dB, %3</source>
        <translation>%1&#xa0;: %2 dB, %3</translation>
    </message>
    <message>
        <source>%1: %2 dB</source>
        <translation>%1&#xa0;: %2 dB</translation>
    </message>
    <message>
        <source>Target Settings</source>
        <translation>Paramètres de la cible</translation>
    </message>
    <message>
        <source>Room Gain: %1 dB</source>
        <translation>Gain de pièce&#xa0;: %1 dB</translation>
    </message>
    <message>
        <source>Room Gain Center Frequency: %1 Hz</source>
        <translation>Fréquence centrale du gain de pièce&#xa0;: %1 Hz</translation>
    </message>
    <message>
        <source>Bass Boost: %1 dB</source>
        <translation>Renforcement des graves&#xa0;: %1 dB</translation>
    </message>
    <message>
        <source>Bass Boost Center Frequency: %1 Hz</source>
        <translation>Fréquence centrale du renforcement des graves&#xa0;: %1 Hz</translation>
    </message>
    <message>
        <source>Tilt Level: %1 dB</source>
        <translation>Niveau d&apos;inclinaison&#xa0;: %1 dB</translation>
    </message>
    <message>
        <source>Tilt Start Frequency: %1 Hz</source>
        <translation>Fréquence de début d&apos;inclinaison&#xa0;: %1 Hz</translation>
    </message>
    <message>
        <source>Crossover Frequency: %1 Hz</source>
        <translation>Fréquence de coupure&#xa0;: %1 Hz</translation>
    </message>
    <message>
        <source>High-Pass Frequency: %1 Hz</source>
        <translation>Fréquence du passe-haut&#xa0;: %1 Hz</translation>
    </message>
    <message>
        <source>High-Pass Slope: %1</source>
        <translation>Pente du passe-haut&#xa0;: %1</translation>
    </message>
    <message>
        <source>Minimum  Correction Frequency: %1 Hz</source>
        <translation>Fréquence de correction minimale&#xa0;: %1 Hz</translation>
    </message>
    <message>
        <source>Phase Filter: %1 degrees @ %2 Hz</source>
        <translation>Filtre de phase&#xa0;: %1 degrés à %2 Hz</translation>
    </message>
    <message>
        <source>Phase Filter: %1 degrees</source>
        <translation>Filtre de phase&#xa0;: %1 degrés</translation>
    </message>
    <message>
        <source>Crossover Slope: %1</source>
        <translation>Pente de coupure&#xa0;: %1</translation>
    </message>
    <message>
        <source>Low-Pass Q Factor: %1</source>
        <translation>Facteur Q du passe-bas&#xa0;: %1</translation>
    </message>
    <message>
        <source>Maximum  Correction Frequency: %1 Hz</source>
        <translation>Fréquence de correction maximale&#xa0;: %1 Hz</translation>
    </message>
    <message>
        <source>Frequency (Hz)</source>
        <translation>Fréquence (Hz)</translation>
    </message>
    <message>
        <source>Level (dB)</source>
        <translation>Niveau (dB)</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qapp_mode_selection_screen</name>
    <message>
        <source>Wizard</source>
        <translation>Assistant</translation>
    </message>
    <message>
        <source>Professional</source>
        <translation>Professionnel</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qcalculate_screen</name>
    <message>
        <source>Calculation Help</source>
        <translation>Aide sur le calcul</translation>
    </message>
    <message>
        <source>Calculate is the step where your ZOV correction curves are created. Here, the custom settings you configured in the last step are applied to your real in-room measurements to  adjust the output of each speaker or subwoofer so it matches its target curve as closely as possible.</source>
        <translation>Le calcul est l&apos;étape au cours de laquelle vos courbes de correction ZOV sont créées. Les paramètres personnalisés que vous avez définis à l&apos;étape précédente sont appliqués à vos mesures réelles dans la pièce afin d&apos;ajuster la sortie de chaque enceinte ou caisson de basses pour qu&apos;elle corresponde le plus fidèlement possible à sa courbe cible.</translation>
    </message>
    <message>
        <source>Calculation Failed</source>
        <translation>Échec du calcul</translation>
    </message>
    <message>
        <source>The correction could not be calculated from these measurements. Your document is kept as it was: try again with Continue, or go back with Cancel and save or measure again.</source>
        <translation>La correction n&apos;a pas pu être calculée à partir de ces mesures. Votre document est conservé tel quel : réessayez avec Continuer, ou revenez en arrière avec Annuler pour enregistrer ou mesurer à nouveau.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qconfiguration_screen</name>
    <message>
        <source>Configuration Help</source>
        <translation>Aide sur la configuration</translation>
    </message>
    <message>
        <source>Configure Measurements allows you to tell ZOV which speakers you&apos;d like to measure and how many positions you&apos;d like to measure them from. For most rooms we recommend 5 measurement positions. More isn&apos;t necessarily better.

You can create up to two measurement configurations. This is useful when a room has two states that change how it sounds, for example a drop-down video screen that is deployed for movies and hidden for music, or drapes that are closed or open. Measure each state as its own configuration and ZOV will create a correction for each of them.</source>
        <translation>L&apos;étape «&#xa0;Configurer les mesures&#xa0;» vous permet d&apos;indiquer à ZOV quelles enceintes vous souhaitez mesurer et depuis combien de positions. Pour la plupart des pièces, nous recommandons 5 positions de mesure. Davantage n&apos;est pas forcément mieux.

Vous pouvez créer jusqu&apos;à deux configurations de mesure. C&apos;est utile lorsqu&apos;une pièce présente deux états qui modifient son acoustique, par exemple un écran de projection déroulant, descendu pour les films et remonté pour la musique, ou des rideaux fermés ou ouverts. Mesurez chaque état comme une configuration distincte et ZOV créera une correction pour chacun d&apos;eux.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qconnecting_screen</name>
    <message>
        <source>Please wait while connecting</source>
        <translation>Veuillez patienter pendant la connexion</translation>
    </message>
    <message>
        <source>Please wait while cancelling connection</source>
        <translation>Veuillez patienter pendant l&apos;annulation de la connexion</translation>
    </message>
    <message>
        <source>New firmware available</source>
        <translation>Nouveau micrologiciel disponible</translation>
    </message>
    <message>
        <source>Would you like to update from version %1 to version %2?</source>
        <translation>Voulez-vous effectuer la mise à jour de la version %1 vers la version %2&#xa0;?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorer</translation>
    </message>
    <message>
        <source>Updating firmware from %1 to %2...</source>
        <translation>Mise à jour du micrologiciel de %1 vers %2...</translation>
    </message>
    <message>
        <source>Please wait while updating</source>
        <translation>Veuillez patienter pendant la mise à jour</translation>
    </message>
    <message>
        <source>Waiting for version %1 to restart.</source>
        <translation>En attente du redémarrage avec la version %1.</translation>
    </message>
    <message>
        <source>Please wait while restarting the device</source>
        <translation>Veuillez patienter pendant le redémarrage de l&apos;appareil</translation>
    </message>
    <message>
        <source>Updating device %1%</source>
        <translation>Mise à jour de l&apos;appareil&#xa0;: %1&#xa0;%</translation>
    </message>
    <message>
        <source>%1 needs a firmware update to work with this version of ZOV Solvane</source>
        <translation>%1 nécessite une mise à jour du micrologiciel pour fonctionner avec cette version de ZOV Solvane</translation>
    </message>
    <message>
        <source>A network error has occurred</source>
        <translation>Une erreur réseau s&apos;est produite</translation>
    </message>
    <message>
        <source>Unable to connect to the device</source>
        <translation>Impossible de se connecter à l&apos;appareil</translation>
    </message>
    <message>
        <source>An internal error has occurred</source>
        <translation>Une erreur interne s&apos;est produite</translation>
    </message>
    <message>
        <source>Unable to update the device</source>
        <translation>Impossible de mettre à jour l&apos;appareil</translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation>Erreur de connexion</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Connection complete</source>
        <translation>Connexion établie</translation>
    </message>
    <message>
        <source>Querying configuration...</source>
        <translation>Lecture de la configuration...</translation>
    </message>
    <message>
        <source>A connection error has occured. Would you like to retry connecting to the device?</source>
        <translation>Une erreur de connexion s&apos;est produite. Voulez-vous réessayer de vous connecter à l&apos;appareil&#xa0;?</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Connection Complete</source>
        <translation>Connexion établie</translation>
    </message>
    <message>
        <source>Connecting to %1 %2</source>
        <translation>Connexion à %1 %2</translation>
    </message>
    <message>
        <source>Disconnecting from %1 %2</source>
        <translation>Déconnexion de %1 %2</translation>
    </message>
    <message>
        <source>%1 %2 is checking for an OTA firmware update</source>
        <translation>%1 %2 recherche une mise à jour OTA du micrologiciel</translation>
    </message>
    <message>
        <source>Updating %1 %2</source>
        <translation>Mise à jour de %1 %2</translation>
    </message>
    <message>
        <source>Connected to device %1 %2</source>
        <translation>Connecté à l&apos;appareil %1 %2</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qdata_terminal_screen</name>
    <message>
        <source>Send</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Send Failed</source>
        <translation>Échec de l&apos;envoi</translation>
    </message>
    <message>
        <source>Failed to send the message</source>
        <translation>Impossible d&apos;envoyer le message</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Lost connection to device. Check network connections.</source>
        <translation>Connexion à l&apos;appareil perdue. Vérifiez les connexions réseau.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Data Terminal Help</source>
        <translation>Aide sur le terminal de données</translation>
    </message>
    <message>
        <source>The &apos;Data Terminal&apos; tool allows you to manually transmit / receive command to / from a target device.</source>
        <translation>L&apos;outil «&#xa0;Terminal de données&#xa0;» vous permet d&apos;envoyer et de recevoir manuellement des commandes vers et depuis un appareil cible.</translation>
    </message>
    <message>
        <source>Data Terminal Stopped</source>
        <translation>Terminal de données arrêté</translation>
    </message>
    <message>
        <source>The data terminal stopped because of an unexpected problem. Details are in the log.</source>
        <translation>Le terminal de données s&apos;est arrêté à cause d&apos;un problème inattendu. Les détails figurent dans le journal.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qdiscovery_screen</name>
    <message>
        <source>Network Error</source>
        <translation>Erreur réseau</translation>
    </message>
    <message>
        <source>A network error has occurred. Please check your network connections.</source>
        <translation>Une erreur réseau s&apos;est produite. Veuillez vérifier vos connexions réseau.</translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation>Erreur de connexion</translation>
    </message>
    <message>
        <source>Unable to connect to the device</source>
        <translation>Impossible de se connecter à l&apos;appareil</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>Erreur interne</translation>
    </message>
    <message>
        <source>An internal error has occurred</source>
        <translation>Une erreur interne s&apos;est produite</translation>
    </message>
    <message>
        <source>Update Error</source>
        <translation>Erreur de mise à jour</translation>
    </message>
    <message>
        <source>Unable to update the device</source>
        <translation>Impossible de mettre à jour l&apos;appareil</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>To start using ZOV, please choose a device from the column to the left. If ZOV discovers no devices, check to make sure your computer is on the same network as your ZOV compatible devices or that an ZOV compatible device is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.<byte value="xd"/>
<byte value="xd"/>
Before continuing be sure to disconnect any IP or RS-232 control systems.</source>
        <translation>Pour commencer à utiliser ZOV, veuillez choisir un appareil dans la colonne de gauche. Si ZOV ne détecte aucun appareil, vérifiez que votre ordinateur se trouve sur le même réseau que vos appareils compatibles ZOV ou qu&apos;un appareil compatible ZOV est relié à votre ordinateur par un câble USB. Assurez-vous que les appareils sont branchés et allumés.

Avant de continuer, déconnectez tout système de contrôle IP ou RS-232.</translation>
    </message>
    <message>
        <source>To get started with Quick Measure, please choose a device from the column to the left. If ZOV discovers no devices, check to make sure your computer is on the same network as your your computer using a USB cable. Make sure that the devices are plugged in and turned on.<byte value="xd"/>
<byte value="xd"/>
Before continuing be sure to disconnect any IP or RS-232 control systems.</source>
        <translation>Pour commencer une Mesure rapide, veuillez choisir un appareil dans la colonne de gauche. Si ZOV ne détecte aucun appareil, vérifiez que votre ordinateur se trouve sur le même réseau que vos appareils ou qu&apos;un appareil est relié à votre ordinateur par un câble USB. Assurez-vous que les appareils sont branchés et allumés.

Avant de continuer, déconnectez tout système de contrôle IP ou RS-232.</translation>
    </message>
    <message>
        <source>Please chose from the column to the left the device in which you wish to remove ZOV Setting from. If ZOV discovers no devices, check to make sure your computer is on the same network as your devices or that a device is connected to Make sure that the devices are plugged in and turned on.</source>
        <translation>Veuillez choisir dans la colonne de gauche l&apos;appareil dont vous souhaitez supprimer les paramètres ZOV. Si ZOV ne détecte aucun appareil, vérifiez que votre ordinateur se trouve sur le même réseau que vos appareils ou qu&apos;un appareil est relié à votre ordinateur. Assurez-vous que les appareils sont branchés et allumés.</translation>
    </message>
    <message>
        <source>To perform a firmware update using ZOV, please choose a device from the column to the left. If ZOV discovers no compatible devices, check to make sure your computer is on the same network as your ZOV firmware updateable devices or that an ZOV firmware updateable is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.</source>
        <translation>Pour mettre à jour le micrologiciel avec ZOV, veuillez choisir un appareil dans la colonne de gauche. Si ZOV ne détecte aucun appareil compatible, vérifiez que votre ordinateur se trouve sur le même réseau que vos appareils dont ZOV peut mettre à jour le micrologiciel, ou qu&apos;un tel appareil est relié à votre ordinateur par un câble USB. Assurez-vous que les appareils sont branchés et allumés.</translation>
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
Veuillez choisir dans la colonne de gauche l&apos;appareil que vous souhaitez appairer. Si ZOV ne détecte aucun appareil, vérifiez que votre appareil est relié à votre ordinateur par un câble USB.

Toutes les enceintes Tarnel T12 sortent d&apos;usine en tant qu&apos;enceinte « Gauche » et cherchent automatiquement à s&apos;appairer avec une enceinte « Droite ». Pour préparer une paire de T12 pour ZOV, vous devez régler l&apos;une d&apos;elles comme enceinte « Droite ». Les enceintes ne peuvent être appairées que si elles portent le même nom.

Si vous appairez plusieurs paires de T12, vous devez donner un nom différent à chaque paire supplémentaire. Vous pouvez donner à vos enceintes Tarnel T12 un nom personnalisé de 14 caractères au maximum, à condition qu&apos;il corresponde à celui de l&apos;enceinte avec laquelle elle doit être appairée.

Avec un nombre impair d&apos;enceintes (par ex. une utilisée comme voie centrale), suivez les étapes ci-dessous, mais donnez-lui un autre nom dans le menu d&apos;appairage afin qu&apos;elle ne tente pas de s&apos;appairer avec l&apos;enceinte « Droite ».

1. Branchez les deux enceintes sur le secteur
2. Reliez votre ordinateur portable à l&apos;enceinte placée en position « Droite » avec le câble USB fourni
3. Cliquez sur l&apos;icône de l&apos;enceinte T12
4. Dans le menu déroulant, réglez « Type » sur « Droite »
5. Cliquez sur « Appliquer les modifications »
</translation>
    </message>
    <message>
        <source>Please chose from the column to the left the device in which you wish to control. If ZOV discovers no devices, check to make sure your computer is on the same network as your devices or that a device is connected to Make sure that the devices are plugged in and turned on.</source>
        <translation>Veuillez choisir dans la colonne de gauche l&apos;appareil que vous souhaitez contrôler. Si ZOV ne détecte aucun appareil, vérifiez que votre ordinateur se trouve sur le même réseau que vos appareils ou qu&apos;un appareil est relié à votre ordinateur. Assurez-vous que les appareils sont branchés et allumés.</translation>
    </message>
    <message>
        <source>Demonstration mode has no simulated device to update: Firmware Update needs a real device, connected to this computer or to its network.</source>
        <translation>Le mode démo n&apos;a aucun appareil simulé à mettre à jour : la mise à jour du micrologiciel nécessite un appareil réel, connecté à cet ordinateur ou à son réseau.</translation>
    </message>
    <message>
        <source>Demonstration mode has no simulated speakers to pair: the Pairing Tool needs real wireless speakers, connected to this computer over USB.</source>
        <translation>Le mode démo n&apos;a aucune enceinte simulée à appairer : l&apos;outil d&apos;appairage nécessite de vraies enceintes sans fil, connectées à cet ordinateur par USB.</translation>
    </message>
    <message>
        <source>simulated</source>
        <translation>simulé</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qgraph</name>
    <message>
        <source>Frequency (Hz)</source>
        <translation>Fréquence (Hz)</translation>
    </message>
    <message>
        <source>dB</source>
        <translation>dB</translation>
    </message>
    <message>
        <source>Correction (dB)</source>
        <translation>Correction (dB)</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qheaders</name>
    <message>
        <source>Configuration</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Mesure</translation>
    </message>
    <message>
        <source>Advanced ZOV Settings</source>
        <translation>Paramètres ZOV avancés</translation>
    </message>
    <message>
        <source>Summary &amp; Upload</source>
        <translation>Résumé et transfert</translation>
    </message>
    <message>
        <source>Select Microphone</source>
        <translation>Choisir le micro</translation>
    </message>
    <message>
        <source>Measure Your System</source>
        <translation>Mesurer le système</translation>
    </message>
    <message>
        <source>Review Measurements</source>
        <translation>Vérifier les mesures</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profils</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Sélection</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>Niveaux</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Cible</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qlaunch_screen</name>
    <message>
        <source>Start a new ZOV File</source>
        <translation>Créer un fichier ZOV</translation>
    </message>
    <message>
        <source>Open an existing ZOV File</source>
        <translation>Ouvrir un fichier ZOV existant</translation>
    </message>
    <message>
        <source>Quick Measure</source>
        <translation>Mesure rapide</translation>
    </message>
    <message>
        <source>Reset Equalization</source>
        <translation>Réinitialiser l&apos;égalisation</translation>
    </message>
    <message>
        <source>Pairing Tool</source>
        <translation>Outil d&apos;appairage</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>Mise à jour du micrologiciel</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qlevels_screen</name>
    <message>
        <source>Speaker Levels Help</source>
        <translation>Aide sur les niveaux des enceintes</translation>
    </message>
    <message>
        <source>Speaker Levels allows you to adjust the target level for the system as a whole and also for each individual speaker in the system, relative to the target level.</source>
        <translation>L&apos;étape «&#xa0;Niveaux des enceintes&#xa0;» vous permet de régler le niveau cible de l&apos;ensemble du système, ainsi que celui de chaque enceinte du système par rapport au niveau cible.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qmeasurement_review_screen</name>
    <message>
        <source>Measurement Review Help</source>
        <translation>Aide sur la vérification des mesures</translation>
    </message>
    <message>
        <source>Review Measurement allows you to view the original (unaltered) measurements of each speaker. Here you can also choose to remeasure a specific speaker.</source>
        <translation>L&apos;étape «&#xa0;Vérifier les mesures&#xa0;» vous permet d&apos;afficher les mesures d&apos;origine (non modifiées) de chaque enceinte. Vous pouvez également y choisir de mesurer à nouveau une enceinte en particulier.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qmeasurement_screen</name>
    <message>
        <source>speaker(s)</source>
        <translation>la ou les enceintes</translation>
    </message>
    <message>
        <source>front of your room</source>
        <translation>l&apos;avant de votre pièce</translation>
    </message>
    <message>
        <source>ceiling of your room</source>
        <translation>le plafond de votre pièce</translation>
    </message>
    <message>
        <source>back left of your room</source>
        <translation>l&apos;arrière gauche de votre pièce</translation>
    </message>
    <message>
        <source>back right of your room</source>
        <translation>l&apos;arrière droit de votre pièce</translation>
    </message>
    <message>
        <source>invalid region of your room</source>
        <translation>une zone non valide de votre pièce</translation>
    </message>
    <message>
        <source>Measurement Help</source>
        <translation>Aide sur la mesure</translation>
    </message>
    <message>
        <source>The Measurement step plays a series of tones through each speaker channel and records the resulting output for later use when calculating ZOV corrections. This process will be repeated at multiple positions (we recommend measuring 5 positions for most rooms).

Please pay careful attention to the onscreen instructions during this process. These instructions vary depending on the model of ZOV compatible microphone that is being used. Following these instructions will result in better ZOV corrections.</source>
        <translation>L&apos;étape de mesure diffuse une série de signaux sur chaque canal d&apos;enceinte et enregistre le résultat, qui servira ensuite au calcul des corrections ZOV. Ce processus est répété à plusieurs positions (nous recommandons de mesurer 5 positions pour la plupart des pièces).

Veuillez suivre attentivement les instructions affichées à l&apos;écran pendant ce processus. Elles varient selon le modèle de microphone compatible ZOV utilisé. En les suivant, vous obtiendrez de meilleures corrections ZOV.</translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation>Initialisation</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Veuillez patienter...</translation>
    </message>
    <message>
        <source>Measuring from position %1</source>
        <translation>Mesure depuis la position %1</translation>
    </message>
    <message>
        <source>From position %1 hold the microphone at ear level and point it directly towards the ceiling. Adjust the microphone&apos;s front face towards the %2.</source>
        <translation>À la position %1, tenez le microphone à hauteur d&apos;oreille, pointé directement vers le plafond. Orientez la face avant du microphone vers %2.</translation>
    </message>
    <message>
        <source>Measuring %1 from position %2</source>
        <translation>Mesure en cours&#xa0;: %1, position %2</translation>
    </message>
    <message>
        <source>Please wait while measuring...</source>
        <translation>Veuillez patienter pendant la mesure...</translation>
    </message>
    <message>
        <source>Position %1</source>
        <translation>Position %1</translation>
    </message>
    <message>
        <source>Measurements Complete</source>
        <translation>Mesures terminées</translation>
    </message>
    <message>
        <source>Resuming momentarily...</source>
        <translation>Reprise dans un instant...</translation>
    </message>
    <message>
        <source>ZOV could not complete measuring due to a critical audio problem. Check microphone and speaker connections.</source>
        <translation>ZOV n&apos;a pas pu terminer la mesure en raison d&apos;un problème audio critique. Vérifiez les branchements du microphone et des enceintes.</translation>
    </message>
    <message>
        <source>Excessive background noise or insufficient volume level.</source>
        <translation>Bruit de fond excessif ou volume insuffisant.</translation>
    </message>
    <message>
        <source>ZOV is ready to measure relative delays. Place the microphone in the primary listening position and click resume.</source>
        <translation>ZOV est prêt à mesurer les retards relatifs. Placez le microphone à la position d&apos;écoute principale et cliquez sur «&#xa0;Reprendre&#xa0;».</translation>
    </message>
    <message>
        <source>Speaker distance measurement failed: %1</source>
        <translation>Échec de la mesure de distance des enceintes&#xa0;: %1</translation>
    </message>
    <message>
        <source>ZOVS will switch to relative delays. This is not an issue, your system will be properly time aligned. Click Continue to move forward.</source>
        <translation>ZOV va passer aux retards relatifs. Ce n&apos;est pas un problème&#xa0;: votre système sera correctement aligné dans le temps. Cliquez sur «&#xa0;Continuer&#xa0;» pour poursuivre.</translation>
    </message>
    <message>
        <source>Your subwoofer&apos;s volume is too low. Please turn its volume up by about %1dB and retry or click continue to move forward.</source>
        <translation>Le volume de votre caisson de basses est trop faible. Augmentez-le d&apos;environ %1 dB et réessayez, ou cliquez sur «&#xa0;Continuer&#xa0;» pour poursuivre.</translation>
    </message>
    <message>
        <source>Your subwoofer&apos;s volume is too high. Please turn its volume down by about %1dB and retry or click continue to move forward.</source>
        <translation>Le volume de votre caisson de basses est trop élevé. Baissez-le d&apos;environ %1 dB et réessayez, ou cliquez sur «&#xa0;Continuer&#xa0;» pour poursuivre.</translation>
    </message>
    <message>
        <source>Continuing measurement from previous position.</source>
        <translation>Reprise de la mesure depuis la position précédente.</translation>
    </message>
    <message>
        <source>Unable to discover audio devices. Check network connections.</source>
        <translation>Impossible de détecter les appareils audio. Vérifiez les connexions réseau.</translation>
    </message>
    <message>
        <source>Measurement is paused, press resume to continue</source>
        <translation>La mesure est en pause, cliquez sur «&#xa0;Reprendre&#xa0;» pour continuer.</translation>
    </message>
    <message>
        <source>Attention Needed</source>
        <translation>Intervention requise</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abandonner</translation>
    </message>
    <message>
        <source>This document has no speakers set up for measuring. Go back to the configuration step to choose the speakers to measure.</source>
        <translation>Ce document n&apos;a aucune enceinte configurée pour la mesure. Revenez à l&apos;étape de configuration pour choisir les enceintes à mesurer.</translation>
    </message>
    <message>
        <source>No device is connected. Go back and connect to the device to measure.</source>
        <translation>Aucun appareil n&apos;est connecté. Revenez en arrière et connectez-vous à l&apos;appareil pour mesurer.</translation>
    </message>
    <message>
        <source>No microphone is selected. Go back and select the measurement microphone.</source>
        <translation>Aucun microphone n&apos;est sélectionné. Revenez en arrière et sélectionnez le microphone de mesure.</translation>
    </message>
    <message>
        <source>The measurement could not be set up for this device. Details are in the log.</source>
        <translation>La mesure n&apos;a pas pu être préparée pour cet appareil. Les détails figurent dans le journal.</translation>
    </message>
    <message>
        <source>Unable to measure</source>
        <translation>Mesure impossible</translation>
    </message>
    <message>
        <source>Measurement stopped</source>
        <translation>Mesure arrêtée</translation>
    </message>
    <message>
        <source>The measurement stopped because of an unexpected problem.</source>
        <translation>La mesure s&apos;est arrêtée à cause d&apos;un problème inattendu.</translation>
    </message>
    <message>
        <source>Measurement Stopped</source>
        <translation>Mesure arrêtée</translation>
    </message>
    <message>
        <source>The measurement stopped because of an unexpected problem. The curves measured so far are kept in the document. Details are in the log.</source>
        <translation>La mesure s&apos;est arrêtée à cause d&apos;un problème inattendu. Les courbes mesurées jusqu&apos;ici sont conservées dans le document. Les détails figurent dans le journal.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qmicrophone_selection_screen</name>
    <message>
        <source>Microphone Selection Help</source>
        <translation>Aide sur la sélection du microphone</translation>
    </message>
    <message>
        <source>Microphone Selection tells the ZOV software which style of microphone you are using. This step is important because ZOV takes the performance of individual microphones into consideration when calculating correction curves.

Some microphones feature a 6-digit serial number that allows the ZOV software to download very precise response curves for that specific microphone. If you have one of these microphones, input the serial number found on both the microphone itself and the product carton, hit &apos;Submit&apos;, and ZOV will automatically download the response curve for your microphone.</source>
        <translation>L&apos;étape «&#xa0;Sélection du microphone&#xa0;» indique au logiciel ZOV le type de microphone que vous utilisez. Cette étape est importante, car ZOV tient compte des performances de chaque microphone lors du calcul des courbes de correction.

Certains microphones possèdent un numéro de série à 6 chiffres qui permet au logiciel ZOV de télécharger des courbes de réponse très précises pour ce microphone en particulier. Si vous possédez l&apos;un de ces microphones, saisissez le numéro de série figurant à la fois sur le microphone et sur son emballage, cliquez sur «&#xa0;Envoyer&#xa0;», et ZOV téléchargera automatiquement la courbe de réponse de votre microphone.</translation>
    </message>
    <message>
        <source>Microphone Error</source>
        <translation>Erreur de microphone</translation>
    </message>
    <message>
        <source>Microphone Selection was unable to enumerate avaialble micrphones. this could be caused if you have previously denied ZOV Solvane access to audio capture devices or if the current user does not have sufficient access rights to give this permission. Contact your system administrator for assistance.</source>
        <translation>La sélection du microphone n&apos;a pas pu énumérer les microphones disponibles. Cela peut se produire si vous avez précédemment refusé à ZOV Solvane l&apos;accès aux périphériques de capture audio, ou si l&apos;utilisateur actuel ne dispose pas des droits suffisants pour accorder cette autorisation. Contactez votre administrateur système pour obtenir de l&apos;aide.</translation>
    </message>
    <message>
        <source>Microphone Selection was unable to configure your selected microphone. It is possible the microphone is in use by another applicaiton or it has been disconnected. Press &apos;refresh devices&apos; and try again.</source>
        <translation>La sélection du microphone n&apos;a pas pu configurer le microphone choisi. Il est possible que le microphone soit utilisé par une autre application ou qu&apos;il ait été déconnecté. Cliquez sur «&#xa0;Actualiser&#xa0;» et réessayez.</translation>
    </message>
    <message>
        <source>Calibration file not found</source>
        <translation>Fichier d&apos;étalonnage introuvable</translation>
    </message>
    <message>
        <source>Error: Unable to download calibration file</source>
        <translation>Erreur&#xa0;: impossible de télécharger le fichier d&apos;étalonnage</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Télécharger</translation>
    </message>
    <message>
        <source>Browse for a calibration file</source>
        <translation>Choisir un fichier d&apos;étalonnage</translation>
    </message>
    <message>
        <source>Calibration file not removed</source>
        <translation>Fichier d&apos;étalonnage non supprimé</translation>
    </message>
    <message>
        <source>The calibration file of serial number %1 could not be removed from this computer: its folder may not be writable.</source>
        <translation>Le fichier d&apos;étalonnage du numéro de série %1 n&apos;a pas pu être supprimé de cet ordinateur : son dossier n&apos;est peut-être pas accessible en écriture.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qopen_file_screen</name>
    <message>
        <source>Open File Help</source>
        <translation>Aide sur l&apos;ouverture de fichier</translation>
    </message>
    <message>
        <source>Open File allows you to open an ZOV measurement and correction that was previously saved.</source>
        <translation>«&#xa0;Ouvrir un fichier&#xa0;» vous permet d&apos;ouvrir une mesure et une correction ZOV enregistrées précédemment.</translation>
    </message>
    <message>
        <source>Incomplete Measurements Detected</source>
        <translation>Mesures incomplètes détectées</translation>
    </message>
    <message>
        <source>The file you have opened has an incomplete measurement.

Click OK to connect to a device and resume measurements.</source>
        <translation>Le fichier que vous avez ouvert contient une mesure incomplète.

Cliquez sur «&#xa0;OK&#xa0;» pour vous connecter à un appareil et reprendre les mesures.</translation>
    </message>
    <message>
        <source>File Corrupted</source>
        <translation>Fichier corrompu</translation>
    </message>
    <message>
        <source>Unable to open the file. The file location is not found or the file is corrupt.

%1</source>
        <translation>Impossible d&apos;ouvrir le fichier. L&apos;emplacement du fichier est introuvable ou le fichier est corrompu.

%1</translation>
    </message>
    <message>
        <source>What the file held before a save that did not end was kept as:

%1</source>
        <translation>Ce que contenait le fichier avant un enregistrement qui ne s’est pas terminé a été conservé sous :

%1</translation>
    </message>
    <message>
        <source>Copies of earlier saves</source>
        <translation>Copies d’enregistrements précédents</translation>
    </message>
    <message>
        <source>Saves of this file that did not end kept what the file held before them in these copies. The file itself opened whole.

%1

Remove the copies?</source>
        <translation>Des enregistrements de ce fichier qui ne se sont pas terminés ont conservé dans ces copies ce que le fichier contenait auparavant. Le fichier lui-même s’est ouvert en entier.

%1

Supprimer les copies ?</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Conserver</translation>
    </message>
    <message>
        <source>File in use</source>
        <translation>Fichier utilisé</translation>
    </message>
    <message>
        <source>Another program is saving this file. Open it again once the save has ended.

%1</source>
        <translation>Un autre programme enregistre ce fichier. Ouvrez-le de nouveau une fois l’enregistrement terminé.

%1</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qpairing_tool_screen</name>
    <message>
        <source>Play ID Tone</source>
        <translation>Jouer le signal ID</translation>
    </message>
    <message>
        <source>Apply Changes</source>
        <translation>Appliquer les modifications</translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation>Initialisation</translation>
    </message>
    <message>
        <source>Pairing Tool Help</source>
        <translation>Aide sur l&apos;outil d&apos;appairage</translation>
    </message>
    <message>
        <source>The &apos;Pairing Tool&apos; tool allows you to manually assign the Left/Right state of your device.</source>
        <translation>L&apos;outil d&apos;appairage vous permet d&apos;attribuer manuellement le rôle gauche/droite de votre appareil.</translation>
    </message>
    <message>
        <source>Select the personality</source>
        <translation>Sélectionnez le rôle</translation>
    </message>
    <message>
        <source>Playing ID Tone</source>
        <translation>Lecture du signal ID</translation>
    </message>
    <message>
        <source>tone complete</source>
        <translation>signal terminé</translation>
    </message>
    <message>
        <source>Configuring personality</source>
        <translation>Configuration du rôle</translation>
    </message>
    <message>
        <source>changes complete</source>
        <translation>modifications terminées</translation>
    </message>
    <message>
        <source>Changes Complete</source>
        <translation>Modifications terminées</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>Annulé</translation>
    </message>
    <message>
        <source>Press continue to go to the launch screen or cancel to make additional changes.</source>
        <translation>Cliquez sur «&#xa0;Continuer&#xa0;» pour revenir à l&apos;écran d&apos;accueil ou sur «&#xa0;Annuler&#xa0;» pour effectuer d&apos;autres modifications.</translation>
    </message>
    <message>
        <source>Not %1</source>
        <translation>%1 : non</translation>
    </message>
    <message>
        <source>Pairing Failed</source>
        <translation>Échec de l&apos;appairage</translation>
    </message>
    <message>
        <source>The pairing tool stopped because of an unexpected problem. Details are in the log.</source>
        <translation>L&apos;outil d&apos;appairage s&apos;est arrêté à cause d&apos;un problème inattendu. Les détails figurent dans le journal.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qphase_adjust_screen</name>
    <message>
        <source>&lt;Automatic Phase Adjust Help message&gt;</source>
        <translation>Utilisés avec ZOV Solvane, le préamplificateur QLN et l&apos;amplificateur intégré QLN de Corvith exploitent cette fonction pour aligner automatiquement la phase des caissons de basses sur celle des enceintes avant gauche et droite. Pour utiliser cette fonction, reliez un microphone compatible ZOV à votre ordinateur et placez-le à la position d&apos;écoute principale. Cliquez sur «&#xa0;Réglage automatique de la phase&#xa0;» pour continuer. Le logiciel mesure automatiquement les enceintes et le ou les caissons de basses, puis transfère les paramètres de réglage de la phase.</translation>
    </message>
    <message>
        <source>&lt;Phase adjust complete message&gt;</source>
        <translation>ZOV a terminé l&apos;optimisation de la phase entre vos canaux avant et le ou les caissons de basses, et a transféré les paramètres vers votre appareil audio.</translation>
    </message>
    <message>
        <source>Automatic Phase Adjust</source>
        <translation>Réglage automatique de la phase</translation>
    </message>
    <message>
        <source>Automatic Phase Adjust Help</source>
        <translation>Aide sur le réglage automatique de la phase</translation>
    </message>
    <message>
        <source>Please wait while initializing ...</source>
        <translation>Veuillez patienter pendant l&apos;initialisation...</translation>
    </message>
    <message>
        <source>Unable to discover audio devices. Check network connections.</source>
        <translation>Impossible de détecter les appareils audio. Vérifiez les connexions réseau.</translation>
    </message>
    <message>
        <source>Please wait while measuring ...</source>
        <translation>Veuillez patienter pendant la mesure...</translation>
    </message>
    <message>
        <source>From the primary listening position adjust the microphone so that its front faces towards the front of your room</source>
        <translation>À la position d&apos;écoute principale, orientez le microphone de sorte que sa face avant soit tournée vers l&apos;avant de votre pièce</translation>
    </message>
    <message>
        <source>ZOV could not complete measuring due to a critical audio problem. Check microphone and speaker connections.</source>
        <translation>ZOV n&apos;a pas pu terminer la mesure en raison d&apos;un problème audio critique. Vérifiez les branchements du microphone et des enceintes.</translation>
    </message>
    <message>
        <source>Excessive background noise or insufficient volume level.</source>
        <translation>Bruit de fond excessif ou volume insuffisant.</translation>
    </message>
    <message>
        <source>Continuing measurement from the primary position.</source>
        <translation>Reprise de la mesure depuis la position principale.</translation>
    </message>
    <message>
        <source>Auto phase is paused, press resume to continue</source>
        <translation>Le réglage automatique de la phase est en pause, cliquez sur «&#xa0;Reprendre&#xa0;» pour continuer.</translation>
    </message>
    <message>
        <source>You must upload ZOV corrections to your device before proceeding with phase adjusments.</source>
        <translation>Vous devez transférer les corrections ZOV vers votre appareil avant de procéder au réglage de la phase.</translation>
    </message>
    <message>
        <source>ZOV Corrections Upload Needed</source>
        <translation>Transfert des corrections ZOV requis</translation>
    </message>
    <message>
        <source>Upload Now</source>
        <translation>Transférer maintenant</translation>
    </message>
    <message>
        <source>Return to Review</source>
        <translation>Retour à la vérification</translation>
    </message>
    <message>
        <source>Phase adjust complete</source>
        <translation>Réglage de la phase terminé</translation>
    </message>
    <message>
        <source>Phase adjust stopped because of an unexpected problem.</source>
        <translation>Le réglage de phase s&apos;est arrêté à cause d&apos;un problème inattendu.</translation>
    </message>
    <message>
        <source>Phase Adjust Stopped</source>
        <translation>Réglage de phase arrêté</translation>
    </message>
    <message>
        <source>Phase adjust stopped because of an unexpected problem. Details are in the log.</source>
        <translation>Le réglage de phase s&apos;est arrêté à cause d&apos;un problème inattendu. Les détails figurent dans le journal.</translation>
    </message>
    <message>
        <source>The phase was not restored.</source>
        <translation>La phase n&apos;a pas été restaurée.</translation>
    </message>
    <message>
        <source>Phase Not Restored</source>
        <translation>Phase non restaurée</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Completing the phase adjustment gives the device a chosen phase.</source>
        <translation>Terminer le réglage de phase donne à l&apos;appareil une phase choisie.</translation>
    </message>
    <message>
        <source>Please wait while reading the crossover, phase and polarity the device holds ...</source>
        <translation>Veuillez patienter pendant la lecture de la fréquence de coupure, de la phase et de la polarité de l&apos;appareil ...</translation>
    </message>
    <message>
        <source>The device did not tell the crossover, phase and polarity it holds.</source>
        <translation>L&apos;appareil n&apos;a pas indiqué sa fréquence de coupure, sa phase et sa polarité.</translation>
    </message>
    <message>
        <source>Settings Not Read</source>
        <translation>Réglages non lus</translation>
    </message>
    <message>
        <source>The device did not tell what it holds for %1, so it could not be put back should the adjustment end before it completes.

Read Again asks the device once more. Adjust Anyway goes on; should the adjustment then end early, you are told what the device may hold.</source>
        <translation>L&apos;appareil n&apos;a pas indiqué ce qu&apos;il a pour %1 : ils ne pourraient pas être rétablis si le réglage s&apos;arrête avant la fin.

Relire interroge l&apos;appareil une nouvelle fois. Régler quand même continue ; si le réglage s&apos;arrête alors plus tôt, vous saurez ce que l&apos;appareil peut avoir.</translation>
    </message>
    <message>
        <source>Read Again</source>
        <translation>Relire</translation>
    </message>
    <message>
        <source>Adjust Anyway</source>
        <translation>Régler quand même</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>inconnue</translation>
    </message>
    <message>
        <source>number of subwoofers %1</source>
        <translation>nombre de caissons de basses %1</translation>
    </message>
    <message>
        <source>crossover %1</source>
        <translation>fréquence de coupure %1</translation>
    </message>
    <message>
        <source>phase %1</source>
        <translation>phase %1</translation>
    </message>
    <message>
        <source>polarity %1</source>
        <translation>polarité %1</translation>
    </message>
    <message>
        <source>inverted</source>
        <translation>inversée</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normale</translation>
    </message>
    <message>
        <source>%1 may hold %2; before the adjustment it held %3.</source>
        <translation>%1 peut avoir %2 ; avant le réglage, il avait %3.</translation>
    </message>
    <message>
        <source>Uploading the correction again gives the device the document&apos;s phase and polarity.</source>
        <translation>Transférer à nouveau la correction donne à l&apos;appareil la phase et la polarité du document.</translation>
    </message>
    <message>
        <source>Not everything the device held before the adjustment was put back.</source>
        <translation>Tout ce que l&apos;appareil avait avant le réglage n&apos;a pas été rétabli.</translation>
    </message>
    <message>
        <source>The device is being given back the settings it held before this step ...</source>
        <translation>L&apos;appareil retrouve les réglages qu&apos;il avait avant cette étape ...</translation>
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
        <translation>Mesure rapide</translation>
    </message>
    <message>
        <source>ZOV</source>
        <translation>ZOV</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Enceinte</translation>
    </message>
    <message>
        <source>Snapshot %1</source>
        <translation>Instantané %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Lost connection to device. Check network connections.</source>
        <translation>Connexion à l&apos;appareil perdue. Vérifiez les connexions réseau.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>ZOV could not complete measuring due to a critical audio problem.</source>
        <translation>ZOV n&apos;a pas pu terminer la mesure en raison d&apos;un problème audio critique.</translation>
    </message>
    <message>
        <source>Selected device does not support Quick Measure.</source>
        <translation>L&apos;appareil sélectionné ne prend pas en charge la mesure rapide.</translation>
    </message>
    <message>
        <source>Quick Measure Help</source>
        <translation>Aide sur la mesure rapide</translation>
    </message>
    <message>
        <source>Quick Measure allows you to run continuous tone sweeps on an individual speaker and see the resulting curve. Positions and settings can be tried outside ZOV while watching the response, for example a subwoofer&apos;s phase, level and placement.

The &apos;Snapshot&apos; feature keeps the current curve on the graph, so that it can be compared with the curves that follow.</source>
        <translation>La mesure rapide vous permet d&apos;effectuer des balayages continus sur une enceinte et d&apos;observer la courbe obtenue. Vous pouvez ainsi essayer des positions et des réglages en dehors de ZOV tout en observant la réponse, par exemple la phase, le niveau et l&apos;emplacement d&apos;un caisson de basses.

La fonction «&#xa0;Instantané&#xa0;» conserve la courbe actuelle sur le graphique afin de pouvoir la comparer aux courbes suivantes.</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>Épingler</translation>
    </message>
    <message>
        <source>Clear Snapshot</source>
        <translation>Effacer l&apos;instantané</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Quick Measure Stopped</source>
        <translation>Mesure rapide arrêtée</translation>
    </message>
    <message>
        <source>Quick Measure stopped because of an unexpected problem. Details are in the log.</source>
        <translation>La mesure rapide s&apos;est arrêtée à cause d&apos;un problème inattendu. Les détails figurent dans le journal.</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>En direct</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qreset_equalization_screen</name>
    <message>
        <source>Remove ZOV Settings from Device Help</source>
        <translation>Aide sur la suppression des paramètres ZOV de l&apos;appareil</translation>
    </message>
    <message>
        <source>&apos;Remove ZOV Settings from Device&apos; will remove any ZOV settings that have been uploaded to this device.</source>
        <translation>«&#xa0;Supprimer les paramètres ZOV de l&apos;appareil&#xa0;» supprime tous les paramètres ZOV qui ont été transférés vers cet appareil.</translation>
    </message>
    <message>
        <source>Please wait while removing the zov setting from the device: %1%</source>
        <translation>Veuillez patienter pendant la suppression des paramètres ZOV de l&apos;appareil&#xa0;: %1&#xa0;%</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>You are about to remove all ZOV settings from this device. Do you wish to continue?</source>
        <translation>Vous êtes sur le point de supprimer tous les paramètres ZOV de cet appareil. Voulez-vous continuer&#xa0;?</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>Connexion à l&apos;appareil perdue.</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>Veuillez éteindre puis rallumer l&apos;appareil audio et réessayer</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>ZOV Settings Removed.</source>
        <translation>Paramètres ZOV supprimés.</translation>
    </message>
    <message>
        <source>ZOV equalization parameters have been removed from the connected audio device.
Certain adjustments made by ZOV Solvane such as Crossovers, Levels and Distances have been maintained.
For changes to take effect, the device must be power cycled (turn it off and on).
Click OK to return to the welcome screen.</source>
        <translation>Les paramètres d&apos;égalisation ZOV ont été supprimés de l&apos;appareil audio connecté.
Certains réglages effectués par ZOV Solvane, comme les fréquences de coupure, les niveaux et les distances, ont été conservés.
Pour que les modifications prennent effet, l&apos;appareil doit être éteint puis rallumé.
Cliquez sur «&#xa0;OK&#xa0;» pour revenir à l&apos;écran d&apos;accueil.</translation>
    </message>
    <message>
        <source>Reset Failed</source>
        <translation>Échec de la réinitialisation</translation>
    </message>
    <message>
        <source>The connected device does not accept the reset of its equalization. The device was left as it was.</source>
        <translation>L&apos;appareil connecté n&apos;accepte pas la réinitialisation de son égalisation. L&apos;appareil est resté tel quel.</translation>
    </message>
    <message>
        <source>The reset stopped because of an unexpected problem. Details are in the log.</source>
        <translation>La réinitialisation s&apos;est arrêtée à cause d&apos;un problème inattendu. Les détails figurent dans le journal.</translation>
    </message>
    <message>
        <source>The reset was cancelled before the device confirmed removing anything: its ZOV settings were most likely left as they were.</source>
        <translation>La réinitialisation a été annulée avant que l&apos;appareil ait confirmé la suppression de quoi que ce soit&#xa0;: ses paramètres ZOV sont très probablement restés tels quels.</translation>
    </message>
    <message>
        <source>The reset was cancelled after the device had confirmed %1 of %2 removal steps: its ZOV settings are only partly removed. Run Reset Equalization again to remove them all.</source>
        <translation>La réinitialisation a été annulée après que l&apos;appareil a confirmé %1 des %2 étapes de suppression&#xa0;: ses paramètres ZOV ne sont que partiellement supprimés. Relancez Réinitialiser l&apos;égalisation pour les supprimer entièrement.</translation>
    </message>
    <message>
        <source>The device had confirmed every removal step before the reset was cancelled: its ZOV settings have been removed. For changes to take effect, the device must be power cycled (turn it off and on).</source>
        <translation>L&apos;appareil avait confirmé chaque étape de suppression avant l&apos;annulation de la réinitialisation&#xa0;: ses paramètres ZOV ont été supprimés. Pour que les modifications prennent effet, l&apos;appareil doit être éteint puis rallumé.</translation>
    </message>
    <message>
        <source>Reset Cancelled</source>
        <translation>Réinitialisation annulée</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qreview_screen</name>
    <message>
        <source>Review Help</source>
        <translation>Aide sur la vérification</translation>
    </message>
    <message>
        <source>Review displays the ZOV correction before you upload it to your device.</source>
        <translation>La vérification affiche la correction ZOV avant que vous ne la transfériez vers votre appareil.</translation>
    </message>
    <message>
        <source>Upload to Your Device</source>
        <translation>Transférer vers votre appareil</translation>
    </message>
    <message>
        <source>Upload Available</source>
        <translation>Transfert disponible</translation>
    </message>
    <message>
        <source>ZOV Solvane is ready to upload corrections to your device. Select &apos;Upload Now&apos; to proceed with the upload. Select &apos;Review&apos; to use curve viewer and PDF exporting features.</source>
        <translation>ZOV Solvane est prêt à transférer les corrections vers votre appareil. Sélectionnez «&#xa0;Transférer maintenant&#xa0;» pour lancer le transfert. Sélectionnez «&#xa0;Vérifier&#xa0;» pour utiliser la visionneuse de courbes et l&apos;exportation PDF.</translation>
    </message>
    <message>
        <source>Upload Now</source>
        <translation>Transférer maintenant</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>Vérifier</translation>
    </message>
    <message>
        <source>ZOV Solvane is ready to upload corrections to your device. Select &apos;Upload Now&apos; to proceed with the upload. Select &apos;Adjust Settings&apos; to edit your configuration before uploading. Select &apos;Review&apos; to use curve viewer and PDF exporting features.</source>
        <translation>ZOV Solvane est prêt à transférer les corrections vers votre appareil. Sélectionnez «&#xa0;Transférer maintenant&#xa0;» pour lancer le transfert. Sélectionnez «&#xa0;Ajuster les paramètres&#xa0;» pour modifier votre configuration avant le transfert. Sélectionnez «&#xa0;Vérifier&#xa0;» pour utiliser la visionneuse de courbes et l&apos;exportation PDF.</translation>
    </message>
    <message>
        <source>Adjust Settings</source>
        <translation>Ajuster les paramètres</translation>
    </message>
    <message>
        <source>Curve Viewer</source>
        <translation>Visionneuse de courbes</translation>
    </message>
    <message>
        <source>Create a PDF of ZOV results</source>
        <translation>Créer un PDF des résultats ZOV</translation>
    </message>
    <message>
        <source>Automatic Phase Adjust</source>
        <translation>Réglage automatique de la phase</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qspeaker_enables_screen</name>
    <message>
        <source>Speaker Selection Help</source>
        <translation>Aide sur la sélection des enceintes</translation>
    </message>
    <message>
        <source>Speaker Selection allows you to specify which speakers to use in each of the profiles setup in the previous step. For example, Profile A can be configured for 7.1.4-channel surround sound playback with all speakers crossed over to a subwoofer at 80Hz, while Profile B can be configured for 2-channel playback using the full range of the front speakers without a subwoofer.</source>
        <translation>L&apos;étape «&#xa0;Sélection des enceintes&#xa0;» vous permet d&apos;indiquer les enceintes à utiliser dans chacun des profils configurés à l&apos;étape précédente. Par exemple, le profil A peut être configuré pour une lecture surround 7.1.4 avec toutes les enceintes raccordées à un caisson de basses avec une coupure à 80 Hz, tandis que le profil B peut être configuré pour une lecture sur 2 canaux exploitant toute la bande passante des enceintes avant, sans caisson de basses.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qspeaker_profiles_screen</name>
    <message>
        <source>Speaker Profile(s) Help</source>
        <translation>Aide sur les profils d&apos;enceintes</translation>
    </message>
    <message>
        <source>Speaker Profiles allow you to create up to four system profiles which can be uploaded to devices that support multiple ZOV profiles. This allows you to create multiple ZOV correction scenarios. For example, Profile A can be configured for 7.1.4-channel surround sound playback with all speakers crossed over to a subwoofer at 80Hz, while Profile B can be configured for 2-channel playback using the full range of the front speakers without a subwoofer.</source>
        <translation>Les profils d&apos;enceintes vous permettent de créer jusqu&apos;à quatre profils système, qui peuvent être transférés vers les appareils prenant en charge plusieurs profils ZOV. Vous pouvez ainsi créer plusieurs scénarios de correction ZOV. Par exemple, le profil A peut être configuré pour une lecture surround 7.1.4 avec toutes les enceintes raccordées à un caisson de basses avec une coupure à 80 Hz, tandis que le profil B peut être configuré pour une lecture sur 2 canaux exploitant toute la bande passante des enceintes avant, sans caisson de basses.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qsub_screen</name>
    <message>
        <source>Continue</source>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Pausing</source>
        <translation>Mise en pause</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reprendre</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>This step could not be completed. Details are in the log.</source>
        <translation>Cette étape n&apos;a pas pu être terminée. Les détails figurent dans le journal.</translation>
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
        <translation>Démo</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qtargets_screen</name>
    <message>
        <source>Target Help</source>
        <translation>Aide sur la cible</translation>
    </message>
    <message>
        <source>Adjust target allows you to adjust the room gain target, set the maximum frequency to which ZOV will apply corrections. For speakers you can adjust crossover settings, slopes, and low-pass Q factors. For subwoofers you can adjust crossover settings, slopes, and the minimum frequency to which ZOV will apply.</source>
        <translation>L&apos;étape «&#xa0;Ajuster la cible&#xa0;» vous permet d&apos;ajuster la cible de gain de pièce et de définir la fréquence maximale jusqu&apos;à laquelle ZOV applique des corrections. Pour les enceintes, vous pouvez ajuster les paramètres de coupure, les pentes et les facteurs Q des passe-bas. Pour les caissons de basses, vous pouvez ajuster les paramètres de coupure, les pentes et la fréquence minimale à partir de laquelle ZOV applique des corrections.</translation>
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
        <translation>Aide sur la mise à jour du micrologiciel</translation>
    </message>
    <message>
        <source>The &apos;Firmware Update&apos; tool allows you to manually update the firmware of a device.</source>
        <translation>L&apos;outil «&#xa0;Mise à jour du micrologiciel&#xa0;» vous permet de mettre à jour manuellement le micrologiciel d&apos;un appareil.</translation>
    </message>
    <message>
        <source>%1 updated to %2</source>
        <translation>%1 mis à jour vers la version %2</translation>
    </message>
    <message>
        <source>Firmware update complete</source>
        <translation>Mise à jour du micrologiciel terminée</translation>
    </message>
    <message>
        <source>Your %1 has been updated to %2.</source>
        <translation>Votre appareil %1 a été mis à jour vers la version %2.</translation>
    </message>
    <message>
        <source>Update in progress.
%1% complete.</source>
        <translation>Mise à jour en cours.
%1&#xa0;% terminé.</translation>
    </message>
    <message>
        <source>Update Failed.</source>
        <translation>Échec de la mise à jour.</translation>
    </message>
    <message>
        <source>The firmware update stopped because of an unexpected problem. Details are in the log.</source>
        <translation>La mise à jour du micrologiciel s&apos;est arrêtée à cause d&apos;un problème inattendu. Les détails figurent dans le journal.</translation>
    </message>
    <message>
        <source>The chosen file is not a firmware update for %1, or its name does not match the version it holds. %1 was not changed.</source>
        <translation>Le fichier choisi n&apos;est pas une mise à jour du micrologiciel pour %1, ou son nom ne correspond pas à la version qu&apos;il contient. %1 n&apos;a pas été modifié.</translation>
    </message>
    <message>
        <source>The chosen file could not be read as a firmware update: it is missing, empty, too large or damaged. %1 was not changed.</source>
        <translation>Le fichier choisi n&apos;a pas pu être lu comme une mise à jour du micrologiciel : il est absent, vide, trop volumineux ou endommagé. %1 n&apos;a pas été modifié.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>Mise à jour du micrologiciel</translation>
    </message>
    <message>
        <source>The %1 takes no firmware update from a file. %2 was not changed.</source>
        <translation>Le %1 n&apos;accepte pas de mise à jour du micrologiciel depuis un fichier. %2 n&apos;a pas été modifié.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qupload_screen</name>
    <message>
        <source>Upload Help</source>
        <translation>Aide sur le transfert</translation>
    </message>
    <message>
        <source>Upload sends the ZOV correction curves and settings to your device.</source>
        <translation>Le transfert envoie les courbes de correction et les paramètres ZOV vers votre appareil.</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>Connexion à l&apos;appareil perdue.</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>Veuillez éteindre puis rallumer l&apos;appareil audio et réessayer</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Upload Cancelled</source>
        <translation>Transfert annulé</translation>
    </message>
    <message>
        <source>The upload was cancelled.</source>
        <translation>Le transfert a été annulé.</translation>
    </message>
    <message>
        <source>Upload Completed</source>
        <translation>Transfert terminé</translation>
    </message>
    <message>
        <source>The upload has been successfully completed.</source>
        <translation>Le transfert s&apos;est terminé avec succès.</translation>
    </message>
    <message>
        <source>The connected device does not accept this document&apos;s correction.</source>
        <translation>L&apos;appareil connecté n&apos;accepte pas la correction de ce document.</translation>
    </message>
    <message>
        <source>Upload Failed</source>
        <translation>Échec du transfert</translation>
    </message>
    <message>
        <source>The connected device does not accept this document&apos;s correction: it was made for another device or setup. Nothing was written and the device was put back as it was.</source>
        <translation>L&apos;appareil connecté n&apos;accepte pas la correction de ce document : elle a été faite pour un autre appareil ou une autre configuration. Rien n&apos;a été écrit et l&apos;appareil a été remis dans son état précédent.</translation>
    </message>
    <message>
        <source>The upload stopped because of an unexpected problem.</source>
        <translation>Le transfert s&apos;est arrêté à cause d&apos;un problème inattendu.</translation>
    </message>
    <message>
        <source>The upload stopped because of an unexpected problem. Details are in the log.</source>
        <translation>Le transfert s&apos;est arrêté à cause d&apos;un problème inattendu. Les détails figurent dans le journal.</translation>
    </message>
    <message>
        <source>The upload was cancelled. The device&apos;s earlier correction was removed; upload again to correct your room.</source>
        <translation>Le transfert a été annulé. La correction précédente de l&apos;appareil a été supprimée ; transférez à nouveau pour corriger votre pièce.</translation>
    </message>
    <message>
        <source>The upload was cancelled after it had begun writing into the device, so the device&apos;s earlier correction was removed. Upload again to correct your room.</source>
        <translation>Le transfert a été annulé après avoir commencé à écrire dans l&apos;appareil : la correction précédente de l&apos;appareil a donc été supprimée. Transférez à nouveau pour corriger votre pièce.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Upload Again</source>
        <translation>Transférer à nouveau</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qwindow_curve_viewer</name>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Curve Viewer Help</source>
        <translation>Aide sur la visionneuse de courbes</translation>
    </message>
    <message>
        <source>The Measurement and Correction Curve Viewer allows you to review the measurement curves, target curves, and ZOV correction curves for each speaker in your system. Here you can overlay all of these curves on one graph or view each individually to toggling curves on and off.</source>
        <translation>La visionneuse de courbes de mesure et de correction vous permet d&apos;examiner les courbes de mesure, les courbes cibles et les courbes de correction ZOV de chaque enceinte de votre système. Vous pouvez y superposer toutes ces courbes sur un même graphique ou les afficher individuellement en activant ou en désactivant chaque courbe.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qwindow_export_pdf</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Create a PDF of ZOV results</source>
        <translation>Créer un PDF des résultats ZOV</translation>
    </message>
    <message>
        <source>Create a PDF of ZOV Results</source>
        <translation>Créer un PDF des résultats ZOV</translation>
    </message>
    <message>
        <source>The PDF file could not be written to %1.</source>
        <translation>Impossible d&apos;écrire le fichier PDF dans %1.</translation>
    </message>
    <message>
        <source>Create a PDF of ZOV Results Help</source>
        <translation>Aide sur la création d&apos;un PDF des résultats ZOV</translation>
    </message>
    <message>
        <source>Create a PDF of ZOV Results allows you to save a PDF file detailing ZOV corrections. This PDF will include graphs of the measurement curves, target curves, and ZOV correction curves. You can select whether to include an overview graph, individual speaker groups, or setting in the PDF file.</source>
        <translation>«&#xa0;Créer un PDF des résultats ZOV&#xa0;» vous permet d&apos;enregistrer un fichier PDF détaillant les corrections ZOV. Ce PDF comprend les graphiques des courbes de mesure, des courbes cibles et des courbes de correction ZOV. Vous pouvez choisir d&apos;inclure dans le fichier PDF un graphique d&apos;ensemble, des groupes d&apos;enceintes individuels ou les paramètres.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::string_helper::ConfigureTr</name>
    <message>
        <source>Measurement A</source>
        <translation>Mesure A</translation>
    </message>
    <message>
        <source>Measurement B</source>
        <translation>Mesure B</translation>
    </message>
    <message>
        <source>Measurement C</source>
        <translation>Mesure C</translation>
    </message>
    <message>
        <source>Measurement D</source>
        <translation>Mesure D</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Activé</translation>
    </message>
    <message>
        <source>Number of positions</source>
        <translation>Nombre de positions</translation>
    </message>
    <message>
        <source>Height 1</source>
        <translation>Hauteur 1</translation>
    </message>
    <message>
        <source>Height 2</source>
        <translation>Hauteur 2</translation>
    </message>
    <message>
        <source>Height 3</source>
        <translation>Hauteur 3</translation>
    </message>
    <message>
        <source>Front Amp</source>
        <translation>Ampli avant</translation>
    </message>
    <message>
        <source>Surround Amp</source>
        <translation>Ampli surround</translation>
    </message>
    <message>
        <source>Back Amp</source>
        <translation>Ampli arrière</translation>
    </message>
    <message>
        <source>Height 2 Amp</source>
        <translation>Ampli hauteur 2</translation>
    </message>
    <message>
        <source>Fronts</source>
        <translation>Avant</translation>
    </message>
    <message>
        <source>Wides</source>
        <translation>Larges</translation>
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
        <translation>Arrière</translation>
    </message>
    <message>
        <source>Heights 1</source>
        <translation>Hauteur 1</translation>
    </message>
    <message>
        <source>Heights 2</source>
        <translation>Hauteur 2</translation>
    </message>
    <message>
        <source>Heights 3</source>
        <translation>Hauteur 3</translation>
    </message>
    <message>
        <source>Subwoofers</source>
        <translation>Caissons de basses</translation>
    </message>
    <message>
        <source>Front In-Ceiling</source>
        <translation>Plafond avant</translation>
    </message>
    <message>
        <source>Middle In-Ceiling</source>
        <translation>Plafond milieu</translation>
    </message>
    <message>
        <source>Back In-Ceiling</source>
        <translation>Plafond arrière</translation>
    </message>
    <message>
        <source>Front Dolby</source>
        <translation>Dolby avant</translation>
    </message>
    <message>
        <source>Middle Dolby</source>
        <translation>Dolby milieu</translation>
    </message>
    <message>
        <source>Back Dolby</source>
        <translation>Dolby arrière</translation>
    </message>
    <message>
        <source>Front On-Wall</source>
        <translation>Mural avant</translation>
    </message>
    <message>
        <source>Back On-Wall</source>
        <translation>Mural arrière</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Avant</translation>
    </message>
    <message>
        <source>Main Back</source>
        <translation>Arrière principal</translation>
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
        <translation>Arrière</translation>
    </message>
    <message>
        <source>Zone 2 On Demand</source>
        <translation>Zone 2 à la demande</translation>
    </message>
    <message>
        <source>Front Wide</source>
        <translation>Avant large</translation>
    </message>
    <message>
        <source>Front (Bi-Amp)</source>
        <translation>Avant (bi-ampli)</translation>
    </message>
    <message>
        <source>Height 1 Amp</source>
        <translation>Ampli hauteur 1</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>One Sub</source>
        <translation>Un caisson</translation>
    </message>
    <message>
        <source>Two Mono</source>
        <translation>Deux (mono)</translation>
    </message>
    <message>
        <source>Two Stereo</source>
        <translation>Deux (stéréo)</translation>
    </message>
    <message>
        <source>One</source>
        <translation>Un</translation>
    </message>
    <message>
        <source>Two</source>
        <translation>Deux</translation>
    </message>
    <message>
        <source>Three</source>
        <translation>Trois</translation>
    </message>
    <message>
        <source>Four</source>
        <translation>Quatre</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>Zone</translation>
    </message>
    <message>
        <source>Left and Right</source>
        <translation>Gauche et droite</translation>
    </message>
    <message>
        <source>Left Only</source>
        <translation>Gauche uniquement</translation>
    </message>
    <message>
        <source>Right Only</source>
        <translation>Droite uniquement</translation>
    </message>
    <message>
        <source>Mono Bridge</source>
        <translation>Mono ponté</translation>
    </message>
    <message>
        <source>Stereo Bridge</source>
        <translation>Stéréo ponté</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Mesurer</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Paired</source>
        <translation>Appairé</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Droite</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unités</translation>
    </message>
    <message>
        <source>Metric</source>
        <translation>Métrique</translation>
    </message>
    <message>
        <source>Imperial</source>
        <translation>Impérial</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Hauteur</translation>
    </message>
    <message>
        <source>Height (Atmos)</source>
        <translation>Hauteur (Atmos)</translation>
    </message>
    <message>
        <source>Back (No Atmos)</source>
        <translation>Arrière (sans Atmos)</translation>
    </message>
    <message>
        <source>Front Left Distance</source>
        <translation>Distance avant gauche</translation>
    </message>
    <message>
        <source>Channel 1 (Speaker)</source>
        <translation>Canal 1 (enceinte)</translation>
    </message>
    <message>
        <source>Channel 2 (Speaker)</source>
        <translation>Canal 2 (enceinte)</translation>
    </message>
    <message>
        <source>Channel 1 (Sub)</source>
        <translation>Canal 1 (caisson)</translation>
    </message>
    <message>
        <source>Channel 2 (Sub)</source>
        <translation>Canal 2 (caisson)</translation>
    </message>
    <message>
        <source>Profile Wide Settings</source>
        <translation>Paramètres globaux du profil</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::string_helper::StringHelperTr</name>
    <message>
        <source>Front Left</source>
        <translation>Avant gauche</translation>
    </message>
    <message>
        <source>Front Right</source>
        <translation>Avant droite</translation>
    </message>
    <message>
        <source>Left Wide</source>
        <translation>Large gauche</translation>
    </message>
    <message>
        <source>Right Wide</source>
        <translation>Large droite</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Enceinte</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Droite</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centrale</translation>
    </message>
    <message>
        <source>Surround Left</source>
        <translation>Surround gauche</translation>
    </message>
    <message>
        <source>Surround Right</source>
        <translation>Surround droite</translation>
    </message>
    <message>
        <source>Back Left</source>
        <translation>Arrière gauche</translation>
    </message>
    <message>
        <source>Back Right</source>
        <translation>Arrière droite</translation>
    </message>
    <message>
        <source>Height 1 Left</source>
        <translation>Hauteur 1 gauche</translation>
    </message>
    <message>
        <source>Height 1 Right</source>
        <translation>Hauteur 1 droite</translation>
    </message>
    <message>
        <source>Height 2 Left</source>
        <translation>Hauteur 2 gauche</translation>
    </message>
    <message>
        <source>Height 2 Right</source>
        <translation>Hauteur 2 droite</translation>
    </message>
    <message>
        <source>Height 3 Left</source>
        <translation>Hauteur 3 gauche</translation>
    </message>
    <message>
        <source>Height 3 Right</source>
        <translation>Hauteur 3 droite</translation>
    </message>
    <message>
        <source>Subwoofer</source>
        <translation>Caisson de basses</translation>
    </message>
    <message>
        <source>Subwoofer 1</source>
        <translation>Caisson de basses 1</translation>
    </message>
    <message>
        <source>Subwoofer 2</source>
        <translation>Caisson de basses 2</translation>
    </message>
    <message>
        <source>Subwoofer 3</source>
        <translation>Caisson de basses 3</translation>
    </message>
    <message>
        <source>Subwoofer 4</source>
        <translation>Caisson de basses 4</translation>
    </message>
    <message>
        <source>Subwoofer Left</source>
        <translation>Caisson de basses gauche</translation>
    </message>
    <message>
        <source>Subwoofer Right</source>
        <translation>Caisson de basses droit</translation>
    </message>
    <message>
        <source>Left Woofer</source>
        <translation>Woofer gauche</translation>
    </message>
    <message>
        <source>Right Woofer</source>
        <translation>Woofer droit</translation>
    </message>
    <message>
        <source>Tarnel T12</source>
        <translation>Tarnel T12</translation>
    </message>
    <message>
        <source>Tarnel T12 - Left</source>
        <translation>Tarnel T12 - gauche</translation>
    </message>
    <message>
        <source>Tarnel T12 - Right</source>
        <translation>Tarnel T12 - droite</translation>
    </message>
    <message>
        <source>Channel 1 (Speaker)</source>
        <translation>Canal 1 (enceinte)</translation>
    </message>
    <message>
        <source>Channel 2 (Speaker)</source>
        <translation>Canal 2 (enceinte)</translation>
    </message>
    <message>
        <source>Channel 1 (Sub)</source>
        <translation>Canal 1 (caisson)</translation>
    </message>
    <message>
        <source>Channel 2 (Sub)</source>
        <translation>Canal 2 (caisson)</translation>
    </message>
    <message>
        <source>Fronts</source>
        <translation>Avant</translation>
    </message>
    <message>
        <source>Wides</source>
        <translation>Larges</translation>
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
        <translation>Arrière</translation>
    </message>
    <message>
        <source>Heights 1</source>
        <translation>Hauteur 1</translation>
    </message>
    <message>
        <source>Heights 2</source>
        <translation>Hauteur 2</translation>
    </message>
    <message>
        <source>Heights 3</source>
        <translation>Hauteur 3</translation>
    </message>
    <message>
        <source>Subwoofers</source>
        <translation>Caissons de basses</translation>
    </message>
    <message>
        <source>Tarnel(s) T12</source>
        <translation>Tarnel(s) T12</translation>
    </message>
    <message>
        <source>Height 2</source>
        <translation>Hauteur 2</translation>
    </message>
    <message>
        <source>1st</source>
        <translation>1er ordre</translation>
    </message>
    <message>
        <source>2nd</source>
        <translation>2e ordre</translation>
    </message>
    <message>
        <source>3rd</source>
        <translation>3e ordre</translation>
    </message>
    <message>
        <source>4th</source>
        <translation>4e ordre</translation>
    </message>
    <message>
        <source>5th</source>
        <translation>5e ordre</translation>
    </message>
    <message>
        <source>6th</source>
        <translation>6e ordre</translation>
    </message>
    <message>
        <source>7th</source>
        <translation>7e ordre</translation>
    </message>
    <message>
        <source>8th</source>
        <translation>8e ordre</translation>
    </message>
    <message>
        <source>9th</source>
        <translation>9e ordre</translation>
    </message>
    <message>
        <source>10th</source>
        <translation>10e ordre</translation>
    </message>
    <message>
        <source>11th</source>
        <translation>11e ordre</translation>
    </message>
    <message>
        <source>12th</source>
        <translation>12e ordre</translation>
    </message>
    <message>
        <source>13th</source>
        <translation>13e ordre</translation>
    </message>
    <message>
        <source>14th</source>
        <translation>14e ordre</translation>
    </message>
    <message>
        <source>15th</source>
        <translation>15e ordre</translation>
    </message>
    <message>
        <source>16th</source>
        <translation>16e ordre</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>Plat</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Petite</translation>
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
