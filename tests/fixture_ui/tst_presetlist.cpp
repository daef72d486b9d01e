/*
 * Drives a CProfilePresetsWnd over a CProfileChannel and checks that the channel's presets, the
 * row widgets and the painted pixels stay in step. init makes fresh prompts, clock and channel;
 * Build then fills the channel and shows the list, so a test calls it before Row. A drag is
 * answered in advance by a callback that may deliver the drop while StartDrag is still running,
 * and the outcome is read once it returns. cleanup destroys the list before the channel it points
 * to, and fails a test that left a scripted answer unused.
 */
#include <QtTest>

#include <QCheckBox>
#include <QDrag>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

#include "widgets/internalmimedata.h"
#include "fakepresetlisthost.h"
#include "fixture_ui/presetpalettes.h"
#include "fixture_ui/profilepresetswnd.h"
#include "model/profile/preset.h"
#include "model/profile/profilechannel.h"
#include "model/tradtable.h"
#include "scriptedprompts.h"
#include "testclock.h"
#include "uievents.h"

// The channel preset list on a fake dialog: presets added, dropped, dragged,
// removed and edited as a user does, read back from the channel's presets,
// the rows' edits and the pixels of the rows.

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// The range is set before UpdateDefaultValue because the default is derived from it: 100-255 gives
// 177, the middle rounded down. Start and end must lie in 0-255, since the casts to unsigned char
// would wrap other values. The caller owns the result until Build hands it to the channel, whose
// DeletePresets frees it.
CPreset *NewPreset(int nType, int nStart, int nEnd, const QColor &color = Qt::white)
{
    auto *pPreset = new CPreset;
    pPreset->nType = nType;
    pPreset->ucDmxStart = (unsigned char)nStart;
    pPreset->ucDmxEnd = (unsigned char)nEnd;
    pPreset->color = color;
    pPreset->UpdateDefaultValue();
    return pPreset;
}

// Condenses the channel to one string in list order, bottom preset first, such as "A:0-99
// B:100-255", so a single comparison covers names, ranges, order and count. The unsigned char
// bounds promote to int and print as numbers, not as characters.
QString Ranges(const CProfileChannel &channel)
{
    QStringList list;
    for (const CPreset *p : channel.presets)
        list << QStringLiteral("%1:%2-%3").arg(p->strName).arg(p->ucDmxStart).arg(p->ucDmxEnd);
    return list.join(QLatin1Char(' '));
}

// The centre in the list's coordinates, which is what the drop helpers expect. Mouse events sent
// to the row itself need the row's own coordinates, as OnSwatch returns.
QPoint Inside(const CProfilePresetCtrl *pRow)
{
    return pRow->geometry().center();
}

// On a row's swatch, where no edit or button takes the mouse.
QPoint OnSwatch()
{
    return QPoint(10, CProfilePresetCtrl::kHeight / 2);
}

// Where a point lies against three rows (row 0 at the bottom).
enum EWhere
{
    kInRow1,
    kGapBelowRow1,
    kAboveTop,
    kBelowBottom
};

// Computes the point from the laid-out rows, so it holds for other row heights and spacings. It
// needs three rows, some space between rows 1 and 0, and free space above row 2 and below row 0;
// Build's extra height provides the latter. Row 1 being above row 0, the gap starts one pixel
// under row 1's bottom edge.
QPoint PointAt(EWhere eWhere, const QList<CProfilePresetCtrl *> &rows, int nHeight)
{
    const int x = 2; // left margin: no row covers it
    switch (eWhere) {
    case kInRow1:
        return QPoint(x, rows[1]->geometry().center().y());
    case kGapBelowRow1:
        return QPoint(x, rows[1]->geometry().bottom() + 1);
    case kAboveTop:
        return QPoint(x, rows[2]->geometry().top() / 2);
    case kBelowBottom:
        return QPoint(x, (rows[0]->geometry().bottom() + nHeight) / 2);
    }
    return {};
}

} // namespace

// Qt Test runs init and cleanup around each test function and again for each data row, so no
// presets, answers or clock time carry over. Row n shows presets[n], and both count from the
// bottom of the window upwards.
class TestPresetList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void defaultFlagOnAdd_data();
    void defaultFlagOnAdd();
    void tickingDefaultClearsOthers();
    void halfColourBetweenNeighbours();
    void updateFirstAndLastReadsNoMissingNeighbour();
    void copyDragOntoList();
    void copyDragReleasedOutside();
    void moveEndedElsewhereComesBack_data();
    void moveEndedElsewhereComesBack();
    void moveOntoList();
    void removeGuard();
    void selChangedCarriesNewPosition();
    void typedStartPushesRowBelow();
    void typedValuesTheRowCannotKeep_data();
    void typedValuesTheRowCannotKeep();
    void paletteDrop();
    void swatchPixels();
    void mouseDragOfRow_data();
    void mouseDragOfRow();
    void dropMarkerFollowsPoint_data();
    void dropMarkerFollowsPoint();
    void ctrlPaletteDropUpdatesRow_data();
    void ctrlPaletteDropUpdatesRow();

