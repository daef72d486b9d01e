/*
 * Turns stored bytes into a tree of CXmlNode elements and back, and moves a cursor over that tree
 * to read and write typed attributes. On reading, the storage mode is undone first (shift, hex
 * digits or zlib), then the bytes become UTF-16 text, then CXmlParser builds the tree, and
 * ReadBytes checks the root name and version. Writing runs the other way: WriteTree produces text,
 * which becomes little-endian UTF-16 with a byte order mark and is then hexed or compressed. The
 * document pointer owns the tree, while root, cursor and mark merely point into it and must be
 * reset whenever it is replaced. The codecs at the end pack level data, channel masks and number
 * lists into attribute strings, and InflateText charges its output to a budget that each ReadBytes
 * call refills.
 */
#include "model/xml/xmlfile.h"

#include <algorithm>

#include <QIODevice>
#include <QStringDecoder>
#include <QVector>

#include <zlib.h>

namespace {

// ---------------------------------------------------------------- writing

void AppendEscapedAttribute(QString &out, const QString &sValue)
{
    // Only what would change the meaning on a later read is escaped; every
    // other code unit (U+0000 and lone surrogates included) goes out raw so
    // that compressed level texts come back unchanged.
    for (QChar c : sValue) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        // A conforming XML reader turns a raw tab or line break inside an attribute into a space,
        // so these three go out as numeric references, which keep their value.
        case '\t':
            out += QLatin1String("&#x9;");
            break;
        case '\n':
            out += QLatin1String("&#xA;");
            break;
        case '\r':
            out += QLatin1String("&#xD;");
            break;
        default:
            out += c;
            break;
        }
    }
}

// Differs from the attribute version in what needs protection: quotes, tabs and line feeds may
// stand raw in text, while '>' is escaped so that "]]>" cannot appear. A raw carriage return would
// be turned into a line feed by a conforming reader, hence its reference.
void AppendEscapedText(QString &out, const QString &sText)
{
    for (QChar c : sText) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '\r':
            out += QLatin1String("&#xD;");
            break;
        default:
            out += c;
            break;
        }
    }
}

// One space per level; nDepth must not be negative.
void AppendIndent(QString &out, int nDepth)
{
    out += QString(nDepth, QLatin1Char(' '));
}

// The start tag of an element at nDepth, and the whole element when it has
// no children; true when it stays open for its children.
bool WriteStart(QString &out, const CXmlNode *pNode, int nDepth)
{
    AppendIndent(out, nDepth);
    out += QLatin1Char('<');
    out += pNode->Name();
    for (const auto &a : pNode->Attributes()) {
        out += QLatin1Char(' ');
        out += a.first;
        out += QLatin1String("=\"");
        AppendEscapedAttribute(out, a.second);
        out += QLatin1Char('"');
    }
    // Neither children nor text: the short form closes the element here, so the caller must not
    // write an end tag for it.
    if (pNode->Children().isEmpty() && pNode->m_sText.isEmpty()) {
        out += QLatin1String("/>\n");
        return false;
    }
    out += QLatin1Char('>');
    // Text without children stays on the tag's own line, so no layout white space gets mixed into
    // it when it is read back.
    if (pNode->Children().isEmpty()) {
        AppendEscapedText(out, pNode->m_sText);
        out += QLatin1String("</");
        out += pNode->Name();
        out += QLatin1String(">\n");
        return false;
    }
    out += QLatin1Char('\n');
    if (!pNode->m_sText.isEmpty()) {
        AppendIndent(out, nDepth + 1);
        AppendEscapedText(out, pNode->m_sText);
        out += QLatin1Char('\n');
    }
    return true;
}

void WriteTree(QString &out, const CXmlNode *pTop)
{
    // Walked with a list of the open elements rather than by recursion, so
    // that no tree, however deep, can exhaust the call stack.
    struct COpenElement
    {
        // nNextChild is the index of the child to write next, so an element can be resumed after a
        // whole subtree below it has been written.
        const CXmlNode *pNode;
        qsizetype nNextChild;
    };
    QList<COpenElement> open;
    // A top element without children is already complete after WriteStart; the list then stays
    // empty and the loop does not run.
    if (WriteStart(out, pTop, 0))
        open.append({pTop, 0});
    while (!open.isEmpty()) {
        const int nDepth = int(open.size()) - 1;
        // This reference dies when open grows, so the child index is advanced before the append
        // below and top is not touched after it.
        COpenElement &top = open.last();
        if (top.nNextChild < top.pNode->Children().size()) {
            const CXmlNode *pChild = top.pNode->Children().at(top.nNextChild++);
            if (WriteStart(out, pChild, nDepth + 1))
                open.append({pChild, 0});
            continue;
        }
        // All children are out, so the end tag goes at the same depth as the start tag. For a root
        // with one empty child the list holds the root alone: the child is written at depth 1 and
        // the root's end tag at depth 0.
        AppendIndent(out, nDepth);
        out += QLatin1String("</");
        out += top.pNode->Name();
        out += QLatin1String(">\n");
        open.removeLast();
    }
}

