/*
 * Loads, saves and copies a fixture profile, then sorts the channels of its current mode into
 * groups of colour, pan/tilt, dimmer and other channels. Loading parses the XML, turns the stored
 * channel indexes into pointers and measures the beam layout, but it does not analyse; Analyse or
 * Refresh has to follow before the group lists hold anything. Analyse walks the channels once,
 * filing each group as soon as its last member turns up, and then settles fine pan/tilt and
 * whites, which need the final groups. The group lists borrow channels from the modes, so they
 * must be emptied before the modes are deleted.
 */
#include "model/profile/profile.h"
#include "filecheck/checkedfile.h"
#include "model/file/picturefile.h"

#include "model/file/savefilechecked.h"

#include <QFile>
#include <QFileInfo>
#include <QPixmap>

#include "model/profile/preset.h"
#include "model/profile/preseticons.h"
#include "model/show/enginegeneration.h"
#include "model/xml/xmlfile.h"
#include "model/profile/channeltype.h"
#include "model/profile/presetkind.h"

namespace {
const QString kImageFolder = QStringLiteral(":/GDProject/Images/Fixtures/");
const QString kProfilesFolder = QStringLiteral("Profiles/");
const QString kVersion = QStringLiteral("1.0");
} // namespace

CProfile::CProfile()
{
    strImageFolder = kImageFolder;
    Clear(true);
}

CProfile::CProfile(const QString &strPath)
{
    strImageFolder = kImageFolder;
    Clear(true);
    Load(strPath);
}

// The copied channels still carry pointers into the other profile, so relinking has to come
// directly after the copy. Only the indexes are used for that, and they stay valid because they
// are positions within a mode.
CProfile::CProfile(const CProfile &other)
{
    CopyModes(other);
    LinkChannels();
}

// Releases the preset icons, which this class owns. It runs before the base class is destroyed, so
// the channels they refer to have not yet gone with it.
CProfile::~CProfile()
{
    ClearAnalysis();
}

void CProfile::Clear(bool bDeleteModes)
{
    strPicture.clear();
    strFilePath.clear();
    nPictureIndex = 0;
    nBeamOpening = 16;
    nAmpliPan = 360;
    nAmpliTilt = 220;
    nTimePan = 0;
    nTimeTilt = 0;
    ucPanCenter = 127;
    ucTiltCenter = 127;
    nFixtType = 0;
    nShapeType = 0;
    fBeamMaxX = 0.0f;
    fBeamMaxY = 0.0f;
    beams.clear();
    if (bDeleteModes) {
        // The run-time lists point into the modes.
        ClearAnalysis();
        DeleteModes();
    }
    // A cleared profile still has a mode to select; it is empty, so GetNbChannel returns 0 for it.
    modes.append(CChannelList());
}

bool CProfile::Load(const QString &strPath)
{
    // A profile path may name a FIFO or a device (a hand-edited library, an
    // import): it is read only as a regular file of bounded size.
    QByteArray baData;
    bool bOk = false;
    if (CCheckedFile::Read(strPath, CCheckedFile::kDocumentBytes, baData))
        bOk = ReadData(baData, IsOldFile(strPath));
    else
        Clear(true);
    // The path is set last because both branches clear the profile, and its path with it. A failed
    // load therefore still leaves the path in place.
    SetFilePath(strPath);
    return bOk;
}

bool CProfile::Read(QFileDevice *pFile)
{
    // Clearing before the null test means that a null file also leaves an empty profile and not
    // the previous one. The path stays empty after this call; only Load and Save set it.
    Clear(true);
    if (!pFile)
        return false;
    return ReadData(pFile->readAll(), IsOldFile(pFile->fileName()));
}

bool CProfile::IsOldFile(const QString &strPath)
{
    return QFileInfo(strPath).suffix().toLower() == QLatin1String("zir");
}

