<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en_US">
<context>
    <name>AdjustTargetsTr</name>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>平坦</translation>
    </message>
    <message>
        <source>%1k</source>
        <translation>%1k</translation>
    </message>
    <message>
        <source>Subwoofer Crossover Frequency
(or Low-Frequency Extension)</source>
        <translation>低音炮分频频率
（或低频延伸）</translation>
    </message>
    <message>
        <source>High-Frequency Extension</source>
        <translation>高频延伸</translation>
    </message>
    <message>
        <source>Crossover Slope</source>
        <translation>分频斜率</translation>
    </message>
    <message>
        <source>High-Pass Slope</source>
        <translation>高通斜率</translation>
    </message>
    <message>
        <source>Low-Pass Q Factor</source>
        <translation>低通 Q 值</translation>
    </message>
    <message>
        <source>High-Pass Frequency (Hz)</source>
        <translation>高通频率（Hz）</translation>
    </message>
    <message>
        <source>Minimum Correction
Frequency (Hz)</source>
        <translation>最低校正
频率（Hz）</translation>
    </message>
    <message>
        <source>Room Gain (dB)</source>
        <translation>房间增益（dB）</translation>
    </message>
    <message>
        <source>Room Gain Center Frequency (Hz)</source>
        <translation>房间增益中心频率（Hz）</translation>
    </message>
    <message>
        <source>Bass Boost (dB)</source>
        <translation>低音增强（dB）</translation>
    </message>
    <message>
        <source>Bass Boost Center Frequency (Hz)</source>
        <translation>低音增强中心频率（Hz）</translation>
    </message>
    <message>
        <source>Tilt Level (dB)</source>
        <translation>倾斜电平（dB）</translation>
    </message>
    <message>
        <source>Tilt Start Frequency (Hz)</source>
        <translation>倾斜起始频率（Hz）</translation>
    </message>
    <message>
        <source>Reset graph zoom</source>
        <translation>重置图表缩放</translation>
    </message>
    <message>
        <source>Zoom in graph</source>
        <translation>放大图表</translation>
    </message>
    <message>
        <source>Zoom out graph</source>
        <translation>缩小图表</translation>
    </message>
    <message>
        <source>Profile Wide Settings</source>
        <translation>配置文件通用设置</translation>
    </message>
    <message>
        <source>Auto-detect (system wide target)</source>
        <translation>自动检测（系统整体目标）</translation>
    </message>
    <message>
        <source>Autodetect</source>
        <translation>自动检测</translation>
    </message>
</context>
<context>
    <name>AlreadyRunning</name>
    <message>
        <source>ZOV Solvane is already running</source>
        <translation>ZOV Solvane 已在运行</translation>
    </message>
    <message>
        <source>The file was handed to the window that is already open:
%1</source>
        <translation>文件已交给已打开的窗口：
%1</translation>
    </message>
    <message>
        <source>The file was not opened. Open it in the window that is already open, with File &gt; Open:
%1</source>
        <translation>文件未打开。请在已打开的窗口中通过 文件 &gt; 打开 打开它：
%1</translation>
    </message>
    <message>
        <source>Only one copy of ZOV Solvane can run with the same settings. Go on in the window that is already open.</source>
        <translation>使用相同设置时只能运行一个 ZOV Solvane。请在已打开的窗口中继续。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>The window that is already open is closing. The file opens in a new window once it has closed:
%1</source>
        <translation>已打开的窗口正在关闭。关闭后，文件将在新窗口中打开：
%1</translation>
    </message>
    <message>
        <source>The window that is already open is closing. ZOV Solvane starts again once it has closed.</source>
        <translation>已打开的窗口正在关闭。关闭后，ZOV Solvane 将重新启动。</translation>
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
        <translation>欢迎使用 ZOV Solvane</translation>
    </message>
    <message>
        <source>ZOV Solvane measures your room and corrects how your speakers sound in it. The Wizard mode guides you through every step; the Professional mode lets you choose each step and setting yourself.</source>
        <translation>ZOV Solvane 会测量您的房间，并校正扬声器在其中的声音表现。向导模式将引导您完成每个步骤；专业模式则让您自行选择每个步骤和设置。</translation>
    </message>
</context>
<context>
    <name>Calculate</name>
    <message>
        <source>Please wait while calculating</source>
        <translation>正在计算，请稍候</translation>
    </message>
</context>
<context>
    <name>CardHeader</name>
    <message>
        <source>%1 menu</source>
        <translation>%1 菜单</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>菜单</translation>
    </message>
</context>
<context>
    <name>Configuration</name>
    <message>
        <source>Configuration</source>
        <translation>配置</translation>
    </message>
</context>
<context>
    <name>Connecting</name>
    <message>
        <source>Passcode</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Please enter your passcode</source>
        <translation>请输入您的密码</translation>
    </message>
    <message>
        <source>Enter a passcode</source>
        <translation>输入密码</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>CurveViewer</name>
    <message>
        <source>Curve Viewer</source>
        <translation>曲线查看器</translation>
    </message>
</context>
<context>
    <name>CurveViewerTr</name>
    <message>
        <source>Profile</source>
        <translation>配置文件</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>扬声器</translation>
    </message>
</context>
<context>
    <name>CustomGridView</name>
    <message>
        <source>Zoom out</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>放大</translation>
    </message>
</context>
<context>
    <name>DataTerminal</name>
    <message>
        <source>Data Terminal</source>
        <translation>数据终端</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>Received</source>
        <translation>已接收</translation>
    </message>
</context>
<context>
    <name>Discovery</name>
    <message>
        <source>Launch ZOV</source>
        <translation>启动 ZOV</translation>
    </message>
</context>
<context>
    <name>DiscoveryColumn</name>
    <message>
        <source>Choose a device</source>
        <translation>选择设备</translation>
    </message>
    <message>
        <source>Searching for devices</source>
        <translation>正在搜索设备</translation>
    </message>
</context>
<context>
    <name>ExportPDF</name>
    <message>
        <source>Please choose an export location</source>
        <translation>请选择导出位置</translation>
    </message>
    <message>
        <source>PDF files %1</source>
        <translation>PDF 文件 %1</translation>
    </message>
    <message>
        <source>Export to PDF</source>
        <translation>导出为 PDF</translation>
    </message>
    <message>
        <source>Please wait while exporting PDF</source>
        <translation>正在导出 PDF，请稍候</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdate</name>
    <message>
        <source>Firmware Update</source>
        <translation>固件更新</translation>
    </message>
    <message>
        <source>Current version: %1</source>
        <translation>当前版本：%1</translation>
    </message>
    <message>
        <source>Select the update file for the %1</source>
        <translation>选择 %1 的更新文件</translation>
    </message>
    <message>
        <source>Firmware update files %1</source>
        <translation>固件更新文件 %1</translation>
    </message>
</context>
<context>
    <name>Graph</name>
    <message>
        <source>Graph</source>
        <translation>图表</translation>
    </message>
    <message>
        <source>Turn the mouse wheel over the graph to zoom it, drag it to move it, right-click to reset it.</source>
        <translation>在图表上滚动鼠标滚轮可缩放，拖动可移动，右键单击可重置。</translation>
    </message>
    <message>
        <source>Drag the graph to move it, right-click to reset it.</source>
        <translation>拖动图表可移动，右键单击可重置。</translation>
    </message>
    <message>
        <source>Curves: %1.</source>
        <translation>曲线：%1。</translation>
    </message>
    <message>
        <source>No curves.</source>
        <translation>没有曲线。</translation>
    </message>
    <message>
        <source>%1 to %2 Hz, %3 to %4 dB.</source>
        <translation>%1 至 %2 Hz，%3 至 %4 dB。</translation>
    </message>
</context>
<context>
    <name>HeaderAdvanced</name>
    <message>
        <source>Select a profile to review:</source>
        <translation>选择要查看的配置文件：</translation>
    </message>
    <message>
        <source>Select Profile to Adjust:</source>
        <translation>选择要调整的配置文件：</translation>
    </message>
    <message>
        <source>Select a Measurement:</source>
        <translation>选择测量：</translation>
    </message>
</context>
<context>
    <name>HeaderBasic</name>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
</context>
<context>
    <name>HeaderMain</name>
    <message>
        <source>Home</source>
        <translation>主页</translation>
    </message>
    <message>
        <source>Current step</source>
        <translation>当前步骤</translation>
    </message>
</context>
<context>
    <name>HeaderRowArrows</name>
    <message>
        <source>Current step</source>
        <translation>当前步骤</translation>
    </message>
</context>
<context>
    <name>InfoButton</name>
    <message>
        <source>About %1</source>
        <translation>关于 %1</translation>
    </message>
</context>
<context>
    <name>Launch</name>
    <message>
        <source>Welcome to ZOV Solvane</source>
        <translation>欢迎使用 ZOV Solvane</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>最近的文件</translation>
    </message>
    <message>
        <source>No recent files</source>
        <translation>没有最近的文件</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>移除 %1</translation>
    </message>
</context>
<context>
    <name>Levels</name>
    <message>
        <source>Levels</source>
        <translation>电平</translation>
    </message>
</context>
<context>
    <name>LevelsTr</name>
    <message>
        <source>Metric</source>
        <translation>公制</translation>
    </message>
    <message>
        <source>Imperial</source>
        <translation>英制</translation>
    </message>
    <message>
        <source>Auto-detect (system wide target and all channels)</source>
        <translation>自动检测（系统整体目标及所有声道）</translation>
    </message>
    <message>
        <source>Phase Frequency</source>
        <translation>相位频率</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>相位</translation>
    </message>
    <message>
        <source>Profile Wide Settings</source>
        <translation>配置文件通用设置</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>电平</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>Auto-detect (system wide level)</source>
        <translation>自动检测（系统整体电平）</translation>
    </message>
    <message>
        <source>Auto-detect (system wide level and all channels)</source>
        <translation>自动检测（系统整体电平及所有声道）</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距离</translation>
    </message>
    <message>
        <source>Autodetect</source>
        <translation>自动检测</translation>
    </message>
</context>
<context>
    <name>ListRowPill</name>
    <message>
        <source> (required)</source>
        <translation> （必填）</translation>
    </message>
</context>
<context>
    <name>ListViewDevices</name>
    <message>
        <source>Serial number %1</source>
        <translation>序列号 %1</translation>
    </message>
</context>
<context>
    <name>ListViewDynamic</name>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
</context>
<context>
    <name>Measure</name>
    <message>
        <source>Measure</source>
        <translation>测量</translation>
    </message>
</context>
<context>
    <name>MeasurementReview</name>
    <message>
        <source>Measurement Review</source>
        <translation>测量结果查看</translation>
    </message>
</context>
<context>
    <name>MicrophoneSelection</name>
    <message>
        <source>Microphone Selection</source>
        <translation>麦克风选择</translation>
    </message>
    <message>
        <source>Select a microphone</source>
        <translation>选择麦克风</translation>
    </message>
    <message>
        <source>Refresh Mics</source>
        <translation>刷新麦克风</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Microphone not found. Please check that an ZOV compatible  microphone is connected to your computer using a USB cable and press &apos;Refresh Mics&apos;.</source>
        <translation>未找到麦克风。请检查 ZOV 兼容麦克风是否已通过 USB 线连接到您的计算机，然后按“刷新麦克风”。</translation>
    </message>
    <message>
        <source>Select a serial number that matches the serial number found on the microphone</source>
        <translation>请选择与麦克风上所印序列号一致的序列号</translation>
    </message>
    <message>
        <source>No serial numbers found. Try and submit a serial number below.</source>
        <translation>未找到序列号。请尝试在下方提交序列号。</translation>
    </message>
    <message>
        <source>If ZOV does not display the serial number of your ZOV compatible microphone, enter it below to download your calibration file or browse for an existing calibration file (%1).</source>
        <translation>如果 ZOV 未显示您的 ZOV 兼容麦克风的序列号，请在下方输入序列号以下载校准文件，或浏览选择现有的校准文件（%1）。</translation>
    </message>
    <message>
        <source>Enter a 6 digit serial number</source>
        <translation>输入 6 位序列号</translation>
    </message>
    <message>
        <source>Web Download</source>
        <translation>网页下载</translation>
    </message>
    <message>
        <source>Use this link to download a calibration file if the automatic download button on this page is not working correctly.</source>
        <translation>如果本页上的自动下载按钮无法正常工作，请使用此链接下载校准文件。</translation>
    </message>
    <message>
        <source>Please choose a calibration file to open</source>
        <translation>请选择要打开的校准文件</translation>
    </message>
    <message>
        <source>Calibration files %1</source>
        <translation>校准文件 %1</translation>
    </message>
    <message>
        <source>Select %1</source>
        <translation>选择 %1</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>已选择</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>删除 %1</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>序列号</translation>
    </message>
    <message>
        <source>Reading the calibration files on this computer…</source>
        <translation>正在读取此计算机上的校准文件…</translation>
    </message>
    <message>
        <source>The calibration files on this computer could not be read. Enter the serial number below to download its file again, or browse for a calibration file.</source>
        <translation>无法读取此计算机上的校准文件。请在下方输入序列号以重新下载其文件，或浏览选择一个校准文件。</translation>
    </message>
    <message>
        <source>Being removed</source>
        <translation>正在删除</translation>
    </message>
