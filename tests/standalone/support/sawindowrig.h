#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "devicefixture.h"
#include "enginerig.h"
#include "recordingmainwindow.h"
#include "scriptedprompts.h"
#include "settings/settings.h"
#include "simdevicestate.h"

class CStandAloneWnd;

// The stand-alone window's world in a test: the process's show from
// CEngineRig with an RGB, a dimmer, a 16-bit pan/tilt, a CMY, an RGBW and a
// colour-dimmer fixture on universe 0 (channels 1-16), a recording main
// window on it, scripted prompts, and devices of a CDeviceFixture, each
// joined to a simulated state; the English texts and settings on a
// temporary file. "Now" is 1 May 2026, 12:00.
class CSaWindowRig
{
public:
    struct CUnit
    {
        CDevice *pDevice = nullptr;
        CSimDeviceEngine *pEngine = nullptr;
        CSimDeviceState *pState = nullptr;
    };

    // baDeviceIni: the interfaces' DeviceIo.ini (the test key by default).
    explicit CSaWindowRig(const QByteArray &baDeviceIni = CDeviceFixture::TestIni());
    ~CSaWindowRig();

    // An open device: class 1 or 2, stand-alone or not, with or without a
    // second port; port 1 on universe 0, port 2 on none.
    CUnit AddUnit(int nLinkKind, int nClass, bool bStandAlone = true, bool bPort2 = false,
                  const QString &strName = QStringLiteral("GD 512 SA"));
    // A closed device listed by the manager.
    CDevice *AddClosedUnit(int nClass);
    CStandAloneWnd *MakeWindow();
    void DestroyWindow();
    // Shows the window and clicks a row of its device list, as a user picks
    // a unit: the list's click is what selects it.
    void ClickDevice(int nRow);

    // A scene with steps of (fade, wait), each with its own levels.
    CScene *Scene(const QString &strName, bool bMemory, int nSteps, int nFade = 0, int nWait = 1000);
    // Every logged command code (packet offset 20) of a unit.
    static QList<int> Codes(const CUnit &unit);

    QTemporaryDir dir;
    CSettings settings;
    CEngineRig rig;
    CDeviceFixture devices;
    CRecordingMainWindow main;
    CScriptedPrompts prompts;
    std::vector<std::unique_ptr<CSimDeviceState>> states;
    QList<CUnit> units;
    std::unique_ptr<CStandAloneWnd> pWnd;

    CFixture *pRgb = nullptr;
    CFixture *pDimmer = nullptr;
    CFixture *pPanTilt = nullptr;
    CFixture *pCmy = nullptr;
    CFixture *pRgbw = nullptr;
    CFixture *pColorDimmer = nullptr;
};
