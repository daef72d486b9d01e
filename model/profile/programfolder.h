#pragma once

#include <QString>

// The folder the program's own files live in ("System/Presets/...",
// "Profiles/..."). Relative picture paths found in profile files resolve
// against it. It defaults to the application's folder; tests point it at a
// folder of their own.
class CProgramFolder
{
public:
    static QString Path();
    static void Set(const QString &strFolder);

    // A path read from a file, as a local file under the program folder, or
    // "" when it is not a plain relative path (absolute paths, drive letters,
    // resource paths, URLs and ".." steps are refused).
    static QString Resolve(const QString &strRelative);

    // Changes whenever the folder changes, so caches of files loaded from
    // it know when to reload.
    static int Generation();
};
