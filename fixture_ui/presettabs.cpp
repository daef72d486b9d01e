/*
 * Builds the tabs that offer preset templates: a colour tab with a picker and three lists, and
 * paged tabs whose pages each hold one titled list. Each tab tracks the list in use in
 * m_pCurrentList and reports through selChanged whether that list has an item to work with. In the
 * colour tab a click decides which list is current; in the paged tabs the visible page does. The
 * gobo and other tabs add only content, filling pages that the paged base constructor has already
 * created, so titles, folders and page numbers must keep the same order.
 */
#include "fixture_ui/presettabs.h"

#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

#include "widgets/colorpicker.h"
#include "widgets/titlewnd.h"
#include "fixture_ui/presetpalettes.h"
#include "model/tradtable.h"

// --- CPresetTab ---

CPresetTab::CPresetTab(QWidget *pParent)
    : QWidget(pParent)
{
    // A child widget otherwise leaves its background unpainted and the parent shows through.
    setAutoFillBackground(true);
}

// --- CColorTab ---

CColorTab::CColorTab(QWidget *pParent)
    : CPresetTab(pParent)
    , m_pPicker(new CColorPicker(true, false, false, false, this))
    , m_pColors(new CColorsList(24, true, this))
    , m_pHalfColor(new CHalfColorCtrl(this))
    , m_pHalfColorAuto(new CHalfColorAutoCtrl(this))
{
    m_pPicker->setFixedSize(386, 238);
    // Set before any click, so a colour picked first already goes to the plain colour list.
    m_pCurrentList = m_pColors;
    // itemClicked reacts to mouse clicks, not to a current item changed by keyboard or code, so
    // only a click switches the current list.
    connect(m_pColors, &QListWidget::itemClicked, this, &CColorTab::OnColorSelChanged);
    connect(m_pHalfColor->List(), &QListWidget::itemClicked, this, &CColorTab::OnHalfColorSelChanged);
    connect(m_pHalfColorAuto->List(), &QListWidget::itemClicked, this, &CColorTab::OnHalfColorAutoSelChanged);
    connect(m_pPicker, &CColorPicker::colorChanged, this, &CColorTab::OnColorChanged);

    auto *pColumnA = new QVBoxLayout;
    pColumnA->setContentsMargins(0, 0, 0, 0);
    pColumnA->setSpacing(0);
    pColumnA->addWidget(new CTitleWnd(GetTradString(kTextColor), this));
    pColumnA->addWidget(m_pColors);
    auto *pColumnB = new QVBoxLayout;
    pColumnB->setContentsMargins(0, 0, 0, 0);
    pColumnB->setSpacing(0);
    pColumnB->addWidget(new CTitleWnd(GetTradString(kTextHalfColor), this));
    pColumnB->addWidget(m_pHalfColor);
    pColumnB->addSpacing(6);
    pColumnB->addWidget(new CTitleWnd(GetTradString(kTextHalfColorAuto), this));
    pColumnB->addWidget(m_pHalfColorAuto);
    auto *pRowC = new QHBoxLayout;
    pRowC->setContentsMargins(0, 0, 0, 0);
    pRowC->setSpacing(6);
    pRowC->addLayout(pColumnA);
    pRowC->addLayout(pColumnB);
    // Constructed with this, it becomes the tab's layout; the row and columns above have no parent
    // until addLayout hands them over.
    auto *pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(4, 4, 4, 4);
    pLayout->addWidget(m_pPicker);
    pLayout->addLayout(pRowC);
}

// Makes the three lists behave as one selection: the clicked list becomes current and the other
// two lose their highlight.
void CColorTab::MakeCurrent(QListWidget *pList, QListWidgetItem *pItem)
{
    m_pCurrentList = pList;
    // The casts give the braced list one element type, which the loop needs to deduce it.
    for (QListWidget *pOther : {static_cast<QListWidget *>(m_pColors), static_cast<QListWidget *>(m_pHalfColor->List()),
                                static_cast<QListWidget *>(m_pHalfColorAuto->List())}) {
        // clearSelection removes the highlight but keeps each list's current item, so code that
        // needs the active template must go through m_pCurrentList rather than ask each list for a
        // current item.
        if (pOther != pList)
            pOther->clearSelection();
    }
    emit selChanged(pItem != nullptr);
}

void CColorTab::OnColorSelChanged(QListWidgetItem *pItem)
{
    MakeCurrent(m_pColors, pItem);
}

void CColorTab::OnHalfColorSelChanged(QListWidgetItem *pItem)
{
    MakeCurrent(m_pHalfColor->List(), pItem);
}

void CColorTab::OnHalfColorAutoSelChanged(QListWidgetItem *pItem)
{
    MakeCurrent(m_pHalfColorAuto->List(), pItem);
}