// The bytes are put together by hand rather than by a converter, which could replace lone
// surrogates. '<' (U+003C) becomes 3C 00, after the mark FF FE.
QByteArray ToUtf16LeWithBom(const QString &sText)
{
    QByteArray bytes;
    bytes.reserve(2 + sText.size() * 2);
    bytes.append('\xFF');
    bytes.append('\xFE');
    for (QChar c : sText) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// ---------------------------------------------------------------- reading

QString CodeUnitsFromUtf16(const QByteArray &bytes, qsizetype nStart, bool bLittle)
{
    // Taken code unit by code unit, without validation: values that are not
    // well-formed UTF-16 must survive (they are level data).
    QString s;
    // Integer division drops an odd byte at the end. The callers pass a start of 0 or 2 after
    // having seen two bytes, so the count cannot be negative.
    const qsizetype n = (bytes.size() - nStart) / 2;
    s.resize(n);
    QChar *pOut = s.data();
    const uchar *p = reinterpret_cast<const uchar *>(bytes.constData()) + nStart;
    for (qsizetype i = 0; i < n; ++i) {
        const ushort u = bLittle ? ushort(p[2 * i] | (p[2 * i + 1] << 8)) : ushort((p[2 * i] << 8) | p[2 * i + 1]);
        pOut[i] = QChar(u);
    }
    return s;
}

// The order of the tests matters: byte order marks come first, then UTF-16 recognised by the zero
// byte beside '<', and only then the 8-bit case, where the declaration can be read as plain bytes.
QString DecodeDocumentBytes(const QByteArray &bytes)
{
    // Past the end this gives 0x100, which no byte can equal, so the tests below need no length
    // checks, even for empty input.
    const auto b = [&](qsizetype i) { return i < bytes.size() ? uchar(bytes[i]) : 0x100; };
    if (b(0) == 0xFF && b(1) == 0xFE)
        return CodeUnitsFromUtf16(bytes, 2, true);
    if (b(0) == 0xFE && b(1) == 0xFF)
        return CodeUnitsFromUtf16(bytes, 2, false);
    if (b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF)
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    if (b(0) == '<' && b(1) == 0)
        return CodeUnitsFromUtf16(bytes, 0, true);
    if (b(0) == 0 && b(1) == '<')
        return CodeUnitsFromUtf16(bytes, 0, false);

    // An 8-bit document: follow its encoding declaration when it names one
    // we know, else UTF-8.
    if (bytes.startsWith("<?xml")) {
        const qsizetype nEnd = bytes.indexOf("?>");
        // Without a closing "?>" the declaration counts as empty, nothing is found in it, and the
        // text is read as UTF-8.
        const QByteArray decl = bytes.left(nEnd < 0 ? 0 : nEnd);
        const qsizetype nEnc = decl.indexOf("encoding");
        if (nEnc >= 0) {
            qsizetype i = decl.indexOf('=', nEnc);
            if (i >= 0) {
                ++i;
                while (i < decl.size() && (decl[i] == ' ' || decl[i] == '\t'))
                    ++i;
                if (i < decl.size() && (decl[i] == '"' || decl[i] == '\'')) {
                    const char q = decl[i];
                    const qsizetype j = decl.indexOf(q, i + 1);
                    // When the closing quote is missing, j is -1 and the name is ignored.
                    if (j > i) {
                        const QByteArray name = decl.mid(i + 1, j - i - 1);
                        QStringDecoder decoder(name.constData());
                        // An unknown encoding name gives an invalid decoder, and a known one may
                        // still fail on the bytes; both cases fall through to UTF-8. The error
                        // flag is asked after the assignment to a QString, because that is what
                        // runs the conversion.
                        if (decoder.isValid()) {
                            QString s = decoder(bytes);
                            if (!decoder.hasError())
                                return s;
                        }
                    }
                }
            }
        }
    }
    return QString::fromUtf8(bytes);
}

// A single-pass parser for a small part of XML, with a cursor (m_i) that carries its line and
// column along. Parse drives it; the Read and Skip helpers consume input, and Fail records the
// position of an error. An object is good for one Parse call, since the cursor is not rewound.
class CXmlParser
{
public:
    explicit CXmlParser(const QString &sText)
        : m_s(sText)
    {}

    // Builds the tree; on failure fills the line, column and message.
    std::unique_ptr<CXmlNode> Parse()
    {
        // pRoot holds the tree while it grows, and stack lists the elements still open, innermost
        // last, as plain pointers. A return through Fail drops pRoot and the half-built tree with
        // it.
        std::unique_ptr<CXmlNode> pRoot;
        QVector<CXmlNode *> stack;
        while (true) {
            // An empty stack means the cursor is before or after the document element, where white
            // space, comments and processing instructions are accepted. Reaching the end here is
            // success if an element was seen.
            if (stack.isEmpty()) {
                SkipSpace();
                if (AtEnd()) {
                    if (!pRoot)
                        return Fail("unexpected end of file");
                    return pRoot;
                }
            } else if (AtEnd()) {
                return Fail("unexpected end of file");
            }

            if (Peek() != '<') {
                if (stack.isEmpty())
                    return Fail("text outside the document element");
                // Layout between elements is passed over without being
                // copied: a document can be mostly that.
                const qsizetype nStart = m_i;
                SkipSpace();
                if (AtEnd() || Peek() == '<')
                    continue;
                // The white space skipped above turned out to lead into real text, so it is put
                // back in front: "\n  abc" keeps its line break and both spaces. Pieces of text
                // separated by child elements are joined in the parent's m_sText.
                QString sText = m_s.mid(nStart, m_i - nStart);
                if (!ReadText(sText))
                    return nullptr;
                // Indentation between elements is layout, not content: keeping
                // it would make every read-and-save grow the file.
                if (!sText.trimmed().isEmpty())
                    stack.last()->m_sText += sText;
                continue;
            }

            if (StartsWith(QLatin1String("<!--"))) {
                // The search starts after the four opening characters, so the dashes of "<!-->"
                // cannot serve as the end of the comment too.
                if (!SkipPast(QLatin1String("-->"), 4))
                    return Fail("unterminated comment");
                continue;
            }
            if (StartsWith(QLatin1String("<?"))) {
                if (!SkipPast(QLatin1String("?>"), 2))
                    return Fail("unterminated processing instruction");
                continue;
            }
            if (StartsWith(QLatin1String("<![CDATA["))) {
                if (stack.isEmpty())
                    return Fail("text outside the document element");
                // Nine is the length of "<![CDATA[". What follows is copied without decoding
                // references and, unlike ordinary text, is kept even when it is blank.
                Advance(9);
                const qsizetype nEnd = m_s.indexOf(QLatin1String("]]>"), m_i);
                if (nEnd < 0)
                    return Fail("unterminated CDATA section");
                stack.last()->m_sText += m_s.mid(m_i, nEnd - m_i);
                Advance(nEnd - m_i + 3);
                continue;
            }
            // Must come after the comment and CDATA tests, since both also begin with "<!".
            if (StartsWith(QLatin1String("<!"))) {
                // DOCTYPE and entity declarations are refused: no entity is
                // ever expanded from a file.
                return Fail("document type and entity declarations are not allowed");
            }
            if (StartsWith(QLatin1String("</"))) {
                // The position of the tag is kept because the name has to be read before a
                // mismatch can be seen; the error should point at the '<', not past the name.
                const int nTagLine = m_nLine;
                const int nTagColumn = m_nColumn;
                Advance(2);
                const QString sName = ReadName();
                if (sName.isEmpty())
                    return Fail("expected an element name");
                if (stack.isEmpty() || stack.last()->Name() != sName) {
                    m_nLine = nTagLine;
                    m_nColumn = nTagColumn;
                    return Fail("closing tag does not match the opening tag");
                }
                SkipSpace();
                if (AtEnd() || Peek() != '>')
                    return Fail("expected '>'");
                Advance(1);
                stack.removeLast();
                continue;
            }

            // Start tag
            if (stack.isEmpty() && pRoot)
                return Fail("extra content after the document element");
            // The stack holds the ancestors of the element about to start, so at most kMaxDepth
            // levels are accepted. An element closed with "/>" counts as well, though it would not
            // be pushed.
            if (stack.size() >= CXmlFile::kMaxDepth) {
                // Lines count from 1, so a non-zero value here tells ReadBytes to use the message
                // about depth instead of the general one.
                m_nTooDeepLine = m_nLine;
                return Fail("the document nests too deeply");
            }
            Advance(1);
            const QString sName = ReadName();
            if (sName.isEmpty())
                return Fail("expected an element name");
            CXmlNode *pNode = nullptr;
            if (stack.isEmpty()) {
                pRoot = std::make_unique<CXmlNode>(sName);
                pNode = pRoot.get();
            } else {
                pNode = stack.last()->AppendChild(sName);
            }
            bool bClosed = false;
            while (true) {
                // White space is required before an attribute but not before '>' or '/': <a b="1">
                // passes, while <a b="1"c="2"> is refused.
                const bool bSpace = SkipSpace();
                if (AtEnd())
                    return Fail("unexpected end of file");
                if (Peek() == '>') {
                    Advance(1);
                    break;
                }
                if (Peek() == '/') {
                    Advance(1);
                    if (AtEnd() || Peek() != '>')
                        return Fail("expected '>'");
                    Advance(1);
                    bClosed = true;
                    break;
                }
                if (!bSpace)
                    return Fail("expected white space before an attribute");
                const QString sAttr = ReadName();
                if (sAttr.isEmpty())
                    return Fail("expected an attribute name");
                SkipSpace();
                if (AtEnd() || Peek() != '=')
                    return Fail("expected '=' after an attribute name");
                Advance(1);
                SkipSpace();
                if (AtEnd() || (Peek() != '"' && Peek() != '\''))
                    return Fail("expected a quoted attribute value");
                // Either quote may open the value, and the same one must close it; the other may
                // then appear inside unescaped.
                const QChar quote = Peek();
                Advance(1);
                QString sValue;
                if (!ReadAttributeValue(quote, sValue))
                    return nullptr;
                if (pNode->HasAttribute(sAttr))
                    return Fail("attribute given twice");
                pNode->SetAttribute(sAttr, sValue);
            }
            // An element closed with "/>" stays off the stack, so what follows belongs to its
            // parent.
            if (!bClosed)
                stack.append(pNode);
        }
    }

    // Meaningful after Parse has returned null. Both count from 1, and the column is in UTF-16
    // code units, a tab being one.
    int m_nErrorLine = 0;
    int m_nErrorColumn = 0;
    QString m_sErrorText;
    // The line of the element that went past the depth limit; 0 otherwise.
    int m_nTooDeepLine = 0;

private:
    bool AtEnd() const { return m_i >= m_s.size(); }
    // Has no bounds check of its own: call it after AtEnd has returned false.
    QChar Peek() const { return m_s[m_i]; }
    bool StartsWith(QLatin1String s) const
    {
        if (m_s.size() - m_i < s.size())
            return false;
        const QChar *pText = m_s.constData() + m_i;
        for (qsizetype k = 0; k < s.size(); ++k) {
            if (pText[k] != QLatin1Char(s[k]))
                return false;
        }
        return true;
    }

    void Advance(qsizetype n)
    {
        // Stops at the end of the text, so a count that is too large cannot carry the cursor
        // outside it.
        for (qsizetype k = 0; k < n && m_i < m_s.size(); ++k, ++m_i) {
            if (m_s[m_i] == '\n') {
                ++m_nLine;
                m_nColumn = 1;
            } else {
                ++m_nColumn;
            }
        }
    }

    // Counts one code unit at m_i into the line and column and moves on.
    void Step(char16_t u)
    {
        if (u == '\n') {
            ++m_nLine;
            m_nColumn = 1;
        } else {
            ++m_nColumn;
        }
        ++m_i;
    }

    // The result says whether anything was skipped, which Parse uses to demand a gap before
    // attributes. A carriage return is skipped like a space; the line number moves on the line
    // feed.
    bool SkipSpace()
    {
        const qsizetype nStart = m_i;
        const QChar *pText = m_s.constData();
        while (m_i < m_s.size()) {
            const char16_t u = pText[m_i].unicode();
            if (u != ' ' && u != '\t' && u != '\n' && u != '\r')
                break;
            Step(u);
        }
        return m_i > nStart;
    }

    // Moves past sEnd, or leaves the cursor alone when it is missing, so that the error is
    // reported where the construct began.
    bool SkipPast(QLatin1String sEnd, qsizetype nSkipFirst)
    {
        const qsizetype nEnd = m_s.indexOf(sEnd, m_i + nSkipFirst);
        if (nEnd < 0)
            return false;
        Advance(nEnd - m_i + sEnd.size());
        return true;
    }

    // Works by exclusion and so accepts more than XML does, for instance a name that starts with a
    // digit. Whatever delimits a tag or an attribute must stay on this list, or ReadName would run
    // across it.
    static bool IsNameChar(QChar c)
    {
        const ushort u = c.unicode();
        if (u == ' ' || u == '\t' || u == '\n' || u == '\r')
            return false;
        return u != '<' && u != '>' && u != '/' && u != '=' && u != '"' && u != '\'' && u != '&' && u != '?' &&
               u != '!' && u != 0;
    }

    // Returns an empty string and consumes nothing when the cursor is not on a name; callers treat
    // that as the error.
    QString ReadName()
    {
        // A name holds no line break: only the column moves.
        const qsizetype nStart = m_i;
        const QChar *pText = m_s.constData();
        while (m_i < m_s.size() && IsNameChar(pText[m_i]))
            ++m_i;
        m_nColumn += int(m_i - nStart);
        return m_s.mid(nStart, m_i - nStart);
    }

    // Reads "&...;" at the cursor into out; false after reporting an error.
    bool ReadReference(QString &out)
    {
        // The limit keeps a stray '&' from pairing with a semicolon far away. The longest form
        // needed without leading zeros, "&#x10FFFF;", has its semicolon 9 units after the '&'.
        const qsizetype nEnd = m_s.indexOf(QLatin1Char(';'), m_i);
        if (nEnd < 0 || nEnd - m_i > 12) {
            Fail("unterminated character reference");
            return false;
        }
        const QString sRef = m_s.mid(m_i + 1, nEnd - m_i - 1);
        if (sRef == QLatin1String("amp"))
            out += QLatin1Char('&');
        else if (sRef == QLatin1String("lt"))
            out += QLatin1Char('<');
        else if (sRef == QLatin1String("gt"))
            out += QLatin1Char('>');
        else if (sRef == QLatin1String("quot"))
            out += QLatin1Char('"');
        else if (sRef == QLatin1String("apos"))
            out += QLatin1Char('\'');
        else if (sRef.startsWith(QLatin1Char('#'))) {
            bool bOk = false;
            uint u = 0;
            // For "&#x9;" sRef is "#x9": the prefix is cut off and "9" is read as hexadecimal.
            // "&#10;" takes the other branch and is read as decimal.
            if (sRef.size() > 2 && (sRef[1] == 'x' || sRef[1] == 'X'))
                u = sRef.mid(2).toUInt(&bOk, 16);
            else
                u = sRef.mid(1).toUInt(&bOk, 10);
            if (!bOk || u > 0x10FFFF) {
                Fail("invalid character reference");
                return false;
            }
            // Code points above 0xFFFF need two code units: 0x1F600 becomes D83D DE00. Smaller
            // values go in as they are, surrogate values and zero included, to match what the
            // writer lets through.
            if (u > 0xFFFF) {
                out += QChar(QChar::highSurrogate(u));
                out += QChar(QChar::lowSurrogate(u));
            } else {
                out += QChar(ushort(u));
            }
        } else {
            Fail("unknown entity reference");
            return false;
        }
        // The cursor moves on success alone, so the errors above are reported at the '&'.
        Advance(nEnd - m_i + 1);
        return true;
    }

    bool ReadAttributeValue(QChar quote, QString &sValue)
    {
        // White space stays as written: values are data, not prose.
        while (true) {
            if (AtEnd()) {
                Fail("unterminated attribute value");
                return false;
            }
            const QChar c = Peek();
            if (c == quote) {
                Advance(1);
                return true;
            }
            if (c == '<') {
                Fail("'<' inside an attribute value");
                return false;
            }
            if (c == '&') {
                if (!ReadReference(sValue))
                    return false;
                continue;
            }
            // A line feed goes through Advance to keep the line count right; the run below stops
            // at line feeds and can therefore add its length to the column.
            if (c == '\n') {
                sValue += c;
                Advance(1);
                continue;
            }
            // A run of plain code units in one go: level texts are long.
            const QChar *pText = m_s.constData();
            // The current unit is none of the four stop characters, since each was handled above,
            // so the run holds at least one unit and the loop makes progress.
            qsizetype nEnd = m_i;
            while (nEnd < m_s.size() && pText[nEnd] != quote && pText[nEnd] != QLatin1Char('<') &&
                   pText[nEnd] != QLatin1Char('&') && pText[nEnd] != QLatin1Char('\n'))
                ++nEnd;
            sValue.append(pText + m_i, nEnd - m_i);
            m_nColumn += int(nEnd - m_i);
            m_i = nEnd;
        }
    }

    // Appends to what sText already holds and stops in front of the next '<' or at the end of the
    // text. The end is no error here: Parse reports it on its next round.
    bool ReadText(QString &sText)
    {
        const QChar *pText = m_s.constData();
        while (!AtEnd() && Peek() != '<') {
            if (Peek() == '&') {
                if (!ReadReference(sText))
                    return false;
                continue;
            }
            // A run up to the next markup in one go.
            const qsizetype nStart = m_i;
            while (m_i < m_s.size() && pText[m_i] != QLatin1Char('<') && pText[m_i] != QLatin1Char('&'))
                Step(pText[m_i].unicode());
            sText.append(pText + nStart, m_i - nStart);
        }
        return true;
    }

    // The first error wins, so the precise message of an inner helper is not overwritten further
    // out. The null result lets Parse return it directly as an empty tree pointer.
    std::nullptr_t Fail(const char *pszText)
    {
        if (m_sErrorText.isEmpty()) {
            m_nErrorLine = m_nLine;
            m_nErrorColumn = m_nColumn;
            m_sErrorText = QString::fromLatin1(pszText);
        }
        return nullptr;
    }

    // A reference, not a copy: the text must outlive the parser.
    const QString &m_s;
    qsizetype m_i = 0;
    int m_nLine = 1;
    int m_nColumn = 1;
};

QString ParseErrorText(int nLine, int nColumn, const QString &sMessage)
{
    return QStringLiteral("Parse error at line %1, column %2:\n%3.").arg(nLine).arg(nColumn).arg(sMessage);
}

// Accepts the first byte of a document: '<', white space, or the first byte of a UTF-8 or UTF-16
// byte order mark. ReadBytes uses it to judge whether a shift was the right one.
bool IsDocumentStart(uchar c)
{
    return c == '<' || c == 0xEF || c == 0xFF || c == 0xFE || c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

// ------------------------------------------------------------------ CXmlFile

CXmlFile::CXmlFile(const QString &sVersion)
    : version(sVersion)
{}

CXmlFile::~CXmlFile() = default;

// Starts a tree with just the root element, carrying the name and version that ReadBytes checks
// for. The mark is cleared because it would point into the tree just freed.
void CXmlFile::NewDocument()
{
    document = std::make_unique<CXmlNode>(QStringLiteral("GDFile"));
    document->SetAttribute(QStringLiteral("Version"), version);
    root = document.get();
    cursor = root;
    mark = nullptr;
}

// Takes everything from the device's current position to its end; the caller has to open it
// beforehand.
bool CXmlFile::Read(QIODevice *pDevice, int nMode, QString &strError)
{
    if (!pDevice) {
        strError = ParseErrorText(0, 0, QStringLiteral("the file could not be read"));
        return false;
    }
    return ReadBytes(pDevice->readAll(), nMode, strError);
}

// Failing to decode or parse leaves the previous document in place. The root name and version are
// checked after the new tree has been installed, so a false result from those checks leaves the
// new tree in the object.
bool CXmlFile::ReadBytes(const QByteArray &data, int nMode, QString &strError)
{
    // The allowance is per document: all later InflateText calls draw on it until the next read.
    m_nInflationLeft = kInflationBudget;
    QByteArray bytes;
    switch (nMode) {
    case ModeShifted: {
        bytes = data;
        uchar ucShift = kShiftConstant;
        // Older files were made with other constants: when the text does not
        // start like a document with ours, take the shift that turns the
        // first byte into '<'.
        if (!bytes.isEmpty() && !IsDocumentStart(uchar(uchar(bytes[0]) - ucShift)))
            ucShift = uchar(uchar(bytes[0]) - '<');
        // Subtraction wraps at 256: with a shift of 0x14, 0x50 becomes '<' and 0x05 becomes 0xF1.
        // The loop changes bytes, which detaches from data, so the caller's array keeps its
        // content.
        for (char &c : bytes)
            c = char(uchar(c) - ucShift);
        break;
    }
    case ModeHex: {
        bytes.reserve(data.size() / 2);
        int nHigh = -1;
        for (char c : data) {
            int v = -1;
            if (c >= '0' && c <= '9')
                v = c - '0';
            else if (c >= 'a' && c <= 'f')
                v = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                v = c - 'A' + 10;
            // Anything that is not a hex digit is skipped, line breaks included, even between the
            // two digits of a byte: "4 1" gives 0x41. A single digit left at the end is dropped.
            if (v < 0)
                continue;
            if (nHigh < 0) {
                nHigh = v;
            } else {
                bytes.append(char((nHigh << 4) | v));
                nHigh = -1;
            }
        }
        break;
    }
    case ModeCompressed: {
        bool bOk = false;
        bytes = InflateQtCompressed(data, kMaxDocumentBytes, &bOk);
        if (!bOk) {
            strError = ParseErrorText(0, 0, QStringLiteral("the compressed data is damaged or too large"));
            return false;
        }
        break;
    }
    default:
        strError = ParseErrorText(0, 0, QStringLiteral("unknown storage mode"));
        return false;
    }

    // A little-endian UTF-16 document is read where it lies, without a
    // copy: a large project is tens of megabytes of text.
    const uchar *pBytes = reinterpret_cast<const uchar *>(bytes.constData());
    // The text then borrows the memory of bytes, which must stay alive and unchanged until parsing
    // is done. The strings put in the tree are copies and do not depend on it.
    const bool bInPlace =
        Q_BYTE_ORDER == Q_LITTLE_ENDIAN && bytes.size() >= 2 && pBytes[0] == 0xFF && pBytes[1] == 0xFE;
    const QString sText =
        bInPlace ? QString::fromRawData(reinterpret_cast<const QChar *>(pBytes + 2), (bytes.size() - 2) / 2)
                 : DecodeDocumentBytes(bytes);
    CXmlParser parser(sText);
    std::unique_ptr<CXmlNode> pTree = parser.Parse();
    if (!pTree) {
        if (parser.m_nTooDeepLine > 0)
            strError = QStringLiteral("The document nests too deeply (line %1).").arg(parser.m_nTooDeepLine);
        else
            strError = ParseErrorText(parser.m_nErrorLine, parser.m_nErrorColumn, parser.m_sErrorText);
        return false;
    }
    // The old tree is freed here, so root, cursor and mark must all be set again before anything
    // uses them.
    document = std::move(pTree);
    root = document.get();
    cursor = root;
    mark = nullptr;
    if (root->Name() != QLatin1String("GDFile")) {
        strError = QStringLiteral("The file is not a VX file.");
        return false;
    }
    // A file without a Version attribute is accepted; one with a different value is refused.
    if (root->HasAttribute(QStringLiteral("Version")) && root->Attribute(QStringLiteral("Version")) != version) {
        strError = QStringLiteral("Bad version, open only %1.").arg(version);
        return false;
    }
    return true;
}

// Gives an empty string when there is no document. No XML declaration is written: the byte order
// mark added by WriteBytes tells a reader the encoding.
QString CXmlFile::ToText() const
{
    QString out;
    if (document)
        WriteTree(out, document.get());
    return out;
}

// Shifted storage is for reading alone, so that mode gives an empty array here. Hex output begins
// with "fffe", the byte order mark, and qCompress puts the four length bytes in front that
// InflateQtCompressed expects.
QByteArray CXmlFile::WriteBytes(int nMode) const
{
    const QByteArray utf16 = ToUtf16LeWithBom(ToText());
    if (nMode == ModeHex)
        return utf16.toHex();
    if (nMode == ModeCompressed)
        return qCompress(utf16);
    return QByteArray();
}

bool CXmlFile::Write(QIODevice *pDevice, int nMode)
{
    // The mode has to be refused here: WriteBytes would return no bytes, and writing zero of zero
    // bytes would pass the comparison below as a successful save.
    if (!pDevice || (nMode != ModeHex && nMode != ModeCompressed))
        return false;
    const QByteArray bytes = WriteBytes(nMode);
    // The device's own answer counts: a short write is a failed save.
    return pDevice->write(bytes) == bytes.size();
}

// Leaves the cursor on the new element, so the Set calls that follow fill in its attributes. To
// add a sibling, pass the same parent again; to nest, pass the returned pointer. With a null
// parent the cursor stays where it was.
CXmlNode *CXmlFile::AddElement(CXmlNode *pParent, const QString &sName)
{
    if (!pParent)
        return nullptr;
    cursor = pParent->AppendChild(sName);
    return cursor;
}

// Like the other setters, acts on the element at the cursor and silently does nothing when there
// is none.
void CXmlFile::SetIntAttribute(const QString &sName, int nValue)
{
    if (cursor)
        cursor->SetAttribute(sName, QString::number(nValue));
}

void CXmlFile::SetBoolAttribute(const QString &sName, bool bValue)
{
    if (cursor)
        cursor->SetAttribute(sName, bValue ? QStringLiteral("1") : QStringLiteral("0"));
}

void CXmlFile::SetByteAttribute(const QString &sName, unsigned char ucValue)
{
    if (cursor)
        cursor->SetAttribute(sName, QString::number(ucValue));
}

void CXmlFile::SetStringAttribute(const QString &sName, const QString &sValue)
{
    if (cursor)
        cursor->SetAttribute(sName, sValue);
}

// Red is the lowest byte, then green, then blue: (10, 20, 30) is stored as 10 + 5120 + 1966080 =
// 1971210. Alpha is not stored.
void CXmlFile::SetColorAttribute(const QString &sName, const QColor &color)
{
    if (cursor)
        cursor->SetAttribute(sName, QString::number(color.red() + 256 * color.green() + 65536 * color.blue()));
}

// The result says whether the attribute exists, not whether it is a number: "abc" gives true and
// 0. Reading 64 bits lets callers mask or test values that would not fit an int.
static bool ReadDecimal(const CXmlNode *pNode, const QString &sName, qint64 &nValue)
{
    if (!pNode || !pNode->HasAttribute(sName))
        return false;
    bool bOk = false;
    nValue = pNode->Attribute(sName).toLongLong(&bOk);
    if (!bOk)
        nValue = 0;
    return true;
}

// A missing attribute leaves nValue untouched, so a caller can set a default beforehand. Text that
// is no number or does not fit an int, such as "3000000000", gives 0 and still returns true.
bool CXmlFile::GetIntAttribute(const QString &sName, int &nValue) const
{
    if (!cursor || !cursor->HasAttribute(sName))
        return false;
    bool bOk = false;
    const int n = cursor->Attribute(sName).toInt(&bOk);
    nValue = bOk ? n : 0;
    return true;
}

bool CXmlFile::GetByteAttribute(const QString &sName, unsigned char &ucValue) const
{
    qint64 n = 0;
    if (!ReadDecimal(cursor, sName, n))
        return false;
    // Keeps the low eight bits instead of rejecting large values: 300 gives 44 and -1 gives 255.
    ucValue = static_cast<unsigned char>(n & 0xFF);
    return true;
}

bool CXmlFile::GetBoolAttribute(const QString &sName, bool &bValue) const
{
    qint64 n = 0;
    if (!ReadDecimal(cursor, sName, n))
        return false;
    // Any non-zero number is true; a word such as "true" is no number, reads as 0 and gives false.
    bValue = n != 0;
    return true;
}

bool CXmlFile::GetStringAttribute(const QString &sName, QString &sValue) const
{
    if (!cursor || !cursor->HasAttribute(sName))
        return false;
    sValue = cursor->Attribute(sName);
    return true;
}

bool CXmlFile::GetColorAttribute(const QString &sName, QColor &color) const
{
    qint64 n = 0;
    if (!ReadDecimal(cursor, sName, n))
        return false;
    // Takes the bytes in the order SetColorAttribute stored them: 1971210 is 0x1E140A, giving red
    // 10, green 20 and blue 30. Alpha is set to opaque.
    color = QColor(int(n & 255), int((n >> 8) & 255), int((n >> 16) & 255), 255);
    return true;
}

// Moves the cursor to the parent for "..", where nIndex plays no part, or else to a direct child.
// On failure the cursor stays put. After a successful step down, go back with ".." before asking
// for the next sibling.
bool CXmlFile::GoTo(const QString &sName, int nIndex)
{
    if (!cursor)
        return false;
    if (sName == QLatin1String("..")) {
        if (!cursor->Parent())
            return false;
        cursor = cursor->Parent();
        return true;
    }
    int nSeen = 0;
    // The index counts just the children with this name, from 0, and a negative one means the
    // first. Among children a, b, a, asking for "a" with index 1 finds the third.
    const int nWanted = nIndex < 0 ? 0 : nIndex;
    for (CXmlNode *pChild : cursor->Children()) {
        if (pChild->Name() != sName)
            continue;
        if (nSeen == nWanted) {
            cursor = pChild;
            return true;
        }
        ++nSeen;
    }
    return false;
}

// The mark is kept after the jump, so it can be used again until a new tree clears it.
bool CXmlFile::GoToMark()
{
    if (!mark)
        return false;
    cursor = mark;
    return true;
}

// ------------------------------------------------------------------- codecs

QString EncodeChannelMask(const bool *pbFlags)
{
    // pbFlags must point to at least 512 flags; the text has one character for each.
    QString s(512, QLatin1Char('0'));
    for (int i = 0; i < 512; ++i)
        if (pbFlags[i])
            s[i] = QLatin1Char('1');
    return s;
}

void DecodeChannelMask(bool *pbFlags, const QString &sText)
{
    // Characters past 512 are ignored, and a shorter text leaves the remaining flags as they were,
    // so the caller should initialise the array first.
    const qsizetype n = qMin<qsizetype>(sText.size(), 512);
    for (qsizetype i = 0; i < n; ++i)
        pbFlags[i] = sText[i] == QLatin1Char('1');
}

// Three decimal digits make one byte: "065066" gives 65 and 66. One or two characters left at the
// end are dropped, a group that is no number gives 0, and 999 is cut to its low byte, 231.
QByteArray DecodeLevelText(const QString &sText)
{
    const qsizetype n = sText.size() / 3;
    QByteArray bytes(n, '\0');
    for (qsizetype i = 0; i < n; ++i) {
        bool bOk = false;
        const int v = sText.mid(3 * i, 3).toInt(&bOk);
        bytes[i] = char(bOk ? (v & 0xFF) : 0);
    }
    return bytes;
}

QString CompressToText(const QByteArray &bytes)
{
    QByteArray packed = qCompress(bytes);
    // One zero byte is added in any case, and a second when the size is still odd, so that the
    // bytes pair up: 13 become 14 and 14 become 16. The inflater stops at the end of the zlib
    // stream and does not mind the extra bytes.
    packed.append('\0');
    if (packed.size() % 2)
        packed.append('\0');
    QString s;
    s.resize(packed.size() / 2);
    const uchar *p = reinterpret_cast<const uchar *>(packed.constData());
    // The low byte comes first, the order PackedFromText undoes. The units may take any value,
    // including zero and lone surrogates, which is why the writer and parser pass such units
    // through unchanged.
    for (qsizetype i = 0; i < s.size(); ++i)
        s[i] = QChar(ushort(p[2 * i] | (p[2 * i + 1] << 8)));
    return s;
}

namespace {

// The text's code units back as the bytes they were made of, low byte
// first, with the zero byte the writer may have dropped.
QByteArray PackedFromText(const QString &sText)
{
    QByteArray packed;
    packed.reserve(sText.size() * 2 + 1);
    for (QChar c : sText) {
        packed.append(char(c.unicode() & 0xFF));
        packed.append(char(c.unicode() >> 8));
    }
    packed.append('\0');
    return packed;
}

} // namespace

// Bounded by the fixed text limit alone, without touching a document's budget. An empty result can
// mean either damaged data or an empty payload.
QByteArray UncompressText(const QString &sText)
{
    bool bOk = false;
    const QByteArray bytes = InflateQtCompressed(PackedFromText(sText), CXmlFile::kMaxTextBytes, &bOk);
    return bOk ? bytes : QByteArray();
}

QByteArray CXmlFile::InflateText(const QString &sText, qsizetype nMaxBytes, bool &bOverCap)
{
    bOverCap = false;
    // The smallest of the caller's limit, the general text limit and what is left of the budget
    // applies, and a negative limit counts as 0. The budget cannot go below zero, because the
    // output charged to it is never larger than this cap, so the bounds given to clamp stay in
    // order.
    const qsizetype nCap = std::clamp<qsizetype>(nMaxBytes, 0, std::min(kMaxTextBytes, m_nInflationLeft));
    bool bOk = false;
    QByteArray bytes = InflateQtCompressed(PackedFromText(sText), nCap, &bOk, &bOverCap);
    // Failed attempts cost no budget; bOverCap tells the caller whether the size was the reason.
    if (!bOk)
        return QByteArray();
    m_nInflationLeft -= bytes.size();
    return bytes;
}

QString JoinIntList(const QList<int> &values)
{
    QString s;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i)
            s += QLatin1Char('|');
        s += QString::number(values[i]);
    }
    return s;
}

