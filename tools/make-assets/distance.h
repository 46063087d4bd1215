// Signed distances to flat shapes, in pixels (negative inside), for drawing crisp shapes and icons
// with one pixel of soft edge: a point's coverage of a shape is coverage(distance).
#pragma once

#include <algorithm>
#include <cmath>

#include "image.h"

namespace assets {

struct Vec {
    float x = 0, y = 0;
};

inline Vec operator+(Vec p, Vec q) {
    return {p.x + q.x, p.y + q.y};
}
inline Vec operator-(Vec p, Vec q) {
    return {p.x - q.x, p.y - q.y};
}
inline Vec operator*(Vec p, float k) {
    return {p.x * k, p.y * k};
}
inline float dot(Vec p, Vec q) {
    return p.x * q.x + p.y * q.y;
}
inline float length(Vec p) {
    return std::hypot(p.x, p.y);
}
inline float cross(Vec p, Vec q) {
    return p.x * q.y - p.y * q.x;
}

// How much of a pixel a shape covers, from the distance of the pixel's centre to the shape's edge.
inline float coverage(float distance) {
    return clamp01(0.5f - distance);
}

inline float circle(Vec p, Vec centre, float radius) {
    return length(p - centre) - radius;
}

// A rectangle of half-size `half` about `centre`, its corners rounded with `radius`.
inline float rounded_box(Vec p, Vec centre, Vec half, float radius) {
    const Vec q{std::fabs(p.x - centre.x) - half.x + radius, std::fabs(p.y - centre.y) - half.y + radius};
    const Vec outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// A line of `width` along a circle of `radius`, from angle `from` counter-clockwise to angle `to`
// (radians, y down as on screen, so counter-clockwise on screen), with round ends.
inline float arc(Vec p, Vec centre, float radius, float from, float to, float width) {
    const Vec d = p - centre;
    constexpr float kTwoPi = 6.28318530718f;
    float angle = std::atan2(-d.y, d.x) - from;
    angle -= kTwoPi * std::floor(angle / kTwoPi);
    if (angle <= to - from) return std::fabs(length(d) - radius) - 0.5f * width;
    const Vec start = centre + Vec{std::cos(from), -std::sin(from)} * radius;
    const Vec end = centre + Vec{std::cos(to), -std::sin(to)} * radius;
    return std::min(length(p - start), length(p - end)) - 0.5f * width;
}

// The exact distance to a triangle, with its sign.
inline float triangle(Vec p, Vec a, Vec b, Vec c) {
    const Vec corners[3] = {a, b, c};
    const float turn = cross(b - a, c - a) > 0 ? 1.0f : -1.0f;
    float nearest = 1e30f;
    float side = 1e30f;
    for (int k = 0; k < 3; ++k) {
        const Vec from = corners[k];
        const Vec edge = corners[(k + 1) % 3] - from;
        const Vec v = p - from;
        const Vec off = v - edge * clamp01(dot(v, edge) / dot(edge, edge));
        nearest = std::min(nearest, dot(off, off));
        side = std::min(side, turn * cross(edge, v));
    }
    return side > 0 ? -std::sqrt(nearest) : std::sqrt(nearest);
}

// The almond of an eye: where two circles of `radius`, `offset` above and below `centre`, overlap.
inline float lens(Vec p, Vec centre, float radius, float offset) {
    return std::max(circle(p, centre + Vec{0, offset}, radius), circle(p, centre - Vec{0, offset}, radius));
}

}  // namespace assets
