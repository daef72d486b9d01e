<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distributed without any warranty. See the LICENSE file for the terms of use.</source>
        <translation>本軟體不提供任何擔保。使用條款請見 LICENSE 檔案。</translation>
    </message>
    <message>
        <source>

</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CAddFixturesDlg</name>
    <message>
        <source>%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open profile</source>
        <translation>開啟設定檔</translation>
    </message>
    <message>
        <source>Profiles (*.vxp *.zir)</source>
        <translation>設定檔 (*.vxp *.zir)</translation>
    </message>
    <message>
        <source>Save profile</source>
        <translation>儲存設定檔</translation>
    </message>
    <message>
        <source>Profiles (*.vxp)</source>
        <translation>設定檔 (*.vxp)</translation>
    </message>
</context>
<context>
    <name>CArtNetPage</name>
    <message>
        <source>Network Interface :</source>
        <translation>網路介面：</translation>
    </message>
    <message>
        <source>IP :</source>
        <translation>IP：</translation>
    </message>
    <message>
        <source>SubNet :</source>
        <translation>子網：</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>埠</translation>
    </message>
    <message>
        <source>Port :</source>
        <translation>埠：</translation>
    </message>
    <message>
        <source>Port Universe :</source>
        <translation>埠域：</translation>
    </message>
    <message>
        <source>DMX Universe :</source>
        <translation>DMX 域：</translation>
    </message>
    <message>
        <source>USB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Art-Net</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB + Art-Net</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>#%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CAssignBeamWnd</name>
    <message>
        <source>Channels</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CAssignIdsWnd</name>
    <message>
        <source>#%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>@%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CChaseEffectWnd</name>
    <message>
        <source>Int.</source>
        <translation>強度</translation>
    </message>
</context>
<context>
    <name>CColorsList</name>
    <message>
        <source>Color</source>
        <translation>顏色</translation>
    </message>
</context>
<context>
    <name>CCurveEffectWnd</name>
    <message>
        <source> / </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDeviceIoConfig</name>
    <message>
        <source>DeviceIo.ini has no valid DeviceKey (32 hexadecimal digits): the DMX interfaces cannot be used.</source>
        <translation>DeviceIo.ini 中沒有有效的 DeviceKey（32 位十六進位數字）：無法使用 DMX 介面。</translation>
    </message>
</context>
<context>
    <name>CDevicePage</name>
    <message>
        <source>DMX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DMX A :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DMX B :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 µs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AB In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A Out B In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A In B Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AB Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>!! %1 !!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source># %1 %2 | # %3 %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source># %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 | %2 | %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDmxPresetsWnd</name>
    <message>
        <source>Dimmer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Master Dim.</source>
        <translation>總調光</translation>
    </message>
</context>
<context>
    <name>CEffectsWnd</name>
    <message>
        <source>CEffectsWnd</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CFirmwareVersionDlg</name>
    <message>
        <source>Glim Deck 512 / 1024 ; Ref : GD512 / GD1024 (No SA mode, No buttons, No IR LED)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Glim Deck 512 SA / 1024 ; Ref : GD512 / GD1024 (132 SA + IR LED, No button)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Glim Deck Stand Alone 512 ; Ref : GDSA512 / GDSA1024 (Buttons + LED Display)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CFixturesView</name>
    <message>
        <source>%1 - #%2
@ : %3 - %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Matrix #%1 [%2 x %3]
%4</source>
        <translation>矩陣 #%1 [%2 x %3]
%4</translation>
    </message>
</context>
<context>
    <name>CGDSplashScreen</name>
    <message>
        <source>%1
%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CGeneralPage</name>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CGetNiDlg</name>
    <message>
        <source> :</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CGoboTab</name>
    <message>
        <source>Generic</source>
        <translation>通用</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>經典</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>顏色</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>濾鏡</translation>
    </message>
    <message>
        <source>Glass</source>
        <translation>玻璃</translation>
    </message>
</context>
<context>
    <name>CGradientCtrl</name>
    <message>
        <source>%1h %2m %3s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1h %2m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1h %2s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1m %2s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CGradientEffectWnd</name>
    <message>
        <source>Int.</source>
        <translation>強度</translation>
    </message>
