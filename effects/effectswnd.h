#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "widgets/panes/ieffectswnd.h"
#include "effects/core/effectgenerator.h"
#include "model/show/effecteditscope.h"

class QHBoxLayout;
class QListWidgetItem;
class QPushButton;
class QScrollArea;
class QSplitter;
class QVBoxLayout;
class CEffectColorFixture;
class CEffectsList;
class CEffectWnd;
class CFixture;
class CFixtureMatrix;
class CScene;
class CCurveEffect;
class CStep;
class CStepFixture;

// The effects pane: the effect kinds that suit the selection; a click opens
// that kind's editor on the selection's targets, registered with the main
// window so that its preview runs instead of the show. Generate turns the
// generated frames into steps after the current step of the current scene
// or program, Ok does the same and closes the editor, Close closes it
// without steps. While an editor is open the show locks the levels the
// effect drives and the main window's editing actions are off.
class CEffectsWnd : public QWidget, public IEffectsWnd
{
    Q_OBJECT

public:
    static constexpr int kKindCount = 8;

    explicit CEffectsWnd(QWidget *pParent = nullptr);
    ~CEffectsWnd() override;

    // IEffectsWnd
    QWidget *Widget() override { return this; }
    void Retranslate() override;
    void Refresh() override;
    void UpdateEffectsList() override;
    void DisableEditing() override;
    void EnableEditing() override;
    int ColorEffectIntensity() override;

    // Fills the generator's targets from the selection: one per selected
    // beam (or matrix pixel) with bPerBeam, else one per fixture (or matrix
    // cell).
    void BuildTargets(bool bPerBeam);
    // Inserts the generated frames as steps after the current step.
    void GenerateSteps();

    // Parts and state, for the main window's tests and the editors.
    CEffectGenerator &Generator() { return m_generator; }
    CEffectsList *KindsList() const { return m_pList; }
    QListWidgetItem *KindItem(int nIndex) const { return m_items.value(nIndex); }
    // The item of a type code, null when none.
    QListWidgetItem *ItemOfCode(int nCode) const;
    CEffectWnd *Editor() const { return m_pEditor; }
    QPushButton *GenerateButton() const { return m_pGenerate; }
    QPushButton *OkButton() const { return m_pOk; }
    QPushButton *CloseButton() const { return m_pClose; }
    CFixtureMatrix *SelectedMatrix() const { return m_pSelectedMatrix; }
    bool IsGrey() const { return m_bGrey; }

public slots:
    void OnSelChanged(QListWidgetItem *pItem);
    void OnGenerate();
    void OnOk();
    void OnClose();

private:
    // The width of the pane while it shows the kinds list.
    static constexpr int kListWidth = 570;

    void CloseEditor();
    void RestorePanels();
    // Gives the open editor its minimum size: a wider pane, and height from
    // the main window's splitter where the panes above can spare it.
    void FitEditor();

    // Step builders, each inserting at nPos and moving it on.
    void GradientSteps(CScene *pScene, int &nPos);
    void SequencerSteps(CScene *pScene, int &nPos);
    void PanTiltSteps(CScene *pScene, int &nPos);
    void MatrixSteps(CScene *pScene, int &nPos);
    void CurveSteps(CScene *pScene, int &nPos);
    void ApplyCurveLevels(CCurveEffect *pEffect, CFixture *pFixture, CStepFixture *pStepFixture, int nTarget,
                          int nSample);
    // Indexes in the selected matrix of its fixtures that have a selected
    // beam, in matrix order.
    QList<int> MatrixFixturesWithBeams() const;
    // The colour record of target t at a valid step, null otherwise.
    const CEffectColorFixture *ColorRecord(int t, int nStep) const;
    void InsertStep(CScene *pScene, CStep *pStep, int &nPos);

    QVBoxLayout *m_pMainLayout = nullptr;
    QHBoxLayout *m_pButtonLayout = nullptr;
    QScrollArea *m_pScrollArea = nullptr;
    CEffectsList *m_pList = nullptr;
    QPushButton *m_pGenerate = nullptr;
    QPushButton *m_pOk = nullptr;
    QPushButton *m_pClose = nullptr;
    QList<QListWidgetItem *> m_items;
    CEffectGenerator m_generator;
    CEffectWnd *m_pEditor = nullptr;
    // The show's view of the open editor: its flag and locks, from the
    // choice of an effect until the panels are restored.
    std::optional<CEffectEditScope> m_editScope;
    CFixtureMatrix *m_pSelectedMatrix = nullptr;
    bool m_bColourOk = false;
    bool m_bGrey = false;
    bool m_bPanTiltOk = false;
    bool m_bCurveOk = false;
    bool m_bSingleMatrix = false;
    bool m_bPickerAdded = false;
    bool m_bPanTiltHidden = false;
    bool m_bButtonsShown = false;
    // The splitter FitEditor changed, its sizes before and after.
    QPointer<QSplitter> m_pSplitter;
    QList<int> m_splitBefore;
    QList<int> m_splitFitted;
};
