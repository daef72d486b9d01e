#pragma once

#include "effects/trichropreviewwnd.h"

// The preview of a matrix: the targets as a grid of rows x columns squares,
// target r x columns + c at column c of row r. Only the selected beams of
// the matrix get levels; the others keep theirs.
class CMatrixPreviewWnd : public CTrichroPreviewWnd
{
    Q_OBJECT

public:
    CMatrixPreviewWnd(CEffectGenerator *pGenerator, bool bGrey, QWidget *pParent = nullptr);

    void PreviewTick(int nElapsedMs) override;

protected:
    void resizeEvent(QResizeEvent *pEvent) override;
};
