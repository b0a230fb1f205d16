#!/usr/bin/env bash
# The RSS reader in the real organizer against a feed server on 127.0.0.1:
# Ctrl+F12 shows the window with the tree of "saves/rss_list.ini"; a channel
# is added through the tree's popup with the address the clipboard offers;
# opening a channel downloads its feed into the cache file and shows its items (the
# link button puts the shown item's link on the clipboard, for the first
# item and for the second chosen in the list); a click on the item's title
# stops a slow download and keeps what came; a feed that changes on the
# server is announced by the sliding notice at the next poll of the
# automatic update (one minute).
source "$E2E_DIR/xsession.sh"
command -v xclip >/dev/null || xs_fail "xclip is not installed (scripts/install-deps.sh test)"
command -v python3 >/dev/null || xs_fail "python3 is not installed"
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY all_proxy ALL_PROXY
export no_proxy=127.0.0.1
# The link button opens the link too: an opener that records it and succeeds
# (one that fails would be told in a box over the window).
mkdir -p "$XS_TMP/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s"\n' "$XS_TMP/opened" >"$XS_TMP/bin/xdg-open"
chmod +x "$XS_TMP/bin/xdg-open"
export PATH="$XS_TMP/bin:$PATH"

FEEDS="$XS_TMP/feeds"
mkdir -p "$FEEDS"
python3 "$E2E_DIR/rss_server.py" "$FEEDS" "$XS_TMP/port" >"$XS_TMP/server.log" 2>&1 &
XS_PIDS+=($!)
for _ in $(seq 1 100); do
    [ -s "$XS_TMP/port" ] && break
    sleep 0.05
done
[ -s "$XS_TMP/port" ] || xs_fail "the feed server did not start: $(cat "$XS_TMP/server.log")"
BASE="http://127.0.0.1:$(cat "$XS_TMP/port")"

# feed N: a Windows-1251 feed of N items.
feed() {
    {
        printf '<?xml version="1.0" encoding="windows-1251"?>\r\n<rss version="2.0">\r\n<channel>\r\n'
        printf '<title>Тестовая лента</title>\r\n<link>%s/</link>\r\n<description>Для проверки</description>\r\n' "$BASE"
        for i in $(seq 1 "$1"); do
            printf '<item>\r\n<title>Новость номер %s</title>\r\n<link>%s/item%s</link>\r\n' "$i" "$BASE" "$i"
            printf '<description><![CDATA[<p>Текст %s</p>]]></description>\r\n</item>\r\n' "$i"
        done
        printf '</channel>\r\n</rss>\r\n'
    } | iconv -f UTF-8 -t WINDOWS-1251
}
feed 3 >"$FEEDS/feed.xml"

P="$XS_TMP/program"
xs_program_folder "$P"
mkdir -p "$P/saves"
printf '%s\r\n' 'Тест' $'\t'"$BASE/slow.xml" | iconv -f UTF-8 -t WINDOWS-1251 >"$P/saves/rss_list.ini"
printf '%s\r\n' "$BASE/feed.xml" >"$P/saves/List_Update.ini"
# The window's place: the pointer of Xvfb stays in the screen's centre
# (640, 400), so the window is moved to put a control under it.
printf '%s\r\n' 'rss.update.time=1' 'f.rss.left=100' 'f.rss.top=100' 'f.rss.w=569' 'f.rss.h=395' >"$P/dorvek.ini"
CACHE="$P/saves/rss/http---127.0.0.1-$(cat "$XS_TMP/port")-feed.xml"
SLOW="$P/saves/rss/http---127.0.0.1-$(cat "$XS_TMP/port")-slow.xml"

"$P/dorvek" >>"$XS_TMP/dorvek.log" 2>&1 &
PID=$!
XS_PIDS+=("$PID")
STARTED=$(date +%s)
W=$(xs_wait_window "записная книжка") || xs_fail "no main window: $(cat "$XS_TMP/dorvek.log")"

