/*
 * Edits the presets of one profile channel on a private copy, which the caller collects with
 * TakeChannel. Palettes on the left offer preset templates, and the rows on the right show the
 * channel's presets. Signals from both sides update the current palette list and the selected
 * preset index, and these two decide which toolbar actions are enabled and what they act on. Add,
 * Update, Remove and Paste change the copy through the presets window, so cancelling leaves the
 * caller's channel as it was.
 */
#include "fixture_ui/editchanneldlg.h"
#include "model/file/picturefile.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "widgets/themepalette.h"
#include "fixture_ui/presetpalettes.h"
#include "fixture_ui/presettabs.h"
#include "fixture_ui/profilepresetswnd.h"
#include "model/profile/preset.h"
#include "model/profile/profilechannel.h"
#include "model/profile/programfolder.h"
#include "model/tradtable.h"
#include "model/profile/channeltype.h"

namespace {

// These are used as tab indexes, so their order must match the addTab calls in the constructor.
enum
{
    kColorsPage,
    kGobosPage,
    kOtherPage
};

// The wait cursor for as long as the palettes are being read.
struct SWaitCursor
{
    SWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~SWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    // Override cursors form a stack. A copy of this object would restore twice for one set and pop
    // a cursor that belongs to someone else.
    SWaitCursor(const SWaitCursor &) = delete;
    SWaitCursor &operator=(const SWaitCursor &) = delete;
};

} // namespace

// --- CArrowWnd ---

CArrowWnd::CArrowWnd(QWidget *pParent)
    : QWidget(pParent)
{
    setFixedWidth(40);
}

// The head and foot keep their height and the middle picture is stretched between them. With a
// widget 300 high and end pictures of 20 each, the foot starts at 280 and the middle fills 260
// from y = 20. The pixmaps are static so they load once, at the first paint, when the application
// object already exists.
void CArrowWnd::paintEvent(QPaintEvent *)
{
    static const QPixmap top(QStringLiteral(":/GDProject/Images/Icons/VArrowTop.png"));
    static const QPixmap mid(QStringLiteral(":/GDProject/Images/Icons/VArrowMid.png"));
    static const QPixmap bottom(QStringLiteral(":/GDProject/Images/Icons/VArrowBot.png"));
    QPainter painter(this);
    const int nWidth = top.width();
    const int nX = (width() - nWidth) / 2;
    const int nBottomTop = height() - bottom.height();
    painter.drawPixmap(QRect(nX, 0, nWidth, top.height()), top);
    painter.drawPixmap(QRect(nX, top.height(), nWidth, nBottomTop - top.height()), mid);
    painter.drawPixmap(QRect(nX, nBottomTop, nWidth, bottom.height()), bottom);
}

// --- CEditChannelDlg ---