</context>
<context>
    <name>OpenFile</name>
    <message>
        <source>Opening File</source>
        <translation>正在打开文件</translation>
    </message>
    <message>
        <source>Please wait while opening the file</source>
        <translation>正在打开文件，请稍候</translation>
    </message>
</context>
<context>
    <name>PageScrollBar</name>
    <message>
        <source>Horizontal scroll bar</source>
        <translation>水平滚动条</translation>
    </message>
    <message>
        <source>Vertical scroll bar</source>
        <translation>垂直滚动条</translation>
    </message>
</context>
<context>
    <name>PairingTool</name>
    <message>
        <source>Pairing Tool</source>
        <translation>配对工具</translation>
    </message>
</context>
<context>
    <name>PhaseAdjust</name>
    <message>
        <source>Automatic Phase Adjustment</source>
        <translation>自动相位调整</translation>
    </message>
</context>
<context>
    <name>PopupWindow</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>Preferences</source>
        <translation>首选项</translation>
    </message>
    <message>
        <source>Changes will take effect after application restart</source>
        <translation>更改将在应用程序重新启动后生效</translation>
    </message>
</context>
<context>
    <name>PreferencesTr</name>
    <message>
        <source>Auto Mode</source>
        <translation>自动模式</translation>
    </message>
    <message>
        <source>Professional Mode</source>
        <translation>专业模式</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英语</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>西班牙语</translation>
    </message>
    <message>
        <source>German</source>
        <translation>德语</translation>
    </message>
    <message>
        <source>French</source>
        <translation>法语</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>意大利语</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>日语</translation>
    </message>
    <message>
        <source>ZOV Mode</source>
        <translation>ZOV 模式</translation>
    </message>
    <message>
        <source>Please choose a mode:
· Auto Mode keeps ZOV simple, freeing you from complex settings or adjustments.
· Professional Mode gives you full control over ZOV. You can set levels and crossover points, adjust low-pass frequencies, maximum and minimum correction frequencies, configure and name multiple measurement sets and speaker profiles, and much more.</source>
        <translation>请选择模式：
· 自动模式让 ZOV 保持简单，您无需进行复杂的设置或调整。
· 专业模式让您完全掌控 ZOV。您可以设置电平和分频点，调整低通频率、最高和最低校正频率，配置并命名多组测量和扬声器配置文件，等等。</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Choose your desired language. The application must be restarted for language changes to take effect.</source>
        <translation>请选择所需的语言。必须重新启动应用程序，语言更改才会生效。</translation>
    </message>
    <message>
        <source>Maximum Correction
Frequency (Hz)</source>
        <translation>最高校正
频率（Hz）</translation>
    </message>
</context>
<context>
    <name>QuickMeasure</name>
    <message>
        <source>Quick Measure</source>
        <translation>快速测量</translation>
    </message>
    <message>
        <source>Apply Processing</source>
        <translation>应用处理</translation>
    </message>
    <message>
        <source>Level: %1 db SPL</source>
        <translation>电平：%1 dB SPL</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>配置文件</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>扬声器</translation>
    </message>
</context>
<context>
    <name>ReconnectingTo</name>
    <message>
        <source>Select a %1 %2 Device to Continue</source>
        <translation>请选择 %1 %2 设备以继续</translation>
    </message>
    <message>
        <source>Please choose a %1 %2 device from the column on the left to reconnect to. If no devices have been discovered, check to make sure your computer is on the same network as your ZOV compatible devcies or that an ZOV compatible device is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.</source>
        <translation>请从左侧列中选择要重新连接的 %1 %2 设备。如果未发现任何设备，请检查您的计算机是否与 ZOV 兼容设备处于同一网络，或 ZOV 兼容设备是否已通过 USB 线连接到您的计算机。请确保设备已接通电源并已开启。</translation>
    </message>
</context>
<context>
    <name>ReleaseNotes</name>
    <message>
        <source>ZOV Solvane - release notes</source>
        <translation>ZOV Solvane - 发行说明</translation>
    </message>
    <message>
        <source>ZOV Solvane %1</source>
        <translation>ZOV Solvane %1</translation>
    </message>
    <message>
        <source>- First Linux release.</source>
        <translation>- 首个 Linux 版本。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>ResetEqualization</name>
    <message>
        <source>Reset Equalization</source>
        <translation>重置均衡</translation>
    </message>
</context>
<context>
    <name>Review</name>
    <message>
        <source>Review</source>
        <translation>查看</translation>
    </message>
    <message>
        <source>Summary &amp; Upload</source>
        <translation>摘要与上传</translation>
    </message>
    <message>
        <source>Thank you for using Corvith Room Correction (ZOV). If your measurements are complete, you may upload results to your device. Furthermore, you can view your measurement and correction curves or save a PDF of your measurement and correction curves to easily reference at a later time.</source>
        <translation>感谢您使用 Corvith Room Correction（ZOV）。如果测量已完成，您可以将结果上传到设备。此外，您还可以查看测量曲线和校正曲线，或将其保存为 PDF，以便日后参考。</translation>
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
        <translation>房间</translation>
    </message>
    <message>
        <source>Speaker being measured: %1</source>
        <translation>正在测量的扬声器：%1</translation>
    </message>
    <message>
        <source>Position %1 of %2</source>
        <translation>位置 %1 / %2</translation>
    </message>
    <message>
        <source>Position %1, being measured</source>
        <translation>位置 %1（正在测量）</translation>
    </message>
    <message>
        <source>Position %1</source>
        <translation>位置 %1</translation>
    </message>
    <message>
        <source>%1, being measured</source>
        <translation>%1（正在测量）</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>中置</translation>
    </message>
    <message>
        <source>Subwoofer Left</source>
        <translation>低音炮左</translation>
    </message>
    <message>
        <source>Subwoofer Right</source>
        <translation>低音炮右</translation>
    </message>
    <message>
        <source>Front Left</source>
        <translation>前置左</translation>
    </message>
    <message>
        <source>Front Right</source>
        <translation>前置右</translation>
    </message>
    <message>
        <source>Surround Left</source>
        <translation>环绕左</translation>
    </message>
    <message>
        <source>Surround Right</source>
        <translation>环绕右</translation>
    </message>
    <message>
        <source>Surround Left Shifted</source>
        <translation>环绕（偏移）左</translation>
    </message>
    <message>
        <source>Surround Right Shifted</source>
        <translation>环绕（偏移）右</translation>
    </message>
    <message>
        <source>Back Left</source>
        <translation>后置左</translation>
    </message>
    <message>
        <source>Back Right</source>
        <translation>后置右</translation>
    </message>
    <message>
        <source>Height Front Left</source>
        <translation>天空前置左</translation>
    </message>
    <message>
        <source>Height Front Right</source>
        <translation>天空前置右</translation>
    </message>
    <message>
        <source>Height Surround Left</source>
        <translation>天空环绕左</translation>
    </message>
    <message>
        <source>Height Surround Right</source>
        <translation>天空环绕右</translation>
    </message>
    <message>
        <source>Height Surround Left Shifted</source>
        <translation>天空环绕（偏移）左</translation>
    </message>
    <message>
        <source>Height Surround Right Shifted</source>
        <translation>天空环绕（偏移）右</translation>
    </message>
    <message>
        <source>Height Back Left</source>
        <translation>天空后置左</translation>
    </message>
    <message>
        <source>Height Back Right</source>
        <translation>天空后置右</translation>
    </message>
    <message>
        <source>Top Front Left</source>
        <translation>顶置前左</translation>
    </message>
    <message>
        <source>Top Front Right</source>
        <translation>顶置前右</translation>
    </message>
    <message>
        <source>Top Middle Left</source>
        <translation>顶置中左</translation>
    </message>
    <message>
        <source>Top Middle Right</source>
        <translation>顶置中右</translation>
    </message>
    <message>
        <source>Top Rear Left</source>
        <translation>顶置后左</translation>
    </message>
    <message>
        <source>Top Rear Right</source>
        <translation>顶置后右</translation>
    </message>
    <message>
        <source>Wall Front Left</source>
        <translation>墙面前左</translation>
    </message>
    <message>
        <source>Wall Front Right</source>
        <translation>墙面前右</translation>
    </message>
    <message>
        <source>Wall Back Left</source>
        <translation>墙面后左</translation>
    </message>
    <message>
        <source>Wall Back Right</source>
        <translation>墙面后右</translation>
    </message>
    <message>
        <source>Front Wide Left</source>
        <translation>左宽</translation>
    </message>
    <message>
        <source>Front Wide Right</source>
        <translation>右宽</translation>
    </message>
    <message>
        <source>Subwoofer Back Left</source>
        <translation>后置低音炮左</translation>
    </message>
    <message>
        <source>Subwoofer Back Right</source>
        <translation>后置低音炮右</translation>
    </message>
</context>
<context>
    <name>Slider</name>
    <message>
        <source>Decrease %1</source>
        <translation>减小 %1</translation>
    </message>
    <message>
        <source>Increase %1</source>
        <translation>增大 %1</translation>
    </message>
</context>
<context>
    <name>SpeakerEnables</name>
    <message>
        <source>Speaker Selection</source>
        <translation>扬声器选择</translation>
    </message>
</context>
<context>
    <name>SpeakerProfile</name>
    <message>
        <source>Speaker Profile</source>
        <translation>扬声器配置文件</translation>
    </message>
</context>
<context>
    <name>SpeakerProfilesTr</name>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Measurements</source>
        <translation>测量</translation>
    </message>
</context>
<context>
    <name>SupportedDevices</name>
    <message>
        <source>Supported Devices</source>
        <translation>支持的设备</translation>
    </message>
    <message>
        <source>Please select a brand from the list above.</source>
        <translation>请从上方列表中选择品牌。</translation>
    </message>
</context>
<context>
    <name>Targets</name>
    <message>
        <source>Targets</source>
        <translation>目标</translation>
    </message>
