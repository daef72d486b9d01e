#pragma once

// Counts heap allocations between Start and Stop. Linking this file
// replaces the global operator new of the executable with one that counts
// and forwards to malloc; under AddressSanitizer the allocator's own hook
// also counts every malloc, which is where Qt's containers get their
// memory. Only an executable that calls these functions pulls the
// replacement in.

struct SAllocations
{
    long nNew = 0;    // operator new calls
    long nMalloc = 0; // malloc calls the sanitizer saw; 0 without it
    long Total() const { return nNew + nMalloc; }
};

void StartCountingAllocations();
SAllocations StopCountingAllocations();
// True when mallocs are counted as well as operator new.
bool CountsMallocs();
