/*
 * Edits the presets of one profile channel as a column of rows, each row showing a preset's
 * picture or colours, name, default flag and three DMX values. The list widget keeps its rows
 * parallel to the channel's preset list, so position i means the same preset in both, with
 * position 0 at the bottom. Rows write names and flags straight into their preset, but send typed
 * values and removal through the list and its rules object, which can touch other presets. Moving
 * a preset takes it out of both lists before the drag runs, and the drop or the code after the
 * drag puts it back.
 */
#include "fixture_ui/profilepresetswnd.h"
#include "model/file/picturefile.h"

#include <algorithm>

#include <QCheckBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "widgets/internalmimedata.h"
#include "widgets/iprompts.h"
#include "fixture_ui/presetlisthost.h"
#include "fixture_ui/presetpalettes.h"
#include "io/ioclock.h"
#include "model/profile/preset.h"
#include "model/profile/profilechannel.h"
#include "model/profile/programfolder.h"
#include "fixture_ui/dmxvaluevalidator.h"
#include "model/tradtable.h"
#include "model/profile/presetkind.h"

namespace {

// The swatch ends at 6 + 48 = 54 pixels, inside the 60 pixels that the row's layout keeps free on
// the left. Raising either value past that puts the picture under the name edit.
constexpr int kSwatchLeft = 6;
constexpr int kSwatchSize = 48;
constexpr int kZoomMax = 16;
// A lower bound only: NewValueEdit widens the edit when the font needs more.
constexpr int kValueEditWidth = 30;
// The value column's margins and spacing (see the row's layout).
constexpr int kValuesTop = 4;
constexpr int kValuesBottom = 4;
constexpr int kValuesSpacing = 2;
const QColor kFrameColor(160, 160, 160);

// The parent owns the returned edit. The width is the larger of the minimum and what three digits
// need: with digits 24 pixels wide in total, a frame of 2 and no text margins, 24 + 4 + 6 = 34
// wins over 30.
QLineEdit *NewValueEdit(QValidator *pValidator, QWidget *pParent)
{
    auto *pEdit = new QLineEdit(pParent);
    pEdit->setValidator(pValidator);
    pEdit->setAlignment(Qt::AlignCenter);
    // Room for three digits inside the frame and the edit's own margins,
    // in whatever font the edit has.
    const int nFrame = pEdit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, pEdit);
    const QMargins margins = pEdit->textMargins();
    const int nText = pEdit->fontMetrics().horizontalAdvance(QStringLiteral("000"));
    pEdit->setFixedWidth(std::max(kValueEditWidth, nText + 2 * nFrame + margins.left() + margins.right() + 6));
    return pEdit;
}

// The stored icon name is resolved to a file first. A null pixmap is acceptable to the row, whose
// painting then leaves the swatch empty.
QPixmap LoadPresetPicture(const QString &strIcon)
{
    const QString strFile = CProgramFolder::Resolve(strIcon);
    return QPixmap::fromImage(CPictureFile::Read(strFile));
}

// What a preset drag carries to whichever widget receives it. The DMX values and the default flag
// are not part of it, so a preset rebuilt from a template gets these anew. Colours travel as plain
// ints and are cast back to QRgb on the drop. The initializer is positional and must follow the
// field order of the struct.
SPresetTemplate TemplateOf(const CPreset *pPreset, const QPixmap &pixmap)
{
    return SPresetTemplate{pixmap,
                           pPreset->nType,
                           pPreset->strName,
                           pPreset->strIcon,
                           pPreset->nEffectType,
                           int(pPreset->color.rgb()),
                           int(pPreset->color2.rgb())};
}

} // namespace

// --- CProfilePresetCtrl ---

