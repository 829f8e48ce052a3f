// The console's core commands: scenes, frames, input, objects, fields, settings and the log.
#include "engine/console/console.h"

#include <climits>
#include <cmath>
#include <istream>
#include <ostream>

#include "engine/core/log.h"
#include "engine/core/numbers.h"
#include "engine/input/input.h"
#include "engine/platform/settings.h"

namespace gearbrawl::engine {

namespace {
// Puts words back together with single spaces, so scene names and field values can be typed
// without quotes. Runs of spaces between the words are not kept, and a `from` past the end gives
// an empty string.
std::string join(std::span<const std::string> words, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < words.size(); ++i) out += (i > from ? " " : "") + words[i];
    return out;
}

std::string vec(Vec3 v) { return FieldCodec<Vec3>::format(v); }

// "Behaviour.field" split at the first dot.
bool splitMember(const std::string& s, std::string& type, std::string& member) {
    // Both sides of the dot must be non-empty, and the outputs are touched only on success. Only
    // the first dot counts: "A.b.c" gives "A" and "b.c".
    auto dot = s.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == s.size()) return false;
    type = s.substr(0, dot);
    member = s.substr(dot + 1);
    return true;
}
}  // namespace

Console::Console(Engine& engine, double frameSeconds) : engine_(engine), frameSeconds_(frameSeconds) {
    // Lines logged before the console existed are left out of the first `log` answer.
    logMark_ = log::history().size();
    addCoreCommands();
    // Subsystems register after the core commands, so one that reuses a core name replaces that
    // command.
    engine_.forEachSubsystem([this](Subsystem& s) { s.registerConsoleCommands(*this); });
}

void Console::addCommand(std::string name, std::string usage, Command command) {
    // Assigning through the key means a later registration under the same name wins, taking over
    // both usage text and action.
    commands_[std::move(name)] = {std::move(usage), std::move(command)};
}

