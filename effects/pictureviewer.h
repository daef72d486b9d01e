#pragma once

#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

// A picture fitted into the widget, centred, its aspect kept, on grey.
class CPictureViewer : public QWidget
{
    Q_OBJECT

public:
    explicit CPictureViewer(QWidget *pParent = nullptr);

    // Loads the picture; one that cannot be loaded leaves the grey only.
    void SetPicture(const QString &strPath);
    const QString &PicturePath() const { return m_strPath; }
    const QPixmap &Picture() const { return m_picture; }

    // Where a picture of that size is drawn in a widget of that size.
    static QRect FitRect(const QSize &widget, const QSize &picture);

protected:
    void paintEvent(QPaintEvent *pEvent) override;

private:
    QString m_strPath;
    QPixmap m_picture;
};
