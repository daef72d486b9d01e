/*
 * Puts the real scenes, programs and colour pages into one window and links them to the core in
 * both directions. What the core reports is passed on to the page concerned, and what the user
 * changes on a page goes out through the signals joined in Connect().
 */
#include "clienttestwindow.h"

#include "remote/clientcore.h"
#include "remote/tabrinocolorcircle.h"
#include "remote/tabrinocolorpicker.h"
#include "remote/commandwnd.h"
#include "remote/scenelist.h"
#include "remote/scenelistwnd.h"
#include "remote/tabrinosliderctrl.h"

#include <QHBoxLayout>

CClientTestWindow::CClientTestWindow(IClientPrompt &prompt)
    : m_pScenes(new CSceneListWnd(true, prompt))
    , m_pPrograms(new CSceneListWnd(false, prompt))
    , m_pColor(new tabrino::CColorPicker())
{
    // Adding the pages to this layout makes the window their parent, so they are deleted with it
    // and need no destructor.
    auto *pLayout = new QHBoxLayout(this);
    pLayout->addWidget(m_pScenes);
    pLayout->addWidget(m_pPrograms);
    pLayout->addWidget(m_pColor);
    resize(1600, 480);
}

// Call it once for a core: Qt allows duplicate connections, so a second call would run each slot
// twice per change.
void CClientTestWindow::Connect(CClientCore &core)
{
    connect(m_pScenes->List(), &CSceneList::stateChanged, &core, &CClientCore::OnSceneStateChanged);
    connect(m_pPrograms->List(), &CSceneList::stateChanged, &core, &CClientCore::OnProgramStateChanged);
    connect(m_pColor, &tabrino::CColorPicker::colorChanged, &core, &CClientCore::OnColorChanged);
    connect(m_pColor->Wheel(), &tabrino::CColorCircle::colorStateChanged, &core, &CClientCore::OnColorStateChanged);
    connect(m_pColor->DimmerControl(), &tabrino::CSliderCtrl::valueChanged, &core, &CClientCore::OnDimmerValueChanged);
    connect(m_pColor->SpeedControl(), &tabrino::CSliderCtrl::valueChanged, &core, &CClientCore::OnSpeedValueChanged);
    CCommandWnd *pCommands = m_pColor->CommandButtons();
    connect(pCommands, &CCommandWnd::whiteChanged, &core, &CClientCore::OnWhiteChanged);
    connect(pCommands, &CCommandWnd::blackChanged, &core, &CClientCore::OnBlackChanged);
    connect(pCommands, &CCommandWnd::nextChanged, &core, &CClientCore::OnNextChanged);
    connect(pCommands, &CCommandWnd::pauseChanged, &core, &CClientCore::OnPauseChanged);
}

// The list is chosen by one comparison: ScenesList goes to the scenes page, any other value to the
// programs page. SetItemState chooses the same way.
void CClientTestWindow::SetItems(EList eList, const QList<CRemoteItem> &lstItems, const CClientSettings &settings)
{
    (eList == ScenesList ? m_pScenes : m_pPrograms)->List()->SetItems(lstItems, settings);
}

void CClientTestWindow::SetItemState(EList eList, const CRemoteItem &item)
{
    (eList == ScenesList ? m_pScenes : m_pPrograms)->List()->SetItemState(item);
}

void CClientTestWindow::SetState(const CRemoteColor &color, const CRemoteCommands &commands)
{
    m_pColor->SetState(color, commands);
}
