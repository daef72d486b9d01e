// The File commands of the main window, the save question and the hand-over
// of a project path from a second program start.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include "app/gdproject.h"
#include "widgets/panes/istandalonewnd.h"
#include "widgets/iprompts.h"
#include "widgets/versiontext.h"
#include "model/file/projectopen.h"
#include "model/file/savefilechecked.h"
#include "model/profile/programfolder.h"
#include "model/tradtable.h"

namespace {

constexpr char kCurrentSuffix[] = "vx2";

QString ProjectsFolder()
{
    return CProgramFolder::Path() + QStringLiteral("/Projects");
}

// Older projects (".gds", ".vx1") are saved beside themselves in the current
// form; a name without suffix gets one.
QString SavePathFor(const QString &strCurrent)
{
    const QString strSuffix = QFileInfo(strCurrent).suffix();
    if (strSuffix.compare(QLatin1String(kCurrentSuffix), Qt::CaseInsensitive) == 0)
        return strCurrent;
    QString strPath = strCurrent;
    strPath.chop(strSuffix.size());
    if (!strPath.endsWith(QLatin1Char('.')))
        strPath += QLatin1Char('.');
    return strPath + QLatin1String(kCurrentSuffix);
}

} // namespace

bool GDProject::CanReplaceShow() const
{
    // Every one of these has a window or a loop holding pointers into the
    // show, which the load would free under it.
    if (m_bLiveMode || m_show.IsPlaying() || m_show.IsEffectEditorOpen() || m_effectEditor.Get())
        return false;
    if (m_bShowHalted || m_commands.IsRunning() || m_sceneKeyDlg.Get())
        return false;
    // A tick that waits for an interface's answer is in the middle of the
    // show's output: the next tick start hands over instead.
    if (m_outputDriver.IsSendingDevices())
        return false;
    if (!CanLeaveStandAlone())
        return false;
    return !QApplication::activeModalWidget() && !QApplication::activePopupWidget();
}

bool GDProject::CanLeaveStandAlone() const
{
    IScrollSaWnd *pScroll = m_standAloneWnd.Get();
    IStandAloneWnd *pStandAlone = pScroll ? pScroll->StandAloneWnd() : nullptr;
    return !pStandAlone || !pStandAlone->IsWriting();
}

bool GDProject::MaybeSave()
{
    if (!m_bModified)
        return true;
    const QMessageBox::StandardButton eAnswer =
        Prompts()->Message(this, QMessageBox::Warning, ProductName(),
                           tr("%1 %2").arg(GetTradString(kTextProjectModified), GetTradString(kTextSaveChanges)),
                           QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::NoButton);
    if (eAnswer == QMessageBox::Save)
        return Save(); // a save that did not happen must not lose the changes
    return eAnswer == QMessageBox::Discard;
}

void GDProject::New()
{
    if (m_bLiveMode || m_bStandAloneMode || !CanReplaceShow() || !MaybeSave())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SetOutputMode(0);
    m_bArtNetFailed = false;
    m_show.NewShow();
    QApplication::restoreOverrideCursor();
    SetCurrentFile(QString());
}

void GDProject::Open()
{
    if (m_bLiveMode || m_bStandAloneMode || !CanReplaceShow())
        return;
    const QString strPath =
        Prompts()->OpenFileName(this, tr("Open project"), ProjectsFolder(), tr("Projects (*.vx1 *.vx2 *.gds)"));
    if (strPath.isEmpty())
        return;
    if (GDProject *pOpen = FindMainWindow(strPath)) {
        pOpen->show();
        pOpen->raise();
        pOpen->activateWindow();
        return;
    }
    if (MaybeSave())
        OpenProject(strPath);
}

GDProject *GDProject::FindMainWindow(const QString &strPath)
{
    const QString strCanonical = QFileInfo(strPath).canonicalFilePath();
    if (strCanonical.isEmpty())
        return nullptr;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *pWidget : windows) {
        auto *pMain = qobject_cast<GDProject *>(pWidget);
        if (pMain && pMain->m_strCurrentFile == strCanonical)
            return pMain;
    }
    return nullptr;
}

