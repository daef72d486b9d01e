/*
 * Checks the channel palette alone and then together with a channel strip. The first tests read
 * the item data, the pictures and the drag bytes, and try the readers on missing or cut input. The
 * last one runs a whole drag: the palette's startDrag reaches a scripted answer, which drops the
 * mime data on a strip standing on a CFakeProfileTab, and the profile's channels show the result.
 */
#include <QtTest>

#include <QDrag>

#include <memory>

#include "widgets/internalmimedata.h"
#include "fakeprofiletab.h"
#include "fixture_ui/channelslist.h"
#include "fixture_ui/dragformats.h"
#include "fixture_ui/profilechannelswnd.h"
#include "model/profile/profile.h"
#include "profilebuilder.h"
#include "scriptedprompts.h"
#include "uievents.h"

// The palette of channel types: its fixed items, the bytes its drags carry
// and what the channel strip makes of a drop that came from it.

namespace {

bool SameImage(const QImage &a, const QImage &b)
{
    // Both sides are brought to one pixel format, since QImage's comparison also looks at the
    // format. The null check keeps two missing pictures from passing as equal.
    return !a.isNull() && a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

// The view starts a drag from its own mouse handling; the test starts it
// where the view would.
class CPaletteProbe : public CChannelsList
{
public:
    using CChannelsList::startDrag;
};

} // namespace

class TestChannelPalette : public QObject
{
    Q_OBJECT

private slots:
    // Run around each test and each data row, so none of them sees another's selection or queued
    // answers.
    void init();
    void cleanup();

