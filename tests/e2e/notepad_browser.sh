#!/usr/bin/env bash
# The notepad's page-browser HTML export in a real browser (headless
# chromium): choosing each page name in the list shows that page's text in
# the text box. The pages hold quotes, backslashes, "</script>", a carriage
# return inside a line, Cyrillic text and an empty page.
source "$E2E_DIR/xsession.sh"
set -o pipefail

TOOL="$DORVEK_BIN/../tests/notepadexporttool"
[ -x "$TOOL" ] || xs_fail "missing $TOOL"
command -v chromium >/dev/null || xs_fail "chromium is not installed"

W="$XS_TMP/browser"
mkdir -p "$W/profile"
printf '%s\r\n' 'Главная строка' 'a "quoted" word' 'C:\dir\file' \
    '$title=P1' '</script><b id="leak">not bold</b>' 'line two' \
    '$title=Пустая' \
    '$title=P3' 'x < y && y > z' | iconv -f UTF-8 -t WINDOWS-1251 >"$W/blocknot.sav"
printf 'a\rb\r\n' >>"$W/blocknot.sav"

"$TOOL" "$W/blocknot.sav" "$W/export.html" || xs_fail "the export was not written"

# A copy of the export with a script that picks every name in turn, the way
# a user would, and records what the text box then holds.
cp "$W/export.html" "$W/probe.html"
cat >>"$W/probe.html" <<'JS'
<script>
window.addEventListener('load', function () {
  var sel = document.forma.str, out = [];
  for (var k = 0; k < sel.options.length; k++) {
    sel.selectedIndex = k;
    sel.dispatchEvent(new Event('change'));
    out.push({name: sel.options[k].text, value: document.forma.msg.value});
  }
  var pre = document.createElement('pre');
  pre.id = 'result';
  pre.textContent = encodeURIComponent(JSON.stringify({pages: out, leak: !!document.getElementById('leak')}));
  document.body.appendChild(pre);
});
</script>
JS

timeout 60 chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$W/profile" --virtual-time-budget=5000 --dump-dom "file://$W/probe.html" \
    >"$W/dom.html" 2>"$W/chromium.log" || xs_fail "chromium failed: $(tail -n 5 "$W/chromium.log")"

python3 - "$W/blocknot.sav" "$W/dom.html" <<'PY' || xs_fail "the page browser shows the wrong texts"
import json, re, sys, urllib.parse

raw = open(sys.argv[1], 'rb').read().decode('cp1251')
lines = raw.split('\r\n')[:-1]
pages = [['Главная', []]]
for line in lines:
    if len(line) > 7 and line.startswith('$title='):
        pages.append([line[7:], []])
    else:
        pages[-1][1].append(line)

def expected(name, text):
    value = name + ': \n' + ''.join(l.replace('"', '') + ' \n' for l in text)
    return value.replace('\r\n', '\n').replace('\r', '\n')  # a text box keeps LF only

dom = open(sys.argv[2], encoding='utf-8').read()
m = re.search(r'<pre id="result">(.*?)</pre>', dom, re.S)
if not m:
    sys.exit('no result: the script of the export did not run')
got = json.loads(urllib.parse.unquote(m.group(1)))
if got['leak']:
    sys.exit('a page line closed the script element')
shown = got['pages']
if [p['name'] for p in shown] != [p[0] for p in pages]:
    sys.exit('names %r, expected %r' % ([p['name'] for p in shown], [p[0] for p in pages]))
for p, (name, text) in zip(shown, pages):
    if p['value'] != expected(name, text):
        sys.exit('page %r shows %r, expected %r' % (name, p['value'], expected(name, text)))
print('%d pages shown correctly' % len(shown))
PY
echo "PASS: notepad page browser"
