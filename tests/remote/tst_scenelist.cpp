// The scenes and programs pages: the two-column layout, toggling (exclusive
// for scenes), the context menu's rename, colour and icon, states from the
// desktop that are never sent back, and the user's own looks from settings.
#include "clientcalllog.h"
#include "fifowatchdog.h"
#include "hostilerasters.h"
#include "scriptedclientprompt.h"
#include "remote/clientsettings.h"
#include "remote/scenelist.h"
#include "remote/scenelistwnd.h"
#include "remote/tabrinolook.h"

#include <QFontMetrics>

#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>
#include <QTemporaryDir>

namespace {

// At this width the two columns cover x 0 to 198 and 199 to 397. The expected rectangles and the
// pressed points below rely on it.
constexpr int kWidth = 400;

// Builds an entry as the desktop would send it. The name is raw bytes, so tests can also pass text
// that is not valid UTF-8.
CRemoteItem Item(const QByteArray &baName, int nId, bool bState)
{
    CRemoteItem item;
    item.baName = baName;
    item.nId = nId;
    item.bState = bState;
    return item;
}

// Five entries with ids that are not their indexes; the second one is on.
QList<CRemoteItem> FiveItems()
{
    // Index 2 has id 13, for example, so a list that reported an index where an id belongs would
    // fail the rows.
    return {Item("A", 11, false), Item("B", 12, true), Item("C", 13, false), Item("D", 14, false),
            Item("E", 15, false)};
}

// A list of a fixed width with every signal and question in one log.
struct Fixture
{
    // Comes first because the prompt gets its address. Questions and signals share this one log,
    // which lets the rows check their order against each other.
    CClientCallLog log;
    CScriptedClientPrompt prompt{&log};
    CClientSettings settings{QStringLiteral("unused-Tabrino.ini")};
    CSceneList list;

    // The flag decides between scenes, where one entry at most is on, and programs, where entries
    // are independent. The list is built last, since it takes the prompt by reference.
    explicit Fixture(bool bScenes)
        : list(bScenes, prompt)
    {
        // Shown, so that a resize lays the entries out at once.
        list.resize(kWidth, 300);
        list.show();
        QObject::connect(&list, &CSceneList::mousePressed, [this] { log.Add(QStringLiteral("pressed")); });
        QObject::connect(&list, &CSceneList::stateChanged, [this](int nId, bool bState) {
            log.Add(QStringLiteral("state %1 %2").arg(nId).arg(bState ? "on" : "off"));
        });
        QObject::connect(&list, &CSceneList::nameChanged, [this](int nId, const QString &sName) {
            log.Add(QStringLiteral("name %1 %2").arg(nId).arg(sName));
        });
        QObject::connect(&list, &CSceneList::iconChanged, [this](int nId, const QString &sIcon) {
            log.Add(QStringLiteral("icon %1 %2").arg(nId).arg(sIcon));
        });
        QObject::connect(&list, &CSceneList::colorChanged, [this](int nId, const QColor &color) {
            // QColor::name() gives lower-case "#rrggbb", the form the expected lines use.
            log.Add(QStringLiteral("color %1 %2").arg(nId).arg(color.name()));
        });
        // Filled after the connections are made: a signal sent while filling would land in the log
        // and break the expected lines.
        list.SetItems(FiveItems(), settings);
    }

