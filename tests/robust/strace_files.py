#!/usr/bin/env python3
"""Reads the traces of `strace -ff -y -e trace=%file,write,...` of one program
and tells what it did with files.

usage: strace_files.py --exe PROGRAM [--allow DIR]... [--toolkit-cache DIR]... TRACE...

Fails (exit 1) when
  - any file operation that writes (open for writing or creating, creat,
    mkdir, unlink, rename, link, symlink, chmod, chown, truncate, utime,
    mknod, or a write to a descriptor of a regular file) names a path
    outside the --allow directories; --toolkit-cache directories are
    allowed too but listed apart, as caches that a library keeps;
  - any path that names the program (slalom, zanbaro) other than the
    program itself and its icon in the icon themes is touched at all: the
    game has no file of its own.
Lists everything else the process touched, grouped by what it belongs to.
"""
import argparse
import os
import re
import sys
from collections import Counter, defaultdict

LINE = re.compile(r'^(?P<call>\w+)\((?P<args>.*)\)\s+=\s+(?P<ret>-?\d+|\?)(?P<rest>.*)$')
STRING = re.compile(r'"((?:[^"\\]|\\.)*)"')
FD = re.compile(r'^(\d+)<([^>]*)>')
WRITE_FLAGS = ('O_WRONLY', 'O_RDWR', 'O_CREAT', 'O_TRUNC', 'O_APPEND')

# Calls whose first path (or paths) they write: how many leading path
# arguments, and which of them are written.
WRITING_CALLS = {
    'creat': (1, [0]), 'mkdir': (1, [0]), 'mkdirat': (1, [0]), 'unlink': (1, [0]),
    'unlinkat': (1, [0]), 'rmdir': (1, [0]), 'rename': (2, [0, 1]), 'renameat': (2, [0, 1]),
    'renameat2': (2, [0, 1]), 'link': (2, [1]), 'linkat': (2, [1]), 'symlink': (2, [1]),
    'symlinkat': (2, [1]), 'chmod': (1, [0]), 'fchmodat': (1, [0]), 'chown': (1, [0]),
    'lchown': (1, [0]), 'fchownat': (1, [0]), 'truncate': (1, [0]), 'utime': (1, [0]),
    'utimes': (1, [0]), 'utimensat': (1, [0]), 'mknod': (1, [0]), 'mknodat': (1, [0]),
    'setxattr': (1, [0]), 'lsetxattr': (1, [0]), 'removexattr': (1, [0]),
}
FD_WRITES = {'write', 'pwrite64', 'writev', 'pwritev', 'pwritev2', 'ftruncate', 'fallocate'}
# The window's icon comes from the desktop's icon theme, installed with the
# game: a lookup there is the desktop's, not a file of the game's own.
ICONS = re.compile(r'/share/(icons|pixmaps)/')
OURS = re.compile(r'slalom|zanbaro|ザンバロ', re.IGNORECASE)

GROUPS = [
    ('fontconfig configuration', ('/etc/fonts/', '/usr/share/fontconfig/')),
    ('fontconfig caches', ('/var/cache/fontconfig/',)),
    ('fonts', ('/usr/share/fonts/', '/usr/local/share/fonts/')),
    ('Qt plugins', ('/usr/lib/x86_64-linux-gnu/qt6/',)),
    ('shared libraries', ('/lib/', '/usr/lib/', '/etc/ld.so')),
    ('locale and character sets', ('/usr/lib/locale/', '/usr/share/locale/', '/usr/share/X11/locale/')),
    ('keyboard maps', ('/usr/share/X11/xkb/',)),
    ('icon themes', ('/usr/share/icons/', '/usr/share/pixmaps/')),
    ('mime database', ('/usr/share/mime/',)),
    ('XDG directories', ('/etc/xdg/', '/usr/share/', '/usr/local/share/')),
    ('kernel information', ('/proc/', '/sys/')),
    ('devices', ('/dev/',)),
]


def paths_of(args, count):
    return [p.encode('latin-1', 'backslashreplace').decode('unicode_escape', 'replace')
            for p in STRING.findall(args)[:count]]


def under(path, roots):
    path = os.path.normpath(path)
    return any(path == r or path.startswith(r.rstrip('/') + '/') for r in roots)


def absolute(path, args, cwd):
    if path.startswith('/'):
        return path
    m = re.match(r'^(?:AT_FDCWD|\d+)<([^>]*)>', args)
    base = m.group(1) if m else cwd
    return os.path.join(base, path)