private:
    void Build(QList<CPreset *> presets);
    // Looks the row up afresh on each call, because a drag, an insertion or a removal changes
    // which widget stands at a position.
    CProfilePresetCtrl *Row(int n) const { return m_pList->Rows().at(n); }

    std::unique_ptr<CScriptedPrompts> m_pPrompts;
    std::unique_ptr<CTestClock> m_pClock;
    std::unique_ptr<CProfileChannel> m_pChannel;
    // Declared before m_pList, so it is destroyed after the list that holds its address. It lives
    // as long as the test object, which is why init has to clear its scroll log.
    CFakePresetListHost m_host;
    std::unique_ptr<CProfilePresetsWnd> m_pList;
};

// Fixes the text folder and the language, because tests compare shown texts such as "Cannot insert
// preset".
void TestPresetList::initTestCase()
{
    SetTradFolder(QLatin1String(kTradResourceFolder));
    SetLanguage(0);
}

// The clock is installed before any row exists, since the rows' guard against early removal
// measures time with it. Time then moves on when a test calls Advance.
void TestPresetList::init()
{
    m_pPrompts = std::make_unique<CScriptedPrompts>();
    m_pClock = std::make_unique<CTestClock>();
    SetProcessIoClock(m_pClock.get());
    m_pChannel = std::make_unique<CProfileChannel>();
    m_host.scrolls.clear();
}

// The order matters: the list refers to the channel, and the channel's presets are shown by the
// rows.
void TestPresetList::cleanup()
{
    m_pList.reset();
    // Rows handed to deleteLater would otherwise wait for the event loop. Sending the deferred
    // deletes now destroys them while their presets still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_pChannel->DeletePresets();
    m_pChannel.reset();
    // Withdraws the global pointer now; the clock object itself lives until init replaces it.
    SetProcessIoClock(nullptr);
    // An answer still waiting means an expected drag or message box never came up, which no other
    // check might notice.
    QCOMPARE(m_pPrompts->UnusedAnswers(), 0);
    m_pPrompts.reset();
}

// Renames the presets A, B, C by position, so Ranges shows where each one ended up, and overwrites
// any name set earlier. The channel takes over the pointers. Waiting for exposure gives the rows
// their final geometry, from which the drop points are computed.
void TestPresetList::Build(QList<CPreset *> presets)
{
    for (int i = 0; i < presets.size(); ++i)
        presets[i]->strName = QString(QChar('A' + i));
    m_pChannel->presets = presets;
    m_pList = std::make_unique<CProfilePresetsWnd>(m_pChannel.get(), &m_host);
    // Leaves room for two rows more than there are presets: three presets give 70 * 5 = 350
    // pixels. The spare height is what lets a test aim above the top row or below the bottom one.
    m_pList->resize(400, 70 * std::max<int>(1, int(presets.size()) + 2));
    m_pList->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pList.get()));
}

void TestPresetList::defaultFlagOnAdd_data()
{
    QTest::addColumn<int>("kind");
    // The "Default preset" box may be ticked on a preset of this kind.
    QTest::addColumn<bool>("boxEnabled");
    // Added to a channel without a default preset, it becomes the default.
    QTest::addColumn<bool>("marked");
    const QList<int> boxKinds{0, 4, 5, 6, 12, 13, 15, 16, 19, 20, 26, 27};
    const QList<int> markedKinds{4, 12, 15, 19};
    // Runs through kinds 0 to 40 so that the kinds missing from both lists are checked too. Each
    // marked kind is also a box kind; kinds such as 0 or 20 may carry the flag but do not get it
    // by being added.
    for (int nKind = 0; nKind <= 40; ++nKind) {
        QTest::addRow("kind %d", nKind) << nKind << boxKinds.contains(nKind) << markedKinds.contains(nKind);
    }
}

// Adds the same kind twice, to a channel without a default and to one that has it. The flag is
// compared in the preset, in the row's box and through GetDefaultPreset, since the three could
// drift apart.
void TestPresetList::defaultFlagOnAdd()
{
    QFETCH(int, kind);
    QFETCH(bool, boxEnabled);
    QFETCH(bool, marked);

    // A channel whose only preset may carry the flag but does not.
    Build({NewPreset(0, 0, 99)});
    m_pList->AddPreset(-1, kind, QStringLiteral("New"), QString(), 0, 0, 0, QPixmap());
    QCOMPARE(m_pChannel->presets.size(), 2);
    QCOMPARE(m_pChannel->presets.last()->bDefaultPreset, marked);
    QCOMPARE(Row(1)->DefaultBox()->isChecked(), marked);
    QCOMPARE(Row(1)->DefaultBox()->isEnabled(), boxEnabled);
    QCOMPARE(m_pChannel->GetDefaultPreset(), marked ? m_pChannel->presets.last() : nullptr);

    // A channel that has its default already keeps it.
    m_pList.reset();
    // The presets are freed after the list is gone, because Build replaces the channel's preset
    // list without deleting what it held.
    m_pChannel->DeletePresets();
    CPreset *pClosed = NewPreset(20, 0, 99);
    pClosed->bDefaultPreset = true;
    Build({pClosed});
    m_pList->AddPreset(-1, kind, QStringLiteral("New"), QString(), 0, 0, 0, QPixmap());
    QCOMPARE(m_pChannel->presets.size(), 2);
    QVERIFY(!m_pChannel->presets.last()->bDefaultPreset);
    QVERIFY(!Row(1)->DefaultBox()->isChecked());
    QCOMPARE(Row(1)->DefaultBox()->isEnabled(), boxEnabled);
    QCOMPARE(m_pChannel->GetDefaultPreset(), pClosed);
}

