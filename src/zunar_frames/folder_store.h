// The console tool's frames on disk as the session's frame store, so that
// the series command runs here exactly as in the window. The session holds
// names as wide text; on Windows that is the system's own, elsewhere each
// name's code points (a byte that is not UTF-8 kept apart, as CodePoints
// keeps it), turned back into the very same bytes for the system.
#pragma once

#include "session/frame_store.h"
#include "zunar_frames/frame_listing.h"

namespace zunar::frames {

std::wstring WideName(const NameText& name);
NameText SystemName(const std::wstring& name);

// The frames of a folder for a series: the inputs of the review's tiles.
FrameListing ListSeriesFrames(const NameText& folder);

class FolderStore final : public FrameStore {
public:
    std::optional<std::wstring> RefusedNumberText(const std::wstring& numberText) override;
    StoreOutcome Read(const std::wstring& path, FrameData& frame, bool* frameLength) override;
    StoreOutcome Write(const FrameData& frame, const std::wstring& path) override;
    PathKind KindOf(const std::wstring& path) override;
    bool SameFolder(const std::wstring& a, const std::wstring& b) override;
    FrameListing ListFrames(const std::wstring& folder) override;
    StoreOutcome WriteNew(const FrameData& frame, const std::wstring& path, bool& existed) override;
    StoreOutcome Remove(const std::wstring& path) override;
    StoreOutcome Append(const std::wstring& path, std::string_view headerWhenNew, std::string_view block) override;
};

}  // namespace zunar::frames
