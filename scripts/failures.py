#!/usr/bin/env python3
"""The failed tests of a CTest run, each first in a line or two, then in full.

    failures.py BUILD_DIR/Testing/Temporary/LastTest.log

For each failed test: its name and what went wrong, as the test said it
(a script's "FAIL: ..." line, a gtest assertion's expected and seen
values), at most two lines of 120 characters. Then the whole output of
each failed test.
"""
import re
import sys
import textwrap

WIDTH = 120


def tests(log):
    """(name, output, passed) for each test in a LastTest.log."""
    pattern = re.compile(
        r'^\d+/\d+ Test: (?P<name>.+?)\n.*?^Output:\n-+\n(?P<output>.*?)<end of output>\n'
        r'.*?^Test (?P<result>Passed|Failed)\.', re.M | re.S)
    for m in pattern.finditer(log):
        yield m["name"], m["output"], m["result"] == "Passed"


def gist(output):
    """One or two lines that say what was expected and what was seen."""
    lines = [line.rstrip() for line in output.splitlines()]
    for i, line in enumerate(lines):
        if re.match(r"(FAIL|FAILED)\b[:!]? ", line) or line.startswith("FAIL:"):
            return [line]
        if re.search(r":\d+: Failure$", line):
            where = line.split("/")[-1].replace(": Failure", "")
            rest = []
            for more in lines[i + 1:]:
                if not more.strip() or more.startswith("[  "):
                    break
                rest.append(more)
            return [where + ": " + assertion(rest)]
    for line in lines:
        if re.search(r"error|fail|want|differ", line, re.I):
            return [line]
    return [lines[-1] if lines else "(no output)"]


def assertion(lines):
    """A gtest assertion's message on one line: for EXPECT_EQ, what was
    seen and what was expected, each with its value."""
    if lines and lines[0].startswith("Expected equality of these values:"):
        values, i = [], 1
        while i < len(lines) and len(values) < 2:
            text, shown = lines[i].strip(), None
            if i + 1 < len(lines) and lines[i + 1].strip().startswith("Which is: "):
                shown = lines[i + 1].strip()[len("Which is: "):]
                i += 1
            values.append(text if shown is None else f"{text} = {shown}")
            i += 1
        said = " ".join(line.strip() for line in lines[i:])
        if len(values) == 2:
            return f"seen {values[0]}, expected {values[1]}" + (f" ({said})" if said else "")
    return " ".join(line.strip() for line in lines)


def wrap(text):
    out = textwrap.wrap(text, WIDTH - 2) or [""]
    if len(out) > 2:
        out = [out[0], out[1][:WIDTH - 5] + "..."]
    return out


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    with open(argv[1], encoding="utf-8", errors="replace") as f:
        log = f.read()
    failed = [(name, output) for name, output, passed in tests(log) if not passed]
    if not failed:
        return 0
    print(f"\n{len(failed)} failed, in short:")
    for name, output in failed:
        print(f"- {name}")
        for line in gist(output):
            for part in wrap(line.strip()):
                print("  " + part)
    for name, output in failed:
        print(f"\n===== {name}: whole output =====")
        print(output.rstrip())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
