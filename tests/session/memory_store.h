// Frame files kept in memory, for the session's tests: a folder is a set of
// names, and each store call is counted, so a test can say how often the
// disk would have been touched.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "session/frame_store.h"

namespace zunar::testing {

class MemoryStore final : public FrameStore {
public:
    std::map<std::wstring, std::basic_string<std::uint8_t>> files;  // by full path
    std::optional<std::wstring> failWrites;                          // the reason every write fails with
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

    std::optional<std::wstring> RefusedNumberText(const std::wstring& text) override {
        if (text.empty() || text.find_first_of(L":/\\") != std::wstring::npos) return L"refused " + text;
        return std::nullopt;
    }
    StoreOutcome Read(const std::wstring& path, FrameData& frame, bool* frameLength) override {
        ++reads;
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
};

}  // namespace zunar::testing