CProfilePresetCtrl::CProfilePresetCtrl(CPreset *pPreset, CProfileChannel *pChannel, const QPixmap &icon,
                                       QWidget *pParent)
    : QWidget(pParent)
    , m_icon(icon)
    , m_pPreset(pPreset)
    , m_pChannel(pChannel)
    , m_pName(new QLineEdit(pPreset->strName, this))
{
    // Each validator asks for the preset's value when it runs instead of keeping a copy, so it
    // follows later changes made by the rules or by a retype. This also means the preset has to
    // stay alive as long as the row can validate input.
    m_pStart = NewValueEdit(new CDmxValueValidator([this] { return int(m_pPreset->ucDmxStart); }, this), this);
    m_pDefault = NewValueEdit(new CDmxValueValidator([this] { return int(m_pPreset->ucDmxDefault); }, this), this);
    m_pEnd = NewValueEdit(new CDmxValueValidator([this] { return int(m_pPreset->ucDmxEnd); }, this), this);
    // The three value edits stand one above the other: the row grows past
    // its usual height when the font makes them taller than a third of it.
    const int nEditHeight = m_pStart->minimumSizeHint().height();
    // With edits 22 pixels high the column needs 3 * 22 + 2 * 2 + 4 + 4 = 78 pixels; kHeight
    // applies when it is larger. The same constants set the layout's margins and spacing below, so
    // both must change together.
    setFixedHeight(std::max(kHeight, 3 * nEditHeight + 2 * kValuesSpacing + kValuesTop + kValuesBottom));
    m_pDefaultBox = new QCheckBox(GetTradString(83), this);
    m_pDefaultBox->setChecked(pPreset->bDefaultPreset);
    m_pDefaultBox->setEnabled(pPreset->AllowsDefaultFlag());
    m_pRemove = new QPushButton(this);
    m_pRemove->setIcon(QIcon(QStringLiteral(":/GDProject/Images/Icons/Remove.png")));
    m_pRemove->setFixedSize(22, 22);
    // In a dialog an auto-default button can be triggered by Enter, and Enter is also how a user
    // finishes typing in the edits of this row.
    m_pRemove->setAutoDefault(false);

    auto *pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(2);
    // Keeps the widgets clear of the swatch, which paintEvent draws directly and the layout knows
    // nothing about.
    pLayout->addSpacing(60);
    auto *pMiddle = new QVBoxLayout;
    pMiddle->setContentsMargins(0, 6, 0, 4);
    pMiddle->setSpacing(2);
    pMiddle->addWidget(m_pName);
    auto *pBoxRow = new QHBoxLayout;
    pBoxRow->setContentsMargins(0, 0, 0, 0);
    pBoxRow->addWidget(m_pDefaultBox);
    pBoxRow->addWidget(m_pRemove);
    pMiddle->addLayout(pBoxRow);
    pLayout->addLayout(pMiddle);
    auto *pValues = new QVBoxLayout;
    pValues->setContentsMargins(2, kValuesTop, 4, kValuesBottom);
    pValues->setSpacing(kValuesSpacing);
    // End on top and start at the bottom, matching the list, where lower positions also sit
    // further down.
    pValues->addWidget(m_pEnd);
    pValues->addWidget(m_pDefault);
    pValues->addWidget(m_pStart);
    pLayout->addLayout(pValues);

    // Connected to the press and not the click, so removal happens while the button is still
    // handling the mouse event; RemovePreset therefore defers the row's deletion.
    connect(m_pRemove, &QPushButton::pressed, this, &CProfilePresetCtrl::OnPresetDelete);
    connect(m_pName, &QLineEdit::editingFinished, this, &CProfilePresetCtrl::OnNameChanged);
    connect(m_pStart, &QLineEdit::editingFinished, this, &CProfilePresetCtrl::OnStartChanged);
    connect(m_pDefault, &QLineEdit::editingFinished, this, &CProfilePresetCtrl::OnDefaultChanged);
    connect(m_pEnd, &QLineEdit::editingFinished, this, &CProfilePresetCtrl::OnEndChanged);
    // Connected after the box got its initial state, so building a row for a default preset does
    // not run the slot.
    connect(m_pDefaultBox, &QCheckBox::stateChanged, this, &CProfilePresetCtrl::OnDefaultPresetChanged);
    UpdateTexts();
    // Starts the period in which OnPresetDelete ignores the button.
    m_nCreatedMs = ProcessIoClock().ElapsedMs();
}

