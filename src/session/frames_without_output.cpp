/*
 * Finds the nearest listed frame, in listing order and in the direction of `step`'s sign, whose
 * output path the store reports as Missing, starting next to `from`.
 */
#include "session/frames_without_output.h"

#include <algorithm>

#include "frame/file_paths.h"
#include "frame/frame_file.h"
#include "frame/frame_file_names.h"

namespace zunar {

std::optional<std::wstring> FrameWithoutOutput(FrameStore& store, const std::wstring& folder, const std::wstring& from,
                                               int step) {
    const FrameListing listing = store.ListFrames(folder);
    const std::vector<std::wstring>& texts = listing.numberTexts;
    if (listing.failure || texts.empty() || step == 0) return std::nullopt;
    const auto shown = std::find(texts.begin(), texts.end(), from);
    const bool forward = step > 0;
    // When `from` is not listed, the start sits one past the matching end so the first move lands
    // on the first frame going forward (-1 + 1 = 0) or on the last going back (size - 1).
    std::ptrdiff_t at = shown == texts.end() ? (forward ? -1 : static_cast<std::ptrdiff_t>(texts.size()))
                                             : shown - texts.begin();
    for (at += forward ? 1 : -1; at >= 0 && at < static_cast<std::ptrdiff_t>(texts.size()); at += forward ? 1 : -1) {
        const std::wstring& text = texts[static_cast<std::size_t>(at)];
        // Any path kind other than Missing counts as an output already there.
        if (store.KindOf(JoinPath(folder, OutputFileName(text))) == PathKind::Missing) return text;
    }
    return std::nullopt;
}

}  // namespace zunar
