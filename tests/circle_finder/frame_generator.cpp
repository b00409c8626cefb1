/*
 * Builds the seeded synthetic test set from one splitmix64 stream. For each frame a scene of
 * shapes, colours, lighting, texture, blur and noise settings is drawn, then rendered in
 * continuous coordinates into three double planes, blurred, noised and packed four bytes per pixel
 * pair as Cb, left Y, Cr, right Y. MakeTestSet makes the single-circle categories in order, then
 * the empty frames, then the moving sequences, all from the same Random. The sequence of draws
 * therefore fixes every frame: adding, removing or reordering a draw anywhere changes every frame
 * after it. Truths are the drawn centre and radius rounded half to even, and sequence frames also
 * carry the last visible circle as prior.
 */
#include "circle_finder/frame_generator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace zunar::testing {
namespace {

constexpr double Pi = std::numbers::pi;

// splitmix64: the same numbers from the same seed on every compiler, which
// the standard library's distributions do not promise. Every draw is its own
// statement (or in a braced list, which runs left to right): compilers differ
// in the order they evaluate a call's arguments or an operator's operands.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    // Each call advances the state by a fixed step and mixes it, so the output depends only on the
    // seed and on how many calls came before.
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Keeps the top 53 bits and scales them by 2^-53, giving a double in [0, 1) that can be
    // exactly 0 but never 1.
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    double Between(double low, double high) { return low + (high - low) * Unit(); }
    // Inclusive at both ends: Whole(3, 7) takes Next() modulo 5 and adds 3, giving 3 to 7; it
    // needs high >= low.
    int Whole(int low, int high) { return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1)); }
    bool Chance(double p) { return Unit() < p; }
    double Sign() { return Chance(0.5) ? 1.0 : -1.0; }
    // Box-Muller. u is drawn in its own statement before the cosine's draw, so the order is fixed,
    // and the floor keeps log away from zero because Unit can return exactly 0.
    double Normal() {
        const double u = std::max(Unit(), 1e-300);
        return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * Pi * Unit());
    }

private:
    std::uint64_t state_;
};

// A Y, Cb, Cr sample in 0-255 units; 128 on the chroma axes is neutral.
struct Colour {
    double y = 128.0, cb = 128.0, cr = 128.0;
};

enum class ShapeKind { Disc, Ring, Ellipse, Rectangle };

// Disc and Ring use radius, ellipticity and wobble. Ellipse and Rectangle use halfWidth and
// halfHeight, rotated by angle. Every kind's edge blur comes from softness through Step.
struct Shape {
    ShapeKind kind = ShapeKind::Disc;
    double x = 0.0, y = 0.0;
    double radius = 0.0;       // disc and ring (a ring's stroke middle)
    double stroke = 0.0;       // ring
    double ellipticity = 0.0;  // disc and ring: relative radius change by angle, twice round
    double wobble = 0.0;       // disc and ring: a slow ripple of the rim
    int wobbleWaves = 3;
    double angle = 0.0, phase = 0.0;
    double halfWidth = 0.0, halfHeight = 0.0;  // ellipse semi-axes, rectangle half sides
    double softness = 0.5;                     // edge spread in pixels
    Colour colour;
};

// Only the first `waves` entries are read by TextureAt; AddTexture always fills six.
struct Texture {
    int waves = 0;
    std::array<double, 8> kx{}, ky{}, phase{}, amplitude{};
};

struct Scene {
    Colour background;
    Texture texture;
    double chromaTexture = 0.3;  // share of the texture that also shows in colour
    // Tilt and vignette change only the luma gain in Render; chroma is untouched.
    double tiltX = 0.0, tiltY = 0.0, vignette = 0.0;
    double blur = 0.0;
    double noise = 2.0, chromaNoise = 1.5;
    std::vector<Shape> shapes;
};

// The normal CDF of signedDistance / softness: 0.5 on the edge, about 0.84 one softness inside,
// about 0.16 one softness outside. Positive distance means inside.
double Step(double signedDistance, double softness) {
    return 0.5 * std::erfc(-signedDistance / (softness * std::sqrt(2.0)));
}

