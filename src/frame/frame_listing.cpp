/*
 * Finds a folder's frame files and groups them into review tiles. ListFrameFiles keeps each entry
 * for which FrameNumberOf gives a number text and sorts the result with SortNaturally. PairTiles
 * takes such a list and splits it into inputs, each with its output where one is found, keeping
 * the list's order.
 */
#include "frame/frame_listing.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>

#include "frame/frame_file_names.h"
#include "frame/platform_file.h"
#include "frame/name_text.h"
#include "frame/natural_order.h"

namespace zunar {
namespace {

struct SortKey {
    std::u32string numberText;
    std::u32string name;
};

// Number texts decide first. Only when neither comes before the other does the whole name decide,
// by code point: "ZUNAR07.BIN" comes before "zunar07.bin", since 'Z' is 0x5A and 'z' is 0x7A.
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
    // Every file was moved into keyed, so the vector is refilled with the same files in sorted
    // order.
    files.clear();
    for (auto& entry : keyed) files.push_back(std::move(entry.second));
}

// An empty folder name stands for the current folder, so the message shows "." rather than
// nothing.
NameText Shown(const NameText& folder) { return folder.empty() ? AsciiName(".") : folder; }

}  // namespace

Listing ListFrameFiles(const NameText& folder) {
    Listing listing;
    platform::FolderListing entries = platform::ListFolder(folder);
    // On failure the listing holds no files, only the failed outcome with the system's reason.
    if (!entries.ok) {
        listing.outcome = FileOutcome{FileOutcome::Kind::Failed, AsciiName("Could not list the folder ") + Shown(folder) +
                                                                     AsciiName(". ") + entries.reason};
        return listing;
    }
    for (NameText& name : entries.names) {
        std::optional<NameText> numberText = FrameNumberOf(name);
        // Entries without a number text, such as other files or folders, are dropped.
        if (numberText) listing.files.push_back(ListedFile{std::move(name), std::move(*numberText)});
    }
    SortNaturally(listing.files);
    return listing;
}

std::vector<TileFiles> PairTiles(const std::vector<ListedFile>& files) {
    std::unordered_map<NameText, std::size_t> byText;
    // emplace keeps the first index for a number text, so where two names share one, each lookup
    // finds the earlier file in the list.
    for (std::size_t i = 0; i < files.size(); ++i) byText.emplace(files[i].numberText, i);
    std::vector<std::size_t> byLength(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) byLength[i] = i;
    // A stable sort by text length, where equal lengths keep the list's order.
    std::stable_sort(byLength.begin(), byLength.end(), [&](std::size_t a, std::size_t b) {
        return files[a].numberText.size() < files[b].numberText.size();
    });
    // A file is an output when its input is a tile of its own.
    std::vector<bool> isOutput(files.size(), false);
    for (const std::size_t i : byLength) {
        const std::optional<NameText> inputText = InputNumberTextOf(files[i].numberText);
        if (!inputText) continue;
        const auto input = byText.find(*inputText);
        // Where an input's text is shorter, its own status is already final here. So for a chain
        // A, B, C, each the input of the next, A stays an input, B becomes an output, and C
        // becomes a tile of its own.
        if (input != byText.end() && !isOutput[input->second]) isOutput[i] = true;
    }
    std::vector<TileFiles> tiles;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (isOutput[i]) continue;
        TileFiles tile{files[i], std::nullopt};
        const auto output = byText.find(OutputNumberText(files[i].numberText));
        // An output is attached only when the file found was marked an output, so a file standing
        // as a tile never also appears as another's output.
        if (output != byText.end() && isOutput[output->second]) tile.output = files[output->second];
        tiles.push_back(std::move(tile));
    }
    return tiles;
}

}  // namespace zunar
