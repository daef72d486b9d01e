#pragma once

#include <QTime>
#include <QWidget>

#include "widgets/panes/ieffectwnd.h"

class CEffectGenerator;
class CFixtureMatrix;

// The base of every effect editor: it knows the effects pane's generator
// (not owned) and is driven by the main window's tick while registered as
// the open effect editor.
class CEffectWnd : public QWidget, public IEffectWnd
{
    Q_OBJECT

public:
    CEffectWnd(CEffectGenerator *pGenerator, QWidget *pParent = nullptr);

    QWidget *Widget() override { return this; }
    // Advances the preview by the milliseconds since the previous tick; an
    // editor without a preview of its own does nothing.
    void PreviewTick(int nElapsedMs) override;
    // True when the frames must be generated again before steps are made
    // from them (the pan/tilt editor's pending change).
    virtual bool NeedsGeneration() const;

    CEffectGenerator *generator = nullptr;
};

// A duration in milliseconds as the editors' time fields show it: minutes
// stop at 59, a negative duration shows as zero.
QTime EffectEditTime(long long nMs);

// What a matrix editor's effect is made for: the matrix's picture (0 x 0
// without a matrix) and the colour kinds of the current selection.
struct SMatrixEffectShape
{
    int nRows = 0;
    int nColumns = 0;
    bool bCmy = false;
    bool bWhite = false;
};
SMatrixEffectShape MatrixEffectShape(const CFixtureMatrix *pMatrix);
