// Frame files kept in memory, for the session's tests: a folder is a set of
// names, and each store call is counted, so a test can say how often the
// disk would have been touched.
#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "frame/file_name_check.h"
#include "frame/file_paths.h"
#include "frame/frame_file_names.h"
#include "frame/name_text.h"
#include "session/frame_store.h"

namespace zunar::testing {

// A wide text in the system's own characters for names: itself on Windows,
// UTF-8 elsewhere.
inline NameText SystemText(const std::wstring& text) {
#ifdef _WIN32
    return text;
#else
    return Utf8Of(text);
#endif
}

class MemoryStore final : public FrameStore {
public:
    std::map<std::wstring, std::basic_string<std::uint8_t>> files;  // by full path
    std::optional<std::wstring> failWrites;                          // the reason every write fails with
    std::optional<std::wstring> failAppends;                         // the reason every append fails with
    std::optional<std::wstring> failListing;                         // the reason the folder cannot be listed
    std::set<std::wstring> held;                                     // files another program holds: reads fail
    int reads = 0;
    int writes = 0;

    void Put(const std::wstring& path, const FrameData& frame) {
        files[path] = std::basic_string<std::uint8_t>(frame.begin(), frame.end());
    }
    FrameData Get(const std::wstring& path) const {
        FrameData frame{};
        const auto& bytes = files.at(path);
        std::copy(bytes.begin(), bytes.begin() + std::min(bytes.size(), frame.size()), frame.begin());
        return frame;
    }

    // The program's own check, so that the session's tests see every text it refuses.
    std::optional<std::wstring> RefusedNumberText(const std::wstring& text) override {
        const FileOutcome checked = CheckNumberText(SystemText(text));
        if (!checked.Failed()) return std::nullopt;
        return L"refused " + text;
    }
    StoreOutcome Read(const std::wstring& path, FrameData& frame, bool* frameLength) override {
        ++reads;
        if (held.count(path) != 0) return StoreOutcome{StoreOutcome::Kind::Failed, path + L" is held"};
        const auto found = files.find(path);
        if (found == files.end()) return StoreOutcome{StoreOutcome::Kind::Failed, L"no " + path};
        frame = FrameData{};
        std::copy(found->second.begin(), found->second.begin() + std::min(found->second.size(), frame.size()),
                  frame.begin());
        const bool whole = found->second.size() == FrameBytes;
        if (frameLength != nullptr) *frameLength = whole;
        if (!whole) return StoreOutcome{StoreOutcome::Kind::Warning, path + L" is not a frame's length"};
        return {};
    }
    StoreOutcome Write(const FrameData& frame, const std::wstring& path) override {
        ++writes;
        if (failWrites) return StoreOutcome{StoreOutcome::Kind::Failed, *failWrites};
        Put(path, frame);
        return {};
    }
    PathKind KindOf(const std::wstring& path) override {
        if (files.count(path) != 0) return PathKind::File;
        for (const auto& [name, bytes] : files) {
            if (name.rfind(path + L"\\", 0) == 0 || name.rfind(path + L"/", 0) == 0) return PathKind::Folder;
        }
        return PathKind::Missing;
    }
    bool SameFolder(const std::wstring& a, const std::wstring& b) override { return a == b; }

    // Number texts of plain digits in the order of their values, others
    // after them by text: enough for the series the tests make.
    FrameListing ListFrames(const std::wstring& folder) override {
        if (failListing) return FrameListing{{}, failListing};
        std::set<std::wstring> texts;
        for (const auto& [path, bytes] : files) {
            const PathParts<std::wstring> parts = SplitPath(path);
            if (parts.folder != folder) continue;
            if (const std::optional<std::wstring> text = FrameNumberOf(parts.name)) texts.insert(*text);
        }
        FrameListing listing;
        for (const std::wstring& text : texts) {
            if (text[0] != L'0' || texts.count(text.substr(1)) == 0) listing.numberTexts.push_back(text);
        }
        std::stable_sort(listing.numberTexts.begin(), listing.numberTexts.end(), [](const auto& a, const auto& b) {
            return ValueOf(a) < ValueOf(b);
        });
        return listing;
    }
    StoreOutcome WriteNew(const FrameData& frame, const std::wstring& path, bool& existed) override {
        existed = files.count(path) != 0;
        if (existed) return StoreOutcome{StoreOutcome::Kind::Failed, path + L" exists"};
        return Write(frame, path);
    }
    StoreOutcome Remove(const std::wstring& path) override {
        if (held.count(path) != 0 || files.erase(path) == 0) {
            return StoreOutcome{StoreOutcome::Kind::Failed, L"cannot remove " + path};
        }
        return {};
    }
    StoreOutcome Append(const std::wstring& path, std::string_view headerWhenNew, std::string_view block) override {
        if (failAppends) return StoreOutcome{StoreOutcome::Kind::Failed, *failAppends};
        auto& bytes = files[path];
        if (bytes.empty()) bytes.append(headerWhenNew.begin(), headerWhenNew.end());
        bytes.append(block.begin(), block.end());
        return {};
    }
    std::string Text(const std::wstring& path) const {
        const auto& bytes = files.at(path);
        return std::string(bytes.begin(), bytes.end());
    }

private:
    static unsigned long ValueOf(const std::wstring& text) {
        if (text.empty() || text.find_first_not_of(L"0123456789") != std::wstring::npos) return ~0UL;
        return std::stoul(text);
    }
};

}  // namespace zunar::testing
