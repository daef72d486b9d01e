#pragma once

#include <QString>

// The folder of this user's instance names. Another local user must not be
// able to put a name there first (and so switch the one-copy check off) or
// to reach the running copy through it, so only a folder of the user's own,
// closed to everybody else, will do.
class CInstanceFolder
{
public:
    // The file in the user's home that keeps the name of the fallback
    // folder, so that every start finds the same one.
    static constexpr const char *kRecordName = ".glimdeck-runtime";
    // The fallback folders' names below the temporary folder: this and six
    // random characters.
    static constexpr const char *kFallbackPrefix = "glimdeck-";

    // $XDG_RUNTIME_DIR when it is set and private; else the folder the
    // record names when it is still private; else a new folder made as
    // mkdtemp does (an unpredictable name, mode 0700), whose name goes into
    // the record. Empty when none of these works: the caller runs without
    // the check and says so. Never asks QStandardPaths, which prints a line
    // of its own when the variable is unset.
    static QString Path();

    // For a process started without $XDG_RUNTIME_DIR, before its
    // application object exists: sets the variable to Path(), so that Qt's
    // own look for a runtime folder finds this private one instead of
    // making a folder of a name anybody can guess and printing a line about
    // it. A variable that is set is left alone.
    static void ProvideRuntimeFolder();

    // A folder itself (not a link to one) owned by this user, with no
    // access for group or others.
    static bool IsPrivate(const QString &strPath);

    // The record file and the lock file that orders the starts that read
    // or write it.
    static QString RecordPath();
    static QString RecordLockPath();

private:
    static QString FallbackPath();
};
