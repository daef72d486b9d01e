/*
 * Turns "Key=value" text into a table of checked settings and answers lookups from it. SetDefaults
 * fills the table first; Parse then finds the last value given for each key and hands it to
 * Validate, which stores it or reports the line and falls back to the default. The two 16-byte
 * codes go into members of their own and never enter the table. Getters for numbers and flags
 * parse the stored text again on each call, with the same helpers Validate used, so both sides
 * keep accepting the same format.
 */
#include "io/deviceioconfig.h"
#include "filecheck/checkedfile.h"

#include <algorithm>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QtDebug>

namespace {

struct CDefault
{
    const char *pKey;
    const char *pValue;
};

// DeviceKey, BootLoaderCode, UpdateHost and WebHost have no entry, so a malformed value leaves
// them empty or absent. Ports are text because they pass through ParsePort like the file's own
// values.
constexpr CDefault kDefaults[] = {
    {"WifiName", "ltgj88"},
    {"WifiKey", "7a2c91e05b"},
    {"NetConfigIp", "192.168.1.111"},
    {"NetConfigMask", "255.255.255.0"},
    {"NetConfigGateway", "192.168.1.1"},
    {"NetConfigPort", "8011"},
    {"DeviceLocalPort", "8012"},
    {"DevicePort", "8011"},
    {"DiscoveryTargets", "192.168.0.255"},
    {"ArtNetPort", "6454"},
    {"ArtNetPollTargets", "2.255.255.255"},
    {"RemoteServerPort", "8093"},
    {"RemoteClientPort", "8094"},
    {"UpdatePublicKey", "update-key.pem"},
};

const char *DefaultOf(const QString &strKey)
{
    for (const CDefault &entry : kDefaults) {
        if (strKey == QLatin1String(entry.pKey))
            return entry.pValue;
    }
    return nullptr;
}

bool IsIpv4(const QString &strText)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
    const QRegularExpressionMatch match = pattern.match(strText);
    if (!match.hasMatch())
        return false;
    for (int i = 1; i <= 4; ++i) {
        if (match.captured(i).toInt() > 255)
            return false;
    }
    return true;
}

// Leaves nPort untouched on failure. 0 is accepted; 65536 parses as a number but is refused before
// the cast could turn it into 0.
bool ParsePort(const QString &strText, quint16 &nPort)
{
    bool bOk = false;
    const uint nValue = strText.toUInt(&bOk, 10);
    if (!bOk || nValue > 65535)
        return false;
    nPort = static_cast<quint16>(nValue);
    return true;
}

// A host name or an IPv4 address with an optional ":port" (1-65535), and
// nothing else: the update and web-site addresses are built around it, so a
// scheme, a path, user information or a blank would change where they go.
bool IsHostAndPort(const QString &strText)
{
    // A label has 1 to 63 characters (first, up to 61 inner ones, last) and neither starts nor
    // ends with a hyphen. Group 1 is the host, group 2 the port digits without the colon.
    static const QRegularExpression pattern(QStringLiteral(
        "^([A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*)"
        "(?::(\\d{1,5}))?$"));
    const QRegularExpressionMatch match = pattern.match(strText);
    if (!match.hasMatch() || match.captured(1).size() > 253)
        return false;
    const QString strHost = match.captured(1);
    // All-digit labels are only an address when they make a valid one.
    static const QRegularExpression digitsAndDots(QStringLiteral("^[0-9.]+$"));
    if (digitsAndDots.match(strHost).hasMatch() && !IsIpv4(strHost))
        return false;
    if (match.hasCaptured(2)) {
        quint16 nPort = 0;
        if (!ParsePort(match.captured(2), nPort) || nPort == 0)
            return false;
    }
    return true;
}

// The pattern has to come first: QByteArray::fromHex skips characters that are not hexadecimal, so
// alone it would accept damaged text.
bool ParseHex16(const QString &strText, QByteArray &baOut)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    if (!pattern.match(strText).hasMatch())
        return false;
    baOut = QByteArray::fromHex(strText.toLatin1());
    return baOut.size() == CDeviceIoConfig::kKeySize;
}

