#include <QtTest>

#include <QCheckBox>
#include <QDrag>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

#include "app/widgets/internalmimedata.h"
#include "fakepresetlisthost.h"
#include "fixture_ui/presetpalettes.h"
#include "fixture_ui/profilepresetswnd.h"
#include "model/profile/preset.h"
#include "model/profile/profilechannel.h"
#include "model/tradtable.h"
#include "scriptedprompts.h"
#include "testclock.h"

// The channel preset list on a fake dialog: presets added, dropped, dragged,
// removed and edited as a user does, read back from the channel's presets,
// the rows' edits and the pixels of the rows.

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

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

QString Ranges(const CProfileChannel &channel)
{
    QStringList list;
    for (const CPreset *p : channel.presets)
        list << QStringLiteral("%1:%2-%3").arg(p->strName).arg(p->ucDmxStart).arg(p->ucDmxEnd);
    return list.join(QLatin1Char(' '));
}

QPoint Inside(const CProfilePresetCtrl *pRow)
{
    return pRow->geometry().center();
}

} // namespace

class TestPresetList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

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
    void paletteDrop();
    void swatchPixels();

private:
    void Build(QList<CPreset *> presets);
    CProfilePresetCtrl *Row(int n) const { return m_pList->Rows().at(n); }

    std::unique_ptr<CScriptedPrompts> m_pPrompts;
    std::unique_ptr<CTestClock> m_pClock;
    std::unique_ptr<CProfileChannel> m_pChannel;
    CFakePresetListHost m_host;
    std::unique_ptr<CProfilePresetsWnd> m_pList;
};

void TestPresetList::initTestCase()
{
    SetTradFolder(QLatin1String(kTradResourceFolder));
    SetLanguage(0);
}

void TestPresetList::init()
{
    m_pPrompts = std::make_unique<CScriptedPrompts>();
    m_pClock = std::make_unique<CTestClock>();
    SetProcessIoClock(m_pClock.get());
    m_pChannel = std::make_unique<CProfileChannel>();
    m_host.scrolls.clear();
}

void TestPresetList::cleanup()
{
    m_pList.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_pChannel->DeletePresets();
    m_pChannel.reset();
    SetProcessIoClock(nullptr);
    QCOMPARE(m_pPrompts->UnusedAnswers(), 0);
    m_pPrompts.reset();
}

void TestPresetList::Build(QList<CPreset *> presets)
{
    for (int i = 0; i < presets.size(); ++i)
        presets[i]->strName = QString(QChar('A' + i));
    m_pChannel->presets = presets;
    m_pList = std::make_unique<CProfilePresetsWnd>(m_pChannel.get(), &m_host);
    m_pList->resize(400, 70 * std::max<int>(1, int(presets.size()) + 2));
    m_pList->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pList.get()));
}

void TestPresetList::defaultFlagOnAdd()
{
    Build({NewPreset(0, 0, 99)});
    m_pList->AddPreset(-1, 17, QStringLiteral("Lamp on"), QString(), 0, 0, 0, QPixmap());
    QVERIFY(!m_pChannel->presets.last()->bDefaultPreset);
    QVERIFY(!Row(1)->DefaultBox()->isEnabled());
    m_pList->AddPreset(-1, 4, QStringLiteral("Dimmer"), QString(), 0, 0, 0, QPixmap());
    QVERIFY(m_pChannel->presets.last()->bDefaultPreset);
    QVERIFY(Row(2)->DefaultBox()->isChecked());
    // A second dimmer leaves the first one the default.
    m_pList->AddPreset(-1, 4, QStringLiteral("Dimmer 2"), QString(), 0, 0, 0, QPixmap());
    QVERIFY(!m_pChannel->presets.last()->bDefaultPreset);
    QCOMPARE(m_pChannel->GetDefaultPreset(), m_pChannel->presets[2]);
}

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

