#!/usr/bin/env bash
# One program folder, the 32-bit and the 64-bit program in turn, both in the
# 64-bit prefix as both would run on 64-bit Windows: each reads the menus the
# other left, runs the same item from them, draws the same menu, and leaves
# the settings files byte for byte as the other did.
# Arguments: tovrel.exe (64-bit) tovrel.exe (32-bit) recorder.exe
. "$(dirname "$0")/lib.sh"
exe64="$1"
exe32="$2"
recorder_exe="$3"

dir=$(fresh_folder "Switch Test")
mkdir -p "$dir/道具 箱"
cp "$recorder_exe" "$dir/道具 箱/recorder.exe"
export TOVREL_RECORD="$(winepath -w "$dir/record.txt")"
recorder_win="$(winepath -w "$dir/道具 箱/recorder.exe")"
{
  printf '[Config]\r\nLeft=0\r\nRight=100\r\nLocate=15\r\n'
  printf '[No.0]\r\nData0=記録する\r\nData1=%s\r\nData3=ﾍﾟｰｼﾞ 零\r\nData6=0\r\nData7=True\r\n' "$recorder_win"
  printf '[No.1]\r\nData0=-\r\nData1=区切り線です。\r\nData7=True\r\n'
  printf '[No.2]\r\nData0=日付と時刻\r\nData1=What is Now ?\r\nData5=Ctrl + Shift + F5\r\nData7=True\r\n'
} | iconv -f UTF-8 -t CP932 > "$dir/Page0.ini"
printf '; 設定\r\n[Option]\r\nVersion=3.35\r\nLocation=1\r\n' | iconv -f UTF-8 -t CP932 > "$dir/Global.ini"
cp "$dir/Page0.ini" "$dir/page0.orig"
global_after=$(printf '; 設定\r\n[Option]\r\nVersion=3.35\r\nLocation=1\r\n[Boss]\r\nChecked=False\r\n' \
  | iconv -f UTF-8 -t CP932 | od -An -c)

records() { if [ -f "$dir/record.txt" ]; then wc -l < "$dir/record.txt"; else echo 0; fi; }

run_as() {  # bits: the program of that build in the folder runs the first item and quits
  local bits="$1" runs
  cp "$([ "$bits" = 64 ] && echo "$exe64" || echo "$exe32")" "$dir/tovrel.exe"
  runs=$(records)
  start_program "$dir"
  check "$bits-bit: starts" $?
  xdotool mousemove 300 0 click 1
  probe window "#32768" - 5000
  check "$bits-bit: item menu opens" $?
  sleep 0.5
  shot "switch-menu-$bits-$2"
  xdotool key Down Return
  for i in $(seq 1 100); do [ "$(records)" -gt "$runs" ] && break; sleep 0.1; done
  tail -n 1 "$dir/record.txt" 2>/dev/null | grep -q 'recorder.exe.* ﾍﾟｰｼﾞ 零'
  check "$bits-bit: the item of the page file runs with its Japanese arguments" $?
  control_menu
  sleep 0.3
  xdotool key x
  wait_gone "$program_pid" 150
  check "$bits-bit: quits" $?
  [ "$(od -An -c < "$dir/Global.ini")" = "$global_after" ]
  check "$bits-bit: Global.ini as the other program leaves it" $?
  cmp -s "$dir/Page0.ini" "$dir/page0.orig"
  check "$bits-bit: Page0.ini untouched" $?
}

same_picture() {  # name, two screenshots
  local differing
  differing=$(compare -metric AE "$artifacts/$2.png" "$artifacts/$3.png" null: 2>&1)
  [ "$differing" = 0 ]
  check "$1 (differing pixels: $differing)" $?
}

run_as 32 first
run_as 64 second
same_picture "the 64-bit program draws the menu the 32-bit one drew" switch-menu-32-first switch-menu-64-second
run_as 32 third
same_picture "and back" switch-menu-64-second switch-menu-32-third

rm -rf "$(dirname "$dir")"
finish