    void itemsInOrder();
    void groupItemsTakeTheirOwnPictures_data();
    void groupItemsTakeTheirOwnPictures();
    void rgbPayloadBytes();
    void currentChannelWithoutItemLeavesOutputs();
    void dragClearsSelectionAndDropsOnTheStrip();

private:
    std::unique_ptr<CScriptedPrompts> m_pPrompts;
    std::unique_ptr<CPaletteProbe> m_pList;
};

void TestChannelPalette::init()
{
    m_pPrompts = std::make_unique<CScriptedPrompts>();
    m_pList = std::make_unique<CPaletteProbe>();
}

void TestChannelPalette::cleanup()
{
    // The list goes first and pending deleteLater() calls are carried out by hand, as no event
    // loop runs here. The prompts are dropped last, after the check that each queued answer was
    // used.
    m_pList.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(m_pPrompts->UnusedAnswers(), 0);
    m_pPrompts.reset();
}

void TestChannelPalette::itemsInOrder()
{
    // The type of each row from the top: row 0 is 7 (Dimmer), row 7 is 1 (Pan / Tilt) and row 21
    // is 0 (Undef). The other tests pick items by these row numbers.
    const QList<int> types = {7, 15, 25, 31, 28, 32, 18, 1, 13, 16, 14, 8, 12, 9, 10, 11, 5, 6, 19, 20, 21, 0};
    QCOMPARE(m_pList->count(), 22);
    QCOMPARE(m_pList->item(0)->text(), QStringLiteral("Dimmer"));
    QCOMPARE(m_pList->item(21)->text(), QStringLiteral("Undef"));
    QCOMPARE(m_pList->item(7)->toolTip(), QStringLiteral("Pan / Tilt"));
    for (int i = 0; i < m_pList->count(); ++i) {
        const QListWidgetItem *pItem = m_pList->item(i);
        QCOMPARE(pItem->data(CChannelsList::kTypeRole).toInt(), types[i]);
        QCOMPARE(pItem->toolTip(), pItem->text());
        // Every item shows a picture of ours: a missing resource would
        // drag a null picture.
        QVERIFY2(!pItem->data(CChannelsList::kPictureRole).value<QPixmap>().isNull(), qPrintable(pItem->text()));
        // Compared as a whole, so an item that could also be edited or dropped on would fail.
        QCOMPARE(pItem->flags(), Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled);
    }
}

void TestChannelPalette::groupItemsTakeTheirOwnPictures_data()
{
    QTest::addColumn<int>("nRow");
    QTest::addColumn<QString>("strText");
    QTest::addColumn<QString>("strPicture");
    QTest::newRow("rgb") << 2 << "RGB"
                         << ":/GDProject/Images/Channels/RGB.png";
    QTest::newRow("rgbw") << 3 << "RGBW"
                          << ":/GDProject/Images/Channels/RGBW.png";
    QTest::newRow("cmy") << 4 << "CMY"
                         << ":/GDProject/Images/Channels/CMY.png";
    QTest::newRow("pan tilt") << 7 << "Pan / Tilt"
                              << ":/GDProject/Images/Channels/XY.png";
    QTest::newRow("plain dimmer") << 0 << "Dimmer"
                                  << ":/GDProject/Images/Channels/Dimmer.png";
}

void TestChannelPalette::groupItemsTakeTheirOwnPictures()
{
    QFETCH(int, nRow);
    QFETCH(QString, strText);
    QFETCH(QString, strPicture);
    const QListWidgetItem *pItem = m_pList->item(nRow);
    QCOMPARE(pItem->text(), strText);
    QVERIFY(SameImage(pItem->data(CChannelsList::kPictureRole).value<QPixmap>().toImage(), QImage(strPicture)));
}

void TestChannelPalette::rgbPayloadBytes()
{
    const QByteArray bytes = CChannelsList::DragBytes(m_pList->item(2));
    // QDataStream writes a non-null pixmap as a 32-bit 1 followed by a PNG image, whose signature
    // starts with 89504E47. The type follows the picture as a big-endian 32-bit number: 25 is
    // 0x19.
    QCOMPARE(bytes.left(8), QByteArray::fromHex("0000000189504E47"));
    QCOMPARE(bytes.right(4), QByteArray::fromHex("00000019"));
    QPixmap pixmap;
    int nType = -1;
    QVERIFY(ReadChannelDrag(bytes, pixmap, nType));
    QCOMPARE(nType, 25);
    QVERIFY(SameImage(pixmap.toImage(), QImage(QStringLiteral(":/GDProject/Images/Channels/RGB.png"))));
    // A truncated payload is refused and leaves the outputs alone.
    QPixmap untouched;
    nType = 99;
    // Cutting 2 bytes leaves the picture whole and only half of the type. The reader must
    // therefore hold back the pixmap until the type has been read as well.
    QVERIFY(!ReadChannelDrag(bytes.left(bytes.size() - 2), untouched, nType));
    QCOMPARE(nType, 99);
    QVERIFY(untouched.isNull());
}

void TestChannelPalette::currentChannelWithoutItemLeavesOutputs()
{
    // A real 3 x 3 pixmap and the number 77 serve as marks: any write to the outputs would show.
    QPixmap pixmap(3, 3);
    int nType = 77;
    QVERIFY(!m_pList->currentItem());
    QVERIFY(!m_pList->GetCurrentChannel(pixmap, nType));
    QCOMPARE(nType, 77);
    QCOMPARE(pixmap.size(), QSize(3, 3));

    // Row 11 is the twelfth entry of the order checked above, type 8.
    m_pList->setCurrentRow(11);
    QVERIFY(m_pList->GetCurrentChannel(pixmap, nType));
    QCOMPARE(nType, 8);
    QVERIFY(SameImage(pixmap.toImage(), QImage(QStringLiteral(":/GDProject/Images/Channels/GoboWheel.png"))));
}

void TestChannelPalette::dragClearsSelectionAndDropsOnTheStrip()
{
    CFakeProfileTab tab;
    std::unique_ptr<CProfile> pProfile = CProfileBuilder::FromLayout(QStringLiteral("7"), false);
    tab.pEdited = pProfile.get();
    // Declared after the tab and the profile, so it is destroyed before both.
    CProfileChannelsWnd strip(&tab);
    // The strip is never shown, so it gets its size here; the drop point below depends on it.
    strip.resize(800, 300);
    strip.LoadChannels();

    m_pList->resize(600, 200);
    m_pList->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pList.get()));
    // Clicked one item, then dragging another.
    m_pList->setCurrentRow(0);
    m_pList->setCurrentRow(2);
    QVERIFY(!m_pList->selectedItems().isEmpty());
    bool bSelectionEmpty = false;
    m_pPrompts->AnswerDrag(QStringLiteral("image/gd-channel"),
                           [&](QDrag &drag, Qt::DropActions supported, Qt::DropAction) {
                               // Read while the drag is running, as the selection must already be
                               // empty by then.
                               bSelectionEmpty = m_pList->selectedItems().isEmpty();
                               // On failure QCOMPARE returns without a value, which this callback
                               // can't do as it has to return a drop action. The inner lambda
                               // takes that return, and the drop still goes ahead.
                               [&] { QCOMPARE(supported, Qt::DropActions(Qt::MoveAction)); }();
                               // At x = 800 - 10 = 790, past the only channel, so the drop adds at
                               // the end.
                               return DropHere(&strip, QPoint(strip.width() - 10, 100), drag.mimeData());
                           });
    m_pList->startDrag(Qt::MoveAction);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY(bSelectionEmpty);
    QPixmap pixmap;
    int nType = -1;
    // Clearing the selection leaves the current item in place, so the palette still names the
    // dragged type.
    QVERIFY(m_pList->GetCurrentChannel(pixmap, nType));
    QCOMPARE(nType, 25);
    QStringList types;
    for (const CProfileChannel *pChannel : pProfile->modes[0])
        types << QString::number(pChannel->nType);
    // One RGB item became three channels, 25, 26 and 27, behind the dimmer that was there.
    QCOMPARE(types, QStringList({"7", "25", "26", "27"}));
    // Beams are assigned once for the whole group, not once per added channel.
    QCOMPARE(tab.Count(QStringLiteral("AutoAssignBeams")), 1);
}

QTEST_MAIN(TestChannelPalette)
#include "tst_channelpalette.moc"
