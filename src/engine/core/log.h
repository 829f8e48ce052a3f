// The platform log: plain text lines at three levels, printed and capturable in tests.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gearbrawl::engine {

enum class LogLevel { message, warning, error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace log {

void message(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(LogLevel level, std::string_view text);

// Whether lines are also printed to standard error (on by default; quiet in benchmarks).
void setPrinting(bool on);

// Every line written since the start of the program, in order (kept for the console's `log`).
const std::vector<LogLine>& history();

// Collects the lines written during its lifetime; tests assert on them.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view text, LogLevel level) const;
    bool contains(std::string_view text) const;
    int count(LogLevel level) const;
    void clear() { lines_.clear(); }

private:
    friend void write(LogLevel, std::string_view);
    std::vector<LogLine> lines_;
    Capture* previous_;
};

}  // namespace log
}  // namespace gearbrawl::engine
