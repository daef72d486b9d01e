// The channels page: paging and universe wrap, what the cells show and
// paint, the bounds of received channels, and the pop-up, whose slider
// sends levels live through the network half while the grid's own table
// changes only with "OK" or "Off".
#include "clientcalllog.h"
#include "clientfakeclock.h"
#include "clientrecordingtransport.h"
#include "clienttestconfig.h"
#include "recordingclientpages.h"
#include "scriptedclientprompt.h"
#include "remote/channelsgrid.h"
#include "remote/channelslider.h"
#include "remote/clientcore.h"
#include "remote/clientsettings.h"
#include "remote/slider.h"
#include "remote/tabrinosliderctrl.h"

#include <QPushButton>
#include <QtTest>

namespace {

// The pages read the pop-up's channel and the universe from the grid, as
// the window does.
class CGridPages : public CRecordingClientPages
{
public:
    // Keeps a reference, so the grid has to outlive these pages; Fixture declares it first for
    // that reason.
    CGridPages(CClientCallLog &log, ChannelsGrid &grid)
        : CRecordingClientPages(log)
        , m_grid(grid)
    {}
    int PopupChannel() const override { return m_grid.Popup()->Channel(); }
    int GridUniverse() const override { return m_grid.Universe(); }

private:
    ChannelsGrid &m_grid;
};

// Members are built in declaration order and destroyed in reverse. The core comes last because it
// holds references to the settings, pages, prompt, transport and clock above it.
struct Fixture
{
    CClientCallLog log;
    CClientSettings settings{QStringLiteral("unused-Tabrino.ini")};
    ChannelsGrid grid;
    CGridPages pages{log, grid};
    CScriptedClientPrompt prompt{&log};
    CClientRecordingTransport transport{log};
    CClientFakeClock clock;
    CClientCore core{settings, pages, prompt, transport, clock, ClientTestConfig(QStringLiteral("127.0.0.1"))};

    Fixture()
    {
        // The bar rows checked below depend on this size, which gives cells 106 pixels high.
        grid.resize(684, 479);
        CChannelSlider *pPopup = grid.Popup();
        // "OK" and a live slider move end in the same slot, so both produce the same channel
        // message; only the grid's table tells them apart.
        QObject::connect(pPopup, &CChannelSlider::ok, &core, &CClientCore::OnChannelValueChanged);
        QObject::connect(pPopup->SliderControl(), &tabrino::CSliderCtrl::valueChanged, &core,
                         &CClientCore::OnChannelValueChanged);
        QObject::connect(pPopup, &CChannelSlider::off, &core, &CClientCore::OnChannelOff);
        // The refresh binds and the tick sends the registration. With that done and the log
        // cleared, the next tick is free for a scenario's channel message.
        core.OnRefresh();
        core.OnTimer();
        log.Clear();
    }

