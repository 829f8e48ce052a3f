// Rich-text parsing and the colour names it knows.
#include "engine/ui/rich_text.h"

#include <cctype>

namespace gearbrawl::engine::ui {

namespace {

// Turns marked-up text into styled runs in one left-to-right pass, with colour values read by
// parseColor as hex digits or as names from a lower-case table. parseRichText keeps a bold depth
// and a stack of open colours, gathers plain characters in a buffer, and flushes that buffer
// before an understood tag changes the style. stripRichText runs the same parse and joins the
// texts, so it agrees with the runs about what counts as a tag.
struct NamedColor {
    std::string_view name;
    Color color;
};

// The usual web and game-UI names.
constexpr NamedColor namedColors[] = {
    {"aqua", Color::rgb(0, 255, 255)},        {"black", Color::rgb(0, 0, 0)},
    {"blue", Color::rgb(0, 0, 255)},          {"brown", Color::rgb(165, 42, 42)},
    {"cyan", Color::rgb(0, 255, 255)},        {"darkblue", Color::rgb(0, 0, 160)},
    {"fuchsia", Color::rgb(255, 0, 255)},     {"green", Color::rgb(0, 128, 0)},
    {"grey", Color::rgb(128, 128, 128)},      {"gray", Color::rgb(128, 128, 128)},
    {"lightblue", Color::rgb(173, 216, 230)}, {"lime", Color::rgb(0, 255, 0)},
    {"magenta", Color::rgb(255, 0, 255)},     {"maroon", Color::rgb(128, 0, 0)},
    {"navy", Color::rgb(0, 0, 128)},          {"olive", Color::rgb(128, 128, 0)},
    {"orange", Color::rgb(255, 165, 0)},      {"purple", Color::rgb(128, 0, 128)},
    {"red", Color::rgb(255, 0, 0)},           {"silver", Color::rgb(192, 192, 192)},
    {"teal", Color::rgb(0, 128, 128)},        {"white", Color::rgb(255, 255, 255)},
    {"yellow", Color::rgb(255, 255, 0)},      {"pink", Color::rgb(255, 192, 203)},
    {"gold", Color::rgb(255, 215, 0)},        {"violet", Color::rgb(238, 130, 238)},
};

// Gives 0 to 15 for either letter case and -1 for anything else, on which parseColor rejects the
// whole value.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values other
// than EOF, which UTF-8 bytes become where char is signed. The length stays the same, so offsets
// found in the lowered copy also fit the original.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::optional<Color> parseColor(std::string_view s) {
    // Quotes around the value are allowed: <color="red">.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
    // A value of just two quotes is empty by now, and front() on an empty view is undefined.
    if (s.empty()) return std::nullopt;
    if (s.front() == '#') {
        s.remove_prefix(1);
        std::vector<int> d;
        for (char c : s) {
            int v = hexDigit(c);
            if (v < 0) return std::nullopt;
            d.push_back(v);
        }
        auto pair = [&](std::size_t i) { return d[i] * 16 + d[i + 1]; };
        if (d.size() == 3 || d.size() == 4) {
            // Multiplying by 17 doubles a digit: 8 becomes 136, which is hex 88. So "#f80" gives
            // 255, 136, 0 with alpha 255.
            int a = d.size() == 4 ? d[3] * 17 : 255;
            return Color::rgb(d[0] * 17, d[1] * 17, d[2] * 17, a);
        }
        if (d.size() == 6) return Color::rgb(pair(0), pair(2), pair(4));
        if (d.size() == 8) return Color::rgb(pair(0), pair(2), pair(4), pair(6));
        return std::nullopt;
    }
    std::string name = lower(s);
    for (const auto& n : namedColors)
        if (n.name == name) return n.color;
    return std::nullopt;
}

std::vector<TextRun> parseRichText(std::string_view s) {
    std::vector<TextRun> runs;
    int boldDepth = 0;
    std::vector<Color> colors;
    std::string current;
    // Closes the buffered text under the style in force now, so it has to run before boldDepth or
    // colors change. Empty buffers make no run, and text in the same style as the last run joins
    // it: "a<b></b>b" ends as the single run "ab".
    auto flush = [&] {
        if (current.empty()) return;
        TextRun run{std::move(current), boldDepth > 0,
                    colors.empty() ? std::nullopt : std::optional<Color>(colors.back())};
        // A moved-from string has an unspecified value, so it is emptied before more text is
        // gathered.
        current.clear();
        if (!runs.empty() && runs.back().bold == run.bold && runs.back().color == run.color)
            runs.back().text += run.text;
        else
            runs.push_back(std::move(run));
    };
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            auto close = s.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view tag = s.substr(i + 1, close - i - 1);
                std::string t = lower(tag);
                bool handled = true;
                if (t == "b") {
                    flush();
                    // A depth rather than a flag, so in "<b>a<b>b</b>c</b>" the c is still bold.
                    ++boldDepth;
                } else if (t == "/b" && boldDepth > 0) {
                    flush();
                    --boldDepth;
                } else if (t.rfind("color=", 0) == 0) {
                    // The colour is parsed before anything is flushed or pushed, so a value that
                    // fails leaves the state untouched and the tag stays as text.
                    if (auto c = parseColor(tag.substr(6))) {
                        flush();
                        colors.push_back(*c);
                    } else {
                        handled = false;
                    }
                } else if (t == "/color" && !colors.empty()) {
                    flush();
                    colors.pop_back();
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only one character is taken, even after a tag that was not understood, so a real tag
        // inside it is still found: in "<x <b>hi</b>" the first "<" is text and "hi" is bold.
        current += s[i++];
    }
    flush();
    return runs;
}

std::string stripRichText(std::string_view markup) {
    std::string out;
    for (const auto& r : parseRichText(markup)) out += r.text;
    return out;
}

}  // namespace gearbrawl::engine::ui
