// Work on threads of its own at a background priority: when cores are short, the frame's thread
// and the rasterizer's threads run first, so pictures, sounds and navigation meshes made in the
// background never hold up a frame (a load behind the fade starts a dozen pictures at once).
#pragma once
#include <future>
#include <type_traits>
#include <utility>

namespace gearbrawl::engine {

// Lowers the calling thread to the background priority, out of a real-time scheduling class it
// may have inherited too.
void becomeBackgroundThread();

template <class Work>
auto startInBackground(Work&& work) -> std::future<std::invoke_result_t<std::decay_t<Work>&>> {
    return std::async(std::launch::async, [w = std::forward<Work>(work)]() mutable {
        becomeBackgroundThread();
        return w();
    });
}

}  // namespace gearbrawl::engine
