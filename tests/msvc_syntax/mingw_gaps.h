// Declarations that Visual Studio's <intrin.h> has and MinGW-w64's lacks, so
// that the MSVC-mode syntax check on the MinGW headers sees what MSVC would.
#pragma once

extern "C" void __cpuidex(int info[4], int function, int subfunction);
