#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Builds the game's 8x16 font for all 256 codes of the PC character set.

Each code is looked up by its Unicode character in console-setup's Uni2-VGA16
console font (a PSF1 font whose table maps Unicode to its glyphs), where the
font has a glyph of that character's own; the rest (26 pictographs it lacks, and
the double and mixed lines it only approximates) are taken from GNU Unifont. Writes a C++ source holding
the 256 glyphs, one byte a scan line with the leftmost pixel in the high bit.

usage: make_font.py PSF_GZ UNIFONT_HEX OUT_CPP
"""
import gzip
import sys

# The pictographs the PC shows for codes 1-31 and 127; every other code is the
# character of the code page itself (0 and 32 blank, 255 the no-break space).
PICTOGRAPHS = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"


def unicode_of(code):
    if code == 0:
        return " "
    if 1 <= code <= 31:
        return PICTOGRAPHS[code - 1]
    if code == 127:
        return "⌂"
    return bytes([code]).decode("cp437")


def read_psf1(path):
    data = gzip.open(path).read()
    if data[0:2] != b"\x36\x04":
        sys.exit(f"{path}: not a PSF1 font")
    mode, height = data[2], data[3]
    count = 512 if mode & 1 else 256
    if height != 16 or not mode & 2:
        sys.exit(f"{path}: want 8x16 glyphs with a Unicode table")
    glyphs = [data[4 + i * 16:4 + (i + 1) * 16] for i in range(count)]
    table = {}
    at = 4 + count * 16
    for index in range(count):
        # The first character listed is the glyph's own; those after it merely
        # fall back to it (this font draws the double lines of the frames as single).
        own = True
        in_sequence = False
        while True:
            value = int.from_bytes(data[at:at + 2], "little")
            at += 2
            if value == 0xFFFF:
                break
            if value == 0xFFFE:
                in_sequence = True  # combining sequences are of no use here
            elif not in_sequence:
                if own:
                    table.setdefault(chr(value), glyphs[index])
                own = False
    return table


def read_unifont(path, wanted):
    found = {}
    with open(path, encoding="ascii") as hex_file:
        for line in hex_file:
            point, _, bits = line.strip().partition(":")
            char = chr(int(point, 16))
            if char in wanted and len(bits) == 32:
                found[char] = bytes.fromhex(bits)
    return found


def main():
    psf_path, hex_path, out_path = sys.argv[1:4]
    vga = read_psf1(psf_path)
    wanted = {unicode_of(c) for c in range(256)} - set(vga)
    extra = read_unifont(hex_path, wanted)
    lines = [
        "// Generated at build time by make_font.py from console-setup's Uni2-VGA16",
        "// and, for the codes it lacks, GNU Unifont. Do not edit.",
        '#include "pixels/font.h"',
        "",
        "namespace zorvana::pixels {",
        "",
        "const std::array<Glyph, 256> kFontGlyphs = {{",
    ]
    sources = {"vga": 0, "unifont": 0}
    for code in range(256):
        char = unicode_of(code)
        if char in vga:
            glyph, sources["vga"] = vga[char], sources["vga"] + 1
        elif char in extra:
            glyph, sources["unifont"] = extra[char], sources["unifont"] + 1
        else:
            sys.exit(f"no glyph for code {code} (U+{ord(char):04X})")
        rows = ", ".join(f"0x{b:02X}" for b in glyph)
        lines.append(f"    {{{rows}}},  // {code}")
    lines += ["}};", "", "const std::array<char32_t, 256> kFontCharacters = {"]
    lines += [f"    0x{ord(unicode_of(c)):04X}," for c in range(256)]
    lines += ["};", "", "}  // namespace zorvana::pixels", ""]
    with open(out_path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines))
    print(f"font: {sources['vga']} glyphs from Uni2-VGA16, {sources['unifont']} from Unifont")


if __name__ == "__main__":
    main()
