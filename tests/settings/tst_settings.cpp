/*
 * Tests CSettings in both directions: text written to a file is loaded and compared field by field
 * through Dump, and objects are saved and then read back as text or into a second object. The
 * current language is not part of the object but state of the whole process, so init() sets it
 * back to 0 and removes the file at Path() before each test. Most tests share that one path.
 * Password tests use CPasswordDigest with a fixed salt where the stored text has to be known
 * beforehand.
 */
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <functional>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "fifowatchdog.h"
#include "io/device/devicemanager.h"
#include "io/deviceioconfig.h"
#include "model/tradtable.h"
#include "protocol/passworddigest.h"
#include "settings/settings.h"
#include "testclock.h"

namespace {

using Fields = QMap<QString, QString>;

QString Join(const QStringList &parts)
{
    return parts.join(QLatin1Char('|'));
}

QString ColorText(const QColor &clr)
{
    return QStringLiteral("%1,%2,%3").arg(clr.red()).arg(clr.green()).arg(clr.blue());
}

// Every field of the settings (and the current language) as text, so a
// whole object compares in one go and a failure names the field.
Fields Dump(const CSettings &s)
{
    // A field that is not listed here escapes the tests that compare whole objects, so a new
    // setting needs its line in this function.
    auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    auto num = [](int n) { return QString::number(n); };
    Fields f;
    // The language is read from the process, not from s, so the result depends on the moment of
    // the call: dump an object before anything else sets the language.
    f[QStringLiteral("Language")] = num(GetLanguage());
    f[QStringLiteral("bWChanAuto")] = flag(s.bWChanAuto);
    f[QStringLiteral("bStayOnTop")] = flag(s.bStayOnTop);
    f[QStringLiteral("bSaTriggers")] = flag(s.bSaTriggers);
    f[QStringLiteral("bLoadLastShow")] = flag(s.bLoadLastShow);
    f[QStringLiteral("bLiveOnTop")] = flag(s.bLiveOnTop);
    f[QStringLiteral("bLiveAtStart")] = flag(s.bLiveAtStart);
    f[QStringLiteral("bLiveLock")] = flag(s.bLiveLock);
    f[QStringLiteral("bDrawColors2D")] = flag(s.bDrawColors2D);
    f[QStringLiteral("bPlaySteps")] = flag(s.bPlaySteps);
    f[QStringLiteral("bSelectNIDevices")] = flag(s.bSelectNIDevices);
    f[QStringLiteral("bSelectNIServer")] = flag(s.bSelectNIServer);
    f[QStringLiteral("bLiveColor")] = flag(s.bLiveColor);
    f[QStringLiteral("bLiveBar")] = flag(s.bLiveBar);
    f[QStringLiteral("bLiveDimmer")] = flag(s.bLiveDimmer);
    f[QStringLiteral("bLiveSpeed")] = flag(s.bLiveSpeed);
    f[QStringLiteral("bLiveButtonInfos")] = flag(s.bLiveButtonInfos);
    f[QStringLiteral("nLiveButtonSize")] = num(s.nLiveButtonSize);
    f[QStringLiteral("nNbUniverses")] = num(s.nNbUniverses);
    f[QStringLiteral("nLiveLastScene")] = num(s.nLiveLastScene);
    f[QStringLiteral("n2DRefreshFactor")] = num(s.n2DRefreshFactor);
    f[QStringLiteral("nPTPrecision")] = num(s.nPTPrecision);
    f[QStringLiteral("clrTheme")] = ColorText(s.clrTheme);
    f[QStringLiteral("nLiveStartMode")] = num(s.nLiveStartMode);
    f[QStringLiteral("nSPSStart")] = num(s.nSPSStart);
    f[QStringLiteral("strLastShow")] = s.strLastShow;
    f[QStringLiteral("strLivePassword")] = s.strLivePassword;
    f[QStringLiteral("bSceneButtonPicture")] = flag(s.bSceneButtonPicture);
    f[QStringLiteral("strSceneButtonPicture")] = s.strSceneButtonPicture;
    f[QStringLiteral("nSceneButtonPictureMode")] = num(s.nSceneButtonPictureMode);
    f[QStringLiteral("bProgramButtonPicture")] = flag(s.bProgramButtonPicture);
    f[QStringLiteral("strProgramButtonPicture")] = s.strProgramButtonPicture;
    f[QStringLiteral("nProgramButtonPictureMode")] = num(s.nProgramButtonPictureMode);
    QStringList keys;
    // Code and name go in together, so a key A gives "65:A" and an unset one "-1:". A code that no
    // longer fits its name shows up in the comparison.
    for (int i = 0; i < CSettings::kLiveShortCuts; ++i)
        keys << num(s.nLiveKey[i]) + QLatin1Char(':') + s.strLiveKey[i];
    f[QStringLiteral("LiveKeys")] = Join(keys);
    QStringList sce;
    for (bool b : s.bSceColumns)
        sce << flag(b);
    f[QStringLiteral("bSceColumns")] = Join(sce);
    QStringList prg;
    for (bool b : s.bPrgColumns)
        prg << flag(b);
    f[QStringLiteral("bPrgColumns")] = Join(prg);
    QStringList colors;
    for (const QColor &clr : s.clrPresets)
        colors << ColorText(clr);
    f[QStringLiteral("clrPresets")] = Join(colors);
    QStringList points;
    for (const QPoint &pt : s.ptPresets)
        points << num(pt.x()) + QLatin1Char(';') + num(pt.y());
    f[QStringLiteral("ptPresets")] = Join(points);
    QStringList summer;
    for (int i = 0; i < CSettings::kSummerYears; ++i) {
        // An invalid date turns into empty text, so a pair without valid dates becomes a lone ";".
        summer << s.dtSummerStart[i].toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(';') +
                      s.dtSummerEnd[i].toString(QStringLiteral("dd.MM.yyyy"));
    }
    f[QStringLiteral("Summer")] = Join(summer);
    return f;
}

// The summer dates of the device table, written down once more by hand:
// 2010 to 2060, the last Sundays of March and October (31 October 2017).
const char *const kDefaultSummer =
    "28.03.2010;31.10.2010|27.03.2011;30.10.2011|25.03.2012;28.10.2012|31.03.2013;27.10.2013|"
    "30.03.2014;26.10.2014|29.03.2015;25.10.2015|27.03.2016;30.10.2016|26.03.2017;31.10.2017|"
    "25.03.2018;28.10.2018|31.03.2019;27.10.2019|29.03.2020;25.10.2020|28.03.2021;31.10.2021|"
    "27.03.2022;30.10.2022|26.03.2023;29.10.2023|31.03.2024;27.10.2024|30.03.2025;26.10.2025|"
    "29.03.2026;25.10.2026|28.03.2027;31.10.2027|26.03.2028;29.10.2028|25.03.2029;28.10.2029|"
    "31.03.2030;27.10.2030|30.03.2031;26.10.2031|28.03.2032;31.10.2032|27.03.2033;30.10.2033|"
    "26.03.2034;29.10.2034|25.03.2035;28.10.2035|30.03.2036;26.10.2036|29.03.2037;25.10.2037|"
    "28.03.2038;31.10.2038|27.03.2039;30.10.2039|25.03.2040;28.10.2040|31.03.2041;27.10.2041|"
    "30.03.2042;26.10.2042|29.03.2043;25.10.2043|27.03.2044;30.10.2044|26.03.2045;29.10.2045|"
    "25.03.2046;28.10.2046|31.03.2047;27.10.2047|29.03.2048;25.10.2048|28.03.2049;31.10.2049|"
    "27.03.2050;30.10.2050|26.03.2051;29.10.2051|31.03.2052;27.10.2052|30.03.2053;26.10.2053|"
    "29.03.2054;25.10.2054|28.03.2055;31.10.2055|26.03.2056;29.10.2056|25.03.2057;28.10.2057|"
    "31.03.2058;27.10.2058|30.03.2059;26.10.2059|28.03.2060;31.10.2060";

// A missing file reads as empty, so a comparison with a non-empty expected text still fails as it
// should.
QByteArray ReadAll(const QString &strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

bool WriteAll(const QString &strPath, const QByteArray &baText)
{
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(baText) == baText.size();
}

// Runs fn on a thread without the capabilities that let root ignore file
// permissions (capabilities belong to each thread), so a read-only folder
// is read-only for this test whoever runs it.
void RunWithFilePermissions(const std::function<void()> &fn)
{
    std::unique_ptr<QThread> pThread(QThread::create([&fn] {
        // The 0 is the process id and means the calling thread, which is why this has to run
        // inside the new thread and not before it is started.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2] = {};
        if (syscall(SYS_capget, &header, data) == 0) {
            // The three capabilities have the numbers 1, 2 and 3, so the mask is 2 + 4 + 8 = 14
            // and lies wholly in data[0], which holds the first 32. The others stay as they were
            // read. Nothing has to be restored, as the thread ends with fn.
            const quint32 uDrop = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
            data[0].effective &= ~uDrop;
            syscall(SYS_capset, &header, data);
        }
        fn();
    }));
    pThread->start();
    // Waiting makes the call synchronous: fn and what it captured by reference stay alive while
    // the thread runs, and the caller can read its results at once.
    pThread->wait();
}

// The fixed salt makes the result depend on the text and the iterations alone, so it can be
// compared with a digest written down in the test.
QString Salted(const QString &strText, int nIterations)
{
    return CPasswordDigest::Make(strText, QByteArray::fromHex("009e604a6e419cd6a010ed980eea3d8a"), nIterations);
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString Path() const { return m_dir.filePath(QStringLiteral("ZIR.ini")); }

    // Writes the text to the shared path and loads it. The returned object keeps that path, so a
    // later Save() on it overwrites the same file. The locale matters when the text names no
    // usable language; the English default then gives language 0.
    CSettings Loaded(const QByteArray &baText, const QLocale &locale = QLocale(QLocale::English))
    {
        WriteAll(Path(), baText);
        CSettings settings(Path(), locale);
        settings.Load();
        return settings;
    }

private slots:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // the file or the language of the one before it.
    void init()
    {
        QFile::remove(Path());
        SetLanguage(0);
    }

    // A row lists only the fields that end up different from a fresh object, as name=value; load()
    // takes the rest from the defaults. An empty list therefore means that the text changed
    // nothing.
    void load_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("locale");
        QTest::addColumn<QStringList>("changed");
        const int en = QLocale::English;
        using L = QStringList;

        QTest::newRow("language only") << QByteArray("Language=3\n") << en << L{"Language=3"};
        // 12 and -1 lie outside the language table, so the locale decides: French gives 1,
        // Portuguese has no entry and gives 0.
        QTest::newRow("language 12: locale") << QByteArray("Language=12\n") << int(QLocale::French) << L{"Language=1"};
        QTest::newRow("language -1: locale")
            << QByteArray("Language=-1\n") << int(QLocale::Portuguese) << L{"Language=0"};
        QTest::newRow("no file language: locale") << QByteArray("") << int(QLocale::Japanese) << L{"Language=11"};
        // The line is taken only with its fourth field, the password. With three fields none of it
        // counts, although 1|1|1 would switch on two flags; the closing bar in the next row
        // supplies an empty fourth field.
        QTest::newRow("live board 3 fields") << QByteArray("LiveBoard=1|1|1\n") << en << L{};
        QTest::newRow("live board 4 fields")
            << QByteArray("LiveBoard=0|1|1|\n") << en << L{"bLiveOnTop=0", "bLiveAtStart=1", "bLiveLock=1"};
        // The refresh factor is brought into the range 1 to 4 rather than reset to its default of
        // 2: 9 becomes 4, and 0 in the next row becomes 1.
        QTest::newRow("2d view capped") << QByteArray("2DView=1|9\n") << en
                                        << L{"bDrawColors2D=1", "n2DRefreshFactor=4"};
        QTest::newRow("2d view raised") << QByteArray("2DView=0|0\n") << en << L{"n2DRefreshFactor=1"};
        // There is room for ten presets, so 11 and 12 are dropped. The lowest byte of a colour
        // number is red and the third is blue: 65536 is 1 * 256 * 256 and reads as 0,0,1.
        QTest::newRow("12 colour presets")
            << QByteArray("ClrPresets=1|2|3|4|5|6|7|8|9|65536|11|12\n") << en
            << L{"clrPresets=1,0,0|2,0,0|3,0,0|4,0,0|5,0,0|6,0,0|7,0,0|8,0,0|9,0,0|0,0,1"};
        // A shorter list fills the first presets and leaves the others white.
        QTest::newRow("3 colour presets")
            << QByteArray("ClrPresets=255|65280|16711680\n") << en
            << L{"clrPresets=255,0,0|0,255,0|0,0,255|255,255,255|255,255,255|255,255,255|255,255,255|"
                 "255,255,255|255,255,255|255,255,255"};
        // A pair needs both halves: ";5" has no x, so the first preset stays unset at 32767;32767,
        // and the second is still read into its own place.
        QTest::newRow("position presets") << QByteArray("PosPresets=;5|10;20\n") << en
                                          << L{"ptPresets=32767;32767|10;20|32767;32767|32767;32767|"
                                               "32767;32767|32767;32767|32767;32767|32767;32767|"
                                               "32767;32767|32767;32767"};
        QTest::newRow("no SPSStart") << QByteArray("PlaySteps=1\n") << en << L{"bPlaySteps=1"};
        QTest::newRow("SPSStart") << QByteArray("SPSStart=2\n") << en << L{"nSPSStart=2"};
        // The lines are applied in order, so the last one wins.
        QTest::newRow("key twice") << QByteArray("NbUniverses=8\nNbUniverses=16\n") << en << L{"nNbUniverses=16"};
        // Lines without a key or without an equals sign are skipped, and the load goes on after
        // them.
        QTest::newRow("no key, no equals") << QByteArray("=5\nNbUniverses\nStayOnTop 1\n") << en << L{};
        QTest::newRow("unknown key") << QByteArray("Colour=5\n") << en << L{};
        QTest::newRow("windows line ends")
            << QByteArray("NbUniverses=8\r\nPlaySteps=1\r\n") << en << L{"nNbUniverses=8", "bPlaySteps=1"};
        // Only 1 switches a flag on. The odd value does not stop the next line from being read.
        QTest::newRow("flag 2 is off") << QByteArray("StayOnTop=2\nWChanAuto=1\n") << en << L{"bWChanAuto=1"};
        QTest::newRow("theme colour") << QByteArray("ThemeColor=16711935\n") << en << L{"clrTheme=255,0,255"};
        // The bar that is not escaped makes three fields out of two, and the whole line is
        // dropped: the flag in front of it keeps its default of 1 as well.
        QTest::newRow("last show with bar") << QByteArray("LastShow=0|a|b.vx2\n") << en << L{};
        QTest::newRow("last show") << QByteArray("LastShow=0|/shows/club.vx2\n") << en
                                   << L{"bLoadLastShow=0", "strLastShow=/shows/club.vx2"};
        // The scene number is kept as it stands, even when it is negative.
        QTest::newRow("live start kept") << QByteArray("LiveStart=2|-7\n") << en
                                         << L{"nLiveStartMode=2", "nLiveLastScene=-7"};
        // Two kinds of bad pair differ. "x;y" has both halves but no dates in them, so 2011
        // becomes invalid; ";05.05.2012" lacks its first half and is skipped, so 2012 keeps its
        // default. section() with 2 takes the default text from 2012 on.
        QTest::newRow("summer dates") << QByteArray("SummerDates=01.04.2010;01.11.2010|x;y|;05.05.2012\n") << en
                                      << L{QStringLiteral("Summer=01.04.2010;01.11.2010|;|") +
                                           QString::fromLatin1(kDefaultSummer).section(QLatin1Char('|'), 2)};
        // Seven scene columns are complete and taken. Five program columns are one short of six,
        // so that line changes nothing.
        QTest::newRow("scene columns") << QByteArray("SceColumns=1|0|1|0|1|0|1\nPrgColumns=0|1|0|1|0\n") << en
                                       << L{"bSceColumns=1|0|1|0|1|0|1"};

        // Numbers that would do harm further on.
        QTest::newRow("universes 0") << QByteArray("NbUniverses=0\n") << en << L{};
        // Counts outside 1 to 512 are not moved to the nearest limit but dropped, which leaves the
        // default of 4. The same goes for text and for numbers too large for an int.
        QTest::newRow("universes -3") << QByteArray("NbUniverses=-3\n") << en << L{};
        QTest::newRow("universes text") << QByteArray("NbUniverses=many\n") << en << L{};
        QTest::newRow("universes 513") << QByteArray("NbUniverses=513\n") << en << L{};
        QTest::newRow("universes huge") << QByteArray("NbUniverses=99999999999\n") << en << L{};
        QTest::newRow("universes 512") << QByteArray("NbUniverses=512\n") << en << L{"nNbUniverses=512"};
        // The precision, in contrast, is moved into 1 to 10, and text gives the lowest value, 1,
        // not the default of 8.
        QTest::newRow("precision 0") << QByteArray("PTPrecision=0\n") << en << L{"nPTPrecision=1"};
        QTest::newRow("precision 11") << QByteArray("PTPrecision=11\n") << en << L{"nPTPrecision=10"};
        QTest::newRow("precision text") << QByteArray("PTPrecision=fast\n") << en << L{"nPTPrecision=1"};
        // A size above 2 or below 0 is dropped alone: the size stays 0 while the third field of
        // the same line still switches the dimmer off.
        QTest::newRow("button size 3") << QByteArray("LiveOptions=1|1|0|1|1|3\n") << en << L{"bLiveDimmer=0"};
        QTest::newRow("button size -1") << QByteArray("LiveOptions=1|1|1|1|1|-1\n") << en << L{};
        QTest::newRow("button size 2") << QByteArray("LiveOptions=1|1|1|1|1|2\n") << en << L{"nLiveButtonSize=2"};
        // Head positions are 16-bit.
        QTest::newRow("position presets out of range")
            << QByteArray("PosPresets=2147483647;-5|99999999999999;70000\n") << en
            << L{"ptPresets=65535;0|65535;65535|32767;32767|32767;32767|32767;32767|32767;32767|"
                 "32767;32767|32767;32767|32767;32767|32767;32767"};
        // Escaped text values; a plain "%" of an older file reads as before.
        QTest::newRow("escaped last show")
            << QByteArray("LastShow=1|/a%7Cb%3Bc%0Ad%0De%25f.vx2\n") << en << L{"strLastShow=/a|b;c\nd\re%f.vx2"};
        // "%41" would be an A in a web address, but here it stays as it is, and so does the
        // percent sign before the blank. The decoding is not a general one.
        QTest::newRow("plain percent") << QByteArray("LastShow=1|/shows/100% club %41.vx2\n") << en
                                       << L{"strLastShow=/shows/100% club %41.vx2"};
        // The modes 5 and -2 are out of range and leave both modes at 0, while the flags and file
        // names beside them are taken.
        QTest::newRow("picture modes") << QByteArray("LiveBack=1|a b.png|5|1|c.png|-2\n") << en
                                       << L{"bSceneButtonPicture=1", "strSceneButtonPicture=a b.png",
                                            "bProgramButtonPicture=1", "strProgramButtonPicture=c.png"};
    }

    void load()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, locale);
        QFETCH(QStringList, changed);

