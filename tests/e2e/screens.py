#!/usr/bin/env python3
"""Checks of the game's drawing area as grabbed from the real window.

    screens.py CHECK AREA.ppm [REFERENCE.ppm ...]
    screens.py menu-titles BAR.ppm

AREA is the 640 x 400 drawing area cut out of a screenshot; the references
are window images written by slalom-sim. A failed check prints one line
"CHECK: what is wrong" and exits with status 1. menu-titles prints the
centre column of each title in a menu-bar strip, one a line.
"""
import inspect
import sys

WHITE, BLUE, BLACK = 0xFFFFFF, 0x000080, 0x000000
MAGENTA, LIGHT_CYAN, LIGHT_RED = 0x800080, 0x00FFFF, 0xFF0000

RIDER_CELL = (214, 283, 286, 379)  # columns 214-285, rows 283-378
MAP_FRAME = (500, 0, 505, 400)


class CheckFailed(Exception):
    pass


class Image:
    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        fields, pos = [], 0
        while len(fields) < 4:  # magic, width, height, maximum
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b"#":  # a comment runs to the end of its line
                pos = data.index(b"\n", pos)
                continue
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise CheckFailed(f"{path} is not an 8-bit PPM")
        self.path = path
        self.width, self.height = int(fields[1]), int(fields[2])
        self.data = data[pos + 1:]

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return int.from_bytes(self.data[i:i + 3], "big")

    def pixels(self, box):
        x0, y0, x1, y1 = box
        for y in range(y0, y1):
            for x in range(x0, x1):
                yield x, y, self.at(x, y)


def count(image, box, colours):
    return sum(1 for _, _, c in image.pixels(box) if c in colours)


def require(condition, message):
    if not condition:
        raise CheckFailed(message)


def require_count(image, box, colours, at_least, what):
    n = count(image, box, colours)
    require(n >= at_least, f"{what}: {n} pixels in {box}, want at least {at_least}")


def require_only(image, box, colours, what):
    for x, y, c in image.pixels(box):
        require(c in colours, f"{what}: pixel ({x},{y}) is {c:06X}")


def require_same(image, ref, box, what):
    diff = [(x, y, c) for x, y, c in image.pixels(box) if c != ref.at(x, y)]
    if diff:
        x, y, c = diff[0]
        raise CheckFailed(f"{what}: {len(diff)} pixels in {box} differ from {ref.path}, "
                          f"first ({x},{y}) is {c:06X}, want {ref.at(x, y):06X}")


def require_area(image):
    require((image.width, image.height) == (640, 400),
            f"drawing area is {image.width} x {image.height}, want 640 x 400")


def require_race_view(image):
    for (x, y), want in [((5, 200), LIGHT_CYAN), ((490, 240), LIGHT_CYAN),
                         ((5, 390), WHITE), ((490, 260), WHITE)]:
        got = image.at(x, y)
        require(got == want, f"race view: pixel ({x},{y}) is {got:06X}, want {want:06X}")
    require_only(image, MAP_FRAME, {BLACK}, "map panel frame")
    require_count(image, (10, 10, 170, 50), {LIGHT_RED}, 150,
                  "COURSE label in light red")


# Each check takes the drawing area and the references its command line names.

def check_title(area):
    require_only(area, (0, 0, 640, 400), {WHITE, BLUE, BLACK}, "title screen colours")
    require_count(area, (50, 120, 640, 200), {BLUE}, 3000, "blue title")
    require(count(area, (0, 0, 640, 400), {BLUE}) == count(area, (0, 120, 640, 210), {BLUE}),
            "title screen: blue pixels outside the title's rows 120-209")
    require_count(area, (180, 330, 640, 370), {BLACK}, 500, "black credit line")


def check_course(area, start):
    require_race_view(area)
    require_same(area, start, (0, 0, 640, 400), "race view at the start line")