// The fourth channel of the picker is ignored. The call is virtual: CHalfColorAutoList overrides
// it with an empty body, so a picked colour changes nothing while that list is current.
void CColorTab::OnColorChanged(unsigned char ucR, unsigned char ucG, unsigned char ucB, unsigned char)
{
    // Every list of this tab is a colour list; each decides what a picked
    // colour does to its current item.
    if (auto *pList = qobject_cast<CColorsList *>(m_pCurrentList))
        pList->SetCurrentColor(QColor(ucR, ucG, ucB));
}

// --- CPagedPresetTab ---

CPagedPresetTab::CPagedPresetTab(const QStringList &titles, bool bLargeZoom, QWidget *pParent)
    : CPresetTab(pParent)
    , m_pPages(new QTabWidget(this))
{
    m_pPages->setTabPosition(QTabWidget::West);
    for (const QString &strTitle : titles) {
        auto *pFrame = new CPresetsListWnd(strTitle, bLargeZoom, this);
        // Frames are stored in the order the tabs are added, so a tab index is also a frame index.
        m_frames << pFrame;
        connect(pFrame->List(), &QListWidget::itemClicked, this, &CPagedPresetTab::OnSelChanged);
        m_pPages->addTab(pFrame, strTitle);
    }
    // Needs the frames from the loop above, and gives the tab a current list before the first page
    // change.
    m_pCurrentList = List(0);
    // Connected after the pages are added, because QTabWidget already emits currentChanged when
    // its first tab goes in; that early signal does not reach the slot.
    connect(m_pPages, &QTabWidget::currentChanged, this, &CPagedPresetTab::OnTabChanged);
    auto *pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pPages);
}

// Gives nullptr for a page without a frame, so callers that pass an index from outside must check
// the result.
QListWidget *CPagedPresetTab::List(int nPage) const
{
    const CPresetsListWnd *pFrame = Frame(nPage);
    return pFrame ? pFrame->List() : nullptr;
}

// The new page may hold a current item from an earlier visit, so the state is announced again
// instead of waiting for a click. With no list the result is false.
void CPagedPresetTab::OnTabChanged(int nIndex)
{
    m_pCurrentList = List(nIndex);
    emit selChanged(m_pCurrentList && m_pCurrentList->currentItem());
}

// The current list needs no update here: only the visible page can be clicked, and the page change
// has already made its list current.
void CPagedPresetTab::OnSelChanged(QListWidgetItem *pItem)
{
    emit selChanged(pItem != nullptr);
}

// --- CGoboTab ---

CGoboTab::CGoboTab(QWidget *pParent)
    : CPagedPresetTab({tr("Generic"), tr("Classic"), tr("Color"), tr("Filter"), tr("Glass")}, true, pParent)
{
    // Page i shows folder i, so the titles passed to the base constructor and Folders() must match
    // in order and number. A page beyond the folder list would break the precondition of at().
    for (int i = 0; i < PageCount(); ++i)
        FillGoboList(List(i), Folders().at(i));
}

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const QStringList &CGoboTab::Folders()
{
    // The first page reads the gobo folder itself, the other four its subfolders. The order is
    // that of the tab titles, with Generic first.
    static const QStringList folders = {QStringLiteral("System/Gobos"), QStringLiteral("System/Gobos/Classic"),
                                        QStringLiteral("System/Gobos/Color"), QStringLiteral("System/Gobos/Filter"),
                                        QStringLiteral("System/Gobos/Glass")};
    return folders;
}

// --- COtherTab ---

COtherTab::COtherTab(QWidget *pParent)
    : CPagedPresetTab({GetTradString(232), GetTradString(233), GetTradString(234), GetTradString(kTextColors),
                       GetTradString(kTextOther)},
                      false, pParent)
{
    // Items are added as the rows come, so the table order is also the order in which they appear
    // on each page.
    for (const SEntryRow &row : EntryRows()) {
        // A count of 0 means a single entry without a number; a positive count repeats the entry
        // with the numbers 1 to nNumbers.
        if (row.nNumbers == 0) {
            AddKindEntry(List(row.nPage), row.nKind, row.nEntry, row.nParameter);
            continue;
        }
        // The row with count 20 on the Colors page thus yields twenty items from one table entry,
        // with 1 to 20 put in place of "%1".
        for (int n = 1; n <= row.nNumbers; ++n)
            AddKindEntry(List(row.nPage), row.nKind, row.nEntry, row.nParameter, n);
    }
}

