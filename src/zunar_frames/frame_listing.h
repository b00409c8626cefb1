// The frame files of a folder: every entry whose name is a frame file's name
// (frame/frame_file_names.h: "zunar" + number text + ".bin", letter case
// aside), outputs included, in natural order of the number text.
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

// Names that differ only in the letter case of "zunar" and ".bin" (two files
// on a POSIX system, one on Windows) carry the same number text; they follow
// one another in code point order of the whole name.
Listing ListFrameFiles(const NameText& folder);

}  // namespace zunar::frames
