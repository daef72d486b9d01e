#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include "model/profile/profiledata.h"

class CPreset;
class CPresetIcons;
class QFileDevice;
class QIODevice;
class QPixmap;

// A fixture profile: the file model plus the run-time part that the
// analysis of the current mode fills (colour, pan/tilt and dimmer groups,
// other channels, preset picture caches), which every level writer reads.
//
// Flags and entries: bWhites and bFinePanTilt tell what the analysis found,
// but a set flag does not promise that every white or fine entry is
// non-null (master and per-beam groups are judged separately). Writers test
// the pointer before they use an entry.
class CProfile : public CProfileData
{
public:
    CProfile();
    // The profile in that file; a file that cannot be read leaves a cleared
    // profile that still knows its path.
    explicit CProfile(const QString &strPath);
    // A deep copy whose links point into the copy; the run-time part starts
    // empty, so the copy must be analysed before fixtures use it.
    CProfile(const CProfile &other);
    CProfile &operator=(const CProfile &) = delete;
    ~CProfile() override;

    // Header defaults; with bDeleteModes every mode is deleted first (and the
    // run-time part, which points into them, is cleared). One empty mode is
    // always appended.
    void Clear(bool bDeleteModes);

    // Files
    bool Load(const QString &strPath);
    bool Read(QFileDevice *pFile);
    // Written through a temporary file: on failure the old file stays.
    bool Save(const QString &strPath);
    bool Write(QIODevice *pDevice);
    void SetFilePath(const QString &strPath);
    QString GetName() const;

    // Queries
    int GetNbChannel() const;
    CProfileChannel *GetModeChannel(int nIndex) const;
    bool IsSameAs(const CProfile *pOther) const;
    QRect GetBeamsRect(int nWidth, int nHeight) const;
    int GetBeamCount() const { return beams.isEmpty() ? 1 : int(beams.size()); }

    // Links and measures
    void LinkChannels();
    void UpdateBeamExtent();

    // Analysis of the current mode
    void Analyse();
    void Refresh();
    void ClearAnalysis();
    bool IsMasterChannel(const CProfileChannel *pChannel) const;
    void GetColorGroupPartners(const CProfileChannel *pChannel, int &nA, int &nB, int &nC) const;
    void LoadPicture();
    // The cached 24 x 24 picture of a preset, or the "Undef" picture.
    // GetPresetPixmap needs a GUI application; the model uses the image.
    QImage GetPresetImage(const CProfileChannel *pChannel, const CPreset *pPreset) const;
    QPixmap GetPresetPixmap(const CProfileChannel *pChannel, const CPreset *pPreset) const;

    static void RemoveInvalidBeams(CProfileChannel *pChannel, int nBeamCount);
    static bool BeamsContained(const CProfileChannel *pA, int n, const CProfileChannel *pB, int m);
    bool AddRgbGroup(CProfileChannel *pR, CProfileChannel *pG, CProfileChannel *pB);
    bool AddCmyGroup(CProfileChannel *pC, CProfileChannel *pM, CProfileChannel *pY);
    bool AddPanTiltGroup(CProfileChannel *pPan, CProfileChannel *pTilt);
    void AddOtherChannel(CProfileChannel *pChannel);
    void AssignWhites(const CChannelList &beamWhites, const CChannelList &masterWhites);
    void CheckFinePanTilt();

    // Run-time part, filled by Analyse
    int nChannelCount = 0;
    int nBeamColorGroups = 0;
    int nMasterColorGroups = 0;
    int nBeamPanTiltGroups = 0;
    int nMasterPanTiltGroups = 0;
    int nBeamDimmers = 0;
    int nMasterDimmers = 0;
    int nColorDimmers = 0;
    int nOtherChannels = 0;
    bool bHasBeamColor = false;
    bool bHasMasterColor = false;
    bool bHasBeamPanTilt = false;
    bool bHasMasterPanTilt = false;
    bool bHasOther = false;
    bool bHasBeamDimmer = false;
    bool bHasMasterDimmer = false;
    bool bHasColorDimmer = false;
    bool bCmy = false;
    bool bWhites = false;
    bool bFinePanTilt = false;
    QImage pixPicture;
    CChannelList beamRed, beamGreen, beamBlue, beamWhite;
    CChannelList beamPan, beamPanFine, beamTilt, beamTiltFine;
    CChannelList masterRed, masterGreen, masterBlue, masterWhite;
    CChannelList masterPan, masterPanFine, masterTilt, masterTiltFine;
    CChannelList otherChannels, otherFine;
    CChannelList beamDimmers;
    QList<CPreset *> beamDimmerPresets;
    CChannelList masterDimmers;
    QList<CPreset *> masterDimmerPresets;
    CChannelList colorDimmers;
    QList<CPresetIcons *> presetIcons; // owned

private:
    // A profile saved by the oldest versions is shifted text (".zir").
    static bool IsOldFile(const QString &strPath);
    bool ReadData(const QByteArray &baData, bool bOldFile);
    // Files a complete triple as a master or a per-beam colour group.
    void FileColorGroup(CProfileChannel *pFirst, CProfileChannel *pSecond, CProfileChannel *pThird);
};
