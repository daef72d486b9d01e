#include "app/optionsdlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/artnetpage.h"
#include "app/devicepage.h"
#include "app/generalpage.h"
#include "app/livepage.h"
#include "app/midipage.h"
#include "widgets/imainwindow.h"
#include "model/tradtable.h"

namespace {

constexpr int kWidth = 650;
constexpr int kHeight = 500;
constexpr int kListWidth = 82;
constexpr int kListSpacing = 4;
constexpr QSize kIconSize(64, 48);

// The list's numbered texts, in page order; the last page's name is fixed.
constexpr int kPageTexts[COptionsDlg::kPageCount - 1] = {253, 254, 192, 314};

const char *const kPageIcons[COptionsDlg::kPageCount] = {
    ":/GDProject/Images/Options/General.png", ":/GDProject/Images/Options/Live.png",
    ":/GDProject/Images/Options/Device.png", ":/GDProject/Images/Options/MidiPhone.png",
    ":/GDProject/Images/Options/ArtNet.png"};

QPalette ThemePaletteOrDefault(QWidget *pDialog)
{
    IMainWindow *pMain = GetMainWindow();
    return pMain ? pMain->ThemePalette() : pDialog->palette();
}

} // namespace

COptionsDlg::COptionsDlg(CDeviceManager *pDeviceManager, CMidiManager *pMidiManager, CArtNetManager *pArtNet,
                         QWidget *pParent)
    : QDialog(pParent, Qt::Tool)
{
    setWindowTitle(GetTradString(kTextOptions));
    setAutoFillBackground(true);
    setPalette(ThemePaletteOrDefault(this));

    m_pPageList = new QListWidget;
    m_pPageList->setViewMode(QListView::IconMode);
    m_pPageList->setIconSize(kIconSize);
    m_pPageList->setMovement(QListView::Static);
    m_pPageList->setFixedWidth(kListWidth);
    m_pPageList->setSpacing(kListSpacing);
    // A page name longer than the list is wide (some languages' are) breaks
    // onto a second line instead of pushing a scroll bar under the list.
    m_pPageList->setWordWrap(true);
    m_pPageList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_pPageStack = new QStackedWidget;
    m_pGeneralPage = new CGeneralPage;
    m_pLivePage = new CLivePage;
    m_pDevicePage = new CDevicePage(pDeviceManager);
    m_pMidiPage = new CMidiPage(pMidiManager);
    m_pArtNetPage = new CArtNetPage(pArtNet);
    for (QWidget *pPage : {static_cast<QWidget *>(m_pGeneralPage), static_cast<QWidget *>(m_pLivePage),
                           static_cast<QWidget *>(m_pDevicePage), static_cast<QWidget *>(m_pMidiPage),
                           static_cast<QWidget *>(m_pArtNetPage)})
        m_pPageStack->addWidget(pPage);

    m_pApplyButton = new QPushButton(GetTradString(kTextApply));
    connect(m_pApplyButton, &QPushButton::pressed, this, &COptionsDlg::Apply);

    auto *pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal);
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    BuildPageList();
    m_pPageList->setCurrentRow(0);

    auto *pPagesRow = new QHBoxLayout;
    pPagesRow->addWidget(m_pPageList, 0);
    pPagesRow->addWidget(m_pPageStack, 1);
    auto *pButtonsRow = new QHBoxLayout;
    pButtonsRow->addStretch();
    pButtonsRow->addWidget(m_pApplyButton);
    pButtonsRow->addWidget(pButtons);
    auto *pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pPagesRow);
    pLayout->addLayout(pButtonsRow);
    FitToContent();
}

void COptionsDlg::FitToContent()
{
    // 650 x 500 is where the dialog starts; a page whose texts need more
    // (a longer language, a larger font) makes the dialog grow instead of
    // cutting them, and the dialog never shrinks below what its pages need.
    layout()->activate();
    const QSize content = layout()->totalMinimumSize();
    setMinimumSize(content.expandedTo(QSize(kWidth, kHeight)));
    resize(size().expandedTo(minimumSize()));
}

void COptionsDlg::BuildPageList()
{
    for (int i = 0; i < kPageCount; ++i) {
        const QString strText = i < PageArtNet ? GetTradString(kPageTexts[i]) : tr("Art-Net");
        m_apItems[i] = new QListWidgetItem(QIcon(QString::fromLatin1(kPageIcons[i])), strText, m_pPageList);
        m_apItems[i]->setTextAlignment(Qt::AlignHCenter);
        m_apItems[i]->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    connect(m_pPageList, &QListWidget::currentItemChanged, this, &COptionsDlg::changePage);
}

void COptionsDlg::changePage(QListWidgetItem *pCurrent, QListWidgetItem *pPrevious)
{
    const int nRow = m_pPageList->row(pCurrent ? pCurrent : pPrevious);
    if (nRow < 0)
        return;
    m_nCurrentPage = nRow;
    m_pPageStack->setCurrentIndex(nRow);
    // The Device page acts on the interfaces through its own buttons.
    m_pApplyButton->setEnabled(nRow != PageDevice);
}

void COptionsDlg::Apply()
{
    switch (m_nCurrentPage) {
    case PageGeneral:
        m_pGeneralPage->ApplyPage();
        // The theme and the language may have changed.
        setPalette(ThemePaletteOrDefault(this));
        RetranslateUi();
        break;
    case PageLive:
        m_pLivePage->ApplyPage();
        break;
    case PageDevice:
        // Its Apply button is disabled; the page's own buttons act at once.
        m_pDevicePage->ApplyPage();
        break;
    case PageMidi:
        m_pMidiPage->ApplyPage();
        break;
    default:
        // The Art-Net page acts at once and has nothing left to apply.
        break;
    }
}

void COptionsDlg::RetranslateUi()
{
    setWindowTitle(GetTradString(kTextOptions));
    m_pApplyButton->setText(GetTradString(kTextApply));
    for (int i = 0; i < PageArtNet; ++i)
        m_apItems[i]->setText(GetTradString(kPageTexts[i]));
    m_pGeneralPage->RetranslateUi();
    m_pLivePage->RetranslateUi();
    m_pDevicePage->RetranslateUi();
    m_pMidiPage->RetranslateUi();
    m_apItems[PageArtNet]->setText(tr("Art-Net"));
    m_pArtNetPage->RetranslateUi();
    FitToContent();
}
