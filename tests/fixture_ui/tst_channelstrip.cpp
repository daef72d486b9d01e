/*
 * Runs widget tests in which a fixture builds a small profile from a text layout, hands it to a
 * fake tab and lets the strip build its cards from it. Each test then sends synthetic drops,
 * presses and clicks, with menus, dialogs and drags answered by callbacks that are queued before
 * the gesture that triggers them. Time comes from a clock the tests move by hand, so a card's age
 * is exact. After an edit, the shared consistency check compares records, cards and pair links in
 * both directions. Read the edited profile through the tab once a fork may have happened, because
 * the fixture keeps owning the old one.
 */
#include <QtTest>

#include <QCheckBox>
#include <QDrag>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <memory>

#include "widgets/colordimmerdlg.h"
#include "widgets/gradientcolorctrl.h"
#include "widgets/internalmimedata.h"
#include "fakeprofiletab.h"
#include "fixture_ui/dragformats.h"
#include "fixture_ui/profilechannelctrl.h"
#include "fixture_ui/profilechannelswnd.h"
#include "model/profile/channeltype.h"
#include "model/profile/preset.h"
#include "profilebuilder.h"
#include "profiledump.h"
#include "scriptedprompts.h"
#include "testclock.h"
#include "uievents.h"

// The channel strip of the profile editor on a recording profile tab:
// drops, boxes, buttons and drags as a user gives them, read back from the
// edited profile's records, the cards, their texts and the tab's calls.

namespace {

// Cards lie edge to edge from x = 0, so card n covers n * kCard up to (n + 1) * kCard - 1. The
// positions below are computed from that.
constexpr int kCard = CProfileChannelCtrl::kWidth;

QPoint OnCard(int nIndex)
{
    return QPoint(nIndex * kCard + kCard / 2, 150);
}

// "type name" of every channel of the current mode, in order.
QStringList Channels(const CProfile *pProfile)
{
    // The type number and the stored name are listed separately, so a fine half shows as "5 µ
    // Color wheel": the type of its coarse half with its own name.
    QStringList list;
    for (const CProfileChannel *pChannel : pProfile->modes[pProfile->nCurrentMode])
        list << QStringLiteral("%1 %2").arg(pChannel->nType).arg(pChannel->strName);
    return list;
}

// Builds what a drag from a type list carries: the type's picture and its number. The caller owns
// the result and must keep it alive until the simulated drop has returned, since the drop helpers
// get a bare pointer.
std::unique_ptr<CInternalMimeData> TypeData(int nType)
{
    auto pData = std::make_unique<CInternalMimeData>(kChannelDragFormat);
    pData->SetBytes(WriteChannelDrag(CProfileChannelsWnd::TypeIcon(nType), nType));
    return pData;
}

// Both sides are converted to one pixel format first, so pictures that differ in storage format
// alone still compare equal. A null first pixmap fails at once; otherwise two missing pictures
// would pass as the same.
bool SameImage(const QPixmap &a, const QPixmap &b)
{
    return !a.isNull() &&
           a.toImage().convertToFormat(QImage::Format_ARGB32) == b.toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// Qt Test runs the private slots in declaration order and takes the rows for a test from the slot
// with the same name plus "_data". init() and cleanup() surround each row, so no state passes from
// one row to the next.
class TestChannelStrip : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typePictures();
    void channelBytes_data();
    void channelBytes();

    void loadBuildsOneCardPerChannel();
    void cardTexts_data();
    void cardTexts();
    void edits_data();
    void edits();
    void groupsTakeTheirOwnIcons();
    void sixteenBitsBox();
    void newDimmerHasItsDefaultPreset();
    void firstChannelCreatesTheProfile();
    void insertBeforeAPairKeepsTheLinks();
    void dropIndexAt_data();
    void dropIndexAt();
    void dropMarkerRect_data();
    void dropMarkerRect();
    void dragMarker();
    void plainMimeDataIsIgnored();
    void brokenBytesAreIgnored();

    void contextMenu_data();
    void contextMenu();
    void pressBesideTheCardsSelectsNothing();

    void drags_data();
    void drags();
    void buttonsRightAfterCreationDoNothing();
    void colourDimmerParams_data();
    void colourDimmerParams();
    void acceptedEditTakesEveryLink();
    void cancelledEditChangesNothing();
    void renaming();

    void forkOnSixteenBits();
    void forkOnCopyDrop();
    void removeForksToo();

private:
    void Load(const QString &strLayout);
    void ShowStrip();
    // A strip of n cards (dimmer, gobo wheel, gobo rotation); none: unbound.
    void LoadCards(int nCards);
    // Card parts, records and positions agree everywhere.
    void CheckConsistent();

    // Holds the queued answers for menus, dialogs and drags. It is created first and released
    // last, so it is there for as long as the widgets can ask.
    std::unique_ptr<CScriptedPrompts> m_pPrompts;
    std::unique_ptr<CTestClock> m_pClock;
    // Keeps a bare pointer to the edited profile in pEdited and records the strip's calls as text,
    // which the tests count or search.
    std::unique_ptr<CFakeProfileTab> m_pTab;
    // Owns the profile a test loads or builds. It stays on the old profile after a fork and stays
    // null when the strip has the tab create one, so those tests read pEdited instead.
    std::unique_ptr<CProfile> m_pProfile;
    std::unique_ptr<CProfileChannelsWnd> m_pStrip;
};

// The test clock is installed before the tab and the strip are created, so nothing they do reads
// another time source.
void TestChannelStrip::init()
{
    m_pPrompts = std::make_unique<CScriptedPrompts>();
    m_pClock = std::make_unique<CTestClock>();
    SetProcessIoClock(m_pClock.get());
    m_pTab = std::make_unique<CFakeProfileTab>();
    m_pStrip = std::make_unique<CProfileChannelsWnd>(m_pTab.get());
}

// Takes things down in the reverse direction of use: the strip goes before the tab it was given
// and before the profile whose channels its cards point to. The global clock pointer is cleared
// before the clock itself is destroyed.
void TestChannelStrip::cleanup()
{
    m_pStrip.reset();
    // No event loop runs here, so objects released with deleteLater() would linger into the next
    // test. This deletes them while the tab and the profile still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_pTab.reset();
    m_pProfile.reset();
    SetProcessIoClock(nullptr);
    m_pClock.reset();
    // An answer left over means that an expected menu, dialog or drag did not appear, which fails
    // the test even if its own checks passed.
    QCOMPARE(m_pPrompts->UnusedAnswers(), 0);
    m_pPrompts.reset();
}

// Puts a profile made from a layout text into the strip. The text lists type numbers separated by
// spaces; a "+" adds a fine half, so "7 1+ 2" gives four channels. pEdited has to be set before
// LoadChannels(), because the strip takes the profile from the tab.
void TestChannelStrip::Load(const QString &strLayout)
{
    m_pProfile = CProfileBuilder::FromLayout(strLayout, false);
    m_pTab->pEdited = m_pProfile.get();
    m_pStrip->LoadChannels();
    ShowStrip();
    // Cards older than the guard time, as on a desk.
    m_pClock->Advance(1000);
}

void TestChannelStrip::LoadCards(int nCards)
{
    // Cuts the text to the wanted number of one-digit types: 3 cards keep 5 characters, 1 card
    // keeps 1, and for 0 the length of -1 is raised to 0. It serves 0 to 3 cards; a larger number
    // still gives three.
    Load(QStringLiteral("7 8 9").left(qMax(0, nCards * 2 - 1)));
    if (nCards == 0) {
        // An empty profile would leave the strip bound with no cards. Clear() also unbinds it,
        // which is the state the rows without cards are about.
        m_pStrip->Clear();
        ShowStrip();
    }
}

void TestChannelStrip::ShowStrip()
{
    // The expected marker rectangles depend on this size: the last column is 10 * kCard + 99 and
    // the last row is 259. There is room for ten cards and 100 free pixels to their right.
    m_pStrip->resize(10 * kCard + 100, 260);
    m_pStrip->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pStrip.get()));
}

