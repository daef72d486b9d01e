#include "widgets/gdsplashscreen.h"

#include <QBitmap>
#include <QPainter>

#include "widgets/versiontext.h"

CGDSplashScreen::CGDSplashScreen(const QPixmap &pixmap, int nAlignment, const QColor &textColor,
                                 const QRect &messageRect, const QRect &versionRect)
    : QSplashScreen(pixmap, Qt::WindowStaysOnTopHint)
    , m_pixmap(pixmap)
    , m_nAlignment(nAlignment)
    , m_textColor(textColor)
    , m_messageRect(messageRect)
    , m_versionRect(versionRect)
{
    m_strVersion = tr("%1\n%2").arg(ProductName(), VersionText());
    if (!m_messageRect.isValid())
        m_messageRect = rect().adjusted(5, 5, -5, -5);
    // Transparent parts of the picture are not part of the window.
    if (m_pixmap.hasAlpha())
        setMask(m_pixmap.mask());
}

void CGDSplashScreen::SetMessage(const QString &strText)
{
    m_strMessage = strText;
    repaint();
}

void CGDSplashScreen::drawContents(QPainter *pPainter)
{
    pPainter->drawPixmap(0, 0, m_pixmap);
    pPainter->setPen(m_textColor);
    // A long message (the missing DeviceKey) wraps instead of losing its start.
    pPainter->drawText(m_messageRect, m_nAlignment | Qt::TextWordWrap, m_strMessage);
    pPainter->drawText(m_versionRect, Qt::AlignCenter, m_strVersion);
}
