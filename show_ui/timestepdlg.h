#pragma once

#include <QDialog>

class CGDTimeEdit;

// One fade and hold time for every selected step.
class CTimeStepDlg : public QDialog
{
    Q_OBJECT

public:
    // The editors start at the current step's times (ms).
    CTimeStepDlg(int nFadeMs, int nWaitMs, QWidget *pParent);

    CGDTimeEdit *FadeEdit() const { return m_pFade; }
    CGDTimeEdit *HoldEdit() const { return m_pHold; }

private:
    CGDTimeEdit *m_pFade = nullptr;
    CGDTimeEdit *m_pHold = nullptr;
};
