/*
 * Exercises CXmlFile and the free helpers beside it. Several cases build XML text, encode it as
 * one of the file modes and read it back, so reader and writer are checked against each other as
 * well as against fixed texts. The others fill a new document in memory and check cursor moves,
 * typed attributes and the mask, level and list texts. Navigation and attribute calls share the
 * file's public cursor: adding an element moves it there, and later attribute calls act on it, so
 * the order of calls within a case matters.
 */
#include <QBuffer>
#include <QTest>

#include "model/xml/xmlfile.h"

namespace {

// Writes a byte order mark, then each UTF-16 code unit with its low byte first. '<' (U+003C)
// becomes 3c 00, so in hex a document starts with fffe3c00, the prefix writeReportsShortWrite
// looks for.
QByteArray Utf16Le(const QString &s)
{
    QByteArray b("\xFF\xFE", 2);
    for (QChar c : s) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    return b;
}

// The sum is cut to a byte, so it wraps at 256. With a shift of 0xC3, '<' (0x3C) becomes 0xFF and
// '=' (0x3D) becomes 0x00, which puts zero bytes in the middle of the data.
QByteArray Shifted(const QByteArray &text, uchar ucShift)
{
    QByteArray b = text;
    for (char &c : b)
        c = char(uchar(c) + ucShift);
    return b;
}

// Lets a case give its XML as plain text by passing it through hex mode. The error text is handed
// over on success too, so readErrors can check that it stays empty.
bool ReadText(CXmlFile &file, const QString &sText, QString *pError = nullptr)
{
    QString sError;
    const bool bOk = file.ReadBytes(Utf16Le(sText).toHex(), CXmlFile::ModeHex, sError);
    if (pError)
        *pError = sError;
    return bOk;
}

} // namespace

class TestXmlFile : public QObject
{
    Q_OBJECT
private slots:
    void compressRoundTrip_data();
    void compressRoundTrip();
    void levelTextSurvivesFile_data();
    void levelTextSurvivesFile();
    void readErrors_data();
    void readErrors();
    void goToByIndexSkipsOtherNames();
    void goToParentOnRootFails();
    void markAndMissingAttributes();
    void colourAttribute();
    void typedGettersOnBadText();
    void channelMask_data();
    void channelMask();
    void levelText();
    void intLists_data();
    void intLists();
    void hexModeAcceptsUpperCaseAndBreaks();
    void shiftedMode_data();
    void shiftedMode();
    void inflateBombFailsCleanly();
    void truncatedCompressedFails();
    void writeReportsShortWrite();
    void rereadKeepsLayoutStable();
};

void TestXmlFile::compressRoundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one") << QByteArray(1, '\x7f');
    QTest::newRow("universe") << QByteArray(512, '\0');
    QByteArray ramp;
    // 37 shares no factor with 256, so each byte value turns up once in every 256 steps before the
    // sequence repeats.
    for (int i = 0; i < 1000; ++i)
        ramp.append(char((i * 37) & 0xFF));
    QTest::newRow("ramp") << ramp;
    // Lengths around both parities of the compressed size.
    for (int n = 2; n < 8; ++n)
        QTest::newRow(qPrintable(QString("len%1").arg(n))) << QByteArray("\x01\x02\xfe\xff\x00\x80\x7f", n);
}

void TestXmlFile::compressRoundTrip()
{
    QFETCH(QByteArray, bytes);
    const QString sText = CompressToText(bytes);
    // The "empty" row needs this check: comparing two empty byte arrays would not show that
    // anything was packed.
    QVERIFY(!sText.isEmpty());
    QCOMPARE(UncompressText(sText), bytes);
}

void TestXmlFile::levelTextSurvivesFile_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("hex") << int(CXmlFile::ModeHex);
    QTest::newRow("compressed") << int(CXmlFile::ModeCompressed);
}

