<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distributed without any warranty. See the LICENSE file for the terms of use.</source>
        <translation>Distribué sans aucune garantie. Voir le fichier LICENSE pour les conditions d&apos;utilisation.</translation>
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
        <translation>Ouvrir un profil</translation>
    </message>
    <message>
        <source>Profiles (*.vxp *.zir)</source>
        <translation>Profils (*.vxp *.zir)</translation>
    </message>
    <message>
        <source>Save profile</source>
        <translation>Enregistrer le profil</translation>
    </message>
    <message>
        <source>Profiles (*.vxp)</source>
        <translation>Profils (*.vxp)</translation>
    </message>
</context>
<context>
    <name>CArtNetPage</name>
    <message>
        <source>Network Interface :</source>
        <translation>Interface réseau :</translation>
    </message>
    <message>
        <source>IP :</source>
        <translation>IP :</translation>
    </message>
    <message>
        <source>SubNet :</source>
        <translation>Sous-réseau :</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Port :</source>
        <translation>Port :</translation>
    </message>
    <message>
        <source>Port Universe :</source>
        <translation>Univers du port :</translation>
    </message>
    <message>
        <source>DMX Universe :</source>
        <translation>Univers DMX :</translation>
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
        <translation>Auto</translation>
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
        <translation>Canaux</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tous</translation>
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
        <translation>Couleur</translation>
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
        <translation>DeviceIo.ini n&apos;a pas de DeviceKey valide (32 chiffres hexadécimaux) : les interfaces DMX ne peuvent pas être utilisées.</translation>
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
        <translation>Dim. maître</translation>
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
        <translation>Matrice #%1 [%2 x %3]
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
        <translation>Générique</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Classique</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtre</translation>
    </message>
    <message>
        <source>Glass</source>
        <translation>Verre</translation>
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
        <translation>Images</translation>
    </message>
    <message>
        <source>Images (*.jpg *.bmp *.png)</source>
        <translation>Images (*.jpg *.bmp *.png)</translation>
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
        <translation>Pupitre Live</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe :</translation>
    </message>
    <message>
        <source>password</source>
        <translation>mot de passe</translation>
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
        <translation>Aperçu 2D</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Ordre</translation>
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
        <translation>Ouvrir un média</translation>
    </message>
    <message>
        <source>Media files (*.jpg *.bmp *.png *.gif *.avi)</source>
        <translation>Fichiers média (*.jpg *.bmp *.png *.gif *.avi)</translation>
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
        <translation>Importer un profil</translation>
    </message>
    <message>
        <source>Profiles (*.vxp *.zir)</source>
        <translation>Profils (*.vxp *.zir)</translation>
    </message>
    <message>
        <source>%1 already exists, do you want to overwrite it?</source>
        <translation>%1 existe déjà, voulez-vous le remplacer ?</translation>
    </message>
    <message>
        <source>%1 could not be copied.</source>
        <translation>%1 n&apos;a pas pu être copié.</translation>
    </message>
    <message>
        <source>There are different types of selected profiles</source>
        <translation>Les profils sélectionnés sont de types différents</translation>
    </message>
    <message>
        <source>Update profile(s)</source>
        <translation>Mettre à jour le(s) profil(s)</translation>
    </message>
    <message>
        <source>The number of channels doesn&apos;t match with the selected profiles</source>
        <translation>Le nombre de canaux ne correspond pas aux profils sélectionnés</translation>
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
        <translation>Sat.</translation>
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
        <translation>Date actuelle</translation>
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
        <translation>Images</translation>
    </message>
    <message>
        <source>Images (*.jpg *.bmp *.png)</source>
        <translation>Images (*.jpg *.bmp *.png)</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Son</translation>
    </message>
    <message>
        <source>Sound file (*.wav *.mp3)</source>
        <translation>Fichier son (*.wav *.mp3)</translation>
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
        <translation>Maître</translation>
    </message>
    <message>
        <source>Slave</source>
        <translation>Esclave</translation>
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
        <translation>Mémoire insuffisante pour écrire tout le spectacle</translation>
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
        <translation>Police</translation>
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
        <translation>Images</translation>
    </message>
    <message>
        <source>Images (*.jpg *.bmp *.png)</source>
        <translation>Images (*.jpg *.bmp *.png)</translation>
    </message>
