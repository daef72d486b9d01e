/*
 * Turns the settings into lines of text and back. Load cuts each line at its first equals sign and
 * hands the value to the reader for its key, which checks the form before it touches a member.
 * Save builds the lines anew from the members and checks the lock value and the address once more,
 * since both are public fields. Scene and program records share SetParams and GetParams, which
 * differ only in the list they are given; the display flags act on reading a record, not on
 * storing it.
 */
#include "remote/clientsettings.h"

#include "filecheck/checkedfile.h"
#include "protocol/settingstext.h"
#include "protocol/passworddigest.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>

namespace {

// Load and Save share these keys, so a changed text here would leave the matching line of existing
// files unread.
const QString kPwdState = QStringLiteral("PwdState");
const QString kPwdValue = QStringLiteral("PwdValue");
const QString kMenuVisible = QStringLiteral("MenuVisible");
const QString kSceneParams = QStringLiteral("SceneParams");
const QString kScenes = QStringLiteral("Scenes");
const QString kPrograms = QStringLiteral("Programs");
const QString kServerAddress = QStringLiteral("ServerAddress");

// Text that is no number counts as off, as does any number but 1: "1" and "01" are on; "2", "true"
// and the empty text are off.
bool ReadsAsOne(const QString &strValue)
{
    bool bOk = false;
    return strValue.toInt(&bOk) == 1 && bOk;
}

// Exactly nCount flags or none at all: a short or long list changes nothing.
void ReadFlags(const QString &strValue, bool *pFlags, int nCount)
{
    // Empty parts are kept so that each flag holds its position: "1||0|1" is four flags with the
    // second off, not three.
    const QStringList lstParts = strValue.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    if (lstParts.size() != nCount)
        return;
    for (int i = 0; i < nCount; ++i)
        pFlags[i] = ReadsAsOne(lstParts[i]);
}

// The flags stand in enum order, so the menu pages with only the programs hidden give "1|0|1|1". A
// new enum member changes the count, and ReadFlags then ignores lines written before it.
QString WriteFlags(const bool *pFlags, int nCount)
{
    QStringList lstParts;
    for (int i = 0; i < nCount; ++i)
        lstParts.append(pFlags[i] ? QStringLiteral("1") : QStringLiteral("0"));
    return lstParts.join(QLatin1Char('|'));
}

// The entry "7;Blue;;255" is id 7, the name Blue, no icon and pure red. An entry without exactly
// four fields is skipped alone and its neighbours still count. Entries are appended, so the caller
// clears the list first.
void ReadEntries(const QString &strValue, QList<CSceneParams> &lstParams)
{
    const QStringList lstEntries = strValue.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    for (const QString &strEntry : lstEntries) {
        const QStringList lstFields = strEntry.split(QLatin1Char(';'), Qt::KeepEmptyParts);
        if (lstFields.size() != 4)
            continue;
        CSceneParams params;
        params.nId = lstFields[0].toInt();
        // Unescaping comes after both splits, so a separator that it brings back stays part of the
        // name.
        params.sName = CSettingsText::Unescape(lstFields[1]);
        params.sIcon = CSettingsText::Unescape(lstFields[2]);
        // An empty field is a colour never chosen; anything else is the
        // number red + green * 256 + blue * 65536 (0 when not a number).
        if (!lstFields[3].isEmpty()) {
            // 33023 is 255 + 128 * 256, which gives red 255, green 128 and blue 0. Bits above the
            // lowest 24 are dropped.
            const unsigned int nRgb = static_cast<unsigned int>(lstFields[3].toInt());
            params.color = QColor(int(nRgb & 0xFF), int((nRgb >> 8) & 0xFF), int((nRgb >> 16) & 0xFF));
        }
        lstParams.append(params);
    }
}

QString WriteEntries(const QList<CSceneParams> &lstParams)
{
    QStringList lstEntries;
    for (const CSceneParams &params : lstParams) {
        QString strRgb;
        // An invalid colour leaves the field empty, which keeps it apart from black, written as 0.
        if (params.color.isValid())
            strRgb = QString::number(params.color.red() + params.color.green() * 256 + params.color.blue() * 65536);
        lstEntries.append(QString::number(params.nId) + QLatin1Char(';') + CSettingsText::Escape(params.sName) +
                          QLatin1Char(';') + CSettingsText::Escape(params.sIcon) + QLatin1Char(';') + strRgb);
    }
    return lstEntries.join(QLatin1Char('|'));
}

} // namespace

CClientSettings::CClientSettings(const QString &strPath)
    : m_strPath(strPath)
{}

