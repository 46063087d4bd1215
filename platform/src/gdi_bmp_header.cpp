// BMP headers: the picture a file describes, how its rows are stored and its colour table, checked
// against the file's size before anything is allocated for the picture.
#include <algorithm>

#include "platform/src/gdi_bmp_reader.h"
#include "platform/src/gdi_table.h"

namespace platform {
namespace {

enum compression : uint32_t { bi_rgb = 0, bi_rle8 = 1, bi_rle4 = 2, bi_bitfields = 3, bi_alphabitfields = 6 };

constexpr uint64_t file_header_size = 14;
constexpr uint32_t core_header_size = 12;  // OS/2 1.x
constexpr uint32_t os2_header_size = 64;   // OS/2 2.x
// Masks open every header past 40 bytes and follow a 40-byte one, so they start here in all.
constexpr uint64_t masks_at = file_header_size + 40;

uint32_t little_endian(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
    return value;
}

bool known_header(uint32_t size) {
    switch (size) {
        case core_header_size:
        case 40:  // BITMAPINFOHEADER
        case 52:  // with red, green and blue masks
        case 56:  // with an alpha mask too
        case os2_header_size:
        case 108:  // BITMAPV4HEADER
        case 124:  // BITMAPV5HEADER
            return true;
        default:
            return false;
    }
}

// What every kind of header says, in the widths of the info header.
struct Header {
    uint32_t size = 0;
    int64_t width = 0;
    int64_t height = 0;  // negative: top row first
    uint16_t bits = 0;
    uint32_t compression = bi_rgb;
    uint32_t colours_used = 0;  // 0: as many as the depth can index
    uint64_t entry_size = 4;    // bytes per colour-table entry
    uint32_t pixel_offset = 0;  // from the file header; 0: the pixels follow the colour table
};

std::optional<Header> read_header(BmpBytes file) {
    if (file.size < file_header_size + 4 || file.data[0] != 'B' || file.data[1] != 'M') return std::nullopt;
    Header header;
    header.pixel_offset = little_endian(file.data + 10, 4);
    header.size = little_endian(file.data + 14, 4);
    if (!known_header(header.size) || file_header_size + header.size > file.size) return std::nullopt;
    const uint8_t* info = file.data + file_header_size;
    if (header.size == core_header_size) {
        header.width = little_endian(info + 4, 2);
        header.height = little_endian(info + 6, 2);
        header.bits = static_cast<uint16_t>(little_endian(info + 10, 2));
        header.entry_size = 3;
        return header;
    }
    header.width = static_cast<int32_t>(little_endian(info + 4, 4));
    header.height = static_cast<int32_t>(little_endian(info + 8, 4));
    header.bits = static_cast<uint16_t>(little_endian(info + 14, 2));
    header.compression = little_endian(info + 16, 4);
    header.colours_used = little_endian(info + 32, 4);
    return header;
}

// How the rows are stored, or nothing for what no reader of ours takes: JPEG (4) and PNG (5) payloads,
// OS/2's Huffman coding (3 at 1 bit, or any 3 in its 64-byte header) and RLE24 (4 there), the CMYK kinds
// (11 to 13), 64-bit pixels, unknown values, and run-length pictures stored top row first, which Windows
// does not allow either.
std::optional<BmpStorage> storage_of(const Header& header) {
    const bool top_down = header.height < 0;
    switch (header.compression) {
        case bi_rgb:
            switch (header.bits) {
                case 1:
                case 2:
                case 4:
                case 8:
                    return BmpStorage::indexed;
                case 16:
                    return BmpStorage::bit_fields;
                case 24:
                    return BmpStorage::bgr;
                case 32:
                    return BmpStorage::bgrx;
                default:
                    return std::nullopt;
            }
        case bi_rle8:
            if (header.bits != 8 || top_down) return std::nullopt;
            return BmpStorage::run_length_8;
        case bi_rle4:
            if (header.bits != 4 || top_down) return std::nullopt;
            return BmpStorage::run_length_4;
        case bi_bitfields:
        case bi_alphabitfields:
            if (header.size == os2_header_size || (header.bits != 16 && header.bits != 32)) return std::nullopt;
            return BmpStorage::bit_fields;
        default:
            return std::nullopt;
    }
}

// How many masks the file stores from `masks_at`: red, green and blue with bit fields, alpha after them
// when the compression names one (6) or the header holds one (56 bytes and longer). Masks after the
// header end where the pixels start, as a colour table does: an alpha mask that the pixel offset leaves
// no room for is absent.
uint64_t stored_masks(const Header& header) {
    constexpr uint64_t with_alpha = 4;
    switch (header.compression) {
        case bi_bitfields:
            return header.size >= 56 ? with_alpha : 3;
        case bi_alphabitfields:
            return header.size < 56 && header.pixel_offset != 0 && header.pixel_offset < masks_at + 4 * with_alpha
                       ? 3
                       : with_alpha;
        default:
            return 0;
    }
}

// Masks must not share a bit, and each must be one run of at most 8 bits inside the pixel.
bool valid_masks(const std::array<uint32_t, 4>& masks, uint16_t bits) {
    uint32_t seen = 0;
    for (const uint32_t mask : masks) {
        const uint32_t lowest = mask & (~mask + 1);
        if ((mask & seen) != 0 || ((mask + lowest) & mask) != 0 || (lowest != 0 && mask / lowest > 0xFF)) {
            return false;
        }
        seen |= mask;
    }
    return bits == 32 || seen <= 0xFFFF;
}

// The masks of a bit-field file, Windows' 5-5-5 for a plain 16-bit one; false when they are not valid.
bool read_masks(const Header& header, BmpBytes file, BmpFormat& format) {
    const uint64_t count = stored_masks(header);
    if (count == 0) {
        format.masks = {0x7C00, 0x03E0, 0x001F, 0};
        return true;
    }
    if (masks_at + 4 * count > file.size) return false;
    for (uint64_t i = 0; i < count; ++i) format.masks[i] = little_endian(file.data + masks_at + 4 * i, 4);
    if (!valid_masks(format.masks, header.bits)) return false;
    // Blue, green and red in the first three bytes: the fourth byte is kept as stored, whatever the alpha
    // mask says, as for plain 32-bit rows; a texture takes it as alpha.
    if (header.bits == 32 && format.masks[0] == 0xFF0000 && format.masks[1] == 0xFF00 && format.masks[2] == 0xFF) {
        format.storage = BmpStorage::bgrx;
    }
    return true;
}

// The colour table, `colours_used` entries (as many as the depth can index when 0) right after the
// headers and masks. Pixels can only reach the first 2^bits; a table that the pixel offset cuts short
// ends there. Sets where the pixels start; false when the table or the offset lies outside the file.
bool read_colour_table(const Header& header, BmpBytes file, BmpFormat& format) {
    const uint64_t masks = stored_masks(header);
    const uint64_t headers_end = file_header_size + header.size;
    const uint64_t table_at = masks == 0 ? headers_end : std::max(headers_end, masks_at + 4 * masks);
    const uint64_t reachable = header.bits <= 8 ? uint64_t{1} << header.bits : 0;
    uint64_t stored = header.colours_used != 0 ? header.colours_used : reachable;
    if (header.pixel_offset != 0) {
        if (header.pixel_offset < table_at) return false;
        stored = std::min(stored, (header.pixel_offset - table_at) / header.entry_size);
    }
    const uint64_t table_end = table_at + stored * header.entry_size;
    if (table_end > file.size) return false;
    format.colours.resize(std::min(stored, reachable));
    for (size_t i = 0; i < format.colours.size(); ++i) {
        const uint8_t* entry = file.data + table_at + i * header.entry_size;
        format.colours[i] = RGBQUAD{entry[0], entry[1], entry[2], 0};
    }
    format.pixels_at = header.pixel_offset != 0 ? header.pixel_offset : table_end;
    return true;
}

// Whether the file holds the pixel data from `pixels_at`: every row for plain rows (the last one may
// lack its padding), at least one code for run-length data.
bool holds_pixels(const BmpFormat& format, BmpBytes file) {
    const uint64_t start = format.pixels_at;
    if (format.storage == BmpStorage::run_length_8 || format.storage == BmpStorage::run_length_4) {
        return start + 2 <= file.size;
    }
    const uint64_t row_bits = uint64_t{static_cast<uint32_t>(format.width)} * format.file_bits;
    const uint64_t row_bytes = (row_bits + 31) / 32 * 4;
    return start + (static_cast<uint64_t>(format.height) - 1) * row_bytes + (row_bits + 7) / 8 <= file.size;
}

uint16_t bitmap_bits(const BmpFormat& format) {
    switch (format.storage) {
        case BmpStorage::bgr:
            return 24;
        case BmpStorage::bgrx:
            return 32;
        case BmpStorage::bit_fields:
            return format.file_bits == 32 ? 32 : 24;
        default:
            return 8;
    }
}

}  // namespace

std::optional<BmpFormat> read_bmp_format(BmpBytes file) {
    const std::optional<Header> header = read_header(file);
    if (!header) return std::nullopt;
    const int64_t height = header->height < 0 ? -header->height : header->height;
    if (header->width <= 0 || height == 0 || header->width * height > max_bitmap_pixels) return std::nullopt;
    const std::optional<BmpStorage> storage = storage_of(*header);
    if (!storage) return std::nullopt;
    BmpFormat format;
    format.width = static_cast<int32_t>(header->width);
    format.height = static_cast<int32_t>(height);
    format.top_down = header->height < 0;
    format.file_bits = header->bits;
    format.storage = *storage;
    if (format.storage == BmpStorage::bit_fields && !read_masks(*header, file, format)) return std::nullopt;
    if (!read_colour_table(*header, file, format) || !holds_pixels(format, file)) return std::nullopt;
    format.bits_pixel = bitmap_bits(format);
    return format;
}

}  // namespace platform
