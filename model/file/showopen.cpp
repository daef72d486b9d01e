// Opening and saving whole projects.
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QIODevice>
#include <QStringList>
#include <QtDebug>
#include <memory>
#include <algorithm>
#include <new>

#include "model/file/projectopen.h"
#include "model/file/savefilechecked.h"
#include "model/file/showfile.h"
#include "model/fixture/fixture.h"
#include "model/fixture/fixturematrix.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/show/viewsettings.h"
#include "model/ishowhost.h"
#include "model/tradtable.h"

namespace {

bool IsHexOrSpace(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ' ' || c == '\t' ||
           c == '\n' || c == '\r';
}

// The storage mode the bytes look like: a 4-byte length and a zlib header
// is compressed; hex digits whose first two bytes are the UTF-16 byte-order
// mark are hex text; anything else is taken for shifted text.
int SniffStorageMode(const QByteArray &data)
{
    if (data.size() > 4 && uchar(data[4]) == 0x78)
        return CXmlFile::ModeCompressed;
    QByteArray digits;
    for (char c : data) {
        if (!IsHexOrSpace(c))
            return CXmlFile::ModeShifted;
        if (digits.size() < 4 && c != ' ' && c != '\t' && c != '\n' && c != '\r')
            digits.append(c);
    }
    if (digits.toLower() == "fffe")
        return CXmlFile::ModeHex;
    return CXmlFile::ModeShifted;
}

EProjectOpen ReadFailure(const QByteArray &data, const CShowFile &file)
{
    if (data.isEmpty())
        return EProjectOpen::Empty;
    // Our root of another version, or compressed data that does not
    // inflate: ours, damaged. Anything else was never one of our projects.
    if (file.root && file.root->Name() == QLatin1String("GDFile"))
        return EProjectOpen::Damaged;
    if (!file.root && SniffStorageMode(data) == CXmlFile::ModeCompressed)
        return EProjectOpen::Damaged;
    return EProjectOpen::NotProject;
}

QString OpenFailureText(EProjectOpen eResult, const QString &strName, const QString &strDetail)
{
    int nText = kTextOpenDamaged;
    if (eResult == EProjectOpen::Empty)
        nText = kTextOpenEmpty;
    else if (eResult == EProjectOpen::NotProject)
        nText = kTextOpenNotProject;
    const QString strCause = GetTradString(nText);
    // Without the text tables (a bare model) the reader's own words remain.
    if (strCause.isEmpty())
        return strDetail;
    QString strText = strCause.arg(strName);
    if (!strDetail.isEmpty() && eResult != EProjectOpen::Empty)
        strText += QLatin1Char('\n') + strDetail;
    return strText;
}

} // namespace

int CShow::StorageModeForPath(const QString &strPath)
{
    const QString strSuffix = QFileInfo(strPath).suffix().toLower();
    if (strSuffix == QLatin1String("gds"))
        return CXmlFile::ModeShifted;
    if (strSuffix == QLatin1String("vx1"))
        return CXmlFile::ModeHex;
    return CXmlFile::ModeCompressed;
}

EProjectOpen OpenProjectFile(CShow &show, QIODevice &device, QString &strPath)
{
    // First the file alone: nothing of the current show changes until the
    // file is known to be usable, so its message and the universe question
    // wait while the windows still show a show that exists.
    const QByteArray data = device.readAll();
    const QString strName = QFileInfo(strPath).fileName();
    const int nMode = CShow::StorageModeForPath(strPath);

    auto pFile = std::make_unique<CShowFile>();
    QString strError;
    bool bRead = !data.isEmpty() && pFile->ReadBytes(data, nMode, strError);
    if (!bRead && !data.isEmpty()) {
        // A file saved under a suffix of another mode (every save writes
        // the compressed mode) must still open.
        const int nSniffed = SniffStorageMode(data);
        if (nSniffed != nMode) {
            auto pRetry = std::make_unique<CShowFile>();
            QString strRetryError;
            bRead = pRetry->ReadBytes(data, nSniffed, strRetryError);
            // The form the bytes really have tells more when it parsed.
            if (bRead || (pRetry->root && !pFile->root)) {
                pFile = std::move(pRetry);
                if (!bRead)
                    strError = strRetryError;
            }
        }
    }

    EProjectOpen eResult = EProjectOpen::Opened;
    if (!bRead) {
        eResult = ReadFailure(data, *pFile);
        show.Host()->ShowSplashMessage(OpenFailureText(eResult, strName, strError));
        show.Host()->Pause(4000);
    } else if (const int nNeeded = NeededUniverseCount(*pFile); nNeeded > show.nUniverses) {
        eResult = EProjectOpen::TooManyUniverses;
        show.Host()->AskAdjustUniverseCount(nNeeded);
    }
    if (eResult != EProjectOpen::Opened) {
        // Keeping the path would let the next save overwrite the file that
        // could not be used.
        strPath.clear();
        show.Clear();
        show.UpdateActiveUniverses(true);
        show.Host()->RefreshAllViews();
        return eResult;
    }

    // From the clear to the refresh nothing waits: the windows hold the old
    // show's objects until RefreshAllViews gives them the new ones.
    show.Clear();
    const bool bLoaded = show.Load(*pFile);
    if (!bLoaded)
        show.Clear();
    show.UpdateActiveUniverses(true);
    show.Host()->RefreshAllViews();
    if (!bLoaded) {
        strPath.clear();
        // The windows show the emptied show by now: the message may wait.
        show.Host()->ShowSplashMessage(OpenFailureText(EProjectOpen::Damaged, strName, pFile->strLoadError));
        show.Host()->Pause(4000);
        return EProjectOpen::Damaged;
    }
    return EProjectOpen::Opened;
}

