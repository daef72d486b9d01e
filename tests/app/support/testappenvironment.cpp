/*
 * Sets up the fakes a window runs on and points the program folder at a temporary one for as long
 * as the object lives. The environment is built last, from the clock, bus, desktop and pane
 * factory declared before it.
 */
#include "testappenvironment.h"

#include <QDir>

#include "io/net/privateaddressfilter.h"
#include "model/profile/programfolder.h"

QList<CHostAddress> CTestAppEnvironment::LoopbackAddresses()
{
    return {{QStringLiteral("lo"), QStringLiteral("127.0.0.1")}};
}

QString CTestAppEnvironment::LoopbackPattern()
{
    return CPrivateAddressFilter::kDefaultPattern + QStringLiteral("|127\\.[0-9]+\\.[0-9]+\\.[0-9]+");
}

CTestAppEnvironment::CTestAppEnvironment(const QByteArray &baDeviceIo)
    : clock(QDateTime(QDate(2026, 3, 14), QTime(20, 0)))
    , bus(clock)
    , hostAddresses(LoopbackAddresses())
    , environment(clock, bus, desktop, paneFactory)
{
    CProgramFolder::Set(folder.path());
    environment.deviceIoConfig.Parse(baDeviceIo);
    // Reads the member on each call, so a list replaced later takes effect. It captures this,
    // which the deleted copy operations keep valid.
    environment.hostAddresses = [this]() { return hostAddresses; };
    environment.strPrivateAddressPattern = LoopbackPattern();
    environment.bOpenMidiInput = false;
    environment.bStartTimer = false;
}

CTestAppEnvironment::~CTestAppEnvironment()
{
    // Back to the application's folder; the temporary one goes with us.
    CProgramFolder::Set(QString());
}

QString CTestAppEnvironment::FilePath(const QString &strName) const
{
    return QDir(folder.path()).filePath(strName);
}
