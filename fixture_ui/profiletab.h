#pragma once

#include <QList>
#include <QWidget>

#include "fixture_ui/profiletabhost.h"

class C2DItem;
class CAddFixturesDlg;
class CChannelsList;
class CFixturesView;
class CPatchTab;
class CProfileChannelsWnd;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class QToolBar;

// The "Profile" tab of the add-fixtures dialog: the edited profile's name,
// picture, shape and beams above, its current mode's channels below, built
// from the palette of channel types. The edited profile is g_pEditProfile,
// which the show's lists own; the tab makes it when the first channel comes
// and forks it before changing the channels of a profile the patch tab has
// already placed, so patched fixtures keep theirs.
class CProfileTab : public QWidget, public IProfileTabHost
{
    Q_OBJECT

public:
    static constexpr int kPictureKinds = 6;
    static constexpr int kChannelWidth = 112;

    explicit CProfileTab(CAddFixturesDlg *pDialog);
    ~CProfileTab() override;

    // The dialog has dropped its edited profile: an empty tab.
    void NewProfile();
    // Shows the profile the dialog has just made the edited one.
    void LoadProfile(const QString &strName);
    // Indexes and beam places into the edited profile before a save or a
    // patch.
    void PrepareForSave();
    void UpdateIndexes();
    void StoreBeamPositions();
    void RebuildPreview();
    QString GetPicturePath() const;

    // The resource path of a built-in picture, empty outside the table.
    static QString PicturePath(int nFixtType, int nIndex);
    static int PictureCount(int nFixtType);

    QLineEdit *NameEdit() const { return m_pName; }
    QLineEdit *CountDisplay() const { return m_pCount; }
    QTabWidget *PictureTabs() const { return m_pPictureTabs; }
    QListWidget *PictureList(int nFixtType) const { return m_pictureLists.value(nFixtType); }
    QListWidget *ShapeList() const { return m_pShapes; }
    QComboBox *BeamNumber() const { return m_pBeamNumber; }
    QPushButton *AssignButton() const { return m_pAssign; }
    CFixturesView *Preview() const { return m_pPreview; }
    const QList<C2DItem *> &Cells() const { return m_cells; }
    QSpinBox *ChannelCount() const { return m_pChannelCount; }
    CChannelsList *Palette() const { return m_pPalette; }
    QScrollArea *ChannelArea() const { return m_pChannelArea; }
    CProfileChannelsWnd *ChannelsWnd() const { return m_pChannels; }
    QToolBar *ToolBar() const { return m_pToolBar; }
    const CProfileChannel *ClipboardChannel() const { return m_pClipboard; }

    // IProfileTabHost
    CProfile *EditedProfile() override;
    bool ForkProfileIfInUse() override;
    void CreateProfile() override;
    void UpdateActions() override;
    void ScrollToChannel(int nIndex) override;
    void AutoAssignBeams() override;
    void RefreshChannelCount() override;
    int SelectedChannel() override { return m_nSelectedChannel; }
    void SetSelectedChannel(int nIndex) override { m_nSelectedChannel = nIndex; }
    QAction *Action(EAction eAction) override;
    CProfileChannel *EditChannel(const CProfileChannel &channel) override;

public slots:
    void Add();
    void Remove();
    void Update();
    void UpdateIcon();
    void Copy();
    void Paste();
    void OnFixtChanged(QListWidgetItem *pItem);
    void OnShapeChanged(QListWidgetItem *pItem);
    void OnChannelChanged(QListWidgetItem *pItem);
    void OnBeamNumberChanged(int nIndex);
    // Lets the user tick each channel's beams; Cancel puts the lists back.
    void OnAssignBeams();

private:
    CPatchTab *PatchTab() const;
    // The patch tab's placing no longer concerns the profile it patched.
    void ForgetPatchedProfile();
    void FillPictureLists();
    void CreateActions();
    void CreateToolBar();
    void ClearPreview();
    void AddCell(int nShape, int nLabel, const QPoint &topLeft);

    int m_nSelectedPalette = -1;
    int m_nSelectedChannel = -1;
    CAddFixturesDlg *m_pDialog;
    QTabWidget *m_pPictureTabs = nullptr;
    QList<QListWidget *> m_pictureLists;
    QListWidget *m_pShapes = nullptr;
    QComboBox *m_pBeamNumber = nullptr;
    QPushButton *m_pAssign = nullptr;
    CFixturesView *m_pPreview = nullptr;
    QList<C2DItem *> m_cells; // owned by the preview
    QToolBar *m_pToolBar = nullptr;
    QSpinBox *m_pChannelCount = nullptr;
    CChannelsList *m_pPalette = nullptr;
    QScrollArea *m_pChannelArea = nullptr;
    CProfileChannelsWnd *m_pChannels = nullptr;
    CProfileChannel *m_pClipboard = nullptr; // owned
    QAction *m_actions[8] = {};
    QLineEdit *m_pName = nullptr;
    QLineEdit *m_pCount = nullptr;
};
