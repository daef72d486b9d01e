#pragma once

#include <QByteArray>

#include <cstdint>
#include <string>
#include <vector>

// A parsed remote-control datagram. Objects keep every member in the order it
// was written, duplicates included, because the protocol gives meaning to
// order ("typ" before "content") and a merging parse would hide it.
class CSpJsonValue
{
public:
    enum EKind
    {
        Null,
        Boolean,
        Integer,
        Unsigned,
        Float,
        String,
        Array,
        Object
    };

    // Deepest nesting a datagram may have; deeper input is refused while
    // parsing, which also bounds every walk and the destruction of the tree.
    static constexpr int kMaxDepth = 32;

    // Parses the text of baText up to its first zero byte. Returns false, and
    // leaves root as Null, for anything that is not one complete JSON value
    // of valid UTF-8 nested at most kMaxDepth deep. Never throws.
    static bool Parse(const QByteArray &baText, CSpJsonValue &root);

    EKind Kind() const { return m_eKind; }
    bool IsObject() const { return m_eKind == Object; }
    bool IsArray() const { return m_eKind == Array; }

    // Array elements or object members, in input order.
    const std::vector<CSpJsonValue> &Children() const { return m_vChildren; }
    // The member name when this value sits in an object.
    const std::string &Key() const { return m_strKey; }
    const std::string &Text() const { return m_strText; }

    // A JSON number whose value truncated toward zero fits an int.
    bool ToInt(int &nValue) const;
    // Only true and false count as truth values.
    bool ToBool(bool &bValue) const;

private:
    friend class CSpJsonBuilder;

    EKind m_eKind = Null;
    bool m_bValue = false;
    std::int64_t m_nInteger = 0;
    std::uint64_t m_nUnsigned = 0;
    double m_dFloat = 0.0;
    std::string m_strKey;
    std::string m_strText;
    std::vector<CSpJsonValue> m_vChildren;
};
