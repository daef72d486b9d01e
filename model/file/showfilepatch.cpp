// Parameters and patch of the project file: CShow's writers and readers of
// "GDParams" and "GDPatch".
#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <initializer_list>
#include <vector>

#include "model/file/projectopen.h"
#include "model/file/showfile.h"
#include "model/fixture/fixture.h"
#include "model/fixture/fixturematrix.h"
#include "model/profile/profile.h"
#include "model/profile/profilechannel.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/ishowhost.h"

namespace {

// The Art-Net output binds only to one of our own interface addresses, so a
// file may only name an IPv4 address in dotted form; anything else is
// dropped rather than handed to the network layer.
bool IsIpv4Text(const QString &strText)
{
    const QStringList parts = strText.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString &part : parts) {
        if (part.isEmpty() || part.size() > 3)
            return false;
        for (QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
        if (part.toInt() > 255)
            return false;
    }
    return true;
}

// No desk runs anywhere near this many universes (the options offer 32):
// a fixture placed beyond it is a damaged file, not a reason to ask for a
// universe count of millions at the next start.
constexpr int kMaxFileUniverses = 512;

// True when each of the named attributes that the element has holds a
// decimal integer. A number that does not parse would otherwise read as 0
// and put a fixture somewhere the file never said.
bool NumbersParse(const CXmlNode *pNode, std::initializer_list<const char *> names)
{
    for (const char *pszName : names) {
        const QString strName = QString::fromLatin1(pszName);
        if (!pNode || !pNode->HasAttribute(strName))
            continue;
        bool bOk = false;
        pNode->Attribute(strName).toInt(&bOk);
        if (!bOk)
            return false;
    }
    return true;
}

int ClampToInt(qint64 n)
{
    return int(std::clamp<qint64>(n, INT_MIN, INT_MAX));
}

// A plain fixture is written with the plain fixtures of its profile: it has
// no matrix id, or one that names no matrix of the show.
bool IsPlainFixture(const CShow &show, const CFixture *pFixture)
{
    return pFixture->nMatrixId < 0 || !show.FindMatrix(pFixture->nMatrixId);
}

// Profiles read from a project are one-mode copies whose current mode is
// always 0, so after a reload two modes of one profile file look alike to
// IsSameAs. Fixtures share a group (and its one embedded copy) only when
// their current modes also hold the same channels.
bool SameProfile(const CProfile *pA, const CProfile *pB)
{
    if (pA == pB)
        return true;
    if (!pA || !pB || !pA->IsSameAs(pB))
        return false;
    const int nCount = pA->GetNbChannel();
    if (pB->GetNbChannel() != nCount)
        return false;
    for (int i = 0; i < nCount; ++i) {
        const CProfileChannel *pChannelA = pA->GetModeChannel(i);
        const CProfileChannel *pChannelB = pB->GetModeChannel(i);
        if (pChannelA->nType != pChannelB->nType || pChannelA->strName != pChannelB->strName)
            return false;
    }
    return true;
}

// Step layouts keep the ID -1 for raw channel entries, so a patched fixture
// with a negative ID would be saved as an entry that reads back as a
// channel and shifts every level behind it. Such a fixture takes a fresh ID,
// in patch order, that no other fixture of the show carries.
void RenumberNegativeIds(const QList<CFixture *> &fixtures)
{
    QSet<int> used;
    int nHighest = -1;
    for (const CFixture *pFixture : fixtures) {
        if (pFixture && pFixture->nId >= 0) {
            used.insert(pFixture->nId);
            nHighest = std::max(nHighest, pFixture->nId);
        }
    }
    int nNext = 0;
    for (CFixture *pFixture : fixtures) {
        if (!pFixture || pFixture->nId >= 0)
            continue;
        if (nHighest < INT_MAX) {
            pFixture->nId = ++nHighest;
        } else {
            // The top ID is taken: the lowest free one will do.
            while (used.contains(nNext))
                ++nNext;
            pFixture->nId = nNext;
        }
        used.insert(pFixture->nId);
    }
}

} // namespace

// ------------------------------------------------------------- parameters

