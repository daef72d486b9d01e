// gd_profilegen <folder>: writes our generic profile library into the folder
// (created when missing), so that a new user can patch at once. Every
// profile is made here in code, channel by channel; the files are written by
// the profile model itself, so they read back exactly as they were made.

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QString>

#include <cstdio>
#include <functional>
#include <memory>

#include "model/profile/channeltype.h"
#include "model/profile/preset.h"
#include "model/profile/presetkind.h"
#include "model/profile/profile.h"
#include "model/profile/profilechannel.h"

namespace {

// Channel types.
constexpr int kPan = 1;
constexpr int kTilt = 2;
constexpr int kColorWheel = 5;
constexpr int kDimmer = 7;
constexpr int kGoboWheel = 8;
constexpr int kShutter = 15;
constexpr int kSpeed = 18;
constexpr int kSmoke = 24;
constexpr int kRed = 25;
constexpr int kGreen = 26;
constexpr int kBlue = 27;
constexpr int kCyan = 28;
constexpr int kMagenta = 29;
constexpr int kYellow = 30;
constexpr int kWhite = 31;
constexpr int kControl = 34;

// Fixture types (the picture kind of the profile tab).
constexpr int kTypeLed = 0;
constexpr int kTypeTrad = 1;
constexpr int kTypeScanner = 2;
constexpr int kTypeMovingHead = 3;
constexpr int kTypeOther = 5;

// Preset kinds.
constexpr int kKindPlain = 0;
constexpr int kKindColor = 1;
constexpr int kKindDimmer = 4;
constexpr int kKindGobo = 7;
constexpr int kKindShutterOpen = 19;
constexpr int kKindShutterClosed = 20;
constexpr int kKindStrobe = 21;
constexpr int kKindSmoke = 37;

// Builds one profile: channels go into its first mode in order.
class CMaker
{
public:
    // Channel() can be called right after this, although no mode is added here: Mode() takes
    // modes.first(), so a new CProfile has to come with one mode of its own.
    CMaker(int nFixtType, int nShape)
        : m_pProfile(std::make_unique<CProfile>())
    {
        m_pProfile->nFixtType = nFixtType;
        m_pProfile->nPictureIndex = 0;
        m_pProfile->nShapeType = nShape;
    }

    // Appends beams next to each other: n = 8 gives first coordinates 0 to 7, with the second at
    // 0. A second call would start again at 0 on top of the first row.
    CMaker &BeamsInRow(int n)
    {
        for (int i = 0; i < n; ++i)
            m_pProfile->beams.append(CBeamPos{float(i), 0.0f});
        return *this;
    }

    // Adds a channel at the end of the mode, so the order of calls in a Make function is the
    // channel order of the fixture. An empty name is replaced by the name of the type. The
    // returned reference stays valid while more channels follow, because the list holds pointers
    // to separately allocated channels.
    CProfileChannel &Channel(int nType, const QString &strName = QString())
    {
        CProfileChannel *pChannel = new CProfileChannel;
        pChannel->nType = nType;
        pChannel->strName = strName.isEmpty() ? GetChannelTypeName(nType) : strName;
        // Read before the append, the size is the zero-based place the channel is about to take:
        // the third channel gets number 2.
        pChannel->nNumber = int(Mode().size());
        Mode().append(pChannel);
        return *pChannel;
    }

    // A 16-bit channel: the coarse half, then its fine half.
    CProfileChannel &Channel16(int nType)
    {
        CProfileChannel &coarse = Channel(nType);
        CProfileChannel &fine = Channel(nType, CProfileChannel::FineName(coarse.strName));
        coarse.bMsb = true;
        // Partners refer to each other by channel number, not by pointer. For a pan made first,
        // the coarse half is 0 with partner 1 and the fine half is 1 with partner 0.
        coarse.nPartner = fine.nNumber;
        fine.bLsb = true;
        fine.nPartner = coarse.nNumber;
        return coarse;
    }

    // The preset of a kind, named and pictured as the kind's palette entry
    // of that name.
    static CPreset &KindPreset(CProfileChannel &channel, int nKind, const char *pszName, int nStart, int nEnd)
    {
        // The name does double duty as the preset's text and as the key into the palette, compared
        // byte for byte. A spelling that differs from the palette entry still gives a working
        // preset, but its icon stays as Preset() left it.
        CPreset &preset = Preset(channel, nKind, QString::fromLatin1(pszName), nStart, nEnd);
        if (const CPresetKind *pKind = CPresetKind::Find(nKind))
            for (int i = 0; i < pKind->nEntryCount; ++i)
                if (qstrcmp(pKind->pEntries[i].pszName, pszName) == 0)
                    preset.strIcon = QStringLiteral("System/Presets/") + QLatin1String(pKind->pEntries[i].pszIcon);
        return preset;
    }

    // The colour is set after Preset() has applied the type's defaults, so the value given here is
    // the one that stays.
    static CPreset &ColorPreset(CProfileChannel &channel, const char *pszName, const QColor &colour, int nStart,
                                int nEnd)
    {
        CPreset &preset = Preset(channel, kKindColor, QString::fromLatin1(pszName), nStart, nEnd);
        preset.color = colour;
        return preset;
    }

