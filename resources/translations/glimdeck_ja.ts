<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distributed without any warranty. See the LICENSE file for the terms of use.</source>
        <translation>無保証で配布されています。利用条件は LICENSE ファイルを参照してください。</translation>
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
        <translation>プロファイルを開く</translation>
    </message>
    <message>
        <source>Profiles (*.vxp *.zir)</source>
        <translation>プロファイル (*.vxp *.zir)</translation>
    </message>
    <message>
        <source>Save profile</source>
        <translation>プロファイルを保存</translation>
    </message>
    <message>
        <source>Profiles (*.vxp)</source>
        <translation>プロファイル (*.vxp)</translation>
    </message>
</context>
<context>
    <name>CArtNetPage</name>
    <message>
        <source>Network Interface :</source>
        <translation>ネットワークインターフェイス：</translation>
    </message>
    <message>
        <source>IP :</source>
        <translation>IP：</translation>
    </message>
    <message>
        <source>SubNet :</source>
        <translation>サブネット：</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>ポート</translation>
    </message>
    <message>
        <source>Port :</source>
        <translation>ポート：</translation>
    </message>
    <message>
        <source>Port Universe :</source>
        <translation>ポートユニバース：</translation>
    </message>
    <message>
        <source>DMX Universe :</source>
        <translation>DMX ユニバース：</translation>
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
        <translation>チャンネル</translation>
    </message>
    <message>
        <source>All</source>
        <translation>すべて</translation>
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
        <translation>カラー</translation>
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
        <translation>DeviceIo.ini に有効な DeviceKey（16 進数 32 桁）がありません。DMX インターフェイスは使用できません。</translation>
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
        <translation>マスター調光</translation>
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
        <translation>マトリクス #%1 [%2 x %3]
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
        <translation>汎用</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>クラシック</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>カラー</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>フィルター</translation>
    </message>
    <message>
        <source>Glass</source>
        <translation>ガラス</translation>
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
        <translation>画像</translation>
    </message>
    <message>
        <source>Images (*.jpg *.bmp *.png)</source>
        <translation>画像 (*.jpg *.bmp *.png)</translation>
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
        <translation>ライブボード</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>パスワード：</translation>
    </message>
    <message>
        <source>password</source>
        <translation>パスワード</translation>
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
        <translation>2D プレビュー</translation>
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
        <translation>メディアを開く</translation>
    </message>
    <message>
        <source>Media files (*.jpg *.bmp *.png *.gif *.avi)</source>
        <translation>メディアファイル (*.jpg *.bmp *.png *.gif *.avi)</translation>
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
        <translation>プロファイルのインポート</translation>
    </message>
    <message>
        <source>Profiles (*.vxp *.zir)</source>
        <translation>プロファイル (*.vxp *.zir)</translation>
    </message>
    <message>
        <source>%1 already exists, do you want to overwrite it?</source>
        <translation>%1 は既に存在します。上書きしますか？</translation>
    </message>
    <message>
        <source>%1 could not be copied.</source>
        <translation>%1 をコピーできませんでした。</translation>
    </message>
    <message>
        <source>There are different types of selected profiles</source>
        <translation>選択したプロファイルの種類が異なります</translation>
    </message>
    <message>
        <source>Update profile(s)</source>
        <translation>プロファイルを更新</translation>
    </message>
    <message>
        <source>The number of channels doesn&apos;t match with the selected profiles</source>
        <translation>チャンネル数が選択したプロファイルと一致しません</translation>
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
        <translation>彩度</translation>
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
        <translation>16 ビット</translation>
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
        <translation>現在の日付</translation>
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
        <translation>画像</translation>
    </message>
    <message>
        <source>Images (*.jpg *.bmp *.png)</source>
        <translation>画像 (*.jpg *.bmp *.png)</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>サウンド</translation>
    </message>
    <message>
        <source>Sound file (*.wav *.mp3)</source>
        <translation>サウンドファイル (*.wav *.mp3)</translation>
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
        <translation>マスター</translation>
    </message>
    <message>
        <source>Slave</source>
        <translation>スレーブ</translation>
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
        <translation>ショー全体を書き込むにはメモリが足りません</translation>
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
        <translation>フォント</translation>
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
        <translation>画像</translation>
    </message>
    <message>
        <source>Images (*.jpg *.bmp *.png)</source>
        <translation>画像 (*.jpg *.bmp *.png)</translation>
    </message>