void CShow::WriteParams(CShowFile &file)
{
    file.cursor = file.params;
    file.SetIntAttribute(QStringLiteral("GDSceneRectX"), viewRect.width());
    file.SetIntAttribute(QStringLiteral("GDSceneRectY"), viewRect.height());
    file.SetBoolAttribute(QStringLiteral("GDSceneMoveLocked"), bViewLocked);
    file.SetBoolAttribute(QStringLiteral("GDSceneDrawGrid"), bGridShown);
    file.SetBoolAttribute(QStringLiteral("GDSceneMagnetGrid"), bSnapToGrid);
    file.SetColorAttribute(QStringLiteral("GDSceneColorBack"), backgroundColor);
    file.SetBoolAttribute(QStringLiteral("GDSceneDrawImageBack"), bBackgroundImageShown);
    file.SetStringAttribute(QStringLiteral("GDSceneImageBack"), strBackgroundImage);
    file.SetIntAttribute(QStringLiteral("GDSceneImageMode"), nImageMode);
    if (pDefaultStartScene) {
        const qsizetype nIndex = scenes.indexOf(pDefaultStartScene);
        if (nIndex >= 0)
            file.SetIntAttribute(QStringLiteral("GDDefaultStartScene"), int(nIndex));
    }
    if (!deviceConfigRows.isEmpty()) {
        QStringList rows;
        rows.reserve(deviceConfigRows.size());
        for (const CDeviceConfigRow &row : std::as_const(deviceConfigRows)) {
            rows.append(QStringLiteral("%1;%2;%3;%4;%5;%6")
                            .arg(row.nPort1Direction)
                            .arg(row.nPort2Direction)
                            .arg(row.nPort1Universe)
                            .arg(row.nPort2Universe)
                            .arg(row.nStandAloneA)
                            .arg(row.nStandAloneB));
        }
        file.SetStringAttribute(QStringLiteral("GDDmxConfig"), rows.join(QLatin1Char('|')));
    }
    // The project's own choice, whatever Art-Net opened or found in this run.
    file.SetIntAttribute(QStringLiteral("GDArtNetMode"), m_nArtNetMode);
    if (!m_strArtNetAddress.isEmpty())
        file.SetStringAttribute(QStringLiteral("GDArtNetIp"), m_strArtNetAddress);
}

void CShow::ReadParams(CShowFile &file)
{
    if (!file.GoParams())
        return;
    int nWidth = 0;
    int nHeight = 0;
    file.GetIntAttribute(QStringLiteral("GDSceneRectX"), nWidth);
    file.GetIntAttribute(QStringLiteral("GDSceneRectY"), nHeight);
    viewRect = QRect(QPoint(0, 0), QPoint(ClampToInt(qint64(nWidth) - 1), ClampToInt(qint64(nHeight) - 1)));
    file.GetBoolAttribute(QStringLiteral("GDSceneMoveLocked"), bViewLocked);
    file.GetBoolAttribute(QStringLiteral("GDSceneDrawGrid"), bGridShown);
    file.GetBoolAttribute(QStringLiteral("GDSceneMagnetGrid"), bSnapToGrid);
    file.GetColorAttribute(QStringLiteral("GDSceneColorBack"), backgroundColor);
    file.GetBoolAttribute(QStringLiteral("GDSceneDrawImageBack"), bBackgroundImageShown);
    file.GetStringAttribute(QStringLiteral("GDSceneImageBack"), strBackgroundImage);
    file.GetIntAttribute(QStringLiteral("GDSceneImageMode"), nImageMode);
    if (strBackgroundImage.isEmpty())
        bBackgroundImageShown = false;
    file.nDefaultStartIndex = -1;
    file.GetIntAttribute(QStringLiteral("GDDefaultStartScene"), file.nDefaultStartIndex);

    QString strConfig;
    if (file.GetStringAttribute(QStringLiteral("GDDmxConfig"), strConfig)) {
        const int nTop = std::max(nUniverses - 1, -1);
        auto universe = [nTop](int n) { return std::clamp(n, -1, nTop); };
        // Directions are 0 off, 1 in, 2 out; anything else switches the port off.
        auto direction = [](int n) { return n >= 0 && n <= 2 ? n : 0; };
        for (const QString &strRow : strConfig.split(QLatin1Char('|'))) {
            const QStringList fields = strRow.split(QLatin1Char(';'));
            if (fields.size() != 6)
                continue;
            int v[6];
            for (int i = 0; i < 6; ++i) {
                bool bOk = false;
                v[i] = fields[i].toInt(&bOk);
                if (!bOk)
                    v[i] = 0;
            }
            CDeviceConfigRow row;
            row.nPort1Direction = direction(v[0]);
            row.nPort2Direction = direction(v[1]);
            row.nPort1Universe = universe(v[2]);
            row.nPort2Universe = universe(v[3]);
            row.nStandAloneA = universe(v[4]);
            row.nStandAloneB = universe(v[5]);
            deviceConfigRows.append(row);
        }
    }
    file.GetIntAttribute(QStringLiteral("GDArtNetMode"), m_nArtNetMode);
    QString strIp;
    if (file.GetStringAttribute(QStringLiteral("GDArtNetIp"), strIp))
        m_strArtNetAddress = IsIpv4Text(strIp) ? strIp : QString();
}

