/*
 * Draws the grid of live buttons for the scenes or the programs of the current show and turns
 * clicks, triggers, drags and playback reports into starts, stops and moved buttons.
 * ApplyButtonOptions sets the cell size on which the rest depends; LayoutButtons then fills two
 * parallel lists, record index and cell rectangle, and RedrawBoard paints them into a pixmap that
 * paintEvent copies. Clicks and triggers go through ActivateItem or DeactivateItem to the show,
 * while OnPlaybackJump and OnPlaybackStop bring the marks in m_active in line with the engine. A
 * drag changes only nPosition, after which the layout is rebuilt.
 */
#include "show_ui/livebuttonswnd.h"
#include "model/file/picturefile.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "widgets/internalmimedata.h"
#include "widgets/imainwindow.h"
#include "widgets/iprompts.h"
#include "model/show/scene.h"
#include "model/show/show.h"
#include "settings/settings.h"
#include "show_ui/soundplayer.h"

namespace {

// A picture of the program's resources, read on first use and kept.
const QImage &Picture(const QString &strPath)
{
    // The returned reference points into this hash, and a later insert may move its entries: use
    // it before asking for another picture. A path that cannot be read is kept as a null image,
    // which draws nothing, and is not tried again.
    static QHash<QString, QImage> pictures;
    auto it = pictures.find(strPath);
    if (it == pictures.end())
        it = pictures.insert(strPath, QImage(strPath));
    return it.value();
}

const QImage &SizedPicture(int nSizeMode, const char *pszBase)
{
    // The prefix selects the file: ButtonBig with base "ButtonOn" gives BigButtonOn.png, and a
    // size that is neither small nor big gives plain ButtonOn.png.
    const char *pszPrefix = nSizeMode == CScene::ButtonSmall ? "Small" : nSizeMode == CScene::ButtonBig ? "Big" : "";
    return Picture(
        QStringLiteral(":/GDProject/Images/Live/%1%2.png").arg(QLatin1String(pszPrefix), QLatin1String(pszBase)));
}

const QFont &NameFont()
{
    static const QFont font(QStringLiteral("Arial"), 11);
    return font;
}

const QFont &DetailFont()
{
    static const QFont font(QStringLiteral("Arial"), 8);
    return font;
}

bool HasTrigger(const CScene *pRecord)
{
    // The unset value differs by field: -1 for key, button and contact, where 0 is a real trigger,
    // but 0 for the remote.
    return pRecord->nShortcutKey >= 0 || pRecord->MidiTrigger().nType > CMidiTrigger::None ||
           pRecord->trigger.nButton >= 0 || pRecord->trigger.ucRemote > 0 || pRecord->trigger.nContact >= 0;
}

// A background picture comes from the settings: only a local picture file.
QPixmap LoadBackground(const QString &strPath)
{
    return QPixmap::fromImage(CPictureFile::Read(strPath));
}

} // namespace

// The drop indicator starts as an invalid rectangle, which paintEvent takes as "nothing to show".
// Only a scene board gets a sound player; on a program board m_pSound stays null unless
// SetSoundPlayer gives it one.
CLiveButtonsWnd::CLiveButtonsWnd(bool bProgram, QWidget *pParent)
    : QWidget(pParent)
    , m_rcDropIndicator(0, 0, -1, -1)
    , m_bProgram(bProgram)
{
    setAcceptDrops(true);
    if (!m_bProgram)
        m_pSound = std::make_unique<CMediaSoundPlayer>();
}

CLiveButtonsWnd::~CLiveButtonsWnd()
{
    StopSound();
}

QString CLiveButtonsWnd::DragFormat(bool bProgram)
{
    // The two formats differ so that a scene button cannot be dropped on the program board, nor
    // the reverse.
    return bProgram ? QStringLiteral("image/gd-progbut") : QStringLiteral("image/gd-scenebut");
}

bool CLiveButtonsWnd::IsLivePlayable(const CScene *pRecord)
{
    return pRecord && pRecord->LiveEnabled() && pRecord->CanPlay();
}

