// The session's files on the real disk: the frame files of frame/, the
// number check, and the system's answers about paths.
#pragma once

#include "session/frame_store.h"

namespace zunar {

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