// Checks the rules that have to hold after each edit. A failing QCOMPARE or QVERIFY returns from
// this helper alone: the calling test is marked as failed but carries on with its next line.
void TestChannelStrip::CheckConsistent()
{
    QVERIFY(m_pStrip->IsBound());
    CProfile *pProfile = m_pTab->pEdited;
    // Both sides must be the tab's current profile. After a fork, a strip still bound to the old
    // one fails here.
    QCOMPARE(m_pStrip->Profile(), pProfile);
    const CChannelList &channels = pProfile->modes[pProfile->nCurrentMode];
    QCOMPARE(m_pStrip->Cards().size(), channels.size());
    for (int i = 0; i < channels.size(); ++i) {
        const CProfileChannel *pChannel = channels[i];
        QCOMPARE(m_pStrip->Cards()[i]->Channel(), pChannel);
        // Positions are stored from 0 and shown from 1, so the record with number 0 has the text
        // "#1".
        QCOMPARE(pChannel->nNumber, i);
        QCOMPARE(m_pStrip->Cards()[i]->IndexCtrl()->Text(), QStringLiteral("#%1").arg(i + 1));
        // The two halves of a pair must name each other by pointer and by index. With "7 1+ 2" the
        // halves are at 1 and 2, so their nPartner values are 2 and 1. They need not be
        // neighbours, since a drag can separate them.
        if (pChannel->Is16Bit()) {
            QVERIFY(pChannel->pPartner);
            QCOMPARE(pChannel->pPartner->pPartner, pChannel);
            QCOMPARE(pChannel->nPartner, int(channels.indexOf(pChannel->pPartner)));
            QCOMPARE(pChannel->pPartner->nPartner, i);
        } else {
            // A channel outside a pair must carry -1. An old index left behind after a half was
            // removed would show up here.
            QCOMPARE(pChannel->nPartner, -1);
        }
    }
}

void TestChannelStrip::typePictures()
{
    // Type numbers run from 0 to 34 inclusive, and each needs a picture of its own size 96 x 96.
    // The failure message names the icon that could not be loaded.
    for (int nType = 0; nType <= 34; ++nType) {
        const QPixmap pixmap = CProfileChannelsWnd::TypeIcon(nType);
        QVERIFY2(!pixmap.isNull(), qPrintable(GetChannelTypeIcon(nType, QString())));
        QCOMPARE(pixmap.size(), QSize(96, 96));
    }
    QCOMPARE(QPixmap(QStringLiteral(":/GDProject/Images/Channels/Micro.png")).size(), QSize(96, 96));
    for (const char *pszIcon : {"InvPan", "InvTilt", "DragProfile", "Params", "Remove", "Beams"})
        QVERIFY2(!QPixmap(QStringLiteral(":/GDProject/Images/Icons/%1.png").arg(QLatin1String(pszIcon))).isNull(),
                 pszIcon);
    // Different types look different.
    QVERIFY(!SameImage(CProfileChannelsWnd::TypeIcon(25), CProfileChannelsWnd::TypeIcon(26)));
    // A lookup that fell back to one shared picture would pass the size checks above, so two
    // neighbouring pairs of types are compared as well.
    QVERIFY(!SameImage(CProfileChannelsWnd::TypeIcon(8), CProfileChannelsWnd::TypeIcon(9)));
}

void TestChannelStrip::channelBytes_data()
{
    // The rows sit on both sides of each limit: 0 and 34 are the outermost accepted types, -1 and
    // 35 the first refused ones.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("valid");
    QTest::newRow("0") << 0 << true;
    QTest::newRow("34") << 34 << true;
    QTest::newRow("35") << 35 << false;
    QTest::newRow("-1") << -1 << false;
}

void TestChannelStrip::channelBytes()
{
    QFETCH(int, type);
    QFETCH(bool, valid);
    const QPixmap icon = CProfileChannelsWnd::TypeIcon(7);
    const QByteArray bytes = WriteChannelDrag(icon, type);
    QPixmap read;
    // The value 99 is no valid type, so finding it afterwards proves that a refused read leaves
    // the output number untouched.
    int nRead = 99;
    QCOMPARE(ReadChannelDrag(bytes, read, nRead), valid);
    QCOMPARE(nRead, valid ? type : 99);
    if (valid)
        QVERIFY(SameImage(read, icon));
    // Bytes that stop short must be refused too, even when the type written into them was valid.
    QVERIFY(!ReadChannelDrag(bytes.left(bytes.size() - 2), read, nRead));
}

void TestChannelStrip::loadBuildsOneCardPerChannel()
{
    Load(QStringLiteral("7 25 26 27 8"));
    CheckConsistent();
    QCOMPARE(m_pStrip->Cards().size(), 5);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(m_pStrip->Cards()[i]->geometry().left(), i * kCard);
        QCOMPARE(m_pStrip->Cards()[i]->width(), kCard);
        const int nType = m_pStrip->Cards()[i]->Channel()->nType;
        QVERIFY(SameImage(m_pStrip->Cards()[i]->Icon(), CProfileChannelsWnd::TypeIcon(nType)));
    }
    // Params is off for pan/tilt/rollers and colour components.
    QVERIFY(m_pStrip->Cards()[0]->ParamsButton()->isEnabled());
    // Card 1 is type 25, a colour component, whereas the dimmer on card 0 has parameters to edit.
    QVERIFY(!m_pStrip->Cards()[1]->ParamsButton()->isEnabled());
    m_pStrip->Clear();
    QVERIFY(!m_pStrip->IsBound());
    QVERIFY(m_pStrip->Cards().isEmpty());
    // Clear() drops the cards and the binding but must leave the profile's five channels in place,
    // since the strip does not own them.
    QCOMPARE(m_pProfile->GetNbChannel(), 5);
}

