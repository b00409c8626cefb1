// Finding allocates nothing: every allocation in this program goes through
// the replaced operator new below, which counts while a search runs.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "circle_finder/circle_finder.h"
#include "circle_finder/frame_generator.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace zunar {
namespace {

TEST(CircleFinder, FindingAllocatesNothing) {
    // Frames of every kind, with and without a prior: each path of the search.
    const auto set = testing::MakeTestSet(testing::CheckingSeed, testing::SetSize{4, 8, 2, 6});
    CircleFinder finder;
    int suggested = 0;
    counting = true;
    for (const auto& g : set) {
        const FinderAnswer answer = finder.Find(g.frame, g.prior);
        suggested += answer.suggestion ? 1 : 0;
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_GT(suggested, 0);
}

}  // namespace
}  // namespace zunar