// Gives the show's own list, not a copy, so changes to its records are changes to the show. Needs
// a current show.
QList<CScene *> &CLiveButtonsWnd::Records() const
{
    CShow *pShow = GetShow();
    return m_bProgram ? pShow->programs : pShow->scenes;
}

// Returns the index in Records(), not in m_items. A record that is not in this list, or can no
// longer be played live, gives -1, so the playback handlers leave the marks alone for it.
int CLiveButtonsWnd::LiveIndexOf(const CScene *pRecord) const
{
    if (!pRecord)
        return -1;
    const QList<CScene *> &records = Records();
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (records.at(i) == pRecord && IsLivePlayable(pRecord))
            return int(i);
    }
    return -1;
}

void CLiveButtonsWnd::SetSoundPlayer(std::unique_ptr<ISoundPlayer> pPlayer)
{
    // The old player has to be silenced before the move destroys it. A null player is allowed, as
    // PlaySound and StopSound both test for it.
    StopSound();
    m_pSound = std::move(pPlayer);
}

void CLiveButtonsWnd::ApplyButtonOptions()
{
    const CSettings *pSettings = GetSettings();
    const bool bPicture = m_bProgram ? pSettings->bProgramButtonPicture : pSettings->bSceneButtonPicture;
    const QString strPath = m_bProgram ? pSettings->strProgramButtonPicture : pSettings->strSceneButtonPicture;
    // Cleared first, so that switching the picture off in the options also removes the one loaded
    // earlier.
    m_background = QPixmap();
    m_bBackgroundShown = false;
    if (bPicture && !strPath.isEmpty()) {
        m_background = LoadBackground(strPath);
        m_nBackgroundMode = m_bProgram ? pSettings->nProgramButtonPictureMode : pSettings->nSceneButtonPictureMode;
        m_bBackgroundShown = true;
    }

    m_bShowInfos = pSettings->bLiveButtonInfos;
    m_nSizeMode = pSettings->nLiveButtonSize;
    // The cell includes a margin of 4 pixels on each side: a small cell of 168 x 48 holds a button
    // of 160 x 40. Small buttons have no room for the detail lines, so the infos option is
    // overruled there.
    switch (m_nSizeMode) {
    case CScene::ButtonSmall:
        m_nCellWidth = 168;
        m_nCellHeight = 48;
        m_bShowInfos = false;
        break;
    case CScene::ButtonBig:
        m_nCellWidth = 208;
        m_nCellHeight = 108;
        break;
    default:
        m_nCellWidth = 168;
        m_nCellHeight = 88;
        break;
    }
    setMinimumWidth(m_nCellWidth + 8);

    // Ends the state set by Disable and drops the marks without a sceneChanged signal.
    m_bEnabled = true;
    m_active.clear();
    LayoutButtons();
}

// Rebuilds m_items and m_rects, where entry i of one belongs to entry i of the other. Both stay
// empty when the board is smaller than one cell. Call it after any change of cell size, board
// width or record positions.
void CLiveButtonsWnd::LayoutButtons()
{
    m_items.clear();
    m_rects.clear();
    CShow *pShow = GetShow();
    QList<CScene *> &records = Records();
    const int nColumns = m_nCellWidth > 0 ? width() / m_nCellWidth : 0;
    const int nRows = m_nCellHeight > 0 ? height() / m_nCellHeight : 0;
    int nBottom = 0;
    if (!records.isEmpty() && nColumns > 0 && nRows > 0) {
        for (qsizetype i = 0; i < records.size(); ++i) {
            CScene *pRecord = records.at(i);
            if (!IsLivePlayable(pRecord))
                continue;
            m_items.append(int(i));
            // A position outside the allowed range is treated as none, and the show then assigns
            // one below.
            if (pRecord->nPosition < -1 || pRecord->nPosition >= kMaxPosition)
                pRecord->nPosition = -1;
            if (pRecord->nPosition == -1) {
                if (m_bProgram)
                    pShow->AssignProgramPosition(int(i));
                else
                    pShow->AssignScenePosition(int(i));
            }
            // Positions count row by row, so a cell depends on the board's width. At width 520
            // with cells of 168 x 88 there are 3 columns, and position 7 lands in column 1 of row
            // 2, at (168, 176). The max puts a record that still has -1 into the first cell.
            const int nPosition = std::max(pRecord->nPosition, 0);
            const QRect cell((nPosition % nColumns) * m_nCellWidth, (nPosition / nColumns) * m_nCellHeight,
                             m_nCellWidth, m_nCellHeight);
            m_rects.append(cell);
            nBottom = std::max(nBottom, cell.top() + m_nCellHeight);
        }
    }
    // Makes room for the lowest button, even below the current height. It comes after the loop
    // because raising the minimum can resize the widget and enter this method again through
    // resizeEvent, which rebuilds both lists.
    setMinimumHeight(nBottom);
    RedrawBoard();
}