</context>
<context>
    <name>GDProject</name>
    <message>
        <source>Loading...</source>
        <translation>Chargement...</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1:
%2</source>
        <translation>Les réglages n&apos;ont pas pu être enregistrés dans %1 :
%2</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nouveau</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Ouvrir...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Enregistrer &amp;sous...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Imprimer...</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Aperçu avant impression</translation>
    </message>
    <message>
        <source>Save Patch</source>
        <translation>Enregistrer le patch</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>&amp;Mise à jour</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Ctrl+W</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DMX Levels</source>
        <translation>Niveaux DMX</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>Stand alone</source>
        <translation>Autonome</translation>
    </message>
    <message>
        <source>Start SmartPhone Server</source>
        <translation>Démarrer le serveur smartphone</translation>
    </message>
    <message>
        <source>Show IP</source>
        <translation>Afficher l&apos;IP</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Raccourcis</translation>
    </message>
    <message>
        <source>Manual %1</source>
        <translation>Manuel %1</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Outils</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Barre d&apos;outils</translation>
    </message>
    <message>
        <source>Undefined...</source>
        <translation>Indéfini...</translation>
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
        <translation>Ouverture du projet &apos;%1&apos;...</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open project</source>
        <translation>Ouvrir un projet</translation>
    </message>
    <message>
        <source>Projects (*.vx1 *.vx2 *.gds)</source>
        <translation>Projets (*.vx1 *.vx2 *.gds)</translation>
    </message>
    <message>
        <source>Save project</source>
        <translation>Enregistrer le projet</translation>
    </message>
    <message>
        <source>Projects (*.vx2)</source>
        <translation>Projets (*.vx2)</translation>
    </message>
    <message>
        <source>Saving project &apos;%1&apos;...</source>
        <translation>Enregistrement du projet &apos;%1&apos;...</translation>
    </message>
    <message>
        <source>The project could not be saved to %1:
%2</source>
        <translation>Le projet n&apos;a pas pu être enregistré dans %1 :
%2</translation>
    </message>
    <message>
        <source>No connected Device.</source>
        <translation>Aucune interface connectée.</translation>
    </message>
    <message>
        <source>Device(s) open :</source>
        <translation>Interface(s) ouverte(s) :</translation>
    </message>
    <message>
        <source>Opening Device(s)...</source>
        <translation>Ouverture des interfaces...</translation>
    </message>
    <message>
        <source>No Network Interface detected.
</source>
        <translation>Aucune interface réseau détectée.
</translation>
    </message>
    <message>
        <source>SA Scene</source>
        <translation>Scène SA</translation>
    </message>
    <message>
        <source>Network Config</source>
        <translation>Configuration réseau</translation>
    </message>
    <message>
        <source>Writting Network Config Failed</source>
        <translation>Échec de l&apos;écriture de la configuration réseau</translation>
    </message>
    <message>
        <source>DMX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Period :</source>
        <translation>Période :</translation>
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
        <translation>Nom</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Nb chan.</source>
        <translation>Nb can.</translation>
    </message>
    <message>
        <source>Universe</source>
        <translation>Univers</translation>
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
        <translation>Fichiers texte (*.txt)</translation>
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
        <translation>Id - Nom : Adresse de départ / Nb canaux / Univers DMX :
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
        <translation>Le fichier %1 n&apos;a pas pu être écrit :
%2</translation>
    </message>
    <message>
        <source>Software update is not configured (UpdateHost and UpdatePublicKey in DeviceIo.ini).</source>
        <translation>La mise à jour du logiciel n&apos;est pas configurée (UpdateHost et UpdatePublicKey dans DeviceIo.ini).</translation>
    </message>
    <message>
        <source>The downloaded installer could not be verified; it was not started.</source>
        <translation>Le programme d&apos;installation téléchargé n&apos;a pas pu être vérifié ; il n&apos;a pas été lancé.</translation>
    </message>
    <message>
        <source>The installer could not be started: %1</source>
        <translation>Le programme d&apos;installation n&apos;a pas pu être lancé : %1</translation>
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
