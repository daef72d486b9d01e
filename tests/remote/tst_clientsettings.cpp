// Tabrino.ini: what Load makes of a file, what Save writes, the overlays of
// the user's own scene names, icons and colours, and the lock digest.
#include "fifowatchdog.h"
#include "remote/clientsettings.h"
#include "protocol/passworddigest.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Turns the two characters backslash and n, or backslash and r, into the real line feed or
// carriage return. Rows can therefore hold control characters either way: a C++ line feed in a
// step passes through unchanged.
QString Escaped(const QString &strText)
{
    QString strOut = strText;
    strOut.replace(QLatin1String("\\n"), QLatin1String("\n"));
    strOut.replace(QLatin1String("\\r"), QLatin1String("\r"));
    return strOut;
}

QString ColorText(const QColor &color)
{
    // An invalid colour has to stay apart from black, since a black record is a colour that was
    // set. The name form is #rrggbb, so alpha does not show in the log.
    return color.isValid() ? color.name() : QStringLiteral("none");
}

QString Flags(const bool *pFlags, int nCount)
{
    QString strOut;
    for (int i = 0; i < nCount; ++i)
        strOut += pFlags[i] ? QLatin1Char('1') : QLatin1Char('0');
    return strOut;
}

QString Entries(const QList<CSceneParams> &lstParams)
{
    QStringList lstOut;
    // The id goes in first, then the three strings in a single arg call. That call substitutes in
    // one pass, so a name such as "%3B stays" or "%41%3b" is not taken for a place marker.
    for (const CSceneParams &params : lstParams)
        lstOut.append(QStringLiteral("%1 \"%2\" \"%3\" %4")
                          .arg(params.nId)
                          .arg(params.sName, params.sIcon, ColorText(params.color)));
    return QLatin1Char('[') + lstOut.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// One line for the whole state apart from the lock text and the server address, which have steps
// of their own. The list texts again go in through one multi-string arg call, because names in
// them may hold percent signs.
QString Describe(const CClientSettings &settings)
{
    return QStringLiteral("pwd=%1 menu=%2 params=%3 scenes=%4 programs=%5")
        .arg(int(settings.m_bPwdState))
        .arg(Flags(settings.m_bMenuVisible, CClientSettings::kMenuCount),
             Flags(settings.m_bSceneParams, CClientSettings::kParamCount), Entries(settings.m_lstScenes),
             Entries(settings.m_lstPrograms));
}

// The file as lines, with every digest shown as "<digest N>" (N its count),
// since the salt differs on every save.
QStringList FileLines(const QString &strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no file)")};
    const QString strText = QString::fromUtf8(file.readAll());
    // Only a complete digest matches: a count, 32 hex digits and 64 hex digits. A lock text
    // written in the clear is not masked, so it would show up in the log and fail the row.
    static const QRegularExpression reDigest(QStringLiteral("pbkdf2-sha256\\$(\\d+)\\$[0-9a-f]{32}\\$[0-9a-f]{64}"));
    QString strMasked = strText;
    strMasked.replace(reDigest, QStringLiteral("<digest \\1>"));
    QStringList lstLines = strMasked.split(QLatin1Char('\n'));
    // Every line ends with a line feed, so the last part is empty.
    if (!lstLines.isEmpty() && lstLines.last().isEmpty())
        lstLines.removeLast();
    else
        lstLines.append(QStringLiteral("(no final line feed)"));
    // The prefix tells file lines from the other log entries in a failure report.
    for (QString &strLine : lstLines)
        strLine.prepend(QStringLiteral("ini "));
    return lstLines;
}

// "id~name~icon~#rrggbb" (an empty colour field gives an invalid colour).
void SetParams(CClientSettings &settings, bool bScene, const QString &strArgs)
{
    // Escapes are resolved before the split, and value() gives an empty string for a field left
    // out. "6~~:/icon.png~" gives id 6, an empty name, the icon and an invalid colour, which the
    // rows expect to change the icon alone.
    const QStringList lstArgs = Escaped(strArgs).split(QLatin1Char('~'));
    const QColor color = lstArgs.value(3).isEmpty() ? QColor() : QColor(lstArgs.value(3));
    if (bScene)
        settings.SetSceneParams(lstArgs.value(0).toInt(), lstArgs.value(1), lstArgs.value(2), color);
    else
        settings.SetProgramParams(lstArgs.value(0).toInt(), lstArgs.value(1), lstArgs.value(2), color);
}

} // namespace