void CProfilePresetCtrl::SetIcon(const QPixmap &icon)
{
    m_icon = icon;
    update();
}

void CProfilePresetCtrl::SetSelected(bool bSelected)
{
    if (m_bSelected == bSelected)
        return;
    m_bSelected = bSelected;
    update();
}

// Looked up on each call because inserting, removing and dragging shift positions. Gives -1 for a
// row without a list and for one taken out during a move. The const_cast only satisfies the list's
// element type; the search just compares pointers.
int CProfilePresetCtrl::Index() const
{
    return m_pList ? int(m_pList->Rows().indexOf(const_cast<CProfilePresetCtrl *>(this))) : -1;
}

// Copies the preset's values into the widgets, replacing whatever the edits contained. The name
// edit is left alone.
void CProfilePresetCtrl::UpdateTexts()
{
    m_pStart->setText(QString::number(m_pPreset->ucDmxStart));
    m_pDefault->setText(QString::number(m_pPreset->ucDmxDefault));
    m_pEnd->setText(QString::number(m_pPreset->ucDmxEnd));
    // Without the blocker a changed check state would run OnDefaultPresetChanged, which writes the
    // flag back and, when set, clears it on the other rows, which in turn refresh their own boxes.
    const QSignalBlocker blocker(m_pDefaultBox);
    m_pDefaultBox->setChecked(m_pPreset->bDefaultPreset);
    m_pDefaultBox->setEnabled(m_pPreset->AllowsDefaultFlag());
}

void CProfilePresetCtrl::PushPreviousPresets(int nIndex)
{
    if (m_pList)
        m_pList->Rules().PushPreviousPresets(nIndex);
}

void CProfilePresetCtrl::PushNextPresets(int nIndex)
{
    if (m_pList)
        m_pList->Rules().PushNextPresets(nIndex);
}

// A press that comes less than kRemoveGuardMs after the row was built is dropped, so a row that
// has just appeared under the pointer is not removed by a quick second press.
void CProfilePresetCtrl::OnPresetDelete()
{
    if (ProcessIoClock().ElapsedMs() - m_nCreatedMs < kRemoveGuardMs)
        return;
    if (m_pList)
        m_pList->RemovePreset(this);
}

void CProfilePresetCtrl::OnNameChanged()
{
    m_pPreset->strName = m_pName->text();
}

void CProfilePresetCtrl::OnStartChanged()
{
    // A non-negative index also proves that m_pList is set, which the lines below rely on.
    const int nIndex = Index();
    if (nIndex < 0)
        return;
    m_pList->Rules().TypeStart(nIndex, m_pStart->text().toInt());
    // All rows are refreshed, this one included, so the edits show what the rules stored and not
    // what was typed, also where another preset's range had to give way.
    for (CProfilePresetCtrl *pRow : m_pList->Rows())
        pRow->UpdateTexts();
}

void CProfilePresetCtrl::OnEndChanged()
{
    const int nIndex = Index();
    if (nIndex < 0)
        return;
    m_pList->Rules().TypeEnd(nIndex, m_pEnd->text().toInt());
    for (CProfilePresetCtrl *pRow : m_pList->Rows())
        pRow->UpdateTexts();
}

void CProfilePresetCtrl::OnDefaultChanged()
{
    const int nIndex = Index();
    if (nIndex < 0)
        return;
    // The edit shows the value the rules return, which may differ from the typed one. Text that is
    // no number reads as 0. Setting the text from code does not emit editingFinished, so the slot
    // does not run again.
    m_pDefault->setText(QString::number(m_pList->Rules().TypeDefault(nIndex, m_pDefault->text().toInt())));
}

