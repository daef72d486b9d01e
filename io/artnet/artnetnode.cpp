/*
 * Keeps a node's owned port objects in step with the universes and texts it is given. A pointer
 * from GetPort stays good until SetPorts shrinks the list past it or the node is destroyed.
 */
#include "io/artnet/artnetnode.h"

#include "io/artnet/artnetport.h"

#include <QStringList>

CArtNetNode::CArtNetNode(const QString &strIp, int nBindIndex)
    : m_strIp(strIp)
    , m_address(strIp)
    , m_nBindIndex(nBindIndex)
{}

CArtNetNode::~CArtNetNode()
{
    qDeleteAll(m_ports);
    m_ports.clear();
}

CArtNetPort *CArtNetNode::GetPort(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_ports.size())
        return nullptr;
    return m_ports.at(nIndex);
}

void CArtNetNode::SetPorts(const QList<int> &universes, const QStringList &texts)
{
    // The shorter list decides: 4 universes with 3 texts leave 3 ports, and an old fourth port is
    // deleted.
    const int nCount = qMin(universes.size(), texts.size());
    while (m_ports.size() > nCount)
        delete m_ports.takeLast();
    for (int i = 0; i < nCount; ++i) {
        if (i < m_ports.size())
            m_ports[i]->Set(universes.at(i), texts.at(i));
        else
            m_ports.append(new CArtNetPort(universes.at(i), texts.at(i)));
    }
}
