#pragma once

#include <QDialog>

#include <memory>

#include "fixture_ui/presetlisthost.h"

class CColorTab;
class CGoboTab;
class COtherTab;
class CPreset;
class CProfileChannel;
class CProfilePresetsWnd;
class QAction;
class QListWidget;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QToolBar;

// The upward arrow beside the preset rows: the DMX value rises towards the
// top, where the last preset sits.
class CArrowWnd : public QWidget
{
    Q_OBJECT

public:
    explicit CArrowWnd(QWidget *pParent = nullptr);

protected:
    void paintEvent(QPaintEvent *pEvent) override;
};

// Edits the presets of one channel on a deep copy of it, from the colour,
// gobo and preset-kind palettes. Nothing reaches the profile until the
// caller puts the accepted copy in the channel's place (TakeChannel).
class CEditChannelDlg : public QDialog, public IPresetListHost
{
    Q_OBJECT

public:
    enum EAction
    {
        kAdd,
        kRemove,
        kUpdate,
        kCopy,
        kPaste
    };

    CEditChannelDlg(const CProfileChannel *pChannel, QWidget *pParent = nullptr);
    ~CEditChannelDlg() override;

    // The edited copy, still owned by the dialog.
    CProfileChannel *Channel() const { return m_pChannel.get(); }
    // Hands the edited copy over; the dialog keeps none afterwards.
    CProfileChannel *TakeChannel();

    QAction *Action(EAction eAction) const { return m_actions[eAction]; }
    CColorTab *ColorTab() const { return m_pColorTab; }
    CGoboTab *GoboTab() const { return m_pGoboTab; }
    COtherTab *OtherTab() const { return m_pOtherTab; }
    QTabWidget *Tabs() const { return m_pTabs; }
    QToolBar *ToolBar() const { return m_pToolBar; }
    QScrollArea *PresetArea() const { return m_pPresetArea; }
    CProfilePresetsWnd *PresetsWnd() const { return m_pPresetsWnd; }
    CArrowWnd *Arrow() const { return m_pArrow; }
    QListWidget *CurrentList() const { return m_pCurrentList; }
    int SelectedPreset() const { return m_nSelectedPreset; }
    const CPreset *ClipboardPreset() const { return m_pClipboard.get(); }
    QPushButton *OkButton() const { return m_pOk; }
    QPushButton *CancelButton() const { return m_pCancel; }

    // IPresetListHost; -1 scrolls to the bottom of the rows.
    void ScrollToPreset(int nIndex) override;

public slots:
    void Add();
    void Remove();
    void Update();
    void Copy();
    void Paste();
    void OnSelPresetCtrlChanged(int iSel);
    void OnSelPresetChanged(bool bSel);
    void OnTabChanged(int nIndex);

private:
    void CreateActions();
    void CreateToolBar();
    void UpdateActions();
    // The current list of the palette on page nIndex.
    QListWidget *PaletteList(int nIndex) const;

    QAction *m_actions[5] = {};
    CColorTab *m_pColorTab = nullptr;
    CGoboTab *m_pGoboTab = nullptr;
    COtherTab *m_pOtherTab = nullptr;
    QTabWidget *m_pTabs = nullptr;
    QToolBar *m_pToolBar = nullptr;
    QScrollArea *m_pPresetArea = nullptr;
    CProfilePresetsWnd *m_pPresetsWnd = nullptr;
    CArrowWnd *m_pArrow = nullptr;
    int m_nSelectedPreset = -1;
    QListWidget *m_pCurrentList = nullptr;
    std::unique_ptr<CProfileChannel> m_pChannel;
    std::unique_ptr<CPreset> m_pClipboard;
    QPushButton *m_pOk = nullptr;
    QPushButton *m_pCancel = nullptr;
};
