// Arbitrary bytes as a fixture profile file in the two modes profiles are
// stored in, read by the profile's own loader, then every mode analysed and
// driven through a patched fixture's level writers, a matrix layout, a copy
// and a write-and-read-back.
//
// The first byte steers: bit 0 picks the old byte-shifted files (.zir) or
// the hex-encoded ones; with bit 1 set the rest is plain text that is encoded
// here first, so the fuzzer can work on the document itself.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

#include "model/fixture/fixture.h"
#include "model/fixture/fixturematrix.h"
#include "model/profile/preset.h"
#include "model/profile/profile.h"
#include "model/profile/profilechannel.h"
#include "model/profile/programfolder.h"
#include "model/show/stepfixture.h"
#include "model/xml/xmlfile.h"

namespace {
void Quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

void Check(bool bOk)
{
    if (!bOk)
        __builtin_trap();
}

void CheckAnalysis(const CProfile &profile)
{
    Check(profile.beamRed.size() == profile.nBeamColorGroups);
    Check(profile.beamGreen.size() == profile.nBeamColorGroups);
    Check(profile.beamBlue.size() == profile.nBeamColorGroups);
    Check(profile.beamWhite.size() == profile.nBeamColorGroups);
    Check(profile.masterRed.size() == profile.nMasterColorGroups);
    Check(profile.masterWhite.size() == profile.nMasterColorGroups);
    Check(profile.beamPan.size() == profile.nBeamPanTiltGroups);
    Check(profile.beamTiltFine.size() == profile.nBeamPanTiltGroups);
    Check(profile.masterPan.size() == profile.nMasterPanTiltGroups);
    Check(profile.masterTiltFine.size() == profile.nMasterPanTiltGroups);
    Check(profile.beamDimmers.size() == profile.nBeamDimmers);
    Check(profile.beamDimmerPresets.size() == profile.nBeamDimmers);
    Check(profile.masterDimmers.size() == profile.nMasterDimmers);
    Check(profile.otherChannels.size() == profile.nOtherChannels);
    Check(profile.otherFine.size() == profile.nOtherChannels);
    const int nBeams = profile.GetBeamCount();
    for (int k = 0; k < profile.nChannelCount; ++k) {
        const CProfileChannel *pChannel = profile.GetModeChannel(k);
        Check(pChannel != nullptr);
        // What the writers index universes and masks with.
        for (char c : pChannel->baBeams)
            Check(static_cast<signed char>(c) >= 0 && static_cast<signed char>(c) < nBeams);
    }
}

void DriveFixture(CProfile &profile)
{
    CFixture fixture(0, 0, 1, -1, QStringLiteral("F"), &profile, true, true, nullptr);
    fixture.beamMask.fill(true);
    CStepFixture step(&fixture, nullptr, false);
    Check(step.levels.size() == profile.GetNbChannel());
    for (const bool bMaster : {false, true}) {
        fixture.ApplyColor(1, 2, 3, 4, bMaster);
        fixture.ApplyPanTilt(5, 6, 7, 8, bMaster);
        fixture.SetRgb(&step, 10, 20, 30, 40, bMaster);
        fixture.SetPanTilt(&step, 50, 60, 70, 80, bMaster);
        fixture.SetDimmersAll(&step, 200, bMaster);
        step.SetRgbw(0, 1, 2, 3, 4, bMaster);
        step.SetPanTilt(0, 1, 2, 3, 4, bMaster);
    }
    fixture.SetDimmers(&step, 100);
    const int nBeams = profile.GetBeamCount();
    for (int b = -1; b <= qMin(nBeams, 64); ++b) {
        fixture.SetRgbOfBeam(&step, b, 1, 2, 3, 4);
        fixture.SetPanTiltOfBeam(&step, b, 1, 2, 3, 4);
        fixture.SetDimmerOfBeam(&step, b, 90);
    }
    for (int k = 0; k < profile.GetNbChannel(); ++k) {
        const CProfileChannel *pChannel = profile.GetModeChannel(k);
        (void)fixture.IsChannelSelected(pChannel);
        fixture.SetChannelLevel(&step, pChannel, 33);
        fixture.WriteChannel(pChannel, 44);
        step.MarkChannelUsed(k);
        int nA = 0, nB = 0, nC = 0;
        profile.GetColorGroupPartners(pChannel, nA, nB, nC);
        for (const int nValue : {0, 127, 255})
            (void)pChannel->GetPresetAt(nValue);
        (void)pChannel->GetDefaultPreset();
        if (pChannel->pPresetSource)
            (void)pChannel->SamePresetRanges(pChannel->pPresetSource);
        for (const CPreset *pPreset : pChannel->presets)
            (void)profile.GetPresetImage(pChannel, pPreset);
    }
    Check(step.levels.size() == profile.GetNbChannel());

    CFixtureMatrix matrix(&profile, 1, 3, 2, nullptr);
    matrix.fixtures.append(&fixture);
    matrix.cells.append(profile.GetBeamsRect(CFixtureMatrix::kBeamCell, CFixtureMatrix::kBeamCell));
    matrix.SortCells();
    for (int k = 0; k < profile.GetNbChannel(); ++k) {
        const int nPixel = matrix.GetPixelIndex(0, profile.GetModeChannel(k));
        Check(nPixel < 0 || qint64(nPixel) < qint64(matrix.nPixelWidth) * matrix.nPixelHeight);
    }
}

QByteArray WriteProfile(CProfile &profile)
{
    CXmlFile out(QStringLiteral("1.0"));
    out.NewDocument();
    out.WriteProfile(&profile, true);
    return out.WriteBytes(CXmlFile::ModeHex);
}

bool ReadProfile(const QByteArray &baHex, CProfile &profile)
{
    CXmlFile in(QStringLiteral("1.0"));
    QString strError;
    if (!in.ReadBytes(baHex, CXmlFile::ModeHex, strError) || !in.ReadProfile(&profile))
        return false;
    profile.LinkChannels();
    profile.UpdateBeamExtent();
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *pData, std::size_t nSize)
{
    static const bool bQuiet = [] {
        qInstallMessageHandler(Quiet);
        return true;
    }();
    (void)bQuiet;
    static QTemporaryDir dir;
    static const bool bFolder = [] {
        // Preset pictures resolve here: an empty folder of our own.
        CProgramFolder::Set(dir.filePath(QStringLiteral("program")));
        return true;
    }();
    (void)bFolder;

    if (nSize < 1)
        return 0;
    const bool bShifted = (pData[0] & 0x01) == 0;
    const bool bEncode = (pData[0] & 0x02) != 0;
    QByteArray baFile(reinterpret_cast<const char *>(pData + 1), qsizetype(nSize - 1));
    if (bEncode) {
        if (bShifted) {
            for (char &c : baFile)
                c = char(uchar(c) + CXmlFile::kShiftConstant);
        } else {
            baFile = baFile.toHex();
        }
    }

    const QString strPath =
        dir.filePath(bShifted ? QStringLiteral("Profiles/Fuzz.zir") : QStringLiteral("Profiles/Fuzz.gdf"));
    static const bool bProfiles = [] { return QDir().mkpath(dir.filePath(QStringLiteral("Profiles"))); }();
    (void)bProfiles;
    {
        QFile file(strPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(baFile);
    }

    CProfile profile;
    if (!profile.Load(strPath))
        return 0;
    Check(!profile.modes.isEmpty() || profile.GetNbChannel() == 0);

    for (int m = 0; m < profile.modes.size(); ++m) {
        profile.nCurrentMode = m;
        profile.Analyse();
        CheckAnalysis(profile);
        profile.Analyse(); // a second analysis replaces the first
        CheckAnalysis(profile);
        DriveFixture(profile);

        CProfile copy(profile);
        copy.Analyse();
        CheckAnalysis(copy);
        DriveFixture(copy);
    }

    // What we write we must read back with every channel of every mode that
    // has any. A damaged link (an LSB without its partner) is written as a
    // plain channel, so the first copy may differ from the second; from then
    // on a save of a loaded file changes nothing.
    const QByteArray baFirst = WriteProfile(profile);
    CProfile again;
    Check(ReadProfile(baFirst, again));
    QList<qsizetype> written, read;
    for (const CChannelList &mode : std::as_const(profile.modes)) {
        if (!mode.isEmpty())
            written.append(mode.size());
    }
    for (const CChannelList &mode : std::as_const(again.modes)) {
        if (!mode.isEmpty())
            read.append(mode.size());
    }
    Check(written == read);
    const QByteArray baSecond = WriteProfile(again);
    CProfile third;
    Check(ReadProfile(baSecond, third));
    Check(WriteProfile(third) == baSecond);
    return 0;
}
