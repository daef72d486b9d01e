/*
 * Sets up a scene table and carries scenes between it and its sibling by drag and drop. The drag
 * source number held by the owner ties the two together: StartSceneDrag sets it for the length of
 * the drag, and TakesDrop accepts only the number of the other table. The scene moved is always
 * the owner's current one; the dragged data is checked only for its format.
 */
#include "standalone/satablewnd.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <algorithm>

#include "widgets/internalmimedata.h"
#include "widgets/iprompts.h"
#include "model/show/scene.h"
#include "model/tradtable.h"
#include "standalone/sabuttons.h"
#include "standalone/standalonewnd.h"

CSaTableWnd::CSaTableWnd(int nKind, CStandAloneWnd *pOwner, QWidget *pParent)
    : QTableWidget(pParent)
    , m_nKind(nKind)
    , m_pOwner(pOwner)
{
    setColumnCount(3);
    setAlternatingRowColors(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    horizontalHeader()->setHighlightSections(false);
    // The name takes what the duration and the properties leave it.
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setDefaultSectionSize(100);
    horizontalHeader()->setMinimumSectionSize(20);
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    setColumnWidth(2, kPropertiesWidth);
    // The labels are set for existing columns only, so this has to follow setColumnCount.
    Retranslate();
}

void CSaTableWnd::Retranslate()
{
    const QStringList labels = {GetTradString(kTextName), GetTradString(37), GetTradString(kTextProperties)};
    setHorizontalHeaderLabels(labels);
    // The longest duration a scene shows; a name at least a short word.
    const QFontMetrics metrics = fontMetrics();
    const QFontMetrics header(horizontalHeader()->font());
    const int nDuration = metrics.horizontalAdvance(QStringLiteral("00m 00s 000"));
    // The wider of text and header decides, plus 6 pixels of margin on each side, so a text of 70
    // under a header of 50 gives 82.
    setColumnWidth(1, std::max(nDuration, header.horizontalAdvance(labels[1])) + 2 * kCellMargin);
    m_nLeastName = std::max(metrics.averageCharWidth() * 6, header.horizontalAdvance(labels[0])) + 2 * kCellMargin;
}

QSize CSaTableWnd::minimumSizeHint() const
{
    // The fixed properties width is used, not the column's current one, so widening that column by
    // hand does not raise the table's minimum.
    const int nWidth =
        verticalHeader()->sizeHint().width() + m_nLeastName + columnWidth(1) + kPropertiesWidth + 2 * frameWidth();
    return {nWidth, QTableWidget::minimumSizeHint().height()};
}

// Replaces the item drag Qt would start, which would carry cell data in place of the scene.
void CSaTableWnd::startDrag(Qt::DropActions)
{
    StartSceneDrag();
}

void CSaTableWnd::StartSceneDrag()
{
    if (m_pOwner->IsWriting() || !m_pOwner->CurrentScene())
        return;
    IPrompts *pPrompts = Prompts();
    if (!pPrompts)
        return;
    // The marker must be set before the drag runs, because the enter, move and drop handlers read
    // it. Zero is kept for no drag, so the numbers are the table kind plus 1.
    m_pOwner->SetDragSource(IsMemory() ? 2 : 1);
    auto *pData = new CInternalMimeData(QLatin1String(CSaButtons::kSceneFormat));
    pData->SetPointers(QList<CScene *>{m_pOwner->CurrentScene()});
    // The prompt service lets the drag go once the event loop runs again.
    auto *pDrag = new QDrag(this);
    pDrag->setMimeData(pData);
    pPrompts->Drag(*pDrag, Qt::MoveAction, Qt::MoveAction);
    // A drag dropped nowhere leaves no marker behind.
    m_pOwner->SetDragSource(0);
}

bool CSaTableWnd::TakesDrop(const QMimeData *pData) const
{
    if (m_pOwner->IsWriting())
        return false;
    // Naming the other table refuses a drop on the table the drag came from: a drag from the
    // available scenes has source 1, and that table waits for 2.
    const int nOther = IsMemory() ? 1 : 2;
    return m_pOwner->DragSource() == nOther &&
           CInternalMimeData::Accept(pData, QLatin1String(CSaButtons::kSceneFormat));
}

void CSaTableWnd::dragEnterEvent(QDragEnterEvent *pEvent)
{
    if (TakesDrop(pEvent->mimeData()))
        pEvent->acceptProposedAction();
    else
        pEvent->ignore();
}

void CSaTableWnd::dragMoveEvent(QDragMoveEvent *pEvent)
{
    if (TakesDrop(pEvent->mimeData()))
        pEvent->acceptProposedAction();
    else
        pEvent->ignore();
}

void CSaTableWnd::dropEvent(QDropEvent *pEvent)
{
    if (!TakesDrop(pEvent->mimeData())) {
        pEvent->ignore();
        return;
    }
    m_pOwner->SetDragSource(0);
    // The flag tells the owner which table received the scene: true for the memory table.
    m_pOwner->MoveCurrentScene(IsMemory());
    pEvent->acceptProposedAction();
}
