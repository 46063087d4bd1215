// The showcase's buttons, a round one with a circular arrow and a rounded key with an eye: raised (normal),
// lit with a glow (hover) or sunk, icon a pixel down-right (pressed); magenta wherever the button is not.
#include <cmath>
#include <functional>

#include "assets.h"
#include "distance.h"

namespace assets {
namespace {

constexpr Rgba kMagenta{1, 0, 1, 1};
constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kOutline{0.06f, 0.08f, 0.10f, 1};
constexpr Rgba kGlow{1.0f, 0.92f, 0.55f, 1};
constexpr Rgba kShadow{0, 0, 0, 1};
constexpr float kDegree = 0.0174532925f;

using Shape = std::function<float(Vec)>;
// Paints the icon at p over the face colour `under`.
using Icon = std::function<Rgba(Vec p, Rgba under)>;

struct Face {
    Rgba top, bottom;
};

// The face colour at p, `depth` pixels inside the edge, `t` from 0 at the top row to 1 at the bottom.
Rgba face_colour(const Face& face, ButtonState state, float t, float depth) {
    Rgba top = face.top, bottom = face.bottom;
    // A raised key is lit from above; a pressed one is sunk, so its light comes from below.
    float light = 1.0f - 2.0f * t;
    if (state == ButtonState::hover) {
        top = mix(top, kWhite, 0.3f);
        bottom = mix(bottom, kWhite, 0.3f);
    } else if (state == ButtonState::pressed) {
        top = face.bottom * 0.7f;
        bottom = face.top * 0.7f;
        light = -light;
    }
    Rgba c = mix(top, bottom, t);
    const float rim = 1.0f - smoothstep(1.5f, 4.0f, depth);
    c = c * (1.0f + 0.35f * rim * light);
    if (state == ButtonState::hover) c = mix(c, kGlow, 0.55f * std::exp(-std::max(depth - 1.0f, 0.0f) / 2.5f));
    return c;
}

Image paint_button(int width, int height, const Shape& shape, const Face& face, const Icon& icon, ButtonState state) {
    Image image(width, height);
    const Vec shift = state == ButtonState::pressed ? Vec{1, 1} : Vec{0, 0};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Vec p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float depth = -shape(p);
            // No soft edge against magenta: a blend would be a pink fringe that no colour key removes.
            if (depth < 0) {
                image.at(x, y) = kMagenta;
                continue;
            }
            const float t = static_cast<float>(y) / static_cast<float>(height - 1);
            Rgba c = icon(p - shift, face_colour(face, state, t, depth));
            c = mix(c, kOutline, 1.0f - smoothstep(0.8f, 1.8f, depth));
            c.a = 1;
            image.at(x, y) = c;
        }
    }
    return image;
}

// Light icon strokes over a soft shadow a pixel down and right, so they read on any face.
Rgba stroke(Rgba under, float distance, float shadow_distance, Rgba ink) {
    const Rgba shaded = mix(under, kShadow, 0.35f * coverage(shadow_distance));
    return mix(shaded, ink, coverage(distance));
}

constexpr int kRestartSize = 56;
constexpr Vec kRestartCentre{28, 28};
constexpr Face kRestartFace{{0.30f, 0.70f, 0.45f, 1}, {0.10f, 0.40f, 0.22f, 1}};
constexpr Rgba kRestartInk{0.96f, 0.98f, 0.95f, 1};

// A circular arrow: three quarters and more of a ring, from 80 degrees round to 20, and its head at
// the 20-degree end pointing on round the circle.
float restart_arrow(Vec p) {
    constexpr float kRadius = 13, kFrom = 80 * kDegree, kTo = 380 * kDegree;
    const float ring = arc(p, kRestartCentre, kRadius, kFrom, kTo, 5);
    const Vec radial{std::cos(kTo), -std::sin(kTo)};
    const Vec onward{-std::sin(kTo), -std::cos(kTo)};
    const Vec base = kRestartCentre + radial * kRadius;
    const float head = triangle(p, base + radial * 6.5f, base + onward * 8.0f, base - radial * 6.5f);
    return std::min(ring, head);
}

constexpr int kLookWidth = 88, kLookHeight = 48;
constexpr Vec kLookCentre{44, 24};
constexpr Face kLookFace{{0.35f, 0.55f, 0.85f, 1}, {0.14f, 0.27f, 0.55f, 1}};

// An open eye: the white of the eye, a blue iris with a dark pupil and a glint, and dark lids.
Rgba eye(Vec p, Rgba under) {
    constexpr float kLensRadius = 25, kLensOffset = 15;
    constexpr Rgba kSclera{0.96f, 0.97f, 1.0f, 1}, kIris{0.20f, 0.50f, 0.85f, 1}, kPupil{0.05f, 0.06f, 0.12f, 1};
    constexpr Rgba kLid{0.06f, 0.10f, 0.22f, 1};
    const float almond = lens(p, kLookCentre, kLensRadius, kLensOffset);
    const float shadow = lens(p - Vec{1, 1}, kLookCentre, kLensRadius, kLensOffset);
    Rgba c = stroke(under, almond, shadow, kSclera);
    const float inside = coverage(almond);
    c = mix(c, kIris, std::min(inside, coverage(circle(p, kLookCentre, 7.5f))));
    c = mix(c, kPupil, coverage(circle(p, kLookCentre, 3.4f)));
    c = mix(c, kWhite, coverage(circle(p, kLookCentre - Vec{2.5f, 2.5f}, 1.6f)));
    return mix(c, kLid, coverage(std::fabs(almond) - 1.2f));
}

}  // namespace

Image make_restart_button(ButtonState state) {
    const auto disc = [](Vec p) { return circle(p, kRestartCentre, 27.6f); };
    const auto arrow = [](Vec p, Rgba under) {
        return stroke(under, restart_arrow(p), restart_arrow(p - Vec{1, 1}), kRestartInk);
    };
    return paint_button(kRestartSize, kRestartSize, disc, kRestartFace, arrow, state);
}

Image make_look_button(ButtonState state) {
    const auto key = [](Vec p) { return rounded_box(p, kLookCentre, Vec{43.6f, 23.6f}, 14); };
    return paint_button(kLookWidth, kLookHeight, key, kLookFace, eye, state);
}

}  // namespace assets