void TestXmlFile::levelTextSurvivesFile()
{
    QFETCH(int, mode);
    // Texts made of arbitrary code units: U+0000, lone surrogates, markup
    // characters and white space that a plain XML layer would change.
    QString sWild;
    for (ushort u :
         {0x0000, 0xD800, 0xDFFF, 0x003C, 0x0026, 0x0022, 0x0009, 0x000A, 0x000D, 0x0020, 0xFFFE, 0x003E, 0x0027})
        sWild += QChar(u);
    QByteArray levels;
    // 131 is odd, so the 512 steps give every byte value exactly twice: 7, 138, 13 and so on.
    for (int i = 0; i < 512; ++i)
        levels.append(char((i * 131 + 7) & 0xFF));
    const QString sLevels = CompressToText(levels);

    CXmlFile out(QStringLiteral("1.0"));
    out.NewDocument();
    // The new element becomes the cursor, so the attributes set next land on GDStep and not on the
    // root.
    out.AddElement(out.root, QStringLiteral("GDStep"));
    out.SetStringAttribute(QStringLiteral("Levels"), sLevels);
    out.SetStringAttribute(QStringLiteral("Wild"), sWild);
    out.SetStringAttribute(QStringLiteral("Spaces"), QStringLiteral("  two  spaces "));

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(out.Write(&buffer, mode));
    // Closing and opening again puts the buffer back at position 0 and makes it readable; the
    // bytes written stay in it.
    buffer.close();
    buffer.open(QIODevice::ReadOnly);

    CXmlFile in(QStringLiteral("1.0"));
    QString sError;
    QVERIFY2(in.Read(&buffer, mode, sError), qPrintable(sError));
    // After a read the cursor stands on the root element, so its children can be reached by name
    // straight away.
    QVERIFY(in.GoTo(QStringLiteral("GDStep")));
    QString sRead;
    QVERIFY(in.GetStringAttribute(QStringLiteral("Levels"), sRead));
    QCOMPARE(sRead, sLevels);
    QCOMPARE(UncompressText(sRead), levels);
    QVERIFY(in.GetStringAttribute(QStringLiteral("Wild"), sRead));
    QCOMPARE(sRead, sWild);
    QVERIFY(in.GetStringAttribute(QStringLiteral("Spaces"), sRead));
    QCOMPARE(sRead, QStringLiteral("  two  spaces "));
}

void TestXmlFile::readErrors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("error");
    // A missing Version is accepted; only one that is present and different is refused, as in the
    // "bad version" row.
    QTest::newRow("no version") << "<GDFile><GDParams/></GDFile>" << true << "";
    QTest::newRow("same version") << "<GDFile Version=\"1.0\"/>" << true << "";
    QTest::newRow("declaration and comment")
        << "<?xml version=\"1.0\"?>\n<!-- x -->\n<GDFile Version=\"1.0\"/>" << true << "";
    QTest::newRow("bad version") << "<GDFile Version=\"2.0\"/>" << false << "Bad version, open only 1.0.";
    QTest::newRow("wrong root") << "<Other Version=\"1.0\"/>" << false << "The file is not a VX file.";
    QTest::newRow("mismatch") << "<GDFile>\n  <A>\n</GDFile>" << false
                              << "Parse error at line 3, column 1:\nclosing tag does not match the opening tag.";
    QTest::newRow("doctype")
        << "<!DOCTYPE x [<!ENTITY a \"b\">]><GDFile/>" << false
        << "Parse error at line 1, column 1:\ndocument type and entity declarations are not allowed.";
    // The position is that of the ampersand, the 12th character, and not the start of the element
    // or attribute.
    QTest::newRow("unknown entity") << "<GDFile a=\"&ext;\"/>" << false
                                    << "Parse error at line 1, column 12:\nunknown entity reference.";
    QTest::newRow("empty") << "" << false << "Parse error at line 1, column 1:\nunexpected end of file.";
    // The first root takes nine characters, so the extra content starts at column 10.
    QTest::newRow("two roots") << "<GDFile/><GDFile/>" << false
                               << "Parse error at line 1, column 10:\nextra content after the document element.";
}

void TestXmlFile::readErrors()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, error);
    CXmlFile file(QStringLiteral("1.0"));
    QString sError;
    QCOMPARE(ReadText(file, text, &sError), ok);
    QCOMPARE(sError, error);
}

