/*
 * Flags a save whose radius-0 circle would replace a held nonzero circle, and words the question
 * asked first.
 */
#include "window/save_guard.h"

namespace zunar {

bool SaveReplacesACircleWithNone(const TrailerCircle& saving, const std::optional<TrailerCircle>& held) {
    // A held file whose radius is also 0 never triggers the question.
    return saving.radius == 0 && held && held->radius != 0;
}

std::wstring ReplaceCircleQuestion(const std::wstring& name, const TrailerCircle& held, const TrailerCircle& saving) {
    return name + L" holds the circle " + CircleText(held) + L".\n\nThis frame carries no circle " +
           CircleText(saving) + L" (radius 0). Save it over " + name + L" anyway, and lose the circle it holds?";
}

}  // namespace zunar
