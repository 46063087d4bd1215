// The kept frames as one looping animated WebP image, through libwebp's animation encoder.
#pragma once

#include <memory>
#include <string>

#include "picture.h"

struct WebPAnimEncoder;

namespace record {

class Animation {
public:
    // Frames of width x height, each shown for `frame_seconds`.
    Animation(int width, int height, double frame_seconds);
    ~Animation();
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    bool add(const Picture& picture, std::string& error);
    // Writes the file; false, with `error` set, when it cannot be encoded or written whole.
    bool finish(const std::string& path, std::string& error);

private:
    int width_, height_;
    double frame_seconds_;
    int frames_ = 0;
    WebPAnimEncoder* encoder_ = nullptr;
};

}  // namespace record
