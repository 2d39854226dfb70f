#!/usr/bin/env python3
"""Draw the small toolbar pictures and chevron glyphs used by Kestrel.

Every image is 16 x 16 pixels, stored as an uncompressed Windows BMP
(BITMAPFILEHEADER + BITMAPINFOHEADER, BI_RGB, bottom-up rows, 4 bits per
pixel, 16-colour VGA palette).  Only the Python standard library is used.

Usage (from the repository root):

    python3 resources/tools/draw_pictures.py           # regenerate all files
    python3 resources/tools/draw_pictures.py --check   # re-read and verify
    python3 resources/tools/draw_pictures.py --show    # print ASCII renders

Pixel art legend (one character per pixel, 16 characters per row):

    char  index  colour   name
    'k'     0    000000   black
    'm'     1    800000   maroon (dark red)
    'e'     2    008000   green (dark)
    'o'     3    808000   olive (dark yellow)
    'n'     4    000080   navy (dark blue)
    'p'     5    800080   purple
    't'     6    008080   teal
    '.'     7    C0C0C0   silver -- background / transparent key
    'g'     8    808080   grey
    'r'     9    FF0000   red
    'l'    10    00FF00   lime (bright green)
    'y'    11    FFFF00   yellow
    'b'    12    0000FF   blue
    'f'    13    FF00FF   fuchsia
    'c'    14    00FFFF   cyan
    'w'    15    FFFFFF   white

    'W' and 'G' are accepted as aliases of 'w' and 'g' (used by the
    chevron glyph tables).

The top-left and bottom-left pixels of every picture are silver; the
toolbar code uses that colour as the transparent key.
"""

import os
import struct
import sys

# ---------------------------------------------------------------------------
# Palette and legend
# ---------------------------------------------------------------------------

# Standard 16-colour Windows VGA palette as (R, G, B).
PALETTE = [
    (0x00, 0x00, 0x00),  # 0 black
    (0x80, 0x00, 0x00),  # 1 maroon
    (0x00, 0x80, 0x00),  # 2 green
    (0x80, 0x80, 0x00),  # 3 olive
    (0x00, 0x00, 0x80),  # 4 navy
    (0x80, 0x00, 0x80),  # 5 purple
    (0x00, 0x80, 0x80),  # 6 teal
    (0xC0, 0xC0, 0xC0),  # 7 silver
    (0x80, 0x80, 0x80),  # 8 grey
    (0xFF, 0x00, 0x00),  # 9 red
    (0x00, 0xFF, 0x00),  # 10 lime
    (0xFF, 0xFF, 0x00),  # 11 yellow
    (0x00, 0x00, 0xFF),  # 12 blue
    (0xFF, 0x00, 0xFF),  # 13 fuchsia
    (0x00, 0xFF, 0xFF),  # 14 cyan
    (0xFF, 0xFF, 0xFF),  # 15 white
]

LEGEND = {
    'k': 0, 'm': 1, 'e': 2, 'o': 3, 'n': 4, 'p': 5, 't': 6, '.': 7,
    'g': 8, 'r': 9, 'l': 10, 'y': 11, 'b': 12, 'f': 13, 'c': 14, 'w': 15,
    'W': 15, 'G': 8,
}

# Character used when printing an index back as ASCII.
INDEX_CHAR = {v: k for k, v in LEGEND.items() if k.islower() or k == '.'}

SILVER = LEGEND['.']
WIDTH = 16
HEIGHT = 16

# ---------------------------------------------------------------------------
# Demo pictures (resources/demo/pictures)
# ---------------------------------------------------------------------------

PICTURES = {}

# Blank page with a folded top-right corner.
PICTURES['new'] = [
    "................",
    "...kkkkkkk......",
    "...kwwwwwkk.....",
    "...kwwwwwkwk....",
    "...kwwwwwkwwk...",
    "...kwwwwwkkkkk..",
    "...kwwwwwwwwwk..",
    "...kwwwwwwwwwk..",
    "...kwwwwwwwwwk..",
    "...kwwwwwwwwwk..",
    "...kwwwwwwwwwk..",
    "...kwwwwwwwwwk..",
    "...kwwwwwwwwwk..",
    "...kwwwwwwwwwk..",
    "...kkkkkkkkkkk..",
    "................",
]

