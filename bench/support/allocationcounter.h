#pragma once

// Heap allocations made through operator new while counting is on. A
// benchmark that calls these links the replacement of the global operator
// new (and delete) that counts them; the others keep the standard one.
void StartCountingAllocations();
// Stops counting and answers the allocations since the start.
long StopCountingAllocations();