</context>
<context>
    <name>Upload</name>
    <message>
        <source>Uploading to</source>
        <translation>正在上传到</translation>
    </message>
    <message>
        <source>Uploaded to</source>
        <translation>已上传到</translation>
    </message>
    <message>
        <source>%1% Completed</source>
        <translation>已完成 %1%</translation>
    </message>
    <message>
        <source>Upload Complete</source>
        <translation>上传完成</translation>
    </message>
    <message>
        <source>Not uploaded to</source>
        <translation>未上传到</translation>
    </message>
    <message>
        <source>Upload Stopped</source>
        <translation>上传已停止</translation>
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
        <translation>关于</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>首选项</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>检查更新</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>主页</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>Data Terminal</source>
        <translation>数据终端</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Supported Devices</source>
        <translation>支持的设备</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>网站</translation>
    </message>
    <message>
        <source>Product Support</source>
        <translation>产品支持</translation>
    </message>
    <message>
        <source>Send Feedback</source>
        <translation>发送反馈</translation>
    </message>
    <message>
        <source>Social Media</source>
        <translation>社交媒体</translation>
    </message>
    <message>
        <source>Please choose a file to open</source>
        <translation>请选择要打开的文件</translation>
    </message>
    <message>
        <source>ZOV3 files %1</source>
        <translation>ZOV3 文件 %1</translation>
    </message>
    <message>
        <source>Please choose a directory to save to</source>
        <translation>请选择保存目录</translation>
    </message>
    <message>
        <source>Third-Party Licenses</source>
        <translation>第三方许可证</translation>
    </message>
    <message>
        <source>ZOV Solvane uses the following libraries under their own licences:</source>
        <translation>ZOV Solvane 在各自的许可证下使用以下库：</translation>
    </message>
    <message>
        <source>ZOV</source>
        <translation>ZOV</translation>
    </message>
    <message>
        <source>Saving…</source>
        <translation>正在保存…</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>菜单栏</translation>
    </message>
    <message>
        <source>The list of libraries could not be read.</source>
        <translation>无法读取库列表。</translation>
    </message>
    <message>
        <source>Reading the list of libraries…</source>
        <translation>正在读取库列表…</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::CurveViewerTr</name>
    <message>
        <source>Profile</source>
        <translation>配置文件</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>扬声器</translation>
    </message>
    <message>
        <source>Show All Positions (unaltered)</source>
        <translation>显示所有位置（未处理）</translation>
    </message>
    <message>
        <source>Show Combined (unaltered)</source>
        <translation>显示合并测量（未处理）</translation>
    </message>
    <message>
        <source>Show Combined (with level adjustment)</source>
        <translation>显示合并测量（含电平调整）</translation>
    </message>
    <message>
        <source>Show Combined (with bass management &amp; level adjustment)</source>
        <translation>显示合并测量（含低音管理和电平调整）</translation>
    </message>
    <message>
        <source>Show Target Curve</source>
        <translation>显示目标曲线</translation>
    </message>
    <message>
        <source>Show Corrected Curve</source>
        <translation>显示校正后曲线</translation>
    </message>
    <message>
        <source>Show ZOV Adjustment</source>
        <translation>显示 ZOV 调整</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::FileErrorTr</name>
    <message>
        <source>The disk is full.</source>
        <translation>磁盘已满。</translation>
    </message>
    <message>
        <source>Your share of the disk is used up.</source>
        <translation>您的磁盘配额已用完。</translation>
    </message>
    <message>
        <source>The file is larger than the system allows.</source>
        <translation>文件大小超出了系统允许的范围。</translation>
    </message>
    <message>
        <source>You are not allowed to write in this folder.</source>
        <translation>您无权写入此文件夹。</translation>
    </message>
    <message>
        <source>The disk can only be read.</source>
        <translation>磁盘为只读。</translation>
    </message>
    <message>
        <source>The folder does not exist.</source>
        <translation>文件夹不存在。</translation>
    </message>
    <message>
        <source>The name is too long.</source>
        <translation>名称太长。</translation>
    </message>
    <message>
        <source>A folder has this name.</source>
        <translation>已有同名文件夹。</translation>
    </message>
    <message>
        <source>The disk reported an error while writing.</source>
        <translation>写入时磁盘报告了错误。</translation>
    </message>
    <message>
        <source>The system reported: %1</source>
        <translation>系统报告：%1</translation>
    </message>
    <message>
        <source>The file is read-only.</source>
        <translation>该文件为只读文件。</translation>
    </message>
    <message>
        <source>Another program is saving this file: it was not changed. Save again once that save has ended.</source>
        <translation>另一个程序正在保存此文件：此文件未被更改。请在该保存结束后再次保存。</translation>
    </message>
    <message>
        <source>Another program wrote this file while it was saved: it may not hold your work. Save again.</source>
        <translation>另一个程序在保存期间写入了此文件：它可能不包含您的工作。请再次保存。</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::LegendTr</name>
    <message>
        <source>Measurement</source>
        <translation>测量</translation>
    </message>
    <message>
        <source>Bass Managed Measurement</source>
        <translation>低音管理后的测量</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>目标</translation>
    </message>
    <message>
        <source>Combined Measurement</source>
        <translation>合并测量</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>EQ Curve</source>
        <translation>均衡曲线</translation>
    </message>
    <message>
        <source>Measurement %1</source>
        <translation>测量 %1</translation>
    </message>
    <message>
        <source>Bass Managed Measurement %1</source>
        <translation>低音管理后的测量 %1</translation>
    </message>
    <message>
        <source>%1 Target</source>
        <translation>%1 目标</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::PdfTr</name>
    <message>
        <source>Show Title Page</source>
        <translation>显示封面</translation>
    </message>
    <message>
        <source>Show Graph(s)</source>
        <translation>显示图表</translation>
    </message>
    <message>
        <source>Show Speaker Profile Settings</source>
        <translation>显示扬声器配置文件设置</translation>
    </message>
    <message>
        <source>Show Speaker Enabled Settings</source>
        <translation>显示已启用的扬声器</translation>
    </message>
    <message>
        <source>Show Level Settings</source>
        <translation>显示电平设置</translation>
    </message>
    <message>
        <source>Show Target Settings</source>
        <translation>显示目标设置</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::PreferencesTr</name>
    <message>
        <source>ZOV Mode</source>
        <translation>ZOV 模式</translation>
    </message>
    <message>
        <source>Please choose a mode:
· Auto Mode keeps ZOV simple, freeing you from complex settings or adjustments.
· Professional Mode gives you full control over ZOV. You can set levels and crossover points, adjust low-pass frequencies, maximum and minimum correction frequencies, configure and name multiple measurement sets and speaker profiles, and much more.</source>
        <translation>请选择模式：
· 自动模式让 ZOV 保持简单，您无需进行复杂的设置或调整。
· 专业模式让您完全掌控 ZOV。您可以设置电平和分频点，调整低通频率、最高和最低校正频率，配置并命名多组测量和扬声器配置文件，等等。</translation>
    </message>
    <message>
        <source>Demo Mode</source>
        <translation>演示模式</translation>
    </message>
    <message>
        <source>Enable demo mode which allows connections to demonstration devices. The application must be restarted for this change to take effect.</source>
        <translation>启用演示模式，以便连接到演示设备。必须重新启动应用程序，此更改才会生效。</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Choose your desired language. The application must be restarted for language changes to take effect.</source>
        <translation>请选择所需的语言。必须重新启动应用程序，语言更改才会生效。</translation>
    </message>
    <message>
        <source>Analytics</source>
        <translation>分析</translation>
    </message>
    <message>
        <source>Enable analytics to improve future versions of ZOV Solvane.</source>
        <translation>启用分析功能，以帮助改进 ZOV Solvane 的未来版本。</translation>
    </message>
    <message>
        <source>Beta Update</source>
        <translation>Beta 版更新</translation>
    </message>
    <message>
        <source>Enable Beta Update to be notified of new beta versions of the application. Leave this setting off for notifications of more stable versions of the application.</source>
        <translation>启用 Beta 版更新，即可在应用程序有新的 Beta 版本时收到通知。如只想收到更稳定版本的通知，请保持此设置关闭。</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::QPITextbox</name>
    <message>
        <source>Enter a value</source>
        <translation>输入数值</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::RemeasureTr</name>
    <message>
        <source>Remeasure</source>
        <translation>重新测量</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::SpeakerProfilesTr</name>
    <message>
        <source>Rename: </source>
        <translation>重命名: </translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::back_end</name>
    <message>
        <source>Unable to Check for Updates</source>
        <translation>无法检查更新</translation>
    </message>
    <message>
        <source>Unable to check for updates. Please check your network connection or try again at a later time.</source>
        <translation>无法检查更新。请检查网络连接，或稍后再试。</translation>
    </message>
    <message>
        <source>ZOV Solvane Beta is up-to-date</source>
        <translation>ZOV Solvane Beta 已是最新版本</translation>
    </message>
    <message>
        <source>You have the latest version of ZOV Solvane Beta, %1</source>
        <translation>您使用的是 ZOV Solvane Beta 的最新版本 %1</translation>
    </message>
    <message>
        <source>ZOV Solvane is up-to-date</source>
        <translation>ZOV Solvane 已是最新版本</translation>
    </message>
    <message>
        <source>You have the latest version of ZOV Solvane, %1</source>
        <translation>您使用的是 ZOV Solvane 的最新版本 %1</translation>
    </message>
    <message>
        <source>Unable to check for updates because an error occured. Please report this error.</source>
        <translation>发生错误，无法检查更新。请报告此错误。</translation>
    </message>
    <message>
        <source>Autosave exists</source>
        <translation>存在自动保存</translation>
    </message>
    <message>
        <source>Save or discard progress?</source>
        <translation>保存还是放弃进度？</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>放弃</translation>
    </message>
    <message>
        <source>Unable to save</source>
        <translation>无法保存</translation>
    </message>
    <message>
        <source>Error: Unable to save file</source>
        <translation>错误：无法保存文件</translation>
    </message>
    <message>
        <source>Opening a new file</source>
        <translation>正在打开新文件</translation>
    </message>
    <message>
        <source>Opening a new file, would you like to save your changes?</source>
        <translation>即将打开新文件，是否保存您的更改？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Closing Application</source>
        <translation>正在关闭应用程序</translation>
    </message>
    <message>
        <source>Would you like to save your changes?</source>
        <translation>是否保存您的更改？</translation>
    </message>
    <message>
        <source>Closing File</source>
        <translation>正在关闭文件</translation>
    </message>
    <message>
        <source>Removing File</source>
        <translation>正在移除文件</translation>
    </message>
    <message>
        <source>Would you like to remove the actual file source too?</source>
        <translation>是否同时删除实际的源文件？</translation>
    </message>
    <message>
        <source>Step in progress</source>
        <translation>步骤进行中</translation>
    </message>
    <message>
        <source>The current step is still working. Pause or cancel it first, then try again.</source>
        <translation>当前步骤仍在进行。请先暂停或取消，然后重试。</translation>
    </message>
    <message>
        <source>Choose Save As to save your work under another name.</source>
        <translation>请选择“另存为”，以另一个名称保存您的工作。</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>ZOV Solvane cannot write its log file in the folder %1.</source>
        <translation>ZOV Solvane 无法在文件夹 %1 中写入日志文件。</translation>
    </message>
    <message>
        <source>The program works as usual and shows its log in the terminal only.</source>
        <translation>程序照常运行，日志仅显示在终端中。</translation>
    </message>
    <message>
        <source>Log not written</source>
        <translation>未写入日志</translation>
    </message>
    <message>
        <source>Your work could not be kept for recovery after a crash. It stays open: save it to a file to keep it.</source>
        <translation>无法保存您的工作以便在崩溃后恢复。工作仍处于打开状态：请将其保存到文件中以便保留。</translation>
    </message>
    <message>
        <source>Unable to auto-save</source>
        <translation>无法自动保存</translation>
    </message>
    <message>
        <source>Device: %1
Last changed: %2
Positions measured: %3</source>
        <translation>设备：%1
上次更改：%2
已测量的位置：%3</translation>
    </message>
    <message>
        <source>Recovered work unreadable</source>
        <translation>恢复的工作无法读取</translation>
    </message>
    <message>
        <source>Work recovered from an earlier run cannot be read. It was kept as:

%1</source>
        <translation>无法读取从上次运行中恢复的工作。已保留为：

%1</translation>
    </message>
    <message>
        <source>The device is being written to: it is given back the settings it held before this step. The program ends as soon as that is finished.</source>
        <translation>正在写入设备：正在恢复设备在此步骤之前的设置。写入完成后程序将立即退出。</translation>
    </message>
    <message>
        <source>The device is being written to. The program ends as soon as that is finished, so that the device is not left with a broken correction.</source>
        <translation>正在写入设备。写入完成后程序将立即退出，以免设备留下损坏的校正。</translation>
    </message>
    <message>
        <source>File in use</source>
        <translation>文件正在使用</translation>
    </message>
    <message>
        <source>This file is the program&apos;s own copy of the work in progress, kept for recovery after a crash, and cannot be opened as a document. Open a copy of it instead.

%1</source>
        <translation>此文件是程序为崩溃后恢复而保留的进行中工作的副本，不能作为文档打开。请改为打开它的副本。

%1</translation>
    </message>
    <message>
        <source>This file is the program&apos;s own copy of the work in progress, kept for recovery after a crash, and cannot be replaced by a document. Save your work under another name.

%1</source>
        <translation>此文件是程序为崩溃后恢复而保留的进行中工作的副本，不能被文档替换。请以其他名称保存您的工作。

%1</translation>
    </message>
    <message>
        <source>Your work is being saved. The program ends as soon as that is finished.</source>
        <translation>正在保存您的工作。保存完成后程序即会退出。</translation>
    </message>
    <message>
        <source>Your work is still being saved in the folder %1, which may have stopped answering.</source>
        <translation>您的工作仍在保存到文件夹 %1，该文件夹可能已停止响应。</translation>
    </message>
    <message>
        <source>If you quit without the save, the program offers your latest work at the next start, provided its own settings folder can still be written.</source>
        <translation>如果不等保存完成就退出，只要程序自己的设置文件夹仍可写入，下次启动时程序会提供您最新的工作。</translation>
    </message>
    <message>
        <source>If you quit without the save, the changes not yet saved are lost.</source>
        <translation>如果不等保存完成就退出，尚未保存的更改将会丢失。</translation>
    </message>
    <message>
        <source>Wait</source>
        <translation>等待</translation>
    </message>
    <message>
        <source>Quit Without Saving</source>
        <translation>不保存并退出</translation>
    </message>
    <message>
        <source>This file is one the program keeps for itself, not a document, and cannot be opened.

%1</source>
        <translation>此文件是程序为自身保存的文件，不是文档，无法打开。

%1</translation>
    </message>
    <message>
        <source>This file is one the program keeps for itself, and cannot be replaced by a document. Save your work under another name.

%1</source>
        <translation>此文件是程序为自身保存的文件，不能被文档替换。请用其他名称保存您的工作。

