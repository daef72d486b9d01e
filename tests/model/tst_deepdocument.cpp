// Documents that nest deeper than any file of ours: refused with a clear
// message by the project and the profile reader alike, before a tree that
// deep exists; and a tree built that deep in memory still goes away
// without using the call stack.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "model/profile/profile.h"
#include "model/show/show.h"
#include "model/xml/xmlfile.h"
#include "model/xml/xmlnode.h"
#include "recordinghost.h"
#include "showsource.h"

namespace {

// nLevels elements: strHead holds those up to level nFirstLevel - 1, the
// chain the rest, each start tag from a new line; closed only when asked (a
// refused document need not be complete, which keeps the hostile one small).
QString Chain(const QString &strHead, int nFirstLevel, int nLevels, bool bClosed)
{
    QString strText = strHead;
    const int nChain = nLevels - nFirstLevel + 1;
    strText.reserve(strText.size() + nChain * 8);
    // A line each for the levels that count; the rest in one line keeps a
    // document of 200,000 levels small once compressed.
    for (int i = 0; i < nChain; ++i)
        strText += i < 300 ? QStringLiteral("\n<a>") : QStringLiteral("<a>");
    if (bClosed) {
        for (int i = 0; i < nChain; ++i)
            strText += QStringLiteral("</a>");
        strText += strHead.startsWith(QStringLiteral("<GDFile Version=\"1.0\"><GDProfile>"))
                       ? QStringLiteral("</GDProfile></GDFile>")
                       : QStringLiteral("</GDFile>");
    }
    return strText;
}

// The root on line 1, the chain from level 2 on line 2: level L on line L.
QString ProjectText(int nLevels, bool bClosed)
{
    return Chain(QStringLiteral("<GDFile Version=\"1.0\">"), 2, nLevels, bClosed);
}

// Root, profile and properties on line 1 (levels 1 to 3), the chain from
// level 3 on line 2: level L on line L - 1.
QString ProfileText(int nLevels, bool bClosed)
{
    return Chain(QStringLiteral("<GDFile Version=\"1.0\"><GDProfile><GDProperties GDFixtPath=\"Deep.vxp\"/>"), 3,
                 nLevels, bClosed);
}

QByteArray Shifted(const QString &strText)
{
    QByteArray bytes = strText.toUtf8();
    for (char &c : bytes)
        c = char(uchar(c) + CXmlFile::kShiftConstant);
    return bytes;
}

} // namespace

class TestDeepDocument : public QObject
{
    Q_OBJECT
private slots:
    void nesting_data();
    void nesting();
    void deepTreeTearsDownWithoutRecursion();
    void writerWalksWithoutRecursion();
};

void TestDeepDocument::nesting_data()
{
    QTest::addColumn<bool>("project"); // else a profile
    QTest::addColumn<int>("levels");
    QTest::addColumn<QString>("message"); // empty: the document is taken

    const QString strTooDeep = QStringLiteral("The document nests too deeply (line %1).");
    QTest::newRow("project of 256 levels") << true << 256 << QString();
    QTest::newRow("project of 257 levels") << true << 257 << strTooDeep.arg(257);
    QTest::newRow("project of 200000 levels") << true << 200000 << strTooDeep.arg(257);
    QTest::newRow("profile of 256 levels") << false << 256 << QString();
    QTest::newRow("profile of 257 levels") << false << 257 << strTooDeep.arg(256);
    QTest::newRow("profile of 200000 levels") << false << 200000 << strTooDeep.arg(256);
}

void TestDeepDocument::nesting()
{
    QFETCH(bool, project);
    QFETCH(int, levels);
    QFETCH(QString, message);
    const bool bTaken = message.isEmpty();
    // Only a document that is taken must be complete.
    const QString strText = project ? ProjectText(levels, bTaken) : ProfileText(levels, bTaken);

    if (project) {
        const QByteArray bytes = EncodeProject(strText, CXmlFile::ModeCompressed);
        if (levels > 100000)
            QVERIFY2(bytes.size() < 2048, qPrintable(QString::number(bytes.size())));
        CShow show;
        CRecordingHost host;
        show.SetHost(&host);
        show.AllocUniverses(4);
        const QString strPath = QStringLiteral("deep.vx2");
        // A refused file gives up its path, so no save can overwrite it.
        QCOMPARE(OpenBytes(show, bytes, strPath), bTaken ? strPath : QString());
        if (bTaken) {
            QCOMPARE(host.Count(QStringLiteral("ShowSplashMessage")), 0);
        } else {
            QCOMPARE(host.Last(QStringLiteral("ShowSplashMessage")).args, QVariantList{message});
            QVERIFY(show.fixtures.isEmpty() && show.scenes.isEmpty());
        }
        return;
    }

    // The profile reader keeps its errors to itself: the container says why.
    const QByteArray bytes = Shifted(strText);
    CXmlFile xml(QStringLiteral("1.0"));
    QString strError;
    QCOMPARE(xml.ReadBytes(bytes, CXmlFile::ModeShifted, strError), bTaken);
    QCOMPARE(strError, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strPath = dir.filePath(QStringLiteral("Deep.zir"));
    QFile file(strPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    CProfile profile;
    QCOMPARE(profile.Load(strPath), bTaken);
}

void TestDeepDocument::deepTreeTearsDownWithoutRecursion()
{
    // Far deeper than a recursive teardown survives with the sanitizers on.
    auto pRoot = std::make_unique<CXmlNode>(QStringLiteral("GDFile"));
    CXmlNode *pNode = pRoot.get();
    for (int i = 0; i < 200000; ++i) {
        pNode->AppendChild(QStringLiteral("b"));
        pNode = pNode->AppendChild(QStringLiteral("a"));
    }
    QCOMPARE(pNode->Parent()->Children().size(), 2);
    pRoot.reset();
}

void TestDeepDocument::writerWalksWithoutRecursion()
{
    // A tree at the reader's limit is written and reads back the same; one
    // level more is still written (the writer keeps no call per level) and
    // then refused by the reader at its line.
    CXmlFile file(QStringLiteral("1.0"));
    file.NewDocument();
    CXmlNode *pNode = file.root;
    for (int i = 1; i < CXmlFile::kMaxDepth; ++i) {
        pNode = file.AddElement(pNode, QStringLiteral("a"));
        file.SetIntAttribute(QStringLiteral("n"), i);
    }
    file.AddElement(file.root, QStringLiteral("tail"));
    const QString strText = file.ToText();
    CXmlFile again(QStringLiteral("1.0"));
    QString strError;
    QVERIFY2(again.ReadBytes(file.WriteBytes(CXmlFile::ModeHex), CXmlFile::ModeHex, strError), qPrintable(strError));
    QCOMPARE(again.ToText(), strText);
    QCOMPARE(again.root->Children().size(), 2);
    QCOMPARE(again.root->Children().last()->Name(), QStringLiteral("tail"));

    pNode = file.AddElement(pNode, QStringLiteral("a"));
    QVERIFY(!file.ToText().isEmpty());
    QVERIFY(!again.ReadBytes(file.WriteBytes(CXmlFile::ModeHex), CXmlFile::ModeHex, strError));
    QCOMPARE(strError, QStringLiteral("The document nests too deeply (line %1).").arg(CXmlFile::kMaxDepth + 1));
}

QTEST_GUILESS_MAIN(TestDeepDocument)
#include "tst_deepdocument.moc"
