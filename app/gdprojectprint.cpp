// The last commands of the File and Help menus: printing and exporting the
// patch, the manuals and the software update.

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextStream>
#include <QTimer>
#include <QUrl>
#include <QtDebug>

#include "app/appenvironment.h"
#include "app/desktopservices.h"
#include "app/downloadmanager.h"
#include "app/gdproject.h"
#include "app/patchpagelayout.h"
#include "app/updatemanifest.h"
#include "app/updatesignature.h"
#include "widgets/gdversion.h"
#include "widgets/iprompts.h"
#include "widgets/versiontext.h"
#include "model/file/savefilechecked.h"
#include "model/profile/profile.h"
#include "model/profile/programfolder.h"
#include "model/tradtable.h"

namespace {

constexpr int kManualCount = 10;
constexpr int kEnglish = 0;

// The installer offered beside each release and how it is started: a
// self-extracting shell script, so it needs no execute bit.
const char *const kInstallerPath = "/Update/dmx_zinto_setup.run";
const char *const kShell = "/bin/sh";

int ChannelCount(const CFixture &fixture)
{
    return fixture.pProfile ? fixture.pProfile->nChannelCount : 0;
}

// The manual's language folder; Chinese shares one.
QString ManualFolder(int nLanguage)
{
    switch (nLanguage) {
    case 1:
        return GDProject::tr("Fr/");
    case 2:
        return GDProject::tr("De/");
    case 3:
        return GDProject::tr("Du/");
    case 4:
        return GDProject::tr("Es/");
    case 5:
        return GDProject::tr("It/");
    case 6:
        return GDProject::tr("Br/");
    case 7:
        return GDProject::tr("Cz/");
    case 8:
    case 9:
        return GDProject::tr("Cn/");
    case 10:
        return GDProject::tr("Kr/");
    case 11:
        return GDProject::tr("Jp/");
    default:
        return GDProject::tr("En/");
    }
}

// Chinese, Korean and Japanese manuals carry the English title and a
// suffix; the other languages their translated title.
QString ManualFileNameIn(int nLanguage, int n)
{
    const int nText = (n >= 1 && n < kManualCount) ? kTextFirstManual + n : kTextFirstManual;
    QString strName;
    switch (nLanguage) {
    case 8:
    case 9:
        strName = GetTradStringIn(kEnglish, nText) + GDProject::tr(" cn");
        break;
    case 10:
        strName = GetTradStringIn(kEnglish, nText) + GDProject::tr(" kr");
        break;
    case 11:
        strName = GetTradStringIn(kEnglish, nText) + GDProject::tr(" jp");
        break;
    default:
        strName = GetTradStringIn(nLanguage, nText);
        break;
    }
    return strName + GDProject::tr(".pdf");
}

QString ManualPath(int nLanguage, int n)
{
    return CProgramFolder::Path() + QStringLiteral("/Manuals/") + ManualFolder(nLanguage) +
           ManualFileNameIn(nLanguage, n);
}

// The update key named in DeviceIo.ini, inside the program folder; empty
// when the setting is no plain relative path.
QString UpdateKeyPath(const CAppEnvironment &environment)
{
    return CProgramFolder::Resolve(environment.deviceIoConfig.UpdatePublicKey());
}

} // namespace

// ---------------------------------------------------------------- printing

void GDProject::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(GetTradString(kTextPrintPatch));
    if (Prompts()->Exec(dialog) == QDialog::Accepted)
        PrintPatch(&printer);
}

void GDProject::PrintPreview()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, this);
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, &GDProject::PrintPatch);
    Prompts()->Exec(dialog);
}

void GDProject::PrintPatch(QPrinter *printer)
{
    if (!printer)
        return;
    QPainter painter;
    if (!painter.begin(printer))
        return;
    // Every measure follows the printer's resolution: the preview and a PDF
    // run at 1200 dpi, where rows drawn for 600 dpi cut through the text.
    const int nDpi = printer->resolution();
    const QRect page = printer->pageLayout().paintRectPixels(nDpi);
    const QList<SPatchPage> pages = PatchPageLayout(page.width(), page.height(), int(m_show.fixtures.size()), nDpi);
    for (int nPage = 0; nPage < pages.size(); ++nPage) {
        if (nPage > 0)
            printer->newPage();
        PaintPatchPage(painter, pages[nPage], nDpi);
    }
    painter.end();
}

void GDProject::PaintPatchPage(QPainter &painter, const SPatchPage &layout, int nDpi)
{
    painter.save();
    painter.setPen(Qt::black);
    // Points, so the text grows with the device's resolution as the rows do.
    painter.setFont(QFont(QStringLiteral("Arial"), 12));
    const QList<CFixture *> &fixtures = m_show.fixtures;
    if (!layout.title.isNull()) {
        const QString strTitle =
            m_strCurrentFile.isEmpty() ? tr("PATCH") : tr("PATCH (%1)").arg(QFileInfo(m_strCurrentFile).fileName());
        painter.drawText(layout.title, Qt::AlignHCenter | Qt::AlignTop, strTitle);
    }
    PrintPatchHeader(painter, layout.header);
    for (int i = 0; i < layout.rows.size(); ++i) {
        const int nFixture = layout.nFirstFixture + i;
        if (nFixture >= 0 && nFixture < fixtures.size())
            PrintPatchRow(painter, layout.rows[i], *fixtures[nFixture], nDpi);
    }
    painter.restore();
}

