#include "widgets/panes/standinwnd.h"

#include <QVBoxLayout>

#include "widgets/panes/panecalllog.h"
#include "model/fixture/fixture.h"
#include "model/fixture/fixturematrix.h"
#include "model/show/scene.h"

namespace {

// Words instead of 1 and 0 keep flags apart from numbers in an entry, as in RemoveRow(3, true).
QString Bool(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

QString Int(int n)
{
    return QString::number(n);
}

// A record by its name, so a log entry reads like what happened.
QString Record(const CScene *pScene)
{
    // A null record is a legal argument here and is logged as the word null.
    return pScene ? pScene->GetName() : QStringLiteral("null");
}

} // namespace

// The name does three jobs: label text, prefix of every log entry and choice of nested parts. The
// log is held by reference and must outlive the widget.
CStandInWnd::CStandInWnd(const QString &strName, CPaneCallLog &log, QWidget *pParent)
    : QLabel(strName + QStringLiteral(" stand-in"), pParent)
    , m_strName(strName)
    , m_log(log)
{
    setObjectName(strName);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // These names must match the ones the pane factory passes, character for character; a changed
    // name on one side leaves the pane without its parts.
    if (strName == QLatin1String("CPresetsWnd")) {
        m_pDmxPresets = AddPart(QStringLiteral("CDmxPresetsWnd"));
    } else if (strName == QLatin1String("CChannelsWnd")) {
        m_pDmxChannels = AddPart(QStringLiteral("CDmxChannelsWnd"));
    } else if (strName == QLatin1String("CLiveWnd")) {
        m_pScenesBoard = AddPart(QStringLiteral("CLiveButtonsWnd(scenes)"));
        m_pProgramsBoard = AddPart(QStringLiteral("CLiveButtonsWnd(programs)"));
    } else if (strName == QLatin1String("CScrollSaWnd")) {
        m_pStandAlone = AddPart(QStringLiteral("CStandAloneWnd"));
    }
}

CStandInWnd *CStandInWnd::AddPart(const QString &strName)
{
    // Below the label's own text, so both stay readable.
    if (!layout()) {
        // Only the first part creates the layout; the second board of CLiveWnd finds it and is
        // added below the first.
        auto *pLayout = new QVBoxLayout(this);
        // The top margin leaves room for one line of text: with a font height of 16 the parts
        // start 24 pixels down.
        pLayout->setContentsMargins(8, fontMetrics().height() + 8, 8, 8);
    }
    // Being a child of this label, the part is deleted with it.
    auto *pPart = new CStandInWnd(strName, m_log, this);
    layout()->addWidget(pPart);
    return pPart;
}

// Builds one entry from the name, method and arguments: CStepsWnd(1), FillTable and 3 give
// CStepsWnd(1)::FillTable(3). Without arguments the brackets stay empty, so a search for an entry
// must include them.
void CStandInWnd::Log(const char *pszMethod, const QStringList &args)
{
    m_log.Append(m_strName + QStringLiteral("::") + QLatin1String(pszMethod) + QLatin1Char('(') +
                 args.join(QStringLiteral(", ")) + QLatin1Char(')'));
}

void CStandInWnd::SetViewSettings(const CViewSettings &settings)
{
    m_viewSettings = settings;
    // Until this flag is set, GetViewSettings answers as a window whose view does not exist.
    m_bHasViewSettings = true;
}

void CStandInWnd::Retranslate()
{
    Log("Retranslate");
}
void CStandInWnd::RetranslateUi()
{
    Log("RetranslateUi");
}
void CStandInWnd::FillTable(int nRow)
{
    Log("FillTable", {Int(nRow)});
}
void CStandInWnd::OnSelChanged()
{
    Log("OnSelChanged");
}
void CStandInWnd::UpdateTotalTime()
{
    Log("UpdateTotalTime");
}
void CStandInWnd::DisableEditing()
{
    Log("DisableEditing");
}
void CStandInWnd::EnableEditing()
{
    Log("EnableEditing");
}
void CStandInWnd::SetTableEnabled(bool bEnabled)
{
    Log("SetTableEnabled", {Bool(bEnabled)});
}
bool CStandInWnd::RemoveRow(int nRow, bool bDestroy)
{
    Log("RemoveRow", {Int(nRow), Bool(bDestroy)});
    // Refuses every removal, which callers must read as nothing changed, whatever bDestroy says.
    return false;
}
void CStandInWnd::Refresh()
{
    Log("Refresh");
}

bool CStandInWnd::HandleKey(int nKey, bool bCtrl)
{
    Log("HandleKey", {Int(nKey), Bool(bCtrl)});
    // Only keys held in m_keys count as taken; bCtrl is logged but does not affect the answer.
    // SelectGroupByKey uses the same set.
    return m_keys.contains(nKey);
}

void CStandInWnd::SetScrollPos(int nPos)
{
    Log("SetScrollPos", {Int(nPos)});
    // Kept so that GetScrollPos and ScrollPos, the getters of two different pane interfaces, both
    // return the last position set.
    m_nScrollPos = nPos;
}

void CStandInWnd::UpdateLevels()
{
    Log("UpdateLevels");
}

void CStandInWnd::OnMidiInput(int nKind, int nChannel, int nNumber, int nValue)
{
    Log("OnMidiInput", {Int(nKind), Int(nChannel), Int(nNumber), Int(nValue)});
}

void CStandInWnd::OnShowTick(int nElapsedMs)
{
    Log("OnShowTick", {Int(nElapsedMs)});
}
void CStandInWnd::UpdateRefreshPeriod()
{
    Log("UpdateRefreshPeriod");
}
void CStandInWnd::RefreshLevels()
{
    Log("RefreshLevels");
}
void CStandInWnd::LoadShow()
{
    Log("LoadShow");
}
void CStandInWnd::UpdateSelection()
{
    Log("UpdateSelection");
}
void CStandInWnd::SetEditingEnabled(bool bEnabled)
{
    Log("SetEditingEnabled", {Bool(bEnabled)});
}

bool CStandInWnd::SelectGroupByKey(int nKey, bool bCtrl)
{
    Log("SelectGroupByKey", {Int(nKey), Bool(bCtrl)});
    return m_keys.contains(nKey);
}

bool CStandInWnd::GetViewSettings(CViewSettings &settings)
{
    Log("GetViewSettings");
    // Without preset settings the caller's struct is left untouched, so it must check the result
    // before using it.
    if (m_bHasViewSettings)
        settings = m_viewSettings;
    return m_bHasViewSettings;
}

void CStandInWnd::SelectCurrentScene()
{
    Log("SelectCurrentScene");
}
void CStandInWnd::SelectCurrentProgram()
{
    Log("SelectCurrentProgram");
}
void CStandInWnd::SelectCurrentStep()
{
    Log("SelectCurrentStep");
}
void CStandInWnd::UpdateEffectsList()
{
    Log("UpdateEffectsList");
}

int CStandInWnd::ColorEffectIntensity()
{
    Log("ColorEffectIntensity");
    // A preset number; callers take -1 to mean that the edited effect is not a colour effect.
    return m_nIntensity;
}

void CStandInWnd::PreviewTick(int nElapsedMs)
{
    Log("PreviewTick", {Int(nElapsedMs)});
}
void CStandInWnd::ClearPanel()
{
    Log("ClearPanel");
}
void CStandInWnd::UpdateFromSelection()
{
    Log("UpdateFromSelection");
}

int CStandInWnd::ScrollPos()
{
    Log("ScrollPos");
    return m_nScrollPos;
}

void CStandInWnd::ShowFixtureLevels()
{
    Log("ShowFixtureLevels");
}
void CStandInWnd::ShowChannelModes()
{
    Log("ShowChannelModes");
}
void CStandInWnd::ShowModeControls()
{
    Log("ShowModeControls");
}
void CStandInWnd::HideModeControls()
{
    Log("HideModeControls");
}
void CStandInWnd::AddColorPicker()
{
    Log("AddColorPicker");
}
void CStandInWnd::RemoveColorPicker()
{
    Log("RemoveColorPicker");
}
void CStandInWnd::HidePanTilt()
{
    Log("HidePanTilt");
}
void CStandInWnd::ShowPanTilt()
{
    Log("ShowPanTilt");
}

CColorPicker *CStandInWnd::ColorPicker()
{
    Log("ColorPicker");
    // Null is the interface's answer for a panel without a colour picker, and AddColorPicker does
    // not change it here.
    return nullptr;
}

int CStandInWnd::GetScrollPos()
{
    Log("GetScrollPos");
    return m_nScrollPos;
}

void CStandInWnd::UpdateActivModes()
{
    Log("UpdateActivModes");
}
void CStandInWnd::ShowActivModes()
{
    Log("ShowActivModes");
}
void CStandInWnd::HideActivModes()
{
    Log("HideActivModes");
}
void CStandInWnd::UpdateFixtures()
{
    Log("UpdateFixtures");
}

void CStandInWnd::SetServer(CSPServer *pServer)
{
    // Logs only whether a server was given, since a pointer value would differ from run to run.
    Log("SetServer", {pServer ? QStringLiteral("server") : QStringLiteral("null")});
}

void CStandInWnd::UpdateLayout(bool bEntering)
{
    Log("UpdateLayout", {Bool(bEntering)});
}
void CStandInWnd::ApplyStartOptions()
{
    Log("ApplyStartOptions");
}
void CStandInWnd::CloseBoard(bool bAskPassword)
{
    Log("CloseBoard", {Bool(bAskPassword)});
}
void CStandInWnd::OnRemoteMessage(int nType)
{
    Log("OnRemoteMessage", {Int(nType)});
}

void CStandInWnd::OnDeviceTrigger(uchar ucButton, uchar ucRemote, uchar ucContact)
{
    // Each uchar is widened to int, so the entry shows numbers, such as 65, and not characters.
    Log("OnDeviceTrigger", {Int(ucButton), Int(ucRemote), Int(ucContact)});
}

void CStandInWnd::OnPlaybackJump(CScene *pFrom, CScene *pTo)
{
    // Both ends of the jump are logged by name, so records with equal names look alike in the log.
    Log("OnPlaybackJump", {Record(pFrom), Record(pTo)});
}

void CStandInWnd::OnPlaybackStop(CScene *pRecord)
{
    Log("OnPlaybackStop", {Record(pRecord)});
}
void CStandInWnd::SyncSaTriggersCheck()
{
    Log("SyncSaTriggersCheck");
}

bool CStandInWnd::IsWriting()
{
    Log("IsWriting");
    // A preset answer: while it is true, callers must not replace the show.
    return m_bWriting;
}

void CStandInWnd::ReloadShow()
{
    Log("ReloadShow");
}

void CStandInWnd::AddPatchedFixture(CFixture *pFixture)
{
    Log("AddPatchedFixture", {pFixture ? pFixture->strName : QStringLiteral("null")});
}

void CStandInWnd::AddPatchedMatrix(CFixtureMatrix *pMatrix)
{
    // A matrix is logged by its id, whereas a fixture is logged by its name.
    Log("AddPatchedMatrix", {pMatrix ? QString::number(pMatrix->nId) : QStringLiteral("null")});
}

bool CStandInWnd::Run()
{
    Log("Run");
    // Answers at once as a cancelled dialog would, without opening a modal loop, so a caller takes
    // the path for no changes.
    return false;
}
