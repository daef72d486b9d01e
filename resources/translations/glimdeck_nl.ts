<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distributed without any warranty. See the LICENSE file for the terms of use.</source>
        <translation>Verspreid zonder enige garantie. Zie het bestand LICENSE voor de gebruiksvoorwaarden.</translation>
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
        <translation>Profiel openen</translation>
    </message>
    <message>
        <source>Profiles (*.vxp *.zir)</source>
        <translation>Profielen (*.vxp *.zir)</translation>
    </message>
    <message>
        <source>Save profile</source>
        <translation>Profiel opslaan</translation>
    </message>
    <message>
        <source>Profiles (*.vxp)</source>
        <translation>Profielen (*.vxp)</translation>
    </message>
</context>
<context>
    <name>CArtNetPage</name>
    <message>
        <source>Network Interface :</source>
        <translation>Netwerkinterface:</translation>
    </message>
    <message>
        <source>IP :</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>SubNet :</source>
        <translation>Subnet:</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Poort</translation>
    </message>
    <message>
        <source>Port :</source>
        <translation>Poort:</translation>
    </message>
    <message>
        <source>Port Universe :</source>
        <translation>Poortuniversum:</translation>
    </message>
    <message>
        <source>DMX Universe :</source>
        <translation>DMX-universum:</translation>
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
        <translation>Automatisch</translation>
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
        <translation>Kanalen</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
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
        <translation>Int.</translation>
    </message>
</context>
<context>
    <name>CColorsList</name>
    <message>
        <source>Color</source>
        <translation>Kleur</translation>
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
        <translation>DeviceIo.ini heeft geen geldige DeviceKey (32 hexadecimale cijfers): de DMX-interfaces kunnen niet worden gebruikt.</translation>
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
        <translation>Master-dim.</translation>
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
        <translation>Matrix #%1 [%2 x %3]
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
        <translation>Generiek</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Klassiek</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Kleur</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Glass</source>
        <translation>Glas</translation>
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
        <translation>Int.</translation>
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
        <translation>Afbeeldingen</translation>
    </message>
    <message>
        <source>Images (*.jpg *.bmp *.png)</source>
        <translation>Afbeeldingen (*.jpg *.bmp *.png)</translation>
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
        <translation>Live-bord</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Wachtwoord:</translation>
    </message>
    <message>
        <source>password</source>
        <translation>wachtwoord</translation>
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
        <translation>2D-voorbeeld</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Volgorde</translation>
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
        <translation>Media openen</translation>
    </message>
    <message>
        <source>Media files (*.jpg *.bmp *.png *.gif *.avi)</source>
        <translation>Mediabestanden (*.jpg *.bmp *.png *.gif *.avi)</translation>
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
        <translation>Profiel importeren</translation>
    </message>
    <message>
        <source>Profiles (*.vxp *.zir)</source>
        <translation>Profielen (*.vxp *.zir)</translation>
    </message>
    <message>
        <source>%1 already exists, do you want to overwrite it?</source>
        <translation>%1 bestaat al, wilt u het overschrijven?</translation>
    </message>
    <message>
        <source>%1 could not be copied.</source>
        <translation>%1 kon niet worden gekopieerd.</translation>
    </message>
    <message>
        <source>There are different types of selected profiles</source>
        <translation>De gekozen profielen zijn van verschillende soorten</translation>
    </message>
    <message>
        <source>Update profile(s)</source>
        <translation>Profiel(en) bijwerken</translation>
    </message>
    <message>
        <source>The number of channels doesn&apos;t match with the selected profiles</source>
        <translation>Het aantal kanalen komt niet overeen met de gekozen profielen</translation>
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
        <translation>Int.</translation>
    </message>
    <message>
        <source>Sat.</source>
        <translation>Verz.</translation>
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
        <translation>16 bits</translation>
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
        <translation>Huidige datum</translation>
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
        <translation>Afbeeldingen</translation>
    </message>
    <message>
        <source>Images (*.jpg *.bmp *.png)</source>
        <translation>Afbeeldingen (*.jpg *.bmp *.png)</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Geluid</translation>
    </message>
    <message>
        <source>Sound file (*.wav *.mp3)</source>
        <translation>Geluidsbestand (*.wav *.mp3)</translation>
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
        <translation>Master</translation>
    </message>
    <message>
        <source>Slave</source>
        <translation>Slave</translation>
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
        <translation>Onvoldoende geheugen om de hele show te schrijven</translation>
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
        <translation>Int.</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Lettertype</translation>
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
        <translation>Afbeeldingen</translation>
    </message>
    <message>
        <source>Images (*.jpg *.bmp *.png)</source>
        <translation>Afbeeldingen (*.jpg *.bmp *.png)</translation>
    </message>
