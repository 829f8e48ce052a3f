// The GL backend (placeholder until the drawing code lands).
#include "engine/platform/window.h"
#include "engine/render/backend.h"

namespace gearbrawl::engine {
std::unique_ptr<RenderBackend> makeWindowBackend(std::unique_ptr<Window>) { return nullptr; }
std::unique_ptr<RenderBackend> makeOffscreenBackend(std::unique_ptr<OffscreenContext>, int, int) { return nullptr; }
}  // namespace gearbrawl::engine