// Qt Test calls each slot once per row of the slot with the same name plus _data. Q_OBJECT in a
// source file needs the generated .moc included at the end.
class TestClientSettings : public QObject
{
    Q_OBJECT

private slots:
    void scenarios_data();
    void scenarios();
    void failedSaveKeepsOldFile_data();
    void failedSaveKeepsOldFile();
};

// Each row is a small script: steps holds the commands that scenarios() understands, expected
// holds the log they must leave. Steps such as file, lock or scene log nothing, so the two lists
// differ in length.
void TestClientSettings::scenarios_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");

    // Four menu flags and three parameter flags, all on, with no lock and no records. Rows whose
    // input must be ignored compare against this text.
    const QString strDefaults = QStringLiteral("pwd=0 menu=1111 params=111 scenes=[] programs=[]");
    // These four lines are written even when nothing was set. Scenes, Programs and ServerAddress
    // lines follow only when they have something to hold.
    const QStringList lstDefaultFile{"ini PwdState=0", "ini PwdValue=", "ini MenuVisible=1|1|1|1",
                                     "ini SceneParams=1|1|1"};

    QTest::newRow("no file keeps the defaults, written as four lines")
        << QStringList{"load", "show", "unlock:", "unlock:x", "save", "ini"}
        << (QStringList{"load false", strDefaults, "unlock '' yes", "unlock 'x' no", "save true"} + lstDefaultFile);
    // A FIFO or a device in place of the file reads as no file, at once.
    QTest::newRow("a FIFO keeps the defaults")
        << QStringList{"fifo", "load", "show"} << QStringList{"load false", strDefaults};
    // The device never reports an end of file, so a Load that read until the end would not come
    // back.
    QTest::newRow("a link to /dev/zero keeps the defaults")
        << QStringList{"zero", "load", "show"} << QStringList{"load false", strDefaults};
    // The input has ServerAddress before Scenes and the output has it after, so the order comes
    // from Save. Clearing the address drops the line altogether instead of writing an empty one.
    QTest::newRow("ServerAddress reads back and is written after the other lines")
        << QStringList{"file:ServerAddress=127.0.0.7\nScenes=3;a;;255\n",
                       "load",
                       "server",
                       "save",
                       "ini",
                       "setserver:",
                       "save",
                       "load",
                       "server"}
        << (QStringList{"load true", "server '127.0.0.7'", "save true"} + lstDefaultFile +
            QStringList{"ini Scenes=3;a;;255", "ini ServerAddress=127.0.0.7", "save true", "load true", "server ''"});
    // The last line counts; one that is no address is not asked, but the
    // user's line stays in the file, and the load says so once.
    for (const QString &strValue :
         {QStringLiteral("127.0.0.256"), QStringLiteral("127.0.0"), QStringLiteral("localhost"),
          QStringLiteral("127.0.0.1.5"), QStringLiteral("127.0.0.1x"), QStringLiteral("127.0.0.0001"),
          QStringLiteral("::1")}) {
        // The good address in front shows that a bad last line clears it instead of falling back
        // to it. Save then writes the bad value once, without its blanks, and the earlier line is
        // gone.
        QTest::newRow(qPrintable(QStringLiteral("ServerAddress '%1' is not asked but kept").arg(strValue)))
            << QStringList{"file:ServerAddress=127.0.0.3\nServerAddress= " + strValue + " \n",
                           "warnserver",
                           "load",
                           "server",
                           "save",
                           "ini"}
            << (QStringList{"load true", "server ''", "save true"} + lstDefaultFile +
                QStringList{"ini ServerAddress=" + strValue});
    }
    // An empty last line also overrides the address before it, but leaves nothing to keep, so Save
    // writes no ServerAddress line.
    QTest::newRow("an empty ServerAddress is none, without a word")
        << QStringList{"file:ServerAddress=127.0.0.3\nServerAddress= \n", "load", "server", "save", "ini"}
        << (QStringList{"load true", "server ''", "save true"} + lstDefaultFile);
    // The kept text "desk" must give way once an address is set; writing both would leave two
    // ServerAddress lines.
    QTest::newRow("a desktop connected to replaces a line that is no address")
        << QStringList{"file:ServerAddress=desk\n", "warnserver", "load", "setserver:127.0.0.8", "save", "ini"}
        << (QStringList{"load true", "save true"} + lstDefaultFile + QStringList{"ini ServerAddress=127.0.0.8"});
    // Blanks, tabs and the carriage return of a CRLF line end are all trimmed, and Save writes the
    // lines back without them.
    QTest::newRow("blanks around keys and values are a hand edit's")
        << QStringList{"file: PwdState = 1 \n\tMenuVisible =0|1|1|1\t\nServerAddress = 10.20.30.40 \r\n"
                       "Scenes = 3;a;;255 \n",
                       "load",
                       "show",
                       "server",
                       "save",
                       "ini"}
        << (QStringList{"load true", "pwd=1 menu=0111 params=111 scenes=[3 \"a\" \"\" #ff0000] programs=[]",
                        "server '10.20.30.40'", "save true", "ini PwdState=1",
                        "ini PwdValue=", "ini MenuVisible=0|1|1|1", "ini SceneParams=1|1|1", "ini Scenes=3;a;;255",
                        "ini ServerAddress=10.20.30.40"});
    // A wrong number of parts drops the whole line. Were the parts taken one by one, the 0 here
    // would switch off the second flag.
    QTest::newRow("two MenuVisible parts keep all four flags")
        << QStringList{"file:MenuVisible=1|0\\n", "load", "show"} << QStringList{"load true", strDefaults};
    QTest::newRow("five MenuVisible parts keep all four flags")
        << QStringList{"file:MenuVisible=0|0|0|0|0\\nSceneParams=0|0\\n", "load", "show"}
        << QStringList{"load true", strDefaults};
    // Only "1" means on. The empty part, "x" and "2" all read as off, which gives 0100 and 100.
    QTest::newRow("exact part counts are read")
        << QStringList{"file:MenuVisible=0|1||x\\nSceneParams=1|0|2\\n", "load", "show"}
        << QStringList{"load true", "pwd=0 menu=0100 params=100 scenes=[] programs=[]"};
    // The line PwdState=1 in front makes the state on first, so the row fails if the odd value is
    // skipped instead of read as off.
    for (const QString &strValue : {QStringLiteral("yes"), QStringLiteral("2"), QString()}) {
        QTest::newRow(qPrintable(QStringLiteral("PwdState '%1' reads off").arg(strValue)))
            << QStringList{"file:PwdState=1\\nPwdState=" + strValue + "\\n", "load", "show"}
            << QStringList{"load true", strDefaults};
    }
    QTest::newRow("PwdState 1 reads on") << QStringList{"file:PwdState=1\\n", "load", "show", "save", "ini"}
                                         << QStringList{"load true",
                                                        "pwd=1 menu=1111 params=111 scenes=[] programs=[]",
                                                        "save true",
                                                        "ini PwdState=1",
                                                        "ini PwdValue=",
                                                        "ini MenuVisible=1|1|1|1",
                                                        "ini SceneParams=1|1|1"};
    // The line is cut at its first equal sign, so "a=b" survives as a name. An empty key, a line
    // without the sign and a key in the wrong case are passed over, and Load still returns true.
    QTest::newRow("= inside a value, odd lines skipped")
        << QStringList{"file:=PwdState\\nno equal sign\\npwdstate=1\\nScenes=3;a=b;;255\\n", "load", "show"}
        << QStringList{"load true", "pwd=0 menu=1111 params=111 scenes=[3 \"a=b\" \"\" #ff0000] programs=[]"};
    // A record needs exactly four fields. "x;;;" has them, so it is kept, with id 0 for the text
    // that is no number. Colours are decimal with red in the lowest byte: 255 is #ff0000 and
    // 16711680, or 0xFF0000, is #0000ff.
    QTest::newRow("3;name;;255 reads pure red; other field counts are skipped")
        << QStringList{"file:Scenes=3;name;;255|4;x;y|5;a;b;c;d||x;;;\\r\\nPrograms=7;p;:/i.png;16711680\\n", "load",
                       "show"}
        << QStringList{"load true", "pwd=0 menu=1111 params=111 scenes=[3 \"name\" \"\" #ff0000, "
                                    "0 \"\" \"\" none] programs=[7 \"p\" \":/i.png\" #0000ff]"};
    // The second SceneParams line replaces 000 with 110, while the second Scenes line appends its
    // record to the first.
    QTest::newRow("lists add up over repeated lines, flags are overridden")
        << QStringList{"file:Scenes=1;a;;\\nSceneParams=0|0|0\\nScenes=2;b;;\\nSceneParams=1|1|0\\n", "load", "show"}
        << QStringList{"load true", "pwd=0 menu=1111 params=110 scenes=[1 \"a\" \"\" none, 2 \"b\" \"\" none] "
                                    "programs=[]"};
    // Both get and set stop at the first record with the id. The second one must still reach the
    // file, or saving would lose a record of the user's.
    QTest::newRow("two records with one id: the first is used, both are kept")
        << QStringList{"file:Scenes=4;first;;0|4;second;;255\\n",
                       "load",
                       "get scene:4",
                       "scene:4~renamed~~",
                       "save",
                       "ini"}
        << (QStringList{"load true", "get 4 first|default.png|#000000", "save true"} + lstDefaultFile +
            QStringList{"ini Scenes=4;renamed;;0|4;second;;255"});
    // The separators, line ends and the percent sign itself are written as %3B, %7C, %0A, %0D and
    // %25. Escaping the percent sign turns "%3B stays" into "%253B stays", so it does not come
    // back as a semicolon. Colour #102030 is stored as 0x302010, or 3153936. The load runs on the
    // object that just saved, so finding each record once also shows that Load replaces the lists.
    QTest::newRow("round trip of names that would break the file")
        << QStringList{"scene:1~a;b~~",
                       "scene:2~c|d~:/x.png~#102030",
                       "program:3~50%~~#ff8000",
                       "program:4~two\\nlines~cr\\rhere~",
                       "program:5~%3B stays~~",
                       "save",
                       "ini",
                       "load",
                       "show"}
        << (QStringList{"save true"} + lstDefaultFile +
            QStringList{"ini Scenes=1;a%3Bb;;|2;c%7Cd;:/x.png;3153936",
                        "ini Programs=3;50%25;;33023|4;two%0Alines;cr%0Dhere;|5;%253B stays;;", "load true",
                        "pwd=0 menu=1111 params=111 scenes=[1 \"a;b\" \"\" none, 2 \"c|d\" \":/x.png\" #102030] "
                        "programs=[3 \"50%\" \"\" #ff8000, 4 \"two\nlines\" \"cr\rhere\" none, "
                        "5 \"%3B stays\" \"\" none]"});
    // Only the escapes that Save writes are decoded. "%41" and the lower-case "%3b" are not among
    // them, so they stay as text, as does the percent sign before a blank.
    QTest::newRow("a plain % of an older file reads as it was")
        << QStringList{"file:Scenes=1;100% red;;255|2;%41%3b;;\\n", "load", "show"}
        << QStringList{"load true", "pwd=0 menu=1111 params=111 scenes=[1 \"100% red\" \"\" #ff0000, "
                                    "2 \"%41%3b\" \"\" none] programs=[]"};
    // The flags stand for name, icon and colour in that order: with 0|1|1 the caller's name stays,
    // with 1|0|0 only the name is overlaid. Id 9 has no record, and program 6 does not find scene
    // 6, so both keep the caller's defaults.
    QTest::newRow("set changes only what is given; get overlays by flag")
        << QStringList{"scene:6~Intro~~", "scene:6~~:/icon.png~", "scene:6~~~#00ff00", "scene:6~Outro~~",
                       "get scene:6",     "get scene:9",          "get program:6",     "flags:0|1|1",
                       "get scene:6",     "flags:1|0|0",          "get scene:6"}
        << QStringList{"get 6 Outro|:/icon.png|#00ff00", "get 9 default|default.png|#000000",
                       "get 6 default|default.png|#000000", "get 6 default|:/icon.png|#00ff00",
                       "get 6 Outro|default.png|#000000"};
    // The text in the clear is compared as it stands, equal sign included. Save replaces it with a
    // digest, and the second load proves that the same text still unlocks through that digest.
    QTest::newRow("a lock text of an older file unlocks and is never written again")
        << QStringList{"file:PwdState=1\\nPwdValue=se=cret\\n",
                       "load",
                       "unlock:se=cret",
                       "unlock:secret",
                       "unlock:",
                       "save",
                       "ini",
                       "load",
                       "unlock:se=cret"}
        << QStringList{"load true",
                       "unlock 'se=cret' yes",
                       "unlock 'secret' no",
                       "unlock '' no",
                       "save true",
                       "ini PwdState=1",
                       "ini PwdValue=<digest 20000>",
                       "ini MenuVisible=1|1|1|1",
                       "ini SceneParams=1|1|1",
                       "load true",
                       "unlock 'se=cret' yes"};
    // This digest differs from the one in the next row only in its count, 999 against 1000. That
    // is enough to refuse it: Load warns, the lock text becomes empty and Save writes an empty
    // value.
    QTest::newRow("a damaged digest reads as the empty lock text")
        << QStringList{"file:PwdValue=pbkdf2-sha256$999$000102030405060708090a0b0c0d0e0f$"
                       "d043892c880312f3e9caa8d787f01a3960cb7ce19afb01093dab22da06a31650\\n",
                       "warning",
                       "load",
                       "unlock:",
                       "unlock:abc",
                       "save",
                       "ini"}
        << (QStringList{"load true", "unlock '' yes", "unlock 'abc' no", "save true"} + lstDefaultFile);
    // New digests get a count of 20000, but Save must not touch one that is already valid, even
    // after its text has been checked.
    QTest::newRow("a digest of another count is kept as it is")
        << QStringList{"file:PwdValue=pbkdf2-sha256$1000$000102030405060708090a0b0c0d0e0f$"
                       "d043892c880312f3e9caa8d787f01a3960cb7ce19afb01093dab22da06a31650\\n",
                       "load",
                       "unlock:abc",
                       "unlock:",
                       "save",
                       "ini"}
        << QStringList{"load true",
                       "unlock 'abc' yes",
                       "unlock '' no",
                       "save true",
                       "ini PwdState=0",
                       "ini PwdValue=<digest 1000>",
                       "ini MenuVisible=1|1|1|1",
                       "ini SceneParams=1|1|1"};
    // An empty lock text is not hashed. It gives an empty PwdValue, so the file ends up as the
    // default one again.
    QTest::newRow("a new lock text is stored as its digest")
        << QStringList{"lock:open sesame",
                       "unlock:open sesame",
                       "unlock:open",
                       "save",
                       "ini",
                       "lock:",
                       "unlock:",
                       "save",
                       "ini"}
        << (QStringList{"unlock 'open sesame' yes", "unlock 'open' no", "save true", "ini PwdState=0",
                        "ini PwdValue=<digest 20000>", "ini MenuVisible=1|1|1|1", "ini SceneParams=1|1|1",
                        "unlock '' yes", "save true"} +
            lstDefaultFile);
    // Writing the field directly bypasses SetLockText, so Save itself has to notice that the value
    // is no digest.
    QTest::newRow("a lock text put into the field is written as a digest")
        << QStringList{"field:plain", "save", "ini", "load", "unlock:plain"}
        << QStringList{"save true",
                       "ini PwdState=0",
                       "ini PwdValue=<digest 20000>",
                       "ini MenuVisible=1|1|1|1",
                       "ini SceneParams=1|1|1",
                       "load true",
                       "unlock 'plain' yes"};
    // Letters beyond ASCII are written as plain UTF-8, not as percent escapes.
    QTest::newRow("UTF-8 names") << QStringList{"file:Scenes=1;Z\u00fcrich \u2600;;\\n", "load", "save", "ini"}
                                 << (QStringList{"load true", "save true"} + lstDefaultFile +
                                     QStringList{"ini Scenes=1;Z\u00fcrich \u2600;;"});
}