</context>
<context>
    <name>GDProject</name>
    <message>
        <source>Loading...</source>
        <translation>Laden...</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1:
%2</source>
        <translation>De instellingen konden niet worden opgeslagen in %1:
%2</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nieuw</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Openen...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>Op&amp;slaan</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Opslaan &amp;als...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Afdrukken...</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Afdrukvoorbeeld</translation>
    </message>
    <message>
        <source>Save Patch</source>
        <translation>Patch opslaan</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>&amp;Bijwerken</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Sluiten</translation>
    </message>
    <message>
        <source>Ctrl+W</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DMX Levels</source>
        <translation>DMX-niveaus</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>Stand alone</source>
        <translation>Stand-alone</translation>
    </message>
    <message>
        <source>Start SmartPhone Server</source>
        <translation>Smartphoneserver starten</translation>
    </message>
    <message>
        <source>Show IP</source>
        <translation>IP tonen</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opties</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Over</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Sneltoetsen</translation>
    </message>
    <message>
        <source>Manual %1</source>
        <translation>Handleiding %1</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Bestand</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Extra</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Werkbalk</translation>
    </message>
    <message>
        <source>Undefined...</source>
        <translation>Niet gedefinieerd...</translation>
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
        <translation>Project &apos;%1&apos; openen...</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open project</source>
        <translation>Project openen</translation>
    </message>
    <message>
        <source>Projects (*.vx1 *.vx2 *.gds)</source>
        <translation>Projecten (*.vx1 *.vx2 *.gds)</translation>
    </message>
    <message>
        <source>Save project</source>
        <translation>Project opslaan</translation>
    </message>
    <message>
        <source>Projects (*.vx2)</source>
        <translation>Projecten (*.vx2)</translation>
    </message>
    <message>
        <source>Saving project &apos;%1&apos;...</source>
        <translation>Project &apos;%1&apos; opslaan...</translation>
    </message>
    <message>
        <source>The project could not be saved to %1:
%2</source>
        <translation>Het project kon niet worden opgeslagen in %1:
%2</translation>
    </message>
    <message>
        <source>No connected Device.</source>
        <translation>Geen apparaat aangesloten.</translation>
    </message>
    <message>
        <source>Device(s) open :</source>
        <translation>Geopende apparaten:</translation>
    </message>
    <message>
        <source>Opening Device(s)...</source>
        <translation>Apparaten openen...</translation>
    </message>
    <message>
        <source>No Network Interface detected.
</source>
        <translation>Geen netwerkinterface gevonden.
</translation>
    </message>
    <message>
        <source>SA Scene</source>
        <translation>SA-scène</translation>
    </message>
    <message>
        <source>Network Config</source>
        <translation>Netwerkconfiguratie</translation>
    </message>
    <message>
        <source>Writting Network Config Failed</source>
        <translation>Schrijven van netwerkconfiguratie mislukt</translation>
    </message>
    <message>
        <source>DMX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Period :</source>
        <translation>Periode:</translation>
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
        <translation>PATCH</translation>
    </message>
    <message>
        <source>PATCH (%1)</source>
        <translation>PATCH (%1)</translation>
    </message>
    <message>
        <source>#</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Naam</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adres</translation>
    </message>
    <message>
        <source>Nb chan.</source>
        <translation>Aant. kan.</translation>
    </message>
    <message>
        <source>Universe</source>
        <translation>Universum</translation>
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
        <translation>Tekstbestanden (*.txt)</translation>
    </message>
    <message>
        <source>PATCH (%1)


</source>
        <translation>PATCH (%1)


</translation>
    </message>
    <message>
        <source>Id - Name : Start address / Nb channels / DMX Universe :
</source>
        <translation>Id - Naam: Startadres / Aantal kanalen / DMX-universum:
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
        <translation>Het bestand %1 kon niet worden geschreven:
%2</translation>
    </message>
    <message>
        <source>Software update is not configured (UpdateHost and UpdatePublicKey in DeviceIo.ini).</source>
        <translation>Software-update is niet ingesteld (UpdateHost en UpdatePublicKey in DeviceIo.ini).</translation>
    </message>
    <message>
        <source>The downloaded installer could not be verified; it was not started.</source>
        <translation>Het gedownloade installatieprogramma kon niet worden gecontroleerd; het is niet gestart.</translation>
    </message>
    <message>
        <source>The installer could not be started: %1</source>
        <translation>Het installatieprogramma kon niet worden gestart: %1</translation>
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
