/*
 * Holds the program's settings in memory and moves them to and from a text file of "key=value"
 * lines, whose fields are parted by "|" and whose pairs by ";". The constructor sets defaults,
 * Load() cuts the file into lines and hands them to ReadLine(), which overwrites just what it can
 * use, and Save() writes what Text() builds. ReadLine() and Text() are two halves of one format
 * and have to change together. The live board password is kept as a digest, and the language falls
 * back to the locale when the file gives none.
 */
#include "settings/settings.h"

#include <QIODevice>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtDebug>

#include <algorithm>

#include "filecheck/checkedfile.h"
#include "model/file/savefilechecked.h"
#include "model/keynames.h"
#include "model/tradtable.h"
#include "protocol/settingstext.h"
#include "protocol/passworddigest.h"

namespace {

// Not owned here: the pointer is null until SetSettingsInstance() is called, and the object has to
// outlive its use through GetSettings().
CSettings *g_pSettings = nullptr;

const QLatin1String kDateFormat("dd.MM.yyyy");
constexpr QChar kFieldSep = QLatin1Char('|');
constexpr QChar kPairSep = QLatin1Char(';');

// Text that is not a number reads as 0 and so as off; "2" or "true" are off as well.
bool Flag(const QString &strText)
{
    return strText.toInt() == 1;
}

QString FlagText(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// Red sits in the lowest byte: 255 is red, 65280 green and 16711680 blue. ColorText() is the
// inverse; an alpha value is not stored.
QColor ColorFromInt(int nValue)
{
    return QColor(nValue & 0xFF, (nValue >> 8) & 0xFF, (nValue >> 16) & 0xFF);
}

QString ColorText(const QColor &clr)
{
    return QString::number(clr.red() + 256 * clr.green() + 65536 * clr.blue());
}

// Pictures are laid out in one of three ways; anything else reads as the
// first one rather than reaching the live board as an unknown mode.
int ModeOrZero(const QString &strText)
{
    const int nMode = strText.toInt();
    return (nMode >= 0 && nMode <= 2) ? nMode : 0;
}

// A stored head position, held to its 16-bit range.
int Position16(const QString &strText)
{
    // Read as 64 bits so that a number too big for an int is still clamped: 3000000000 gives
    // 65535, where toInt() would fail and give 0. A negative number or plain text gives 0.
    return int(std::clamp(strText.toLongLong(), 0LL, 65535LL));
}

// The text before and after the first ";" when there is one after at least
// one character.
bool SplitPair(const QString &strField, QString &strFirst, QString &strSecond)
{
    // "12;34" gives "12" and "34", and "12;" gives "12" and an empty second part. ";34" is
    // refused, with both outputs left as they were.
    const qsizetype nSep = strField.indexOf(kPairSep);
    if (nSep < 1)
        return false;
    strFirst = strField.left(nSep);
    strSecond = strField.mid(nSep + 1);
    return true;
}

QDate LastSundayOf(int nYear, int nMonth)
{
    const QDate last(nYear, nMonth, QDate(nYear, nMonth, 1).daysInMonth());
    // dayOfWeek() counts Monday as 1 and Sunday as 7, so the remainder is the number of days since
    // the last Sunday, and 0 on a Sunday. 31 October 2017 is a Tuesday: 2 days back is the 29th.
    return last.addDays(-(last.dayOfWeek() % 7));
}

} // namespace

CSettings *GetSettings()
{
    return g_pSettings;
}

void SetSettingsInstance(CSettings *pSettings)
{
    g_pSettings = pSettings;
}

// Sets defaults without touching the file; Load() is a separate call. Position slots start at
// kEmptyPosition, the mark of a slot that holds no preset.
CSettings::CSettings(const QString &strPath, const QLocale &fallbackLocale)
    : strFilePath(strPath)
    , m_fallbackLocale(fallbackLocale)
{
    for (QColor &clr : clrPresets)
        clr = QColor(255, 255, 255);
    for (QPoint &pt : ptPresets)
        pt = QPoint(kEmptyPosition, kEmptyPosition);
    SetDefaultSummerDates();
}

// Fills one start in March and one end in October per year, at index year minus kFirstSummerYear.
// The loop gives 29 October for 2017, so the fixed date has to be set after it or it would be
// overwritten.
void CSettings::SetDefaultSummerDates()
{
    for (int i = 0; i < kSummerYears; ++i) {
        const int nYear = kFirstSummerYear + i;
        dtSummerStart[i] = LastSundayOf(nYear, 3);
        dtSummerEnd[i] = LastSundayOf(nYear, 10);
    }
    // The units have carried this end date since they were first sold; the
    // device manager's table holds the same day, and the two must agree.
    dtSummerEnd[2017 - kFirstSummerYear] = QDate(2017, 10, 31);
}

// The numbers are language indexes as SetLanguage() takes them and as the "Language" line stores
// them, so they must keep their meaning. The country of the locale plays no part, and a language
// not listed here gets 0.
void CSettings::SetLanguageFromLocale(const QLocale &locale)
{
    int nIndex = 0;
    switch (locale.language()) {
    case QLocale::French:
        nIndex = 1;
        break;
    case QLocale::German:
        nIndex = 2;
        break;
    case QLocale::Dutch:
        nIndex = 3;
        break;
    case QLocale::Spanish:
        nIndex = 4;
        break;
    case QLocale::Italian:
        nIndex = 5;
        break;
    case QLocale::Chinese:
        nIndex = 8;
        break;
    case QLocale::Korean:
        nIndex = 10;
        break;
    case QLocale::Japanese:
        nIndex = 11;
        break;
    default:
        nIndex = 0;
        break;
    }
    SetLanguage(nIndex);
}

void CSettings::SetLiveShortCut(int nIndex, const QString &strName)
{
    const int nCode = KeyNames::KeyCodeOf(strName);
    // Code and name are kept in step: a name without a key code is dropped, so the slot ends up
    // with a negative code and an empty name, and the next Save() writes it empty.
    nLiveKey[nIndex] = nCode;
    strLiveKey[nIndex] = nCode < 0 ? QString() : strName;
}

// An empty text removes the password. Otherwise a new salt is drawn on every call, so setting the
// same password twice stores two different values.
void CSettings::SetLivePassword(const QString &strText)
{
    strLivePassword = strText.isEmpty() ? QString() : CPasswordDigest::MakeSalted(strText);
}

// With no password set this returns false even for an empty text, so HasLivePassword() has to tell
// an open board from a wrong entry. A value with the digest prefix is tested as a digest and not
// compared as text, so typing the stored value itself does not unlock the board.
bool CSettings::CheckLivePassword(const QString &strText) const
{
    if (CPasswordDigest::HasPrefix(strLivePassword))
        return CPasswordDigest::Check(strLivePassword, strText);
    // Only a value set by hand after Load can still be clear text: Load
    // turns every clear password into its digest.
    return !strLivePassword.isEmpty() && strLivePassword == strText;
}

bool CSettings::HasLivePassword() const
{
    return !strLivePassword.isEmpty();
}

// Sorts the stored value into none, digest or clear text. A digest made here from clear text is at
// first in memory; the file keeps the old line until the next Save().
void CSettings::ReadLivePassword(const QString &strValue)
{
    if (strValue.isEmpty()) {
        strLivePassword.clear();
    } else if (CPasswordDigest::HasPrefix(strValue)) {
        if (CPasswordDigest::IsWellFormed(strValue)) {
            strLivePassword = strValue;
        } else {
            // A damaged digest matches no text: keeping it would lock the
            // live board for good.
            qWarning("%s: the live board password is damaged and was removed", qPrintable(strFilePath));
            strLivePassword.clear();
        }
    } else {
        // A clear password of an older version: it still unlocks the board,
        // and from now on only its digest is kept.
        SetLivePassword(strValue);
    }
}

// Returns false when the file could not be read; the defaults then stay, apart from the language,
// which comes from the locale. Settings the file does not mention keep their values, and when a
// key appears twice the later line is applied last.
bool CSettings::Load()
{
    // The settings file is the user's to edit and may have been replaced by
    // anything: only a regular file of bounded size is read.
    QByteArray baText;
    if (!CCheckedFile::Read(strFilePath, CCheckedFile::kTextBytes, baText)) {
        SetLanguageFromLocale(m_fallbackLocale);
        return false;
    }
    // The same system encoding that Save() writes with; the two must stay alike or accented file
    // names would come back changed.
    QStringDecoder decoder(QStringConverter::System);
    const QString strText = decoder.decode(baText);
    bool bLanguageSet = false;
    const QStringList lines = strText.split(QLatin1Char('\n'));
    for (QString strLine : lines) {
        // Lines ending in CR LF, as an editor may leave them, would otherwise carry the CR into
        // the last field.
        if (strLine.endsWith(QLatin1Char('\r')))
            strLine.chop(1);
        // The line is cut at its first "=", so a value may contain more of them. A line without
        // one, or with nothing before it, is skipped.
        const qsizetype nEq = strLine.indexOf(QLatin1Char('='));
        if (nEq <= 0)
            continue;
        ReadLine(strLine.left(nEq), strLine.mid(nEq + 1), bLanguageSet);
    }
    // Also reached when the file has a "Language" line whose number is out of range, since
    // ReadLine() sets the flag just for an index it accepts.
    if (!bLanguageSet)
        SetLanguageFromLocale(m_fallbackLocale);
    return true;
}

// Applies one line. Lines with a fixed layout are taken when their field count matches exactly and
// are otherwise ignored as a whole, so no half-read group arises. An unknown key changes nothing
// and is gone from the file after the next Save(), because Text() writes its own list of keys.
void CSettings::ReadLine(const QString &strKey, const QString &strValue, bool &bLanguageSet)
{
    const QStringList f = strValue.split(kFieldSep);
    const qsizetype n = f.size();

    if (strKey == QLatin1String("ThemeColor")) {
        clrTheme = ColorFromInt(strValue.toInt());
    } else if (strKey == QLatin1String("Language")) {
        const int nLanguage = strValue.toInt();
        if (nLanguage >= 0 && nLanguage < kTradLanguageCount) {
            SetLanguage(nLanguage);
            bLanguageSet = true;
        }
    } else if (strKey == QLatin1String("NbUniverses")) {
        // A count of 0, a negative one or a huge one would reach the
        // universe allocation; such a file keeps the count it had.
        const int nCount = strValue.toInt();
        if (nCount >= 1 && nCount <= kMaxUniverses)
            nNbUniverses = nCount;
    } else if (strKey == QLatin1String("PTPrecision")) {
        // Held to 1 to 10: text that is not a number reads as 0 and becomes 1, and 50 becomes 10.
        nPTPrecision = qBound(1, strValue.toInt(), 10);
    } else if (strKey == QLatin1String("SPSStart")) {
        nSPSStart = strValue.toInt();
    } else if (strKey == QLatin1String("WChanAuto")) {
        bWChanAuto = Flag(strValue);
    } else if (strKey == QLatin1String("StayOnTop")) {
        bStayOnTop = Flag(strValue);
    } else if (strKey == QLatin1String("PlaySteps")) {
        bPlaySteps = Flag(strValue);
    } else if (strKey == QLatin1String("SaTriggers")) {
        bSaTriggers = Flag(strValue);
    } else if (strKey == QLatin1String("SelectNI")) {
        if (n == 2) {
            bSelectNIDevices = Flag(f[0]);
            bSelectNIServer = Flag(f[1]);
        }
    } else if (strKey == QLatin1String("LastShow")) {
        if (n == 2) {
            bLoadLastShow = Flag(f[0]);
            strLastShow = CSettingsText::Unescape(f[1]);
        }
    } else if (strKey == QLatin1String("LiveStart")) {
        if (n == 2) {
            nLiveStartMode = f[0].toInt();
            nLiveLastScene = f[1].toInt();
        }
    } else if (strKey == QLatin1String("2DView")) {
        if (n == 2) {
            bDrawColors2D = Flag(f[0]);
            n2DRefreshFactor = qBound(1, f[1].toInt(), 4);
        }
    } else if (strKey == QLatin1String("LiveBoard")) {
        if (n == 4) {
            bLiveOnTop = Flag(f[0]);
            bLiveAtStart = Flag(f[1]);
            bLiveLock = Flag(f[2]);
            // Unescaped first, because the digest test and the hashing must see the password as it
            // was before Escape().
            ReadLivePassword(CSettingsText::Unescape(f[3]));
        }
    } else if (strKey == QLatin1String("LiveOptions")) {
        if (n == 6) {
            bLiveColor = Flag(f[0]);
            bLiveBar = Flag(f[1]);
            bLiveDimmer = Flag(f[2]);
            bLiveSpeed = Flag(f[3]);
            bLiveButtonInfos = Flag(f[4]);
            nLiveButtonSize = ModeOrZero(f[5]);
        }
    } else if (strKey == QLatin1String("LiveShortCuts")) {
        // The names have no keys of their own, just their position, so a list of another length is
        // not applied at all.
        if (n == kLiveShortCuts) {
            for (int i = 0; i < kLiveShortCuts; ++i)
                SetLiveShortCut(i, CSettingsText::Unescape(f[i]));
        }
    } else if (strKey == QLatin1String("LiveBack")) {
        if (n == 6) {
            bSceneButtonPicture = Flag(f[0]);
            strSceneButtonPicture = CSettingsText::Unescape(f[1]);
            nSceneButtonPictureMode = ModeOrZero(f[2]);
            bProgramButtonPicture = Flag(f[3]);
            strProgramButtonPicture = CSettingsText::Unescape(f[4]);
            nProgramButtonPictureMode = ModeOrZero(f[5]);
        }
    } else if (strKey == QLatin1String("SceColumns")) {
        if (n == kSceColumns) {
            for (int i = 0; i < kSceColumns; ++i)
                bSceColumns[i] = Flag(f[i]);
        }
    } else if (strKey == QLatin1String("PrgColumns")) {
        if (n == kPrgColumns) {
            for (int i = 0; i < kPrgColumns; ++i)
                bPrgColumns[i] = Flag(f[i]);
        }
    } else if (strKey == QLatin1String("ClrPresets")) {
        // Unlike the fixed layouts, a list of presets may have another length: a short one sets
        // the first slots and leaves the others, and entries beyond kColorPresets are ignored.
        for (int i = 0; i < qMin<qsizetype>(n, kColorPresets); ++i)
            clrPresets[i] = ColorFromInt(f[i].toInt());
    } else if (strKey == QLatin1String("PosPresets")) {
        for (int i = 0; i < qMin<qsizetype>(n, kPosPresets); ++i) {
            QString strX;
            QString strY;
            // A head position is 16-bit; anything outside would overflow
            // where the preset bar draws it and move heads to a wrong place.
            if (SplitPair(f[i], strX, strY))
                ptPresets[i] = QPoint(Position16(strX), Position16(strY));
        }
    } else if (strKey == QLatin1String("SummerDates")) {
        // Entries belong to years by position, starting at kFirstSummerYear. One without a usable
        // ";" pair leaves that year's computed dates in place but still counts as its place.
        for (int i = 0; i < qMin<qsizetype>(n, kSummerYears); ++i) {
            QString strStart;
            QString strEnd;
            if (SplitPair(f[i], strStart, strEnd)) {
                dtSummerStart[i] = QDate::fromString(strStart, kDateFormat);
                dtSummerEnd[i] = QDate::fromString(strEnd, kDateFormat);
            }
        }
    }
}

// Field order and count must match what ReadLine() expects: "LiveBoard" is written with four
// fields and read when there are exactly four. A field added on one side alone would make the
// whole line be ignored at the next Load().
QString CSettings::Text() const
{
    QString strText;
    // Joins the fields of one setting, for example "SelectNI=1|0" and a line feed.
    auto line = [&strText](const char *pKey, const QStringList &fields) {
        strText += QLatin1String(pKey) + QLatin1Char('=') + fields.join(kFieldSep) + QLatin1Char('\n');
    };
    auto number = [](int n) { return QString::number(n); };

    QStringList keys;
    // Free text goes through Escape() because the fields are joined with "|" and lines end in a
    // line feed; ReadLine() splits first and unescapes each field afterwards.
    for (const QString &strKey : strLiveKey)
        keys << CSettingsText::Escape(strKey);
    QStringList sce;
    for (bool b : bSceColumns)
        sce << FlagText(b);
    QStringList prg;
    for (bool b : bPrgColumns)
        prg << FlagText(b);
    QStringList colors;
    for (const QColor &clr : clrPresets)
        colors << ColorText(clr);
    QStringList positions;
    for (const QPoint &pt : ptPresets)
        positions << number(pt.x()) + kPairSep + number(pt.y());
    QStringList summer;
    // Written with the same kDateFormat that ReadLine() parses, so 31 October 2017 stands as
    // "31.10.2017".
    for (int i = 0; i < kSummerYears; ++i)
        summer << dtSummerStart[i].toString(kDateFormat) + kPairSep + dtSummerEnd[i].toString(kDateFormat);

    line("ThemeColor", {ColorText(clrTheme)});
    line("Language", {number(GetLanguage())});
    line("NbUniverses", {number(nNbUniverses)});
    line("WChanAuto", {FlagText(bWChanAuto)});
    line("StayOnTop", {FlagText(bStayOnTop)});
    line("PlaySteps", {FlagText(bPlaySteps)});
    line("SaTriggers", {FlagText(bSaTriggers)});
    line("SelectNI", {FlagText(bSelectNIDevices), FlagText(bSelectNIServer)});
    line("LastShow", {FlagText(bLoadLastShow), CSettingsText::Escape(strLastShow)});
    line("LiveBoard",
         {FlagText(bLiveOnTop), FlagText(bLiveAtStart), FlagText(bLiveLock), CSettingsText::Escape(strLivePassword)});
    line("LiveOptions", {FlagText(bLiveColor), FlagText(bLiveBar), FlagText(bLiveDimmer), FlagText(bLiveSpeed),
                         FlagText(bLiveButtonInfos), number(nLiveButtonSize)});
    line("LiveStart", {number(nLiveStartMode), number(nLiveLastScene)});
    line("SPSStart", {number(nSPSStart)});
    line("LiveShortCuts", keys);
    line("LiveBack", {FlagText(bSceneButtonPicture), CSettingsText::Escape(strSceneButtonPicture),
                      number(nSceneButtonPictureMode), FlagText(bProgramButtonPicture),
                      CSettingsText::Escape(strProgramButtonPicture), number(nProgramButtonPictureMode)});
    line("SceColumns", sce);
    line("PrgColumns", prg);
    line("ClrPresets", colors);
    line("PosPresets", positions);
    line("PTPrecision", {number(nPTPrecision)});
    line("2DView", {FlagText(bDrawColors2D), number(n2DRefreshFactor)});
    line("SummerDates", summer);
    return strText;
}

// Writes the whole text anew in the system encoding. A failure is logged here in any case and
// returned as false; pError may be null and is left alone on success.
bool CSettings::Save(QString *pError) const
{
    QStringEncoder encoder(QStringConverter::System);
    const QByteArray baText = encoder.encode(Text());
    QString strError;
    // The callback reports success just when every byte was taken, so a short write, as on a full
    // disk, counts as a failed save.
    const bool bSaved = SaveFileChecked(
        strFilePath, [&baText](QIODevice *pDevice) { return pDevice->write(baText) == baText.size(); }, &strError);
    if (!bSaved)
        qWarning("The settings were not saved: %s", qPrintable(strError));
    if (!bSaved && pError)
        *pError = strError;
    return bSaved;
}
