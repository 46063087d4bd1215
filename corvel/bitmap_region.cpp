// LOADBMPFROMFILE and BITMAPTOREGION as sequences of GDI calls: the picture is copied through its
// palette into a 32-bit section, whose runs (region_runs) go batch by batch into regions joined by union.
#include "corvel/bitmap_region.h"

#include <vector>

#include "corvel/src/image_files.h"
#include "corvel/src/region_batches.h"
#include "corvel/src/region_runs.h"
#include "platform/gdi.h"
#include "platform/global_memory.h"
#include "platform/region.h"
#include "platform/window.h"

namespace corvel {
namespace {

using namespace platform;

constexpr uint16_t palette_version = 0x300;
constexpr uint32_t palette_size = 256;

// The palette of a bitmap of 8 bits or fewer: its colour table, padded to 256 entries with black.
HPALETTE palette_of_colour_table(HBITMAP BMP) {
    const HDC MEMDC = create_compatible_dc(0);
    const HGDIOBJ OLDBMP = select_object(MEMDC, BMP);
    RGBQUAD RGB[palette_size] = {};
    get_dib_color_table(MEMDC, 0, palette_size, RGB);
    std::vector<uint8_t> buffer(sizeof(LOGPALETTE) + (palette_size - 1) * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(buffer.data());
    palette->palVersion = palette_version;
    palette->palNumEntries = palette_size;
    for (uint32_t I = 0; I < palette_size; ++I) {
        palette->palPalEntry[I] = PALETTEENTRY{RGB[I].rgbRed, RGB[I].rgbGreen, RGB[I].rgbBlue, 0};
    }
    const HPALETTE PAL = create_palette(palette);
    select_object(MEMDC, OLDBMP);
    delete_dc(MEMDC);
    return PAL;
}

// The source drawn into the 32-bit section selected into MEMDC, through its palette as a background
// palette; false when that cannot be done.
bool copy_through_palette(HDC MEMDC, HBITMAP INBMP, HPALETTE PAL, const BITMAP& BM) {
    const HDC TEMPDC = create_compatible_dc(0);
    if (!TEMPDC) return false;
    const HGDIOBJ HOLDOBJ1 = select_object(TEMPDC, INBMP);
    const HPALETTE OLDPAL = select_palette(TEMPDC, PAL, 1);
    realize_palette(TEMPDC);
    const bool copied = bit_blt(MEMDC, 0, 0, BM.bmWidth, BM.bmHeight, TEMPDC, 0, 0, SRCCOPY) != 0;
    select_palette(TEMPDC, OLDPAL, 0);
    select_object(TEMPDC, HOLDOBJ1);
    delete_dc(TEMPDC);
    return copied;
}

// The region of the 32-bit section HBM32 holding a picture of BM's size, or 0: the section scanned from
// its top row into the rectangle buffer, which is freed again.
HRGN region_of_section(HBITMAP HBM32, const BITMAP& BM, uint32_t TRANSCOLOR, uint8_t TOLERANCE) {
    BITMAP BM32 = {};
    get_object(HBM32, sizeof BM32, &BM32);
    if (BM32.bmWidthBytes % 4 != 0) BM32.bmWidthBytes += 4 - BM32.bmWidthBytes % 4;
    const HGLOBAL memory = global_alloc(GMEM_MOVEABLE, batch_bytes(ALLOC_UNIT));
    if (!memory) return 0;
    RegionBatches batches(memory);
    HRGN RSLT = 0;
    if (auto* PDATA = static_cast<RGNDATA*>(global_lock(memory))) {
        empty_batch(PDATA);
        const auto* P32 = static_cast<const uint8_t*>(BM32.bmBits) +
                          static_cast<std::ptrdiff_t>(BM32.bmHeight - 1) * BM32.bmWidthBytes;
        if (collect_runs(P32, -BM32.bmWidthBytes, BM.bmWidth, BM.bmHeight, transparency_window(TRANSCOLOR, TOLERANCE),
                         PDATA, ALLOC_UNIT, batches)) {
            RSLT = batches.result();
        }
    }
    global_free(batches.memory());
    return RSLT;
}

}  // namespace

HBITMAP LOADBMPFROMFILE(const char* FILENAME, HPALETTE& PAL) {
    if (!look_for_image(FILENAME)) return 0;
    const HBITMAP BMP =
        load_image(get_module_handle(nullptr), FILENAME, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_LOADFROMFILE);
    if (!BMP) return 0;
    BITMAP BM = {};
    get_object(BMP, sizeof BM, &BM);
    if (BM.bmBitsPixel * BM.bmPlanes > 8) {
        const HDC screen = get_dc(0);
        PAL = create_halftone_palette(screen);
        release_dc(0, screen);
    } else {
        PAL = palette_of_colour_table(BMP);
    }
    return BMP;
}

HRGN BITMAPTOREGION(const char* BMPNAME, uint32_t TRANSCOLOR, uint8_t TOLERANCE) {
    HRGN RSLT = 0;
    HPALETTE PAL = 0;
    const HBITMAP INBMP = LOADBMPFROMFILE(BMPNAME, PAL);
    if (!INBMP) return 0;
    if (const HDC MEMDC = create_compatible_dc(0)) {
        BITMAP BM = {};
        get_object(INBMP, sizeof BM, &BM);
        BITMAPINFO INFO32 = {};
        INFO32.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        INFO32.bmiHeader.biWidth = BM.bmWidth;
        INFO32.bmiHeader.biHeight = BM.bmHeight;
        INFO32.bmiHeader.biPlanes = 1;
        INFO32.bmiHeader.biBitCount = 32;
        INFO32.bmiHeader.biCompression = BI_RGB;
        void* PBITS32 = nullptr;
        if (const HBITMAP HBM32 = create_dib_section(MEMDC, &INFO32, DIB_RGB_COLORS, &PBITS32, 0, 0)) {
            const HGDIOBJ HOLDOBJ = select_object(MEMDC, HBM32);
            if (copy_through_palette(MEMDC, INBMP, PAL, BM)) RSLT = region_of_section(HBM32, BM, TRANSCOLOR, TOLERANCE);
            select_object(MEMDC, HOLDOBJ);
            delete_object(HBM32);
        }
        delete_dc(MEMDC);
    }
    delete_object(PAL);
    delete_object(INBMP);
    return RSLT;
}

}  // namespace corvel
