#include "tornado.hpp"

#include "noise.hpp"
#include "rng.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace ventolux::pictures {

namespace {

constexpr int WIDTH = 258;
constexpr int HEIGHT = 361;
constexpr int SCALE = 3;  // drawn at three times the size, then shrunk

// The camera stands in the middle of the street, 2 m up, looking level
// down it; distances in metres, picture coordinates in final pixels.
constexpr double FOCAL = 170;
constexpr double HORIZON_Y = 250;
constexpr double CENTRE_X = 110;
constexpr double EYE_HEIGHT = 2.0;
constexpr double ROAD_HALF_WIDTH = 3.5;

struct World {
    double x, y, z;  // across (right positive), up, along the street
};

Point project(World w) { return {CENTRE_X + FOCAL * w.x / w.z, HORIZON_Y + FOCAL * (EYE_HEIGHT - w.y) / w.z}; }

Point scaled(Point p) { return {p.x * SCALE, p.y * SCALE}; }

std::vector<Point> projectAll(std::initializer_list<World> corners) {
    std::vector<Point> out;
    for (const World& w : corners) out.push_back(scaled(project(w)));
    return out;
}

// Air between camera and object: far things fade into the pale haze.
const Rgb HAZE = rgb255(178, 184, 168);
Rgb hazed(Rgb c, double distance) { return lerp(c, HAZE, 1.0 - std::exp(-distance / 240.0)); }

struct Layers {
    GradientNoise sky{0x5CA1ull};
    GradientNoise funnel{0xF0E1ull};
    GradientNoise ground{0x6E0Dull};
    GradientNoise foliage{0x1EAFull};
};

// Bottom edge of the storm's cloud base, with the wall cloud that hangs
// lower where the funnel comes down.
double cloudBaseY(double x, const Layers& n) {
    return 158 + 9 * n.sky.fbm(x / 30.0, 1.7, 5) + 16 * std::exp(-std::pow((x - 148) / 30.0, 2)) -
           6 * smoothstep(80, 0, x);
}

Rgb skyAt(double x, double y, const Layers& n) {
    // Pale milky haze overhead, a low dark base, a brighter band of light
    // beneath it out to the horizon.
    const double mottle = n.sky.fbm(x / 60.0, y / 28.0, 6);
    const double bands = n.sky.fbm(x / 110.0, y / 7.0, 4);
    Rgb c = lerp(rgb255(214, 218, 207), rgb255(172, 182, 168), clamp01(y / 150.0));
    c = c * (1.0 + 0.07 * mottle + 0.035 * bands * clamp01((y - 60) / 60));
    // The base's lower edge is torn: displace it by small-scale noise.
    const double base = cloudBaseY(x, n) + 7.0 * n.sky.fbm(x / 8.0, y / 5.0, 5);
    const double dark = smoothstep(base - 62, base - 4, y) * smoothstep(base + 4, base - 4, y);
    const double scud = n.sky.fbm(x / 45.0, y / 6.0, 6);
    // Darkest near the tornado, lighter where rain hides the base.
    const double depth = 0.75 + 0.25 * std::exp(-std::pow((x - 150) / 70.0, 2));
    const Rgb baseColour = rgb255(82, 93, 84) * ((1.0 + 0.2 * scud) * (1.15 - 0.25 * depth));
    c = lerp(c, baseColour, dark * (0.8 + 0.2 * scud) * depth);
    if (y > base - 2) {
        const double t = clamp01((y - base) / (HORIZON_Y - base));
        Rgb band = lerp(rgb255(150, 160, 146), rgb255(190, 192, 172), std::sqrt(t));
        // Ragged scud just under the base.
        band = lerp(band, baseColour, smoothstep(0.35, 0.9, scud + 0.4 * (1 - t) - 0.1) * (1 - t) * 0.8);
        c = lerp(c, band, smoothstep(base - 2, base + 3, y));
    }
    // A rain curtain on the left, streaked downward.
    const double curtain = smoothstep(95, 20, x + 0.25 * (y - 150)) * smoothstep(120, 175, y);
    const double streak = 0.5 + 0.5 * n.sky.fbm(x / 2.5 + y / 40.0, y / 60.0, 3);
    c = lerp(c, rgb255(120, 130, 122), curtain * (0.45 + 0.3 * streak));
    return c;
}

// The funnel: a dark cone narrowing to a rope, leaning left as it nears
// the ground; returns coverage and colour at a point.
double funnelCoverage(double x, double y, const Layers& n, Rgb& colour) {
    const double top = 168, bottom = 249;
    if (y < top - 4 || y > bottom) return 0;
    const double s = clamp01((y - top) / (bottom - top));
    const double centre = mix(150, 111, s) + 4.0 * std::sin(3.14159 * s) + 1.5 * n.funnel.at(y / 9.0, 3.3);
    double half = mix(14.0, 2.8, std::pow(s, 0.55)) + 11.0 * std::exp(-s * 7.0);
    half *= 1.0 + 0.18 * n.funnel.fbm(y / 6.0, 9.1, 4);
    const double u = (x - centre) / half;
    const double edge = 2.2 / half;
    double cover = smoothstep(1.0 + edge, 1.0 - edge, std::abs(u));
    // Condensation thins toward the ground, where the debris takes over.
    cover *= mix(0.97, 0.82, smoothstep(0.7, 1.0, s)) * smoothstep(top - 4, top + 6, y);
    // Rounded body: lighter on the right where the bright band lights it,
    // with spiralling striations.
    const double striation = n.funnel.fbm(u * 2.0 + s * 9.0, s * 30.0, 4);
    const double mottle = n.funnel.fbm(x / 3.0, y / 3.0, 3);
    const double shade = 0.86 + 0.2 * u - 0.14 * u * u + 0.16 * striation + 0.06 * mottle;
    colour = lerp(rgb255(64, 70, 66), rgb255(82, 90, 84), smoothstep(0.3, 0.0, s)) * shade;
    return cover;
}

double debrisCoverage(double x, double y, const Layers& n) {
    // A low dust cloud, taller right around the funnel's foot.
    const double cx = 112, cy = 246;
    const double tall = 7.0 + 9.0 * std::exp(-std::pow((x - cx) / 9.0, 2));
    const double r = std::sqrt(std::pow((x - cx) / 24.0, 2) + std::pow((y - cy) / (y < cy ? tall : 5.0), 2));
    return smoothstep(1.05, 0.3, r + 0.45 * n.funnel.fbm(x / 4.0, y / 3.5, 4));
}

// Distant trees and roofs along the horizon, grey with haze.
double farLineY(double x, const Layers& n) {
    const double crowns = std::abs(n.foliage.fbm(x / 5.0, 0.3, 3));
    return HORIZON_Y - 2.5 - 5.0 * crowns - 2.0 * (n.foliage.at(x / 18.0, 4.4) + 0.5);
}

Rgb groundAt(double x, double y, const Layers& n) {
    const double z = FOCAL * EYE_HEIGHT / (y - HORIZON_Y);
    const double wx = (x - CENTRE_X) * z / FOCAL;
    const double ax = std::abs(wx);
    const double grit = n.ground.fbm(wx / 0.7, z / 2.2, 4);
    Rgb c;
    if (ax < ROAD_HALF_WIDTH) {
        // Asphalt, darker in the wheel tracks, with a worn centre dash.
        const double track = std::exp(-std::pow((ax - 1.8) / 0.5, 2));
        const double patch = n.ground.fbm(wx / 2.5, z / 7.0, 3);
        c = rgb255(90, 94, 91) * (1.0 + 0.08 * grit - 0.1 * track + 0.06 * patch);
        // Sealed cracks: thin dark lines where a ridged noise peaks.
        const double crack = 1.0 - std::abs(n.ground.fbm(wx / 0.9 + 3.1, z / 1.7, 4));
        c = c * (1.0 - 0.14 * smoothstep(0.975, 0.995, crack) * smoothstep(20, 5, z));
        // Damp asphalt mirrors the bright band low in the sky far away.
        c = lerp(c, rgb255(150, 156, 142), 0.35 * smoothstep(8, 90, z));
        if (ax < 0.09 && std::fmod(z, 9.0) < 4.0) c = lerp(c, rgb255(170, 160, 100), 0.7);
    } else if (ax < ROAD_HALF_WIDTH + 0.18) {
        c = rgb255(140, 142, 134);  // kerb
    } else if (ax < 5.6) {
        // Sidewalk slabs with joints.
        const double joint = std::fmod(z, 1.6) < 0.06 ? 0.85 : 1.0;
        const double stain = n.ground.fbm(wx / 1.2, z / 1.2, 3);
        c = rgb255(126, 130, 122) * (joint * (1.0 + 0.05 * grit + 0.06 * stain));
    } else {
        const double patch = n.ground.fbm(wx / 4.0, z / 6.0, 4);
        const double blades = n.ground.fbm(x * 1.3, y * 1.3, 2);
        c = lerp(rgb255(66, 80, 52), rgb255(96, 102, 70), 0.5 + 0.5 * patch) * (1.0 + 0.1 * grit + 0.08 * blades);
    }
    // The foreground lies in the storm's shadow.
    c = c * (1.0 - 0.22 * smoothstep(HORIZON_Y + 30, HEIGHT, y));
    return hazed(c, z);
}

struct House {
    double side;   // -1 left, +1 right
    double inner;  // distance of the street-facing wall from the centre line
    double width, z0, depth, wall, roof;
    Rgb paint, roofing;
};

struct Tree {
    double x, z, height, crown;
};

struct Scenery {
    std::vector<House> houses;
    std::vector<Tree> trees;
};

Scenery buildScenery() {
    Rng rng(0x70DDull);
    const Rgb paints[] = {rgb255(176, 176, 166), rgb255(160, 152, 134), rgb255(140, 152, 154),
                          rgb255(170, 162, 142), rgb255(128, 100, 84),  rgb255(186, 184, 176)};
    const Rgb roofs[] = {rgb255(70, 66, 62), rgb255(92, 80, 70), rgb255(60, 64, 66), rgb255(105, 92, 80)};
    Scenery s;
    for (double side : {-1.0, 1.0}) {
        double z = side < 0 ? 15.0 : 19.0;
        while (z < 260) {
            House h;
            h.side = side;
            h.inner = 11.0 + rng.range(0, 2.5);
            h.width = rng.range(8, 11);
            h.z0 = z;
            h.depth = rng.range(9, 13);
            h.wall = rng.uniform() < 0.3 ? rng.range(5.2, 6.0) : rng.range(3.0, 3.6);
            h.roof = rng.range(2.0, 3.4);
            h.paint = paints[rng.next() % 6];
            h.roofing = roofs[rng.next() % 4];
            s.houses.push_back(h);
            const double gap = rng.range(6, 11);
            if (rng.uniform() < 0.75)
                s.trees.push_back(
                    {side * rng.range(7.2, 9.5), z + h.depth + gap * 0.5, rng.range(7.5, 10.5), rng.range(3.0, 4.2)});
            // Big trees in the back yards rise between the roofs.
            if (rng.uniform() < 0.7)
                s.trees.push_back({side * rng.range(25, 34), z + rng.range(0, h.depth + gap), rng.range(10, 15),
                                   rng.range(4.0, 6.0)});
            z += h.depth + gap;
        }
    }
    return s;
}

void drawCrown(Canvas& c, World centre, double radius, std::uint64_t seed, const Layers& n);

void drawHouse(Canvas& c, const House& h, const Layers& n) {
    const double xi = h.side * h.inner, xo = h.side * (h.inner + h.width), xm = (xi + xo) / 2;
    const double z0 = h.z0, z1 = h.z0 + h.depth;
    const double eave = h.wall, ridge = h.wall + h.roof;
    const double dist = z0 + h.depth / 2;
    // Flat storm light: the street side a little brighter than the gable.
    const double groundY = scaled(project({xi, 0, z0})).y, eaveY = scaled(project({xi, eave, z0})).y;
    auto siding = [&](double shade) {
        return [&, shade](int px, int py, double& alpha) {
            alpha = 1.0;
            // Clapboards, dirt splashed near the ground, shadow under the eaves.
            const double boards = 0.5 + 0.5 * std::sin((py - eaveY) / (groundY - eaveY) * h.wall * 2 * 3.14159 * 4.5);
            const double grain = n.ground.fbm(px / 7.0, py / 7.0, 3);
            const double v = clamp01((py - eaveY) / (groundY - eaveY));
            const double light = shade * (1.0 + 0.05 * grain - 0.04 * boards) * (0.82 + 0.18 * smoothstep(0, 0.25, v)) *
                                 (1.0 - 0.12 * smoothstep(0.75, 1.0, v));
            return hazed(h.paint * light, dist);
        };
    };
    c.shadePolygon(projectAll({{xi, 0, z0}, {xo, 0, z0}, {xo, eave, z0}, {xm, ridge, z0}, {xi, eave, z0}}),
                   siding(0.72));
    c.shadePolygon(projectAll({{xi, 0, z0}, {xi, 0, z1}, {xi, eave, z1}, {xi, eave, z0}}), siding(0.86));
    // Windows on the street side and the gable, dark glass with a pale sill.
    const Rgb glass = hazed(rgb255(45, 52, 52), dist);
    const double floors = h.wall > 5 ? 2 : 1;
    for (int f = 0; f < floors; ++f) {
        const double y0 = 0.9 + f * 2.6, y1 = y0 + 1.3;
        for (double t : {0.18, 0.45, 0.74}) {
            const double za = z0 + h.depth * t, zb = za + 1.2;
            c.fillPolygon(projectAll({{xi, y0, za}, {xi, y0, zb}, {xi, y1, zb}, {xi, y1, za}}), glass);
        }
        const double xa = mix(xi, xo, 0.3), xb = mix(xi, xo, 0.42);
        c.fillPolygon(projectAll({{xa, y0, z0}, {xb, y0, z0}, {xb, y1, z0}, {xa, y1, z0}}), glass);
    }
    // Door on the street side.
    const double zd = z0 + h.depth * 0.6;
    c.fillPolygon(projectAll({{xi, 0, zd}, {xi, 0, zd + 1.0}, {xi, 2.1, zd + 1.0}, {xi, 2.1, zd}}),
                  hazed(h.paint * 0.45, dist));
    // Roof slope toward the street, with a little overhang.
    const double over = h.side * 0.5;
    c.shadePolygon(projectAll({{xi - over, eave - 0.3, z0 - 0.4},
                               {xi - over, eave - 0.3, z1 + 0.4},
                               {xm, ridge, z1 + 0.4},
                               {xm, ridge, z0 - 0.4}}),
                   [&](int px, int py, double& alpha) {
                       alpha = 1.0;
                       const double shingles = n.ground.fbm(px / 3.0, py / 1.2, 3);
                       return hazed(h.roofing * (1.0 + 0.12 * shingles), dist);
                   });
    // Dark eave line under the gable overhang.
    c.stroke(scaled(project({xi, eave, z0 - 0.4})), scaled(project({xm, ridge, z0 - 0.4})), 1.2,
             hazed(h.roofing * 0.6, dist));
    c.stroke(scaled(project({xo, eave, z0 - 0.4})), scaled(project({xm, ridge, z0 - 0.4})), 1.2,
             hazed(h.roofing * 0.6, dist));
    // Shrubs along the foundation.
    for (double t : {0.08, 0.3, 0.85})
        drawCrown(c, {xi - h.side * 0.6, 0.55, z0 + h.depth * t}, 0.8,
                  static_cast<std::uint64_t>(z0 * 31 + t * 1000 + h.side * 7), n);
}

// A crown of several overlapping leafy lobes; bushes are crowns without a trunk.
void drawCrown(Canvas& c, World centre, double radius, std::uint64_t seed, const Layers& n) {
    Rng rng(seed);
    struct Blob {
        Point at;
        double r;
    };
    std::vector<Blob> blobs;
    const double rpx = radius * FOCAL / centre.z * SCALE;
    const Point mid = scaled(project(centre));
    for (int i = 0; i < 6; ++i) {
        const double a = rng.range(0, 6.2832), d = i == 0 ? 0 : rng.range(0.35, 0.6);
        blobs.push_back({{mid.x + std::cos(a) * d * rpx * 1.1, mid.y + std::sin(a) * d * rpx * 0.8},
                         rpx * (i == 0 ? 0.75 : rng.range(0.4, 0.6))});
    }
    const double reach = rpx * 1.5;
    const std::vector<Point> box{{mid.x - reach, mid.y - reach},
                                 {mid.x + reach, mid.y - reach},
                                 {mid.x + reach, mid.y + reach},
                                 {mid.x - reach, mid.y + reach}};
    const double k = 1.0 / std::max(rpx / 6.0, 1.6);
    c.shadePolygon(box, [&](int px, int py, double& alpha) {
        double d = 1e9;
        for (const Blob& b : blobs) d = std::min(d, std::hypot(px - b.at.x, py - b.at.y) / b.r);
        const double leafy = n.foliage.fbm(px * k, py * k, 4);
        d += 0.35 * leafy;
        alpha = smoothstep(1.0, 0.8, d);
        // Lighter leaves on top, darker inside and below.
        const double dy = (py - mid.y) / rpx;
        const double light = 0.78 - 0.2 * dy + 0.3 * n.foliage.fbm(px * k * 2.7, py * k * 2.7, 2) - 0.15 * (1 - d);
        return hazed(rgb255(50, 64, 42) * light, centre.z);
    });
}

void drawTree(Canvas& c, const Tree& t, const Layers& n) {
    const Rgb bark = hazed(rgb255(52, 46, 40), t.z);
    const double trunkTop = t.height - t.crown * 1.1;
    const double w = 0.3;
    c.fillPolygon(
        projectAll(
            {{t.x - w, 0, t.z}, {t.x + w, 0, t.z}, {t.x + w * 0.6, trunkTop, t.z}, {t.x - w * 0.6, trunkTop, t.z}}),
        bark);
    drawCrown(c, {t.x, t.height - t.crown, t.z}, t.crown, static_cast<std::uint64_t>(t.z * 977 + t.x * 13), n);
}

void drawPolesAndWires(Canvas& c) {
    const Rgb wood = rgb255(58, 54, 48);
    const double side = 5.0, height = 8.0, arm = 7.3;
    const double spacing = 32.0, first = 14.0;
    std::vector<double> zs;
    for (double z = first; z < 420; z += spacing) zs.push_back(z);
    for (auto it = zs.rbegin(); it != zs.rend(); ++it) {
        const double z = *it;
        const Rgb col = hazed(wood, z);
        const double w = 0.16;
        c.fillPolygon(
            projectAll({{side - w, 0, z}, {side + w, 0, z}, {side + w * 0.7, height, z}, {side - w * 0.7, height, z}}),
            col);
        c.fillPolygon(projectAll({{side - 1.1, arm - 0.08, z},
                                  {side + 1.1, arm - 0.08, z},
                                  {side + 1.1, arm + 0.08, z},
                                  {side - 1.1, arm + 0.08, z}}),
                      col);
    }
    // Sagging wires between the poles, and from the first pole back past
    // the camera out of the picture.
    zs.insert(zs.begin(), first - spacing * 0.75);
    const World anchors[] = {{side - 0.95, arm + 0.1, 0}, {side, height, 0}, {side + 0.95, arm + 0.1, 0}};
    for (std::size_t i = 0; i + 1 < zs.size(); ++i)
        for (const World& a : anchors) {
            // The span behind the camera is cut where it leaves the picture.
            const double za = std::max(zs[i], 3.5), zb = zs[i + 1];
            auto wireAt = [&](double z) {
                const double along = (z - zs[i]) / (zb - zs[i]);
                const double sag = 0.55 * 4 * along * (1 - along);
                return scaled(project({a.x, a.y - sag, z}));
            };
            Point prev = wireAt(za);
            const int steps = 24;
            for (int k = 1; k <= steps; ++k) {
                const double z = mix(za, zb, static_cast<double>(k) / steps);
                const Point p = wireAt(z);
                c.stroke(prev, p, std::max(1.1, 0.9 * SCALE * 12.0 / z), hazed(rgb255(40, 40, 38), z), 0.9);
                prev = p;
            }
        }
}

}  // namespace

