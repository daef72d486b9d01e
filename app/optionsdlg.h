#pragma once

#include <QDialog>

class CArtNetManager;
class CArtNetPage;
class CDeviceManager;
class CDevicePage;
class CGeneralPage;
class CLivePage;
class CMidiManager;
class CMidiPage;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;

// The program's settings dialog: an icon list on the left picks one of five
// pages (General, Live Board, Device, Midi, Art-Net) in the stack on the
// right. Apply applies the page shown; the main window applies the pages
// itself after OK. The managers are borrowed and handed on to the pages.
class COptionsDlg : public QDialog
{
    Q_OBJECT

public:
    enum EPage
    {
        PageGeneral,
        PageLive,
        PageDevice,
        PageMidi,
        PageArtNet,
        kPageCount
    };

    // pArtNet is null while the main window has not made its Art-Net manager.
    COptionsDlg(CDeviceManager *pDeviceManager, CMidiManager *pMidiManager, CArtNetManager *pArtNet,
                QWidget *pParent = nullptr);

    void RetranslateUi();

    CGeneralPage *GeneralPage() const { return m_pGeneralPage; }
    CLivePage *LivePage() const { return m_pLivePage; }
    CDevicePage *DevicePage() const { return m_pDevicePage; }
    CMidiPage *MidiPage() const { return m_pMidiPage; }
    CArtNetPage *ArtNetPage() const { return m_pArtNetPage; }
    QListWidget *PageList() const { return m_pPageList; }
    QStackedWidget *PageStack() const { return m_pPageStack; }
    QPushButton *ApplyButton() const { return m_pApplyButton; }
    int CurrentPage() const { return m_nCurrentPage; }

public slots:
    void changePage(QListWidgetItem *pCurrent, QListWidgetItem *pPrevious);
    void Apply();

private:
    void BuildPageList();
    // At least 650 x 500, and as large as the pages' texts need.
    void FitToContent();

    QListWidget *m_pPageList = nullptr;
    QStackedWidget *m_pPageStack = nullptr;
    QListWidgetItem *m_apItems[kPageCount] = {};
    CGeneralPage *m_pGeneralPage = nullptr;
    CLivePage *m_pLivePage = nullptr;
    CDevicePage *m_pDevicePage = nullptr;
    CMidiPage *m_pMidiPage = nullptr;
    CArtNetPage *m_pArtNetPage = nullptr;
    QPushButton *m_pApplyButton = nullptr;
    int m_nCurrentPage = 0;
};