    // Reads the states from the list itself and not from its signals, so a row can tell what was
    // asked for from what is lit.
    QString States() const
    {
        QStringList lstWords{QStringLiteral("states")};
        for (const CSceneListItem &item : list.Items())
            lstWords.append(QStringLiteral("%1:%2").arg(item.nId).arg(item.bState ? "on" : "off"));
        return lstWords.join(QLatin1Char(' '));
    }
};

// Plays one step and returns false for a word it doesn't know. Answers to the prompt are queued
// ahead, so "menu" and "text" steps stand before the "right" step that makes the list ask.
bool Apply(Fixture &f, const QString &strStep)
{
    const QString strWord = strStep.section(QLatin1Char(' '), 0, 0);
    const QString strRest = strStep.section(QLatin1Char(' '), 1);
    // Zero when the rest is no number, which does no harm because such steps use strRest instead.
    const int nArg = strRest.toInt();
    if (strWord == QLatin1String("press")) {
        // The index must exist, since at() does not accept one out of range. Pressing the centre
        // keeps the step independent of the layout's numbers.
        QTest::mouseClick(&f.list, Qt::LeftButton, {}, f.list.Items().at(nArg).rect.center());
    } else if (strWord == QLatin1String("middle")) {
        QTest::mouseClick(&f.list, Qt::MiddleButton, {}, f.list.Items().at(nArg).rect.center());
    } else if (strWord == QLatin1String("right")) {
        // A press without a release: the menu is expected to open on the press.
        QTest::mousePress(&f.list, Qt::RightButton, {}, f.list.Items().at(nArg).rect.center());
    } else if (strWord == QLatin1String("pressat")) {
        const QStringList lstXY = strRest.split(QLatin1Char(' '));
        QTest::mouseClick(&f.list, Qt::LeftButton, {}, QPoint(lstXY.value(0).toInt(), lstXY.value(1).toInt()));
    } else if (strWord == QLatin1String("received")) {
        const QStringList lstArgs = strRest.split(QLatin1Char(' '));
        // Plays the desktop's answer. The item carries only an id and a state, and its name stays
        // empty.
        f.list.SetItemState(Item(QByteArray(), lstArgs.value(0).toInt(), lstArgs.value(1) == QLatin1String("on")));
    } else if (strWord == QLatin1String("menu")) {
        f.prompt.AnswerMenu(strRest);
    } else if (strWord == QLatin1String("menuindex")) {
        f.prompt.AnswerMenuIndex(nArg);
    } else if (strWord == QLatin1String("text")) {
        // With "text " the rest is empty, which means an empty text was accepted. That differs
        // from "textcancel", where the question was cancelled.
        f.prompt.AnswerText(strRest);
    } else if (strWord == QLatin1String("textcancel")) {
        f.prompt.CancelText();
    } else if (strWord == QLatin1String("color")) {
        f.prompt.AnswerColor(QColor(strRest));
    } else if (strWord == QLatin1String("colorcancel")) {
        // An invalid colour stands for a cancelled choice.
        f.prompt.AnswerColor(QColor());
    } else if (strWord == QLatin1String("states")) {
        // Written into the same log as the signals, so it shows the states at exactly this point
        // of the row.
        f.log.Add(f.States());
    } else if (strWord == QLatin1String("look")) {
        const CSceneListItem &item = f.list.Items().at(nArg);
        // The id is filled in first and the three texts together in one call, so a percent sign in
        // a name is not taken for a placeholder.
        f.log.Add(QStringLiteral("look %1 %2 %3 %4").arg(item.nId).arg(item.sName, item.color.name(), item.sIconPath));
    } else {
        // Lets scenarios() fail with the name of the step instead of skipping it silently.
        return false;
    }
    return true;
}

// The question a right press must lead to: five entries, of which the last three have no text.
// Those can't be chosen by their words, so the icon rows answer with index 3 or 4.
const QString kMenu = QStringLiteral("menu Rename,Color,,,");

} // namespace

// Most tests here are tables: a _data slot fills the rows, and the slot of the same name runs once
// for each row with a fresh list.
class TestSceneList : public QObject
{
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void scenarios_data();
    void scenarios();
    void settingsOverlays_data();
    void settingsOverlays();
    void iconsFromTheSettings_data();
    void iconsFromTheSettings();
    void hostileIcons_data();
    void hostileIcons();
    void namesFromTheNetwork();
    void longNamesEndWithAnEllipsis_data();
    void longNamesEndWithAnEllipsis();
    void pageHoldsTheList();
    void dragScrollsAndStartsNothing_data();
    void dragScrollsAndStartsNothing();
};

