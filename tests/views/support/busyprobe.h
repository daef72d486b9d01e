/*
 * Stands in for three panes at once, so that calls meant for different panes end up in one log in
 * the order they came. Only ClearPanel and UpdateFixtures are logged; the other overrides do
 * nothing or return a neutral value. The probe keeps a reference to the show, which must outlive
 * it.
 */
#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

#include "widgets/panes/ichannelswnd.h"
#include "widgets/panes/idmxchannelswnd.h"
#include "widgets/panes/ipresetswnd.h"
#include "model/show/show.h"

// The presets panel and the channel sliders as a fixture deletion sees them:
// each call is written to the sink together with the show's level-write guard.
class CBusyProbe : public IPresetsWnd, public IChannelsWnd, public IDmxChannelsWnd
{
public:
    using Sink = std::function<void(const QString &)>;

    CBusyProbe(CShow &show, Sink sink)
        : m_show(show)
        , m_sink(std::move(sink))
    {}

    QWidget *Widget() override { return &m_widget; }
    void Retranslate() override {}
    void ClearPanel() override { Log("ClearPanel"); }
    void UpdateFromSelection() override {}
    int ScrollPos() override { return 0; }
    void SetScrollPos(int) override {}
    IDmxPresetsWnd *DmxPresets() override { return nullptr; }
    int GetScrollPos() override { return 0; }
    IDmxChannelsWnd *DmxChannels() override { return this; }
    void UpdateLevels() override {}
    void UpdateActivModes() override {}
    void ShowActivModes() override {}
    void HideActivModes() override {}
    void UpdateFixtures() override { Log("UpdateFixtures"); }

private:
    void Log(const char *pszName)
    {
        // The guard is read at the moment of the call, not afterwards: a ClearPanel while the show
        // is busy gives "ClearPanel(busy 1)".
        m_sink(QStringLiteral("%1(busy %2)").arg(QLatin1String(pszName)).arg(m_show.IsBusy() ? 1 : 0));
    }

    CShow &m_show;
    Sink m_sink;
    QWidget m_widget;
};
