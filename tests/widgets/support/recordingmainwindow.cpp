/*
 * Implements the main window that panes see in tests. A typical method first appends its name and
 * arguments to the host's call list, then returns a public field or stores the new value, so tests
 * prepare answers and afterwards read one ordered log. Commands such as EndLive are logged and do
 * nothing else. The device manager is either the caller's or one built here, and the destructor
 * detaches the window from the current show.
 */
#include "recordingmainwindow.h"

#include "widgets/panes/ieffectwnd.h"
#include "widgets/panes/iscenekeydlg.h"
#include "io/device/devicemanager.h"
#include "model/show/show.h"

CRecordingMainWindow::CRecordingMainWindow(CDeviceManager *pManager)
{
    if (!pManager) {
        // The manager is built on m_config and clock, both declared before m_pOwnManager in the
        // class, so they are destroyed after it. Keep that order when adding members.
        m_pOwnManager = std::make_unique<CDeviceManager>(m_config, clock);
        pManager = m_pOwnManager.get();
    }
    // Set on both paths, so DeviceManager() can dereference it without a check. A manager passed
    // in stays the caller's and must outlive its use through this window.
    m_pManager = pManager;
}

CRecordingMainWindow::~CRecordingMainWindow()
{
    // A show that outlives the window must not call into it.
    CShow *pShow = GetShow();
    // The host is cleared only if it is still this window; a show that was since given another
    // host keeps it.
    if (pShow && pShow->Host() == this)
        pShow->SetHost(nullptr);
}

void CRecordingMainWindow::AttachTo(CShow &show)
{
    show.SetHost(this);
}

// Stores plain pointers that are not reset when a pane is destroyed, so pParent has to live as
// long as the fields are used. The live window, levels dialog and stand-alone window are not
// filled here and keep their values.
void CRecordingMainWindow::CreateStandInPanes(QWidget *pParent)
{
    pFixturesWnd = m_factory.CreateFixturesWnd(pParent);
    pScenesWnd = m_factory.CreateScenesWnd(pParent);
    pProgramsWnd = m_factory.CreateProgramsWnd(pParent);
    pStepsWnd[0] = m_factory.CreateStepsWnd(0, pParent);
    pStepsWnd[1] = m_factory.CreateStepsWnd(1, pParent);
    pEffectsWnd = m_factory.CreateEffectsWnd(pParent);
    pPresetsWnd = m_factory.CreatePresetsWnd(pParent);
    pChannelsWnd = m_factory.CreateChannelsWnd(pParent);
}

// Writes to the same list as the embedded host, which keeps the order between show calls and
// window calls. Getters are logged too, so a test comparing the whole list must expect them.
void CRecordingMainWindow::Record(const char *pszName, QVariantList args)
{
    host.calls.append(CRecordingHost::Call{QString::fromLatin1(pszName), std::move(args)});
}

QWidget *CRecordingMainWindow::Window()
{
    Record("Window");
    return pWindow;
}

QRect CRecordingMainWindow::DialogArea()
{
    Record("DialogArea");
    return rcDialogArea;
}

QPalette CRecordingMainWindow::ThemePalette()
{
    Record("ThemePalette");
    return palette;
}

bool CRecordingMainWindow::IsModified()
{
    Record("IsModified");
    return bModified;
}

bool CRecordingMainWindow::IsLiveMode()
{
    Record("IsLiveMode");
    return bLiveMode;
}

bool CRecordingMainWindow::IsShowHalted()
{
    Record("IsShowHalted");
    return bShowHalted;
}

// Logs the request and also changes the answer, so a later IsShowHalted() returns the new state.
// The two drag setters work the same way.
void CRecordingMainWindow::SetShowHalted(bool bHalted)
{
    Record("SetShowHalted", {bHalted});
    bShowHalted = bHalted;
}

bool CRecordingMainWindow::IsDmxLevelsOpen()
{
    Record("IsDmxLevelsOpen");
    return bDmxLevelsOpen;
}

int CRecordingMainWindow::DragSource()
{
    Record("DragSource");
    return nDragSource;
}

void CRecordingMainWindow::SetDragSource(int nSource)
{
    Record("SetDragSource", {nSource});
    nDragSource = nSource;
}

int CRecordingMainWindow::DragRow()
{
    Record("DragRow");
    return nDragRow;
}

void CRecordingMainWindow::SetDragRow(int nRow)
{
    Record("SetDragRow", {nRow});
    nDragRow = nRow;
}