// Repaints the whole board into a new pixmap; needed after a change of marks, layout, background
// or drag state. The drop indicator is left out, so moving it needs only update().
void CLiveButtonsWnd::RedrawBoard()
{
    if (width() <= 0 || height() <= 0) {
        m_pBoardImage.reset();
        update();
        return;
    }
    auto pImage = std::make_unique<QPixmap>(size());
    pImage->fill(QColor(220, 220, 220));
    QPainter painter(pImage.get());

    if (m_bBackgroundShown && !m_background.isNull()) {
        const int nW = width(), nH = height();
        const int nPicW = m_background.width(), nPicH = m_background.height();
        switch (m_nBackgroundMode) {
        case 0:
            painter.drawPixmap(QRect(0, 0, nW, nH), m_background);
            break;
        case 1: {
            // The smaller ratio keeps the whole picture visible: 800 x 400 on a board of 400 x 300
            // gives min(0.5, 0.75) = 0.5, so 400 x 200 is drawn at y = 50.
            const double dScale = std::min(double(nW) / nPicW, double(nH) / nPicH);
            const int nFitW = int(nPicW * dScale), nFitH = int(nPicH * dScale);
            painter.drawPixmap(QRect((nW - nFitW) / 2, (nH - nFitH) / 2, nFitW, nFitH), m_background);
            break;
        }
        default:
            painter.drawPixmap((nW - nPicW) / 2, (nH - nPicH) / 2, m_background);
            break;
        }
    }

    // A disabled board shows only its background.
    if (m_bEnabled) {
        if (m_bDragging) {
            // During a drag, empty frames mark the whole cells as places to drop; the real buttons
            // are painted over them.
            const QImage &empty = SizedPicture(m_nSizeMode, "ButtonOff");
            const int nColumns = width() / m_nCellWidth, nRows = height() / m_nCellHeight;
            for (int nRow = 0; nRow < nRows; ++nRow)
                for (int nColumn = 0; nColumn < nColumns; ++nColumn)
                    painter.drawImage(nColumn * m_nCellWidth + 4, nRow * m_nCellHeight + 4, empty);
        }
        const QList<CScene *> &records = Records();
        for (qsizetype i = 0; i < m_items.size() && i < m_rects.size(); ++i) {
            const int nIndex = m_items.at(i);
            // m_items dates from the last LayoutButtons, and the show's list may have become
            // shorter since.
            if (nIndex < 0 || nIndex >= records.size())
                continue;
            const CScene *pRecord = records.at(nIndex);
            const QRect &cell = m_rects.at(i);
            pRecord->DrawLiveButton(&painter, cell.adjusted(4, 4, -4, -4), m_nSizeMode, m_active.contains(nIndex));
            DrawTexts(painter, pRecord, cell);
        }
    }
    // The painter must let go of the pixmap before it becomes the image that paintEvent reads.
    painter.end();
    m_pBoardImage = std::move(pImage);
    update();
}