    QPushButton *Button(const QString &strText) const
    {
        for (QPushButton *pButton : grid.Popup()->findChildren<QPushButton *>()) {
            if (pButton->text() == strText)
                return pButton;
        }
        return nullptr;
    }
};

void Press(QWidget *pWidget, const QPoint &pos)
{
    QTest::mousePress(pWidget, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(pWidget, Qt::LeftButton, {}, pos);
}

// Runs one step against the widgets. A failed check in here returns from this function only, so
// scenario() asks for the test's status after each step.
void Apply(Fixture &f, const QString &strStep)
{
    const QStringList lstWords = strStep.split(QLatin1Char(' '));
    const QString &strWord = lstWords.at(0);
    // Arg(0) is the first word after the step's name. A missing word reads as 0, because value()
    // then gives an empty string.
    const auto Arg = [&lstWords](int i) { return lstWords.value(i + 1).toInt(); };
    if (strWord == QLatin1String("pagedown")) {
        Press(&f.grid, f.grid.PageDownRect().center());
    } else if (strWord == QLatin1String("pageup")) {
        Press(&f.grid, f.grid.PageUpRect().center());
    } else if (strWord == QLatin1String("univdown")) {
        Press(&f.grid, f.grid.UniverseDownRect().center());
    } else if (strWord == QLatin1String("univup")) {
        Press(&f.grid, f.grid.UniverseUpRect().center());
    } else if (strWord == QLatin1String("cell")) {
        Press(&f.grid, f.grid.Cells().at(Arg(0)).center());
    } else if (strWord == QLatin1String("slider")) {
        // A finger on the slider: it stands at the value and says so.
        CSlider *pSlider = f.grid.Popup()->SliderControl()->Slider();
        // The slider is moved before the signal goes out, so a receiver that reads the slider back
        // finds the value the signal carries.
        pSlider->SetValue(Arg(0));
        emit pSlider->valueChanged(Arg(0));
    } else if (strWord == QLatin1String("ok") || strWord == QLatin1String("off")) {
        QPushButton *pButton = f.Button(strWord == QLatin1String("ok") ? QStringLiteral("OK") : QStringLiteral("Off"));
        QVERIFY(pButton);
        Press(pButton, pButton->rect().center());
    } else if (strWord == QLatin1String("set")) {
        // set universe channel level state
        CRemoteChannel channel;
        // Universe and channel count from 0 here, while the pop-up counts from 1: channel 4
        // appears there as #5.
        channel.nUniverse = Arg(0);
        channel.nChannel = Arg(1);
        channel.nLevel = Arg(2);
        channel.bState = Arg(3) != 0;
        f.grid.SetChannel(channel);
    } else if (strWord == QLatin1String("tick")) {
        f.core.OnTimer();
    } else {
        QFAIL(qPrintable(QStringLiteral("unknown step ") + strStep));
    }
}

// The rows of a cell in a grab() that are the bar's colour.
int FirstBarRow(const QImage &image, const QRect &cell)
{
    // Left of the channel number, so no text covers the column.
    const int x = cell.left() + 3;
    // Scans downwards and returns the image row where the bar starts, or -1 when the column holds
    // no bar.
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        if (image.pixelColor(x, y) == QColor(100, 160, 255))
            return y;
    }
    return -1;
}

// Rebuilds a check from the grid's real state, repeating the check's own words, so that a passing
// check compares equal to itself. An unknown check comes back with a prefix and so cannot pass.
QString Describe(Fixture &f, const QString &strCheck)
{
    const QStringList lstWords = strCheck.split(QLatin1Char(' '));
    const QString &strWord = lstWords.at(0);
    const auto Arg = [&lstWords](int i) { return lstWords.value(i + 1).toInt(); };
    if (strWord == QLatin1String("first"))
        return QStringLiteral("first %1").arg(f.grid.FirstChannel());
    if (strWord == QLatin1String("universe"))
        return QStringLiteral("universe %1").arg(f.grid.Universe() + 1);
    if (strWord == QLatin1String("text"))
        return QStringLiteral("text %1 %2").arg(Arg(0)).arg(f.grid.CellText(Arg(0)));
    if (strWord == QLatin1String("alltext")) {
        QStringList lstTexts;
        for (int i = 0; i < ChannelsGrid::kCells; ++i)
            lstTexts.append(f.grid.CellText(i));
        // A grid whose cells share one text collapses to that single word, such as "alltext Off".
        lstTexts.removeDuplicates();
        return QStringLiteral("alltext ") + lstTexts.join(QLatin1Char(','));
    }
    if (strWord == QLatin1String("table"))
        return QStringLiteral("table %1 %2 %3 %4")
            .arg(Arg(0))
            .arg(Arg(1))
            .arg(f.grid.Level(Arg(0), Arg(1)))
            .arg(int(f.grid.State(Arg(0), Arg(1))));
    // isHidden() rather than isVisible(): the fixture does not show the grid, so a child that has
    // been opened would still count as not visible.
    if (strWord == QLatin1String("popup"))
        return QStringLiteral("popup %1")
            .arg(f.grid.Popup()->isHidden() ? QStringLiteral("hidden")
                                            : QStringLiteral("#%1 %2")
                                                  .arg(f.grid.Popup()->Channel())
                                                  .arg(f.grid.Popup()->SliderControl()->Level()));
    if (strWord == QLatin1String("sent"))
        return QStringLiteral("sent ") + f.log.Filtered({QStringLiteral("send")}).join(QLatin1String(" | "));
    if (strWord == QLatin1String("bar")) {
        // bar cell: the first row of bar colour relative to the cell's top, or none
        const QImage image = f.grid.grab().toImage();
        const QRect cell = f.grid.Cells().at(Arg(0));
        const int nRow = FirstBarRow(image, cell);
        return QStringLiteral("bar %1 %2")
            .arg(Arg(0))
            .arg(nRow < 0 ? QStringLiteral("none") : QString::number(nRow - cell.top()));
    }
    return QStringLiteral("unknown check ") + strCheck;
}

} // namespace