CEditChannelDlg::CEditChannelDlg(const CProfileChannel *pChannel, QWidget *pParent)
    : QDialog(pParent, Qt::Tool)
    , m_pChannel(pChannel ? new CProfileChannel(*pChannel) : new CProfileChannel)
{
    // A null channel passed to the constructor gives a new default one, so m_pChannel is set from
    // here on.
    setWindowTitle(m_pChannel->strName);
    setMinimumSize(680, 576);
    setPalette(CurrentThemePalette());
    setAutoFillBackground(true);
    // Lives until the constructor returns, so the cursor is restored on every way out.
    const SWaitCursor waitCursor;

    m_pColorTab = new CColorTab(this);
    m_pGoboTab = new CGoboTab(this);
    m_pOtherTab = new COtherTab(this);
    // The casts give the braced list a single element type; without them the loop could not deduce
    // one from three different tab classes.
    for (CPresetTab *pTab : {static_cast<CPresetTab *>(m_pColorTab), static_cast<CPresetTab *>(m_pGoboTab),
                             static_cast<CPresetTab *>(m_pOtherTab)})
        connect(pTab, &CPresetTab::selChanged, this, &CEditChannelDlg::OnSelPresetChanged);
    m_pTabs = new QTabWidget(this);
    m_pTabs->setFixedWidth(400);
    m_pTabs->addTab(m_pColorTab, GetTradString(kTextColors));
    m_pTabs->addTab(m_pGoboTab, GetTradString(235));
    m_pTabs->addTab(m_pOtherTab, GetTradString(kTextOther));
    // Connected after the pages are added: the first addTab emits currentChanged, and OnTabChanged
    // ends in UpdateActions, which needs the actions made below.
    connect(m_pTabs, &QTabWidget::currentChanged, this, &CEditChannelDlg::OnTabChanged);

    CreateActions();
    CreateToolBar();

    // The window works directly on the dialog's copy of the channel, so the copy must exist before
    // it and outlive its rows.
    m_pPresetsWnd = new CProfilePresetsWnd(m_pChannel.get(), this);
    connect(m_pPresetsWnd, &CProfilePresetsWnd::selChanged, this, &CEditChannelDlg::OnSelPresetCtrlChanged);
    m_pPresetArea = new QScrollArea(this);
    m_pPresetArea->setWidgetResizable(true);
    m_pPresetArea->setWidget(m_pPresetsWnd);
    m_pArrow = new CArrowWnd(this);

    auto *pRowA = new QHBoxLayout;
    pRowA->setContentsMargins(0, 0, 0, 0);
    pRowA->setSpacing(0);
    pRowA->addWidget(m_pPresetArea);
    pRowA->addWidget(m_pArrow);
    auto *pColumnB = new QVBoxLayout;
    pColumnB->setContentsMargins(0, 0, 0, 0);
    pColumnB->setSpacing(0);
    pColumnB->addWidget(m_pToolBar);
    pColumnB->addLayout(pRowA);
    auto *pRowC = new QHBoxLayout;
    pRowC->setContentsMargins(0, 0, 0, 0);
    pRowC->setSpacing(6);
    pRowC->addWidget(m_pTabs);
    pRowC->addLayout(pColumnB);

    // Enter goes to an invisible default button that does nothing, so
    // typing a value into a preset row and pressing Enter never closes the
    // editor.
    m_pOk = new QPushButton(GetTradString(kTextOk), this);
    m_pCancel = new QPushButton(GetTradString(kTextCancel), this);
    m_pOk->setAutoDefault(false);
    m_pCancel->setAutoDefault(false);
    auto *pSink = new QPushButton(this);
    pSink->setObjectName(QStringLiteral("enterSink"));
    pSink->setDefault(true);
    pSink->setFixedWidth(0);
    auto *pButtons = new QDialogButtonBox(Qt::Horizontal, this);
    pButtons->addButton(m_pOk, QDialogButtonBox::AcceptRole);
    pButtons->addButton(m_pCancel, QDialogButtonBox::RejectRole);
    // The help role keeps this button from accepting or rejecting: the box answers its click with
    // helpRequested, which is not connected.
    pButtons->addButton(pSink, QDialogButtonBox::HelpRole);
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    pLayout->addLayout(pRowC);
    pLayout->addSpacing(6);
    pLayout->addWidget(pButtons);

    UpdateActions();
    const int nType = m_pChannel->nType;
    // Opens on the palette that suits the channel: colours for a colour wheel, gobos for a gobo
    // wheel and the third page for other types.
    m_pTabs->setCurrentIndex(nType == ChannelTypeColorWheel  ? kColorsPage
                             : nType == ChannelTypeGoboWheel ? kGobosPage
                                                             : kOtherPage);
    // Set by hand because setCurrentIndex emits nothing when the page is already current, as with
    // a colour wheel on page 0. OnTabChanged would not run then.
    m_pCurrentList = PaletteList(m_pTabs->currentIndex());
    UpdateActions();
}

// Members are destroyed before the base class deletes child widgets. Left to that order,
// m_pChannel would be freed while the rows still existed.
CEditChannelDlg::~CEditChannelDlg()
{
    // The rows point into the channel copy: they go before it does.
    delete m_pPresetArea;
}

// Hands ownership to the caller and leaves m_pChannel null, so a second call returns null and the
// editing actions must not run afterwards. The rows keep pointing into the channel until the
// dialog is destroyed.
CProfileChannel *CEditChannelDlg::TakeChannel()
{
    return m_pChannel.release();
}

