/*
 * Lets the user pick a function key for a group and mark existing groups for deletion. Each group
 * in use has a button, and hiding that button is the mark, set by a press on it or by its key.
 * Nothing in the show changes until OnOk, which deletes the marked groups and then stores the new
 * one, so a cancel leaves the groups as they were.
 */
#include "views/groupshortcutdlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/imainwindow.h"
#include "model/keynames.h"
#include "model/show/group.h"
#include "model/show/show.h"
#include "model/tradtable.h"

namespace {

constexpr int kFunctionKeys = 12;

QHBoxLayout *BoxLayout(QGroupBox *pBox)
{
    auto *pLayout = new QHBoxLayout(pBox);
    pLayout->setContentsMargins(6, 2, 6, 6);
    return pLayout;
}

} // namespace

CGroupShortCutDlg::CGroupShortCutDlg(QWidget *pParent)
    : QDialog(pParent, Qt::Tool)
{
    setWindowTitle(GetTradString(kTextShortcuts));
    setAutoFillBackground(true);
    if (IMainWindow *pMain = GetMainWindow())
        setPalette(pMain->ThemePalette());

    auto *pKeyBox = new QGroupBox(GetTradString(kTextShortcut), this);
    auto *pKeyLayout = BoxLayout(pKeyBox);
    pKeyLayout->addWidget(new QLabel(GetTradString(kTextSelectShortcut) + QStringLiteral(" :"), pKeyBox));
    m_pCombo = new QComboBox(pKeyBox);
    // The blank entry takes index 0, so index and key number agree: index 3 is F3.
    m_pCombo->addItem(QString());
    for (int i = 1; i <= kFunctionKeys; ++i)
        m_pCombo->addItem(QStringLiteral("F%1").arg(i));
    m_pCombo->setCurrentIndex(0);
    pKeyLayout->addWidget(m_pCombo);

    auto *pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(4, 4, 4, 4);
    pLayout->addWidget(pKeyBox);

    const CShow *pShow = GetShow();
    if (pShow && !pShow->groups.isEmpty()) {
        auto *pUsedBox = new QGroupBox(
            GetTradString(kTextShortcutUsed) + QStringLiteral(" (") + GetTradString(365) + QStringLiteral(")"), this);
        auto *pUsedLayout = BoxLayout(pUsedBox);
        for (const CGroup *pGroup : pShow->groups) {
            if (!pGroup)
                continue;
            auto *pButton = new QPushButton(pGroup->strKey, pUsedBox);
            // Keys choose the group; a focused button would take Space.
            pButton->setFocusPolicy(Qt::NoFocus);
            connect(pButton, &QPushButton::pressed, this, &CGroupShortCutDlg::OnFxButton);
            pUsedLayout->addWidget(pButton);
            m_buttons.append(pButton);
        }
        pLayout->addWidget(pUsedBox);
    }

    auto *pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(pButtons, &QDialogButtonBox::accepted, this, &CGroupShortCutDlg::OnOk);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    pLayout->addStretch();
    pLayout->addWidget(pButtons);
    // The extra 40 pixels make room for the row of used keys.
    setFixedSize(360, m_buttons.isEmpty() ? 90 : 130);
}

void CGroupShortCutDlg::OnFxButton()
{
    if (auto *pButton = qobject_cast<QPushButton *>(sender()))
        pButton->hide();
}

void CGroupShortCutDlg::keyPressEvent(QKeyEvent *pEvent)
{
    const QString strName = KeyNames::KeyNameOf(pEvent->key());
    // The match ignores case. A key that isn't in the list gives -1, which leaves the combo box
    // without a choice.
    m_pCombo->setCurrentIndex(m_pCombo->findText(strName, Qt::MatchFixedString));
    // Choosing a key already in use also marks its present group: with F5 taken, pressing F5
    // selects it and hides its button.
    for (QPushButton *pButton : std::as_const(m_buttons)) {
        if (pButton->text() == strName) {
            pButton->hide();
            break;
        }
    }
    // The base class isn't called, so Escape or Enter arriving here doesn't close the dialog.
    pEvent->accept();
}

void CGroupShortCutDlg::OnOk()
{
    if (CShow *pShow = GetShow()) {
        // Deletion must precede StoreGroup: groups are deleted by key, so the reverse order could
        // remove the group just stored under a reused key. isHidden() reads the button's own
        // state, whether or not its parents are on screen.
        for (const QPushButton *pButton : std::as_const(m_buttons)) {
            if (pButton->isHidden())
                pShow->DeleteGroup(pButton->text());
        }
        pShow->StoreGroup(m_pCombo->currentText());
    }
    if (IMainWindow *pMain = GetMainWindow())
        pMain->SetModified();
    accept();
}