def check_countdown(area, start, right_shift):
    require_race_view(area)
    require_count(area, (190, 140, 270, 220), {BLUE}, 150, "countdown digit in blue")
    require_same(area, right_shift, RIDER_CELL, "rider cell (Right with Shift) in the countdown")
    # Everything but the digit and the rider is the start line picture.
    for box in [(0, 0, 640, 140), (0, 220, 640, 283), (0, 379, 640, 400),
                (0, 140, 190, 220), (270, 140, 640, 220)]:
        require_same(area, start, box, "countdown frame around the digit and the rider")


def check_course_pose(area, start, pose):
    """The start line with the rider in the pose of POSE's rider cell."""
    require_race_view(area)
    require_same(area, pose, RIDER_CELL, "rider cell")
    x0, y0, x1, y1 = RIDER_CELL
    for box in [(0, 0, 640, y0), (0, y1, 640, 400), (0, y0, x0, y1), (x1, y0, 640, y1)]:
        require_same(area, start, box, "start line around the rider")


def countdown_shown(area):
    require_race_view(area)
    require_count(area, (190, 140, 270, 220), {BLUE}, 150, "countdown digit in blue")


def race_on(area, start):
    """The race has begun: a race view whose heads-up text and map no longer
    show the start line, as every countdown frame still does."""
    require_race_view(area)
    box = (0, 0, 640, 140)
    require(any(c != start.at(x, y) for x, y, c in area.pixels(box)),
            f"race on: rows {box[1]}-{box[3] - 1} still show the start line (the countdown or idle)")


def check_turning(area, start, right_shift):
    """The rider cell shows the Right-with-Shift pose, not the upright one:
    judged on the pixels where the two poses differ, since flags may pass
    behind the rider."""
    require_race_view(area)
    differ = [(x, y) for x, y, c in start.pixels(RIDER_CELL) if c != right_shift.at(x, y)]
    require(len(differ) > 200, f"the two poses differ in only {len(differ)} pixels")
    turned = sum(1 for x, y in differ if area.at(x, y) == right_shift.at(x, y))
    upright = sum(1 for x, y in differ if area.at(x, y) == start.at(x, y))
    require(turned >= 0.8 * len(differ) and upright <= 0.2 * len(differ),
            f"rider pose: {turned} of {len(differ)} telling pixels match Right with Shift, "
            f"{upright} the upright pose")


TEXT = {LIGHT_RED, BLUE, MAGENTA}


def check_goal(area):
    # The band and the wipe: even columns white, odd ones light cyan above
    # row 200, except under the result text.
    for x, y, c in area.pixels((0, 0, 500, 400)):
        if x % 2 == 0:
            require(c == WHITE or c in TEXT, f"goal wipe: even column pixel ({x},{y}) is {c:06X}")
        elif y < 200:
            require(c == LIGHT_CYAN or c in TEXT, f"goal band: odd column pixel ({x},{y}) is {c:06X}")
    require_only(area, (0, 0, 500, 40), {WHITE, LIGHT_CYAN}, "goal band above the text")
    require_only(area, MAP_FRAME, {BLACK}, "map panel frame")
    require_count(area, (40, 40, 240, 120), {LIGHT_RED}, 400, "GOAL! in light red")
    require_count(area, (40, 140, 200, 220), {BLUE}, 300, "TIME in blue")
    require_count(area, (40, 240, 240, 320), {BLUE}, 300, "SCORE in blue")
    require_count(area, (300, 140, 460, 220), {BLUE, MAGENTA}, 300, "time value")
    require_count(area, (300, 240, 460, 320), {BLUE, MAGENTA}, 300, "score value")


def check_goal_exact(area, goal):
    check_goal(area)
    require_count(area, (300, 240, 460, 320), {MAGENTA}, 300, "new high score in magenta")
    require_same(area, goal, (0, 0, 640, 400), "goal screen")


def check_goal_same(area, goal):
    check_goal(area)
    require_same(area, goal, (0, 0, 640, 400), "goal screen")


def goal_shown(area):
    require_count(area, (40, 40, 240, 120), {LIGHT_RED}, 400, "GOAL! in light red")
    require_only(area, (0, 0, 500, 40), {WHITE, LIGHT_CYAN}, "goal band above the text")