// The prefix chooses the base: "0x1F" gives 31, and "010" gives ten, not an octal 8. A bare "0x"
// leaves no digits and fails.
bool ParseByte(const QString &strText, unsigned char &ucOut)
{
    bool bOk = false;
    uint nValue = 0;
    if (strText.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        nValue = strText.mid(2).toUInt(&bOk, 16);
    else
        nValue = strText.toUInt(&bOk, 10);
    if (!bOk || nValue > 255)
        return false;
    ucOut = static_cast<unsigned char>(nValue);
    return true;
}

// Upper and lower case count alike; any other word, "yes" included, is refused and leaves bOut as
// it was.
bool ParseFlag(const QString &strText, bool &bOut)
{
    const QString strLower = strText.toLower();
    if (strLower == QLatin1String("1") || strLower == QLatin1String("true")) {
        bOut = true;
        return true;
    }
    if (strLower == QLatin1String("0") || strLower == QLatin1String("false")) {
        bOut = false;
        return true;
    }
    return false;
}

bool ParseClass(const QString &strText, int &nOut)
{
    if (strText == QLatin1String("1") || strText == QLatin1String("2")) {
        nOut = strText.toInt();
        return true;
    }
    return false;
}

const char *const kOverrideFields[] = {"Class", "Mode", "Port2", "StandAlone", "Model", "ProductCode"};

// "Device.<id>.<field>" with a known field: gives the field, else empty.
QString OverrideField(const QString &strKey)
{
    if (!strKey.startsWith(QLatin1String("Device.")))
        return QString();
    for (const char *pField : kOverrideFields) {
        const QString strSuffix = QLatin1Char('.') + QLatin1String(pField);
        // 7 is the length of "Device.", and the strict comparison demands at least one character
        // of id: "Device..Mode" has 12 characters, 7 + 5 is 12, so it is no override. Matching the
        // end instead of splitting at dots lets the id be an IP address, as in
        // "Device.192.168.1.5.Mode".
        if (strKey.endsWith(strSuffix) && strKey.size() > 7 + strSuffix.size())
            return QLatin1String(pField);
    }
    return QString();
}

} // namespace

CDeviceIoConfig::CDeviceIoConfig()
{
    SetDefaults();
}

QString CDeviceIoConfig::DefaultPath()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kFileName);
}

QString CDeviceIoConfig::NoKeyText()
{
    // In the user's language where the program installed a translation.
    return QCoreApplication::translate(
        "CDeviceIoConfig",
        "DeviceIo.ini has no valid DeviceKey (32 hexadecimal digits): the DMX interfaces cannot be used.");
}

QString CDeviceIoConfig::ConfigError() const
{
    return HasDeviceKey() ? QString() : NoKeyText();
}

// Clears both codes as well, so reloading a file that lacks them does not keep the earlier ones.
void CDeviceIoConfig::SetDefaults()
{
    m_values.clear();
    m_errors.clear();
    m_baDeviceKey.clear();
    m_baBootLoaderCode.clear();
    for (const CDefault &entry : kDefaults)
        m_values.insert(QLatin1String(entry.pKey), QLatin1String(entry.pValue));
}

bool CDeviceIoConfig::Load(const QString &strPath)
{
    // A settings file is small; a huge one is not ours and is not read whole,
    // and a FIFO or a device in its place is not read at all.
    QByteArray baText;
    // A failed read also drops whatever an earlier Load had set.
    if (!CCheckedFile::ReadHead(strPath, kMaxReadBytes, baText)) {
        SetDefaults();
        return false;
    }
    Parse(baText);
    return true;
}

void CDeviceIoConfig::Report(int nLine, const QString &strWhat)
{
    // The text goes in with the last arg call, so a percent sign in a key from the file is not
    // taken for a place marker.
    const QString strMessage = QStringLiteral("DeviceIo.ini line %1: %2").arg(nLine).arg(strWhat);
    m_errors.append(strMessage);
    qWarning().noquote() << strMessage;
}