class Trace:
    def __init__(self, cwd):
        self.cwd = cwd
        self.writes = []          # (call, path, result)
        self.touched = Counter()  # path -> times
        self.failed = Counter()   # path -> times looked for and not found

    def note(self, call, args, ret, rest):
        if call in FD_WRITES:
            m = FD.match(args)
            if m and m.group(2).startswith('/') and not m.group(2).startswith('/dev/'):
                self.writes.append((call, m.group(2), ret))
            return
        if call in ('open', 'openat', 'openat2'):
            paths = paths_of(args, 1)
            if not paths:
                return
            path = absolute(paths[0], args, self.cwd)
            after = args.split('"' + STRING.findall(args)[0] + '"', 1)[-1]
            if any(f in after for f in WRITE_FLAGS):
                self.writes.append((call, path, ret + rest.split('(')[0].rstrip()))
            self.count(path, ret, rest)
            return
        if call in WRITING_CALLS:
            count, written = WRITING_CALLS[call]
            paths = paths_of(args, count)
            for i in written:
                if i < len(paths):
                    self.writes.append((call, absolute(paths[i], args, self.cwd),
                                        ret + rest.split('(')[0].rstrip()))
            return
        for path in paths_of(args, 1):
            self.count(absolute(path, args, self.cwd), ret, rest)

    def count(self, path, ret, rest):
        absent = ret == '-1' and re.match(r'\s*(ENOENT|ENOTDIR)', rest)
        (self.failed if absent else self.touched)[os.path.normpath(path)] += 1


def read(files, cwd):
    trace = Trace(cwd)
    for name in files:
        with open(name, encoding='utf-8', errors='replace') as f:
            for line in f:
                m = LINE.match(line.strip())
                if m:
                    trace.note(m.group('call'), m.group('args'), m.group('ret'), m.group('rest'))
    return trace


def group_of(path, home):
    if home and under(path, [home]):
        return 'home directory (' + home + ')'
    for name, prefixes in GROUPS:
        if any(path.startswith(p) for p in prefixes):
            return name
    return 'other'


def collapsed(paths):
    """The paths, with fontconfig's hash-named cache files folded per directory."""
    caches = Counter(os.path.dirname(p) for p in paths if p.endswith('.cache-8'))
    out = [p for p in paths if not p.endswith('.cache-8')]
    out += ['%s/*.cache-8 (%d files)' % (d, n) for d, n in caches.items()]
    return sorted(out)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--exe', required=True)
    ap.add_argument('--allow', action='append', default=[])
    ap.add_argument('--toolkit-cache', action='append', default=[])
    ap.add_argument('--home', default=os.environ.get('HOME', ''))
    ap.add_argument('--cwd', default=os.getcwd())
    ap.add_argument('traces', nargs='+')
    opts = ap.parse_args()
    trace = read(opts.traces, opts.cwd)
    exe = os.path.realpath(opts.exe)
    bad = []

    print('writing operations:')
    for call, path, result in trace.writes:
        if under(path, opts.allow):
            where = 'allowed'
        elif under(path, opts.toolkit_cache):
            where = "a library's cache"
        else:
            where = 'NOT ALLOWED'
            bad.append('%s %s = %s' % (call, path, result))
        print('  %-9s %s = %s  [%s]' % (call, path, result, where))
    if not trace.writes:
        print('  none')

    print("paths naming the program:")
    # The folders the test gave the game (and the one it runs from) may be
    # named anything, the game's own name included: only the part of a path
    # below them can name a file of the game's.
    given = [os.path.dirname(exe), opts.home, opts.cwd] + opts.allow

    def own_part(p):
        for root in given:
            if root and under(p, [root]):
                return os.path.relpath(os.path.normpath(p), root)
        return p

    ours = [p for p in list(trace.touched) + list(trace.failed)
            if OURS.search(own_part(p)) and os.path.realpath(p) != exe and p not in ('/proc/self/exe',)]
    for p in sorted(set(ours)):
        icon = ICONS.search(p) is not None
        print('  %s (%s)%s' % (p, 'found' if p in trace.touched else 'looked for, absent',
                               '  [the installed icon, looked up by the icon theme]' if icon else ''))
        if not icon:
            bad.append('touched ' + p)
    if not ours:
        print('  none besides the program itself')

    for title, table in (('files and directories read', trace.touched),
                         ('looked for and absent', trace.failed)):
        groups = defaultdict(list)
        for path in table:
            groups[group_of(path, opts.home)].append(path)
        print('%s: %d paths' % (title, len(table)))
        for name in sorted(groups):
            paths = sorted(groups[name])
            if name == 'other' or name.startswith('home') or name == 'XDG directories':
                print('  %s: %d' % (name, len(paths)))
                for p in collapsed(paths):
                    print('      ' + p)
            else:
                print('  %-28s %4d  e.g. %s' % (name, len(paths), ', '.join(paths[:2])))

    if bad:
        print('FAILED:')
        for b in bad:
            print('  ' + b)
        return 1
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