void TestXmlFile::goToByIndexSkipsOtherNames()
{
    CXmlFile file(QStringLiteral("1.0"));
    QVERIFY(ReadText(file, "<GDFile><GDScene><GDStep n=\"0\"/><GDOther/><GDStep n=\"1\"/><GDOther/>"
                           "<GDOther/><GDStep n=\"2\"/></GDScene></GDFile>"));
    QVERIFY(file.GoTo("GDScene"));
    // The index counts from 0 and only over children of the given name. The steps are the first,
    // third and sixth children, so index 2 is the sixth child, with n="2".
    QVERIFY(file.GoTo("GDStep", 2));
    int n = -1;
    QVERIFY(file.GetIntAttribute("n", n));
    QCOMPARE(n, 2);
    QVERIFY(file.GoTo(".."));
    // There are only three steps. A failed move must leave the cursor where it was, which the next
    // line checks.
    QVERIFY(!file.GoTo("GDStep", 3));
    QCOMPARE(file.cursor->Name(), QStringLiteral("GDScene"));
    // Without an index the first match is taken. n still holds 2 from before, so reading 0 shows
    // that it was really fetched again.
    QVERIFY(file.GoTo("GDStep"));
    QVERIFY(file.GetIntAttribute("n", n));
    QCOMPARE(n, 0);
}

void TestXmlFile::goToParentOnRootFails()
{
    CXmlFile file(QStringLiteral("1.0"));
    file.NewDocument();
    QVERIFY(!file.GoTo(".."));
    QCOMPARE(file.cursor, file.root);
}

void TestXmlFile::markAndMissingAttributes()
{
    CXmlFile file(QStringLiteral("1.0"));
    file.NewDocument();
    // No mark has been set yet, so there is nowhere to go.
    QVERIFY(!file.GoToMark());
    CXmlNode *pGroup = file.AddElement(file.root, "GDGroup");
    // The mark keeps the present cursor, pGroup. Adding GDFixture then moves the cursor away, so
    // the jump back has something to undo.
    file.SetMark();
    file.AddElement(pGroup, "GDFixture");
    QVERIFY(file.GoToMark());
    QCOMPARE(file.cursor, pGroup);
    // A value no attribute holds: a getter that finds nothing returns false and must leave the
    // caller's variable alone, so callers can preset a default.
    int n = 42;
    QVERIFY(!file.GetIntAttribute("Absent", n));
    QCOMPARE(n, 42);
    file.cursor = nullptr;
    file.SetIntAttribute("X", 1); // no cursor: nothing happens, no crash
    QVERIFY(!file.GetIntAttribute("X", n));
}

void TestXmlFile::colourAttribute()
{
    CXmlFile file(QStringLiteral("1.0"));
    file.NewDocument();
    // Red is the lowest byte, then green, then blue: 255 + 128 * 256 + 1 * 65536 = 98559. Alpha is
    // not stored, so the 17 is lost and the colour comes back opaque.
    file.SetColorAttribute("C", QColor(255, 128, 1, 17));
    QString s;
    QVERIFY(file.GetStringAttribute("C", s));
    QCOMPARE(s, QStringLiteral("98559"));
    QColor c;
    QVERIFY(file.GetColorAttribute("C", c));
    QCOMPARE(c, QColor(255, 128, 1, 255));
}

void TestXmlFile::typedGettersOnBadText()
{
    CXmlFile file(QStringLiteral("1.0"));
    file.NewDocument();
    file.SetStringAttribute("Word", "abc");
    file.SetStringAttribute("Big", "300");
    file.SetBoolAttribute("On", true);
    int n = 5;
    // The result tells whether the attribute exists, not whether its text is a number: "abc"
    // returns true and overwrites the 5 with 0.
    QVERIFY(file.GetIntAttribute("Word", n));
    QCOMPARE(n, 0);
    unsigned char uc = 0;
    // Values too large for a byte are cut, not clamped: 300 becomes 44.
    QVERIFY(file.GetByteAttribute("Big", uc));
    QCOMPARE(int(uc), 300 & 0xFF);
    bool b = false;
    QVERIFY(file.GetBoolAttribute("On", b));
    QVERIFY(b);
}

void TestXmlFile::channelMask_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("short") << 10;
    QTest::newRow("long") << 600;
}

void TestXmlFile::channelMask()
{
    QFETCH(int, length);
    // One entry more than the mask covers, as a sentinel for writes past the end.
    bool flags[513];
    // Starting from true makes entries that the decoder leaves alone differ from those it sets
    // from a '0'.
    for (bool &f : flags)
        f = true;
    QString sText(length, QLatin1Char('0'));
    sText[3] = QLatin1Char('1');
    DecodeChannelMask(flags, sText);
    // A short text changes only the entries it covers. With 10 characters, entries 0 to 9 follow
    // the text and 10 to 511 keep their true; with 600, the characters after the 512th are
    // ignored.
    for (int i = 0; i < 512; ++i)
        QCOMPARE(flags[i], i == 3 || i >= length);
    QVERIFY(flags[512]); // never written past 512
    const QString sBack = EncodeChannelMask(flags);
    QCOMPARE(sBack.size(), 512);
    QCOMPARE(sBack[3], QLatin1Char('1'));
    QCOMPARE(sBack[4], length > 4 ? QLatin1Char('0') : QLatin1Char('1'));
}

