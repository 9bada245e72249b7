#!/usr/bin/env bash
# The batch editor of the running program: a new group made from the control
# menu, saved under a typed name and registered in the launcher, run from the
# edge's menu as a batch process, then deleted with its launcher item.
# Screenshots are kept in the artifacts folder for a person to look at.
# Arguments: tovrel.exe recorder.exe
. "$(dirname "$0")/lib.sh"
recorder_exe="$2"
editor=(TovrelForm "バッチ処理")

click() {  # a real click on a control of the editor
  local at
  at=$(probe where "${editor[@]}" "$1") || return 1
  xdotool mousemove $at click 1
}
utf8() { iconv -f CP932 -t UTF-8 < "$1" 2>/dev/null | tr -d '\r'; }
open_editor() { open_from_control_menu k "${editor[@]}"; }

dir=$(fresh_folder "Batch Editor Test")
mkdir -p "$dir/道具"
cp "$recorder_exe" "$dir/道具/recorder.exe"
export TOVREL_RECORD="$(winepath -w "$dir/record.txt")"
recorder_win="$(winepath -w "$dir/道具/recorder.exe")"
dir_win="$(winepath -w "$dir")"
printf '[Config]\r\nLeft=0\r\nRight=100\r\nLocate=15\r\n[No.0]\r\nData0=Memo\r\nData1=What is Now ?\r\nData7=True\r\n' \
  > "$dir/Page0.ini"

start_program "$dir"
check "edge window armed" $?

# A new group: the path typed into the path box makes the entry, then its arguments.
open_editor
check "the control menu opens the batch editor" $?
probe settext "${editor[@]}" frmBatch.cmbData "$recorder_win" && sleep 0.3 &&
  probe settext "${editor[@]}" frmBatch.txtData2 "from the batch"
check "the entry's fields are typed" $?
sleep 0.5
shot batch-editor
click frmBatch.cmdOk
probe window "#32770" "Tovrel Ver.3.35" 5000
check "OK asks for a name" $?
sleep 0.5
xdotool type Morning
xdotool key Return
text=$(probe text "Morning" 5000)
[ "$text" = "ランチャーに登録しますか？" ]
check "a new file: register it? (got: $text)" $?
probe press "Morning" IDYES
probe window TovrelForm "ランチャー設定" 5000
check "the launcher settings show the new item" $?
[ "$(utf8 "$dir/Morning.tvl")" = "$(printf '[No.0]\nData1=%s\nData2=\nData3=from the batch\nData6=0' "$recorder_win")" ]
check "Morning.tvl holds the entry" $?
! utf8 "$dir/Page0.ini" | grep -q Morning
check "the launcher item waits for the settings' OK" $?
probe click TovrelForm "ランチャー設定" IDOK
probe gone TovrelForm 5000
check "both windows closed" $?
utf8 "$dir/Page0.ini" | grep -qxF "Data1=$dir_win\\Morning.tvl"
check "Page0.ini holds the launcher item" $?

# The launcher item runs the group as a batch process.
xdotool mousemove 300 0 click 1
probe window "#32768" - 5000
check "item menu opens" $?
sleep 0.3
shot batch-item-menu
xdotool key Down Down Return
for i in $(seq 1 100); do grep -q "from the batch" "$dir/record.txt" 2>/dev/null && break; sleep 0.1; done
grep -q "from the batch" "$dir/record.txt" 2>/dev/null
check "the group runs from the menu" $?

# Deleting the group takes its launcher item with it.
open_editor
check "the editor opens again" $?
probe pick "${editor[@]}" frmBatch.cmbName Morning
sleep 0.5
shot batch-editor-morning
click frmBatch.cmdDel
text=$(probe text "ファイルの削除" 5000)
[ "$text" = '"Morning.tvl"を削除しますか？' ]
check "Delete This Group asks (got: $text)" $?
probe press "ファイルの削除" IDYES
text=$(probe text "Page0-1" 5000)
[ "$text" = "ランチャーの登録を解除しますか？" ]
check "the launcher item is offered for removal (got: $text)" $?
probe press "Page0-1" IDYES
sleep 0.5
[ ! -e "$dir/Morning.tvl" ]
check "Morning.tvl is gone" $?
! utf8 "$dir/Page0.ini" | grep -q Morning
check "Page0.ini no longer holds the item" $?
click frmBatch.cmdCancel
probe gone TovrelForm 5000
check "Cancel closes the editor" $?

stop_program
rm -rf "$(dirname "$dir")"
finish
