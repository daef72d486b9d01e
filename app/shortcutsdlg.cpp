/*
 * Builds a two-column table once, in the constructor, and does not refill it afterwards. The rows
 * come from two arrays of text numbers: kFixedRows gives literal keys or numbered texts, and
 * kLiveActionTexts names the actions for the keys read from the settings. Both loops go through
 * AddRow with the same running row counter, so the Live rows follow the fixed ones without an
 * index of their own.
 */
#include "app/shortcutsdlg.h"

#include <QBrush>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "widgets/themepalette.h"
#include "model/tradtable.h"
#include "settings/settings.h"

namespace {

// One row as data: {"CTRL + N", 0, 5, false} shows the key as written beside text 5, while
// {nullptr, 28, -1, true} shows text 28 beside an empty cell, both tinted. nKeyText is read only
// when pszKey is null.
struct SFixedRow
{
    const char *pszKey; // null: the key column holds the numbered text nKeyText
    int nKeyText;
    int nActionText; // -1: empty
    bool bHeading;
};

// Rows 1-26; rows 27-32 are the Live short-cuts of the settings.
const SFixedRow kFixedRows[] = {
    {nullptr, 253, -1, true},    {"CTRL + N", 0, 5, false},      {"CTRL + O", 0, 6, false},  {"CTRL + S", 0, 7, false},
    {"CTRL + P", 0, 265, false}, {"CTRL + W", 0, 9, false},      {"F1-F12", 0, 350, false},  {nullptr, 28, -1, true},
    {"CTRL + M", 0, 40, false},  {"CTRL + X", 0, 52, false},     {"CTRL + C", 0, 53, false}, {"CTRL + V", 0, 54, false},
    {"Delete", 0, 44, false},    {nullptr, 35, 364, true},       {"0", 0, 351, false},       {"1", 0, 352, false},
    {"2", 0, 353, false},        {"3", 0, 354, false},           {"4", 0, 355, false},       {"5", 0, 356, false},
    {"6", 0, 357, false},        {"7", 0, 358, false},           {"8", 0, 359, false},       {"9", 0, 360, false},
    {nullptr, 254, -1, true},    {"CTRL + Exit", 0, 187, false},
};

// Blackout, full white, next, pause, Live dimmer, Live speed.
const int kLiveActionTexts[CSettings::kLiveShortCuts] = {361, 362, 2, 363, 245, 246};

const QBrush &HeadingBrush()
{
    static const QBrush brush(QColor(210, 218, 238));
    return brush;
}

} // namespace

CShortCutsDlg::CShortCutsDlg(QWidget *pParent)
    : QDialog(pParent, Qt::Tool)
{
    setWindowTitle(GetTradString(kTextShortcuts));
    setAutoFillBackground(true);
    setPalette(DialogThemePalette());
    // At 20 pixels a row the 32 rows need 640, more than this height, so the table scrolls.
    setFixedSize(700, 400);

    m_pTable = new QTableWidget(0, 2, this);
    m_pTable->verticalHeader()->setVisible(false);
    m_pTable->verticalHeader()->setDefaultSectionSize(20);
    m_pTable->verticalHeader()->setMinimumSectionSize(20);
    m_pTable->horizontalHeader()->setHighlightSections(false);
    m_pTable->horizontalHeader()->setStretchLastSection(true);
    m_pTable->horizontalHeader()->setDefaultSectionSize(100);
    m_pTable->horizontalHeader()->setMinimumSectionSize(20);
    m_pTable->setHorizontalHeaderLabels({GetTradString(kTextShortcut), GetTradString(349)});
    // The rows must exist before AddRow runs, since setItem does not add any. kRows is the 26
    // fixed rows plus the Live ones and has to change with them.
    m_pTable->setRowCount(kRows);

    int nRow = 0;
    for (const SFixedRow &row : kFixedRows) {
        AddRow(nRow, row.pszKey ? QString::fromLatin1(row.pszKey) : GetTradString(row.nKeyText),
               row.nActionText >= 0 ? GetTradString(row.nActionText) : QString(), row.bHeading);
    }
    const CSettings *pSettings = GetSettings();
    // Without settings the Live actions are still listed, with empty key cells, so no row stays
    // unfilled.
    for (int i = 0; i < CSettings::kLiveShortCuts; ++i)
        AddRow(nRow, pSettings ? pSettings->strLiveKey[i] : QString(), GetTradString(kLiveActionTexts[i]), false);

    auto *pClose = new QPushButton(GetTradString(kTextClose), this);
    connect(pClose, &QPushButton::pressed, this, &QDialog::accept);

    auto *pButtonRow = new QHBoxLayout;
    pButtonRow->setContentsMargins(0, 0, 0, 0);
    pButtonRow->addStretch();
    pButtonRow->addWidget(pClose);

    auto *pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(4, 4, 4, 4);
    pLayout->addWidget(m_pTable);
    pLayout->addLayout(pButtonRow);
}

void CShortCutsDlg::AddRow(int &nRow, const QString &strKey, const QString &strAction, bool bHeading)
{
    int nColumn = 0;
    // An empty text still gets an item, so a heading's tint covers both columns.
    for (const QString &strText : {strKey, strAction}) {
        auto *pItem = new QTableWidgetItem(strText);
        pItem->setFlags(Qt::ItemIsEnabled);
        if (bHeading)
            pItem->setBackground(HeadingBrush());
        m_pTable->setItem(nRow, nColumn++, pItem);
    }
    ++nRow;
}