void TestXmlFile::levelText()
{
    // Each level takes three digits: 255, 000, 128; the incomplete "12" at the end is dropped. The
    // lengths are given explicitly because the expected bytes contain zeros.
    QCOMPARE(DecodeLevelText("25500012812"), QByteArray("\xff\x00\x80", 3));
    // Three characters that are no number count as 0, and 300 is cut to its low byte, 0x2c.
    QCOMPARE(DecodeLevelText("abc300"), QByteArray("\x00\x2c", 2));
    QCOMPARE(DecodeLevelText("12"), QByteArray());
}

void TestXmlFile::intLists_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("values");
    QTest::newRow("plain") << "5|-1|0|3" << QList<int>{5, -1, 0, 3};
    QTest::newRow("empty part") << "5||7" << QList<int>{5, 0, 7};
    // An empty text is one empty part and so gives a single 0, not an empty list.
    QTest::newRow("empty") << "" << QList<int>{0};
    QTest::newRow("junk") << "x|2" << QList<int>{0, 2};
}

void TestXmlFile::intLists()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, values);
    QCOMPARE(SplitIntList(text), values);
    // Only clean texts come back unchanged. "5||7" would be joined as "5|0|7" and "x|2" as "0|2".
    if (!text.contains("||") && !text.contains('x') && !text.isEmpty())
        QCOMPARE(JoinIntList(values), text);
    QCOMPARE(JoinIntList({}), QString());
}

void TestXmlFile::hexModeAcceptsUpperCaseAndBreaks()
{
    const QByteArray hex = Utf16Le("<GDFile Version=\"1.0\"><A x=\"7\"/></GDFile>").toHex();
    QByteArray messy;
    for (int i = 0; i < hex.size(); ++i) {
        messy.append(char(QChar::fromLatin1(hex[i]).toUpper().toLatin1()));
        // 50 digits are 25 bytes, so the first break falls between the two bytes of a UTF-16 unit.
        // The reader must drop the breaks before it pairs the bytes into characters.
        if (i % 50 == 49)
            messy.append("\r\n");
    }
    CXmlFile file(QStringLiteral("1.0"));
    QString sError;
    QVERIFY2(file.ReadBytes(messy, CXmlFile::ModeHex, sError), qPrintable(sError));
    QVERIFY(file.GoTo("A"));
    int n = 0;
    QVERIFY(file.GetIntAttribute("x", n));
    QCOMPARE(n, 7);
}

void TestXmlFile::shiftedMode_data()
{
    QTest::addColumn<int>("shift");
    QTest::addColumn<QByteArray>("text");
    const QByteArray plain("<GDFile Version=\"1.0\"><A x=\"7\"/></GDFile>");
    // Here 0xE9 is one Latin-1 letter and would be broken UTF-8 on its own, so the row passes only
    // if the declared encoding is honoured.
    const QByteArray declared(
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<GDFile><A x=\"7\" n=\"\xe9t\xe9\"/></GDFile>");
    QTest::newRow("ours") << int(CXmlFile::kShiftConstant) << plain;
    QTest::newRow("other constant") << 0x05 << plain;
    QTest::newRow("large constant") << 0xC3 << plain;
    QTest::newRow("latin-1 declared") << 0x05 << declared;
}

void TestXmlFile::shiftedMode()
{
    QFETCH(int, shift);
    QFETCH(QByteArray, text);
    CXmlFile file(QStringLiteral("1.0"));
    QString sError;
    // The shift is not passed on: the reader has to work it out from the bytes, whichever constant
    // was used.
    QVERIFY2(file.ReadBytes(Shifted(text, uchar(shift)), CXmlFile::ModeShifted, sError), qPrintable(sError));
    QVERIFY(file.GoTo("A"));
    int n = 0;
    QVERIFY(file.GetIntAttribute("x", n));
    QCOMPARE(n, 7);
    QString sName;
    // Only the row with the declaration has this attribute; the plain rows skip the comparison.
    if (file.GetStringAttribute("n", sName))
        QCOMPARE(sName, QString::fromUtf8("\xc3\xa9t\xc3\xa9"));
}

