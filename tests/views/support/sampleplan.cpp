/*
 * Patches fixtures through the builder, wraps them in view items and hands these to the view,
 * keeping a running address for bars and a running universe for matrices. Bars fill universes from
 * the first upwards and matrices take one each from the last downwards. Fill lays out both kinds,
 * sizes the view and then sets the levels, which ColourPass turns into colours without a paint.
 */
#include "sampleplan.h"

#include <algorithm>

#include "views/fixtureitem.h"
#include "views/fixturesview.h"
#include "views/matrixitem.h"

const char *const CSamplePlan::kFourBeamBar =
    "beams=4 25 26 27 25@0 26@0 27@0 25@1 26@1 27@1 25@2 26@2 27@2 25@3 26@3 27@3 7{4:0-255}";
const char *const CSamplePlan::kRgbPixel = "25 26 27";

namespace {

constexpr int kBarsPerRow = 20;
constexpr int kBarPitchX = 90;
constexpr int kBarPitchY = 30;
constexpr int kMatrixGap = 10;

} // namespace

CSamplePlan::CSamplePlan(CShow &planShow, CFixturesView &planView)
    : show(planShow)
    , view(planView)
    , builder(planShow, kUniverses)
{}

void CSamplePlan::Reset()
{
    view.DeleteItems();
    show.Clear();
}

CFixtureItem *CSamplePlan::Place(CFixture *pFixture, const QPoint &pos)
{
    auto *pItem = new CFixtureItem(pFixture, false);
    pItem->rect.moveTopLeft(pos);
    pFixture->SetItem(pItem);
    view.AddItem(pItem);
    return pItem;
}

CMatrixItem *CSamplePlan::Place(CFixtureMatrix *pMatrix, const QPoint &pos)
{
    auto *pItem = new CMatrixItem(pMatrix);
    pItem->rect.moveTopLeft(pos);
    pMatrix->SetItem(pItem);
    // Members have no item of their own; each one points to the matrix item, so a lookup from any
    // member finds the matrix.
    for (CFixture *pMember : std::as_const(pMatrix->fixtures))
        pMember->SetItem(pItem);
    view.AddMatrixItem(pItem);
    return pItem;
}

CProfile *CSamplePlan::BarProfile()
{
    if (!m_pBar)
        m_pBar = builder.Profile(QString::fromLatin1(kFourBeamBar));
    return m_pBar;
}

CProfile *CSamplePlan::PixelProfile()
{
    if (!m_pPixel)
        m_pPixel = builder.Profile(QString::fromLatin1(kRgbPixel));
    return m_pPixel;
}

CFixture *CSamplePlan::PatchBar()
{
    const int nChannels = BarProfile()->GetNbChannel();
    // A bar is not split over two universes. With 16 channels and 512 addresses, 32 bars fill a
    // universe and the next one starts at address 0 of the following universe.
    if (m_nBarAddress + nChannels > CShow::kUniverseSize) {
        ++m_nBarUniverse;
        m_nBarAddress = 0;
    }
    CFixture *pFixture = builder.Patch(BarProfile(), m_nBarUniverse, m_nBarAddress);
    m_nBarAddress += nChannels;
    return pFixture;
}

CFixtureItem *CSamplePlan::PlaceBar(const QPoint &pos)
{
    return Place(PatchBar(), pos);
}

CMatrixItem *CSamplePlan::PlacePixels(int nColumns, int nRows, const QPoint &pos)
{
    return Place(builder.Matrix(PixelProfile(), nColumns, nRows, m_nPixelUniverse--, 0), pos);
}

void CSamplePlan::Fill(int nBars, int nMatrices, int nSide)
{
    for (int i = 0; i < nBars; ++i)
        PlaceBar(QPoint((i % kBarsPerRow) * kBarPitchX, (i / kBarsPerRow) * kBarPitchY));
    // Rounded up, so a part-filled row still takes its full height: 21 bars give 40 / 20 = 2 rows,
    // and the matrices start at y = 60.
    const int nRows = (nBars + kBarsPerRow - 1) / kBarsPerRow;
    const int nMatrixTop = nRows * kBarPitchY;
    const int nMatrixSize = nSide * CFixtureMatrix::kBeamCell;
    for (int m = 0; m < nMatrices; ++m)
        PlacePixels(nSide, nSide, QPoint(m * (nMatrixSize + kMatrixGap), nMatrixTop));
    const int nWidth = std::max(kBarsPerRow * kBarPitchX, nMatrices * (nMatrixSize + kMatrixGap));
    const int nHeight = nMatrixTop + (nMatrices > 0 ? nMatrixSize + kMatrixGap : 0);
    view.SetArea(std::max(nWidth, 100), std::max(nHeight, 60));
    SetLevels(0);
}

void CSamplePlan::SetLevels(int nSeed)
{
    for (int u = 0; u < kUniverses; ++u) {
        unsigned char *pWork = show.WorkBuffer(u);
        // A universe without a work buffer is skipped.
        if (!pWork)
            continue;
        // The cast keeps the low eight bits: address 10 in universe 1 with seed 0 gives 370 + 11 =
        // 381, stored as 125.
        for (int a = 0; a < CShow::kUniverseSize; ++a)
            pWork[a] = static_cast<unsigned char>(a * 37 + u * 11 + nSeed * 5);
    }
}

void CSamplePlan::ColourPass()
{
    for (CFixtureItem *pItem : view.Items())
        pItem->shape.ComputeLevelColors();
    for (CMatrixItem *pItem : view.MatrixItems()) {
        // The matrix has one shape for all its members, so it is pointed at each member in turn
        // and set back to the item's own fixture afterwards.
        for (int m = 0; m < pItem->MemberCount(); ++m) {
            pItem->shape.pFixture = pItem->Member(m);
            pItem->shape.ComputeLevelColors();
        }
        pItem->shape.pFixture = pItem->pFixture;
    }
}