def goal_text(area):
    """GOAL! on the screen, also where an open menu covers part of the band:
    the race is over."""
    require_count(area, (40, 40, 240, 120), {LIGHT_RED}, 400, "GOAL! in light red")


def check_hscore(area):
    require_only(area, (0, 0, 640, 400), {WHITE, MAGENTA, BLUE}, "high-score colours")
    require_count(area, (70, 20, 590, 60), {MAGENTA}, 1000, "magenta heading")
    require(count(area, (0, 0, 640, 400), {MAGENTA}) == count(area, (70, 20, 590, 60), {MAGENTA}),
            "high-score screen: magenta outside the heading")
    for i in range(6):
        row = (150, 70 + 50 * i, 590, 110 + 50 * i)
        require_count(area, row, {BLUE}, 800, f"blue row {i + 1}")


def check_hscore_exact(area, table):
    check_hscore(area)
    require_same(area, table, (0, 0, 640, 400), "high-score table")


# Row 1's two record fields on the high-score table, and where the goal
# screen shows the value that may have replaced each.
ROW1_FIELDS = [("best time", (310, 70, 390, 110), (300, 140, 460, 220)),
               ("high score", (530, 70, 590, 110), (300, 240, 460, 320))]


def check_hscore_after_goal(area, goal, table):
    """After a run on course 1 whose result is known only from its goal
    screen: each of row 1's records is a new value where the goal showed
    that value in magenta and the same as in the table drawn before the run
    where it showed it in blue; everything else is unchanged."""
    check_hscore(area)
    outside = (0, 0, 640, 400)
    for what, field, shown in ROW1_FIELDS:
        if count(goal, shown, {MAGENTA}) == 0:
            require_same(area, table, field, f"row 1 {what}, not a new record")
            continue
        differ = sum(1 for x, y, c in area.pixels(field) if c != table.at(x, y))
        require(differ > 0, f"row 1 {what}: the goal showed a new record, the table the old one")
    for x, y, c in area.pixels(outside):
        if any(f[1][0] <= x < f[1][2] and f[1][1] <= y < f[1][3] for f in ROW1_FIELDS):
            continue
        require(c == table.at(x, y), f"high-score table outside row 1's records: ({x},{y}) "
                                     f"is {c:06X}, want {table.at(x, y):06X}")


CHECKS = {
    "title": check_title,
    "course": check_course,
    "course-pose": check_course_pose,
    "countdown-shown": countdown_shown,
    "countdown": check_countdown,
    "race-on": race_on,
    "turning": check_turning,
    "goal": check_goal,
    "goal-exact": check_goal_exact,
    "goal-same": check_goal_same,
    "goal-shown": goal_shown,
    "goal-text": goal_text,
    "hscore": check_hscore,
    "hscore-exact": check_hscore_exact,
    "hscore-after-goal": check_hscore_after_goal,
}


def menu_titles(bar):
    """Centres of the runs of columns holding dark text pixels; a gap of
    six columns or more separates two titles."""
    dark = [any(sum(bar.at(x, y).to_bytes(3, "big")) < 384 for y in range(bar.height))
            for x in range(bar.width)]
    titles, start, gap = [], None, 0
    for x, d in enumerate(dark + [False] * 6):
        if d:
            start = x if start is None else start
            gap, last = 0, x
        elif start is not None:
            gap += 1
            if gap >= 6:
                titles.append((start + last) // 2)
                start = None
    return titles


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    name, images = argv[1], argv[2:]
    try:
        loaded = [Image(p) for p in images]
        if name == "menu-titles":
            print("\n".join(str(x) for x in menu_titles(loaded[0])))
            return 0
        check = CHECKS.get(name)
        if check is None:
            sys.exit(f"unknown check {name}")
        wanted = len(inspect.signature(check).parameters)
        if wanted != len(loaded):
            sys.exit(f"{name} takes {wanted} images, got {len(loaded)}")
        for image in loaded:
            require_area(image)
        check(*loaded)
    except CheckFailed as e:
        print(f"{name}: {e}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
