#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QTime>
#include <QDate>

#include "model/xml/xmlfile.h"

class CFixture;

// The project document: the container with the section slots the project
// writer and reader work in, plus the state that lives for one load or one
// save (the step layout carried from step to step, the fixture ID index).
class CShowFile : public CXmlFile
{
public:
    CShowFile();

    // One entry of a step layout: a fixture (null for an entry whose fixture
    // is unknown; its bytes are skipped so later entries stay aligned) and
    // the number of level bytes it takes.
    struct LayoutEntry
    {
        CFixture *pFixture = nullptr;
        int nCount = 0;
    };

    // ---- Building (each leaves the new element as the cursor unless said)
    void AddParams();
    void AddPatch(int nCount);
    // "GDFixtures" under the patch, then "GDLibrary"; the cursor is "GDLibrary".
    void AddFixtureGroup(const QString &strProfilePath, int nMatrixId);
    void AddFixture(const QString &strName);
    // "GDMatrix" under the cursor with the matrix size.
    void AddMatrixElement(int nColumns, int nRows);
    void AddSceneList(bool bPrograms, int nCount);
    void AddScene(bool bPrograms, const QString &strName);
    void AddActiveUniverses(int nCount);
    void AddActiveUniverse(int nUniverse, const QString &strMask);
    void AddTrigger();
    // Time and date elements under the trigger; the cursor goes back to it.
    void AddTime(const QString &strName, const QTime &time);
    void AddDate(const QString &strName, const QDate &date);
    void AddSteps(int nCount);
    void AddStep(int nFade, int nWait);
    void AddStepLevels(const QByteArray &levels);
    void AddStepData(const QList<int> &layout, const QByteArray &levels);
    void AddGroups(int nCount);
    void AddGroup(const QString &strShortcut, const QString &strBeams);

    // ---- Reading
    // Fills the five top-level slots from the root's children; the cursor
    // stays on the root.
    void FindSections();
    bool GoParams();
    bool GoPatch();
    bool GoFixtures();
    bool GoSceneList(bool bPrograms);
    bool GoGroups();

    // Children of an element with that name, in document order. Walking the
    // list is linear; counting with GoTo(name, i) would be quadratic.
    static QList<CXmlNode *> ChildrenNamed(const CXmlNode *pParent, const QString &strName);
    static CXmlNode *FirstChildNamed(const CXmlNode *pParent, const QString &strName);

    // The first patched fixture with that ID, null when none; valid once the
    // patch is read (IndexFixtures).
    CFixture *FixtureById(int nId) const { return fixtureIds.value(nId, nullptr); }
    void IndexFixtures(const QList<CFixture *> &fixtures);

    // Section slots
    CXmlNode *params = nullptr;          // "GDParams"
    CXmlNode *groups = nullptr;          // "GDGroups"
    CXmlNode *patch = nullptr;           // "GDPatch"
    CXmlNode *fixtures = nullptr;        // the current "GDFixtures"
    CXmlNode *scenes = nullptr;          // "GDScenes"
    CXmlNode *programs = nullptr;        // "GDPrograms"
    CXmlNode *scene = nullptr;           // the current "GDScene"
    CXmlNode *activeUniverses = nullptr; // the current "GDActivUniverses"
    CXmlNode *trigger = nullptr;         // the current "GDTrigger"
    CXmlNode *steps = nullptr;           // the current "GDSteps"
    CXmlNode *step = nullptr;            // the current "GDStep"

    // Load and save state
    // Layout of the last written step (save) as its integer list.
    QList<int> writtenLayout;
    // Layout of the last read step (load).
    QList<LayoutEntry> readLayout;
    // "GDDefaultStartScene" as read; -1 for none.
    int nDefaultStartIndex = -1;
    // Why the load failed when the file was refused as damaged; empty
    // otherwise (the universe question has its own box). Set, it ends the
    // load.
    QString strLoadError;
    // The message of a damaged file, with what is wrong in it.
    static QString DamagedText(const QString &strWhat) { return QStringLiteral("The file is damaged: ") + strWhat; }

private:
    QHash<int, CFixture *> fixtureIds;
};
