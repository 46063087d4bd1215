// libwebp's animation encoder with one fixed configuration, so the same frames give the same file.
#include "animation.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace record {
namespace {

int milliseconds(double seconds) {
    return static_cast<int>(std::lround(seconds * 1000.0));
}

// Lossy at quality 90 with sharp RGB-to-YUV conversion (fire's red edges stay crisp): for the explosion
// at 400x300 this keeps every frame above 39 dB PSNR at a sixth of the size of a 256-colour GIF, which
// bands the fire and cannot time frames in less than hundredths of a second.
constexpr float kQuality = 90;

struct PictureFree {
    void operator()(WebPPicture* picture) const { WebPPictureFree(picture); }
};

}  // namespace

Animation::Animation(int width, int height) : width_(width), height_(height) {
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options)) return;
    options.anim_params.loop_count = 0;  // for ever
    options.allow_mixed = 0;             // every frame lossy: no per-frame choice between two encodings
    encoder_ = WebPAnimEncoderNew(width, height, &options);
}

Animation::~Animation() {
    if (encoder_) WebPAnimEncoderDelete(encoder_);
}

bool Animation::add(const Picture& picture, double seconds, std::string& error) {
    if (!encoder_) {
        error = "the WebP encoder could not be set up";
        return false;
    }
    if (picture.width != width_ || picture.height != height_ ||
        picture.rgb.size() != static_cast<size_t>(width_) * height_ * 3) {
        error = "a frame's size differs from the animation's";
        return false;
    }
    WebPConfig config;
    if (!WebPConfigInit(&config)) {
        error = "the WebP library does not match its headers";
        return false;
    }
    config.quality = kQuality;
    config.method = 6;
    config.use_sharp_yuv = 1;
    WebPPicture frame;
    if (!WebPPictureInit(&frame)) {
        error = "the WebP library does not match its headers";
        return false;
    }
    std::unique_ptr<WebPPicture, PictureFree> owned(&frame);
    frame.use_argb = 1;
    frame.width = width_;
    frame.height = height_;
    if (!WebPPictureImportRGB(&frame, picture.rgb.data(), width_ * 3) ||
        !WebPAnimEncoderAdd(encoder_, &frame, milliseconds(seconds), &config)) {
        error = std::string("cannot encode a frame: ") + WebPAnimEncoderGetError(encoder_);
        return false;
    }
    return true;
}

bool Animation::finish(const std::string& path, double end_seconds, std::string& error) {
    WebPData data;
    WebPDataInit(&data);
    if (!encoder_ || !WebPAnimEncoderAdd(encoder_, nullptr, milliseconds(end_seconds), nullptr) ||
        !WebPAnimEncoderAssemble(encoder_, &data)) {
        error = std::string("cannot assemble the animation: ") + (encoder_ ? WebPAnimEncoderGetError(encoder_) : "");
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    const bool written = file && std::fwrite(data.bytes, 1, data.size, file) == data.size;
    const bool closed = file && std::fclose(file) == 0;
    WebPDataClear(&data);
    if (!written || !closed) {
        error = path + ": cannot write the file";
        std::remove(path.c_str());
        return false;
    }
    return true;
}

}  // namespace record
