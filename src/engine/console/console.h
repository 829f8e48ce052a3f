// The automation console: one command a line in, one answer a line out, for playtests and
// debugging without a screen. Answers start with "ok" or "error".
#pragma once
#include <functional>
#include <iosfwd>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace gearbrawl::engine {

class Console {
public:
    // A command gets its words (quotes removed) after the command name and returns its answer line.
    using Command = std::function<std::string(std::span<const std::string> args)>;

    // Opens the console on an engine; every subsystem then adds its own commands.
    explicit Console(Engine& engine, double frameSeconds = 0.02);

    void addCommand(std::string name, std::string usage, Command command);
    std::string execute(std::string_view line);
    // Reads commands until "quit" or the end of input; returns the number of error answers.
    int run(std::istream& in, std::ostream& out);
    bool quitRequested() const { return quit_; }

    Engine& engine() { return engine_; }
    double frameSeconds() const { return frameSeconds_; }
    // No command runs more frames than this (frames, seconds, key and touch alike), so a typo
    // cannot hang a script: 100,000 frames are 2,000 s of game time at the usual 0.02 s a frame.
    static constexpr long long defaultFrameLimit = 100'000;
    long long frameLimit() const { return frameLimit_; }
    void setFrameLimit(long long frames) { frameLimit_ = frames < 2 ? 2 : frames > 1'000'000'000 ? 1'000'000'000 : frames; }
    // Object by name or path ("Robot (Player 1)/body"); inactive objects count. On failure the
    // error text says why (missing, or ambiguous with the candidates listed).
    GameObject* resolve(std::string_view path, std::string& error) const;

    static std::vector<std::string> split(std::string_view line);
    static std::string ok(std::string_view text = {}) { return text.empty() ? "ok" : "ok " + std::string(text); }
    static std::string fail(std::string_view text) { return "error: " + std::string(text); }

private:
    struct Entry {
        std::string usage;
        Command run;
    };
    void addCoreCommands();
    std::string get(std::span<const std::string> a);
    std::string set(std::span<const std::string> a);
    std::string call(std::span<const std::string> a);
    std::string runSeconds(std::span<const std::string> a);
    std::string frameAnswer() const;

    Engine& engine_;
    double frameSeconds_;
    long long frameLimit_ = defaultFrameLimit;
    std::map<std::string, Entry, std::less<>> commands_;
    std::size_t logMark_ = 0;
    bool quit_ = false;
};

}  // namespace gearbrawl::engine
