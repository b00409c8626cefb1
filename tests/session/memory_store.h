// Frame files kept in memory, for the session's tests: a folder is a set of
// names, and each store call is counted, so a test can say how often the
// disk would have been touched.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "frame/file_name_check.h"
#include "session/frame_store.h"

namespace zunar::testing {

// A wide text in the system's own characters for names: itself on Windows,
// UTF-8 elsewhere.
inline NameText SystemText(const std::wstring& text) {
#ifdef _WIN32
    return text;
#else
    NameText utf8;
    for (const wchar_t c : text) {
        const auto code = static_cast<std::uint32_t>(c);
        if (code < 0x80) {
            utf8 += static_cast<char>(code);
            continue;
        }
        const int tail = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
        const std::uint32_t lead = tail == 1 ? 0xC0u : tail == 2 ? 0xE0u : 0xF0u;
        utf8 += static_cast<char>(lead | (code >> (6 * tail)));
        for (int i = tail - 1; i >= 0; --i) utf8 += static_cast<char>(0x80u | ((code >> (6 * i)) & 0x3Fu));
    }
    return utf8;
#endif
}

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

    // The program's own check, so that the session's tests see every text it refuses.
    std::optional<std::wstring> RefusedNumberText(const std::wstring& text) override {
        const FileOutcome checked = CheckNumberText(SystemText(text));
        if (!checked.Failed()) return std::nullopt;
        return L"refused " + text;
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
