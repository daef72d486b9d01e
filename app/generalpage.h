#pragma once

#include <QColor>
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;

// The options dialog's first page: edition and version, the language, the
// number of DMX universes, the colour theme, the start and display options
// and the refresh period of the 2-D view. Loaded from the settings when
// built, written back by ApplyPage; "Always on top" is only shown here, the
// main window stores it after OK.
class CGeneralPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxUniverseChoice = 32;
    static constexpr int kThemeCount = 3;
    static constexpr int kRefreshCount = 4;
    // Default, Medium, Dark.
    static QColor ThemeColor(int nIndex);

    explicit CGeneralPage(QWidget *pParent = nullptr);

    void ApplyPage();
    void RetranslateUi();

    QCheckBox *AlwaysOnTopBox() const { return m_pOnTop; }
    QCheckBox *LoadLastShowBox() const { return m_pLoadLast; }
    QCheckBox *PlayStepsBox() const { return m_pPlaySteps; }
    QComboBox *LanguageCombo() const { return m_pLanguage; }
    QComboBox *UniverseCombo() const { return m_pUniverses; }
    QRadioButton *ThemeButton(int nIndex) const { return m_apTheme[nIndex]; }
    QRadioButton *RefreshButton(int nIndex) const { return m_apRefresh[nIndex]; }
    QGroupBox *ThemeGroup() const { return m_pThemeGroup; }
    int FirstUniverseCount() const { return m_nFirstUniverses; }
    // "1 DMX Universe", "4 DMX Universes" in the current language.
    static QString UniverseText(int nCount);

private:
    void FillUniverseCombo();

    int m_nFirstUniverses = 4;
    // Offered alone when the show already uses more than the combo's range.
    bool m_bUniverseOverflow = false;
    QGroupBox *m_pVersionGroup = nullptr;
    QGroupBox *m_pLanguageGroup = nullptr;
    QGroupBox *m_pUniverseGroup = nullptr;
    QGroupBox *m_pThemeGroup = nullptr;
    QGroupBox *m_pOptionsGroup = nullptr;
    QGroupBox *m_pRefreshGroup = nullptr;
    QComboBox *m_pLanguage = nullptr;
    QComboBox *m_pUniverses = nullptr;
    QRadioButton *m_apTheme[kThemeCount] = {};
    QButtonGroup *m_pThemeButtons = nullptr;
    QCheckBox *m_pOnTop = nullptr;
    QCheckBox *m_pLoadLast = nullptr;
    QCheckBox *m_pPlaySteps = nullptr;
    QRadioButton *m_apRefresh[kRefreshCount] = {};
    QButtonGroup *m_pRefreshButtons = nullptr;
};