void CDeviceIoConfig::Parse(const QByteArray &baText)
{
    SetDefaults();

    QByteArray baData = baText;
    if (baData.startsWith("\xEF\xBB\xBF"))
        baData.remove(0, 3);
    const QString strText = QString::fromUtf8(baData);
    const QStringList lines = strText.split(QLatin1Char('\n'));

    // Last one wins: remember where each key was last given, then judge it.
    QHash<QString, QPair<QString, int>> raw;
    QStringList order;
    for (int i = 0; i < lines.size(); ++i) {
        const QString strLine = lines.at(i).trimmed();
        if (strLine.isEmpty() || strLine.startsWith(QLatin1Char('#')))
            continue;
        const int nEquals = strLine.indexOf(QLatin1Char('='));
        // -1 means no equals sign, 0 an empty key. Only the first equals sign divides, so a value
        // may contain more of them.
        if (nEquals <= 0) {
            Report(i + 1, QStringLiteral("not a \"Key=value\" line"));
            continue;
        }
        const QString strKey = strLine.left(nEquals).trimmed();
        const QString strValue = strLine.mid(nEquals + 1).trimmed();
        if (!raw.contains(strKey))
            order.append(strKey);
        raw.insert(strKey, qMakePair(strValue, i + 1));
    }

    // Report in line order so the user reads them top to bottom.
    std::sort(order.begin(), order.end(),
              [&raw](const QString &a, const QString &b) { return raw.value(a).second < raw.value(b).second; });
    for (const QString &strKey : order) {
        const QPair<QString, int> entry = raw.value(strKey);
        Validate(strKey, entry.first, entry.second);
    }
}

// Parse calls this once per key, after the defaults are in place. A key that matches no branch,
// such as an unknown one or a Model or ProductCode override, keeps bValid true and is stored as
// given. strWhat is used only on failure and must name the key but not the value, because Report
// writes it to the log.
void CDeviceIoConfig::Validate(const QString &strKey, const QString &strValue, int nLine)
{
    bool bValid = true;
    QString strWhat;
    const QString strField = OverrideField(strKey);

    // Both outcomes return from this block, so Value and Contains never know these two keys.
    if (strKey == QLatin1String("DeviceKey") || strKey == QLatin1String("BootLoaderCode")) {
        QByteArray baBytes;
        bValid = ParseHex16(strValue, baBytes);
        strWhat = strKey + QStringLiteral(" is not 32 hexadecimal digits");
        if (bValid) {
            if (strKey == QLatin1String("DeviceKey"))
                m_baDeviceKey = baBytes;
            else
                m_baBootLoaderCode = baBytes;
            // The raw digits are not kept beside the bytes.
            return;
        }
        if (strKey == QLatin1String("DeviceKey"))
            m_baDeviceKey.clear();
        else
            m_baBootLoaderCode.clear();
        Report(nLine, strWhat);
        return;
    }
    if (strKey == QLatin1String("NetConfigIp") || strKey == QLatin1String("NetConfigMask") ||
        strKey == QLatin1String("NetConfigGateway")) {
        bValid = IsIpv4(strValue);
        strWhat = strKey + QStringLiteral(" is not an IPv4 address");
    } else if (strKey == QLatin1String("NetConfigPort") || strKey == QLatin1String("DeviceLocalPort") ||
               strKey == QLatin1String("DevicePort") || strKey == QLatin1String("ArtNetPort") ||
               strKey == QLatin1String("RemoteServerPort") || strKey == QLatin1String("RemoteClientPort")) {
        quint16 nPort = 0;
        bValid = ParsePort(strValue, nPort);
        strWhat = strKey + QStringLiteral(" is not a port number (0-65535)");
    } else if (strKey == QLatin1String("UpdateHost") || strKey == QLatin1String("WebHost")) {
        bValid = IsHostAndPort(strValue);
        strWhat = strKey + QStringLiteral(" is not a host name or IPv4 address with an optional \":port\"");
    } else if (strKey == QLatin1String("DiscoveryTargets") || strKey == QLatin1String("ArtNetPollTargets")) {
        const QStringList parts = strValue.split(QLatin1Char(','));
        bValid = !strValue.isEmpty();
        for (const QString &strPart : parts)
            bValid = bValid && IsIpv4(strPart.trimmed());
        strWhat = strKey + QStringLiteral(" is not a comma-separated list of IPv4 addresses");
    } else if (strField == QLatin1String("Class")) {
        int n = 0;
        bValid = ParseClass(strValue, n);
        strWhat = strKey + QStringLiteral(" is not 1 or 2");
    } else if (strField == QLatin1String("Mode")) {
        unsigned char uc = 0;
        bValid = ParseByte(strValue, uc);
        strWhat = strKey + QStringLiteral(" is not a byte (0-255 or 0x00-0xFF)");
    } else if (strField == QLatin1String("Port2") || strField == QLatin1String("StandAlone")) {
        bool b = false;
        bValid = ParseFlag(strValue, b);
        strWhat = strKey + QStringLiteral(" is not 0 or 1");
    }

    if (bValid) {
        m_values.insert(strKey, strValue);
        return;
    }
    Report(nLine, strWhat);
    // A key without a default, such as UpdateHost or a device override, is removed, so its getter
    // shows it as absent instead of handing out the bad text.
    if (const char *pDefault = DefaultOf(strKey))
        m_values.insert(strKey, QLatin1String(pDefault));
    else
        m_values.remove(strKey);
}