// Ticking a box has to clear the flag in the other presets and untick their rows as well, so that
// a channel keeps one default.
void TestPresetList::tickingDefaultClearsOthers()
{
    CPreset *pDimmer = NewPreset(4, 0, 99);
    pDimmer->bDefaultPreset = true;
    Build({pDimmer, NewPreset(12, 100, 199), NewPreset(15, 200, 255)});
    Row(2)->DefaultBox()->click();
    QVERIFY(m_pChannel->presets[2]->bDefaultPreset);
    QVERIFY(!m_pChannel->presets[0]->bDefaultPreset);
    QVERIFY(!Row(0)->DefaultBox()->isChecked());
    QCOMPARE(m_pChannel->GetDefaultPreset(), m_pChannel->presets[2]);
}

// Effect 1 of a kind 2 preset takes its colours from its neighbours: the first from the preset
// below, the second from the one above. The two whites passed in must therefore not show up.
void TestPresetList::halfColourBetweenNeighbours()
{
    Build({NewPreset(1, 0, 99, kRed), NewPreset(1, 150, 255, kBlue)});
    m_pList->AddPreset(1, 2, QStringLiteral("Half"), QString(), 1, QColor(Qt::white).rgb(), QColor(Qt::white).rgb(),
                       QPixmap());
    // The new preset fits the unused values between 99 and 150 exactly, so neither neighbour has
    // to give up any of its range.
    QCOMPARE(Ranges(*m_pChannel), QStringLiteral("A:0-99 Half:100-149 B:150-255"));
    QCoreApplication::processEvents();
    const QImage image = Row(1)->grab().toImage();
    const int y = Row(1)->height() / 2;
    QCOMPARE(image.pixelColor(15, y), kRed);
    QCOMPARE(image.pixelColor(45, y), kBlue);
}

// With effect 1, an end preset has one neighbour. The colour on the missing side must come from
// the arguments: row 0 keeps green and takes red from above, row 2 takes red from below and keeps
// yellow.
void TestPresetList::updateFirstAndLastReadsNoMissingNeighbour()
{
    Build({NewPreset(0, 0, 99), NewPreset(1, 100, 199, kRed), NewPreset(0, 200, 255)});
    const QRgb green = QColor(0, 255, 0).rgb();
    const QRgb yellow = QColor(255, 255, 0).rgb();
    m_pList->UpdatePreset(0, 2, QString(), QString(), 1, green, yellow, QPixmap());
    QCOMPARE(m_pChannel->presets[0]->color, QColor(0, 255, 0));
    QCOMPARE(m_pChannel->presets[0]->color2, kRed);
    m_pList->UpdatePreset(2, 2, QString(), QString(), 1, green, yellow, QPixmap());
    QCOMPARE(m_pChannel->presets[2]->color, kRed);
    QCOMPARE(m_pChannel->presets[2]->color2, QColor(255, 255, 0));
    QCOMPARE(m_pChannel->presets[2]->ucDmxStart, 200);
    // One past the end and -1 are both ignored: no preset is added and nothing is read out of
    // bounds.
    m_pList->UpdatePreset(3, 2, QString(), QString(), 1, green, yellow, QPixmap());
    m_pList->UpdatePreset(-1, 2, QString(), QString(), 1, green, yellow, QPixmap());
    QCOMPARE(m_pChannel->presets.size(), 3);
}

// The second argument of StartDrag asks for a copy, so the source stays in place during the drag.
// The copy must not bring along the default flag, or the channel would have two defaults.
void TestPresetList::copyDragOntoList()
{
    CPreset *pDimmer = NewPreset(4, 0, 99);
    pDimmer->bDefaultPreset = true;
    Build({pDimmer, NewPreset(0, 100, 255)});
    m_pPrompts->AnswerDrag(QString(), [this](QDrag &drag, Qt::DropActions supported, Qt::DropAction) {
        return CScriptedPrompts::DeliverDrop(m_pList.get(), Inside(Row(1)), drag.mimeData(), supported, Qt::MoveAction);
    });
    m_pList->StartDrag(0, true);
    // The copy dropped on B goes in above it and takes the upper half of its 156 values: B keeps
    // 100-177 and the copy gets 178-255, 78 each.
    QCOMPARE(Ranges(*m_pChannel), QStringLiteral("A:0-99 B:100-177 A:178-255"));
    QVERIFY(m_pChannel->presets[0]->bDefaultPreset);
    QVERIFY(!m_pChannel->presets[2]->bDefaultPreset);
    QCOMPARE(m_pList->Rows().size(), 3);
    QVERIFY(Row(2)->isVisible());
}

