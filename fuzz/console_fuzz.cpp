// Fuzzes the automation console (see console_case.h for what each input is and must hold).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console_case.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gearbrawl::engine::log::setPrinting(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string broken = gearbrawl::fuzzing::consoleCase({reinterpret_cast<const char*>(data), size});
    if (!broken.empty()) {
        std::fprintf(stderr, "console: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
