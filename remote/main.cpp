// Tabrino, the tablet remote of GlimDeck.
#include "remote/clientnetconfig.h"
#include "remote/tabrino.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Runs with the default network and keeps its settings beside itself;
    // the command line says nothing else.
    Tabrino window(CClientNetConfig(), QCoreApplication::applicationDirPath() + QStringLiteral("/Tabrino.ini"));
    window.show();
    return app.exec();
}
