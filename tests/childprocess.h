#pragma once

#include <QProcess>

// Ends a child a test started: asked first, killed when it does not end
// within 10 s, so no child outlives its test.
inline void StopChild(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}