%1</translation>
    </message>
    <message>
        <source>The copy of your work kept for the next start is still being written in the folder %1, which may have stopped answering. If you quit without it, the latest changes you have not saved may be lost.</source>
        <translation>为下次启动保留的工作副本仍在写入文件夹 %1，该文件夹可能已停止响应。如果不等待就退出，尚未保存的最新更改可能会丢失。</translation>
    </message>
    <message>
        <source>The program&apos;s settings are still being written in the folder %1, which may have stopped answering. If you quit without them, the latest changes to the settings, such as those made in Preferences, are lost.</source>
        <translation>程序的设置仍在写入文件夹 %1，该文件夹可能已停止响应。如果不等待就退出，对设置的最新更改（例如在首选项中所做的更改）将会丢失。</translation>
    </message>
    <message>
        <source>The list of recent files is still being written in the folder %1, which may have stopped answering. If you quit without it, the list may not show the files you used last.</source>
        <translation>最近文件列表仍在写入文件夹 %1，该文件夹可能已停止响应。如果不等待就退出，该列表可能不会显示您最后使用的文件。</translation>
    </message>
    <message>
        <source>Recovered work of an earlier run is still being set aside or removed in the folder %1, which may have stopped answering. If you quit without it, the next start may offer that work again.</source>
        <translation>先前运行恢复的工作仍在文件夹 %1 中被搁置或删除，该文件夹可能已停止响应。如果不等待就退出，下次启动时可能会再次提供该工作。</translation>
    </message>
    <message>
        <source>A report you asked for is still being written in the folder %1, which may have stopped answering. If you quit without it, the report is not written there.</source>
        <translation>您请求的报告仍在文件夹 %1 中写入，该文件夹可能已停止响应。如果不等待它就退出，报告将不会写入该处。</translation>
    </message>
    <message>
        <source>What the simulated devices hold is still being written in the folder %1, which may have stopped answering. If you quit without it, they may not hold the latest changes at the next start.</source>
        <translation>模拟设备的状态仍在写入文件夹 %1，该文件夹可能已停止响应。如果不等待其完成就退出，下次启动时它们可能不包含最新的更改。</translation>
    </message>
    <message>
        <source>If you quit without the save, the recovered work is offered again at the next start.</source>
        <translation>如果不等待保存完成就退出，恢复的工作将在下次启动时再次提供。</translation>
    </message>
    <message>
        <source>An older copy of your work, kept for the next start, is still being written or removed in the folder %1, which may have stopped answering. Your work is saved; if you quit without it, the next start may offer that older copy.</source>
        <translation>为下次启动保留的较旧工作副本仍在文件夹 %1 中写入或删除，该文件夹可能已停止响应。您的工作已保存；如果不等待其完成就退出，下次启动时可能会提供该较旧的副本。</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::back_end_base</name>
    <message>
        <source>Beta Update Available</source>
        <translation>有可用的 Beta 版更新</translation>
    </message>
    <message>
        <source>Update Avalaible</source>
        <translation>有可用的更新</translation>
    </message>
    <message>
        <source>There is a beta update availble for ZOV Solvane. Press &apos;Download&apos; to update from version %1 to version %2.</source>
        <translation>ZOV Solvane 有可用的 Beta 版更新。按“下载”即可从版本 %1 更新到版本 %2。</translation>
    </message>
    <message>
        <source>There is an update availble for ZOV Solvane. Press &apos;Download&apos; to update from version %1 to version %2.</source>
        <translation>ZOV Solvane 有可用的更新。按“下载”即可从版本 %1 更新到版本 %2。</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::device_error_prompt</name>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>请关闭音频设备电源后重新开启，然后重试</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>设备连接已断开。</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Update Failed.</source>
        <translation>更新失败。</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::pdf_controller</name>
    <message>
        <source>Speaker Profile Settings</source>
        <translation>扬声器配置文件设置</translation>
    </message>
    <message>
        <source>%2 uses %3</source>
        <translation>%2 使用 %3</translation>
    </message>
    <message>
        <source>List of Speakers Enabled</source>
        <translation>已启用的扬声器列表</translation>
    </message>
    <message>
        <source>Level Settings</source>
        <translation>电平设置</translation>
    </message>
    <message>
        <source>Profile Wide Level: %1 dB</source>
        <translation>配置文件通用电平：%1 dB</translation>
    </message>
    <message>
        <source>%1: %2 dB, %3</source>
        <translation>%1：%2 dB，%3</translation>
    </message>
    <message>
        <source>%1: %2 dB</source>
        <translation>%1：%2 dB</translation>
    </message>
    <message>
        <source>Target Settings</source>
        <translation>目标设置</translation>
    </message>
    <message>
        <source>Room Gain: %1 dB</source>
        <translation>房间增益：%1 dB</translation>
    </message>
    <message>
        <source>Room Gain Center Frequency: %1 Hz</source>
        <translation>房间增益中心频率：%1 Hz</translation>
    </message>
    <message>
        <source>Bass Boost: %1 dB</source>
        <translation>低音增强：%1 dB</translation>
    </message>
    <message>
        <source>Bass Boost Center Frequency: %1 Hz</source>
        <translation>低音增强中心频率：%1 Hz</translation>
    </message>
    <message>
        <source>Tilt Level: %1 dB</source>
        <translation>倾斜电平：%1 dB</translation>
    </message>
    <message>
        <source>Tilt Start Frequency: %1 Hz</source>
        <translation>倾斜起始频率：%1 Hz</translation>
    </message>
    <message>
        <source>Crossover Frequency: %1 Hz</source>
        <translation>分频频率：%1 Hz</translation>
    </message>
    <message>
        <source>High-Pass Frequency: %1 Hz</source>
        <translation>高通频率：%1 Hz</translation>
    </message>
    <message>
        <source>High-Pass Slope: %1</source>
        <translation>高通斜率：%1</translation>
    </message>
    <message>
        <source>Minimum  Correction Frequency: %1 Hz</source>
        <translation>最低校正频率：%1 Hz</translation>
    </message>
    <message>
        <source>Phase Filter: %1 degrees @ %2 Hz</source>
        <translation>相位滤波器：%1 度 @ %2 Hz</translation>
    </message>
    <message>
        <source>Phase Filter: %1 degrees</source>
        <translation>相位滤波器：%1 度</translation>
    </message>
    <message>
        <source>Crossover Slope: %1</source>
        <translation>分频斜率：%1</translation>
    </message>
    <message>
        <source>Low-Pass Q Factor: %1</source>
        <translation>低通 Q 值：%1</translation>
    </message>
    <message>
        <source>Maximum  Correction Frequency: %1 Hz</source>
        <translation>最高校正频率：%1 Hz</translation>
    </message>
    <message>
        <source>Frequency (Hz)</source>
        <translation>频率（Hz）</translation>
    </message>
    <message>
        <source>Level (dB)</source>
        <translation>电平（dB）</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qapp_mode_selection_screen</name>
    <message>
        <source>Wizard</source>
        <translation>向导</translation>
    </message>
    <message>
        <source>Professional</source>
        <translation>专业</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qcalculate_screen</name>
    <message>
        <source>Calculation Help</source>
        <translation>计算帮助</translation>
    </message>
    <message>
        <source>Calculate is the step where your ZOV correction curves are created. Here, the custom settings you configured in the last step are applied to your real in-room measurements to  adjust the output of each speaker or subwoofer so it matches its target curve as closely as possible.</source>
        <translation>“计算”是生成 ZOV 校正曲线的步骤。在此步骤中，您在上一步配置的自定义设置将应用于房间内的实际测量结果，以调整每个扬声器或低音炮的输出，使其尽可能接近各自的目标曲线。</translation>
    </message>
    <message>
        <source>Calculation Failed</source>
        <translation>计算失败</translation>
    </message>
    <message>
        <source>The correction could not be calculated from these measurements. Your document is kept as it was: try again with Continue, or go back with Cancel and save or measure again.</source>
        <translation>无法根据这些测量结果计算校正。您的文档保持不变：可点击“继续”重试，或点击“取消”返回以保存或重新测量。</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qconfiguration_screen</name>
    <message>
        <source>Configuration Help</source>
        <translation>配置帮助</translation>
    </message>
    <message>
        <source>Configure Measurements allows you to tell ZOV which speakers you&apos;d like to measure and how many positions you&apos;d like to measure them from. For most rooms we recommend 5 measurement positions. More isn&apos;t necessarily better.

You can create up to two measurement configurations. This is useful when a room has two states that change how it sounds, for example a drop-down video screen that is deployed for movies and hidden for music, or drapes that are closed or open. Measure each state as its own configuration and ZOV will create a correction for each of them.</source>
        <translation>在“配置测量”中，您可以告诉 ZOV 要测量哪些扬声器，以及要从多少个位置进行测量。对于大多数房间，我们建议使用 5 个测量位置。位置并非越多越好。

您最多可以创建两个测量配置。当房间有两种会改变声音表现的状态时，这非常有用，例如看电影时放下、听音乐时收起的投影幕，或者拉上与拉开的窗帘。请将每种状态分别作为一个配置进行测量，ZOV 会为每种状态分别生成校正。</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qconnecting_screen</name>
    <message>
        <source>Please wait while connecting</source>
        <translation>正在连接，请稍候</translation>
    </message>
    <message>
        <source>Please wait while cancelling connection</source>
        <translation>正在取消连接，请稍候</translation>
    </message>
    <message>
        <source>New firmware available</source>
        <translation>有可用的新固件</translation>
    </message>
    <message>
        <source>Would you like to update from version %1 to version %2?</source>
        <translation>是否从版本 %1 更新到版本 %2？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>忽略</translation>
    </message>
    <message>
        <source>Updating firmware from %1 to %2...</source>
        <translation>正在将固件从 %1 更新到 %2...</translation>
    </message>
    <message>
        <source>Please wait while updating</source>
        <translation>正在更新，请稍候</translation>
    </message>
    <message>
        <source>Waiting for version %1 to restart.</source>
        <translation>正在等待版本 %1 重新启动。</translation>
    </message>
    <message>
        <source>Please wait while restarting the device</source>
        <translation>正在重新启动设备，请稍候</translation>
    </message>
    <message>
        <source>Updating device %1%</source>
        <translation>正在更新设备 %1%</translation>
    </message>
    <message>
        <source>%1 needs a firmware update to work with this version of ZOV Solvane</source>
        <translation>%1 需要更新固件才能与此版本的 ZOV Solvane 配合使用</translation>
    </message>
    <message>
        <source>A network error has occurred</source>
        <translation>发生网络错误</translation>
    </message>
    <message>
        <source>Unable to connect to the device</source>
        <translation>无法连接到设备</translation>
    </message>
    <message>
        <source>An internal error has occurred</source>
        <translation>发生内部错误</translation>
    </message>
    <message>
        <source>Unable to update the device</source>
        <translation>无法更新设备</translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation>连接错误</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Connection complete</source>
        <translation>连接完成</translation>
    </message>
    <message>
        <source>Querying configuration...</source>
        <translation>正在查询配置...</translation>
    </message>
    <message>
        <source>A connection error has occured. Would you like to retry connecting to the device?</source>
        <translation>发生连接错误。是否重试连接设备？</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Connection Complete</source>
        <translation>连接完成</translation>
    </message>
    <message>
        <source>Connecting to %1 %2</source>
        <translation>正在连接到 %1 %2</translation>
    </message>
    <message>
        <source>Disconnecting from %1 %2</source>
        <translation>正在断开与 %1 %2 的连接</translation>
    </message>
    <message>
        <source>%1 %2 is checking for an OTA firmware update</source>
        <translation>%1 %2 正在检查 OTA 固件更新</translation>
    </message>
    <message>
        <source>Updating %1 %2</source>
        <translation>正在更新 %1 %2</translation>
    </message>
    <message>
        <source>Connected to device %1 %2</source>
        <translation>已连接到设备 %1 %2</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qdata_terminal_screen</name>
    <message>
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Send Failed</source>
        <translation>发送失败</translation>
    </message>
    <message>
        <source>Failed to send the message</source>
        <translation>消息发送失败</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Lost connection to device. Check network connections.</source>
        <translation>与设备的连接已断开。请检查网络连接。</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Data Terminal Help</source>
        <translation>数据终端帮助</translation>
    </message>
    <message>
        <source>The &apos;Data Terminal&apos; tool allows you to manually transmit / receive command to / from a target device.</source>
        <translation>使用“数据终端”工具，您可以手动向目标设备发送命令或从目标设备接收命令。</translation>
    </message>
    <message>
        <source>Data Terminal Stopped</source>
        <translation>数据终端已停止</translation>
    </message>
    <message>
        <source>The data terminal stopped because of an unexpected problem. Details are in the log.</source>
        <translation>由于意外问题，数据终端已停止。详细信息请见日志。</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qdiscovery_screen</name>
    <message>
        <source>Network Error</source>
        <translation>网络错误</translation>
    </message>
    <message>
        <source>A network error has occurred. Please check your network connections.</source>
        <translation>发生网络错误。请检查您的网络连接。</translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation>连接错误</translation>
    </message>
    <message>
        <source>Unable to connect to the device</source>
        <translation>无法连接到设备</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>内部错误</translation>
    </message>
    <message>
        <source>An internal error has occurred</source>
        <translation>发生内部错误</translation>
    </message>
    <message>
        <source>Update Error</source>
        <translation>更新错误</translation>
    </message>
    <message>
        <source>Unable to update the device</source>
        <translation>无法更新设备</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>To start using ZOV, please choose a device from the column to the left. If ZOV discovers no devices, check to make sure your computer is on the same network as your ZOV compatible devices or that an ZOV compatible device is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.<byte value="xd"/>