// The rectangles are given by their corners, both included. Rows start every 53 pixels and end 52
// further down, so three rows end at 3 * 53 - 1 = 158, which is also the minimum height.
void TestSceneList::layout_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("minimumHeight");
    QTest::addColumn<QList<QRect>>("rects");

    QTest::newRow("empty") << 0 << 0 << QList<QRect>();
    // A single entry keeps to the left column and is not stretched over the full width.
    QTest::newRow("one") << 1 << 52 << QList<QRect>{QRect(QPoint(0, 0), QPoint(198, 52))};
    // Entries fill a row from left to right before the next row starts, so the fifth stands alone
    // at the left of row three.
    QTest::newRow("five entries, three rows")
        << 5 << 158
        << QList<QRect>{QRect(QPoint(0, 0), QPoint(198, 52)), QRect(QPoint(199, 0), QPoint(397, 52)),
                        QRect(QPoint(0, 53), QPoint(198, 105)), QRect(QPoint(199, 53), QPoint(397, 105)),
                        QRect(QPoint(0, 106), QPoint(198, 158))};
}

void TestSceneList::layout()
{
    QFETCH(int, count);
    QFETCH(int, minimumHeight);
    QFETCH(QList<QRect>, rects);

    Fixture f(true);
    // Replaces the five entries from the fixture, so this also checks that the minimum height
    // shrinks, from 158 to 52 for one entry and to 0 for none.
    f.list.SetItems(FiveItems().mid(0, count), f.settings);
    QCOMPARE(f.list.minimumHeight(), minimumHeight);
    QList<QRect> lstRects;
    for (const CSceneListItem &item : f.list.Items())
        lstRects.append(item.rect);
    QCOMPARE(lstRects, rects);

    // A narrower list lays the entries out again.
    f.list.resize(200, 300);
    // At width 200 the second column runs from x 99 to 197. With fewer than two entries there is
    // no index 1 to ask for.
    if (count > 1)
        QCOMPARE(f.list.Items().at(1).rect, QRect(QPoint(99, 0), QPoint(197, 52)));
    // An empty list paints nothing: the whole widget stays transparent.
    if (count == 0) {
        QImage image(f.list.size(), QImage::Format_ARGB32);
        // A new QImage has undefined pixels, so both images must be filled before they can be
        // compared.
        image.fill(Qt::transparent);
        // Rendered without flags, because the default ones would also draw the window background
        // and hide what the list itself paints.
        f.list.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        QImage empty(f.list.size(), QImage::Format_ARGB32);
        empty.fill(Qt::transparent);
        QCOMPARE(image, empty);
    }
}

