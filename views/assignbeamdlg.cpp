/*
 * Lets the user tick which beams each channel of a profile's current mode acts on. The constructor
 * lays out one rectangle per cell and draws the unchanging part, headers, names and lines, into a
 * pixmap. Painting puts that pixmap down and adds the check marks from the channels' beam lists,
 * so a click has only to change a list and ask for a repaint. The lists belong to the profile and
 * are edited directly, and entries past the last beam are dropped on construction, so a copy meant
 * for Cancel must be taken before that.
 */
#include "views/assignbeamdlg.h"

#include <QDialogButtonBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "widgets/themepalette.h"
#include "model/profile/profile.h"
#include "model/tradtable.h"

namespace {

const QColor kBackground(240, 240, 240);
const QColor kHeader(219, 219, 232);
const QColor kLines(160, 160, 160);

// A beam index is stored in one byte that the level writers read signed:
// the grid offers no column whose index could not be stored.
constexpr int kMaxBeamColumns = 128;

// The dialog's frame around the grid: the scroll area's borders beside it,
// the button box below it.
constexpr int kFrameWidth = 20;
constexpr int kFrameHeight = 51;

// Both corners belong to the rectangle: Inclusive(0, 0, 19, 19) is 20 pixels wide.
QRect Inclusive(int nLeft, int nTop, int nRight, int nBottom)
{
    return QRect(QPoint(nLeft, nTop), QPoint(nRight, nBottom));
}

const QPixmap &CheckPicture()
{
    // Reachable for the whole run, so it is never destroyed after the
    // application object.
    static const QPixmap *pCheck = new QPixmap(QStringLiteral(":/GDProject/Images/Icons/Check.png"));
    return *pCheck;
}

} // namespace

// ---------------------------------------------------------------- grid

CAssignBeamWnd::CAssignBeamWnd(CProfile *pProfile, QWidget *pParent)
    : QWidget(pParent)
{
    // Without a profile the grid keeps its default of one beam column and has no channel rows; a
    // mode index out of range also gives no rows.
    if (pProfile) {
        m_nBeamCount = std::min(pProfile->GetBeamCount(), kMaxBeamColumns);
        if (pProfile->nCurrentMode >= 0 && pProfile->nCurrentMode < pProfile->modes.size())
            m_channels = pProfile->modes[pProfile->nCurrentMode];
    }
    m_nChannelCount = int(m_channels.size());
    // Four beams give 20 * 4 + 320 + 20 + 1 = 421 pixels; the last pixel holds the closing line.
    m_nWidth = kCell * m_nBeamCount + kFirstColumn + kCell + 1;
    m_nHeight = kCell * m_nChannelCount + kCell + 1;
    // Entries past the last beam would tick no column and could never be
    // clicked away.
    for (CProfileChannel *pChannel : std::as_const(m_channels))
        CProfile::RemoveInvalidBeams(pChannel, m_nBeamCount);
    // The row by row order is a rule shared with CellRect and mousePressEvent. With four beams a
    // row has five cells, so row 2, column 3 is at 2 * 5 + 3 = 13, and a click on 13 gives back 13
    // / 5 = 2 and 13 % 5 = 3.
    for (int r = 0; r < m_nChannelCount; ++r) {
        for (int j = 0; j <= m_nBeamCount; ++j)
            m_cells.append(QRect(kFirstColumn + kCell * j, kCell * (r + 1), kCell, kCell));
    }
    setFixedSize(m_nWidth, m_nHeight);
    BuildImage();
}

QRect CAssignBeamWnd::CellRect(int r, int j) const
{
    if (r < 0 || r >= m_nChannelCount || j < 0 || j > m_nBeamCount)
        return QRect();
    return m_cells.at(r * (m_nBeamCount + 1) + j);
}