// Runs for changes made by the user, as UpdateTexts blocks the signal. Setting the flag clears it
// on the other rows, so checking a box leaves one default; unchecking it may leave none.
void CProfilePresetCtrl::OnDefaultPresetChanged(int nState)
{
    const bool bSet = nState == Qt::Checked;
    m_pPreset->bDefaultPreset = bSet;
    if (bSet && m_pList)
        m_pList->ClearOtherDefaults(this, true);
}

void CProfilePresetCtrl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_bSelected)
        painter.fillRect(rect(), QColor(176, 176, 196));
    // Centred vertically, so it stays in the middle when the font makes the row taller: a height
    // of 78 puts the top at (78 - 48) / 2 = 15.
    const QRect swatch(kSwatchLeft, (height() - kSwatchSize) / 2, kSwatchSize, kSwatchSize);
    // Colour kinds are painted from the preset itself and ignore the icon. A half colour shows the
    // first colour in the left 24 pixels and the second in the right 24.
    if (m_pPreset->nType == PresetKindColor || m_pPreset->nType == PresetKindHalfColor) {
        if (m_pPreset->nType == PresetKindColor) {
            painter.fillRect(swatch, m_pPreset->color);
        } else {
            painter.fillRect(QRect(swatch.left(), swatch.top(), kSwatchSize / 2, kSwatchSize), m_pPreset->color);
            painter.fillRect(QRect(swatch.left() + kSwatchSize / 2, swatch.top(), kSwatchSize / 2, kSwatchSize),
                             m_pPreset->color2);
        }
        painter.setPen(kFrameColor);
        // The half-pixel inset puts the one-pixel line on pixel centres; with antialiasing on,
        // whole coordinates would smear it over two pixels.
        painter.drawRect(QRectF(swatch).adjusted(0.5, 0.5, -0.5, -0.5));
    } else if (!m_icon.isNull()) {
        painter.drawPixmap(swatch, m_icon);
    }
    painter.setPen(kFrameColor);
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

// --- CProfilePresetsWnd ---

CProfilePresetsWnd::CProfilePresetsWnd(CProfileChannel *pChannel, IPresetListHost *pHost, QWidget *pParent)
    : QWidget(pParent)
    , m_pLayout(new QVBoxLayout(this))
    , m_rules(pChannel->presets)
    , m_pHost(pHost)
    , m_pChannel(pChannel)
    , m_dropMarker(0, 0, -1, -1)
{
    m_pLayout->setSpacing(1);
    m_pLayout->setContentsMargins(4, 4, 4, 4);
    // Rows are created in the order of the presets, which establishes the match of positions that
    // the other methods index by.
    for (CPreset *pPreset : pChannel->presets)
        m_rows << NewRow(pPreset, LoadPresetPicture(pPreset->strIcon));
    Relayout();
    setAcceptDrops(true);
}

CProfilePresetsWnd::~CProfilePresetsWnd()
{
    // A preset being moved has left the channel's list, so nobody else would delete it. During a
    // copy drag the pointer refers to a preset the channel still holds, which must not be deleted
    // here. Rows need no handling, being child widgets.
    if (!m_bCopyDrag)
        delete m_pPendingPreset;
}

// The list is set only after construction, so nothing the constructor does can reach the list
// through the row.
CProfilePresetCtrl *CProfilePresetsWnd::NewRow(CPreset *pPreset, const QPixmap &icon)
{
    auto *pRow = new CProfilePresetCtrl(pPreset, m_pChannel, icon, this);
    pRow->SetList(this);
    return pRow;
}

// Adding from the last row to the first puts position 0 at the bottom. The rows are removed first
// because addWidget appends, and a single new row could not otherwise get its place.
void CProfilePresetsWnd::Relayout()
{
    for (CProfilePresetCtrl *pRow : m_rows)
        m_pLayout->removeWidget(pRow);
    for (int i = int(m_rows.size()) - 1; i >= 0; --i)
        m_pLayout->addWidget(m_rows[i]);
}

void CProfilePresetsWnd::RefreshTexts()
{
    for (CProfilePresetCtrl *pRow : m_rows)
        pRow->UpdateTexts();
}

