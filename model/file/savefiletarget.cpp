#include "model/file/savefiletarget.h"

CSaveFileTarget::CSaveFileTarget(const QString &strPath)
    : m_file(strPath)
{
    // A failed write must never leave a half-written file behind the name,
    // even where no file can be made beside it.
    m_file.setDirectWriteFallback(false);
}

CSaveFileTarget::~CSaveFileTarget() = default;

bool CSaveFileTarget::Open()
{
    return m_file.open(QIODevice::WriteOnly);
}

QIODevice *CSaveFileTarget::Device()
{
    return &m_file;
}

bool CSaveFileTarget::Flush()
{
    return m_file.flush() && m_file.error() == QFileDevice::NoError;
}

qint64 CSaveFileTarget::Size()
{
    return m_file.size();
}

bool CSaveFileTarget::Commit()
{
    return m_file.commit();
}

void CSaveFileTarget::Cancel()
{
    // The commit of a cancelled file only closes and removes it: nothing
    // is left beside the old file.
    if (m_file.isOpen()) {
        m_file.cancelWriting();
        m_file.commit();
    }
}

QString CSaveFileTarget::ErrorText() const
{
    return m_file.errorString();
}
