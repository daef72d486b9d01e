/*
 * Runs the matrix editor window: it wires the controls to one grid widget, which holds the slots,
 * the selection and the play state. Size changes go from the spin boxes through ApplyDimensions to
 * the grid and then to the 2D picture, and the order buttons readdress the grid through Order.
 * After edits made here, the universe notice is worked out again from the grid's slots. Play hands
 * the grid to a timer and locks the controls for size, mode, zoom and removal until it is stopped.
 */
#include "views/matrixdlg.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

#include "widgets/gdslider.h"
#include "widgets/imainwindow.h"
#include "model/tradtable.h"
#include "views/2dfixturewnd.h"
#include "views/matrixorders.h"
#include "views/matrixwnd.h"

namespace {

QVBoxLayout *GroupLayout(QGroupBox *pBox)
{
    auto *pLayout = new QVBoxLayout(pBox);
    pLayout->setContentsMargins(6, 2, 6, 6);
    pLayout->setSpacing(0);
    return pLayout;
}

} // namespace

// nLimit is the number of occupied cells the matrix may have; it is raised to at least 1 so that
// the spin box ranges, which start at 1, stay valid.
CMatrixDlg::CMatrixDlg(CProfile *pProfile, int nUniverse, int nFirstChannel, int nWidth, int nHeight, int nLimit,
                       QWidget *pParent)
    : QDialog(pParent, Qt::Tool)
    , m_nUniverse(nUniverse)
    , m_nLimit(std::max(1, nLimit))
{
    setWindowTitle(GetTradString(kTextMatrix));
    setAutoFillBackground(true);
    if (IMainWindow *pMain = GetMainWindow())
        setPalette(pMain->ThemePalette());

    m_pGrid = new CMatrixWnd(pProfile, nUniverse, nFirstChannel, nWidth, nHeight, this);
    connect(m_pGrid, &CMatrixWnd::selChanged, this, &CMatrixDlg::OnMatrixSelChanged);
    // The actions come first because CreateToolBars puts them on the bars, and the layout below
    // needs the finished bars.
    CreateActions();
    CreateToolBars();

    auto *pNameLabel = new QLabel(QStringLiteral("    ") + GetTradString(kTextName) + QStringLiteral(" :"), this);
    pNameLabel->setFixedWidth(100);
    m_pName = new QLineEdit(QStringLiteral("Matrix"), this);
    m_pName->setAlignment(Qt::AlignCenter);
    auto *pDimLabel = new QLabel(QStringLiteral("    ") + GetTradString(104) + QStringLiteral(" :"), this);
    pDimLabel->setFixedWidth(100);
    m_pWidth = new QSpinBox(this);
    m_pWidth->setRange(1, m_nLimit);
    m_pWidth->setValue(m_pGrid->GridWidth());
    auto *pX = new QLabel(QStringLiteral("  x  "), this);
    pX->setAlignment(Qt::AlignCenter);
    m_pHeight = new QSpinBox(this);
    m_pHeight->setRange(1, m_nLimit);
    m_pHeight->setValue(m_pGrid->GridHeight());
    // Connected after both boxes have their values: the slots lead to m_pFixture and
    // m_pUniverseNotice, which are still null at this point.
    connect(m_pWidth, &QSpinBox::valueChanged, this, &CMatrixDlg::OnXValueChanged);
    connect(m_pHeight, &QSpinBox::valueChanged, this, &CMatrixDlg::OnYValueChanged);

    auto *pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    m_pGridArea = new QScrollArea(this);
    m_pGridArea->setWidgetResizable(true);
    m_pGridArea->setWidget(m_pGrid);
    m_pFixture = new C2DFixtureWnd(pProfile, this);
    m_pFixture->SetMatrixSize(m_pGrid->GridWidth(), m_pGrid->GridHeight());
    auto *pFixtureArea = new QScrollArea(this);
    pFixtureArea->setWidgetResizable(true);
    pFixtureArea->setAlignment(Qt::AlignCenter);
    pFixtureArea->setWidget(m_pFixture);
    // Room for the whole matrix picture beside the order buttons.
    pFixtureArea->setMinimumWidth(C2DFixtureWnd::kMaxSide + 2 * pFixtureArea->frameWidth() + 2);

    auto *pNameRow = new QHBoxLayout;
    pNameRow->addWidget(pNameLabel);
    pNameRow->addWidget(m_pName);
    auto *pDimRow = new QHBoxLayout;
    pDimRow->addWidget(pDimLabel);
    pDimRow->addWidget(m_pWidth);
    pDimRow->addWidget(pX);
    pDimRow->addWidget(m_pHeight);
    // One line: a wrapped label would change its height with the width the
    // dialog is given when shown, and the grid area is sized before that.
    m_pUniverseNotice = new QLabel(this);
    m_pUniverseNotice->setContentsMargins(4, 2, 4, 2);
    QPalette notice = m_pUniverseNotice->palette();
    notice.setColor(QPalette::WindowText, QColor(200, 40, 20));
    m_pUniverseNotice->setPalette(notice);
    auto *pLeft = new QVBoxLayout;
    pLeft->setContentsMargins(0, 0, 0, 0);
    pLeft->addLayout(pNameRow);
    pLeft->addLayout(pDimRow);
    pLeft->addWidget(m_pUniverseNotice);
    pLeft->addWidget(m_pGridArea);

    auto *pPreviewBox = new QGroupBox(tr("2D Preview"), this);
    auto *pPreviewLayout = new QHBoxLayout(pPreviewBox);
    pPreviewLayout->setContentsMargins(6, 2, 6, 6);
    pPreviewLayout->setSpacing(0);
    pPreviewLayout->addWidget(pFixtureArea);
    auto *pOrderBox = new QGroupBox(tr("Order"), this);
    QVBoxLayout *pOrderLayout = GroupLayout(pOrderBox);
    pOrderLayout->addWidget(m_pFollowing);
    pOrderLayout->addSpacing(4);
    for (QToolBar *pBar : std::as_const(m_orderBars))
        pOrderLayout->addWidget(pBar);
    auto *pRight = new QVBoxLayout;
    pRight->setContentsMargins(0, 0, 0, 0);
    pRight->addWidget(pPreviewBox);
    pRight->addWidget(pOrderBox);
    pRight->addStretch();

    auto *pMiddle = new QHBoxLayout;
    pMiddle->setContentsMargins(4, 4, 4, 4);
    pMiddle->addLayout(pLeft, 1);
    pMiddle->addLayout(pRight, 0);
    auto *pMain = new QVBoxLayout(this);
    pMain->setContentsMargins(0, 0, 0, 0);
    pMain->addWidget(m_pMainBar);
    pMain->addLayout(pMiddle);
    pMain->addWidget(pButtons);
    UpdateUniverseNotice();
}

