#pragma once
// A floating-point RGB picture with the few drawing steps the generators
// need: polygons at pixel centres (draw at a multiple of the final size and
// shrink for smooth edges), blur, grain and vignetting.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace ventolux::pictures {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator*(Rgb a, double s) { return {a.r * s, a.g * s, a.b * s}; }
inline Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
inline Rgb lerp(Rgb a, Rgb b, double t) { return a * (1.0 - t) + b * t; }

// Colour from 0..255 components.
inline Rgb rgb255(double r, double g, double b) { return {r / 255.0, g / 255.0, b / 255.0}; }

struct Point {
    double x = 0, y = 0;
};

class Canvas {
public:
    Canvas(int width, int height, Rgb fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    Rgb& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const Rgb& at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

    // Blend `colour` with weight alpha into `pixel`; coordinates outside are ignored.
    void blend(int x, int y, Rgb colour, double alpha);

    // Fills the polygon (even-odd rule, pixel centres) with `colour`; `shade`,
    // when given, returns the colour and alpha at each covered pixel instead.
    void fillPolygon(const std::vector<Point>& polygon, Rgb colour, double alpha = 1.0);
    template <class Shade>
    void shadePolygon(const std::vector<Point>& polygon, Shade shade);

    // A straight stroke of the given width, as a polygon.
    void stroke(Point a, Point b, double width, Rgb colour, double alpha = 1.0);

    // Averages factor x factor blocks into one pixel.
    Canvas shrunk(int factor) const;

    // Separable Gaussian blur of standard deviation sigma pixels.
    void blur(double sigma);

    // Photographic finish: luminance grain of the given amplitude (0..1
    // units) and a darkening toward the corners.
    void grain(double amplitude, std::uint64_t seed);
    void vignette(double strength);

    // 8-bit RGB rows, top row first, 3 bytes a pixel.
    std::vector<std::uint8_t> toRgb8() const;

private:
    template <class Visit>
    void scan(const std::vector<Point>& polygon, Visit visit) const;

    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

template <class Visit>
void Canvas::scan(const std::vector<Point>& polygon, Visit visit) const {
    if (polygon.size() < 3) return;
    double top = polygon[0].y, bottom = polygon[0].y;
    for (const Point& p : polygon) {
        top = p.y < top ? p.y : top;
        bottom = p.y > bottom ? p.y : bottom;
    }
    int y0 = static_cast<int>(top - 0.5);
    int y1 = static_cast<int>(bottom + 0.5);
    y0 = y0 < 0 ? 0 : y0;
    y1 = y1 >= height_ ? height_ - 1 : y1;
    std::vector<double> crossings;
    for (int y = y0; y <= y1; ++y) {
        const double cy = y + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const Point& a = polygon[i];
            const Point& b = polygon[(i + 1) % polygon.size()];
            if ((a.y <= cy && b.y > cy) || (b.y <= cy && a.y > cy))
                crossings.push_back(a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            int xa = static_cast<int>(std::ceil(crossings[i] - 0.5));
            int xb = static_cast<int>(std::floor(crossings[i + 1] - 0.5));
            xa = xa < 0 ? 0 : xa;
            xb = xb >= width_ ? width_ - 1 : xb;
            for (int x = xa; x <= xb; ++x) visit(x, y);
        }
    }
}

template <class Shade>
void Canvas::shadePolygon(const std::vector<Point>& polygon, Shade shade) {
    scan(polygon, [&](int x, int y) {
        double alpha = 1.0;
        const Rgb c = shade(x, y, alpha);
        blend(x, y, c, alpha);
    });
}

}  // namespace ventolux::pictures
