#include <QCheckBox>

#include "app/devicepage.h"
#include "app/gdproject.h"
#include "app/generalpage.h"
#include "app/livepage.h"
#include "app/midipage.h"
#include "app/optionsdlg.h"
#include "widgets/iprompts.h"

void GDProject::OnOptions()
{
    // Another command waits in the event loop: a dialog opened from there
    // would be a question nobody answers.
    if (m_commands.IsRunning())
        return;
    // No frame goes out while the dialog is open; an Art-Net node found
    // meanwhile starts the output when it closes.
    const COutputDriver::CSuspension suspension(m_outputDriver);
    if (IsNetworkDeviceOpen()) {
        const CCommandState::CScope settle(m_commands, CCommandState::EKind::Interfaces);
        Pause(kNetworkSettleMs);
    }
    {
        COptionsDlg dialog(&m_deviceManager, &m_midiManager, m_pArtNet, this);
        if (Prompts()->Exec(dialog) == QDialog::Accepted) {
            // Pages applied with Apply before are applied again.
            dialog.GeneralPage()->ApplyPage();
            dialog.LivePage()->ApplyPage();
            dialog.DevicePage()->ApplyPage();
            dialog.MidiPage()->ApplyPage();
            // "Always on top" takes effect here only, never through Apply.
            const bool bOnTop = dialog.GeneralPage()->AlwaysOnTopBox()->isChecked();
            if (bOnTop != m_settings.bStayOnTop) {
                m_settings.bStayOnTop = bOnTop;
                setWindowFlag(Qt::WindowStaysOnTopHint, bOnTop);
                show();
            }
            // Written now: a failure at exit would lose them without a word.
            SaveSettings();
        }
    }
    if (!m_bStandAloneMode)
        ReselectCurrentRecord();
}
