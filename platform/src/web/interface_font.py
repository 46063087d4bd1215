"""The interface font for the web: DejaVu Sans cut down to the characters of Windows-1252, the only ones the
window layer ever draws (its texts are Windows-1252, turned into UTF-8 on their way to the font), and to the
mark it draws for a byte Windows-1252 leaves unassigned.

Usage: interface_font.py SOURCE.ttf OUTPUT.ttf"""

import sys

from fontTools import subset

REPLACEMENT = 0xFFFD


def windows_1252():
    characters = {REPLACEMENT}
    for byte in range(0x20, 0x100):
        try:
            characters.add(ord(bytes([byte]).decode("cp1252")))
        except UnicodeDecodeError:
            pass  # one of the five bytes with no character
    characters.discard(0x7F)
    return characters


def main(source, output):
    options = subset.Options()
    options.notdef_outline = True
    options.drop_tables.append("FFTM")  # FontForge's time stamps, which the subsetter would warn of and drop
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=windows_1252())
    subsetter.subset(font)
    subset.save_font(font, output, options)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
