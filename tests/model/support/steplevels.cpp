/*
 * Reads levels and used marks through the model's own accessors, CStepFixture::Level and
 * CScene::IsChannelUsed, so a comparison sees what other callers of those accessors would see.
 */
#include "steplevels.h"

#include "model/show/scene.h"
#include "model/show/stepfixture.h"

QList<int> Levels(const CStepFixture *pStepFixture)
{
    QList<int> levels;
    if (!pStepFixture)
        return levels;
    for (int i = 0; i < pStepFixture->levels.size(); ++i)
        levels.append(pStepFixture->Level(i));
    return levels;
}

QList<int> Used(const CScene &scene, int nUniverse)
{
    QList<int> used;
    for (int a = 0; a < 512; ++a) {
        if (scene.IsChannelUsed(nUniverse, a))
            used.append(a);
    }
    return used;
}
