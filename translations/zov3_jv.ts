<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>AdjustTargetsTr</name>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>フラット</translation>
    </message>
    <message>
        <source>%1k</source>
        <translation>%1k</translation>
    </message>
    <message>
        <source>Subwoofer Crossover Frequency
(or Low-Frequency Extension)</source>
        <translation>サブウーファーのクロスオーバー周波数
（または低域の再生限界）</translation>
    </message>
    <message>
        <source>High-Frequency Extension</source>
        <translation>高域の再生限界</translation>
    </message>
    <message>
        <source>Crossover Slope</source>
        <translation>クロスオーバースロープ</translation>
    </message>
    <message>
        <source>High-Pass Slope</source>
        <translation>ハイパススロープ</translation>
    </message>
    <message>
        <source>Low-Pass Q Factor</source>
        <translation>ローパスQ値</translation>
    </message>
    <message>
        <source>High-Pass Frequency (Hz)</source>
        <translation>ハイパス周波数（Hz）</translation>
    </message>
    <message>
        <source>Minimum Correction
Frequency (Hz)</source>
        <translation>最低補正
周波数（Hz）</translation>
    </message>
    <message>
        <source>Room Gain (dB)</source>
        <translation>ルームゲイン（dB）</translation>
    </message>
    <message>
        <source>Room Gain Center Frequency (Hz)</source>
        <translation>ルームゲイン中心周波数（Hz）</translation>
    </message>
    <message>
        <source>Bass Boost (dB)</source>
        <translation>低音ブースト（dB）</translation>
    </message>
    <message>
        <source>Bass Boost Center Frequency (Hz)</source>
        <translation>低音ブースト中心周波数（Hz）</translation>
    </message>
    <message>
        <source>Tilt Level (dB)</source>
        <translation>ティルトレベル（dB）</translation>
    </message>
    <message>
        <source>Tilt Start Frequency (Hz)</source>
        <translation>ティルト開始周波数（Hz）</translation>
    </message>
    <message>
        <source>Reset graph zoom</source>
        <translation>グラフのズームをリセット</translation>
    </message>
    <message>
        <source>Zoom in graph</source>
        <translation>グラフを拡大</translation>
    </message>
    <message>
        <source>Zoom out graph</source>
        <translation>グラフを縮小</translation>
    </message>
    <message>
        <source>Profile Wide Settings</source>
        <translation>プロファイル共通設定</translation>
    </message>
    <message>
        <source>Auto-detect (system wide target)</source>
        <translation>自動検出（システム全体のターゲット）</translation>
    </message>
    <message>
        <source>Autodetect</source>
        <translation>自動検出</translation>
    </message>
</context>
<context>
    <name>AlreadyRunning</name>
    <message>
        <source>ZOV Solvane is already running</source>
        <translation>ZOV Solvane はすでに起動しています</translation>
    </message>
    <message>
        <source>The file was handed to the window that is already open:
%1</source>
        <translation>ファイルはすでに開いているウィンドウに渡されました:
%1</translation>
    </message>
    <message>
        <source>The file was not opened. Open it in the window that is already open, with File &gt; Open:
%1</source>
        <translation>ファイルは開かれませんでした。すでに開いているウィンドウで、ファイル &gt; 開く から開いてください:
%1</translation>
    </message>
    <message>
        <source>Only one copy of ZOV Solvane can run with the same settings. Go on in the window that is already open.</source>
        <translation>同じ設定で起動できる ZOV Solvane は 1 つだけです。すでに開いているウィンドウで続けてください。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The window that is already open is closing. The file opens in a new window once it has closed:
%1</source>
        <translation>すでに開いているウィンドウは終了中です。終了後、ファイルは新しいウィンドウで開きます:
%1</translation>
    </message>
    <message>
        <source>The window that is already open is closing. ZOV Solvane starts again once it has closed.</source>
        <translation>すでに開いているウィンドウは終了中です。終了後、ZOV Solvane がもう一度起動します。</translation>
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
        <translation>ZOV Solvaneへようこそ</translation>
    </message>
    <message>
        <source>ZOV Solvane measures your room and corrects how your speakers sound in it. The Wizard mode guides you through every step; the Professional mode lets you choose each step and setting yourself.</source>
        <translation>ZOV Solvaneはお部屋を測定し、その部屋でのスピーカーの鳴り方を補正します。ウィザードモードではすべての手順を順に案内します。プロフェッショナルモードでは各手順と設定をご自身で選択できます。</translation>
    </message>
</context>
<context>
    <name>Calculate</name>
    <message>
        <source>Please wait while calculating</source>
        <translation>計算中です。しばらくお待ちください</translation>
    </message>
</context>
<context>
    <name>CardHeader</name>
    <message>
        <source>%1 menu</source>
        <translation>%1 メニュー</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>メニュー</translation>
    </message>
</context>
<context>
    <name>Configuration</name>
    <message>
        <source>Configuration</source>
        <translation>構成</translation>
    </message>
</context>
<context>
    <name>Connecting</name>
    <message>
        <source>Passcode</source>
        <translation>パスコード</translation>
    </message>
    <message>
        <source>Please enter your passcode</source>
        <translation>パスコードを入力してください</translation>
    </message>
    <message>
        <source>Enter a passcode</source>
        <translation>パスコードを入力</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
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
        <translation>カーブビューアー</translation>
    </message>
</context>
<context>
    <name>CurveViewerTr</name>
    <message>
        <source>Profile</source>
        <translation>プロファイル</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>スピーカー</translation>
    </message>
</context>
<context>
    <name>CustomGridView</name>
    <message>
        <source>Zoom out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>拡大</translation>
    </message>
</context>
<context>
    <name>DataTerminal</name>
    <message>
        <source>Data Terminal</source>
        <translation>データターミナル</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>コマンド</translation>
    </message>
    <message>
        <source>Received</source>
        <translation>受信</translation>
    </message>
</context>
<context>
    <name>Discovery</name>
    <message>
        <source>Launch ZOV</source>
        <translation>ZOVを起動</translation>
    </message>
</context>
<context>
    <name>DiscoveryColumn</name>
    <message>
        <source>Choose a device</source>
        <translation>デバイスを選択</translation>
    </message>
    <message>
        <source>Searching for devices</source>
        <translation>デバイスを検索中</translation>
    </message>
</context>
<context>
    <name>ExportPDF</name>
    <message>
        <source>Please choose an export location</source>
        <translation>エクスポート先を選択してください</translation>
    </message>
    <message>
        <source>PDF files %1</source>
        <translation>PDFファイル %1</translation>
    </message>
    <message>
        <source>Export to PDF</source>
        <translation>PDFにエクスポート</translation>
    </message>
    <message>
        <source>Please wait while exporting PDF</source>
        <translation>PDFをエクスポート中です。しばらくお待ちください</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdate</name>
    <message>
        <source>Firmware Update</source>
        <translation>ファームウェア更新</translation>
    </message>
    <message>
        <source>Current version: %1</source>
        <translation>現在のバージョン：%1</translation>
    </message>
    <message>
        <source>Select the update file for the %1</source>
        <translation>%1の更新ファイルを選択してください</translation>
    </message>
    <message>
        <source>Firmware update files %1</source>
        <translation>ファームウェア更新ファイル %1</translation>
    </message>
</context>
<context>
    <name>Graph</name>
    <message>
        <source>Graph</source>
        <translation>グラフ</translation>
    </message>
    <message>
        <source>Turn the mouse wheel over the graph to zoom it, drag it to move it, right-click to reset it.</source>
        <translation>グラフ上でマウスホイールを回すとズーム、ドラッグすると移動、右クリックするとリセットします。</translation>
    </message>
    <message>
        <source>Drag the graph to move it, right-click to reset it.</source>
        <translation>グラフをドラッグすると移動、右クリックするとリセットします。</translation>
    </message>
    <message>
        <source>Curves: %1.</source>
        <translation>カーブ: %1。</translation>
    </message>
    <message>
        <source>No curves.</source>
        <translation>カーブはありません。</translation>
    </message>
    <message>
        <source>%1 to %2 Hz, %3 to %4 dB.</source>
        <translation>%1～%2 Hz、%3～%4 dB。</translation>
    </message>
</context>
<context>
    <name>HeaderAdvanced</name>
    <message>
        <source>Select a profile to review:</source>
        <translation>確認するプロファイルを選択：</translation>
    </message>
    <message>
        <source>Select Profile to Adjust:</source>
        <translation>調整するプロファイルを選択：</translation>
    </message>
    <message>
        <source>Select a Measurement:</source>
        <translation>測定を選択：</translation>
    </message>
</context>
<context>
    <name>HeaderBasic</name>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
</context>
<context>
    <name>HeaderMain</name>
    <message>
        <source>Home</source>
        <translation>ホーム</translation>
    </message>
    <message>
        <source>Current step</source>
        <translation>現在のステップ</translation>
    </message>
</context>
<context>
    <name>HeaderRowArrows</name>
    <message>
        <source>Current step</source>
        <translation>現在のステップ</translation>
    </message>
</context>
<context>
    <name>InfoButton</name>
    <message>
        <source>About %1</source>
        <translation>%1について</translation>
    </message>
</context>
<context>
    <name>Launch</name>
    <message>
        <source>Welcome to ZOV Solvane</source>
        <translation>ZOV Solvaneへようこそ</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>最近使ったファイル</translation>
    </message>
    <message>
        <source>No recent files</source>
        <translation>最近使ったファイルはありません</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>%1 を削除</translation>
    </message>
</context>
<context>
    <name>Levels</name>
    <message>
        <source>Levels</source>
        <translation>レベル</translation>
    </message>
</context>
<context>
    <name>LevelsTr</name>
    <message>
        <source>Metric</source>
        <translation>メートル法</translation>
    </message>
    <message>
        <source>Imperial</source>
        <translation>ヤード・ポンド法</translation>
    </message>
    <message>
        <source>Auto-detect (system wide target and all channels)</source>
        <translation>自動検出（システム全体のターゲットと全チャンネル）</translation>
    </message>
    <message>
        <source>Phase Frequency</source>
        <translation>位相周波数</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>位相</translation>
    </message>
    <message>
        <source>Profile Wide Settings</source>
        <translation>プロファイル共通設定</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>レベル</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>単位</translation>
    </message>
    <message>
        <source>Auto-detect (system wide level)</source>
        <translation>自動検出（システム全体のレベル）</translation>
    </message>
    <message>
        <source>Auto-detect (system wide level and all channels)</source>
        <translation>自動検出（システム全体のレベルと全チャンネル）</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距離</translation>
    </message>
    <message>
        <source>Autodetect</source>
        <translation>自動検出</translation>
    </message>
</context>
<context>
    <name>ListRowPill</name>
    <message>
        <source> (required)</source>
        <translation> （必須）</translation>
    </message>
</context>
<context>
    <name>ListViewDevices</name>
    <message>
        <source>Serial number %1</source>
        <translation>シリアル番号 %1</translation>
    </message>
</context>
<context>
    <name>ListViewDynamic</name>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
</context>
<context>
    <name>Measure</name>
    <message>
        <source>Measure</source>
        <translation>測定</translation>
    </message>
</context>
<context>
    <name>MeasurementReview</name>
    <message>
        <source>Measurement Review</source>
        <translation>測定結果の確認</translation>
    </message>
</context>
<context>
    <name>MicrophoneSelection</name>
    <message>
        <source>Microphone Selection</source>
        <translation>マイクの選択</translation>
    </message>
    <message>
        <source>Select a microphone</source>
        <translation>マイクを選択</translation>
    </message>
    <message>
        <source>Refresh Mics</source>
        <translation>マイクを更新</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>選択</translation>
    </message>
    <message>
        <source>Microphone not found. Please check that an ZOV compatible  microphone is connected to your computer using a USB cable and press &apos;Refresh Mics&apos;.</source>
        <translation>マイクが見つかりません。ZOV対応マイクがUSBケーブルでコンピューターに接続されていることを確認し、「マイクを更新」を押してください。</translation>
    </message>
    <message>
        <source>Select a serial number that matches the serial number found on the microphone</source>
        <translation>マイクに記載されたシリアル番号と一致するシリアル番号を選択してください</translation>
    </message>
    <message>
        <source>No serial numbers found. Try and submit a serial number below.</source>
        <translation>シリアル番号が見つかりません。下にシリアル番号を入力して送信してください。</translation>
    </message>
    <message>
        <source>If ZOV does not display the serial number of your ZOV compatible microphone, enter it below to download your calibration file or browse for an existing calibration file (%1).</source>
        <translation>ZOV対応マイクのシリアル番号がZOVに表示されない場合は、下に入力してキャリブレーションファイルをダウンロードするか、既存のキャリブレーションファイル（%1）を参照してください。</translation>
    </message>
    <message>
        <source>Enter a 6 digit serial number</source>
        <translation>6桁のシリアル番号を入力</translation>
    </message>
    <message>
        <source>Web Download</source>
        <translation>Webからダウンロード</translation>
    </message>
    <message>
        <source>Use this link to download a calibration file if the automatic download button on this page is not working correctly.</source>
        <translation>このページの自動ダウンロードボタンが正しく動作しない場合は、このリンクからキャリブレーションファイルをダウンロードしてください。</translation>
    </message>
    <message>
        <source>Please choose a calibration file to open</source>
        <translation>開くキャリブレーションファイルを選択してください</translation>
    </message>
    <message>
        <source>Calibration files %1</source>
        <translation>キャリブレーションファイル %1</translation>
    </message>
    <message>
        <source>Select %1</source>
        <translation>%1 を選択</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>選択済み</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>%1 を削除</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>シリアル番号</translation>
    </message>
    <message>
        <source>Reading the calibration files on this computer…</source>
        <translation>このコンピューターのキャリブレーションファイルを読み込んでいます…</translation>
    </message>
    <message>
        <source>The calibration files on this computer could not be read. Enter the serial number below to download its file again, or browse for a calibration file.</source>
        <translation>このコンピューターのキャリブレーションファイルを読み込めませんでした。下にシリアル番号を入力してファイルを再ダウンロードするか、キャリブレーションファイルを参照してください。</translation>
    </message>
    <message>
        <source>Being removed</source>
        <translation>削除中</translation>
    </message>
