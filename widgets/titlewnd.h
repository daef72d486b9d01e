#pragma once

#include <QColor>
#include <QWidget>

// The 20-pixel title strip above a panel or a list.
class CTitleWnd : public QWidget
{
    Q_OBJECT

public:
    explicit CTitleWnd(const QString &strTitle, QWidget *pParent = nullptr);

    void SetTitle(const QString &strTitle);
    QString Title() const { return m_strTitle; }

protected:
    void paintEvent(QPaintEvent *pEvent) override;

private:
    QColor m_background{219, 219, 232};
    QString m_strTitle;
};
