#pragma once

#include <QDialog>
#include <QList>

class QComboBox;
class QPushButton;

// Stores the show's fixture selection as the group of a function key and
// removes existing groups: a button per group hides itself when pressed (or
// when its key is pressed) and OK deletes the hidden ones. Every key press
// is taken as a choice of key, so Escape does not close it.
class CGroupShortCutDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CGroupShortCutDlg(QWidget *pParent = nullptr);

    QComboBox *KeyCombo() const { return m_pCombo; }
    const QList<QPushButton *> &GroupButtons() const { return m_buttons; }

public slots:
    void OnFxButton();
    void OnOk();

protected:
    void keyPressEvent(QKeyEvent *pEvent) override;

private:
    QComboBox *m_pCombo = nullptr;
    QList<QPushButton *> m_buttons;
};
