/*
 * Keeps a picture as a pixmap once its path is set and paints it over grey. The target rectangle
 * is worked out anew at each repaint, so a resize needs no reload, and a null pixmap leaves the
 * grey alone.
 */
#include "effects/pictureviewer.h"
#include "model/file/picturefile.h"

#include <QPainter>

CPictureViewer::CPictureViewer(QWidget *pParent)
    : QWidget(pParent)
{}

void CPictureViewer::SetPicture(const QString &strPath)
{
    m_strPath = strPath;
    m_picture = QPixmap::fromImage(CPictureFile::Read(strPath));
    update();
}

// The side that runs out first is filled and the other is centred. A 200 x 100 widget with a 100 x
// 100 picture compares 20000 with 10000, so the height is filled: width 100, left edge 50.
QRect CPictureViewer::FitRect(const QSize &widget, const QSize &picture)
{
    const long long W = widget.width();
    const long long H = widget.height();
    const long long w = picture.width();
    const long long h = picture.height();
    if (W <= 0 || H <= 0 || w <= 0 || h <= 0)
        return QRect();
    // W / H < w / h, in integers.
    if (W * h < w * H) {
        const int nHeight = static_cast<int>(h * W / w);
        return QRect(0, static_cast<int>((H - nHeight) / 2), static_cast<int>(W), nHeight);
    }
    const int nWidth = static_cast<int>(H * w / h);
    return QRect(static_cast<int>((W - nWidth) / 2), 0, nWidth, static_cast<int>(H));
}

void CPictureViewer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(100, 100, 100));
    if (!m_strPath.isEmpty() && !m_picture.isNull()) {
        const QRect target = FitRect(size(), m_picture.size());
        if (!target.isEmpty())
            painter.drawPixmap(target, m_picture);
    }
    painter.setPen(QColor(160, 160, 160));
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
}