// A refused copy must leave no trace: the source was never taken out, so nothing may be put back
// either.
void TestPresetList::copyDragReleasedOutside()
{
    Build({NewPreset(0, 0, 99), NewPreset(0, 100, 255)});
    m_pPrompts->AnswerDrag(QString(), [](QDrag &, Qt::DropActions, Qt::DropAction) { return Qt::IgnoreAction; });
    m_pList->StartDrag(1, true);
    QCOMPARE(Ranges(*m_pChannel), QStringLiteral("A:0-99 B:100-255"));
    QCOMPARE(m_pList->Rows().size(), 2);
}

void TestPresetList::moveEndedElsewhereComesBack_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("dropHere");
    QTest::newRow("another widget took the move") << int(Qt::MoveAction) << false;
    QTest::newRow("nobody took it") << int(Qt::IgnoreAction) << false;
    // Here the drop does reach this list but is turned down, and the drag still reports a move.
    // The result of the drag alone thus cannot tell the list whether the preset found a place.
    QTest::newRow("no room where it was dropped") << int(Qt::MoveAction) << true;
}

// A move takes the preset out of the channel before the drag starts. Unless this list's own drop
// puts it in again, it has to return to its old position with its old range, or the user would
// lose it.
void TestPresetList::moveEndedElsewhereComesBack()
{
    QFETCH(int, result);
    QFETCH(bool, dropHere);
    // A and B hold one value each and lie next to each other, so a drop on row 0 finds nothing to
    // split between them, even with C's 2-255 free above.
    Build({NewPreset(0, 0, 0), NewPreset(0, 1, 1), NewPreset(0, 2, 255)});
    if (dropHere)
        m_pPrompts->AnswerMessage(QStringLiteral("Error"), QMessageBox::Ok);
    qsizetype nDuring = 0;
    m_pPrompts->AnswerDrag(QString(), [&](QDrag &drag, Qt::DropActions supported, Qt::DropAction) {
        nDuring = m_pChannel->presets.size();
        if (dropHere) {
            // Taking out row 2 invalidated the layout. Activating it here settles the geometry
            // before Inside reads row 0's position; otherwise the point would come from the old
            // arrangement.
            m_pList->layout()->activate();
            CScriptedPrompts::DeliverDrop(m_pList.get(), Inside(Row(0)), drag.mimeData(), supported, Qt::MoveAction);
        }
        return Qt::DropAction(result);
    });
    m_pList->StartDrag(2, false);
    QCOMPARE(nDuring, 2); // the moved preset was out meanwhile
    QCOMPARE(Ranges(*m_pChannel), QStringLiteral("A:0-0 B:1-1 C:2-255"));
    QCOMPARE(m_pList->Rows().size(), 3);
    QCOMPARE(Row(2)->Preset(), m_pChannel->presets[2]);
    QVERIFY(Row(2)->isVisible());
}

// Moves the top preset to the bottom. Its old range is given up and it receives a new one from the
// preset it lands beside.
void TestPresetList::moveOntoList()
{
    Build({NewPreset(0, 0, 99), NewPreset(0, 100, 199), NewPreset(0, 200, 255)});
    m_pPrompts->AnswerDrag(QString(), [this](QDrag &drag, Qt::DropActions supported, Qt::DropAction) {
        // Below the first row: the moved preset goes to the bottom.
        const QPoint below(10, Row(0)->geometry().bottom() + 2);
        return CScriptedPrompts::DeliverDrop(m_pList.get(), below, drag.mimeData(), supported, Qt::MoveAction);
    });
    m_pList->StartDrag(2, false);
    // A's 100 values are split: C takes the lower 49 (0-48) and A keeps 51 (49-99). B stays at
    // 100-199, and 200-255 is left unused.
    QCOMPARE(Ranges(*m_pChannel), QStringLiteral("C:0-48 A:49-99 B:100-199"));
    QCOMPARE(m_pList->Rows().size(), 3);
    QCOMPARE(Row(0)->Preset()->strName, QStringLiteral("C"));
}

// A new row refuses removal until kRemoveGuardMs have passed on the process clock. With the test
// clock standing still the first click falls inside that time, however slowly the test runs.
void TestPresetList::removeGuard()
{
    Build({NewPreset(0, 0, 99), NewPreset(0, 100, 255)});
    QTest::mousePress(Row(1)->RemoveButton(), Qt::LeftButton);
    QTest::mouseRelease(Row(1)->RemoveButton(), Qt::LeftButton);
    QCOMPARE(m_pChannel->presets.size(), 2);
    m_pClock->Advance(CProfilePresetCtrl::kRemoveGuardMs);
    // The press itself removes the row, so no release follows: the button may be gone by then. A
    // keeps 0-99 and does not grow into the freed values.
    QTest::mousePress(Row(1)->RemoveButton(), Qt::LeftButton);
    QCOMPARE(Ranges(*m_pChannel), QStringLiteral("A:0-99"));
    QCOMPARE(m_pList->Rows().size(), 1);
}

