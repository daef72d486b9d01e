#pragma once

#include <QStringList>
#include <functional>

#include "io/firmware/ifirmwareprogress.h"

// Keeps what the upload shows: "<show>", each text, "<close>" in order. A
// hook runs at each text, where the real window processes pending events.
class CFirmwareProgressRecorder : public IFirmwareProgress
{
public:
    void Show() override { events << QStringLiteral("<show>"); }
    void SetText(const QString &strText) override
    {
        events << strText;
        if (onText)
            onText(strText);
    }
    void Close() override { events << QStringLiteral("<close>"); }

    QStringList events;
    std::function<void(const QString &)> onText;
};