# Open yellow folder: back panel with a tab, front flap swung open.
PICTURES['open'] = [
    "................",
    "................",
    "................",
    "..kkkk..........",
    ".kwyyyk.........",
    ".kwyyyykkkkkk...",
    ".kwyyyyyyyyyok..",
    ".kwyykkkkkkkkkkk",
    ".kwykyyyyyyyyyk.",
    ".kwkyyyyyyyyyk..",
    ".kkyyyyyyyyyk...",
    ".kooooooooook...",
    ".kkkkkkkkkkk....",
    "................",
    "................",
    "................",
]

# Floppy disk: dark body, white label, grey shutter with a slot.
PICTURES['save'] = [
    "................",
    ".kkkkkkkkkkkkkk.",
    ".knkwwwwwwwwknk.",
    ".knkwggggggwknk.",
    ".knkwwwwwwwwknk.",
    ".knkwggggggwknk.",
    ".knkwwwwwwwwknk.",
    ".knnkkkkkkkknnk.",
    ".knnnnnnnnnnnnk.",
    ".knnkkkkkkkknnk.",
    ".knnkwkkgggknnk.",
    ".knnkwkkgggknnk.",
    ".knnkwkkgggknnk.",
    ".knnkwgggggknnk.",
    ".kkkkkkkkkkkkkk.",
    "................",
]

# Printer: paper coming out of the top, body with a green light, output tray.
PICTURES['print'] = [
    "................",
    "................",
    "....kkkkkkkk....",
    "....kwwwwwwk....",
    "....kwkkkkwk....",
    "....kwwwwwwk....",
    "..kkkkkkkkkkkk..",
    ".kwwwwwwwwwwwgk.",
    ".kw.........lgk.",
    ".kw..........gk.",
    ".kggggggggggggk.",
    ".kkkkkkkkkkkkkk.",
    "...kwwwwwwwwk...",
    "...kwkkkkkkwk...",
    "...kkkkkkkkkk...",
    "................",
]

# Undo: curved arrow, head pointing left/back, tail curling down.
PICTURES['undo'] = [
    "................",
    "................",
    "................",
    "....n...........",
    "...nn...........",
    "..nbnnnnnnn.....",
    ".nbbbbbbbbbnn...",
    "..nbnnnnnnnbbn..",
    "...nn......nbbn.",
    "....n.......nbn.",
    "............nbn.",
    "............nbn.",
    "...........nbbn.",
    "........nnnbbn..",
    "........nnnnn...",
    "................",
]

# Scissors: two blades crossing at a pivot, two finger loops below.
PICTURES['cut'] = [
    "................",
    "....k.....k.....",
    "....k.....k.....",
    "....kk...kk.....",
    ".....k...k......",
    ".....kk.kk......",
    "......kgk.......",
    ".......k........",
    "......nkn.......",
    ".....n...n......",
    "...nnnn.nnnn....",
    "..n...n.n...n...",
    "..n...n.n...n...",
    "..n...n.n...n...",
    "...nnn...nnn....",
    "................",
]

# Copy: two overlapping pages with text lines.
PICTURES['copy'] = [
    "................",
    ".kkkkkk.........",
    ".kwwwwkk........",
    ".kwwwwkwk.......",
    ".kwwwwkkk.......",
    ".kwkkkkwk.......",
    ".kwwwwkkkkkk....",
    ".kwkkwkwwwwkk...",
    ".kwwwwkwwwwkwk..",
    ".kwkkwkwwwwkkkk.",
    ".kwwwwkwkkkkkwk.",
    ".kkkkkkwwwwwwwk.",
    "......kwkkkkkwk.",
    "......kwwwwwwwk.",
    "......kkkkkkkkk.",
    "................",
]

# Paste: brown clipboard with a metal clip and a page on it.
PICTURES['paste'] = [
    "................",
    "....kkkkk.......",
    ".kkkkgwgkkkk....",
    ".kookkkkkook....",
    ".kooooooooook...",
    ".kooooooooook...",
    ".koooookkkkkkkk.",
    ".koooookwwwwwwk.",
    ".koooookwkkkkwk.",
    ".koooookwwwwwwk.",
    ".koooookwkkkwwk.",
    ".koooookwwwwwwk.",
    ".koooookwkkkkwk.",
    ".koooookwwwwwwk.",
    ".kkkkkkkkkkkkkk.",
    "................",
]

# Bold letter B.
PICTURES['bold'] = [
    "................",
    "................",
    "................",
    "...kkkkkkkk.....",
    "....kkk..kkk....",
    "....kkk...kkk...",
    "....kkk...kkk...",
    "....kkk..kkk....",
    "....kkkkkkk.....",
    "....kkk...kkk...",
    "....kkk....kkk..",
    "....kkk....kkk..",
    "....kkk...kkk...",
    "...kkkkkkkkk....",
    "................",
    "................",
]

