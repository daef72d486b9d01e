#pragma once

#include <QScrollArea>

class CSelUniverseCtrl;

// The universe selector in a scroll area exactly as wide as it needs: 52
// pixels while every button fits, else wide enough for the vertical bar too.
class CSelUnivScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit CSelUnivScrollArea(int nCount, QWidget *pParent = nullptr);

    CSelUniverseCtrl *GetSelector() const { return m_pSelector; }

protected:
    void resizeEvent(QResizeEvent *pEvent) override;

private:
    CSelUniverseCtrl *m_pSelector;
};