void CEditChannelDlg::CreateActions()
{
    struct SActionDef
    {
        const char *pszIcon;
        int nText;
        void (CEditChannelDlg::*pSlot)();
    };
    // The position in this table becomes the index in m_actions, so it must follow kAdd, kRemove,
    // kUpdate, kCopy and kPaste. It is also the order of the toolbar buttons.
    static const SActionDef defs[] = {
        {"Add", 38, &CEditChannelDlg::Add},       {"Remove", 42, &CEditChannelDlg::Remove},
        {"Update", 85, &CEditChannelDlg::Update}, {"Copy", 53, &CEditChannelDlg::Copy},
        {"Paste", 54, &CEditChannelDlg::Paste},
    };
    for (int i = 0; i < int(std::size(defs)); ++i) {
        const QIcon icon(QStringLiteral(":/GDProject/Images/Icons/%1.png").arg(QLatin1String(defs[i].pszIcon)));
        m_actions[i] = new QAction(icon, GetTradString(defs[i].nText), this);
        connect(m_actions[i], &QAction::triggered, this, defs[i].pSlot);
    }
}

void CEditChannelDlg::CreateToolBar()
{
    m_pToolBar = new QToolBar(this);
    m_pToolBar->setOrientation(Qt::Horizontal);
    m_pToolBar->setIconSize(QSize(24, 24));
    m_pToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The actions must exist by now, which is why the constructor calls CreateActions first.
    for (QAction *pAction : m_actions)
        m_pToolBar->addAction(pAction);
}

// An index other than the colours or gobos page falls through to the third tab. The result is the
// list current in that tab now, so callers ask again after each change.
QListWidget *CEditChannelDlg::PaletteList(int nIndex) const
{
    const CPresetTab *pTab = nIndex == kColorsPage  ? static_cast<CPresetTab *>(m_pColorTab)
                             : nIndex == kGobosPage ? static_cast<CPresetTab *>(m_pGoboTab)
                                                    : static_cast<CPresetTab *>(m_pOtherTab);
    return pTab->CurrentList();
}

// Add needs only a palette item, since without a selected preset it appends. Remove and Update
// need a palette item and a preset, Copy needs a preset, and Paste needs something copied. With a
// palette item chosen, no preset and nothing copied, only Add is enabled.
void CEditChannelDlg::UpdateActions()
{
    const bool bPalette = m_pCurrentList && m_pCurrentList->currentItem();
    const bool bPreset = m_nSelectedPreset >= 0;
    m_actions[kAdd]->setEnabled(bPalette);
    m_actions[kRemove]->setEnabled(bPalette && bPreset);
    m_actions[kUpdate]->setEnabled(bPalette && bPreset);
    m_actions[kCopy]->setEnabled(bPreset);
    m_actions[kPaste]->setEnabled(m_pClipboard != nullptr);
}

// A negative index means that no preset is selected.
void CEditChannelDlg::OnSelPresetCtrlChanged(int iSel)
{
    m_nSelectedPreset = iSel;
    UpdateActions();
}

// The flag is not needed: the list and its current item are read afresh.
void CEditChannelDlg::OnSelPresetChanged(bool)
{
    m_pCurrentList = PaletteList(m_pTabs->currentIndex());
    UpdateActions();
}

void CEditChannelDlg::OnTabChanged(int nIndex)
{
    m_pCurrentList = PaletteList(nIndex);
    UpdateActions();
}

void CEditChannelDlg::Add()
{
    SPresetTemplate preset;
    if (!ReadPaletteItem(m_pCurrentList, preset))
        return;
    // The new preset goes right after the selected one: with preset 2 selected it becomes 3. With
    // none selected, -1 asks for the end.
    const int nPos = m_nSelectedPreset >= 0 ? m_nSelectedPreset + 1 : -1;
    m_pPresetsWnd->AddPreset(nPos, preset.nType, preset.strName, preset.strPath, preset.nEffect, QRgb(preset.nColor),
                             QRgb(preset.nColor2), preset.pixmap);
    ScrollToPreset(nPos);
}

