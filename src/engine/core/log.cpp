// Log lines go to standard error and to every open capture.
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace gearbrawl::engine::log {

namespace {
// Sends each log line to standard error, to the live captures and to a bounded in-memory history;
// the three level functions all go through write(). Captures form a linked stack: current points
// to the newest and previous_ leads to the older ones, so nested captures each receive the same
// line. The mutex is held for one whole write, so lines from different threads reach all three
// places in the same order.
std::mutex mutex;  // background jobs (scene preparation) may log too
bool printing = true;
Capture* current = nullptr;
std::vector<LogLine> lines;
constexpr std::size_t historyLimit = 100000;

const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::warning: return "warning: ";
        case LogLevel::error: return "error: ";
        default: return "";
    }
}
}  // namespace

void write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex);
    // A string_view need not end in a zero byte, so its length is passed as the precision of %.*s.
    if (printing) std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
    for (Capture* c = current; c; c = c->previous_) c->lines_.push_back({level, std::string(text)});
    // At 100000 lines the oldest 50000 go in one erase, so shifting the rest costs once per 50000
    // writes instead of on each one.
    if (lines.size() >= historyLimit) lines.erase(lines.begin(), lines.begin() + historyLimit / 2);
    lines.push_back({level, std::string(text)});
}

void message(std::string_view text) { write(LogLevel::message, text); }
void warning(std::string_view text) { write(LogLevel::warning, text); }
void error(std::string_view text) { write(LogLevel::error, text); }
void setPrinting(bool on) { printing = on; }
const std::vector<LogLine>& history() { return lines; }

Capture::Capture() : previous_(current) { current = this; }
Capture::~Capture() {
    // Captures nest; unlink this one wherever it sits.
    Capture** p = &current;
    while (*p && *p != this) p = &(*p)->previous_;
    if (*p) *p = previous_;
}

bool Capture::contains(std::string_view text, LogLevel level) const {
    for (const auto& l : lines_)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}
bool Capture::contains(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}
int Capture::count(LogLevel level) const {
    int n = 0;
    for (const auto& l : lines_) n += l.level == level;
    return n;
}

}  // namespace gearbrawl::engine::log
