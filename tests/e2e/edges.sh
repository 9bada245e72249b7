#!/usr/bin/env bash
# The edge as the user hits it: every strip opens its menu after every menu,
# close requests to every window of the program, and quiet over another
# program's full-screen window.
# Arguments: tovrel.exe recorder.exe
. "$(dirname "$0")/lib.sh"
recorder_exe="$2"
fullscreen_exe="$(dirname "$probe_exe")/fullscreen.exe"

dir=$(fresh_folder "Edge Test")
printf '[Config]\r\nLeft=0\r\nRight=100\r\nLocate=15\r\n[No.0]\r\nData0=Everywhere\r\nData1=C:\\nothing.exe\r\nData7=True\r\n' \
  > "$dir/Page0.ini"
cp "$recorder_exe" "$dir/recorder.exe"
export TOVREL_RECORD="$(winepath -w "$dir/record.txt")"
printf '[No.0]\r\nData1=%s\r\nData2=\r\nData3=AutoEnd\r\nData6=0\r\n' "$(winepath -w "$dir/recorder.exe")" \
  > "$dir/AutoEnd.tvl"

menu_opens() {  # x y: a click there opens a menu, Esc closes it again
  xdotool mousemove "$1" "$2" click 1
  probe window "#32768" - 3000 || return 1
  xdotool key Escape
  probe gone "#32768" 3000
}

no_menu() {  # x y: a click there opens no menu
  xdotool mousemove "$1" "$2" click 1
  ! probe window "#32768" - 1000
}

# Every strip three times in a row, Esc between; then round the four.
printf '[Option]\r\nVersion=3.35\r\nLocation=15\r\nHide=True\r\nTaskTray=True\r\nWorkArea=True\r\n' > "$dir/Global.ini"
start_program "$dir"
check "edge window armed" $?
# The task list's entry comes last in the start-up; Wine restacks the strips
# with their owner as it shows, and a click meanwhile reaches no window.
probe window TovrelOwner "Tovrel Ver.3.35" 10000
check "the task list's entry is there" $?
strips=("0 384" "1023 384" "512 767" "512 0")
for at in "${strips[@]}"; do
  ok=0
  for round in 1 2 3; do menu_opens $at || ok=1; done
  check "the strip at $at opens its menu three times in a row" $ok
done
ok=0
for at in "${strips[@]}" "${strips[@]}"; do menu_opens $at || ok=1; done
check "round the four strips twice, a menu each time" $ok
# Closed by its cancel entry rather than Esc.
xdotool mousemove 0 300 click 1
probe window "#32768" - 3000 && xdotool key c
probe gone "#32768" 3000
menu_opens 1023 300
check "after キャンセル(&C) the next strip answers" $?
shot edges-armed

