// The circle finder is compiled twice: for the x86-64 baseline, and for AVX2,
// which CircleFinder runs where the processor has it (the same arithmetic,
// eight floats a step where the compiler vectorises, so the answers are the
// same to the bit).
// Each copy lives in a namespace of its own, named by ZUNAR_FINDER_ROUTE,
// so that the linker never takes one copy's function for the other's; the
// namespace is inline, so code outside the finder names its parts as
// zunar::finder::X and gets the baseline copy.
#pragma once

#ifndef ZUNAR_FINDER_ROUTE
#define ZUNAR_FINDER_ROUTE baseline
#endif

#if defined(__AVX__)
#include <immintrin.h>
#endif

namespace zunar::finder::inline ZUNAR_FINDER_ROUTE {

// Clears the upper halves of the vector registers when the route returns to
// code compiled for SSE only. Left set, they make every SSE instruction after
// them slow on some processors, and the compiler does not clear them on
// every way out (GCC 12 left them set on returning from the edge map).
struct UpperVectorHalvesCleared {
    UpperVectorHalvesCleared() = default;
    UpperVectorHalvesCleared(const UpperVectorHalvesCleared&) = delete;
    UpperVectorHalvesCleared& operator=(const UpperVectorHalvesCleared&) = delete;
    ~UpperVectorHalvesCleared() {
#if defined(__AVX__)
        _mm256_zeroupper();
#endif
    }
};

}  // namespace zunar::finder::inline ZUNAR_FINDER_ROUTE
