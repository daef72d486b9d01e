#pragma once

#include <QString>
#include <QStringList>

// Numbered user-interface texts. Line n of the current language's table is
// text n; an empty or missing line falls back to the English table. Tables
// are loaded on demand and at most once each.
void SetTradFolder(const QString &strFolder);
void SetLanguage(int nIndex);
int GetLanguage();
QString GetTradString(int n);
// Text n of language nLanguage with the same English fallback, loading that
// table once; the current language stays as it is.
QString GetTradStringIn(int nLanguage, int n);
QString GetLanguageName(int n);
void LoadTradFile(const QString &strPath, QStringList &list);

// The resource folder the program loads its tables from.
inline constexpr const char *kTradResourceFolder = ":/GDProject/Resources/";
// Number of languages with a table of their own.
inline constexpr int kTradLanguageCount = 12;

// Texts the code names in more than one place or tests in a condition; a
// text set once in a plain setText(GetTradString(n)) keeps its number.

// Words shared by many windows: buttons, titles and column names.
inline constexpr int kTextName = 0;     // "Name"
inline constexpr int kTextNext = 2;     // "Next"
inline constexpr int kTextNew = 5;      // "New"
inline constexpr int kTextSave = 7;     // "Save"
inline constexpr int kTextClose = 9;    // "Close"
inline constexpr int kTextAdd = 38;     // "Add"
inline constexpr int kTextRemove = 42;  // "Remove"
inline constexpr int kTextPlay = 50;    // "Play"
inline constexpr int kTextDefault = 57; // "Default"
inline constexpr int kTextError = 69;   // "Error"
inline constexpr int kTextWarning = 70; // "Warning"
inline constexpr int kTextRename = 76;  // "Rename"
inline constexpr int kTextTime = 137;   // "Time"
inline constexpr int kTextApply = 160;  // "Apply"
inline constexpr int kTextOther = 231;  // "Other"
inline constexpr int kTextOk = 258;     // "Ok"
inline constexpr int kTextCancel = 259; // "Cancel"

// The main window's menus and panes.
inline constexpr int kTextFile = 19;      // "File"
inline constexpr int kTextHelp = 21;      // "Help"
inline constexpr int kTextScenes = 26;    // "Scenes"
inline constexpr int kTextChannels = 33;  // "Channels"
inline constexpr int kTextPresets = 35;   // "Presets"
inline constexpr int kTextTools = 157;    // "Tools"
inline constexpr int kTextPrograms = 271; // "Programs"

// Questions and messages.
inline constexpr int kTextCannotSave = 71;             // "Cannot save..."
inline constexpr int kTextNoSpaceForFixtures = 74;     // "Not enough space to insert all fixtures"
inline constexpr int kTextProjectModified = 79;        // "The project has been modified."
inline constexpr int kTextSaveChanges = 80;            // "Do you want to save your changes?"
inline constexpr int kTextProfileModified = 154;       // "The profile has been modified."
inline constexpr int kTextFirmwareUnplugWarning = 167; // "Warning, do not unplug the device while updating firmware !"
inline constexpr int kTextNotResponding = 276;         // "Not responding"
inline constexpr int kTextReconnectUpdatedDevice =
    310;                                          // "Reconnect the updated Device and restart the software to ..."
inline constexpr int kTextTooManyUniverses = 336; // "The curent show is using more DMX universes than the soft..."
inline constexpr int kTextRestartToApply = 337;   // "You must restart the software to apply the new configurat..."
inline constexpr int kTextShortcutUsed = 347;     // "Shortcut(s) already used"
inline constexpr int kTextCannotConnectInterface = 381; // "Cannot connect to the Network Interface"

// Scenes, steps and their tables.
inline constexpr int kTextLoops = 1;         // "Loops"
inline constexpr int kTextHoldTime = 3;      // "Hold time"
inline constexpr int kTextFadeTime = 4;      // "Fade time"
inline constexpr int kTextTotal = 128;       // "Total"
inline constexpr int kTextAlwaysLoop = 186;  // "Always loop"
inline constexpr int kTextMergeScenes = 371; // "Merge scenes"