// The "expected" column is the whole log in order, so a signal too many fails a row just as a
// missing one does.
void TestSceneList::scenarios_data()
{
    QTest::addColumn<bool>("scenes");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");

    // A tap asks; the entries change when the desktop answers.
    QTest::newRow("scenes: an off entry asks to go on and lights on the answer")
        << true << QStringList{"press 2", "states", "received 13 on", "states"}
        << QStringList{"pressed", "state 13 on", "states 11:off 12:on 13:off 14:off 15:off",
                       "states 11:off 12:off 13:on 14:off 15:off"};
    QTest::newRow("scenes: the entry that is on asks to go off")
        << true << QStringList{"press 1", "states"}
        << QStringList{"pressed", "state 12 off", "states 11:off 12:on 13:off 14:off 15:off"};
    QTest::newRow("scenes: any button but the right one asks")
        << true << QStringList{"middle 4", "states"}
        << QStringList{"pressed", "state 15 on", "states 11:off 12:on 13:off 14:off 15:off"};
    // The last tap hits id 12, which is still on, so it asks for off. The unanswered taps before
    // it have not changed that.
    QTest::newRow("programs: unanswered taps light nothing")
        << false << QStringList{"press 2", "press 4", "press 1", "states"}
        << QStringList{"pressed",
                       "state 13 on",
                       "pressed",
                       "state 15 on",
                       "pressed",
                       "state 12 off",
                       "states 11:off 12:on 13:off 14:off 15:off"};
    // The point (300, 130) lies in the right column of row three, which five entries leave empty,
    // and (10, 200) lies below the last row, which ends at 158.
    QTest::newRow("a press where no entry is only says pressed")
        << true << QStringList{"pressat 300 130", "pressat 10 200", "states"}
        << QStringList{"pressed", "pressed", "states 11:off 12:on 13:off 14:off 15:off"};
    // Turning 14 on puts 12 out, and turning 14 off lights nothing in its place. Neither answer
    // makes a line of its own, so nothing goes back to the desktop.
    QTest::newRow("scenes: a received state is exclusive and silent")
        << true << QStringList{"received 14 on", "states", "received 14 off", "states"}
        << QStringList{"states 11:off 12:off 13:off 14:on 15:off", "states 11:off 12:off 13:off 14:off 15:off"};
    QTest::newRow("programs: a received state touches its entry only")
        << false << QStringList{"received 14 on", "states"} << QStringList{"states 11:off 12:on 13:off 14:on 15:off"};
    // Entry 12 must stay on: in an exclusive list the others may go out only once the id is known
    // to be in the list.
    QTest::newRow("a received state for an unknown id changes nothing")
        << true << QStringList{"received 99 on", "received 0 on", "states"}
        << QStringList{"states 11:off 12:on 13:off 14:off 15:off"};
    // The question offers the current name "C". Unlike a state, the new name shows at once,
    // without waiting for an answer.
    QTest::newRow("rename emits the id") << true
                                         << QStringList{"menu Rename", "text Finale", "right 2", "look 2", "states"}
                                         << QStringList{"pressed",
                                                        kMenu,
                                                        "text Rename|Name :|C",
                                                        "name 13 Finale",
                                                        "look 13 Finale #787878 :/Tabrino/Images/SceneIcon.png",
                                                        "states 11:off 12:on 13:off 14:off 15:off"};
    QTest::newRow("a cancelled rename emits nothing")
        << true << QStringList{"menu Rename", "textcancel", "right 0", "look 0"}
        << QStringList{"pressed", kMenu, "text Rename|Name :|A", "look 11 A #787878 :/Tabrino/Images/SceneIcon.png"};
    // The question was answered, but with nothing, and the entry keeps the name "A" as it does
    // after a cancel.
    QTest::newRow("an empty name emits nothing")
        << true << QStringList{"menu Rename", "text ", "right 0", "look 0"}
        << QStringList{"pressed", kMenu, "text Rename|Name :|A", "look 11 A #787878 :/Tabrino/Images/SceneIcon.png"};
    // The colour question starts from the entry's present colour, here the default #787878.
    QTest::newRow("a colour") << false << QStringList{"menu Color", "color #ff8000", "right 3", "look 3"}
                              << QStringList{"pressed", kMenu, "color #787878", "color 14 #ff8000",
                                             "look 14 D #ff8000 :/Tabrino/Images/ProgramIcon.png"};
    QTest::newRow("a cancelled colour emits nothing")
        << false << QStringList{"menu Color", "colorcancel", "right 3", "look 3"}
        << QStringList{"pressed", kMenu, "color #787878", "look 14 D #787878 :/Tabrino/Images/ProgramIcon.png"};
    // Index 4 of the menu stands for the program icon in both kinds of list. The signal carries
    // the path of the icon, not its index.
    QTest::newRow("the program icon for a scene")
        << true << QStringList{"menuindex 4", "right 1", "look 1"}
        << QStringList{"pressed", kMenu, "icon 12 :/Tabrino/Images/ProgramIcon.png",
                       "look 12 B #787878 :/Tabrino/Images/ProgramIcon.png"};
    QTest::newRow("the scene icon for a program")
        << false << QStringList{"menuindex 3", "right 4", "look 4"}
        << QStringList{"pressed", kMenu, "icon 15 :/Tabrino/Images/SceneIcon.png",
                       "look 15 E #787878 :/Tabrino/Images/SceneIcon.png"};
    // The entry under the press is the one that is on, so a right press that toggled would show up
    // as "state 12 off".
    QTest::newRow("a closed menu changes nothing; a right press never toggles")
        << true << QStringList{"menu ", "right 1", "states"}
        << QStringList{"pressed", kMenu, "states 11:off 12:on 13:off 14:off 15:off"};
    QTest::newRow("no menu where no entry is") << true << QStringList{"pressat 300 130"} << QStringList{"pressed"};
}

