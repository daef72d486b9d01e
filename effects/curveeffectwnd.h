#pragma once

#include <QList>
#include <QTime>
#include <memory>
#include <vector>

#include "widgets/fulldirectionctrl.h"
#include "effects/effectwnd.h"

class QComboBox;
class QTableWidget;
class CCurveEffect;
class CDrawCurveCtrl;
class CEffectFixture;
class CFixture;
class CFixtureMatrix;
class CGDTimeEdit;
class CProfileChannel;
class CSliderCtrl;

// The curve effect's editor: one row per curve-capable channel of the
// selection, a waveform per row shaped by the kind box and six sliders and
// drawn in the curve view, and a live preview that plays every checked row
// on the fixtures. Unchecking a row puts its channels back to what they
// were when the editor opened. GUI thread only.
class CCurveEffectWnd : public CEffectWnd
{
    Q_OBJECT

public:
    static constexpr int kFrames = 200;

    CCurveEffectWnd(CEffectGenerator *pGenerator, CFixtureMatrix *pMatrix, QWidget *pParent = nullptr);
    ~CCurveEffectWnd() override;

    void PreviewTick(int nElapsedMs) override;

    void Regenerate(bool bRedraw, bool bReset);
    void RegenerateAll(bool bReset);

    // Parts and state, for the effects pane and tests.
    CCurveEffect *Effect() const { return m_pEffect; }
    QTableWidget *Table() const { return m_pTable; }
    QComboBox *KindBox() const { return m_pKind; }
    CGDTimeEdit *DurationEdit() const { return m_pDuration; }
    CDrawCurveCtrl *CurveView() const { return m_pView; }
    CFullDirectionCtrl *DirectionPad() const { return m_pDirection; }
    CSliderCtrl *PhiCtrl() const { return m_pPhi; }
    CSliderCtrl *PrecCtrl() const { return m_pPrec; }
    CSliderCtrl *AmpliCtrl() const { return m_pAmpli; }
    CSliderCtrl *PhaseCtrl() const { return m_pPhase; }
    CSliderCtrl *RatioCtrl() const { return m_pRatio; }
    CSliderCtrl *OffsetCtrl() const { return m_pOffset; }
    int RowCount() const { return m_nRowCount; }
    const QList<CProfileChannel *> &RowChannels() const { return m_rowChannels; }
    bool Guarded() const { return m_bGuard; }
    int PreviewCurrent() const { return m_nCurrent; }
    int PreviewNext() const { return m_nNext; }
    float PreviewPosition() const { return m_fPosition; }
    float PreviewTime() const { return m_fTime; }
    // The check box of a row, null outside the rows.
    class QCheckBox *RowCheck(int nRow) const;

public slots:
    void OnCurveChanged(int nIndex);
    void OnTimeChanged(QTime time);
    void OnSelChanged();
    void OnCheckCurve(int state);
    void OnDirectionChanged(eFullDirection eDir);
    void OnPhiChanged(int value);
    void OnPrecChanged(int value);
    void OnAmpliChanged(int value);
    void OnPhaseChanged(int value);
    void OnRatioChanged(int value);
    void OnOffsetChanged(int value);

private:
    void BuildChannelTable();
    void AddChannelRow(int &nRow, CProfileChannel *pChannel);
    void BuildRowTargets(int nRow, CProfileChannel *pChannel);
    void WriteRow(float x, int nRow, CProfileChannel *pChannel);
    void WriteChannel(float x, CEffectFixture *pTarget, CProfileChannel *pChannel);
    void RestoreChannel(CFixture *pFixture, CProfileChannel *pChannel);
    // The channels of a row in one fixture, by the row channel's type.
    template <class Visit> void ForRowChannels(CFixture *pFixture, CProfileChannel *pChannel, Visit visit) const;
    // A row counts as generated once its first target holds levels; a row
    // without targets never does.
    bool RowGenerated(int nRow) const;
    void ResetPreviewWhenDue(bool bReset);
    void ShowMarker(bool bShown);
    // The current row's parameters, or null without rows.
    struct CCurveParams *Params();

    CCurveEffect *m_pEffect = nullptr; // owned by the generator
    // Kept when the generator would not take the effect.
    std::unique_ptr<CCurveEffect> m_pRefused;
    QComboBox *m_pKind = nullptr;
    CGDTimeEdit *m_pDuration = nullptr;
    QTableWidget *m_pTable = nullptr;
    CDrawCurveCtrl *m_pView = nullptr;
    CFullDirectionCtrl *m_pDirection = nullptr;
    CSliderCtrl *m_pPhi = nullptr;
    CSliderCtrl *m_pPrec = nullptr;
    CSliderCtrl *m_pAmpli = nullptr;
    CSliderCtrl *m_pPhase = nullptr;
    CSliderCtrl *m_pRatio = nullptr;
    CSliderCtrl *m_pOffset = nullptr;
    int m_nCurrent = 0;
    int m_nNext = 1;
    float m_fPosition = 0.0f;
    float m_fTime = 0.0f;
    int m_nRowCount = 0;
    bool m_bGuard = true;
    // The working universes as they were when the editor opened.
    std::vector<std::vector<unsigned char>> m_snapshot;
    QList<CProfileChannel *> m_rowChannels;
};