# A close request to every window of the program but the task list's entry
# leaves the launcher whole. (Wine keeps a work area set by a program to that
# program: the Win32 tests watch it from inside.)
settings_before=$(md5sum "$dir"/*.ini)
sent=$(probe closeall TovrelEdge TovrelOwner)
sleep 0.5
[ "${sent:-0}" -gt 5 ] && kill -0 "$program_pid" 2>/dev/null
check "close requests to all $sent other windows: the program runs on" $?
[ "$(probe count TovrelEdge)" = 4 ]
check "the four strips are still there" $?
[ "$(md5sum "$dir"/*.ini)" = "$settings_before" ]
check "no settings file was written (no hidden dialog's OK ran)" $?
ok=0
for at in "${strips[@]}"; do menu_opens $at || ok=1; done
check "every strip still opens its menu" $ok
xdotool mousemove 512 0 click 3
probe window "#32768" - 3000
check "the control menu still opens" $?
xdotool key Escape
probe gone "#32768" 3000

# The task list's entry closed: the program ends as its quit entry ends it.
probe closeall TovrelEdge - >/dev/null
wait_gone "$program_pid" 150
check "a close request to the task list's entry ends the program" $?
wait "$program_pid" 2>/dev/null
for i in $(seq 1 50); do grep -q AutoEnd "$dir/record.txt" 2>/dev/null && break; sleep 0.1; done
grep -q AutoEnd "$dir/record.txt" 2>/dev/null
check "it ran AutoEnd.tvl as the quit entry does" $?
grep -q 'Checked=False' "$dir/Global.ini"
check "it saved the state" $?
[ "$(probe count TovrelEdge)" = 0 ]
check "no strip is left" $?

# Another program's borderless window over the whole screen, in front: the
# strips keep quiet but the boss edge's, the clicks are that program's. (It
# comes first: Wine stacks a window shown later above topmost ones, here the
# boss edge's strip, until they happen to be raised again.)
printf '[Option]\r\nVersion=3.35\r\nLocation=15\r\nHide=True\r\n' > "$dir/Global.ini"
printf '[Boss]\r\nChecked=True\r\nLocation=2\r\nLeft=0\r\nRight=50\r\n' >> "$dir/Global.ini"
record="$dir/clicks.txt"
rm -f "$record"
xdotool mousemove 512 384
wine "$fullscreen_exe" "$(winepath -w "$record")" &
covering=$!
probe window TovrelFullScreenTest - 10000
check "the full-screen window is up" $?
start_program "$dir"
for i in $(seq 1 30); do [ "$(probe count TovrelEdge)" = 1 ] && break; sleep 0.1; done
[ "$(probe count TovrelEdge)" = 1 ]
check "over it only the boss edge's strip stays" $?
shot edges-full-screen
no_menu 512 0
check "a click on the top edge opens no menu" $?
no_menu 0 384
check "a click on the left edge opens no menu" $?
sleep 0.3
grep -q '^down 512 [01]$' "$record" 2>/dev/null && grep -q '^down [01] 384$' "$record" 2>/dev/null
check "the full-screen program got both clicks" $?
xdotool mousemove 800 700; sleep 0.2; xdotool mousemove 800 767
for i in $(seq 1 40); do [ "$(probe region TovrelEdge)" = whole ] && break; sleep 0.1; done
[ "$(probe region TovrelEdge)" = whole ]
check "the boss edge still covers the screen" $?
xdotool mousemove 200 400
for i in $(seq 1 40); do [ "$(probe region TovrelEdge)" = strips ] && break; sleep 0.1; done
[ "$(probe region TovrelEdge)" = strips ]
check "and uncovers it" $?
probe close TovrelFullScreenTest "full screen"
wait_gone "$covering" 100
for i in $(seq 1 30); do [ "$(probe count TovrelEdge)" = 4 ] && break; sleep 0.1; done
[ "$(probe count TovrelEdge)" = 4 ]
check "when it is gone the strips come back" $?
menu_opens 512 0
check "and the top edge opens its menu again" $?
# Shown again while Tovrel runs: the strips go quiet again.
rm -f "$record"
wine "$fullscreen_exe" "$(winepath -w "$record")" &
covering=$!
probe window TovrelFullScreenTest - 10000
for i in $(seq 1 30); do [ "$(probe count TovrelEdge)" = 1 ] && break; sleep 0.1; done
[ "$(probe count TovrelEdge)" = 1 ]
check "a full-screen window shown later quiets the strips at once" $?
no_menu 512 0
sleep 0.3
grep -q '^down 512 [01]$' "$record" 2>/dev/null
check "and its clicks are its own" $?
probe close TovrelFullScreenTest "full screen"
wait_gone "$covering" 100
stop_program

# Turned off in Global.ini: the menu opens over the full-screen window.
printf '[Option]\r\nVersion=3.35\r\nLocation=15\r\nHide=True\r\nFullScreenQuiet=False\r\n' > "$dir/Global.ini"
wine "$fullscreen_exe" "$(winepath -w "$record")" &
covering=$!
probe window TovrelFullScreenTest - 10000
start_program "$dir"
sleep 0.5
[ "$(probe count TovrelEdge)" = 4 ]
check "FullScreenQuiet=False: the strips stay" $?
menu_opens 512 0
check "FullScreenQuiet=False: the menu opens over it" $?
probe close TovrelFullScreenTest "full screen"
wait_gone "$covering" 100
stop_program

kill "$covering" 2>/dev/null
rm -rf "$(dirname "$dir")"
finish