class TestChannelsGrid : public QObject
{
    Q_OBJECT

private slots:
    void scenario_data();
    void scenario();
};

void TestChannelsGrid::scenario_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("checks");

    // Covers the first message of a "sent" check; further ones are written out after " | ".
    const QString strSent = QStringLiteral("sent send 127.0.0.1:18093 ");
    // 512 channels in pages of 32 make 16 pages, and the last one starts at 15 x 32 + 1 = 481.
    QTest::newRow("page down from 1 wraps to 481") << QStringList{"pagedown"} << QStringList{"first 481"};
    QTest::newRow("page up from 481 wraps to 1") << QStringList{"pagedown", "pageup"} << QStringList{"first 1"};
    QTest::newRow("pages step by 32") << QStringList{"pageup", "pageup"} << QStringList{"first 65"};
    QTest::newRow("universe down from 1 shows 32") << QStringList{"univdown"} << QStringList{"universe 32"};
    QTest::newRow("universe up from 32 shows 1") << QStringList{"univdown", "univup"} << QStringList{"universe 1"};
    QTest::newRow("a new grid shows every cell off, no bar")
        << QStringList{} << QStringList{"alltext Off", "bar 0 none", "bar 31 none", "popup hidden"};
    // The full level fills 106 rows, so the bar starts at row 106 - 106 + 1 = 1.
    QTest::newRow("an on cell at 255 fills from one pixel below its top")
        << QStringList{"set 0 2 255 1"} << QStringList{"text 2 255", "bar 2 1", "bar 1 none"};
    QTest::newRow("an on cell at 0 shows 0 and no bar")
        << QStringList{"set 0 3 0 1"} << QStringList{"text 3 0", "bar 3 none"};
    // Cells of 85 x 106 pixels: level 128 fills 106 x 128 / 255 = 53 rows.
    QTest::newRow("half a cell") << QStringList{"set 0 0 128 1"} << QStringList{"text 0 128", "bar 0 54"};
    // Channel 40 counted from 0 belongs to cell 40 - 32 = 8 of the second page. Cell 8 of the
    // first page in universe 0 stays off.
    QTest::newRow("a received channel shows in its universe and page only")
        << QStringList{"set 1 40 77 1"} << QStringList{"text 8 Off", "table 1 40 77 1", "table 0 40 0 0"};
    QTest::newRow("received channel on its page")
        << QStringList{"set 1 40 77 1", "univup", "pageup"} << QStringList{"text 7 Off", "text 8 77"};
    QTest::newRow("universe 32 changes nothing") << QStringList{"set 32 0 9 1"} << QStringList{"text 0 Off"};
    // The checks read the table's first and last entries, where a missing bound could have left a
    // mark.
    QTest::newRow("channel 512 changes nothing")
        << QStringList{"set 0 512 9 1", "set -1 0 9 1", "set 0 -1 9 1", "pagedown"}
        << QStringList{"text 31 Off", "table 31 511 0 0", "table 0 0 0 0"};
    // The last page starts at index 480, so cell 31 is channel 511.
    QTest::newRow("channel 511 is the last cell")
        << QStringList{"set 31 511 9 1", "univdown", "pagedown"} << QStringList{"text 31 9"};
    // The pop-up takes the stored level although the state is off, which is why it shows 90 while
    // the cell reads "Off".
    QTest::newRow("a cell opens the pop-up with its level and sends nothing")
        << QStringList{"set 0 4 90 0", "cell 4"} << QStringList{"popup #5 90", "text 4 Off", "sent "};
    // A tick follows each move because a newer channel message replaces the one still waiting;
    // without the first tick only level 60 would leave.
    QTest::newRow("the slider sends live, the table waits for OK")
        << QStringList{"univup", "cell 4", "slider 40", "tick", "slider 60", "tick"}
        << QStringList{strSent +
                           "{\"typ\":12,\"content\":{\"chan\":4,\"univ\":1,\"level\":40,\"s\":true}} | send "
                           "127.0.0.1:18093 {\"typ\":12,\"content\":{\"chan\":4,\"univ\":1,\"level\":60,\"s\":true}}",
                       "table 1 4 0 0", "text 4 Off", "popup #5 60"};
    // Level 60 leaves twice, once for the move and once for "OK", which also sets the state to on.
    QTest::newRow("OK stores the level on and sends it")
        << QStringList{"cell 4", "slider 60", "tick", "ok", "tick"}
        << QStringList{strSent +
                           "{\"typ\":12,\"content\":{\"chan\":4,\"univ\":0,\"level\":60,\"s\":true}} | send "
                           "127.0.0.1:18093 {\"typ\":12,\"content\":{\"chan\":4,\"univ\":0,\"level\":60,\"s\":true}}",
                       "table 0 4 60 1", "text 4 60", "popup hidden"};
    // The single tick sends only the off message, which has replaced the waiting level 70. The
    // wire carries level 0, while the table keeps 70 for the next opening.
    QTest::newRow("Off keeps the level and reopening shows it")
        << QStringList{"cell 5", "slider 70", "off", "tick", "cell 5"}
        << QStringList{strSent + "{\"typ\":12,\"content\":{\"chan\":5,\"univ\":0,\"level\":0,\"s\":false}}",
                       "table 0 5 70 0", "text 5 Off", "popup #6 70"};
    // The 50 set for cell 4 is dropped, as "OK" was not pressed for it. The slider moves to cell
    // 9's stored 33, and "OK" stores that.
    QTest::newRow("another cell re-targets the open pop-up")
        << QStringList{"set 0 9 33 1", "cell 4", "slider 50", "cell 9", "ok"}
        << QStringList{"table 0 9 33 1", "table 0 4 0 0", "text 9 33", "popup hidden"};
    // Paging changes the universe but not the pop-up's channel, so index 2 is written in universe
    // 1.
    QTest::newRow("OK applies to the universe current at that moment")
        << QStringList{"cell 2", "slider 80", "univup", "pageup", "ok"}
        << QStringList{"table 1 2 80 1", "table 0 2 0 0", "first 33"};
    QTest::newRow("paging keeps the pop-up open")
        << QStringList{"cell 1", "pageup", "univup"} << QStringList{"popup #2 0"};
    // The table and the cell take 200 at once, while the open slider stays at the user's 10.
    QTest::newRow("a received channel leaves the open pop-up alone")
        << QStringList{"cell 1", "slider 10", "set 0 1 200 1"} << QStringList{"popup #2 10", "text 1 200"};
}

void TestChannelsGrid::scenario()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, checks);
    // A new fixture for each row, so no level, page or waiting message carries over.
    Fixture f;
    for (const QString &strStep : steps) {
        Apply(f, strStep);
        if (QTest::currentTestFailed())
            return;
    }
    for (const QString &strCheck : checks)
        QCOMPARE(Describe(f, strCheck), strCheck);
    // None of these steps may make the core ask the user something.
    QCOMPARE(f.prompt.Asked(), QStringList());
}

QTEST_MAIN(TestChannelsGrid)
#include "tst_channelsgrid.moc"
