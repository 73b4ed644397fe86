#!/usr/bin/env python3
"""Every quirk the code keeps on purpose has its row in docs/quirks.md, and
every row its comment: the "Deliberate:" comments of each source file and
the rows naming that file must be as many, and each test a row names must
exist.

usage: check_quirks.py SOURCE_ROOT
"""
import collections
import pathlib
import re
import sys

SOURCE_DIRS = ["state", "course", "simulation", "display", "assets", "game", "shells", "tools"]
SUFFIXES = {".h", ".cpp", ".js", ".mjs", ".cmake"}


def comments(root):
    found = collections.Counter()
    for top in SOURCE_DIRS:
        for path in sorted((root / top).rglob("*")):
            if path.suffix in SUFFIXES and path.is_file():
                n = path.read_text(encoding="utf-8", errors="replace").count("Deliberate:")
                if n:
                    found[path.relative_to(root).as_posix()] += n
    return found


def rows(root):
    """The kept-quirks table: (code path, [test names]) per row."""
    text = (root / "docs" / "quirks.md").read_text(encoding="utf-8")
    section = text.split("## Kept quirks", 1)[1].split("\n## ", 1)[0]
    table = []
    for line in section.splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) != 3 or cells[0] in ("Quirk", "") or set(cells[0]) <= set("-"):
            continue
        code = re.findall(r"`([^`]+)`", cells[1])
        tests = re.findall(r"`([^`]+)`", cells[2])
        table.append((code[0] if code else "", tests))
    return table


def defined_tests(root):
    names = set()
    for path in (root / "tests").rglob("*.cpp"):
        for suite, name in re.findall(r"\bTEST(?:_F|_P)?\(\s*(\w+)\s*,\s*(\w+)\s*\)",
                                      path.read_text(encoding="utf-8", errors="replace")):
            names.add(f"{suite}.{name}")
    return names


def main():
    root = pathlib.Path(sys.argv[1])
    wrong = []
    marked = comments(root)
    table = rows(root)
    listed = collections.Counter(code for code, _ in table)
    for path in sorted(set(marked) | set(listed)):
        if marked[path] != listed[path]:
            wrong.append(f"{path}: {marked[path]} Deliberate: comment(s) in the code, "
                         f"{listed[path]} row(s) in docs/quirks.md")
    known = defined_tests(root)
    for code, tests in table:
        if not tests:
            wrong.append(f"{code}: its row names no test")
        for test in tests:
            if test not in known:
                wrong.append(f"{code}: the test {test} named in docs/quirks.md does not exist")
    for line in wrong:
        print(line)
    print(f"{len(table)} kept quirks, {sum(marked.values())} Deliberate: comments, "
          f"{len(wrong)} mismatch(es)")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
