// The check of a typed frame number before it becomes part of a file name.
#pragma once

#include "frame/frame_file.h"

namespace zunar {

// Ok when "zunar" + text + ".bin" names one plain file in the current folder
// on every system the program runs on; Failed, saying which character is the
// trouble, when the text is empty or holds a character that Windows does not
// allow in file names: control characters (codes 0 to 31, and 127) and
// < > : " / \ | ? *. A ':' would name an alternate data stream of a file
// "zunar..." on NTFS, '/' and '\' a file in another folder.
//
// Failed too when a '~' stands before a digit: Windows may read such a name
// as the short (8.3) name of another file and open that one instead, so the
// text "~1" could load or save zunar0001.bin in place of zunar0~1.bin. A
// '~' elsewhere ("~", "7~", "~a") cannot end a short name's "~<digits>" tail
// and stays allowed.
//
// Blanks and dots anywhere in the text are kept: the text never ends the file
// name (".bin" follows it), so Windows's removal of trailing blanks and dots
// from a name never reaches them, and leading blanks are part of the name on
// every system. The same for device names such as "CON": "zunarCON.bin" is an
// ordinary file.
FileOutcome CheckNumberText(const NameText& numberText);

}  // namespace zunar
