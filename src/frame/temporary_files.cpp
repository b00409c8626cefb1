#include "frame/temporary_files.h"

#include <atomic>
#include <random>
#include <vector>

#include "frame/file_paths.h"
#include "frame/platform_file.h"

namespace zunar {
namespace {

std::uint32_t RandomPart() {
    thread_local std::mt19937 generator{std::random_device{}()};
    return static_cast<std::uint32_t>(generator());
}

}  // namespace

NameText NextTemporaryFileName(const NameText& outputName) {
    static std::atomic<std::uint64_t> counter{0};
    return TemporaryFileName(outputName, platform::ProcessId(), counter.fetch_add(1) + 1, RandomPart());
}

// Listed by the system's own calls: the standard library's filesystem would
// triple the size of the program for this one walk through a folder.
void RemoveStaleTemporaryFiles(const NameText& outputName) {
    const NameText folder = SplitPath(outputName).folder;
    const std::vector<NameText> stale =
        platform::FilesOlderThan(folder, TemporaryFilePattern(), IsTemporaryFileName, StaleTemporaryAge);
    for (const NameText& name : stale) platform::RemoveFile(JoinPath(folder, name));
}

}  // namespace zunar