</context>
<context>
    <name>OpenFile</name>
    <message>
        <source>Opening File</source>
        <translation>ファイルを開いています</translation>
    </message>
    <message>
        <source>Please wait while opening the file</source>
        <translation>ファイルを開いています。しばらくお待ちください</translation>
    </message>
</context>
<context>
    <name>PageScrollBar</name>
    <message>
        <source>Horizontal scroll bar</source>
        <translation>水平スクロールバー</translation>
    </message>
    <message>
        <source>Vertical scroll bar</source>
        <translation>垂直スクロールバー</translation>
    </message>
</context>
<context>
    <name>PairingTool</name>
    <message>
        <source>Pairing Tool</source>
        <translation>ペアリングツール</translation>
    </message>
</context>
<context>
    <name>PhaseAdjust</name>
    <message>
        <source>Automatic Phase Adjustment</source>
        <translation>自動位相調整</translation>
    </message>
</context>
<context>
    <name>PopupWindow</name>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>Preferences</source>
        <translation>環境設定</translation>
    </message>
    <message>
        <source>Changes will take effect after application restart</source>
        <translation>変更はアプリケーションの再起動後に有効になります</translation>
    </message>
</context>
<context>
    <name>PreferencesTr</name>
    <message>
        <source>Auto Mode</source>
        <translation>オートモード</translation>
    </message>
    <message>
        <source>Professional Mode</source>
        <translation>プロフェッショナルモード</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英語</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>中国語</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>スペイン語</translation>
    </message>
    <message>
        <source>German</source>
        <translation>ドイツ語</translation>
    </message>
    <message>
        <source>French</source>
        <translation>フランス語</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>イタリア語</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>ZOV Mode</source>
        <translation>ZOVモード</translation>
    </message>
    <message>
        <source>Please choose a mode:
· Auto Mode keeps ZOV simple, freeing you from complex settings or adjustments.
· Professional Mode gives you full control over ZOV. You can set levels and crossover points, adjust low-pass frequencies, maximum and minimum correction frequencies, configure and name multiple measurement sets and speaker profiles, and much more.</source>
        <translation>モードを選択してください：
· オートモードではZOVをシンプルに使え、複雑な設定や調整は不要です。
· プロフェッショナルモードではZOVを完全にコントロールできます。レベルやクロスオーバーポイントの設定、ローパス周波数や最高・最低補正周波数の調整、複数の測定セットやスピーカープロファイルの構成と命名など、さまざまな操作が可能です。</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Choose your desired language. The application must be restarted for language changes to take effect.</source>
        <translation>使用する言語を選択してください。言語の変更を有効にするには、アプリケーションの再起動が必要です。</translation>
    </message>
    <message>
        <source>Maximum Correction
Frequency (Hz)</source>
        <translation>最高補正
周波数（Hz）</translation>
    </message>
</context>
<context>
    <name>QuickMeasure</name>
    <message>
        <source>Quick Measure</source>
        <translation>クイック測定</translation>
    </message>
    <message>
        <source>Apply Processing</source>
        <translation>処理を適用</translation>
    </message>
    <message>
        <source>Level: %1 db SPL</source>
        <translation>レベル：%1 dB SPL</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>プロファイル</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>スピーカー</translation>
    </message>
</context>
<context>
    <name>ReconnectingTo</name>
    <message>
        <source>Select a %1 %2 Device to Continue</source>
        <translation>続行するには%1 %2デバイスを選択してください</translation>
    </message>
    <message>
        <source>Please choose a %1 %2 device from the column on the left to reconnect to. If no devices have been discovered, check to make sure your computer is on the same network as your ZOV compatible devcies or that an ZOV compatible device is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.</source>
        <translation>再接続する%1 %2デバイスを左側の列から選択してください。デバイスが見つからない場合は、コンピューターがZOV対応デバイスと同じネットワークに接続されているか、またはZOV対応デバイスがUSBケーブルでコンピューターに接続されているかを確認してください。デバイスの電源プラグが差し込まれ、電源が入っていることを確認してください。</translation>
    </message>
</context>
<context>
    <name>ReleaseNotes</name>
    <message>
        <source>ZOV Solvane - release notes</source>
        <translation>ZOV Solvane - リリースノート</translation>
    </message>
    <message>
        <source>ZOV Solvane %1</source>
        <translation>ZOV Solvane %1</translation>
    </message>
    <message>
        <source>- First Linux release.</source>
        <translation>- 初のLinux版。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>ResetEqualization</name>
    <message>
        <source>Reset Equalization</source>
        <translation>イコライザーのリセット</translation>
    </message>
</context>
<context>
    <name>Review</name>
    <message>
        <source>Review</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>Summary &amp; Upload</source>
        <translation>概要とアップロード</translation>
    </message>
    <message>
        <source>Thank you for using Corvith Room Correction (ZOV). If your measurements are complete, you may upload results to your device. Furthermore, you can view your measurement and correction curves or save a PDF of your measurement and correction curves to easily reference at a later time.</source>
        <translation>Corvith Room Correction（ZOV）をご利用いただきありがとうございます。測定が完了していれば、結果をデバイスにアップロードできます。また、測定カーブと補正カーブを表示したり、後で簡単に参照できるようにPDFとして保存したりすることもできます。</translation>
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
        <translation>部屋</translation>
    </message>
    <message>
        <source>Speaker being measured: %1</source>
        <translation>測定中のスピーカー: %1</translation>
    </message>
    <message>
        <source>Position %1 of %2</source>
        <translation>位置%1/%2</translation>
    </message>
    <message>
        <source>Position %1, being measured</source>
        <translation>位置%1（測定中）</translation>
    </message>
    <message>
        <source>Position %1</source>
        <translation>位置%1</translation>
    </message>
    <message>
        <source>%1, being measured</source>
        <translation>%1（測定中）</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>センター</translation>
    </message>
    <message>
        <source>Subwoofer Left</source>
        <translation>サブウーファー左</translation>
    </message>
    <message>
        <source>Subwoofer Right</source>
        <translation>サブウーファー右</translation>
    </message>
    <message>
        <source>Front Left</source>
        <translation>フロント左</translation>
    </message>
    <message>
        <source>Front Right</source>
        <translation>フロント右</translation>
    </message>
    <message>
        <source>Surround Left</source>
        <translation>サラウンド左</translation>
    </message>
    <message>
        <source>Surround Right</source>
        <translation>サラウンド右</translation>
    </message>
    <message>
        <source>Surround Left Shifted</source>
        <translation>サラウンド（シフト）左</translation>
    </message>
    <message>
        <source>Surround Right Shifted</source>
        <translation>サラウンド（シフト）右</translation>
    </message>
    <message>
        <source>Back Left</source>
        <translation>バック左</translation>
    </message>
    <message>
        <source>Back Right</source>
        <translation>バック右</translation>
    </message>
    <message>
        <source>Height Front Left</source>
        <translation>ハイトフロント左</translation>
    </message>
    <message>
        <source>Height Front Right</source>
        <translation>ハイトフロント右</translation>
    </message>
    <message>
        <source>Height Surround Left</source>
        <translation>ハイトサラウンド左</translation>
    </message>
    <message>
        <source>Height Surround Right</source>
        <translation>ハイトサラウンド右</translation>
    </message>
    <message>
        <source>Height Surround Left Shifted</source>
        <translation>ハイトサラウンド（シフト）左</translation>
    </message>
    <message>
        <source>Height Surround Right Shifted</source>
        <translation>ハイトサラウンド（シフト）右</translation>
    </message>
    <message>
        <source>Height Back Left</source>
        <translation>ハイトバック左</translation>
    </message>
    <message>
        <source>Height Back Right</source>
        <translation>ハイトバック右</translation>
    </message>
    <message>
        <source>Top Front Left</source>
        <translation>トップフロント左</translation>
    </message>
    <message>
        <source>Top Front Right</source>
        <translation>トップフロント右</translation>
    </message>
    <message>
        <source>Top Middle Left</source>
        <translation>トップミドル左</translation>
    </message>
    <message>
        <source>Top Middle Right</source>
        <translation>トップミドル右</translation>
    </message>
    <message>
        <source>Top Rear Left</source>
        <translation>トップリア左</translation>
    </message>
    <message>
        <source>Top Rear Right</source>
        <translation>トップリア右</translation>
    </message>
    <message>
        <source>Wall Front Left</source>
        <translation>ウォールフロント左</translation>
    </message>
    <message>
        <source>Wall Front Right</source>
        <translation>ウォールフロント右</translation>
    </message>
    <message>
        <source>Wall Back Left</source>
        <translation>ウォールバック左</translation>
    </message>
    <message>
        <source>Wall Back Right</source>
        <translation>ウォールバック右</translation>
    </message>
    <message>
        <source>Front Wide Left</source>
        <translation>ワイド左</translation>
    </message>
    <message>
        <source>Front Wide Right</source>
        <translation>ワイド右</translation>
    </message>
    <message>
        <source>Subwoofer Back Left</source>
        <translation>サブウーファーバック左</translation>
    </message>
    <message>
        <source>Subwoofer Back Right</source>
        <translation>サブウーファーバック右</translation>
    </message>
</context>
<context>
    <name>Slider</name>
    <message>
        <source>Decrease %1</source>
        <translation>%1を下げる</translation>
    </message>
    <message>
        <source>Increase %1</source>
        <translation>%1を上げる</translation>
    </message>
</context>
<context>
    <name>SpeakerEnables</name>
    <message>
        <source>Speaker Selection</source>
        <translation>スピーカーの選択</translation>
    </message>
</context>
<context>
    <name>SpeakerProfile</name>
    <message>
        <source>Speaker Profile</source>
        <translation>スピーカープロファイル</translation>
    </message>
</context>
<context>
    <name>SpeakerProfilesTr</name>
    <message>
        <source>Enable</source>
        <translation>有効</translation>
    </message>
    <message>
        <source>Measurements</source>
        <translation>測定</translation>
    </message>
</context>
<context>
    <name>SupportedDevices</name>
    <message>
        <source>Supported Devices</source>
        <translation>対応デバイス</translation>
    </message>
    <message>
        <source>Please select a brand from the list above.</source>
        <translation>上の一覧からブランドを選択してください。</translation>
    </message>
</context>
<context>
    <name>Targets</name>
    <message>
        <source>Targets</source>
        <translation>ターゲット</translation>
    </message>
</context>
<context>
    <name>Upload</name>
    <message>
        <source>Uploading to</source>
        <translation>アップロード中：</translation>
    </message>
    <message>
        <source>Uploaded to</source>
        <translation>アップロード完了：</translation>
    </message>
    <message>
        <source>%1% Completed</source>
        <translation>%1% 完了</translation>
    </message>
    <message>
        <source>Upload Complete</source>
        <translation>アップロード完了</translation>
    </message>
    <message>
        <source>Not uploaded to</source>
        <translation>アップロードされていません：</translation>
    </message>
    <message>
        <source>Upload Stopped</source>
        <translation>アップロード停止</translation>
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
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>環境設定</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>アップデートを確認</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>ホーム</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>名前を付けて保存</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>ツール</translation>
    </message>
    <message>
        <source>Data Terminal</source>
        <translation>データターミナル</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>Supported Devices</source>
        <translation>対応デバイス</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Webサイト</translation>
    </message>
    <message>
        <source>Product Support</source>
        <translation>製品サポート</translation>
    </message>
    <message>
        <source>Send Feedback</source>
        <translation>フィードバックを送信</translation>
    </message>
    <message>
        <source>Social Media</source>
        <translation>ソーシャルメディア</translation>
    </message>
    <message>
        <source>Please choose a file to open</source>
        <translation>開くファイルを選択してください</translation>
    </message>
    <message>
        <source>ZOV3 files %1</source>
        <translation>ZOV3ファイル %1</translation>
    </message>
    <message>
        <source>Please choose a directory to save to</source>
        <translation>保存先のフォルダーを選択してください</translation>
    </message>
    <message>
        <source>Third-Party Licenses</source>
        <translation>サードパーティライセンス</translation>
    </message>
    <message>
        <source>ZOV Solvane uses the following libraries under their own licences:</source>
        <translation>ZOV Solvaneは以下のライブラリを、それぞれのライセンスに基づいて使用しています：</translation>
    </message>
    <message>
        <source>ZOV</source>
        <translation>ZOV</translation>
    </message>
    <message>
        <source>Saving…</source>
        <translation>保存中…</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>メニューバー</translation>
    </message>
    <message>
        <source>The list of libraries could not be read.</source>
        <translation>ライブラリの一覧を読み込めませんでした。</translation>
    </message>
    <message>
        <source>Reading the list of libraries…</source>
        <translation>ライブラリの一覧を読み込んでいます…</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::CurveViewerTr</name>
    <message>
        <source>Profile</source>
        <translation>プロファイル</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>スピーカー</translation>
    </message>
    <message>
        <source>Show All Positions (unaltered)</source>
        <translation>すべての位置を表示（未加工）</translation>
    </message>
    <message>
        <source>Show Combined (unaltered)</source>
        <translation>合成を表示（未加工）</translation>
    </message>
    <message>
        <source>Show Combined (with level adjustment)</source>
        <translation>合成を表示（レベル調整あり）</translation>
    </message>
    <message>
        <source>Show Combined (with bass management &amp; level adjustment)</source>
        <translation>合成を表示（低音管理・レベル調整あり）</translation>
    </message>
    <message>
        <source>Show Target Curve</source>
        <translation>ターゲットカーブを表示</translation>
    </message>
    <message>
        <source>Show Corrected Curve</source>
        <translation>補正後のカーブを表示</translation>
    </message>
    <message>
        <source>Show ZOV Adjustment</source>
        <translation>ZOV調整を表示</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::FileErrorTr</name>
    <message>
        <source>The disk is full.</source>
        <translation>ディスクがいっぱいです。</translation>
    </message>
    <message>
        <source>Your share of the disk is used up.</source>
        <translation>ディスクの割り当てを使い切りました。</translation>
    </message>
    <message>
        <source>The file is larger than the system allows.</source>
        <translation>ファイルがシステムで許可されている大きさを超えています。</translation>
    </message>
    <message>
        <source>You are not allowed to write in this folder.</source>
        <translation>このフォルダーに書き込む権限がありません。</translation>
    </message>
    <message>
        <source>The disk can only be read.</source>
        <translation>ディスクは読み取り専用です。</translation>
    </message>
    <message>
        <source>The folder does not exist.</source>
        <translation>フォルダーが存在しません。</translation>
    </message>
    <message>
        <source>The name is too long.</source>
        <translation>名前が長すぎます。</translation>
    </message>
    <message>
        <source>A folder has this name.</source>
        <translation>この名前のフォルダーがあります。</translation>
    </message>
    <message>
        <source>The disk reported an error while writing.</source>
        <translation>書き込み中にディスクがエラーを報告しました。</translation>
    </message>
    <message>
        <source>The system reported: %1</source>
        <translation>システムの報告: %1</translation>
    </message>
    <message>
        <source>The file is read-only.</source>
        <translation>このファイルは読み取り専用です。</translation>
    </message>
    <message>
        <source>Another program is saving this file: it was not changed. Save again once that save has ended.</source>
        <translation>Program liya lagi nyimpen berkas iki: berkas ora diowahi. Simpen maneh yen panyimpenan kuwi wis rampung.</translation>
    </message>
    <message>
        <source>Another program wrote this file while it was saved: it may not hold your work. Save again.</source>
        <translation>Program liya nulis berkas iki nalika lagi disimpen: bisa uga berkas iki ora ngemot gaweyan sampeyan. Simpen maneh.</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::LegendTr</name>
    <message>
        <source>Measurement</source>
        <translation>測定</translation>
    </message>
    <message>
        <source>Bass Managed Measurement</source>
        <translation>低音管理後の測定</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>ターゲット</translation>
    </message>
    <message>
        <source>Combined Measurement</source>
        <translation>合成測定</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>結果</translation>
    </message>
    <message>
        <source>EQ Curve</source>
        <translation>EQカーブ</translation>
    </message>
    <message>
        <source>Measurement %1</source>
        <translation>測定 %1</translation>
    </message>
    <message>
        <source>Bass Managed Measurement %1</source>
        <translation>低音管理後の測定 %1</translation>
    </message>
    <message>
        <source>%1 Target</source>
        <translation>%1 ターゲット</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::PdfTr</name>
    <message>
        <source>Show Title Page</source>
        <translation>表紙を表示</translation>
    </message>
    <message>
        <source>Show Graph(s)</source>
        <translation>グラフを表示</translation>
    </message>
    <message>
        <source>Show Speaker Profile Settings</source>
        <translation>スピーカープロファイル設定を表示</translation>
    </message>
    <message>
        <source>Show Speaker Enabled Settings</source>
        <translation>有効なスピーカーを表示</translation>
    </message>
    <message>
        <source>Show Level Settings</source>
        <translation>レベル設定を表示</translation>
    </message>
    <message>
        <source>Show Target Settings</source>
        <translation>ターゲット設定を表示</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::PreferencesTr</name>
    <message>
        <source>ZOV Mode</source>
        <translation>ZOVモード</translation>
    </message>
    <message>
        <source>Please choose a mode:
