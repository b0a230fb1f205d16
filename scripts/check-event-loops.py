#!/usr/bin/env python3
"""No code of the programs runs an event loop of its own inside the
application's: every question and choice is shown with open()/show() and
answers through a continuation, so the main tick never stops. A fault is a
call of
  - the blocking dialogs: QFileDialog::get..., QColorDialog::get...,
    QFontDialog::get..., QInputDialog::get..., QMessageBox::question /
    information / warning / critical / about / aboutQt;
  - exec() of anything (a dialog, a menu, an event loop, a drag) except the
    application's own loop in a main.cpp;
  - processEvents(), or a QEventLoop.
Comments and string literals are not looked at.
Usage: check-event-loops.py <src folder>. Exit 0 when there is none."""
import pathlib
import re
import sys

BLOCKING = re.compile(
    r'\b(?:QFileDialog\s*::\s*get\w+'
    r'|QColorDialog\s*::\s*get\w+'
    r'|QFontDialog\s*::\s*get\w+'
    r'|QInputDialog\s*::\s*get\w+'
    r'|QMessageBox\s*::\s*(?:question|information|warning|critical|about|aboutQt))\s*\(')
EXEC = re.compile(r'(?:\.|->|::)\s*exec\s*\(')
APP_LOOP = re.compile(r'\b(?:app|QApplication|QCoreApplication|QGuiApplication)\s*(?:\.|::)\s*exec\s*\(\s*\)')
PUMP = re.compile(r'\bprocessEvents\s*\(|\bQEventLoop\b')


def code_only(text):
    """The text with comments and string and character literals blanked out
    (line breaks kept, so line numbers stay)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith('//', i):
            j = text.find('\n', i)
            j = n if j < 0 else j
            out.append(' ' * (j - i))
            i = j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r'[^\n]', ' ', text[i:j]))
            i = j
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = text.find(')' + m.group(1) + '"', i + m.end())
            j = n if end < 0 else end + len(m.group(1)) + 2
            out.append(re.sub(r'[^\n]', ' ', text[i:j]))
            i = j
        elif c in '"\'':
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            j = min(j + 1, n)
            out.append(' ' * (j - i))
            i = j
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def own_loop(path, code, at):
    """The exec() at `at` is the application's own loop in a main.cpp."""
    return path.name == 'main.cpp' and any(a.start() <= at < a.end() for a in APP_LOOP.finditer(code))


def faults_in(path, text):
    found = []
    lines = text.splitlines()
    for n, code in enumerate(code_only(text).splitlines(), 1):
        why = None
        if BLOCKING.search(code):
            why = 'a blocking dialog'
        elif any(not own_loop(path, code, m.start()) for m in EXEC.finditer(code)):
            why = 'exec() outside the application loop'
        elif PUMP.search(code):
            why = 'events pumped from inside a handler'
        if why:
            found.append((n, why, lines[n - 1].strip()))
    return found


def main():
    src = pathlib.Path(sys.argv[1])
    count = 0
    for path in sorted(p for p in src.rglob('*') if p.suffix in ('.h', '.cpp')):
        for n, why, line in faults_in(path, path.read_text(encoding='utf-8')):
            print('%s:%d: %s: %s' % (path.relative_to(src), n, why, line))
            count += 1
    print('%d nested event loops' % count)
    return 1 if count else 0


if __name__ == '__main__':
    sys.exit(main())
