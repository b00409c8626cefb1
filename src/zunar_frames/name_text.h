// File names as text for people: the system's names (UTF-16 on Windows,
// bytes on Linux) turned into code points for ordering and into UTF-8 for
// every table, page and message the tool writes.
#pragma once

#include <string>

#include "frame/frame_file.h"

namespace zunar::frames {

// The name's code points. A unit that is not valid text (an unpaired
// surrogate on Windows, a stray byte on Linux) keeps a value of its own in
// the surrogate range, so distinct names stay distinct and ordered.
std::u32string CodePoints(const NameText& name);

// UTF-8 of the name; units that are not valid text become U+FFFD.
std::string Utf8(const NameText& name);

}  // namespace zunar::frames