· Auto Mode keeps ZOV simple, freeing you from complex settings or adjustments.
· Professional Mode gives you full control over ZOV. You can set levels and crossover points, adjust low-pass frequencies, maximum and minimum correction frequencies, configure and name multiple measurement sets and speaker profiles, and much more.</source>
        <translation>モードを選択してください：
· オートモードではZOVをシンプルに使え、複雑な設定や調整は不要です。
· プロフェッショナルモードではZOVを完全にコントロールできます。レベルやクロスオーバーポイントの設定、ローパス周波数や最高・最低補正周波数の調整、複数の測定セットやスピーカープロファイルの構成と命名など、さまざまな操作が可能です。</translation>
    </message>
    <message>
        <source>Demo Mode</source>
        <translation>デモモード</translation>
    </message>
    <message>
        <source>Enable demo mode which allows connections to demonstration devices. The application must be restarted for this change to take effect.</source>
        <translation>デモモードを有効にすると、デモ用デバイスに接続できます。この変更を有効にするには、アプリケーションの再起動が必要です。</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Choose your desired language. The application must be restarted for language changes to take effect.</source>
        <translation>使用する言語を選択してください。言語の変更を有効にするには、アプリケーションの再起動が必要です。</translation>
    </message>
    <message>
        <source>Analytics</source>
        <translation>分析</translation>
    </message>
    <message>
        <source>Enable analytics to improve future versions of ZOV Solvane.</source>
        <translation>分析を有効にして、ZOV Solvaneの今後のバージョンの改善にご協力ください。</translation>
    </message>
    <message>
        <source>Beta Update</source>
        <translation>ベータ版アップデート</translation>
    </message>
    <message>
        <source>Enable Beta Update to be notified of new beta versions of the application. Leave this setting off for notifications of more stable versions of the application.</source>
        <translation>ベータ版アップデートを有効にすると、アプリケーションの新しいベータ版が公開されたときに通知されます。より安定したバージョンの通知のみを受け取る場合は、この設定をオフのままにしてください。</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::QPITextbox</name>
    <message>
        <source>Enter a value</source>
        <translation>値を入力</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::RemeasureTr</name>
    <message>
        <source>Remeasure</source>
        <translation>再測定</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::SpeakerProfilesTr</name>
    <message>
        <source>Rename: </source>
        <translation>名前の変更: </translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::back_end</name>
    <message>
        <source>Unable to Check for Updates</source>
        <translation>アップデートを確認できません</translation>
    </message>
    <message>
        <source>Unable to check for updates. Please check your network connection or try again at a later time.</source>
        <translation>アップデートを確認できません。ネットワーク接続を確認するか、しばらくしてからもう一度お試しください。</translation>
    </message>
    <message>
        <source>ZOV Solvane Beta is up-to-date</source>
        <translation>ZOV Solvane Betaは最新です</translation>
    </message>
    <message>
        <source>You have the latest version of ZOV Solvane Beta, %1</source>
        <translation>ZOV Solvane Betaの最新バージョン（%1）をお使いです</translation>
    </message>
    <message>
        <source>ZOV Solvane is up-to-date</source>
        <translation>ZOV Solvaneは最新です</translation>
    </message>
    <message>
        <source>You have the latest version of ZOV Solvane, %1</source>
        <translation>ZOV Solvaneの最新バージョン（%1）をお使いです</translation>
    </message>
    <message>
        <source>Unable to check for updates because an error occured. Please report this error.</source>
        <translation>エラーが発生したため、アップデートを確認できません。このエラーを報告してください。</translation>
    </message>
    <message>
        <source>Autosave exists</source>
        <translation>自動保存データがあります</translation>
    </message>
    <message>
        <source>Save or discard progress?</source>
        <translation>進行状況を保存しますか、それとも破棄しますか？</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>破棄</translation>
    </message>
    <message>
        <source>Unable to save</source>
        <translation>保存できません</translation>
    </message>
    <message>
        <source>Error: Unable to save file</source>
        <translation>エラー：ファイルを保存できません</translation>
    </message>
    <message>
        <source>Opening a new file</source>
        <translation>新しいファイルを開いています</translation>
    </message>
    <message>
        <source>Opening a new file, would you like to save your changes?</source>
        <translation>新しいファイルを開きます。変更を保存しますか？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Closing Application</source>
        <translation>アプリケーションを終了しています</translation>
    </message>
    <message>
        <source>Would you like to save your changes?</source>
        <translation>変更を保存しますか？</translation>
    </message>
    <message>
        <source>Closing File</source>
        <translation>ファイルを閉じています</translation>
    </message>
    <message>
        <source>Removing File</source>
        <translation>ファイルを削除しています</translation>
    </message>
    <message>
        <source>Would you like to remove the actual file source too?</source>
        <translation>元のファイル自体も削除しますか？</translation>
    </message>
    <message>
        <source>Step in progress</source>
        <translation>処理中のステップ</translation>
    </message>
    <message>
        <source>The current step is still working. Pause or cancel it first, then try again.</source>
        <translation>現在のステップはまだ処理中です。先に一時停止またはキャンセルしてから、もう一度お試しください。</translation>
    </message>
    <message>
        <source>Choose Save As to save your work under another name.</source>
        <translation>「名前を付けて保存」を選ぶと、作業を別の名前で保存できます。</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>名前を付けて保存</translation>
    </message>
    <message>
        <source>ZOV Solvane cannot write its log file in the folder %1.</source>
        <translation>ZOV Solvane はフォルダー %1 にログファイルを書き込めません。</translation>
    </message>
    <message>
        <source>The program works as usual and shows its log in the terminal only.</source>
        <translation>プログラムは通常どおり動作し、ログはターミナルにのみ表示されます。</translation>
    </message>
    <message>
        <source>Log not written</source>
        <translation>ログを書き込めません</translation>
    </message>
    <message>
        <source>Your work could not be kept for recovery after a crash. It stays open: save it to a file to keep it.</source>
        <translation>クラッシュ後の復元用に作業内容を保存できませんでした。作業は開いたままです。保持するにはファイルに保存してください。</translation>
    </message>
    <message>
        <source>Unable to auto-save</source>
        <translation>自動保存できません</translation>
    </message>
    <message>
        <source>Device: %1
Last changed: %2
Positions measured: %3</source>
        <translation>デバイス: %1
最終変更: %2
測定済みの位置: %3</translation>
    </message>
    <message>
        <source>Recovered work unreadable</source>
        <translation>復元した作業を読み込めません</translation>
    </message>
    <message>
        <source>Work recovered from an earlier run cannot be read. It was kept as:

%1</source>
        <translation>以前の実行から復元した作業を読み込めません。次の名前で保管しました:

%1</translation>
    </message>
    <message>
        <source>The device is being written to: it is given back the settings it held before this step. The program ends as soon as that is finished.</source>
        <translation>デバイスに書き込み中です。この手順の前の設定をデバイスに戻しています。書き込みが終わり次第プログラムを終了します。</translation>
    </message>
    <message>
        <source>The device is being written to. The program ends as soon as that is finished, so that the device is not left with a broken correction.</source>
        <translation>デバイスに書き込み中です。デバイスの補正が壊れたままにならないよう、書き込みが終わり次第プログラムを終了します。</translation>
    </message>
    <message>
        <source>File in use</source>
        <translation>使用中のファイル</translation>
    </message>
    <message>
        <source>This file is the program&apos;s own copy of the work in progress, kept for recovery after a crash, and cannot be opened as a document. Open a copy of it instead.

%1</source>
        <translation>このファイルは、クラッシュ後の復元用にプログラムが保持している作業中のコピーのため、ドキュメントとして開けません。代わりにそのコピーを開いてください。

%1</translation>
    </message>
    <message>
        <source>This file is the program&apos;s own copy of the work in progress, kept for recovery after a crash, and cannot be replaced by a document. Save your work under another name.

%1</source>
        <translation>このファイルは、クラッシュ後の復元用にプログラムが保持している作業中のコピーのため、ドキュメントで置き換えることはできません。別の名前で作業を保存してください。

%1</translation>
    </message>
    <message>
        <source>Your work is being saved. The program ends as soon as that is finished.</source>
        <translation>作業内容を保存しています。保存が完了するとプログラムは終了します。</translation>
    </message>
    <message>
        <source>Your work is still being saved in the folder %1, which may have stopped answering.</source>
        <translation>作業はまだフォルダー %1 に保存中です。このフォルダーは応答していない可能性があります。</translation>
    </message>
    <message>
        <source>If you quit without the save, the program offers your latest work at the next start, provided its own settings folder can still be written.</source>
        <translation>保存せずに終了すると、プログラム自身の設定フォルダーにまだ書き込める場合に限り、次回の起動時に最新の作業が提示されます。</translation>
    </message>
    <message>
        <source>If you quit without the save, the changes not yet saved are lost.</source>
        <translation>保存せずに終了すると、まだ保存されていない変更は失われます。</translation>
    </message>
    <message>
        <source>Wait</source>
        <translation>待つ</translation>
    </message>
    <message>
        <source>Quit Without Saving</source>
        <translation>保存せずに終了</translation>
    </message>
    <message>
        <source>This file is one the program keeps for itself, not a document, and cannot be opened.

%1</source>
        <translation>Berkas iki disimpen program kanggo awake dhewe, dudu dokumen, lan ora bisa dibukak.

%1</translation>
    </message>
    <message>
        <source>This file is one the program keeps for itself, and cannot be replaced by a document. Save your work under another name.

%1</source>
        <translation>Berkas iki disimpen program kanggo awake dhewe lan ora bisa diganti karo dokumen. Simpen gaweyan sampeyan nganggo jeneng liya.