void TestSceneList::scenarios()
{
    QFETCH(bool, scenes);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);

    Fixture f(scenes);
    for (const QString &strStep : steps)
        QVERIFY2(Apply(f, strStep), qPrintable(QStringLiteral("unknown step ") + strStep));
    QCOMPARE(f.log.Lines(), expected);
    // An answer left over means that a question was never asked, which the log alone might not
    // make plain.
    QCOMPARE(f.prompt.Unused(), 0);
}

// Each row names the look entry 12 must have after its stored name, icon and colour were laid over
// the desktop's data, with one kind switched off at a time.
void TestSceneList::settingsOverlays_data()
{
    QTest::addColumn<bool>("scenes");
    QTest::addColumn<QString>("flags"); // names, icons, colours
    QTest::addColumn<QString>("look");

    QTest::newRow("scenes, all flags") << true << "111"
                                       << "look 12 Own #00ff00 :/Tabrino/Images/ProgramIcon.png";
    // With "011" the stored name "Own" is ignored and the desktop's name "B" stays, while icon and
    // colour still come from the settings.
    QTest::newRow("scenes, names off") << true << "011"
                                       << "look 12 B #00ff00 :/Tabrino/Images/ProgramIcon.png";
    QTest::newRow("scenes, icons off") << true << "101"
                                       << "look 12 Own #00ff00 :/Tabrino/Images/SceneIcon.png";
    QTest::newRow("scenes, colours off") << true << "110"
                                         << "look 12 Own #787878 :/Tabrino/Images/ProgramIcon.png";
    // Only id 99 has a program record, so entry 12 keeps its defaults. The scene record for 12
    // must not leak into a list of programs.
    QTest::newRow("programs read their own records") << false << "111"
                                                     << "look 12 B #787878 :/Tabrino/Images/ProgramIcon.png";
}

void TestSceneList::settingsOverlays()
{
    QFETCH(bool, scenes);
    QFETCH(QString, flags);
    QFETCH(QString, look);

    Fixture f(scenes);
    // The string needs one character for each parameter, as at() does not accept an index past its
    // end.
    for (int i = 0; i < CClientSettings::kParamCount; ++i)
        f.settings.m_bSceneParams[i] = flags.at(i) == QLatin1Char('1');
    f.settings.SetSceneParams(12, QStringLiteral("Own"), QStringLiteral(":/Tabrino/Images/ProgramIcon.png"), Qt::green);
    f.settings.SetProgramParams(99, QStringLiteral("Other"), QString(), Qt::red);
    // The fixture filled the list before these records existed, so it has to be filled again to
    // pick them up.
    f.list.SetItems(FiveItems(), f.settings);
    Apply(f, QStringLiteral("look 1"));
    QCOMPARE(f.log.Lines(), QStringList{look});
    // Whatever the flags say, the entry ends up with an icon: its own or the default one.
    QVERIFY(!f.list.Items().at(1).icon.isNull());
}

// Tabrino.ini may name any file as an icon: only a bounded regular raster
// picture is shown, at the size the list draws icons; anything else leaves
// the entry without an icon, at once.
void TestSceneList::iconsFromTheSettings_data()
{
    // The size is the one the icon must have in the list, and an invalid QSize stands for no icon.
    // A 400 x 200 picture shrinks to 32 x 16, keeping its proportions, while one of 20 x 10 is not
    // enlarged.
    QTest::addColumn<QString>("strKind");
    QTest::addColumn<QSize>("size");
    QTest::newRow("shipped icon") << QStringLiteral(":/Tabrino/Images/ProgramIcon.png") << QSize(32, 32);
    QTest::newRow("large picture") << QStringLiteral("large") << QSize(32, 16);
    QTest::newRow("small picture") << QStringLiteral("small") << QSize(20, 10);
    QTest::newRow("FIFO") << QStringLiteral("fifo") << QSize();
    QTest::newRow("SVG named .png") << QStringLiteral("svg") << QSize();
    QTest::newRow("link to /dev/zero") << QStringLiteral("zero") << QSize();
}

