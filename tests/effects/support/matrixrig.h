#pragma once

#include <QList>
#include <QTest>
#include <memory>

#include "widgets/colorchooser.h"
#include "colormath/rgbwcolor.h"
#include "effects/core/effectgenerator.h"
#include "effects/effectswnd.h"
#include "effectsrig.h"
#include "model/fixture/fixturematrix.h"

class CColorPicker;

// One 8 x 4 matrix of single-beam RGB fixtures, selected, with the effects
// pane's pixel targets built for it and an editor of type TWnd opened on
// them as the editor factory opens it.
template <class TWnd> struct CMatrixEditorRig
{
    static constexpr int kColumns = 8;
    static constexpr int kRows = 4;

    explicit CMatrixEditorRig(CColorPicker *pPicker = nullptr)
    {
        CShowBuilder &b = rig.Builder();
        rig.rig.Scene(QStringLiteral("S"));
        pMatrix = b.Matrix(b.Profile(QStringLiteral("25 26 27")), kColumns, kRows, 0, 0);
        rig.Select(pMatrix->fixtures, pMatrix);
        pane.UpdateEffectsList();
        pane.BuildTargets(true);
        pWnd = std::make_unique<TWnd>(&pane.Generator(), pMatrix, pPicker, false);
    }
    CEffectGenerator &Generator() { return pane.Generator(); }
    int Generations() { return Generator().GenerationCount(); }
    void ClickSwatch(int n, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        CColorChooser *pChooser = pWnd->Chooser();
        QTest::mouseClick(pChooser, Qt::LeftButton, modifiers, pChooser->GetSwatchRect(n).center());
    }
    // Every generated frame, pixel by pixel.
    QList<QList<RgbwColor>> Frames()
    {
        const CMatrixFrames &frames = Generator().matrixFrames;
        QList<QList<RgbwColor>> all;
        for (int i = 0; i < frames.FrameCount(); ++i) {
            const RgbwColor *pFrame = frames.Frame(i);
            all.append(QList<RgbwColor>(pFrame, pFrame + kColumns * kRows));
        }
        return all;
    }

    CEffectsRig rig;
    CFixtureMatrix *pMatrix = nullptr;
    CEffectsWnd pane;
    std::unique_ptr<TWnd> pWnd;
};