        // The defaults come from a fresh object, so a changed default goes unnoticed here;
        // saveWritesTheTable() is the test that spells them out.
        Fields expected = Dump(CSettings(Path()));
        expected[QStringLiteral("Language")] = QStringLiteral("0");
        for (const QString &strChange : changed)
            expected[strChange.section(QLatin1Char('='), 0, 0)] = strChange.section(QLatin1Char('='), 1);
        // An empty text stands for no file at all, as init() has removed it. Load() then reports
        // false but still sets the language from the locale.
        if (text.isEmpty()) {
            CSettings settings(Path(), QLocale(QLocale::Language(locale)));
            QVERIFY(!settings.Load());
            QCOMPARE(Dump(settings), expected);
            return;
        }
        QCOMPARE(Dump(Loaded(text, QLocale(QLocale::Language(locale)))), expected);
    }

    // The settings file is the user's: one replaced by a FIFO, a device, a
    // folder or a huge file loads as a missing one (the defaults and the
    // locale's language), at once.
    void refusedFileLoadsAsMissing_data()
    {
        QTest::addColumn<QString>("strKind");
        QTest::newRow("FIFO") << QStringLiteral("fifo");
        QTest::newRow("link to /dev/zero") << QStringLiteral("zero");
        QTest::newRow("folder") << QStringLiteral("folder");
        QTest::newRow("sparse file of 17 MiB") << QStringLiteral("sparse");
    }

    void refusedFileLoadsAsMissing()
    {
        QFETCH(QString, strKind);
        std::unique_ptr<CFifoWatchdog> pFifo;
        if (strKind == QLatin1String("fifo")) {
            // The watchdog has to outlive the load, because Fired() is asked for at the end.
            pFifo = std::make_unique<CFifoWatchdog>(Path());
            QVERIFY(pFifo->Made());
        } else if (strKind == QLatin1String("zero")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), Path()));
        } else if (strKind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(Path()));
        } else {
            // A valid line, then nothing up to 17 MiB.
            QFile file(Path());
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write("LastShow=0|/shows/club.vx2\n") > 0);
            // resize() lengthens the file without writing data. The valid first line is the trap:
            // if any part of the file were used, strLastShow would differ from that of a missing
            // file.
            QVERIFY(file.resize(17LL * 1024 * 1024));
        }
        CSettings settings(Path(), QLocale(QLocale::French));
        QVERIFY(!settings.Load());
        // This dump has to come before the second object loads. That load sets the language of the
        // process too and would hide a first load that had failed to set it.
        const Fields fields = Dump(settings);
        CSettings missing(m_dir.filePath(QStringLiteral("missing.ini")), QLocale(QLocale::French));
        QVERIFY(!missing.Load());
        QCOMPARE(fields, Dump(missing));
        if (pFifo)
            QVERIFY(!pFifo->Fired());
        // Of the two calls, the first clears the folder and the second the link, the FIFO or the
        // big file. The remove() in init() cannot delete a folder, so one left here would be in
        // the way of later tests.
        QDir(Path()).removeRecursively();
        QFile::remove(Path());
    }

    void localeLanguages_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("index");
        QTest::newRow("Chinese") << int(QLocale::Chinese) << 8;
        QTest::newRow("Dutch") << int(QLocale::Dutch) << 3;
        QTest::newRow("French") << int(QLocale::French) << 1;
        QTest::newRow("German") << int(QLocale::German) << 2;
        QTest::newRow("Italian") << int(QLocale::Italian) << 5;
        QTest::newRow("Japanese") << int(QLocale::Japanese) << 11;
        QTest::newRow("Korean") << int(QLocale::Korean) << 10;
        QTest::newRow("Spanish") << int(QLocale::Spanish) << 4;
        // Languages without an index of their own, such as this one and Czech, fall back to 0, the
        // same as English.
        QTest::newRow("Portuguese") << int(QLocale::Portuguese) << 0;
        QTest::newRow("Czech") << int(QLocale::Czech) << 0;
        QTest::newRow("English") << int(QLocale::English) << 0;
    }

    void localeLanguages()
    {
        QFETCH(int, language);
        QFETCH(int, index);
        // No row expects 7, so a call that left the language alone could not pass, not even in the
        // rows that expect 0.
        SetLanguage(7);
        CSettings(Path()).SetLanguageFromLocale(QLocale(QLocale::Language(language)));
        QCOMPARE(GetLanguage(), index);
    }

    void shortCutsFromFile()
    {
        // Names count only when they are on the list and in the right case: "a" and "Escape" are
        // refused and read like the empty sixth name. A refused key loses its name as well as its
        // code, so the two stay in step.
        const CSettings s = Loaded("LiveShortCuts=A|F12|Space|a|Escape|\n");
        const int codes[] = {0x41, 0x0100003B, 0x20, -1, -1, -1};
        const char *names[] = {"A", "F12", "Space", "", "", ""};
        for (int i = 0; i < CSettings::kLiveShortCuts; ++i) {
            QCOMPARE(s.nLiveKey[i], codes[i]);
            QCOMPARE(s.strLiveKey[i], QString::fromLatin1(names[i]));
        }
        // Five names are not six: the key keeps what it had.
        const CSettings five = Loaded("LiveShortCuts=A|B|C|D|E\n");
        QCOMPARE(five.nLiveKey[0], -1);
    }

    void shortCutSetters()
    {
        using Setter = void (CSettings::*)(const QString &);
        // The order matters: setter i must fill slot i, which the loop checks along with the other
        // five slots staying at -1.
        const Setter setters[] = {&CSettings::SetLiveShortCut1, &CSettings::SetLiveShortCut2,
                                  &CSettings::SetLiveShortCut3, &CSettings::SetLiveShortCut4,
                                  &CSettings::SetLiveShortCut5, &CSettings::SetLiveShortCut6};
        for (int i = 0; i < CSettings::kLiveShortCuts; ++i) {
            CSettings s(Path());
            (s.*setters[i])(QStringLiteral("F5"));
            QCOMPARE(s.nLiveKey[i], 0x01000034);
            QCOMPARE(s.strLiveKey[i], QStringLiteral("F5"));
            for (int j = 0; j < CSettings::kLiveShortCuts; ++j) {
                if (j != i)
                    QCOMPARE(s.nLiveKey[j], -1);
            }
            (s.*setters[i])(QStringLiteral("f5"));
            // The slot held F5 a moment ago, so a refused name clears it and does not keep the old
            // key.
            QCOMPARE(s.nLiveKey[i], -1);
            QCOMPARE(s.strLiveKey[i], QString());
        }
    }

    void saveWritesTheTable()
    {
        SetLanguage(0);
        CSettings s(Path());
        QVERIFY(s.Save());
        // Spelled out in full because it fixes the order of the lines, the separators and the
        // defaults at once. The theme colour 16773360 is 240 + 240 * 256 + 255 * 65536, so red
        // 240, green 240 and blue 255.
        QString strExpected = QStringLiteral(
            "ThemeColor=16773360\n"
            "Language=0\n"
            "NbUniverses=4\n"
            "WChanAuto=0\n"
            "StayOnTop=0\n"
            "PlaySteps=0\n"
            "SaTriggers=0\n"
            "SelectNI=0|0\n"
            "LastShow=1|\n"
            "LiveBoard=1|0|0|\n"
            "LiveOptions=1|1|1|1|1|0\n"
            "LiveStart=0|-1\n"
            "SPSStart=0\n"
            "LiveShortCuts=|||||\n"
            "LiveBack=0||0|0||0\n"
            "SceColumns=1|1|1|1|1|1|1\n"
            "PrgColumns=1|1|1|1|1|1\n"
            "ClrPresets=16777215|16777215|16777215|16777215|16777215|16777215|16777215|16777215|16777215|"
            "16777215\n"
            "PosPresets=32767;32767|32767;32767|32767;32767|32767;32767|32767;32767|32767;32767|"
            "32767;32767|32767;32767|32767;32767|32767;32767\n"
            "PTPrecision=8\n"
            "2DView=0|2\n"
            "SummerDates=");
        strExpected += QLatin1String(kDefaultSummer) + QLatin1Char('\n');
        QCOMPARE(QString::fromUtf8(ReadAll(Path())), strExpected);
        // Windows line ends are accepted on loading, but only plain line feeds are written.
        QVERIFY(!ReadAll(Path()).contains('\r'));
    }

    void saveThenLoadGivesTheSameFields()
    {
        CSettings s(Path());
        // The values are moved away from their defaults, because a field left at its default would
        // come back right even if neither Save() nor Load() knew it.
        s.bWChanAuto = s.bStayOnTop = s.bSaTriggers = true;
        s.bLoadLastShow = false;
        s.bLiveOnTop = false;
        s.bLiveAtStart = s.bLiveLock = s.bDrawColors2D = s.bPlaySteps = true;
        s.bSelectNIDevices = s.bSelectNIServer = true;
        s.bLiveColor = s.bLiveBar = s.bLiveDimmer = s.bLiveSpeed = s.bLiveButtonInfos = false;
        s.nLiveButtonSize = 2;
        s.nNbUniverses = 64;
        s.nLiveLastScene = 17;
        s.n2DRefreshFactor = 3;
        s.nPTPrecision = 5;
        s.clrTheme = QColor(12, 34, 56);
        s.nLiveStartMode = 2;
        s.nSPSStart = 1;
        s.strLastShow = QStringLiteral("/home/lumière/Shows/Été 2025/club night.vx2");
        s.SetLivePassword(QStringLiteral("Zürich live"));
        s.bSceneButtonPicture = true;
        s.strSceneButtonPicture = QStringLiteral("/home/lumière/Pictures/scène 1.png");
        s.nSceneButtonPictureMode = 1;
        s.bProgramButtonPicture = true;
        s.strProgramButtonPicture = QStringLiteral("/srv/pics/прог.png");
        s.nProgramButtonPictureMode = 2;
        const char *keys[] = {"B", "F1", "Space", "0", "Z", "F12"};
        s.SetLiveShortCut1(QLatin1String(keys[0]));
        s.SetLiveShortCut2(QLatin1String(keys[1]));
        s.SetLiveShortCut3(QLatin1String(keys[2]));
        s.SetLiveShortCut4(QLatin1String(keys[3]));
        s.SetLiveShortCut5(QLatin1String(keys[4]));
        s.SetLiveShortCut6(QLatin1String(keys[5]));
        for (int i = 0; i < CSettings::kSceColumns; ++i)
            s.bSceColumns[i] = i % 2;
        for (int i = 0; i < CSettings::kPrgColumns; ++i)
            s.bPrgColumns[i] = !(i % 3);
        // With ten presets the parts stay within 0 to 255, as 9 * 20 is 180. Each part follows its
        // own formula, so swapped colour channels would show.
        for (int i = 0; i < CSettings::kColorPresets; ++i)
            s.clrPresets[i] = QColor(i * 20, 255 - i, i * 3);
        for (int i = 0; i < CSettings::kPosPresets; ++i)
            s.ptPresets[i] = QPoint(i * 1000, 65535 - i);
        for (int i = 0; i < CSettings::kSummerYears; ++i) {
            // i % 28 keeps the days valid for all the years: the start runs from 1 to 28 April and
            // the end from 30 back to 3 September.
            s.dtSummerStart[i] = QDate(2010 + i, 4, 1 + i % 28);
            s.dtSummerEnd[i] = QDate(2010 + i, 9, 30 - i % 28);
        }
        s.dtSummerEnd[3] = QDate(); // an invalid date stays invalid
        SetLanguage(5);
        QVERIFY(s.Save());
        const Fields written = Dump(s);

        // Were the language still 5, the comparison would pass even if Load() ignored it. The
        // English locale would give 0, so the 5 can only come from the file.
        SetLanguage(0);
        CSettings back(Path(), QLocale(QLocale::English));
        QVERIFY(back.Load());
        QCOMPARE(Dump(back), written);
        QVERIFY(back.CheckLivePassword(QStringLiteral("Zürich live")));
    }

    // Paths with the separators or line ends in them read back equal and
    // inject nothing: the universe count stays what it was.
    void textValuesAreEscaped_data()
    {
        QTest::addColumn<QString>("strPath");
        QTest::newRow("bar") << QStringLiteral("/shows/a|b.vx2");
        QTest::newRow("semicolon") << QStringLiteral("/shows/a;b.vx2");
        // The path itself looks escaped, so the percent sign has to be escaped too, or "%7C" would
        // come back as a bar.
        QTest::newRow("percent codes") << QStringLiteral("/shows/%7C%25%.vx2");
        // Written as it stands, the second half would become a line of its own and set the
        // universe count to 1.
        QTest::newRow("line feed") << QStringLiteral("/shows/x.vx2\nNbUniverses=1");
        QTest::newRow("carriage return") << QStringLiteral("/shows/x.vx2\r\nNbUniverses=1\r");
    }

    void textValuesAreEscaped()
    {
        QFETCH(QString, strPath);
        CSettings s(Path());
        // 8 is neither the default of 4 nor the 1 that the paths try to set, so all three outcomes
        // can be told apart.
        s.nNbUniverses = 8;
        s.strLastShow = strPath;
        // The added "|1|1" has the shape of the fields that follow the name in its line, so
        // without escaping it would be read as a mode and the next flag.
        s.strSceneButtonPicture = strPath + QStringLiteral("|1|1");
        s.strProgramButtonPicture = strPath;
        QVERIFY(s.Save());
        CSettings back(Path(), QLocale(QLocale::English));
        QVERIFY(back.Load());
        QCOMPARE(back.nNbUniverses, 8);
        QCOMPARE(back.strLastShow, strPath);
        QCOMPARE(back.strSceneButtonPicture, strPath + QStringLiteral("|1|1"));
        QCOMPARE(back.strProgramButtonPicture, strPath);
    }

    void summerDefaultsEqualTheDeviceTable()
    {
        QCOMPARE(CSettings::kSummerYears, CSaScratch::kSummerYears);
        const CSettings s(Path());
        // Index 7 is 2017, where the rule of the last Sunday would give 29 October. The loop below
        // only shows that both tables agree, so the exception is checked by its date here.
        QCOMPARE(s.dtSummerEnd[7], QDate(2017, 10, 31));
        CTestClock clock;
        CDeviceManager manager(CDeviceIoConfig(), clock);
        for (int i = 0; i < CSettings::kSummerYears; ++i) {
            QCOMPARE(s.dtSummerStart[i], manager.SaScratch().aSummerStart[i]);
            QCOMPARE(s.dtSummerEnd[i], manager.SaScratch().aSummerEnd[i]);
        }
    }

    // A file written when the table ended in 2025 still fills those years;
    // the years after it keep their last Sundays, and the next save writes
    // them all.
    void summerDatesOfAnOlderFile()
    {
        QStringList pairs;
        // Sixteen pairs for 2010 to 2025 fill the indexes 0 to 15; index 16, the year 2026, is the
        // first that must keep its default.
        for (int nYear = 2010; nYear <= 2025; ++nYear)
            pairs << QStringLiteral("01.04.%1;01.10.%1").arg(nYear);
        QFile file(Path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("SummerDates=" + pairs.join(QLatin1Char('|')).toLatin1() + "\n");
        // Closing writes out what is still buffered, so that Load() below sees the whole line.
        file.close();
        CSettings s(Path());
        QVERIFY(s.Load());
        QCOMPARE(s.dtSummerStart[0], QDate(2010, 4, 1));
        QCOMPARE(s.dtSummerEnd[15], QDate(2025, 10, 1));
        QCOMPARE(s.dtSummerStart[16], QDate(2026, 3, 29));
        QCOMPARE(s.dtSummerEnd[16], QDate(2026, 10, 25));
        QCOMPARE(s.dtSummerStart[50], QDate(2060, 3, 28));
        QCOMPARE(s.dtSummerEnd[50], QDate(2060, 10, 31));
        QVERIFY(s.Save());
        CSettings back(Path());
        QVERIFY(back.Load());
        QCOMPARE(back.dtSummerStart[15], QDate(2025, 4, 1));
        QCOMPARE(back.dtSummerStart[17], QDate(2027, 3, 28));
        QCOMPARE(back.dtSummerEnd[50], QDate(2060, 10, 31));
    }

    void failedSaveKeepsTheOldFile()
    {
        // A folder of its own, because it is made read-only below and the shared one has to stay
        // writable for the other tests.
        QTemporaryDir dir;
        const QString strPath = dir.filePath(QStringLiteral("ZIR.ini"));
        CSettings s(strPath);
        s.strLastShow = QStringLiteral("/shows/first.vx2");
        QVERIFY(s.Save());
        const QByteArray baBefore = ReadAll(strPath);

        // Only the folder loses its write permission; the file in it stays writable. A save that
        // overwrote the file in place would succeed, so the failure expected here depends on
        // Save() needing to write in the folder.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        s.strLastShow = QStringLiteral("/shows/second.vx2");
        s.nNbUniverses = 32;
        // Starts as true so that the check below fails if the assignment is never reached.
        bool bSaved = true;
        // Has to stand before the save. It also makes the warning compulsory: the test fails if no
        // such message comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The settings were not saved: ")));
        RunWithFilePermissions([&] { bSaved = s.Save(); });
        // Restored before the checks, since a failed one leaves the function at once and the
        // temporary folder could then not be deleted.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QVERIFY(!bSaved);
        QCOMPARE(ReadAll(strPath), baBefore);
        // The hidden files are listed too, so a half-written temporary file left by the failed
        // save would be found.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ZIR.ini")});
    }

    // Each wrong text is a near miss: another last letter, another case, or a plain u in place of
    // the ü. The last row also shows that letters outside ASCII count in full.
    void knownDigests_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("iterations");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("wrong");
        QTest::newRow("abc 1000") << QStringLiteral("abc") << 1000
                                  << QStringLiteral("d043892c880312f3e9caa8d787f01a3960cb7ce19afb01093dab22da06a31650")
                                  << QStringLiteral("abd");
        QTest::newRow("abc 100000") << QStringLiteral("abc") << 100000
                                    << QStringLiteral(
                                           "546cac7650d6664491158e128fff26c0c45bf263c3c2c2be775293707e6d52a0")
                                    << QStringLiteral("Abc");
        QTest::newRow("Zürich live 20000")
            << QStringLiteral("Zürich live") << 20000
            << QStringLiteral("02e671458e83501fb191b94ef15aa057b5fb0f76f3d405acc9fdfa350112b3fb")
            << QStringLiteral("Zurich live");
    }

    void knownDigests()
    {
        QFETCH(QString, text);
        QFETCH(int, iterations);
        QFETCH(QString, key);
        QFETCH(QString, wrong);
        const QString strStored = Salted(text, iterations);
        // The stored text has four parts split by "$": the scheme, the iterations, the salt and
        // the key, both as lower-case hex digits.
        QCOMPARE(strStored,
                 QStringLiteral("pbkdf2-sha256$%1$009e604a6e419cd6a010ed980eea3d8a$%2").arg(iterations).arg(key));

        // A stored value of either program unlocks with its text only.
        const CSettings s = Loaded(("LiveBoard=1|0|1|" + strStored + "\n").toUtf8());
        // A well-formed digest is kept as it was read. Were it taken for a clear password and
        // hashed again, the real password would no longer unlock.
        QCOMPARE(s.strLivePassword, strStored);
        QVERIFY(s.HasLivePassword());
        QVERIFY(s.CheckLivePassword(text));
        QVERIFY(!s.CheckLivePassword(wrong));
    }

    void setPassword()
    {
        CSettings s(Path());
        QVERIFY(!s.HasLivePassword());
        s.SetLivePassword(QStringLiteral("stage"));
        const QString strFirst = s.strLivePassword;
        QVERIFY(strFirst.startsWith(QLatin1String("pbkdf2-sha256$100000$")));
        QVERIFY(CPasswordDigest::IsWellFormed(strFirst));
        QVERIFY(s.HasLivePassword());
        QVERIFY(s.CheckLivePassword(QStringLiteral("stage")));

        s.SetLivePassword(QStringLiteral("stage"));
        // The first two parts, scheme and iterations, stay the same for the same password. The
        // third, the salt, must differ, so equal passwords cannot be recognised by their stored
        // text.
        QCOMPARE(s.strLivePassword.section(QLatin1Char('$'), 0, 1), strFirst.section(QLatin1Char('$'), 0, 1));
        QVERIFY(s.strLivePassword.section(QLatin1Char('$'), 2, 2) != strFirst.section(QLatin1Char('$'), 2, 2));

        // An empty password removes the stored one and is not hashed. Afterwards even the empty
        // text does not unlock, as there is nothing to check against.
        s.SetLivePassword(QString());
        QVERIFY(!s.HasLivePassword());
        QCOMPARE(s.strLivePassword, QString());
        QVERIFY(!s.CheckLivePassword(QString()));
    }

    void clearPasswordOfAnOlderFile_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("abc") << QStringLiteral("abc");
        QTest::newRow("words") << QStringLiteral("Show Night");
    }

    void clearPasswordOfAnOlderFile()
    {
        QFETCH(QString, password);
        CSettings s = Loaded(("LiveBoard=1|0|1|" + password + "\n").toUtf8());
        QVERIFY(s.bLiveLock);
        QVERIFY(s.HasLivePassword());
        QVERIFY(s.CheckLivePassword(password));
        // The clear text is replaced by its digest during the load already, not only at the next
        // save.
        QVERIFY(CPasswordDigest::IsWellFormed(s.strLivePassword));

        QVERIFY(s.Save());
        const QString strText = QString::fromUtf8(ReadAll(Path()));
        const QString strLine =
            strText.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^LiveBoard="))).value(0);
        // The line splits into "LiveBoard=1", "0", "1" and the password, so field 3 is the stored
        // value.
        const QString strStored = strLine.section(QLatin1Char('|'), 3);
        QVERIFY(strStored.startsWith(QLatin1String("pbkdf2-sha256$100000$")));
        QCOMPARE(strStored, s.strLivePassword);
        // A search for the bare word would be unreliable for "abc", since those letters are hex
        // digits and may occur in the digest by chance. So the clear form is looked for as a whole
        // last field. A password with a blank cannot occur in the digest, and the whole text can
        // be searched for it.
        QVERIFY(!strText.contains(QLatin1Char('|') + password + QLatin1Char('\n')));
        if (password.contains(QLatin1Char(' ')))
            QVERIFY(!strText.contains(password));
    }

    void damagedDigestReadsAsNone_data()
    {
        QTest::addColumn<QString>("stored");
        const QString strSalt = QStringLiteral("009e604a6e419cd6a010ed980eea3d8a");
        const QString strKey = QStringLiteral("d043892c880312f3e9caa8d787f01a3960cb7ce19afb01093dab22da06a31650");
        QTest::newRow("prefix only") << QStringLiteral("pbkdf2-sha256$");
        // This row and those after it each spoil one part of a value that is valid with 1000
        // rounds. Since 1000 is accepted elsewhere, 999 lies just below the lower limit.
        QTest::newRow("999 rounds") << QStringLiteral("pbkdf2-sha256$999$%1$%2").arg(strSalt, strKey);
        QTest::newRow("too many rounds") << QStringLiteral("pbkdf2-sha256$10000001$%1$%2").arg(strSalt, strKey);
        QTest::newRow("rounds not a number") << QStringLiteral("pbkdf2-sha256$1e4$%1$%2").arg(strSalt, strKey);
        QTest::newRow("short salt") << QStringLiteral("pbkdf2-sha256$1000$0001$%1").arg(strKey);
        QTest::newRow("upper-case key") << QStringLiteral("pbkdf2-sha256$1000$%1$%2").arg(strSalt, strKey.toUpper());
        // 62 hex digits are 31 bytes, one short of the 32 that SHA-256 gives.
        QTest::newRow("short key") << QStringLiteral("pbkdf2-sha256$1000$%1$%2").arg(strSalt, strKey.left(62));
        QTest::newRow("extra field") << QStringLiteral("pbkdf2-sha256$1000$%1$%2$").arg(strSalt, strKey);
    }

    void damagedDigestReadsAsNone()
    {
        QFETCH(QString, stored);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("password is damaged")));
        const CSettings s = Loaded(("LiveBoard=1|0|1|" + stored + "\n").toUtf8());
        // The lock stays on although no password is left, and no text unlocks it: the rest of the
        // line is still used when its digest is not.
        QVERIFY(s.bLiveLock);
        QVERIFY(!s.HasLivePassword());
        QVERIFY(!s.CheckLivePassword(QStringLiteral("abc")));
        QVERIFY(!CPasswordDigest::Check(stored, QStringLiteral("abc")));
    }

    void processWideInstance()
    {
        QCOMPARE(GetSettings(), nullptr);
        CSettings a(Path());
        CSettings b(Path());
        // Creating settings objects does not register them; only SetSettingsInstance() does.
        QCOMPARE(GetSettings(), nullptr);
        SetSettingsInstance(&b);
        QCOMPARE(GetSettings(), &b);
        // Needed before the function ends: b is destroyed then, and the process would keep a
        // pointer to a dead object.
        SetSettingsInstance(nullptr);
        QCOMPARE(GetSettings(), nullptr);
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
