#include "clouds.hpp"

#include "noise.hpp"
#include "parallel.hpp"
#include "rng.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ventolux::pictures {

namespace {

constexpr int WIDTH = 785;
constexpr int HEIGHT = 572;

// The cloud lives in a box of picture pixels: x right, y down, z away from
// the camera, which looks straight along z (no perspective at this range).
constexpr double VOXEL = 2.0;
constexpr int GRID_X = 400, GRID_Y = 290, GRID_Z = 170;
constexpr double BASE_Y = 418;  // flat condensation level, seen edge-on
constexpr double HORIZON_Y = 404;

struct Vec {
    double x = 0, y = 0, z = 0;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator*(Vec a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec normalised(Vec a) { return a * (1.0 / std::sqrt(dot(a, a))); }

struct Lobe {
    Vec centre;
    double radius;
};

// Towers of big lobes, each sprouting smaller lobes on its upper and outer
// surface, three generations deep: the cauliflower turrets of a cumulus.
std::vector<Lobe> buildLobes() {
    Rng rng(0x5EED0C1005ull);
    std::vector<Lobe> trunk;
    auto tower = [&](double x, double topY, double r0, double r1, double lean, int count) {
        for (int i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / (count - 1);
            const double r = mix(r0, r1, t);
            const double y = mix(BASE_Y - r0 * 0.55, topY + r1, t);
            trunk.push_back({{x + lean * t + rng.range(-0.15, 0.15) * r, y, 170 + rng.range(-0.25, 0.25) * r}, r});
        }
    };
    tower(372, 96, 114, 52, 12, 9);   // the main tower
    tower(255, 190, 92, 52, -20, 6);  // its older shoulder on the left
    tower(575, 200, 84, 48, 25, 5);   // a younger turret on the right
    tower(160, 290, 62, 38, -10, 4);  // a low tower on the far left
    tower(720, 285, 58, 36, 10, 4);
    for (int i = 0; i < 16; ++i) {  // the shared base
        const double x = 40 + i * 48 + rng.range(-12, 12);
        const double r = rng.range(40, 62);
        trunk.push_back({{x, BASE_Y - r * 0.6, 170 + rng.range(-60, 60)}, r});
    }

    std::vector<Lobe> all = trunk;
    std::vector<Lobe> parents = trunk;
    const int childCount[3] = {7, 5, 3};
    const double childScale[3] = {0.52, 0.5, 0.5};
    for (int generation = 0; generation < 3; ++generation) {
        std::vector<Lobe> children;
        for (const Lobe& p : parents)
            for (int k = 0; k < childCount[generation]; ++k) {
                // A direction biased upward and slightly to the sides.
                Vec d{rng.range(-1, 1), rng.range(-1, 1), rng.range(-1, 1)};
                d = normalised(d + Vec{0, -0.9, 0});
                if (d.y > 0.25) continue;
                const double r = p.radius * childScale[generation] * rng.range(0.75, 1.15);
                const Vec c = p.centre + d * (p.radius * rng.range(0.7, 0.92));
                if (c.y + r * 0.4 > BASE_Y) continue;
                children.push_back({c, r});
            }
        all.insert(all.end(), children.begin(), children.end());
        parents.swap(children);
    }
    return all;
}

class Density {
public:
    Density() : cells_(static_cast<std::size_t>(GRID_X) * GRID_Y * GRID_Z, 0.0f) {}

    float& cell(int i, int j, int k) { return cells_[(static_cast<std::size_t>(k) * GRID_Y + j) * GRID_X + i]; }
    float cell(int i, int j, int k) const { return cells_[(static_cast<std::size_t>(k) * GRID_Y + j) * GRID_X + i]; }

    // Trilinear density at a point in picture pixels; zero outside the box.
    double at(Vec p) const {
        const double gx = p.x / VOXEL - 0.5, gy = p.y / VOXEL - 0.5, gz = p.z / VOXEL - 0.5;
        if (gx < 0 || gy < 0 || gz < 0 || gx >= GRID_X - 1 || gy >= GRID_Y - 1 || gz >= GRID_Z - 1) return 0;
        const int i = static_cast<int>(gx), j = static_cast<int>(gy), k = static_cast<int>(gz);
        const double fx = gx - i, fy = gy - j, fz = gz - k;
        auto line = [&](int jj, int kk) { return mix(cell(i, jj, kk), cell(i + 1, jj, kk), fx); };
        const double a = mix(line(j, k), line(j + 1, k), fy);
        const double b = mix(line(j, k + 1), line(j + 1, k + 1), fy);
        return mix(a, b, fz);
    }

private:
    std::vector<float> cells_;
};

Density buildDensity() {
    Density field;
    // Union of the lobes: each contributes a bump 1 - (d/r)^2.
    for (const Lobe& lobe : buildLobes()) {
        const Vec c = lobe.centre;
        const double r = lobe.radius;
        const int i0 = std::max(0, static_cast<int>((c.x - r) / VOXEL));
        const int i1 = std::min(GRID_X - 1, static_cast<int>((c.x + r) / VOXEL) + 1);
        const int j0 = std::max(0, static_cast<int>((c.y - r) / VOXEL));
        const int j1 = std::min(GRID_Y - 1, static_cast<int>((c.y + r) / VOXEL) + 1);
        const int k0 = std::max(0, static_cast<int>((c.z - r) / VOXEL));
        const int k1 = std::min(GRID_Z - 1, static_cast<int>((c.z + r) / VOXEL) + 1);
        for (int k = k0; k <= k1; ++k)
            for (int j = j0; j <= j1; ++j)
                for (int i = i0; i <= i1; ++i) {
                    const Vec p{(i + 0.5) * VOXEL, (j + 0.5) * VOXEL, (k + 0.5) * VOXEL};
                    const Vec d = p + c * -1.0;
                    const double q = dot(d, d) / (r * r);
                    if (q < 1.0) {
                        float& v = field.cell(i, j, k);
                        // Soft union, so neighbouring lobes melt together.
                        const float k = static_cast<float>((1.0 - q) * (1.0 - q));
                        v = v + k - v * k;
                    }
                }
    }
    // Billowy erosion: fractal noise eats the lobe edges, strongest at the
    // fringe, and a flat bottom at the condensation level.
    const GradientNoise noise(0xC0FFEE01ull);
    const GradientNoise warp(0xC0FFEE02ull);
    forEachRow(GRID_Z, [&](int k) {
        for (int j = 0; j < GRID_Y; ++j)
            for (int i = 0; i < GRID_X; ++i) {
                float& v = field.cell(i, j, k);
                if (v <= 0) continue;
                const Vec p{(i + 0.5) * VOXEL, (j + 0.5) * VOXEL, (k + 0.5) * VOXEL};
                const double s = 1.0 / 55.0;
                const double wx = warp.fbm(p.x * s, p.y * s, p.z * s, 3);
                const double wy = warp.fbm(p.x * s + 31.4, p.y * s, p.z * s, 3);
                const double n = noise.fbm(p.x * s * 1.6 + wx, p.y * s * 1.6 + wy, p.z * s * 1.6, 5, 0.55);
                const double fine = noise.fbm(p.x / 16.0, p.y / 16.0, p.z / 16.0, 3);
                double d = v + 0.85 * n + 0.22 * fine - 0.3;
                d = smoothstep(0.0, 0.28, d);
                const double base = BASE_Y + 7.0 * warp.at(p.x / 160.0, 4.2) + 3.0 * warp.at(p.x / 40.0, p.z / 40.0);
                d *= smoothstep(base + 4, base - 14, p.y);
                v = static_cast<float>(d);
            }
    });
    return field;
}

double henyeyGreenstein(double cosTheta, double g) {
    const double d = 1.0 + g * g - 2.0 * g * cosTheta;
    return (1.0 - g * g) / (4.0 * 3.14159265358979 * std::pow(d, 1.5));
}

Rgb skyAt(double x, double y, const GradientNoise& noise) {
    // Dusk: near black overhead, deep blue lower down, an orange afterglow
    // low on the right where the sun has just set.
    const double t = y / HORIZON_Y;
    Rgb sky = lerp(Rgb{0.004, 0.005, 0.012}, Rgb{0.018, 0.03, 0.075}, std::pow(t, 1.3));
    const double glow =
        std::pow(clamp01((y - 200) / (HORIZON_Y - 200)), 2.6) * (0.2 + 0.8 * std::pow(clamp01(x / WIDTH), 1.5));
    sky = sky + Rgb{0.26, 0.085, 0.025} * glow;
    // Faint haze bands near the horizon.
    const double band = 0.5 + 0.5 * noise.fbm(x / 140.0, y / 9.0, 4);
    sky = sky * (0.85 + 0.3 * band * clamp01((y - 250) / 200));
    return sky;
}

}  // namespace

Canvas makeClouds() {
    const Density density = buildDensity();
    const GradientNoise skyNoise(0xD05Cull);
    const GradientNoise groundNoise(0x6A0D5ull);

    const Vec toSun = normalised({0.9, -0.08, -0.24});
    const Vec up{0, -1, 0};
    const Rgb sunLight{1.12, 0.33, 0.062};
    const Rgb skyLight{0.026, 0.034, 0.1};
    const Rgb groundLight{0.035, 0.018, 0.012};
    const double extinction = 0.3;  // per pixel at density 1

    const double cosTheta = toSun.z;  // light arrives along -toSun, leaves toward the camera (-z)
    const double phase = 0.7 * henyeyGreenstein(cosTheta, 0.55) + 0.3 * henyeyGreenstein(cosTheta, -0.3);
    const double phaseScale = phase * 4.0 * 3.14159265358979;

    // Where the dark tree line meets the sky: gentle ground swells topped
    // by the crowns of trees.
    auto treeLine = [&](double x) {
        const double crowns = std::abs(groundNoise.fbm(x / 11.0, 7.5, 3));
        return HORIZON_Y + 7.0 * groundNoise.fbm(x / 130.0, 0.5, 3) - 9.0 * crowns * crowns * 2.5 -
               4.0 * clamp01(groundNoise.at(x / 45.0, 2.5) + 0.2);
    };

    Canvas out(WIDTH, HEIGHT);
    forEachRow(HEIGHT, [&](int py) {
        for (int px = 0; px < WIDTH; ++px) {
            const double x = px + 0.5, y = py + 0.5;
            const double ridge = treeLine(x);
            if (y > ridge) {
                // Ground in the last light: almost black, a faint warm rim.
                const double tex = 0.5 + 0.5 * groundNoise.fbm(x / 20.0, y / 5.0, 4);
                const Rgb ground = Rgb{0.004, 0.004, 0.006} * (0.5 + 1.0 * tex) +
                                   Rgb{0.02, 0.008, 0.005} * std::exp(-(y - ridge) / 5.0);
                out.at(px, py) = {std::pow(ground.r, 1 / 2.2), std::pow(ground.g, 1 / 2.2),
                                  std::pow(ground.b, 1 / 2.2)};
                continue;
            }
            Rgb colour;
            double transmittance = 1.0;
            const double step = 2.0;
            for (double z = 1.0; z < GRID_Z * VOXEL && transmittance > 0.004; z += step) {
                const Vec p{x, y, z};
                const double d = density.at(p);
                if (d <= 0.001) continue;
                // Optical depth toward the sun, in lengthening steps.
                double tauSun = 0;
                double t = 0;
                for (double ds = 3.0; t < 260; ds *= 1.35) {
                    t += ds;
                    tauSun += density.at(p + toSun * t) * ds;
                }
                tauSun *= extinction;
                double tauUp = 0;
                t = 0;
                for (double ds = 4.0; t < 120; ds *= 1.6) {
                    t += ds;
                    tauUp += density.at(p + up * t) * ds;
                }
                tauUp *= extinction;
                // Several scattering orders, each seeing a thinner cloud.
                double sun = 0, a = 1, b = 1;
                for (int order = 0; order < 3; ++order) {
                    sun += a * std::exp(-b * tauSun);
                    a *= 0.22;
                    b *= 0.4;
                }
                const double powder = 1.0 - 0.6 * std::exp(-d * 6.0);
                const double ambientSky = std::exp(-0.35 * tauUp);
                const double below = clamp01((y - 250) / (BASE_Y - 250));
                const Rgb in =
                    sunLight * (sun * phaseScale * powder) + skyLight * ambientSky + groundLight * (0.3 + below);
                const double sampleT = std::exp(-extinction * d * step);
                colour = colour + in * (transmittance * (1.0 - sampleT));
                transmittance *= sampleT;
            }
            const Rgb sky = skyAt(x, y, skyNoise);
            // A little haze from the air between camera and cloud.
            colour = lerp(colour, sky, 0.06 * (1.0 - transmittance));
            colour = colour + sky * transmittance;
            // Filmic shoulder, then display gamma.
            auto tone = [](double v) { return std::pow(1.0 - std::exp(-1.35 * v), 1.0 / 2.2); };
            out.at(px, py) = {tone(colour.r), tone(colour.g), tone(colour.b)};
        }
    });
    out.blur(0.55);
    out.grain(0.018, 0xF11Aull);
    out.vignette(0.22);
    return out;
}

}  // namespace ventolux::pictures
