// Rich text: the tags <b>...</b> and <color=name-or-#hex>...</color>, parsed into styled runs.
// Tags that are not understood (or close nothing) stay in the text as written, so a stray "<"
// never swallows what a person should read.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace gearbrawl::engine::ui {

struct TextRun {
    std::string text;  // UTF-8, tags removed
    bool bold = false;
    std::optional<Color> color;  // none: the widget's own colour
    bool operator==(const TextRun&) const = default;
};

// Splits marked-up text into runs; neighbouring runs differ in style.
std::vector<TextRun> parseRichText(std::string_view markup);
// The text without its tags (what a person reads).
std::string stripRichText(std::string_view markup);

// A colour name ("red", "purple", "orange", ...) or "#rgb", "#rrggbb", "#rrggbbaa"; none when
// it is neither.
std::optional<Color> parseColor(std::string_view nameOrHex);

}  // namespace gearbrawl::engine::ui
