#!/usr/bin/env bash
# The extended menu's quick registration from outside: "Hello" on the
# clipboard becomes a "Clip Board" item of Page 0 in the launcher settings,
# which Cancel takes back and OK writes to its file; quick page creation
# opens the folder import, whose closing gives the edge back. Screenshots go
# to the artifacts folder.
# Arguments: tovrel.exe
. "$(dirname "$0")/lib.sh"

dir=$(fresh_folder "Quick Test")
printf '[Option]\r\nVersion=3.35\r\nLocation=1\r\n[ExMenu]\r\nVisible=True\r\n' > "$dir/Global.ini"
printf '[Config]\r\nLeft=0\r\nRight=100\r\nLocate=1\r\n[No.0]\r\nData0=Memo\r\nData1=C:\\memo.exe\r\nData7=True\r\n' \
  > "$dir/Page0.ini"
start_program "$dir"
check "edge window armed" $?

register_hello() {  # edge, then E (the extended menu), N (quick registration), the first page
  xdotool mousemove 300 0 click 1
  probe window "#32768" - 5000 || return 1
  sleep 0.3
  xdotool key e
  sleep 0.3
  xdotool key n
  sleep 0.3
  shot quick-register-menu
  xdotool key Return
  probe window TovrelForm "ランチャー設定" 5000
}
cp "$dir/Page0.ini" "$dir/before.ini"
probe clip "Hello"
register_hello
check "the launcher settings open" $?
sleep 0.5
shot quick-register-settings
cmp -s "$dir/before.ini" "$dir/Page0.ini"
check "Hello waits for the settings' OK" $?

# Cancel: the page as its file holds it, and the menu no longer offers Hello.
probe click TovrelForm "ランチャー設定" IDCANCEL
probe gone TovrelForm 3000 >/dev/null 2>&1
check "Cancel closes the launcher settings" $?
cmp -s "$dir/before.ini" "$dir/Page0.ini"
check "after Cancel the page file is as it was" $?
sleep 0.3
xdotool mousemove 300 0 click 1
probe window "#32768" - 5000
check "the edge answers after Cancel" $?
sleep 0.3
shot quick-register-after-cancel
xdotool key Escape
sleep 0.3

# Again, and OK: the item reaches the file.
register_hello
check "the launcher settings open again" $?
probe click TovrelForm "ランチャー設定" IDOK
probe gone TovrelForm 3000 >/dev/null 2>&1
check "OK closes the launcher settings" $?
for i in $(seq 1 50); do grep -q 'Data0=Hello' "$dir/Page0.ini" && break; sleep 0.1; done
printf '[Config]\r\nLeft=0\r\nRight=100\r\nLocate=1\r\n[No.0]\r\nData0=Memo\r\nData1=C:\\memo.exe\r\nData2=\r\nData3=\r\nData5=\r\nData6=0\r\nData7=True\r\nData8=既定?icon=0\r\n[No.1]\r\nData0=Hello\r\nData1=Clip Board\r\nData2=Hello\r\nData3=\r\nData5=\r\nData6=0\r\nData7=True\r\nData8=既定?icon=0\r\n' \
  | iconv -f UTF-8 -t CP932 > "$dir/expected.ini"
cmp -s "$dir/expected.ini" "$dir/Page0.ini"
check "after OK Hello is a Clip Board item of Page 0, in its file" $?

# Quick page creation.
sleep 0.3
xdotool mousemove 300 0 click 1
probe window "#32768" - 5000
check "the edge answers again" $?
sleep 0.3
xdotool key e
sleep 0.3
xdotool key i
probe window TovrelForm "登録アイテムの検索" 5000
check "quick page creation opens the folder import" $?
sleep 0.5
shot folder-import-dialog
probe close TovrelForm "登録アイテムの検索"
probe gone TovrelForm 3000 >/dev/null 2>&1
check "the folder import closes" $?
shot after-import-closed
sleep 0.3
xdotool mousemove 300 0 click 1
probe window "#32768" - 5000
check "closing the import gives the edge back" $?
xdotool key Escape

stop_program
rm -rf "$(dirname "$dir")"
finish