void CProfilePresetsWnd::AddPreset(int nIndex, int nType, const QString &strName, const QString &strIcon, int nEffect,
                                   QRgb color, QRgb color2, const QPixmap &pixmap)
{
    auto *pPreset = new CPreset;
    pPreset->nType = nType;
    pPreset->strName = strName;
    pPreset->strIcon = strIcon;
    // Other kinds keep the colours a new preset starts with, whatever the caller passed.
    if (nType == PresetKindColor || nType == PresetKindHalfColor)
        pPreset->color = QColor::fromRgb(color);
    if (nType == PresetKindHalfColor)
        pPreset->color2 = QColor::fromRgb(color2);
    // Only the resting kinds mark themselves, and only kinds that may carry
    // the flag: the file would drop it on the others while it kept the real
    // default from being marked.
    pPreset->bDefaultPreset = CPreset::MarksDefaultOnAdd(nType) && !m_rules.HasDefaultPreset();
    pPreset->nEffectType = nEffect;
    // Called after the type and effect are stored, so that the defaults can depend on them.
    pPreset->SetTypeDefaults(kZoomMax);
    CProfilePresetCtrl *pRow = NewRow(pPreset, pixmap);
    int nPos = nIndex;
    // A refused preset was not taken over and is still owned here. The row goes first because it
    // holds a pointer to the preset.
    if (!InsertPreset(nPos, pPreset, pRow, nType == PresetKindHalfColor && nEffect != 0)) {
        delete pRow;
        delete pPreset;
        return;
    }
    // Reports nPos and not nIndex, since the insert may have settled on another position.
    emit selChanged(nPos);
}

// Retypes a preset in place. The name parameter is unused, so the preset keeps its name. An index
// outside the list does nothing, which the drop code relies on when the pointer is below the
// bottom row.
void CProfilePresetsWnd::UpdatePreset(int nIndex, int nType, const QString &, const QString &strIcon, int nEffect,
                                      QRgb color, QRgb color2, const QPixmap &pixmap)
{
    if (nIndex < 0 || nIndex >= m_rows.size())
        return;
    const QList<CPreset *> &presets = m_pChannel->presets;
    CPreset *pPreset = presets[nIndex];
    pPreset->nType = nType;
    pPreset->strIcon = strIcon;
    if (nType == PresetKindColor) {
        pPreset->color = QColor::fromRgb(color);
    } else if (nType == PresetKindHalfColor && nEffect == 1) {
        // The first and last presets have only one neighbour.
        const CPreset *pBelow = nIndex > 0 ? presets[nIndex - 1] : nullptr;
        const CPreset *pAbove = nIndex + 1 < presets.size() ? presets[nIndex + 1] : nullptr;
        // An effect of 1 takes the colours from the full-colour presets on either side, and falls
        // back to the passed colour where there is no such neighbour. At position 0, the first
        // colour is always the passed one and the second comes from position 1 if that is a full
        // colour.
        pPreset->color = pBelow && pBelow->nType == PresetKindColor ? pBelow->color : QColor::fromRgb(color);
        pPreset->color2 = pAbove && pAbove->nType == PresetKindColor ? pAbove->color : QColor::fromRgb(color2);
    } else if (nType == PresetKindHalfColor) {
        pPreset->color = QColor::fromRgb(color);
        pPreset->color2 = QColor::fromRgb(color2);
    }
    pPreset->nEffectType = nEffect;
    pPreset->SetTypeDefaults(kZoomMax);
    m_rows[nIndex]->SetIcon(pixmap);
    m_rows[nIndex]->UpdateTexts();
}

