#pragma once

#include <QList>
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The options dialog's Live Board page: how the live board starts, whether
// it stays on top and is locked by a password, which of its parts it shows,
// the size of its buttons, six keyboard short-cuts and the background
// pictures of its scene and program buttons. Loaded from the settings when
// built, written back by ApplyPage. A lock that is on forces the board on
// top at once.
class CLivePage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kShortCuts = 6;
    static constexpr int kStartModes = 3;
    static constexpr int kDisplayBoxes = 4;
    // Small, default, big, as the buttons are laid out.
    static constexpr int kSizes = 3;

    explicit CLivePage(QWidget *pParent = nullptr);

    void ApplyPage();
    void RetranslateUi();

    QCheckBox *OnTopBox() const { return m_pOnTop; }
    QCheckBox *AtStartBox() const { return m_pAtStart; }
    QCheckBox *LockBox() const { return m_pLock; }
    QLineEdit *PasswordBox() const { return m_pPassword; }
    QRadioButton *StartModeButton(int n) const { return m_apStart[n]; }
    // Live colour, live bar, live dimmer, live speed.
    QCheckBox *DisplayBox(int n) const { return m_apDisplay[n]; }
    QCheckBox *InfosBox() const { return m_pInfos; }
    QRadioButton *SizeButton(int n) const { return m_apSize[n]; }
    QComboBox *ShortCutCombo(int n) const { return m_shortCuts.at(n); }
    // bPrograms false: the scene buttons' picture widgets.
    QCheckBox *PictureBox(bool bPrograms) const { return m_aPictures[bPrograms].pCheck; }
    QComboBox *PictureModeCombo(bool bPrograms) const { return m_aPictures[bPrograms].pMode; }
    QPushButton *BrowseButton(bool bPrograms) const { return m_aPictures[bPrograms].pBrowse; }
    QLineEdit *PicturePathBox(bool bPrograms) const { return m_aPictures[bPrograms].pPath; }

public slots:
    void OnCheckLockBoard(int nState);
    void OnScLiveChanged(int nIndex);
    void OnCheckImageScene(int nState);
    void OnBrowseImageScene();
    void OnCheckImageProg(int nState);
    void OnBrowseImageProg();

private:
    struct SPictureWidgets
    {
        QGroupBox *pGroup = nullptr;
        QCheckBox *pCheck = nullptr;
        QComboBox *pMode = nullptr;
        QPushButton *pBrowse = nullptr;
        QLineEdit *pPath = nullptr;
    };

    QGroupBox *BuildPictureGroup(SPictureWidgets &widgets, int nTitle, bool bOn, int nMode, const QString &strPath);
    void EnablePictureWidgets(const SPictureWidgets &widgets, bool bOn);
    void BrowsePicture(const SPictureWidgets &widgets);
    void SetPictureModeTexts(QComboBox *pCombo);
    QString LockText() const;
    // True when strKey is taken by another short-cut combo than pSender, a
    // scene or a program.
    bool IsKeyUsed(const QComboBox *pSender, const QString &strKey) const;

    QGroupBox *m_pOptionsGroup = nullptr;
    QGroupBox *m_pStartGroup = nullptr;
    QGroupBox *m_pDisplayGroup = nullptr;
    QGroupBox *m_pButtonsGroup = nullptr;
    QGroupBox *m_pShortCutsGroup = nullptr;
    QCheckBox *m_pOnTop = nullptr;
    QCheckBox *m_pAtStart = nullptr;
    QCheckBox *m_pLock = nullptr;
    QLabel *m_pPasswordLabel = nullptr;
    QLineEdit *m_pPassword = nullptr;
    QRadioButton *m_apStart[kStartModes] = {};
    QCheckBox *m_apDisplay[kDisplayBoxes] = {};
    QCheckBox *m_pInfos = nullptr;
    QRadioButton *m_apSize[kSizes] = {};
    QLabel *m_apShortCutLabels[kShortCuts] = {};
    QList<QComboBox *> m_shortCuts;
    SPictureWidgets m_aPictures[2];
};