// In the layouts, "@" lists beams counted from 0 and braces list presets with their DMX ranges.
// The card counts beams from 1 and keeps the given order, so "@0,2,1" reads " 1,3,2". Without a
// list the card says " All".
void TestChannelStrip::cardTexts_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("card");
    QTest::addColumn<QString>("index");
    QTest::addColumn<QString>("beams");
    QTest::addColumn<QString>("presets");
    QTest::newRow("all beams") << "beams=3 7{4:0-255}" << 0 << "#1"
                               << " All"
                               << "1 Pr.";
    QTest::newRow("one beam") << "beams=3 7 25@1" << 1 << "#2"
                              << " 2"
                              << "0 Pr.";
    QTest::newRow("three beams") << "beams=3 7@0,2,1{4:0-99,4:100-255}" << 0 << "#1"
                                 << " 1,3,2"
                                 << "2 Pr.";
    // The pair makes three cards out of two entries. Card 2 is the fine half and shows the beam
    // given to the pair, 2 in the layout and 3 on the card.
    QTest::newRow("fine shows its coarse beams") << "beams=3 8 1+@2" << 2 << "#3"
                                                 << " 3"
                                                 << "0 Pr.";
}

void TestChannelStrip::cardTexts()
{
    QFETCH(QString, layout);
    QFETCH(int, card);
    QFETCH(QString, index);
    QFETCH(QString, beams);
    QFETCH(QString, presets);
    Load(layout);
    const CProfileChannelCtrl *pCard = m_pStrip->Cards()[card];
    QCOMPARE(pCard->IndexCtrl()->Text(), index);
    QCOMPARE(pCard->BeamCtrl()->Text(), beams);
    QCOMPARE(pCard->PresetsCtrl()->Text(), presets);
    // Painted, not only told: the parts are not blank.
    const QImage image = m_pStrip->grab(pCard->geometry()).toImage();
    // The grab starts at the card's top left corner and the icon part's geometry is relative to
    // the card, so the same point is valid in both.
    QVERIFY(image.pixelColor(pCard->IconCtrl()->geometry().center()) != QColor(Qt::white));
}

// An action is a list of steps separated by a comma and a space: a verb, a card index or "end",
// and for drops and retyping a type number. A plain drop on card n inserts behind it, while a
// Ctrl-drop changes the type of card n itself.
void TestChannelStrip::edits_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("expected");
    const QString five = QStringLiteral("7 8 5 9 13");
    // Type 31 stands for a group here and expands to 25, 26, 27 and 31. Dropped on card 1 it lands
    // at positions 2 to 5 and pushes the rest back by four.
    QTest::newRow("RGBW between the second and third card")
        << five << "drop 1 31" << QStringList{"7 Dimmer",         "8 Gobo wheel",  "25 Red",     "26 Green", "27 Blue",
                                              "31 White / Amber", "5 Color wheel", "9 Gobo Rot", "13 Iris"};
    QTest::newRow("RGBW right of the last card")
        << five << "drop end 31"
        << QStringList{"7 Dimmer", "8 Gobo wheel", "5 Color wheel", "9 Gobo Rot",      "13 Iris",
                       "25 Red",   "26 Green",     "27 Blue",       "31 White / Amber"};
    QTest::newRow("Pan / Tilt onto the first card")
        << five << "drop 0 1"
        << QStringList{"7 Dimmer", "1 Pan", "2 Tilt", "8 Gobo wheel", "5 Color wheel", "9 Gobo Rot", "13 Iris"};
    QTest::newRow("CMY at the end") << "7"
                                    << "drop end 28" << QStringList{"7 Dimmer", "28 Cyan", "29 Magenta", "30 Yellow"};
    QTest::newRow("Ctrl-drop of a type onto a card")
        << five << "ctrldrop 2 15" << QStringList{"7 Dimmer", "8 Gobo wheel", "15 Shutter", "9 Gobo Rot", "13 Iris"};
    // A group cannot replace a single card, so nothing changes. The drop still reports a move
    // action, as edits() expects of each drop in this table.
    QTest::newRow("Ctrl-drop of a group type")
        << five << "ctrldrop 2 25" << QStringList{"7 Dimmer", "8 Gobo wheel", "5 Color wheel", "9 Gobo Rot", "13 Iris"};
    QTest::newRow("Ctrl-drop right of the last card")
        << five << "ctrldrop end 15"
        << QStringList{"7 Dimmer", "8 Gobo wheel", "5 Color wheel", "9 Gobo Rot", "13 Iris"};
    QTest::newRow("16 Bits on the third of five")
        << five << "tick 2"
        << QStringList{"7 Dimmer",   "8 Gobo wheel", "5 Color wheel", QString::fromUtf8("5 \u00B5 Color wheel"),
                       "9 Gobo Rot", "13 Iris"};
    QTest::newRow("16 Bits ticked and cleared again")
        << five << "tick 2, untick 2"
        << QStringList{"7 Dimmer", "8 Gobo wheel", "5 Color wheel", "9 Gobo Rot", "13 Iris"};
    QTest::newRow("removing the coarse half removes the fine half") << "7 1+ 2"
                                                                    << "remove 1" << QStringList{"7 Dimmer", "2 Tilt"};
    // The coarse half stays as an ordinary channel. The consistency check then demands that it has
    // lost its 16-bit state and its partner index.
    QTest::newRow("removing the fine half keeps the coarse half")
        << "7 1+ 2"
        << "remove 2" << QStringList{"7 Dimmer", "1 Pan", "2 Tilt"};
    // Card 1 is the coarse half. Both halves take type 16, and the fine one gets the plain name
    // "Focus" without the µ that ticking the box would give.
    QTest::newRow("retyping a coarse half retypes the fine half")
        << "7 8+ 2"
        << "retype 1 16" << QStringList{"7 Dimmer", "16 Focus", "16 Focus", "2 Tilt"};
    // An index of -1 means the end for an insertion, but for retyping it names no card, so the
    // call must leave the list alone.
    QTest::newRow("retype at -1 does nothing") << "7 8"
                                               << "retype -1 16" << QStringList{"7 Dimmer", "8 Gobo wheel"};
    QTest::newRow("type action Macro") << "0 8"
                                       << "retype 0 33" << QStringList{"33 Macro", "8 Gobo wheel"};
}