namespace {

QRect Cell(const std::array<int, 6> &edges, int i, const QRect &r)
{
    return QRect(QPoint(edges[i], r.top()), QPoint(edges[i + 1], r.bottom()));
}

// Lines between the columns and the outline.
void DrawPatchGrid(QPainter &painter, const QRect &r, const std::array<int, 6> &edges)
{
    for (int i = 1; i <= 4; ++i)
        painter.drawLine(edges[i], r.top(), edges[i], r.bottom());
    painter.drawRect(r);
}

} // namespace

void GDProject::PrintPatchHeader(QPainter &painter, const QRect &r)
{
    const std::array<int, 6> edges = PatchColumnEdges(r);
    const QString texts[5] = {tr("#"), tr("Name"), tr("Address"), tr("Nb chan."), tr("Universe")};
    for (int i = 0; i < 5; ++i)
        painter.drawText(Cell(edges, i, r), Qt::AlignCenter, texts[i]);
    DrawPatchGrid(painter, r, edges);
}

void GDProject::PrintPatchRow(QPainter &painter, const QRect &r, const CFixture &fixture, int nDpi)
{
    const std::array<int, 6> edges = PatchColumnEdges(r);
    const int numbers[5] = {fixture.nId, 0, fixture.nAddress + 1, ChannelCount(fixture), fixture.nUniverse + 1};
    for (int i = 0; i < 5; ++i) {
        if (i != 1)
            painter.drawText(Cell(edges, i, r), Qt::AlignCenter, tr("%1").arg(numbers[i]));
    }
    // A matrix cell says which matrix it belongs to: its name alone repeats
    // in every cell of the matrix and in every matrix of the same profile.
    QString strName = fixture.strName;
    if (fixture.nMatrixId >= 0 && m_show.FindMatrix(fixture.nMatrixId))
        strName =
            tr("%1 (%2 #%3)").arg(fixture.strName, GetTradString(kTextMatrix), QString::number(fixture.nMatrixId));
    // The name starts a little way into its column.
    painter.drawText(QRect(QPoint(edges[1] + PatchDots(40, nDpi), r.top()), QPoint(edges[2], r.bottom())),
                     Qt::AlignLeft | Qt::AlignVCenter, strName);
    DrawPatchGrid(painter, r, edges);
}

// ---------------------------------------------------------------- patch export

void GDProject::SavePatch()
{
    const QString strProposal = CProgramFolder::Path() + QLatin1Char('/') +
                                tr("Projects/%1Patch.txt").arg(QFileInfo(m_strCurrentFile).completeBaseName());
    const QString strPath =
        Prompts()->SaveFileName(this, tr("Save Patch"), strProposal, tr("Text files (*.txt)"), QStringLiteral("txt"));
    if (strPath.isEmpty())
        return;

    QString strText = m_strCurrentFile.isEmpty() ? QStringLiteral("PATCH\n\n\n")
                                                 : tr("PATCH (%1)\n\n\n").arg(QFileInfo(m_strCurrentFile).fileName());
    strText += tr("Id - Name : Start address / Nb channels / DMX Universe :\n");
    strText += tr("------------------------------------------------------\n\n");
    for (const CFixture *pFixture : m_show.fixtures) {
        // One arg() call, so a "%2" in a name stays as typed.
        strText += tr("#%1 - %2 : %3 / %4 / %5\n")
                       .arg(QString::number(pFixture->nId), pFixture->strName, QString::number(pFixture->nAddress + 1),
                            QString::number(ChannelCount(*pFixture)), QString::number(pFixture->nUniverse + 1));
    }
    const QByteArray baBytes = strText.toUtf8();
    QString strError;
    const bool bWritten = SaveFileChecked(
        strPath, [&baBytes](QIODevice *pDevice) { return pDevice->write(baBytes) == baBytes.size(); }, &strError);
    if (!bWritten) {
        Prompts()->Message(this, QMessageBox::Warning, GetTradString(kTextError),
                           tr("The file %1 could not be written:\n%2").arg(QDir::toNativeSeparators(strPath), strError),
                           QMessageBox::Ok, QMessageBox::NoButton);
    }
}

// ---------------------------------------------------------------- manuals

void GDProject::OnManual1()
{
    OpenManual(0);
}
void GDProject::OnManual2()
{
    OpenManual(1);
}
void GDProject::OnManual3()
{
    OpenManual(2);
}
void GDProject::OnManual4()
{
    OpenManual(3);
}
void GDProject::OnManual5()
{
    OpenManual(4);
}
void GDProject::OnManual6()
{
    OpenManual(5);
}
void GDProject::OnManual7()
{
    OpenManual(6);
}
void GDProject::OnManual8()
{
    OpenManual(7);
}
void GDProject::OnManual9()
{
    OpenManual(8);
}
void GDProject::OnManual10()
{
    OpenManual(9);
}

