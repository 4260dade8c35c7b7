#!/usr/bin/env python3
"""Writes the fuzzers' seed corpora: a few small inputs per target that reach
the interesting paths at once. Run from the repository root with the built
issue file; the seeds are committed, so this is only needed to remake them.

    python3 fuzz/corpus/make_seeds.py build/issue/ZANDREX.EXE
"""
import pathlib
import sys

DATA_AREA_BASE = 7090
TITLE, WATERMARK = 0x00000, 0x375D8
SCRAMBLE_KEY = 0x9B  # the issue manifest's key
here = pathlib.Path(__file__).parent
issue = pathlib.Path(sys.argv[1]).read_bytes()


def write(target, name, data):
    (here / target / name).write_bytes(bytes(data))


# Picture stream: choice byte (bits 0-2 picture or mask, bit 3 tile, bit 4
# end after the data), then pixel data.
pixels = lambda offset, n: issue[DATA_AREA_BASE + offset + 128:][:n]
write("picture_stream", "title-start", [0x00] + list(pixels(TITLE, 3000)))
write("picture_stream", "mask-start", [0x04] + list(pixels(WATERMARK, 3000)))
write("picture_stream", "runs-across-rows", [0x01, 0xFF, 0x07, 0xFF, 0x08, 0xC0, 0x09, 0x05])
write("picture_stream", "tiled-short-runs", [0x0A, 0xC1, 0x2A, 0x11])
write("picture_stream", "mask-cut-short", [0x14, 0x01, 0x00, 0xC5, 0x01, 0xC0])

# Text line: switches, colour, pen x and y (little-endian), line count,
# counter numbers, then the text.
def text_seed(switches, text, pen=(113, 25), scramble=False):
    body = bytes(b ^ SCRAMBLE_KEY for b in text) if scramble else text
    return bytes([switches, 0xFC, pen[0] & 0xFF, pen[0] >> 8, pen[1] & 0xFF, pen[1] >> 8,
                  3, 3, 1, 5]) + body

contents = issue and bytes([0x0E]) + b"Editorial".ljust(61, b".") + b"[ZX]\r\n"
article = (b"\x0e[ZX] says: \x11bright\x0e normal \x12yellow] \x13red\r\n"
           b"][tag][next]\r\n\x0b\xa0\x82\x93\x96 \xb0\xb1\xdb\x83\r\nend\xff after")
write("text_line", "contents-page", text_seed(0x20, contents * 3))
write("text_line", "article-lines", text_seed(0x03, article, (113, 14), scramble=True))
write("text_line", "caption", text_seed(0x08, b"ZANDREX...#1\xff", (7, 14)))
write("text_line", "edges", text_seed(0x47, b"W" * 80 + b"\r\n" + b"\x7f" * 3, (630, 470)))

# Reader: script length, machine, failing calls, script, DataArea (mode,
# three bytes, bytes). A failing call: (service, call number, and the calls
# after it too), the services numbered as the fuzzer numbers them.
SERVICES = ["open", "create", "read", "write", "close", "seek", "delete", "rename",
            "xms-check", "xms-version", "xms-alloc", "xms-free", "xms-move"]
def reader_seed(script, data=(0, 0, 0, 0), machine=0, failures=()):
    header = [len(script) & 0xFF, len(script) >> 8, machine | (len(failures) << 4)]
    for service, call, *later in failures:
        header += [SERVICES.index(service) | (0x80 if later else 0), call - 1]
    return bytes(header) + bytes(script) + bytes(data)

UP, DOWN, LEFT, RIGHT, HOME, END, ENTER, S, ESC, SPACE = 0, 1, 2, 3, 4, 5, 6, 7, 8, 11
session = [SPACE, SPACE, DOWN, DOWN, DOWN, ENTER, DOWN, END, S, HOME, ESC, RIGHT, ENTER,
           ESC, UP, LEFT, ESC, SPACE, SPACE]
