/*
 * Runs the pane's cycle from the list of kinds to an open editor and back. UpdateEffectsList
 * derives the offered kinds, the grey flag and the single matrix from the show's selection, and
 * OnSelChanged relies on those results when it builds the targets, takes the locks and creates the
 * editor. The editor and this pane share m_generator: targets go in before the editor is created,
 * and frames are read from it when steps are made. RestorePanels undoes what opening an editor
 * changed and is the common end of Close, Ok and a failed creation.
 */
#include "effects/effectswnd.h"

#include <QHBoxLayout>
#include <QHash>
#include <QIcon>
#include <QListWidgetItem>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

#include "widgets/imainwindow.h"
#include "widgets/panes/idmxpresetswnd.h"
#include "widgets/panes/ipresetswnd.h"
#include "widgets/panes/iprogramswnd.h"
#include "widgets/panes/isceneswnd.h"
#include "widgets/panes/istepswnd.h"
#include "effects/core/coloreffect.h"
#include "effects/core/curveeffect.h"
#include "effects/core/effect.h"
#include "effects/core/effectcolorfixture.h"
#include "effects/core/effectpantiltfixture.h"
#include "effects/core/gradienteffect.h"
#include "effects/core/matrixcoloreffect.h"
#include "effects/core/pantilteffect.h"
#include "effects/core/trichroeffect.h"
#include "effects/effecteditorfactory.h"
#include "effects/effectslist.h"
#include "effects/effectwnd.h"
#include "model/fixture/anytrue.h"
#include "model/fixture/effectfixture.h"
#include "model/fixture/fixture.h"
#include "model/fixture/fixturematrix.h"
#include "model/profile/profile.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/show/step.h"
#include "model/show/stepfixture.h"
#include "model/tradtable.h"

namespace {

// The kinds in list order: text number, icon, type code.
struct SKind
{
    int nText;
    const char *pszIcon;
    int nCode;
};

// Retranslate pairs row i with m_items[i], so the constructor has to append one item per row in
// this order. The array is sized by kKindCount, so adding a kind means raising that constant too.
constexpr SKind kKinds[CEffectsWnd::kKindCount] = {
    {236, "Gradient", kEffectGradient}, {237, "Color", kEffectTrichro},    {210, "Curve", kEffectCurve},
    {238, "PanTilt", kEffectPanTilt},   {75, "Matrix", kEffectMatrixAnim}, {239, "GIF", kEffectMatrixGif},
    {240, "Media", kEffectMatrixMedia}, {241, "Text", kEffectMatrixText},
};

// Null when there is no main window or no presets pane; callers then skip the panel changes but
// still open or close the editor.
IDmxPresetsWnd *DmxPresets()
{
    IMainWindow *pMain = GetMainWindow();
    IPresetsWnd *pPresets = pMain ? pMain->PresetsWnd() : nullptr;
    return pPresets ? pPresets->DmxPresets() : nullptr;
}

bool IsProgramsTab()
{
    IMainWindow *pMain = GetMainWindow();
    return pMain && pMain->IsProgramsTabCurrent();
}

} // namespace

