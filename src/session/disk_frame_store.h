// The session's files on the real disk, for the window and the console tool
// alike, so that both take the same frames of a folder and a series runs the
// same in each. The session holds names as wide text; on Windows that is the
// system's own, elsewhere each name's code points (a byte that is not UTF-8
// kept apart, as CodePoints keeps it), turned back into the very same bytes
// for the system.
#pragma once

#include "frame/frame_listing.h"
#include "session/frame_store.h"

namespace zunar {

std::wstring WideName(const NameText& name);
NameText SystemName(const std::wstring& name);

// The frames of a folder for a series, in natural order: the inputs of the
// review's tiles.
FrameListing ListSeriesFrames(const NameText& folder);

class DiskFrameStore final : public FrameStore {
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

}  // namespace zunar