xdotool windowfocus --sync "$W"
xdotool key --clearmodifiers ctrl+F12
R=$(xs_wait_window "RSS") || xs_fail "Ctrl+F12 showed no RSS window"
xdotool windowfocus --sync "$R"
# "Создать RSS-канал" on the folder "Тест" (the popup's third item: its
# first is for channels only) offers the address on the clipboard.
printf '%s' "$BASE/feed.xml" | xclip -selection clipboard -i
xdotool key --clearmodifiers Home Menu
sleep 0.4
xdotool key --clearmodifiers Down Down Down Return
B=$(xs_wait_window "RSS - Создать канал") || xs_fail "no box for the new channel"
xdotool windowfocus --sync "$B"
xdotool key --clearmodifiers Return
for _ in $(seq 1 30); do
    iconv -f WINDOWS-1251 -t UTF-8 "$P/saves/rss_list.ini" | tr -d '\r' | grep -qx $'\t'"$BASE/feed.xml" && break
    sleep 0.1
done
[ "$(iconv -f WINDOWS-1251 -t UTF-8 "$P/saves/rss_list.ini" | tr -d '\r')" = "$(printf '%s\n' 'Тест' $'\t'"$BASE/slow.xml" $'\t'"$BASE/feed.xml")" ] ||
    xs_fail "the tree file after \"Создать RSS-канал\": $(cat -A "$P/saves/rss_list.ini")"
# The new channel, the folder's second child, opened.
xdotool windowfocus --sync "$R"
xdotool key --clearmodifiers Down Down Return
for _ in $(seq 1 50); do
    [ -s "$CACHE" ] && break
    sleep 0.1
done
cmp -s "$CACHE" "$FEEDS/feed.xml" || xs_fail "the cache file is not the served feed: $(ls -l "$P/saves/rss" 2>&1)"
sleep 0.5

# Clicks the control at client point ($1, $2) of the RSS window.
click_at() {
    xdotool windowmove --sync "$R" $((640 - $1)) $((400 - $2))
    sleep 0.3
    xdotool click --repeat "${3:-1}" --delay 80 1
}
wait_clipboard() {
    for _ in $(seq 1 50); do
        [ "$(xclip -selection clipboard -o 2>/dev/null)" = "$1" ] && return 0
        sleep 0.1
    done
    xs_fail "clipboard holds '$(xclip -selection clipboard -o 2>&1)' instead of '$1'"
}
# SB_item: 20 x 18 at the right end of the second row.
click_at $((569 - 12)) 29
wait_clipboard "$BASE/item1"
for _ in $(seq 1 30); do
    grep -qx "$BASE/item1" "$XS_TMP/opened" 2>/dev/null && break
    sleep 0.1
done
grep -qx "$BASE/item1" "$XS_TMP/opened" 2>/dev/null || xs_fail "the link was not handed to xdg-open"

# A double click on the second entry of the item list, then the link.
click_at 300 $((264 + 16 + 10)) 2
sleep 0.3
click_at $((569 - 12)) 29
wait_clipboard "$BASE/item2"

# The slow feed: a click on the item's title ("Остановить") stops it; the
# part received stays in its cache file.
click_at 100 27 2 # its node, the second row of the tree
sleep 2.5
[ -e "$SLOW" ] && xs_fail "the slow feed's cache file was written before its end"
click_at 300 28
for _ in $(seq 1 30); do
    [ -s "$SLOW" ] && break
    sleep 0.1
done
SIZE=$(stat -c %s "$SLOW" 2>/dev/null || echo 0)
[ "$SIZE" -gt 1024 ] && [ "$SIZE" -lt 20000 ] || xs_fail "the stopped download kept $SIZE bytes"
kill -0 "$PID" 2>/dev/null || xs_fail "the organizer ended: $(cat "$XS_TMP/dorvek.log")"

# The feed changes on the server; the poll one minute after the start
# announces it and puts it into the cache file.
feed 4 >"$FEEDS/feed.xml"
N=""
for _ in $(seq 1 $((90 - ($(date +%s) - STARTED)))); do
    N=$(xdotool search --onlyvisible --name '^Новые сообщения на ленте новостей$' 2>/dev/null | sed -n 1p)
    [ -n "$N" ] && break
    sleep 1
done
[ -n "$N" ] || xs_fail "no notice 90 s after the start: $(cat "$XS_TMP/dorvek.log")"
cmp -s "$CACHE" "$FEEDS/feed.xml" || xs_fail "the announced feed is not in the cache file"

xs_quit_ctrl_q "$W" "$PID"
tr -d '\r' <"$P/dorvek.ini" | grep -qx 'f.rss.w=569' || xs_fail "the window's width was not stored: $(cat -A "$P/dorvek.ini")"
echo "PASS: rss reader"