<byte value="xd"/>
Before continuing be sure to disconnect any IP or RS-232 control systems.</source>
        <translation>要开始使用 ZOV，请从左侧列中选择一个设备。如果 ZOV 未发现任何设备，请检查您的计算机是否与 ZOV 兼容设备处于同一网络，或 ZOV 兼容设备是否已通过 USB 线连接到您的计算机。请确保设备已接通电源并已开启。

继续之前，请务必断开所有 IP 或 RS-232 控制系统。</translation>
    </message>
    <message>
        <source>To get started with Quick Measure, please choose a device from the column to the left. If ZOV discovers no devices, check to make sure your computer is on the same network as your your computer using a USB cable. Make sure that the devices are plugged in and turned on.<byte value="xd"/>
<byte value="xd"/>
Before continuing be sure to disconnect any IP or RS-232 control systems.</source>
        <translation>要开始快速测量，请从左侧列中选择一个设备。如果 ZOV 未发现任何设备，请检查您的计算机是否与您的设备处于同一网络，或设备是否已通过 USB 线连接到您的计算机。请确保设备已接通电源并已开启。

继续之前，请务必断开所有 IP 或 RS-232 控制系统。</translation>
    </message>
    <message>
        <source>Please chose from the column to the left the device in which you wish to remove ZOV Setting from. If ZOV discovers no devices, check to make sure your computer is on the same network as your devices or that a device is connected to Make sure that the devices are plugged in and turned on.</source>
        <translation>请从左侧列中选择要移除 ZOV 设置的设备。如果 ZOV 未发现任何设备，请检查您的计算机是否与您的设备处于同一网络，或设备是否已连接到您的计算机。请确保设备已接通电源并已开启。</translation>
    </message>
    <message>
        <source>To perform a firmware update using ZOV, please choose a device from the column to the left. If ZOV discovers no compatible devices, check to make sure your computer is on the same network as your ZOV firmware updateable devices or that an ZOV firmware updateable is connected to your computer using a USB cable. Make sure that the devices are plugged in and turned on.</source>
        <translation>要使用 ZOV 更新固件，请从左侧列中选择一个设备。如果 ZOV 未发现任何兼容设备，请检查您的计算机是否与可由 ZOV 更新固件的设备处于同一网络，或此类设备是否已通过 USB 线连接到您的计算机。请确保设备已接通电源并已开启。</translation>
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
请从左侧列中选择要配对的设备。如果 ZOV 未发现任何设备，请检查您的设备是否已通过 USB 线连接到您的计算机。

所有 Tarnel T12 扬声器出厂时均为“左”扬声器，并会自动寻找“右”扬声器进行配对。要让一对 T12 运行 ZOV，您需要将其中一个设置为“右”扬声器。只有名称相同的扬声器才能配对。

配对多组 T12 时，您需要为其他各对扬声器使用不同的名称。您可以为 Tarnel T12 扬声器自定义最多 14 个字符的名称，只要与要配对的扬声器名称一致即可。

如果扬声器数量为奇数（例如将一个用作中置声道），请按照以下步骤操作，但在配对菜单中为其另起一个名称，以免它尝试与“右”扬声器配对。

1. 将两个扬声器都接通交流电源
2. 使用随附的 USB 线将笔记本电脑连接到放置在“右”位置的扬声器
3. 点击 T12 扬声器图标
4. 在下拉菜单中将“类型”设置为“右”
5. 点击“应用更改”
</translation>
    </message>
    <message>
        <source>Please chose from the column to the left the device in which you wish to control. If ZOV discovers no devices, check to make sure your computer is on the same network as your devices or that a device is connected to Make sure that the devices are plugged in and turned on.</source>
        <translation>请从左侧列中选择要控制的设备。如果 ZOV 未发现任何设备，请检查您的计算机是否与您的设备处于同一网络，或设备是否已连接到您的计算机。请确保设备已接通电源并已开启。</translation>
    </message>
    <message>
        <source>Demonstration mode has no simulated device to update: Firmware Update needs a real device, connected to this computer or to its network.</source>
        <translation>演示模式下没有可更新的模拟设备：固件更新需要连接到本计算机或其网络的真实设备。</translation>
    </message>
    <message>
        <source>Demonstration mode has no simulated speakers to pair: the Pairing Tool needs real wireless speakers, connected to this computer over USB.</source>
        <translation>演示模式下没有可配对的模拟扬声器：配对工具需要通过 USB 连接到本计算机的真实无线扬声器。</translation>
    </message>
    <message>
        <source>simulated</source>
        <translation>模拟</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qgraph</name>
    <message>
        <source>Frequency (Hz)</source>
        <translation>频率（Hz）</translation>
    </message>
    <message>
        <source>dB</source>
        <translation>dB</translation>
    </message>
    <message>
        <source>Correction (dB)</source>
        <translation>校正 (dB)</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qheaders</name>
    <message>
        <source>Configuration</source>
        <translation>配置</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>测量</translation>
    </message>
    <message>
        <source>Advanced ZOV Settings</source>
        <translation>ZOV 高级设置</translation>
    </message>
    <message>
        <source>Summary &amp; Upload</source>
        <translation>摘要与上传</translation>
    </message>
    <message>
        <source>Select Microphone</source>
        <translation>选择麦克风</translation>
    </message>
    <message>
        <source>Measure Your System</source>
        <translation>测量您的系统</translation>
    </message>
    <message>
        <source>Review Measurements</source>
        <translation>查看测量结果</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>配置文件</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>电平</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>目标</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qlaunch_screen</name>
    <message>
        <source>Start a new ZOV File</source>
        <translation>新建 ZOV 文件</translation>
    </message>
    <message>
        <source>Open an existing ZOV File</source>
        <translation>打开现有 ZOV 文件</translation>
    </message>
    <message>
        <source>Quick Measure</source>
        <translation>快速测量</translation>
    </message>
    <message>
        <source>Reset Equalization</source>
        <translation>重置均衡</translation>
    </message>
    <message>
        <source>Pairing Tool</source>
        <translation>配对工具</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>固件更新</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qlevels_screen</name>
    <message>
        <source>Speaker Levels Help</source>
        <translation>扬声器电平帮助</translation>
    </message>
    <message>
        <source>Speaker Levels allows you to adjust the target level for the system as a whole and also for each individual speaker in the system, relative to the target level.</source>
        <translation>在“扬声器电平”中，您可以调整整个系统的目标电平，也可以相对于目标电平单独调整系统中每个扬声器的电平。</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qmeasurement_review_screen</name>
    <message>
        <source>Measurement Review Help</source>
        <translation>测量结果查看帮助</translation>
    </message>
    <message>
        <source>Review Measurement allows you to view the original (unaltered) measurements of each speaker. Here you can also choose to remeasure a specific speaker.</source>
        <translation>在“查看测量结果”中，您可以查看每个扬声器的原始（未经处理的）测量结果。您还可以在此选择重新测量某个扬声器。</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qmeasurement_screen</name>
    <message>
        <source>speaker(s)</source>
        <translation>扬声器</translation>
    </message>
    <message>
        <source>front of your room</source>
        <translation>房间前方</translation>
    </message>
    <message>
        <source>ceiling of your room</source>
        <translation>房间天花板</translation>
    </message>
    <message>
        <source>back left of your room</source>
        <translation>房间左后方</translation>
    </message>
    <message>
        <source>back right of your room</source>
        <translation>房间右后方</translation>
    </message>
    <message>
        <source>invalid region of your room</source>
        <translation>房间的无效区域</translation>
    </message>
    <message>
        <source>Measurement Help</source>
        <translation>测量帮助</translation>
    </message>
    <message>
        <source>The Measurement step plays a series of tones through each speaker channel and records the resulting output for later use when calculating ZOV corrections. This process will be repeated at multiple positions (we recommend measuring 5 positions for most rooms).

Please pay careful attention to the onscreen instructions during this process. These instructions vary depending on the model of ZOV compatible microphone that is being used. Following these instructions will result in better ZOV corrections.</source>
        <translation>测量步骤会通过每个扬声器声道播放一系列测试音，并记录所得的输出，供之后计算 ZOV 校正时使用。此过程将在多个位置重复进行（对于大多数房间，我们建议测量 5 个位置）。

在此过程中，请仔细留意屏幕上的说明。这些说明会因所用 ZOV 兼容麦克风的型号而有所不同。遵循这些说明可以获得更好的 ZOV 校正效果。</translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation>正在初始化</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>请稍候...</translation>
    </message>
    <message>
        <source>Measuring from position %1</source>
        <translation>正在从位置 %1 测量</translation>
    </message>
    <message>
        <source>From position %1 hold the microphone at ear level and point it directly towards the ceiling. Adjust the microphone&apos;s front face towards the %2.</source>
        <translation>请在位置 %1 将麦克风保持在耳朵高度，并使其垂直指向天花板。调整麦克风，使其正面朝向%2。</translation>
    </message>
    <message>
        <source>Measuring %1 from position %2</source>
        <translation>正在从位置 %2 测量 %1</translation>
    </message>
    <message>
        <source>Please wait while measuring...</source>
        <translation>正在测量，请稍候...</translation>
    </message>
    <message>
        <source>Position %1</source>
        <translation>位置 %1</translation>
    </message>
    <message>
        <source>Measurements Complete</source>
        <translation>测量完成</translation>
    </message>
    <message>
        <source>Resuming momentarily...</source>
        <translation>即将继续...</translation>
    </message>
    <message>
        <source>ZOV could not complete measuring due to a critical audio problem. Check microphone and speaker connections.</source>
        <translation>由于严重的音频问题，ZOV 无法完成测量。请检查麦克风和扬声器的连接。</translation>
    </message>
    <message>
        <source>Excessive background noise or insufficient volume level.</source>
        <translation>背景噪声过大或音量不足。</translation>
    </message>
    <message>
        <source>ZOV is ready to measure relative delays. Place the microphone in the primary listening position and click resume.</source>
        <translation>ZOV 已准备好测量相对延迟。请将麦克风放在主聆听位置，然后点击“恢复”。</translation>
    </message>
    <message>
        <source>Speaker distance measurement failed: %1</source>
        <translation>扬声器距离测量失败：%1</translation>
    </message>
    <message>
        <source>ZOVS will switch to relative delays. This is not an issue, your system will be properly time aligned. Click Continue to move forward.</source>
        <translation>ZOV 将改用相对延迟。这不是问题，您的系统仍会正确进行时间对齐。请点击“继续”以进行下一步。</translation>
    </message>
    <message>
        <source>Your subwoofer&apos;s volume is too low. Please turn its volume up by about %1dB and retry or click continue to move forward.</source>
        <translation>低音炮的音量过低。请将其音量调高约 %1dB 后重试，或点击“继续”以进行下一步。</translation>
    </message>
    <message>
        <source>Your subwoofer&apos;s volume is too high. Please turn its volume down by about %1dB and retry or click continue to move forward.</source>
        <translation>低音炮的音量过高。请将其音量调低约 %1dB 后重试，或点击“继续”以进行下一步。</translation>
    </message>
    <message>
        <source>Continuing measurement from previous position.</source>
        <translation>正在从上一个位置继续测量。</translation>
    </message>
    <message>
        <source>Unable to discover audio devices. Check network connections.</source>
        <translation>无法发现音频设备。请检查网络连接。</translation>
    </message>
    <message>
        <source>Measurement is paused, press resume to continue</source>
        <translation>测量已暂停，按“恢复”以继续</translation>
    </message>
    <message>
        <source>Attention Needed</source>
        <translation>需要注意</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>中止</translation>
    </message>
    <message>
        <source>This document has no speakers set up for measuring. Go back to the configuration step to choose the speakers to measure.</source>
        <translation>此文档没有设置要测量的扬声器。请返回配置步骤选择要测量的扬声器。</translation>
    </message>
    <message>
        <source>No device is connected. Go back and connect to the device to measure.</source>
        <translation>未连接设备。请返回并连接设备后再测量。</translation>
    </message>
    <message>
        <source>No microphone is selected. Go back and select the measurement microphone.</source>
        <translation>未选择麦克风。请返回并选择测量麦克风。</translation>
    </message>
    <message>
        <source>The measurement could not be set up for this device. Details are in the log.</source>
        <translation>无法为此设备准备测量。详细信息请见日志。</translation>
    </message>
    <message>
        <source>Unable to measure</source>
        <translation>无法测量</translation>
    </message>
    <message>
        <source>Measurement stopped</source>
        <translation>测量已停止</translation>
    </message>
    <message>
        <source>The measurement stopped because of an unexpected problem.</source>
        <translation>由于意外问题，测量已停止。</translation>
    </message>
    <message>
        <source>Measurement Stopped</source>
        <translation>测量已停止</translation>
    </message>
    <message>
        <source>The measurement stopped because of an unexpected problem. The curves measured so far are kept in the document. Details are in the log.</source>
        <translation>由于意外问题，测量已停止。目前已测量的曲线保留在文档中。详细信息请见日志。</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qmicrophone_selection_screen</name>
    <message>
        <source>Microphone Selection Help</source>
        <translation>麦克风选择帮助</translation>
    </message>
    <message>
        <source>Microphone Selection tells the ZOV software which style of microphone you are using. This step is important because ZOV takes the performance of individual microphones into consideration when calculating correction curves.