CEffectsWnd::CEffectsWnd(QWidget *pParent)
    : QWidget(pParent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CEffectsWndClass"));
    resize(400, 300);
    setWindowTitle(tr("CEffectsWnd"));
    setFixedWidth(kListWidth);
    setMinimumHeight(100);

    m_pList = new CEffectsList(this);
    for (const SKind &kind : kKinds) {
        auto *pItem = new QListWidgetItem(
            QIcon(QStringLiteral(":/GDProject/Images/Effects/%1.png").arg(QLatin1String(kind.pszIcon))),
            GetTradString(kind.nText), m_pList);
        // Without the selectable flag an item still reports clicks but does not stay highlighted.
        pItem->setFlags(Qt::ItemIsEnabled);
        pItem->setTextAlignment(Qt::AlignHCenter);
        pItem->setData(Qt::UserRole, kind.nCode);
        // Hidden until UpdateEffectsList has compared the kind with the selection.
        pItem->setHidden(true);
        m_items.append(pItem);
    }
    m_pScrollArea = new QScrollArea(this);
    m_pScrollArea->setWidgetResizable(true);
    m_pScrollArea->setWidget(m_pList);

    m_pGenerate = new QPushButton(GetTradString(kTextGenerate), this);
    m_pOk = new QPushButton(GetTradString(kTextOk), this);
    m_pClose = new QPushButton(GetTradString(kTextClose), this);
    // The buttons belong to the pane from the start but join the layout only while an editor is
    // open; m_bButtonsShown records which of the two holds.
    for (QPushButton *pButton : {m_pGenerate, m_pOk, m_pClose})
        pButton->hide();

    m_pMainLayout = new QVBoxLayout(this);
    m_pMainLayout->setContentsMargins(0, 0, 0, 0);
    m_pButtonLayout = new QHBoxLayout;
    m_pButtonLayout->setContentsMargins(0, 0, 0, 0);
    m_pButtonLayout->addStretch();
    m_pMainLayout->addWidget(m_pScrollArea, 1);
    m_pMainLayout->addLayout(m_pButtonLayout);

    connect(m_pList, &QListWidget::itemClicked, this, &CEffectsWnd::OnSelChanged);
    connect(m_pGenerate, &QPushButton::pressed, this, &CEffectsWnd::OnGenerate);
    connect(m_pOk, &QPushButton::pressed, this, &CEffectsWnd::OnOk);
    connect(m_pClose, &QPushButton::pressed, this, &CEffectsWnd::OnClose);
}

CEffectsWnd::~CEffectsWnd()
{
    // The editor was given a pointer to m_generator, and members are destroyed before QWidget
    // deletes its children. Deleting the editor here keeps it from outliving the generator.
    CloseEditor();
}

QListWidgetItem *CEffectsWnd::ItemOfCode(int nCode) const
{
    for (QListWidgetItem *pItem : m_items)
        if (pItem->data(Qt::UserRole).toInt() == nCode)
            return pItem;
    return nullptr;
}

void CEffectsWnd::Retranslate()
{
    for (int i = 0; i < kKindCount; ++i)
        m_items.at(i)->setText(GetTradString(kKinds[i].nText));
    m_pGenerate->setText(GetTradString(kTextGenerate));
    m_pOk->setText(GetTradString(kTextOk));
    m_pClose->setText(GetTradString(kTextClose));
}

void CEffectsWnd::Refresh()
{
    UpdateEffectsList();
}

void CEffectsWnd::DisableEditing()
{
    m_pScrollArea->setEnabled(false);
    if (m_bButtonsShown)
        for (QPushButton *pButton : {m_pGenerate, m_pOk, m_pClose})
            pButton->setEnabled(false);
}

void CEffectsWnd::EnableEditing()
{
    m_pScrollArea->setEnabled(true);
    if (m_bButtonsShown)
        for (QPushButton *pButton : {m_pGenerate, m_pOk, m_pClose})
            pButton->setEnabled(true);
}

// Returns -1 when no editor is open, when there is no effect, or when the effect is not a colour
// one. The cast below depends on IsColorEffect() having been true.
int CEffectsWnd::ColorEffectIntensity()
{
    if (!m_pEditor || !m_generator.effect || !m_generator.effect->IsColorEffect())
        return -1;
    return static_cast<const CColorEffect *>(m_generator.effect)->intensity;
}