bool CShow::SetArtNetMode(int nMode)
{
    if (nMode < 0 || nMode > 2)
        return false;
    if (nMode != m_nArtNetMode) {
        m_nArtNetMode = nMode;
        Host()->SetModified();
    }
    return true;
}

bool CShow::SetArtNetAddress(const QString &strAddress)
{
    if (!strAddress.isEmpty() && !IsIpv4Text(strAddress))
        return false;
    if (strAddress != m_strArtNetAddress) {
        m_strArtNetAddress = strAddress;
        Host()->SetModified();
    }
    return true;
}

// ------------------------------------------------------------------ patch

void CShow::WriteFixture(CShowFile &file, const CFixture *pFixture)
{
    file.AddFixture(pFixture->strName);
    file.SetIntAttribute(QStringLiteral("GDAddress"), pFixture->nAddress);
    file.SetIntAttribute(QStringLiteral("GDUniverse"), pFixture->nUniverse);
    file.SetIntAttribute(QStringLiteral("GDId"), pFixture->nId);
    file.SetIntAttribute(QStringLiteral("GDPosX"), pFixture->nPosX);
    file.SetIntAttribute(QStringLiteral("GDPosY"), pFixture->nPosY);
    file.SetBoolAttribute(QStringLiteral("GDInvPan"), pFixture->bInvPan);
    file.SetBoolAttribute(QStringLiteral("GDInvTilt"), pFixture->bInvTilt);
    file.SetBoolAttribute(QStringLiteral("GDDrawPicture"), pFixture->bDrawPicture);
    file.SetBoolAttribute(QStringLiteral("GDDrawFull"), pFixture->bDrawFull);
}

void CShow::WritePatch(CShowFile &file)
{
    QList<const CFixture *> list;
    list.reserve(fixtures.size());
    for (const CFixture *pFixture : std::as_const(fixtures)) {
        if (pFixture)
            list.append(pFixture);
    }
    if (list.isEmpty())
        return;
    file.AddPatch(int(list.size()));

    // Every fixture is written exactly once: the first one left always
    // opens a group and is taken out, so the loop ends whatever the ids say.
    std::vector<char> taken(size_t(list.size()), 0);
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (taken[size_t(i)])
            continue;
        const CFixture *pFirst = list[i];
        const bool bPlain = IsPlainFixture(*this, pFirst);
        CFixtureMatrix *pMatrix = bPlain ? nullptr : FindMatrix(pFirst->nMatrixId);
        CProfile *pProfile = pFirst->pProfile;

        file.AddFixtureGroup(pProfile ? pProfile->strFilePath : QString(), bPlain ? -1 : pFirst->nMatrixId);
        CXmlNode *pLibrary = file.cursor;
        if (pProfile)
            file.WriteProfile(pProfile, false);
        file.cursor = pLibrary;
        if (pMatrix) {
            file.AddMatrixElement(pMatrix->nColumns, pMatrix->nRows);
            file.SetIntAttribute(QStringLiteral("GDMatrixPosX"), pMatrix->nPosX);
            file.SetIntAttribute(QStringLiteral("GDMatrixPosY"), pMatrix->nPosY);
            file.SetBoolAttribute(QStringLiteral("GDDrawPicture"), pMatrix->bDrawPicture);
            file.SetBoolAttribute(QStringLiteral("GDDrawFull"), pMatrix->bDrawFull);
        }
        file.GoFixtures();

        for (qsizetype j = i; j < list.size(); ++j) {
            if (taken[size_t(j)])
                continue;
            const CFixture *pFixture = list[j];
            bool bMember = j == i;
            if (!bMember) {
                if (pMatrix)
                    bMember = pFixture->nMatrixId == pFirst->nMatrixId;
                else
                    bMember = IsPlainFixture(*this, pFixture) && SameProfile(pFixture->pProfile, pProfile);
            }
            if (!bMember)
                continue;
            taken[size_t(j)] = 1;
            WriteFixture(file, pFixture);
        }
    }
}

