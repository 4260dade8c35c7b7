#!/usr/bin/env python3
"""Compares a DOS text screen with the headless runner's, two ways.

    text-screen.py cells CAPTURE.rgb SHOT.rgb
        CAPTURE and SHOT are 640x400 text screens as raw 8-bit RGB (ImageMagick's
        `convert FILE.png -depth 8 rgb:FILE.rgb`): DOSBox's Ctrl+F5 capture and the
        runner's `shot`. A capture of 720x400 (a plain VGA's cells of 9 pixels) is
        taken without each cell's 9th column, which repeats the background or the
        8th column. Each colour channel is taken to the nearest of the text
        palette's four levels (00, 55, AA, FF): DOSBox's plain VGA widens the
        DAC's 6 bits to 8 otherwise (AD for AA). DOSBox draws the text in its own VGA font and the runner
        in the issue's, so the pixels of a glyph differ; what must agree is
        everything else. Cell by cell (80x25 cells of 8x16) the two screens must
        have the same background (the colour of the bottom scan line, which no
        glyph of text reaches) and the same set of
        colours, and a cell's pixels in one screen must decide its pixels in the
        other both ways: cells alike in one are alike in the other. So the same
        character with the same attribute stands in every cell, font aside, and
        the cursor (which both draw on scan lines 13 and 14 of its cell) is in
        the same cell. Prints the first cells that disagree.

    text-screen.py dump SCREEN.BIN TEXT.txt
        SCREEN.BIN is the test's SCRDUMP.COM dump (4000 bytes of character and
        attribute, then the cursor's column and row); TEXT.txt the runner's
        `text` (25 lines of UTF-8). The characters must be the same (code page
        437), each line's trailing blanks aside. Prints the lines that differ and
        the cursor position.
"""

import sys

COLUMNS, ROWS, CELL_W, CELL_H = 80, 25, 8, 16
LEVELS = bytes(min((0x00, 0x55, 0xAA, 0xFF), key=lambda level: abs(level - value))
               for value in range(256))


def cells(path):
    data = open(path, "rb").read().translate(LEVELS)
    for stride in (CELL_W, CELL_W + 1):
        if len(data) == COLUMNS * stride * ROWS * CELL_H * 3:
            break
    else:
        sys.exit(f"text-screen: {path}: {len(data)} bytes, not a 640x400 or 720x400 RGB screen")
    width = COLUMNS * stride
    result = []
    for row in range(ROWS):
        for column in range(COLUMNS):
            pixels = []
            for y in range(CELL_H):
                start = ((row * CELL_H + y) * width + column * stride) * 3
                line = data[start:start + CELL_W * 3]
                pixels.extend(line[i:i + 3] for i in range(0, len(line), 3))
            result.append(tuple(pixels))
    return result


# The most frequent colour of the bottom scan line, which glyphs of text
# leave empty in both fonts (the cursor is on lines 13 and 14).
def background(cell):
    counts = {}
    for pixel in cell[(CELL_H - 1) * CELL_W:]:
        counts[pixel] = counts.get(pixel, 0) + 1
    return max(sorted(counts), key=lambda colour: counts[colour])


def compare_cells(capture_path, shot_path):
    capture, shot = cells(capture_path), cells(shot_path)
    problems = []
    to_shot, to_capture = {}, {}
    for index, (got, want) in enumerate(zip(capture, shot)):
        where = f"row {index // COLUMNS}, column {index % COLUMNS}"
        if set(got) != set(want) or background(got) != background(want):
            problems.append(f"{where}: other colours")
        elif to_shot.setdefault(got, want) != want or to_capture.setdefault(want, got) != got:
            problems.append(f"{where}: another character than in the cells alike")
    for problem in problems[:10]:
        print(f"text-screen: {problem}")
    return 1 if problems else 0


def compare_dump(dump_path, text_path):
    dump = open(dump_path, "rb").read()
    if len(dump) != COLUMNS * ROWS * 2 + 2:
        print(f"text-screen: {dump_path}: {len(dump)} bytes, not a screen dump")
        return 1
    got = [bytes(dump[(row * COLUMNS + c) * 2] for c in range(COLUMNS)).decode("cp437").rstrip()
           for row in range(ROWS)]
    want = [line.rstrip() for line in open(text_path, encoding="utf-8").read().split("\n")[:ROWS]]
    want += [""] * (ROWS - len(want))
    status = 0
    for row, (g, w) in enumerate(zip(got, want)):
        if g != w:
            print(f"text-screen: line {row + 1}: DOS shows {g!r}, the runner {w!r}")
            status = 1
    print(f"text-screen: cursor at column {dump[-2]}, row {dump[-1]}")
    return status


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "cells":
        sys.exit(compare_cells(sys.argv[2], sys.argv[3]))
    if len(sys.argv) == 4 and sys.argv[1] == "dump":
        sys.exit(compare_dump(sys.argv[2], sys.argv[3]))
    sys.exit(__doc__)