// Recomputes the flags that OnSelChanged and BuildTargets read later, then shows or hides each
// item. Without a show it leaves flags and items as they were.
void CEffectsWnd::UpdateEffectsList()
{
    CShow *pShow = GetShow();
    if (!pShow)
        return;
    const CSelectionKinds &s = pShow->selectionKinds;
    const bool bScene = pShow->pCurrentScene != nullptr;
    m_bColourOk = bScene && s.bHasBeamColor;
    m_bPanTiltOk = bScene && s.bHasBeamPanTilt;
    // bUniform is the summary's "has other channels" flag.
    m_bCurveOk = bScene && (s.bHasBeamColor || s.bHasMasterColor || s.bHasBeamPanTilt || s.bHasMasterPanTilt ||
                            s.bUniform || s.bHasBeamDimmers || s.bHasMasterDimmers);
    // Grey is the fallback for a selection that has beam dimmers but no beam colour: the colour
    // kinds stay on offer and drive brightness instead. With dimmers only, both m_bGrey and
    // m_bColourOk end up true; with colour and dimmers together, m_bGrey stays false.
    if (m_bColourOk) {
        m_bGrey = false;
    } else {
        m_bGrey = bScene && s.bHasBeamDimmers;
        if (m_bGrey)
            m_bColourOk = true;
    }
    // Tested after the grey fallback, so a matrix with dimmers only qualifies as well.
    // m_pSelectedMatrix is a raw pointer renewed only here, so this method has to run again after
    // the selection or the matrices change.
    m_bSingleMatrix = m_bColourOk && pShow->selectedMatrices.size() == 1 && pShow->AllSelectedInMatrix();
    m_pSelectedMatrix = m_bSingleMatrix ? pShow->selectedMatrices.first() : nullptr;

    for (QListWidgetItem *pItem : m_items) {
        const int nCode = pItem->data(Qt::UserRole).toInt();
        bool bOffered = false;
        switch (nCode) {
        case kEffectGradient:
        case kEffectTrichro:
            bOffered = m_bColourOk;
            break;
        case kEffectCurve:
            bOffered = m_bCurveOk;
            break;
        case kEffectPanTilt:
            bOffered = m_bPanTiltOk;
            break;
        // The four matrix kinds land here; they need exactly one selected matrix.
        default:
            bOffered = m_bSingleMatrix;
            break;
        }
        // A kind without an editor cannot be opened.
        pItem->setHidden(!bOffered || !CEffectEditorFactory::Has(nCode));
    }
}

// Opens the editor of the clicked kind in place of the list, or of the editor already open. The
// flags it uses are those of the last UpdateEffectsList call.
void CEffectsWnd::OnSelChanged(QListWidgetItem *pItem)
{
    if (!pItem)
        return;
    CShow *pShow = GetShow();
    IMainWindow *pMain = GetMainWindow();
    if (!pShow)
        return;
    // Each effect is attached to the generator by its editor: the old editor
    // goes before the new effect comes.
    if (m_pEditor)
        CloseEditor();
    // A scope that already exists is kept when one editor directly replaces another; RestorePanels
    // is what ends it.
    if (!m_editScope)
        m_editScope.emplace(*pShow);
    if (pMain)
        pMain->EnableEditActions(false);
    const int nCode = pItem->data(Qt::UserRole).toInt();
    pShow->ClearWorkBuffers();
    // Every kind that makes light opens the master dimmers at their default
    // level: a colour chase on a fixture whose master dimmer stayed at 0
    // would be dark on stage and in every preview. The pan/tilt figure only
    // moves the heads.
    if (!IsProgramsTab())
        pShow->ApplyDefaultLevels(false, nCode != kEffectCurve, nCode != kEffectPanTilt);
    // QScrollArea deletes its current widget when another one is set. The list is therefore taken
    // out first and parented to the pane, which keeps it alive until RestorePanels puts it back.
    if (m_pScrollArea->widget() == m_pList) {
        m_pScrollArea->takeWidget();
        m_pList->setParent(this);
        m_pList->hide();
    }
    // Gradient and curve work on whole fixtures or cells, the other kinds on single beams or
    // pixels. The targets have to be in the generator before the editor is created from it.
    BuildTargets(nCode != kEffectGradient && nCode != kEffectCurve);

    IDmxPresetsWnd *pPresets = DmxPresets();
    // The flag is what tells RestorePanels to show the pan/tilt panel again.
    if (nCode == kEffectPanTilt) {
        m_bPanTiltHidden = true;
        if (pPresets)
            pPresets->HidePanTilt();
    }
    // This has to come before ColorPicker() is read below, so that the editor can be handed the
    // picker just added. The flag makes RestorePanels remove it again.
    if (m_bGrey && nCode != kEffectCurve && nCode != kEffectPanTilt) {
        m_bPickerAdded = true;
        if (pPresets)
            pPresets->AddColorPicker();
    }
    CColorPicker *pPicker = pPresets ? pPresets->ColorPicker() : nullptr;

    // Locks the levels the kind drives. The curve kind falls to the default case and takes neither
    // lock.
    switch (nCode) {
    case kEffectGradient:
    case kEffectTrichro:
    case kEffectMatrixAnim:
    case kEffectMatrixGif:
    case kEffectMatrixMedia:
    case kEffectMatrixText:
        m_editScope->LockColors(m_bGrey);
        break;
    case kEffectPanTilt:
        m_editScope->LockPanTilt();
        break;
    default:
        break;
    }
    m_pEditor = CEffectEditorFactory::Create(nCode, &m_generator, m_pSelectedMatrix, pPicker, m_bGrey, this);
    // By now the list is out of the scroll area, actions are off and locks are held, so a failed
    // creation has to go through the full restore and not just return.
    if (!m_pEditor) {
        RestorePanels();
        return;
    }
    if (pMain)
        pMain->SetEffectEditor(m_pEditor);
    // The scroll area is empty at this point, so nothing is deleted by the call. A widget added to
    // a parent that is already visible stays hidden until it is shown.
    m_pScrollArea->setWidget(m_pEditor);
    m_pEditor->show();
    for (QPushButton *pButton : {m_pGenerate, m_pOk, m_pClose}) {
        m_pButtonLayout->addWidget(pButton);
        pButton->show();
    }
    m_bButtonsShown = true;
    FitEditor();
}

