// What the session asks of the file system, as one small interface: the
// window's is the real folder on disk; the session's own tests keep frames
// in memory.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/frame_data.h"

namespace zunar {

enum class PathKind { Missing, File, Folder };

// The frames of a folder as their number texts: every frame file that is
// not another frame's output ("zunar07.bin" beside "zunar7.bin"), in the
// order people expect of numbers (2 before 10). No other file is listed.
struct FrameListing {
    std::vector<std::wstring> numberTexts;
    std::optional<std::wstring> failure;  // why the folder could not be read
};

// Success, or what went wrong in words for the user (which file, and why).
struct StoreOutcome {
    enum class Kind { Ok, Warning, Failed };
    Kind kind = Kind::Ok;
    std::wstring message;

    bool Failed() const { return kind == Kind::Failed; }
};

class FrameStore {
public:
    virtual ~FrameStore() = default;

    // Why a typed number text cannot become part of a file name, or nothing
    // when it can.
    virtual std::optional<std::wstring> RefusedNumberText(const std::wstring& numberText) = 0;
    // A whole frame file into `frame`; a file of another length is read but
    // warns (and, given `frameLength`, sets it false); a failure changes nothing.
    virtual StoreOutcome Read(const std::wstring& path, FrameData& frame, bool* frameLength) = 0;
    virtual StoreOutcome Write(const FrameData& frame, const std::wstring& path) = 0;
    // Anything but a clear "not there" counts as a file, so that a load tells
    // the system's reason rather than the file's absence.
    virtual PathKind KindOf(const std::wstring& path) = 0;
    // Whether two full paths name one folder, letter case aside as the system sees it.
    virtual bool SameFolder(const std::wstring& a, const std::wstring& b) = 0;

    // Work on a whole series.
    virtual FrameListing ListFrames(const std::wstring& folder) = 0;
    // Writes a complete new file, never over one that stands there: then it
    // fails, changes nothing and sets `existed`.
    virtual StoreOutcome WriteNew(const FrameData& frame, const std::wstring& path, bool& existed) = 0;
    virtual StoreOutcome Remove(const std::wstring& path) = 0;
    // Adds `block` to the end of a file in one write; a file this makes
    // starts with `headerWhenNew`.
    virtual StoreOutcome Append(const std::wstring& path, std::string_view headerWhenNew, std::string_view block) = 0;

protected:
    FrameStore() = default;
    FrameStore(const FrameStore&) = default;
    FrameStore& operator=(const FrameStore&) = default;
};

}  // namespace zunar
