#pragma once

// CSamplePlan puts patched fixtures and matrices into a 2-D fixtures view
// the way the fixtures window does: an item made from the fixture (or
// matrix), moved to its place, attached to the fixture (or the matrix and
// its members) and handed to the view. Fill makes the sample plan of the
// screen test and the benchmark: rows of four-beam bars and square pixel
// matrices below them, every byte of the work universes set.
//
// The process has one show; a plan patches into it through a CShowBuilder
// with kUniverses universes (the first plan of a process allocates them).
// Reset takes the items out of the view before the show forgets their
// fixtures.

#include <QPoint>
#include <QString>

#include "showbuilder.h"

class CFixtureItem;
class CFixturesView;
class CMatrixItem;

class CSamplePlan
{
public:
    static constexpr int kUniverses = 40;
    // Channels of the bar: a master RGB group, one RGB group per beam and a
    // dimmer over 0-255.
    static const char *const kFourBeamBar;
    static const char *const kRgbPixel;

    CSamplePlan(CShow &show, CFixturesView &view);

    // Deletes the view's items, then clears the show.
    void Reset();

    CFixtureItem *Place(CFixture *pFixture, const QPoint &pos);
    CMatrixItem *Place(CFixtureMatrix *pMatrix, const QPoint &pos);

    // The plan's two profiles, made on first use.
    CProfile *BarProfile();
    CProfile *PixelProfile();
    // A four-beam bar patched right after the previous one (from universe
    // 0 up), in no item yet; PlaceBar also places it.
    CFixture *PatchBar();
    CFixtureItem *PlaceBar(const QPoint &pos);
    // A matrix of RGB pixels in a universe of its own (from the last
    // universe down, so bars and matrices never share one), placed.
    CMatrixItem *PlacePixels(int nColumns, int nRows, const QPoint &pos);

    // nBars four-beam bars, 20 to a row 90 x 30 apart, then nMatrices
    // matrices of nSide x nSide RGB pixels side by side below them. The
    // view's area grows to hold everything; every work byte gets a level.
    void Fill(int nBars, int nMatrices, int nSide);
    // Every work byte of every universe: a pattern that differs per seed.
    void SetLevels(int nSeed);
    // The colour pass of a levels paint over every item, matrix members
    // each in turn, without painting.
    void ColourPass();

    CShow &show;
    CFixturesView &view;
    CShowBuilder builder;

private:
    CProfile *m_pBar = nullptr;
    CProfile *m_pPixel = nullptr;
    int m_nBarUniverse = 0;
    int m_nBarAddress = 0;
    int m_nPixelUniverse = kUniverses - 1;
};
