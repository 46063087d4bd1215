// DeleteObject: each kind of GDI object goes back to its own table.
#include "platform/gdi.h"

#include "platform/gdi_table.h"
#include "platform/handles.h"
#include "platform/region_table.h"

namespace platform {

bool delete_object(HGDIOBJ object) {
    switch (handle_kind(object)) {
        case HandleKind::Bitmap:
            return delete_bitmap(object);
        case HandleKind::Palette:
            return delete_palette(object);
        case HandleKind::Region:
            return delete_region(object);
        default:
            return false;
    }
}

}  // namespace platform
