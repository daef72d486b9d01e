#pragma once

#include <QDialog>

class QTableWidget;

// The fixed list of the program's keyboard short-cuts, read-only, with the
// six Live short-cuts as the settings hold them when the list is built.
class CShortCutsDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kRows = 32;

    explicit CShortCutsDlg(QWidget *pParent = nullptr);

    QTableWidget *Table() const { return m_pTable; }

private:
    // Fills row nRow (then advances it) with two cells that can be neither
    // selected nor edited; a heading row is tinted.
    void AddRow(int &nRow, const QString &strKey, const QString &strAction, bool bHeading);

    QTableWidget *m_pTable = nullptr;
};