</context>
<context>
    <name>GDProject</name>
    <message>
        <source>Loading...</source>
        <translation>読み込み中...</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1:
%2</source>
        <translation>設定を %1 に保存できませんでした：
%2</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>新規(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>開く(&amp;O)...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>名前を付けて保存(&amp;A)...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>印刷...</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>印刷プレビュー</translation>
    </message>
    <message>
        <source>Save Patch</source>
        <translation>パッチを保存</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>更新(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>閉じる(&amp;C)</translation>
    </message>
    <message>
        <source>Ctrl+W</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DMX Levels</source>
        <translation>DMX レベル</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>ライブ</translation>
    </message>
    <message>
        <source>Stand alone</source>
        <translation>スタンドアロン</translation>
    </message>
    <message>
        <source>Start SmartPhone Server</source>
        <translation>スマートフォンサーバーを開始</translation>
    </message>
    <message>
        <source>Show IP</source>
        <translation>IP を表示</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>オプション</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>バージョン情報(&amp;A)</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>ショートカット</translation>
    </message>
    <message>
        <source>Manual %1</source>
        <translation>マニュアル %1</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>ツール(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>ツールバー</translation>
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
        <translation>プロジェクト「%1」を開いています...</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open project</source>
        <translation>プロジェクトを開く</translation>
    </message>
    <message>
        <source>Projects (*.vx1 *.vx2 *.gds)</source>
        <translation>プロジェクト (*.vx1 *.vx2 *.gds)</translation>
    </message>
    <message>
        <source>Save project</source>
        <translation>プロジェクトを保存</translation>
    </message>
    <message>
        <source>Projects (*.vx2)</source>
        <translation>プロジェクト (*.vx2)</translation>
    </message>
    <message>
        <source>Saving project &apos;%1&apos;...</source>
        <translation>プロジェクト「%1」を保存しています...</translation>
    </message>
    <message>
        <source>The project could not be saved to %1:
%2</source>
        <translation>プロジェクトを %1 に保存できませんでした：
%2</translation>
    </message>
    <message>
        <source>No connected Device.</source>
        <translation>接続されたデバイスがありません。</translation>
    </message>
    <message>
        <source>Device(s) open :</source>
        <translation>開いているデバイス：</translation>
    </message>
    <message>
        <source>Opening Device(s)...</source>
        <translation>デバイスを開いています...</translation>
    </message>
    <message>
        <source>No Network Interface detected.
</source>
        <translation>ネットワークインターフェイスが見つかりません。
</translation>
    </message>
    <message>
        <source>SA Scene</source>
        <translation>SA シーン</translation>
    </message>
    <message>
        <source>Network Config</source>
        <translation>ネットワーク設定</translation>
    </message>
    <message>
        <source>Writting Network Config Failed</source>
        <translation>ネットワーク設定の書き込みに失敗しました</translation>
    </message>
    <message>
        <source>DMX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Period :</source>
        <translation>周期：</translation>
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
        <translation>パッチ</translation>
    </message>
    <message>
        <source>PATCH (%1)</source>
        <translation>パッチ (%1)</translation>
    </message>
    <message>
        <source>#</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>アドレス</translation>
    </message>
    <message>
        <source>Nb chan.</source>
        <translation>ch数</translation>
    </message>
    <message>
        <source>Universe</source>
        <translation>ユニバース</translation>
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
        <translation>テキストファイル (*.txt)</translation>
    </message>
    <message>
        <source>PATCH (%1)


</source>
        <translation>パッチ (%1)


</translation>
    </message>
    <message>
        <source>Id - Name : Start address / Nb channels / DMX Universe :
</source>
        <translation>ID - 名前：開始アドレス / チャンネル数 / DMX ユニバース：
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
        <translation>ファイル %1 を書き込めませんでした：
%2</translation>
    </message>
    <message>
        <source>Software update is not configured (UpdateHost and UpdatePublicKey in DeviceIo.ini).</source>
        <translation>ソフトウェア更新が設定されていません（DeviceIo.ini の UpdateHost と UpdatePublicKey）。</translation>
    </message>
    <message>
        <source>The downloaded installer could not be verified; it was not started.</source>
        <translation>ダウンロードしたインストーラーを検証できなかったため、起動しませんでした。</translation>
    </message>
    <message>
        <source>The installer could not be started: %1</source>
        <translation>インストーラーを起動できませんでした：%1</translation>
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