write("reader", "keys-session", reader_seed(session))
# Clicks: E0h + button - 1 (E0h SAVE, E1h ENTER!, E2h left, E3h right, E4h EXIT),
# F0h.. the right button; A0h x y a move; 9Fh a burst that fills the buffer.
clicks = [SPACE, SPACE, 0xA0, 50, 100, 0xE3, 0xE1, 0xE3, 0xE0, 0xE2, 0xF0, 0xE3,
          0xE4, SPACE, SPACE]
write("reader", "clicks-session", reader_seed(clicks))
write("reader", "key-storm", reader_seed([SPACE, SPACE, 0x9F, 0x9F, 0xD1, 0xD0, 0x9F, ESC]))
write("reader", "empty-runs-everywhere", reader_seed(session, [1, 0, 0, 0, 0xC0]))
write("reader", "blob-noise", reader_seed(session, [0, 0x01, 0x3B, 0x05] + list(range(256))))
write("reader", "cut-short", reader_seed([SPACE], [2, 0x00, 0x10, 0x00]))
# Machine bits 0-1 the granularity (1: 16 KB, 2: 4 KB), bit 2 writes stop
# after 100 bytes, bit 3 and say they wrote everything.
write("reader", "disk-full-16k-window", reader_seed(session, machine=0x05))
write("reader", "read-only-failing-xms",
      reader_seed(session, machine=0x02, failures=[("create", 1, "on"), ("xms-move", 21)]))
# The 13th read is the article's, as it opens (the 12 before it the pictures').
write("reader", "article-read-fails", reader_seed(session, failures=[("read", 13)]))
# Two saves of the fourth article; the second one's rename into place (the
# 4th rename) fails, the earlier save goes back under its name, and the
# temporary file cannot be deleted.
twice = [SPACE, SPACE, DOWN, DOWN, DOWN, ENTER, S, S, ESC, ESC, SPACE, SPACE]
write("reader", "save-rename-into-place-fails",
      reader_seed(twice, failures=[("rename", 4), ("delete", 1)]))
# The block is freed on the way out, but the driver refuses.
write("reader", "xms-free-fails", reader_seed(session, machine=0x08, failures=[("xms-free", 1)]))

# Edition: kind (bit 0 a save, bit 1 the rest is the whole file), then for an
# issue a three-byte offset into the built file, for a save the article
# (1 + n % 58) and a two-byte offset into its save; the rest laid over there.
MAIN, BLOB = 0x2CE66, 0x53B01
def edition_seed(kind, header, data=b""):
    return bytes([kind]) + bytes(header) + bytes(data)

def three(n):
    return [n & 0xFF, (n >> 8) & 0xFF, n >> 16]

(here / "edition").mkdir(exist_ok=True)
write("edition", "issue-sound", edition_seed(0, three(0)))
write("edition", "issue-no-mz", edition_seed(0, three(0), b"XY"))
write("edition", "issue-title-header", edition_seed(0, three(DATA_AREA_BASE + 1), [9, 1, 0]))
write("edition", "issue-main-palette-marker",
      edition_seed(0, three(DATA_AREA_BASE + MAIN + 42866 - 769), [0x00]))
write("edition", "issue-article-bytes",
      edition_seed(0, three(DATA_AREA_BASE + BLOB + 40), bytes(b ^ SCRAMBLE_KEY for b in
                                                               b"\x00\x01\x0b\xff\r\n")))
write("edition", "issue-whole-short", edition_seed(2, three(0), issue[:64]))
write("edition", "save-17", edition_seed(1, [16, 0, 0]))
write("edition", "save-17-colours", edition_seed(1, [16, 12, 0], b"\x0e\x11\x12\x13]\r\n\xff"))
write("edition", "save-58-cut", edition_seed(1, [57, 0, 1], b"\xff" * 8))
write("edition", "save-whole-short", edition_seed(3, [0, 0, 0], b"\x0ebad\r\n"))