Some microphones feature a 6-digit serial number that allows the ZOV software to download very precise response curves for that specific microphone. If you have one of these microphones, input the serial number found on both the microphone itself and the product carton, hit &apos;Submit&apos;, and ZOV will automatically download the response curve for your microphone.</source>
        <translation>“麦克风选择”用于告诉 ZOV 软件您所使用的麦克风类型。此步骤很重要，因为 ZOV 在计算校正曲线时会考虑每只麦克风的具体性能。

部分麦克风带有 6 位序列号，ZOV 软件可借此下载该麦克风专属的高精度响应曲线。如果您的麦克风属于此类，请输入麦克风本体和产品包装盒上的序列号，点击“提交”，ZOV 便会自动下载您麦克风的响应曲线。</translation>
    </message>
    <message>
        <source>Microphone Error</source>
        <translation>麦克风错误</translation>
    </message>
    <message>
        <source>Microphone Selection was unable to enumerate avaialble micrphones. this could be caused if you have previously denied ZOV Solvane access to audio capture devices or if the current user does not have sufficient access rights to give this permission. Contact your system administrator for assistance.</source>
        <translation>“麦克风选择”无法列出可用的麦克风。这可能是因为您之前拒绝了 ZOV Solvane 访问音频采集设备，或者当前用户没有足够的权限授予此许可。请联系系统管理员寻求帮助。</translation>
    </message>
    <message>
        <source>Microphone Selection was unable to configure your selected microphone. It is possible the microphone is in use by another applicaiton or it has been disconnected. Press &apos;refresh devices&apos; and try again.</source>
        <translation>“麦克风选择”无法配置您所选的麦克风。该麦克风可能正被其他应用程序使用，或已断开连接。请按“刷新麦克风”后重试。</translation>
    </message>
    <message>
        <source>Calibration file not found</source>
        <translation>未找到校准文件</translation>
    </message>
    <message>
        <source>Error: Unable to download calibration file</source>
        <translation>错误：无法下载校准文件</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>Browse for a calibration file</source>
        <translation>浏览校准文件</translation>
    </message>
    <message>
        <source>Calibration file not removed</source>
        <translation>未删除校准文件</translation>
    </message>
    <message>
        <source>The calibration file of serial number %1 could not be removed from this computer: its folder may not be writable.</source>
        <translation>无法从此计算机删除序列号 %1 的校准文件：其文件夹可能不可写入。</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qopen_file_screen</name>
    <message>
        <source>Open File Help</source>
        <translation>打开文件帮助</translation>
    </message>
    <message>
        <source>Open File allows you to open an ZOV measurement and correction that was previously saved.</source>
        <translation>使用“打开文件”，您可以打开之前保存的 ZOV 测量和校正。</translation>
    </message>
    <message>
        <source>Incomplete Measurements Detected</source>
        <translation>检测到未完成的测量</translation>
    </message>
    <message>
        <source>The file you have opened has an incomplete measurement.

Click OK to connect to a device and resume measurements.</source>
        <translation>您打开的文件包含未完成的测量。

点击“确定”以连接设备并继续测量。</translation>
    </message>
    <message>
        <source>File Corrupted</source>
        <translation>文件已损坏</translation>
    </message>
    <message>
        <source>Unable to open the file. The file location is not found or the file is corrupt.

%1</source>
        <translation>无法打开文件。找不到文件位置，或文件已损坏。

%1</translation>
    </message>
    <message>
        <source>What the file held before a save that did not end was kept as:

%1</source>
        <translation>未完成的保存之前文件中的内容已保留为：

%1</translation>
    </message>
    <message>
        <source>Copies of earlier saves</source>
        <translation>先前保存的副本</translation>
    </message>
    <message>
        <source>Saves of this file that did not end kept what the file held before them in these copies. The file itself opened whole.

%1

Remove the copies?</source>
        <translation>此文件未完成的保存已将文件此前的内容保留在这些副本中。文件本身已完整打开。

%1

删除这些副本？</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>保留</translation>
    </message>
    <message>
        <source>File in use</source>
        <translation>文件正在使用</translation>
    </message>
    <message>
        <source>Another program is saving this file. Open it again once the save has ended.

%1</source>
        <translation>另一个程序正在保存此文件。请在保存结束后再次打开。

%1</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qpairing_tool_screen</name>
    <message>
        <source>Play ID Tone</source>
        <translation>播放识别音</translation>
    </message>
    <message>
        <source>Apply Changes</source>
        <translation>应用更改</translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation>正在初始化</translation>
    </message>
    <message>
        <source>Pairing Tool Help</source>
        <translation>配对工具帮助</translation>
    </message>
    <message>
        <source>The &apos;Pairing Tool&apos; tool allows you to manually assign the Left/Right state of your device.</source>
        <translation>使用“配对工具”，您可以手动指定设备的左/右声道状态。</translation>
    </message>
    <message>
        <source>Select the personality</source>
        <translation>选择声道角色</translation>
    </message>
    <message>
        <source>Playing ID Tone</source>
        <translation>正在播放识别音</translation>
    </message>
    <message>
        <source>tone complete</source>
        <translation>识别音播放完毕</translation>
    </message>
    <message>
        <source>Configuring personality</source>
        <translation>正在配置声道角色</translation>
    </message>
    <message>
        <source>changes complete</source>
        <translation>更改完成</translation>
    </message>
    <message>
        <source>Changes Complete</source>
        <translation>更改完成</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>已取消</translation>
    </message>
    <message>
        <source>Press continue to go to the launch screen or cancel to make additional changes.</source>
        <translation>按“继续”返回启动屏幕，或按“取消”进行其他更改。</translation>
    </message>
    <message>
        <source>Not %1</source>
        <translation>%1：否</translation>
    </message>
    <message>
        <source>Pairing Failed</source>
        <translation>配对失败</translation>
    </message>
    <message>
        <source>The pairing tool stopped because of an unexpected problem. Details are in the log.</source>
        <translation>由于意外问题，配对工具已停止。详细信息请见日志。</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qphase_adjust_screen</name>
    <message>
        <source>&lt;Automatic Phase Adjust Help message&gt;</source>
        <translation>Corvith 的 QLN 前级放大器和 QLN 合并式放大器与 ZOV Solvane 配合使用时，可通过此功能自动将低音炮与前置左右扬声器进行相位匹配。要使用此功能，请将 ZOV 兼容麦克风连接到您的计算机，并将麦克风放在主聆听位置。点击“自动相位调整”以继续。软件将自动测量扬声器和低音炮，并上传相位调整设置。</translation>
    </message>
    <message>
        <source>&lt;Phase adjust complete message&gt;</source>
        <translation>ZOV 已完成前置声道与低音炮之间的相位优化，并已将设置上传到您的音频设备。</translation>
    </message>
    <message>
        <source>Automatic Phase Adjust</source>
        <translation>自动相位调整</translation>
    </message>
    <message>
        <source>Automatic Phase Adjust Help</source>
        <translation>自动相位调整帮助</translation>
    </message>
    <message>
        <source>Please wait while initializing ...</source>
        <translation>正在初始化，请稍候...</translation>
    </message>
    <message>
        <source>Unable to discover audio devices. Check network connections.</source>
        <translation>无法发现音频设备。请检查网络连接。</translation>
    </message>
    <message>
        <source>Please wait while measuring ...</source>
        <translation>正在测量，请稍候...</translation>
    </message>
    <message>
        <source>From the primary listening position adjust the microphone so that its front faces towards the front of your room</source>
        <translation>请在主聆听位置调整麦克风，使其正面朝向房间前方</translation>
    </message>
    <message>
        <source>ZOV could not complete measuring due to a critical audio problem. Check microphone and speaker connections.</source>
        <translation>由于严重的音频问题，ZOV 无法完成测量。请检查麦克风和扬声器的连接。</translation>
    </message>
    <message>
        <source>Excessive background noise or insufficient volume level.</source>
        <translation>背景噪声过大或音量不足。</translation>
    </message>
    <message>
        <source>Continuing measurement from the primary position.</source>
        <translation>正在从主位置继续测量。</translation>
    </message>
    <message>
        <source>Auto phase is paused, press resume to continue</source>
        <translation>自动相位已暂停，按“恢复”以继续</translation>
    </message>
    <message>
        <source>You must upload ZOV corrections to your device before proceeding with phase adjusments.</source>
        <translation>进行相位调整之前，必须先将 ZOV 校正上传到您的设备。</translation>
    </message>
    <message>
        <source>ZOV Corrections Upload Needed</source>
        <translation>需要上传 ZOV 校正</translation>
    </message>
    <message>
        <source>Upload Now</source>
        <translation>立即上传</translation>
    </message>
    <message>
        <source>Return to Review</source>
        <translation>返回查看</translation>
    </message>
    <message>
        <source>Phase adjust complete</source>
        <translation>相位调整完成</translation>
    </message>
    <message>
        <source>Phase adjust stopped because of an unexpected problem.</source>
        <translation>由于意外问题，相位调整已停止。</translation>
    </message>
    <message>
        <source>Phase Adjust Stopped</source>
        <translation>相位调整已停止</translation>
    </message>
    <message>
        <source>Phase adjust stopped because of an unexpected problem. Details are in the log.</source>
        <translation>由于意外问题，相位调整已停止。详细信息请见日志。</translation>
    </message>
    <message>
        <source>The phase was not restored.</source>
        <translation>相位未恢复。</translation>
    </message>
    <message>
        <source>Phase Not Restored</source>
        <translation>相位未恢复</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Completing the phase adjustment gives the device a chosen phase.</source>
        <translation>完成相位调整后，设备将获得所选的相位。</translation>
    </message>
    <message>
        <source>Please wait while reading the crossover, phase and polarity the device holds ...</source>
        <translation>正在读取设备的分频点、相位和极性，请稍候 ...</translation>
    </message>
    <message>
        <source>The device did not tell the crossover, phase and polarity it holds.</source>
        <translation>设备未返回其分频点、相位和极性。</translation>
    </message>
    <message>
        <source>Settings Not Read</source>
        <translation>未读取设置</translation>
    </message>
    <message>
        <source>The device did not tell what it holds for %1, so it could not be put back should the adjustment end before it completes.

Read Again asks the device once more. Adjust Anyway goes on; should the adjustment then end early, you are told what the device may hold.</source>
        <translation>设备未返回 %1 的设置，因此如果调整在完成前结束，将无法恢复。

重新读取会再次询问设备。仍然调整将继续；如果调整提前结束，将告诉您设备可能保持的值。</translation>
    </message>
    <message>
        <source>Read Again</source>
        <translation>重新读取</translation>
    </message>
    <message>
        <source>Adjust Anyway</source>
        <translation>仍然调整</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>number of subwoofers %1</source>
        <translation>低音炮数量 %1</translation>
    </message>
    <message>
        <source>crossover %1</source>
        <translation>分频点 %1</translation>
    </message>
    <message>
        <source>phase %1</source>
        <translation>相位 %1</translation>
    </message>
    <message>
        <source>polarity %1</source>
        <translation>极性 %1</translation>
    </message>
    <message>
        <source>inverted</source>
        <translation>反相</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>正相</translation>
    </message>
    <message>
        <source>%1 may hold %2; before the adjustment it held %3.</source>
        <translation>%1 可能保持 %2；调整前为 %3。</translation>
    </message>
    <message>
        <source>Uploading the correction again gives the device the document&apos;s phase and polarity.</source>
        <translation>再次上传校正会使设备获得文档的相位和极性。</translation>
    </message>
    <message>
        <source>Not everything the device held before the adjustment was put back.</source>
        <translation>调整前设备保持的设置未全部恢复。</translation>
    </message>
    <message>
        <source>The device is being given back the settings it held before this step ...</source>
        <translation>正在将此步骤之前设备所保存的设置还原到设备 ...</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qprompt</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qquick_measure_screen</name>
    <message>
        <source>Quick Measure</source>
        <translation>快速测量</translation>
    </message>
    <message>
        <source>ZOV</source>
        <translation>ZOV</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>扬声器</translation>
    </message>
    <message>
        <source>Snapshot %1</source>
        <translation>快照 %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Lost connection to device. Check network connections.</source>
        <translation>与设备的连接已断开。请检查网络连接。</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>ZOV could not complete measuring due to a critical audio problem.</source>
        <translation>由于严重的音频问题，ZOV 无法完成测量。</translation>
    </message>
    <message>
        <source>Selected device does not support Quick Measure.</source>
        <translation>所选设备不支持快速测量。</translation>
    </message>
    <message>
        <source>Quick Measure Help</source>
        <translation>快速测量帮助</translation>
    </message>
    <message>
        <source>Quick Measure allows you to run continuous tone sweeps on an individual speaker and see the resulting curve. Positions and settings can be tried outside ZOV while watching the response, for example a subwoofer&apos;s phase, level and placement.

