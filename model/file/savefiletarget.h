#pragma once

#include <QSaveFile>
#include <QString>

class QIODevice;

// The file behind a checked save (SaveFileChecked): a QSaveFile, with each
// step the save takes on it open to a subclass, so that a test can make a
// write, the flush or the commit fail on purpose and see that the old file
// stays as it was. The program itself only ever uses this class as it is.
class CSaveFileTarget
{
public:
    explicit CSaveFileTarget(const QString &strPath);
    virtual ~CSaveFileTarget();

    CSaveFileTarget(const CSaveFileTarget &) = delete;
    CSaveFileTarget &operator=(const CSaveFileTarget &) = delete;

    QString Path() const { return m_file.fileName(); }

    // Opens the new file beside the old one; nothing is replaced yet.
    virtual bool Open();
    // Where the writer's bytes go.
    virtual QIODevice *Device();
    // Hands every buffered byte to the system.
    virtual bool Flush();
    // The bytes the new file holds (after a flush).
    virtual qint64 Size();
    // Puts the new file in place of the old one; false leaves the old one.
    virtual bool Commit();
    // Drops the new file; the old one stays.
    virtual void Cancel();
    // What went wrong last, in the system's words.
    virtual QString ErrorText() const;

protected:
    QSaveFile m_file;
};