// Ellipticity squeezes the radius twice per turn about `angle`, and wobble ripples it wobbleWaves
// times per turn. With radius 10, ellipticity 0.03 and no wobble, the radius is 10.3 along angle
// and 9.7 across it.
double RimRadius(const Shape& s, double theta) {
    return s.radius *
           (1.0 + s.ellipticity * std::cos(2.0 * (theta - s.angle)) + s.wobble * std::cos(s.wobbleWaves * theta + s.phase));
}

// How much of the shape covers the point, 0 to 1, with soft edges.
double Cover(const Shape& s, double px, double py) {
    const double dx = px - s.x;
    const double dy = py - s.y;
    const double d = std::hypot(dx, dy);
    switch (s.kind) {
    case ShapeKind::Disc:
        // The distance to the rim is taken along the ray from the centre, so the rim's unevenness
        // follows the point's own angle.
        return Step(RimRadius(s, std::atan2(dy, dx)) - d, s.softness);
    case ShapeKind::Ring: {
        const double r = RimRadius(s, std::atan2(dy, dx));
        // A ring is the soft disc of its outer edge minus the soft disc of its inner edge; stroke
        // is the full width, centred on the rim radius.
        return Step(r + 0.5 * s.stroke - d, s.softness) - Step(r - 0.5 * s.stroke - d, s.softness);
    }
    case ShapeKind::Ellipse: {
        // Rotates into the shape's own axes so that halfWidth lies along u.
        const double u = dx * std::cos(s.angle) + dy * std::sin(s.angle);
        const double v = -dx * std::sin(s.angle) + dy * std::cos(s.angle);
        const double a = s.halfWidth, b = s.halfHeight;
        // rho is 1 on the ellipse and below 1 inside. Dividing 1 - rho by the length of rho's
        // gradient approximates a distance in pixels, so softness means the same as for discs. At
        // the centre the gradient is undefined, but the point is deep inside, so cover is full.
        const double rho = std::sqrt(u * u / (a * a) + v * v / (b * b));
        if (rho < 1e-9) return 1.0;
        const double gradient = std::hypot(u / (a * a * rho), v / (b * b * rho));
        return Step((1.0 - rho) / gradient, s.softness);
    }
    case ShapeKind::Rectangle: {
        const double u = dx * std::cos(s.angle) + dy * std::sin(s.angle);
        const double v = -dx * std::sin(s.angle) + dy * std::cos(s.angle);
        // A product of two soft slabs, so the corners fade more than a true distance would make
        // them.
        return Step(s.halfWidth - std::fabs(u), s.softness) * Step(s.halfHeight - std::fabs(v), s.softness);
    }
    }
    // Reached only for a kind outside the four above.
    return 0.0;
}

double TextureAt(const Texture& t, double x, double y) {
    double v = 0.0;
    for (int i = 0; i < t.waves; ++i) v += t.amplitude[i] * std::sin(t.kx[i] * x + t.ky[i] * y + t.phase[i]);
    return v;
}

using Planes = std::array<std::array<double, FrameWidth * FrameHeight>, 3>;

// A separable Gaussian: a horizontal pass, then a vertical pass over its result. Pixels beyond the
// frame repeat the edge pixel, and sigma 0 or less leaves the planes unchanged.
void BlurPlanes(Planes& planes, double sigma) {
    if (sigma <= 0.0) return;
    // The kernel spans three sigma each way: sigma 1.0 gives reach 3 (7 taps) and sigma 2.2 gives
    // reach 7 (15 taps).
    const int reach = static_cast<int>(std::ceil(3.0 * sigma));
    std::vector<double> kernel(static_cast<std::size_t>(2 * reach + 1));
    double sum = 0.0;
    for (int i = -reach; i <= reach; ++i) sum += kernel[static_cast<std::size_t>(i + reach)] = std::exp(-0.5 * i * i / (sigma * sigma));
    // Normalised so that flat areas keep their level.
    for (double& k : kernel) k /= sum;
    for (auto& plane : planes) {
        // Each pass reads a copy, so pixels it has already written never feed back into the same
        // pass.
        auto copy = plane;
        for (int y = 0; y < FrameHeight; ++y) {
            for (int x = 0; x < FrameWidth; ++x) {
                double v = 0.0;
                for (int i = -reach; i <= reach; ++i) v += kernel[static_cast<std::size_t>(i + reach)] * copy[y * FrameWidth + std::clamp(x + i, 0, FrameWidth - 1)];
                plane[y * FrameWidth + x] = v;
            }
        }
        copy = plane;
        for (int y = 0; y < FrameHeight; ++y) {
            for (int x = 0; x < FrameWidth; ++x) {
                double v = 0.0;
                for (int i = -reach; i <= reach; ++i) v += kernel[static_cast<std::size_t>(i + reach)] * copy[std::clamp(y + i, 0, FrameHeight - 1) * FrameWidth + x];
                plane[y * FrameWidth + x] = v;
            }
        }
    }
}