    // The gobo number makes both the name and the picture path: 3 gives "Gobo3" and
    // "System/Gobos/Gobo3.png".
    static CPreset &GoboPreset(CProfileChannel &channel, int nGobo, int nStart, int nEnd)
    {
        const QString strName = QStringLiteral("Gobo%1").arg(nGobo);
        CPreset &preset = Preset(channel, kKindGobo, strName, nStart, nEnd);
        preset.strIcon = QStringLiteral("System/Gobos/%1.png").arg(strName);
        return preset;
    }

    // Ends the building: the profile moves to the caller and m_pProfile is null afterwards, so the
    // maker must not be used again.
    std::unique_ptr<CProfile> Take()
    {
        // A profile read from a file ends with an empty mode: so does ours,
        // and a saved copy of a loaded profile writes the same bytes.
        if (!m_pProfile->modes.last().isEmpty())
            m_pProfile->modes.append(CChannelList());
        // These two calls wait until the channels and beams are complete; whatever was added after
        // them would not be taken into account.
        m_pProfile->LinkChannels();
        m_pProfile->UpdateBeamExtent();
        // The explicit move is needed because a member, unlike a local variable, is not moved by a
        // plain return, and a unique_ptr cannot be copied.
        return std::move(m_pProfile);
    }

private:
    // Common base of the preset makers. Start and end are narrowed to one byte, so they must lie
    // in 0 to 255; 256 would become 0. Kind, name and range are filled in before the two default
    // calls, which therefore see a preset that is already described.
    static CPreset &Preset(CProfileChannel &channel, int nKind, const QString &strName, int nStart, int nEnd)
    {
        CPreset *pPreset = new CPreset;
        pPreset->nType = nKind;
        // Taken before the append, so the index is the preset's zero-based place in its channel.
        pPreset->nIndex = int(channel.presets.size());
        pPreset->strName = strName;
        pPreset->ucDmxStart = uchar(nStart);
        pPreset->ucDmxEnd = uchar(nEnd);
        pPreset->SetTypeDefaults(16);
        pPreset->UpdateDefaultValue();
        channel.presets.append(pPreset);
        return *pPreset;
    }

    // Channels go to the first mode; the empty mode that Take() adds goes behind it.
    CChannelList &Mode() { return m_pProfile->modes.first(); }

