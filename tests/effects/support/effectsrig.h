#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "effects/effectwnd.h"
#include "enginerig.h"
#include "recordingmainwindow.h"
#include "settings/settings.h"

class CEffectsWnd;
class CPaneCallLog;

// What every effects test stands on: the process's one show with a
// recording main window as its host (stand-in panes logging into the pane
// call log), a settings object and the English texts. The editor factory is
// put back to its built-in rows when the rig goes.
struct CEffectsRig
{
    CEffectsRig();
    ~CEffectsRig();
    CEffectsRig(const CEffectsRig &) = delete;
    CEffectsRig &operator=(const CEffectsRig &) = delete;

    CShow &Show() { return rig.show; }
    CShowBuilder &Builder() { return rig.builder; }
    CPaneCallLog &Log();

    // The patch finished, then every beam of these fixtures selected and
    // the selection summary recomputed; pMatrix becomes the one selected
    // matrix.
    void Select(const QList<CFixture *> &fixtures, CFixtureMatrix *pMatrix = nullptr);
    // Test rows in the editor factory for these codes.
    static void AddTestEditors(const QList<int> &codes);

    CEngineRig rig;
    CSettings settings;
    CRecordingMainWindow main;
    QWidget panes;
};

// A stand-in editor for a kind whose real editor is built elsewhere: it
// attaches an effect of its kind, locks the fixtures window as the editors
// do, and reports how the effects pane asked for a generation.
class CTestEffectWnd : public CEffectWnd
{
    Q_OBJECT

public:
    CTestEffectWnd(int nCode, CEffectGenerator *pGenerator, bool bGrey, QWidget *pParent);

    ~CTestEffectWnd() override;

    bool NeedsGeneration() const override;

    // What NeedsGeneration answers.
    static bool s_bNeedsGeneration;
    // The show's effect-editing flag when NeedsGeneration was last asked.
    static int s_nFlagWhenAsked;
    // 1 when the main window still had this editor registered as it was
    // being deleted, 0 when not, -1 before any deletion.
    static int s_nRegisteredAtDeath;

    int nCode = 0;
};
