// Quitting is the platform's call.
#include "menu/QuitApplication.h"

#include "engine/core/engine.h"

namespace gearbrawl {

void QuitApplication::Quit() {
#if !defined(__ANDROID__)
    engine().requestQuit();
#endif
}

}  // namespace gearbrawl
