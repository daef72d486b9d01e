#pragma once

#include <QString>

// Tabrino's numbered texts, read from the same tables as GlimDeck's (compiled
// into Tabrino under ":/Tabrino/Trad/"). The language follows the system's
// unless a test sets one; an empty or missing text falls back to English.
class CTabrinoTexts
{
public:
    // The numbers Tabrino uses; the table line of each text.
    static constexpr int kWrongPassword = 388;

    static QString Text(int n);
    // 0 English, 1 French, 2 German, 3 Dutch, 4 Spanish, 5 Italian,
    // 6 Brazilian, 7 Czech, 8 simplified Chinese, 9 traditional Chinese,
    // 10 Korean, 11 Japanese; -1 goes back to the system's language.
    static void SetLanguage(int nLanguage);
    static int Language();
    static constexpr int kLanguageCount = 12;
};
