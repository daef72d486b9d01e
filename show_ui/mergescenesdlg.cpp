/*
 * Builds a table of the show's scenes with a check box per row and keeps the list of ticked scenes
 * in the order they were ticked. Each check box carries its scene's index as a property, which the
 * slot reads back from its sender. BuildMergedScene stands apart from the dialog: it takes such a
 * list and returns a new scene, so it can run after the dialog has closed.
 */
#include "show_ui/mergescenesdlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "model/show/scene.h"
#include "model/show/show.h"
#include "model/show/step.h"
#include "model/tradtable.h"

namespace {

// Name of the dynamic property that links a check box to its scene; the constructor writes it and
// OnCheckScene reads it.
const char kSceneIndex[] = "sceneindex";

} // namespace

CMergeScenesDlg::CMergeScenesDlg(QWidget *pParent)
    : QDialog(pParent, Qt::Tool)
{
    setFixedWidth(300);
    setWindowTitle(GetTradString(kTextMergeScenes));

    m_pTable = new QTableWidget(0, 2, this);
    m_pTable->setSelectionMode(QAbstractItemView::MultiSelection);
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->verticalHeader()->hide();
    m_pTable->verticalHeader()->setDefaultSectionSize(20);
    m_pTable->verticalHeader()->setMinimumSectionSize(20);
    QHeaderView *pHeader = m_pTable->horizontalHeader();
    pHeader->setHighlightSections(false);
    pHeader->setStretchLastSection(true);
    pHeader->setMinimumSectionSize(20);
    m_pTable->setColumnWidth(0, 20);
    m_pTable->setHorizontalHeaderLabels({QString(), GetTradString(kTextName)});

    const CShow *pShow = GetShow();
    const int nScenes = pShow ? int(pShow->scenes.size()) : 0;
    m_pTable->setRowCount(nScenes);
    for (int nRow = 0; nRow < nScenes; ++nRow) {
        auto *pCheck = new QCheckBox;
        // The row number doubles as the index in the show's scene list, so that list must not be
        // reordered while the dialog is open.
        pCheck->setProperty(kSceneIndex, nRow);
        connect(pCheck, &QCheckBox::stateChanged, this, &CMergeScenesDlg::OnCheckScene);
        m_pTable->setCellWidget(nRow, 0, pCheck);
        m_pTable->setItem(nRow, 1, new QTableWidgetItem(pShow->scenes.at(nRow)->GetName()));
    }

    auto *pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(4, 4, 4, 4);
    pLayout->addWidget(m_pTable);
    pLayout->addWidget(pButtons);
}

void CMergeScenesDlg::OnCheckScene(int nState)
{
    const QObject *pSender = sender();
    const CShow *pShow = GetShow();
    if (!pSender || !pShow)
        return;
    const int nIndex = pSender->property(kSceneIndex).toInt();
    // A property that was never set reads as 0, so this guards the range and not the kind of
    // sender.
    if (nIndex < 0 || nIndex >= pShow->scenes.size())
        return;
    CScene *pScene = pShow->scenes.at(nIndex);
    if (nState == Qt::Checked) {
        if (!m_ticked.contains(pScene))
            m_ticked.append(pScene);
    } else {
        // Unticking forgets the place in the order: tick A, B, untick A, tick it again, and the
        // list is B, A.
        m_ticked.removeOne(pScene);
    }
}

CScene *BuildMergedScene(const QList<CScene *> &ticked, const QString &strName)
{
    CScene *pResult = nullptr;
    for (CScene *pScene : ticked) {
        // Empty scenes are passed over before the base is chosen, so a leading empty scene cannot
        // become the base.
        if (pScene->Steps().isEmpty())
            continue;
        if (!pResult) {
            pResult = new CScene(strName, false);
            // The current step count is the insert index, which appends and keeps the step order.
            // The copies are made for pResult, leaving the source scene its own steps.
            for (const CStep *pStep : pScene->Steps())
                pResult->AdoptStep(int(pResult->Steps().size()), new CStep(pResult, *pStep));
        } else {
            pResult->Merge(pScene);
        }
    }
    if (pResult)
        pResult->ComputeDurations();
    return pResult;
}
