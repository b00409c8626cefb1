// What Visual Studio's headers give that MinGW-w64's do not in MSVC mode, so
// that the MSVC-mode syntax check on the MinGW headers sees what MSVC would.
#pragma once
#pragma clang system_header

// Declared by Visual Studio's <intrin.h>.
extern "C" void __cpuidex(int info[4], int function, int subfunction);

// MinGW-w64's COM interfaces carry no __declspec(uuid) for MSVC's __uuidof
// (its headers use IID_PPV_ARGS in inline functions); for a syntax check any
// IID will do.
#define __uuidof(type) (*static_cast<const struct _GUID*>(nullptr))