    std::unique_ptr<CProfile> m_pProfile;
};

// The dimmer lands where the caller's sequence puts it: first in the RGBW par, last in the CMY
// wash.
void AddDimmer(CMaker &maker)
{
    maker.Channel(kDimmer).AddDimmerPreset(0, 255, true);
}

void AddColorWheel(CMaker &maker)
{
    CProfileChannel &wheel = maker.Channel(kColorWheel);
    const struct
    {
        const char *pszName;
        QColor colour;
    } colours[] = {
        {"White", QColor(255, 255, 255)}, {"Red", QColor(255, 0, 0)},   {"Orange", QColor(255, 128, 0)},
        {"Yellow", QColor(255, 255, 0)},  {"Green", QColor(0, 255, 0)}, {"Blue", QColor(0, 0, 255)},
        {"Magenta", QColor(255, 0, 255)},
    };
    // Seven slots of 36 values cover just 0 to 251, so the last one is stretched to 255. White
    // gets 0 to 35, Red 36 to 71, and Magenta 216 to 255.
    for (int i = 0; i < 7; ++i)
        CMaker::ColorPreset(wheel, colours[i].pszName, colours[i].colour, i * 36, i == 6 ? 255 : i * 36 + 35);
}

void AddGoboWheel(CMaker &maker)
{
    CProfileChannel &wheel = maker.Channel(kGoboWheel);
    // The same split as on the colour wheel, with names counted from 1: Gobo1 is 0 to 35 and Gobo7
    // is 216 to 255.
    for (int i = 0; i < 7; ++i)
        CMaker::GoboPreset(wheel, i + 1, i * 36, i == 6 ? 255 : i * 36 + 35);
}

void AddShutter(CMaker &maker)
{
    // The three ranges join without a gap over 0 to 255. Their names are also the palette keys for
    // the icons, so "Strob" must keep its spelling.
    CProfileChannel &shutter = maker.Channel(kShutter);
    CMaker::KindPreset(shutter, kKindShutterClosed, "Shutter closed", 0, 31);
    CMaker::KindPreset(shutter, kKindShutterOpen, "Shutter open", 32, 63);
    CMaker::KindPreset(shutter, kKindStrobe, "Strob", 64, 255);
}

std::unique_ptr<CProfile> MakeDimmer()
{
    CMaker maker(kTypeTrad, CProfileData::kShapeCircle);
    AddDimmer(maker);
    return maker.Take();
}

std::unique_ptr<CProfile> MakeRgbPar()
{
    CMaker maker(kTypeLed, CProfileData::kShapeCircle);
    maker.Channel(kRed);
    maker.Channel(kGreen);
    maker.Channel(kBlue);
    return maker.Take();
}

std::unique_ptr<CProfile> MakeRgbwPar()
{
    CMaker maker(kTypeLed, CProfileData::kShapeCircle);
    AddDimmer(maker);
    maker.Channel(kRed);
    maker.Channel(kGreen);
    maker.Channel(kBlue);
    maker.Channel(kWhite, QStringLiteral("White"));
    return maker.Take();
}

std::unique_ptr<CProfile> MakeCmyWash()
{
    CMaker maker(kTypeTrad, CProfileData::kShapeCircle);
    maker.Channel(kCyan);
    maker.Channel(kMagenta);
    maker.Channel(kYellow);
    AddDimmer(maker);
    return maker.Take();
}

// A 16-bit pan and tilt take two channels each, so pan is 0 and 1, tilt 2 and 3, speed 4, dimmer
// 5, shutter 6, colour wheel 7 and gobo wheel 8.
std::unique_ptr<CProfile> MakeMovingHead()
{
    CMaker maker(kTypeMovingHead, CProfileData::kShapeCircle);
    maker.Channel16(kPan);
    maker.Channel16(kTilt);
    maker.Channel(kSpeed);
    AddDimmer(maker);
    AddShutter(maker);
    AddColorWheel(maker);
    AddGoboWheel(maker);
    return maker.Take();
}

// Unlike the moving head, pan and tilt are single channels here, which puts the colour wheel at 2,
// the gobo wheel at 3 and the shutter at 4.
std::unique_ptr<CProfile> MakeScanner()
{
    CMaker maker(kTypeScanner, CProfileData::kShapeRect);
    maker.Channel(kPan);
    maker.Channel(kTilt);
    AddColorWheel(maker);
    AddGoboWheel(maker);
    AddShutter(maker);
    return maker.Take();
}

std::unique_ptr<CProfile> MakeLedBar()
{
    CMaker maker(kTypeLed, CProfileData::kShapeRect);
    maker.BeamsInRow(8);
    AddDimmer(maker);
    // After the dimmer at 0, beam k has its red at 1 + 3 * k: the first beam uses channels 1 to 3,
    // the eighth 22 to 24. The names count beams from 1.
    for (int k = 0; k < 8; ++k) {
        for (int nType : {kRed, kGreen, kBlue}) {
            CProfileChannel &channel =
                maker.Channel(nType, QStringLiteral("%1 %2").arg(GetChannelTypeName(nType)).arg(k + 1));
            // Ties the channel to its beam by zero-based index, matching the order in which
            // BeamsInRow() added them. The dimmer gets no such entry.
            channel.baBeams.append(char(k));
        }
    }
    return maker.Take();
}

std::unique_ptr<CProfile> MakeSmokeMachine()
{
    CMaker maker(kTypeOther, CProfileData::kShapeRect);
    // Smoke and fan both keep 0 to 9 for off, so a channel at 0 falls into its off preset.
    CProfileChannel &smoke = maker.Channel(kSmoke);
    CMaker::KindPreset(smoke, kKindPlain, "Smoke Off", 0, 9);
    CMaker::KindPreset(smoke, kKindSmoke, "Smoke", 10, 255);
    CProfileChannel &fan = maker.Channel(kControl, QStringLiteral("Fan"));
    CMaker::KindPreset(fan, kKindPlain, "Fan Off", 0, 9);
    CMaker::KindPreset(fan, kKindPlain, "Fan 10", 10, 127);
    CMaker::KindPreset(fan, kKindPlain, "Fan 100", 128, 255);
    return maker.Take();
}

} // namespace

// Returns 2 for a wrong call, 1 when the folder or a file cannot be written, and 0 once the whole
// library is there.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: gd_profilegen <folder>\n");
        return 2;
    }
    const QString strFolder = QString::fromLocal8Bit(argv[1]);
    // mkpath() also succeeds when the folder exists already, so the tool can be run again on the
    // same folder.
    if (!QDir().mkpath(strFolder)) {
        std::fprintf(stderr, "gd_profilegen: cannot make %s\n", argv[1]);
        return 1;
    }
    const struct
    {
        const char *pszFile;
        std::function<std::unique_ptr<CProfile>()> make;
    } library[] = {
        {"Dimmer", MakeDimmer},          {"RGB Par", MakeRgbPar},
        {"RGBW Par", MakeRgbwPar},       {"CMY Wash", MakeCmyWash},
        {"Moving Head", MakeMovingHead}, {"Scanner", MakeScanner},
        {"LED Bar 8 RGB", MakeLedBar},   {"Smoke Machine", MakeSmokeMachine},
    };
    // The first failed save ends the run; profiles written before it stay in the folder.
    for (const auto &entry : library) {
        const QString strPath = QDir(strFolder).filePath(QLatin1String(entry.pszFile) + QStringLiteral(".vxp"));
        // The file names its own place in the library, as a profile read
        // from it and saved again does.
        std::unique_ptr<CProfile> pProfile = entry.make();
        pProfile->SetFilePath(strPath);
        if (!pProfile->Save(strPath)) {
            std::fprintf(stderr, "gd_profilegen: cannot write %s\n", qPrintable(strPath));
            return 1;
        }
    }
    return 0;
}
