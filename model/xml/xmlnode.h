#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <memory>

// A small XML element tree. Attribute values are kept as raw UTF-16 code
// units, so texts holding U+0000 or unpaired surrogates survive a write and a
// later read unchanged (the compressed step levels are such texts).
class CXmlNode
{
public:
    explicit CXmlNode(const QString &sName, CXmlNode *pParent = nullptr);
    ~CXmlNode();

    CXmlNode(const CXmlNode &) = delete;
    CXmlNode &operator=(const CXmlNode &) = delete;

    const QString &Name() const { return m_sName; }
    CXmlNode *Parent() const { return m_pParent; }

    // Children in document order; the tree owns them.
    const QList<CXmlNode *> &Children() const { return m_children; }
    CXmlNode *AppendChild(const QString &sName);

    bool HasAttribute(const QString &sName) const;
    QString Attribute(const QString &sName) const;
    void SetAttribute(const QString &sName, const QString &sValue);
    const QList<QPair<QString, QString>> &Attributes() const { return m_attributes; }

    // Text content directly inside the element (kept for completeness; the
    // file formats store every value in attributes).
    QString m_sText;

private:
    QString m_sName;
    CXmlNode *m_pParent;
    QList<CXmlNode *> m_children;
    QList<QPair<QString, QString>> m_attributes;
};
