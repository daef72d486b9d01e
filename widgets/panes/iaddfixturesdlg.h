#pragma once

#include <QList>

class CFixture;
class CFixtureMatrix;
class CPatchItem;
class CPatchMatrix;
class QWidget;

// The add-fixtures dialog as the fixtures window sees it: it is handed the
// show's patch, runs modally and, after OK, its working patch and what was
// removed are read back. The records stay owned by the dialog, so they are
// read before it is deleted.
class IAddFixturesDlg
{
public:
    virtual ~IAddFixturesDlg() = default;

    virtual QWidget *Widget() = 0;
    // A show fixture outside any matrix, then every show matrix.
    virtual void AddPatchedFixture(CFixture *pFixture) = 0;
    virtual void AddPatchedMatrix(CFixtureMatrix *pMatrix) = 0;
    // The modal run (through the prompt service); true for OK.
    virtual bool Run() = 0;
    virtual QList<CPatchItem *> PatchItems() = 0;
    virtual QList<CPatchMatrix *> PatchMatrices() = 0;
    virtual QList<CFixture *> RemovedFixtures() = 0;
    virtual QList<CFixtureMatrix *> RemovedMatrices() = 0;
};
