#pragma once

// Counts heap allocations between StartHeapCount and StopHeapCount, for the
// tests that prove a hot path allocates nothing. Linking this library
// replaces the executable's global operator new with one that counts and
// forwards to malloc; under AddressSanitizer the allocator's own hook also
// counts every malloc, which is where Qt's containers get their memory.
// Link it only into those tests (tests/CMakeLists.txt does).

struct SHeapCount
{
    long nNew = 0;    // operator new calls
    long nMalloc = 0; // malloc calls the sanitizer saw; 0 without it
};

void StartHeapCount();
SHeapCount StopHeapCount();
// True when mallocs are counted as well as operator new (the sanitizer
// build).
bool HeapCountSeesMallocs();