CFixture *CShow::ReadFixture(CShowFile &file, CProfile *pProfile)
{
    QString strName;
    int nAddress = 0;
    int nUniverse = 0;
    int nId = 0;
    int nPosX = 0;
    int nPosY = 0;
    bool bPan = false;
    bool bTilt = false;
    bool bPicture = false;
    bool bFull = false;
    file.GetStringAttribute(QStringLiteral("GDName"), strName);
    file.GetIntAttribute(QStringLiteral("GDAddress"), nAddress);
    file.GetIntAttribute(QStringLiteral("GDUniverse"), nUniverse);
    file.GetIntAttribute(QStringLiteral("GDId"), nId);
    file.GetIntAttribute(QStringLiteral("GDPosX"), nPosX);
    file.GetIntAttribute(QStringLiteral("GDPosY"), nPosY);
    file.GetBoolAttribute(QStringLiteral("GDInvPan"), bPan);
    file.GetBoolAttribute(QStringLiteral("GDInvTilt"), bTilt);
    file.GetBoolAttribute(QStringLiteral("GDDrawPicture"), bPicture);
    file.GetBoolAttribute(QStringLiteral("GDDrawFull"), bFull);
    auto *pFixture = new CFixture(nAddress, nUniverse, nId, -1, strName, pProfile, bPan, bTilt, bPicture, bFull,
                                  QPoint(nPosX, nPosY));
    if (bPan || bTilt) {
        m_invertedFixtures.append(pFixture);
        m_bHasInvertedFixtures = true;
    }
    return pFixture;
}

int NeededUniverseCount(CShowFile &file)
{
    file.FindSections();
    if (!file.GoPatch())
        return 0;
    int nHighestUniverse = -1;
    // The fixtures ReadPatch takes: those of a group with a profile. A
    // universe no file may name makes that load fail as damaged, and a
    // damaged file is said so rather than asked about: 0, no question.
    for (CXmlNode *pGroup : CShowFile::ChildrenNamed(file.patch, QStringLiteral("GDFixtures"))) {
        if (!CShowFile::FirstChildNamed(pGroup, QStringLiteral("GDLibrary")))
            continue;
        for (CXmlNode *pNode : CShowFile::ChildrenNamed(pGroup, QStringLiteral("GDFixture"))) {
            if (!NumbersParse(pNode, {"GDUniverse"}))
                return 0;
            file.cursor = pNode;
            int nUniverse = 0;
            file.GetIntAttribute(QStringLiteral("GDUniverse"), nUniverse);
            if (nUniverse < 0 || nUniverse >= kMaxFileUniverses) {
                file.cursor = file.root;
                return 0;
            }
            nHighestUniverse = std::max(nHighestUniverse, nUniverse);
        }
    }
    file.cursor = file.root;
    return nHighestUniverse + 1;
}