%1</translation>
    </message>
    <message>
        <source>The copy of your work kept for the next start is still being written in the folder %1, which may have stopped answering. If you quit without it, the latest changes you have not saved may be lost.</source>
        <translation>次回の起動のために保管している作業のコピーをまだフォルダー %1 に書き込み中です。このフォルダーは応答していない可能性があります。書き込みを待たずに終了すると、保存していない最新の変更が失われる可能性があります。</translation>
    </message>
    <message>
        <source>The program&apos;s settings are still being written in the folder %1, which may have stopped answering. If you quit without them, the latest changes to the settings, such as those made in Preferences, are lost.</source>
        <translation>プログラムの設定をまだフォルダー %1 に書き込み中です。このフォルダーは応答していない可能性があります。書き込みを待たずに終了すると、環境設定で行った変更など、設定への最新の変更が失われます。</translation>
    </message>
    <message>
        <source>The list of recent files is still being written in the folder %1, which may have stopped answering. If you quit without it, the list may not show the files you used last.</source>
        <translation>最近使ったファイルの一覧をまだフォルダー %1 に書き込み中です。このフォルダーは応答していない可能性があります。書き込みを待たずに終了すると、一覧に最後に使ったファイルが表示されない可能性があります。</translation>
    </message>
    <message>
        <source>Recovered work of an earlier run is still being set aside or removed in the folder %1, which may have stopped answering. If you quit without it, the next start may offer that work again.</source>
        <translation>以前の実行で復元された作業を、フォルダー %1 でまだ退避または削除中です。このフォルダーは応答していない可能性があります。待たずに終了すると、次回の起動時にその作業が再び提示される可能性があります。</translation>
    </message>
    <message>
        <source>A report you asked for is still being written in the folder %1, which may have stopped answering. If you quit without it, the report is not written there.</source>
        <translation>Laporan sing panjenengan suwun isih lagi ditulis ing folder %1, sing bisa uga wis ora mangsuli. Yen panjenengan metu tanpa iku, laporan ora ditulis ing kono.</translation>
    </message>
    <message>
        <source>What the simulated devices hold is still being written in the folder %1, which may have stopped answering. If you quit without it, they may not hold the latest changes at the next start.</source>
        <translation>シミュレートされたデバイスの状態はまだフォルダー %1 に書き込まれています。このフォルダーは応答を停止している可能性があります。書き込みを待たずに終了すると、次回の起動時に最新の変更が保持されていない可能性があります。</translation>
    </message>
    <message>
        <source>If you quit without the save, the recovered work is offered again at the next start.</source>
        <translation>保存せずに終了すると、復元された作業は次回の起動時に再度提示されます。</translation>
    </message>
    <message>
        <source>An older copy of your work, kept for the next start, is still being written or removed in the folder %1, which may have stopped answering. Your work is saved; if you quit without it, the next start may offer that older copy.</source>
        <translation>次回の起動用に保持されている作業の古いコピーは、まだフォルダー %1 で書き込みまたは削除中です。このフォルダーは応答を停止している可能性があります。作業は保存されています。待たずに終了すると、次回の起動時にその古いコピーが提示される場合があります。</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::back_end_base</name>
    <message>
        <source>Beta Update Available</source>
        <translation>ベータ版アップデートがあります</translation>
    </message>
    <message>
        <source>Update Avalaible</source>
        <translation>アップデートがあります</translation>
    </message>
    <message>
        <source>There is a beta update availble for ZOV Solvane. Press &apos;Download&apos; to update from version %1 to version %2.</source>
        <translation>ZOV Solvaneのベータ版アップデートがあります。「ダウンロード」を押すと、バージョン%1からバージョン%2に更新されます。</translation>
    </message>
    <message>
        <source>There is an update availble for ZOV Solvane. Press &apos;Download&apos; to update from version %1 to version %2.</source>
        <translation>ZOV Solvaneのアップデートがあります。「ダウンロード」を押すと、バージョン%1からバージョン%2に更新されます。</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>ダウンロード</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::device_error_prompt</name>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>オーディオデバイスの電源を入れ直して、もう一度お試しください</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>デバイスとの接続が切断されました。</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>再試行</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Update Failed.</source>
        <translation>更新に失敗しました。</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::pdf_controller</name>
    <message>
        <source>Speaker Profile Settings</source>
        <translation>スピーカープロファイル設定</translation>
    </message>
    <message>
        <source>%2 uses %3</source>
        <translation>%2は%3を使用</translation>
    </message>
    <message>
        <source>List of Speakers Enabled</source>
        <translation>有効なスピーカーの一覧</translation>
    </message>
    <message>
        <source>Level Settings</source>
        <translation>レベル設定</translation>
    </message>
    <message>
        <source>Profile Wide Level: %1 dB</source>
        <translation>プロファイル共通レベル：%1 dB</translation>
    </message>
    <message>
        <source>%1: %2 dB, %3</source>
        <translation>%1：%2 dB、%3</translation>
    </message>
    <message>
        <source>%1: %2 dB</source>
        <translation>%1：%2 dB</translation>
    </message>
    <message>
        <source>Target Settings</source>
        <translation>ターゲット設定</translation>
    </message>
    <message>
        <source>Room Gain: %1 dB</source>
        <translation>ルームゲイン：%1 dB</translation>
    </message>
    <message>
        <source>Room Gain Center Frequency: %1 Hz</source>
        <translation>ルームゲイン中心周波数：%1 Hz</translation>
    </message>
    <message>
        <source>Bass Boost: %1 dB</source>
        <translation>低音ブースト：%1 dB</translation>
    </message>
    <message>
        <source>Bass Boost Center Frequency: %1 Hz</source>
        <translation>低音ブースト中心周波数：%1 Hz</translation>
    </message>
    <message>
        <source>Tilt Level: %1 dB</source>
        <translation>ティルトレベル：%1 dB</translation>
    </message>
    <message>
        <source>Tilt Start Frequency: %1 Hz</source>
        <translation>ティルト開始周波数：%1 Hz</translation>
    </message>
    <message>
        <source>Crossover Frequency: %1 Hz</source>
        <translation>クロスオーバー周波数：%1 Hz</translation>
    </message>
    <message>
        <source>High-Pass Frequency: %1 Hz</source>
        <translation>ハイパス周波数：%1 Hz</translation>
    </message>
    <message>
        <source>High-Pass Slope: %1</source>
        <translation>ハイパススロープ：%1</translation>
    </message>
    <message>
        <source>Minimum  Correction Frequency: %1 Hz</source>
        <translation>最低補正周波数：%1 Hz</translation>
    </message>
    <message>
        <source>Phase Filter: %1 degrees @ %2 Hz</source>
        <translation>位相フィルター：%1度 @ %2 Hz</translation>
    </message>
    <message>
        <source>Phase Filter: %1 degrees</source>
        <translation>位相フィルター：%1度</translation>
    </message>
    <message>
        <source>Crossover Slope: %1</source>
        <translation>クロスオーバースロープ：%1</translation>
    </message>
    <message>
        <source>Low-Pass Q Factor: %1</source>
        <translation>ローパスQ値：%1</translation>
    </message>
    <message>
        <source>Maximum  Correction Frequency: %1 Hz</source>
        <translation>最高補正周波数：%1 Hz</translation>
    </message>
    <message>
        <source>Frequency (Hz)</source>
        <translation>周波数（Hz）</translation>
    </message>
    <message>
        <source>Level (dB)</source>
        <translation>レベル（dB）</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qapp_mode_selection_screen</name>
    <message>
        <source>Wizard</source>
        <translation>ウィザード</translation>
    </message>
    <message>
        <source>Professional</source>
        <translation>プロフェッショナル</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qcalculate_screen</name>
    <message>
        <source>Calculation Help</source>
        <translation>計算のヘルプ</translation>
    </message>
    <message>
        <source>Calculate is the step where your ZOV correction curves are created. Here, the custom settings you configured in the last step are applied to your real in-room measurements to  adjust the output of each speaker or subwoofer so it matches its target curve as closely as possible.</source>
        <translation>「計算」はZOVの補正カーブを作成する手順です。ここでは、前の手順で構成したカスタム設定が実際の室内測定結果に適用され、各スピーカーやサブウーファーの出力がそれぞれのターゲットカーブにできるだけ近づくよう調整されます。</translation>
    </message>
    <message>
        <source>Calculation Failed</source>
        <translation>計算に失敗しました</translation>
    </message>
    <message>
        <source>The correction could not be calculated from these measurements. Your document is kept as it was: try again with Continue, or go back with Cancel and save or measure again.</source>
        <translation>これらの測定結果から補正を計算できませんでした。ドキュメントはそのまま保持されています。「続行」で再試行するか、「キャンセル」で戻って保存または再測定してください。</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qconfiguration_screen</name>
    <message>
        <source>Configuration Help</source>
        <translation>構成のヘルプ</translation>
    </message>
    <message>
        <source>Configure Measurements allows you to tell ZOV which speakers you&apos;d like to measure and how many positions you&apos;d like to measure them from. For most rooms we recommend 5 measurement positions. More isn&apos;t necessarily better.

You can create up to two measurement configurations. This is useful when a room has two states that change how it sounds, for example a drop-down video screen that is deployed for movies and hidden for music, or drapes that are closed or open. Measure each state as its own configuration and ZOV will create a correction for each of them.</source>
        <translation>「測定の構成」では、どのスピーカーを測定するか、また何か所の位置から測定するかをZOVに指定します。ほとんどの部屋では5か所の測定位置をお勧めします。多ければ良いというわけではありません。

測定の構成は最大2つまで作成できます。これは、部屋の響きが変わる2つの状態がある場合に便利です。たとえば、映画鑑賞時には下ろし音楽鑑賞時には収納するスクリーンや、閉じたり開けたりするカーテンなどです。それぞれの状態を個別の構成として測定すると、ZOVがそれぞれに補正を作成します。</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qconnecting_screen</name>
    <message>
        <source>Please wait while connecting</source>
        <translation>接続中です。しばらくお待ちください</translation>
    </message>
    <message>
        <source>Please wait while cancelling connection</source>
        <translation>接続をキャンセルしています。しばらくお待ちください</translation>
    </message>
    <message>
        <source>New firmware available</source>
        <translation>新しいファームウェアがあります</translation>
    </message>
    <message>
        <source>Would you like to update from version %1 to version %2?</source>
        <translation>バージョン%1からバージョン%2に更新しますか？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>無視</translation>
    </message>
    <message>
        <source>Updating firmware from %1 to %2...</source>
        <translation>ファームウェアを%1から%2に更新しています...</translation>
    </message>
    <message>
        <source>Please wait while updating</source>
        <translation>更新中です。しばらくお待ちください</translation>
    </message>
    <message>
        <source>Waiting for version %1 to restart.</source>
        <translation>バージョン%1の再起動を待っています。</translation>
    </message>
    <message>
        <source>Please wait while restarting the device</source>
        <translation>デバイスを再起動しています。しばらくお待ちください</translation>
    </message>
    <message>
        <source>Updating device %1%</source>
        <translation>デバイスを更新中 %1%</translation>
    </message>
    <message>
        <source>%1 needs a firmware update to work with this version of ZOV Solvane</source>
        <translation>このバージョンのZOV Solvaneで使用するには、%1のファームウェア更新が必要です</translation>
    </message>
    <message>
        <source>A network error has occurred</source>
        <translation>ネットワークエラーが発生しました</translation>
    </message>
    <message>
        <source>Unable to connect to the device</source>
        <translation>デバイスに接続できません</translation>
    </message>
    <message>
        <source>An internal error has occurred</source>
        <translation>内部エラーが発生しました</translation>
    </message>
    <message>
        <source>Unable to update the device</source>
        <translation>デバイスを更新できません</translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation>接続エラー</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Connection complete</source>
        <translation>接続完了</translation>
    </message>
    <message>
        <source>Querying configuration...</source>
        <translation>構成を照会しています...</translation>
    </message>
    <message>
        <source>A connection error has occured. Would you like to retry connecting to the device?</source>
        <translation>接続エラーが発生しました。デバイスへの接続を再試行しますか？</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>再試行</translation>
    </message>
    <message>
        <source>Connection Complete</source>
        <translation>接続完了</translation>
    </message>
    <message>
        <source>Connecting to %1 %2</source>
        <translation>%1 %2に接続しています</translation>
    </message>
    <message>
        <source>Disconnecting from %1 %2</source>
        <translation>%1 %2から切断しています</translation>
    </message>
    <message>
        <source>%1 %2 is checking for an OTA firmware update</source>
        <translation>%1 %2がOTAファームウェアアップデートを確認しています</translation>
    </message>
    <message>
        <source>Updating %1 %2</source>
        <translation>%1 %2を更新しています</translation>
    </message>
    <message>
        <source>Connected to device %1 %2</source>
        <translation>デバイス%1 %2に接続しました</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qdata_terminal_screen</name>
    <message>
        <source>Send</source>
        <translation>送信</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>クリア</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Send Failed</source>
        <translation>送信失敗</translation>
    </message>
    <message>
        <source>Failed to send the message</source>
        <translation>メッセージを送信できませんでした</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Lost connection to device. Check network connections.</source>
        <translation>デバイスとの接続が切断されました。ネットワーク接続を確認してください。</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>再試行</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Data Terminal Help</source>
        <translation>データターミナルのヘルプ</translation>
    </message>
    <message>
        <source>The &apos;Data Terminal&apos; tool allows you to manually transmit / receive command to / from a target device.</source>
        <translation>「データターミナル」ツールでは、対象デバイスとの間でコマンドを手動で送受信できます。</translation>
    </message>
    <message>
        <source>Data Terminal Stopped</source>
        <translation>データターミナルが停止しました</translation>
    </message>
    <message>
        <source>The data terminal stopped because of an unexpected problem. Details are in the log.</source>
        <translation>予期しない問題のため、データターミナルが停止しました。詳細はログにあります。</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qdiscovery_screen</name>
    <message>
        <source>Network Error</source>
        <translation>ネットワークエラー</translation>
    </message>
    <message>
        <source>A network error has occurred. Please check your network connections.</source>
        <translation>ネットワークエラーが発生しました。ネットワーク接続を確認してください。</translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation>接続エラー</translation>
    </message>
    <message>
        <source>Unable to connect to the device</source>
        <translation>デバイスに接続できません</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>内部エラー</translation>
    </message>
    <message>
        <source>An internal error has occurred</source>
        <translation>内部エラーが発生しました</translation>
    </message>
    <message>
        <source>Update Error</source>
        <translation>更新エラー</translation>
    </message>
    <message>
        <source>Unable to update the device</source>
        <translation>デバイスを更新できません</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>To start using ZOV, please choose a device from the column to the left. If ZOV discovers no devices, check to make sure your computer is on the same network as your ZOV compatible devices or that an ZOV compatible device is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.<byte value="xd"/>
<byte value="xd"/>
Before continuing be sure to disconnect any IP or RS-232 control systems.</source>
        <translation>ZOVを使い始めるには、左側の列からデバイスを選択してください。ZOVがデバイスを検出しない場合は、コンピューターがZOV対応デバイスと同じネットワークに接続されているか、またはZOV対応デバイスがUSBケーブルでコンピューターに接続されているかを確認してください。デバイスの電源プラグが差し込まれ、電源が入っていることを確認してください。

