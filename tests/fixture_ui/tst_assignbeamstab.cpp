#include <QtTest>

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <memory>

#include "fixture_ui/channelslist.h"
#include "fixture_ui/profilechannelctrl.h"
#include "fixture_ui/profilechannelswnd.h"
#include "fixture_ui/profiletab.h"
#include "model/profile/profile.h"
#include "patchtabrig.h"
#include "views/assignbeamdlg.h"

// The Profile tab's "Assignation" button: the beam grid runs on the
// edited profile with the preview's cells as its beams; OK keeps what was
// clicked, Cancel puts every list back as it was before the run.

namespace {

// Beam lists of the edited profile's current mode, "" for every beam.
QStringList BeamLists()
{
    QStringList lists;
    for (const CProfileChannel *pChannel : g_pEditProfile->modes[g_pEditProfile->nCurrentMode]) {
        QStringList beams;
        for (char cBeam : pChannel->baBeams)
            beams << QString::number(static_cast<unsigned char>(cBeam));
        lists << beams.join(QLatin1Char(','));
    }
    return lists;
}

// (channel, column) clicks in the grid of the running dialog.
using Clicks = QList<QPoint>;

} // namespace

class TestAssignBeamsTab : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void assignButton_data();
    void assignButton();
    void acceptedListsAreAnalysed();
    void nothingToAssignWithoutAProfile();

private:
    // n "RGB" groups from the palette: Red, Green, Blue on beams 0 .. n - 1.
    void AddRgbGroups(int nCount);
    // Answers the grid's run: clicks these cells, then OK or Cancel.
    void AnswerGrid(const Clicks &clicks, bool bAccept, int *pBeamCount = nullptr);

    std::unique_ptr<CPatchTabRig> m_pRig;
    CProfileTab *m_pTab = nullptr;
};

void TestAssignBeamsTab::init()
{
    m_pRig = std::make_unique<CPatchTabRig>(1);
    m_pRig->Open();
    m_pTab = m_pRig->pDlg->ProfileTab();
    m_pRig->pDlg->Tabs()->setCurrentIndex(1);
}

void TestAssignBeamsTab::cleanup()
{
    QCOMPARE(m_pRig->prompts.UnusedAnswers(), 0);
    m_pTab = nullptr;
    m_pRig.reset();
}

void TestAssignBeamsTab::AddRgbGroups(int nCount)
{
    CChannelsList *pPalette = m_pTab->Palette();
    const QList<QListWidgetItem *> items = pPalette->findItems(QStringLiteral("RGB"), Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    pPalette->setCurrentItem(items.first());
    m_pTab->OnChannelChanged(items.first());
    m_pTab->ChannelCount()->setValue(nCount);
    m_pTab->Add();
}

void TestAssignBeamsTab::AnswerGrid(const Clicks &clicks, bool bAccept, int *pBeamCount)
{
    m_pRig->prompts.AnswerExec(QStringLiteral("Assignation"), [=](QDialog &dialog) {
        auto *pDlg = qobject_cast<CAssignBeamDlg *>(&dialog);
        if (!pDlg)
            return int(QDialog::Rejected);
        CAssignBeamWnd *pGrid = pDlg->Grid();
        if (pBeamCount)
            *pBeamCount = pGrid->BeamCount();
        for (const QPoint &click : clicks)
            QTest::mouseClick(pGrid, Qt::LeftButton, Qt::NoModifier, pGrid->CellRect(click.x(), click.y()).center());
        return int(bAccept ? QDialog::Accepted : QDialog::Rejected);
    });
}

void TestAssignBeamsTab::assignButton_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QStringList>("lists");
    QTest::addColumn<QStringList>("cards");

    // Red 1 to "All", beam 3 added to Red 2, beam 0 added to Blue 2 (whose
    // entry 6, past the four cells, the grid drops).
    QTest::newRow("OK keeps the clicks") << true << QStringList{"", "0", "0", "1,3", "1", "1,0"}
                                         << QStringList{" All", " 1", " 1", " 2,4", " 2", " 2,1"};
    QTest::newRow("Cancel restores every list")
        << false << QStringList{"0", "0", "0", "1", "1", "1,6"} << QStringList{" 1", " 1", " 1", " 2", " 2", " 2,7"};
}

void TestAssignBeamsTab::assignButton()
{
    QFETCH(bool, accept);
    QFETCH(QStringList, lists);
    QFETCH(QStringList, cards);

    AddRgbGroups(2);
    QVERIFY(m_pTab->AssignButton()->isEnabled());
    QCOMPARE(BeamLists(), QStringList({"0", "0", "0", "1", "1", "1"}));
    // The user wants four cells; one list reaches past them.
    m_pTab->BeamNumber()->setCurrentIndex(3);
    g_pEditProfile->modes[0][5]->baBeams = QByteArray("\x01\x06", 2);

    int nBeamCount = 0;
    AnswerGrid({{0, 0}, {3, 4}, {5, 1}}, accept, &nBeamCount);
    m_pTab->AssignButton()->click();
    // The grid's beams are the preview's cells, stored before it ran.
    QCOMPARE(nBeamCount, 4);
    QCOMPARE(g_pEditProfile->beams.size(), 4);
    QCOMPARE(BeamLists(), lists);
    QStringList shown;
    for (const CProfileChannelCtrl *pCard : m_pTab->ChannelsWnd()->Cards())
        shown << pCard->BeamCtrl()->Text();
    QCOMPARE(shown, cards);
}

void TestAssignBeamsTab::acceptedListsAreAnalysed()
{
    AddRgbGroups(2);
    // The second triple serves every beam: one colour group per beam and
    // one master group once accepted.
    AnswerGrid({{3, 0}, {4, 0}, {5, 0}}, true);
    m_pTab->AssignButton()->click();
    QCOMPARE(BeamLists(), QStringList({"0", "0", "0", "", "", ""}));
    QCOMPARE(g_pEditProfile->nBeamColorGroups, 1);
    QCOMPARE(g_pEditProfile->nMasterColorGroups, 1);
    QCOMPARE(g_pEditProfile->masterRed.value(0), g_pEditProfile->modes[0][3]);
}

void TestAssignBeamsTab::nothingToAssignWithoutAProfile()
{
    QCOMPARE(g_pEditProfile, nullptr);
    QVERIFY(!m_pTab->AssignButton()->isEnabled());
    // No question is asked (an unanswered one would fail here).
    m_pTab->OnAssignBeams();
    QVERIFY(m_pRig->prompts.Questions().isEmpty());
}

QTEST_MAIN(TestAssignBeamsTab)
#include "tst_assignbeamstab.moc"
