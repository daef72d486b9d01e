/*
 * Checks that dragged ids are accepted only while their own drag is running, and only in the
 * expected format. Scripted prompts take the place of the real drag loop: a drag started through
 * Prompts() calls the prepared answer, which either inspects the data or delivers a drop to a
 * widget. The answer must therefore be set before the drag starts. Both tests try the same data
 * again after the drag, when it must be refused.
 */
#include <QDrag>
#include <QDropEvent>
#include <QTest>
#include <QWidget>

#include "widgets/internalmimedata.h"
#include "scriptedprompts.h"

namespace {

const QString kFormat = QStringLiteral("image/gd-fixtid");

// A drop target as the windows build them: it takes ids only through Accept.
class CDropSpot : public QWidget
{
public:
    CDropSpot()
    {
        setAcceptDrops(true);
        resize(40, 40);
    }

    // One list of ids per accepted drop, so a refused drop leaves the count unchanged.
    QList<QList<int>> m_drops;

protected:
    void dragEnterEvent(QDragEnterEvent *pEvent) override { Offer(pEvent); }
    void dragMoveEvent(QDragMoveEvent *pEvent) override { Offer(pEvent); }
    void dropEvent(QDropEvent *pEvent) override
    {
        // Accept returns null for data it refuses, so the ids are read only from data that passed.
        if (const CInternalMimeData *pData = CInternalMimeData::Accept(pEvent->mimeData(), kFormat)) {
            m_drops.append(pData->Ids());
            pEvent->acceptProposedAction();
        } else {
            pEvent->ignore();
        }
    }

private:
    // Takes the base class QDropEvent, from which both the enter and the move event derive, so the
    // two share one rule.
    static void Offer(QDropEvent *pEvent)
    {
        if (CInternalMimeData::Accept(pEvent->mimeData(), kFormat))
            pEvent->acceptProposedAction();
        else
            pEvent->ignore();
    }
};

enum class ECandidate
{
    DraggedData,
    PlainSameFormat,
    OursOtherFormat,
    OtherOfOurs,
    Null
};

} // namespace

Q_DECLARE_METATYPE(ECandidate)

class TestInternalMimeData : public QObject
{
    Q_OBJECT

private slots:
    void accept_data();
    void accept();
    void syntheticDropDuringDragOnly();
};

void TestInternalMimeData::accept_data()
{
    QTest::addColumn<ECandidate>("candidate");
    QTest::addColumn<bool>("afterDrag");
    QTest::addColumn<bool>("taken");
    QTest::newRow("our data during its drag") << ECandidate::DraggedData << false << true;
    QTest::newRow("the same data after the drag") << ECandidate::DraggedData << true << false;
    QTest::newRow("another program's data, same format") << ECandidate::PlainSameFormat << false << false;
    QTest::newRow("our data of another format") << ECandidate::OursOtherFormat << false << false;
    QTest::newRow("our data, not the running drag's") << ECandidate::OtherOfOurs << false << false;
    QTest::newRow("null") << ECandidate::Null << false << false;
}

void TestInternalMimeData::accept()
{
    QFETCH(ECandidate, candidate);
    QFETCH(bool, afterDrag);
    QFETCH(bool, taken);
    CScriptedPrompts prompts;
    QObject owner;
    QDrag *pDrag = new QDrag(&owner);
    // For the wrong-format row the dragged object itself gets the other format, so the format is
    // the only thing that can get it refused.
    CInternalMimeData *pDragged =
        new CInternalMimeData(candidate == ECandidate::OursOtherFormat ? QStringLiteral("image/gd-scene") : kFormat);
    // The drag takes ownership of the data and is itself a child of owner, so both live until the
    // test ends and can be offered again after the drag.
    pDrag->setMimeData(pDragged);
    QMimeData plain;
    // Has the right format and some bytes, but is a plain QMimeData, so a check of the format
    // alone would wrongly take it.
    plain.setData(kFormat, QByteArray("\x01\x00\x00\x00", 4));
    // Right class and right format, but not attached to any drag.
    CInternalMimeData otherOfOurs(kFormat);
    const QMimeData *pCandidate = nullptr;
    switch (candidate) {
    case ECandidate::DraggedData:
    case ECandidate::OursOtherFormat:
        pCandidate = pDragged;
        break;
    case ECandidate::PlainSameFormat:
        pCandidate = &plain;
        break;
    case ECandidate::OtherOfOurs:
        pCandidate = &otherOfOurs;
        break;
    case ECandidate::Null:
        break;
    }
    const CInternalMimeData *pAccepted = nullptr;
    // Runs while the drag is in progress, which makes this the only place where Accept may
    // succeed.
    prompts.AnswerDrag(QString(), [&](QDrag &, Qt::DropActions, Qt::DropAction) {
        if (!afterDrag)
            pAccepted = CInternalMimeData::Accept(pCandidate, kFormat);
        return Qt::CopyAction;
    });
    Prompts()->Drag(*pDrag, Qt::CopyAction, Qt::CopyAction);
    if (afterDrag)
        pAccepted = CInternalMimeData::Accept(pCandidate, kFormat);
    QCOMPARE(pAccepted != nullptr, taken);
    if (taken)
        QCOMPARE(pAccepted, pDragged);
}

void TestInternalMimeData::syntheticDropDuringDragOnly()
{
    CScriptedPrompts prompts;
    CDropSpot spot;
    QDrag *pDrag = new QDrag(&spot);
    CInternalMimeData *pData = new CInternalMimeData(kFormat);
    pData->SetIds({3, 5, 8});
    pDrag->setMimeData(pData);
    prompts.AnswerDrop(kFormat, &spot, QPoint(20, 20));
    // The spot accepts the proposed action, so the drag reports the move although copying was
    // allowed too.
    QCOMPARE(Prompts()->Drag(*pDrag, Qt::CopyAction | Qt::MoveAction, Qt::MoveAction), Qt::MoveAction);
    QCOMPARE(spot.m_drops, QList<QList<int>>({{3, 5, 8}}));
    // The very same drop, replayed once the drag is over, is refused.
    QCOMPARE(
        CScriptedPrompts::DeliverDrop(&spot, QPoint(20, 20), pData, Qt::CopyAction | Qt::MoveAction, Qt::MoveAction),
        Qt::IgnoreAction);
    // Still the one drop made during the drag; the replay added nothing.
    QCOMPARE(spot.m_drops.size(), 1);
}

QTEST_MAIN(TestInternalMimeData)
#include "tst_internalmimedata.moc"
