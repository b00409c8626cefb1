/*
 * Decides whether a save asks first by comparing the file already at the output name with the
 * frame about to be saved. A file of another length or picture gets one question, and a
 * same-picture file whose circle would be replaced by none gets another. Any other case lets the
 * save go ahead without a question.
 */
#include "session/save_guard.h"

#include <algorithm>

#include "frame/frame_file_names.h"

namespace zunar {
namespace {

bool SamePicture(const FrameData& a, const FrameData& b) {
    // Only the first SampleBytes bytes are compared, so files that differ only past them count as
    // the same picture.
    return std::equal(a.begin(), a.begin() + SampleBytes, b.begin());
}

// Every output name "zunar0" + text + ".bin" is also the input name of the
// text "0" + text, which is how a save can land on another frame's input.
std::wstring OtherPictureQuestion(const std::wstring& name, const ExistingOutput& existing) {
    // A name that yields no frame number leaves the number empty in the message.
    const std::wstring number = FrameNumberOf(name).value_or(L"");
    const std::wstring what = existing.frameLength ? L" already holds a different picture"
                                                   : L" is not a frame file (its length is not a frame's)";
    return name + what + L". It may be frame " + number + L"'s own input, or another frame's saved work." +
           L"\n\nReplace it with the frame shown? No leaves " + name + L" as it is and writes nothing.";
}

}  // namespace

std::optional<std::wstring> SaveQuestion(const std::wstring& name, const FrameData& frame,
                                         const std::optional<ExistingOutput>& existing) {
    if (!existing) return std::nullopt;
    // A file of the wrong length is asked about as another picture before any of its bytes are
    // compared.
    if (!existing->frameLength || !SamePicture(existing->bytes, frame)) return OtherPictureQuestion(name, *existing);
    const TrailerCircle held = TrailerOf(existing->bytes);
    const TrailerCircle saving = TrailerOf(frame);
    if (SaveReplacesACircleWithNone(saving, held)) return ReplaceCircleQuestion(name, held, saving);
    return std::nullopt;
}

bool SaveReplacesACircleWithNone(const TrailerCircle& saving, const std::optional<TrailerCircle>& held) {
    return saving.radius == 0 && held && held->radius != 0;
}

std::wstring ReplaceCircleQuestion(const std::wstring& name, const TrailerCircle& held, const TrailerCircle& saving) {
    return name + L" holds the circle " + CircleText(held) + L".\n\nThis frame carries no circle " +
           CircleText(saving) + L" (radius 0). Save it over " + name + L" anyway, and lose the circle it holds?";
}

}  // namespace zunar
