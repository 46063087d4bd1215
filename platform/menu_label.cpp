// Item texts taken apart: "&" mnemonic marks and the tab before the accelerator text, and Windows-1252
// letters folded to upper case so that a mnemonic matches either case.
#include "platform/menu_table.h"

namespace platform {
namespace {

// Removes the "&" marks of a text; the index of the first marked character, or -1.
int32_t strip_marks(const std::string& raw, std::string& out) {
    int32_t mnemonic = -1;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            out += raw[i];
            continue;
        }
        if (i + 1 >= raw.size()) break;  // a mark with nothing after it marks nothing
        if (raw[i + 1] == '&') {
            out += '&';
        } else if (mnemonic < 0) {
            mnemonic = static_cast<int32_t>(out.size());
            out += raw[i + 1];
        } else {
            out += raw[i + 1];
        }
        ++i;
    }
    return mnemonic;
}

}  // namespace

MenuLabel parse_menu_text(const std::string& raw) {
    MenuLabel label;
    const size_t tab = raw.find('\t');
    label.mnemonic = strip_marks(raw.substr(0, tab), label.text);
    if (tab != std::string::npos) strip_marks(raw.substr(tab + 1), label.accelerator);
    return label;
}

uint8_t mnemonic_key(uint8_t c) {
    if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 'a' + 'A');
    // Latin-1 small letters sit 0x20 above their capitals, except the division sign and y-diaeresis.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<uint8_t>(c - 0x20);
    switch (c) {
        case 0x9A:  // s caron
        case 0x9C:  // oe
        case 0x9E:  // z caron
            return static_cast<uint8_t>(c - 0x10);
        case 0xFF:  // y diaeresis
            return 0x9F;
        default:
            return c;
    }
}

uint8_t item_mnemonic(const MenuItem& item) {
    if (item.separator()) return 0;
    const MenuLabel label = parse_menu_text(item.text);
    if (label.mnemonic < 0) return 0;
    return mnemonic_key(static_cast<uint8_t>(label.text[static_cast<size_t>(label.mnemonic)]));
}

}  // namespace platform
