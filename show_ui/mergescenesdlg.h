#pragma once

#include <QDialog>
#include <QList>

class CScene;
class QTableWidget;

// Lets the user tick the scenes to merge into a new one. The ticked list
// keeps the ticking order: the first ticked scene with steps gives the steps
// that the others are merged into.
class CMergeScenesDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CMergeScenesDlg(QWidget *pParent);

    const QList<CScene *> &Ticked() const { return m_ticked; }
    QTableWidget *Table() const { return m_pTable; }

public slots:
    void OnCheckScene(int nState);

private:
    QTableWidget *m_pTable = nullptr;
    QList<CScene *> m_ticked;
};

// The new scene made of the ticked scenes, in ticking order: the steps of the
// first one with steps copied, each later one with steps merged in along
// time, its durations computed. Null when none has steps. The scenes given
// are not changed; the caller owns the result.
CScene *BuildMergedScene(const QList<CScene *> &ticked, const QString &strName);
