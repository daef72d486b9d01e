/*
 * Builds the options form from the view's current values and keeps dependent controls enabled in
 * step with their check boxes. The view is read in the constructor and no pointer to it is kept;
 * from then on the widgets and m_color hold the edited state. OK and Cancel just end the dialog as
 * accepted or rejected, so the result code tells the caller whether to use the values.
 */
#include "views/viewoptionsdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

#include "widgets/imainwindow.h"
#include "widgets/iprompts.h"
#include "model/tradtable.h"
#include "views/fixturesview.h"

namespace {

constexpr int kMaxSide = 10000;

QSpinBox *SideBox(int nMinimum, int nValue, QWidget *pParent)
{
    auto *pBox = new QSpinBox(pParent);
    // The minimum is capped too: items 12000 wide give the range 10000 to 10000, not a minimum
    // above the maximum. The range must precede setValue, because a new QSpinBox stops at 99 and
    // would cut 800 down to that.
    pBox->setRange(std::min(nMinimum, kMaxSide), kMaxSide);
    pBox->setSingleStep(50);
    pBox->setValue(nValue);
    pBox->setFixedWidth(70);
    return pBox;
}

} // namespace

// pView must not be null: it is read from the initialiser list onwards.
CViewOptionsDlg::CViewOptionsDlg(CFixturesView *pView, QWidget *pParent)
    : QDialog(pParent)
    , m_color(pView->BackgroundColor())
{
    setWindowTitle(GetTradString(kTextOptions));
    // The window cannot grow. The groups' fixed heights of 70, 70 and 120 already take 260 of the
    // 310 pixels, so a new row has to fit in what is left.
    setFixedSize(240, 310);
    setAutoFillBackground(true);
    if (IMainWindow *pMain = GetMainWindow())
        setPalette(pMain->ThemePalette());

    const QRect items = pView->GetItemsRect();
    const QRect area = pView->Area();
    // QRect::right() is left + width - 1, hence the + 1: left 0 and right 799 give 800. The items'
    // extent is the minimum, and an area smaller than that opens raised to it.
    m_pWidth = SideBox(items.right() - items.left() + 1, area.right() - area.left() + 1, this);
    m_pHeight = SideBox(items.bottom() - items.top() + 1, area.bottom() - area.top() + 1, this);

    auto *pSize = new QGroupBox(GetTradString(140), this);
    pSize->setFixedHeight(70);
    auto *pSizeLayout = new QGridLayout(pSize);
    auto *pWidthLabel = new QLabel(GetTradString(141), pSize);
    pWidthLabel->setFixedWidth(70);
    auto *pHeightLabel = new QLabel(GetTradString(142), pSize);
    pHeightLabel->setFixedWidth(70);
    pSizeLayout->addWidget(pWidthLabel, 0, 0);
    pSizeLayout->addWidget(pHeightLabel, 0, 2);
    pSizeLayout->addWidget(m_pWidth, 1, 0);
    pSizeLayout->addWidget(new QLabel(QStringLiteral("x"), pSize), 1, 1);
    pSizeLayout->addWidget(m_pHeight, 1, 2);

    auto *pProperties = new QGroupBox(GetTradString(kTextProperties), this);
    pProperties->setFixedHeight(70);
    auto *pPropertiesLayout = new QVBoxLayout(pProperties);
    m_pGrid = new QCheckBox(GetTradString(146), pProperties);
    m_pGrid->setChecked(pView->DrawGrid());
    m_pMagnet = new QCheckBox(GetTradString(147), pProperties);
    m_pMagnet->setChecked(pView->Magnet());
    // The grid box gets its state before it is connected, so OnCheckGrid has not run and the
    // magnet's enabled state is set by hand.
    m_pMagnet->setEnabled(pView->DrawGrid());
    connect(m_pGrid, &QCheckBox::stateChanged, this, &CViewOptionsDlg::OnCheckGrid);
    pPropertiesLayout->addWidget(m_pGrid);
    pPropertiesLayout->addWidget(m_pMagnet);

    auto *pBackground = new QGroupBox(GetTradString(149), this);
    pBackground->setFixedHeight(120);
    auto *pBackgroundLayout = new QVBoxLayout(pBackground);
    auto *pColorButton = new QPushButton(pBackground);
    pColorButton->setIcon(QIcon(QStringLiteral(":/GDProject/Images/Icons/Color.png")));
    pColorButton->setIconSize(QSize(24, 24));
    pColorButton->setFixedSize(32, 32);
    // pressed fires when the button goes down, so the colour prompt does not wait for the release.
    connect(pColorButton, &QPushButton::pressed, this, &CViewOptionsDlg::OnColor);
    m_pColorLabel = new QLabel(pBackground);
    m_pColorLabel->setFixedHeight(30);
    m_pColorLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_pColorLabel->setAutoFillBackground(true);
    // A palette built from one colour also uses it as the window colour, which the label paints
    // because autoFillBackground is on.
    m_pColorLabel->setPalette(QPalette(m_color));
    auto *pColorRow = new QHBoxLayout;
    pColorRow->addWidget(pColorButton);
    pColorRow->addWidget(m_pColorLabel);

    m_pImage = new QCheckBox(GetTradString(kTextImage), pBackground);
    m_pImage->setChecked(pView->DrawPicture());
    connect(m_pImage, &QCheckBox::stateChanged, this, &CViewOptionsDlg::OnCheckImage);
    m_pMode = new QComboBox(pBackground);
    // The order of these items matters: PictureMode() is used directly as the index, so moving an
    // entry would make the combo show a different mode from the view's.
    m_pMode->addItem(QIcon(QStringLiteral(":/GDProject/Images/Icons/ImageStretch.png")), GetTradString(326));
    m_pMode->addItem(QIcon(QStringLiteral(":/GDProject/Images/Icons/ImageAdjust.png")), GetTradString(327));
    m_pMode->addItem(QIcon(QStringLiteral(":/GDProject/Images/Icons/ImageCenter.png")), GetTradString(328));
    m_pMode->setCurrentIndex(pView->PictureMode());
    m_pBrowse = new QPushButton(QStringLiteral("..."), pBackground);
    m_pBrowse->setFixedSize(26, 22);
    connect(m_pBrowse, &QPushButton::pressed, this, &CViewOptionsDlg::OnBrowseImage);
    m_pPath = new QLineEdit(pView->PicturePath(), pBackground);
    auto *pImageRow = new QHBoxLayout;
    pImageRow->addWidget(m_pImage);
    pImageRow->addWidget(m_pMode);
    pImageRow->addWidget(m_pBrowse);
    pBackgroundLayout->addLayout(pColorRow);
    pBackgroundLayout->addLayout(pImageRow);
    pBackgroundLayout->addWidget(m_pPath);
    // The image box was set before its signal was connected, so the slot is called once here to
    // give the mode, browse and path controls their first enabled state.
    OnCheckImage(m_pImage->checkState());

    auto *pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(4, 4, 4, 4);
    pLayout->addWidget(pSize);
    pLayout->addWidget(pProperties);
    pLayout->addWidget(pBackground);
    pLayout->addSpacing(10);
    pLayout->addWidget(pButtons);
}

