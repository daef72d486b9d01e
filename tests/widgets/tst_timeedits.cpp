/*
 * Drives the two time entry widgets with typed digits and arrow keys, then compares the reported
 * signals with the time that is kept. Typing tests need real keyboard focus, so they use a helper
 * that shows a window and offers a second field to move the focus to, which ends the edit. Arrow
 * key tests send their events straight to the box of a widget that is not shown. Typed and stepped
 * milliseconds are expected on a grid of 40 ms.
 */
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include "widgets/gdhouredit.h"
#include "widgets/gdtimeedit.h"

namespace {

// Collects the first argument of every recorded signal in the order of emission, so that a whole
// sequence of reports can be compared at once.
QList<QTime> Times(const QSignalSpy &spy)
{
    QList<QTime> times;
    for (const QList<QVariant> &args : spy)
        times.append(args.at(0).toTime());
    return times;
}

// A time edit in a shown window beside a field that takes the focus away,
// its milliseconds box focused and selected, ready to be typed into.
struct STypingWindow
{
    explicit STypingWindow(bool bShort = false)
        : pEdit(new CGDTimeEdit(&window, bShort))
        , pElsewhere(new QLineEdit(&window))
    {
        // Moved down so that the field does not lie on top of the edit, as the window has no
        // layout.
        pElsewhere->move(0, 40);
    }
    bool Show()
    {
        window.show();
        window.activateWindow();
        // Focus is granted only in an active window, so without one the typing would prove
        // nothing; callers wrap the result in QVERIFY.
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        pEdit->MillisecondsBox()->setFocus();
        // With the old digits selected, the first typed key replaces them instead of adding to
        // them.
        pEdit->MillisecondsBox()->selectAll();
        return true;
    }

    // Must stay ahead of the pointers: members are built in this order, and both children take the
    // window as their parent, which also deletes them.
    QWidget window;
    CGDTimeEdit *pEdit;
    QLineEdit *pElsewhere;
};

} // namespace

class TestTimeEdits : public QObject
{
    Q_OBJECT

private slots:
    void typedMillisecondsSnapToGrid();
    void typedMillisecondsCarry_data();
    void typedMillisecondsCarry();
    void millisecondArrowsStepAndWrap();
    void minutesRange_data();
    void minutesRange();
    void minutesAndSecondsWrapWithoutCarry();
    void setTimeReportsEachBox();
    void hourEditWraps();
};

// 130 lies between 120 and 160 and is taken down to 120. The time reports 120 at once, while the
// box keeps the typed 130 until the focus leaves and its text is rewritten.
void TestTimeEdits::typedMillisecondsSnapToGrid()
{
    STypingWindow typing;
    QVERIFY(typing.Show());
    CGDTimeEdit *pEdit = typing.pEdit;
    QLineEdit *pElsewhere = typing.pElsewhere;
    QSpinBox *pMs = pEdit->MillisecondsBox();
    QSignalSpy spy(pEdit, &CGDTimeEdit::timeChanged);
    QTest::keyClicks(pMs, QStringLiteral("130"));
    QVERIFY(!spy.isEmpty());
    QCOMPARE(spy.last().at(0).toTime(), QTime(0, 0, 0, 120));
    QCOMPARE(pMs->value(), 130);
    pElsewhere->setFocus();
    QVERIFY(!pMs->hasFocus());
    QCOMPARE(pMs->value(), 120);
    QCOMPARE(pMs->text(), QStringLiteral("120"));
    QCOMPARE(pEdit->GetTime(), QTime(0, 0, 0, 120));
}

// whileTyping is the last report before the focus leaves, kept the time afterwards. 99999 ms is 1
// min 39 s 999 ms, and 999 goes down to 24 * 40 = 960. In the short range 43:58 plus 5 s would be
// 44:03, so the time stops at 43:59.960.
void TestTimeEdits::typedMillisecondsCarry_data()
{
    QTest::addColumn<bool>("bShort");
    QTest::addColumn<QTime>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QTime>("whileTyping");
    QTest::addColumn<QTime>("kept");
    QTest::newRow("on the grid") << false << QTime(0, 0) << "120" << QTime(0, 0, 0, 120) << QTime(0, 0, 0, 120);
    QTest::newRow("off the grid") << false << QTime(0, 0) << "99" << QTime(0, 0, 0, 80) << QTime(0, 0, 0, 80);
    QTest::newRow("a hold time in ms") << false << QTime(0, 0) << "99999" << QTime(0, 1, 39, 960)
                                       << QTime(0, 1, 39, 960);
    QTest::newRow("one second") << false << QTime(0, 0, 59) << "1000" << QTime(0, 1, 0) << QTime(0, 1, 0);
    QTest::newRow("past the longest time")
        << true << QTime(0, 43, 58) << "5000" << QTime(0, 43, 59, 960) << QTime(0, 43, 59, 960);
}

