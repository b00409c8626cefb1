// File names in the system's own characters: UTF-16 on Windows, so that any
// name a user can type opens; UTF-8 elsewhere.
#pragma once

#include <string>

namespace zunar {

#ifdef _WIN32
using NameChar = wchar_t;
#else
using NameChar = char;
#endif
using NameText = std::basic_string<NameChar>;

}  // namespace zunar