// Counts the placed slots whose universe differs from the start universe and shows the notice only
// if there are some. Empty slots do not count. The universe is stored from 0 and shown from 1, so
// with m_nUniverse 0 and three slots elsewhere the text receives 1 and 3.
void CMatrixDlg::UpdateUniverseNotice()
{
    int nOutside = 0;
    for (int i = 0; i < m_pGrid->SlotCount(); ++i) {
        if (m_pGrid->IsPlaced(i) && m_pGrid->Universe(i) != m_nUniverse)
            ++nOutside;
    }
    m_pUniverseNotice->setText(nOutside > 0 ? GetTradString(kTextMatrixPastUniverse).arg(m_nUniverse + 1).arg(nOutside)
                                            : QString());
    m_pUniverseNotice->setVisible(nOutside > 0);
}

void CMatrixDlg::CreateActions()
{
    auto make = [this](const QString &strText, const QString &strIcon, void (CMatrixDlg::*slot)()) {
        auto *pAction = new QAction(QIcon(strIcon), strText, this);
        connect(pAction, &QAction::triggered, this, slot);
        return pAction;
    };
    m_pDefault = make(GetTradString(kTextDefault), QStringLiteral(":/GDProject/Images/Icons/DragDrop.png"),
                      &CMatrixDlg::DefaultMode);
    m_pAddRemove = make(GetTradString(kTextAdd) + QStringLiteral(" / ") + GetTradString(kTextRemove),
                        QStringLiteral(":/GDProject/Images/Icons/AddRemove.png"), &CMatrixDlg::AddRemoveMode);
    m_pSelect =
        make(GetTradString(106), QStringLiteral(":/GDProject/Images/Icons/Select.png"), &CMatrixDlg::SelectMode);
    // The three modes exclude each other through SetMode, not through an action group.
    for (QAction *pAction : {m_pDefault, m_pAddRemove, m_pSelect})
        pAction->setCheckable(true);
    m_pDefault->setChecked(true);
    m_pRemove =
        make(GetTradString(kTextRemove), QStringLiteral(":/GDProject/Images/Icons/Remove.png"), &CMatrixDlg::Remove);
    m_pRemove->setEnabled(false);
    m_pZoom = make(GetTradString(46), QStringLiteral(":/GDProject/Images/Icons/ZoomIn.png"), &CMatrixDlg::Zoom);
    m_pPlay = make(GetTradString(kTextPlay), QStringLiteral(":/GDProject/Images/Icons/Play.png"), &CMatrixDlg::Play);
    // The position in this table is the order number: entry i must be the slot that calls
    // Order(i), and it must match kMatrixOrderNames[i], which supplies the label and the picture.
    // Index 8, for example, is V1.
    void (CMatrixDlg::*orderSlots[16])() = {&CMatrixDlg::H1, &CMatrixDlg::H2, &CMatrixDlg::H3, &CMatrixDlg::H4,
                                            &CMatrixDlg::H5, &CMatrixDlg::H6, &CMatrixDlg::H7, &CMatrixDlg::H8,
                                            &CMatrixDlg::V1, &CMatrixDlg::V2, &CMatrixDlg::V3, &CMatrixDlg::V4,
                                            &CMatrixDlg::V5, &CMatrixDlg::V6, &CMatrixDlg::V7, &CMatrixDlg::V8};
    for (int i = 0; i < 16; ++i) {
        // The picture path uses the untranslated name, so a translation changes only the label.
        const QString strName = QString::fromLatin1(kMatrixOrderNames[i]);
        m_orders.append(make(tr(kMatrixOrderNames[i]), QStringLiteral(":/GDProject/Images/Matrix/%1.png").arg(strName),
                             orderSlots[i]));
    }
}

