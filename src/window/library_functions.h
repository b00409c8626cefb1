// Calls looked up in a system library at run time rather than imported, for
// calls that an older Windows lacks or that are needed only now and then.
#pragma once

#include <windows.h>

namespace zunar {

// GetProcAddress hands back a generic function pointer; the one it names has
// the type the caller expects. Null when the library lacks it.
template <class Function>
void LookUp(HMODULE module, const char* name, Function& function) {
    function = module == nullptr
                   ? nullptr
                   : reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
}

}  // namespace zunar
