// What the processor the program runs on can do, for the routes that are
// compiled for more than the x86-64 baseline and chosen at run time.
#pragma once

#if defined(__x86_64__) || defined(_M_X64)
#define ZUNAR_X86_64 1
#endif

namespace zunar {

#ifdef ZUNAR_X86_64
// Whether this processor, and the system that saves its registers, lets an
// AVX2 route run.
bool ProcessorRunsAvx2();
#endif

}  // namespace zunar
