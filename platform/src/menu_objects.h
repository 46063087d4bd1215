// The layer's menu records behind HMENU, and item texts taken apart into what is drawn: the label with
// its mnemonic, and the accelerator text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/src/handles.h"
#include "platform/types.h"

namespace platform {

struct MenuItem {
    uint32_t flags = 0;  // MF_ bits: MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_DISABLED, MF_CHECKED
    uint32_t id = 0;     // the command identifier of a plain item
    HMENU submenu = 0;   // MF_POPUP: the sub-menu, owned by this menu
    std::string text;    // Windows-1252 as given, with its "&" marks and tab

    bool separator() const;
    bool has_submenu() const;
    // Neither grayed nor disabled.
    bool enabled() const;
    bool checked() const;
};

// A bar and a popup menu are the same record: what makes a menu a bar is a window showing it in a strip.
struct Menu {
    std::vector<MenuItem> items;
};

// The live menu a handle names, or null.
Menu* find_menu(HMENU menu);

// An item text as drawn: "&" marks removed ("&&" kept as one "&"), the first marked character the
// mnemonic, and what follows a tab as the accelerator text.
struct MenuLabel {
    std::string text;
    int32_t mnemonic = -1;  // index in `text` of the underlined character; -1: none
    std::string accelerator;
};
MenuLabel parse_menu_text(const std::string& raw);

// A Windows-1252 character folded to upper case, as mnemonics are matched (0 for none).
uint8_t mnemonic_key(uint8_t character);
// The item's mnemonic folded to upper case, or 0.
uint8_t item_mnemonic(const MenuItem& item);

}  // namespace platform
