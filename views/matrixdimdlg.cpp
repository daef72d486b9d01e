/*
 * Builds the small rows-by-columns dialog and keeps its two lists in step. The constructor fills
 * both lists with the divisors of the count and preselects a pair near the square, and only then
 * connects the change slots. From then on a choice in either list goes through Choose, which
 * stores that side, looks up the matching divisor in the other list and selects it there.
 */
#include "views/matrixdimdlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "widgets/imainwindow.h"
#include "model/tradtable.h"

CMatrixDimDlg::CMatrixDimDlg(int nCount, QWidget *pParent)
    : QDialog(pParent, Qt::Tool)
    , m_nCount(nCount)
{
    setWindowTitle(GetTradString(kTextMatrix));
    setFixedSize(180, 90);
    setAutoFillBackground(true);
    if (IMainWindow *pMain = GetMainWindow())
        setPalette(pMain->ThemePalette());

    m_pRows = new QComboBox(this);
    m_pRows->setFixedWidth(70);
    m_pColumns = new QComboBox(this);
    m_pColumns->setFixedWidth(70);
    auto *pRowsLabel = new QLabel(GetTradString(118), this);
    pRowsLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pRowsLabel->setFixedWidth(70);
    auto *pColumnsLabel = new QLabel(GetTradString(119), this);
    pColumnsLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pColumnsLabel->setFixedWidth(70);
    auto *pX = new QLabel(tr("x"), this);
    pX->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    auto *pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *pGrid = new QGridLayout;
    pGrid->addWidget(pRowsLabel, 0, 0);
    pGrid->addWidget(pColumnsLabel, 0, 2);
    pGrid->addWidget(m_pRows, 1, 0);
    pGrid->addWidget(pX, 1, 1);
    pGrid->addWidget(m_pColumns, 1, 2);
    auto *pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(4, 4, 4, 4);
    pLayout->addLayout(pGrid);
    pLayout->addSpacing(10);
    pLayout->addWidget(pButtons);

    FillCombos();
    // Connected only now: filling the lists must not run the partner search
    // over half-filled lists.
    connect(m_pRows, &QComboBox::currentIndexChanged, this, &CMatrixDimDlg::OnNbRowsChanged);
    connect(m_pColumns, &QComboBox::currentIndexChanged, this, &CMatrixDimDlg::OnNbColumnsChanged);
}

void CMatrixDimDlg::FillCombos()
{
    m_pRows->clear();
    m_pColumns->clear();
    int nDivisors = 0;
    for (int i = 1; i <= m_nCount; ++i) {
        if (m_nCount % i != 0)
            continue;
        const QString strValue = tr("%1").arg(i);
        m_pRows->addItem(strValue);
        m_pColumns->addItem(strValue);
        ++nDivisors;
    }
    // A count of zero or less has no divisors here; both lists then stay empty and the rows and
    // columns stay 0.
    if (nDivisors == 0)
        return;
    // The middle divisor gives the squarest shape with at least as many rows as columns. For 12
    // the list is 1, 2, 3, 4, 6, 12, so index 3 picks 4 rows and 3 columns; 9 gives 3 x 3, and 7
    // gives 7 x 1.
    m_pRows->setCurrentIndex(nDivisors / 2);
    // Called by hand because the slots are not connected yet.
    OnNbRowsChanged(nDivisors / 2);
}

int CMatrixDimDlg::FindPartner(const QComboBox *pCombo, int nOther) const
{
    for (int i = 0; i < pCombo->count(); ++i) {
        if (nOther * pCombo->itemText(i).toInt() == m_nCount)
            return i;
    }
    return -1;
}

void CMatrixDimDlg::OnNbRowsChanged(int nIndex)
{
    Choose(m_pRows, nIndex, m_nRows, m_pColumns, m_nColumns);
}

void CMatrixDimDlg::OnNbColumnsChanged(int nIndex)
{
    Choose(m_pColumns, nIndex, m_nColumns, m_pRows, m_nRows);
}

void CMatrixDimDlg::Choose(QComboBox *pSide, int nIndex, int &nSide, QComboBox *pPartner, int &nPartner)
{
    // Qt reports index -1 when a list has no current entry.
    if (nIndex < 0)
        return;
    nSide = pSide->itemText(nIndex).toInt();
    const int nFound = FindPartner(pPartner, nSide);
    if (nFound < 0)
        return;
    // Stored here and not left to the partner's slot, which does not run while the constructor
    // fills the lists. Later the chain ends by itself, since setting an index that is already
    // current emits no signal.
    nPartner = pPartner->itemText(nFound).toInt();
    // Selecting it runs the partner's slot, which finds this entry again.
    pPartner->setCurrentIndex(nFound);
}