void TestPresetList::halfColourBetweenNeighbours()
{
    Build({NewPreset(1, 0, 99, kRed), NewPreset(1, 150, 255, kBlue)});
    m_pList->AddPreset(1, 2, QStringLiteral("Half"), QString(), 1, QColor(Qt::white).rgb(), QColor(Qt::white).rgb(),
                       QPixmap());
    QCOMPARE(Ranges(*m_pChannel), QStringLiteral("A:0-99 Half:100-149 B:150-255"));
    QCoreApplication::processEvents();
    const QImage image = Row(1)->grab().toImage();
    const int y = Row(1)->height() / 2;
    QCOMPARE(image.pixelColor(15, y), kRed);
    QCOMPARE(image.pixelColor(45, y), kBlue);
}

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
    m_pList->UpdatePreset(3, 2, QString(), QString(), 1, green, yellow, QPixmap());
    m_pList->UpdatePreset(-1, 2, QString(), QString(), 1, green, yellow, QPixmap());
    QCOMPARE(m_pChannel->presets.size(), 3);
}

void TestPresetList::copyDragOntoList()
{
    CPreset *pDimmer = NewPreset(4, 0, 99);
    pDimmer->bDefaultPreset = true;
    Build({pDimmer, NewPreset(0, 100, 255)});
    m_pPrompts->AnswerDrag(QString(), [this](QDrag &drag, Qt::DropActions supported, Qt::DropAction) {
        return CScriptedPrompts::DeliverDrop(m_pList.get(), Inside(Row(1)), drag.mimeData(), supported,
                                             Qt::MoveAction);
    });
    m_pList->StartDrag(0, true);
    QCOMPARE(Ranges(*m_pChannel), QStringLiteral("A:0-99 B:100-177 A:178-255"));
    QVERIFY(m_pChannel->presets[0]->bDefaultPreset);
    QVERIFY(!m_pChannel->presets[2]->bDefaultPreset);
    QCOMPARE(m_pList->Rows().size(), 3);
    QVERIFY(Row(2)->isVisible());
}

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
    QTest::newRow("no room where it was dropped") << int(Qt::MoveAction) << true;
}