void CLiveButtonsWnd::DrawTexts(QPainter &painter, const CScene *pRecord, const QRect &cell) const
{
    const QRect text = cell.adjusted(10, 10, -10, -10);
    const int nMiddle = (text.top() + text.bottom()) / 2 + 5;
    const QRect upper(QPoint(text.left(), text.top()), QPoint(text.right(), nMiddle));
    painter.setPen(Qt::black);

    if (!m_bShowInfos) {
        painter.setFont(NameFont());
        // The built-in picture keeps the name in the upper part; a picture of the record's own has
        // it centred over the whole button.
        painter.drawText(pRecord->bDefaultPicture ? upper : text, Qt::AlignCenter, pRecord->GetName());
        return;
    }

    if (HasTrigger(pRecord)) {
        const QRect name(QPoint(text.left(), text.top()), QPoint(text.right(), (text.top() + nMiddle) / 2));
        painter.setFont(NameFont());
        painter.drawText(name, Qt::AlignCenter, pRecord->GetName());
        const QRect line = name.translated(8, name.height());
        painter.setFont(DetailFont());
        painter.drawText(line, Qt::AlignLeft | Qt::AlignTop, pRecord->GetTriggerText());
        // The stand-alone triggers, right to left: contact, remote, button.
        int nX = cell.left() + cell.width() - 2;
        // Draws one icon with its number to the right and moves nX 32 pixels left for the next. An
        // absent trigger takes no space, so the marks present stay packed against the right edge.
        const auto mark = [&](bool bPresent, int nNumber, const char *pszIcon) {
            if (!bPresent)
                return;
            painter.drawText(QRect(nX - 16, line.top(), 16, line.height()), Qt::AlignLeft | Qt::AlignVCenter,
                             QStringLiteral("%1").arg(nNumber));
            painter.drawImage(
                nX - 32, line.top(),
                Picture(QStringLiteral(":/GDProject/Images/StandAlone/%1Live.png").arg(QLatin1String(pszIcon))));
            nX -= 32;
        };
        const CSceneTrigger &trigger = pRecord->trigger;
        // Contact and button are stored from 0 and shown from 1; the remote number is shown as
        // stored.
        mark(trigger.nContact >= 0, trigger.nContact + 1, "Contact");
        mark(trigger.ucRemote > 0, trigger.ucRemote, "Remote");
        mark(trigger.nButton >= 0, trigger.nButton + 1, "SmallButton");
    } else {
        painter.setFont(NameFont());
        painter.drawText(upper, Qt::AlignCenter, pRecord->GetName());
    }

    // The bottom line: scene fade on the left, jump and loops on the right.
    painter.setFont(DetailFont());
    const int nTop = text.bottom() - 20;
    const int nLineHeight = 20;
    painter.drawImage(text.left() + 4, nTop, Picture(QStringLiteral(":/GDProject/Images/Live/FadeLive.png")));
    int nX = cell.left() + cell.width() - 30;
    // The 40 pixels keep the fade text clear of the loop icon, which can move 22 pixels left for
    // the jump icon and sits 16 left of its text. In a cell of 168 at x = 0 the text ends at 98
    // and the icon starts at 100.
    painter.drawText(QRect(text.left() + 20, nTop, std::max(0, nX - 40 - text.left() - 20), nLineHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, pRecord->GetFadeTextShort());
    if (pRecord->AutoJump() || pRecord->JumpTarget()) {
        painter.drawImage(nX, nTop, Picture(QStringLiteral(":/GDProject/Images/Live/JumpLive.png")));
        nX -= 22;
    }
    const QString strLoops = pRecord->Loops() > 0 ? QStringLiteral("%1").arg(pRecord->Loops()) : tr("oo");
    painter.drawText(QRect(nX, nTop, cell.right() - nX, nLineHeight), Qt::AlignLeft | Qt::AlignVCenter, strLoops);
    painter.drawImage(nX - 16, nTop, Picture(QStringLiteral(":/GDProject/Images/Live/LoopLive.png")));
}

void CLiveButtonsWnd::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_pBoardImage)
        painter.drawPixmap(0, 0, *m_pBoardImage);
    // Painted straight on the widget, over the finished board, so each mouse move in a drag avoids
    // a full redraw.
    if (m_bDragging && m_rcDropIndicator.isValid())
        painter.drawImage(m_rcDropIndicator.left() + 4, m_rcDropIndicator.top() + 4,
                          SizedPicture(m_nSizeMode, "ButtonOn"));
}