続行する前に、IPまたはRS-232の制御システムをすべて切断してください。</translation>
    </message>
    <message>
        <source>To get started with Quick Measure, please choose a device from the column to the left. If ZOV discovers no devices, check to make sure your computer is on the same network as your your computer using a USB cable. Make sure that the devices are plugged in and turned on.<byte value="xd"/>
<byte value="xd"/>
Before continuing be sure to disconnect any IP or RS-232 control systems.</source>
        <translation>クイック測定を開始するには、左側の列からデバイスを選択してください。ZOVがデバイスを検出しない場合は、コンピューターがデバイスと同じネットワークに接続されているか、またはデバイスがUSBケーブルでコンピューターに接続されているかを確認してください。デバイスの電源プラグが差し込まれ、電源が入っていることを確認してください。

続行する前に、IPまたはRS-232の制御システムをすべて切断してください。</translation>
    </message>
    <message>
        <source>Please chose from the column to the left the device in which you wish to remove ZOV Setting from. If ZOV discovers no devices, check to make sure your computer is on the same network as your devices or that a device is connected to Make sure that the devices are plugged in and turned on.</source>
        <translation>ZOV設定を削除するデバイスを左側の列から選択してください。ZOVがデバイスを検出しない場合は、コンピューターがデバイスと同じネットワークに接続されているか、またはデバイスがコンピューターに接続されているかを確認してください。デバイスの電源プラグが差し込まれ、電源が入っていることを確認してください。</translation>
    </message>
    <message>
        <source>To perform a firmware update using ZOV, please choose a device from the column to the left. If ZOV discovers no compatible devices, check to make sure your computer is on the same network as your ZOV firmware updateable devices or that an ZOV firmware updateable is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.</source>
        <translation>ZOVでファームウェアを更新するには、左側の列からデバイスを選択してください。ZOVが対応デバイスを検出しない場合は、コンピューターがZOVでファームウェアを更新できるデバイスと同じネットワークに接続されているか、またはそのようなデバイスがUSBケーブルでコンピューターに接続されているかを確認してください。デバイスの電源プラグが差し込まれ、電源が入っていることを確認してください。</translation>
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
ペアリングするデバイスを左側の列から選択してください。ZOVがデバイスを検出しない場合は、デバイスがUSBケーブルでコンピューターに接続されているかを確認してください。

Tarnel T12スピーカーは、すべて工場出荷時に「左」スピーカーとして設定されており、「右」スピーカーとのペアリングを自動的に試みます。T12のペアをZOVで使用するには、一方を「右」スピーカーとして設定する必要があります。スピーカーは同じ名前の場合にのみペアリングできます。

T12を複数組ペアリングする場合は、追加するスピーカーのペアごとに別の名前を使用する必要があります。Tarnel T12スピーカーには最大14文字の任意の名前を付けられますが、ペアリングする相手のスピーカーと同じ名前にする必要があります。

スピーカーの数が奇数の場合（例：1台をセンターチャンネルとして使用する場合）は、以下の手順に従いつつ、ペアリングメニューでそのスピーカーに別の名前を付けて、「右」スピーカーとペアリングしないようにしてください。

1. 両方のスピーカーをAC電源に接続します
2. 付属のUSBケーブルで、「右」の位置に設置したスピーカーにノートパソコンを接続します
3. T12スピーカーのアイコンをクリックします
4. ドロップダウンメニューで「タイプ」を「右」に設定します
5. 「変更を適用」をクリックします
</translation>
    </message>
    <message>
        <source>Please chose from the column to the left the device in which you wish to control. If ZOV discovers no devices, check to make sure your computer is on the same network as your devices or that a device is connected to Make sure that the devices are plugged in and turned on.</source>
        <translation>操作するデバイスを左側の列から選択してください。ZOVがデバイスを検出しない場合は、コンピューターがデバイスと同じネットワークに接続されているか、またはデバイスがコンピューターに接続されているかを確認してください。デバイスの電源プラグが差し込まれ、電源が入っていることを確認してください。</translation>
    </message>
    <message>
        <source>Demonstration mode has no simulated device to update: Firmware Update needs a real device, connected to this computer or to its network.</source>
        <translation>デモモードには更新できるシミュレートされたデバイスがありません。ファームウェア更新には、このコンピューターまたはそのネットワークに接続された実際のデバイスが必要です。</translation>
    </message>
    <message>
        <source>Demonstration mode has no simulated speakers to pair: the Pairing Tool needs real wireless speakers, connected to this computer over USB.</source>
        <translation>デモモードにはペアリングできるシミュレートされたスピーカーがありません。ペアリングツールには、USBでこのコンピューターに接続された実際のワイヤレススピーカーが必要です。</translation>
    </message>
    <message>
        <source>simulated</source>
        <translation>シミュレーション</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qgraph</name>
    <message>
        <source>Frequency (Hz)</source>
        <translation>周波数（Hz）</translation>
    </message>
    <message>
        <source>dB</source>
        <translation>dB</translation>
    </message>
    <message>
        <source>Correction (dB)</source>
        <translation>補正 (dB)</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qheaders</name>
    <message>
        <source>Configuration</source>
        <translation>構成</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>測定</translation>
    </message>
    <message>
        <source>Advanced ZOV Settings</source>
        <translation>ZOV詳細設定</translation>
    </message>
    <message>
        <source>Summary &amp; Upload</source>
        <translation>概要とアップロード</translation>
    </message>
    <message>
        <source>Select Microphone</source>
        <translation>マイクの選択</translation>
    </message>
    <message>
        <source>Measure Your System</source>
        <translation>システムの測定</translation>
    </message>
    <message>
        <source>Review Measurements</source>
        <translation>測定結果の確認</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>プロファイル</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>選択</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>レベル</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>ターゲット</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qlaunch_screen</name>
    <message>
        <source>Start a new ZOV File</source>
        <translation>新しいZOVファイルを作成</translation>
    </message>
    <message>
        <source>Open an existing ZOV File</source>
        <translation>既存のZOVファイルを開く</translation>
    </message>
    <message>
        <source>Quick Measure</source>
        <translation>クイック測定</translation>
    </message>
    <message>
        <source>Reset Equalization</source>
        <translation>イコライザーのリセット</translation>
    </message>
    <message>
        <source>Pairing Tool</source>
        <translation>ペアリングツール</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>ファームウェア更新</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qlevels_screen</name>
    <message>
        <source>Speaker Levels Help</source>
        <translation>スピーカーレベルのヘルプ</translation>
    </message>
    <message>
        <source>Speaker Levels allows you to adjust the target level for the system as a whole and also for each individual speaker in the system, relative to the target level.</source>
        <translation>「スピーカーレベル」では、システム全体のターゲットレベルを調整できるほか、システム内の各スピーカーのレベルをターゲットレベルに対して個別に調整できます。</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qmeasurement_review_screen</name>
    <message>
        <source>Measurement Review Help</source>
        <translation>測定結果の確認のヘルプ</translation>
    </message>
    <message>
        <source>Review Measurement allows you to view the original (unaltered) measurements of each speaker. Here you can also choose to remeasure a specific speaker.</source>
        <translation>「測定結果の確認」では、各スピーカーの元の（未加工の）測定結果を表示できます。ここで特定のスピーカーを再測定することもできます。</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qmeasurement_screen</name>
    <message>
        <source>speaker(s)</source>
        <translation>スピーカー</translation>
    </message>
    <message>
        <source>front of your room</source>
        <translation>部屋の前方</translation>
    </message>
    <message>
        <source>ceiling of your room</source>
        <translation>部屋の天井</translation>
    </message>
    <message>
        <source>back left of your room</source>
        <translation>部屋の左後方</translation>
    </message>
    <message>
        <source>back right of your room</source>
        <translation>部屋の右後方</translation>
    </message>
    <message>
        <source>invalid region of your room</source>
        <translation>部屋の無効な領域</translation>
    </message>
    <message>
        <source>Measurement Help</source>
        <translation>測定のヘルプ</translation>
    </message>
    <message>
        <source>The Measurement step plays a series of tones through each speaker channel and records the resulting output for later use when calculating ZOV corrections. This process will be repeated at multiple positions (we recommend measuring 5 positions for most rooms).

Please pay careful attention to the onscreen instructions during this process. These instructions vary depending on the model of ZOV compatible microphone that is being used. Following these instructions will result in better ZOV corrections.</source>
        <translation>測定の手順では、各スピーカーチャンネルから一連のテストトーンを再生してその出力を録音し、後でZOVの補正を計算する際に使用します。この処理は複数の位置で繰り返されます（ほとんどの部屋では5か所での測定をお勧めします）。

測定中は画面の指示に注意深く従ってください。指示の内容は、使用しているZOV対応マイクのモデルによって異なります。指示に従うことで、より良いZOV補正が得られます。</translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation>初期化中</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>お待ちください...</translation>
    </message>
    <message>
        <source>Measuring from position %1</source>
        <translation>位置%1から測定中</translation>
    </message>
    <message>
        <source>From position %1 hold the microphone at ear level and point it directly towards the ceiling. Adjust the microphone&apos;s front face towards the %2.</source>
        <translation>位置%1でマイクを耳の高さに保持し、真上の天井に向けてください。マイクの正面を%2に向けてください。</translation>
    </message>
    <message>
        <source>Measuring %1 from position %2</source>
        <translation>位置%2から%1を測定中</translation>
    </message>
    <message>
        <source>Please wait while measuring...</source>
        <translation>測定中です。しばらくお待ちください...</translation>
    </message>
    <message>
        <source>Position %1</source>
        <translation>位置%1</translation>
    </message>
    <message>
        <source>Measurements Complete</source>
        <translation>測定完了</translation>
    </message>
    <message>
        <source>Resuming momentarily...</source>
        <translation>まもなく再開します...</translation>
    </message>
    <message>
        <source>ZOV could not complete measuring due to a critical audio problem. Check microphone and speaker connections.</source>
        <translation>重大なオーディオの問題により、ZOVは測定を完了できませんでした。マイクとスピーカーの接続を確認してください。</translation>
    </message>
    <message>
        <source>Excessive background noise or insufficient volume level.</source>
        <translation>背景ノイズが大きすぎるか、音量が不足しています。</translation>
    </message>
    <message>
        <source>ZOV is ready to measure relative delays. Place the microphone in the primary listening position and click resume.</source>
        <translation>ZOVは相対遅延を測定する準備ができました。マイクをメインの試聴位置に置き、「再開」をクリックしてください。</translation>
    </message>
    <message>
        <source>Speaker distance measurement failed: %1</source>
        <translation>スピーカー距離の測定に失敗しました：%1</translation>
    </message>
    <message>
        <source>ZOVS will switch to relative delays. This is not an issue, your system will be properly time aligned. Click Continue to move forward.</source>
        <translation>ZOVは相対遅延に切り替えます。問題はありません。システムのタイムアライメントは正しく調整されます。「続行」をクリックして先に進んでください。</translation>
    </message>
    <message>
        <source>Your subwoofer&apos;s volume is too low. Please turn its volume up by about %1dB and retry or click continue to move forward.</source>
        <translation>サブウーファーの音量が低すぎます。音量を約%1dB上げて再試行するか、「続行」をクリックして先に進んでください。</translation>
    </message>
    <message>
        <source>Your subwoofer&apos;s volume is too high. Please turn its volume down by about %1dB and retry or click continue to move forward.</source>
        <translation>サブウーファーの音量が高すぎます。音量を約%1dB下げて再試行するか、「続行」をクリックして先に進んでください。</translation>
    </message>
    <message>
        <source>Continuing measurement from previous position.</source>
        <translation>前の位置から測定を続行します。</translation>
    </message>
    <message>
        <source>Unable to discover audio devices. Check network connections.</source>
        <translation>オーディオデバイスが見つかりません。ネットワーク接続を確認してください。</translation>
    </message>
    <message>
        <source>Measurement is paused, press resume to continue</source>
        <translation>測定は一時停止中です。続けるには「再開」を押してください</translation>
    </message>
    <message>
        <source>Attention Needed</source>
        <translation>確認が必要です</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>再試行</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>続行</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>中止</translation>
    </message>
    <message>
        <source>This document has no speakers set up for measuring. Go back to the configuration step to choose the speakers to measure.</source>
        <translation>このドキュメントには測定用に設定されたスピーカーがありません。設定のステップに戻り、測定するスピーカーを選択してください。</translation>
    </message>
    <message>
        <source>No device is connected. Go back and connect to the device to measure.</source>
        <translation>デバイスが接続されていません。戻ってデバイスに接続してから測定してください。</translation>
    </message>
    <message>
        <source>No microphone is selected. Go back and select the measurement microphone.</source>
        <translation>マイクが選択されていません。戻って測定用マイクを選択してください。</translation>
    </message>
    <message>
        <source>The measurement could not be set up for this device. Details are in the log.</source>
        <translation>このデバイスの測定を準備できませんでした。詳細はログにあります。</translation>
    </message>
    <message>
        <source>Unable to measure</source>
        <translation>測定できません</translation>
    </message>
    <message>
        <source>Measurement stopped</source>
        <translation>測定が停止しました</translation>
    </message>
    <message>
        <source>The measurement stopped because of an unexpected problem.</source>
        <translation>予期しない問題のため、測定が停止しました。</translation>
    </message>
    <message>
        <source>Measurement Stopped</source>
        <translation>測定が停止しました</translation>
    </message>
    <message>
        <source>The measurement stopped because of an unexpected problem. The curves measured so far are kept in the document. Details are in the log.</source>
        <translation>予期しない問題のため、測定が停止しました。ここまでに測定したカーブはドキュメントに保持されています。詳細はログにあります。</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qmicrophone_selection_screen</name>
    <message>
        <source>Microphone Selection Help</source>
        <translation>マイクの選択のヘルプ</translation>
    </message>
    <message>
        <source>Microphone Selection tells the ZOV software which style of microphone you are using. This step is important because ZOV takes the performance of individual microphones into consideration when calculating correction curves.