void CMatrixDlg::CreateToolBars()
{
    auto bar = [this]() {
        auto *pBar = new QToolBar(this);
        pBar->setIconSize(QSize(32, 32));
        pBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        return pBar;
    };
    m_pMainBar = bar();
    m_pMainBar->addAction(m_pDefault);
    m_pMainBar->addAction(m_pAddRemove);
    m_pMainBar->addAction(m_pSelect);
    m_pMainBar->addAction(m_pRemove);
    m_pMainBar->addSeparator();
    m_pMainBar->addAction(m_pZoom);
    m_pMainBar->addSeparator();
    m_pMainBar->addAction(m_pPlay);
    m_pSlider = new CGDSlider(Qt::Horizontal, this);
    m_pSlider->setEnabled(false);
    // sliderMoved comes only while the user holds the slider. OnTimer waits during that time, so
    // the positions it sets do not come back as seeks.
    connect(m_pSlider, &QSlider::sliderMoved, this, &CMatrixDlg::OnSliderMoved);
    m_pMainBar->addWidget(m_pSlider);
    m_pFollowing = new QCheckBox(GetTradString(382), this);
    m_pFollowing->setChecked(true);
    // Four bars of four buttons: bar 2 takes orders 8 to 11, which are V1 to V4.
    for (int nBar = 0; nBar < 4; ++nBar) {
        QToolBar *pBar = bar();
        for (int i = 0; i < 4; ++i)
            pBar->addAction(m_orders.at(nBar * 4 + i));
        m_orderBars.append(pBar);
    }
}

// Mode 0 is default, 1 is add/remove and 2 is select; any other number gives null.
QAction *CMatrixDlg::ModeAction(int nMode) const
{
    return nMode == 0 ? m_pDefault : nMode == 1 ? m_pAddRemove : nMode == 2 ? m_pSelect : nullptr;
}

