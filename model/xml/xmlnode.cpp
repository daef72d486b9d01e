/*
 * Builds an element tree in which each node deletes its own children, and keeps attributes in a
 * list that is searched from the front.
 */
#include "model/xml/xmlnode.h"

CXmlNode::CXmlNode(const QString &sName, CXmlNode *pParent)
    : m_sName(sName)
    , m_pParent(pParent)
{}

CXmlNode::~CXmlNode()
{
    // Torn down with a list of its own rather than by recursion: a hostile
    // file can nest far deeper than the call stack reaches.
    if (m_children.isEmpty())
        return;
    QList<CXmlNode *> pending;
    pending.swap(m_children);
    while (!pending.isEmpty()) {
        CXmlNode *pNode = pending.takeLast();
        if (!pNode->m_children.isEmpty()) {
            // Grandchildren move to the list before their parent is deleted, so its destructor
            // finds no children and returns at once.
            pending.append(pNode->m_children);
            pNode->m_children.clear();
        }
        delete pNode;
    }
}

CXmlNode *CXmlNode::AppendChild(const QString &sName)
{
    CXmlNode *pChild = new CXmlNode(sName, this);
    m_children.append(pChild);
    return pChild;
}

bool CXmlNode::HasAttribute(const QString &sName) const
{
    for (const auto &a : m_attributes)
        if (a.first == sName)
            return true;
    return false;
}

QString CXmlNode::Attribute(const QString &sName) const
{
    for (const auto &a : m_attributes)
        if (a.first == sName)
            return a.second;
    // An absent name reads like an attribute stored empty; HasAttribute tells the two apart.
    return QString();
}

void CXmlNode::SetAttribute(const QString &sName, const QString &sValue)
{
    for (auto &a : m_attributes) {
        if (a.first == sName) {
            // Replacing in place keeps names unique and the attribute order unchanged.
            a.second = sValue;
            return;
        }
    }
    m_attributes.append({sName, sValue});
}
