#pragma once

class QWidget;

// The scenes list of the Scenes tab.
class IScenesWnd
{
public:
    virtual ~IScenesWnd() = default;

    // The pane's own widget.
    virtual QWidget *Widget() = 0;
    virtual void Retranslate() = 0;
    // Refills the table and selects nRow (out of range: the current row).
    virtual void FillTable(int nRow) = 0;
    virtual void OnSelChanged() = 0;
    virtual void SelectCurrentScene() = 0;
    virtual void UpdateTotalTime() = 0;
    virtual void DisableEditing() = 0;
    virtual void EnableEditing() = 0;
    virtual void SetTableEnabled(bool bEnabled) = 0;
    // A row dropped on the other list leaves this one (bDestroy false: the
    // caller takes the record). False, nothing changed, when it cannot go.
    virtual bool RemoveRow(int nRow, bool bDestroy) = 0;
};
