// The two dialogs of the Help menu.
#include "app/gdproject.h"

#include "app/aboutdlg.h"
#include "app/appenvironment.h"
#include "app/shortcutsdlg.h"
#include "widgets/iprompts.h"

void GDProject::About()
{
    // The dialog lives on the stack, so nothing may keep a pointer to it after Exec returns.
    CAboutDlg dialog(m_deviceManager, m_environment.desktop, this);
    Prompts()->Exec(dialog);
}

void GDProject::OnShortCuts()
{
    // Exec's result is dropped: no step here depends on how the dialog closes.
    CShortCutsDlg dialog(this);
    Prompts()->Exec(dialog);
}
