// make-assets OUTDIR: writes every image the programs read, and their desktop icons, into OUTDIR, the same
// bytes on every run.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "assets.h"
#include "bmp_writer.h"
#include "indexed.h"
#include "png_writer.h"
#include "tga_writer.h"

namespace {

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) {
        std::fprintf(stderr, "make-assets: could not encode %s\n", path.c_str());
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "make-assets: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// A button's three looks under the names its BMPTYPE gives them: the normal one with a colour table, as
// the button's shape is cut from it through its palette, the hover and pressed ones in true colour.
bool write_button(const std::string& dir, const std::string& type, assets::Image (*make)(assets::ButtonState)) {
    using assets::ButtonState;
    const assets::Rgb8 magenta{255, 0, 255};
    return write_file(dir + type + "N.BMP", encode_bmp8(to_indexed(make(ButtonState::normal), magenta))) &&
           write_file(dir + type + "H.BMP", encode_bmp(make(ButtonState::hover))) &&
           write_file(dir + type + "P.BMP", encode_bmp(make(ButtonState::pressed)));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-assets OUTDIR\n");
        return 2;
    }
    using assets::TgaEncoding;
    const std::string dir = std::string(argv[1]) + "/";
    const bool ok =
        write_file(dir + "Floor01.bmp", assets::encode_bmp(assets::make_floor())) &&
        write_file(dir + "flare01.tga", encode_tga(assets::make_flare(), TgaEncoding::uncompressed)) &&
        write_file(dir + "CloudsParticles4.tga", encode_tga(assets::make_vapour(), TgaEncoding::run_length)) &&
        write_file(dir + "ExplosionParticles.tga", encode_tga(assets::make_fire(), TgaEncoding::run_length)) &&
        write_file(dir + "CloudsParticles3.tga", encode_tga(assets::make_smoke(), TgaEncoding::run_length)) &&
        write_file(dir + "explosion-demo.png", assets::encode_png(assets::make_demo_icon())) &&
        write_file(dir + "corvel-showcase.png", assets::encode_png(assets::make_showcase_icon())) &&
        write_button(dir, "Restart", assets::make_restart_button) &&
        write_button(dir, "Look", assets::make_look_button);
    return ok ? 0 : 1;
}