// lround rounds halves away from zero before the clamp to 0-255.
std::uint8_t Quantise(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// Shapes are composited in order, each pulling the colour so far toward its own by its coverage,
// so later shapes cover earlier ones. After the lighting gain on luma and the blur of all planes,
// chroma is averaged over each pixel pair. Noise is then drawn per stored byte in the fixed order
// Cb, left Y, Cr, right Y.
FrameData Render(const Scene& scene, Random& random) {
    Planes planes{};
    for (int y = 0; y < FrameHeight; ++y) {
        for (int x = 0; x < FrameWidth; ++x) {
            const double texture = TextureAt(scene.texture, x, y);
            // Texture shifts luma fully and Cb and Cr by chromaTexture of it, in opposite
            // directions.
            Colour c{scene.background.y + texture, scene.background.cb + scene.chromaTexture * texture,
                     scene.background.cr - scene.chromaTexture * texture};
            for (const Shape& s : scene.shapes) {
                const double a = Cover(s, x, y);
                // Objects keep a little of the texture: they sit in the same light and grain.
                c.y += a * (s.colour.y + 0.3 * texture - c.y);
                c.cb += a * (s.colour.cb - c.cb);
                c.cr += a * (s.colour.cr - c.cr);
            }
            // Position relative to (47.5, 35.5), scaled by 48 and 36. Gain varies linearly with
            // tilt and falls quadratically with vignette: at nx = 1, ny = 0 with vignette 0.4 it
            // is 1 + tiltX - 0.2.
            const double nx = (x - 47.5) / 48.0, ny = (y - 35.5) / 36.0;
            const double gain = 1.0 + scene.tiltX * nx + scene.tiltY * ny - scene.vignette * 0.5 * (nx * nx + ny * ny);
            const int i = y * FrameWidth + x;
            // Gain scales luma around 16 rather than 0, so a sample of 16 stays at 16 under any
            // lighting.
            planes[0][i] = 16.0 + (c.y - 16.0) * gain;
            planes[1][i] = c.cb;
            planes[2][i] = c.cr;
        }
    }
    BlurPlanes(planes, scene.blur);
    FrameData frame{};
    for (int y = 0; y < FrameHeight; ++y) {
        for (int pair = 0; pair < FrameWidth / 2; ++pair) {
            const int left = y * FrameWidth + 2 * pair;
            const std::size_t base = RowBytes * static_cast<std::size_t>(y) + 4 * static_cast<std::size_t>(pair);
            // The pair shares one Cb and one Cr, their pixels' average, while each Y keeps its own
            // pixel.
            frame[base] = Quantise(0.5 * (planes[1][left] + planes[1][left + 1]) + scene.chromaNoise * random.Normal());
            frame[base + 1] = Quantise(planes[0][left] + scene.noise * random.Normal());
            frame[base + 2] = Quantise(0.5 * (planes[2][left] + planes[2][left + 1]) + scene.chromaNoise * random.Normal());
            frame[base + 3] = Quantise(planes[0][left + 1] + scene.noise * random.Normal());
        }
    }
    return frame;
}

// Under the default rounding mode nearbyint rounds halves to even: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// The share of a circle's rim that lies inside the frame.
double VisibleShare(double x, double y, double r) {
    // Counts 90 rim points at half-step angles inside the pixel area, whose outer edges lie at
    // -0.5 and size - 0.5.
    int inside = 0;
    constexpr int Samples = 90;
    for (int i = 0; i < Samples; ++i) {
        const double a = 2.0 * Pi * (i + 0.5) / Samples;
        const double px = x + r * std::cos(a), py = y + r * std::sin(a);
        if (px >= -0.5 && px <= FrameWidth - 0.5 && py >= -0.5 && py <= FrameHeight - 0.5) ++inside;
    }
    return static_cast<double>(inside) / Samples;
}

// A background and an object colour that differ in brightness by `contrast`
// (either way round), both within the sample range.
void PickColours(Random& random, double contrast, Colour& background, Colour& object) {
    const double sign = random.Sign();
    const double low = 30.0, high = 225.0;
    // The base range is narrowed on the side the object moves to, so both brightnesses stay in
    // 30-225. With sign +1 and contrast 100, base is in [30, 125) and the object in [130, 225).
    const double base = random.Between(low + std::max(0.0, -sign * contrast), high - std::max(0.0, sign * contrast));
    // Background chroma is near neutral, and the object's chroma differs from it by at most 8 per
    // axis, so brightness carries the contrast.
    background = Colour{base, random.Between(112, 144), random.Between(112, 144)};
    object = Colour{base + sign * contrast, background.cb + random.Between(-8, 8), background.cr + random.Between(-8, 8)};
}

// The share of a circle's rim that lies on the frame.
double VisibleRim(double x, double y, double radius) {
    // Counts 360 rim points lying in [0, size) on each axis.
    constexpr int Steps = 360;
    int inside = 0;
    for (int i = 0; i < Steps; ++i) {
        const double theta = 2 * Pi * i / Steps;
        const double rimX = x + radius * std::cos(theta);
        const double rimY = y + radius * std::sin(theta);
        inside += rimX >= 0 && rimX < FrameWidth && rimY >= 0 && rimY < FrameHeight ? 1 : 0;
    }
    return static_cast<double>(inside) / Steps;
}

// Real objects are never perfect circles: up to 3 % elliptic and 2 % wavy,
// yet their rim stays within about half a pixel of the circle a marking records,
// or no marking could be right to a pixel. Where only part of the rim is on
// the frame, a flattening of it moves the circle through the visible arc
// several times as far as the rim itself, so there the rim keeps closer to
// its circle: the circle to mark must still follow from what shows.
Shape RoughDisc(Random& random, double x, double y, double radius) {
    Shape s;
    s.x = x;
    s.y = y;
    s.radius = radius;
    const double visible = VisibleRim(x, y, radius);
    // Squaring makes the allowance shrink fast as the rim leaves the frame: with half the rim
    // visible, the allowance is a quarter of the full one.
    const double closeness = visible * visible;
    // Caps the rim's elliptic deviation, radius times ellipticity, at 0.4 px times closeness;
    // radius 20 fully visible caps ellipticity at 0.02, so a draw of 0.03 becomes 0.02. Each draw
    // happens before the min, so the count of draws never depends on the cap.
    s.ellipticity = std::min(random.Between(0.0, 0.03), 0.4 * closeness / radius);
    s.wobble = std::min(random.Between(0.0, 0.02), 0.2 * closeness / radius);
    s.wobbleWaves = random.Whole(3, 7);
    s.angle = random.Between(0, Pi);
    s.phase = random.Between(0, 2 * Pi);
    s.softness = random.Between(0.35, 0.9);
    return s;
}

// Wavelengths in pixels fall in [shortestWave, longestWave) with random directions. Each amplitude
// is amplitude / sqrt(3) times 0.5-1, so the six sines' root-mean-square is at most about
// `amplitude`.
void AddTexture(Random& random, Scene& scene, double amplitude, double shortestWave, double longestWave) {
    scene.texture.waves = 6;
    for (int i = 0; i < scene.texture.waves; ++i) {
        const double wave = random.Between(shortestWave, longestWave);
        const double direction = random.Between(0, 2 * Pi);
        scene.texture.kx[i] = 2 * Pi / wave * std::cos(direction);
        scene.texture.ky[i] = 2 * Pi / wave * std::sin(direction);
        scene.texture.phase[i] = random.Between(0, 2 * Pi);
        scene.texture.amplitude[i] = amplitude / std::sqrt(3.0) * random.Between(0.5, 1.0);
    }
}

// A neighbouring object reaching in over the frame's edge, away from the disc.
void AddNeighbour(Random& random, Scene& scene, const Shape& disc) {
    // Up to 20 placements are tried. If none keeps clear of the disc, no neighbour is added, but
    // the failed attempts' draws are still consumed.
    for (int attempt = 0; attempt < 20; ++attempt) {
        Shape n;
        n.kind = ShapeKind::Rectangle;
        n.halfWidth = random.Between(4, 14);
        n.halfHeight = random.Between(4, 14);
        n.angle = random.Between(0, Pi);
        n.softness = random.Between(0.4, 1.0);
        const bool sideways = random.Chance(0.5);
        // The centre sits just beyond one edge, at -2 or size + 1, so the rectangle reaches in
        // across that edge.
        n.x = sideways ? (random.Chance(0.5) ? -2.0 : FrameWidth + 1.0) : random.Between(0, FrameWidth);
        n.y = sideways ? random.Between(0, FrameHeight) : (random.Chance(0.5) ? -2.0 : FrameHeight + 1.0);
        // The gap needed is the disc radius plus the rectangle's half-diagonal plus 3. That keeps
        // every point of the rectangle at least 3 px outside the disc's nominal circle.
        if (std::hypot(n.x - disc.x, n.y - disc.y) < disc.radius + std::hypot(n.halfWidth, n.halfHeight) + 3) continue;
        const double sign = random.Sign();
        // Differs from the background in luma only.
        n.colour = Colour{scene.background.y + sign * random.Between(20, 60), scene.background.cb, scene.background.cr};
        scene.shapes.push_back(n);
        return;
    }
}

struct Placed {
    Scene scene;
    TrailerCircle truth;
};

// The centre is uniform within `margin` of the pixel-centre range 0 to size - 1. Draws run in the
// order centre, rim shape, colours, and the truth rounds the unrounded centre and radius.
Placed DiscScene(Random& random, double radius, double contrast, double noise, double margin) {
    Placed p;
    const double x = random.Between(margin, FrameWidth - 1 - margin);
    const double y = random.Between(margin, FrameHeight - 1 - margin);
    Shape disc = RoughDisc(random, x, y, radius);
    PickColours(random, contrast, p.scene.background, disc.colour);
    p.scene.noise = noise;
    p.scene.chromaNoise = 0.7 * noise;
    p.scene.shapes.push_back(disc);
    p.truth = TrailerCircle{RoundHalfEven(x), RoundHalfEven(y), RoundHalfEven(radius)};
    return p;
}

Placed InsideDisc(Random& random, double radius, double contrast, double noise) {
    // A margin of radius + 1 keeps the whole nominal disc inside; the margin is capped at 34, so
    // radius 30 gives 31.
    return DiscScene(random, radius, contrast, noise, std::min(radius + 1.0, 34.0));
}

// Each case draws its own ranges and then a scene. The looping cases redraw the whole scene until
// their condition holds, consuming numbers on each try.
Placed MakeCircleFrame(Category category, Random& random) {
    switch (category) {
    case Category::Clean: {
        const double radius = random.Between(5, 30);
        const double contrast = random.Between(35, 120);
        Placed p = InsideDisc(random, radius, contrast, random.Between(1, 3));
        if (random.Chance(0.3)) AddNeighbour(random, p.scene, p.scene.shapes[0]);
        return p;
    }
    case Category::Small: {
        // The upper bound 6.45 keeps the rounded truth radius at 6 or below; 60.45 does the same
        // for 60 below.
        const double radius = random.Between(2, 6.45);
        const double contrast = random.Between(50, 120);
        return InsideDisc(random, radius, contrast, random.Between(1, 3));
    }
    case Category::Large:
        for (;;) {
            const double r = random.Between(30, 60.45);
            const double contrast = random.Between(35, 110);
            Placed p = DiscScene(random, r, contrast, random.Between(1, 4), 4.0);
            // Keeps the scene only if at least 30 % of the sampled rim lies in the frame.
            if (VisibleShare(p.scene.shapes[0].x, p.scene.shapes[0].y, r) >= 0.3) return p;
        }
    case Category::CutOff:
        for (;;) {
            const double r = random.Between(6, 35);
            const double contrast = random.Between(35, 120);
            Placed p = DiscScene(random, r, contrast, random.Between(1, 4), 0.0);
            const Shape& s = p.scene.shapes[0];
            // edge is the centre's distance to the nearest frame border at -0.5 or size - 0.5.
            // Below 0.85 r the disc crosses that border by at least 0.15 r, and at least 35 % of
            // its rim must still show.
            const double edge = std::min({s.x + 0.5, FrameWidth - 0.5 - s.x, s.y + 0.5, FrameHeight - 0.5 - s.y});
            if (edge < 0.85 * r && VisibleShare(s.x, s.y, r) >= 0.35) return p;
        }
    case Category::Distractor:
        for (;;) {
            const double r = random.Between(4, 22);
            const double contrast = random.Between(50, 120);
            Placed p = InsideDisc(random, r, contrast, random.Between(1, 4));
            const Shape& main = p.scene.shapes[0];
            // The second radius is 0.5-1.2 times r and is raised to at least 3 when drawn. Its
            // centre keeps r2 from the edges, and it is rejected unless its centre is at least r +
            // r2 + 4 from the main one.
            const double r2 = r * random.Between(0.5, 1.2);
            const double otherX = random.Between(r2, FrameWidth - 1 - r2);
            const double otherY = random.Between(r2, FrameHeight - 1 - r2);
            Shape other = RoughDisc(random, otherX, otherY, std::max(r2, 3.0));
            if (std::hypot(other.x - main.x, other.y - main.y) < r + r2 + 4) continue;
            const double share = random.Between(0.25, 0.45);
            // Its luma differs from the background by 25-45 % of the main disc's, in a random
            // direction, so it stays the weaker edge.
            other.colour = Colour{p.scene.background.y + share * (main.colour.y - p.scene.background.y) * random.Sign(),
                                  p.scene.background.cb, p.scene.background.cr};
            p.scene.shapes.push_back(other);
            return p;
        }
    case Category::Lighting: {
        const double radius = random.Between(4, 30);
        const double contrast = random.Between(40, 110);
        Placed p = InsideDisc(random, radius, contrast, random.Between(1, 3));
        p.scene.tiltX = random.Between(-0.4, 0.4);
        p.scene.tiltY = random.Between(-0.4, 0.4);
        p.scene.vignette = random.Between(0.2, 0.6);
        if (random.Chance(0.3)) AddNeighbour(random, p.scene, p.scene.shapes[0]);
        return p;
    }
    case Category::Noisy: {
        const double noise = random.Between(8, 16);
        const double radius = random.Between(4, 30);
        // Contrast is 5-12 times the noise: noise 10 gives 50 to 120.
        return InsideDisc(random, radius, noise * random.Between(5, 12), noise);
    }
    case Category::Blurred: {
        const double radius = random.Between(4, 30);
        const double contrast = random.Between(40, 120);
        Placed p = InsideDisc(random, radius, contrast, random.Between(1, 3));
        p.scene.blur = random.Between(1.0, 2.2);
        return p;
    }
    case Category::Textured: {
        const double radius = random.Between(5, 30);
        const double contrast = random.Between(50, 110);
        Placed p = InsideDisc(random, radius, contrast, random.Between(2, 4));
        AddTexture(random, p.scene, random.Between(8, 20), 4, 16);
        return p;
    }
    case Category::Ring: {
        const double r = random.Between(5, 32);
        const double contrast = random.Between(50, 120);
        Placed p = InsideDisc(random, r, contrast, random.Between(1, 4));
        p.scene.shapes[0].kind = ShapeKind::Ring;
        // The stroke runs from 1.5 to min(4.5, r / 2), so r = 5 gives 1.5-2.5. The radius stays
        // the stroke's middle, so the truth is unchanged.
        p.scene.shapes[0].stroke = random.Between(1.5, std::min(4.5, 0.5 * r));
        return p;
    }
    case Category::Weak: {
        const double noise = random.Between(3, 8);
        const double radius = random.Between(5, 30);
        // Contrast is only 2-5 times the noise.
        return InsideDisc(random, radius, noise * random.Between(2, 5), noise);
    }
    case Category::Colour: {
        const double radius = random.Between(4, 30);
        // Contrast 0 makes the luma equal. The chroma is then moved 25-55 along a random direction
        // in the Cb-Cr plane, replacing PickColours's small offset.
        Placed p = InsideDisc(random, radius, 0.0, random.Between(1, 3));
        const double direction = random.Between(0, 2 * Pi);
        const double strength = random.Between(25, 55);
        Colour& c = p.scene.shapes[0].colour;
        c.y = p.scene.background.y;
        c.cb = p.scene.background.cb + strength * std::cos(direction);
        c.cr = p.scene.background.cr + strength * std::sin(direction);
        return p;
    }
    // MakeTestSet calls this only for Clean through Colour, so Empty, Tracked and Gap never reach
    // it.
    default:
        break;
    }
    return Placed{};
}

Scene MakeEmptyFrame(Random& random, int number) {
    Scene scene;
    scene.background = Colour{random.Between(40, 200), random.Between(112, 144), random.Between(112, 144)};
    scene.noise = random.Between(1, 12);
    scene.chromaNoise = 0.7 * scene.noise;
    // The clutter kind follows number mod 6, so each run of six consecutive empty frames covers
    // all six kinds.
    switch (number % 6) {
    case 0:  // noise alone
        break;
    case 1:
        AddTexture(random, scene, random.Between(8, 25), 3, 18);
        break;
    case 2:  // rectangles, squares among them
    case 3: {
        const int count = random.Whole(1, 3);
        for (int i = 0; i < count; ++i) {
            Shape s;
            s.kind = ShapeKind::Rectangle;
            s.x = random.Between(5, 90);
            s.y = random.Between(5, 66);
            s.halfWidth = random.Between(4, 20);
            // Kind 2 makes squares and kind 3 rectangles of any proportions.
            s.halfHeight = number % 6 == 2 ? s.halfWidth : random.Between(4, 20);
            // Half the rectangles are axis-aligned.
            s.angle = random.Chance(0.5) ? 0.0 : random.Between(0, Pi);
            s.softness = random.Between(0.35, 1.0);
            const double sign = random.Sign();
            s.colour = Colour{scene.background.y + sign * random.Between(30, 90), scene.background.cb, scene.background.cr};
            scene.shapes.push_back(s);
        }
        break;
    }
    case 4: {  // ellipses, clearly not round
        Shape s;
        s.kind = ShapeKind::Ellipse;
        s.x = random.Between(15, 80);
        s.y = random.Between(15, 56);
        s.halfWidth = random.Between(8, 26);
        // The minor axis is 0.4-0.68 of the major, so the ellipse is at least about 1.47 times as
        // long as it is wide.
        s.halfHeight = s.halfWidth * random.Between(0.4, 0.68);
        s.angle = random.Between(0, Pi);
        s.softness = random.Between(0.35, 1.0);
        const double sign = random.Sign();
        s.colour = Colour{scene.background.y + sign * random.Between(30, 90), scene.background.cb, scene.background.cr};
        scene.shapes.push_back(s);
        break;
    }
    case 5:  // uneven lighting over texture
        AddTexture(random, scene, random.Between(4, 12), 6, 30);
        scene.tiltX = random.Between(-0.4, 0.4);
        scene.tiltY = random.Between(-0.4, 0.4);
        scene.vignette = random.Between(0.2, 0.6);
        break;
    }
    return scene;
}

// A disc moving across a few frames, growing or shrinking a little, absent
// for a few frames in the middle; each frame is searched with the circle of
// the last frame that had one.
void AddSequence(Random& random, int length, std::vector<GeneratedFrame>& set, int& trackedNumber, int& gapNumber) {
    const double noise = random.Between(2, 8);
    // Contrast is 3-10 times the noise.
    const double contrast = noise * random.Between(3, 10);
    double r = random.Between(5, 25);
    double x = random.Between(r + 1, FrameWidth - 2 - r);
    double y = random.Between(r + 1, FrameHeight - 2 - r);
    double vx = random.Between(-1.2, 1.2), vy = random.Between(-1.2, 1.2);
    const double vr = random.Between(-0.15, 0.15);
    Shape disc = RoughDisc(random, x, y, r);
    Scene scene;
    PickColours(random, contrast, scene.background, disc.colour);
    scene.noise = noise;
    scene.chromaNoise = 0.7 * noise;
    if (random.Chance(0.5)) AddTexture(random, scene, random.Between(3, 8), 4, 20);
    // The gap starts between a third and a half of the length and lasts 2-5 frames; with length 30
    // it starts at frame 10 to 15.
    const int gapStart = random.Whole(length / 3, length / 2);
    const int gapLength = random.Whole(2, 5);
    std::optional<TrailerCircle> last;
    for (int f = 0; f < length; ++f) {
        // The radius is updated and clamped to 4-28 before the move, so the bounds below use the
        // new radius.
        r = std::clamp(r + vr, 4.0, 28.0);
        // Bounce off the frame's edges, so the disc stays inside.
        x += vx;
        y += vy;
        // The velocity flips when the position leaves the allowed band, and the clamp then pulls
        // it back, so the disc never leaves the frame.
        if (x < r + 1 || x > FrameWidth - 2 - r) vx = -vx;
        if (y < r + 1 || y > FrameHeight - 2 - r) vy = -vy;
        x = std::clamp(x, r + 1, FrameWidth - 2 - r);
        y = std::clamp(y, r + 1, FrameHeight - 2 - r);
        const bool absent = f >= gapStart && f < gapStart + gapLength;
        // Each frame copies the sequence's scene and disc, keeping colours, texture and rim
        // roughness fixed; only the position and radius change.
        Scene frameScene = scene;
        Shape moved = disc;
        moved.x = x;
        moved.y = y;
        moved.radius = r;
        if (!absent) frameScene.shapes.push_back(moved);
        GeneratedFrame g;
        g.frame = Render(frameScene, random);
        // Gap frames leave `last` unchanged, so the frames after a gap carry the circle from
        // before it as their prior.
        g.prior = last;
        if (absent) {
            g.category = Category::Gap;
            g.number = gapNumber++;
        } else {
            g.category = Category::Tracked;
            g.number = trackedNumber++;
            g.truth = TrailerCircle{RoundHalfEven(x), RoundHalfEven(y), RoundHalfEven(r)};
            last = g.truth;
        }
        // Frame 0 is still rendered, consuming draws, and its circle becomes frame 1's prior.
        if (f > 0) set.push_back(g);  // the first frame has no prior to track from
    }
}

}  // namespace

