// Figures come from the engine's clock and, for memory, from the kernel and the allocator.
#include "app/laps.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "content/garage_shopper.h"
#include "content/weapons.h"
#include "engine/core/random.h"

// GCC says so with a macro, clang with a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define GEARBRAWL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GEARBRAWL_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(GEARBRAWL_ADDRESS_SANITIZER)
// The address sanitizer's own count of the bytes in live blocks (its runtime exports it; not
// every compiler ships a header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace gearbrawl::app {

namespace {

const char* const slotWords[] = {"front", "back", "top", "utility"};

// Finds one figure in the text of the status file. The newline before the key and the colon after
// it pin the match to a whole field name at the start of a line. With "\nVmRSS:   5120 kB" the
// match is at the newline, so adding the key's 5 letters and 2 skips to the blanks; atoll passes
// over them and stops at " kB", giving 5120. A missing field gives 0.
long long statusKb(const std::string& status, const std::string& key) {
    auto at = status.find("\n" + key + ":");
    if (at == std::string::npos) return 0;
    return std::atoll(status.c_str() + at + key.size() + 2);
}

}  // namespace

Memory memoryNow() {
    std::ifstream in("/proc/self/status");
    std::string status((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The first line has no newline before it; this one lets statusKb find a key there too.
    status.insert(0, "\n");
#if defined(GEARBRAWL_ADDRESS_SANITIZER)
    auto heap = __sanitizer_get_current_allocated_bytes();
#else
    struct mallinfo2 info = ::mallinfo2();
    // The allocator counts blocks it maps directly from the kernel apart from those in its arenas,
    // so both are added.
    auto heap = info.uordblks + info.hblkhd;
#endif
    return {statusKb(status, "VmRSS"), statusKb(status, "VmHWM"), static_cast<long long>(heap / 1024)};
}

// Draws one weapon per player and slot, then shuffles by swapping each place, from the last down,
// with a random one at or before it. All draws come from the one source in a fixed sequence, so an
// equal seed and catalogue give an equal list.
std::vector<std::string> randomShopping(engine::Random& random) {
    std::vector<std::string> items;
    for (int player : {1, 2}) {
        for (std::size_t slot = 0; slot < std::size(slotWords); ++slot) {
            std::vector<std::string_view> fitting;
            for (const content::WeaponEntry& w : content::weaponCatalogue())
                if (w.fits[slot]) fitting.push_back(w.name);
            // A slot that nothing fits is left out; there would be no element to pick.
            if (fitting.empty()) continue;
            auto pick = fitting[static_cast<std::size_t>(random.range(0, static_cast<int>(fitting.size())))];
            items.push_back(std::to_string(player) + ":" + slotWords[slot] + "=" + std::string(pick));
        }
    }
    // The purse runs out part way: a fixed order would always leave the same slots empty.
    for (std::size_t i = items.size(); i > 1; --i)
        std::swap(items[i - 1], items[static_cast<std::size_t>(random.range(0, static_cast<int>(i)))]);
    return items;
}

Laps::Laps(engine::Engine& engine, content::GarageShopper& shopper, std::uint64_t firstSeed, int count)
    : engine_(engine), shopper_(shopper), firstSeed_(firstSeed), count_(count) {}

void Laps::begin() {
    // With a first seed of 10, the laps use 10, 11, 12 and so on, because finish() raises done_
    // between them.
    seed_ = firstSeed_ + static_cast<std::uint64_t>(done_);
    // Must come before the shopping list is drawn, or the list would depend on the lap before.
    engine_.random().seed(seed_);
    shopper_.loadout = randomShopping(engine_.random());
    arena_.clear();
    result_.clear();
    // The engine's clock runs on through all laps, so each lap keeps its starting point and
    // reports differences.
    startFrame_ = engine_.clock().frameCount();
    startTime_ = engine_.clock().time();
    startWall_ = std::chrono::steady_clock::now();
}

void Laps::matchOver(const std::string& result) {
    // Kept now because by the time finish() prints, the scene is the menu again.
    arena_ = engine_.scene().currentName();
    result_ = result;
}

double Laps::gameSeconds() const {
    return engine_.clock().time() - startTime_;
}

bool Laps::finish() {
    // Counted first, so the printed lap number starts at 1 and the next begin() takes the next
    // seed.
    ++done_;
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - startWall_).count();
    Memory m = memoryNow();
    std::string loadout;
    for (const std::string& item : shopper_.loadout) loadout += (loadout.empty() ? "" : ",") + item;
    std::printf(
        "match %d/%d seed=%llu arena=\"%s\" frames=%llu wall=%.2fs peak_rss_kb=%lld rss_kb=%lld heap_kb=%lld "
        "bought=%d "
        "loadout=\"%s\" result=\"%s\"\n",
        done_, count_, static_cast<unsigned long long>(seed_), arena_.c_str(),
        static_cast<unsigned long long>(engine_.clock().frameCount() - startFrame_), wall, m.peakKb,
        m.residentKb, m.heapKb, shopper_.bought, loadout.c_str(), result_.c_str());
    // Pushes the line out at once, so a later crash or kill cannot lose it when the output goes to
    // a pipe or file.
    std::fflush(stdout);
    return done_ >= count_;
}

}  // namespace gearbrawl::app