// Shared end of Load and Read. The profile is empty whenever this returns false, and strError is
// not passed on, so callers learn only that reading failed.
bool CProfile::ReadData(const QByteArray &baData, bool bOldFile)
{
    Clear(true);
    CXmlFile xml(kVersion);
    QString strError;
    if (!xml.ReadBytes(baData, bOldFile ? CXmlFile::ModeShifted : CXmlFile::ModeHex, strError))
        return false;
    if (!xml.ReadProfile(this)) {
        // A document can fail halfway, with some values and modes already filled in; the second
        // clear drops that partial result.
        Clear(true);
        return false;
    }
    // The parsed channels refer to each other by index. The pointers can be resolved only now that
    // every channel of a mode exists.
    LinkChannels();
    UpdateBeamExtent();
    return true;
}

bool CProfile::Save(const QString &strPath)
{
    const bool bOk = SaveFileChecked(strPath, [this](QIODevice *pDevice) { return Write(pDevice); });
    // The new path is taken over whatever the outcome, so the return value is the only sign of a
    // failed write.
    SetFilePath(strPath);
    return bOk;
}

bool CProfile::Write(QIODevice *pDevice)
{
    if (!pDevice)
        return false;
    CXmlFile xml(kVersion);
    xml.NewDocument();
    xml.WriteProfile(this, true);
    return xml.Write(pDevice, CXmlFile::ModeHex);
}

// Keeps the part after the last "Profiles/", which makes the path independent of where the library
// lies: "/data/Profiles/Spots/A.xml" becomes "Spots/A.xml". A path without that folder is kept
// whole. The search is case-sensitive.
void CProfile::SetFilePath(const QString &strPath)
{
    const qsizetype nAt = strPath.lastIndexOf(kProfilesFolder);
    strFilePath = nAt >= 0 ? strPath.mid(nAt + kProfilesFolder.size()) : strPath;
}

QString CProfile::GetName() const
{
    return QFileInfo(strFilePath).completeBaseName();
}

// Returns 0 for a mode index outside the list. GetModeChannel and Analyse rely on this: with no
// channels to visit they never index modes with a bad value.
int CProfile::GetNbChannel() const
{
    if (nCurrentMode < 0 || nCurrentMode >= modes.size())
        return 0;
    return int(modes[nCurrentMode].size());
}

CProfileChannel *CProfile::GetModeChannel(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetNbChannel())
        return nullptr;
    return modes[nCurrentMode][nIndex];
}

// Compares the stored path and the mode index, not the contents. Two profiles loaded from one file
// but set to different modes are different here.
bool CProfile::IsSameAs(const CProfile *pOther) const
{
    return pOther && pOther->strFilePath == strFilePath && pOther->nCurrentMode == nCurrentMode;
}

// The rectangle that holds all beams when each takes one cell of the given size. Positions count
// from 0, so a largest x of 2 means three columns: with a width of 20 the right edge is (2 + 1) *
// 20 - 1 = 59. QRect includes both corner points, which makes it 60 wide.
QRect CProfile::GetBeamsRect(int nWidth, int nHeight) const
{
    if (beams.isEmpty())
        return QRect(QPoint(0, 0), QPoint(nWidth - 1, nHeight - 1));
    // Extents from a hostile file can be huge: keep the products inside int.
    auto edge = [](float fExtent, int nCell) {
        const float f = (fExtent + 1.0f) * float(nCell);
        // The bound is applied while the value is still a float, because converting a float
        // outside the range of int is undefined.
        return int(qBound(-1.0e9f, f, 1.0e9f)) - 1;
    };
    return QRect(QPoint(0, 0), QPoint(edge(fBeamMaxX, nWidth), edge(fBeamMaxY, nHeight)));
}

void CProfile::LinkChannels()
{
    InvalidateEngineCaches();
    for (const CChannelList &mode : modes)
        LinkChannelList(mode);
}

void CProfile::UpdateBeamExtent()
{
    if (beams.size() < 2)
        return;
    // Starting from the first beam and not from 0 finds the true maximum even when all positions
    // are negative; the clamp to 0 is a separate step below.
    float fMaxX = beams[0].x;
    float fMaxY = beams[0].y;
    for (const CBeamPos &pos : beams) {
        fMaxX = qMax(fMaxX, pos.x);
        fMaxY = qMax(fMaxY, pos.y);
    }
    // A hostile file can place every beam left of or above the origin; a
    // negative extent would give layouts a negative size.
    fBeamMaxX = qMax(fMaxX, 0.0f);
    fBeamMaxY = qMax(fMaxY, 0.0f);
}

