// The frame files of a folder: every entry whose name is a frame file's name
// (frame/frame_file_names.h: "zunar" + number text + ".bin", letter case
// aside), outputs included, in natural order of the number text.
#pragma once

#include <optional>
#include <vector>

#include "frame/frame_file.h"

namespace zunar {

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

// A frame file and, when the frame was saved, its output beside it: one
// tile of the review, one row of the suggestions. Outputs are names too
// ("zunar07.bin" is also the input of the text "07"), so a file is taken as
// an output only when its input is itself a tile; shorter texts are settled
// first, so every file lands in exactly one tile.
struct TileFiles {
    ListedFile input;
    std::optional<ListedFile> output;
};
std::vector<TileFiles> PairTiles(const std::vector<ListedFile>& files);

}  // namespace zunar