Some microphones feature a 6-digit serial number that allows the ZOV software to download very precise response curves for that specific microphone. If you have one of these microphones, input the serial number found on both the microphone itself and the product carton, hit &apos;Submit&apos;, and ZOV will automatically download the response curve for your microphone.</source>
        <translation>「マイクの選択」では、使用しているマイクの種類をZOVソフトウェアに指定します。ZOVは補正カーブを計算する際に個々のマイクの性能を考慮するため、この手順は重要です。

一部のマイクには6桁のシリアル番号があり、ZOVソフトウェアはそのマイク専用の非常に精密な特性カーブをダウンロードできます。このようなマイクをお使いの場合は、マイク本体と製品パッケージの両方に記載されたシリアル番号を入力して「送信」を押すと、ZOVがお使いのマイクの特性カーブを自動的にダウンロードします。</translation>
    </message>
    <message>
        <source>Microphone Error</source>
        <translation>マイクエラー</translation>
    </message>
    <message>
        <source>Microphone Selection was unable to enumerate avaialble micrphones. this could be caused if you have previously denied ZOV Solvane access to audio capture devices or if the current user does not have sufficient access rights to give this permission. Contact your system administrator for assistance.</source>
        <translation>「マイクの選択」で使用可能なマイクを列挙できませんでした。以前にZOV Solvaneによるオーディオ入力デバイスへのアクセスを拒否したか、現在のユーザーにこのアクセスを許可する十分な権限がないことが原因と考えられます。システム管理者にお問い合わせください。</translation>
    </message>
    <message>
        <source>Microphone Selection was unable to configure your selected microphone. It is possible the microphone is in use by another applicaiton or it has been disconnected. Press &apos;refresh devices&apos; and try again.</source>
        <translation>「マイクの選択」で選択したマイクを設定できませんでした。マイクが別のアプリケーションで使用中か、接続が切断された可能性があります。「マイクを更新」を押して、もう一度お試しください。</translation>
    </message>
    <message>
        <source>Calibration file not found</source>
        <translation>キャリブレーションファイルが見つかりません</translation>
    </message>
    <message>
        <source>Error: Unable to download calibration file</source>
        <translation>エラー：キャリブレーションファイルをダウンロードできません</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>ダウンロード</translation>
    </message>
    <message>
        <source>Browse for a calibration file</source>
        <translation>キャリブレーションファイルを参照</translation>
    </message>
    <message>
        <source>Calibration file not removed</source>
        <translation>キャリブレーションファイルを削除できませんでした</translation>
    </message>
    <message>
        <source>The calibration file of serial number %1 could not be removed from this computer: its folder may not be writable.</source>
        <translation>シリアル番号 %1 のキャリブレーションファイルをこのコンピューターから削除できませんでした。フォルダーに書き込めない可能性があります。</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qopen_file_screen</name>
    <message>
        <source>Open File Help</source>
        <translation>ファイルを開くのヘルプ</translation>
    </message>
    <message>
        <source>Open File allows you to open an ZOV measurement and correction that was previously saved.</source>
        <translation>「ファイルを開く」では、以前に保存したZOVの測定と補正を開くことができます。</translation>
    </message>
    <message>
        <source>Incomplete Measurements Detected</source>
        <translation>未完了の測定が検出されました</translation>
    </message>
    <message>
        <source>The file you have opened has an incomplete measurement.

Click OK to connect to a device and resume measurements.</source>
        <translation>開いたファイルには未完了の測定があります。

「OK」をクリックするとデバイスに接続し、測定を再開します。</translation>
    </message>
    <message>
        <source>File Corrupted</source>
        <translation>ファイルが破損しています</translation>
    </message>
    <message>
        <source>Unable to open the file. The file location is not found or the file is corrupt.

%1</source>
        <translation>ファイルを開けません。ファイルの場所が見つからないか、ファイルが破損しています。

%1</translation>
    </message>
    <message>
        <source>What the file held before a save that did not end was kept as:

%1</source>
        <translation>完了しなかった保存の前にファイルが保持していた内容は、次の名前で保管されました:

%1</translation>
    </message>
    <message>
        <source>Copies of earlier saves</source>
        <translation>Salinan saka panyimpenan sadurunge</translation>
    </message>
    <message>
        <source>Saves of this file that did not end kept what the file held before them in these copies. The file itself opened whole.

%1

Remove the copies?</source>
        <translation>Panyimpenan berkas iki sing ora rampung nyimpen isi berkas sadurunge ing salinan-salinan iki. Berkase dhewe kebukak wutuh.

%1

Busak salinan-salinan kuwi?</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Tetep disimpen</translation>
    </message>
    <message>
        <source>File in use</source>
        <translation>使用中のファイル</translation>
    </message>
    <message>
        <source>Another program is saving this file. Open it again once the save has ended.

%1</source>
        <translation>Program liya lagi nyimpen berkas iki. Bukak maneh yen panyimpenan wis rampung.

%1</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qpairing_tool_screen</name>
    <message>
        <source>Play ID Tone</source>
        <translation>識別音を再生</translation>
    </message>
    <message>
        <source>Apply Changes</source>
        <translation>変更を適用</translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation>初期化中</translation>
    </message>
    <message>
        <source>Pairing Tool Help</source>
        <translation>ペアリングツールのヘルプ</translation>
    </message>
    <message>
        <source>The &apos;Pairing Tool&apos; tool allows you to manually assign the Left/Right state of your device.</source>
        <translation>「ペアリングツール」では、デバイスの左/右の割り当てを手動で設定できます。</translation>
    </message>
    <message>
        <source>Select the personality</source>
        <translation>チャンネルの役割を選択</translation>
    </message>
    <message>
        <source>Playing ID Tone</source>
        <translation>識別音を再生中</translation>
    </message>
    <message>
        <source>tone complete</source>
        <translation>識別音の再生完了</translation>
    </message>
    <message>
        <source>Configuring personality</source>
        <translation>チャンネルの役割を設定中</translation>
    </message>
    <message>
        <source>changes complete</source>
        <translation>変更完了</translation>
    </message>
    <message>
        <source>Changes Complete</source>
        <translation>変更完了</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>続行</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>キャンセルしました</translation>
    </message>
    <message>
        <source>Press continue to go to the launch screen or cancel to make additional changes.</source>
        <translation>「続行」を押すと起動画面に戻ります。さらに変更する場合は「キャンセル」を押してください。</translation>
    </message>
    <message>
        <source>Not %1</source>
        <translation>%1：いいえ</translation>
    </message>
    <message>
        <source>Pairing Failed</source>
        <translation>ペアリングに失敗しました</translation>
    </message>
    <message>
        <source>The pairing tool stopped because of an unexpected problem. Details are in the log.</source>
        <translation>予期しない問題のため、ペアリングツールが停止しました。詳細はログにあります。</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qphase_adjust_screen</name>
    <message>
        <source>&lt;Automatic Phase Adjust Help message&gt;</source>
        <translation>CorvithのQLNプリアンプおよびQLNプリメインアンプをZOV Solvaneと組み合わせて使用すると、この機能によりサブウーファーとフロント左右スピーカーの位相を自動的に合わせることができます。この機能を使用するには、ZOV対応マイクをコンピューターに接続し、マイクをメインの試聴位置に置いてください。続けるには「自動位相調整」をクリックしてください。ソフトウェアがスピーカーとサブウーファーを自動的に測定し、位相調整の設定をアップロードします。</translation>
    </message>
    <message>
        <source>&lt;Phase adjust complete message&gt;</source>
        <translation>ZOVはフロントチャンネルとサブウーファー間の位相の最適化を完了し、設定をオーディオデバイスにアップロードしました。</translation>
    </message>
    <message>
        <source>Automatic Phase Adjust</source>
        <translation>自動位相調整</translation>
    </message>
    <message>
        <source>Automatic Phase Adjust Help</source>
        <translation>自動位相調整のヘルプ</translation>
    </message>
    <message>
        <source>Please wait while initializing ...</source>
        <translation>初期化中です。しばらくお待ちください...</translation>
    </message>
    <message>
        <source>Unable to discover audio devices. Check network connections.</source>
        <translation>オーディオデバイスが見つかりません。ネットワーク接続を確認してください。</translation>
    </message>
    <message>
        <source>Please wait while measuring ...</source>
        <translation>測定中です。しばらくお待ちください...</translation>
    </message>
    <message>
        <source>From the primary listening position adjust the microphone so that its front faces towards the front of your room</source>
        <translation>メインの試聴位置で、マイクの正面が部屋の前方を向くように調整してください</translation>
    </message>
    <message>
        <source>ZOV could not complete measuring due to a critical audio problem. Check microphone and speaker connections.</source>
        <translation>重大なオーディオの問題により、ZOVは測定を完了できませんでした。マイクとスピーカーの接続を確認してください。</translation>
    </message>
    <message>
        <source>Excessive background noise or insufficient volume level.</source>
        <translation>背景ノイズが大きすぎるか、音量が不足しています。</translation>
    </message>
    <message>
        <source>Continuing measurement from the primary position.</source>
        <translation>メインの位置から測定を続行します。</translation>
    </message>
    <message>
        <source>Auto phase is paused, press resume to continue</source>
        <translation>自動位相調整は一時停止中です。続けるには「再開」を押してください</translation>
    </message>
    <message>
        <source>You must upload ZOV corrections to your device before proceeding with phase adjusments.</source>
        <translation>位相調整を行う前に、ZOVの補正をデバイスにアップロードする必要があります。</translation>
    </message>
    <message>
        <source>ZOV Corrections Upload Needed</source>
        <translation>ZOV補正のアップロードが必要です</translation>
    </message>
    <message>
        <source>Upload Now</source>
        <translation>今すぐアップロード</translation>
    </message>
    <message>
        <source>Return to Review</source>
        <translation>確認に戻る</translation>
    </message>
    <message>
        <source>Phase adjust complete</source>
        <translation>位相調整完了</translation>
    </message>
    <message>
        <source>Phase adjust stopped because of an unexpected problem.</source>
        <translation>予期しない問題のため、位相調整が停止しました。</translation>
    </message>
    <message>
        <source>Phase Adjust Stopped</source>
        <translation>位相調整が停止しました</translation>
    </message>
    <message>
        <source>Phase adjust stopped because of an unexpected problem. Details are in the log.</source>
        <translation>予期しない問題のため、位相調整が停止しました。詳細はログにあります。</translation>
    </message>
    <message>
        <source>The phase was not restored.</source>
        <translation>位相は復元されていません。</translation>
    </message>
    <message>
        <source>Phase Not Restored</source>
        <translation>位相は未復元</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Completing the phase adjustment gives the device a chosen phase.</source>
        <translation>位相調整を完了すると、選択した位相がデバイスに設定されます。</translation>
    </message>
    <message>
        <source>Please wait while reading the crossover, phase and polarity the device holds ...</source>
        <translation>デバイスのクロスオーバー、位相、極性を読み取っています。お待ちください ...</translation>
    </message>
    <message>
        <source>The device did not tell the crossover, phase and polarity it holds.</source>
        <translation>デバイスはクロスオーバー、位相、極性を返しませんでした。</translation>
    </message>
    <message>
        <source>Settings Not Read</source>
        <translation>設定を読み取れません</translation>
    </message>
    <message>
        <source>The device did not tell what it holds for %1, so it could not be put back should the adjustment end before it completes.

Read Again asks the device once more. Adjust Anyway goes on; should the adjustment then end early, you are told what the device may hold.</source>
        <translation>デバイスは %1 の設定を返しませんでした。調整が完了前に終わった場合、元に戻せません。

再読み取りはデバイスにもう一度問い合わせます。このまま調整は続行します。調整が早く終わった場合は、デバイスが保持している可能性のある値をお知らせします。</translation>
    </message>
    <message>
        <source>Read Again</source>
        <translation>再読み取り</translation>
    </message>
    <message>
        <source>Adjust Anyway</source>
        <translation>このまま調整</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>不明</translation>
    </message>
    <message>
        <source>number of subwoofers %1</source>
        <translation>サブウーファー数 %1</translation>
    </message>
    <message>
        <source>crossover %1</source>
        <translation>クロスオーバー %1</translation>
    </message>
    <message>
        <source>phase %1</source>
        <translation>位相 %1</translation>
    </message>
    <message>
        <source>polarity %1</source>
        <translation>極性 %1</translation>
    </message>
    <message>
        <source>inverted</source>
        <translation>反転</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>正相</translation>
    </message>
    <message>
        <source>%1 may hold %2; before the adjustment it held %3.</source>
        <translation>%1 は %2 を保持している可能性があります。調整前は %3 でした。</translation>
    </message>
    <message>
        <source>Uploading the correction again gives the device the document&apos;s phase and polarity.</source>
        <translation>補正を再度アップロードすると、デバイスにドキュメントの位相と極性が設定されます。</translation>
    </message>
    <message>
        <source>Not everything the device held before the adjustment was put back.</source>
        <translation>調整前にデバイスが保持していた設定の一部は元に戻されませんでした。</translation>
    </message>
    <message>
        <source>The device is being given back the settings it held before this step ...</source>
        <translation>この手順の前にデバイスが保持していた設定をデバイスに戻しています ...</translation>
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
        <translation>クイック測定</translation>
    </message>
    <message>
        <source>ZOV</source>
        <translation>ZOV</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>スピーカー</translation>
    </message>
    <message>
        <source>Snapshot %1</source>
        <translation>スナップショット%1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Lost connection to device. Check network connections.</source>
        <translation>デバイスとの接続が切断されました。ネットワーク接続を確認してください。</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>再試行</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>ZOV could not complete measuring due to a critical audio problem.</source>
        <translation>重大なオーディオの問題により、ZOVは測定を完了できませんでした。</translation>
    </message>
    <message>
        <source>Selected device does not support Quick Measure.</source>
        <translation>選択したデバイスはクイック測定に対応していません。</translation>
    </message>
    <message>
        <source>Quick Measure Help</source>
        <translation>クイック測定のヘルプ</translation>
    </message>
    <message>
        <source>Quick Measure allows you to run continuous tone sweeps on an individual speaker and see the resulting curve. Positions and settings can be tried outside ZOV while watching the response, for example a subwoofer&apos;s phase, level and placement.

