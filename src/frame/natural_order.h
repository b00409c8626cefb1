// The order people expect of frame numbers: runs of digits compare by their
// value (2 before 10), everything else by code point.
#pragma once

#include <string>

namespace zunar {

// True when `a` comes before `b`. Texts whose digit runs have equal values
// ("7", "07", "007") are told apart by plain code point order, so the order
// is total and the same on every system.
bool NaturalLess(const std::u32string& a, const std::u32string& b);

}  // namespace zunar