// What the boxes show after the edit is what the time holds.
void TestTimeEdits::typedMillisecondsCarry()
{
    QFETCH(bool, bShort);
    QFETCH(QTime, before);
    QFETCH(QString, typed);
    QFETCH(QTime, whileTyping);
    QFETCH(QTime, kept);
    STypingWindow typing(bShort);
    CGDTimeEdit *pEdit = typing.pEdit;
    // Set before the spy exists, so the reports of this call are not among those checked below.
    pEdit->SetTime(before);
    QVERIFY(typing.Show());
    QLineEdit *pElsewhere = typing.pElsewhere;
    QSpinBox *pMs = pEdit->MillisecondsBox();
    QSignalSpy spy(pEdit, &CGDTimeEdit::timeChanged);
    QTest::keyClicks(pMs, typed);
    // The box must still show the raw digits here, even when part of them has already been carried
    // into seconds and minutes.
    QCOMPARE(pMs->text(), typed);
    QCOMPARE(spy.last().at(0).toTime(), whileTyping);
    pElsewhere->setFocus();
    QCOMPARE(spy.last().at(0).toTime(), kept);
    QCOMPARE(pEdit->GetTime(), kept);
    QCOMPARE(pEdit->MinutesBox()->value(), kept.minute());
    QCOMPARE(pEdit->SecondsBox()->value(), kept.second());
    QCOMPARE(pMs->text(), QString::number(kept.msec()));
}

// From 0, 24 presses climb in steps of 40 to 960, and the 25th wraps to 0.
void TestTimeEdits::millisecondArrowsStepAndWrap()
{
    CGDTimeEdit edit;
    QSpinBox *pMs = edit.MillisecondsBox();
    QList<int> values;
    for (int i = 0; i < 25; ++i) {
        QTest::keyClick(pMs, Qt::Key_Up);
        values.append(pMs->value());
    }
    QList<int> expected;
    for (int n = 40; n <= 960; n += 40)
        expected.append(n);
    expected.append(0);
    QCOMPARE(values, expected);
}

void TestTimeEdits::minutesRange_data()
{
    QTest::addColumn<bool>("shortRange");
    QTest::addColumn<int>("maximum");
    QTest::newRow("normal") << false << 59;
    QTest::newRow("short") << true << 43;
}

void TestTimeEdits::minutesRange()
{
    QFETCH(bool, shortRange);
    QFETCH(int, maximum);
    CGDTimeEdit edit(nullptr, shortRange);
    QSpinBox *pMin = edit.MinutesBox();
    // Starting one below the maximum, the first press must reach it and the second must wrap to 0.
    pMin->setValue(maximum - 1);
    QTest::keyClick(pMin, Qt::Key_Up);
    QCOMPARE(pMin->value(), maximum);
    QTest::keyClick(pMin, Qt::Key_Up);
    QCOMPARE(pMin->value(), 0);
    QCOMPARE(pMin->suffix(), QStringLiteral(" m"));
    QVERIFY(pMin->maximumHeight() <= 18);
}

// Seconds going from 59 to 0 leave the minutes at 59, unlike typed milliseconds, which do carry.
void TestTimeEdits::minutesAndSecondsWrapWithoutCarry()
{
    CGDTimeEdit edit;
    edit.SetTime(QTime(0, 59, 59, 40));
    QSignalSpy spy(&edit, &CGDTimeEdit::timeChanged);
    QTest::keyClick(edit.SecondsBox(), Qt::Key_Up);
    QCOMPARE(edit.GetTime(), QTime(0, 59, 0, 40));
    QTest::keyClick(edit.MinutesBox(), Qt::Key_Up);
    QCOMPARE(edit.GetTime(), QTime(0, 0, 0, 40));
    QCOMPARE(Times(spy), (QList<QTime>{QTime(0, 59, 0, 40), QTime(0, 0, 0, 40)}));
}

// The boxes are filled one after the other, minutes first, so one call gives three reports with
// partly set times. The last report is on the grid, 12 * 40 = 480, yet GetTime returns the 500
// that was set.
void TestTimeEdits::setTimeReportsEachBox()
{
    CGDTimeEdit edit;
    QSignalSpy spy(&edit, &CGDTimeEdit::timeChanged);
    edit.SetTime(QTime(0, 2, 5, 500));
    QCOMPARE(Times(spy), (QList<QTime>{QTime(0, 2, 0, 0), QTime(0, 2, 5, 0), QTime(0, 2, 5, 480)}));
    QCOMPARE(edit.GetTime(), QTime(0, 2, 5, 500));
    // Setting the same time again changes no box and reports nothing.
    edit.SetTime(QTime(0, 2, 5, 500));
    QCOMPARE(spy.size(), 3);
}

void TestTimeEdits::hourEditWraps()
{
    CGDHourEdit edit;
    QSignalSpy spy(&edit, &CGDHourEdit::timeChanged);
    // The 15 seconds are dropped: this edit holds hours and minutes only.
    edit.SetTime(QTime(23, 30, 15));
    QCOMPARE(edit.GetTime(), QTime(23, 30, 0, 0));
    QTest::keyClick(edit.HoursBox(), Qt::Key_Up);
    QCOMPARE(edit.GetTime(), QTime(0, 30, 0, 0));
    QCOMPARE(spy.last().at(0).toTime(), QTime(0, 30, 0, 0));
    for (const QList<QVariant> &args : spy) {
        QCOMPARE(args.at(0).toTime().second(), 0);
        QCOMPARE(args.at(0).toTime().msec(), 0);
    }
    QCOMPARE(edit.HoursBox()->suffix(), QStringLiteral(" h"));
}

QTEST_MAIN(TestTimeEdits)
#include "tst_timeedits.moc"