void TestSceneList::iconsFromTheSettings()
{
    QFETCH(QString, strKind);
    QFETCH(QSize, size);
    QTemporaryDir dir;
    // Every row its own name: the look keeps what it read for the run.
    QString strPath = dir.filePath(QStringLiteral("%1-%2.png").arg(strKind).arg(QCoreApplication::applicationPid()));
    // Declared after the directory and so destroyed before it, while the path of the FIFO still
    // exists.
    std::unique_ptr<CFifoWatchdog> pFifo;
    if (strKind.startsWith(QLatin1Char(':'))) {
        strPath = strKind;
    } else if (strKind == QLatin1String("large") || strKind == QLatin1String("small")) {
        QImage picture(strKind == QLatin1String("large") ? QSize(400, 200) : QSize(20, 10), QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(strPath, "PNG"));
    } else if (strKind == QLatin1String("fifo")) {
        // Opening a FIFO for reading normally blocks until a writer comes, so a list that simply
        // opened the path could hang here.
        pFifo = std::make_unique<CFifoWatchdog>(strPath);
        QVERIFY(pFifo->Made());
    } else if (strKind == QLatin1String("svg")) {
        // The content is SVG under a .png name, so going by the extension alone would not be
        // enough. The file closes at the end of this block, which puts the text on disk before the
        // list reads it.
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\"><rect width=\"32\" "
                   "height=\"32\" fill=\"red\"/></svg>");
    } else {
        // Reading /dev/zero never reaches an end. The link makes it look like an ordinary file in
        // the directory.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), strPath));
    }

    Fixture f(true);
    for (int i = 0; i < CClientSettings::kParamCount; ++i)
        f.settings.m_bSceneParams[i] = true;
    f.settings.SetSceneParams(12, QStringLiteral("Own"), strPath, Qt::green);
    f.list.SetItems(FiveItems(), f.settings);
    // The path is kept even when the file gives no icon, so the entry still knows what the
    // settings named.
    QCOMPARE(f.list.Items().at(1).sIconPath, strPath);
    // A null pixmap has size 0 x 0 while QSize() is -1 x -1, hence the translation.
    QCOMPARE(f.list.Items().at(1).icon.size(), size.isValid() ? size : QSize(0, 0));
    // Draws all entries once, so painting an entry without an icon is covered too.
    QVERIFY(!f.list.grab().isNull());
    if (pFifo)
        QVERIFY(!pFifo->Fired());
}

// An icon Tabrino.ini names that costs far more than it weighs: its text
// chunks are left out, a scan-bomb or CMYK JPEG gives no icon.
void TestSceneList::hostileIcons_data()
{
    // The rows come from a helper, and it has to supply the columns "baData" and "bDecodes" that
    // hostileIcons() fetches.
    hostile::AddRows();
}

void TestSceneList::hostileIcons()
{
    QFETCH(QByteArray, baData);
    QFETCH(bool, bDecodes);
    QTemporaryDir dir;
    // Every row its own name: the look keeps what it read for the run.
    const QString strPath =
        dir.filePath(QStringLiteral("%1-%2.png").arg(QTest::currentDataTag()).arg(QCoreApplication::applicationPid()));
    // Checked, because a file that could not be written would give no icon either and let the
    // refused rows pass for the wrong reason.
    QVERIFY(hostile::Write(strPath, baData));
    Fixture f(true);
    for (int i = 0; i < CClientSettings::kParamCount; ++i)
        f.settings.m_bSceneParams[i] = true;
    f.settings.SetSceneParams(12, QStringLiteral("Own"), strPath, Qt::green);
    f.list.SetItems(FiveItems(), f.settings);
    const QPixmap &icon = f.list.Items().at(1).icon;
    // The pictures that may be shown are a single pixel, so 1 x 1 means decoded and 0 x 0 means
    // refused.
    QCOMPARE(icon.size(), bDecodes ? QSize(1, 1) : QSize(0, 0));
    // The colour proves that the picture itself was read and not replaced by some other pixmap.
    if (bDecodes)
        QCOMPARE(icon.toImage().pixelColor(0, 0), QColor(220, 20, 20));
    QVERIFY(!f.list.grab().isNull());
}

