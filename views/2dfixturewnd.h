#pragma once

#include <QWidget>

#include "views/fixtureshape.h"

class CProfile;

// The 2-D picture of the matrix being made: the shape of one fixture of a
// profile, with beam cells of 30 pixels, repeated over the matrix's columns
// and rows and scaled down when the whole would not fit kMaxSide pixels (the
// matrix editor's "2D Preview"). The profile is not owned.
class C2DFixtureWnd : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kCell = 30;
    // The largest side of the picture, so that a large matrix keeps the
    // dialog's layout.
    static constexpr int kMaxSide = 160;
    // Room between two fixtures of the matrix, before scaling.
    static constexpr int kGap = 4;

    explicit C2DFixtureWnd(CProfile *pProfile, QWidget *pParent = nullptr);

    // Shows a matrix of nColumns x nRows fixtures (1 x 1 at first).
    void SetMatrixSize(int nColumns, int nRows);
    int Columns() const { return m_nColumns; }
    int Rows() const { return m_nRows; }
    // The factor the fixtures are drawn at (1 when the matrix fits whole).
    double Scale() const { return m_dScale; }

protected:
    void paintEvent(QPaintEvent *pEvent) override;

private:
    CFixtureShape m_shape;
    int m_nColumns = 1;
    int m_nRows = 1;
    double m_dScale = 1.0;
};
