#pragma once

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QSplashScreen>
#include <QString>

// The progress picture shown while the program starts, loads or saves a
// project, opens interfaces or writes stand-alone memory: the edition's
// picture with a progress message and, in its own rectangle, the product
// name and version.
class CGDSplashScreen : public QSplashScreen
{
    Q_OBJECT
public:
    // A message rectangle that is not valid becomes the whole picture less
    // 5 pixels on each side.
    CGDSplashScreen(const QPixmap &pixmap, int nAlignment, const QColor &textColor, const QRect &messageRect,
                    const QRect &versionRect);

    // Replaces the message and repaints at once: the callers keep the GUI
    // thread busy right after.
    void SetMessage(const QString &strText);

    const QString &Message() const { return m_strMessage; }
    const QRect &MessageRect() const { return m_messageRect; }
    const QRect &VersionRect() const { return m_versionRect; }
    const QString &GetVersionText() const { return m_strVersion; }

protected:
    void drawContents(QPainter *pPainter) override;

private:
    QPixmap m_pixmap;
    int m_nAlignment;
    QColor m_textColor;
    QRect m_messageRect;
    QRect m_versionRect;
    QString m_strMessage;
    QString m_strVersion;
};