void TestPresetList::moveEndedElsewhereComesBack()
{
    QFETCH(int, result);
    QFETCH(bool, dropHere);
    Build({NewPreset(0, 0, 0), NewPreset(0, 1, 1), NewPreset(0, 2, 255)});
    if (dropHere)
        m_pPrompts->AnswerMessage(QStringLiteral("Error"), QMessageBox::Ok);
    qsizetype nDuring = 0;
    m_pPrompts->AnswerDrag(QString(), [&](QDrag &drag, Qt::DropActions supported, Qt::DropAction) {
        nDuring = m_pChannel->presets.size();
        if (dropHere) {
            m_pList->layout()->activate();
            CScriptedPrompts::DeliverDrop(m_pList.get(), Inside(Row(0)), drag.mimeData(), supported,
                                          Qt::MoveAction);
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

void TestPresetList::moveOntoList()
{
    Build({NewPreset(0, 0, 99), NewPreset(0, 100, 199), NewPreset(0, 200, 255)});
    m_pPrompts->AnswerDrag(QString(), [this](QDrag &drag, Qt::DropActions supported, Qt::DropAction) {
        // Below the first row: the moved preset goes to the bottom.
        const QPoint below(10, Row(0)->geometry().bottom() + 2);
        return CScriptedPrompts::DeliverDrop(m_pList.get(), below, drag.mimeData(), supported, Qt::MoveAction);
    });
    m_pList->StartDrag(2, false);
    QCOMPARE(Ranges(*m_pChannel), QStringLiteral("C:0-48 A:49-99 B:100-199"));
    QCOMPARE(m_pList->Rows().size(), 3);
    QCOMPARE(Row(0)->Preset()->strName, QStringLiteral("C"));
}

void TestPresetList::removeGuard()
{
    Build({NewPreset(0, 0, 99), NewPreset(0, 100, 255)});
    QTest::mousePress(Row(1)->RemoveButton(), Qt::LeftButton);
    QTest::mouseRelease(Row(1)->RemoveButton(), Qt::LeftButton);
    QCOMPARE(m_pChannel->presets.size(), 2);
    m_pClock->Advance(CProfilePresetCtrl::kRemoveGuardMs);
    QTest::mousePress(Row(1)->RemoveButton(), Qt::LeftButton);
    QCOMPARE(Ranges(*m_pChannel), QStringLiteral("A:0-99"));
    QCOMPARE(m_pList->Rows().size(), 1);
}

void TestPresetList::selChangedCarriesNewPosition()
{
    Build({NewPreset(0, 0, 99), NewPreset(0, 150, 255)});
    QSignalSpy spy(m_pList.get(), &CProfilePresetsWnd::selChanged);
    m_pList->AddPreset(1, 0, QStringLiteral("Gap"), QString(), 0, 0, 0, QPixmap());
    m_pList->AddPreset(-1, 0, QStringLiteral("Top"), QString(), 0, 0, 0, QPixmap());
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy[0][0].toInt(), 1);
    QCOMPARE(spy[1][0].toInt(), 3);
    QCOMPARE(Ranges(*m_pChannel), QStringLiteral("A:0-99 Gap:100-149 B:150-202 Top:203-255"));
    QVERIFY(Row(3)->IsSelected());
    QVERIFY(!Row(1)->IsSelected());

    // No room: the box comes up and nothing changes.
    m_pPrompts->AnswerMessage(QStringLiteral("Error"), QMessageBox::Ok);
    CPreset *pFull = m_pChannel->presets[0];
    pFull->ucDmxEnd = 99;
    m_pList->Rules().TypeEnd(3, 255);
    m_pList->Rules().TypeStart(3, 255);
    m_pList->Rules().SetSpan(-1);
    m_pList->AddPreset(-1, 0, QStringLiteral("None"), QString(), 0, 0, 0, QPixmap());
    QCOMPARE(spy.size(), 2);
    QCOMPARE(m_pList->Rows().size(), 4);
    QCOMPARE(m_pPrompts->Questions().last().strText, QStringLiteral("Cannot insert preset"));
}

void TestPresetList::typedStartPushesRowBelow()
{
    Build({NewPreset(0, 0, 99), NewPreset(0, 100, 255)});
    Row(1)->StartEdit()->setText(QStringLiteral("98"));
    emit Row(1)->StartEdit()->editingFinished();
    QCOMPARE(Row(0)->EndEdit()->text(), QStringLiteral("97"));
    QCOMPARE(Row(1)->DefaultEdit()->text(), QStringLiteral("176"));
    Row(1)->DefaultEdit()->setText(QStringLiteral("5"));
    emit Row(1)->DefaultEdit()->editingFinished();
    QCOMPARE(Row(1)->DefaultEdit()->text(), QStringLiteral("98"));
    QCOMPARE(m_pChannel->presets[1]->ucDmxDefault, 98);
    Row(0)->NameEdit()->setText(QStringLiteral("Open"));
    emit Row(0)->NameEdit()->editingFinished();
    QCOMPARE(m_pChannel->presets[0]->strName, QStringLiteral("Open"));
}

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
        return CScriptedPrompts::DeliverDrop(m_pList.get(), Inside(Row(0)), drag.mimeData(), supported,
                                             Qt::MoveAction);
    });
    auto *pDragData = new CInternalMimeData(kPresetDragFormat);
    pDragData->SetBytes(data.Bytes());
    QDrag drag(this);
    drag.setMimeData(pDragData);
    Prompts()->Drag(drag, Qt::MoveAction, Qt::MoveAction);
    QCOMPARE(Ranges(*m_pChannel), QStringLiteral("A:0-99 Star:100-176 B:177-255"));
    QCOMPARE(m_pChannel->presets[1]->strIcon, QStringLiteral("System/Gobos/Star.png"));
    QCOMPARE(m_host.scrolls, QList<int>{1});
}

void TestPresetList::swatchPixels()
{
    Build({NewPreset(1, 0, 99, kRed), NewPreset(2, 100, 255, QColor(0, 255, 0))});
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

QTEST_MAIN(TestPresetList)
#include "tst_presetlist.moc"