void TestSceneList::namesFromTheNetwork()
{
    Fixture f(true);
    // The bytes c3 a9 are one letter in UTF-8, while ff and fe can't occur in it at all, so each
    // becomes a replacement character and the text after them survives. An empty name is allowed
    // and stays empty.
    f.list.SetItems({Item("ok \xc3\xa9", 1, false), Item("bad \xff\xfe!", 2, false), Item("", 3, true)}, f.settings);
    QCOMPARE(f.list.Items().at(0).sName, QStringLiteral("ok \u00e9"));
    QCOMPARE(f.list.Items().at(1).sName, QStringLiteral("bad \ufffd\ufffd!"));
    QCOMPARE(f.list.Items().at(2).sName, QString());
    QVERIFY(!f.list.grab().isNull());
}

void TestSceneList::longNamesEndWithAnEllipsis_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("shortened");
    QTest::newRow("a short name as it is") << QStringLiteral("Walk-in") << false;
    QTest::newRow("a long name") << QStringLiteral("Second act finale with every mover and the big strobe") << true;
    // There is no space to break at, so the name must be shortened inside the word.
    QTest::newRow("one long word") << QStringLiteral("Wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww") << true;
}

void TestSceneList::longNamesEndWithAnEllipsis()
{
    QFETCH(QString, name);
    QFETCH(bool, shortened);
    Fixture f(true);
    // The same name once off and once on, so both states are held to the same rule.
    f.list.SetItems({Item(name.toUtf8(), 1, false), Item(name.toUtf8(), 2, true)}, f.settings);
    for (int i = 0; i < 2; ++i) {
        const QString strDrawn = f.list.NameAsDrawn(i);
        const QRect nameRect = CSceneList::NameRect(f.list.Items().at(i).rect);
        // Guards the checks below: in a very narrow place even an ellipsis alone might count as a
        // fit.
        QVERIFY(nameRect.width() > 40);
        // Whole letters that fit, then the ellipsis: nothing is cut at the
        // edge of the name's place.
        QVERIFY2(QFontMetrics(CTabrinoLook::NameFont()).horizontalAdvance(strDrawn) <= nameRect.width(),
                 qPrintable(strDrawn));
        if (shortened) {
            QVERIFY(strDrawn.endsWith(QChar(0x2026)));
            // Without its last character, the ellipsis, the drawn text must be the exact start of
            // the name.
            QVERIFY(name.startsWith(strDrawn.chopped(1)));
            // At least three letters have to remain before the ellipsis, so drawing hardly
            // anything doesn't pass.
            QVERIFY(strDrawn.size() > 3);
        } else {
            QCOMPARE(strDrawn, name);
        }
    }
}

// The flag given to the page has to reach the list inside it: false makes a list of programs with
// the program icon as default.
void TestSceneList::pageHoldsTheList()
{
    CScriptedClientPrompt prompt;
    CSceneListWnd page(false, prompt);
    page.resize(400, 300);
    QVERIFY(page.List() != nullptr);
    QVERIFY(!page.List()->IsScenes());
    QCOMPARE(page.List()->DefaultIconPath(), QStringLiteral(":/Tabrino/Images/ProgramIcon.png"));
}

void TestSceneList::dragScrollsAndStartsNothing_data()
{
    // The finger's path from the centre of entry 8, in steps; the list must
    // end scrolled down (it moved up) or not, and the entry switched or not.
    QTest::addColumn<QList<QPoint>>("path");
    QTest::addColumn<bool>("scrolled");
    QTest::addColumn<bool>("started");
    // Fifteen steps of 12 pixels, from -12 to -180. Each offset counts from the start of the touch
    // and not from the step before.
    QList<QPoint> lstSwipe;
    for (int i = 1; i <= 15; ++i)
        lstSwipe.append(QPoint(0, -12 * i));
    QTest::newRow("a swipe up over 180 pixels scrolls and starts nothing") << lstSwipe << true << false;
    // The finger goes 40 pixels away and is back at its start on release, so comparing only the
    // press and release points would take it for a tap.
    QTest::newRow("a swipe that comes back to its start starts nothing")
        << QList<QPoint>{{0, -20}, {0, -40}, {0, -20}, {0, 0}} << false << false;
    QTest::newRow("a tap asks for the scene") << QList<QPoint>() << false << true;
    // The farthest point is 6 pixels off, which must still count as a tap.
    QTest::newRow("a tap that wobbles 6 pixels asks for the scene")
        << QList<QPoint>{{3, 3}, {6, 0}, {4, -2}} << false << true;
}

