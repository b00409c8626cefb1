#include "frame/whole_file.h"

#include <cstdint>

#include "frame/platform_file.h"

namespace zunar {

FileOutcome WriteWholeFile(const NameText& name, std::string_view bytes) {
    const platform::ReplaceResult written = platform::ReplaceFileContents(
        name, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    if (written.ok) return FileOutcome{};
    const std::string_view what = "Could not write the file ";
    return FileOutcome{FileOutcome::Kind::Failed,
                       NameText(what.begin(), what.end()) + name + NameText(1, NameChar('.')) +
                           NameText(2, NameChar('\n')) + written.reason};
}

}  // namespace zunar