// Replaces the selected preset in place, so its index does not change and no scrolling is needed.
// UpdateActions enables the action only while a preset is selected.
void CEditChannelDlg::Update()
{
    SPresetTemplate preset;
    if (!ReadPaletteItem(m_pCurrentList, preset))
        return;
    m_pPresetsWnd->UpdatePreset(m_nSelectedPreset, preset.nType, preset.strName, preset.strPath, preset.nEffect,
                                QRgb(preset.nColor), QRgb(preset.nColor2), preset.pixmap);
}

void CEditChannelDlg::Remove()
{
    const QList<CProfilePresetCtrl *> &rows = m_pPresetsWnd->Rows();
    if (m_nSelectedPreset < 0 || m_nSelectedPreset >= rows.size())
        return;
    m_pPresetsWnd->RemovePreset(rows[m_nSelectedPreset]);
    // The old index would now name the row that moved into the gap, or lie past the end, so a
    // second Remove could hit the wrong preset.
    m_nSelectedPreset = -1;
    m_actions[kRemove]->setEnabled(false);
    m_actions[kUpdate]->setEnabled(false);
}

void CEditChannelDlg::Copy()
{
    const QList<CPreset *> &presets = m_pChannel->presets;
    if (m_nSelectedPreset < 0 || m_nSelectedPreset >= presets.size())
        return;
    // The clipboard holds its own preset, so Paste still works after the original has been
    // removed. Rows and presets run in the same order, which is why the row index fits here.
    m_pClipboard = std::make_unique<CPreset>(*presets[m_nSelectedPreset]);
    m_actions[kPaste]->setEnabled(true);
}

void CEditChannelDlg::Paste()
{
    if (!m_pClipboard)
        return;
    // A fresh copy for each paste keeps the clipboard full, so the same preset can be pasted
    // several times.
    auto pCopy = std::make_unique<CPreset>(*m_pClipboard);
    // Pasting a copy of the default preset must not give the channel a second default.
    pCopy->bDefaultPreset = false;
    const QString strFile = CProgramFolder::Resolve(pCopy->strIcon);
    auto *pRow = new CProfilePresetCtrl(pCopy.get(), m_pChannel.get(), QPixmap::fromImage(CPictureFile::Read(strFile)),
                                        m_pPresetsWnd);
    int nPos = m_nSelectedPreset >= 0 ? m_nSelectedPreset + 1 : -1;
    if (!m_pPresetsWnd->InsertPreset(nPos, pCopy.get(), pRow, false)) {
        // The row points to pCopy, so it is deleted first; the unique_ptr frees the preset when
        // the function returns.
        delete pRow;
        return;
    }
    pCopy.release(); // the channel owns it now
    // The pasted row is the one shown selected: Remove, Update and Copy act
    // on it, not on the row that was selected before.
    OnSelPresetCtrlChanged(nPos);
}

void CEditChannelDlg::ScrollToPreset(int nIndex)
{
    // The rows were just added: lay them out so the scroll range is current.
    if (QLayout *pLayout = m_pPresetsWnd->layout())
        pLayout->activate();
    // Delivers the waiting layout request now instead of in the next event loop pass, when it
    // would be too late for the scrolling below.
    QCoreApplication::sendPostedEvents(m_pPresetsWnd, QEvent::LayoutRequest);
    // The list is drawn with the last preset on top (higher DMX values
    // higher up), so a preset's place on screen is its row's, not its index
    // times the row height: scrolling to the bottom for an appended preset
    // would hide the very row just added.
    const QList<CProfilePresetCtrl *> &rows = m_pPresetsWnd->Rows();
    // Turns the append marker into a real index: with five rows, -1 becomes 4. An empty list still
    // gives -1 and is caught by the range check.
    if (nIndex == -1)
        nIndex = int(rows.size()) - 1;
    if (nIndex < 0 || nIndex >= rows.size())
        return;
    // The margins keep 50 pixels around the row in view, so part of its neighbours shows as well.
    m_pPresetArea->ensureWidgetVisible(rows[nIndex], 50, 50);
}