void TestSceneList::dragScrollsAndStartsNothing()
{
    QFETCH(QList<QPoint>, path);
    QFETCH(bool, scrolled);
    QFETCH(bool, started);
    CScriptedClientPrompt prompt;
    CClientSettings settings{QStringLiteral("unused-Tabrino.ini")};
    CSceneListWnd page(true, prompt);
    page.resize(kWidth, 300);
    page.show();
    // The page has to be on screen first, because layout and the mapping to global coordinates
    // depend on it.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QList<CRemoteItem> lstItems;
    // Ids start at 1, so the entry at index 8 has id 9.
    for (int i = 0; i < 30; ++i)
        lstItems.append(Item(QByteArray("Scene ") + QByteArray::number(i + 1), i + 1, false));
    CSceneList &list = *page.List();
    list.SetItems(lstItems, settings);
    // Thirty entries make fifteen rows ending at 15 * 53 - 1 = 794, well over the page's 300
    // pixels. The scroll range is updated only as events run, hence the waiting check.
    QTRY_VERIFY(page.ScrollArea()->verticalScrollBar()->maximum() > 0);
    QSignalSpy spy(&list, &CSceneList::stateChanged);

    // Index 8 is the left entry of row five, from y 212 to 264, so it can be touched before
    // anything is scrolled.
    const QPoint start = list.Items().at(8).rect.center();
    // Taken once, before the list moves. All steps are measured from this fixed point on the
    // screen.
    const QPoint startGlobal = list.mapToGlobal(start);
    QTest::mousePress(&list, Qt::LeftButton, {}, start);
    ulong nTime = QDateTime::currentMSecsSinceEpoch();
    QPoint pos = start;
    for (const QPoint &step : std::as_const(path)) {
        // Lets the event loop run between moves, so scrolling from the last one has taken effect
        // before the position is mapped again.
        QTest::qWait(16);
        nTime += 16;
        // The list moves under the finger: where the finger is now, in the
        // list's coordinates of this moment.
        const QPoint global = startGlobal + step;
        pos = list.mapFromGlobal(global);
        // A move names no button as its cause, but the left one is listed as held down, which is
        // what makes it a drag.
        QMouseEvent move(QEvent::MouseMove, pos, global, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        // The stamps advance by 16 ms like the waits, so a speed worked out from them stays even:
        // 12 pixels in 16 ms for the swipe.
        move.setTimestamp(nTime);
        QApplication::sendEvent(&list, &move);
    }
    // Let go where the last move ended. With an empty path this is still the start, which makes it
    // a plain tap.
    QTest::mouseRelease(&list, Qt::LeftButton, {}, pos);
    // Time for anything that follows the release later, so a late signal is counted as well.
    QTest::qWait(50);
    QCOMPARE(page.ScrollArea()->verticalScrollBar()->value() > 0, scrolled);
    // Exactly one for a tap, so asking twice would fail too.
    QCOMPARE(spy.size(), started ? 1 : 0);
    // The arguments can be read only if there was a signal. Id 9 with true asks for the scene to
    // go on.
    if (started)
        QCOMPARE(spy.at(0), (QList<QVariant>{9, true}));
    // Lit only when the desktop says the scene plays.
    QVERIFY(!list.Items().at(8).bState);
}

// The list needs a QApplication for its fonts, pixmaps and painting, and this main() creates one.
QTEST_MAIN(TestSceneList)
#include "tst_scenelist.moc"
