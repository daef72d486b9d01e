// Build-time generator of our own resource pictures.
//   gd_picgen svg IN.svg OUT.png W H   renders one of our SVG sources into a
//                                      W x H picture with transparency
//   gd_picgen draw NAME OUT.png        runs the drawing registered as NAME
//                                      (pictures that follow arithmetic)
// It runs offscreen and writes the same bytes for the same input. On bad
// arguments, a missing source or an unknown name it prints one line on
// standard error, writes nothing and exits with 1.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

#include "model/file/savefilechecked.h"

namespace {

// Large enough for any picture a window asks for, small enough that a typo
// cannot ask for gigabytes.
constexpr int kMaxSide = 4096;

struct SDrawing
{
    const char *pszName;
    QImage (*pfnDraw)();
};

// Pictures drawn in code, by name. Each function returns its finished
// picture at the size the windows use.
const QList<SDrawing> &Drawings()
{
    static const QList<SDrawing> drawings = {};
    return drawings;
}

// The SVG reader's own complaint is kept and told as the reason in our one
// line; Qt's other chatter is dropped, so a failure never prints more.
QString g_strQtWarning;

void KeepQtMessage(QtMsgType, const QMessageLogContext &context, const QString &strMessage)
{
    if (g_strQtWarning.isEmpty() && context.category && QByteArray(context.category).startsWith("qt.svg"))
        g_strQtWarning = strMessage;
}

int Fail(QString strText)
{
    if (!g_strQtWarning.isEmpty())
        strText += QStringLiteral(" (%1)").arg(g_strQtWarning);
    std::fprintf(stderr, "gd_picgen: %s\n", qPrintable(strText.replace(QLatin1Char('\n'), QLatin1Char(' '))));
    return 1;
}

bool ParseSide(const char *psz, int &nSide)
{
    bool bOk = false;
    nSide = QString::fromLocal8Bit(psz).toInt(&bOk);
    return bOk && nSide >= 1 && nSide <= kMaxSide;
}

int Write(const QImage &image, const QString &strOut)
{
    QString strError;
    const bool bSaved = SaveFileChecked(
        strOut, [&image](QIODevice *pDevice) { return image.save(pDevice, "PNG"); }, &strError);
    return bSaved ? 0 : Fail(strError);
}

int RenderSvg(const QString &strIn, const QString &strOut, int nWidth, int nHeight)
{
    if (!QFile::exists(strIn))
        return Fail(QStringLiteral("no such source %1").arg(strIn));
    QSvgRenderer renderer(strIn);
    if (!renderer.isValid())
        return Fail(QStringLiteral("%1 is not a readable SVG picture").arg(strIn));
    QImage image(nWidth, nHeight, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, nWidth, nHeight));
    }
    return Write(image, strOut);
}

int Draw(const QString &strName, const QString &strOut)
{
    for (const SDrawing &drawing : Drawings())
        if (strName == QLatin1String(drawing.pszName))
            return Write(drawing.pfnDraw(), strOut);
    return Fail(QStringLiteral("no drawing named %1").arg(strName));
}

} // namespace

int main(int argc, char **argv)
{
    // Pictures are made on build machines without a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(KeepQtMessage);
    QGuiApplication app(argc, argv);
    const QString sKind = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (sKind == QLatin1String("svg") && argc == 6) {
        int nWidth = 0;
        int nHeight = 0;
        if (!ParseSide(argv[4], nWidth) || !ParseSide(argv[5], nHeight))
            return Fail(QStringLiteral("width and height must be whole numbers from 1 to %1").arg(kMaxSide));
        return RenderSvg(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), nWidth, nHeight);
    }
    if (sKind == QLatin1String("draw") && argc == 4)
        return Draw(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    return Fail(QStringLiteral("usage: gd_picgen svg IN.svg OUT.png W H | gd_picgen draw NAME OUT.png"));
}