// Plays the steps one after another on the same strip and looks the card up again for each,
// because an earlier step may have added or removed cards.
void TestChannelStrip::edits()
{
    QFETCH(QString, layout);
    QFETCH(QString, action);
    QFETCH(QStringList, expected);
    Load(layout);
    for (const QString &step : action.split(QStringLiteral(", "))) {
        const QStringList words = step.split(QLatin1Char(' '));
        const QString &verb = words[0];
        const bool bEnd = words.value(1) == QStringLiteral("end");
        const int nCard = words.value(1).toInt();
        // For "end" the conversion above yields 0, which goes unused since the point is taken from
        // the strip's right edge. That point is at 10 * kCard + 80, clear of the cards in this
        // table.
        const QPoint pt = bEnd ? QPoint(m_pStrip->width() - 20, 150) : OnCard(nCard);
        if (verb == QStringLiteral("drop") || verb == QStringLiteral("ctrldrop")) {
            const std::unique_ptr<CInternalMimeData> pData = TypeData(words[2].toInt());
            const Qt::KeyboardModifiers keys =
                verb == QStringLiteral("ctrldrop") ? Qt::ControlModifier : Qt::NoModifier;
            QCOMPARE(DropHere(m_pStrip.get(), pt, pData.get(), keys), Qt::MoveAction);
        } else if (verb == QStringLiteral("tick") || verb == QStringLiteral("untick")) {
            QCheckBox *pBox = m_pStrip->Cards()[nCard]->SixteenBitsBox();
            // The box must be in the opposite state before the click, otherwise the step would
            // toggle it the wrong way and the final list would mislead.
            QCOMPARE(pBox->isChecked(), verb == QStringLiteral("untick"));
            pBox->click();
        } else if (verb == QStringLiteral("remove")) {
            m_pStrip->Cards()[nCard]->RemoveButton()->click();
        } else if (verb == QStringLiteral("retype")) {
            // Retyping is called directly instead of through a gesture, which makes it possible to
            // pass -1.
            m_pStrip->SetChannelType(nCard, words[2].toInt(), CProfileChannelsWnd::TypeIcon(words[2].toInt()));
        }
        // Deletes what a step released with deleteLater(), so the next step and the final checks
        // meet the strip as it is after control has returned to the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCOMPARE(Channels(m_pProfile.get()), expected);
    CheckConsistent();
    // Cards show their own types' pictures (a fine card its coarse card's).
    for (CProfileChannelCtrl *pCard : m_pStrip->Cards())
        QVERIFY(SameImage(pCard->Icon(), CProfileChannelsWnd::TypeIcon(pCard->Channel()->nType)));
}

void TestChannelStrip::groupsTakeTheirOwnIcons()
{
    Load(QStringLiteral("7"));
    // A single type keeps the picture it came with; a group's channels
    // take their own type's picture.
    const QPixmap odd = CProfileChannelsWnd::TypeIcon(34);
    // The index -1 appends and 0 inserts in front. The single wheel thus goes behind the dimmer,
    // then three colours go before both, which puts the wheel on card 4.
    m_pStrip->AddChannel(-1, 8, odd);
    m_pStrip->AddChannel(0, 25, odd);
    QCOMPARE(Channels(m_pProfile.get()), (QStringList{"25 Red", "26 Green", "27 Blue", "7 Dimmer", "8 Gobo wheel"}));
    QVERIFY(SameImage(m_pStrip->Cards()[4]->Icon(), odd));
    for (int i = 0; i < 3; ++i)
        QVERIFY(SameImage(m_pStrip->Cards()[i]->Icon(), CProfileChannelsWnd::TypeIcon(25 + i)));
    CheckConsistent();
}

void TestChannelStrip::sixteenBitsBox()
{
    Load(QStringLiteral("7 8 16 9 13"));
    // Ticking and clearing the box must keep this card object, since the pointer is used until the
    // end of the test.
    CProfileChannelCtrl *pCoarse = m_pStrip->Cards()[2];
    QCOMPARE(pCoarse->SixteenBitsBox()->text(), QStringLiteral("16 Bits"));
    pCoarse->SixteenBitsBox()->click();
    QCOMPARE(m_pStrip->Cards().size(), 6);
    CProfileChannelCtrl *pFine = m_pStrip->Cards()[3];
    CProfileChannel *pFineChannel = pFine->Channel();
    QCOMPARE(pFineChannel->strName, QString::fromUtf8("\u00B5 Focus"));
    QVERIFY(pFineChannel->bLsb);
    QVERIFY(pCoarse->Channel()->bMsb);
    QCOMPARE(pFine->SixteenBitsBox()->text(), QString::fromUtf8("\u00B5 Channel"));
    QVERIFY(pFine->SixteenBitsBox()->isChecked());
    QVERIFY(!pFine->SixteenBitsBox()->isEnabled());
    QVERIFY(!pFine->ParamsButton()->isEnabled());
    QVERIFY(pCoarse->SixteenBitsBox()->isChecked());
    // The fine mark is drawn over the type picture.
    const QRect icon = pFine->IconCtrl()->IconRect().translated(pFine->IconCtrl()->pos());
    const QImage fineImage = pFine->grab().toImage();
    const QImage coarseImage = pCoarse->grab().toImage();
    const QPoint mark = icon.topLeft() + QPoint(77, 19);
    // The mark covers a spot in the upper right of the picture, at offset (77, 19). The spot at
    // (48, 80) lies outside it, so there both halves must show the same pixel.
    QVERIFY(fineImage.pixelColor(mark) != coarseImage.pixelColor(mark));
    QCOMPARE(fineImage.pixelColor(icon.topLeft() + QPoint(48, 80)),
             coarseImage.pixelColor(icon.topLeft() + QPoint(48, 80)));
    // Adding a fine half is one edit, so beams are assigned and the count is refreshed once, not
    // once per touched card.
    QCOMPARE(m_pTab->Count(QStringLiteral("AutoAssignBeams")), 1);
    QCOMPARE(m_pTab->Count(QStringLiteral("RefreshChannelCount")), 1);
    // Clearing the box removes the fine half, so its card and channel pointers must not be used
    // from here on.
    pCoarse->SixteenBitsBox()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(m_pStrip->Cards().size(), 5);
    QVERIFY(!pCoarse->Channel()->Is16Bit());
    QVERIFY(!pCoarse->SixteenBitsBox()->isChecked());
    CheckConsistent();
}

void TestChannelStrip::newDimmerHasItsDefaultPreset()
{
    Load(QStringLiteral("8"));
    const std::unique_ptr<CInternalMimeData> pData = TypeData(7);
    QCOMPARE(DropHere(m_pStrip.get(), OnCard(0), pData.get()), Qt::MoveAction);
    // Dropped on card 0, the dimmer is inserted behind it at index 1, which is also the index in
    // the scroll call checked below.
    const CProfileChannel *pDimmer = m_pProfile->modes[0][1];
    QCOMPARE(pDimmer->nType, 7);
    QCOMPARE(pDimmer->presets.size(), 1);
    const CPreset *pPreset = pDimmer->presets.first();
    QCOMPARE(pPreset->strName, QStringLiteral("Dimmer"));
    // The DMX limits are converted to int because QCOMPARE wants the same type on both sides, and
    // so that a failure prints numbers.
    QCOMPARE(int(pPreset->ucDmxStart), 0);
    QCOMPARE(int(pPreset->ucDmxEnd), 255);
    QVERIFY(pPreset->bDefaultPreset);
    QCOMPARE(m_pStrip->Cards()[1]->PresetsCtrl()->Text(), QStringLiteral("1 Pr."));
    QVERIFY(m_pTab->calls.contains(QStringLiteral("ScrollToChannel 1")));
    QCOMPARE(m_pTab->Count(QStringLiteral("AutoAssignBeams")), 1);
    // The count has to be refreshed as the last call, when the new channel is already in the list.
    QVERIFY(m_pTab->calls.endsWith(QStringLiteral("RefreshChannelCount")));
}

// Load() is not used, so the strip starts without a profile and the first drop has to ask the tab
// for one. Type 1 is a group, which gives two channels in that new profile.
void TestChannelStrip::firstChannelCreatesTheProfile()
{
    ShowStrip();
    QVERIFY(!m_pStrip->IsBound());
    const std::unique_ptr<CInternalMimeData> pData = TypeData(1);
    QCOMPARE(DropHere(m_pStrip.get(), QPoint(50, 50), pData.get()), Qt::MoveAction);
    QCOMPARE(m_pTab->Count(QStringLiteral("CreateProfile")), 1);
    QVERIFY(m_pTab->pEdited);
    QCOMPARE(Channels(m_pTab->pEdited), (QStringList{"1 Pan", "2 Tilt"}));
    // With no cards the drop index is -1, and the tab is asked to scroll to that same value.
    QVERIFY(m_pTab->calls.contains(QStringLiteral("ScrollToChannel -1")));
    CheckConsistent();
}

void TestChannelStrip::insertBeforeAPairKeepsTheLinks()
{
    CProfileBuilder builder;
    // Builds five channels: a colour wheel at 0, a pan pair at 1 and 2, tilt at 3, and a gobo
    // wheel at 4 that uses the presets of channel 0.
    builder.Channel(5).Preset(1, 0, 127).Channel(1).Fine().Channel(2).Channel(8).UsesPresetsOf(0, {{0, 127}});
    m_pProfile = builder.Build();
    m_pTab->pEdited = m_pProfile.get();
    m_pStrip->LoadChannels();
    ShowStrip();
    const std::unique_ptr<CInternalMimeData> pData = TypeData(13);
    // Dropped onto the first card: the iris goes in front of the pan pair.
    QCOMPARE(DropHere(m_pStrip.get(), OnCard(0), pData.get()), Qt::MoveAction);
    const CChannelList &mode = m_pProfile->modes.first();
    QCOMPARE(Channels(m_pProfile.get()), (QStringList{"5 Color wheel", "13 Iris", "1 Pan",
                                                      QString::fromUtf8("1 \u00B5 Pan"), "2 Tilt", "8 Gobo wheel"}));
    // Inserting at 1 moves the pair from 1 and 2 to 2 and 3, so the stored partner index must move
    // along. The preset source sits before the insertion point and keeps index 0.
    QCOMPARE(mode[2]->nPartner, 3);
    QCOMPARE(mode[5]->nPresetSource, 0);

    // A copied list must link to its own records. A link still leading into the original would
    // break as soon as either list was deleted. Preset sharing is linked from both ends, hence the
    // check in each direction.
    CChannelList copy = CopyChannelList(mode);
    QCOMPARE(copy[2]->pPartner, copy[3]);
    QCOMPARE(copy[3]->pPartner, copy[2]);
    QCOMPARE(copy[5]->pPresetSource, copy[0]);
    QCOMPARE(copy[0]->pPresetSource, copy[5]);
    // The copied records belong to the caller and need this explicit deletion.
    DeleteChannelList(copy);

    // Saving and reading back shows that the links survive the file, where no pointers can be
    // stored. The temporary directory removes itself at the end of the test.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Moved.vxp"));
    QVERIFY(m_pProfile->Save(path));
    CProfile read(path);
    const CChannelList &readMode = read.modes.first();
    QCOMPARE(readMode.size(), 6);
    QCOMPARE(readMode[2]->pPartner, readMode[3]);
    QVERIFY(readMode[2]->bMsb);
    QVERIFY(readMode[3]->bLsb);
    QCOMPARE(readMode[5]->pPresetSource, readMode[0]);
}

// The result is an insertion position: one more than the card under x, 0 to the left of the cards,
// and -1 to the right of them or when there are none.
void TestChannelStrip::dropIndexAt_data()
{
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("index");
    QTest::newRow("no cards") << 0 << 10 << -1;
    QTest::newRow("inside the first card") << 3 << 5 << 1;
    QTest::newRow("left edge of the second card") << 3 << kCard << 2;
    // A card includes its left edge and ends one pixel before the next, so both edge rows belong
    // to card 1 and give 2.
    QTest::newRow("right edge of the second card") << 3 << 2 * kCard - 1 << 2;
    // Over the last card the result is 3, the list's length. Right of it the result is -1,
    // although both mean the end.
    QTest::newRow("inside the last card") << 3 << 2 * kCard + 50 << 3;
    QTest::newRow("right of the last card") << 3 << 3 * kCard + 5 << -1;
    QTest::newRow("left of the first card") << 3 << -4 << 0;
}

void TestChannelStrip::dropIndexAt()
{
    QFETCH(int, cards);
    QFETCH(int, x);
    QFETCH(int, index);
    LoadCards(cards);
    QCOMPARE(m_pStrip->Cards().size(), cards);
    QCOMPARE(m_pStrip->DropIndexAt(QPoint(x, 100)), index);
}

void TestChannelStrip::dropMarkerRect_data()
{
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("x");
    QTest::addColumn<QRect>("marker"); // left, right as x; full height is added
    // A QRect made from two points includes both corners, so the right and bottom values are one
    // less than the strip's width and height.
    QTest::newRow("no cards: the whole strip") << 0 << 40 << QRect(QPoint(0, 0), QPoint(10 * kCard + 99, 259));
    QTest::newRow("inside the second card") << 3 << kCard + 3 << QRect(QPoint(kCard, 0), QPoint(2 * kCard - 1, 259));
    // The marker starts on the last card's last column, 3 * kCard - 1, and reaches to the strip's
    // right edge.
    QTest::newRow("right of the last card")
        << 3 << 3 * kCard + 40 << QRect(QPoint(3 * kCard - 1, 0), QPoint(10 * kCard + 99, 259));
    // Left of the cards the marker shrinks to a single pixel column at x = 0.
    QTest::newRow("left of the first card") << 3 << -3 << QRect(QPoint(0, 0), QPoint(0, 259));
}

void TestChannelStrip::dropMarkerRect()
{
    QFETCH(int, cards);
    QFETCH(int, x);
    QFETCH(QRect, marker);
    LoadCards(cards);
    QCOMPARE(m_pStrip->DropMarkerRect(QPoint(x, 100)), marker);
}

void TestChannelStrip::dragMarker()
{
    Load(QStringLiteral("7 8 9"));
    const std::unique_ptr<CInternalMimeData> pData = TypeData(7);
    QVERIFY(EnterHere(m_pStrip.get(), OnCard(1), pData.get()));
    QVERIFY(MoveHere(m_pStrip.get(), OnCard(1), pData.get()));
    QCOMPARE(m_pStrip->DropMarker(), QRect(QPoint(kCard, 0), QPoint(2 * kCard - 1, 259)));
    // The marker shows beside the cards, in (219, 219, 232).
    QVERIFY(MoveHere(m_pStrip.get(), QPoint(5 * kCard, 100), pData.get()));
    const QImage image = m_pStrip->grab().toImage();
    QCOMPARE(image.pixelColor(5 * kCard, 100), QColor(219, 219, 232));
    LeaveHere(m_pStrip.get());
    // Leaving must clear the marker and repaint, otherwise the coloured area would stay after the
    // drag has gone elsewhere.
    QVERIFY(m_pStrip->DropMarker().isNull());
    QCOMPARE(m_pStrip->grab().toImage().pixelColor(5 * kCard, 100), QColor(Qt::white));
}

void TestChannelStrip::plainMimeDataIsIgnored()
{
    Load(QStringLiteral("7 8"));
    QMimeData plain;
    // The format and the bytes are exactly those of a good drop. The refusal therefore depends on
    // the data object's class, which must be CInternalMimeData.
    plain.setData(kChannelDragFormat, WriteChannelDrag(CProfileChannelsWnd::TypeIcon(7), 7));
    QCOMPARE(DropHere(m_pStrip.get(), OnCard(0), &plain), Qt::IgnoreAction);
    QCOMPARE(m_pProfile->GetNbChannel(), 2);
}

void TestChannelStrip::brokenBytesAreIgnored()
{
    Load(QStringLiteral("7 8"));
    CInternalMimeData outside(kChannelDragFormat);
    // Type 35 is one past the last valid type, while the bytes are otherwise complete.
    outside.SetBytes(WriteChannelDrag(CProfileChannelsWnd::TypeIcon(7), 35));
    QCOMPARE(DropHere(m_pStrip.get(), OnCard(0), &outside), Qt::IgnoreAction);
    CInternalMimeData cut(kChannelDragFormat);
    cut.SetBytes(WriteChannelDrag(CProfileChannelsWnd::TypeIcon(7), 7).left(10));
    QCOMPARE(DropHere(m_pStrip.get(), OnCard(0), &cut), Qt::IgnoreAction);
    QCOMPARE(Channels(m_pProfile.get()), (QStringList{"7 Dimmer", "8 Gobo wheel"}));
    // A refused drop also has to take the marker away.
    QVERIFY(m_pStrip->DropMarker().isNull());
}

// Types 0, 33 and 34 can be switched among each other from the menu, so their cards get a
// separator and three more entries. The card numbers follow the layout loaded in contextMenu().
void TestChannelStrip::contextMenu_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<QStringList>("entries");
    const QStringList commands{"Add", "Remove", "Update", "Copy", "Paste"};
    const QStringList withTypes = commands + QStringList{"-", "Undef", "Macro", "Control"};
    QTest::newRow("type 0") << 0 << withTypes;
    QTest::newRow("type 33") << 1 << withTypes;
    QTest::newRow("type 34") << 2 << withTypes;
    QTest::newRow("type 7") << 3 << commands;
    QTest::newRow("type 32") << 4 << commands;
}

