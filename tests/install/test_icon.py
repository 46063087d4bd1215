"""The desktop icon make-assets paints: the same bytes on every run, a 128-pixel RGBA PNG, a hot round
fireball on a transparent ground."""

import os
import shutil
import subprocess
import sys
import tempfile

from install_support import Failure, run_cases

MAKE_ASSETS = sys.argv[1]

NAME = "explosion-demo.png"


def painted():
    """The icon's bytes from a run of make-assets into a folder of its own."""
    folder = tempfile.mkdtemp(prefix="icon-")
    try:
        if os.spawnv(os.P_WAIT, MAKE_ASSETS, [MAKE_ASSETS, folder]) != 0:
            raise Failure("make-assets failed")
        with open(os.path.join(folder, NAME), "rb") as icon:
            return icon.read()
    finally:
        shutil.rmtree(folder)


FIRST = painted()


class Picture:
    """The icon as ImageMagick decodes it: format, size, channels, and its pixels as R, G, B, A bytes."""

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


def opened():
    return Picture(FIRST)


def it_is_the_same_file_on_every_run():
    if painted() != FIRST:
        raise Failure("the icon differs between runs")


def it_is_a_128_pixel_rgba_png():
    image = opened()
    if (image.format, image.channels, image.size) != ("PNG", "srgba", (128, 128)):
        raise Failure(f"the icon is {image.format} {image.channels} {image.size}")


def its_corners_are_transparent_and_its_heart_is_hot_and_opaque():
    image = opened()
    corners = [image.getpixel(xy)[3] for xy in [(0, 0), (127, 0), (0, 127), (127, 127), (4, 64), (64, 123)]]
    if any(corners):
        raise Failure(f"alpha at the edges: {corners}")
    r, g, b, a = image.getpixel((64, 64))
    if a != 255 or r < 230 or g < 180 or b > g:
        raise Failure(f"the centre is {(r, g, b, a)}, not a white-yellow core")


def its_flames_run_from_yellow_to_red_outwards():
    image = opened()
    opaque = [(x, image.getpixel((x, 64))) for x in range(64, 128) if image.getpixel((x, 64))[3] == 255]
    if len(opaque) < 20:
        raise Failure(f"the ball is only {len(opaque)} pixels in radius")
    inner, outer = opaque[len(opaque) // 4][1], opaque[-1][1]
    if not (outer[1] < inner[1] and outer[0] > outer[1] > outer[2]):
        raise Failure(f"from {inner} inside to {outer} at the rim the colour does not cool to red")


if __name__ == "__main__":
    run_cases(it_is_the_same_file_on_every_run, it_is_a_128_pixel_rgba_png,
              its_corners_are_transparent_and_its_heart_is_hot_and_opaque, its_flames_run_from_yellow_to_red_outwards)