QString ProjectRefusalText(const QString &strPath, CCheckedFile::ERefusal eWhy)
{
    const QString strShown = QDir::toNativeSeparators(strPath);
    switch (eWhy) {
    case CCheckedFile::ERefusal::Missing:
        return GetTradString(kTextOpenMissing).arg(strShown);
    case CCheckedFile::ERefusal::NotRegular:
        return GetTradString(kTextOpenNotRegular).arg(strShown);
    case CCheckedFile::ERefusal::TooLarge:
        return GetTradString(kTextOpenTooLarge).arg(strShown).arg(CCheckedFile::kDocumentBytes / (1024 * 1024));
    case CCheckedFile::ERefusal::None:
    case CCheckedFile::ERefusal::Unreadable:
        break;
    }
    return GetTradString(kTextOpenUnreadable).arg(strShown);
}

void CShow::Open(QIODevice &device, QString &strPath)
{
    OpenProjectFile(*this, device, strPath);
}

bool CShow::Load(CShowFile &file)
{
    try {
        file.FindSections();
        ReadParams(file);
        if (!ReadPatch(file))
            return false;
        ReadScenes(file, false);
        if (!file.strLoadError.isEmpty())
            return false;
        ReadScenes(file, true);
        if (!file.strLoadError.isEmpty())
            return false;
        ReadGroups(file);
        if (file.nDefaultStartIndex >= 0 && file.nDefaultStartIndex < scenes.size())
            pDefaultStartScene = scenes[file.nDefaultStartIndex];
        return true;
    } catch (const std::bad_alloc &) {
        return false;
    }
}

void CShow::GetViewSettings()
{
    CViewSettings settings;
    if (!m_pHost->GetViewSettings(settings))
        return;
    viewRect = settings.rect;
    fViewScale = settings.fScale;
    bViewLocked = settings.bMoveLock;
    bGridShown = settings.bDrawGrid;
    bSnapToGrid = settings.bMagnetGrid;
    backgroundColor = settings.backgroundColor;
    bBackgroundImageShown = settings.bDrawPicture;
    strBackgroundImage = settings.strPicturePath;
    nImageMode = settings.nPictureMode;

    for (CFixture *pFixture : std::as_const(fixtures)) {
        if (!pFixture)
            continue;
        CFixtureMatrix *pMatrix = pFixture->nMatrixId >= 0 ? FindMatrix(pFixture->nMatrixId) : nullptr;
        QPoint pos;
        if (pMatrix && pMatrix->fixtures.contains(pFixture))
            pos = pMatrix->GetCellPos(pFixture);
        else if (pFixture->pItem)
            pos = pFixture->GetItemPos();
        else
            continue; // nothing in the view to take a position from
        pFixture->nPosX = pos.x();
        pFixture->nPosY = pos.y();
    }
    for (CFixtureMatrix *pMatrix : std::as_const(matrices)) {
        if (!pMatrix || !pMatrix->pItem)
            continue;
        const QPoint pos = pMatrix->GetItemPos();
        pMatrix->nPosX = pos.x();
        pMatrix->nPosY = pos.y();
    }
}

bool CShow::Save(QIODevice &device)
{
    CShowFile file;
    file.NewDocument();
    if (!m_pHost->IsStandAloneMode())
        GetViewSettings();
    NumberScenes();
    m_pHost->StoreDeviceConfigs();
    file.AddParams();
    WriteParams(file);
    WritePatch(file);
    WriteScenes(file, false);
    WriteScenes(file, true);
    WriteGroups(file);

    // Steps and groups name fixtures by ID and a reload gives every entry to
    // the first fixture with that ID: say so while the project can still be
    // mended.
    QHash<int, int> idCounts;
    for (const CFixture *pFixture : std::as_const(fixtures)) {
        if (pFixture)
            ++idCounts[pFixture->nId];
    }
    QList<int> duplicates;
    for (auto it = idCounts.cbegin(); it != idCounts.cend(); ++it) {
        if (it.value() > 1)
            duplicates.append(it.key());
    }
    if (!duplicates.isEmpty()) {
        std::sort(duplicates.begin(), duplicates.end());
        QStringList ids;
        for (int nId : std::as_const(duplicates))
            ids.append(QString::number(nId));
        qWarning().noquote() << "Saving a project whose fixtures share IDs:" << ids.join(QStringLiteral(", "));
    }
    return file.Write(&device, CXmlFile::ModeCompressed);
}

bool CShow::SaveToFile(const QString &strPath, QString *pError)
{
    return SaveFileChecked(
        strPath, [this](QIODevice *pDevice) { return pDevice && Save(*pDevice); }, pError);
}