// ---------------------------------------------------------------- analysis

void CProfile::ClearAnalysis()
{
    // Fixtures of this profile are laid out anew: the engine's tables follow.
    InvalidateEngineCaches();
    nChannelCount = 0;
    nBeamColorGroups = nMasterColorGroups = 0;
    nBeamPanTiltGroups = nMasterPanTiltGroups = 0;
    nBeamDimmers = nMasterDimmers = nColorDimmers = nOtherChannels = 0;
    bHasBeamColor = bHasMasterColor = false;
    bHasBeamPanTilt = bHasMasterPanTilt = false;
    bHasOther = bHasBeamDimmer = bHasMasterDimmer = bHasColorDimmer = false;
    bCmy = bWhites = bFinePanTilt = false;
    pixPicture = QImage();
    // These lists only borrow channels from the modes, so they are emptied without deleting. The
    // preset icons further down are owned and are deleted.
    for (CChannelList *pList :
         {&beamRed,      &beamGreen,      &beamBlue,      &beamWhite,  &beamPan,     &beamPanFine,   &beamTilt,
          &beamTiltFine, &masterRed,      &masterGreen,   &masterBlue, &masterWhite, &masterPan,     &masterPanFine,
          &masterTilt,   &masterTiltFine, &otherChannels, &otherFine,  &beamDimmers, &masterDimmers, &colorDimmers})
        pList->clear();
    beamDimmerPresets.clear();
    masterDimmerPresets.clear();
    qDeleteAll(presetIcons);
    presetIcons.clear();
}

// For use after an edit. Linking comes first because Analyse copies each channel's pPartner into
// the fine lists and would otherwise file outdated partners.
void CProfile::Refresh()
{
    LinkChannels();
    UpdateBeamExtent();
    Analyse();
}

bool CProfile::IsMasterChannel(const CProfileChannel *pChannel) const
{
    return pChannel && pChannel->IsMultiBeam(GetBeamCount());
}

// Edits the channel's own beam list. It has to run before the channel is classified, since
// IsMultiBeam judges by the length of that list. With 4 beams, the bytes 0, 5 and 200 shrink to 0:
// 5 is past the end and 200 reads as -56.
void CProfile::RemoveInvalidBeams(CProfileChannel *pChannel, int nBeamCount)
{
    QByteArray &ba = pChannel->baBeams;
    // Going backwards keeps the positions still to be visited unchanged when an entry is removed.
    for (qsizetype i = ba.size() - 1; i >= 0; --i) {
        // Entries are read as signed bytes by the level writers, so a byte
        // of 128 or more is as invalid as one past the beam count.
        const int nBeam = static_cast<signed char>(ba.at(i));
        if (nBeam < 0 || nBeam >= nBeamCount)
            ba.remove(i, 1);
    }
}

// True when each of the first n beams of pA occurs among the first m of pB, in any order: {1, 2}
// is contained in {2, 1, 3}. Both counts are cut to the list sizes, and an n of 0 gives true.
bool CProfile::BeamsContained(const CProfileChannel *pA, int n, const CProfileChannel *pB, int m)
{
    n = qMin<qsizetype>(n, pA->baBeams.size());
    m = qMin<qsizetype>(m, pB->baBeams.size());
    for (int i = 0; i < n; ++i) {
        bool bFound = false;
        for (int j = 0; j < m && !bFound; ++j)
            bFound = pA->baBeams.at(i) == pB->baBeams.at(j);
        if (!bFound)
            return false;
    }
    return true;
}

