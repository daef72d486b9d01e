#pragma once

#include <QDialog>

#include "io/firmware/ifirmwareprogress.h"

class QLabel;

// The small window that shows each step of a firmware upload. It stays on
// top and has no title-bar buttons: the upload cannot be interrupted half
// way without leaving the interface in its boot loader.
class CFirmwareWnd : public QDialog, public IFirmwareProgress
{
    Q_OBJECT
public:
    explicit CFirmwareWnd(QWidget *pParent = nullptr);

    void Show() override;
    // Sets the text and lets it paint: the upload keeps the GUI thread busy.
    void SetText(const QString &strText) override;
    void Close() override;

    QString Text() const;

private:
    QLabel *m_pLabel;
};
