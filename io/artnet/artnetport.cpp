/*
 * Holds one port's values; Set replaces universe and text but leaves the repeat flag as it was.
 */
#include "io/artnet/artnetport.h"

CArtNetPort::CArtNetPort(int nUniverse, const QString &strText)
    : m_nUniverse(nUniverse)
    , m_strText(strText)
{}

void CArtNetPort::Set(int nUniverse, const QString &strText)
{
    m_nUniverse = nUniverse;
    m_strText = strText;
}
