/*
 * Lists a folder and keeps each entry whose name yields number text, sorted by natural order of
 * the number text and then by the code points of the whole name. A folder that cannot be listed
 * gives a failed outcome and no files; the message names the folder ("." for the current one) and
 * gives the system's reason.
 */
#include "zunar_frames/frame_listing.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

#include "frame/frame_file_names.h"
#include "frame/platform_file.h"
#include "zunar_frames/name_text.h"
#include "zunar_frames/natural_order.h"

namespace zunar::frames {
namespace {

struct SortKey {
    std::u32string numberText;
    std::u32string name;
};

bool KeyLess(const SortKey& a, const SortKey& b) {
    if (NaturalLess(a.numberText, b.numberText)) return true;
    if (NaturalLess(b.numberText, a.numberText)) return false;
    return a.name < b.name;
}

void SortNaturally(std::vector<ListedFile>& files) {
    // Code points are worked out once per name, not once per comparison.
    std::vector<std::pair<SortKey, ListedFile>> keyed;
    keyed.reserve(files.size());
    for (ListedFile& file : files) {
        SortKey key{CodePoints(file.numberText), CodePoints(file.name)};
        keyed.emplace_back(std::move(key), std::move(file));
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return KeyLess(a.first, b.first); });
    files.clear();
    for (auto& entry : keyed) files.push_back(std::move(entry.second));
}

NameText Shown(const NameText& folder) { return folder.empty() ? AsciiName(".") : folder; }

}  // namespace

Listing ListFrameFiles(const NameText& folder) {
    Listing listing;
    platform::FolderListing entries = platform::ListFolder(folder);
    if (!entries.ok) {
        listing.outcome = FileOutcome{FileOutcome::Kind::Failed, AsciiName("Could not list the folder ") + Shown(folder) +
                                                                     AsciiName(". ") + entries.reason};
        return listing;
    }
    for (NameText& name : entries.names) {
        std::optional<NameText> numberText = NumberTextOf(name);
        // An entry with no number text is not a frame file and is left out.
        if (numberText) listing.files.push_back(ListedFile{std::move(name), std::move(*numberText)});
    }
    SortNaturally(listing.files);
    return listing;
}

}  // namespace zunar::frames