// Splits at white space, except that a word opening with a quote runs to the next quote: find "Big
// Door" gives two words, without the quotes. There are no escapes, and a quote inside a word is an
// ordinary character. An empty pair of quotes gives an empty word, which still counts as an
// argument.
std::vector<std::string> Console::split(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            while (i < line.size() && line[i] != '"') word += line[i++];
            // Steps over the closing quote. When the quote was never closed, this leaves `i` one
            // past the size, which the `<` tests above treat as the end of the line.
            ++i;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

std::string Console::execute(std::string_view line) {
    auto words = split(line);
    // Blank lines and # comments give an empty answer, which `run` neither prints nor counts.
    if (words.empty() || words[0].starts_with("#")) return {};
    auto it = commands_.find(words[0]);
    if (it == commands_.end()) return fail("unknown command \"" + words[0] + "\"");
    // Commands receive their arguments without the command name, so a[0] is the first argument.
    // The span points into `words`, which lives only until this call returns; a command that wants
    // to keep an argument must copy it.
    return it->second.run(std::span<const std::string>(words).subspan(1));
}

int Console::run(std::istream& in, std::ostream& out) {
    int errors = 0;
    std::string line;
    // `quit_` is tested before reading, so lines after a quit command stay unread in the stream.
    while (!quit_ && std::getline(in, line)) {
        std::string answer = execute(line);
        if (answer.empty()) continue;
        // Errors are recognized by the text of the answer alone, so the start of a failure message
        // is part of the contract with this loop.
        if (answer.starts_with("error")) ++errors;
        // The flush lets a program driving the console through a pipe see each answer before it
        // sends the next line.
        out << answer << std::endl;
    }
    return errors;
}

// Finds exactly one object or returns null with `error` filled in. The part before the first slash
// is looked up by name across the scene, and the rest goes to `findChild` on each object found:
// "Car/Wheel/Hub" looks for "Wheel/Hub" under every "Car". Objects without that child drop out, so
// a shared parent name is ambiguous only if several of them have it.
GameObject* Console::resolve(std::string_view path, std::string& error) const {
    Scene& scene = engine_.scene();
    auto slash = path.find('/');
    std::vector<GameObject*> matches;
    for (GameObject* o : scene.findAllNamed(path.substr(0, slash))) {
        if (slash == std::string_view::npos)
            matches.push_back(o);
        else if (GameObject* c = o->findChild(path.substr(slash + 1)))
            matches.push_back(c);
    }
    if (matches.empty()) {
        error = "no object \"" + std::string(path) + "\"";
        return nullptr;
    }
    if (matches.size() > 1) {
        // The `find` command tests for the word "ambiguous" at the start of this message, so the
        // two must change together. Listing full paths shows the user how to tell the candidates
        // apart.
        error = "ambiguous \"" + std::string(path) + "\": candidates";
        for (std::size_t i = 0; i < matches.size(); ++i) error += (i ? ", \"" : " \"") + matches[i]->path() + "\"";
        return nullptr;
    }
    return matches[0];
}

void Console::addCoreCommands() {
    addCommand("quit", "quit", [this](auto) {
        // Two flags are needed: `quit_` ends the reading loop in `run`, while the request to the
        // engine also stops a frame loop such as the one in `runSeconds`.
        quit_ = true;
        engine_.requestQuit();
        return ok("bye");
    });

    addCommand("load", "load <scene index or name>", [this](std::span<const std::string> a) {
        if (a.empty()) return fail("usage: load <scene index or name>");
        std::string target = join(a, 0);
        auto scenes = static_cast<long long>(engine_.sceneTable().size());
        // A target that reads as a whole number is taken as an index only: an index outside the
        // table fails and is not tried as a name. The range is checked before the cast to int.
        auto index = numbers::integer(target);
        bool okay = index ? *index >= 0 && *index < scenes && engine_.loadSceneNow(static_cast<int>(*index))
                          : engine_.loadSceneNow(target);
        if (!okay) return fail("no scene \"" + target + "\"");
        return ok("loaded " + std::to_string(engine_.scene().currentIndex()) + " " + engine_.scene().currentName());
    });

    addCommand("frames", "frames <n>", [this](std::span<const std::string> a) {
        // A wrong argument count and a bad number both end as an empty optional, so one usage
        // message covers them. Zero is allowed and just reports the current frame and time.
        auto n = a.size() == 1 ? numbers::integer(a[0], 0, frameLimit_) : std::nullopt;
        if (!n) return fail("usage: frames <n> (" + numbers::wholeRange(0, frameLimit_) + ")");
        engine_.stepFrames(static_cast<int>(*n), frameSeconds_);
        return ok(frameAnswer());
    });

    addCommand("seconds", "seconds <game seconds>", [this](std::span<const std::string> a) { return runSeconds(a); });

    addCommand("axis", "axis <name> <value>|off", [this](std::span<const std::string> a) {
        if (a.size() != 2) return fail("usage: axis <name> <value>|off");
        if (a[1] == "off") {
            inputOf(engine_).clearAxisOverride(a[0]);
            return ok(a[0] + " released");
        }
        auto v = numbers::realAs<float>(a[1]);
        if (!v) return fail("axis value must be a finite number");
        inputOf(engine_).overrideAxis(a[0], *v, -1);
        // Reads the axis back instead of echoing the argument, so the answer shows what the input
        // subsystem now reports.
        return ok(a[0] + " = " + detail::formatFloat(inputOf(engine_).axis(a[0])));
    });

    addCommand("key", "key <name> <frames>", [this](std::span<const std::string> a) {
        auto n = a.size() == 2 ? numbers::integer(a[1], 1, frameLimit_) : std::nullopt;
        if (!n) return fail("usage: key <name> <frames> (" + numbers::wholeRange(1, frameLimit_) + ")");
        // The hold has to be set before stepping, and for the same number of frames, so that the
        // frames run here are the ones that see the key.
        inputOf(engine_).holdKey(a[0], static_cast<int>(*n));
        engine_.stepFrames(static_cast<int>(*n), frameSeconds_);
        return ok(a[0] + " held " + std::to_string(*n) + " frames");
    });

    addCommand("touch", "touch <x> <y> <frames>", [this](std::span<const std::string> a) {
        if (a.size() != 3) return fail("usage: touch <x> <y> <frames>");
        auto x = numbers::realAs<float>(a[0]), y = numbers::realAs<float>(a[1]);
        // The touch is released in one more frame, which counts against the limit too.
        auto n = numbers::integer(a[2], 1, frameLimit_ - 1);
        if (!x || !y) return fail("touch coordinates must be finite numbers");
        if (!n) return fail("usage: touch <x> <y> <frames> (" + numbers::wholeRange(1, frameLimit_ - 1) + ")");
        inputOf(engine_).holdTouch({*x, *y}, static_cast<int>(*n));
        // The extra frame lets the game see the release before the next command: a touch of 5
        // frames runs 6. That is why `n` stops at one less than the limit.
        engine_.stepFrames(static_cast<int>(*n) + 1, frameSeconds_);
        return ok("touched " + a[0] + " " + a[1] + " for " + std::to_string(*n) + " frames");
    });

    addCommand("find", "find \"<object>\"", [this](std::span<const std::string> a) {
        if (a.size() != 1) return fail("usage: find \"<object>\"");
        std::string error;
        GameObject* o = resolve(a[0], error);
        // A missing object is a normal answer here, so a script can check that something is gone
        // without adding to the error count. An ambiguous name is still a failure, since neither
        // answer would be right.
        if (!o) return error.starts_with("ambiguous") ? fail(error) : ok("exists=false");
        return ok("exists=true active=" + std::string(o->activeInHierarchy() ? "true" : "false") +
                  " position=" + vec(o->position()));
    });

    addCommand("get", "get \"<object>\" <Behaviour>.<field> | get Engine.<timeScale|scene|time|frame>",
               [this](std::span<const std::string> a) { return get(a); });
    addCommand("set", "set \"<object>\" <Behaviour>.<field> <value> | set Engine.timeScale <value>",
               [this](std::span<const std::string> a) { return set(a); });
    addCommand("call", "call \"<object>\" <Behaviour>.<operation> [arguments]",
               [this](std::span<const std::string> a) { return call(a); });

    addCommand("place", "place \"<object>\" <x> <y> <z> [<heading>]", [this](std::span<const std::string> a) {
        if (a.size() != 4 && a.size() != 5) return fail("usage: place \"<object>\" <x> <y> <z> [<heading>]");
        std::string error;
        GameObject* o = resolve(a[0], error);
        if (!o) return fail(error);
        // All numbers are parsed before the object is touched, so a bad coordinate leaves it where
        // it was. The argument count was limited to five above, which keeps i - 1 within the four
        // slots.
        float v[4] = {0, 0, 0, 0};
        for (std::size_t i = 1; i < a.size(); ++i) {
            auto x = numbers::realAs<float>(a[i]);
            if (!x) return fail("coordinates must be finite numbers, not \"" + a[i] + "\"");
            v[i - 1] = *x;
        }
        Vec3 p{v[0], v[1], v[2]};
        // Only an explicit heading sets a rotation, as a turn about the y axis alone; without one
        // just the position is set.
        if (a.size() == 5)
            o->setPositionAndRotation(p, Quat::euler(0, v[3], 0));
        else
            o->setPosition(p);
        return ok("placed at " + vec(o->position()));
    });

    addCommand("setting", "setting <key> [<value>]", [this](std::span<const std::string> a) {
        if (a.empty() || a.size() > 2) return fail("usage: setting <key> [<value>]");
        Settings& s = settingsOf(engine_);
        if (a.size() == 2) {
            auto v = numbers::integerAs<int>(a[1]);
            if (!v) return fail("settings hold " + numbers::wholeRange(INT_MIN, INT_MAX));
            // A refused value reports the reason given by the settings store, and the answer below
            // is not reached.
            if (std::string why; !s.setInt(a[0], *v, &why)) return fail(why);
        }
        // Looks the key up again after any write, so reading and writing share one answer that
        // shows the stored value. An absent key is not an error.
        auto v = s.find(a[0]);
        return ok(a[0] + " = " + (v ? std::to_string(*v) : std::string("absent")));
    });

    addCommand("log", "log", [this](auto) {
        const auto& h = log::history();
        // Starting over avoids an unsigned wrap in the subtraction below: with a mark of 120 and
        // 50 lines left, the count would be huge instead of 50.
        if (logMark_ > h.size()) logMark_ = 0;  // the history was trimmed
        std::string out = std::to_string(h.size() - logMark_) + " lines";
        for (std::size_t i = logMark_; i < h.size(); ++i) {
            const char* level = h[i].level == LogLevel::error ? "error: " : h[i].level == LogLevel::warning ? "warning: " : "";
            out += " | " + std::string(level) + h[i].text;
        }
        // Moves the mark past what was just reported, so the next `log` continues from here.
        logMark_ = h.size();
        return ok(out);
    });

    addCommand("help", "help", [this](auto) {
        std::string out;
        // Built from the registered commands, so those added by subsystems show up without any
        // change here.
        for (const auto& [name, e] : commands_) out += (out.empty() ? "" : "; ") + e.usage;
        return ok(out);
    });
}

// Object-level state readable with "Object.<field>", engine state with "Engine.<field>".
std::string Console::get(std::span<const std::string> a) {
    // A single argument can only name engine state; object state always needs the object as well.
    if (a.size() == 1) {
        const std::string& w = a[0];
        if (w == "Engine.timeScale") return ok(detail::formatFloat(engine_.clock().timeScale()));
        if (w == "Engine.scene")
            return ok(std::to_string(engine_.scene().currentIndex()) + " " + engine_.scene().currentName());
        if (w == "Engine.time") return ok(detail::formatFloat(engine_.clock().time()));
        if (w == "Engine.frame") return ok(std::to_string(engine_.clock().frameCount()));
        return fail("unknown engine field \"" + w + "\"");
    }
    if (a.size() != 2) return fail("usage: get \"<object>\" <Behaviour>.<field>");
    std::string error;
    GameObject* o = resolve(a[0], error);
    if (!o) return fail(error);
    std::string type, member;
    if (!splitMember(a[1], type, member)) return fail("expected <Behaviour>.<field>, got \"" + a[1] + "\"");
    // "Object" is a reserved type name handled before the behaviours, so a behaviour registered
    // under that name could not be reached through this command.
    if (type == "Object") {
        if (member == "activeSelf") return ok(o->activeSelf() ? "true" : "false");
        if (member == "activeInHierarchy") return ok(o->activeInHierarchy() ? "true" : "false");
        if (member == "localPosition") return ok(vec(o->localPosition()));
        if (member == "position") return ok(vec(o->position()));
        if (member == "localScale") return ok(vec(o->localScale()));
        if (member == "eulerAngles") return ok(vec(o->eulerAngles()));
        if (member == "name") return ok(o->name());
        if (member == "tag") return ok(o->tag());
        if (member == "path") return ok(o->path());
        if (member == "childCount") return ok(std::to_string(o->childCount()));
        return fail("unknown object field \"" + member + "\"");
    }
    Behaviour* b = o->componentByTypeName(type);
    if (!b) return fail("\"" + o->path() + "\" has no " + type);
    // `enabled` is answered here, ahead of the type's field table, so a field of the same name
    // would be hidden. `set` follows the same order.
    if (member == "enabled") return ok(b->enabled() ? "true" : "false");
    const FieldInfo* f = b->type().field(member);
    if (!f) return fail(type + " has no field \"" + member + "\"");
    return ok(f->get(*b));
}

std::string Console::set(std::span<const std::string> a) {
    // Has to come before the object form, which needs at least three words. Any other two-word
    // input falls through to the usage message.
    if (a.size() == 2 && a[0] == "Engine.timeScale") {
        auto v = numbers::realAs<float>(a[1], 0, Clock::maxTimeScale);
        if (!v) return fail("time scale must be " + numbers::realRange(0, Clock::maxTimeScale));
        engine_.clock().setTimeScale(*v);
        // Reports the scale the clock holds after the call, not the text that was typed.
        return ok(detail::formatFloat(engine_.clock().timeScale()));
    }
    if (a.size() < 3) return fail("usage: set \"<object>\" <Behaviour>.<field> <value>");
    std::string error;
    GameObject* o = resolve(a[0], error);
    if (!o) return fail(error);
    std::string type, member;
    if (!splitMember(a[1], type, member)) return fail("expected <Behaviour>.<field>, got \"" + a[1] + "\"");
    // Everything after the field is one value, so vectors need no quotes: set Door Object.position
    // 1 2 3 parses "1 2 3".
    std::string value = join(a, 2);
    FieldContext ctx{&engine_.scene()};
    if (type == "Object") {
        if (member == "active" || member == "activeSelf") {
            bool v;
            if (!FieldCodec<bool>::parse(value, v, ctx)) return fail("expected true or false");
            o->setActive(v);
            return ok(v ? "true" : "false");
        }
        // What remains for "Object" is vectors, and the value is parsed before the field name is
        // checked. A non-vector value therefore fails with "expected x y z" even when the field is
        // unknown. This list is shorter than the one in `get`: name, tag, path and childCount can
        // only be read.
        Vec3 v;
        if (!FieldCodec<Vec3>::parse(value, v, ctx)) return fail("expected x y z");
        if (member == "localPosition")
            o->setLocalPosition(v);
        else if (member == "position")
            o->setPosition(v);
        else if (member == "localScale")
            o->setLocalScale(v);
        else if (member == "eulerAngles")
            o->setEulerAngles(v);
        else
            return fail("unknown object field \"" + member + "\"");
        return ok(vec(v));
    }
    Behaviour* b = o->componentByTypeName(type);
    if (!b) return fail("\"" + o->path() + "\" has no " + type);
    if (member == "enabled") {
        bool v;
        if (!FieldCodec<bool>::parse(value, v, ctx)) return fail("expected true or false");
        b->setEnabled(v);
        return ok(v ? "true" : "false");
    }
    const FieldInfo* f = b->type().field(member);
    if (!f) return fail(type + " has no field \"" + member + "\"");
    if (!f->set(*b, value, ctx)) return fail("cannot set " + type + "." + member + " to \"" + value + "\"");
    // Answers with the field as the behaviour now holds it, in the same format `get` uses.
    return ok(f->get(*b));
}

std::string Console::frameAnswer() const {
    return "frame " + std::to_string(engine_.clock().frameCount()) + " time " + detail::formatFloat(engine_.clock().time());
}

// Whole frames until the game time has passed; refused up front when that would take more frames
// than a command may run, and an error (never "ok") if the limit is met anyway.
std::string Console::runSeconds(std::span<const std::string> a) {
    auto s = a.size() == 1 ? numbers::real(a[0], 0) : std::nullopt;
    if (!s) return fail("usage: seconds <game seconds> (a number of 0 or more)");
    Clock& clock = engine_.clock();
    // With no game time passing the loop below would never reach its target, and the estimate
    // would divide the wait into frames of no length.
    if (clock.timeScale() <= 0) return fail("the time scale is 0: game time stands still (use frames)");
    // Game time that one frame adds at the present scale, worked out through the clock's own
    // scaling. With frames of 0.02 s and a scale of 0.5 it is about 0.01 s, so one game second
    // takes about 100 frames.
    double perFrame = toSeconds(clock.scaledTicks(toTicks(frameSeconds_)));
    if (*s > perFrame * static_cast<double>(frameLimit_))
        return fail("seconds " + a[0] + " would take more than " + std::to_string(frameLimit_) + " frames at time scale " +
                    detail::formatFloat(clock.timeScale()));
    Ticks target = clock.ticks() + toTicks(*s);
    // The game may change the time scale while it runs, so the loop watches the clock instead of
    // counting out the estimate. It stops at the first frame that reaches the target, which can
    // overshoot by part of a frame; 0 seconds runs none. A quit request ends it early, and the
    // answer then gives the time actually reached.
    for (long long frames = 0; clock.ticks() < target && !engine_.quitRequested(); ++frames) {
        // Checked before the next frame runs, so no more than `frameLimit_` frames are ever
        // stepped.
        if (frames == frameLimit_)
            return fail("stopped after " + std::to_string(frames) + " frames short of the time (the time scale is now " +
                        detail::formatFloat(clock.timeScale()) + "): " + frameAnswer());
        engine_.frame(frameSeconds_);
    }
    return ok(frameAnswer());
}

std::string Console::call(std::span<const std::string> a) {
    if (a.size() < 2) return fail("usage: call \"<object>\" <Behaviour>.<operation> [arguments]");
    std::string error;
    GameObject* o = resolve(a[0], error);
    if (!o) return fail(error);
    std::string type, member;
    if (!splitMember(a[1], type, member)) return fail("expected <Behaviour>.<operation>, got \"" + a[1] + "\"");
    Behaviour* b = o->componentByTypeName(type);
    if (!b) return fail("\"" + o->path() + "\" has no " + type);
    const OperationInfo* op = b->type().operation(member);
    if (!op) return fail(type + " has no operation \"" + member + "\"");
    // Unlike the value in `set`, arguments stay separate words, so one that contains spaces needs
    // quotes. The count must match exactly before the operation is called.
    std::vector<std::string> args(a.begin() + 2, a.end());
    if (static_cast<int>(args.size()) != op->arity)
        return fail(type + "." + member + " takes " + std::to_string(op->arity) + " arguments");
    FieldContext ctx{&engine_.scene()};
    std::string result;
    // A false return means the texts could not be turned into the operation's parameters; a
    // result, when there is one, is added to the answer.
    if (!op->call(*b, args, ctx, &result)) return fail("arguments do not fit " + type + "." + member);
    return ok("called " + type + "." + member + (result.empty() ? "" : " = " + result));
}

}  // namespace gearbrawl::engine
