#pragma once

// The buffers of the universe a level view shows. A view keeps its universe
// across loads, and a selector may offer more universes than a smaller show
// has: a universe at or beyond the show's universe count (or without a show)
// is shown as empty, so these answer null and callers show zeros and write
// nothing.
unsigned char *ShownWorkBuffer(int nUniverse);
unsigned char *ShownOutputBuffer(int nUniverse);
// The show's universe count, 0 without a show.
int ShownUniverseCount();
