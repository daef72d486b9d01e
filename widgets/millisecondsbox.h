#pragma once

#include <QSpinBox>

// The milliseconds box of a time edit. Its arrows step over 0 to 960 in
// steps of 40 and wrap round; typing takes up to five digits, so a time
// typed in milliseconds (99999) reaches the edit whole, which carries it
// into seconds and minutes, instead of losing the digits the box had no
// room for.
class CMillisecondsBox : public QSpinBox
{
    Q_OBJECT

public:
    static constexpr int kGridMaximum = 960;
    static constexpr int kTypedMaximum = 99999;

    explicit CMillisecondsBox(QWidget *pParent = nullptr);

    void stepBy(int nSteps) override;

protected:
    StepEnabled stepEnabled() const override;
};
