// One route's copy of the whole search behind CircleFinder (see
// finder_route.h): each route makes its own with MakeSearch.
#pragma once

#include <memory>
#include <optional>

#include "circle_finder/circle_finder.h"

namespace zunar::finder {

class Search {
public:
    virtual ~Search();
    virtual FinderAnswer Find(const FrameData& frame, const std::optional<TrailerCircle>& prior) = 0;
    virtual const FinderDiagnosis& LastDiagnosis() const = 0;
};

}  // namespace zunar::finder
