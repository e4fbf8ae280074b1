#pragma once
// A small deterministic random source: the same seed gives the same picture
// on every machine and compiler, which std distributions do not promise.
#include <cstdint>

namespace ventolux::pictures {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    // SplitMix64 step.
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1) with 53 bits.
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    std::uint64_t state_;
};

// A stateless hash of integer coordinates to [0, 1), for per-pixel grain.
inline double hash01(std::uint64_t a, std::uint64_t b, std::uint64_t seed) {
    Rng r(seed ^ (a * 0x9E3779B185EBCA87ull) ^ (b * 0xC2B2AE3D27D4EB4Full));
    return r.uniform();
}

}  // namespace ventolux::pictures