# Slanted letter I.
PICTURES['italic'] = [
    "................",
    "................",
    "................",
    "......kkkkkk....",
    "........kk......",
    "........kk......",
    ".......kk.......",
    ".......kk.......",
    "......kk........",
    "......kk........",
    ".....kk.........",
    ".....kk.........",
    "....kk..........",
    "..kkkkkk........",
    "................",
    "................",
]

# Letter U with a line under it.
PICTURES['underline'] = [
    "................",
    "................",
    "..kkkk...kkkk...",
    "...kk.....kk....",
    "...kk.....kk....",
    "...kk.....kk....",
    "...kk.....kk....",
    "...kk.....kk....",
    "...kk.....kk....",
    "...kk.....kk....",
    "....kk...kk.....",
    ".....kkkkk......",
    "................",
    "..kkkkkkkkkkk...",
    "................",
    "................",
]

# Text lines flush left.
PICTURES['alignleft'] = [
    "................",
    "................",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "..kkkkkkkk......",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "..kkkkkkkk......",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "..kkkkkkkk......",
    "................",
    "................",
]

# Text lines centred.
PICTURES['aligncentre'] = [
    "................",
    "................",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "....kkkkkkkk....",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "....kkkkkkkk....",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "....kkkkkkkk....",
    "................",
    "................",
]

# Text lines flush right.
PICTURES['alignright'] = [
    "................",
    "................",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "......kkkkkkkk..",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "......kkkkkkkk..",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "......kkkkkkkk..",
    "................",
    "................",
]

# Word wrap: text lines with a return arrow carrying the line round.
PICTURES['wordwrap'] = [
    "................",
    "................",
    ".kkkkkkkkkkkkk..",
    "................",
    ".kkkkkk.nnnnnn..",
    "........nnnnnn..",
    "............nn..",
    "......n.....nn..",
    ".....nn.....nn..",
    "....nnnnnnnnnn..",
    "....nnnnnnnnnn..",
    ".....nn.........",
    "......n.........",
    "................",
    ".kkkkkkkkk......",
    "................",
]

# Read-only: page with a yellow padlock over its lower-right corner.
PICTURES['readonly'] = [
    "................",
    "..kkkkkkkkk.....",
    "..kwwwwwwwkk....",
    "..kwwwwwwwkwk...",
    "..kwwwwwwwkwwk..",
    "..kwkkkkkwkkkk..",
    "..kwwwwwwwwwwk..",
    "..kwkkkwwkkwwk..",
    "..kwwwwwkwwkwk..",
    "..kwkkwwkwwkwk..",
    "..kwwwkkkkkkkk..",
    "..kwwwkyyyyyyk..",
    "..kwwwkyykkyyk..",
    "..kwwwkooooook..",
    "..kkkkkkkkkkkk..",
    "................",
]

# About: blue round information sign with a white "i".
PICTURES['about'] = [
    "................",
    ".....kkkkkk.....",
    "...kkbbbbbbkk...",
    "..kbbbbwwbbbbk..",
    "..kbbbbwwbbbbk..",
    ".kbbbbbbbbbbbbk.",
    ".kbbbbwwwbbbbbk.",
    ".kbbbbbwwbbbbbk.",
    ".kbbbbbwwbbbbbk.",
    ".kbbbbbwwbbbbbk.",
    ".kbbbbbwwbbbbbk.",
    "..kbbbwwwwbbbk..",
    "..kbbbbbbbbbbk..",
    "...kkbbbbbbkk...",
    ".....kkkkkk.....",
    "................",
]

# Test 1: white digit 1 in a green box.
PICTURES['test1'] = [
    "................",
    ".kkkkkkkkkkkkkk.",
    ".keeeeeeeeeeeek.",
    ".keeeeeeeeeeeek.",
    ".keeeeewweeeeek.",
    ".keeeewwweeeeek.",
    ".keeewwwweeeeek.",
    ".keeeeewweeeeek.",
    ".keeeeewweeeeek.",
    ".keeeeewweeeeek.",
    ".keeeeewweeeeek.",
    ".keeeeewweeeeek.",
    ".keeewwwwwweeek.",
    ".keeeeeeeeeeeek.",
    ".kkkkkkkkkkkkkk.",
    "................",
]

