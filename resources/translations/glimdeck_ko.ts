<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distributed without any warranty. See the LICENSE file for the terms of use.</source>
        <translation>어떠한 보증도 없이 배포됩니다. 사용 조건은 LICENSE 파일을 참조하십시오.</translation>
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
        <translation>프로필 열기</translation>
    </message>
    <message>
        <source>Profiles (*.vxp *.zir)</source>
        <translation>프로필 (*.vxp *.zir)</translation>
    </message>
    <message>
        <source>Save profile</source>
        <translation>프로필 저장</translation>
    </message>
    <message>
        <source>Profiles (*.vxp)</source>
        <translation>프로필 (*.vxp)</translation>
    </message>
</context>
<context>
    <name>CArtNetPage</name>
    <message>
        <source>Network Interface :</source>
        <translation>네트워크 인터페이스:</translation>
    </message>
    <message>
        <source>IP :</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>SubNet :</source>
        <translation>서브넷:</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>포트</translation>
    </message>
    <message>
        <source>Port :</source>
        <translation>포트:</translation>
    </message>
    <message>
        <source>Port Universe :</source>
        <translation>포트 유니버스:</translation>
    </message>
    <message>
        <source>DMX Universe :</source>
        <translation>DMX 유니버스:</translation>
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
        <translation>자동</translation>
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
        <translation>채널</translation>
    </message>
    <message>
        <source>All</source>
        <translation>전체</translation>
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
        <translation>강도</translation>
    </message>
</context>
<context>
    <name>CColorsList</name>
    <message>
        <source>Color</source>
        <translation>색상</translation>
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
        <translation>DeviceIo.ini 에 유효한 DeviceKey(16진수 32자리)가 없습니다: DMX 인터페이스를 사용할 수 없습니다.</translation>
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
        <translation>마스터 디머</translation>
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
        <translation>매트릭스 #%1 [%2 x %3]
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
        <translation>일반</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>클래식</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>색상</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>필터</translation>
    </message>
    <message>
        <source>Glass</source>
        <translation>유리</translation>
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
        <translation>강도</translation>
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
        <translation>이미지</translation>
    </message>
    <message>
        <source>Images (*.jpg *.bmp *.png)</source>
        <translation>이미지 (*.jpg *.bmp *.png)</translation>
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
        <translation>라이브 보드</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>암호:</translation>
    </message>
    <message>
        <source>password</source>
        <translation>암호</translation>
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
        <translation>2D 미리 보기</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>순서</translation>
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
        <translation>미디어 열기</translation>
    </message>
    <message>
        <source>Media files (*.jpg *.bmp *.png *.gif *.avi)</source>
        <translation>미디어 파일 (*.jpg *.bmp *.png *.gif *.avi)</translation>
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
        <translation>프로필 가져오기</translation>
    </message>
    <message>
        <source>Profiles (*.vxp *.zir)</source>
        <translation>프로필 (*.vxp *.zir)</translation>
    </message>
    <message>
        <source>%1 already exists, do you want to overwrite it?</source>
        <translation>%1 이(가) 이미 있습니다. 덮어쓰시겠습니까?</translation>
    </message>
    <message>
        <source>%1 could not be copied.</source>
        <translation>%1 을(를) 복사할 수 없습니다.</translation>
    </message>
    <message>
        <source>There are different types of selected profiles</source>
        <translation>선택한 프로필의 종류가 서로 다릅니다</translation>
    </message>
    <message>
        <source>Update profile(s)</source>
        <translation>프로필 업데이트</translation>
    </message>
    <message>
        <source>The number of channels doesn&apos;t match with the selected profiles</source>
        <translation>채널 수가 선택한 프로필과 맞지 않습니다</translation>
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
        <translation>강도</translation>
    </message>
    <message>
        <source>Sat.</source>
        <translation>채도</translation>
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
        <translation>16비트</translation>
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
        <translation>현재 날짜</translation>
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
        <translation>이미지</translation>
    </message>
    <message>
        <source>Images (*.jpg *.bmp *.png)</source>
        <translation>이미지 (*.jpg *.bmp *.png)</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>사운드</translation>
    </message>
    <message>
        <source>Sound file (*.wav *.mp3)</source>
        <translation>사운드 파일 (*.wav *.mp3)</translation>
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
        <translation>마스터</translation>
    </message>
    <message>
        <source>Slave</source>
        <translation>슬레이브</translation>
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
        <translation>쇼 전체를 쓰기에 메모리가 부족합니다</translation>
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
        <translation>강도</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>글꼴</translation>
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
        <translation>이미지</translation>
    </message>
    <message>
        <source>Images (*.jpg *.bmp *.png)</source>
        <translation>이미지 (*.jpg *.bmp *.png)</translation>
    </message>
