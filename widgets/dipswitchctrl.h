#pragma once

#include <QWidget>

#include <array>

// The ten lever states (switch 1 first, true = up/on) that show a DMX start
// address: in 10-bit numbering the address itself, in 9-bit numbering the
// address less one (0 stays 0). Switch 1 carries 1, switch 10 carries 512.
std::array<bool, 10> DipLevers(int nAddress, bool bNineBit);

// A DMX start address shown as the fixture's DIP switches, with the 9/10-bit
// numbering selector on the right (click its lower half for 9-bit).
class CDipSwitchCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CDipSwitchCtrl(QWidget *pParent = nullptr);

    // Addresses up to 512 are shown (0 for none); larger ones are ignored.
    void SetAddress(quint16 nAddress);
    quint16 Address() const { return m_nAddress; }
    bool IsNineBit() const { return m_bNineBit; }

protected:
    void mousePressEvent(QMouseEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;

private:
    quint16 m_nAddress = 0;
    bool m_bNineBit = false;
};