# Test 2: white digit 2 in a maroon box.
PICTURES['test2'] = [
    "................",
    ".kkkkkkkkkkkkkk.",
    ".kmmmmmmmmmmmmk.",
    ".kmmmmmmmmmmmmk.",
    ".kmmmwwwwwmmmmk.",
    ".kmmwwmmmwwmmmk.",
    ".kmmmmmmmwwmmmk.",
    ".kmmmmmmwwmmmmk.",
    ".kmmmmmwwmmmmmk.",
    ".kmmmmwwmmmmmmk.",
    ".kmmmwwmmmmmmmk.",
    ".kmmwwmmmmmmmmk.",
    ".kmmwwwwwwwmmmk.",
    ".kmmmmmmmmmmmmk.",
    ".kkkkkkkkkkkkkk.",
    "................",
]

# ---------------------------------------------------------------------------
# Chevron glyphs (resources/glyphs) -- these must match exactly.
# ---------------------------------------------------------------------------

GLYPHS = {}

# Double chevron pointing right.
GLYPHS['tbarrowr'] = [
    "................",  # 0
    "................",  # 1
    "................",  # 2
    "......W...W.....",  # 3
    ".......W...W....",  # 4
    "........W...W...",  # 5
    ".......W.G.W.G..",  # 6
    "......W.G.W.G...",  # 7
    ".......G...G....",  # 8
    "................",  # 9
    "................",  # 10
    "................",  # 11
    "................",  # 12
    "................",  # 13
    "................",  # 14
    "................",  # 15
]

# Double chevron pointing down.
GLYPHS['tbarrowd'] = [
    "................",  # 0
    "................",  # 1
    "................",  # 2
    "................",  # 3
    "................",  # 4
    "................",  # 5
    "...W...W........",  # 6
    "....W.W.G.......",  # 7
    ".....W.G........",  # 8
    "......G.........",  # 9
    "...W...W........",  # 10
    "....W.W.G.......",  # 11
    ".....W.G........",  # 12
    "......G.........",  # 13
    "................",  # 14
    "................",  # 15
]

# The customise dialog's "Copy" and "Paste" (its category property toolbar).
CUSTOMISE_PICTURES = {}

CUSTOMISE_PICTURES['copy'] = [
    "................",
    ".kkkkkk.........",
    ".kwwwwkk........",
    ".kwkkwkwk.......",
    ".kwwwwkkkk......",
    ".kwkkkwwwk......",
    ".kwwwkkkkkkkk...",
    ".kwkkkwnwwwwnk..",
    ".kwwwkwnwkkwnnk.",
    ".kkkkkwnwwwwnnnk",
    "......knwkkkwwnk",
    "......knwwwwwwnk",
    "......knwkkkkwnk",
    "......knwwwwwwnk",
    "......knnnnnnnnk",
    "......kkkkkkkkk.",
]

CUSTOMISE_PICTURES['paste'] = [
    "................",
    ".....kkkk.......",
    ".kkkkkyykkkkk...",
    ".kookyooykook...",
    ".koookkkkoook...",
    ".kooooooooook...",
    ".kooookkkkkkkk..",
    ".kooookwwwwwkwk.",
    ".kooookwkkkwkwwk",
    ".kooookwwwwwkkkk",
    ".kooookwkkkkwwwk",
    ".kooookwwwwwwwwk",
    ".kkkkkkwkkkkkkwk",
    "......kwwwwwwwwk",
    "......kkkkkkkkk.",
    "................",
]


# ---------------------------------------------------------------------------
# Output locations (relative to the repository root)
# ---------------------------------------------------------------------------

HERE = os.path.dirname(os.path.abspath(__file__))
REPO_ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
PICTURE_DIR = os.path.join(REPO_ROOT, 'resources', 'demo', 'pictures')
GLYPH_DIR = os.path.join(REPO_ROOT, 'resources', 'glyphs')
CUSTOMISE_DIR = os.path.join(REPO_ROOT, 'resources', 'customise', 'pictures')


def all_images():
    """Yield (path, art, is_picture) for every file this script owns."""
    for name, art in PICTURES.items():
        yield os.path.join(PICTURE_DIR, name + '.bmp'), art, True
    for name, art in GLYPHS.items():
        yield os.path.join(GLYPH_DIR, name + '.bmp'), art, False
    for name, art in CUSTOMISE_PICTURES.items():
        yield os.path.join(CUSTOMISE_DIR, name + '.bmp'), art, True