QString GDProject::ManualFileName(int n) const
{
    return ManualFileNameIn(GetLanguage(), n);
}

void GDProject::OpenManual(int n)
{
    const int nLanguage = GetLanguage();
    QStringList candidates{ManualPath(nLanguage, n)};
    if (nLanguage != kEnglish)
        candidates.append(ManualPath(kEnglish, n));
    for (const QString &strPath : candidates) {
        if (QFileInfo(strPath).isFile()) {
            // Without a viewer the opener still starts and nothing shows:
            // say so, and name the file so the user can open it elsewhere.
            if (!m_environment.desktop.CanShow(QStringLiteral("application/pdf"))) {
                Prompts()->Message(this, QMessageBox::Warning, GetTradString(kTextError),
                                   GetTradString(kTextNoPdfViewer).arg(QDir::toNativeSeparators(strPath)),
                                   QMessageBox::Ok, QMessageBox::NoButton);
                return;
            }
            // An opener that does not start only writes a line nobody sees.
            if (!m_environment.desktop.OpenUrl(QUrl::fromLocalFile(strPath))) {
                Prompts()->Message(this, QMessageBox::Warning, GetTradString(kTextError),
                                   GetTradString(kTextManualNotOpened).arg(QDir::toNativeSeparators(strPath)),
                                   QMessageBox::Ok, QMessageBox::NoButton);
            }
            return;
        }
    }
    Prompts()->Message(this, QMessageBox::Information, QStringLiteral("Info"), QStringLiteral("There is no manual..."),
                       QMessageBox::Ok, QMessageBox::NoButton);
}

// ---------------------------------------------------------------- software update

CDownloadManager &GDProject::DownloadManager()
{
    if (!m_pDownloadManager) {
        m_pDownloadManager = new CDownloadManager(m_environment.clock, this);
        m_pDownloadManager->SetCaCertificates(m_environment.updateCaCertificates);
        m_pDownloadManager->SetProxy(m_environment.updateProxy);
    }
    return *m_pDownloadManager;
}

void GDProject::UpdateSoftware()
{
    const QString strHost = m_environment.deviceIoConfig.UpdateHost();
    if (strHost.isEmpty() || !IsUsableUpdateKey(UpdateKeyPath(m_environment))) {
        Prompts()->Message(this, QMessageBox::Warning, ProductName(),
                           tr("Software update is not configured (UpdateHost and UpdatePublicKey in DeviceIo.ini)."),
                           QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    if (!MaybeSave())
        return;
    CDownloadManager &manager = DownloadManager();
    manager.SetProgressParent(this);
    // Never translated: a translation must not choose where the installer
    // comes from.
    manager.SetTarget(QStringLiteral("https://") + strHost + QLatin1String(kInstallerPath));
    connect(&manager, &CDownloadManager::finished, this, &GDProject::InstallDownloaded, Qt::UniqueConnection);
    setEnabled(false);
    QTimer::singleShot(0, &manager, &CDownloadManager::execute);
}

void GDProject::InstallDownloaded()
{
    CDownloadManager &manager = DownloadManager();
    auto fail = [this](const QString &strText) {
        setEnabled(true);
        Prompts()->Message(this, QMessageBox::Warning, ProductName(), strText, QMessageBox::Ok, QMessageBox::NoButton);
    };
    if (manager.IsCanceled()) {
        // The user asked for it: nothing to say.
        setEnabled(true);
        return;
    }
    if (!manager.IsSuccess()) {
        fail(manager.errorString());
        return;
    }
    QString strWhy;
    const EUpdateCheck eCheck =
        CheckUpdate(manager.PartPath(), manager.Signature(), UpdateKeyPath(m_environment),
                    CUpdateManifest::ReleaseNumber(GD_VERSION_MAJOR, GD_VERSION_MINOR, GD_VERSION_PATCH), &strWhy);
    if (eCheck != EUpdateCheck::Verified) {
        manager.DiscardPart();
        qWarning().noquote() << "Update not verified:" << strWhy;
        // A server must not be able to hand out an older signed release.
        fail(eCheck == EUpdateCheck::NotNewer
                 ? GetTradString(kTextUpdateNotNewer)
                 : tr("The downloaded installer could not be verified; it was not started."));
        return;
    }
    const QString strInstaller = manager.KeepVerified();
    if (strInstaller.isEmpty() ||
        !m_environment.desktop.StartDetached(QLatin1String(kShell), {strInstaller}, CProgramFolder::Path())) {
        fail(tr("The installer could not be started: %1").arg(QDir::toNativeSeparators(strInstaller)));
        return;
    }
    // Usable again first: the close may be refused (a project changed
    // meanwhile, whose save the user cancels), and the window stays.
    setEnabled(true);
    close();
}