void CViewOptionsDlg::OnCheckGrid(int nState)
{
    // Only the enabled state changes. The check mark stays, so MagnetBox() can still be checked
    // while the grid is off.
    m_pMagnet->setEnabled(nState == Qt::Checked);
}

// The mode and path keep their contents while disabled, so ticking the box again brings them back
// as they were.
void CViewOptionsDlg::OnCheckImage(int nState)
{
    const bool bOn = nState == Qt::Checked;
    m_pMode->setEnabled(bOn);
    m_pBrowse->setEnabled(bOn);
    m_pPath->setEnabled(bOn);
}

void CViewOptionsDlg::OnColor()
{
    const QColor picked = Prompts()->Color(this, m_color, QString());
    // An invalid colour means nothing was picked; m_color and the label then stay as they are.
    if (!picked.isValid())
        return;
    m_color = picked;
    ShowColor();
}

void CViewOptionsDlg::ShowColor()
{
    // name() gives the #rrggbb form, so pure red reads #ff0000.
    m_pColorLabel->setText(m_color.name());
    m_pColorLabel->setPalette(QPalette(m_color));
}

void CViewOptionsDlg::OnBrowseImage()
{
    const QString strPath = Prompts()->OpenFileName(this, tr("Images"), QString(), tr("Images (*.jpg *.bmp *.png)"));
    // An empty result keeps the path already in the field.
    if (!strPath.isEmpty())
        m_pPath->setText(strPath);
}