void CLiveButtonsWnd::resizeEvent(QResizeEvent *pEvent)
{
    QWidget::resizeEvent(pEvent);
    LayoutButtons();
}

void CLiveButtonsWnd::ActivateItem(int nIndex)
{
    // -1 stands for the first button on the board, which need not be record 0, as records that
    // cannot be played live have no button.
    if (nIndex == -1) {
        if (m_items.isEmpty())
            return;
        nIndex = m_items.first();
    }
    if (nIndex < 0 || nIndex >= Records().size())
        return;
    CShow *pShow = GetShow();
    if (m_bProgram) {
        pShow->SetCurrentProgram(nIndex);
    } else {
        // Only one scene can be marked, so the old mark goes before the new scene starts, and
        // stays gone if the start fails. Programs run side by side and keep their marks.
        ClearActive();
        pShow->SetCurrentScene(nIndex);
    }
    if (pShow->PlayCurrent(m_bProgram, true))
        MarkActive(nIndex);
    RedrawBoard();
}

void CLiveButtonsWnd::DeactivateItem(int nIndex)
{
    const QList<CScene *> &records = Records();
    if (nIndex < 0 || nIndex >= records.size())
        return;
    // The mark stays until the engine reports the stop.
    GetShow()->QueueStop(records.at(nIndex), true);
    StopSound();
}

void CLiveButtonsWnd::TriggerItem(int nIndex, bool bActivate, bool bDeactivate)
{
    // Accepts only records that have a button, which also keeps -1 from reaching ActivateItem and
    // its special meaning there.
    if (!m_items.contains(nIndex))
        return;
    if (m_active.contains(nIndex)) {
        if (bDeactivate)
            DeactivateItem(nIndex);
    } else if (bActivate) {
        ActivateItem(nIndex);
    }
}

// Adds the mark without looking for an existing one. The signal carries the number from 1, so
// record 0 is reported as 1.
void CLiveButtonsWnd::MarkActive(int nIndex)
{
    m_active.append(nIndex);
    const QList<CScene *> &records = Records();
    if (!m_bProgram && nIndex >= 0 && nIndex < records.size())
        PlaySound(records.at(nIndex));
    emit sceneChanged(nIndex + 1, true);
}

void CLiveButtonsWnd::UnmarkActive(int nIndex)
{
    m_active.removeAll(nIndex);
    StopSound();
    emit sceneChanged(nIndex + 1, false);
}

// Drops the marks silently; EndAllMarks is the variant that emits sceneChanged.
void CLiveButtonsWnd::ClearActive()
{
    m_active.clear();
    StopSound();
}

void CLiveButtonsWnd::Disable()
{
    m_bEnabled = false;
    StopSound();
    RedrawBoard();
}

void CLiveButtonsWnd::PlaySound(const CScene *pScene)
{
    // Stops the previous sound even when the new scene has none, so a sound never outlasts the
    // scene it belongs to.
    StopSound();
    if (!m_pSound || !pScene->bPlaySound || pScene->strSound.isEmpty() || !QFileInfo(pScene->strSound).isFile())
        return;
    m_pSound->Play(pScene->strSound);
    m_bSoundOn = true;
}

void CLiveButtonsWnd::StopSound()
{
    if (!m_bSoundOn)
        return;
    // Cleared before the call, so a second StopSound made while the player is stopping returns at
    // once.
    m_bSoundOn = false;
    if (m_pSound)
        m_pSound->Stop();
}

