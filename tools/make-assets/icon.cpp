// The desktop icons: the demo's fireball with a white-hot heart and ragged flames, and the showcase's window
// with the same fireball smaller in its client area, its two buttons above it and its status bar below.
#include <cmath>

#include "assets.h"
#include "distance.h"
#include "noise.h"

namespace assets {
namespace {

constexpr uint32_t kSeed = 0x1C0Eu;
constexpr int kSize = 128;
constexpr float kTwoPi = 6.28318530718f;
constexpr int kFlamePeriod = 7;  // lattice cells once round the ball: about that many tongues of flame

// Colour by heat, 0 (the dark red fringe) to 1 (the core).
Rgba glow(float heat) {
    static const Rgba ramp[] = {
        {0.35f, 0.02f, 0.00f, 0}, {0.80f, 0.12f, 0.02f, 0}, {1.00f, 0.42f, 0.05f, 0},
        {1.00f, 0.72f, 0.18f, 0}, {1.00f, 0.93f, 0.55f, 0}, {1.00f, 1.00f, 0.95f, 0},
    };
    constexpr int last = sizeof(ramp) / sizeof(ramp[0]) - 1;
    const float t = clamp01(heat) * last;
    const int k = std::min(static_cast<int>(t), last - 1);
    return mix(ramp[k], ramp[k + 1], t - static_cast<float>(k));
}

class Fireball {
public:
    Fireball() : flames_(kSeed, kFlamePeriod), churn_(hash32(kSeed, 1, 1)) {}

    // The ball at (x, y) in units of its radius, y up, with straight alpha.
    Rgba at(float x, float y) const {
        const float r = std::hypot(x, y);
        // Periodic in the angle, so the flames close up without a seam; hot air carries the upper ones higher.
        const float turn = (std::atan2(y, x) / kTwoPi + 0.5f) * kFlamePeriod;
        const float tongue = flames_.fbm(turn, 1.7f * r, 4);
        const float edge = 0.74f + 0.22f * tongue + 0.06f * std::max(y, 0.0f);
        const float inside = 1.0f - smoothstep(edge - 0.08f, edge, r);
        // Billows of cooler fire roll over the ball; the heart stays white-hot.
        const float billows = churn_.turbulence(1.9f * x + 5.0f, 1.9f * y - 3.0f, 4);
        const float heart = std::exp(-(r * r) / 0.04f);
        const float heat = clamp01(0.95f * (1.0f - r / edge) + 0.30f - 0.85f * billows + 0.45f * heart);
        // A thin glow beyond the flames keeps the outline soft on light and dark panels alike.
        const float halo = 0.25f * std::exp(-std::max(r - edge, 0.0f) / 0.03f) * (1.0f - smoothstep(0.92f, 1.0f, r));
        Rgba c = mix(glow(0.2f), glow(heat), inside);
        c.a = std::max(inside, halo);
        return c;
    }

    // The ball of `radius` pixels about `centre` at the pixel centre p (y down, as the icon's rows run).
    Rgba at(Vec p, Vec centre, float radius) const { return at((p.x - centre.x) / radius, (centre.y - p.y) / radius); }

private:
    Noise flames_;
    Noise churn_;
};

Vec pixel_centre(int x, int y) {
    return {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
}

// The showcase's window, in icon pixels: its frame, the title bar above the client area, the status bar below.
constexpr Vec kWindowCentre{64, 64}, kWindowHalf{58, 52};
constexpr float kWindowCorner = 10, kTitleBottom = 29, kStatusTop = 103;
constexpr Vec kBallCentre{74, 68};
constexpr float kBallRadius = 30;
constexpr Vec kRestartCentre{21, 42}, kLookCentre{44, 42}, kLookHalf{11, 7};

constexpr Rgba kTitleTop{0.42f, 0.58f, 0.86f, 1}, kTitleBottomColour{0.17f, 0.30f, 0.58f, 1};
constexpr Rgba kClientTop{0.07f, 0.08f, 0.14f, 1}, kClientBottom{0.02f, 0.02f, 0.04f, 1};
constexpr Rgba kStatus{0.80f, 0.80f, 0.82f, 1}, kStatusText{0.30f, 0.30f, 0.34f, 1};
constexpr Rgba kRestartFace{0.22f, 0.62f, 0.36f, 1}, kLookFace{0.26f, 0.44f, 0.80f, 1};
constexpr Rgba kFrame{0.05f, 0.06f, 0.09f, 1}, kInk{0.96f, 0.98f, 0.95f, 1};

// Everything inside the window's frame, opaque; the frame's outline and the soft edge come after.
Rgba showcase_inside(Vec p, const Fireball& ball) {
    if (p.y < kTitleBottom) return mix(kTitleTop, kTitleBottomColour, (p.y - kWindowCentre.y + kWindowHalf.y) / 17.0f);
    if (p.y > kStatusTop) {
        // A line of text on the bar, a few dashes of ink.
        const float text = std::fabs(p.y - 110.0f) - 1.2f;
        const bool word = p.x > 14 && p.x < 84 && std::fmod(p.x, 13.0f) < 10.0f;
        return mix(kStatus, kStatusText, word ? coverage(text) : 0.0f);
    }
    Rgba c = mix(kClientTop, kClientBottom, (p.y - kTitleBottom) / (kStatusTop - kTitleBottom));
    const Rgba fire = ball.at(p, kBallCentre, kBallRadius);
    c = mix(c, fire, fire.a);
    c = mix(c, kRestartFace, coverage(circle(p, kRestartCentre, 9)));
    c = mix(c, kInk, coverage(arc(p, kRestartCentre, 4.5f, 1.4f, 6.6f, 1.8f)));
    c = mix(c, kLookFace, coverage(rounded_box(p, kLookCentre, kLookHalf, 5)));
    c = mix(c, kInk, coverage(lens(p, kLookCentre, 8, 5)));
    c = mix(c, kFrame, coverage(circle(p, kLookCentre, 2)));
    c.a = 1;
    return c;
}

}  // namespace

Image make_demo_icon() {
    const Fireball ball;
    Image icon(kSize, kSize);
    const Vec centre{0.5f * kSize, 0.5f * kSize};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) icon.at(x, y) = ball.at(pixel_centre(x, y), centre, 0.5f * kSize);
    }
    return icon;
}

Image make_showcase_icon() {
    const Fireball ball;
    Image icon(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const Vec p = pixel_centre(x, y);
            const float window = rounded_box(p, kWindowCentre, kWindowHalf, kWindowCorner);
            Rgba c = mix(showcase_inside(p, ball), kFrame, coverage(std::fabs(window + 0.75f) - 0.75f));
            c.a = coverage(window);
            icon.at(x, y) = c;
        }
    }
    return icon;
}

}  // namespace assets
