#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class SingleApplication;

// The key a start of the program uses: "GlimDeck" (or $GLIMDECK_INSTANCE_KEY,
// so a test run never meets a real instance) followed by the user id, so
// that each user has an instance of their own.
QString InstanceKey();

// The first argument Qt left to the program (QCoreApplication::arguments()
// after Qt took its own options such as "-style fusion") as an absolute,
// clean path; empty without one. The window changes the current folder
// before it opens anything, and a running instance has a current folder of
// its own, so a path relative to the folder the user started in must be
// resolved at once.
QString StartPath(const QStringList &lstArguments);

// For a later start: hands strPath (when there is one) to the running
// instance and returns the exit code, 0 when nothing was to be sent or the
// hand-over was acknowledged, 1 (with a line on standard error) when the
// path was not taken. -1 when this process is the first instance.
int HandOverToRunningInstance(SingleApplication &guard, const QString &strPath);

// A start without the check says so in a message box over pParent, and
// runs on.
void WarnWhenUnguarded(const SingleApplication &guard, QWidget *pParent);
