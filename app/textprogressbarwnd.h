#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

// The small window a download shows: the speed as text above a bar that
// follows the received share while the total is known, and a Cancel button.
// Cancel, Escape and closing the window all emit canceled().
class CTextProgressBarWnd : public QDialog
{
    Q_OBJECT

public:
    explicit CTextProgressBarWnd(QWidget *pParent = nullptr);

    // Shows the figures set below. Never processes events: it runs inside
    // the reply's own signal, and events handled there could delete the
    // reply and this window under the caller.
    void UpdateProgress();

    int nIteration = 0;
    qint64 nReceived = 0;
    // -1 while the server has not said how much comes.
    qint64 nTotal = -1;
    QString strText;

    QLabel *Label() const { return m_pLabel; }
    QProgressBar *Bar() const { return m_pBar; }
    QPushButton *CancelButton() const { return m_pCancel; }

signals:
    void canceled();

protected:
    void reject() override;

private:
    QLabel *m_pLabel = nullptr;
    QProgressBar *m_pBar = nullptr;
    QPushButton *m_pCancel = nullptr;
};
