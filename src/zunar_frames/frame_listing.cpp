#include "zunar_frames/frame_listing.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "zunar_frames/name_text.h"
#include "zunar_frames/natural_order.h"

namespace zunar::frames {
namespace {

bool StartsWith(const NameText& text, const NameText& start) {
    return text.size() >= start.size() && text.compare(0, start.size(), start) == 0;
}

bool EndsWith(const NameText& text, const NameText& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

NameText Reason(const std::error_code& error) {
#ifdef _WIN32
    // The system's own sentence, in the wide characters the messages use.
    const std::filesystem::path words = std::filesystem::u8path(error.message());
    return words.native() + L".";
#else
    return error.message() + ".";
#endif
}

}  // namespace

bool NumberTextOf(const NameText& name, NameText& numberText) {
    const NameText prefix = AsciiName("zunar");
    const NameText suffix = AsciiName(".bin");
    if (name.size() < prefix.size() + suffix.size() || !StartsWith(name, prefix) || !EndsWith(name, suffix)) {
        return false;
    }
    numberText = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    return true;
}

Listing ListFrameFiles(const NameText& folder) {
    Listing listing;
    std::error_code error;
    std::filesystem::directory_iterator entries(std::filesystem::path(folder), error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        ListedFile file;
        file.name = entries->path().filename().native();
        if (NumberTextOf(file.name, file.numberText)) listing.files.push_back(std::move(file));
    }
    if (error) {
        listing.files.clear();
        listing.outcome = FileOutcome{FileOutcome::Kind::Failed,
                                      AsciiName("Could not list the folder ") + folder + AsciiName(". ") + Reason(error)};
        return listing;
    }
    // Code points are worked out once per name, not once per comparison.
    std::vector<std::pair<std::u32string, ListedFile>> keyed;
    keyed.reserve(listing.files.size());
    for (ListedFile& file : listing.files) keyed.emplace_back(CodePoints(file.numberText), std::move(file));
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return NaturalLess(a.first, b.first); });
    listing.files.clear();
    for (auto& entry : keyed) listing.files.push_back(std::move(entry.second));
    return listing;
}

NameText PathInFolder(const NameText& folder, const NameText& name) {
    if (folder.empty() || folder == AsciiName(".")) return name;
    return (std::filesystem::path(folder) / std::filesystem::path(name)).native();
}

}  // namespace zunar::frames
