#pragma once

#include <QList>
#include <QMimeData>

// Drag data that only this program's own running drag may deliver: one
// format name (such as "image/gd-fixtid"), a list of ids or of pointers (or,
// for a format with a byte layout, those bytes as the format's data) and a
// token drawn from a process-wide counter. The prompt service marks the data
// of the drag it runs; a drop target takes data only through Accept, so data
// with the same format from another program, or the stale data of a finished
// drag, is refused instead of being read as ids or pointers.
class CInternalMimeData : public QMimeData
{
    Q_OBJECT

public:
    explicit CInternalMimeData(const QString &strFormat);

    QString Format() const { return m_strFormat; }
    quint64 Token() const { return m_nToken; }

    void SetIds(const QList<int> &ids) { m_ids = ids; }
    const QList<int> &Ids() const { return m_ids; }

    // Pointers stay owned by whoever made them; the format says their type.
    template <class T> void SetPointers(const QList<T *> &pointers)
    {
        m_pointers.clear();
        for (T *p : pointers)
            m_pointers.append(const_cast<void *>(static_cast<const void *>(p)));
    }
    template <class T> QList<T *> Pointers() const
    {
        QList<T *> pointers;
        for (void *p : m_pointers)
            pointers.append(static_cast<T *>(p));
        return pointers;
    }

    // The bytes of a format that has a byte layout, as the format's data.
    void SetBytes(const QByteArray &bytes) { setData(m_strFormat, bytes); }
    QByteArray Bytes() const { return data(m_strFormat); }

    // The data when it is this program's own, of that format, and belongs to
    // the drag that is running now; null for anything else.
    static const CInternalMimeData *Accept(const QMimeData *pData, const QString &strFormat);

    // Called by the prompt service around the drags it runs, and by nothing
    // else: the data's token is the running drag while the drag lasts.
    static void BeginDrag(const QMimeData *pData);
    static void EndDrag();

private:
    QString m_strFormat;
    quint64 m_nToken;
    QList<int> m_ids;
    QList<void *> m_pointers;
};
