/*
 * Supplies the in-cell editors for time and combo cells. The view creates an editor, setEditorData
 * fills it from the cell's text with its signals blocked, and only then is its change signal
 * connected. A time edit passes each change straight on and leaves committing to the view. A combo
 * opens its list at once, and the choice runs through OnComboChanged, which reports the index,
 * commits the text and closes the editor. The loop and jump delegates differ only in the list they
 * build, and their item order is what gives the reported index its meaning.
 */
#include "show_ui/tabledelegates.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "widgets/gdtimeedit.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/tradtable.h"

// ---------------------------------------------------------------- time cells

QString CTimeBoxDelegate::TimeFormat()
{
    return QStringLiteral("mm'm' ss's' zzz");
}

CTimeBoxDelegate::CTimeBoxDelegate(QObject *pParent)
    : QItemDelegate(pParent)
{}

QWidget *CTimeBoxDelegate::createEditor(QWidget *pParent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    return new CGDTimeEdit(pParent, true);
}

void CTimeBoxDelegate::setEditorData(QWidget *pEditor, const QModelIndex &index) const
{
    auto *pTimeEdit = qobject_cast<CGDTimeEdit *>(pEditor);
    if (!pTimeEdit)
        return;
    // The parser needs exactly the form setModelData writes. Text that does not parse, such as an
    // empty cell or a minute count past 59, opens the editor at zero.
    QTime time = QTime::fromString(index.data(Qt::EditRole).toString(), TimeFormat());
    if (!time.isValid())
        time = QTime(0, 0);
    {
        // The value the editor is given is not a change of the user's.
        const QSignalBlocker blocker(pTimeEdit);
        pTimeEdit->SetTime(time);
    }
    // The model may refresh an open editor; one connection keeps every change
    // reported once.
    connect(pTimeEdit, &CGDTimeEdit::timeChanged, this, &CTimeBoxDelegate::OnTimeChanged, Qt::UniqueConnection);
}

void CTimeBoxDelegate::setModelData(QWidget *pEditor, QAbstractItemModel *pModel, const QModelIndex &index) const
{
    auto *pTimeEdit = qobject_cast<CGDTimeEdit *>(pEditor);
    if (pTimeEdit && pModel)
        pModel->setData(index, pTimeEdit->GetTime().toString(TimeFormat()), Qt::EditRole);
}

void CTimeBoxDelegate::updateEditorGeometry(QWidget *pEditor, const QStyleOptionViewItem &option,
                                            const QModelIndex &) const
{
    pEditor->setGeometry(option.rect);
}

void CTimeBoxDelegate::OnTimeChanged(QTime time)
{
    emit timeChanged(time);
}

// ---------------------------------------------------------------- combo cells

CComboBoxDelegate::CComboBoxDelegate(QObject *pParent)
    : QItemDelegate(pParent)
{}

void CComboBoxDelegate::setEditorData(QWidget *pEditor, const QModelIndex &index) const
{
    // Committing a choice changes the model, and the view may answer by refilling the open editor;
    // without this test the list would pop up again in the middle of the commit.
    if (m_bBusy)
        return;
    auto *pCombo = qobject_cast<QComboBox *>(pEditor);
    if (!pCombo)
        return;
    // Text missing from the list gives -1, so the combo starts with nothing chosen and picking
    // even the first item counts as a change.
    const int nItem = pCombo->findText(index.data(Qt::EditRole).toString(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    {
        // Showing the cell's value is not a choice.
        const QSignalBlocker blocker(pCombo);
        pCombo->setCurrentIndex(nItem);
    }
    pCombo->showPopup();
    connect(pCombo, &QComboBox::currentIndexChanged, this, &CComboBoxDelegate::OnComboChanged, Qt::UniqueConnection);
}

void CComboBoxDelegate::setModelData(QWidget *pEditor, QAbstractItemModel *pModel, const QModelIndex &index) const
{
    auto *pCombo = qobject_cast<QComboBox *>(pEditor);
    if (pCombo && pModel)
        pModel->setData(index, pCombo->currentText(), Qt::EditRole);
}

void CComboBoxDelegate::updateEditorGeometry(QWidget *pEditor, const QStyleOptionViewItem &option,
                                             const QModelIndex &) const
{
    pEditor->setGeometry(option.rect);
}

// The editor is found through sender(), so a call that does not come from a combo's signal reports
// the index but commits and closes nothing. The commit must come before the close, because the
// view reads the text out of the editor while it is still open.
void CComboBoxDelegate::OnComboChanged(int nIndex)
{
    auto *pEditor = qobject_cast<QWidget *>(sender());
    m_bBusy = true;
    emit comboChanged(nIndex);
    if (pEditor) {
        emit commitData(pEditor);
        emit closeEditor(pEditor, QAbstractItemDelegate::NoHint);
    }
    m_bBusy = false;
}

CComboLoopDelegate::CComboLoopDelegate(QObject *pParent)
    : CComboBoxDelegate(pParent)
{}

QWidget *CComboLoopDelegate::createEditor(QWidget *pParent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *pCombo = new QComboBox(pParent);
    QStringList items;
    items.reserve(kItems);
    items.append(GetTradString(kTextAlwaysLoop));
    const QString strLoops = GetTradString(kTextLoops);
    // Starting at 1 after the one fixed entry keeps index and count equal: index 3 reads "3" plus
    // the translated word, and the last index is 255.
    for (int n = 1; n < kItems; ++n)
        items.append(QStringLiteral("%1 %2").arg(n).arg(strLoops));
    pCombo->addItems(items);
    return pCombo;
}

CComboJumpDelegate::CComboJumpDelegate(QObject *pParent)
    : CComboBoxDelegate(pParent)
{}

QWidget *CComboJumpDelegate::createEditor(QWidget *pParent, const QStyleOptionViewItem &,
                                          const QModelIndex &index) const
{
    const CShow *pShow = GetShow();
    const int nRow = index.row();
    // Returning no widget leaves the cell without an editor, so the rows of the table must match
    // the order of the show's scenes.
    if (!pShow || nRow < 0 || nRow >= pShow->scenes.size())
        return nullptr;
    const CScene *pScene = pShow->scenes.at(nRow);
    // A scene that loops for ever never reaches its jump.
    if (pScene->Loops() <= 0)
        return nullptr;
    auto *pCombo = new QComboBox(pParent);
    // Two fixed entries come first and the row's own scene is left out, so indexes shift around
    // it. With scenes A, B, C and row 1 the list is blank, next, A, C: A at scene index 0 is item
    // 2, and C at scene index 2 is item 3.
    QStringList items{QString(), GetTradString(kTextNext)};
    for (const CScene *pOther : pShow->scenes) {
        if (pOther != pScene)
            items.append(pOther->GetName());
    }
    pCombo->addItems(items);
    return pCombo;
}