Canvas makeTornado() {
    const Layers n;
    Canvas c(WIDTH * SCALE, HEIGHT * SCALE);
    const double s = 1.0 / SCALE;
    for (int py = 0; py < c.height(); ++py)
        for (int px = 0; px < c.width(); ++px) {
            const double x = (px + 0.5) * s, y = (py + 0.5) * s;
            if (y >= HORIZON_Y) {
                c.at(px, py) = groundAt(x, y, n);
                continue;
            }
            Rgb colour = skyAt(x, y, n);
            if (y > farLineY(x, n))
                colour = lerp(colour, rgb255(128, 136, 122) * (0.95 + 0.1 * n.foliage.at(x / 2.0, y / 2.0)), 0.9);
            Rgb funnel;
            const double f = funnelCoverage(x, y, n, funnel);
            colour = lerp(colour, funnel, f);
            colour =
                lerp(colour, rgb255(98, 90, 78) * (0.9 + 0.2 * n.funnel.at(x / 3.0, y / 3.0)), debrisCoverage(x, y, n));
            c.at(px, py) = colour;
        }
    // Flying debris around the base of the funnel.
    Rng rng(0xDEB215ull);
    for (int i = 0; i < 45; ++i) {
        const double a = rng.range(0, 6.2832), r = std::pow(rng.uniform(), 0.8) * 22;
        const double x = 112 + r * std::cos(a) * 1.1, y = 244 - std::abs(r * std::sin(a)) * 0.8;
        const double size = rng.range(0.25, 0.6);
        c.fillPolygon({scaled({x - size, y - size * 0.5}), scaled({x + size, y - size * 0.3}),
                       scaled({x + size * 0.6, y + size * 0.6}), scaled({x - size * 0.5, y + size * 0.4})},
                      rgb255(60, 58, 52), 0.7);
    }
    const Scenery scenery = buildScenery();
    // Far to near, so nearer things cover farther ones.
    struct Item {
        double z;
        std::function<void()> draw;
    };
    std::vector<Item> items;
    for (const House& h : scenery.houses) items.push_back({h.z0, [&c, &h, &n] { drawHouse(c, h, n); }});
    for (const Tree& t : scenery.trees) items.push_back({t.z, [&c, &t, &n] { drawTree(c, t, n); }});
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.z > b.z; });
    for (const Item& item : items) item.draw();
    drawPolesAndWires(c);

    Canvas out = c.shrunk(SCALE);
    out.blur(0.8);
    out.grain(0.03, 0x7041ull);
    out.vignette(0.2);
    return out;
}

}  // namespace ventolux::pictures
