#pragma once

#include <QTime>

#include "widgets/panes/isceneswnd.h"
#include "show_ui/recordlistwnd.h"
#include "show_ui/tabledelegates.h"

class CScenesWnd;

class CScenesTableWnd : public CRecordTableWnd
{
    Q_OBJECT

public:
    explicit CScenesTableWnd(CScenesWnd *pWnd);
};

class CScenesHeaderView : public CRecordHeaderView
{
    Q_OBJECT

public:
    explicit CScenesHeaderView(QWidget *pParent = nullptr);
};

// The list pane of the Scenes tab: name, scene fade, loops, jump, duration,
// trigger summary and Live box of every scene.
class CScenesWnd : public CRecordListWnd, public IScenesWnd
{
    Q_OBJECT

public:
    enum EColumn
    {
        ColName,
        ColFade,
        ColLoops,
        ColJump,
        ColDuration,
        ColKey,
        ColLive,
        kColumns
    };

    explicit CScenesWnd(QWidget *pParent = nullptr);

    CComboJumpDelegate &JumpDelegate() { return m_jumpDelegate; }

    // IScenesWnd
    QWidget *Widget() override { return this; }
    void Retranslate() override { CRecordListWnd::Retranslate(); }
    void FillTable(int nRow) override { CRecordListWnd::FillTable(nRow); }
    void SelectCurrentScene() override;
    void UpdateTotalTime() override { CRecordListWnd::UpdateTotalTime(); }
    void DisableEditing() override { CRecordListWnd::DisableEditing(); }
    void EnableEditing() override { CRecordListWnd::EnableEditing(); }
    void SetTableEnabled(bool bEnabled) override { CRecordListWnd::SetTableEnabled(bEnabled); }
    bool RemoveRow(int nRow, bool bDestroy) override { return CRecordListWnd::RemoveRow(nRow, bDestroy); }

    // Other scenes lose the keyboard short-cut and MIDI trigger the item
    // carries; their Key cells in pTable are rewritten.
    void UpdateConflictingKeys(QTableWidget *pTable, CScene *pItem);

    // Drops at a target position of this list: a scene row of this list, a
    // program row of the programs list. True when taken.
    bool DropSceneRow(int nTarget, bool bCopy);
    bool DropProgramRow(int nTarget, bool bCopy);
    bool HandleDrop(int nSource, int nTarget, bool bCopy) override;

public slots:
    void OnMenuTable(int nColumn, const QPoint &ptGlobal);
    void OnHideShowColumn();
    void NewScene();
    void DelScene();
    void PlayScene();
    void CutScene();
    void CopyScene();
    void PasteScene();
    void MergeScenes();
    void OnTimeFadeChanged(QTime time);
    void OnComboLoopChanged(int nIndex);
    void OnComboJumpChanged(int nIndex);
    void OnSelChanged() override;
    void OnCelChanged(int nRow, int nColumn);
    void OnCelDoubleClicked(int nRow, int nColumn);
    void OnCheckLive(int nState);

protected:
    void ReleaseKeys(CScene *pArrival) override;

private:
    void SetupUi();
    void RetranslateUi();

    CComboJumpDelegate m_jumpDelegate;
};
