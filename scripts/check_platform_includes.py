#!/usr/bin/env python3
"""The platform layer includes nothing of the folders built on it.

  check_platform_includes.py [ROOT]    checks ROOT/platform (ROOT: the source tree, default: the
                                       folder above this script); exit status 1 names each include
  check_platform_includes.py --self-test

An include names a project header when the file it names is found beside the including file or
under ROOT (quoted or in angle brackets); others are system and library headers. Every project
header a source of platform/ includes is under platform/. Tests (*_test.cpp and files under a
testdata/ folder) may also include headers of testsupport/, which in turn may include only
platform/ and testsupport/ (followed header by header).
"""
import os
import re
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include(?:_next)?\s*([<"])([^">]+)[">]')
SOURCE_SUFFIXES = ('.h', '.hpp', '.c', '.cc', '.cpp', '.inc', '.ipp')


def includes(path):
    """(line number, delimiter, name) of each include directive of the file."""
    with open(path, encoding='utf-8', errors='replace') as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1), m.group(2)


def resolve(root, including, delimiter, name):
    """The included file relative to root, or None when it is not in the tree."""
    candidates = [os.path.join(root, name)]
    if delimiter == '"':
        candidates.insert(0, os.path.join(os.path.dirname(including), name))
    for candidate in candidates:
        full = os.path.realpath(candidate)
        if os.path.isfile(full):
            rel = os.path.relpath(full, os.path.realpath(root))
            return None if rel.startswith('..') else rel.replace(os.sep, '/')
    return None


def in_folder(rel, folder):
    return rel.startswith(folder + '/')


def is_test(rel):
    return rel.endswith('_test.cpp') or '/testdata/' in rel


def support_violation(root, header, seen):
    """The first include outside platform/ and testsupport/ reached from a testsupport header,
    as (file, line, header), or None."""
    if header in seen:
        return None
    seen.add(header)
    path = os.path.join(root, header)
    for number, delimiter, name in includes(path):
        target = resolve(root, path, delimiter, name)
        if target is None or in_folder(target, 'platform'):
            continue
        if not in_folder(target, 'testsupport'):
            return header, number, target
        found = support_violation(root, target, seen)
        if found:
            return found
    return None


def check(root):
    """Messages, one per include of platform/ that reaches outside it."""
    problems = []
    platform = os.path.join(root, 'platform')
    for folder, dirs, files in os.walk(platform):
        dirs.sort()
        for file in sorted(files):
            if not file.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(folder, file)
            rel = os.path.relpath(path, root).replace(os.sep, '/')
            for number, delimiter, name in includes(path):
                target = resolve(root, path, delimiter, name)
                if target is None or in_folder(target, 'platform'):
                    continue
                where = f'{rel}:{number}: includes {target}'
                if is_test(rel) and in_folder(target, 'testsupport'):
                    found = support_violation(root, target, set())
                    if found:
                        problems.append(f'{where}, which reaches {found[2]} ({found[0]}:{found[1]})')
                    continue
                allowed = 'platform/ and testsupport/' if is_test(rel) else 'platform/'
                problems.append(f'{where}, outside {allowed}')
    return problems


# The self-test's tree: file -> contents, and the includes the check must name (file:line).
SELF_TEST_FILES = {
    'platform/rtl/A.h': '#include "platform/rtl/B.h"\n#include "B.h"\n#include <vector>\n',
    'platform/rtl/B.h': '#include "sqlite3.h"\n#include <QWidget>\n// #include "host/X.h"\n',
    'platform/rtl/Up.cpp': '#include "platform/rtl/A.h"\n#include "host/X.h"\n',
    'platform/rtl/Relative.cpp': '#include "../../host/X.h"\n',
    'platform/rtl/Angle.cpp': '#include <host/X.h>\n',
    'platform/rtl/Spaced.cpp': '  #  include "base/Y.h"\n',
    'platform/rtl/Support.cpp': '#include "testsupport/T.h"\n',
    'platform/rtl/A_test.cpp': '#include "platform/rtl/A.h"\n#include "testsupport/T.h"\n',
    'platform/rtl/B_test.cpp': '#include "testsupport/U.h"\n',
    'platform/rtl/C_test.cpp': '#include "host/X.h"\n',
    'platform/rtl/testdata/Module.cpp': '#include "testsupport/T.h"\n',
    'platform/rtl/Guarded.h': '#if __has_include("host/X.h")\n#endif\n',
    'testsupport/T.h': '#include "platform/rtl/A.h"\n#include "testsupport/T2.h"\n',
    'testsupport/T2.h': '#include "testsupport/T.h"\n',
    'testsupport/U.h': '#include "testsupport/V.h"\n',
    'testsupport/V.h': '\n#include "host/X.h"\n',
    'host/X.h': '',
    'base/Y.h': '',
}
SELF_TEST_EXPECTED = [
    'platform/rtl/Angle.cpp:1',
    'platform/rtl/B_test.cpp:1',
    'platform/rtl/C_test.cpp:1',
    'platform/rtl/Relative.cpp:1',
    'platform/rtl/Spaced.cpp:1',
    'platform/rtl/Support.cpp:1',
    'platform/rtl/Up.cpp:2',
]


def self_test():
    with tempfile.TemporaryDirectory() as root:
        for rel, text in SELF_TEST_FILES.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, 'w', encoding='utf-8') as f:
                f.write(text)
        problems = check(root)
    found = sorted(p.split(': ', 1)[0] for p in problems)
    if found != SELF_TEST_EXPECTED:
        print('self-test: expected', SELF_TEST_EXPECTED, file=sys.stderr)
        print('self-test: found', *problems, sep='\n  ', file=sys.stderr)
        return 1
    if not any('reaches host/X.h (testsupport/V.h:2)' in p for p in problems):
        print('self-test: the testsupport chain is not named:', *problems, sep='\n  ', file=sys.stderr)
        return 1
    return 0


def main(argv):
    if argv[1:] == ['--self-test']:
        return self_test()
    if len(argv) > 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = argv[1] if len(argv) == 2 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    if not os.path.isdir(os.path.join(root, 'platform')):
        print(f'{root}: no platform/ folder', file=sys.stderr)
        return 2
    problems = check(root)
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