// Puts a preset and its row into both lists at the same position and selects the row. nIndex is
// also an output: callers read the final position from it. When it returns false neither list has
// changed, the user has seen a message, and the caller still owns both objects.
bool CProfilePresetsWnd::InsertPreset(int &nIndex, CPreset *pPreset, CProfilePresetCtrl *pRow, bool bNeighbourColours)
{
    for (CProfilePresetCtrl *pOther : m_rows)
        pOther->SetSelected(false);
    if (pRow)
        pRow->SetSelected(true);
    // The null checks come first, so the rules never see a null preset or one without a row.
    if (!pPreset || !pRow || !m_rules.Insert(nIndex, pPreset, bNeighbourColours)) {
        Prompts()->Message(this, QMessageBox::Warning, GetTradString(kTextError), GetTradString(78), QMessageBox::Ok,
                           QMessageBox::Ok);
        return false;
    }
    pRow->SetList(this);
    m_rows.insert(nIndex, pRow);
    m_nSelected = nIndex;
    Relayout();
    RefreshTexts();
    return true;
}

void CProfilePresetsWnd::RemovePreset(CProfilePresetCtrl *pRow)
{
    const int nIndex = int(m_rows.indexOf(pRow));
    if (nIndex < 0)
        return;
    m_pLayout->removeWidget(pRow);
    m_rows.removeAt(nIndex);
    m_rules.Remove(nIndex);
    // The row may be the sender of the press that removes it.
    pRow->hide();
    // Until the deferred deletion the row may still receive events; without a list its index is -1
    // and its value slots do nothing.
    pRow->SetList(nullptr);
    pRow->deleteLater();
    // Keeps the selection on the same preset: with 3 selected, removing 1 makes it 2, and removing
    // 3 itself leaves none.
    if (m_nSelected == nIndex)
        m_nSelected = -1;
    else if (m_nSelected > nIndex)
        --m_nSelected;
}

// Runs a whole drag and returns when it is over. The pending pointers are the link to dropEvent: a
// drop on this widget clears them once the preset has landed, and whatever is still pending
// afterwards did not land here.
void CProfilePresetsWnd::StartDrag(int nIndex, bool bCopy)
{
    if (nIndex < 0 || nIndex >= m_rows.size())
        return;
    m_bDragStarted = true;
    m_bCopyDrag = bCopy;
    m_pPendingRow = m_rows[nIndex];
    m_pPendingPreset = m_pChannel->presets[nIndex];
    m_nPendingIndex = nIndex;
    // A moved preset leaves both lists before the drag, so drop positions count only the remaining
    // rows. With A, B, C and A dropped on C, the list is B, C, C is at 1, and the drop gives 2,
    // the end. For a copy the original stays in place.
    if (!bCopy) {
        m_rules.Take(nIndex);
        m_rows.removeAt(nIndex);
        m_pLayout->removeWidget(m_pPendingRow);
        m_pPendingRow->hide();
        m_nSelected = -1;
    }
    const QPixmap icon = m_pPendingRow->Icon();
    auto *pData = new CInternalMimeData(kPresetDragFormat);
    pData->SetBytes(WritePresetDrag(TemplateOf(m_pPendingPreset, icon)));
    auto *pDrag = new QDrag(this);
    pDrag->setMimeData(pData);
    pDrag->setPixmap(icon);
    pDrag->setHotSpot(QPoint(icon.width() / 2, icon.height() / 2));
    // Only a move is offered, even for a copy; which one it is depends on m_bCopyDrag, not on the
    // drop action.
    Prompts()->Drag(*pDrag, Qt::MoveAction, Qt::MoveAction);

    // Whatever became of the drag, a preset that did not land here goes back
    // where it was: its range is still free, nothing else changed meanwhile.
    if (m_pPendingPreset && !m_bCopyDrag) {
        m_rules.Restore(m_nPendingIndex, m_pPendingPreset);
        m_rows.insert(std::clamp(m_nPendingIndex, 0, int(m_rows.size())), m_pPendingRow);
        m_pPendingRow->show();
        Relayout();
        RefreshTexts();
    }
    m_pPendingPreset = nullptr;
    m_pPendingRow = nullptr;
    m_bCopyDrag = false;
    update();
}