// Fixtures, profiles, presets and matrices.
inline constexpr int kTextColor = 31;          // "Color"
inline constexpr int kTextProfile = 59;        // "Profile"
inline constexpr int kTextAddProfiles = 60;    // "Add profile(s)"
inline constexpr int kTextPatch = 61;          // "Patch"
inline constexpr int kTextAutomaticWhite = 62; // "Automatic White channel"
inline constexpr int kTextMatrix = 75;         // "Matrix"
inline constexpr int kTextAssignation = 93;    // "Assignation"
inline constexpr int kTextManufacturer = 96;   // "Manufacturer"
inline constexpr int kTextHalfColor = 100;     // "Half color"
inline constexpr int kTextHalfColorAuto = 101; // "Half color auto"
inline constexpr int kTextColors = 112;        // "Colors"
inline constexpr int kTextLiveColor = 243;     // "Live color"

// Effects.
inline constexpr int kTextSpeed = 110;         // "Speed"
inline constexpr int kTextPhasing = 127;       // "Phasing"
inline constexpr int kTextPrecision = 188;     // "Precision"
inline constexpr int kTextEnterYourText = 230; // "Enter your text here"
inline constexpr int kTextIntensity = 284;     // "Intensity"
inline constexpr int kTextSaturation = 285;    // "Saturation"
inline constexpr int kTextGenerate = 367;      // "Generate"

// The options pages and the devices.
inline constexpr int kTextLanguage = 22;              // "Language"
inline constexpr int kTextTheme = 30;                 // "Theme"
inline constexpr int kTextDmxUniverse = 68;           // "DMX Universe"
inline constexpr int kTextOptions = 145;              // "Options"
inline constexpr int kTextProperties = 148;           // "Properties"
inline constexpr int kTextImage = 150;                // "Image"
inline constexpr int kTextExitLiveBoard = 161;        // "Exit Live Board"
inline constexpr int kTextStartWithLastProject = 162; // "Start with last project"
inline constexpr int kTextLaunchLiveBoard = 163;      // "Launch Live Board when starting"
inline constexpr int kTextLockLiveBoard = 164;        // "Lock Live Board"
inline constexpr int kTextPassword = 165;             // "Password"
inline constexpr int kTextStarting = 166;             // "Starting"
inline constexpr int kTextAlwaysOnTop = 172;          // "Always on top"
// "How to install software and drivers", the first of the manuals' titles.
inline constexpr int kTextFirstManual = 173;
inline constexpr int kTextNoConnectedDevice = 184;       // "NO CONNECTED DEVICE"
inline constexpr int kTextDisplay = 185;                 // "Display"
inline constexpr int kTextCtrlExitToQuit = 187;          // "'CTRL + Exit' to force to quit"
inline constexpr int kTextDevice = 192;                  // "Device"
inline constexpr int kTextButtons = 193;                 // "Buttons"
inline constexpr int kTextSummerWinterTime = 209;        // "Summer time (+1h March) / Winter time (-1h October)"
inline constexpr int kTextVersion = 242;                 // "Version"
inline constexpr int kTextFirmware = 247;                // "Firmware"
inline constexpr int kTextUpdateFirmware = 248;          // "Update Firmware"
inline constexpr int kTextPrintPatch = 266;              // "Print the patch"
inline constexpr int kTextRefresh2dViewEvery = 269;      // "Refresh 2D View every"
inline constexpr int kTextApplySaTriggers = 329;         // "Apply SA triggers in Live Board"
inline constexpr int kTextStartPhoneServer = 333;        // "Start Smartphones server"
inline constexpr int kTextStopPhoneServer = 334;         // "Stop Smartphones server"
inline constexpr int kTextDisplayInfosOnButtons = 338;   // "Display infos on buttons"
inline constexpr int kTextDisplaySteps = 366;            // "Display Steps while playing"
inline constexpr int kTextRefreshArtNetNodes = 368;      // "Refresh Art-Net Nodes"
inline constexpr int kTextDmxOutput = 369;               // "DMX Output"
inline constexpr int kTextSelectNetworkInterface = 380;  // "Select Network Interface"
inline constexpr int kTextSelectInterfaceManually = 383; // "Select manually a Network Interface"
inline constexpr int kTextDeviceLine = 384;              // "Device #%1 : %2"
inline constexpr int kTextAbout = 385;                   // "About %1"