# ---------------------------------------------------------------------------
# Art helpers
# ---------------------------------------------------------------------------

def art_to_indices(art, label):
    """Convert 16 strings of 16 legend characters to rows of palette indices."""
    if len(art) != HEIGHT:
        raise ValueError('%s: expected %d rows, got %d' % (label, HEIGHT, len(art)))
    rows = []
    for y, line in enumerate(art):
        if len(line) != WIDTH:
            raise ValueError('%s: row %d has %d characters, expected %d: %r'
                             % (label, y, len(line), WIDTH, line))
        row = []
        for x, ch in enumerate(line):
            if ch not in LEGEND:
                raise ValueError('%s: row %d col %d: unknown character %r'
                                 % (label, y, x, ch))
            row.append(LEGEND[ch])
        rows.append(row)
    return rows


# ---------------------------------------------------------------------------
# BMP writer
# ---------------------------------------------------------------------------

FILE_HEADER_SIZE = 14
INFO_HEADER_SIZE = 40
BI_RGB = 0
BITS_PER_PIXEL = 4
COLOURS_USED = 16


def row_stride(width, bpp):
    """Bytes per stored row, padded to a multiple of 4."""
    return ((width * bpp + 31) // 32) * 4


def encode_bmp(rows):
    """Encode rows of palette indices (top row first) as a 4bpp BMP."""
    height = len(rows)
    width = len(rows[0])
    stride = row_stride(width, BITS_PER_PIXEL)
    image_size = stride * height
    palette_size = COLOURS_USED * 4
    off_bits = FILE_HEADER_SIZE + INFO_HEADER_SIZE + palette_size
    file_size = off_bits + image_size

    file_header = struct.pack('<2sIHHI', b'BM', file_size, 0, 0, off_bits)
    info_header = struct.pack(
        '<IiiHHIIiiII',
        INFO_HEADER_SIZE,   # biSize
        width,              # biWidth
        height,             # biHeight (positive: bottom-up)
        1,                  # biPlanes
        BITS_PER_PIXEL,     # biBitCount
        BI_RGB,             # biCompression
        image_size,         # biSizeImage
        0,                  # biXPelsPerMeter
        0,                  # biYPelsPerMeter
        COLOURS_USED,       # biClrUsed
        0,                  # biClrImportant (0 = all)
    )
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in PALETTE)

    pixels = bytearray()
    for row in reversed(rows):  # bottom-up
        packed = bytearray()
        for x in range(0, width, 2):
            hi = row[x]
            lo = row[x + 1] if x + 1 < width else 0
            packed.append((hi << 4) | lo)
        packed.extend(b'\0' * (stride - len(packed)))
        pixels.extend(packed)

    data = file_header + info_header + palette + bytes(pixels)
    assert len(data) == file_size
    return data


# ---------------------------------------------------------------------------
# BMP reader (independent of the writer, used by --check and --show)
# ---------------------------------------------------------------------------

class BmpError(Exception):
    pass


