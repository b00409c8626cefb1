// The frame files of a folder: every entry named "zunar" + text + ".bin",
// outputs included, in natural order of the number text.
#pragma once

#include <vector>

#include "frame/frame_file.h"

namespace zunar::frames {

struct ListedFile {
    NameText name;        // as it stands in the folder
    NameText numberText;  // what stands between "zunar" and ".bin"
};

struct Listing {
    std::vector<ListedFile> files;
    FileOutcome outcome;  // failed when the folder itself could not be read
};

// The number text of a frame file name, or false when the name is not one.
bool NumberTextOf(const NameText& name, NameText& numberText);

Listing ListFrameFiles(const NameText& folder);

// The path of a file of the folder; names in the current folder stay bare.
NameText PathInFolder(const NameText& folder, const NameText& name);

}  // namespace zunar::frames
