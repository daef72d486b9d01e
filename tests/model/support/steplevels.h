#pragma once

// Read-backs of a step and a scene as plain lists, for comparing in tests.
//
// Levels gives a step fixture's levels in channel order; a missing step
// fixture reads as an empty list, so a test that did not find one fails on
// the comparison instead of crashing. Used gives the addresses (0-511) of
// one universe that a scene marks as used, in ascending order.

#include <QList>

class CScene;
class CStepFixture;

QList<int> Levels(const CStepFixture *pStepFixture);
QList<int> Used(const CScene &scene, int nUniverse);
