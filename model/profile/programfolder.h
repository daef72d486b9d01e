#pragma once

#include <QString>

// The folder the program's own files live in ("System/Presets/...",
// "Profiles/...", ZIR.ini, DeviceIo.ini, firmware files). Relative picture
// paths found in profile files resolve against it. It is the folder given to
// Set, else $GLIMDECK_HOME when that is not empty, else the application's
// folder. This is the only place that decides it.
class CProgramFolder
{
public:
    static QString Path();
    // An empty folder returns to $GLIMDECK_HOME or the application's folder.
    static void Set(const QString &strFolder);

    // A path read from a file, as a local file under the program folder, or
    // "" when it is not a plain relative path (absolute paths, drive letters,
    // resource paths, URLs and ".." steps are refused).
    static QString Resolve(const QString &strRelative);

    // Changes whenever the folder changes, so caches of files loaded from
    // it know when to reload.
    static int Generation();
};