// Runs the steps of a row in order on one settings object and compares the whole log at the end.
// State carries over from step to step, so a load after a save meets what is already in memory.
void TestClientSettings::scenarios()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strPath = dir.filePath(QStringLiteral("Tabrino.ini"));
    CClientSettings settings(strPath);
    QStringList lstLog;
    // Declared outside the loop so that it lives through every later step and can be asked at the
    // end. Being declared after dir, it is also destroyed before the folder is removed.
    std::unique_ptr<CFifoWatchdog> pFifo;
    for (const QString &strStep : steps) {
        // Takes everything after the first colon, later colons included: "scene:6~~:/icon.png~"
        // gives "6~~:/icon.png~".
        const QString strArgs = strStep.section(QLatin1Char(':'), 1);
        if (strStep == QLatin1String("fifo")) {
            pFifo = std::make_unique<CFifoWatchdog>(strPath);
            QVERIFY(pFifo->Made());
        } else if (strStep == QLatin1String("zero")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), strPath));
        } else if (strStep.startsWith(QLatin1String("file:"))) {
            // Opening for writing empties an existing file. The text is flushed when the object
            // goes out of scope at the end of this branch, before the next step can load it.
            QFile file(strPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(Escaped(strArgs).toUtf8());
        } else if (strStep == QLatin1String("load")) {
            lstLog.append(QStringLiteral("load ") + (settings.Load() ? "true" : "false"));
        } else if (strStep == QLatin1String("save")) {
            lstLog.append(QStringLiteral("save ") + (settings.Save() ? "true" : "false"));
        } else if (strStep == QLatin1String("show")) {
            lstLog.append(Describe(settings));
        } else if (strStep == QLatin1String("ini")) {
            lstLog.append(FileLines(strPath));
        } else if (strStep == QLatin1String("warnserver")) {
            // Said once, however often the file is read or written after.
            const QRegularExpression reServer(QStringLiteral("ServerAddress .* is not an IPv4 address"));
            // The expected warning is used up by one message, and the test fails if it does not
            // come. Any further match then hits failOnWarning. The step has to stand before the
            // load that warns.
            QTest::ignoreMessage(QtWarningMsg, reServer);
            QTest::failOnWarning(reServer);
        } else if (strStep == QLatin1String("warning")) {
            // Must come before the load too, since the message is only awaited from here on.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("lock digest is damaged")));
        } else if (strStep.startsWith(QLatin1String("unlock:"))) {
            lstLog.append(
                QStringLiteral("unlock '%1' %2").arg(strArgs, settings.CheckLockText(strArgs) ? "yes" : "no"));
        } else if (strStep.startsWith(QLatin1String("lock:"))) {
            settings.SetLockText(strArgs);
        } else if (strStep == QLatin1String("server")) {
            lstLog.append(QStringLiteral("server '%1'").arg(settings.m_strServerAddress));
        } else if (strStep.startsWith(QLatin1String("setserver:"))) {
            settings.m_strServerAddress = strArgs;
        } else if (strStep.startsWith(QLatin1String("field:"))) {
            settings.m_strPwdValue = strArgs;
        } else if (strStep.startsWith(QLatin1String("scene:")) || strStep.startsWith(QLatin1String("program:"))) {
            SetParams(settings, strStep.startsWith(QLatin1String("scene:")), strArgs);
        } else if (strStep.startsWith(QLatin1String("flags:"))) {
            const QStringList lstFlags = strArgs.split(QLatin1Char('|'));
            // A part left out counts as off, because value() then gives an empty string.
            for (int i = 0; i < CClientSettings::kParamCount; ++i)
                settings.m_bSceneParams[i] = lstFlags.value(i) == QLatin1String("1");
        } else if (strStep.startsWith(QLatin1String("get "))) {
            const bool bScene = strStep.startsWith(QLatin1String("get scene:"));
            const int nId = strArgs.toInt();
            // The getters take these as input and output: they overwrite what the record and the
            // flags provide and leave the rest. The log thus shows which parts were overlaid.
            QString sName = QStringLiteral("default");
            QString sIcon = QStringLiteral("default.png");
            QColor color(Qt::black);
            if (bScene)
                settings.GetSceneParams(nId, sName, sIcon, color);
            else
                settings.GetProgramParams(nId, sName, sIcon, color);
            lstLog.append(QStringLiteral("get %1 %2|%3|%4").arg(nId).arg(sName, sIcon, ColorText(color)));
        } else {
            // A mistyped step fails the row instead of being skipped without notice.
            QFAIL(qPrintable(QStringLiteral("unknown step ") + strStep));
        }
    }
    // Comparing only at the end catches missing and extra entries as well as wrong ones.
    QCOMPARE(lstLog, expected);
    if (pFifo)
        QVERIFY(!pFifo->Fired());
}

