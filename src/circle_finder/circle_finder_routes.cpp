// CircleFinder on the route it was made for: the search itself is compiled
// once per route (finder_route.h), and this file, compiled for the baseline
// alone, picks which copy a finder runs.
#include <memory>

#include "circle_finder/circle_finder.h"
#include "circle_finder/finder_search.h"
#include "frame/processor_features.h"

namespace zunar::finder {

Search::~Search() = default;

// Each route's copy of the search, made in its own namespace.
inline namespace baseline {
std::unique_ptr<Search> MakeSearch();
}
#ifdef ZUNAR_FINDER_AVX2_ROUTE
inline namespace avx2 {
std::unique_ptr<Search> MakeSearch();
}
#endif

}  // namespace zunar::finder

namespace zunar {
namespace {

FinderRoute FastestFinderRoute() {
    static const FinderRoute fastest =
        CanRunFinderRoute(FinderRoute::Avx2) ? FinderRoute::Avx2 : FinderRoute::Baseline;
    return fastest;
}

std::unique_ptr<finder::Search> MakeSearchOn(FinderRoute route) {
#ifdef ZUNAR_FINDER_AVX2_ROUTE
    if (route == FinderRoute::Avx2) return finder::avx2::MakeSearch();
#endif
    (void)route;
    return finder::baseline::MakeSearch();
}

}  // namespace

bool CanRunFinderRoute(FinderRoute route) {
    switch (route) {
        case FinderRoute::Baseline:
            return true;
        case FinderRoute::Avx2:
#ifdef ZUNAR_FINDER_AVX2_ROUTE
            return ProcessorRunsAvx2();
#else
            return false;
#endif
    }
    return false;
}

CircleFinder::CircleFinder() : CircleFinder(FastestFinderRoute()) {}
CircleFinder::CircleFinder(FinderRoute route) : search_(MakeSearchOn(route)) {}
CircleFinder::~CircleFinder() = default;

FinderAnswer CircleFinder::Find(const FrameData& frame, const std::optional<TrailerCircle>& prior) {
    return search_->Find(frame, prior);
}

const FinderDiagnosis& CircleFinder::LastDiagnosis() const { return search_->LastDiagnosis(); }

}  // namespace zunar
