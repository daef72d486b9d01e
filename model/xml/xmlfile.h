#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <memory>

#include "model/xml/xmlnode.h"

class QIODevice;
class CPreset;
class CProfile;

// The document container behind profile and project files: an element tree
// with a cursor, typed attribute helpers with fixed spellings, and the three
// storage modes (1 byte-shifted text, read only; 2 hex-encoded UTF-16;
// 3 qCompress-ed UTF-16).
class CXmlFile
{
public:
    enum StorageMode
    {
        ModeShifted = 1,
        ModeHex = 2,
        ModeCompressed = 3
    };

    // The constant our writer would add in mode 1 (nothing is written in
    // mode 1; tests use it to make such files). The reader also derives the
    // shift from the data, so files made with another constant open.
    static constexpr unsigned char kShiftConstant = 0x1D;
    // Inflate caps: a hostile file must not make us allocate without bound,
    // nor keep the reader busy for seconds. A show of 500 scenes of 20
    // steps of 50 fixtures is a document of 7 MB.
    static constexpr qsizetype kMaxDocumentBytes = 64 * 1024 * 1024;
    static constexpr qsizetype kMaxTextBytes = 16 * 1024 * 1024;
    // Elements nest at most this deep. Our files need a dozen levels; the
    // limit keeps a hostile file's nesting from costing more than a few
    // kilobytes of tree, and every walk of the tree from needing a stack.
    static constexpr int kMaxDepth = 256;
    // All compressed texts of one document together inflate to at most
    // this, so that a small file of many texts cannot keep a reader busy:
    // 4096 steps that each fill all 32 universes a show can have.
    static constexpr qsizetype kInflationBudget = 64 * 1024 * 1024;

    explicit CXmlFile(const QString &sVersion);
    virtual ~CXmlFile();

    CXmlFile(const CXmlFile &) = delete;
    CXmlFile &operator=(const CXmlFile &) = delete;

    // Document level
    void NewDocument();
    bool Read(QIODevice *pDevice, int nMode, QString &strError);
    bool Write(QIODevice *pDevice, int nMode);
    // The same on bytes, for callers that already hold the data.
    bool ReadBytes(const QByteArray &data, int nMode, QString &strError);
    QByteArray WriteBytes(int nMode) const;
    // The document as text (indentation 1, no declaration).
    QString ToText() const;

    // Building
    CXmlNode *AddElement(CXmlNode *pParent, const QString &sName);
    void SetIntAttribute(const QString &sName, int nValue);
    void SetBoolAttribute(const QString &sName, bool bValue);
    void SetByteAttribute(const QString &sName, unsigned char ucValue);
    void SetStringAttribute(const QString &sName, const QString &sValue);
    void SetColorAttribute(const QString &sName, const QColor &color);

    // Reading from the cursor; false (output untouched) when absent.
    bool GetIntAttribute(const QString &sName, int &nValue) const;
    bool GetByteAttribute(const QString &sName, unsigned char &ucValue) const;
    bool GetBoolAttribute(const QString &sName, bool &bValue) const;
    bool GetStringAttribute(const QString &sName, QString &sValue) const;
    bool GetColorAttribute(const QString &sName, QColor &color) const;

    // One compressed text of this document (the form UncompressText
    // reads), inflated to at most nMaxBytes and charged to the document's
    // budget. Empty when the text does not inflate; bOverCap tells a text
    // that inflates past its cap or the budget left, which no file of ours
    // holds.
    QByteArray InflateText(const QString &sText, qsizetype nMaxBytes, bool &bOverCap);

    // Moving
    bool GoTo(const QString &sName, int nIndex = -1);
    void SetMark() { mark = cursor; }
    bool GoToMark();

    QString version;
    std::unique_ptr<CXmlNode> document; // the document element's owner
    CXmlNode *cursor = nullptr;
    CXmlNode *mark = nullptr;
    CXmlNode *root = nullptr;

    // Section slots of the profile reader and writer: each holds the element
    // last created or found for its section.
    CXmlNode *profile = nullptr;    // "GDProfile"
    CXmlNode *properties = nullptr; // "GDProperties"
    CXmlNode *beams = nullptr;      // the last "GDBeams"
    CXmlNode *beam = nullptr;       // "GDBeam" of the properties
    CXmlNode *modes = nullptr;      // "GDModes"
    CXmlNode *mode = nullptr;       // "GDMode"
    CXmlNode *channel = nullptr;    // "GDChannel"
    CXmlNode *ranges = nullptr;     // "GDChannelDmxRanges"
    CXmlNode *presets = nullptr;    // the last "GDPresets" or "GDPresets2"

    // ---- Profile format (implemented in model/xml/xmlfileprofile.cpp) ----
    // Writes "GDProfile" under the cursor: every mode, or only the current
    // one (the project's embedded copy). The cursor comes back where it was.
    void WriteProfile(CProfile *pProfile, bool bAllModes);
    // The current mode as one "GDMode" under the modes slot; nothing for a
    // mode index outside the list or an empty mode.
    void WriteProfileMode(CProfile *pProfile);
    // The attributes of one "GDPreset" on the cursor.
    void WritePreset(const CPreset *pPreset);
    // Reads the "GDProfile" below the cursor into a cleared profile; false
    // without "GDProfile" or "GDProperties". The cursor comes back. The
    // caller links and measures the result.
    bool ReadProfile(CProfile *pProfile);
    // The "GDChannel" children of the cursor's "GDMode" into mode
    // nCurrentMode.
    void ReadProfileChannels(CProfile *pProfile);
    void ReadPreset(CPreset *pPreset);
    // ---- end of the profile format ----

private:
    qsizetype m_nInflationLeft = kInflationBudget;
};

// Project-file codecs
QString EncodeChannelMask(const bool *pbFlags);              // 512 flags
void DecodeChannelMask(bool *pbFlags, const QString &sText); // 512 flags out
QByteArray DecodeLevelText(const QString &sText);
QString CompressToText(const QByteArray &bytes);
QByteArray UncompressText(const QString &sText);
QString JoinIntList(const QList<int> &values);
QList<int> SplitIntList(const QString &sText);

// qUncompress-format data inflated as a stream, never trusting the 4-byte
// length header; empty with bOk false when the data is bad or exceeds
// nMaxBytes (then with bOverCap set too). Bytes after the end of the zlib
// stream are ignored.
QByteArray InflateQtCompressed(const QByteArray &data, qsizetype nMaxBytes, bool *pbOk = nullptr,
                               bool *pbOverCap = nullptr);