void CLiveButtonsWnd::OnPlaybackJump(CScene *pFrom, CScene *pTo)
{
    // A program's jump swaps just its own mark, as others may be running. On the scene board the
    // old mark goes whatever pFrom is. A null or unplayable pTo leaves nothing newly marked.
    if (m_bProgram) {
        const int nFrom = LiveIndexOf(pFrom);
        if (nFrom >= 0)
            UnmarkActive(nFrom);
        const int nTo = LiveIndexOf(pTo);
        if (nTo >= 0)
            MarkActive(nTo);
    } else {
        EndAllMarks();
        const int nTo = LiveIndexOf(pTo);
        if (nTo >= 0)
            MarkActive(nTo);
    }
    RedrawBoard();
}

void CLiveButtonsWnd::OnPlaybackStop(CScene *pRecord)
{
    // A program board given no record clears every mark, as the scene board does for any stop.
    if (m_bProgram && pRecord) {
        const int nIndex = LiveIndexOf(pRecord);
        if (nIndex >= 0)
            UnmarkActive(nIndex);
    } else {
        EndAllMarks();
    }
    RedrawBoard();
}

void CLiveButtonsWnd::EndAllMarks()
{
    // The scene board has one mark at most: one signal says it went.
    if (!m_active.isEmpty())
        emit sceneChanged(m_active.first() + 1, false);
    m_active.clear();
    StopSound();
}

QRect CLiveButtonsWnd::CellRectAt(const QPoint &pt) const
{
    // Negative coordinates need this test because integer division rounds towards zero: x = -5
    // would otherwise fall in column 0.
    if (m_nCellWidth <= 0 || m_nCellHeight <= 0 || pt.x() < 0 || pt.y() < 0)
        return QRect(0, 0, -1, -1);
    const QRect cell((pt.x() / m_nCellWidth) * m_nCellWidth, (pt.y() / m_nCellHeight) * m_nCellHeight, m_nCellWidth,
                     m_nCellHeight);
    // A cell cut off by the right or bottom edge is refused. With cells of 168 x 88, the point
    // (200, 100) gives the cell at (168, 88), which needs a board at least 336 x 176.
    if (!rect().contains(cell.bottomRight()))
        return QRect(0, 0, -1, -1);
    return cell;
}

int CLiveButtonsWnd::FindButtonRect(const QRect &rc) const
{
    // Exact comparison works because LayoutButtons and CellRectAt build their cells from the same
    // grid. The result indexes m_rects and m_items, not the show's list; -1 means a free cell.
    return int(m_rects.indexOf(rc));
}

void CLiveButtonsWnd::mousePressEvent(QMouseEvent *pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    qsizetype nButton = -1;
    for (qsizetype i = 0; i < m_rects.size(); ++i) {
        if (m_rects.at(i).contains(pt)) {
            nButton = i;
            break;
        }
    }
    if (nButton < 0 || nButton >= m_items.size())
        return;
    // Shift with a click moves the button instead of playing it; a plain click toggles the record.
    if (pEvent->modifiers() & Qt::ShiftModifier) {
        StartDrag(int(nButton), pt);
        return;
    }
    const int nIndex = m_items.at(nButton);
    if (m_active.contains(nIndex))
        DeactivateItem(nIndex);
    else
        ActivateItem(nIndex);
}