void TestChannelStrip::contextMenu()
{
    QFETCH(int, card);
    QFETCH(QStringList, entries);
    Load(QStringLiteral("0 33 34 7 32"));
    QStringList offered;
    // The callback runs while the press below is being handled, so it must be queued first. By the
    // time the press returns, the list of entries is filled.
    m_pPrompts->AnswerMenu(QString(), [&](QMenu &menu) {
        for (QAction *pAction : menu.actions())
            offered << (pAction->isSeparator() ? QStringLiteral("-") : pAction->text());
        // Entry 6 is "Undef", after five commands and the separator. In the short menu value(6)
        // gives null, which means closing it without a choice.
        return menu.actions().value(6);
    });
    Press(m_pStrip.get(), OnCard(card), Qt::NoModifier, Qt::RightButton);
    QCOMPARE(offered, entries);
    QCOMPARE(m_pTab->nSelected, card);
    QCOMPARE(m_pStrip->SelectedIndex(), card);
    QVERIFY(m_pStrip->Cards()[card]->IsSelected());
    QVERIFY(m_pTab->calls.contains(QStringLiteral("UpdateActions")));
}

void TestChannelStrip::pressBesideTheCardsSelectsNothing()
{
    Load(QStringLiteral("7 8"));
    Press(m_pStrip.get(), OnCard(1));
    QVERIFY(m_pStrip->Cards()[1]->IsSelected());
    // No menu question: the script would fail on one.
    Press(m_pStrip.get(), QPoint(6 * kCard, 100), Qt::NoModifier, Qt::RightButton);
    // A press on free space clears the selection in the tab, the strip and the cards; -1 stands
    // for none.
    QCOMPARE(m_pTab->nSelected, -1);
    QCOMPARE(m_pStrip->SelectedIndex(), -1);
    QVERIFY(!m_pStrip->Cards()[0]->IsSelected());
    QVERIFY(!m_pStrip->Cards()[1]->IsSelected());
    // The selected card is painted in (176, 176, 196).
    Press(m_pStrip.get(), OnCard(0));
    const QImage image = m_pStrip->grab().toImage();
    // Pixel (3, 255) is near the card's lower left corner, where its background shows. The same
    // spot on the next card must stay white.
    QCOMPARE(image.pixelColor(3, 255), QColor(176, 176, 196));
    QCOMPARE(image.pixelColor(kCard + 3, 255), QColor(Qt::white));
}