The &apos;Snapshot&apos; feature keeps the current curve on the graph, so that it can be compared with the curves that follow.</source>
        <translation>「クイック測定」では、個々のスピーカーで連続してスイープを行い、その結果のカーブを確認できます。特性を見ながら、サブウーファーの位相、レベル、設置場所など、ZOVの外で位置や設定を試すことができます。

「スナップショット」機能は現在のカーブをグラフ上に残し、その後のカーブと比較できるようにします。</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>固定</translation>
    </message>
    <message>
        <source>Clear Snapshot</source>
        <translation>スナップショット消去</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>プロファイル</translation>
    </message>
    <message>
        <source>Quick Measure Stopped</source>
        <translation>クイック測定が停止しました</translation>
    </message>
    <message>
        <source>Quick Measure stopped because of an unexpected problem. Details are in the log.</source>
        <translation>予期しない問題のため、クイック測定が停止しました。詳細はログにあります。</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>ライブ</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qreset_equalization_screen</name>
    <message>
        <source>Remove ZOV Settings from Device Help</source>
        <translation>デバイスからZOV設定を削除のヘルプ</translation>
    </message>
    <message>
        <source>&apos;Remove ZOV Settings from Device&apos; will remove any ZOV settings that have been uploaded to this device.</source>
        <translation>「デバイスからZOV設定を削除」は、このデバイスにアップロードされたZOV設定をすべて削除します。</translation>
    </message>
    <message>
        <source>Please wait while removing the zov setting from the device: %1%</source>
        <translation>デバイスからZOV設定を削除しています。しばらくお待ちください：%1%</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>You are about to remove all ZOV settings from this device. Do you wish to continue?</source>
        <translation>このデバイスからすべてのZOV設定を削除しようとしています。続行しますか？</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>続行</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>デバイスとの接続が切断されました。</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>オーディオデバイスの電源を入れ直して、もう一度お試しください</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>再試行</translation>
    </message>
    <message>
        <source>ZOV Settings Removed.</source>
        <translation>ZOV設定を削除しました。</translation>
    </message>
    <message>
        <source>ZOV equalization parameters have been removed from the connected audio device.
Certain adjustments made by ZOV Solvane such as Crossovers, Levels and Distances have been maintained.
For changes to take effect, the device must be power cycled (turn it off and on).
Click OK to return to the welcome screen.</source>
        <translation>接続されたオーディオデバイスからZOVのイコライゼーションパラメーターを削除しました。
クロスオーバー、レベル、距離など、ZOV Solvaneによる一部の調整は維持されています。
変更を有効にするには、デバイスの電源を入れ直す（オフにしてからオンにする）必要があります。
「OK」をクリックするとウェルカム画面に戻ります。</translation>
    </message>
    <message>
        <source>Reset Failed</source>
        <translation>リセットに失敗しました</translation>
    </message>
    <message>
        <source>The connected device does not accept the reset of its equalization. The device was left as it was.</source>
        <translation>接続されたデバイスはイコライゼーションのリセットを受け付けません。デバイスは元のままです。</translation>
    </message>
    <message>
        <source>The reset stopped because of an unexpected problem. Details are in the log.</source>
        <translation>予期しない問題のため、リセットが停止しました。詳細はログにあります。</translation>
    </message>
    <message>
        <source>The reset was cancelled before the device confirmed removing anything: its ZOV settings were most likely left as they were.</source>
        <translation>デバイスが削除を確認する前にリセットがキャンセルされました。ZOV設定はおそらく元のままです。</translation>
    </message>
    <message>
        <source>The reset was cancelled after the device had confirmed %1 of %2 removal steps: its ZOV settings are only partly removed. Run Reset Equalization again to remove them all.</source>
        <translation>デバイスが%2件中%1件の削除手順を確認した後にリセットがキャンセルされました。ZOV設定は一部しか削除されていません。すべて削除するには、もう一度イコライザーのリセットを実行してください。</translation>
    </message>
    <message>
        <source>The device had confirmed every removal step before the reset was cancelled: its ZOV settings have been removed. For changes to take effect, the device must be power cycled (turn it off and on).</source>
        <translation>リセットがキャンセルされる前に、デバイスはすべての削除手順を確認していました。ZOV設定は削除されています。変更を有効にするには、デバイスの電源を入れ直す（オフにしてからオンにする）必要があります。</translation>
    </message>
    <message>
        <source>Reset Cancelled</source>
        <translation>リセットはキャンセルされました</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qreview_screen</name>
    <message>
        <source>Review Help</source>
        <translation>確認のヘルプ</translation>
    </message>
    <message>
        <source>Review displays the ZOV correction before you upload it to your device.</source>
        <translation>「確認」では、ZOVの補正をデバイスにアップロードする前に表示します。</translation>
    </message>
    <message>
        <source>Upload to Your Device</source>
        <translation>デバイスにアップロード</translation>
    </message>
    <message>
        <source>Upload Available</source>
        <translation>アップロード可能</translation>
    </message>
    <message>
        <source>ZOV Solvane is ready to upload corrections to your device. Select &apos;Upload Now&apos; to proceed with the upload. Select &apos;Review&apos; to use curve viewer and PDF exporting features.</source>
        <translation>ZOV Solvaneは補正をデバイスにアップロードする準備ができました。アップロードを行うには「今すぐアップロード」を選択してください。カーブビューアーやPDFエクスポート機能を使用するには「確認」を選択してください。</translation>
    </message>
    <message>
        <source>Upload Now</source>
        <translation>今すぐアップロード</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>ZOV Solvane is ready to upload corrections to your device. Select &apos;Upload Now&apos; to proceed with the upload. Select &apos;Adjust Settings&apos; to edit your configuration before uploading. Select &apos;Review&apos; to use curve viewer and PDF exporting features.</source>
        <translation>ZOV Solvaneは補正をデバイスにアップロードする準備ができました。アップロードを行うには「今すぐアップロード」を選択してください。アップロード前に構成を編集するには「設定を調整」を選択してください。カーブビューアーやPDFエクスポート機能を使用するには「確認」を選択してください。</translation>
    </message>
    <message>
        <source>Adjust Settings</source>
        <translation>設定を調整</translation>
    </message>
    <message>
        <source>Curve Viewer</source>
        <translation>カーブビューアー</translation>
    </message>
    <message>
        <source>Create a PDF of ZOV results</source>
        <translation>ZOVの結果のPDFを作成</translation>
    </message>
    <message>
        <source>Automatic Phase Adjust</source>
        <translation>自動位相調整</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qspeaker_enables_screen</name>
    <message>
        <source>Speaker Selection Help</source>
        <translation>スピーカーの選択のヘルプ</translation>
    </message>
    <message>
        <source>Speaker Selection allows you to specify which speakers to use in each of the profiles setup in the previous step. For example, Profile A can be configured for 7.1.4-channel surround sound playback with all speakers crossed over to a subwoofer at 80Hz, while Profile B can be configured for 2-channel playback using the full range of the front speakers without a subwoofer.</source>
        <translation>「スピーカーの選択」では、前の手順で設定した各プロファイルで使用するスピーカーを指定します。たとえば、プロファイルAはすべてのスピーカーを80Hzでサブウーファーにクロスオーバーする7.1.4チャンネルのサラウンド再生用に、プロファイルBはサブウーファーを使わずフロントスピーカーを全帯域で鳴らす2チャンネル再生用に構成できます。</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qspeaker_profiles_screen</name>
    <message>
        <source>Speaker Profile(s) Help</source>
        <translation>スピーカープロファイルのヘルプ</translation>
    </message>
    <message>
        <source>Speaker Profiles allow you to create up to four system profiles which can be uploaded to devices that support multiple ZOV profiles. This allows you to create multiple ZOV correction scenarios. For example, Profile A can be configured for 7.1.4-channel surround sound playback with all speakers crossed over to a subwoofer at 80Hz, while Profile B can be configured for 2-channel playback using the full range of the front speakers without a subwoofer.</source>
        <translation>「スピーカープロファイル」では、最大4つのシステムプロファイルを作成し、複数のZOVプロファイルに対応したデバイスにアップロードできます。これにより、複数のZOV補正パターンを作成できます。たとえば、プロファイルAはすべてのスピーカーを80Hzでサブウーファーにクロスオーバーする7.1.4チャンネルのサラウンド再生用に、プロファイルBはサブウーファーを使わずフロントスピーカーを全帯域で鳴らす2チャンネル再生用に構成できます。</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qsub_screen</name>
    <message>
        <source>Continue</source>
        <translation>続行</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>Pausing</source>
        <translation>一時停止中</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>再開</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>This step could not be completed. Details are in the log.</source>
        <translation>このステップを完了できませんでした。詳細はログにあります。</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qt_microphone_handle</name>
    <message>
        <source>Classic</source>
        <translation>クラシック</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>ベーシック</translation>
    </message>
    <message>
        <source>Pro</source>
        <translation>プロ</translation>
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
        <translation>デモ</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qtargets_screen</name>
    <message>
        <source>Target Help</source>
        <translation>ターゲットのヘルプ</translation>
    </message>
    <message>
        <source>Adjust target allows you to adjust the room gain target, set the maximum frequency to which ZOV will apply corrections. For speakers you can adjust crossover settings, slopes, and low-pass Q factors. For subwoofers you can adjust crossover settings, slopes, and the minimum frequency to which ZOV will apply.</source>
        <translation>「ターゲットの調整」では、ルームゲインのターゲットを調整し、ZOVが補正を適用する最高周波数を設定できます。スピーカーでは、クロスオーバー設定、スロープ、ローパスQ値を調整できます。サブウーファーでは、クロスオーバー設定、スロープ、ZOVが補正を適用する最低周波数を調整できます。</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qtimed_button</name>
    <message>
        <source>%1 (%2)</source>
        <translation>%1（%2）</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qupdate_firmware_screen</name>
    <message>
        <source>Firmware Update Help</source>
        <translation>ファームウェア更新のヘルプ</translation>
    </message>
    <message>
        <source>The &apos;Firmware Update&apos; tool allows you to manually update the firmware of a device.</source>
        <translation>「ファームウェア更新」ツールでは、デバイスのファームウェアを手動で更新できます。</translation>
    </message>
    <message>
        <source>%1 updated to %2</source>
        <translation>%1を%2に更新しました</translation>
    </message>
    <message>
        <source>Firmware update complete</source>
        <translation>ファームウェアの更新が完了しました</translation>
    </message>
    <message>
        <source>Your %1 has been updated to %2.</source>
        <translation>%1は%2に更新されました。</translation>
    </message>
    <message>
        <source>Update in progress.
%1% complete.</source>
        <translation>更新中です。
