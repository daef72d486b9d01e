/*
 * Sets up and drives the stand-alone window for tests, against simulated devices. A rig is built
 * first with its settings, show and patched fixtures; scenes and units are added next, and the
 * window is then made over the device manager that lists those units. A unit's engine logs the
 * commands it gets, and tests judge the window by that log and by the state joined to the engine.
 */
#include "sawindowrig.h"

#include <QListWidget>
#include <QtTest>

#include "io/device/saconfig.h"
#include "model/tradtable.h"
#include "standalone/sadevicelist.h"
#include "standalone/standalonewnd.h"

// Members are built in declaration order, so dir exists before settings takes its path, and
// devices before main takes its manager. The destructor clears the settings instance, so two rigs
// must not live at the same time.
CSaWindowRig::CSaWindowRig(const QByteArray &baDeviceIni)
    : settings(dir.filePath(QStringLiteral("standalone.ini")), QLocale(QLocale::English))
    , devices(baDeviceIni)
    , main(devices.pManager.get())
{
    SetTradFolder(QString::fromLatin1(kTradResourceFolder));
    SetLanguage(0);
    SetSettingsInstance(&settings);
    devices.clock.SetCurrentDateTime(QDateTime(QDate(2026, 5, 1), QTime(12, 0)));
    main.AttachTo(rig.show);
    CShowBuilder &build = rig.builder;
    pRgb = build.Patch(build.Profile(QStringLiteral("25 26 27")), 0, 0);
    pDimmer = build.Patch(build.Profile(QStringLiteral("7")), 0, 3);
    pPanTilt = build.Patch(build.Profile(QStringLiteral("1+ 2+")), 0, 4);
    pCmy = build.Patch(build.Profile(QStringLiteral("28 29 30")), 0, 8);
    pRgbw = build.Patch(build.Profile(QStringLiteral("25 26 27 31")), 0, 11);
    pColorDimmer = build.Patch(build.Profile(QStringLiteral("32")), 0, 15);
    build.Finish();
}

CSaWindowRig::~CSaWindowRig()
{
    // The window goes while the settings instance is still set; left to the member destructors it
    // would outlive that.
    pWnd.reset();
    SetSettingsInstance(nullptr);
}

CSaWindowRig::CUnit CSaWindowRig::AddUnit(int nLinkKind, int nClass, bool bStandAlone, bool bPort2,
                                          const QString &strName)
{
    CUnit unit;
    unit.pDevice = devices.AddOpenDevice(nLinkKind, &unit.pEngine);
    unit.pDevice->nClass = nClass;
    unit.pDevice->bPort2 = bPort2;
    unit.pDevice->strName = strName;
    unit.pDevice->strModel = QStringLiteral("GD 512");
    devices.pManager->StartDevice(unit.pDevice, bStandAlone);
    if (unit.pDevice->pSaConfig)
        unit.pDevice->pSaConfig->nUniverse1 = 0;
    // The vector holds pointers, so a unit's pState stays valid when later units make it grow.
    states.push_back(std::make_unique<CSimDeviceState>(*unit.pEngine));
    unit.pState = states.back().get();
    units.append(unit);
    return unit;
}

CDevice *CSaWindowRig::AddClosedUnit(int nClass)
{
    CDevice *pDevice = devices.AddOpenDevice(CDevice::LinkUsb);
    pDevice->nClass = nClass;
    pDevice->strName = QStringLiteral("Closed unit");
    devices.pManager->StartDevice(pDevice, true);
    pDevice->nState = -1;
    return pDevice;
}

CStandAloneWnd *CSaWindowRig::MakeWindow()
{
    pWnd = std::make_unique<CStandAloneWnd>(*devices.pManager);
    pWnd->resize(1280, 900);
    return pWnd.get();
}

void CSaWindowRig::ClickDevice(int nRow)
{
    pWnd->show();
    // A failed check leaves only this function; the calling test runs on.
    QVERIFY(QTest::qWaitForWindowExposed(pWnd.get()));
    QListWidget *pList = pWnd->DeviceList();
    QListWidgetItem *pItem = pList->item(nRow);
    QVERIFY(pItem);
    pList->scrollToItem(pItem);
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, pList->visualItemRect(pItem).center());
}

void CSaWindowRig::DestroyWindow()
{
    pWnd.reset();
}

CScene *CSaWindowRig::Scene(const QString &strName, bool bMemory, int nSteps, int nFade, int nWait)
{
    CScene *pScene = rig.Scene(strName);
    // Levels rise by 7 a step and wrap at 256: steps 0, 1 and 37 get 0, 7 and 3.
    for (int i = 0; i < nSteps; ++i)
        rig.Step(pScene, nFade, nWait, {{pDimmer, {(i * 7) & 0xFF}}});
    pScene->SetInMemory(bMemory);
    return pScene;
}

QList<int> CSaWindowRig::Codes(const CUnit &unit)
{
    QList<int> codes;
    for (const CSimDeviceEngine::CCommand &command : unit.pEngine->Log())
        codes.append(command.At(20));
    return codes;
}