// To move an item to another page or position, change its row here; its name and picture stay with
// the kind's table.
const QList<COtherTab::SEntryRow> &COtherTab::EntryRows()
{
    // Names and pictures come from the preset kinds' palette tables; this
    // says only where each entry goes and what parameter its preset gets:
    // the entry's place within its kind where a kind has several, the facet
    // pattern (1-11) for the prisms, 0 for the undefined kind 0.
    enum
    {
        // The values serve as page indexes, so they must follow the order of the titles in the
        // constructor.
        Beam,
        Rotation,
        Prism,
        Colors,
        Other
    };
    // Columns are page, kind, entry within the kind, parameter and number count: {Prism, 31, 4, 5,
    // 0} puts entry 4 of kind 31 on the Prism page with parameter 5, once. Where several rows
    // share a line, the trailing comment belongs to the last of them. Rows of kind 0 differ only
    // by their entry number, since their parameter is 0 throughout.
    static const QList<SEntryRow> rows = {
        {Beam, 19, 0, 0, 0},                                                       // Shutter open
        {Beam, 20, 0, 0, 0},                                                       // Shutter closed
        {Beam, 23, 0, 0, 0},                                                       // Blackout while moving
        {Beam, 21, 0, 0, 0},                                                       // Strob
        {Beam, 0, 0, 0, 0},                                                        // Strob Off
        {Beam, 22, 0, 0, 0},                                                       // Flash
        {Beam, 4, 0, 0, 0},                                                        // Dimmer
        {Beam, 6, 0, 0, 0},                                                        // Dimmer pulses
        {Beam, 6, 1, 1, 0},      {Beam, 6, 2, 2, 0},      {Beam, 12, 0, 0, 0},     // Iris
        {Beam, 14, 0, 0, 0},                                                       // Iris pulses
        {Beam, 14, 1, 1, 0},     {Beam, 14, 2, 2, 0},     {Beam, 15, 0, 0, 0},     // Zoom
        {Beam, 40, 0, 0, 0},                                                       // Zoom pulses
        {Beam, 40, 1, 1, 0},     {Beam, 40, 2, 2, 0},     {Beam, 24, 0, 0, 0},     // Focus
        {Beam, 26, 0, 0, 0},                                                       // Frost
        {Beam, 39, 0, 0, 0},                                                       // Frost pulses
        {Beam, 39, 1, 1, 0},     {Beam, 39, 2, 2, 0},     {Rotation, 3, 0, 0, 0},  // Colour wheel rotations
        {Rotation, 3, 1, 1, 0},  {Rotation, 3, 2, 2, 0},  {Rotation, 11, 0, 0, 0}, // Gobo wheel rotations
        {Rotation, 11, 1, 1, 0}, {Rotation, 11, 2, 2, 0}, {Rotation, 8, 0, 0, 0},  // Gobo rotations
        {Rotation, 8, 1, 1, 0},  {Rotation, 8, 2, 2, 0},  {Rotation, 9, 0, 0, 0},  // Gobo Index
        {Rotation, 10, 0, 0, 0},                                                   // Gobo Shake
        {Rotation, 32, 0, 0, 0},                                                   // Prism rotations
        {Rotation, 32, 1, 1, 0}, {Rotation, 32, 2, 2, 0}, {Rotation, 33, 0, 0, 0}, // Prism Index
        {Rotation, 36, 0, 0, 0},                                                   // Roller rotations and index
        {Rotation, 36, 1, 1, 0}, {Rotation, 36, 2, 2, 0}, {Rotation, 36, 3, 3, 0},
        {Rotation, 0, 1, 0, 0}, // Rotations without a kind of their own
        {Rotation, 0, 2, 0, 0},  {Rotation, 0, 3, 0, 0},  {Rotation, 0, 4, 0, 0},
        {Rotation, 0, 5, 0, 0},  {Prism, 31, 0, 1, 0}, // Prism 2F
        {Prism, 31, 1, 2, 0},    {Prism, 31, 2, 3, 0},    {Prism, 31, 3, 4, 0},
        {Prism, 31, 4, 5, 0},    {Prism, 31, 5, 6, 0},    {Prism, 31, 6, 7, 0},
        {Prism, 31, 7, 8, 0},    {Prism, 31, 8, 9, 0},    {Prism, 31, 9, 10, 0},
        {Prism, 31, 10, 11, 0}, // Prism 5FL
        {Colors, 0, 6, 0, 20},  // Undef Color #1 .. #20
        {Other, 17, 0, 0, 0},   // Lamp On
        {Other, 18, 0, 0, 0},   // Lamp Off
        {Other, 0, 7, 0, 0},    // Reset
        {Other, 34, 0, 0, 0},   // Filter
        {Other, 28, 0, 0, 0},   // Speed
        {Other, 37, 0, 0, 0},   // Smoke
        {Other, 0, 8, 0, 0},    // Smoke Off
        {Other, 0, 9, 0, 0},    // Sound
        {Other, 0, 10, 0, 0},   // Color
        {Other, 0, 11, 0, 0},   // Movement
        {Other, 0, 12, 0, 0},   // Fan 10
        {Other, 0, 13, 0, 0},   // Fan 100
        {Other, 0, 14, 0, 0},   // Fan Off
        {Other, 0, 15, 0, 10},  // Auto #1 .. #10
        {Other, 0, 16, 0, 0},   // Undef
    };
    return rows;
}
