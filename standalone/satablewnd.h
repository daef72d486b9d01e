#pragma once

#include <QTableWidget>

class CStandAloneWnd;
class QMimeData;

// One of the stand-alone window's two scene tables: the scenes kept out of
// memory (kind 0) or the scenes bound for the devices' memory (kind 1).
// Columns: name, duration and the trigger properties, the first two painted
// in the scene's colour by the window's delegates.
class CSaTableWnd : public QTableWidget
{
    Q_OBJECT

public:
    enum Kind
    {
        Available = 0,
        Memory = 1
    };
    static constexpr int kRowHeight = 20;
    static constexpr int kPropertiesWidth = 235;
    static constexpr int kCellMargin = 6;

    CSaTableWnd(int nKind, CStandAloneWnd *pOwner, QWidget *pParent = nullptr);

    int Kind() const { return m_nKind; }
    bool IsMemory() const { return m_nKind == Memory; }
    CStandAloneWnd *Owner() const { return m_pOwner; }
    // Headers from the translation table; the name and duration columns
    // take the width their header and a duration need in the table's font.
    void Retranslate();
    // As narrow as the table can be with its three columns whole: the row
    // numbers, the name and duration columns and every mark of the
    // properties column.
    QSize minimumSizeHint() const override;
    // Drags the owner's current scene (the row just pressed made it
    // current), marking which table it leaves.
    void StartSceneDrag();

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *pEvent) override;
    void dragMoveEvent(QDragMoveEvent *pEvent) override;
    void dropEvent(QDropEvent *pEvent) override;

private:
    // The window's own running scene drag, started in the other table.
    bool TakesDrop(const QMimeData *pData) const;

    int m_nKind;
    CStandAloneWnd *m_pOwner;
    // The narrowest the name column may be in the current language.
    int m_nLeastName = 0;
};
