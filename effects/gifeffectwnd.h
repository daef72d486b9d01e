#pragma once

#include <QList>
#include <memory>

#include "effects/effectwnd.h"

class QTabWidget;
class CFixtureMatrix;
class CGifEffectsTab;
class CMatrixGifEffect;
class CMatrixPreviewWnd;
class CSliderCtrl;

// The GIF editor: a library of animated GIFs in five tabs below the program
// folder; the thumbnail picked last plays on the matrix, one picture a step.
class CGifEffectWnd : public CPictureEffectWnd
{
    Q_OBJECT

public:
    CGifEffectWnd(CEffectGenerator *pGenerator, CFixtureMatrix *pMatrix, bool bGrey, QWidget *pParent = nullptr);
    ~CGifEffectWnd() override;

    // Repaints the library (the thumbnails play) and forwards to the preview.
    void PreviewTick(int nElapsedMs) override;

    // The library folder of tab i, below the program folder.
    static QString LibraryFolder(int nTab);

    // Parts, for the effects pane and tests.
    CMatrixGifEffect *Effect() const { return m_pEffect; }
    QTabWidget *Tabs() const { return m_pTabs; }
    const QList<CGifEffectsTab *> &LibraryTabs() const { return m_tabs; }

public slots:
    void OnSelChanged(const QString &strPath);

private:
    CGifEffectWnd(CEffectGenerator *pGenerator, SAdoptedEffect<CMatrixGifEffect> adopted, bool bGrey, QWidget *pParent);

    CMatrixGifEffect *const m_pEffect; // owned by the generator, or by m_pRefused
    // Kept when the generator would not take the effect.
    std::unique_ptr<CMatrixGifEffect> m_pRefused;
    QTabWidget *m_pTabs = nullptr;
    QList<CGifEffectsTab *> m_tabs;
};