The &apos;Snapshot&apos; feature keeps the current curve on the graph, so that it can be compared with the curves that follow.</source>
        <translation>使用“快速测量”，您可以对单个扬声器连续进行扫频，并查看所得曲线。您可以一边观察响应，一边在 ZOV 之外尝试不同的位置和设置，例如低音炮的相位、电平和摆放位置。

“快照”功能会将当前曲线保留在图表上，以便与之后的曲线进行比较。</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>固定</translation>
    </message>
    <message>
        <source>Clear Snapshot</source>
        <translation>清除快照</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>配置文件</translation>
    </message>
    <message>
        <source>Quick Measure Stopped</source>
        <translation>快速测量已停止</translation>
    </message>
    <message>
        <source>Quick Measure stopped because of an unexpected problem. Details are in the log.</source>
        <translation>由于意外问题，快速测量已停止。详细信息请见日志。</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>实时</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qreset_equalization_screen</name>
    <message>
        <source>Remove ZOV Settings from Device Help</source>
        <translation>从设备中移除 ZOV 设置帮助</translation>
    </message>
    <message>
        <source>&apos;Remove ZOV Settings from Device&apos; will remove any ZOV settings that have been uploaded to this device.</source>
        <translation>“从设备中移除 ZOV 设置”将移除已上传到此设备的所有 ZOV 设置。</translation>
    </message>
    <message>
        <source>Please wait while removing the zov setting from the device: %1%</source>
        <translation>正在从设备中移除 ZOV 设置，请稍候：%1%</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>You are about to remove all ZOV settings from this device. Do you wish to continue?</source>
        <translation>您即将从此设备中移除所有 ZOV 设置。是否继续？</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>设备连接已断开。</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>请关闭音频设备电源后重新开启，然后重试</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>ZOV Settings Removed.</source>
        <translation>ZOV 设置已移除。</translation>
    </message>
    <message>
        <source>ZOV equalization parameters have been removed from the connected audio device.
Certain adjustments made by ZOV Solvane such as Crossovers, Levels and Distances have been maintained.
For changes to take effect, the device must be power cycled (turn it off and on).
Click OK to return to the welcome screen.</source>
        <translation>已从连接的音频设备中移除 ZOV 均衡参数。
ZOV Solvane 所做的某些调整（如分频、电平和距离）仍保留不变。
要使更改生效，必须重新启动设备电源（先关闭再打开）。
点击“确定”返回欢迎屏幕。</translation>
    </message>
    <message>
        <source>Reset Failed</source>
        <translation>重置失败</translation>
    </message>
    <message>
        <source>The connected device does not accept the reset of its equalization. The device was left as it was.</source>
        <translation>已连接的设备不接受重置其均衡。设备保持原样。</translation>
    </message>
    <message>
        <source>The reset stopped because of an unexpected problem. Details are in the log.</source>
        <translation>由于意外问题，重置已停止。详细信息请见日志。</translation>
    </message>
    <message>
        <source>The reset was cancelled before the device confirmed removing anything: its ZOV settings were most likely left as they were.</source>
        <translation>重置在设备确认移除任何内容之前已取消：其 ZOV 设置很可能保持原样。</translation>
    </message>
    <message>
        <source>The reset was cancelled after the device had confirmed %1 of %2 removal steps: its ZOV settings are only partly removed. Run Reset Equalization again to remove them all.</source>
        <translation>重置在设备确认了 %2 个移除步骤中的 %1 个之后被取消：其 ZOV 设置仅被部分移除。请再次运行“重置均衡”以将其全部移除。</translation>
    </message>
    <message>
        <source>The device had confirmed every removal step before the reset was cancelled: its ZOV settings have been removed. For changes to take effect, the device must be power cycled (turn it off and on).</source>
        <translation>在重置被取消之前，设备已确认了每个移除步骤：其 ZOV 设置已被移除。要使更改生效，必须重新启动设备电源（先关闭再打开）。</translation>
    </message>
    <message>
        <source>Reset Cancelled</source>
        <translation>重置已取消</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qreview_screen</name>
    <message>
        <source>Review Help</source>
        <translation>查看帮助</translation>
    </message>
    <message>
        <source>Review displays the ZOV correction before you upload it to your device.</source>
        <translation>“查看”会在您将 ZOV 校正上传到设备之前显示该校正。</translation>
    </message>
    <message>
        <source>Upload to Your Device</source>
        <translation>上传到您的设备</translation>
    </message>
    <message>
        <source>Upload Available</source>
        <translation>可以上传</translation>
    </message>
    <message>
        <source>ZOV Solvane is ready to upload corrections to your device. Select &apos;Upload Now&apos; to proceed with the upload. Select &apos;Review&apos; to use curve viewer and PDF exporting features.</source>
        <translation>ZOV Solvane 已准备好将校正上传到您的设备。选择“立即上传”以开始上传。选择“查看”以使用曲线查看器和 PDF 导出功能。</translation>
    </message>
    <message>
        <source>Upload Now</source>
        <translation>立即上传</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>查看</translation>
    </message>
    <message>
        <source>ZOV Solvane is ready to upload corrections to your device. Select &apos;Upload Now&apos; to proceed with the upload. Select &apos;Adjust Settings&apos; to edit your configuration before uploading. Select &apos;Review&apos; to use curve viewer and PDF exporting features.</source>
        <translation>ZOV Solvane 已准备好将校正上传到您的设备。选择“立即上传”以开始上传。选择“调整设置”以在上传前编辑您的配置。选择“查看”以使用曲线查看器和 PDF 导出功能。</translation>
    </message>
    <message>
        <source>Adjust Settings</source>
        <translation>调整设置</translation>
    </message>
    <message>
        <source>Curve Viewer</source>
        <translation>曲线查看器</translation>
    </message>
    <message>
        <source>Create a PDF of ZOV results</source>
        <translation>创建 ZOV 结果的 PDF</translation>
    </message>
    <message>
        <source>Automatic Phase Adjust</source>
        <translation>自动相位调整</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qspeaker_enables_screen</name>
    <message>
        <source>Speaker Selection Help</source>
        <translation>扬声器选择帮助</translation>
    </message>
    <message>
        <source>Speaker Selection allows you to specify which speakers to use in each of the profiles setup in the previous step. For example, Profile A can be configured for 7.1.4-channel surround sound playback with all speakers crossed over to a subwoofer at 80Hz, while Profile B can be configured for 2-channel playback using the full range of the front speakers without a subwoofer.</source>
        <translation>在“扬声器选择”中，您可以为上一步设置的每个配置文件指定要使用的扬声器。例如，配置文件 A 可配置为 7.1.4 声道环绕声播放，所有扬声器均在 80Hz 分频至低音炮；而配置文件 B 可配置为不使用低音炮、由前置扬声器全频段播放的 2 声道播放。</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qspeaker_profiles_screen</name>
    <message>
        <source>Speaker Profile(s) Help</source>
        <translation>扬声器配置文件帮助</translation>
    </message>
    <message>
        <source>Speaker Profiles allow you to create up to four system profiles which can be uploaded to devices that support multiple ZOV profiles. This allows you to create multiple ZOV correction scenarios. For example, Profile A can be configured for 7.1.4-channel surround sound playback with all speakers crossed over to a subwoofer at 80Hz, while Profile B can be configured for 2-channel playback using the full range of the front speakers without a subwoofer.</source>
        <translation>在“扬声器配置文件”中，您最多可以创建四个系统配置文件，并将其上传到支持多个 ZOV 配置文件的设备。这样您就可以创建多种 ZOV 校正方案。例如，配置文件 A 可配置为 7.1.4 声道环绕声播放，所有扬声器均在 80Hz 分频至低音炮；而配置文件 B 可配置为不使用低音炮、由前置扬声器全频段播放的 2 声道播放。</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qsub_screen</name>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Pausing</source>
        <translation>正在暂停</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>恢复</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>This step could not be completed. Details are in the log.</source>
        <translation>无法完成此步骤。详细信息请见日志。</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qt_microphone_handle</name>
    <message>
        <source>Classic</source>
        <translation>经典</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>基础</translation>
    </message>
    <message>
        <source>Pro</source>
        <translation>专业</translation>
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
        <translation>演示</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qtargets_screen</name>
    <message>
        <source>Target Help</source>
        <translation>目标帮助</translation>
    </message>
    <message>
        <source>Adjust target allows you to adjust the room gain target, set the maximum frequency to which ZOV will apply corrections. For speakers you can adjust crossover settings, slopes, and low-pass Q factors. For subwoofers you can adjust crossover settings, slopes, and the minimum frequency to which ZOV will apply.</source>
        <translation>在“调整目标”中，您可以调整房间增益目标，并设置 ZOV 进行校正的最高频率。对于扬声器，您可以调整分频设置、斜率和低通 Q 值。对于低音炮，您可以调整分频设置、斜率以及 ZOV 进行校正的最低频率。</translation>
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
        <translation>固件更新帮助</translation>
    </message>
    <message>
        <source>The &apos;Firmware Update&apos; tool allows you to manually update the firmware of a device.</source>
        <translation>使用“固件更新”工具，您可以手动更新设备的固件。</translation>
    </message>
    <message>
        <source>%1 updated to %2</source>
        <translation>%1 已更新到 %2</translation>
    </message>
    <message>
        <source>Firmware update complete</source>
        <translation>固件更新完成</translation>
    </message>
    <message>
        <source>Your %1 has been updated to %2.</source>
        <translation>您的 %1 已更新到 %2。</translation>
    </message>
    <message>
        <source>Update in progress.
%1% complete.</source>
        <translation>正在更新。
