#include "frame/temporary_files.h"

#include <atomic>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "frame/platform_file.h"

namespace zunar {
namespace {

using NameView = std::basic_string_view<NameChar>;

// Every temporary name begins and ends so; the sweep lists nothing else.
constexpr std::string_view TemporaryStart = "zunar";
constexpr std::string_view TemporaryEnd = ".saving";

NameText Text(std::string_view ascii) { return NameText(ascii.begin(), ascii.end()); }

NameText Hex8(std::uint32_t value) {
    static constexpr char digits[] = "0123456789abcdef";
    NameText text(8, NameChar('0'));
    for (int i = 7; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = NameChar(digits[value & 15u]);
    return text;
}

bool IsDigit(NameChar c) { return c >= NameChar('0') && c <= NameChar('9'); }
bool IsHexDigit(NameChar c) { return IsDigit(c) || (c >= NameChar('a') && c <= NameChar('f')); }

bool StartsWith(NameView text, std::string_view ascii) {
    return text.size() >= ascii.size() && text.substr(0, ascii.size()) == NameView(Text(ascii));
}
bool EndsWith(NameView text, std::string_view ascii) {
    return text.size() >= ascii.size() && text.substr(text.size() - ascii.size()) == NameView(Text(ascii));
}

// Takes a run of at least one character of `accepts` off the front of `text`.
template <typename Accepts>
bool TakeRun(NameView& text, Accepts accepts, std::size_t exactLength = 0) {
    std::size_t length = 0;
    while (length < text.size() && accepts(text[length])) ++length;
    if (length == 0 || (exactLength != 0 && length != exactLength)) return false;
    text.remove_prefix(length);
    return true;
}

bool TakeChar(NameView& text, char c) {
    if (text.empty() || text.front() != NameChar(c)) return false;
    text.remove_prefix(1);
    return true;
}

// The "<digits>-<digits>-<8 hex>" part between the output name and ".saving".
bool IsTemporaryTag(NameView tag) {
    return TakeRun(tag, IsDigit) && TakeChar(tag, '-') && TakeRun(tag, IsDigit) && TakeChar(tag, '-') &&
           TakeRun(tag, IsHexDigit, 8) && tag.empty();
}

std::uint32_t RandomPart() {
    thread_local std::mt19937 generator{std::random_device{}()};
    return static_cast<std::uint32_t>(generator());
}

}  // namespace

NameText TemporaryFileName(const NameText& outputName, std::uint64_t process, std::uint64_t counter,
                           std::uint32_t random) {
    return outputName + Text(".") + Text(std::to_string(process)) + Text("-") + Text(std::to_string(counter)) +
           Text("-") + Hex8(random) + Text(TemporaryEnd);
}

NameText KeptFileName(const NameText& outputName, const NameText& stamp, int n) {
    // Appended piece by piece: GCC 12 warns falsely about operator+ here.
    NameText name = outputName;
    name += Text(".kept-");
    name += stamp;
    if (n > 1) {
        name += Text("-");
        name += Text(std::to_string(n));
    }
    name += Text(".bin");
    return name;
}

NameText NextTemporaryFileName(const NameText& outputName) {
    static std::atomic<std::uint64_t> counter{0};
    return TemporaryFileName(outputName, platform::ProcessId(), counter.fetch_add(1) + 1, RandomPart());
}

bool IsTemporaryFileName(const NameText& fileName) {
    NameView name(fileName);
    if (!StartsWith(name, TemporaryStart) || !EndsWith(name, TemporaryEnd)) return false;
    name.remove_suffix(TemporaryEnd.size());
    const std::size_t tagStart = name.rfind(NameChar('.'));
    if (tagStart == NameView::npos || !IsTemporaryTag(name.substr(tagStart + 1))) return false;
    return EndsWith(name.substr(0, tagStart), ".bin") && tagStart >= std::string_view("zunar.bin").size();
}

// Listed by the system's own calls: the standard library's filesystem would
// triple the size of the program for this one walk through a folder.
void RemoveStaleTemporaryFiles(const NameText& outputName) {
    const NameText folder = platform::FolderOf(outputName);
    const std::vector<NameText> stale =
        platform::FilesOlderThan(folder, Text(TemporaryStart), Text(TemporaryEnd), StaleTemporaryAge);
    for (const NameText& name : stale) {
        if (IsTemporaryFileName(name)) platform::RemoveFile(JoinPath(folder, name));
    }
}

}  // namespace zunar