bool CMatrixDlg::IsCellPlaced(int nSlot) const
{
    return m_pGrid->IsPlaced(nSlot);
}

int CMatrixDlg::GetCellChannel(int nSlot) const
{
    return m_pGrid->Channel(nSlot);
}

int CMatrixDlg::GetCellUniverse(int nSlot) const
{
    return m_pGrid->Universe(nSlot);
}

// Sizes the dialog so that the grid shows without scrolling where the screen has room, leaving 200
// pixels of width and 300 of height for the rest. What the dialog needs around the grid area is
// measured as the difference of their present sizes. With a screen area 1920 wide, a 600 pixel
// grid, a dialog 900 wide and a grid area 400 wide, the new width is 602 + 500 = 1102.
void CMatrixDlg::showEvent(QShowEvent *pEvent)
{
    QRect area;
    if (IMainWindow *pMain = GetMainWindow())
        area = pMain->DialogArea();
    else if (QScreen *pScreen = screen())
        area = pScreen->availableGeometry();
    const int nAreaWidth = std::min(area.width() - 200, m_pGrid->PixelWidth() + 2);
    const int nAreaHeight = std::min(area.height() - 300, m_pGrid->PixelHeight() + 2);
    const int nWidth = nAreaWidth + (width() - m_pGridArea->width());
    const int nHeight = nAreaHeight + (height() - m_pGridArea->height());
    resize(nWidth, nHeight);
    // Centred on the main window's screen, wherever that screen lies.
    move(area.left() + (area.width() - nWidth) / 2, area.top() + (area.height() - nHeight) / 2);
    // The base class positions a dialog that has not been moved yet, so it runs last, after move()
    // has fixed the place.
    QDialog::showEvent(pEvent);
}

void CMatrixDlg::SetMode(int nMode)
{
    m_pGrid->SetMode(nMode);
    // All three are set each time: clicking the mode that is already active unchecks its action,
    // and this checks it again.
    for (int i = 0; i < 3; ++i)
        ModeAction(i)->setChecked(i == nMode);
    // Off whatever was selected before; the next selChanged from the grid decides again.
    m_pRemove->setEnabled(false);
}

void CMatrixDlg::DefaultMode()
{
    SetMode(0);
}

void CMatrixDlg::AddRemoveMode()
{
    SetMode(1);
}

void CMatrixDlg::SelectMode()
{
    SetMode(2);
}

// Remove needs a selection and a grid that is not playing.
void CMatrixDlg::OnMatrixSelChanged()
{
    m_pRemove->setEnabled(!m_pGrid->Selection().isEmpty() && !m_pGrid->IsPlaying());
}

// Empty cells do not count against the limit, so each one removed lets the sides grow. With a
// limit of 20 and 4 empty cells both boxes now go up to 24. The count must be taken after the
// removal. setRange also pulls a value above the new maximum down, which runs the value slots.
void CMatrixDlg::Remove()
{
    m_pGrid->RemoveSelected();
    const int nEmpty = m_pGrid->CountEmptyCells();
    m_pWidth->setRange(1, nEmpty + m_nLimit);
    m_pHeight->setRange(1, nEmpty + m_nLimit);
    m_pRemove->setEnabled(false);
    UpdateUniverseNotice();
}

// Steps through the styles 0, 1, 2 and back to 0.
void CMatrixDlg::Zoom()
{
    m_pGrid->SetZoom((m_pGrid->ZoomStyle() + 1) % 3);
}

// Does nothing during play. The picture takes its size from the grid after the resize, not from
// the arguments, so it follows what the grid really has.
void CMatrixDlg::ApplyDimensions(int nWidth, int nHeight)
{
    if (m_pGrid->IsPlaying())
        return;
    m_pGrid->Resize(nWidth, nHeight);
    UpdateUniverseNotice();
    m_pFixture->SetMatrixSize(m_pGrid->GridWidth(), m_pGrid->GridHeight());
}