void TestChannelStrip::drags_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("card");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<QString>("end"); // "drop N" on card N, "drop end", "outside", "moved elsewhere"
    QTest::addColumn<QStringList>("expected");
    const QString four = QStringLiteral("7 8 5 13");
    const QStringList unchanged{"7 Dimmer", "8 Gobo wheel", "5 Color wheel", "13 Iris"};
    // Once the first card is out, the strip reads 8, 5, 13. Card 1 is then the colour wheel, the
    // third card before the drag, and the dimmer goes behind it.
    QTest::newRow("move the first card onto the third")
        << four << 0 << false << "drop 1" << QStringList{"8 Gobo wheel", "5 Color wheel", "7 Dimmer", "13 Iris"};
    QTest::newRow("move to the end") << four << 1 << false << "drop end"
                                     << QStringList{"7 Dimmer", "5 Color wheel", "13 Iris", "8 Gobo wheel"};
    QTest::newRow("copy to the end") << four << 1 << true << "drop end" << unchanged + QStringList{"8 Gobo wheel"};
    QTest::newRow("copy onto the first") << four << 2 << true << "drop 0"
                                         << QStringList{"7 Dimmer", "5 Color wheel", "8 Gobo wheel", "5 Color wheel",
                                                        "13 Iris"};
    // Half a pair cannot be duplicated, so Ctrl is ignored and the half moves alone. The halves
    // end up at 3 and 1, still linked to each other.
    QTest::newRow("Ctrl-drag of a coarse half moves it")
        << "7 1+ 13" << 1 << true << "drop end"
        << QStringList{"7 Dimmer", QString::fromUtf8("1 \u00B5 Pan"), "13 Iris", "1 Pan"};
    QTest::newRow("Ctrl-drag of a fine half moves it")
        << "7 1+ 13" << 2 << true << "drop 0"
        << QStringList{"7 Dimmer", QString::fromUtf8("1 \u00B5 Pan"), "1 Pan", "13 Iris"};
    QTest::newRow("move released outside") << four << 2 << false << "outside" << unchanged;
    QTest::newRow("copy released outside") << four << 2 << true << "outside" << unchanged;
    // The drag reports a move although the strip saw no drop. The channel must stay where it was
    // and not be removed as moved away.
    QTest::newRow("move taken by another target") << four << 1 << false << "moved elsewhere" << unchanged;
    QTest::newRow("copy taken by another target") << four << 1 << true << "moved elsewhere" << unchanged;
}

