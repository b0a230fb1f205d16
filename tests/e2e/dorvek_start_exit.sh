#!/usr/bin/env bash
# The organizer in an empty program folder under a real X server: the main
# window comes up, "saves" is created and "dorvek.ini" starts as the template
# with Panels.Vis=0; "Выход" (Ctrl+Q) ends the program, which writes the
# window's place and size (Windows-1251, CR LF), and the next start opens the
# window there, keeping the other lines of the file byte for byte.
source "$E2E_DIR/xsession.sh"

P="$XS_TMP/program"
INI="$P/dorvek.ini"
xs_program_folder "$P"

# The template's lines with their values cut off.
TEMPLATE='[[dorvek_v1_8]
[Form]
F.Left=
F.Top=
F.Height=
F.Width=
F.Icon=
F.Close[X]=
F.Exit=
F.Start=
F.Color=
F.Font.Name=
Lang=
Panels.Vis=
PageActiv=
Time.Start=
Time.Zvuk=
Time.Image=
Time.Verh=
[Blocknot]
B.Str.Activ=
B.Str.Vis.Save=
B.Time.Format=
B.Str.Vis=
B.Str.Interval=
B.OpenStr.Close=
B.Save10=
[TelKn]
[Bud1]
budila1=
bud1.d1=
bud1.d2=
bud1.tm1=
bud1.tm2=
bud1.zd1=
bud1.zd2=
[Bud2]
budila2=
bud2.tm1=
bud2.tm2=
bud2.zd1=
bud2.pn=
bud2.vt=
bud2.sr=
bud2.cht=
bud2.ptn=
bud2.sb=
bud2.vs=
bud2.zd2=
[Zametki]
[Napomn]
Nap.Zv=
[Calendar]
SHH.Load=
[Zashita Pausar]
pausar.show=
pausar.time='

# value KEY: the value of the first line "KEY=..." of the settings file.
value() { tr -d '\r' <"$INI" | grep -m1 -F "$1=" | cut -d= -f2-; }

# One copy of the file is counted: the running organizer may replace it
# (whole, by a rename) between two reads.
check_crlf() {
    local lf cr crlf copy="$XS_TMP/dorvek.ini.copy"
    cp "$INI" "$copy"
    lf=$(tr -cd '\n' <"$copy" | wc -c)
    cr=$(tr -cd '\r' <"$copy" | wc -c)
    crlf=$(grep -c $'\r$' "$copy")
    [ "$lf" -gt 0 ] && [ "$lf" = "$cr" ] && [ "$lf" = "$crlf" ] || xs_fail "$1: lines of dorvek.ini do not all end in CR LF ($lf LF, $cr CR, $crlf CR LF)"
    [ "$(tail -c 2 "$copy" | od -An -tx1 | tr -d ' ')" = 0d0a ] || xs_fail "$1: dorvek.ini does not end in CR LF"
}

check_template() {
    local got
    got=$(tr -d '\r' <"$INI" | head -n 57 | sed 's/=.*/=/')
    [ "$got" = "$TEMPLATE" ] || xs_fail "$1: dorvek.ini does not begin with the template:
$(diff <(echo "$TEMPLATE") <(echo "$got"))"
}

# start: runs the organizer, waits for its main window; sets PID and W.
start() {
    "$P/dorvek" >>"$XS_TMP/dorvek.log" 2>&1 &
    PID=$!
    XS_PIDS+=("$PID")
    W=$(xs_wait_window "записная книжка") || xs_fail "no main window \"записная книжка\": $(cat "$XS_TMP/dorvek.log")"
}


# 1. First start in a folder holding only the programs.
start
[ -d "$P/saves" ] || xs_fail "the folder \"saves\" was not created"
[ -f "$INI" ] || xs_fail "no dorvek.ini after the start"
# The start writes "Panels.Vis" in the background.
for _ in $(seq 1 100); do [ -n "$(value Panels.Vis)" ] && break; sleep 0.1; done
check_template "at start"
check_crlf "at start"
[ "$(value Panels.Vis)" = 0 ] || xs_fail "Panels.Vis is '$(value Panels.Vis)' at start, not 0"
for k in F.Left F.Top PageActiv F.Height F.Width; do
    [ -z "$(value "$k")" ] || xs_fail "$k is already '$(value "$k")' at start"
done

# Move and size the window, then leave with Ctrl+Q.
xdotool windowmove --sync "$W" 100 150
xdotool windowsize --sync "$W" 700 400
xs_quit_ctrl_q "$W" "$PID" "first run"
check_template "after Выход"
check_crlf "after Выход"
for kv in F.Left=100 F.Top=150 PageActiv=0 F.Height=400 F.Width=700 Panels.Vis=0; do
    [ "$(value "${kv%%=*}")" = "${kv#*=}" ] || xs_fail "after Выход ${kv%%=*} is '$(value "${kv%%=*}")', not ${kv#*=}"
done

# 2. A Russian line the program does not know stays as it was, in
# Windows-1251; the window opens where it was left.
printf 'x.proba=Проверка связи\r\n' | iconv -f UTF-8 -t WINDOWS-1251 >>"$INI"
BYTES=$(printf 'x.proba=Проверка связи\r\n' | iconv -f UTF-8 -t WINDOWS-1251 | od -An -tx1 | tr -d ' \n')
start
geo=$(xwininfo -id "$W" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF} END{print x","y" "w"x"h}')
[ "$geo" = "100,150 700x400" ] || xs_fail "second start: the window is at $geo, not 100,150 700x400"
xs_quit_ctrl_q "$W" "$PID" "second run"
check_crlf "after the second run"
od -An -tx1 "$INI" | tr -d ' \n' | grep -q "$BYTES" || xs_fail "the Windows-1251 line did not survive: $(tr -d '\r' <"$INI" | tail -n 3 | iconv -f WINDOWS-1251 -t UTF-8)"
echo "PASS"
