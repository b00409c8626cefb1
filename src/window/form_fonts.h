// The window's fonts at one DPI (times the zoom).
#pragma once

#include "display/gdi_objects.h"

namespace zunar {

struct FontSet {
    FontHandle message;   // the system's message font, for most controls
    FontHandle fileName;  // the number box: the Japanese Gothic face at 12 points
    FontHandle label;     // the six captions: the same face at 11.25 points
};

FontSet CreateFontSet(int scaleDpi);

}  // namespace zunar
