#!/usr/bin/env python3
"""Every key of "dorvek.ini" is declared once, as an IntOption, FlagOption or
TextOption (src/core/option.h), and spelled nowhere else in the sources:
  - no key is declared twice;
  - a declared key's text appears only in its declaration (and in comments;
    a line that spells the same text for something else says "not a key" in
    its comment);
  - no settings call takes a key written as a literal;
  - the settings store is read and written by key only through the options
    (a key held in a variable of its own, or made up at run time, is no
    option: it would escape the two checks above).
Usage: check-option-keys.py <src folder>. Exit 0 when the sources keep it."""
import pathlib
import re
import sys

DECLARATION = re.compile(r'\b(?:IntOption|FlagOption|TextOption)\s+\w+\s*\{\s*"([^"]+)"')
# indexOf() is also the texts' and lists' own search: only a settings
# store's (a receiver named ...settings...) counts.
LITERAL_CALL = re.compile(
    r'(?:\b(?:Ini_Read|Ini_Write|Ini_WriteLn|Ini_WriteSoon|readOr|readInt)'
    r'|\b\w*[Ss]ettings\w*\s*(?:\.|->)\s*indexOf)\(\s*'
    r'(?:QStringLiteral|QLatin1String|QLatin1StringView|QString|QStringView)?\(?\s*u?"')
# The store's calls by key; only the options (core/option.h) make them.
KEYED_CALL = re.compile(r'\b(?:Ini_Read|Ini_Write|Ini_WriteLn|Ini_WriteSoon|readOr|readInt)\s*\(')


def code_part(line):
    """The line before a // comment (a // inside a string literal is rare in keys)."""
    in_string = False
    for i, c in enumerate(line):
        if c == '"' and (i == 0 or line[i - 1] != '\\'):
            in_string = not in_string
        elif not in_string and line.startswith('//', i):
            return line[:i]
    return line


def main():
    src = pathlib.Path(sys.argv[1])
    files = sorted(p for p in src.rglob('*') if p.suffix in ('.h', '.cpp'))
    declared = {}  # key -> [(file, line number)]
    lines = {}
    for path in files:
        text = path.read_text(encoding='utf-8').splitlines()
        lines[path] = text
        for n, line in enumerate(text, 1):
            for key in DECLARATION.findall(code_part(line)):
                declared.setdefault(key, []).append((path, n))
    faults = []
    for key, places in sorted(declared.items()):
        if len(places) > 1:
            faults.append('"%s" declared %d times: %s' % (
                key, len(places), ', '.join('%s:%d' % (p.relative_to(src), n) for p, n in places)))
    spelled = {key: re.compile(r'"%s"' % re.escape(key)) for key in declared}
    for path in files:
        if path.relative_to(src).parts[0] == 'core' and path.stem in ('option', 'settingsstore'):
            continue
        for n, line in enumerate(lines[path], 1):
            code = code_part(line)
            if LITERAL_CALL.search(code):
                faults.append('%s:%d: a settings key written as a literal: %s' % (
                    path.relative_to(src), n, line.strip()))
            elif KEYED_CALL.search(code):
                faults.append('%s:%d: a settings key read or written past its option: %s' % (
                    path.relative_to(src), n, line.strip()))
            for key, pattern in spelled.items():
                if (path, n) in declared[key] or not pattern.search(code) or 'not a key' in line[len(code):]:
                    continue
                faults.append('%s:%d: "%s" spelled outside its declaration' % (path.relative_to(src), n, key))
    for fault in faults:
        print(fault)
    print('%d keys declared, %d faults' % (len(declared), len(faults)))
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
