/*
 * Builds a dialog with one radio button for each USB interface kind and remembers the number of
 * the kind last pressed. CUsbKind::All supplies the rows for the buttons, and the index of a
 * button is also the index of its row, of its slot in radioSlots and of its entry in m_buttons.
 * Each slot passes that index to ChooseAt, which reads the table again to get the kind number.
 */
#include "app/firmwareversiondlg.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <iterator>

#include "widgets/editionname.h"
#include "widgets/themepalette.h"
#include "io/firmware/usbkind.h"
#include "model/tradtable.h"

CFirmwareVersionDlg::CFirmwareVersionDlg(QWidget *pParent)
    : QDialog(pParent, Qt::Tool)
{
    setWindowTitle(GetTradString(kTextUpdateFirmware));
    setFixedSize(450, 190);
    setAutoFillBackground(true);
    setPalette(DialogThemePalette());

    auto *pLabel =
        new QLabel(QStringLiteral("%1\n%2\n%3")
                       .arg(GetTradString(273), GetTradString(274), GetTradString(kTextFirmwareUnplugWarning)),
                   this);

    auto *pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pLabel);

    // The slots take no argument, so the position in this array is what ties a button to its row:
    // OnRadio02 stands at index 1 and calls ChooseAt(1).
    void (CFirmwareVersionDlg::*const radioSlots[])() = {
        &CFirmwareVersionDlg::OnRadio01, &CFirmwareVersionDlg::OnRadio02, &CFirmwareVersionDlg::OnRadio03};
    int nCount = 0;
    const CUsbKind *pKinds = CUsbKind::All(&nCount);
    // One slot per kind: a fourth kind would need its own slot first.
    nCount = qMin(nCount, int(std::size(radioSlots)));
    for (int i = 0; i < nCount; ++i) {
        QString strText = QCoreApplication::translate(CUsbKind::kTranslationContext, pKinds[i].pszDescription);
        ApplyEditionName(strText);
        auto *pButton = new QRadioButton(strText, this);
        pButton->setChecked(i == 0);
        connect(pButton, &QRadioButton::pressed, this, radioSlots[i]);
        m_buttons.append(pButton);
        pLayout->addWidget(pButton);
    }

    auto *pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    pLayout->addWidget(pButtons);
}

void CFirmwareVersionDlg::ChooseAt(int nIndex)
{
    int nCount = 0;
    const CUsbKind *pKinds = CUsbKind::All(&nCount);
    // An index past the end of the table leaves the previous choice standing.
    if (nIndex < nCount)
        m_nKind = pKinds[nIndex].nKind;
}

void CFirmwareVersionDlg::OnRadio01()
{
    ChooseAt(0);
}

void CFirmwareVersionDlg::OnRadio02()
{
    ChooseAt(1);
}

void CFirmwareVersionDlg::OnRadio03()
{
    ChooseAt(2);
}
