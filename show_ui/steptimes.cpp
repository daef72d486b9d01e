/*
 * Converts step times both ways between milliseconds and an editor's QTime, wrapping at one hour,
 * so 3600000 ms becomes 0.
 */
#include "show_ui/steptimes.h"

#include "model/show/scene.h"

int StepMsOf(const QTime &time)
{
    return (time.minute() * 60 + time.second()) * 1000 + time.msec();
}

QTime StepTimeOf(int nMs)
{
    if (nMs < 0)
        nMs = 0;
    return QTime(0, (nMs / 60000) % 60, (nMs % 60000) / 1000, nMs % 1000);
}

QString StepTimeText(qint64 nMs)
{
    return CScene::FormatTimeText(nMs);
}
