#!/usr/bin/env python3
"""The game's window found on a compositor's screenshot, at a scale of 1 or 2
screen pixels per game pixel.

    shots.py find-area SHOT.ppm SCALE
        prints "X Y", the top-left screen pixel of the drawing area on the
        title screen: the one run of exactly 640 x SCALE white pixels, with
        no white on either side, whose rows below are white too (the title
        screen is white above its title)
    shots.py cut SHOT.ppm SCALE X Y OUT.ppm
        writes the drawing area at X, Y as a 640 x 400 image, after checking
        that every game pixel is a SCALE x SCALE block of one colour (crisp)
    shots.py pose AREA.ppm UPRIGHT.ppm TURNED.ppm upright|turned
        checks the rider's pose in a cut drawing area against the pictures
        of both poses, on the pixels where they differ only (an open menu may
        cover the rest of the race view)
    shots.py menu-titles SHOT.ppm SCALE X Y
        prints the screen pixel "X Y" of each menu title's centre, one a
        line, found in the menu bar's text just above the drawing area at X, Y

A failed search or check prints one line and exits with status 1.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from screens import RIDER_CELL, CheckFailed, Image, require  # noqa: E402

AREA_W, AREA_H = 640, 400
WHITE = b"\xff\xff\xff"
BLANK_ROWS_UNDER_TOP = 100  # the title screen's rows 0-119 are white


def row_bytes(image, y, x0=0, x1=None):
    x1 = image.width if x1 is None else x1
    start = 3 * (y * image.width)
    return image.data[start + 3 * x0:start + 3 * x1]


def find_area(image, scale):
    width = AREA_W * scale
    run = WHITE * width
    for y in range(image.height - AREA_H * scale):
        row = row_bytes(image, y)
        at = row.find(run)
        while at != -1:
            x = at // 3
            if at % 3 == 0 and row[at - 3:at] != WHITE and row[at + 3 * width:at + 3 * width + 3] != WHITE \
                    and all(row_bytes(image, y + dy, x, x + width) == run
                            for dy in range(1, BLANK_ROWS_UNDER_TOP * scale)):
                return x, y
            at = row.find(run, at + 1)
    raise CheckFailed(f"find-area: no white run of exactly {width} pixels topping a title screen")


def cut(image, scale, x, y):
    """The area as 640 x 400 PPM bytes; fails unless each game pixel is a
    scale x scale block of one colour."""
    require(x + AREA_W * scale <= image.width and y + AREA_H * scale <= image.height,
            f"cut: the area at {x},{y} runs off the {image.width} x {image.height} screen")
    rows = []
    for gy in range(AREA_H):
        full = [row_bytes(image, y + gy * scale + k, x, x + AREA_W * scale) for k in range(scale)]
        pixels = [full[0][3 * scale * gx:3 * scale * gx + 3] for gx in range(AREA_W)]
        widened = b"".join(p * scale for p in pixels)
        for k, line in enumerate(full):
            if line != widened:
                gx = next(i for i in range(AREA_W * scale) if line[3 * i:3 * i + 3] != widened[3 * i:3 * i + 3])
                raise CheckFailed(f"cut: game pixel ({gx // scale},{gy}) is not one {scale}x{scale} "
                                  f"block of one colour (screen pixel {x + gx},{y + gy * scale + k})")
        rows.append(b"".join(pixels))
    return b"P6\n%d %d\n255\n" % (AREA_W, AREA_H) + b"".join(rows)


def pose(area, upright, turned, want):
    differ = [(x, y) for x, y, c in upright.pixels(RIDER_CELL) if c != turned.at(x, y)]
    require(len(differ) > 200, f"pose: the two poses differ in only {len(differ)} pixels")
    like = {"upright": upright, "turned": turned}
    matching = {name: sum(1 for x, y in differ if area.at(x, y) == ref.at(x, y)) for name, ref in like.items()}
    other = "turned" if want == "upright" else "upright"
    require(matching[want] >= 0.8 * len(differ) and matching[other] <= 0.2 * len(differ),
            f"pose: want the rider {want}; of {len(differ)} telling pixels {matching['turned']} "
            f"match the turned pose, {matching['upright']} the upright one")


def dark(pixel):
    return sum(pixel) < 384


def menu_titles(image, scale, x, y):
    """Centres of the runs of columns holding dark text in the menu bar's
    text rows, the block of rows with dark pixels nearest above the area; a
    gap of six game pixels or more separates two titles."""
    width = AREA_W * scale
    text_rows, text_ys, yy = [], [], y - 1
    while yy >= 0 and len(text_rows) < 40 * scale:
        row = row_bytes(image, yy, x, x + width)
        has_text = any(dark(row[i:i + 3]) for i in range(0, len(row), 3))
        if has_text:
            text_rows.append(row)
            text_ys.append(yy)
        elif text_rows:
            break
        yy -= 1
    require(text_rows, "menu-titles: no text above the drawing area")
    columns = [any(dark(r[3 * i:3 * i + 3]) for r in text_rows) for i in range(width)]
    titles, start, gap, last = [], None, 0, 0
    for i, d in enumerate(columns + [False] * 6 * scale):
        if d:
            start = i if start is None else start
            gap, last = 0, i
        elif start is not None:
            gap += 1
            if gap >= 6 * scale:
                titles.append((x + (start + last) // 2, (text_ys[0] + text_ys[-1]) // 2))
                start = None
    return titles


def main(argv):
    try:
        command = argv[1]
        if command == "pose":
            pose(Image(argv[2]), Image(argv[3]), Image(argv[4]), argv[5])
            return 0
        shot, scale = Image(argv[2]), int(argv[3])
        if command == "find-area":
            print(*find_area(shot, scale))
        elif command == "cut":
            with open(argv[6], "wb") as f:
                f.write(cut(shot, scale, int(argv[4]), int(argv[5])))
        elif command == "menu-titles":
            for tx, ty in menu_titles(shot, scale, int(argv[4]), int(argv[5])):
                print(tx, ty)
        else:
            raise CheckFailed(f"unknown command {command}")
    except CheckFailed as e:
        print(e)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