// Clears the pending pointers only on success. After a refusal they stay set, which tells
// StartDrag to restore a moved preset and dropEvent to delete a copy.
void CProfilePresetsWnd::PlacePendingPreset(int nIndex)
{
    if (!m_pPendingPreset || !m_pPendingRow)
        return;
    int nPos = nIndex;
    if (InsertPreset(nPos, m_pPendingPreset, m_pPendingRow, false)) {
        m_pPendingRow->show();
        m_pPendingPreset = nullptr;
        m_pPendingRow = nullptr;
    }
}

// Highlights the row under the point and returns its position. A point between or outside the rows
// clears every highlight and gives -1.
int CProfilePresetsWnd::SelectAt(const QPoint &point)
{
    int nFound = -1;
    for (int i = 0; i < m_rows.size(); ++i) {
        const bool bHit = m_rows[i]->geometry().contains(point);
        if (bHit)
            nFound = i;
        m_rows[i]->SetSelected(bHit);
    }
    return nFound;
}

// Scans upwards from the bottom row and looks only at the height of the point. On row i the result
// is i + 1, so the preset goes above it; below row i, it is i. Above the top row, or with no rows,
// it is -1.
int CProfilePresetsWnd::DropIndexAt(const QPoint &point) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        const QRect geometry = m_rows[i]->geometry();
        if (geometry.bottom() < point.y())
            return i;
        if (geometry.contains(QPoint(geometry.left(), point.y())))
            return i + 1;
    }
    return -1;
}

QRect CProfilePresetsWnd::DropMarkerRect(const QPoint &point) const
{
    if (m_rows.isEmpty())
        return rect();
    const int nWidth = width();
    const QRect first = m_rows.first()->geometry();
    // The first row is the lowest, so anything under it marks the free space down to the widget's
    // edge.
    if (point.y() > first.bottom())
        return QRect(QPoint(0, first.bottom()), QPoint(nWidth - 1, height() - 1));
    for (int k = 0; k < m_rows.size(); ++k) {
        const QRect row = m_rows[k]->geometry();
        if (point.y() >= row.top() && point.y() <= row.bottom())
            return QRect(0, row.top(), nWidth, row.height());
        if (k > 0) {
            const QRect below = m_rows[k - 1]->geometry();
            // The gap between two neighbours. If this row ends at 99 and the one beneath starts at
            // 101, only 100 matches, and the marker covers 100 to 101.
            if (point.y() > row.bottom() && point.y() < below.top())
                return QRect(QPoint(0, row.bottom() + 1), QPoint(nWidth - 1, below.top()));
        }
    }
    // Left over is a point above the top row, which is the last one in the list.
    return QRect(QPoint(0, 0), QPoint(nWidth - 1, m_rows.last()->geometry().top()));
}

void CProfilePresetsWnd::ClearOtherDefaults(CProfilePresetCtrl *pRow, bool bSet)
{
    if (!bSet)
        return;
    for (CProfilePresetCtrl *pOther : m_rows) {
        if (pOther == pRow)
            continue;
        pOther->Preset()->bDefaultPreset = false;
        pOther->UpdateTexts();
    }
}

void CProfilePresetsWnd::mousePressEvent(QMouseEvent *pEvent)
{
    // Allows one new drag for this press. The flag stays set after a drag ends, so further moves
    // with the button held do not start another.
    m_bDragStarted = false;
    m_nSelected = SelectAt(pEvent->position().toPoint());
    emit selChanged(m_nSelected);
    update();
}

void CProfilePresetsWnd::mouseMoveEvent(QMouseEvent *pEvent)
{
    if (pEvent->buttons() == Qt::NoButton || m_nSelected < 0 || m_bDragStarted)
        return;
    // The first move with a button down starts the drag; Ctrl at that moment makes it a copy.
    StartDrag(m_nSelected, pEvent->modifiers() & Qt::ControlModifier);
}

void CProfilePresetsWnd::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The rectangle with width and height -1 stands for no marker and fails this test.
    if (m_dropMarker.right() >= m_dropMarker.left() && m_dropMarker.bottom() >= m_dropMarker.top())
        painter.fillRect(m_dropMarker.adjusted(0, 0, -1, -1), QColor(219, 219, 232));
}