void TestChannelStrip::drags()
{
    QFETCH(QString, layout);
    QFETCH(int, card);
    QFETCH(bool, ctrl);
    QFETCH(QString, end);
    QFETCH(QStringList, expected);
    Load(layout);
    const Qt::KeyboardModifiers keys = ctrl ? Qt::ControlModifier : Qt::NoModifier;
    CProfileChannel *pDragged = m_pProfile->modes[0][card];
    if (end.startsWith(QStringLiteral("drop"))) {
        // Card positions as they are while the dragged card is out.
        const QString where = end.mid(5);
        // This runs inside the drag, from within the first MoveHeld() call, so the drop is handled
        // while the strip is still waiting for the drag's result.
        m_pPrompts->AnswerDrag(
            QStringLiteral("image/gd-channel"), [this, where, keys](QDrag &drag, Qt::DropActions, Qt::DropAction) {
                const QPoint pt =
                    where == QStringLiteral("end") ? QPoint(m_pStrip->width() - 10, 100) : OnCard(where.toInt());
                return DropHere(m_pStrip.get(), pt, drag.mimeData(), keys);
            });
    } else if (end == QStringLiteral("outside")) {
        m_pPrompts->AnswerDrag(QString(), [](QDrag &, Qt::DropActions, Qt::DropAction) { return Qt::IgnoreAction; });
    } else {
        m_pPrompts->AnswerDrag(QString(), [](QDrag &, Qt::DropActions, Qt::DropAction) { return Qt::MoveAction; });
    }
    // The drag needs a press on the card and then a move with the button held. The 30 pixels take
    // the pointer well away from the press point.
    Press(m_pStrip.get(), OnCard(card), keys);
    MoveHeld(m_pStrip.get(), OnCard(card) + QPoint(30, 0), keys);
    // One press starts one drag.
    MoveHeld(m_pStrip.get(), OnCard(card) + QPoint(60, 0), keys);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(Channels(m_pProfile.get()), expected);
    // The dragged record itself must still be in the list: a move shifts the same object, and a
    // copy leaves the original in place.
    QVERIFY(m_pProfile->modes[0].contains(pDragged));
    CheckConsistent();
    for (CProfileChannelCtrl *pCard : m_pStrip->Cards())
        QVERIFY(pCard->isVisible());
    // The second move must not have opened another drag, so the script was asked a single
    // question.
    QCOMPARE(m_pPrompts->Questions().size(), 1);
}

// A card ignores its buttons for its first 500 ms: at 499 neither click has an effect, and one
// millisecond later both do. The clock is not advanced between the drop and these steps, so the
// new card's age is exact.
void TestChannelStrip::buttonsRightAfterCreationDoNothing()
{
    Load(QStringLiteral("7 8"));
    const std::unique_ptr<CInternalMimeData> pData = TypeData(9);
    QCOMPARE(DropHere(m_pStrip.get(), OnCard(1), pData.get()), Qt::MoveAction);
    CProfileChannelCtrl *pNew = m_pStrip->Cards()[2];
    m_pClock->Advance(499);
    pNew->ParamsButton()->click();
    pNew->RemoveButton()->click();
    QCOMPARE(m_pTab->Count(QStringLiteral("EditChannel")), 0);
    QCOMPARE(m_pProfile->GetNbChannel(), 3);
    m_pClock->Advance(1);
    pNew->ParamsButton()->click();
    QCOMPARE(m_pTab->Count(QStringLiteral("EditChannel")), 1);
    pNew->RemoveButton()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(Channels(m_pProfile.get()), (QStringList{"7 Dimmer", "8 Gobo wheel"}));
}

void TestChannelStrip::colourDimmerParams_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QColor>("min");
    QTest::addColumn<QColor>("max");
    QTest::newRow("accepted") << int(QDialog::Accepted) << QColor(255, 0, 0) << QColor(0, 0, 255);
    // After cancelling, the channel must keep its black to white range, even though the dialog's
    // gradient was changed.
    QTest::newRow("cancelled") << int(QDialog::Rejected) << QColor(0, 0, 0) << QColor(255, 255, 255);
}

void TestChannelStrip::colourDimmerParams()
{
    QFETCH(int, result);
    QFETCH(QColor, min);
    QFETCH(QColor, max);
    Load(QStringLiteral("7 32"));
    QString shownClass;
    // Plays the user inside the modal dialog. The same colours are set in both rows and just the
    // returned result differs, so what is tested is whether the result decides about taking them
    // over.
    m_pPrompts->AnswerExec(QString(), [&](QDialog &dialog) {
        shownClass = QString::fromLatin1(dialog.metaObject()->className());
        CColorDimmerDlg &dimmer = static_cast<CColorDimmerDlg &>(dialog);
        dimmer.GetGradient()->SetColor(0, QColor(255, 0, 0));
        dimmer.GetGradient()->SetColor(1, QColor(0, 0, 255));
        return result;
    });
    m_pStrip->Cards()[1]->ParamsButton()->click();
    QCOMPARE(shownClass, QStringLiteral("CColorDimmerDlg"));
    const CProfileChannel *pChannel = m_pProfile->modes[0][1];
    QCOMPARE(pChannel->colorMin, min);
    QCOMPARE(pChannel->colorMax, max);
    // Type 32 is edited in the strip's own dialog, so the tab's general channel editor must not be
    // asked.
    QCOMPARE(m_pTab->Count(QStringLiteral("EditChannel")), 0);
}

