#include "fixture_ui/dmxvaluevalidator.h"

CDmxValueValidator::CDmxValueValidator(std::function<int()> kept, QObject *pParent)
    : QIntValidator(0, 255, pParent)
    , m_kept(std::move(kept))
{}

QValidator::State CDmxValueValidator::validate(QString &strInput, int &nPos) const
{
    const State eState = QIntValidator::validate(strInput, nPos);
    // QIntValidator lets "300" through as a start of something; no value
    // of a DMX channel starts that way.
    bool bNumber = false;
    const int nValue = strInput.trimmed().toInt(&bNumber);
    if (eState == Intermediate && bNumber && nValue > top())
        return Invalid;
    return eState;
}

void CDmxValueValidator::fixup(QString &strInput) const
{
    if (m_kept)
        strInput = QString::number(m_kept());
}
