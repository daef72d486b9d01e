#pragma once

#include <QDialog>
#include <QList>

class QRadioButton;

// Asks which kind of USB interface a non-responding interface is, so its
// firmware can still be renewed: one radio button per CUsbKind, the first
// chosen. The chosen kind is read after the dialog was accepted.
class CFirmwareVersionDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CFirmwareVersionDlg(QWidget *pParent = nullptr);

    // 1 .. 3, as CUsbKind numbers them.
    int Kind() const { return m_nKind; }
    const QList<QRadioButton *> &Buttons() const { return m_buttons; }

public slots:
    void OnRadio01();
    void OnRadio02();
    void OnRadio03();

private:
    // The kind of the radio button at nIndex.
    void ChooseAt(int nIndex);

    int m_nKind = 1;
    QList<QRadioButton *> m_buttons;
};
