/*
 * Passes the bytes to platform::ReplaceFileContents and maps its result to a FileOutcome: the
 * default on success, otherwise Failed naming the file and the platform's reason.
 */
#include "frame/whole_file.h"

#include <cstdint>

#include "frame/platform_file.h"

namespace zunar {

FileOutcome WriteWholeFile(const NameText& name, std::string_view bytes) {
    const platform::ReplaceResult written = platform::ReplaceFileContents(
        name, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    if (written.ok) return FileOutcome{};
    return FileOutcome{FileOutcome::Kind::Failed,
                       AsciiName("Could not write the file ") + name + AsciiName(".\n\n") + written.reason};
}

}  // namespace zunar