void CEffectsWnd::FitEditor()
{
    // The pane widens to the editor's own minimum, so that none of its
    // controls sits behind a scroll bar on a screen that has the room.
    const int nFrame = 2 * m_pScrollArea->frameWidth();
    // Taking the larger of hint and minimum size also covers a widget without a layout, whose hint
    // is invalid (-1, -1). An editor 700 wide with a frame of 1 makes the pane 702 wide; one 400
    // wide leaves it at kListWidth.
    const QSize editor = m_pEditor->minimumSizeHint().expandedTo(m_pEditor->minimumSize());
    setFixedWidth(std::max(kListWidth, editor.width() + nFrame));
    m_pMainLayout->activate();

    // The pane's height is the main window's splitter's: the editor takes
    // what the panes above it can spare, down to their own minimum.
    const int nNeeded = editor.height() + nFrame + m_pMainLayout->spacing() + m_pButtonLayout->sizeHint().height();
    // pChild trails one level behind pParent, so when a vertical splitter is found pChild is its
    // direct child, the one indexOf can locate. Horizontal splitters on the way up are passed
    // over.
    QWidget *pChild = this;
    QSplitter *pSplitter = nullptr;
    for (QWidget *pParent = parentWidget(); pParent; pChild = pParent, pParent = pParent->parentWidget()) {
        pSplitter = qobject_cast<QSplitter *>(pParent);
        if (pSplitter && pSplitter->orientation() == Qt::Vertical)
            break;
        // Makes the search end with null, not with a horizontal splitter, when the parents run
        // out.
        pSplitter = nullptr;
    }
    const int nIndex = pSplitter ? pSplitter->indexOf(pChild) : -1;
    if (nIndex < 0 || height() >= nNeeded)
        return;
    QList<int> sizes = pSplitter->sizes();
    int nMissing = nNeeded - height();
    // Takes height from the other panes in splitter order until nothing is missing, keeping the
    // sum of sizes unchanged. With 200 missing and panes of 250 (floor 150) and 400 (floor 200),
    // the first gives 100 and the second the other 100. If they cannot spare enough, the editor
    // gets what there is and scrolls.
    for (int i = 0; i < sizes.size() && nMissing > 0; ++i) {
        if (i == nIndex)
            continue;
        QWidget *pOther = pSplitter->widget(i);
        const int nFloor = pOther->minimumSizeHint().expandedTo(pOther->minimumSize()).height();
        // The lower bound of 0 matters for a pane already below its floor: it gives nothing
        // instead of being enlarged.
        const int nTaken = std::clamp(sizes.at(i) - nFloor, 0, nMissing);
        sizes[i] -= nTaken;
        sizes[nIndex] += nTaken;
        nMissing -= nTaken;
    }
    // The sizes are read back after setSizes because the splitter may adjust what it is asked for.
    // CloseEditor compares against this result to tell whether the user has moved a handle.
    m_pSplitter = pSplitter;
    m_splitBefore = pSplitter->sizes();
    pSplitter->setSizes(sizes);
    m_splitFitted = pSplitter->sizes();
}

