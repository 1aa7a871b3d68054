#pragma once
// Heap use of the benchmark program: every operator new and delete is counted, so a case
// can report the peak bytes live during one click and whether repeated clicks grow.

#include <cstddef>

namespace umbrane::bench {

std::size_t LiveHeapBytes();
std::size_t PeakHeapBytes();
// Starts a new peak from the bytes live now.
void ResetPeakHeap();

}  // namespace umbrane::bench
