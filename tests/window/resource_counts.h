// How many GDI objects, USER objects and kernel handles the process holds.
// Windows reports them directly; where it reports nothing (Wine answers 0),
// the live handles are counted by probing every handle value instead.
#pragma once

#include <windows.h>

namespace zunar::testing {

struct ResourceCounts {
    unsigned long gdiObjects;
    unsigned long userObjects;
    unsigned long handles;
    friend bool operator==(const ResourceCounts&, const ResourceCounts&) = default;
};

inline ResourceCounts CountResources() {
    const HANDLE self = ::GetCurrentProcess();
    ResourceCounts counts{::GetGuiResources(self, GR_GDIOBJECTS), ::GetGuiResources(self, GR_USEROBJECTS), 0};
    DWORD handles = 0;
    if (::GetProcessHandleCount(self, &handles)) counts.handles = handles;
    constexpr ULONG_PTR Probed = 65536;
    if (counts.gdiObjects == 0) {
        for (ULONG_PTR h = 1; h < Probed; ++h) counts.gdiObjects += ::GetObjectType(reinterpret_cast<HGDIOBJ>(h)) != 0;
    }
    if (counts.userObjects == 0) {
        for (ULONG_PTR h = 1; h < Probed; ++h) counts.userObjects += ::IsWindow(reinterpret_cast<HWND>(h)) != 0;
    }
    if (counts.handles == 0) {
        for (ULONG_PTR h = 4; h < Probed; h += 4) {
            DWORD flags = 0;
            counts.handles += ::GetHandleInformation(reinterpret_cast<HANDLE>(h), &flags) != 0;
        }
    }
    return counts;
}

inline std::ostream& operator<<(std::ostream& out, const ResourceCounts& c) {
    return out << "GDI " << c.gdiObjects << ", USER " << c.userObjects << ", handles " << c.handles;
}

}  // namespace zunar::testing
