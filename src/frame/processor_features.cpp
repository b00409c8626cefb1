#include "frame/processor_features.h"

#ifdef ZUNAR_X86_64
#if defined(_MSC_VER)
#include <immintrin.h>
#include <intrin.h>
#endif

namespace zunar {

bool ProcessorRunsAvx2() {
#if defined(_MSC_VER)
    int info[4];
    __cpuid(info, 0);
    if (info[0] < 7) return false;
    __cpuid(info, 1);
    const bool osSavesRegisters = (info[2] & (1 << 27)) != 0;
    const bool avx = (info[2] & (1 << 28)) != 0;
    // The system must save the 256-bit registers too (XMM and YMM state).
    if (!osSavesRegisters || !avx || (_xgetbv(0) & 6) != 6) return false;
    __cpuidex(info, 7, 0);
    return (info[1] & (1 << 5)) != 0;
#else
    // Checks the processor and the system's register saving alike.
    return __builtin_cpu_supports("avx2");
#endif
}

}  // namespace zunar
#endif