bool CClientSettings::IsIpv4(const QString &strText)
{
    // The split keeps empty fields, so "1..2.3" has four of them and fails on the empty one below.
    const QStringList lstFields = strText.split(QLatin1Char('.'));
    if (lstFields.size() != 4)
        return false;
    for (const QString &strField : lstFields) {
        if (strField.isEmpty() || strField.size() > 3)
            return false;
        // toInt alone would accept a sign or blanks, so each character must be a plain digit.
        // Leading zeros pass: "010" is read as decimal 10.
        for (const QChar ch : strField) {
            if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
                return false;
        }
        if (strField.toInt() > 255)
            return false;
    }
    return true;
}

bool CClientSettings::Load()
{
    m_lstScenes.clear();
    m_lstPrograms.clear();
    // Tabrino.ini is the user's to edit and may have been replaced by
    // anything: only a regular file of bounded size is read.
    QByteArray baText;
    if (!CCheckedFile::Read(m_strPath, CCheckedFile::kTextBytes, baText))
        return false;
    QTextStream stream(baText);
    stream.setEncoding(QStringConverter::Utf8);
    QString strLine;
    while (stream.readLineInto(&strLine)) {
        // Only the first equals sign divides the line; later ones belong to the value. A line
        // without one, or with nothing before it, is skipped.
        const qsizetype nEqual = strLine.indexOf(QLatin1Char('='));
        if (nEqual <= 0)
            continue;
        // Blanks around the key and the value are a hand edit's, not part
        // of either.
        const QString strKey = strLine.left(nEqual).trimmed();
        const QString strValue = strLine.mid(nEqual + 1).trimmed();
        // Keys must match in case, and unknown ones are passed over. When a key is repeated, scene
        // and program entries add up.
        if (strKey == kPwdState)
            m_bPwdState = ReadsAsOne(strValue);
        else if (strKey == kPwdValue)
            ReadLockValue(strValue);
        else if (strKey == kMenuVisible)
            ReadFlags(strValue, m_bMenuVisible, kMenuCount);
        else if (strKey == kSceneParams)
            ReadFlags(strValue, m_bSceneParams, kParamCount);
        else if (strKey == kScenes)
            ReadEntries(strValue, m_lstScenes);
        else if (strKey == kPrograms)
            ReadEntries(strValue, m_lstPrograms);
        else if (strKey == kServerAddress)
            ReadServerAddress(strValue);
    }
    return true;
}

// At most one of the two address members holds text afterwards, so Save has a single line to
// write.
void CClientSettings::ReadServerAddress(const QString &strValue)
{
    if (IsIpv4(strValue)) {
        m_strServerAddress = strValue;
        m_strOtherServerAddress.clear();
        return;
    }
    m_strServerAddress.clear();
    m_strOtherServerAddress = strValue;
    // Not used, but the user's own line: kept in the file and said once.
    qWarning("Tabrino.ini: ServerAddress \"%s\" is not an IPv4 address; it is kept in the file but not asked",
             qPrintable(strValue));
}

void CClientSettings::ReadLockValue(const QString &strValue)
{
    if (strValue.isEmpty()) {
        m_strPwdValue.clear();
        return;
    }
    if (!strValue.startsWith(CPasswordDigest::Prefix())) {
        // A file of an older version holds the lock text itself: keep only
        // its digest from here on, so that no save writes the text again.
        m_strPwdValue = CPasswordDigest::MakeSalted(strValue, CPasswordDigest::kClientIterations);
        return;
    }
    int nIterations = 0;
    QByteArray baSalt;
    QByteArray baKey;
    // Only the verdict of Parse matters here; the digest is kept whole, as its text.
    if (CPasswordDigest::Parse(strValue, nIterations, baSalt, baKey)) {
        m_strPwdValue = strValue;
        return;
    }
    // No text could ever match a damaged digest, which would lock the
    // settings page for good; it counts as no lock text instead.
    qWarning("Tabrino.ini: the stored lock digest is damaged; the settings page is not locked by it");
    m_strPwdValue.clear();
}

