/*
 * Sets up the surroundings that the list windows need, namely texts, settings, main window and
 * panes, and provides helpers to make records and read the tables back. Scene and Program share
 * Record, which adds to the engine's show; the tables follow when Fill is called. CheckMirror
 * compares a table with its list through Column and LiveBox. Several of the pointers set here are
 * shared by the whole process, so the destructor takes the windows down in a fixed order.
 */
#include "listsrig.h"

#include <QAction>
#include <QRegularExpression>
#include <QtTest>

#include "model/tradtable.h"

// Members are initialised in the order of their declaration: engine has to stand before show,
// which refers into it, and dir before settings, whose file lies in that folder.
CListsRig::CListsRig()
    : show(engine.show)
    , settings(dir.filePath(QStringLiteral("ZIR.ini")), QLocale(QLocale::English))
{
    SetTradFolder(QString::fromLatin1(kTradResourceFolder));
    SetLanguage(0);
    SetSettingsInstance(&settings);
    main.AttachTo(show);
    pStandIns = std::make_unique<QWidget>();
    main.CreateStandInPanes(pStandIns.get());
    pWindow = std::make_unique<QWidget>();
    pScenes = new CScenesWnd(pWindow.get());
    pPrograms = new CProgramsWnd(pWindow.get());
    main.pScenesWnd = pScenes;
    main.pProgramsWnd = pPrograms;
}

CListsRig::~CListsRig()
{
    // The main window forgets the two lists before they are deleted, so it cannot call into them
    // meanwhile. The widgets are reset here and not left to the member destructors, which run
    // after the settings instance has been cleared.
    main.pScenesWnd = nullptr;
    main.pProgramsWnd = nullptr;
    pWindow.reset();
    pStandIns.reset();
    SetSettingsInstance(nullptr);
}

CScene *CListsRig::Record(bool bProgram, const QString &strSpec)
{
    // "Intro[A]" gives the name Intro and the key A. "Verse" does not match and is taken whole, as
    // is "Verse[]", because the key needs at least one character. With several brackets the last
    // pair is the key: "A[B][C]" is the name "A[B]" with key C.
    static const QRegularExpression keyed(QStringLiteral("^(.*)\\[(.+)\\]$"));
    const QRegularExpressionMatch match = keyed.match(strSpec);
    const QString strName = match.hasMatch() ? match.captured(1) : strSpec;
    CScene *pRecord = bProgram ? engine.Program(strName) : engine.Scene(strName);
    engine.Step(pRecord, 0, 1000);
    if (match.hasMatch())
        pRecord->SetShortCut(match.captured(2));
    return pRecord;
}

CScene *CListsRig::Scene(const QString &strSpec)
{
    return Record(false, strSpec);
}

CScene *CListsRig::Program(const QString &strSpec)
{
    return Record(true, strSpec);
}

void CListsRig::Fill()
{
    pPrograms->FillTable(0);
    pScenes->FillTable(0);
}

QStringList CListsRig::Names(const QList<CScene *> &list)
{
    QStringList names;
    for (const CScene *p : list)
        names.append(p->strName);
    return names;
}

QStringList CListsRig::Column(const CRecordListWnd *pWnd, int nColumn)
{
    QStringList texts;
    const QTableWidget *pTable = pWnd->Table();
    for (int nRow = 0; nRow < pTable->rowCount(); ++nRow) {
        const QTableWidgetItem *pItem = pTable->item(nRow, nColumn);
        // A cell without an item still gives an entry, so the index in the result stays the row
        // number and a missing item differs from an empty text.
        texts.append(pItem ? pItem->text() : QStringLiteral("<none>"));
    }
    return texts;
}

QCheckBox *CListsRig::LiveBox(const CRecordListWnd *pWnd, int nRow)
{
    // The Live column depends on the kind of list. The result is null when the cell has no widget
    // or one that is not a check box.
    return qobject_cast<QCheckBox *>(pWnd->Table()->cellWidget(nRow, pWnd->Kind().nLiveColumn));
}

QStringList CListsRig::EnabledActions(const CRecordListWnd *pWnd)
{
    // Indexed by the EToolAction value, so the names must keep the order of that enum and number
    // at least kToolActions.
    static const char *const names[] = {"Add", "Remove", "Play", "Cut", "Copy", "Paste", "Merge"};
    QStringList enabled;
    for (int i = 0; i < CRecordListWnd::kToolActions; ++i) {
        const QAction *pAction = pWnd->ToolAction(CRecordListWnd::EToolAction(i));
        if (pAction && pAction->isEnabled())
            enabled.append(QString::fromLatin1(names[i]));
    }
    return enabled;
}

void CListsRig::CheckMirror(const CRecordListWnd *pWnd)
{
    const QList<CScene *> &list = *pWnd->List();
    const SRecordListKind &kind = pWnd->Kind();
    // A failing check returns from this function alone: the test is marked as failed, but its
    // caller runs on.
    QCOMPARE(pWnd->Table()->rowCount(), int(list.size()));
    QStringList names;
    QStringList fades;
    QStringList loops;
    QStringList durations;
    QStringList keys;
    for (const CScene *p : list) {
        QCOMPARE(p->IsProgram(), kind.bPrograms);
        names.append(p->GetName());
        fades.append(p->GetFadeText());
        loops.append(p->GetLoopText());
        durations.append(p->GetDurationText());
        keys.append(p->GetTriggerText());
    }
    // Name, fade and loops stand in columns 0 to 2 in both lists; the places of duration and key
    // come from the kind.
    QCOMPARE(Column(pWnd, 0), names);
    QCOMPARE(Column(pWnd, 1), fades);
    QCOMPARE(Column(pWnd, 2), loops);
    QCOMPARE(Column(pWnd, kind.nDurationColumn), durations);
    QCOMPARE(Column(pWnd, kind.nKeyColumn), keys);
    for (int nRow = 0; nRow < list.size(); ++nRow) {
        const QCheckBox *pBox = LiveBox(pWnd, nRow);
        QVERIFY(pBox);
        // Fails if rows have shifted while a box kept its old number.
        QCOMPARE(pBox->property("liveindex").toInt(), nRow);
        QCOMPARE(pBox->isChecked(), list.at(nRow)->LiveEnabled());
    }
}