// Keeps the width the user asked for and shrinks the height when the occupied cells would pass the
// limit. With a limit of 20, no empty cells and a height of 4, a width of 6 would make 24 cells,
// so the height drops to 20 / 6 = 3 and 18 cells remain. Rounding down is what keeps the product
// within the limit.
void CMatrixDlg::OnXValueChanged(int nX)
{
    int nY = m_pHeight->value();
    const int nEmpty = m_pGrid->CountEmptyCells();
    if (nX * nY - nEmpty > m_nLimit) {
        nY = std::max(1, (nEmpty + m_nLimit) / std::max(1, nX));
        // This runs OnYValueChanged at once, which finds the new pair within the limit and applies
        // it; the call below then applies the same size again.
        m_pHeight->setValue(nY);
    }
    ApplyDimensions(nX, nY);
}

// The mirror of OnXValueChanged: the height is kept and the width gives way. With a limit of 20,
// no empty cells and a width of 4, a height of 7 cuts the width to 20 / 7 = 2.
void CMatrixDlg::OnYValueChanged(int nY)
{
    int nX = m_pWidth->value();
    const int nEmpty = m_pGrid->CountEmptyCells();
    if (nX * nY - nEmpty > m_nLimit) {
        nX = std::max(1, (nEmpty + m_nLimit) / std::max(1, nY));
        m_pWidth->setValue(nX);
    }
    ApplyDimensions(nX, nY);
}

void CMatrixDlg::Order(int nOrder)
{
    m_pGrid->AutoAddress(nOrder, m_pFollowing->isChecked());
    UpdateUniverseNotice();
}

// Toggles the preview. The grid's own play state decides the direction, and the position returns
// to 0 both ways.
void CMatrixDlg::Play()
{
    const bool bStart = !m_pGrid->IsPlaying();
    for (QWidget *pWidget : {static_cast<QWidget *>(m_pWidth), static_cast<QWidget *>(m_pHeight)})
        pWidget->setEnabled(!bStart);
    for (QAction *pAction : {m_pDefault, m_pAddRemove, m_pSelect, m_pZoom})
        pAction->setEnabled(!bStart);
    m_nSliderPos = 0;
    if (bStart) {
        m_pRemove->setEnabled(false);
        m_pSlider->setEnabled(true);
        m_pPlay->setIcon(QIcon(QStringLiteral(":/GDProject/Images/Icons/Stop.png")));
        m_pGrid->StartPlay();
        // The last position is one less than the number of steps: 12 steps give 0 to 11. With no
        // steps the range is 0 to 0.
        m_pSlider->setRange(0, std::max(0, m_pGrid->PlaySteps() - 1));
        m_pSlider->setValue(0);
        // Created at the first play and reused afterwards, so the timeout is connected only once.
        if (!m_pTimer) {
            m_pTimer = new QTimer(this);
            connect(m_pTimer, &QTimer::timeout, this, &CMatrixDlg::OnTimer);
        }
        m_pTimer->start(kPlayPeriodMs);
    } else {
        if (m_pTimer)
            m_pTimer->stop();
        m_pGrid->StopPlay();
        m_pSlider->setValue(0);
        m_pSlider->setEnabled(false);
        // OnMatrixSelChanged keeps Remove off during play, so the selection has to be looked at
        // again here.
        m_pRemove->setEnabled(!m_pGrid->Selection().isEmpty());
        m_pPlay->setIcon(QIcon(QStringLiteral(":/GDProject/Images/Icons/Play.png")));
    }
}

// One preview step every kPlayPeriodMs. While the user holds the slider nothing advances, so the
// drag is not overridden. The dialog counts the position itself, beside the grid's step, and wraps
// it: with 12 steps, 11 is followed by 0. The minimum of 1 avoids a modulo by zero.
void CMatrixDlg::OnTimer()
{
    if (!m_pGrid->IsPlaying() || m_pSlider->isSliderDown())
        return;
    m_pGrid->PlayStep();
    const int nSteps = std::max(1, m_pGrid->PlaySteps());
    m_nSliderPos = (m_nSliderPos + 1) % nSteps;
    m_pSlider->setValue(m_nSliderPos);
}

// Sets the dialog's count and the grid together, so that the next tick goes on from the place the
// user chose.
void CMatrixDlg::OnSliderMoved(int nValue)
{
    m_nSliderPos = nValue;
    m_pGrid->PlaySeek(nValue);
}