// Empty parts are kept so that positions do not move: "1||x" gives 1, 0, 0. An empty text has one
// empty part and so gives a list with a single 0.
QList<int> SplitIntList(const QString &sText)
{
    QList<int> values;
    const QStringList parts = sText.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    values.reserve(parts.size());
    for (const QString &s : parts) {
        bool bOk = false;
        const int v = s.toInt(&bOk);
        values.append(bOk ? v : 0);
    }
    return values;
}

// Unpacks qCompress data, a four-byte length followed by a zlib stream, without trusting that
// length. The result is empty on failure, so pbOk is what tells it from an empty payload, and
// pbOverCap singles out data larger than nMaxBytes. Both pointers may be null.
QByteArray InflateQtCompressed(const QByteArray &data, qsizetype nMaxBytes, bool *pbOk, bool *pbOverCap)
{
    if (pbOk)
        *pbOk = false;
    if (pbOverCap)
        *pbOverCap = false;
    if (data.size() < 4)
        return QByteArray();
    const uchar *p = reinterpret_cast<const uchar *>(data.constData());
    // The length is stored high byte first: 00 00 01 00 means 256. It serves as a hint for the
    // first reservation and to recognise an empty payload, and is not compared with the real size.
    const quint32 nClaimed = (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];

    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return QByteArray();
    // zlib's field may lack const, hence the cast; inflate just reads from its input.
    zs.next_in = const_cast<Bytef *>(p + 4);
    zs.avail_in = uInt(qMin<qsizetype>(data.size() - 4, std::numeric_limits<uInt>::max()));

    QByteArray out;
    // The buffer grows with what really comes out: sized by the header's
    // claim, a few bytes of hostile data would cost megabytes each.
    const qsizetype nChunk = 64 * 1024;
    out.reserve(qMin<qsizetype>(qMin<qsizetype>(nClaimed, nChunk), nMaxBytes + 1));
    qsizetype nHave = 0;
    int ret = Z_OK;
    while (ret != Z_STREAM_END) {
        // Inflated straight into the result; one byte past the cap is room
        // enough to see that the data goes past it.
        const qsizetype nRoom = qMin(nChunk, nMaxBytes + 1 - nHave);
        // nRoom is at least 1, since the loop ends as soon as nHave passes the cap. With a cap of
        // 100000 the first round offers 65536 bytes and the second at most 34465 if the first was
        // filled.
        out.resize(nHave + nRoom);
        zs.next_out = reinterpret_cast<Bytef *>(out.data() + nHave);
        zs.avail_out = uInt(nRoom);
        ret = inflate(&zs, Z_NO_FLUSH);
        if (ret != Z_OK && ret != Z_STREAM_END)
            break;
        const qsizetype nGot = nRoom - zs.avail_out;
        nHave += nGot;
        if (nHave > nMaxBytes) {
            // Marks the result as too large, and keeps the check for an empty payload below from
            // taking it for a success.
            ret = Z_MEM_ERROR;
            if (pbOverCap)
                *pbOverCap = true;
            break;
        }
        if (ret == Z_OK && nGot == 0 && zs.avail_in == 0) {
            ret = Z_BUF_ERROR; // the stream ends early
            break;
        }
    }
    // Cuts off the part of the last chunk that was not filled. Every way out of the loop passes
    // here, so inflateEnd releases zlib's state after failures too.
    out.resize(nHave);
    inflateEnd(&zs);
    if (ret != Z_STREAM_END) {
        // An empty payload is written as a bare zero length: nothing follows.
        if (nClaimed == 0 && ret != Z_MEM_ERROR) {
            // Four zero bytes alone arrive here: inflate has no input to work on and reports an
            // error, yet the data is valid and stands for an empty array.
            if (pbOk)
                *pbOk = true;
        }
        return QByteArray();
    }
    if (pbOk)
        *pbOk = true;
    return out;
}
