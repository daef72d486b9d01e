#pragma once

#include <QDialog>

#include "widgets/panes/iscenekeydlg.h"

class CScene;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Edits what starts a scene or program (keyboard short-cut, MIDI trigger
// with learning) and how its live button looks and sounds. Nothing reaches
// the record before OK. While it runs, the list that opened it registers it
// with the main window, whose MIDI input then arrives in OnMidiInput.
class CSceneKeyDlg : public QDialog, public ISceneKeyDlg
{
    Q_OBJECT

public:
    CSceneKeyDlg(CScene *pItem, QWidget *pParent);

    QWidget *Widget() override { return this; }
    // kind 1 note (on or off), 2 controller, 3 program change.
    void OnMidiInput(int nKind, int nChannel, int nNumber, int nValue) override;

    int MidiType() const { return m_nMidiType; }
    QComboBox *ShortcutCombo() const { return m_pShortcut; }
    QRadioButton *RadioButton(int nType) const;
    QGroupBox *MidiGroup() const { return m_pMidiGroup; }
    QComboBox *ChannelCombo() const { return m_pChannel; }
    QComboBox *ValueCombo() const { return m_pValue; }
    QComboBox *MinCombo() const { return m_pMin; }
    QComboBox *MaxCombo() const { return m_pMax; }
    QCheckBox *AutoReleaseCheck() const { return m_pAutoRelease; }
    QCheckBox *DefaultPictureCheck() const { return m_pDefaultPicture; }
    QPushButton *PictureBrowseButton() const { return m_pPictureBrowse; }
    QLineEdit *PictureEdit() const { return m_pPicture; }
    // Scene only (null for a program).
    QCheckBox *PlaySoundCheck() const { return m_pPlaySound; }
    QPushButton *SoundBrowseButton() const { return m_pSoundBrowse; }
    QLineEdit *SoundEdit() const { return m_pSound; }
    // Program only (null for a scene).
    QCheckBox *ReleaseCheck() const { return m_pRelease; }

public slots:
    void OnShortCutChanged(int nIndex);
    void OnRadioNone();
    void OnRadioNote();
    void OnRadioCtrl();
    void OnRadioProg();
    void OnCheckDefaultButPic(int nState);
    void OnBrowseButtonPic();
    void OnCheckPlaySound(int nState);
    void OnBrowseSound();
    void OnOk();

protected:
    // Every key names the short-cut; Escape and Return included, so they
    // neither close nor accept the dialog.
    void keyPressEvent(QKeyEvent *pEvent) override;

private:
    // Loads the combos from the record's stored trigger for one type.
    void ApplyMidiType(int nType);
    void SelectShortcut(const QString &strName);

    CScene *m_pItem = nullptr;
    int m_nMidiType = 0;
    QComboBox *m_pShortcut = nullptr;
    QGroupBox *m_pMidiGroup = nullptr;
    QButtonGroup *m_pRadios = nullptr;
    QRadioButton *m_pNone = nullptr;
    QRadioButton *m_pNote = nullptr;
    QRadioButton *m_pCtrl = nullptr;
    QRadioButton *m_pProg = nullptr;
    QComboBox *m_pChannel = nullptr;
    QComboBox *m_pValue = nullptr;
    QComboBox *m_pMin = nullptr;
    QComboBox *m_pMax = nullptr;
    QCheckBox *m_pAutoRelease = nullptr;
    QCheckBox *m_pDefaultPicture = nullptr;
    QPushButton *m_pPictureBrowse = nullptr;
    QLineEdit *m_pPicture = nullptr;
    QCheckBox *m_pPlaySound = nullptr;
    QPushButton *m_pSoundBrowse = nullptr;
    QLineEdit *m_pSound = nullptr;
    QCheckBox *m_pRelease = nullptr;
};