def decode_bmp(data):
    """Parse a BI_RGB 4bpp BMP; return (info dict, rows top-first, palette)."""
    if len(data) < FILE_HEADER_SIZE + INFO_HEADER_SIZE:
        raise BmpError('file too short')
    sig, bf_size, r1, r2, bf_off = struct.unpack_from('<2sIHHI', data, 0)
    if sig != b'BM':
        raise BmpError('bad signature %r' % sig)
    (bi_size, width, height, planes, bpp, compression, size_image,
     xppm, yppm, clr_used, clr_important) = struct.unpack_from(
         '<IiiHHIIiiII', data, FILE_HEADER_SIZE)
    info = dict(bfSize=bf_size, bfOffBits=bf_off, biSize=bi_size,
                width=width, height=height, planes=planes, bpp=bpp,
                compression=compression, biSizeImage=size_image,
                biClrUsed=clr_used, biClrImportant=clr_important,
                reserved=(r1, r2), file_length=len(data))
    if bi_size != INFO_HEADER_SIZE:
        raise BmpError('unexpected info header size %d' % bi_size)
    if bpp != 4:
        raise BmpError('expected 4 bits per pixel, got %d' % bpp)
    ncolours = clr_used or 16
    pal_off = FILE_HEADER_SIZE + bi_size
    palette = []
    for i in range(ncolours):
        b, g, r, zero = struct.unpack_from('<BBBB', data, pal_off + 4 * i)
        palette.append((r, g, b))
    bottom_up = height > 0
    h = abs(height)
    stride = ((width * bpp + 31) // 32) * 4
    rows = []
    for stored in range(h):
        start = bf_off + stored * stride
        chunk = data[start:start + stride]
        if len(chunk) != stride:
            raise BmpError('pixel data truncated')
        row = []
        for x in range(width):
            byte = chunk[x // 2]
            row.append((byte >> 4) if x % 2 == 0 else (byte & 0x0F))
        rows.append(row)
    if bottom_up:
        rows.reverse()
    return info, rows, palette


def render_ascii(rows):
    return [''.join(INDEX_CHAR.get(i, '?') for i in row) for row in rows]


# ---------------------------------------------------------------------------
# Commands
# ---------------------------------------------------------------------------

def generate():
    # Validate every drawing before touching any file.
    images = [(path, art_to_indices(art, os.path.basename(path)))
              for path, art, _ in all_images()]
    for path, rows in images:
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'wb') as f:
            f.write(encode_bmp(rows))
        print('wrote', os.path.relpath(path, REPO_ROOT))


def check():
    failures = []

    def expect(cond, path, msg):
        if not cond:
            failures.append('%s: %s' % (os.path.relpath(path, REPO_ROOT), msg))

    stride = row_stride(WIDTH, BITS_PER_PIXEL)
    for path, art, is_picture in all_images():
        expected = art_to_indices(art, os.path.basename(path))
        try:
            with open(path, 'rb') as f:
                data = f.read()
            info, rows, palette = decode_bmp(data)
        except (OSError, BmpError) as exc:
            failures.append('%s: %s' % (path, exc))
            continue
        expect(info['width'] == WIDTH, path, 'width %d' % info['width'])
        expect(info['height'] == HEIGHT, path,
               'height %d (must be +16, bottom-up)' % info['height'])
        expect(info['planes'] == 1, path, 'planes %d' % info['planes'])
        expect(info['bpp'] == 4, path, 'bpp %d' % info['bpp'])
        expect(info['compression'] == BI_RGB, path, 'not BI_RGB')
        expect(info['biClrUsed'] == 16, path, 'biClrUsed %d' % info['biClrUsed'])
        expect(info['bfOffBits'] == 14 + 40 + 16 * 4, path,
               'bfOffBits %d' % info['bfOffBits'])
        expect(info['biSizeImage'] == stride * HEIGHT, path,
               'biSizeImage %d' % info['biSizeImage'])
        expect(info['bfSize'] == info['file_length'], path,
               'bfSize %d but file is %d bytes' % (info['bfSize'], info['file_length']))
        expect(info['bfSize'] == info['bfOffBits'] + info['biSizeImage'], path,
               'bfSize does not equal bfOffBits + biSizeImage')
        expect(palette == PALETTE, path, 'palette differs from the VGA palette')
        expect(rows == expected, path, 'pixels differ from the drawing')
        if is_picture:
            for (x, y) in ((0, 0), (WIDTH - 1, 0), (0, HEIGHT - 1),
                           (WIDTH - 1, HEIGHT - 1)):
                expect(rows[y][x] == SILVER, path,
                       'corner pixel (%d,%d) is not silver' % (x, y))
    # The chevron drawings themselves must only use silver, white and grey.
    for name, art in GLYPHS.items():
        used = set(''.join(art))
        if not used <= set('.WG'):
            failures.append('%s: unexpected colours %r' % (name, sorted(used)))

    if failures:
        for line in failures:
            print('FAIL', line)
        return 1
    count = len(PICTURES) + len(GLYPHS)
    print('OK: %d bitmaps verified' % count)
    return 0


def show():
    for path, _, _ in all_images():
        with open(path, 'rb') as f:
            info, rows, _ = decode_bmp(f.read())
        print('%s  (%dx%d, %d bpp)' % (os.path.relpath(path, REPO_ROOT),
                                      info['width'], abs(info['height']),
                                      info['bpp']))
        for line in render_ascii(rows):
            # Double each character so the picture looks roughly square.
            print('  ' + ''.join(ch * 2 for ch in line))
        print()
    return 0


def main(argv):
    args = argv[1:]
    if not args:
        generate()
        return 0
    status = 0
    for arg in args:
        if arg == '--check':
            status |= check()
        elif arg == '--show':
            status |= show()
        elif arg in ('-h', '--help'):
            print(__doc__)
        else:
            print('unknown option: %s' % arg, file=sys.stderr)
            return 2
    return status


if __name__ == '__main__':
    sys.exit(main(sys.argv))