</context>
<context>
    <name>GDProject</name>
    <message>
        <source>Loading...</source>
        <translation>불러오는 중...</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1:
%2</source>
        <translation>설정을 %1 에 저장할 수 없습니다:
%2</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>새로 만들기(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>열기(&amp;O)...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>저장(&amp;S)</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>다른 이름으로 저장(&amp;A)...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>인쇄...</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>인쇄 미리 보기</translation>
    </message>
    <message>
        <source>Save Patch</source>
        <translation>패치 저장</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>업데이트(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>닫기(&amp;C)</translation>
    </message>
    <message>
        <source>Ctrl+W</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DMX Levels</source>
        <translation>DMX 레벨</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>라이브</translation>
    </message>
    <message>
        <source>Stand alone</source>
        <translation>독립 실행</translation>
    </message>
    <message>
        <source>Start SmartPhone Server</source>
        <translation>스마트폰 서버 시작</translation>
    </message>
    <message>
        <source>Show IP</source>
        <translation>IP 표시</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>옵션</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>정보(&amp;A)</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>바로 가기 키</translation>
    </message>
    <message>
        <source>Manual %1</source>
        <translation>설명서 %1</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>파일(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>도구(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>도움말(&amp;H)</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>도구 모음</translation>
    </message>
    <message>
        <source>Undefined...</source>
        <translation>정의되지 않음...</translation>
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
        <translation>프로젝트 &apos;%1&apos; 여는 중...</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open project</source>
        <translation>프로젝트 열기</translation>
    </message>
    <message>
        <source>Projects (*.vx1 *.vx2 *.gds)</source>
        <translation>프로젝트 (*.vx1 *.vx2 *.gds)</translation>
    </message>
    <message>
        <source>Save project</source>
        <translation>프로젝트 저장</translation>
    </message>
    <message>
        <source>Projects (*.vx2)</source>
        <translation>프로젝트 (*.vx2)</translation>
    </message>
    <message>
        <source>Saving project &apos;%1&apos;...</source>
        <translation>프로젝트 &apos;%1&apos; 저장 중...</translation>
    </message>
    <message>
        <source>The project could not be saved to %1:
%2</source>
        <translation>프로젝트를 %1 에 저장할 수 없습니다:
%2</translation>
    </message>
    <message>
        <source>No connected Device.</source>
        <translation>연결된 장치가 없습니다.</translation>
    </message>
    <message>
        <source>Device(s) open :</source>
        <translation>열린 장치:</translation>
    </message>
    <message>
        <source>Opening Device(s)...</source>
        <translation>장치를 여는 중...</translation>
    </message>
    <message>
        <source>No Network Interface detected.
</source>
        <translation>네트워크 인터페이스가 감지되지 않았습니다.
</translation>
    </message>
    <message>
        <source>SA Scene</source>
        <translation>SA 장면</translation>
    </message>
    <message>
        <source>Network Config</source>
        <translation>네트워크 구성</translation>
    </message>
    <message>
        <source>Writting Network Config Failed</source>
        <translation>네트워크 구성을 쓰지 못했습니다</translation>
    </message>
    <message>
        <source>DMX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Period :</source>
        <translation>주기:</translation>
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
        <translation>패치</translation>
    </message>
    <message>
        <source>PATCH (%1)</source>
        <translation>패치 (%1)</translation>
    </message>
    <message>
        <source>#</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>주소</translation>
    </message>
    <message>
        <source>Nb chan.</source>
        <translation>채널 수</translation>
    </message>
    <message>
        <source>Universe</source>
        <translation>유니버스</translation>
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
        <translation>텍스트 파일 (*.txt)</translation>
    </message>
    <message>
        <source>PATCH (%1)


</source>
        <translation>패치 (%1)


</translation>
    </message>
    <message>
        <source>Id - Name : Start address / Nb channels / DMX Universe :
</source>
        <translation>ID - 이름: 시작 주소 / 채널 수 / DMX 유니버스:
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
        <translation>파일 %1 을(를) 쓸 수 없습니다:
%2</translation>
    </message>
    <message>
        <source>Software update is not configured (UpdateHost and UpdatePublicKey in DeviceIo.ini).</source>
        <translation>소프트웨어 업데이트가 구성되지 않았습니다(DeviceIo.ini의 UpdateHost 및 UpdatePublicKey).</translation>
    </message>
    <message>
        <source>The downloaded installer could not be verified; it was not started.</source>
        <translation>다운로드한 설치 프로그램을 확인할 수 없어 시작하지 않았습니다.</translation>
    </message>
    <message>
        <source>The installer could not be started: %1</source>
        <translation>설치 프로그램을 시작할 수 없습니다: %1</translation>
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