bool CClientSettings::Save() const
{
    // Whatever was put into the field, the file receives a digest only.
    QString strPwdValue = m_strPwdValue;
    int nIterations = 0;
    QByteArray baSalt;
    QByteArray baKey;
    if (!strPwdValue.isEmpty() && !CPasswordDigest::Parse(strPwdValue, nIterations, baSalt, baKey))
        strPwdValue = CPasswordDigest::MakeSalted(strPwdValue, CPasswordDigest::kClientIterations);

    QStringList lstLines;
    lstLines.append(kPwdState + QLatin1Char('=') + (m_bPwdState ? QStringLiteral("1") : QStringLiteral("0")));
    lstLines.append(kPwdValue + QLatin1Char('=') + strPwdValue);
    lstLines.append(kMenuVisible + QLatin1Char('=') + WriteFlags(m_bMenuVisible, kMenuCount));
    lstLines.append(kSceneParams + QLatin1Char('=') + WriteFlags(m_bSceneParams, kParamCount));
    // An empty list needs no line, because Load clears both lists before it reads.
    if (!m_lstScenes.isEmpty())
        lstLines.append(kScenes + QLatin1Char('=') + WriteEntries(m_lstScenes));
    if (!m_lstPrograms.isEmpty())
        lstLines.append(kPrograms + QLatin1Char('=') + WriteEntries(m_lstPrograms));
    // A valid address wins over the line kept from the file.
    if (IsIpv4(m_strServerAddress))
        lstLines.append(kServerAddress + QLatin1Char('=') + m_strServerAddress);
    else if (!m_strOtherServerAddress.isEmpty())
        lstLines.append(kServerAddress + QLatin1Char('=') + m_strOtherServerAddress);
    QString strText;
    for (const QString &strLine : std::as_const(lstLines))
        strText += strLine + QLatin1Char('\n');
    // The text is encoded first because the checks below count bytes, and a character such as an
    // umlaut takes two in UTF-8.
    const QByteArray baText = strText.toUtf8();

    // The same rule as every save of the desktop program: the new file
    // replaces the old one only when every byte reached the disk.
    QSaveFile file(m_strPath);
    // Without the fallback, open fails when no temporary file can be made, instead of writing
    // straight into the old file.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The flush must come before the size is read, since buffered bytes could still fail to be
    // written.
    if (file.write(baText) != baText.size() || !file.flush() || file.error() != QFileDevice::NoError ||
        file.size() != baText.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void CClientSettings::SetSceneParams(int nId, const QString &sName, const QString &sIcon, const QColor &color)
{
    SetParams(m_lstScenes, nId, sName, sIcon, color);
}

void CClientSettings::SetProgramParams(int nId, const QString &sName, const QString &sIcon, const QColor &color)
{
    SetParams(m_lstPrograms, nId, sName, sIcon, color);
}

void CClientSettings::GetSceneParams(int nId, QString &sName, QString &sIcon, QColor &color) const
{
    GetParams(m_lstScenes, nId, sName, sIcon, color);
}

void CClientSettings::GetProgramParams(int nId, QString &sName, QString &sIcon, QColor &color) const
{
    GetParams(m_lstPrograms, nId, sName, sIcon, color);
}

// An empty or invalid argument means "leave as is": a call with only an icon keeps the stored name
// and colour. For an unknown id the record is appended even with empty parts, which GetParams
// later treats as not set.
void CClientSettings::SetParams(QList<CSceneParams> &lstParams, int nId, const QString &sName, const QString &sIcon,
                                const QColor &color)
{
    for (CSceneParams &params : lstParams) {
        if (params.nId != nId)
            continue;
        if (!sName.isEmpty())
            params.sName = sName;
        if (!sIcon.isEmpty())
            params.sIcon = sIcon;
        if (color.isValid())
            params.color = color;
        return;
    }
    lstParams.append(CSceneParams{nId, sName, sIcon, color});
}

// The caller fills the three references with defaults first. An unknown id leaves them all alone,
// and a stored value whose flag is off stays stored but is not shown.
void CClientSettings::GetParams(const QList<CSceneParams> &lstParams, int nId, QString &sName, QString &sIcon,
                                QColor &color) const
{
    for (const CSceneParams &params : lstParams) {
        if (params.nId != nId)
            continue;
        if (m_bSceneParams[ParamName] && !params.sName.isEmpty())
            sName = params.sName;
        if (m_bSceneParams[ParamIcon] && !params.sIcon.isEmpty())
            sIcon = params.sIcon;
        if (m_bSceneParams[ParamColor] && params.color.isValid())
            color = params.color;
        return;
    }
}

// The empty text is not digested, because Save and ReadLockValue take an empty value to mean that
// there is no lock text.
void CClientSettings::SetLockText(const QString &strText)
{
    m_strPwdValue =
        strText.isEmpty() ? QString() : CPasswordDigest::MakeSalted(strText, CPasswordDigest::kClientIterations);
}

bool CClientSettings::CheckLockText(const QString &strText) const
{
    // The stored value carries its own salt and iteration count, so nothing else is needed for the
    // comparison.
    return CPasswordDigest::Matches(m_strPwdValue, strText);
}
