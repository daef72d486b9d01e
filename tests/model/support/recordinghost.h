#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "model/show/viewsettings.h"
#include "model/ishowhost.h"

// A show host for tests: records every call with its arguments, in order,
// and answers the queries from the values the test sets. Pointers are
// recorded as quintptr so a test can compare them with Ptr(p).
class CRecordingHost : public IShowHost
{
public:
    struct Call
    {
        QString strName;
        QVariantList args;
    };

    static QVariant Ptr(const void *p) { return QVariant::fromValue(quintptr(p)); }

    // Names of the recorded calls, in order.
    QStringList Names() const;
    int Count(const QString &strName) const;
    // The last call of that name; an empty call when there was none.
    Call Last(const QString &strName) const;
    void Reset() { calls.clear(); }

    // Answers
    bool bProgramsTabCurrent = false;
    bool bAdjustUniverseAnswer = false;
    bool bStandAloneMode = false;
    bool bHasView = false;
    CViewSettings viewSettings;

    QList<Call> calls;

    void EnterPlayMode(int nKind, int nStartMs) override;
    void LeavePlayMode() override;
    void SelectPlayingStep() override;
    void SetToolbarClock(int nMs) override;
    void SelectCurrentInList() override;
    void OnPlaybackJump(bool bProgramsPanel, CScene *pFrom, CScene *pTo) override;
    void OnPlaybackStop(bool bProgramsPanel, CScene *pRecord) override;
    void UpdateSelectionPanels() override;
    void UpdateProgramPanels() override;
    void UpdateEffectAndPresetPanels() override;
    bool IsProgramsTabCurrent() override;
    void SetModified() override;
    void RefreshFixtureLevels() override;
    void DisableFixturesEditing() override;
    void EnableFixturesEditing() override;
    void RefreshAllViews() override;
    void ShowSplashMessage(const QString &strText) override;
    void Pause(int nMs) override;
    bool AskAdjustUniverseCount(int nNeeded) override;
    void StoreDeviceConfigs() override;
    bool IsStandAloneMode() override;
    bool GetViewSettings(CViewSettings &settings) override;

private:
    void Record(const char *pszName, QVariantList args = {});
};
