/*
 * Turns a seed into a shuffled table of 0 to 255 and uses it to pick a gradient for each lattice
 * point, so equal seeds give equal fields. Both at() overloads blend the gradients at the corners
 * of the cell around the point, and the fbm() overloads sum at() over rising frequencies. The
 * table is written only during construction; sampling just reads it.
 */
#include "noise.hpp"

#include "rng.hpp"

#include <cmath>

namespace ventolux::pictures {

namespace {

// Slope and curvature are both zero at 0 and 1, so neighbouring cells join without a crease.
double fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

// Eight unit-ish gradients in the plane, twelve cube-edge gradients in space.
double grad2(int h, double x, double y) {
    static constexpr double gx[8] = {1, -1, 0, 0, 0.7071, -0.7071, 0.7071, -0.7071};
    static constexpr double gy[8] = {0, 0, 1, -1, 0.7071, 0.7071, -0.7071, -0.7071};
    return gx[h & 7] * x + gy[h & 7] * y;
}

double grad3(int h, double x, double y, double z) {
    // 256 hash values do not divide evenly by 12: cases 0 to 3 get 22 each, the others 21.
    switch (h % 12) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x + z;
        case 5: return -x + z;
        case 6: return x - z;
        case 7: return -x - z;
        case 8: return y + z;
        case 9: return -y + z;
        case 10: return y - z;
        default: return -y - z;
    }
}

}  // namespace

GradientNoise::GradientNoise(std::uint64_t seed) {
    std::array<int, 256> p{};
    for (int i = 0; i < 256; ++i) p[i] = i;
    Rng rng(seed);
    for (int i = 255; i > 0; --i) {
        const int j = static_cast<int>(rng.next() % static_cast<std::uint64_t>(i + 1));
        std::swap(p[i], p[j]);
    }
    // The table repeats after 256 entries, so the 511 mask in hash() also wraps negative
    // coordinates, and the noise repeats every 256 units per axis.
    for (int i = 0; i < 512; ++i) perm_[i] = p[i & 255];
}

double GradientNoise::at(double x, double y) const {
    // A plain cast would round toward zero; floor puts -0.3 in cell -1 with dx 0.7, keeping
    // offsets in [0, 1).
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const double dx = x - fx, dy = y - fy;
    const double u = fade(dx), v = fade(dy);
    const double n00 = grad2(hash(ix, iy), dx, dy);
    const double n10 = grad2(hash(ix + 1, iy), dx - 1, dy);
    const double n01 = grad2(hash(ix, iy + 1), dx, dy - 1);
    const double n11 = grad2(hash(ix + 1, iy + 1), dx - 1, dy - 1);
    // The raw blend peaks near 0.707, at a cell centre, so 1.4 stretches it to about 0.99.
    return 1.4 * mix(mix(n00, n10, u), mix(n01, n11, u), v);
}

double GradientNoise::at(double x, double y, double z) const {
    const double fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy), iz = static_cast<int>(fz);
    const double dx = x - fx, dy = y - fy, dz = z - fz;
    const double u = fade(dx), v = fade(dy), w = fade(dz);
    const double n000 = grad3(hash(ix, iy, iz), dx, dy, dz);
    const double n100 = grad3(hash(ix + 1, iy, iz), dx - 1, dy, dz);
    const double n010 = grad3(hash(ix, iy + 1, iz), dx, dy - 1, dz);
    const double n110 = grad3(hash(ix + 1, iy + 1, iz), dx - 1, dy - 1, dz);
    const double n001 = grad3(hash(ix, iy, iz + 1), dx, dy, dz - 1);
    const double n101 = grad3(hash(ix + 1, iy, iz + 1), dx - 1, dy, dz - 1);
    const double n011 = grad3(hash(ix, iy + 1, iz + 1), dx, dy - 1, dz - 1);
    const double n111 = grad3(hash(ix + 1, iy + 1, iz + 1), dx - 1, dy - 1, dz - 1);
    const double a = mix(mix(n000, n100, u), mix(n010, n110, u), v);
    const double b = mix(mix(n001, n101, u), mix(n011, n111, u), v);
    return 0.9 * mix(a, b, w);
}

double GradientNoise::fbm(double x, double y, int octaves, double gain) const {
    double sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * at(x, y);
        norm += amp;
        // Rotate a little between octaves so lattice lines do not line up.
        const double nx = 1.6 * x + 1.2 * y + 17.3, ny = -1.2 * x + 1.6 * y + 5.1;
        // The 1.6 and 1.2 pair has length 2, which doubles the frequency while turning.
        x = nx;
        y = ny;
        amp *= gain;
    }
    // Needs at least one octave, otherwise this is 0/0.
    return sum / norm;
}

double GradientNoise::fbm(double x, double y, double z, int octaves, double gain) const {
    double sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * at(x, y, z);
        norm += amp;
        // Only x and z turn; y is just doubled and shifted.
        const double nx = 1.6 * x + 1.2 * z + 11.7;
        const double nz = -1.2 * x + 1.6 * z + 3.9;
        x = nx;
        y = 2.0 * y + 7.3;
        z = nz;
        amp *= gain;
    }
    return sum / norm;
}

double smoothstep(double edge0, double edge1, double x) {
    // Edges may descend but must differ: smoothstep(80, 0, 20) has t = 0.75 and gives about 0.84.
    const double t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0 - 2.0 * t);
}

double clamp01(double x) { return x < 0 ? 0 : (x > 1 ? 1 : x); }

// t is not clamped, so values outside [0, 1] extrapolate.
double mix(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace ventolux::pictures