void CLiveButtonsWnd::StartDrag(int nButton, const QPoint &pt)
{
    const int nIndex = m_items.at(nButton);
    const QRect cell = m_rects.at(nButton);
    const CScene *pRecord = Records().at(nIndex);
    // The data says only "a button of this board"; the board itself knows
    // which one is dragged.
    auto *pData = new CInternalMimeData(DragFormat(m_bProgram));
    pData->SetBytes(QByteArray());
    QDrag drag(this);
    drag.setMimeData(pData);
    drag.setHotSpot(pt - cell.topLeft());
    // Must be set before the drag runs, since dropEvent reads it to learn which record to move,
    // and is reset once the drag is over.
    m_nDraggedItem = nIndex;
    if (pRecord->bPictureMissing)
        drag.setPixmap(QPixmap::fromImage(CScene::BuiltInButtonImage(m_nSizeMode, m_bProgram, false)));
    else
        drag.setPixmap(QPixmap::fromImage(pRecord->pixButton.scaled(m_nCellWidth - 4, m_nCellHeight - 4,
                                                                    Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    m_bDragging = true;
    RedrawBoard();
    // After a completed move dropEvent has already put the view back; any other result, such as a
    // cancelled drag, has to do it here.
    if (Prompts()->Drag(drag, Qt::MoveAction, Qt::MoveAction) != Qt::MoveAction)
        EndDragView();
    m_nDraggedItem = -1;
}

void CLiveButtonsWnd::EndDragView()
{
    m_rcDropIndicator = QRect(0, 0, -1, -1);
    m_bDragging = false;
    RedrawBoard();
}

void CLiveButtonsWnd::dragEnterEvent(QDragEnterEvent *pEvent)
{
    if (!CInternalMimeData::Accept(pEvent->mimeData(), DragFormat(m_bProgram))) {
        pEvent->ignore();
        return;
    }
    // Set here as well as in StartDrag, because dragLeaveEvent clears it and the same drag may
    // come back to the board.
    m_bDragging = true;
    RedrawBoard();
    pEvent->accept();
}

void CLiveButtonsWnd::dragMoveEvent(QDragMoveEvent *pEvent)
{
    if (CInternalMimeData::Accept(pEvent->mimeData(), DragFormat(m_bProgram))) {
        m_rcDropIndicator = CellRectAt(pEvent->position().toPoint());
        pEvent->setDropAction(Qt::MoveAction);
        pEvent->accept();
    } else {
        m_rcDropIndicator = QRect(0, 0, -1, -1);
        pEvent->ignore();
    }
    update();
}

void CLiveButtonsWnd::dragLeaveEvent(QDragLeaveEvent *pEvent)
{
    EndDragView();
    pEvent->accept();
}

void CLiveButtonsWnd::dropEvent(QDropEvent *pEvent)
{
    if (!CInternalMimeData::Accept(pEvent->mimeData(), DragFormat(m_bProgram))) {
        EndDragView();
        pEvent->ignore();
        return;
    }
    const QRect cell = CellRectAt(pEvent->position().toPoint());
    QList<CScene *> &records = Records();
    // Without a button dragged from this very board, or outside a whole cell, nothing moves. A
    // valid cell also means that the cell sizes divided by below are above zero.
    if (m_nDraggedItem >= 0 && m_nDraggedItem < records.size() && cell.isValid()) {
        CScene *pDragged = records.at(m_nDraggedItem);
        // The reverse of the calculation in LayoutButtons: with 3 columns, the cell at (168, 176)
        // of 168 x 88 cells is 2 * 3 + 1 = 7.
        const int nPosition = (cell.top() / m_nCellHeight) * (width() / m_nCellWidth) + cell.left() / m_nCellWidth;
        const int nOccupant = FindButtonRect(cell);
        if (nOccupant >= 0 && nOccupant < m_items.size()) {
            const int nIndex = m_items.at(nOccupant);
            // The occupant takes the dragged button's old place, so the two swap. This has to come
            // before nPosition of the dragged record is overwritten; a drop on its own cell
            // changes nothing.
            if (nIndex >= 0 && nIndex < records.size())
                records.at(nIndex)->nPosition = pDragged->nPosition;
        }
        pDragged->nPosition = nPosition;
        if (IMainWindow *pMain = GetMainWindow())
            pMain->SetModified();
    }
    // The drag state is cleared before LayoutButtons, whose redraw would otherwise still paint the
    // empty frames.
    m_rcDropIndicator = QRect(0, 0, -1, -1);
    m_bDragging = false;
    LayoutButtons();
    pEvent->setDropAction(Qt::MoveAction);
    pEvent->accept();
}