// Fills two parallel lists, fixture and beam, that must stay equally long. On a matrix the
// position is the pixel or cell number and unused positions keep a null fixture; without one the
// lists are dense and follow the selection order.
void CEffectsWnd::BuildTargets(bool bPerBeam)
{
    CShow *pShow = GetShow();
    QVector<CFixture *> &fixtures = m_generator.targetFixtures;
    QVector<int> &beams = m_generator.targetBeams;
    fixtures.clear();
    beams.clear();
    const CFixtureMatrix *pMatrix = m_pSelectedMatrix;
    if (pMatrix) {
        // A matrix whose geometry makes no picture gets no targets.
        const long long nSize = bPerBeam ? static_cast<long long>(pMatrix->nPixelHeight) * pMatrix->nPixelWidth
                                         : static_cast<long long>(pMatrix->nRows) * pMatrix->nColumns;
        // The size is held in long long because 70000 x 70000 = 4,900,000,000 does not fit an int.
        // The limit is 4,194,304 entries: 2048 x 2048 just passes, 2048 x 2049 does not.
        const bool bSane = (bPerBeam ? pMatrix->nPixelHeight > 0 && pMatrix->nPixelWidth > 0
                                     : pMatrix->nRows > 0 && pMatrix->nColumns > 0) &&
                           nSize <= (1 << 22);
        if (bSane) {
            fixtures.fill(nullptr, nSize);
            beams.fill(bPerBeam ? -1 : 0, nSize);
            for (int i = 0; i < pMatrix->fixtures.size(); ++i) {
                CFixture *pFixture = pMatrix->fixtures.at(i);
                if (!bPerBeam) {
                    // A key outside the grid is dropped; if two fixtures share a key, the later
                    // one takes the cell.
                    const int nKey = pMatrix->CellSortKey(i);
                    if (nKey >= 0 && nKey < nSize)
                        fixtures[nKey] = pFixture;
                    continue;
                }
                const CProfile *pProfile = pMatrix->pProfile;
                if (!pProfile)
                    continue;
                const int nBeams = pProfile->GetBeamCount();
                // A beam's pixel is looked up through its dimmer channel in grey mode and through
                // its red channel otherwise. The loop stops at the shorter of the beam count and
                // that channel list.
                const CChannelList &channels = m_bGrey ? pProfile->beamDimmers : pProfile->beamRed;
                for (int j = 0; j < nBeams && j < channels.size(); ++j) {
                    const int nPixel = pMatrix->GetPixelIndex(i, channels.at(j));
                    if (nPixel < 0 || nPixel >= nSize)
                        continue;
                    fixtures[nPixel] = pFixture;
                    beams[nPixel] = j;
                }
            }
        }
    } else if (pShow) {
        for (CFixture *pFixture : std::as_const(pShow->selectedFixtures)) {
            if (!pFixture)
                continue;
            if (!bPerBeam) {
                // One selected beam is enough for the whole fixture to become a target, entered
                // under beam 0.
                if (AnyTrue(pFixture->beamMask)) {
                    fixtures.append(pFixture);
                    beams.append(0);
                }
                continue;
            }
            // A fixture without a profile counts as having one beam, and beams beyond the end of
            // the mask count as not selected. Four beams with the mask 1, 0, 1 give targets for
            // beams 0 and 2.
            const int nBeams = pFixture->pProfile ? pFixture->pProfile->GetBeamCount() : 1;
            for (int j = 0; j < nBeams; ++j) {
                if (pFixture->beamMask.value(j, false)) {
                    fixtures.append(pFixture);
                    beams.append(j);
                }
            }
        }
    }
    // On a matrix this counts the empty positions too.
    m_generator.targetCount = int(fixtures.size());
}