%1% 完了。</translation>
    </message>
    <message>
        <source>Update Failed.</source>
        <translation>更新に失敗しました。</translation>
    </message>
    <message>
        <source>The firmware update stopped because of an unexpected problem. Details are in the log.</source>
        <translation>予期しない問題のため、ファームウェアの更新が停止しました。詳細はログにあります。</translation>
    </message>
    <message>
        <source>The chosen file is not a firmware update for %1, or its name does not match the version it holds. %1 was not changed.</source>
        <translation>選択したファイルは %1 用のファームウェア更新ではないか、ファイル名が含まれているバージョンと一致しません。%1 は変更されていません。</translation>
    </message>
    <message>
        <source>The chosen file could not be read as a firmware update: it is missing, empty, too large or damaged. %1 was not changed.</source>
        <translation>選択したファイルをファームウェア更新として読み込めませんでした。ファイルが存在しない、空である、大きすぎる、または破損しています。%1 は変更されていません。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>ファームウェア更新</translation>
    </message>
    <message>
        <source>The %1 takes no firmware update from a file. %2 was not changed.</source>
        <translation>%1 はファイルからのファームウェア更新に対応していません。%2 は変更されていません。</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qupload_screen</name>
    <message>
        <source>Upload Help</source>
        <translation>アップロードのヘルプ</translation>
    </message>
    <message>
        <source>Upload sends the ZOV correction curves and settings to your device.</source>
        <translation>「アップロード」では、ZOVの補正カーブと設定をデバイスに送信します。</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>デバイスとの接続が切断されました。</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>オーディオデバイスの電源を入れ直して、もう一度お試しください</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>再試行</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Upload Cancelled</source>
        <translation>アップロードを中止しました</translation>
    </message>
    <message>
        <source>The upload was cancelled.</source>
        <translation>アップロードは中止されました。</translation>
    </message>
    <message>
        <source>Upload Completed</source>
        <translation>アップロード完了</translation>
    </message>
    <message>
        <source>The upload has been successfully completed.</source>
        <translation>アップロードが正常に完了しました。</translation>
    </message>
    <message>
        <source>The connected device does not accept this document&apos;s correction.</source>
        <translation>接続されたデバイスはこのドキュメントの補正を受け付けません。</translation>
    </message>
    <message>
        <source>Upload Failed</source>
        <translation>アップロードに失敗しました</translation>
    </message>
    <message>
        <source>The connected device does not accept this document&apos;s correction: it was made for another device or setup. Nothing was written and the device was put back as it was.</source>
        <translation>接続されたデバイスはこのドキュメントの補正を受け付けません。別のデバイスまたは設定用に作成されたものです。何も書き込まれず、デバイスは元の状態に戻されました。</translation>
    </message>
    <message>
        <source>The upload stopped because of an unexpected problem.</source>
        <translation>予期しない問題のため、アップロードが停止しました。</translation>
    </message>
    <message>
        <source>The upload stopped because of an unexpected problem. Details are in the log.</source>
        <translation>予期しない問題のため、アップロードが停止しました。詳細はログにあります。</translation>
    </message>
    <message>
        <source>The upload was cancelled. The device&apos;s earlier correction was removed; upload again to correct your room.</source>
        <translation>アップロードはキャンセルされました。デバイスの以前の補正は削除されました。部屋を補正するには、もう一度アップロードしてください。</translation>
    </message>
    <message>
        <source>The upload was cancelled after it had begun writing into the device, so the device&apos;s earlier correction was removed. Upload again to correct your room.</source>
        <translation>デバイスへの書き込みを開始した後にアップロードがキャンセルされたため、デバイスの以前の補正は削除されました。部屋を補正するには、もう一度アップロードしてください。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Upload Again</source>
        <translation>再アップロード</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qwindow_curve_viewer</name>
    <message>
        <source>Done</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Curve Viewer Help</source>
        <translation>カーブビューアーのヘルプ</translation>
    </message>
    <message>
        <source>The Measurement and Correction Curve Viewer allows you to review the measurement curves, target curves, and ZOV correction curves for each speaker in your system. Here you can overlay all of these curves on one graph or view each individually to toggling curves on and off.</source>
        <translation>「測定・補正カーブビューアー」では、システム内の各スピーカーの測定カーブ、ターゲットカーブ、ZOV補正カーブを確認できます。これらのカーブをすべて1つのグラフに重ねて表示することも、カーブの表示をオン/オフして個別に表示することもできます。</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qwindow_export_pdf</name>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Create a PDF of ZOV results</source>
        <translation>ZOVの結果のPDFを作成</translation>
    </message>
    <message>
        <source>Create a PDF of ZOV Results</source>
        <translation>ZOVの結果のPDFを作成</translation>
    </message>
    <message>
        <source>The PDF file could not be written to %1.</source>
        <translation>PDFファイルを%1に書き込めませんでした。</translation>
    </message>
    <message>
        <source>Create a PDF of ZOV Results Help</source>
        <translation>ZOVの結果のPDFを作成のヘルプ</translation>
    </message>
    <message>
        <source>Create a PDF of ZOV Results allows you to save a PDF file detailing ZOV corrections. This PDF will include graphs of the measurement curves, target curves, and ZOV correction curves. You can select whether to include an overview graph, individual speaker groups, or setting in the PDF file.</source>
        <translation>「ZOVの結果のPDFを作成」では、ZOVの補正内容を詳しく記載したPDFファイルを保存できます。このPDFには、測定カーブ、ターゲットカーブ、ZOV補正カーブのグラフが含まれます。概要グラフ、個々のスピーカーグループ、設定をPDFファイルに含めるかどうかを選択できます。</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::string_helper::ConfigureTr</name>
    <message>
        <source>Measurement A</source>
        <translation>測定A</translation>
    </message>
    <message>
        <source>Measurement B</source>
        <translation>測定B</translation>
    </message>
    <message>
        <source>Measurement C</source>
        <translation>測定C</translation>
    </message>
    <message>
        <source>Measurement D</source>
        <translation>測定D</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>有効</translation>
    </message>
    <message>
        <source>Number of positions</source>
        <translation>測定位置の数</translation>
    </message>
    <message>
        <source>Height 1</source>
        <translation>ハイト1</translation>
    </message>
    <message>
        <source>Height 2</source>
        <translation>ハイト2</translation>
    </message>
    <message>
        <source>Height 3</source>
        <translation>ハイト3</translation>
    </message>
    <message>
        <source>Front Amp</source>
        <translation>フロントアンプ</translation>
    </message>
    <message>
        <source>Surround Amp</source>
        <translation>サラウンドアンプ</translation>
    </message>
    <message>
        <source>Back Amp</source>
        <translation>バックアンプ</translation>
    </message>
    <message>
        <source>Height 2 Amp</source>
        <translation>ハイト2アンプ</translation>
    </message>
    <message>
        <source>Fronts</source>
        <translation>フロント</translation>
    </message>
    <message>
        <source>Wides</source>
        <translation>ワイド</translation>
    </message>
    <message>
        <source>Centers</source>
        <translation>センター</translation>
    </message>
    <message>
        <source>Surrounds</source>
        <translation>サラウンド</translation>
    </message>
    <message>
        <source>Backs</source>
        <translation>バック</translation>
    </message>
    <message>
        <source>Heights 1</source>
        <translation>ハイト1</translation>
    </message>
    <message>
        <source>Heights 2</source>
        <translation>ハイト2</translation>
    </message>
    <message>
        <source>Heights 3</source>
        <translation>ハイト3</translation>
    </message>
    <message>
        <source>Subwoofers</source>
        <translation>サブウーファー</translation>
    </message>
    <message>
        <source>Front In-Ceiling</source>
        <translation>フロント天井埋込</translation>
    </message>
    <message>
        <source>Middle In-Ceiling</source>
        <translation>ミドル天井埋込</translation>
    </message>
    <message>
        <source>Back In-Ceiling</source>
        <translation>バック天井埋込</translation>
    </message>
    <message>
        <source>Front Dolby</source>
        <translation>フロントDolby</translation>
    </message>
    <message>
        <source>Middle Dolby</source>
        <translation>ミドルDolby</translation>
    </message>
    <message>
        <source>Back Dolby</source>
        <translation>バックDolby</translation>
    </message>
    <message>
        <source>Front On-Wall</source>
        <translation>フロント壁掛け</translation>
    </message>
    <message>
        <source>Back On-Wall</source>
        <translation>バック壁掛け</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>フロント</translation>
    </message>
    <message>
        <source>Main Back</source>
        <translation>メインバック</translation>
    </message>
    <message>
        <source>Zone 2</source>
        <translation>ゾーン2</translation>
    </message>
    <message>
        <source>Surround</source>
        <translation>サラウンド</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>バック</translation>
    </message>
    <message>
        <source>Zone 2 On Demand</source>
        <translation>ゾーン2（オンデマンド）</translation>
    </message>
    <message>
        <source>Front Wide</source>
        <translation>フロントワイド</translation>
    </message>
    <message>
        <source>Front (Bi-Amp)</source>
        <translation>フロント（バイアンプ）</translation>
    </message>
    <message>
        <source>Height 1 Amp</source>
        <translation>ハイト1アンプ</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>One Sub</source>
        <translation>サブウーファー1台</translation>
    </message>
    <message>
        <source>Two Mono</source>
        <translation>2台（モノラル）</translation>
    </message>
    <message>
        <source>Two Stereo</source>
        <translation>2台（ステレオ）</translation>
    </message>
    <message>
        <source>One</source>
        <translation>1つ</translation>
    </message>
    <message>
        <source>Two</source>
        <translation>2つ</translation>
    </message>
    <message>
        <source>Three</source>
        <translation>3つ</translation>
    </message>
    <message>
        <source>Four</source>
        <translation>4つ</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>ゾーン</translation>
    </message>
    <message>
        <source>Left and Right</source>
        <translation>左右</translation>
    </message>
    <message>
        <source>Left Only</source>
        <translation>左のみ</translation>
    </message>
    <message>
        <source>Right Only</source>
        <translation>右のみ</translation>
    </message>
    <message>
        <source>Mono Bridge</source>
        <translation>モノラルブリッジ</translation>
    </message>
    <message>
        <source>Stereo Bridge</source>
        <translation>ステレオブリッジ</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>測定</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>タイプ</translation>
    </message>
    <message>
        <source>Paired</source>
        <translation>ペア</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>単位</translation>
    </message>
    <message>
        <source>Metric</source>
        <translation>メートル法</translation>
    </message>
    <message>
        <source>Imperial</source>
        <translation>ヤード・ポンド法</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>ハイト</translation>
    </message>
    <message>
        <source>Height (Atmos)</source>
        <translation>ハイト（Atmos）</translation>
    </message>
    <message>
        <source>Back (No Atmos)</source>
        <translation>バック（Atmosなし）</translation>
    </message>
    <message>
        <source>Front Left Distance</source>
        <translation>フロント左の距離</translation>
    </message>
    <message>
        <source>Channel 1 (Speaker)</source>
        <translation>チャンネル1（スピーカー）</translation>
    </message>
    <message>
        <source>Channel 2 (Speaker)</source>
        <translation>チャンネル2（スピーカー）</translation>
    </message>
    <message>
        <source>Channel 1 (Sub)</source>
        <translation>チャンネル1（サブウーファー）</translation>
    </message>
    <message>
        <source>Channel 2 (Sub)</source>
        <translation>チャンネル2（サブウーファー）</translation>
    </message>
    <message>
        <source>Profile Wide Settings</source>
        <translation>プロファイル共通設定</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::string_helper::StringHelperTr</name>
    <message>
        <source>Front Left</source>
        <translation>フロント左</translation>
    </message>
    <message>
        <source>Front Right</source>
        <translation>フロント右</translation>
    </message>
    <message>
        <source>Left Wide</source>
        <translation>ワイド左</translation>
    </message>
    <message>
        <source>Right Wide</source>
        <translation>ワイド右</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>スピーカー</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>センター</translation>
    </message>
    <message>
        <source>Surround Left</source>
        <translation>サラウンド左</translation>
    </message>
    <message>
        <source>Surround Right</source>
        <translation>サラウンド右</translation>
    </message>
    <message>
        <source>Back Left</source>
        <translation>バック左</translation>
    </message>
    <message>
        <source>Back Right</source>
        <translation>バック右</translation>
    </message>
    <message>
        <source>Height 1 Left</source>
        <translation>ハイト1左</translation>
    </message>
    <message>
        <source>Height 1 Right</source>
        <translation>ハイト1右</translation>
    </message>
    <message>
        <source>Height 2 Left</source>
        <translation>ハイト2左</translation>
    </message>
    <message>
        <source>Height 2 Right</source>
        <translation>ハイト2右</translation>
    </message>
    <message>
        <source>Height 3 Left</source>
        <translation>ハイト3左</translation>
    </message>
    <message>
        <source>Height 3 Right</source>
        <translation>ハイト3右</translation>
    </message>
    <message>
        <source>Subwoofer</source>
        <translation>サブウーファー</translation>
    </message>
    <message>
        <source>Subwoofer 1</source>
        <translation>サブウーファー1</translation>
    </message>
    <message>
        <source>Subwoofer 2</source>
        <translation>サブウーファー2</translation>
    </message>
    <message>
        <source>Subwoofer 3</source>
        <translation>サブウーファー3</translation>
    </message>
    <message>
        <source>Subwoofer 4</source>
        <translation>サブウーファー4</translation>
    </message>
    <message>
        <source>Subwoofer Left</source>
        <translation>サブウーファー左</translation>
    </message>
    <message>
        <source>Subwoofer Right</source>
        <translation>サブウーファー右</translation>
    </message>
    <message>
        <source>Left Woofer</source>
        <translation>左ウーファー</translation>
    </message>
    <message>
        <source>Right Woofer</source>
        <translation>右ウーファー</translation>
    </message>
    <message>
        <source>Tarnel T12</source>
        <translation>Tarnel T12</translation>
    </message>
    <message>
        <source>Tarnel T12 - Left</source>
        <translation>Tarnel T12 - 左</translation>
    </message>
    <message>
        <source>Tarnel T12 - Right</source>
        <translation>Tarnel T12 - 右</translation>
    </message>
    <message>
        <source>Channel 1 (Speaker)</source>
        <translation>チャンネル1（スピーカー）</translation>
    </message>
    <message>
        <source>Channel 2 (Speaker)</source>
        <translation>チャンネル2（スピーカー）</translation>
    </message>
    <message>
        <source>Channel 1 (Sub)</source>
        <translation>チャンネル1（サブウーファー）</translation>
    </message>
    <message>
        <source>Channel 2 (Sub)</source>
        <translation>チャンネル2（サブウーファー）</translation>
    </message>
    <message>
        <source>Fronts</source>
        <translation>フロント</translation>
    </message>
    <message>
        <source>Wides</source>
        <translation>ワイド</translation>
    </message>
    <message>
        <source>Centers</source>
        <translation>センター</translation>
    </message>
    <message>
        <source>Surrounds</source>
        <translation>サラウンド</translation>
    </message>
    <message>
        <source>Backs</source>
        <translation>バック</translation>
    </message>
    <message>
        <source>Heights 1</source>
        <translation>ハイト1</translation>
    </message>
    <message>
        <source>Heights 2</source>
        <translation>ハイト2</translation>
    </message>
    <message>
        <source>Heights 3</source>
        <translation>ハイト3</translation>
    </message>
    <message>
        <source>Subwoofers</source>
        <translation>サブウーファー</translation>
    </message>
    <message>
        <source>Tarnel(s) T12</source>
        <translation>Tarnel T12</translation>
    </message>
    <message>
        <source>Height 2</source>
        <translation>ハイト2</translation>
    </message>
    <message>
        <source>1st</source>
        <translation>1次</translation>
    </message>
    <message>
        <source>2nd</source>
        <translation>2次</translation>
    </message>
    <message>
        <source>3rd</source>
        <translation>3次</translation>
    </message>
    <message>
        <source>4th</source>
        <translation>4次</translation>
    </message>
    <message>
        <source>5th</source>
        <translation>5次</translation>
    </message>
    <message>
        <source>6th</source>
        <translation>6次</translation>
    </message>
    <message>
        <source>7th</source>
        <translation>7次</translation>
    </message>
    <message>
        <source>8th</source>
        <translation>8次</translation>
    </message>
    <message>
        <source>9th</source>
        <translation>9次</translation>
    </message>
    <message>
        <source>10th</source>
        <translation>10次</translation>
    </message>
    <message>
        <source>11th</source>
        <translation>11次</translation>
    </message>
    <message>
        <source>12th</source>
        <translation>12次</translation>
    </message>
    <message>
        <source>13th</source>
        <translation>13次</translation>
    </message>
    <message>
        <source>14th</source>
        <translation>14次</translation>
    </message>
    <message>
        <source>15th</source>
        <translation>15次</translation>
    </message>
    <message>
        <source>16th</source>
        <translation>16次</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>フラット</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>スモール</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Profile %1</source>
        <translation>プロファイル %1</translation>
    </message>
</context>
</TS>