int CRecordingMainWindow::AddFixturesArgument()
{
    Record("AddFixturesArgument");
    return nAddFixturesArgument;
}

void CRecordingMainWindow::SetEffectEditor(IEffectWnd *pEditor)
{
    // Logs the pointer's value even when it is null, so clearing a registration shows up in the
    // list as well.
    Record("SetEffectEditor", {CRecordingHost::Ptr(pEditor)});
    m_effectEditor.Set(pEditor);
}

IEffectWnd *CRecordingMainWindow::EffectEditor()
{
    Record("EffectEditor");
    return m_effectEditor.Get();
}

void CRecordingMainWindow::SetSceneKeyDialog(ISceneKeyDlg *pDialog)
{
    Record("SetSceneKeyDialog", {CRecordingHost::Ptr(pDialog)});
    m_sceneKeyDlg.Set(pDialog);
}

ISceneKeyDlg *CRecordingMainWindow::SceneKeyDialog()
{
    Record("SceneKeyDialog");
    return m_sceneKeyDlg.Get();
}

IFixturesWnd *CRecordingMainWindow::FixturesWnd()
{
    Record("FixturesWnd");
    return pFixturesWnd;
}

IScenesWnd *CRecordingMainWindow::ScenesWnd()
{
    Record("ScenesWnd");
    return pScenesWnd;
}

IProgramsWnd *CRecordingMainWindow::ProgramsWnd()
{
    Record("ProgramsWnd");
    return pProgramsWnd;
}

IStepsWnd *CRecordingMainWindow::StepsWnd(int nKind)
{
    Record("StepsWnd", {nKind});
    // Kinds other than 0 and 1 give null instead of reading past the array. StepsWnd(2) is still
    // logged with its argument 2.
    return (nKind == 0 || nKind == 1) ? pStepsWnd[nKind] : nullptr;
}

IEffectsWnd *CRecordingMainWindow::EffectsWnd()
{
    Record("EffectsWnd");
    return pEffectsWnd;
}

IPresetsWnd *CRecordingMainWindow::PresetsWnd()
{
    Record("PresetsWnd");
    return pPresetsWnd;
}

IChannelsWnd *CRecordingMainWindow::ChannelsWnd()
{
    Record("ChannelsWnd");
    return pChannelsWnd;
}

ILiveWnd *CRecordingMainWindow::LiveWnd()
{
    Record("LiveWnd");
    return pLiveWnd;
}

IDMXLevelsDlg *CRecordingMainWindow::DmxLevelsDlg()
{
    Record("DmxLevelsDlg");
    return pDmxLevelsDlg;
}

IScrollSaWnd *CRecordingMainWindow::StandAloneWnd()
{
    Record("StandAloneWnd");
    return pStandAloneWnd;
}

// Hands out the same factory that CreateStandInPanes uses, so panes registered through it
// beforehand are the ones that call creates.
CPaneFactory &CRecordingMainWindow::PaneFactory()
{
    Record("PaneFactory");
    return m_factory;
}

CDeviceManager &CRecordingMainWindow::DeviceManager()
{
    Record("DeviceManager");
    return *m_pManager;
}

CSPServer *CRecordingMainWindow::RemoteServer()
{
    Record("RemoteServer");
    return pRemoteServer;
}

void CRecordingMainWindow::EnableEditActions(bool bEnable)
{
    Record("EnableEditActions", {bEnable});
}
void CRecordingMainWindow::ReselectCurrentRecord()
{
    Record("ReselectCurrentRecord");
}
void CRecordingMainWindow::EndLive()
{
    Record("EndLive");
}
// Leaves bDmxLevelsOpen and pDmxLevelsDlg as they are; a test that needs them changed sets the
// fields itself.
void CRecordingMainWindow::OnDmxLevelsClosed()
{
    Record("OnDmxLevelsClosed");
}

// Only the parent pointer is logged; no dialog is created.
void CRecordingMainWindow::ReopenDmxLevels(QWidget *pParent)
{
    Record("ReopenDmxLevels", {CRecordingHost::Ptr(pParent)});
}

void CRecordingMainWindow::StandAlone()
{
    Record("StandAlone");
}
void CRecordingMainWindow::RetranslateUi()
{
    Record("RetranslateUi");
}
void CRecordingMainWindow::CloseSplash()
{
    Record("CloseSplash");
}
