#!/usr/bin/env bash
# Global hot keys and the item selector from outside: an item's hot key, two
# items sharing one (the first wins), Ctrl and Alt with one key, the selector
# opened by its hot key with a title typed into it and closed with Esc, and
# the keys free again for another program after each way of ending (the quit
# entry, the session's end, "@TovrelEnd").
# Arguments: tovrel.exe recorder.exe
. "$(dirname "$0")/lib.sh"
recorder_exe="$2"

# Hot keys as mask and key code: Ctrl+F12 the selector, Ctrl+Shift+F6 two
# items, Ctrl+F7 and Alt+F7 one item each.
selector_key="2 123"
all_keys="2 123 6 117 2 118 1 118"

dir=$(fresh_folder "HotKey Test")
cp "$recorder_exe" "$dir/recorder.exe"
export TOVREL_RECORD="$(winepath -w "$dir/record.txt")"
recorder_win="$(winepath -w "$dir/recorder.exe")"
{
  printf '[Config]\r\nLeft=0\r\nRight=100\r\nLocate=1\r\n'
  n=0
  for item in "Recorder|selector|" "Hot One|first|Ctrl + Shift + F6" "Hot Two|second|Ctrl + Shift + F6" \
              "Ctrl Seven|ctrl7|Ctrl + F7" "Alt Seven|alt7|Alt + F7"; do
    IFS='|' read -r title args key <<< "$item"
    printf '[No.%d]\r\nData0=%s\r\nData1=%s\r\nData3=%s\r\nData5=%s\r\nData6=0\r\nData7=True\r\n' \
      "$n" "$title" "$recorder_win" "$args" "$key"
    n=$((n + 1))
  done
} | iconv -f UTF-8 -t CP932 > "$dir/Page0.ini"
printf '[Option]\r\nVersion=3.35\r\nLocation=1\r\nHide=True\r\nMenuHotKey=Ctrl + F12\r\n' > "$dir/Global.ini"

recorded() {  # text; waits for a recorder line holding it
  local i
  for i in $(seq 1 100); do grep -q -- "$1" "$dir/record.txt" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}

start_program "$dir"
check "edge window armed" $?
probe register $selector_key >/dev/null
[ $? -eq 1 ]
check "the selector key is the program's while it runs" $?

probe keys 6 117
recorded first
check "an item's hot key runs it" $?
sleep 0.5
! grep -q second "$dir/record.txt"
check "of two items with one hot key the first runs" $?
probe keys 2 118
recorded ctrl7
check "Ctrl+F7 runs its item" $?
probe keys 1 118
recorded alt7
check "Alt+F7 runs its own item" $?

# The selector: its hot key opens it, a typed title completes, Enter runs it.
probe keys $selector_key
probe window TovrelForm "アイテムセレクタ" 5000
check "the selector key opens the selector" $?
sleep 0.5
xdotool type --delay 150 "rec"
sleep 0.8
shot selector-dropdown
xdotool key Return
recorded selector
check "a typed title and Enter run the item" $?
probe gone TovrelForm 3000
check "the selector hides after running" $?

# Esc in the empty box closes it; the edge takes clicks again (below).
probe keys $selector_key
probe window TovrelForm "アイテムセレクタ" 5000
check "the selector opens again" $?
sleep 0.3
xdotool key Escape
probe gone TovrelForm 3000
check "Esc closes the selector" $?

# Quit from the control menu (the edge answers again after the selector):
# every hot key is free again.
control_menu
check "control menu opens" $?
sleep 0.3
xdotool key x
wait_gone "$program_pid" 150
check "quit ends the program" $?
probe register $all_keys >/dev/null
check "after quitting another program can register the same keys" $?

# Windows ending the session: the same.
start_program "$dir"
check "started again" $?
stop_program
probe register $all_keys >/dev/null
check "after the session ends another program can register the same keys" $?

# "@TovrelEnd" typed into the selector: the same.
start_program "$dir"
check "started a third time" $?
probe keys $selector_key
probe window TovrelForm "アイテムセレクタ" 5000
check "the selector opens" $?
sleep 0.3
xdotool type --delay 150 "@t"
sleep 0.5
xdotool key Return
wait_gone "$program_pid" 150
check "@TovrelEnd ends the program" $?
probe register $all_keys >/dev/null
check "after @TovrelEnd another program can register the same keys" $?

kill "$program_pid" 2>/dev/null
rm -rf "$(dirname "$dir")"
finish
