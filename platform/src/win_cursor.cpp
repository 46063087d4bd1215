// Cursor and icon records with their native cursors and images, the cursors made when a display first
// needs them.
#include <map>
#include <memory>
#include <optional>

#include "platform/cursor.h"
#include "platform/src/handles.h"
#include "platform/src/win_table.h"

namespace platform {
namespace {

// One record serves both kinds of cursor: a loaded image, or, with no image, the system shape.
// native stays null until apply_class_cursor first makes it.
struct Cursor {
    native::SystemCursor system = native::SystemCursor::Arrow;  // when there is no image
    native::Image* image = nullptr;
    native::Cursor* native = nullptr;
};

struct Icon {};

// system_cursors keeps one handle slot per cursor id, and application_icon is the slot of the one
// icon, so repeat loads go through the same slot.
struct CursorTables {
    HandleTable<Cursor, HandleKind::Cursor> cursors;
    HandleTable<Icon, HandleKind::Icon> icons;
    std::map<int32_t, HCURSOR> system_cursors;
    HICON application_icon = 0;
};

CursorTables& tables() {
    return module_state<CursorTables>();
}

// Windows' cursors; those the system lacks take the nearest one it has.
struct CursorShape {
    int32_t id;
    native::SystemCursor shape;
};
// IDC_UPARROW and IDC_HELP both fall back to the arrow, and IDC_SIZE shares the shape of
// IDC_SIZEALL.
constexpr CursorShape kCursorShapes[] = {
    {IDC_ARROW, native::SystemCursor::Arrow},       {IDC_IBEAM, native::SystemCursor::IBeam},
    {IDC_WAIT, native::SystemCursor::Wait},         {IDC_CROSS, native::SystemCursor::Crosshair},
    {IDC_UPARROW, native::SystemCursor::Arrow},     {IDC_SIZE, native::SystemCursor::SizeAll},
    {IDC_SIZENWSE, native::SystemCursor::SizeNWSE}, {IDC_SIZENESW, native::SystemCursor::SizeNESW},
    {IDC_SIZEWE, native::SystemCursor::SizeWE},     {IDC_SIZENS, native::SystemCursor::SizeNS},
    {IDC_SIZEALL, native::SystemCursor::SizeAll},   {IDC_NO, native::SystemCursor::No},
    {IDC_HAND, native::SystemCursor::Hand},         {IDC_APPSTARTING, native::SystemCursor::WaitArrow},
    {IDC_HELP, native::SystemCursor::Arrow},
};

// A linear search of kCursorShapes. An id not in the table gives nullopt, which load_cursor turns
// into 0.
std::optional<native::SystemCursor> system_cursor_of(int32_t id) {
    for (const CursorShape& entry : kCursorShapes) {
        if (entry.id == id) return entry.shape;
    }
    return std::nullopt;
}

// Null when the window is unknown or when its class name is no longer in the registry.
const WindowClass* class_of(HWND window) {
    const Window* record = find_window(window);
    if (!record) return nullptr;
    const auto found = window_system().classes.find(record->class_name);
    return found == window_system().classes.end() ? nullptr : &found->second;
}

}  // namespace

HCURSOR load_cursor(HINSTANCE instance, int32_t cursor_id) {
    // Only system cursors, with a null instance, are known; an id outside kCursorShapes gives 0.
    if (instance != 0) return 0;
    const std::optional<native::SystemCursor> system = system_cursor_of(cursor_id);
    if (!system) return 0;
    CursorTables& state = tables();
    return state.cursors.keep(state.system_cursors[cursor_id], [&] {
        auto cursor = std::make_unique<Cursor>();
        cursor->system = *system;
        return cursor;
    });
}

HICON load_icon(HINSTANCE instance, int32_t icon_id) {
    // Only IDI_APPLICATION with a null instance loads. The record is empty because the application
    // icon is the system's default and needs no image.
    if (instance != 0 || icon_id != IDI_APPLICATION) return 0;
    CursorTables& state = tables();
    return state.icons.keep(state.application_icon, [] { return std::make_unique<Icon>(); });
}

HCURSOR load_cursor_from_file(const char* file_name) {
    // Each call loads the file again and adds a fresh record. A null or empty name, or an image
    // that fails to load, gives 0.
    if (!file_name || !*file_name) return 0;
    native::Image* image = native::load_image(file_name);
    if (!image) return 0;
    auto cursor = std::make_unique<Cursor>();
    cursor->image = image;
    return tables().cursors.add(std::move(cursor));
}

// The native cursor is made at the first need of it once a display has started.
void apply_class_cursor(HWND window) {
    const WindowClass* window_class = class_of(window);
    Cursor* cursor = window_class ? tables().cursors.get(window_class->cursor) : nullptr;
    if (!cursor) return;
    // A failed creation leaves native null, so the next call tries again.
    if (!cursor->native) {
        cursor->native = cursor->image ? native::create_cursor(*cursor->image) : native::create_cursor(cursor->system);
    }
    if (cursor->native) native::set_cursor(*cursor->native);
}

void apply_class_icon(HWND window) {
    const WindowClass* window_class = class_of(window);
    const Window* record = find_window(window);
    // Windows without a native window, such as children, get no icon.
    if (!window_class || !record || !record->native) return;
    // The application icon is the system's default; only an image loaded from a file replaces it.
    const Cursor* image = tables().cursors.get(window_class->icon);
    if (image && image->image) native::set_icon(*record->native, *image->image);
}

}  // namespace platform