std::string CategoryName(Category category) {
    // Indexed by the enum's value, so the names must keep the enum's order, one per category.
    static const char* const names[CategoryCount] = {"clean",   "small",   "large",  "cut-off", "distractor",
                                                     "lighting", "noisy",  "blurred", "textured", "ring",
                                                     "weak",    "colour",  "empty",  "tracked", "tracked gap"};
    return names[static_cast<int>(category)];
}

std::vector<GeneratedFrame> MakeTestSet(std::uint64_t seed, const SetSize& size) {
    Random random(seed);
    std::vector<GeneratedFrame> set;
    // Clean through Colour come from MakeCircleFrame; Empty, Tracked and Gap are made below.
    for (int c = 0; c <= static_cast<int>(Category::Colour); ++c) {
        const auto category = static_cast<Category>(c);
        for (int n = 0; n < size.perCategory; ++n) {
            Placed p = MakeCircleFrame(category, random);
            GeneratedFrame g;
            g.frame = Render(p.scene, random);
            g.category = category;
            g.number = n;
            g.truth = p.truth;
            set.push_back(g);
        }
    }
    for (int n = 0; n < size.empty; ++n) {
        GeneratedFrame g;
        // n serves both as the frame's number and as MakeEmptyFrame's mod-6 choice of clutter.
        g.frame = Render(MakeEmptyFrame(random, n), random);
        g.category = Category::Empty;
        g.number = n;
        set.push_back(g);
    }
    int tracked = 0, gaps = 0;
    // Tracked and gap numbers run on across all sequences rather than restarting at each.
    for (int s = 0; s < size.sequences; ++s) AddSequence(random, size.sequenceLength, set, tracked, gaps);
    return set;
}

}  // namespace zunar::testing
