#!/usr/bin/env bash
# The launcher settings from outside: opened from the control menu, pages
# and items added, moved, removed and deleted through its buttons, and
# Cancel giving the pages back as their files hold them. Screenshots are
# kept in the artifacts folder for a person to look at.
# Arguments: tovrel.exe
. "$(dirname "$0")/lib.sh"

form=(TovrelForm "ランチャー設定")
lines() { probe lines "${form[@]}" "$1" | tr '\n' '|'; }
click() { probe click "${form[@]}" "$1"; sleep 0.3; }
expect() {  # name, actual, expected
  [ "$2" = "$3" ]
  check "$1" $?
  [ "$2" = "$3" ] || echo "     got: $2"
}
open_settings() { open_from_control_menu l "${form[@]}"; }

dir=$(fresh_folder "Editor Test")
{
  printf '[Config]\r\nLeft=0\r\nRight=100\r\nLocate=15\r\n'
  printf '[No.0]\r\nData0=メモ帳\r\nData1=C:\\windows\\notepad.exe\r\nData7=True\r\n'
  printf '[No.1]\r\nData0=-\r\nData1=区切り線です。\r\nData7=True\r\n'
} | iconv -f UTF-8 -t CP932 > "$dir/Page0.ini"
printf '[Config]\r\nLeft=0\r\nRight=100\r\nLocate=15\r\n[No.0]\r\nData0=Two\r\nData1=x.exe\r\n' > "$dir/Page1.ini"
cp "$dir/Page0.ini" "$dir/Page0.before"
cp "$dir/Page1.ini" "$dir/Page1.before"

start_program "$dir"
open_settings
check "the control menu opens the launcher settings" $?
expect "the edge is disabled while it is open" "$(probe enabled TovrelEdge)" "disabled"
expect "page list" "$(lines frmPop.lstPage)" "Boss|0|1|"
expect "page 0 shown" "$(lines frmPop.lstItem)" "メモ帳|------------------------------|"
shot editor-open

click frmPop.cmdPgAdd
expect "Add appends page 2" "$(lines frmPop.lstPage)" "Boss|0|1|2|"
click frmPop.cmd4
expect "New appends an item" "$(lines frmPop.lstItem)" "メモ帳|------------------------------|新規アイテム|"
click frmPop.cmd8
expect "↑ moves it up" "$(lines frmPop.lstItem)" "メモ帳|新規アイテム|------------------------------|"
click frmPop.cmd6
expect "Remove takes it out" "$(lines frmPop.lstItem)" "メモ帳|------------------------------|"
click frmPop.cmdPg2
expect "↓ moves page 0 down, still shown" "$(lines frmPop.lstItem)" "メモ帳|------------------------------|"
click frmPop.cmdPgDel
expect "Delete asks first" "$(probe text "Page 1" 5000)" "このページを削除します。"
shot editor-delete
probe press "Page 1" IDOK
sleep 0.5
expect "the page is gone" "$(lines frmPop.lstPage)" "Boss|0|1|"
expect "the page that followed is shown" "$(lines frmPop.lstItem)" ""
shot editor-after-delete

click IDCANCEL
probe gone TovrelForm 5000
check "Cancel hides the dialog" $?
expect "the edge takes clicks again" "$(probe enabled TovrelEdge)" "enabled"
open_settings
expect "Cancel reloads the pages" "$(lines frmPop.lstPage)" "Boss|0|1|"
expect "and the items" "$(lines frmPop.lstItem)" "メモ帳|------------------------------|"
cmp -s "$dir/Page0.ini" "$dir/Page0.before" && cmp -s "$dir/Page1.ini" "$dir/Page1.before" && [ ! -e "$dir/Page2.ini" ]
check "nothing was written" $?
probe click "${form[@]}" IDCANCEL

stop_program
rm -rf "$(dirname "$dir")"
finish