void CProfile::Analyse()
{
    // A second analysis must not stack onto the first one.
    ClearAnalysis();
    nChannelCount = GetNbChannel();
    const int nBeams = GetBeamCount();
    // Members of a group that is not yet complete wait in these pointers. A second red arriving
    // before its green and blue replaces the first, so a group is made of the latest channel of
    // each type. Whatever is still waiting at the end of the loop is filed nowhere.
    CProfileChannel *pPan = nullptr, *pTilt = nullptr;
    CProfileChannel *pRed = nullptr, *pGreen = nullptr, *pBlue = nullptr;
    CProfileChannel *pCyan = nullptr, *pMagenta = nullptr, *pYellow = nullptr;
    CChannelList beamWhites, masterWhites;

    for (int k = 0; k < nChannelCount; ++k) {
        CProfileChannel *pChannel = modes[nCurrentMode][k];
        pChannel->nNumber = k;
        RemoveInvalidBeams(pChannel, nBeams);
        // The fine half of a 16-bit pair gets its number but no entry of its own; it enters the
        // lists through pPartner of its coarse channel.
        if (pChannel->bLsb)
            continue;
        switch (pChannel->nType) {
        case ChannelTypePan:
        case ChannelTypeTilt:
            (pChannel->nType == ChannelTypePan ? pPan : pTilt) = pChannel;
            // Called after each pan or tilt, but it files a group only once both are present.
            // Clearing the pair then lets the next pan and tilt form a new group, as on a fixture
            // with several heads.
            if (AddPanTiltGroup(pPan, pTilt))
                pPan = pTilt = nullptr;
            break;
        case ChannelTypeRed:
        case ChannelTypeGreen:
        case ChannelTypeBlue:
            (pChannel->nType == ChannelTypeRed     ? pRed
             : pChannel->nType == ChannelTypeGreen ? pGreen
                                                   : pBlue) = pChannel;
            if (AddRgbGroup(pRed, pGreen, pBlue))
                pRed = pGreen = pBlue = nullptr;
            break;
        case ChannelTypeCyan:
        case ChannelTypeMagenta:
        case ChannelTypeYellow:
            (pChannel->nType == ChannelTypeCyan      ? pCyan
             : pChannel->nType == ChannelTypeMagenta ? pMagenta
                                                     : pYellow) = pChannel;
            if (AddCmyGroup(pCyan, pMagenta, pYellow))
                pCyan = pMagenta = pYellow = nullptr;
            break;
        // Whites are only collected here. They can be matched to colour groups once the number of
        // groups is final, which is after the loop.
        case ChannelTypeWhiteAmber:
            (IsMasterChannel(pChannel) ? masterWhites : beamWhites).append(pChannel);
            break;
        default:
            AddOtherChannel(pChannel);
            break;
        }
    }
    CheckFinePanTilt();
    AssignWhites(beamWhites, masterWhites);
    LoadPicture();
}

// A group counts as master only if both channels act on several beams; a mixed pair is filed per
// beam. The partner is appended even when it is null, so that the four lists stay parallel and one
// index addresses a whole group.
bool CProfile::AddPanTiltGroup(CProfileChannel *pPan, CProfileChannel *pTilt)
{
    if (!pPan || !pTilt)
        return false;
    if (IsMasterChannel(pPan) && IsMasterChannel(pTilt)) {
        masterPan.append(pPan);
        masterPanFine.append(pPan->pPartner);
        masterTilt.append(pTilt);
        masterTiltFine.append(pTilt->pPartner);
        ++nMasterPanTiltGroups;
        bHasMasterPanTilt = true;
    } else {
        beamPan.append(pPan);
        beamPanFine.append(pPan->pPartner);
        beamTilt.append(pTilt);
        beamTiltFine.append(pTilt->pPartner);
        ++nBeamPanTiltGroups;
        bHasBeamPanTilt = true;
    }
    return true;
}

bool CProfile::AddRgbGroup(CProfileChannel *pR, CProfileChannel *pG, CProfileChannel *pB)
{
    if (!pR || !pG || !pB)
        return false;
    // The first complete colour group decides between RGB and CMY for the whole mode, and later
    // triples of the other kind are refused. The refused channels stay pending in Analyse.
    if ((bHasBeamColor || bHasMasterColor) && bCmy)
        return false;
    FileColorGroup(pR, pG, pB);
    return true;
}

