#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// "DeviceIo.ini" beside "ZIR.ini" in the program's folder: the settings of
// the I/O layer that the user never edits through a dialog, above all the
// 16-byte device key, which has no default and never goes into the
// repository. UTF-8 "Key=value" lines, blanks around key and value trimmed,
// lines starting with "#" ignored, the last of duplicate keys wins. Keys we do
// not know are kept for other readers (Value()).
//
// A malformed value is reported as "DeviceIo.ini line %1: %2" (the report
// names the key, never the value) and its default is used. The program never
// writes this file and never logs a value of it.
class CDeviceIoConfig
{
public:
    static constexpr const char *kFileName = "DeviceIo.ini";
    static constexpr int kKeySize = 16;
    // Only the head of a larger file is read.
    static constexpr qint64 kMaxReadBytes = 1024 * 1024;

    CDeviceIoConfig();

    // DeviceIo.ini beside the running executable, for the hardware smoke
    // test only: the program passes a path in its program folder to Load.
    static QString DefaultPath();
    // Reads the file; a file that cannot be read leaves the defaults (false).
    bool Load(const QString &strPath);
    // Replaces everything with the defaults and then the given text.
    void Parse(const QByteArray &baText);

    // The reports of the last Load/Parse, in line order.
    const QStringList &Errors() const { return m_errors; }

    // The device key: 16 bytes when valid, empty otherwise.
    bool HasDeviceKey() const { return m_baDeviceKey.size() == kKeySize; }
    const QByteArray &DeviceKey() const { return m_baDeviceKey; }
    // Empty when the key is valid; else the text the main window shows.
    QString ConfigError() const;
    static QString NoKeyText();

    // Boot-loader entry payload: 16 bytes when valid, empty otherwise.
    const QByteArray &BootLoaderCode() const { return m_baBootLoaderCode; }

    QString WifiName() const { return Text("WifiName"); }
    QString WifiKey() const { return Text("WifiKey"); }
    QString NetConfigIp() const { return Text("NetConfigIp"); }
    QString NetConfigMask() const { return Text("NetConfigMask"); }
    QString NetConfigGateway() const { return Text("NetConfigGateway"); }
    QString NetConfigPort() const { return Text("NetConfigPort"); }
    // Ports may be 0 ("any free port") for the sockets we bind.
    quint16 DeviceLocalPort() const { return Port("DeviceLocalPort"); }
    quint16 DevicePort() const { return Port("DevicePort"); }
    QStringList DiscoveryTargets() const { return List("DiscoveryTargets"); }
    quint16 ArtNetPort() const { return Port("ArtNetPort"); }
    QStringList ArtNetPollTargets() const { return List("ArtNetPollTargets"); }
    quint16 RemoteServerPort() const { return Port("RemoteServerPort"); }
    quint16 RemoteClientPort() const { return Port("RemoteClientPort"); }
    // "host" or "host:port" of the update server; empty when not configured.
    QString UpdateHost() const { return Text("UpdateHost"); }
    // "host" or "host:port" of the maker's web site the about box opens;
    // empty when not configured (the about box then offers no link).
    QString WebHost() const { return Text("WebHost"); }
    // The update signing key's PEM file, relative to the program folder.
    QString UpdatePublicKey() const { return Text("UpdatePublicKey"); }

    // Identity overrides of one device (id = USB serial text or network IP);
    // false and the output untouched when the key is absent or malformed.
    bool DeviceClass(const QString &strId, int &nClass) const;
    bool DeviceMode(const QString &strId, unsigned char &ucMode) const;
    bool DevicePort2(const QString &strId, bool &bPort2) const;
    bool DeviceStandAlone(const QString &strId, bool &bStandAlone) const;
    bool DeviceModel(const QString &strId, QString &strModel) const;
    bool DeviceProductCode(const QString &strId, QString &strCode) const;

    // The text of any key after validation (a malformed known key gives its
    // default), or strDefault when the key is absent.
    QString Value(const QString &strKey, const QString &strDefault = QString()) const;
    bool Contains(const QString &strKey) const { return m_values.contains(strKey); }

private:
    void SetDefaults();
    void Validate(const QString &strKey, const QString &strValue, int nLine);
    void Report(int nLine, const QString &strWhat);
    QString Text(const char *pKey) const;
    quint16 Port(const char *pKey) const;
    QStringList List(const char *pKey) const;
    bool Override(const QString &strId, const char *pField, QString &strValue) const;

    QHash<QString, QString> m_values;
    QByteArray m_baDeviceKey;
    QByteArray m_baBootLoaderCode;
    QStringList m_errors;
};
