/*
 * Colours stay as doubles in one row-major array, which the drawing and finishing steps edit in
 * place, while shrunk returns a new canvas. Polygons and strokes reach it through scan and blend;
 * blur, grain and vignette sweep every pixel. Colour values are clamped only in toRgb8, so a step
 * may push a channel past 0..1. Order matters: a blur after grain would soften the grain.
 */
#include "canvas.hpp"

#include "rng.hpp"

#include <cmath>

namespace ventolux::pictures {

Canvas::Canvas(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

void Canvas::blend(int x, int y, Rgb colour, double alpha) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Rgb& p = at(x, y);
    p = lerp(p, colour, alpha);
}

void Canvas::fillPolygon(const std::vector<Point>& polygon, Rgb colour, double alpha) {
    scan(polygon, [&](int x, int y) { blend(x, y, colour, alpha); });
}

void Canvas::stroke(Point a, Point b, double width, Rgb colour, double alpha) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    // A zero-length stroke has no direction to take a normal from, so nothing is drawn.
    if (len <= 0) return;
    // Half the width along the normal: from (0,0) to (10,0) at width 4 this is (0,2), so the edges
    // lie at y = 2 and y = -2.
    const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    fillPolygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, colour,
                alpha);
}

Canvas Canvas::shrunk(int factor) const {
    // Integer division drops leftover columns and rows: width 785 at factor 2 gives 392, and the
    // last column is ignored.
    Canvas out(width_ / factor, height_ / factor);
    const double weight = 1.0 / (factor * factor);
    for (int y = 0; y < out.height_; ++y)
        for (int x = 0; x < out.width_; ++x) {
            Rgb sum;
            for (int j = 0; j < factor; ++j)
                for (int i = 0; i < factor; ++i) sum = sum + at(x * factor + i, y * factor + j);
            out.at(x, y) = sum * weight;
        }
    return out;
}

void Canvas::blur(double sigma) {
    const int radius = static_cast<int>(std::ceil(sigma * 3));
    std::vector<double> kernel(2 * radius + 1);
    double total = 0;
    for (int i = -radius; i <= radius; ++i) total += kernel[i + radius] = std::exp(-0.5 * i * i / (sigma * sigma));
    // Weights that sum to 1 keep flat areas at their brightness.
    for (double& k : kernel) k /= total;
    auto pass = [&](bool horizontal) {
        // A separate buffer, so later pixels still read neighbours this pass has not changed.
        std::vector<Rgb> out(pixels_.size());
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                Rgb sum;
                for (int i = -radius; i <= radius; ++i) {
                    int sx = horizontal ? x + i : x, sy = horizontal ? y : y + i;
                    // Past the border the edge pixel repeats, so edges do not darken.
                    sx = std::clamp(sx, 0, width_ - 1);
                    sy = std::clamp(sy, 0, height_ - 1);
                    sum = sum + at(sx, sy) * kernel[i + radius];
                }
                out[static_cast<std::size_t>(y) * width_ + x] = sum;
            }
        pixels_.swap(out);
    };
    pass(true);
    pass(false);
}

void Canvas::grain(double amplitude, std::uint64_t seed) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            // Sum of two uniforms: a soft bell rather than a flat spread.
            const double n = hash01(x, y, seed) + hash01(x, y, seed + 1) - 1.0;
            Rgb& p = at(x, y);
            const double luma = 0.3 * p.r + 0.59 * p.g + 0.11 * p.b;
            // Film grain shows most in the mid-tones.
            const double k = amplitude * n * (0.35 + 2.6 * luma * (1.0 - luma));
            p = p + Rgb{k, k, k};
        }
}

void Canvas::vignette(double strength) {
    const double cx = width_ / 2.0, cy = height_ / 2.0;
    const double rmax = std::sqrt(cx * cx + cy * cy);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            // r is 0 at the centre and 1 at the corner, where strength 0.22 leaves 78% of the
            // light.
            const double r = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / rmax;
            at(x, y) = at(x, y) * (1.0 - strength * r * r);
        }
}

std::vector<std::uint8_t> Canvas::toRgb8() const {
    std::vector<std::uint8_t> out;
    out.reserve(pixels_.size() * 3);
    auto byte = [](double v) {
        // Adding 0.5 makes the truncating cast round to nearest: 0.5 gives 128, and 1.0 gives
        // 255.5, hence 255.
        const double c = std::clamp(v, 0.0, 1.0) * 255.0 + 0.5;
        return static_cast<std::uint8_t>(c);
    };
    for (const Rgb& p : pixels_) {
        out.push_back(byte(p.r));
        out.push_back(byte(p.g));
        out.push_back(byte(p.b));
    }
    return out;
}

}  // namespace ventolux::pictures
