#!/usr/bin/env bash
# The options dialog in the real program: opened from the control menu, shown
# with the program's version information, closed with Esc (OK), which writes
# the whole "Global.ini"; with the file read-only, OK and the end of the
# session say that it was not saved.
# Arguments: tovrel.exe
. "$(dirname "$0")/lib.sh"

dir=$(fresh_folder "Options Test")
printf '[Option]\r\nVersion=3.35\r\nLocation=1\r\nHide=True\r\nTaskTray=True\r\n' > "$dir/Global.ini"

xdotool mousemove 512 384
start_program "$dir"
check "edge window armed" $?

control_menu
check "the control menu opens" $?
xdotool key o
probe window TovrelForm "オプション設定" 5000
check "オプション設定(&O) opens the options dialog" $?
sleep 0.5
shot options-dialog

xdotool key Escape
for i in $(seq 1 30); do grep -q '^\[Filter\]' "$dir/Global.ini" && break; sleep 0.1; done
grep -q '^\[Filter\]' "$dir/Global.ini" && grep -q '^TaskTray=True' "$dir/Global.ini" &&
  grep -q '^ItemCount=25' "$dir/Global.ini"
check "Esc is OK: the whole Global.ini is written" $?

chmod a-w "$dir/Global.ini"
control_menu
xdotool key o
probe window TovrelForm "オプション設定" 5000
check "the options open again" $?
xdotool key Escape
[[ "$(probe text "保存エラー" 5000)" == *'Global.ini"を保存できませんでした。'* ]]
check "OK with a read-only Global.ini says which file was not saved" $?
shot options-not-saved
probe press "保存エラー" IDOK

probe endsession TovrelResident Tovrel
[[ "$(probe text "保存エラー" 5000)" == *'Global.ini"を保存できませんでした。'* ]]
check "the end of the session says so too" $?
probe press "保存エラー" IDOK
wait_gone "$program_pid" 100 || kill -9 "$program_pid" 2>/dev/null
wait "$program_pid" 2>/dev/null
! kill -0 "$program_pid" 2>/dev/null
check "the program ends with the session" $?

rm -rf "$(dirname "$dir")"
finish