bool CProfile::AddCmyGroup(CProfileChannel *pC, CProfileChannel *pM, CProfileChannel *pY)
{
    if (!pC || !pM || !pY)
        return false;
    // The test must precede the filing below, which sets the very flags it reads; bCmy is set last
    // for the same reason.
    if ((bHasBeamColor || bHasMasterColor) && !bCmy)
        return false;
    FileColorGroup(pC, pM, pY);
    bCmy = true;
    return true;
}

// CMY triples use the same lists as RGB: cyan goes to red, magenta to green and yellow to blue,
// and bCmy tells which is meant. The null white holds the group's place until AssignWhites fills
// it, keeping all four lists the same length.
void CProfile::FileColorGroup(CProfileChannel *pFirst, CProfileChannel *pSecond, CProfileChannel *pThird)
{
    if (IsMasterChannel(pFirst) && IsMasterChannel(pSecond) && IsMasterChannel(pThird)) {
        masterRed.append(pFirst);
        masterGreen.append(pSecond);
        masterBlue.append(pThird);
        masterWhite.append(nullptr);
        ++nMasterColorGroups;
        bHasMasterColor = true;
    } else {
        beamRed.append(pFirst);
        beamGreen.append(pSecond);
        beamBlue.append(pThird);
        beamWhite.append(nullptr);
        ++nBeamColorGroups;
        bHasBeamColor = true;
    }
}

// Dimmers are filed here in addition to the other channels, so one channel can stand in both
// lists.
void CProfile::AddOtherChannel(CProfileChannel *pChannel)
{
    otherChannels.append(pChannel);
    otherFine.append(pChannel->pPartner);
    for (qsizetype i = 0; i < pChannel->presets.size(); ++i)
        pChannel->presets[i]->nIndex = int(i);
    presetIcons.append(new CPresetIcons(pChannel));
    ++nOtherChannels;
    bHasOther = true;

    if (pChannel->nType == ChannelTypeDimmer) {
        // Only the first dimmer preset counts. A dimmer channel without one remains just an other
        // channel, which keeps each dimmer list parallel to its preset list.
        CPreset *pDimmer = nullptr;
        for (CPreset *pPreset : pChannel->presets) {
            if (pPreset->nType == PresetKindDimmer) {
                pDimmer = pPreset;
                break;
            }
        }
        if (pDimmer) {
            if (IsMasterChannel(pChannel)) {
                masterDimmers.append(pChannel);
                masterDimmerPresets.append(pDimmer);
                ++nMasterDimmers;
                bHasMasterDimmer = true;
            } else {
                beamDimmers.append(pChannel);
                beamDimmerPresets.append(pDimmer);
                ++nBeamDimmers;
                bHasBeamDimmer = true;
            }
        }
    } else if (pChannel->nType == ChannelTypeColorDimmer) {
        colorDimmers.append(pChannel);
        ++nColorDimmers;
        bHasColorDimmer = true;
    }
}

// Whites are paired with colour groups by order, and only if there are exactly as many whites as
// groups: two whites for three groups are not assigned. A master white must also cover the same
// beams as the red of its group.
void CProfile::AssignWhites(const CChannelList &beamWhites, const CChannelList &masterWhites)
{
    if (!masterWhites.isEmpty() && masterWhites.size() == nMasterColorGroups) {
        for (qsizetype i = 0; i < masterWhites.size(); ++i) {
            CProfileChannel *pWhite = masterWhites[i];
            const CProfileChannel *pRed = masterRed[i];
            const qsizetype n = pWhite->baBeams.size();
            // With equal lengths, containment one way is enough to match the beams in any order.
            // Two empty lists match as well, since both channels then address the whole fixture.
            if (n != pRed->baBeams.size() || (n > 0 && !BeamsContained(pWhite, int(n), pRed, int(n)))) {
                bWhites = false;
                return; // the per-beam whites are not looked at either
            }
            masterWhite[i] = pWhite;
            bWhites = true;
        }
    }
    if (!beamWhites.isEmpty() && beamWhites.size() == nBeamColorGroups) {
        for (qsizetype i = 0; i < beamWhites.size(); ++i)
            beamWhite[i] = beamWhites[i];
        bWhites = true;
    }
}

