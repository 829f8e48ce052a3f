// Timed routines as C++20 coroutines: wait game seconds, the next frame or the end of the frame.
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/clock.h"

namespace gearbrawl::engine {

class Engine;

// What a suspended routine waits for. Every wait yields to a later frame, even a wait of 0.
struct Wait {
    enum class Kind { none, seconds, nextFrame, endOfFrame, until };
    Kind kind = Kind::none;
    Ticks deadline = 0;
    bool strict = false;               // resume only once game time is later than the deadline
    std::uint64_t frame = 0;           // frame in which the wait began
    std::uint64_t endOfFrameRound = 0;  // the end-of-frame pass this wait belongs to
    std::function<bool()> condition;   // for Kind::until
};

class Routine {
public:
    struct promise_type {
        Wait wait;
        Engine* engine = nullptr;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return bool(handle_); }

private:
    Handle handle_;
};

// Identifies a started routine so it can be stopped; 0 is "none".
struct RoutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

namespace detail {
// Records the wait in the routine's promise; the engine resumes it when the wait is over.
Wait makeSecondsWait(Engine& engine, double seconds, bool strict);
Wait makeFrameWait(Engine& engine, Wait::Kind kind);

struct WaitAwaiter {
    double seconds = 0;
    Wait::Kind kind = Wait::Kind::seconds;
    bool strict = false;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        auto& p = h.promise();
        if (kind == Wait::Kind::seconds) {
            p.wait = makeSecondsWait(*p.engine, seconds, strict);
        } else {
            p.wait = makeFrameWait(*p.engine, kind);
            p.wait.condition = std::move(condition);
        }
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the first frame whose game time is at or after now + seconds (always a later frame).
inline detail::WaitAwaiter waitSeconds(double seconds) { return {seconds, Wait::Kind::seconds, false, {}}; }
// Resumes only once game time is strictly later than now + seconds.
inline detail::WaitAwaiter waitSecondsStrict(double seconds) { return {seconds, Wait::Kind::seconds, true, {}}; }
inline detail::WaitAwaiter nextFrame() { return {0, Wait::Kind::nextFrame, false, {}}; }
// Resumes after rendering in this frame (or the next, when already past that point).
inline detail::WaitAwaiter endOfFrame() { return {0, Wait::Kind::endOfFrame, false, {}}; }
// Checks the condition once every later frame and resumes when it holds.
inline detail::WaitAwaiter waitUntil(std::function<bool()> condition) {
    return {0, Wait::Kind::until, false, std::move(condition)};
}

}  // namespace gearbrawl::engine
