"""The desktop icons make-assets paints: the same bytes on every run, 128-pixel RGBA PNGs with transparent
corners, one for each menu entry: the demo's hot round fireball, and the showcase's window with a title
bar, the fireball in its client area and a status bar; so the two entries never look alike."""

import os
import shutil
import subprocess
import tempfile

from install_support import Failure, run_cases

MAKE_ASSETS = os.environ["CORVEL_MAKE_ASSETS"]

DEMO = "explosion-demo.png"
SHOWCASE = "corvel-showcase.png"


def painted():
    """Each icon's bytes from a run of make-assets into a folder of its own."""
    folder = tempfile.mkdtemp(prefix="icon-")
    try:
        if os.spawnv(os.P_WAIT, MAKE_ASSETS, [MAKE_ASSETS, folder]) != 0:
            raise Failure("make-assets failed")
        icons = {}
        for name in [DEMO, SHOWCASE]:
            with open(os.path.join(folder, name), "rb") as icon:
                icons[name] = icon.read()
        return icons
    finally:
        shutil.rmtree(folder)


FIRST = painted()


class Picture:
    """An icon as ImageMagick decodes it: format, size, channels, and its pixels as R, G, B, A bytes."""

    def __init__(self, png):
        magick = ["/usr/bin/identify", "-format", "%m %w %h %[channels]", "png:-"]
        self.format, width, height, self.channels = subprocess.run(
            magick, input=png, stdout=subprocess.PIPE, check=True).stdout.decode().split()
        self.size = (int(width), int(height))
        self.rgba = subprocess.run(["/usr/bin/convert", "png:-", "-depth", "8", "rgba:-"], input=png,
                                   stdout=subprocess.PIPE, check=True).stdout

    def getpixel(self, xy):
        at = (xy[1] * self.size[0] + xy[0]) * 4
        return tuple(self.rgba[at:at + 4])


def opened(name):
    return Picture(FIRST[name])


def is_white_yellow_core(pixel):
    r, g, b, a = pixel
    return a == 255 and r >= 230 and g >= 180 and b <= g


def each_is_the_same_file_on_every_run():
    again = painted()
    changed = [name for name in FIRST if again[name] != FIRST[name]]
    if changed:
        raise Failure(f"these icons differ between runs: {changed}")


def each_is_a_128_pixel_rgba_png_with_transparent_corners():
    for name in FIRST:
        image = opened(name)
        if (image.format, image.channels, image.size) != ("PNG", "srgba", (128, 128)):
            raise Failure(f"{name} is {image.format} {image.channels} {image.size}")
        corners = [image.getpixel(xy)[3] for xy in [(0, 0), (127, 0), (0, 127), (127, 127), (4, 64), (64, 123)]]
        if any(corners):
            raise Failure(f"{name}: alpha at the edges: {corners}")


def the_demo_icon_has_a_hot_opaque_heart():
    pixel = opened(DEMO).getpixel((64, 64))
    if not is_white_yellow_core(pixel):
        raise Failure(f"the centre is {pixel}, not a white-yellow core")


def the_demo_icon_flames_run_from_yellow_to_red_outwards():
    image = opened(DEMO)
    opaque = [(x, image.getpixel((x, 64))) for x in range(64, 128) if image.getpixel((x, 64))[3] == 255]
    if len(opaque) < 20:
        raise Failure(f"the ball is only {len(opaque)} pixels in radius")
    inner, outer = opaque[len(opaque) // 4][1], opaque[-1][1]
    if not (outer[1] < inner[1] and outer[0] > outer[1] > outer[2]):
        raise Failure(f"from {inner} inside to {outer} at the rim the colour does not cool to red")


def the_showcase_icon_is_a_window_with_a_fireball_between_title_and_status_bars():
    image = opened(SHOWCASE)
    column = [image.getpixel((112, y)) for y in range(128)]
    inside = [y for y, pixel in enumerate(column) if pixel[3] == 255]
    if len(inside) < 90:
        raise Failure(f"the window is only {len(inside)} rows high")
    top, bottom = column[inside[0] + 4], column[inside[-1] - 4]
    middle = column[(inside[0] + inside[-1]) // 2]
    if not top[2] > top[0] + 60:
        raise Failure(f"the title bar is {top}, not blue")
    if not (min(bottom[:3]) > 170 and max(bottom[:3]) - min(bottom[:3]) < 16):
        raise Failure(f"the status bar is {bottom}, not light grey")
    if max(middle[:3]) > 60:
        raise Failure(f"the client area beside the fireball is {middle}, not dark")
    hottest = max((image.getpixel((x, y)) for x in range(40, 110) for y in range(40, 100)), key=sum)
    if not is_white_yellow_core(hottest):
        raise Failure(f"the hottest pixel of the client area is {hottest}, not a white-yellow core")


def the_two_icons_differ_at_a_glance():
    demo, showcase = opened(DEMO), opened(SHOWCASE)
    differing = sum(1 for x in range(0, 128, 4) for y in range(0, 128, 4)
                    if sum(abs(p - q) for p, q in zip(demo.getpixel((x, y)), showcase.getpixel((x, y)))) > 120)
    if differing < 32 * 32 // 2:
        raise Failure(f"only {differing} of 1024 sampled pixels tell the icons apart")


if __name__ == "__main__":
    run_cases(each_is_the_same_file_on_every_run, each_is_a_128_pixel_rgba_png_with_transparent_corners,
              the_demo_icon_has_a_hot_opaque_heart, the_demo_icon_flames_run_from_yellow_to_red_outwards,
              the_showcase_icon_is_a_window_with_a_fireball_between_title_and_status_bars,
              the_two_icons_differ_at_a_glance)