// A null in a fine list marks a coarse-only axis, so one missing partner among the groups examined
// makes the flag false.
void CProfile::CheckFinePanTilt()
{
    if (bHasMasterPanTilt) {
        bFinePanTilt = true;
        for (int i = 0; i < nMasterPanTiltGroups; ++i) {
            if (!masterPanFine[i] || !masterTiltFine[i]) {
                bFinePanTilt = false;
                break;
            }
        }
    }
    // The per-beam groups decide when there are any, even over a master
    // result: the flag summarises what the selection panel shows.
    if (bHasBeamPanTilt) {
        bFinePanTilt = true;
        for (int i = 0; i < nBeamPanTiltGroups; ++i) {
            if (!beamPanFine[i] || !beamTiltFine[i]) {
                bFinePanTilt = false;
                break;
            }
        }
    }
}

// Gives the channel numbers of the other members of a per-beam colour group, or -1 where there is
// none. The remaining colours come in red, green, blue order, with white in nC. For a group
// numbered 3, 4, 5 with white 6, asking for green gives 3, 5, 6 and asking for white gives 3, 4,
// 5. The numbers are those set by the last Analyse.
void CProfile::GetColorGroupPartners(const CProfileChannel *pChannel, int &nA, int &nB, int &nC) const
{
    nA = nB = nC = -1;
    if (!pChannel || !bHasBeamColor)
        return;
    auto number = [](const CProfileChannel *p) { return p ? p->nNumber : -1; };
    qsizetype nGroup = -1;
    switch (pChannel->nType) {
    case ChannelTypeRed:
    case ChannelTypeCyan:
        nGroup = beamRed.indexOf(const_cast<CProfileChannel *>(pChannel));
        if (nGroup >= 0) {
            nA = number(beamGreen[nGroup]);
            nB = number(beamBlue[nGroup]);
        }
        break;
    case ChannelTypeGreen:
    case ChannelTypeMagenta:
        nGroup = beamGreen.indexOf(const_cast<CProfileChannel *>(pChannel));
        if (nGroup >= 0) {
            nA = number(beamRed[nGroup]);
            nB = number(beamBlue[nGroup]);
        }
        break;
    case ChannelTypeBlue:
    case ChannelTypeYellow:
        nGroup = beamBlue.indexOf(const_cast<CProfileChannel *>(pChannel));
        if (nGroup >= 0) {
            nA = number(beamRed[nGroup]);
            nB = number(beamGreen[nGroup]);
        }
        break;
    case ChannelTypeWhiteAmber:
        if (!bWhites)
            return;
        nGroup = beamWhite.indexOf(const_cast<CProfileChannel *>(pChannel));
        if (nGroup >= 0) {
            nA = number(beamRed[nGroup]);
            nB = number(beamGreen[nGroup]);
            nC = number(beamBlue[nGroup]);
        }
        // Returns directly because nC already holds blue here; the common ending would overwrite
        // it with the white channel itself.
        return;
    default:
        return;
    }
    if (nGroup >= 0 && bWhites)
        nC = number(beamWhite[nGroup]);
}

void CProfile::LoadPicture()
{
    // The profile names the file: only a bounded regular picture file.
    if (!strPicture.isEmpty())
        pixPicture = CPictureFile::Read(strPicture);
}

// Only channels filed by AddOtherChannel have cached icons, so colour and pan/tilt channels get
// the "Undef" picture, as does everything before an analysis.
QImage CProfile::GetPresetImage(const CProfileChannel *pChannel, const CPreset *pPreset) const
{
    for (const CPresetIcons *pIcons : presetIcons) {
        if (pIcons->pChannel == pChannel)
            return pIcons->GetIcon(pPreset);
    }
    return CPresetIcons::UndefImage();
}

QPixmap CProfile::GetPresetPixmap(const CProfileChannel *pChannel, const CPreset *pPreset) const
{
    return QPixmap::fromImage(GetPresetImage(pChannel, pPreset));
}
