#include "model/xml/xmlnode.h"

CXmlNode::CXmlNode(const QString &sName, CXmlNode *pParent)
    : m_sName(sName), m_pParent(pParent)
{
}

CXmlNode::~CXmlNode()
{
    qDeleteAll(m_children);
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
    return QString();
}

void CXmlNode::SetAttribute(const QString &sName, const QString &sValue)
{
    for (auto &a : m_attributes) {
        if (a.first == sName) {
            a.second = sValue;
            return;
        }
    }
    m_attributes.append({sName, sValue});
}