</context>
<context>
    <name>CLiveButtonsWnd</name>
    <message>
        <source>oo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CLivePage</name>
    <message>
        <source> :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images</source>
        <translation>圖片</translation>
    </message>
    <message>
        <source>Images (*.jpg *.bmp *.png)</source>
        <translation>圖片 (*.jpg *.bmp *.png)</translation>
    </message>
    <message>
        <source> (%1 x %2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CLiveWnd</name>
    <message>
        <source>Live Board</source>
        <translation>現場控台</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>密碼：</translation>
    </message>
    <message>
        <source>password</source>
        <translation>密碼</translation>
    </message>
</context>
<context>
    <name>CMatrixDimDlg</name>
    <message>
        <source>x</source>
        <translation>x</translation>
    </message>
    <message>
        <source>%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CMatrixDlg</name>
    <message>
        <source>2D Preview</source>
        <translation>2D 預覽</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>順序</translation>
    </message>
</context>
<context>
    <name>CMatrixEffectWnd</name>
    <message>
        <source> 2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CMatrixWnd</name>
    <message>
        <source>#%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>@%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CMediaEffectWnd</name>
    <message>
        <source>Open media</source>
        <translation>開啟媒體</translation>
    </message>
    <message>
        <source>Media files (*.jpg *.bmp *.png *.gif *.avi)</source>
        <translation>媒體檔案 (*.jpg *.bmp *.png *.gif *.avi)</translation>
    </message>
</context>
<context>
    <name>CMidiPage</name>
    <message>
        <source> :</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>COptionsDlg</name>
    <message>
        <source>Art-Net</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CPatchTab</name>
    <message>
        <source> :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>#%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>.vxp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import profile</source>
        <translation>匯入設定檔</translation>
    </message>
    <message>
        <source>Profiles (*.vxp *.zir)</source>
        <translation>設定檔 (*.vxp *.zir)</translation>
    </message>
    <message>
        <source>%1 already exists, do you want to overwrite it?</source>
        <translation>%1 已存在，是否覆寫？</translation>
    </message>
    <message>
        <source>%1 could not be copied.</source>
        <translation>無法複製 %1。</translation>
    </message>
    <message>
        <source>There are different types of selected profiles</source>
        <translation>所選設定檔的類型不同</translation>
    </message>
    <message>
        <source>Update profile(s)</source>
        <translation>更新設定檔</translation>
    </message>
    <message>
        <source>The number of channels doesn&apos;t match with the selected profiles</source>
        <translation>通道數與所選設定檔不符</translation>
    </message>
</context>
<context>
    <name>CPictureEffectWnd</name>
    <message>
        <source> / </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Int.</source>
        <translation>強度</translation>
    </message>
    <message>
        <source>Sat.</source>
        <translation>飽和度</translation>
    </message>
</context>
<context>
    <name>CPresetModeCtrl</name>
    <message>
        <source>on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>on / off</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CPresetsWnd</name>
    <message>
        <source>CPresetsWnd</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CProfileChannelCtrl</name>
    <message>
        <source>16 Bits</source>
        <translation>16 位元</translation>
    </message>
</context>
<context>
    <name>CProgramsWnd</name>
    <message>
        <source>CProgramsWnd</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CRecordListWnd</name>
    <message>
        <source> %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSaButtons</name>
    <message>
        <source>%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSaTimeLine</name>
    <message>
        <source>Current date</source>
        <translation>目前日期</translation>
    </message>
</context>
<context>
    <name>CSceneKeyDlg</name>
    <message>
        <source>%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images</source>
        <translation>圖片</translation>
    </message>
    <message>
        <source>Images (*.jpg *.bmp *.png)</source>
        <translation>圖片 (*.jpg *.bmp *.png)</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>聲音</translation>
    </message>
    <message>
        <source>Sound file (*.wav *.mp3)</source>
        <translation>聲音檔案 (*.wav *.mp3)</translation>
    </message>
</context>
<context>
    <name>CScenesWnd</name>
    <message>
        <source>CScenesWnd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSelPresetsWnd</name>
    <message>
        <source>Dimmer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSelUniverseCtrl</name>
    <message>
        <source>#%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSliderModeCtrl</name>
    <message>
        <source>on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>off</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CStandAloneWnd</name>
    <message>
        <source>Master</source>
        <translation>主機</translation>
    </message>
    <message>
        <source>Slave</source>
        <translation>從機</translation>
    </message>
    <message>
        <source>DMX 1 Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DMX 1 Out / DMX 2 Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DMX 1 Out / DMX 2 In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough memory to write the entire show</source>
        <translation>記憶體不足，無法寫入整個演出</translation>
    </message>
</context>
<context>
    <name>CStepsWnd</name>
    <message>
        <source>CStepsWnd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (CTRL + &apos;M&apos;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (&apos;Delete&apos;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (CTRL + &apos;X&apos;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (CTRL + &apos;C&apos;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (CTRL + &apos;V&apos;)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CTextEffectWnd</name>
    <message>
        <source> :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> / </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Int.</source>
        <translation>強度</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字型</translation>
    </message>
</context>
<context>
    <name>CTimeScaleCtrl</name>
    <message>
        <source>%1 %2 %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1m %2s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1h %2s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1h %2m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1h %2m %3s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CTimeStepDlg</name>
    <message>
        <source>:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CViewOptionsDlg</name>
    <message>
        <source>Images</source>
        <translation>圖片</translation>
    </message>
    <message>
        <source>Images (*.jpg *.bmp *.png)</source>
        <translation>圖片 (*.jpg *.bmp *.png)</translation>
    </message>
</context>
<context>
    <name>GDProject</name>
    <message>
        <source>Loading...</source>
        <translation>正在載入...</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1:
%2</source>
        <translation>無法將設定儲存至 %1：
%2</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>新增(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>開啟(&amp;O)...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>儲存(&amp;S)</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>另存新檔(&amp;A)...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>列印...</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>預覽列印</translation>
    </message>
    <message>
        <source>Save Patch</source>
        <translation>儲存配接</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>更新(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>關閉(&amp;C)</translation>
    </message>
    <message>
        <source>Ctrl+W</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DMX Levels</source>
        <translation>DMX 電平</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>現場</translation>
    </message>
    <message>
        <source>Stand alone</source>
        <translation>獨立模式</translation>
    </message>
    <message>
        <source>Start SmartPhone Server</source>
        <translation>啟動智慧型手機伺服器</translation>
    </message>
    <message>
        <source>Show IP</source>
        <translation>顯示 IP</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>選項</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>關於(&amp;A)</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>快速鍵</translation>
    </message>
    <message>
        <source>Manual %1</source>
        <translation>手冊 %1</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>檔案(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>工具(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>說明(&amp;H)</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>工具列</translation>
    </message>
    <message>
        <source>Undefined...</source>
        <translation>未定義...</translation>
    </message>
    <message>
        <source>project%1.vx2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening project &apos;%1&apos;...</source>
        <translation>正在開啟專案「%1」...</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open project</source>
        <translation>開啟專案</translation>
    </message>
    <message>
        <source>Projects (*.vx1 *.vx2 *.gds)</source>
        <translation>專案 (*.vx1 *.vx2 *.gds)</translation>
    </message>
    <message>
        <source>Save project</source>
        <translation>儲存專案</translation>
    </message>
    <message>
        <source>Projects (*.vx2)</source>
        <translation>專案 (*.vx2)</translation>
    </message>
    <message>
        <source>Saving project &apos;%1&apos;...</source>
        <translation>正在儲存專案「%1」...</translation>
    </message>
    <message>
        <source>The project could not be saved to %1:
%2</source>
        <translation>無法將專案儲存至 %1：
%2</translation>
    </message>
    <message>
        <source>No connected Device.</source>
        <translation>沒有已連接的裝置。</translation>
    </message>
    <message>
        <source>Device(s) open :</source>
        <translation>已開啟的裝置：</translation>
    </message>
    <message>
        <source>Opening Device(s)...</source>
        <translation>正在開啟裝置...</translation>
    </message>
    <message>
        <source>No Network Interface detected.
</source>
        <translation>未偵測到網路介面。
</translation>
    </message>
    <message>
        <source>SA Scene</source>
        <translation>SA 場景</translation>
    </message>
    <message>
        <source>Network Config</source>
        <translation>網路設定</translation>
    </message>
    <message>
        <source>Writting Network Config Failed</source>
        <translation>寫入網路設定失敗</translation>
    </message>
    <message>
        <source>DMX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Period :</source>
        <translation>週期：</translation>
    </message>
    <message>
        <source>Fr/</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>De/</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Du/</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Es/</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It/</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Br/</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cz/</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cn/</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kr/</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jp/</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>En/</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> cn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> kr</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> jp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>.pdf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PATCH</source>
        <translation>配接</translation>
    </message>
    <message>
        <source>PATCH (%1)</source>
        <translation>配接 (%1)</translation>
    </message>
    <message>
        <source>#</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>位址</translation>
    </message>
    <message>
        <source>Nb chan.</source>
        <translation>通道數</translation>
    </message>
    <message>
        <source>Universe</source>
        <translation>域</translation>
    </message>
    <message>
        <source>%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Projects/%1Patch.txt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>文字檔 (*.txt)</translation>
    </message>
    <message>
        <source>PATCH (%1)


</source>
        <translation>配接 (%1)


</translation>
    </message>
    <message>
        <source>Id - Name : Start address / Nb channels / DMX Universe :
</source>
        <translation>編號 - 名稱：起始位址 / 通道數 / DMX 域：
</translation>
    </message>
    <message>
        <source>------------------------------------------------------

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>#%1 - %2 : %3 / %4 / %5
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 could not be written:
%2</source>
        <translation>無法寫入檔案 %1：
%2</translation>
    </message>
    <message>
        <source>Software update is not configured (UpdateHost and UpdatePublicKey in DeviceIo.ini).</source>
        <translation>未設定軟體更新（DeviceIo.ini 中的 UpdateHost 與 UpdatePublicKey）。</translation>
    </message>
    <message>
        <source>The downloaded installer could not be verified; it was not started.</source>
        <translation>無法驗證下載的安裝程式，未啟動。</translation>
    </message>
    <message>
        <source>The installer could not be started: %1</source>
        <translation>無法啟動安裝程式：%1</translation>
    </message>
    <message>
        <source>%1 (%2 #%3)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QNativeSocketEngine</name>
    <message>
        <source>The address is not available</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
