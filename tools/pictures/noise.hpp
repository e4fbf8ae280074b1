#pragma once
// Gradient noise in two and three dimensions and its fractal sums, seeded
// by our own random source.
#include <array>
#include <cstdint>

namespace ventolux::pictures {

class GradientNoise {
public:
    explicit GradientNoise(std::uint64_t seed);

    // Values roughly in [-1, 1], smooth, zero at lattice points.
    double at(double x, double y) const;
    double at(double x, double y, double z) const;

    // Fractal sums of `octaves` layers, each twice the frequency and `gain`
    // times the amplitude of the one before; normalised to about [-1, 1].
    double fbm(double x, double y, int octaves, double gain = 0.5) const;
    double fbm(double x, double y, double z, int octaves, double gain = 0.5) const;

private:
    int hash(int x, int y) const { return perm_[(perm_[x & 255] + y) & 511]; }
    int hash(int x, int y, int z) const { return perm_[(perm_[(perm_[x & 255] + y) & 511] + z) & 511]; }

    std::array<int, 512> perm_{};
};

double smoothstep(double edge0, double edge1, double x);
double clamp01(double x);
double mix(double a, double b, double t);

}  // namespace ventolux::pictures
