// The common-controls status bar: a child across the bottom of its parent's client area that paints
// its parts, sunken boxes ending at the right edges it was given, and their texts into its surface.
#include <map>
#include <string>
#include <vector>

#include "platform/src/gdi_text.h"
#include "platform/src/win_table.h"
#include "platform/sys.h"
#include "platform/window.h"

namespace platform {
namespace {

// bar_of compares a window's class name with this one, so only windows of this class get StatusBar
// state.
constexpr const char* kStatusClass = "msctls_statusbar32";
// create_status_window clamps this to the parent's client height: a parent client area 15 pixels
// tall gets a bar 15 tall at y 0.
constexpr int32_t kStatusHeight = 22;
// status_set_parts refuses any count above this with 0.
constexpr int32_t kMaxParts = 256;
constexpr int32_t kTopBorder = 2;   // bar edge above the boxes
constexpr int32_t kPartGap = 2;     // between one box and the next
constexpr int32_t kTextMargin = 3;  // from a box's left edge to its text

// System colours of the classic three-dimensional look.
constexpr int32_t kFace = COLOR_BTNFACE;
constexpr int32_t kShadow = COLOR_BTNSHADOW;
constexpr int32_t kTextColour = COLOR_BTNTEXT;
constexpr int32_t kHighlight = COLOR_BTNHIGHLIGHT;

struct StatusBar {
    std::vector<int32_t> right_edges;  // none set: one part across the bar
    std::vector<std::string> texts;    // by part; part 0 shows the window text instead
};

// One map, kept in module_state, holds every bar's state keyed by its handle.
struct StatusBars {
    std::map<HWND, StatusBar> bars;
};

std::map<HWND, StatusBar>& bars() {
    return module_state<StatusBars>().bars;
}

// Null for a dead handle or a window of another class; otherwise the map's operator[] makes an
// empty StatusBar on first use, so a bar nobody has configured draws one part. WM_DESTROY erases
// the entry.
StatusBar* bar_of(HWND status) {
    const Window* window = find_window(status);
    if (!window || window->class_name != kStatusClass) return nullptr;
    return &bars()[status];
}

// A system colour as the surface keeps colours.
uint32_t system_colour(int32_t index) {
    return surface_colour(get_sys_color(index));
}

// Never less than 1, since an empty edge list still draws one part.
int32_t part_count(const StatusBar& bar) {
    return bar.right_edges.empty() ? 1 : static_cast<int32_t>(bar.right_edges.size());
}

// Each part's box in the bar's client coordinates; an edge of -1 (or past the bar) is the bar's right
// edge.
std::vector<RECT> part_boxes(const StatusBar& bar, int32_t width, int32_t height) {
    // Boxes are laid left to right; a part's left edge follows the previous right edge plus the
    // gap. With width 200 and edges {50, 120, -1}: [0,50], [52,120], [122,200], each from y 2 to
    // the full height.
    std::vector<RECT> boxes;
    int32_t left = 0;
    for (int32_t part = 0; part < part_count(bar); ++part) {
        const int32_t edge = bar.right_edges.empty() ? -1 : bar.right_edges[static_cast<size_t>(part)];
        // An edge of 300 on a 200-wide bar is clamped to 200, the same as -1.
        const int32_t right = edge < 0 || edge > width ? width : edge;
        boxes.push_back(RECT{left, kTopBorder, right, height});
        left = right + kPartGap;
    }
    return boxes;
}

// The one-pixel shadow lines on the top and left and the highlight lines on the bottom and right
// make the box look pressed in.
void sunken_box(PixelSurface& surface, const RECT& box) {
    if (is_empty(box)) return;
    const uint32_t shadow = system_colour(kShadow);
    const uint32_t highlight = system_colour(kHighlight);
    surface.fill(RECT{box.left, box.top, box.right, box.top + 1}, shadow);
    surface.fill(RECT{box.left, box.top, box.left + 1, box.bottom}, shadow);
    surface.fill(RECT{box.left + 1, box.bottom - 1, box.right, box.bottom}, highlight);
    surface.fill(RECT{box.right - 1, box.top + 1, box.right, box.bottom}, highlight);
}

void paint_bar(Window& window, const StatusBar& bar) {
    PixelSurface& surface = window.surface;
    // Sizing the surface to the window's current rectangle picks up any move or resize since the
    // last paint; fit clears the pixels only when the size actually changes.
    surface.fit(width_of(window.rect), height_of(window.rect));
    surface.fill(RECT{0, 0, surface.width, surface.height}, system_colour(kFace));
    const std::vector<RECT> boxes = part_boxes(bar, surface.width, surface.height);
    // This centres one text line in the space below the top border: with height 22 and a line
    // height of 16, 2 + (22 - 2 - 16) / 2 = 4.
    const int32_t text_top = kTopBorder + (surface.height - kTopBorder - text_line_height()) / 2;
    for (size_t part = 0; part < boxes.size(); ++part) {
        const RECT& box = boxes[part];
        sunken_box(surface, box);
        // Part 0 always shows the window title, so its slot in texts is never read; a part with no
        // stored text shows an empty string.
        const std::string& text = part == 0 ? window.title : (part < bar.texts.size() ? bar.texts[part] : "");
        // The clip rectangle leaves out the box's one-pixel border, so long text cannot draw over
        // the edges.
        const RECT inside{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
        draw_text(surface, box.left + kTextMargin, text_top, text, system_colour(kTextColour), inside);
    }
}

LRESULT status_procedure(HWND window, int32_t message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            begin_paint(window, &paint);
            // Painting is bracketed by begin_paint and end_paint, and it happens only while the
            // window record still exists.
            if (Window* record = find_window(window)) paint_bar(*record, *bar_of(window));
            end_paint(window, &paint);
            return 0;
        }
        case WM_DESTROY:
            bars().erase(window);
            return 0;
        default:
            return def_window_proc(window, message, wparam, lparam);
    }
}

// The class is registered once; each later call finds it already in the class table.
bool ensure_status_class() {
    if (window_system().classes.count(kStatusClass)) return true;
    WindowClass entry;
    entry.procedure = status_procedure;
    return add_window_class(kStatusClass, entry) != 0;
}

}  // namespace