void CAssignBeamWnd::BuildImage()
{
    m_image = QPixmap(m_nWidth, m_nHeight);
    m_image.fill(kBackground);
    QPainter painter(&m_image);
    painter.fillRect(Inclusive(0, 0, m_nWidth - 1, kCell - 1), kHeader);

    painter.setPen(Qt::black);
    painter.drawText(Inclusive(0, 0, kNumberWidth - 1, kCell - 1), Qt::AlignCenter, QStringLiteral("#"));
    painter.drawText(Inclusive(kNumberWidth, 0, kFirstColumn - 1, kCell - 1), Qt::AlignCenter, tr("Channels"));
    painter.drawText(Inclusive(kFirstColumn, 0, kFirstColumn + kCell - 1, kCell - 1), Qt::AlignCenter, tr("All"));
    for (int j = 1; j <= m_nBeamCount; ++j) {
        painter.drawText(Inclusive(kFirstColumn + kCell * j, 0, kFirstColumn + kCell * j + kCell - 1, kCell - 1),
                         Qt::AlignCenter, tr("%1").arg(j));
    }
    for (int r = 0; r < m_nChannelCount; ++r) {
        const int nTop = kCell * (r + 1);
        painter.drawText(Inclusive(0, nTop, kNumberWidth - 1, nTop + kCell - 1), Qt::AlignCenter, tr("%1").arg(r + 1));
        // The name is inset by five pixels on both sides of its column, clear of the lines.
        painter.drawText(Inclusive(25, nTop, kFirstColumn - 6, nTop + kCell - 1), Qt::AlignLeft | Qt::AlignVCenter,
                         m_channels[r]->strName);
    }

    painter.setPen(kLines);
    // The header and the channels make one row more than there are channels, and closing the last
    // row takes one line more again.
    for (int r = 0; r <= m_nChannelCount + 1; ++r)
        painter.drawLine(0, kCell * r, m_nWidth, kCell * r);
    painter.drawLine(0, 0, 0, m_nHeight);
    painter.drawLine(kNumberWidth, 0, kNumberWidth, m_nHeight);
    for (int j = 0; j <= m_nBeamCount + 1; ++j)
        painter.drawLine(kFirstColumn + kCell * j, 0, kFirstColumn + kCell * j, m_nHeight);
}

void CAssignBeamWnd::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_image);
    const QPixmap &check = CheckPicture();
    for (int r = 0; r < m_nChannelCount; ++r) {
        const QByteArray &beams = m_channels[r]->baBeams;
        // An empty list stands for all beams, so the mark goes under "All" and no beam column is
        // ticked.
        if (beams.isEmpty()) {
            painter.drawPixmap(CellRect(r, 0).topLeft() + QPoint(2, 2), check);
            continue;
        }
        for (char cBeam : beams) {
            // char may be signed, so the byte is widened as unsigned to keep the index from
            // turning negative. One is added because column 0 is "All"; an index past the grid
            // gives a null rectangle and is skipped.
            const QRect cell = CellRect(r, static_cast<unsigned char>(cBeam) + 1);
            if (!cell.isNull())
                painter.drawPixmap(cell.topLeft() + QPoint(2, 2), check);
        }
    }
}

void CAssignBeamWnd::mousePressEvent(QMouseEvent *pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    const qsizetype nCell =
        std::find_if(m_cells.cbegin(), m_cells.cend(), [&](const QRect &cell) { return cell.contains(pt); }) -
        m_cells.cbegin();
    // Without a match the search yields the list's size: clicks on the header, the numbers or the
    // names change nothing.
    if (nCell >= m_cells.size())
        return;
    const int r = int(nCell) / (m_nBeamCount + 1);
    const int j = int(nCell) % (m_nBeamCount + 1);
    QByteArray &beams = m_channels[r]->baBeams;
    // Clearing the list selects all beams, so clicking a ticked "All" changes nothing.
    if (j == 0) {
        beams.clear();
    } else {
        const char cBeam = static_cast<char>(j - 1);
        // Removing the last listed beam leaves an empty list, which means "All": with only beam
        // index 2 listed, a click on column 3 moves the mark to "All".
        const qsizetype nAt = beams.indexOf(cBeam);
        if (nAt >= 0)
            beams.remove(nAt, 1);
        else
            beams.append(cBeam);
    }
    update();
}

// ---------------------------------------------------------------- dialog

CAssignBeamDlg::CAssignBeamDlg(CProfile *pProfile, QWidget *pParent)
    : QDialog(pParent, Qt::Tool)
{
    setWindowTitle(GetTradString(kTextAssignation));
    setPalette(DialogThemePalette());
    setAutoFillBackground(true);

    m_pGrid = new CAssignBeamWnd(pProfile, this);
    m_pArea = new QScrollArea(this);
    m_pArea->setWidgetResizable(true);
    m_pArea->setAlignment(Qt::AlignCenter);
    m_pArea->setWidget(m_pGrid);

    auto *pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pArea);
    pLayout->addWidget(pButtons);

    // Twelve beams make a grid of 581 pixels; with the frame that is 601, so the width is held at
    // 600 and the area scrolls.
    setFixedSize(std::min(m_pGrid->GridWidth() + kFrameWidth, kMaxWidth),
                 std::min(m_pGrid->GridHeight() + kFrameHeight, kMaxHeight));
}

CAssignBeamDlg::~CAssignBeamDlg() = default;
