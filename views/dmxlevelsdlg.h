#pragma once

#include <QDialog>

#include "widgets/panes/idmxlevelsdlg.h"

class CDMXLevelsWnd;
class CSelUnivScrollArea;

// The "DMX Levels" tool window: the output levels of one universe beside a
// universe selector. The main window owns it (creates, refreshes on every
// show tick, deletes); closing it only tells the main window.
class CDMXLevelsDlg : public QDialog, public IDMXLevelsDlg
{
    Q_OBJECT

public:
    explicit CDMXLevelsDlg(QWidget *pParent = nullptr);

    QWidget *Widget() override { return this; }
    void UpdateLevels() override;

    CDMXLevelsWnd *LevelsWnd() const { return m_pLevels; }
    CSelUnivScrollArea *UniverseSelector() const { return m_pSelector; }

public slots:
    void OnUniverseChanged(int nIndex);

protected:
    void closeEvent(QCloseEvent *pEvent) override;
    void keyPressEvent(QKeyEvent *pEvent) override;

private:
    CDMXLevelsWnd *m_pLevels;
    CSelUnivScrollArea *m_pSelector;
};