void TestChannelStrip::acceptedEditTakesEveryLink()
{
    // A 16-bit dimmer whose preset targets the colour wheel, and a gobo
    // wheel showing the colour wheel's presets.
    CProfileBuilder builder;
    // The positions are 0 and 1 for the dimmer and its fine half, 2 for the colour wheel and 3 for
    // the gobo wheel that uses the presets of 2.
    builder.Channel(7).Fine().Preset(4, 0, 255).Channel(5).Preset(1, 0, 127).Channel(8).UsesPresetsOf(2, {{0, 127}});
    m_pProfile = builder.Build();
    CChannelList &mode = m_pProfile->modes[0];
    mode[0]->presets.first()->nTarget = 2;
    // The target was set as an index, and LinkChannels() turns it into the pointer checked at the
    // end. It has to run before the strip loads the profile.
    m_pProfile->LinkChannels();
    m_pTab->pEdited = m_pProfile.get();
    m_pStrip->LoadChannels();
    ShowStrip();
    m_pClock->Advance(1000);
    // Stands in for an accepted edit by returning a new record, which the profile takes over in
    // place of the old one.
    m_pTab->editChannel = [](const CProfileChannel &channel) {
        CProfileChannel *pCopy = new CProfileChannel(channel);
        pCopy->strName = QStringLiteral("Edited");
        return pCopy;
    };
    // Card 0 has a partner and a preset with outgoing links; card 2 is what other channels point
    // to. Replacing both covers links in each direction.
    for (int nCard : {0, 2}) {
        CProfileChannel *pOld = mode[nCard];
        m_pStrip->Cards()[nCard]->ParamsButton()->click();
        CProfileChannel *pNew = mode[nCard];
        // Compare the old pointer by address alone, since its record is gone after the exchange.
        // The copy was made while the old record existed, so the addresses must differ.
        QVERIFY(pNew != pOld);
        QCOMPARE(pNew->strName, QStringLiteral("Edited"));
        QCOMPARE(m_pStrip->Cards()[nCard]->Channel(), pNew);
        QCOMPARE(m_pStrip->Cards()[nCard]->NameEdit()->text(), QStringLiteral("Edited"));
    }
    QCOMPARE(mode[0]->pPartner, mode[1]);
    QCOMPARE(mode[1]->pPartner, mode[0]);
    QCOMPARE(mode[0]->presets.first()->pFineChannel, mode[1]);
    QCOMPARE(mode[0]->presets.first()->pTargetChannel, mode[2]);
    QCOMPARE(mode[3]->pPresetSource, mode[2]);
    QCOMPARE(mode[2]->pPresetSource, mode[3]);
    CheckConsistent();
    // Reading through every link touches no freed record (ASan).
    QVERIFY(!DumpProfile(*m_pProfile).isEmpty());
}

void TestChannelStrip::cancelledEditChangesNothing()
{
    Load(QStringLiteral("7 8"));
    CProfileChannel *pOld = m_pProfile->modes[0][1];
    // No edit callback is set, so the tab returns no new record, as after a cancelled dialog. The
    // record must stay the same object.
    m_pStrip->Cards()[1]->ParamsButton()->click();
    QCOMPARE(m_pTab->Count(QStringLiteral("EditChannel")), 1);
    QCOMPARE(m_pProfile->modes[0][1], pOld);
    QCOMPARE(m_pStrip->Cards()[1]->Channel(), pOld);
}

void TestChannelStrip::renaming()
{
    Load(QStringLiteral("7 8"));
    QLineEdit *pEdit = m_pStrip->Cards()[1]->NameEdit();
    QCOMPARE(pEdit->text(), QStringLiteral("Gobo wheel"));
    pEdit->setText(QStringLiteral("Gobos"));
    // setText() does not emit editingFinished(), which the strip waits for before it stores the
    // name, so the signal is sent by hand.
    emit pEdit->editingFinished();
    QCOMPARE(m_pProfile->modes[0][1]->strName, QStringLiteral("Gobos"));
}

// A profile in use must be copied before the first change. The fixture still owns the old one,
// which allows checking that it kept its five plain channels while the copy got the pair.
void TestChannelStrip::forkOnSixteenBits()
{
    Load(QStringLiteral("7 8 16 9 13"));
    CProfile *pOld = m_pProfile.get();
    const QStringList before = Channels(pOld);
    m_pTab->bInUse = true;
    m_pStrip->Cards()[2]->SixteenBitsBox()->click();
    QCOMPARE(m_pTab->Count(QStringLiteral("ForkProfileIfInUse")), 1);
    CProfile *pNew = m_pTab->pEdited;
    QVERIFY(pNew != pOld);
    QCOMPARE(Channels(pOld), before);
    QVERIFY(!pOld->modes[0][2]->Is16Bit());
    QCOMPARE(pNew->GetNbChannel(), 6);
    QVERIFY(pNew->modes[0][2]->bMsb);
    QCOMPARE(pNew->modes[0][3]->strName, QString::fromUtf8("\u00B5 Focus"));
    CheckConsistent();
    // The cards have to move to the copy's records; one left on an old record would edit the
    // profile that is in use.
    for (CProfileChannelCtrl *pCard : m_pStrip->Cards())
        QVERIFY(pNew->modes[0].contains(pCard->Channel()));
}

void TestChannelStrip::forkOnCopyDrop()
{
    Load(QStringLiteral("7 8 5"));
    CProfile *pOld = m_pProfile.get();
    m_pTab->bInUse = true;
    // The drop happens inside the drag, so the profile is exchanged while the drag of a card from
    // the old one is still running.
    m_pPrompts->AnswerDrag(QString(), [&](QDrag &drag, Qt::DropActions, Qt::DropAction) {
        return DropHere(m_pStrip.get(), QPoint(m_pStrip->width() - 10, 100), drag.mimeData(), Qt::ControlModifier);
    });
    Press(m_pStrip.get(), OnCard(1), Qt::ControlModifier);
    MoveHeld(m_pStrip.get(), OnCard(1) + QPoint(20, 0), Qt::ControlModifier);
    QCOMPARE(m_pTab->Count(QStringLiteral("ForkProfileIfInUse")), 1);
    CProfile *pNew = m_pTab->pEdited;
    QVERIFY(pNew != pOld);
    // The copied channel goes into the new profile alone: the old one keeps three channels, the
    // new one has four.
    QCOMPARE(pOld->GetNbChannel(), 3);
    QCOMPARE(Channels(pNew), (QStringList{"7 Dimmer", "8 Gobo wheel", "5 Color wheel", "8 Gobo wheel"}));
    CheckConsistent();
}

void TestChannelStrip::removeForksToo()
{
    Load(QStringLiteral("7 1+ 13"));
    CProfile *pOld = m_pProfile.get();
    m_pTab->bInUse = true;
    m_pStrip->Cards()[1]->RemoveButton()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Removing the coarse half takes the fine one along, and the tab is asked twice on the way.
    // Both removals must end up in the same new profile, while the old one keeps its four
    // channels.
    QCOMPARE(m_pTab->Count(QStringLiteral("ForkProfileIfInUse")), 2);
    QCOMPARE(pOld->GetNbChannel(), 4);
    QCOMPARE(Channels(m_pTab->pEdited), (QStringList{"7 Dimmer", "13 Iris"}));
    CheckConsistent();
}

// Supplies main() with the application object that widgets need. The moc file has to be included
// at the end because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(TestChannelStrip)
#include "tst_channelstrip.moc"
