/*
 * Parses JSON text into a tree of values and reads ints and truth values out of it with type and
 * range checks. Parse hands the text to the SAX parser, which reports each event to a
 * CSpJsonBuilder, and the builder writes straight into the caller's root. The open containers form
 * a stack whose top receives the next value. When parsing fails, the half-built tree is thrown
 * away.
 */
#include "protocol/spjsonvalue.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cmath>

// Builds the tree from nlohmann's SAX events. Any error, and nesting beyond
// kMaxDepth, answers false, which makes the parser stop without throwing.
class CSpJsonBuilder
{
public:
    using json = nlohmann::ordered_json;

    // root has to outlive the builder and arrive freshly reset, because Add sets its kind but does
    // not clear old children.
    explicit CSpJsonBuilder(CSpJsonValue &root)
        : m_root(root)
    {}

    bool null() { return Add(CSpJsonValue::Null) != nullptr; }
    bool boolean(bool bValue)
    {
        CSpJsonValue *p = Add(CSpJsonValue::Boolean);
        if (p)
            p->m_bValue = bValue;
        return p != nullptr;
    }
    bool number_integer(json::number_integer_t nValue)
    {
        CSpJsonValue *p = Add(CSpJsonValue::Integer);
        if (p)
            p->m_nInteger = nValue;
        return p != nullptr;
    }
    // The parser reports whole numbers without a minus sign here and negative ones through
    // number_integer, so 5 becomes Unsigned and -5 becomes Integer.
    bool number_unsigned(json::number_unsigned_t nValue)
    {
        CSpJsonValue *p = Add(CSpJsonValue::Unsigned);
        if (p)
            p->m_nUnsigned = nValue;
        return p != nullptr;
    }
    // Whole numbers too large for 64 bits arrive here as well.
    bool number_float(json::number_float_t dValue, const json::string_t &)
    {
        CSpJsonValue *p = Add(CSpJsonValue::Float);
        if (p)
            p->m_dFloat = dValue;
        return p != nullptr;
    }
    bool string(json::string_t &strValue)
    {
        CSpJsonValue *p = Add(CSpJsonValue::String);
        if (p)
            p->m_strText = std::move(strValue);
        return p != nullptr;
    }
    bool binary(json::binary_t &) { return false; }
    bool start_object(std::size_t) { return Open(CSpJsonValue::Object); }
    bool key(json::string_t &strKey)
    {
        // The name waits here until the next Add takes it, whether for a plain value or for a
        // container.
        m_strKey = std::move(strKey);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(CSpJsonValue::Array); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) { return false; }

private:
    // Places a new value: the root first, then inside the innermost open
    // container. Only the innermost container grows, so the pointers to the
    // open ones stay valid.
    CSpJsonValue *Add(CSpJsonValue::EKind eKind)
    {
        CSpJsonValue *pValue = nullptr;
        if (m_vOpen.empty()) {
            if (m_bRootSet)
                return nullptr;
            m_bRootSet = true;
            pValue = &m_root;
        } else {
            CSpJsonValue *pParent = m_vOpen.back();
            pParent->m_vChildren.emplace_back();
            pValue = &pParent->m_vChildren.back();
            if (pParent->m_eKind == CSpJsonValue::Object)
                pValue->m_strKey = std::move(m_strKey);
        }
        m_strKey.clear();
        pValue->m_eKind = eKind;
        return pValue;
    }
    bool Open(CSpJsonValue::EKind eKind)
    {
        // Tested before Add, so with 32 containers open a 33rd is refused, while a plain value
        // inside the 32nd still passes.
        if (static_cast<int>(m_vOpen.size()) >= CSpJsonValue::kMaxDepth)
            return false;
        CSpJsonValue *p = Add(eKind);
        if (!p)
            return false;
        m_vOpen.push_back(p);
        return true;
    }
    bool Close()
    {
        if (m_vOpen.empty())
            return false;
        m_vOpen.pop_back();
        return true;
    }

    CSpJsonValue &m_root;
    std::vector<CSpJsonValue *> m_vOpen;
    std::string m_strKey;
    bool m_bRootSet = false;
};

bool CSpJsonValue::Parse(const QByteArray &baText, CSpJsonValue &root)
{
    root = CSpJsonValue();
    // For {"typ":1} followed by a zero byte this gives 9, and whatever comes after is never
    // parsed.
    qsizetype nLength = baText.indexOf('\0');
    if (nLength < 0)
        nLength = baText.size();
    const char *pBegin = baText.constData();
    CSpJsonBuilder builder(root);
    bool bOk = false;
#if defined(__cpp_exceptions) || defined(__EXCEPTIONS)
    // The builder reports every error through parse_error, so nothing is
    // thrown; the guard only keeps an allocation failure inside this call.
    try {
        bOk = CSpJsonBuilder::json::sax_parse(pBegin, pBegin + nLength, &builder);
    } catch (...) {
        bOk = false;
    }
#else
    bOk = CSpJsonBuilder::json::sax_parse(pBegin, pBegin + nLength, &builder);
#endif
    if (!bOk)
        root = CSpJsonValue();
    return bOk;
}

// nValue is written only on success, so a caller's preset value survives a refusal.
bool CSpJsonValue::ToInt(int &nValue) const
{
    switch (m_eKind) {
    case Integer:
        if (m_nInteger < INT_MIN || m_nInteger > INT_MAX)
            return false;
        nValue = static_cast<int>(m_nInteger);
        return true;
    case Unsigned:
        // Compared as unsigned, so a huge value is refused instead of turning into a negative
        // number that would pass.
        if (m_nUnsigned > static_cast<std::uint64_t>(INT_MAX))
            return false;
        nValue = static_cast<int>(m_nUnsigned);
        return true;
    case Float: {
        // Compare before converting: a float outside the int range must never
        // reach the conversion.
        if (!std::isfinite(m_dFloat))
            return false;
        // Truncating before the range test lets 2147483647.9 through as 2147483647, while
        // 2147483648.0 is refused.
        const double dTrunc = std::trunc(m_dFloat);
        if (dTrunc < static_cast<double>(INT_MIN) || dTrunc > static_cast<double>(INT_MAX))
            return false;
        nValue = static_cast<int>(dTrunc);
        return true;
    }
    default:
        return false;
    }
}

bool CSpJsonValue::ToBool(bool &bValue) const
{
    // No conversion is made: the number 1 and the text "true" are both refused.
    if (m_eKind != Boolean)
        return false;
    bValue = m_bValue;
    return true;
}