// Each block tests its own state, so RestorePanels can call this whether or not an editor was
// created.
void CEffectsWnd::CloseEditor()
{
    if (m_pEditor) {
        // The main window must stop ticking the editor before it goes.
        if (IMainWindow *pMain = GetMainWindow())
            if (pMain->EffectEditor() == m_pEditor)
                pMain->SetEffectEditor(nullptr);
        if (m_pScrollArea->widget() == m_pEditor)
            m_pScrollArea->takeWidget();
        delete m_pEditor;
        m_pEditor = nullptr;
    }
    if (m_bButtonsShown) {
        for (QPushButton *pButton : {m_pGenerate, m_pOk, m_pClose}) {
            m_pButtonLayout->removeWidget(pButton);
            pButton->hide();
        }
        m_bButtonsShown = false;
    }
    // The list has its own width again, and the panes above get back the
    // room the editor took unless the user has moved the splitter since.
    setFixedWidth(kListWidth);
    if (m_pSplitter && m_pSplitter->sizes() == m_splitFitted)
        m_pSplitter->setSizes(m_splitBefore);
    // Forgotten so that a later close does not apply these sizes again when FitEditor changed
    // nothing.
    m_pSplitter = nullptr;
}

// CloseEditor has to come first. If the list were set while the editor was still in the scroll
// area, Qt would delete the editor and leave m_pEditor and the main window pointing at it.
void CEffectsWnd::RestorePanels()
{
    CloseEditor();
    if (m_pScrollArea->widget() != m_pList) {
        m_pScrollArea->setWidget(m_pList);
        m_pList->show();
    }
    IDmxPresetsWnd *pPresets = DmxPresets();
    // The flags are cleared even when the presets pane is gone, so the next editor starts from a
    // known state.
    if (m_bPickerAdded) {
        if (pPresets)
            pPresets->RemoveColorPicker();
        m_bPickerAdded = false;
    }
    if (m_bPanTiltHidden) {
        if (pPresets)
            pPresets->ShowPanTilt();
        m_bPanTiltHidden = false;
    }
    IMainWindow *pMain = GetMainWindow();
    if (pMain)
        pMain->EnableEditActions(true);
    // The editor took the fixtures window's lock with it (CloseEditor).
    m_editScope.reset();
    // Used-mask edits were refused while the editor was open: the mode
    // toggles go back to the record's real masks.
    if (pMain)
        pMain->UpdateProgramPanels();
}

void CEffectsWnd::OnClose()
{
    RestorePanels();
    IMainWindow *pMain = GetMainWindow();
    // StepsWnd takes 1 for the programs tab and 0 otherwise. The call comes after RestorePanels,
    // when the edit scope has ended.
    if (IStepsWnd *pSteps = pMain ? pMain->StepsWnd(IsProgramsTab() ? 1 : 0) : nullptr)
        pSteps->OnSelChanged();
    CShow *pShow = GetShow();
    if (pShow && (!pShow->pCurrentScene || pShow->pCurrentScene->Steps().isEmpty()))
        pShow->ShowCurrentStep(true);
}

void CEffectsWnd::OnGenerate()
{
    GenerateSteps();
}

void CEffectsWnd::OnOk()
{
    // Cleared first, so the steps table's refill shows the last new step
    // on the fixtures instead of leaving the preview's levels.
    if (m_editScope)
        m_editScope->MarkClosed();
    // Steps are made before the restore because GenerateSteps may ask the open editor whether
    // frames have to be generated, and RestorePanels deletes that editor.
    GenerateSteps();
    RestorePanels();
}