// The signal carries the position the preset received, not the argument: -1 means append and is
// reported as 3. It has to be raised once per successful insertion and not at all for a refused
// one.
void TestPresetList::selChangedCarriesNewPosition()
{
    Build({NewPreset(0, 0, 99), NewPreset(0, 150, 255)});
    QSignalSpy spy(m_pList.get(), &CProfilePresetsWnd::selChanged);
    m_pList->AddPreset(1, 0, QStringLiteral("Gap"), QString(), 0, 0, 0, QPixmap());
    m_pList->AddPreset(-1, 0, QStringLiteral("Top"), QString(), 0, 0, 0, QPixmap());
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy[0][0].toInt(), 1);
    QCOMPARE(spy[1][0].toInt(), 3);
    // "Gap" fills the free 100-149. "Top" finds no free value above 255 and halves B's 106 values,
    // leaving 150-202 to B and taking 203-255, 53 each.
    QCOMPARE(Ranges(*m_pChannel), QStringLiteral("A:0-99 Gap:100-149 B:150-202 Top:203-255"));
    QVERIFY(Row(3)->IsSelected());
    QVERIFY(!Row(1)->IsSelected());

    // No room: the box comes up and nothing changes.
    m_pPrompts->AnswerMessage(QStringLiteral("Error"), QMessageBox::Ok);
    CPreset *pFull = m_pChannel->presets[0];
    pFull->ucDmxEnd = 99;
    // Typing 255 as both end and start shrinks the top preset to a single value, so appending has
    // nothing left to divide.
    m_pList->Rules().TypeEnd(3, 255);
    m_pList->Rules().TypeStart(3, 255);
    m_pList->Rules().SetSpan(-1);
    m_pList->AddPreset(-1, 0, QStringLiteral("None"), QString(), 0, 0, 0, QPixmap());
    QCOMPARE(spy.size(), 2);
    QCOMPARE(m_pList->Rows().size(), 4);
    QCOMPARE(m_pPrompts->Questions().last().strText, QStringLiteral("Cannot insert preset"));
}

// setText does not raise editingFinished, so the signal is emitted by hand to stand for leaving
// the field.
void TestPresetList::typedStartPushesRowBelow()
{
    Build({NewPreset(0, 0, 99), NewPreset(0, 100, 255)});
    Row(1)->StartEdit()->setText(QStringLiteral("98"));
    emit Row(1)->StartEdit()->editingFinished();
    // Ranges may not overlap: a start of 98 pushes the end of the row below from 99 to 97. The
    // default follows the new range too, (98 + 255) / 2 giving 176.
    QCOMPARE(Row(0)->EndEdit()->text(), QStringLiteral("97"));
    QCOMPARE(Row(1)->DefaultEdit()->text(), QStringLiteral("176"));
    Row(1)->DefaultEdit()->setText(QStringLiteral("5"));
    emit Row(1)->DefaultEdit()->editingFinished();
    // 5 lies below the range 98-255, so it is raised to the start. The edit and the stored preset
    // must both show the corrected value.
    QCOMPARE(Row(1)->DefaultEdit()->text(), QStringLiteral("98"));
    QCOMPARE(m_pChannel->presets[1]->ucDmxDefault, 98);
    Row(0)->NameEdit()->setText(QStringLiteral("Open"));
    emit Row(0)->NameEdit()->editingFinished();
    QCOMPARE(m_pChannel->presets[0]->strName, QStringLiteral("Open"));
}

void TestPresetList::typedValuesTheRowCannotKeep_data()
{
    QTest::addColumn<int>("row");   // 0: 0-99, 1: 100-255 with default 177
    QTest::addColumn<int>("field"); // 0 start, 1 default, 2 end
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shownWhileTyping");
    QTest::addColumn<QString>("shownAfter");
    QTest::addColumn<int>("kept");
    // The third key would make 300, which exceeds 255, so it is refused as it is typed and "30"
    // remains. "999" stops at "99" in the same way.
    QTest::newRow("end past 255 refused") << 0 << 2 << "300"
                                          << "30"
                                          << "30" << 30;
    QTest::newRow("start past 255 refused") << 1 << 0 << "999"
                                            << "99"
                                            << "99" << 99;
    // An empty field holds no number, so finishing it restores the value the preset still has
    // instead of storing 0.
    QTest::newRow("emptied start comes back") << 1 << 0 << QString() << QString() << "100" << 100;
    QTest::newRow("emptied default comes back") << 1 << 1 << QString() << QString() << "177" << 177;
    QTest::newRow("emptied end comes back") << 0 << 2 << QString() << QString() << "99" << 99;
    // 20 is a valid value while typing, since the limit there is 255. The row's range applies when
    // the edit is finished and raises it to 100.
    QTest::newRow("default outside the range") << 1 << 1 << "20"
                                               << "20"
                                               << "100" << 100;
}

