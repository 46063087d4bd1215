// Comparing a rendered frame with its golden picture, within a tolerance, and a picture of where they differ.
#pragma once

#include <string>

#include "picture.h"

namespace golden {

struct Tolerance {
    int channel = 2;                // a pixel whose channels all differ by at most this much is the same
    double pixel_fraction = 0.001;  // how many other pixels may differ, as a fraction of all of them
};

struct Comparison {
    bool same_size = false;
    long long differing = 0;  // pixels with a channel beyond the tolerance
    int largest = 0;          // the largest channel difference anywhere
    long long pixels = 0;

    bool within(const Tolerance& tolerance) const {
        return same_size && static_cast<double>(differing) <= tolerance.pixel_fraction * static_cast<double>(pixels);
    }
    std::string describe() const;
};

Comparison compare(const record::Picture& golden, const record::Picture& fresh, const Tolerance& tolerance);

// The golden picture darkened to a quarter, with every pixel beyond the tolerance in red, brighter the
// larger its difference: faults show where they are at a glance. Pictures of different sizes give the
// fresh one alone.
record::Picture difference_picture(const record::Picture& golden, const record::Picture& fresh,
                                   const Tolerance& tolerance);

}  // namespace golden