HWND create_status_window(int32_t style, const char* text, HWND parent, uint32_t id) {
    Window* parent_window = find_window(parent);
    if (!parent_window || !ensure_status_class()) return 0;
    const RECT client = client_of(*parent_window);
    const int32_t height = std::min(kStatusHeight, client.bottom);
    // WS_CHILD is always added, and the id goes in the menu argument, which create_window_ex
    // stores as a child's id.
    return create_window_ex(0, kStatusClass, text, static_cast<uint32_t>(style) | WS_CHILD, 0, client.bottom - height,
                            client.right, height, parent, id, MODULE_INSTANCE, nullptr);
}

// A count of 0 clears the edges, leaving one full-width part. Texts beyond the new count are
// dropped: five stored texts and a count of 3 keep only parts 0 to 2.
int32_t status_set_parts(HWND status, int32_t count, const int32_t* right_edges) {
    StatusBar* bar = bar_of(status);
    if (!bar || count < 0 || count > kMaxParts || (count > 0 && !right_edges)) return 0;
    bar->right_edges.assign(right_edges, right_edges + count);
    if (bar->texts.size() > static_cast<size_t>(count)) bar->texts.resize(static_cast<size_t>(count));
    invalidate_rect(status, nullptr, 1);
    return 1;
}

// Returns the stored count even when max_count is smaller, and copies at most that many edges; a
// null buffer yields just the count. A bar with no edges set returns 0, even though it draws one
// part.
int32_t status_get_parts(HWND status, int32_t max_count, int32_t* right_edges) {
    const StatusBar* bar = bar_of(status);
    if (!bar) return 0;
    const int32_t count = static_cast<int32_t>(bar->right_edges.size());
    for (int32_t i = 0; right_edges && i < std::min(count, max_count); ++i) right_edges[i] = bar->right_edges[i];
    return count;
}

int32_t status_set_text(HWND status, int32_t part, const char* text) {
    StatusBar* bar = bar_of(status);
    // The part must be below part_count, so on a bar with no edges set, only part 0 is accepted.
    if (!bar || part < 0 || part >= part_count(*bar)) return 0;
    if (part == 0) {
        set_window_text(status, text);
    } else {
        // The text list grows on demand, and a null text is stored as empty.
        if (bar->texts.size() <= static_cast<size_t>(part)) bar->texts.resize(static_cast<size_t>(part) + 1);
        bar->texts[static_cast<size_t>(part)] = text ? text : "";
    }
    invalidate_rect(status, nullptr, 1);
    return 1;
}

}  // namespace platform
