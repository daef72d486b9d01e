#pragma once

// Position of one beam of a fixture, in beam cells, (0, 0) at the top left.
struct CBeamPos
{
    float x = 0.0f;
    float y = 0.0f;
};
