/*
 * Builds and recognises the names of frame files: the input and output names made from a number
 * text, the number text read back out of a file name, and the temporary and kept names a save
 * uses. Frame names match "zunar" and ".bin" in any ASCII letter case. Temporary names are matched
 * in exact case and in full, tag included.
 */
#include "frame/frame_file_names.h"

namespace zunar {
namespace {

using NameView = std::basic_string_view<NameChar>;

// Every temporary name begins with FrameNamePrefix and ends so; the sweep
// lists nothing else.
constexpr std::string_view TemporaryEnd = ".saving";

template <typename Char>
Char AsciiLower(Char c) {
    // Only 'A' to 'Z' change, so SameLettersAnyCase works only against a lowerAscii that is itself
    // lowercase, as "zunar" and ".bin" are.
    return c >= Char('A') && c <= Char('Z') ? static_cast<Char>(c - Char('A') + Char('a')) : c;
}

// Only ASCII letters fold: the fixed parts of a frame name are ASCII, and
// folding any other letter would depend on the system's tables.
template <typename Char>
bool SameLettersAnyCase(std::basic_string_view<Char> text, std::string_view lowerAscii) {
    if (text.size() != lowerAscii.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (AsciiLower(text[i]) != Char(lowerAscii[i])) return false;
    }
    return true;
}

template <typename Char>
bool EndsWithAnyCase(std::basic_string_view<Char> text, std::string_view lowerAscii) {
    return text.size() >= lowerAscii.size() &&
           SameLettersAnyCase(text.substr(text.size() - lowerAscii.size()), lowerAscii);
}

template <typename Char>
std::basic_string<Char> FrameFileName(const std::basic_string<Char>& numberText) {
    return AsciiName<Char>(FrameNamePrefix) + numberText + AsciiName<Char>(FrameNameSuffix);
}

// An output's name is the input name of its number text after a "0".
template <typename Char>
std::basic_string<Char> OutputName(const std::basic_string<Char>& numberText) {
    return FrameFileName(Char('0') + numberText);
}

template <typename Char>
std::optional<std::basic_string<Char>> NumberText(const std::basic_string<Char>& fileName) {
    // A name of 9 characters or fewer ("zunar.bin" or shorter) has no room for a number text, and
    // this is how an empty number is refused; "zunar1.bin" is 10 characters and gives "1".
    if (fileName.size() <= FrameNamePrefix.size() + FrameNameSuffix.size()) return std::nullopt;
    const std::basic_string_view<Char> name = fileName;
    if (!SameLettersAnyCase(name.substr(0, FrameNamePrefix.size()), FrameNamePrefix)) return std::nullopt;
    if (!EndsWithAnyCase(name, FrameNameSuffix)) return std::nullopt;
    return std::basic_string<Char>(
        name.substr(FrameNamePrefix.size(), name.size() - FrameNamePrefix.size() - FrameNameSuffix.size()));
}

NameText Hex8(std::uint32_t value) {
    static constexpr char digits[] = "0123456789abcdef";
    NameText text(8, NameChar('0'));
    // Digits are written from the right, one low nibble each: 0x1f gives "0000001f", always eight
    // characters.
    for (int i = 7; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = NameChar(digits[value & 15u]);
    return text;
}

bool IsDigit(NameChar c) { return c >= NameChar('0') && c <= NameChar('9'); }
bool IsHexDigit(NameChar c) { return IsDigit(c) || (c >= NameChar('a') && c <= NameChar('f')); }

// Exactly, letter case included: the temporary names are only ever ours.
bool StartsWith(NameView text, std::string_view ascii) {
    return text.size() >= ascii.size() && text.substr(0, ascii.size()) == NameView(AsciiName(ascii));
}
bool EndsWith(NameView text, std::string_view ascii) {
    return text.size() >= ascii.size() && text.substr(text.size() - ascii.size()) == NameView(AsciiName(ascii));
}

// Takes a run of at least one character of `accepts` off the front of `text`.
template <typename Accepts>
bool TakeRun(NameView& text, Accepts accepts, std::size_t exactLength = 0) {
    std::size_t length = 0;
    while (length < text.size() && accepts(text[length])) ++length;
    // An exactLength of 0 takes a run of any length; otherwise the whole run must be that long, so
    // nine hex digits fail where eight are wanted.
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
    // "4242-3-0000001f" passes; a tag with a letter in a digit run, a missing '-', or anything
    // left after the hex run fails.
    return TakeRun(tag, IsDigit) && TakeChar(tag, '-') && TakeRun(tag, IsDigit) && TakeChar(tag, '-') &&
           TakeRun(tag, IsHexDigit, 8) && tag.empty();
}

}  // namespace

NameText InputFileName(const NameText& numberText) { return FrameFileName(numberText); }
NameText OutputFileName(const NameText& numberText) { return OutputName(numberText); }

NameText OutputNumberText(const NameText& numberText) { return NameChar('0') + numberText; }

std::optional<NameText> InputNumberTextOf(const NameText& outputNumberText) {
    // "0" alone leaves no input text after it, and an input's number text is never empty, so it
    // gives nothing; "01" gives "1".
    if (outputNumberText.size() < 2 || outputNumberText[0] != NameChar('0')) return std::nullopt;
    return outputNumberText.substr(1);
}
#ifndef _WIN32
std::wstring InputFileName(const std::wstring& numberText) { return FrameFileName(numberText); }
std::wstring OutputFileName(const std::wstring& numberText) { return OutputName(numberText); }
#endif

std::optional<std::string> FrameNumberOf(const std::string& fileName) { return NumberText(fileName); }
std::optional<std::wstring> FrameNumberOf(const std::wstring& fileName) { return NumberText(fileName); }

bool HasFrameNameSuffix(const NameText& fileName) { return EndsWithAnyCase(NameView(fileName), FrameNameSuffix); }

NameText TemporaryFileName(const NameText& outputName, std::uint64_t process, std::uint64_t counter,
                           std::uint32_t random) {
    return outputName + AsciiName(".") + AsciiName(std::to_string(process)) + AsciiName("-") +
           AsciiName(std::to_string(counter)) + AsciiName("-") + Hex8(random) + AsciiName(TemporaryEnd);
}

bool IsTemporaryFileName(const NameText& fileName) {
    NameView name(fileName);
    if (!StartsWith(name, FrameNamePrefix) || !EndsWith(name, TemporaryEnd)) return false;
    // "zunar01.bin.4242-3-0000001f.saving" loses ".saving", its last '.' is at index 11, the tag
    // after it checks, and "zunar01.bin" ends in ".bin".
    name.remove_suffix(TemporaryEnd.size());
    const std::size_t tagStart = name.rfind(NameChar('.'));
    if (tagStart == NameView::npos || !IsTemporaryTag(name.substr(tagStart + 1))) return false;
    // tagStart is the output name's length, so the output name must hold at least "zunar" and
    // ".bin", 9 characters.
    return EndsWith(name.substr(0, tagStart), FrameNameSuffix) &&
           tagStart >= FrameNamePrefix.size() + FrameNameSuffix.size();
}

NameText TemporaryFilePattern() { return AsciiName(FrameNamePrefix) + AsciiName("*") + AsciiName(TemporaryEnd); }

NameText KeptFileName(const NameText& outputName, const NameText& stamp, int n) {
    // Appended piece by piece: GCC 12 warns falsely about operator+ here.
    NameText name = outputName;
    name += AsciiName(".kept-");
    name += stamp;
    // The first copy of a moment has no number; only n of 2 and up adds "-n", so "zunar01.bin"
    // gives "zunar01.bin.kept-<stamp>.bin", then "zunar01.bin.kept-<stamp>-2.bin".
    if (n > 1) {
        name += AsciiName("-");
        name += AsciiName(std::to_string(n));
    }
    name += AsciiName(FrameNameSuffix);
    return name;
}

}  // namespace zunar