// The value picks the branch in the test: "full" sets a file size limit, and any other text takes
// the folder branch.
void TestClientSettings::failedSaveKeepsOldFile_data()
{
    QTest::addColumn<QString>("failure");

    QTest::newRow("the disk is full") << QStringLiteral("full");
    QTest::newRow("the folder is a file") << QStringLiteral("folder");
}

// A Save that cannot finish must return false, leave the old file byte for byte and leave no other
// file beside it.
void TestClientSettings::failedSaveKeepsOldFile()
{
    QFETCH(QString, failure);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // These values differ from the defaults, so a file rewritten with defaults would not pass for
    // the old one.
    const QByteArray baOld = "PwdState=1\nPwdValue=\nMenuVisible=0|0|0|0\nSceneParams=1|1|1\n";
    QString strPath = dir.filePath(QStringLiteral("Tabrino.ini"));
    {
        // The inner scope closes the file, so its bytes are on disk before Load reads them.
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(baOld), baOld.size());
    }
    CClientSettings settings(strPath);
    QVERIFY(settings.Load());
    // Gives Save more to write than the old file holds, with a record and a digest added, so old
    // and new content cannot be equal.
    settings.SetSceneParams(1, QStringLiteral("a name long enough to need more room"), QString(), Qt::red);
    settings.SetLockText(QStringLiteral("secret"));

    bool bSaved = true;
    if (failure == QLatin1String("full")) {
        // A file size limit fails the writes as a full disk would, even for
        // a user whom permissions do not stop.
        rlimit oldLimit{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
        // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
        // ignored, the write returns an error that Save can report.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit smallLimit = oldLimit;
        // 16 bytes end inside the second line, so the write cannot complete. Only the soft limit
        // is lowered; the hard limit stays, which lets the process raise the soft one again.
        smallLimit.rlim_cur = 16;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &smallLimit), 0);
        bSaved = settings.Save();
        // The limit holds for the whole process, test output to a file included, so it is put back
        // before any check can leave the function.
        setrlimit(RLIMIT_FSIZE, &oldLimit);
        std::signal(SIGXFSZ, oldHandler);
    } else {
        // The path runs through Tabrino.ini as if it were a folder, so no file can be created
        // there. This is a separate object that holds its own values; the one loaded above is not
        // saved in this row.
        CClientSettings elsewhere(strPath + QStringLiteral("/Tabrino.ini"));
        bSaved = elsewhere.Save();
    }
    QVERIFY(!bSaved);

    QFile file(strPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), baOld);
    // Hidden files are listed too, so a temporary file left behind by the failed Save would show
    // up under any name.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Tabrino.ini")});
}

// Runs with a QCoreApplication, so the test needs no display; QColor works without one.
QTEST_GUILESS_MAIN(TestClientSettings)
#include "tst_clientsettings.moc"