void CProfilePresetsWnd::dragEnterEvent(QDragEnterEvent *pEvent)
{
    if (CInternalMimeData::Accept(pEvent->mimeData(), kPresetDragFormat))
        pEvent->acceptProposedAction();
    else
        pEvent->ignore();
}

void CProfilePresetsWnd::dragMoveEvent(QDragMoveEvent *pEvent)
{
    const QRect old = m_dropMarker;
    if (CInternalMimeData::Accept(pEvent->mimeData(), kPresetDragFormat)) {
        m_dropMarker = DropMarkerRect(pEvent->position().toPoint());
        pEvent->setDropAction(Qt::MoveAction);
        pEvent->accept();
    } else {
        m_dropMarker = QRect(0, 0, -1, -1);
        pEvent->ignore();
    }
    // Repaints the old and the new marker together, so no trace of the previous one stays behind.
    update(old.united(m_dropMarker));
}

void CProfilePresetsWnd::dragLeaveEvent(QDragLeaveEvent *pEvent)
{
    const QRect old = m_dropMarker;
    m_dropMarker = QRect(0, 0, -1, -1);
    update(old);
    pEvent->accept();
}

void CProfilePresetsWnd::dropEvent(QDropEvent *pEvent)
{
    const CInternalMimeData *pData = CInternalMimeData::Accept(pEvent->mimeData(), kPresetDragFormat);
    const QRect old = m_dropMarker;
    m_dropMarker = QRect(0, 0, -1, -1);
    update(old);
    if (!pData) {
        pEvent->ignore();
        return;
    }
    const int nIndex = DropIndexAt(pEvent->position().toPoint());
    // A pending preset means the drag began in this widget, so the preset itself is placed and the
    // dragged bytes are not read. Otherwise the drag came from elsewhere and a preset is built or
    // changed from its template.
    if (m_pPendingPreset) {
        if (m_bCopyDrag) {
            auto *pCopy = new CPreset(*m_pPendingPreset);
            // The original keeps its default flag, so the copy must not bring a second one.
            pCopy->bDefaultPreset = false;
            CProfilePresetCtrl *pRow = NewRow(pCopy, m_pPendingRow->Icon());
            pRow->hide();
            // The copy takes over the pending pointers so that PlacePendingPreset can insert it.
            // The original needs no restoring, as it never left the lists.
            m_pPendingPreset = pCopy;
            m_pPendingRow = pRow;
            PlacePendingPreset(nIndex);
            if (m_pPendingPreset) { // refused: the copy goes
                delete m_pPendingRow;
                delete m_pPendingPreset;
            }
            m_pPendingPreset = nullptr;
            m_pPendingRow = nullptr;
        } else {
            // A refusal needs no cleanup here: the preset stays pending and StartDrag puts it
            // back.
            PlacePendingPreset(nIndex);
        }
    } else {
        SPresetTemplate preset;
        if (!ReadPresetDrag(pData->Bytes(), preset)) {
            pEvent->ignore();
            return;
        }
        if (pEvent->modifiers() & Qt::ControlModifier) {
            // Ctrl retypes the row under the pointer. DropIndexAt gives i + 1 on row i, hence the
            // - 1; above the top row its -1 becomes the last position. Below the bottom row 0
            // becomes -1, and UpdatePreset does nothing.
            UpdatePreset(nIndex < 0 ? int(m_rows.size()) - 1 : nIndex - 1, preset.nType, preset.strName, preset.strPath,
                         preset.nEffect, QRgb(preset.nColor), QRgb(preset.nColor2), preset.pixmap);
        } else {
            AddPreset(nIndex, preset.nType, preset.strName, preset.strPath, preset.nEffect, QRgb(preset.nColor),
                      QRgb(preset.nColor2), preset.pixmap);
            if (m_pHost)
                m_pHost->ScrollToPreset(nIndex);
        }
    }
    update();
    pEvent->setDropAction(Qt::MoveAction);
    pEvent->accept();
}