// A value field never shows a number other than the one the preset keeps
// once the typing is done.
void TestPresetList::typedValuesTheRowCannotKeep()
{
    QFETCH(int, row);
    QFETCH(int, field);
    QFETCH(QString, keys);
    QFETCH(QString, shownWhileTyping);
    QFETCH(QString, shownAfter);
    QFETCH(int, kept);
    CPreset *pPreset = NewPreset(0, 100, 255);
    // Set explicitly so that the expected 177 in the data does not depend on how the default is
    // calculated.
    pPreset->ucDmxDefault = 177;
    Build({NewPreset(0, 0, 99), pPreset});
    CProfilePresetCtrl *pRow = Row(row);
    QLineEdit *pEdit = field == 0 ? pRow->StartEdit() : field == 1 ? pRow->DefaultEdit() : pRow->EndEdit();
    pEdit->selectAll();
    // Real key events are used because setText would bypass the check made on each key. Backspace
    // empties the selected field first; for rows with empty keys that is the whole input.
    QTest::keyClick(pEdit, Qt::Key_Backspace);
    QTest::keyClicks(pEdit, keys);
    QCOMPARE(pEdit->text(), shownWhileTyping);
    // Return raises editingFinished, the point at which the row corrects the text and stores the
    // value.
    QTest::keyClick(pEdit, Qt::Key_Return);
    QCOMPARE(pEdit->text(), shownAfter);
    const CPreset *pKept = m_pChannel->presets[row];
    const int nStored = field == 0 ? pKept->ucDmxStart : field == 1 ? pKept->ucDmxDefault : pKept->ucDmxEnd;
    QCOMPARE(nStored, kept);
}

// The same bytes are dropped twice: once in a plain QMimeData, which the list must refuse, and
// once as internal data within a running drag.
void TestPresetList::paletteDrop()
{
    Build({NewPreset(0, 0, 99), NewPreset(0, 100, 255)});
    SPresetTemplate preset{QPixmap(), 7, QStringLiteral("Star"), QStringLiteral("System/Gobos/Star.png"), 0, 0, 0};
    CInternalMimeData data(kPresetDragFormat);
    data.SetBytes(WritePresetDrag(preset));
    QMimeData plain;
    plain.setData(kPresetDragFormat, data.Bytes());
    QCOMPARE(CScriptedPrompts::DeliverDrop(m_pList.get(), Inside(Row(0)), &plain, Qt::MoveAction, Qt::MoveAction),
             Qt::IgnoreAction);
    QCOMPARE(m_pChannel->presets.size(), 2);

    // A drop reads the data only while this program's drag runs.
    m_pPrompts->AnswerDrag(QString(), [this](QDrag &drag, Qt::DropActions supported, Qt::DropAction) {
        return CScriptedPrompts::DeliverDrop(m_pList.get(), Inside(Row(0)), drag.mimeData(), supported, Qt::MoveAction);
    });
    // QDrag takes ownership of its mime data, so it gets an object from the heap; the one on the
    // stack above must not be handed to it.
    auto *pDragData = new CInternalMimeData(kPresetDragFormat);
    pDragData->SetBytes(data.Bytes());
    QDrag drag(this);
    drag.setMimeData(pDragData);
    // Runs the scripted answer, which delivers the drop before this call returns.
    Prompts()->Drag(drag, Qt::MoveAction, Qt::MoveAction);
    // A drop on row 0 inserts above it. A keeps its range, and the newcomer takes the lower part
    // of B's 100-255: Star gets 77 values, B keeps 79.
    QCOMPARE(Ranges(*m_pChannel), QStringLiteral("A:0-99 Star:100-176 B:177-255"));
    QCOMPARE(m_pChannel->presets[1]->strIcon, QStringLiteral("System/Gobos/Star.png"));
    // The host is asked to scroll to the inserted row, at position 1.
    QCOMPARE(m_host.scrolls, QList<int>{1});
}

// Pins the swatch's edges. Its colour runs at least from x = 8 to x = 51 and has ended by 55; a
// two-colour swatch changes from color to color2 between x = 29 and x = 30.
void TestPresetList::swatchPixels()
{
    Build({NewPreset(1, 0, 99, kRed), NewPreset(2, 100, 255, QColor(0, 255, 0))});
    // Written straight into the preset without telling the row: the row reads its colours when it
    // paints, and grab paints it anew.
    m_pChannel->presets[1]->color2 = kBlue;
    QCoreApplication::processEvents();
    const int y = CProfilePresetCtrl::kHeight / 2;
    const QImage colour = Row(0)->grab().toImage();
    QCOMPARE(colour.pixelColor(8, y), kRed);
    QCOMPARE(colour.pixelColor(51, y), kRed);
    QVERIFY(colour.pixelColor(55, y) != kRed);
    const QImage half = Row(1)->grab().toImage();
    QCOMPARE(half.pixelColor(29, y), QColor(0, 255, 0));
    QCOMPARE(half.pixelColor(30, y), kBlue);
}

