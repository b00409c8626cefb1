/*
 * Builds the review page as one HTML document. TileHtml writes each frame's figure with its
 * picture, circles and caption, and CountTile adds that frame to the totals. ReviewPage then wraps
 * the totals, an optional track plot and the tiles' HTML with the page's style and script. The
 * classes and data attributes written on each tile are what the script filters and sorts by, so
 * those names must stay in step between the C++ and the script. Text from file names and the
 * folder passes through HtmlText first.
 */
#include "zunar_frames/review_page.h"

#include "frame/name_text.h"

namespace zunar::frames {
namespace {

// Decimal text of a count or coordinate.
std::string Number(std::size_t value) { return std::to_string(value); }

// These classes match those that TileClass, MadeBadge and CircleOverlay write; the made- classes
// take their suffix from MadeByKey. Pictures are scaled to 192 by 144 with pixelated rendering so
// that frame pixels stay sharp.
const char* const PageStyle = R"(
body { font: 15px/1.4 system-ui, sans-serif; margin: 16px; background: #f4f4f4; color: #111; }
h1 { font-size: 20px; margin: 0 0 8px; }
h2 { font-size: 17px; margin: 0 0 4px; }
#summary { font-size: 17px; margin: 0 0 8px; }
#tiles { display: flex; flex-wrap: wrap; gap: 12px; margin-top: 12px; }
.tile { margin: 0; padding: 6px; background: #fff; border: 3px solid #ccc; width: 192px; }
.tile:focus { outline: 3px solid #1a5fd0; outline-offset: 2px; }
.tile.no-circle { border-color: #e07b00; background: #fff3e0; }
.tile.wrong-length { border: 3px dashed #c00000; background: #ffe8e8; }
.picture { position: relative; width: 192px; height: 144px; }
.picture img { display: block; width: 192px; height: 144px; image-rendering: crisp-edges; image-rendering: pixelated; }
.picture svg { position: absolute; left: 0; top: 0; width: 192px; height: 144px; }
figcaption { margin-top: 4px; font-size: 13px; }
.number { font-weight: bold; font-size: 15px; }
.flag { display: inline-block; padding: 0 4px; font-weight: bold; color: #fff; background: #c00000; }
.no-circle .flag { background: #b35c00; }
.tile.flagged { border-color: #c00000; }
.suggestion { color: #006d80; }
.flag.look { background: #c00000; }
.hidden { display: none; }
.made { display: inline-block; padding: 0 4px; border: 1px solid #888; border-radius: 3px; font-size: 12px; }
.made-series { background: #ede0ff; border-color: #6a3fb5; color: #3d1f75; font-weight: bold; }
.made-hand { background: #e3f4e3; border-color: #3a8a3a; }
.made-accepted { background: #e0f0ff; border-color: #1a5fd0; }
.made-unknown { background: #eee; color: #555; }
.tile.by-series { border-style: double; border-width: 4px; }
#track-plot { margin: 8px 0; }
.plot-scroll { overflow-x: auto; background: #fff; border: 1px solid #ccc; }
#track .plot-area { fill: #fafafa; stroke: #bbb; }
#track .line { fill: none; stroke: #7a7a7a; stroke-width: 1; }
#track .point { fill: #1a5fd0; }
#track .point.flagged, #track .missed { fill: #c00000; stroke: #fff; stroke-width: 1; }
#track .point.series { fill: #fff; stroke: #6a3fb5; stroke-width: 2; }
#track .point.series.flagged { fill: #c00000; stroke: #6a3fb5; }
#track .series-name { font: bold 15px system-ui, sans-serif; }
#track .tick, #track .number-label { font: 11px system-ui, sans-serif; fill: #444; }
#track .tick { text-anchor: end; }
#track .number-label { text-anchor: middle; }
)";

// Arrow keys walk the tiles in reading order, Home and End jump to the
// ends; the check box keeps only the frames that need a look.
const char* const PageScript = R"(
(function () {
  var box = document.getElementById('attention');
  function visible() {
    return Array.prototype.filter.call(document.querySelectorAll('.tile'),
      function (t) { return !t.classList.contains('hidden'); });
  }
  function columns(tiles) {
    var n = 0;
    while (n < tiles.length && tiles[n].offsetTop === tiles[0].offsetTop) n++;
    return Math.max(n, 1);
  }
  var seriesOnly = document.getElementById('series-only');
  var order = document.getElementById('look-first');
  function filter() {
    document.querySelectorAll('.tile').forEach(function (t) {
      var fine = !t.classList.contains('no-circle') && !t.classList.contains('wrong-length') &&
        !t.classList.contains('flagged');
      var series = t.getAttribute('data-made') === 'series';
      t.classList.toggle('hidden', (box.checked && fine) || (seriesOnly.checked && !series));
    });
  }
  box.addEventListener('change', filter);
  seriesOnly.addEventListener('change', filter);
  // Flagged frames first, then the series' outputs no person has looked at,
  // each group in the order of the series; unticked, the series' order.
  function rank(t) {
    if (!order.checked) return 0;
    if (t.classList.contains('flagged')) return 0;
    return t.getAttribute('data-made') === 'series' ? 1 : 2;
  }
  order.addEventListener('change', function () {
    var tiles = Array.prototype.slice.call(document.querySelectorAll('.tile'));
    tiles.sort(function (a, b) {
      return rank(a) - rank(b) || a.getAttribute('data-index') - b.getAttribute('data-index');
    });
    var holder = document.getElementById('tiles');
    tiles.forEach(function (t) { holder.appendChild(t); });
  });
  // A point of the track leads to its tile, and the keys go on from there.
  window.addEventListener('hashchange', function () {
    var tile = document.getElementById(location.hash.slice(1));
    if (tile) tile.focus();
  });
  document.addEventListener('keydown', function (e) {
    var tiles = visible();
    if (!tiles.length) return;
    var at = tiles.indexOf(document.activeElement);
    var to = at;
    if (e.key === 'ArrowRight') to = at + 1;
    else if (e.key === 'ArrowLeft') to = at - 1;
    else if (e.key === 'ArrowDown') to = at + columns(tiles);
    else if (e.key === 'ArrowUp') to = at - columns(tiles);
    else if (e.key === 'Home') to = 0;
    else if (e.key === 'End') to = tiles.length - 1;
    else return;
    if (at < 0) to = 0;
    to = Math.min(Math.max(to, 0), tiles.length - 1);
    tiles[to].focus();
    e.preventDefault();
  });
})();
)";

// A circle goes round the middle of its centre pixel, one frame pixel (two
// screen pixels) wide so that it shows on a busy picture.
std::string CircleShape(const TrailerCircle& circle, std::string_view attributes) {
    // The overlay's viewBox maps 96 by 72 units onto 192 by 144 screen pixels. Adding .5 puts the
    // centre at the middle of its pixel, so x 40 draws at 40.5.
    return "<circle cx=\"" + Number(circle.x) + ".5\" cy=\"" + Number(circle.y) + ".5\" r=\"" +
           Number(circle.radius) + "\" fill=\"none\" stroke-width=\"1\" " + std::string(attributes) + "/>";
}

// The marking in solid magenta; the suggestion over it dashed in cyan, so
// both show where they meet.
std::string CircleOverlay(const Tile& tile) {
    // No svg at all is written when there is neither a marking nor a suggestion. The suggestion is
    // drawn after the marking, so it lies on top.
    if (tile.radius == 0 && !tile.suggestion) return "";
    std::string svg = "<svg viewBox=\"0 0 96 72\" aria-hidden=\"true\">";
    if (tile.radius != 0) svg += CircleShape(tile.Marked(), "class=\"marked\" stroke=\"#ff00ff\"");
    if (tile.suggestion) {
        svg += CircleShape(tile.suggestion->circle,
                           "class=\"suggested\" stroke=\"#00e5ff\" stroke-dasharray=\"2 2\"");
    }
    return svg + "</svg>";
}

std::string TileClass(const Tile& tile) {
    std::string kind = "tile";
    // Wrong length wins over no circle, so a tile gets at most one of these two classes. The
    // flagged and by-series classes are added independently of them.
    if (tile.input.state == FrameState::WrongLength) {
        kind += " wrong-length";
    } else if (tile.radius == 0) {
        kind += " no-circle";
    }
    if (tile.Flag() != ReviewFlag::None) kind += " flagged";
    if (tile.BySeries()) kind += " by-series";
    return kind;
}

std::string SuggestionValues(const Tile& tile) {
    std::string values;
    // The flag's words come first, followed by the suggestion's values or a note that there is
    // none.
    if (tile.Flag() != ReviewFlag::None) {
        values += "<span class=\"flag look\">" + std::string(FlagText(tile.Flag())) + "</span><br>";
    }
    if (!tile.suggestion) return values + "<span class=\"suggestion\">no suggestion</span><br>";
    const TrailerCircle& circle = tile.suggestion->circle;
    return values + "<span class=\"suggestion\">suggested x " + Number(circle.x) + " · y " + Number(circle.y) +
           " · r " + Number(circle.radius) + "</span><br>";
}

// How the output was made, as the journal tells it; nothing for a frame
// never saved.
std::string MadeBadge(const Tile& tile) {
    // A made value of Unknown still shows a badge, with the made-unknown class.
    if (!tile.made) return "";
    return "<br><span class=\"made made-" + std::string(MadeByKey(*tile.made)) + "\">" +
           std::string(MadeByText(*tile.made)) + "</span>";
}

std::string CaptionValues(const Tile& tile) {
    std::string values;
    // The byte count is shown only for a frame of the wrong length.
    if (tile.input.state == FrameState::WrongLength) {
        values += "<span class=\"flag\">wrong length</span> " + Number(tile.input.length) + " bytes<br>";
    }
    // The caption's own values come from the marked circle; the suggestion follows on a line of
    // its own.
    if (tile.radius == 0) {
        values += "<span class=\"flag\">no circle</span>";
    } else {
        values += "<span class=\"values\">x " + Number(tile.centreX) + " · y " + Number(tile.centreY) + " · r " +
                  Number(tile.radius) + "</span>";
    }
    values += "<br>" + SuggestionValues(tile) + "<span class=\"source\">" + HtmlText(Utf8(tile.input.name));
    // When circleFrom holds a name, it follows the input's name in the caption.
    if (!tile.circleFrom.empty()) values += ", saved as " + HtmlText(Utf8(tile.circleFrom));
    return values + "</span>" + MadeBadge(tile);
}

}  // namespace

// Standard Base64 with padding: every three bytes become four characters, and a tail of one or two
// bytes is padded with "==" or "=". For example, "Ma" gives TWE= and "M" gives TQ==.
std::string Base64(std::string_view bytes) {
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Casting each char to unsigned char first keeps bytes above 127 from sign-extending into
        // the other bits.
        const unsigned value = static_cast<unsigned char>(bytes[i]) << 16 |
                               static_cast<unsigned char>(bytes[i + 1]) << 8 | static_cast<unsigned char>(bytes[i + 2]);
        out += Alphabet[value >> 18 & 63];
        out += Alphabet[value >> 12 & 63];
        out += Alphabet[value >> 6 & 63];
        out += Alphabet[value & 63];
    }
    const std::size_t left = bytes.size() - i;
    if (left > 0) {
        unsigned value = static_cast<unsigned char>(bytes[i]) << 16;
        if (left == 2) value |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += Alphabet[value >> 18 & 63];
        out += Alphabet[value >> 12 & 63];
        // With one byte left, only two characters carry data.
        out += left == 2 ? Alphabet[value >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::string HtmlText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    // Works byte by byte. Every byte of a multi-byte UTF-8 character is above 127, so none matches
    // these marks and each passes through unchanged. Escaping both kinds of quote lets the result
    // go inside attribute values as well as text.
    for (const char c : utf8) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string TileHtml(const Tile& tile, std::size_t index) {
    // The number text is escaped once and then used in data-number, in the alt text and in the
    // caption.
    const std::string number = HtmlText(Utf8(tile.input.numberText));
    // The id frame-N lets a track link to #frame-N focus this tile through the script's hashchange
    // handler. Tabindex 0 makes the tile focusable for the arrow keys, and data-index is the order
    // the look-first sort falls back to.
    std::string html = "<figure class=\"" + TileClass(tile) + "\" tabindex=\"0\" id=\"frame-" + Number(index) +
                       "\" data-number=\"" + number + "\" data-radius=\"" + Number(tile.radius) +
                       "\" data-index=\"" + Number(index) + "\"";
    // Data-made is left out on a tile with no made value, so the series-only filter hides that
    // tile.
    if (tile.made) html += " data-made=\"" + std::string(MadeByKey(*tile.made)) + "\"";
    html += ">";
    // The picture goes inline as a data URL, so the page needs no other files; pictureBase64 must
    // already hold the PNG bytes in Base64.
    html += "<div class=\"picture\"><img alt=\"Frame " + number + "\" width=\"192\" height=\"144\" src=\"data:image/png;base64," +
            tile.pictureBase64 + "\">" + CircleOverlay(tile) + "</div>";
    html += "<figcaption><span class=\"number\">" + number + "</span><br>" + CaptionValues(tile) + "</figcaption>";
    return html + "</figure>\n";
}

void CountTile(const Tile& tile, ReviewCounts& counts) {
    ++counts.frames;
    // Every frame goes into exactly one of withCircle and withoutCircle, so those two add up to
    // frames.
    ++(tile.radius != 0 ? counts.withCircle : counts.withoutCircle);
    if (tile.input.state == FrameState::WrongLength) ++counts.wrongLength;
    if (tile.Flag() != ReviewFlag::None) ++counts.flagged;
    // A frame without a made value adds to none of the four made counts, so those counts may sum
    // to fewer than frames.
    if (!tile.made) return;
    switch (*tile.made) {
        case MadeBy::Hand:
            ++counts.byHand;
            break;
        case MadeBy::Accepted:
            ++counts.accepted;
            break;
        case MadeBy::Series:
            ++counts.bySeries;
            break;
        case MadeBy::Unknown:
            ++counts.unknown;
            break;
    }
}

std::string ReviewPage(std::string_view folderUtf8, const ReviewCounts& counts, std::string_view trackSvg,
                       std::string_view tilesHtml) {
    // The folder name is escaped once and then used in both the title and the heading.
    const std::string folder = HtmlText(folderUtf8);
    std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Frames of " +
                       folder + "</title>\n<style>" + PageStyle + "</style>\n</head>\n<body>\n";
    page += "<h1>Frames of " + folder + "</h1>\n";
    page += "<p id=\"summary\">Frames: <b id=\"frames\">" + Number(counts.frames) +
            "</b> · with circle: <b id=\"with-circle\">" + Number(counts.withCircle) +
            "</b> · without: <b id=\"without-circle\">" + Number(counts.withoutCircle) +
            "</b> · wrong length: <b id=\"wrong-length\">" + Number(counts.wrongLength) +
            "</b> · flagged: <b id=\"flagged\">" + Number(counts.flagged) + "</b></p>\n";
    page += "<p id=\"made\">Outputs made by hand: <b id=\"by-hand\">" + Number(counts.byHand) +
            "</b> · accepted: <b id=\"accepted\">" + Number(counts.accepted) +
            "</b> · by the series: <b id=\"by-series\">" + Number(counts.bySeries) +
            "</b> · unknown: <b id=\"unknown\">" + Number(counts.unknown) +
            "</b> (from the journal zunar-marks.csv; the series' outputs have had no person look at them)</p>\n";
    // The threshold text is built from FlagDistance, so the page states the same limit that FlagOf
    // uses.
    page += "<p>Flagged: the marked circle is more than " + Number(FlagDistance) +
            " pixels off the suggested one (dashed, cyan) in centre or radius, or none is marked where one is "
            "suggested.</p>\n";
    // Without a track, the whole section is left out.
    if (!trackSvg.empty()) {
        page += "<section id=\"track-plot\"><h2>Track of the marked circles</h2>"
                "<p>A jump in the track is where to look first; red points are flagged frames, and every point "
                "leads to its frame.</p><div class=\"plot-scroll\">";
        page += trackSvg;
        page += "</div></section>\n";
    }
    // The ids attention, series-only and look-first, and tiles below, are the ones the script
    // looks up; renaming any of them here breaks the script.
    page += "<p><label><input type=\"checkbox\" id=\"attention\"> Show only frames without a circle, of the "
            "wrong length or flagged</label> · <label><input type=\"checkbox\" id=\"series-only\"> Show only "
            "the series' outputs</label> · <label><input type=\"checkbox\" id=\"look-first\"> Flagged and "
            "series-made frames first</label> · Tab or the arrow keys move between frames.</p>\n";
    page += "<main id=\"tiles\">\n";
    page += tilesHtml;
    // The script comes after the tiles so that the elements it looks up already exist when it
    // runs.
    page += "</main>\n<script>";
    page += PageScript;
    page += "</script>\n</body>\n</html>\n";
    return page;
}

}  // namespace zunar::frames
