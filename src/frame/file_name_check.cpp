/*
 * Decides whether a typed frame number can become part of a file name, and returns either an empty
 * Ok outcome or a Failed one whose message names the first problem found. The text is scanned
 * once, one character at a time. Control characters are tested before reserved ones, and only a
 * text with neither is then searched for a '~' before a digit.
 */
#include "frame/file_name_check.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace zunar {
namespace {

constexpr std::string_view ReservedCharacters = "<>:\"/\\|?*";

bool IsControl(NameChar c) {
    // Going through the unsigned type keeps a signed char above 127 from counting as negative, and
    // so from passing as a control code.
    const auto code = static_cast<std::make_unsigned_t<NameChar>>(c);
    return code < 32 || code == 127;
}

bool IsReserved(NameChar c) {
    const auto code = static_cast<std::make_unsigned_t<NameChar>>(c);
    // The code < 128 test stops the char cast from narrowing a wide character onto one of the
    // reserved ASCII characters.
    return code < 128 && ReservedCharacters.find(static_cast<char>(code)) != std::string_view::npos;
}

bool IsAsciiDigit(NameChar c) { return c >= NameChar('0') && c <= NameChar('9'); }

// Where a '~' stands before a digit, as in the short names Windows gives long
// names on NTFS and FAT ("ZUNAR0~1.BIN" for zunar0001.bin).
std::size_t ShortNameTail(const NameText& numberText) {
    // The bound i + 1 < size stops one short of the end, so a '~' as the last character never
    // starts a tail.
    for (std::size_t i = 0; i + 1 < numberText.size(); ++i) {
        if (numberText[i] == NameChar('~') && IsAsciiDigit(numberText[i + 1])) return i;
    }
    return NameText::npos;
}

FileOutcome Refusal(const NameText& text) { return FileOutcome{FileOutcome::Kind::Failed, text}; }

NameText Quoted(const NameText& numberText) { return AsciiName("\"") + numberText + AsciiName("\""); }

}  // namespace

FileOutcome CheckNumberText(const NameText& numberText) {
    if (numberText.empty()) {
        return Refusal(AsciiName("The frame number is empty. Type the number of the frame file first."));
    }
    for (const NameChar c : numberText) {
        if (IsControl(c)) {
            const auto code = static_cast<std::make_unsigned_t<NameChar>>(c);
            // Only the code is given, not the text, so the message itself holds no control
            // character.
            return Refusal(AsciiName("The frame number holds a control character (code ") +
                           AsciiName(std::to_string(code)) +
                           AsciiName("), which a file name cannot hold. Type the number again."));
        }
        if (IsReserved(c)) {
            return Refusal(AsciiName("The frame number ") + Quoted(numberText) + AsciiName(" holds the character '") +
                           NameText(1, c) +
                           AsciiName("', which a file name cannot hold. Frame numbers may not contain ") +
                           AsciiName(ReservedCharacters) + AsciiName("."));
        }
    }
    if (ShortNameTail(numberText) != NameText::npos) {
        return Refusal(
            AsciiName("The frame number ") + Quoted(numberText) +
            AsciiName(" holds a '~' followed by a digit. Windows can take such a file name for the short name "
                      "of another file (zunar0~1.bin can stand for zunar0001.bin) and open that file instead. "
                      "Frame numbers may not contain '~' before a digit."));
    }
    return FileOutcome{};
}

}  // namespace zunar
