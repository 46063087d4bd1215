// The kept frames as one looping animated WebP image, through libwebp's animation encoder.
#pragma once

#include <memory>
#include <string>

#include "picture.h"

struct WebPAnimEncoder;

namespace record {

class Animation {
public:
    Animation(int width, int height);
    ~Animation();
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    // A frame shown from `seconds` after the start until the next one; times must increase.
    bool add(const Picture& picture, double seconds, std::string& error);
    // Writes the file, the last frame shown until `end_seconds`; false, with `error` set, when it cannot
    // be encoded or written whole.
    bool finish(const std::string& path, double end_seconds, std::string& error);

private:
    int width_, height_;
    WebPAnimEncoder* encoder_ = nullptr;
};

}  // namespace record
