#pragma once

#include <QDialog>

class QComboBox;

// Asks for the rows and columns of a rectangle that holds exactly nCount
// items: both lists offer the divisors of the count, and choosing one side
// selects its partner on the other. The fixtures window reads the columns
// after OK to lay its selection out as a matrix.
class CMatrixDimDlg : public QDialog
{
    Q_OBJECT

public:
    CMatrixDimDlg(int nCount, QWidget *pParent = nullptr);

    int Rows() const { return m_nRows; }
    int Columns() const { return m_nColumns; }
    QComboBox *RowsCombo() const { return m_pRows; }
    QComboBox *ColumnsCombo() const { return m_pColumns; }

private slots:
    void OnNbRowsChanged(int nIndex);
    void OnNbColumnsChanged(int nIndex);

private:
    void FillCombos();
    // One side takes the entry at nIndex; the other side selects the entry
    // that makes the count with it.
    void Choose(QComboBox *pSide, int nIndex, int &nSide, QComboBox *pPartner, int &nPartner);
    // The first item of pCombo whose value times nOther is the count.
    int FindPartner(const QComboBox *pCombo, int nOther) const;

    QComboBox *m_pRows = nullptr;
    QComboBox *m_pColumns = nullptr;
    int m_nRows = 0;
    int m_nColumns = 0;
    int m_nCount = 0;
};