bool CShow::ReadPatch(CShowFile &file)
{
    file.IndexFixtures(fixtures);
    if (!file.GoPatch())
        return true;
    CXmlNode *pPatch = file.patch;
    int nMatrixId = -1;
    QString strLibraryName;
    int nHighestUniverse = -1;

    int nGroup = 0;
    for (CXmlNode *pGroup : CShowFile::ChildrenNamed(pPatch, QStringLiteral("GDFixtures"))) {
        ++nGroup;
        file.fixtures = pGroup;
        file.cursor = pGroup;
        file.SetMark();
        if (!file.GoTo(QStringLiteral("GDLibrary")))
            continue;
        if (!NumbersParse(file.cursor, {"GDMatrixId"}) ||
            !NumbersParse(
                CShowFile::FirstChildNamed(file.cursor, QStringLiteral("GDMatrix")),
                {"GDMatrixSizeX", "GDMatrixSizeY", "GDMatrixPosX", "GDMatrixPosY", "GDDrawPicture", "GDDrawFull"})) {
            file.strLoadError = CShowFile::DamagedText(QStringLiteral("fixture group %1 cannot be read.").arg(nGroup));
            return false;
        }
        // Both keep the previous group's values when absent.
        file.GetStringAttribute(QStringLiteral("GDName"), strLibraryName);
        file.GetIntAttribute(QStringLiteral("GDMatrixId"), nMatrixId);

        bool bHasMatrix = false;
        int nColumns = 0;
        int nRows = 0;
        int nMatrixX = 0;
        int nMatrixY = 0;
        bool bMatrixPicture = false;
        bool bMatrixFull = false;
        if (nMatrixId >= 0 && file.GoTo(QStringLiteral("GDMatrix"))) {
            bHasMatrix = true;
            file.GetIntAttribute(QStringLiteral("GDMatrixSizeX"), nColumns);
            file.GetIntAttribute(QStringLiteral("GDMatrixSizeY"), nRows);
            file.GetIntAttribute(QStringLiteral("GDMatrixPosX"), nMatrixX);
            file.GetIntAttribute(QStringLiteral("GDMatrixPosY"), nMatrixY);
            file.GetBoolAttribute(QStringLiteral("GDDrawPicture"), bMatrixPicture);
            file.GetBoolAttribute(QStringLiteral("GDDrawFull"), bMatrixFull);
            file.GoTo(QStringLiteral(".."));
        }

        auto *pProfile = new CProfile();
        loadedProfiles.append(pProfile);
        file.ReadProfile(pProfile);
        pProfile->Refresh();
        const int nChannels = std::max(pProfile->GetNbChannel(), 0);
        file.GoToMark();

        // Each size on its own: -2 x -3 has a positive product but is no matrix.
        CFixtureMatrix *pMatrix = nullptr;
        QRect cell;
        if (bHasMatrix && nColumns >= 1 && nRows >= 1) {
            pMatrix = new CFixtureMatrix(pProfile, nMatrixId, nColumns, nRows, bMatrixPicture, bMatrixFull,
                                         QPoint(nMatrixX, nMatrixY));
            matrices.append(pMatrix);
            cell = pProfile->GetBeamsRect(CFixtureMatrix::kBeamCell, CFixtureMatrix::kBeamCell);
        }

        const auto damagedFixture = [&file](const QString &strId) {
            // A fixture without an ID reads as ID 0.
            file.strLoadError = CShowFile::DamagedText(QStringLiteral("fixture %1 does not fit its universe.")
                                                           .arg(strId.isEmpty() ? QStringLiteral("0") : strId));
            return false;
        };
        for (CXmlNode *pNode : CShowFile::ChildrenNamed(pGroup, QStringLiteral("GDFixture"))) {
            file.cursor = pNode;
            if (!NumbersParse(pNode, {"GDAddress", "GDUniverse", "GDId", "GDPosX", "GDPosY", "GDInvPan", "GDInvTilt",
                                      "GDDrawPicture", "GDDrawFull"}))
                return damagedFixture(pNode->Attribute(QStringLiteral("GDId")));
            CFixture *pFixture = ReadFixture(file, pProfile);
            fixtures.append(pFixture);
            // The engine and the editors index the universes with these
            // values without further checks: a fixture must lie inside one.
            if (pFixture->nUniverse < 0 || pFixture->nUniverse >= kMaxFileUniverses || pFixture->nAddress < 0 ||
                pFixture->nAddress >= kUniverseSize || qint64(pFixture->nAddress) + nChannels > kUniverseSize)
                return damagedFixture(QString::number(pFixture->nId));
            nHighestUniverse = std::max(nHighestUniverse, pFixture->nUniverse);
            if (pMatrix) {
                pFixture->nMatrixId = nMatrixId;
                pMatrix->fixtures.append(pFixture);
                const qint64 nX = pFixture->nPosX;
                const qint64 nY = pFixture->nPosY;
                pMatrix->cells.append(
                    QRect(QPoint(pFixture->nPosX, pFixture->nPosY),
                          QPoint(ClampToInt(nX + cell.width() - 1), ClampToInt(nY + cell.height() - 1))));
            }
        }
        file.cursor = pGroup;
        if (pMatrix)
            pMatrix->SortCells();
    }
    file.cursor = pPatch;

    // Open asks the universe question before the show is cleared; a load
    // that still meets too many universes only fails.
    if (nHighestUniverse >= nUniverses)
        return false;
    // The index keeps the IDs as the file wrote them, so the steps and groups
    // of this load still find a renumbered fixture under its old ID and never
    // under its new one.
    file.IndexFixtures(fixtures);
    RenumberNegativeIds(fixtures);
    return true;
}
