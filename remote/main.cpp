// Tabrino, the tablet remote of GlimDeck.
#include "instance/instancefolder.h"
#include "remote/clientnetconfig.h"
#include "remote/clientudptransport.h"
#include "remote/tabrino.h"
#include "remote/tabrinofit.h"
#include "remote/tabrinoinstance.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

#include <cstdio>
#include <vector>

namespace {

// The scale at which the tablet design fills the screen. The scale of a
// whole Qt program is fixed before its application object exists, so a
// short-lived one asks the screen first. A scale the user set is kept. The
// probe takes Qt's options ("-platform", "-display", "-reverse", ...) out of
// the arguments it is given: it gets a copy, so that the application sees
// them too.
void ChooseScale(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        return;
    std::vector<QByteArray> lstCopies(argv, argv + argc);
    std::vector<char *> lstPointers;
    for (QByteArray &baArgument : lstCopies)
        lstPointers.push_back(baArgument.data());
    lstPointers.push_back(nullptr);
    int nCopyCount = argc;
    double dScale = 1.0;
    {
        QGuiApplication probe(nCopyCount, lstPointers.data());
        if (const QScreen *pScreen = QGuiApplication::primaryScreen())
            dScale = CTabrinoFit::Scale(pScreen->availableGeometry().size());
    }
    if (dScale != 1.0)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(dScale, 'f', 4));
}

// Test hook (README, developer section): "bind:listen:send:fallbacklisten:
// fallbacksend" puts the program on loopback, talking to 127.0.0.1 only.
bool ApplyTestNet(CClientNetConfig &config)
{
    const QStringList lstParts = qEnvironmentVariable("TABRINO_TEST_NET").split(QLatin1Char(':'));
    if (lstParts.size() != 5)
        return false;
    config.bindAddress = QHostAddress(lstParts[0]);
    config.strTarget = QStringLiteral("127.0.0.1");
    config.nListenPort = quint16(lstParts[1].toUInt());
    config.nSendPort = quint16(lstParts[2].toUInt());
    config.nFallbackListenPort = quint16(lstParts[3].toUInt());
    config.nFallbackSendPort = quint16(lstParts[4].toUInt());
    config.fnInterfaces = [] { return QList<CClientInterface>(); };
    ClientSetLoopbackOnly(true);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    CInstanceFolder::ProvideRuntimeFolder();
    ChooseScale(argc, argv);
    QApplication app(argc, argv);

    // A second copy would fight the first for its port and its settings
    // file: it asks the first to come forward and leaves at once, sending
    // nothing and writing nothing.
    CTabrinoInstance instance(qEnvironmentVariable("TABRINO_INSTANCE_KEY", CTabrinoInstance::DefaultKey()));
    if (!instance.Claim()) {
        instance.AskToRaise();
        std::fputs("Tabrino is already running.\n", stderr);
        return 1;
    }
    if (instance.IsUnguarded())
        std::fputs("Tabrino: no private folder for the one-copy check; a second copy will not be noticed.\n", stderr);

    CClientNetConfig config;
    ApplyTestNet(config);
    const QString strFolder = qEnvironmentVariable("TABRINO_HOME", QCoreApplication::applicationDirPath());
    Tabrino window(config, strFolder + QStringLiteral("/Tabrino.ini"));
    QObject::connect(&instance, &CTabrinoInstance::raiseRequested, &window, [&window] {
        window.showNormal();
        window.raise();
        window.activateWindow();
    });
    window.show();
    return app.exec();
}