QString CDeviceIoConfig::Value(const QString &strKey, const QString &strDefault) const
{
    return m_values.value(strKey, strDefault);
}

// An absent key gives an empty string, which UpdateHost and WebHost pass on as "not configured".
QString CDeviceIoConfig::Text(const char *pKey) const
{
    return m_values.value(QLatin1String(pKey));
}

// Validate has already checked the port keys it knows, so the fallback serves a key that is absent
// or was not checked there. Without a default the result is 0.
quint16 CDeviceIoConfig::Port(const char *pKey) const
{
    quint16 nPort = 0;
    if (!ParsePort(Text(pKey), nPort)) {
        const char *pDefault = DefaultOf(QLatin1String(pKey));
        ParsePort(QLatin1String(pDefault ? pDefault : "0"), nPort);
    }
    return nPort;
}

QStringList CDeviceIoConfig::List(const char *pKey) const
{
    QStringList result;
    const QStringList parts = Text(pKey).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &strPart : parts)
        result.append(strPart.trimmed());
    return result;
}

// Builds the same key form that OverrideField recognises. strValue is written only when the key is
// present, which DeviceModel and DeviceProductCode rely on because they pass their output straight
// in.
bool CDeviceIoConfig::Override(const QString &strId, const char *pField, QString &strValue) const
{
    if (strId.isEmpty())
        return false;
    const QString strKey = QStringLiteral("Device.") + strId + QLatin1Char('.') + QLatin1String(pField);
    const auto it = m_values.constFind(strKey);
    if (it == m_values.constEnd())
        return false;
    strValue = it.value();
    return true;
}

// The text goes to a local first and ParseClass writes nClass only on success, so the caller's
// value survives an absent key as well as a malformed one. DeviceMode, DevicePort2 and
// DeviceStandAlone work the same way.
bool CDeviceIoConfig::DeviceClass(const QString &strId, int &nClass) const
{
    QString strValue;
    return Override(strId, "Class", strValue) && ParseClass(strValue, nClass);
}

bool CDeviceIoConfig::DeviceMode(const QString &strId, unsigned char &ucMode) const
{
    QString strValue;
    return Override(strId, "Mode", strValue) && ParseByte(strValue, ucMode);
}

bool CDeviceIoConfig::DevicePort2(const QString &strId, bool &bPort2) const
{
    QString strValue;
    return Override(strId, "Port2", strValue) && ParseFlag(strValue, bPort2);
}

bool CDeviceIoConfig::DeviceStandAlone(const QString &strId, bool &bStandAlone) const
{
    QString strValue;
    return Override(strId, "StandAlone", strValue) && ParseFlag(strValue, bStandAlone);
}

// Nothing is parsed here: any stored text, even an empty one, counts as an override.
bool CDeviceIoConfig::DeviceModel(const QString &strId, QString &strModel) const
{
    return Override(strId, "Model", strModel);
}

bool CDeviceIoConfig::DeviceProductCode(const QString &strId, QString &strCode) const
{
    return Override(strId, "ProductCode", strCode);
}
