#!/usr/bin/env bash
# The calendar's export by the built-in template in a real browser (headless
# chromium): opened, it shows the current month; choosing each month in the
# list shows that month's day texts in the text box, and only them. The texts
# hold quotes, backslashes, "</script>", blank and empty lines, Cyrillic text
# and a key-like line.
source "$E2E_DIR/xsession.sh"
set -o pipefail

TOOL="$DORVEK_BIN/../tests/calendarexporttool"
[ -x "$TOOL" ] || xs_fail "missing $TOOL"
command -v chromium >/dev/null || xs_fail "chromium is not installed"

W="$XS_TMP/calbrowser"
mkdir -p "$W/profile"
printf '%s\r\n' '08 03' 'Женский "день"' 'C:\dir\file' '&END&;' \
    '01 01' 'Новый год' '' '   ' '</script><b id="leak">x</b>' '&END&;' \
    '09 05' 'День Победы' '01 03' '&END&;' \
    '01 03' 'Весна' '&END&;' | iconv -f UTF-8 -t WINDOWS-1251 >"$W/prazdnik.sav"

"$TOOL" "$W/prazdnik.sav" "$W/export.html" || xs_fail "the export was not written"

cp "$W/export.html" "$W/probe.html"
cat >>"$W/probe.html" <<'JS'
<script>
window.addEventListener('load', function () {
  var sel = document.forma.Mes, out = [];
  var opened = {index: sel.selectedIndex, text: document.forma.msg.value};
  for (var k = 0; k < sel.options.length; k++) {
    sel.selectedIndex = k;
    sel.dispatchEvent(new Event('change'));
    out.push(document.forma.msg.value);
  }
  var pre = document.createElement('pre');
  pre.id = 'result';
  pre.textContent = encodeURIComponent(JSON.stringify({months: out, opened: opened, leak: !!document.getElementById('leak')}));
  document.body.appendChild(pre);
});
</script>
JS

timeout 60 chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$W/profile" --virtual-time-budget=5000 --dump-dom "file://$W/probe.html" \
    >"$W/dom.html" 2>"$W/chromium.log" || xs_fail "chromium failed: $(tail -n 5 "$W/chromium.log")"

python3 - "$W/dom.html" <<'PY' || xs_fail "the calendar export shows the wrong texts"
import json, re, sys, urllib.parse
names = ['Январь', 'Февраль', 'Март', 'Апрель', 'Май', 'Июнь', 'Июль', 'Август', 'Сентябрь',
         'Октябрь', 'Ноябрь', 'Декабрь']
texts = {1: [' Новый год', ' </script><b id=leak>x</b>'],
         3: [' Женский день', ' C:\\dir\\file', ' Весна'],
         5: [' День Победы', ' 01 03']}
dom = open(sys.argv[1], encoding='utf-8').read()
m = re.search(r'<pre id="result">(.*?)</pre>', dom, re.S)
if not m:
    sys.exit('no result: the script of the export did not run')
got = json.loads(urllib.parse.unquote(m.group(1)))
if got['leak']:
    sys.exit('a day text closed the script element')
for k, value in enumerate(got['months']):
    want = names[k] + ': \n' + ''.join(t + ' \n' for t in texts.get(k + 1, []))
    if value != want:
        sys.exit('month %s shows %r, expected %r' % (names[k], value, want))
# Opened, the page shows the current month (the browser's clock is this one's).
import datetime
month = datetime.date.today().month
want = names[month - 1] + ': \n' + ''.join(t + ' \n' for t in texts.get(month, []))
if got['opened'] != {'index': month - 1, 'text': want}:
    sys.exit('opened, the page shows %r, expected month %d' % (got['opened'], month))
print('12 months shown correctly, the current one at opening')
PY
echo "PASS: calendar template export"