bool GDProject::Save()
{
    if (m_bUntitled)
        return SaveAs();
    return SaveProject(SavePathFor(m_strCurrentFile));
}

bool GDProject::SaveAs()
{
    const QString strName = m_bUntitled ? QStringLiteral("Project") : QFileInfo(m_strCurrentFile).completeBaseName();
    const QString strProposal = ProjectsFolder() + QStringLiteral("/%1.vx2").arg(strName);
    const QString strPath =
        Prompts()->SaveFileName(this, tr("Save project"), strProposal, tr("Projects (*.vx2)"), QStringLiteral("vx2"));
    if (strPath.isEmpty())
        return false;
    return SaveProject(strPath);
}

bool GDProject::SaveProject(const QString &strPath)
{
    bool bSaved = false;
    QString strError;
    {
        const CCommandState::CScope command(m_commands, CCommandState::EKind::Show);
        const bool bHadSplash = m_pSplash != nullptr;
        ShowSplashMessage(tr("Saving project '%1'...").arg(CurrentFileName(strPath)));
        bSaved = SaveFileChecked(
            strPath, [this](QIODevice *pDevice) { return m_show.Save(*pDevice); }, &strError);
        if (!bHadSplash)
            CloseSplash();
    }
    if (!bSaved) {
        // The old file is as it was and the project stays modified. A
        // folder that refuses new files is what the user must change: the
        // text names it.
        if (IsSaveFolderReadOnly(strPath)) {
            strError = GetTradString(kTextFolderReadOnly)
                           .arg(QDir::toNativeSeparators(strPath),
                                QDir::toNativeSeparators(QFileInfo(strPath).absolutePath()));
        }
        Prompts()->Message(
            this, QMessageBox::Warning, GetTradString(kTextError),
            tr("The project could not be saved to %1:\n%2").arg(QDir::toNativeSeparators(strPath), strError),
            QMessageBox::Ok, QMessageBox::NoButton);
        return false;
    }
    SetCurrentFile(strPath);
    return true;
}

void GDProject::handleMessage(const QString &message)
{
    if (message.isEmpty())
        return;
    const QFileInfo info(message);
    if (!info.isFile()) {
        // The later start has ended already; this window is the only place
        // left to say that the user's project did not come, and why.
        const CCheckedFile::ERefusal eWhy =
            info.exists() ? CCheckedFile::ERefusal::NotRegular : CCheckedFile::ERefusal::Missing;
        Prompts()->Message(this, QMessageBox::Warning, ProductName(),
                           GetTradString(kTextProjectNotOpened).arg(QDir::toNativeSeparators(message)) +
                               QLatin1Char('\n') + ProjectRefusalText(message, eWhy),
                           QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    if (!CanReplaceShow()) {
        // The tick hands it over again once nothing holds the show; the
        // latest path wins.
        m_strPendingHandOver = message;
        return;
    }
    const CCommandState::CScope command(m_commands, CCommandState::EKind::Show);
    if (MaybeSave())
        RunHandOver(message);
}

void GDProject::RunHandOver(const QString &strPath)
{
    if (m_bStandAloneMode) {
        // The load clears the show first and may run events or ask the
        // universe question meanwhile: the stand-alone window must neither
        // paint nor take input while its scenes are gone.
        IScrollSaWnd *pScroll = StandAloneWnd();
        QPointer<QWidget> pWidget = pScroll ? pScroll->Widget() : nullptr;
        if (pWidget) {
            pWidget->setUpdatesEnabled(false);
            pWidget->setEnabled(false);
        }
        OpenProject(strPath);
        if (IScrollSaWnd *pAfter = StandAloneWnd()) {
            if (IStandAloneWnd *pStandAlone = pAfter->StandAloneWnd())
                pStandAlone->ReloadShow();
        }
        if (pWidget) {
            pWidget->setEnabled(true);
            pWidget->setUpdatesEnabled(true);
        }
    } else {
        OpenProject(strPath);
    }
    if (isVisible()) {
        raise();
        activateWindow();
    }
}
