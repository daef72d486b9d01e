#include "model/file/showfile.h"

#include "model/fixture/fixture.h"

namespace {

const QString kVersion = QStringLiteral("1.0");

} // namespace

CShowFile::CShowFile()
    : CXmlFile(kVersion)
{}

// ------------------------------------------------------------------ building

void CShowFile::AddParams()
{
    params = AddElement(root, QStringLiteral("GDParams"));
}

void CShowFile::AddPatch(int nCount)
{
    patch = AddElement(root, QStringLiteral("GDPatch"));
    SetIntAttribute(QStringLiteral("GDNumber"), nCount);
}

void CShowFile::AddFixtureGroup(const QString &strProfilePath, int nMatrixId)
{
    fixtures = AddElement(patch, QStringLiteral("GDFixtures"));
    AddElement(fixtures, QStringLiteral("GDLibrary"));
    SetStringAttribute(QStringLiteral("GDName"), strProfilePath);
    SetIntAttribute(QStringLiteral("GDMatrixId"), nMatrixId);
}

void CShowFile::AddFixture(const QString &strName)
{
    AddElement(fixtures, QStringLiteral("GDFixture"));
    SetStringAttribute(QStringLiteral("GDName"), strName);
}

void CShowFile::AddMatrixElement(int nColumns, int nRows)
{
    AddElement(cursor, QStringLiteral("GDMatrix"));
    SetIntAttribute(QStringLiteral("GDMatrixSizeX"), nColumns);
    SetIntAttribute(QStringLiteral("GDMatrixSizeY"), nRows);
}

void CShowFile::AddSceneList(bool bPrograms, int nCount)
{
    CXmlNode *pList = AddElement(root, bPrograms ? QStringLiteral("GDPrograms") : QStringLiteral("GDScenes"));
    (bPrograms ? programs : scenes) = pList;
    SetIntAttribute(QStringLiteral("GDNumber"), nCount);
}

void CShowFile::AddScene(bool bPrograms, const QString &strName)
{
    scene = AddElement(bPrograms ? programs : scenes, QStringLiteral("GDScene"));
    SetStringAttribute(QStringLiteral("GDName"), strName);
}

void CShowFile::AddActiveUniverses(int nCount)
{
    activeUniverses = AddElement(scene, QStringLiteral("GDActivUniverses"));
    SetIntAttribute(QStringLiteral("GDNumber"), nCount);
}

void CShowFile::AddActiveUniverse(int nUniverse, const QString &strMask)
{
    AddElement(activeUniverses, QStringLiteral("GDActivUniverse"));
    SetIntAttribute(QStringLiteral("GDUniverse"), nUniverse);
    SetStringAttribute(QStringLiteral("GDActivBuffer"), strMask);
}

void CShowFile::AddTrigger()
{
    trigger = AddElement(scene, QStringLiteral("GDTrigger"));
}

void CShowFile::AddTime(const QString &strName, const QTime &time)
{
    AddElement(trigger, strName);
    SetIntAttribute(QStringLiteral("GDTHour"), time.hour());
    SetIntAttribute(QStringLiteral("GDTMin"), time.minute());
    cursor = trigger;
}

void CShowFile::AddDate(const QString &strName, const QDate &date)
{
    AddElement(trigger, strName);
    SetIntAttribute(QStringLiteral("GDTYear"), date.year());
    SetIntAttribute(QStringLiteral("GDTMonth"), date.month());
    SetIntAttribute(QStringLiteral("GDTDay"), date.day());
    cursor = trigger;
}

void CShowFile::AddSteps(int nCount)
{
    steps = AddElement(scene, QStringLiteral("GDSteps"));
    SetIntAttribute(QStringLiteral("GDNumber"), nCount);
}

void CShowFile::AddStep(int nFade, int nWait)
{
    step = AddElement(steps, QStringLiteral("GDStep"));
    SetIntAttribute(QStringLiteral("GDFade"), nFade);
    SetIntAttribute(QStringLiteral("GDWait"), nWait);
}

void CShowFile::AddStepLevels(const QByteArray &levels)
{
    AddElement(step, QStringLiteral("SData"));
    SetStringAttribute(QStringLiteral("SLvl"), CompressToText(levels));
}

void CShowFile::AddStepData(const QList<int> &layout, const QByteArray &levels)
{
    AddElement(step, QStringLiteral("SData"));
    SetStringAttribute(QStringLiteral("SIds"), JoinIntList(layout));
    SetStringAttribute(QStringLiteral("SLvl"), CompressToText(levels));
}

void CShowFile::AddGroups(int nCount)
{
    groups = AddElement(root, QStringLiteral("GDGroups"));
    SetIntAttribute(QStringLiteral("GDNumber"), nCount);
}

void CShowFile::AddGroup(const QString &strShortcut, const QString &strBeams)
{
    AddElement(groups, QStringLiteral("GDGroup"));
    SetStringAttribute(QStringLiteral("GDShortCut"), strShortcut);
    SetStringAttribute(QStringLiteral("GDBeams"), strBeams);
}

// ------------------------------------------------------------------- reading

QList<CXmlNode *> CShowFile::ChildrenNamed(const CXmlNode *pParent, const QString &strName)
{
    QList<CXmlNode *> found;
    if (!pParent)
        return found;
    for (CXmlNode *pChild : pParent->Children()) {
        if (pChild->Name() == strName)
            found.append(pChild);
    }
    return found;
}

CXmlNode *CShowFile::FirstChildNamed(const CXmlNode *pParent, const QString &strName)
{
    if (!pParent)
        return nullptr;
    for (CXmlNode *pChild : pParent->Children()) {
        if (pChild->Name() == strName)
            return pChild;
    }
    return nullptr;
}

void CShowFile::FindSections()
{
    params = patch = scenes = programs = groups = nullptr;
    params = FirstChildNamed(root, QStringLiteral("GDParams"));
    patch = FirstChildNamed(root, QStringLiteral("GDPatch"));
    scenes = FirstChildNamed(root, QStringLiteral("GDScenes"));
    programs = FirstChildNamed(root, QStringLiteral("GDPrograms"));
    groups = FirstChildNamed(root, QStringLiteral("GDGroups"));
    cursor = root;
}

static bool GoSlot(CXmlNode *&cursor, CXmlNode *pSlot)
{
    if (!pSlot)
        return false;
    cursor = pSlot;
    return true;
}

bool CShowFile::GoParams()
{
    return GoSlot(cursor, params);
}

bool CShowFile::GoPatch()
{
    return GoSlot(cursor, patch);
}

bool CShowFile::GoFixtures()
{
    return GoSlot(cursor, fixtures);
}

bool CShowFile::GoSceneList(bool bPrograms)
{
    return GoSlot(cursor, bPrograms ? programs : scenes);
}

bool CShowFile::GoGroups()
{
    return GoSlot(cursor, groups);
}

void CShowFile::IndexFixtures(const QList<CFixture *> &list)
{
    fixtureIds.clear();
    fixtureIds.reserve(list.size());
    for (CFixture *pFixture : list) {
        // The first fixture with an ID answers for it, as a list search would.
        if (pFixture && !fixtureIds.contains(pFixture->nId))
            fixtureIds.insert(pFixture->nId, pFixture);
    }
}