void TestXmlFile::inflateBombFailsCleanly()
{
    // A few kilobytes that would inflate far past the caps.
    const QByteArray huge(CXmlFile::kMaxTextBytes + 1024, 'A');
    const QByteArray bomb = qCompress(huge, 9);
    QVERIFY(bomb.size() < 64 * 1024);
    // Preset to the opposite of the expected result, so the call has to write it.
    bool bOk = true;
    QVERIFY(InflateQtCompressed(bomb, CXmlFile::kMaxTextBytes, &bOk).isEmpty());
    QVERIFY(!bOk);

    QString sText;
    // Packs two bytes into one character, low byte first. The bound leaves out an odd last byte
    // instead of reading past the end.
    for (int i = 0; i + 1 < bomb.size(); i += 2)
        sText += QChar(ushort(uchar(bomb[i]) | (uchar(bomb[i + 1]) << 8)));
    QVERIFY(UncompressText(sText).isEmpty());

    // A lying length header changes nothing either way.
    QByteArray liar = qCompress(QByteArray("<GDFile/>"));
    // qCompress puts the plain length in front as four bytes, highest first. For these nine bytes
    // the header now claims 0x7f000009, far above the limit of 1024, yet the call must succeed:
    // the limit applies to what is really inflated.
    liar[0] = char(0x7f);
    QCOMPARE(InflateQtCompressed(liar, 1024, &bOk), QByteArray("<GDFile/>"));
    QVERIFY(bOk);
}

void TestXmlFile::truncatedCompressedFails()
{
    CXmlFile out(QStringLiteral("1.0"));
    out.NewDocument();
    for (int i = 0; i < 50; ++i) {
        out.AddElement(out.root, "GDStep");
        out.SetIntAttribute("Index", i);
    }
    const QByteArray bytes = out.WriteBytes(CXmlFile::ModeCompressed);
    CXmlFile in(QStringLiteral("1.0"));
    QString sError;
    QVERIFY(!in.ReadBytes(bytes.left(bytes.size() / 2), CXmlFile::ModeCompressed, sError));
    // Only the start is compared, because the position depends on how much text comes out before
    // the data breaks off.
    QVERIFY(sError.startsWith("Parse error at line "));
    QVERIFY(!in.ReadBytes(QByteArray("\x00\x00", 2), CXmlFile::ModeCompressed, sError));
    // The same object has just failed twice, so a failed read must not spoil the next one.
    QVERIFY(in.ReadBytes(bytes, CXmlFile::ModeCompressed, sError));
}

// Takes at most 10 bytes per call and reports that count, as a device that is filling up might.
// Write must treat the short count as a failure; carrying on with the rest would end in success
// here.
class CShortDevice : public QIODevice
{
public:
    CShortDevice() { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 n) override { return n > 10 ? 10 : n; }
};

void TestXmlFile::writeReportsShortWrite()
{
    CXmlFile file(QStringLiteral("1.0"));
    file.NewDocument();
    CShortDevice device;
    QVERIFY(!file.Write(&device, CXmlFile::ModeHex));
    QBuffer ok;
    ok.open(QIODevice::WriteOnly);
    QVERIFY(!file.Write(&ok, CXmlFile::ModeShifted)); // never written in mode 1
    QVERIFY(file.Write(&ok, CXmlFile::ModeHex));
    // The refused shifted write went to this same buffer, so finding the byte order mark and '<'
    // at the very start also shows that it left nothing behind.
    QVERIFY(ok.data().startsWith("fffe3c00"));
}

// Saving a file that was just read must give the same bytes, so the layout between elements must
// not grow from one save to the next.
void TestXmlFile::rereadKeepsLayoutStable()
{
    CXmlFile first(QStringLiteral("1.0"));
    first.NewDocument();
    CXmlNode *pScene = first.AddElement(first.root, "GDScene");
    first.AddElement(pScene, "GDStep");
    first.SetIntAttribute("Fade", 40);
    const QByteArray once = first.WriteBytes(CXmlFile::ModeHex);

    CXmlFile second(QStringLiteral("1.0"));
    QString sError;
    QVERIFY(second.ReadBytes(once, CXmlFile::ModeHex, sError));
    QCOMPARE(second.WriteBytes(CXmlFile::ModeHex), once);
}

QTEST_GUILESS_MAIN(TestXmlFile)
#include "tst_xmlfile.moc"