// Shortcuts and MIDI.
inline constexpr int kTextKey = 301;            // "Key"
inline constexpr int kTextShortcut = 312;       // "Shortcut"
inline constexpr int kTextSelectShortcut = 313; // "Select shortcut"
inline constexpr int kTextMidi = 314;           // "Midi"
inline constexpr int kTextShortcuts = 348;      // "Shortcuts"

// Art-Net beside other programs on one computer.
// "Art-Net could not open UDP port %1 on %2: %3" (port, address, the system's reason).
inline constexpr int kTextArtNetOpenFailed = 386;
// "Another Art-Net program uses UDP port %1 on this computer. ..." (port).
inline constexpr int kTextArtNetPortHeld = 387;
// Tabrino's settings page: the feedback of a wrong lock text. Tabrino reads
// the same tables (it links no model code: remote/tabrinotexts.h repeats the
// number, and its test holds the two equal).
inline constexpr int kTextWrongPassword = 388;
// First use: the live board's window buttons and universe counts.
inline constexpr int kTextMinimize = 389;
inline constexpr int kTextRestoreDown = 390;
inline constexpr int kTextMaximize = 391;
inline constexpr int kTextUniverseCountOne = 392;
inline constexpr int kTextUniverseCountMany = 393;
// Hardening of the window layer: hand-over, downloads, updates.
inline constexpr int kTextProjectNotOpened = 394;
inline constexpr int kTextDownloadStalled = 395;
inline constexpr int kTextUpdateNotNewer = 396;
// The start: no private folder for the one-instance check.
inline constexpr int kTextInstanceUnguarded = 397;
// Art-Net on any IPv4 network, and a port held on every address without sharing.
// "Art-Net works on any IPv4 network; 2.x.x.x and 10.x.x.x ... are its usual ones. ..."
inline constexpr int kTextArtNetAnyNetwork = 398;
// "Another program holds UDP port %1 on every address of this computer without sharing it, ..." (port).
inline constexpr int kTextArtNetPortExclusive = 399;
// The add-fixtures dialog closed with a patch not applied: "... Apply them?"
inline constexpr int kTextPatchNotApplied = 400;
// "The manual %1 could not be opened: a PDF viewer is needed to read it." (file path).
inline constexpr int kTextManualNotOpened = 401;
// The update's signature did not all come within 35 s of its request (host).
inline constexpr int kTextSignatureTooSlow = 402;
// A save name given its kind's suffix names a file that exists:
// "%1 already exists. Do you want to replace it?" (file path).
inline constexpr int kTextReplaceFile = 470;
// The matrix editor, while fixtures of the matrix go past its start universe:
// "The matrix does not fit in universe %1: %2 of its fixtures go on in the next universes." (universe, count).
inline constexpr int kTextMatrixPastUniverse = 471;
// The stand-alone window when no stand-alone interface is listed: what is
// missing (no DeviceKey; no interface; interfaces without stand-alone
// memory) and what to do, then what becomes of the scenes prepared offline.
inline constexpr int kTextSaNoDeviceKey = 472;
inline constexpr int kTextSaNoInterface = 473;
inline constexpr int kTextSaNoMemoryInterface = 474;
inline constexpr int kTextSaPreparedKept = 475;
// Help with no program that shows PDF files: "... %1" (the manual's path).
inline constexpr int kTextNoPdfViewer = 476;
// Art-Net on a computer without a network address of its own (loopback
// only): no address to choose, and what would give one.
inline constexpr int kTextArtNetNoAddress = 477;
// Another program holds the Art-Net port on every address and there is no
// address of our own to choose: "... %1 ..." (port).
inline constexpr int kTextArtNetPortHeldNoAddress = 478;
// A save into a folder that refuses new files: "%1 ... %2 ..." (file, folder).
inline constexpr int kTextFolderReadOnly = 479;
// The scenes' and programs' own fade, named apart from a step's "Fade time".
inline constexpr int kTextCrossFadeTime = 500; // "Cross fade time"
