// The compositor: walks a top-level window's children in z-order, works out what of each shows (its
// rectangle or window region, within what its parent shows), and hands the surfaces to an overlay.
#include "platform/src/gl_compositor.h"

#include <vector>

#include "platform/gl_context.h"
#include "platform/src/gdi_region_table.h"
#include "platform/src/gl_overlay.h"
#include "platform/src/win_table.h"

namespace platform {
namespace {

bool has_visible_child(const Window& window) {
    for (HWND handle : window.children) {
        const Window* child = find_window(handle);
        if (child && child->visible) return true;
    }
    return false;
}

// Makes an empty region the rectangle (0, 0, width, height).
void cover(Region& region, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return;
    pixman_box32_t whole{0, 0, width, height};
    pixman_region32_reset(&region.area, &whole);
}

std::vector<RECT> rectangles_of(const Region& region) {
    int count = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(&region.area), &count);
    std::vector<RECT> rects;
    rects.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) rects.push_back(RECT{boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
    return rects;
}

// What of a child shows, in top-level client coordinates: its window region (or its whole rectangle),
// cut to its rectangle and to what its parent shows. A window region clips everything in the window,
// its own children too.
void shown_area(const Window& child, POINT origin, const Region& parent_shown, Region& shown) {
    const int32_t width = width_of(child.rect);
    const int32_t height = height_of(child.rect);
    if (child.region) {
        pixman_region32_intersect_rect(&shown.area, &child.region->area, 0, 0, static_cast<unsigned>(width),
                                       static_cast<unsigned>(height));
    } else {
        cover(shown, width, height);
    }
    pixman_region32_translate(&shown.area, origin.X, origin.Y);
    pixman_region32_intersect(&shown.area, &shown.area, const_cast<pixman_region32_t*>(&parent_shown.area));
}

// `menu_shown` is where menu windows may show (a top-level window's whole drawable); other children
// show within `parent_shown`.
void draw_children(Overlay& overlay, const Window& parent, POINT parent_origin, const Region& parent_shown,
                   const Region& menu_shown) {
    for (HWND handle : parent.children) {  // bottom of the z-order first
        Window* child = find_window(handle);
        if (!child || !child->visible) continue;
        const POINT origin = parent_origin + corner_of(child->rect);
        Region shown;
        shown_area(*child, origin, child->menu_layer ? menu_shown : parent_shown, shown);
        if (!pixman_region32_not_empty(&shown.area)) continue;
        // Until it is painted a child has no picture, and what lies below shows, as with a hollow brush.
        if (!child->surface.blank()) overlay.draw(child->surface, child->texture, origin, rectangles_of(shown));
        draw_children(overlay, *child, origin, shown, shown);
    }
}

}  // namespace

void composite_children(HWND top) {
    const Window* window = find_window(top);
    if (!window || window->parent || !window->native || !has_visible_child(*window)) return;
    const HGLRC context = wgl_get_current_context();
    if (!context || !native::is_current_window(*window->native)) return;
    const POINT size = native::drawable_size(*window->native);
    const int32_t width = size.X;
    const int32_t height = size.Y;
    if (width <= 0 || height <= 0) return;  // nothing to draw on, and an empty projection is a GL error
    // In drawable pixels the client area starts below the menu strip.
    const int32_t strip = menu_strip_height(*window);
    Region client;
    cover(client, width_of(window->rect), height_of(window->rect));
    pixman_region32_translate(&client.area, 0, strip);
    Region drawable;
    cover(drawable, width, height);
    Overlay overlay(context, width, height);
    draw_children(overlay, *window, POINT{0, strip}, client, drawable);
}

}  // namespace platform