已完成 %1%。</translation>
    </message>
    <message>
        <source>Update Failed.</source>
        <translation>更新失败。</translation>
    </message>
    <message>
        <source>The firmware update stopped because of an unexpected problem. Details are in the log.</source>
        <translation>由于意外问题，固件更新已停止。详细信息请见日志。</translation>
    </message>
    <message>
        <source>The chosen file is not a firmware update for %1, or its name does not match the version it holds. %1 was not changed.</source>
        <translation>所选文件不是 %1 的固件更新，或其名称与其中包含的版本不符。%1 未被更改。</translation>
    </message>
    <message>
        <source>The chosen file could not be read as a firmware update: it is missing, empty, too large or damaged. %1 was not changed.</source>
        <translation>无法将所选文件读取为固件更新：文件不存在、为空、过大或已损坏。%1 未被更改。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>固件更新</translation>
    </message>
    <message>
        <source>The %1 takes no firmware update from a file. %2 was not changed.</source>
        <translation>%1 不支持通过文件更新固件。%2 未被更改。</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qupload_screen</name>
    <message>
        <source>Upload Help</source>
        <translation>上传帮助</translation>
    </message>
    <message>
        <source>Upload sends the ZOV correction curves and settings to your device.</source>
        <translation>“上传”会将 ZOV 校正曲线和设置发送到您的设备。</translation>
    </message>
    <message>
        <source>Device connection lost.</source>
        <translation>设备连接已断开。</translation>
    </message>
    <message>
        <source>Please power cycle the audio device and try again</source>
        <translation>请关闭音频设备电源后重新开启，然后重试</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Upload Cancelled</source>
        <translation>上传已取消</translation>
    </message>
    <message>
        <source>The upload was cancelled.</source>
        <translation>上传已取消。</translation>
    </message>
    <message>
        <source>Upload Completed</source>
        <translation>上传完成</translation>
    </message>
    <message>
        <source>The upload has been successfully completed.</source>
        <translation>上传已成功完成。</translation>
    </message>
    <message>
        <source>The connected device does not accept this document&apos;s correction.</source>
        <translation>已连接的设备不接受此文档的校正。</translation>
    </message>
    <message>
        <source>Upload Failed</source>
        <translation>上传失败</translation>
    </message>
    <message>
        <source>The connected device does not accept this document&apos;s correction: it was made for another device or setup. Nothing was written and the device was put back as it was.</source>
        <translation>已连接的设备不接受此文档的校正：它是为其他设备或设置创建的。未写入任何内容，设备已恢复原状。</translation>
    </message>
    <message>
        <source>The upload stopped because of an unexpected problem.</source>
        <translation>由于意外问题，上传已停止。</translation>
    </message>
    <message>
        <source>The upload stopped because of an unexpected problem. Details are in the log.</source>
        <translation>由于意外问题，上传已停止。详细信息请见日志。</translation>
    </message>
    <message>
        <source>The upload was cancelled. The device&apos;s earlier correction was removed; upload again to correct your room.</source>
        <translation>上传已取消。设备之前的校正已被删除；请重新上传以校正您的房间。</translation>
    </message>
    <message>
        <source>The upload was cancelled after it had begun writing into the device, so the device&apos;s earlier correction was removed. Upload again to correct your room.</source>
        <translation>上传在开始写入设备后被取消，因此设备之前的校正已被删除。请重新上传以校正您的房间。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Upload Again</source>
        <translation>重新上传</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qwindow_curve_viewer</name>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Curve Viewer Help</source>
        <translation>曲线查看器帮助</translation>
    </message>
    <message>
        <source>The Measurement and Correction Curve Viewer allows you to review the measurement curves, target curves, and ZOV correction curves for each speaker in your system. Here you can overlay all of these curves on one graph or view each individually to toggling curves on and off.</source>
        <translation>使用“测量与校正曲线查看器”，您可以查看系统中每个扬声器的测量曲线、目标曲线和 ZOV 校正曲线。您可以在同一图表中叠加显示所有这些曲线，也可以通过打开或关闭各条曲线来单独查看。</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::qwindow_export_pdf</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Create a PDF of ZOV results</source>
        <translation>创建 ZOV 结果的 PDF</translation>
    </message>
    <message>
        <source>Create a PDF of ZOV Results</source>
        <translation>创建 ZOV 结果的 PDF</translation>
    </message>
    <message>
        <source>The PDF file could not be written to %1.</source>
        <translation>无法将 PDF 文件写入 %1。</translation>
    </message>
    <message>
        <source>Create a PDF of ZOV Results Help</source>
        <translation>创建 ZOV 结果的 PDF 帮助</translation>
    </message>
    <message>
        <source>Create a PDF of ZOV Results allows you to save a PDF file detailing ZOV corrections. This PDF will include graphs of the measurement curves, target curves, and ZOV correction curves. You can select whether to include an overview graph, individual speaker groups, or setting in the PDF file.</source>
        <translation>使用“创建 ZOV 结果的 PDF”，您可以保存一份详细说明 ZOV 校正的 PDF 文件。该 PDF 将包含测量曲线、目标曲线和 ZOV 校正曲线的图表。您可以选择是否在 PDF 文件中包含概览图表、各扬声器组或设置。</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::string_helper::ConfigureTr</name>
    <message>
        <source>Measurement A</source>
        <translation>测量 A</translation>
    </message>
    <message>
        <source>Measurement B</source>
        <translation>测量 B</translation>
    </message>
    <message>
        <source>Measurement C</source>
        <translation>测量 C</translation>
    </message>
    <message>
        <source>Measurement D</source>
        <translation>测量 D</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>已启用</translation>
    </message>
    <message>
        <source>Number of positions</source>
        <translation>测量位置数</translation>
    </message>
    <message>
        <source>Height 1</source>
        <translation>天空 1</translation>
    </message>
    <message>
        <source>Height 2</source>
        <translation>天空 2</translation>
    </message>
    <message>
        <source>Height 3</source>
        <translation>天空 3</translation>
    </message>
    <message>
        <source>Front Amp</source>
        <translation>前置功放</translation>
    </message>
    <message>
        <source>Surround Amp</source>
        <translation>环绕功放</translation>
    </message>
    <message>
        <source>Back Amp</source>
        <translation>后置功放</translation>
    </message>
    <message>
        <source>Height 2 Amp</source>
        <translation>天空 2 功放</translation>
    </message>
    <message>
        <source>Fronts</source>
        <translation>前置</translation>
    </message>
    <message>
        <source>Wides</source>
        <translation>宽声道</translation>
    </message>
    <message>
        <source>Centers</source>
        <translation>中置</translation>
    </message>
    <message>
        <source>Surrounds</source>
        <translation>环绕</translation>
    </message>
    <message>
        <source>Backs</source>
        <translation>后置</translation>
    </message>
    <message>
        <source>Heights 1</source>
        <translation>天空 1</translation>
    </message>
    <message>
        <source>Heights 2</source>
        <translation>天空 2</translation>
    </message>
    <message>
        <source>Heights 3</source>
        <translation>天空 3</translation>
    </message>
    <message>
        <source>Subwoofers</source>
        <translation>低音炮</translation>
    </message>
    <message>
        <source>Front In-Ceiling</source>
        <translation>前吸顶</translation>
    </message>
    <message>
        <source>Middle In-Ceiling</source>
        <translation>中吸顶</translation>
    </message>
    <message>
        <source>Back In-Ceiling</source>
        <translation>后吸顶</translation>
    </message>
    <message>
        <source>Front Dolby</source>
        <translation>前 Dolby</translation>
    </message>
    <message>
        <source>Middle Dolby</source>
        <translation>中 Dolby</translation>
    </message>
    <message>
        <source>Back Dolby</source>
        <translation>后 Dolby</translation>
    </message>
    <message>
        <source>Front On-Wall</source>
        <translation>前壁挂</translation>
    </message>
    <message>
        <source>Back On-Wall</source>
        <translation>后壁挂</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>前置</translation>
    </message>
    <message>
        <source>Main Back</source>
        <translation>主后置</translation>
    </message>
    <message>
        <source>Zone 2</source>
        <translation>区域 2</translation>
    </message>
    <message>
        <source>Surround</source>
        <translation>环绕</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>后置</translation>
    </message>
    <message>
        <source>Zone 2 On Demand</source>
        <translation>区域 2（按需）</translation>
    </message>
    <message>
        <source>Front Wide</source>
        <translation>前置宽</translation>
    </message>
    <message>
        <source>Front (Bi-Amp)</source>
        <translation>前置（双功放）</translation>
    </message>
    <message>
        <source>Height 1 Amp</source>
        <translation>天空 1 功放</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>One Sub</source>
        <translation>一个低音炮</translation>
    </message>
    <message>
        <source>Two Mono</source>
        <translation>两个（单声道）</translation>
    </message>
    <message>
        <source>Two Stereo</source>
        <translation>两个（立体声）</translation>
    </message>
    <message>
        <source>One</source>
        <translation>一</translation>
    </message>
    <message>
        <source>Two</source>
        <translation>二</translation>
    </message>
    <message>
        <source>Three</source>
        <translation>三</translation>
    </message>
    <message>
        <source>Four</source>
        <translation>四</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>区域</translation>
    </message>
    <message>
        <source>Left and Right</source>
        <translation>左和右</translation>
    </message>
    <message>
        <source>Left Only</source>
        <translation>仅左</translation>
    </message>
    <message>
        <source>Right Only</source>
        <translation>仅右</translation>
    </message>
    <message>
        <source>Mono Bridge</source>
        <translation>单声道桥接</translation>
    </message>
    <message>
        <source>Stereo Bridge</source>
        <translation>立体声桥接</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>测量</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Paired</source>
        <translation>已配对</translation>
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
        <translation>单位</translation>
    </message>
    <message>
        <source>Metric</source>
        <translation>公制</translation>
    </message>
    <message>
        <source>Imperial</source>
        <translation>英制</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>天空</translation>
    </message>
    <message>
        <source>Height (Atmos)</source>
        <translation>天空（Atmos）</translation>
    </message>
    <message>
        <source>Back (No Atmos)</source>
        <translation>后置（无 Atmos）</translation>
    </message>
    <message>
        <source>Front Left Distance</source>
        <translation>前置左距离</translation>
    </message>
    <message>
        <source>Channel 1 (Speaker)</source>
        <translation>声道 1（扬声器）</translation>
    </message>
    <message>
        <source>Channel 2 (Speaker)</source>
        <translation>声道 2（扬声器）</translation>
    </message>
    <message>
        <source>Channel 1 (Sub)</source>
        <translation>声道 1（低音炮）</translation>
    </message>
    <message>
        <source>Channel 2 (Sub)</source>
        <translation>声道 2（低音炮）</translation>
    </message>
    <message>
        <source>Profile Wide Settings</source>
        <translation>配置文件通用设置</translation>
    </message>
</context>
<context>
    <name>zov3_qml_cpp::string_helper::StringHelperTr</name>
    <message>
        <source>Front Left</source>
        <translation>前置左</translation>
    </message>
    <message>
        <source>Front Right</source>
        <translation>前置右</translation>
    </message>
    <message>
        <source>Left Wide</source>
        <translation>左宽</translation>
    </message>
    <message>
        <source>Right Wide</source>
        <translation>右宽</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>扬声器</translation>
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
        <translation>中置</translation>
    </message>
    <message>
        <source>Surround Left</source>
        <translation>环绕左</translation>
    </message>
    <message>
        <source>Surround Right</source>
        <translation>环绕右</translation>
    </message>
    <message>
        <source>Back Left</source>
        <translation>后置左</translation>
    </message>
    <message>
        <source>Back Right</source>
        <translation>后置右</translation>
    </message>
    <message>
        <source>Height 1 Left</source>
        <translation>天空 1 左</translation>
    </message>
    <message>
        <source>Height 1 Right</source>
        <translation>天空 1 右</translation>
    </message>
    <message>
        <source>Height 2 Left</source>
        <translation>天空 2 左</translation>
    </message>
    <message>
        <source>Height 2 Right</source>
        <translation>天空 2 右</translation>
    </message>
    <message>
        <source>Height 3 Left</source>
        <translation>天空 3 左</translation>
    </message>
    <message>
        <source>Height 3 Right</source>
        <translation>天空 3 右</translation>
    </message>
    <message>
        <source>Subwoofer</source>
        <translation>低音炮</translation>
    </message>
    <message>
        <source>Subwoofer 1</source>
        <translation>低音炮 1</translation>
    </message>
    <message>
        <source>Subwoofer 2</source>
        <translation>低音炮 2</translation>
    </message>
    <message>
        <source>Subwoofer 3</source>
        <translation>低音炮 3</translation>
    </message>
    <message>
        <source>Subwoofer 4</source>
        <translation>低音炮 4</translation>
    </message>
    <message>
        <source>Subwoofer Left</source>
        <translation>低音炮左</translation>
    </message>
    <message>
        <source>Subwoofer Right</source>
        <translation>低音炮右</translation>
    </message>
    <message>
        <source>Left Woofer</source>
        <translation>左低音单元</translation>
    </message>
    <message>
        <source>Right Woofer</source>
        <translation>右低音单元</translation>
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
        <translation>声道 1（扬声器）</translation>
    </message>
    <message>
        <source>Channel 2 (Speaker)</source>
        <translation>声道 2（扬声器）</translation>
    </message>
    <message>
        <source>Channel 1 (Sub)</source>
        <translation>声道 1（低音炮）</translation>
    </message>
    <message>
        <source>Channel 2 (Sub)</source>
        <translation>声道 2（低音炮）</translation>
    </message>
    <message>
        <source>Fronts</source>
        <translation>前置</translation>
    </message>
    <message>
        <source>Wides</source>
        <translation>宽声道</translation>
    </message>
    <message>
        <source>Centers</source>
        <translation>中置</translation>
    </message>
    <message>
        <source>Surrounds</source>
        <translation>环绕</translation>
    </message>
    <message>
        <source>Backs</source>
        <translation>后置</translation>
    </message>
    <message>
        <source>Heights 1</source>
        <translation>天空 1</translation>
    </message>
    <message>
        <source>Heights 2</source>
        <translation>天空 2</translation>
    </message>
    <message>
        <source>Heights 3</source>
        <translation>天空 3</translation>
    </message>
    <message>
        <source>Subwoofers</source>
        <translation>低音炮</translation>
    </message>
    <message>
        <source>Tarnel(s) T12</source>
        <translation>Tarnel T12</translation>
    </message>
    <message>
        <source>Height 2</source>
        <translation>天空 2</translation>
    </message>
    <message>
        <source>1st</source>
        <translation>1 阶</translation>
    </message>
    <message>
        <source>2nd</source>
        <translation>2 阶</translation>
    </message>
    <message>
        <source>3rd</source>
        <translation>3 阶</translation>
    </message>
    <message>
        <source>4th</source>
        <translation>4 阶</translation>
    </message>
    <message>
        <source>5th</source>
        <translation>5 阶</translation>
    </message>
    <message>
        <source>6th</source>
        <translation>6 阶</translation>
    </message>
    <message>
        <source>7th</source>
        <translation>7 阶</translation>
    </message>
    <message>
        <source>8th</source>
        <translation>8 阶</translation>
    </message>
    <message>
        <source>9th</source>
        <translation>9 阶</translation>
    </message>
    <message>
        <source>10th</source>
        <translation>10 阶</translation>
    </message>
    <message>
        <source>11th</source>
        <translation>11 阶</translation>
    </message>
    <message>
        <source>12th</source>
        <translation>12 阶</translation>
    </message>
    <message>
        <source>13th</source>
        <translation>13 阶</translation>
    </message>
    <message>
        <source>14th</source>
        <translation>14 阶</translation>
    </message>
    <message>
        <source>15th</source>
        <translation>15 阶</translation>
    </message>
    <message>
        <source>16th</source>
        <translation>16 阶</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>平坦</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>小</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Profile %1</source>
        <translation>配置文件 %1</translation>
    </message>
</context>
</TS>
