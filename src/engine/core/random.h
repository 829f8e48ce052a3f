// The one seedable random source for game code, so a headless match replays from its seed.
#pragma once
#include <cstdint>
#include <random>

#include "engine/core/math.h"

namespace gearbrawl::engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
    void seed(std::uint64_t s) { gen_.seed(s); }

    // Float in [min, max]; equal bounds give that value, inverted bounds are swapped.
    float range(float min, float max) {
        if (min == max) return min;
        if (min > max) std::swap(min, max);
        return std::uniform_real_distribution<float>(min, max)(gen_);
    }
    // Integer in [min, max) as game designers expect; an empty range gives min.
    int range(int min, int max) {
        if (max - min <= 1 && max - min >= -1) return min;
        if (min > max) std::swap(min, max);
        return std::uniform_int_distribution<int>(min, max - 1)(gen_);
    }
    float value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(gen_); }
    // Uniform point inside the unit sphere.
    Vec3 insideUnitSphere() {
        for (;;) {
            Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
            if (p.lengthSquared() <= 1.0f) return p;
        }
    }

private:
    std::mt19937_64 gen_;
};

}  // namespace gearbrawl::engine