void TestPresetList::mouseDragOfRow_data()
{
    QTest::addColumn<int>("pressRow"); // -1: the list's own margin
    QTest::addColumn<bool>("buttonHeld");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("ranges");
    QTest::newRow("move") << 2 << true << int(Qt::NoModifier) << "C:0-48 A:49-99 B:100-199";
    // The copy goes to the bottom with 0-48 while the original C keeps 200-255, unlike the move
    // above, which leaves that range free.
    QTest::newRow("copy with Ctrl") << 2 << true << int(Qt::ControlModifier) << "C:0-48 A:49-99 B:100-199 C:200-255";
    QTest::newRow("press beside every row") << -1 << true << int(Qt::NoModifier) << "A:0-99 B:100-199 C:200-255";
    QTest::newRow("hover without a button") << 2 << false << int(Qt::NoModifier) << "A:0-99 B:100-199 C:200-255";
}

// Covers the path from mouse events to the drag, which the other tests skip by calling StartDrag
// themselves. For rows that must not drag no answer is queued, so a drag started by mistake is
// caught.
void TestPresetList::mouseDragOfRow()
{
    QFETCH(int, pressRow);
    QFETCH(bool, buttonHeld);
    QFETCH(int, modifiers);
    QFETCH(QString, ranges);
    Build({NewPreset(0, 0, 99), NewPreset(0, 100, 199), NewPreset(0, 200, 255)});
    const bool bDrags = pressRow >= 0 && buttonHeld;
    Qt::DropAction eSupported = Qt::IgnoreAction;
    if (bDrags) {
        m_pPrompts->AnswerDrag(QString(), [&](QDrag &drag, Qt::DropActions supported, Qt::DropAction) {
            eSupported = Qt::DropAction(int(supported));
            // Below the bottom row: the dragged preset goes to the bottom.
            const QPoint below(10, Row(0)->geometry().bottom() + 2);
            return CScriptedPrompts::DeliverDrop(m_pList.get(), below, drag.mimeData(), supported, Qt::MoveAction);
        });
    }
    // The row ignores the mouse on its swatch, so the press and the moves
    // reach the list as they do under a real hand.
    QWidget *pTarget = pressRow >= 0 ? static_cast<QWidget *>(Row(pressRow)) : m_pList.get();
    const QPoint at = pressRow >= 0 ? OnSwatch() : QPoint(1, 1);
    const Qt::KeyboardModifiers keys(modifiers);
    // The press is sent in the hover case as well. The move that follows reports no button, so the
    // list must go by the buttons of the move and not by the earlier press.
    Press(pTarget, at, keys);
    // 12 pixels exceed Qt's default drag distance of 10, so the move counts as a drag and not as a
    // shaky click.
    const QPoint moved = at + QPoint(0, 12);
    if (buttonHeld)
        MoveHeld(pTarget, moved, keys);
    else
        SendMouse(pTarget, QEvent::MouseMove, moved, Qt::NoButton, keys);
    // A drag runs once per press: further moves start no second one (the
    // scripted prompts fail on a drag nobody answered).
    if (buttonHeld)
        MoveHeld(m_pList.get(), QPoint(20, 20), keys);
    Release(m_pList.get(), QPoint(20, 20), keys);
    QCOMPARE(Ranges(*m_pChannel), ranges);
    QCOMPARE(m_pList->Rows().size(), m_pChannel->presets.size());
    for (int i = 0; i < m_pList->Rows().size(); ++i) {
        QCOMPARE(Row(i)->Preset(), m_pChannel->presets[i]);
        QVERIFY(Row(i)->isVisible());
    }
    if (bDrags)
        QCOMPARE(eSupported, Qt::MoveAction);
    else
        QVERIFY(m_pPrompts->Questions().isEmpty());
}

void TestPresetList::dropMarkerFollowsPoint_data()
{
    QTest::addColumn<int>("where");
    QTest::newRow("inside a row") << int(kInRow1);
    QTest::newRow("between two rows") << int(kGapBelowRow1);
    QTest::newRow("above the top row") << int(kAboveTop);
    QTest::newRow("below the bottom row") << int(kBelowBottom);
}

