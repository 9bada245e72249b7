#!/usr/bin/env bash
# The launcher settings' fields from outside: an item's title, arguments and
# hot key edited in the dialog, OK writing its page file, and the item then
# run from the edge menu and by its new hot key; a failed check keeping the
# dialog open. A screenshot of the detail frame is kept in the artifacts.
# Arguments: tovrel.exe recorder.exe
. "$(dirname "$0")/lib.sh"
recorder_exe="$2"

form=(TovrelForm "ランチャー設定")
open_settings() { open_from_control_menu l "${form[@]}"; }
recorded() {  # text; waits for a recorder line holding it
  local i
  for i in $(seq 1 100); do grep -q -- "$1" "$dir/record.txt" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}

dir=$(fresh_folder "Fields Test")
cp "$recorder_exe" "$dir/recorder.exe"
export TOVREL_RECORD="$(winepath -w "$dir/record.txt")"
recorder_win="$(winepath -w "$dir/recorder.exe")"
printf '[Config]\r\nLeft=0\r\nRight=100\r\nLocate=1\r\n[No.0]\r\nData0=Before\r\nData1=%s\r\nData3=before\r\nData7=True\r\n' \
  "$recorder_win" > "$dir/Page0.ini"
printf '[Option]\r\nVersion=3.35\r\nLocation=1\r\nHide=True\r\n' > "$dir/Global.ini"

start_program "$dir"
open_settings
check "the launcher settings open" $?
sleep 0.5
probe settext "${form[@]}" frmPop.txtData0 "Mail|"
probe settext "${form[@]}" frmPop.txtData2 "edited"
probe settext "${form[@]}" frmPop.txtKeyCfg "Ctrl + F7"
sleep 0.3
shot editor-fields
probe click "${form[@]}" IDOK
probe text "アイテムエラー" 5000 | grep -q "Page 0 - 0 にはタイトルが不足しています。"
check "a missing title stops OK with its message" $?
probe press "アイテムエラー" IDOK
sleep 0.3
probe window "${form[@]}" 1000
check "the dialog stays open" $?

probe settext "${form[@]}" frmPop.txtData0 "Edited"
probe click "${form[@]}" IDOK
probe gone TovrelForm 5000
check "OK hides the dialog" $?
{
  printf '[Config]\r\nLeft=0\r\nRight=100\r\nLocate=1\r\n[No.0]\r\nData0=Edited\r\nData1=%s\r\nData2=\r\n' "$recorder_win"
  printf 'Data3=edited\r\nData5=Ctrl + F7\r\nData6=0\r\nData7=True\r\nData8='
  printf '既定' | iconv -f UTF-8 -t CP932
  printf '?icon=0\r\n'
} > "$dir/expected.ini"
cmp "$dir/Page0.ini" "$dir/expected.ini"
check "the page file as the writer writes it" $?

probe keys 2 118
recorded edited
check "the new hot key runs the item" $?
: > "$dir/record.txt"
xdotool mousemove 300 0 click 1
probe window "#32768" - 5000
check "the item menu opens" $?
sleep 0.3
xdotool key Down Return
recorded edited
check "the edited item runs from the menu" $?

stop_program
rm -rf "$(dirname "$dir")"
finish