// Hovers over each kind of place and compares the marker's rectangle, its painted colour and its
// removal. Nothing is dropped, so the ranges must be unchanged at the end.
void TestPresetList::dropMarkerFollowsPoint()
{
    QFETCH(int, where);
    Build({NewPreset(0, 0, 99), NewPreset(0, 100, 199), NewPreset(0, 200, 255)});
    CInternalMimeData data(kPresetDragFormat);
    data.SetBytes(WritePresetDrag(SPresetTemplate{QPixmap(), 0, QStringLiteral("Open"), QString(), 0, 0, 0}));
    const QList<CProfilePresetCtrl *> &rows = m_pList->Rows();
    const QPoint point = PointAt(EWhere(where), rows, m_pList->height());
    // The enter event comes first, as in a real drag, where moves reach a widget that accepted the
    // enter.
    QVERIFY(EnterHere(m_pList.get(), point, &data));
    QVERIFY(MoveHere(m_pList.get(), point, &data));

    // The marker runs the list's full width over the place the drop takes.
    const QRect marker = m_pList->DropMarker();
    QVERIFY2(marker.contains(point), qPrintable(QStringLiteral("marker %1,%2 %3x%4")
                                                    .arg(marker.x())
                                                    .arg(marker.y())
                                                    .arg(marker.width())
                                                    .arg(marker.height())));
    QCOMPARE(marker.left(), 0);
    QCOMPARE(marker.width(), m_pList->width());
    switch (EWhere(where)) {
    case kInRow1:
        QCOMPARE(marker.top(), rows[1]->geometry().top());
        QCOMPARE(marker.bottom(), rows[1]->geometry().bottom());
        break;
    case kGapBelowRow1:
        // In a gap the marker must stay between the two rows and cover neither; on a row it
        // matches the row's top and bottom exactly.
        QVERIFY(marker.top() > rows[1]->geometry().bottom());
        QVERIFY(marker.bottom() <= rows[0]->geometry().top());
        break;
    case kAboveTop:
        QCOMPARE(marker.top(), 0);
        QVERIFY(marker.bottom() <= rows[2]->geometry().top());
        break;
    case kBelowBottom:
        QVERIFY(marker.top() >= rows[0]->geometry().bottom());
        QCOMPARE(marker.bottom(), m_pList->height() - 1);
        break;
    }
    const QColor markerColour(219, 219, 232);
    // The point lies in the left margin, so the pixel belongs to the list itself. It has the
    // marker's colour now and turns white again after the drag leaves.
    QCOMPARE(m_pList->grab().toImage().pixelColor(point), markerColour);

    // Leaving takes the marker away.
    LeaveHere(m_pList.get());
    QVERIFY(m_pList->DropMarker().isEmpty());
    QCOMPARE(m_pList->grab().toImage().pixelColor(point), QColor(Qt::white));

    // Data of another kind shows none.
    QMimeData other;
    other.setText(QStringLiteral("Open"));
    MoveHere(m_pList.get(), point, &other);
    QVERIFY(m_pList->DropMarker().isEmpty());
    QCOMPARE(Ranges(*m_pChannel), QStringLiteral("A:0-99 B:100-199 C:200-255"));
}

void TestPresetList::ctrlPaletteDropUpdatesRow_data()
{
    QTest::addColumn<int>("where");
    QTest::addColumn<int>("updated"); // -1: none
    QTest::newRow("on a row: that row") << int(kInRow1) << 1;
    // Each place maps to a row: a gap counts for the row under it and the space above the top for
    // the top row. Below the bottom there is no row to stand for it, so nothing changes.
    QTest::newRow("between rows: the one below") << int(kGapBelowRow1) << 0;
    QTest::newRow("above the top row: the top row") << int(kAboveTop) << 2;
    QTest::newRow("below the bottom row: none") << int(kBelowBottom) << -1;
}

// With Ctrl held, a palette drop changes an existing preset instead of inserting one. The three
// presets start as kind 0 and the palette item is kind 1, so a changed kind shows which row was
// hit.
void TestPresetList::ctrlPaletteDropUpdatesRow()
{
    QFETCH(int, where);
    QFETCH(int, updated);
    Build({NewPreset(0, 0, 99), NewPreset(0, 100, 199), NewPreset(0, 200, 255)});
    const QColor green(0, 255, 0);
    CInternalMimeData data(kPresetDragFormat);
    QPixmap picture(48, 48);
    picture.fill(green);
    data.SetBytes(
        WritePresetDrag(SPresetTemplate{picture, 1, QStringLiteral("Color"), QString(), 0, int(green.rgb()), 0}));
    const QPoint point = PointAt(EWhere(where), m_pList->Rows(), m_pList->height());
    // The drop is accepted as a move in all four cases, even below the bottom row, where no preset
    // is updated.
    QCOMPARE(DropHere(m_pList.get(), point, &data, Qt::ControlModifier), Qt::MoveAction);

    // An update changes the kind and colour of one preset, never its name,
    // range or place, and adds nothing.
    QCOMPARE(Ranges(*m_pChannel), QStringLiteral("A:0-99 B:100-199 C:200-255"));
    QCOMPARE(m_pList->Rows().size(), 3);
    // Scrolling belongs to inserting a preset, so an update must not request it.
    QVERIFY(m_host.scrolls.isEmpty());
    for (int i = 0; i < 3; ++i) {
        const CPreset *pPreset = m_pChannel->presets[i];
        QCOMPARE(pPreset->nType, i == updated ? 1 : 0);
        if (i == updated)
            QCOMPARE(pPreset->color, green);
    }
    if (updated >= 0) {
        QCoreApplication::processEvents();
        const QImage image = Row(updated)->grab().toImage();
        QCOMPARE(image.pixelColor(20, CProfilePresetCtrl::kHeight / 2), green);
    }
}

QTEST_MAIN(TestPresetList)
#include "tst_presetlist.moc"
