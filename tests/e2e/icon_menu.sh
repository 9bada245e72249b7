#!/usr/bin/env bash
# The item menu with icons, drawn by the program in each style: a click on
# the top edge opens it, a chosen entry still runs its item, and a picture
# of each style is kept in the artifacts folder for a person to look at.
# Arguments: tovrel.exe recorder.exe
. "$(dirname "$0")/lib.sh"
recorder_exe="$2"

# The menu opens at (300, 0) and grows to the right and down.
menu_shot() { shot "$1" -crop 520x460+290+0 +repage; }

dir=$(fresh_folder "Icon Menu Test")
cp "$recorder_exe" "$dir/recorder.exe"
export TOVREL_RECORD="$(winepath -w "$dir/record.txt")"
recorder_win="$(winepath -w "$dir/recorder.exe")"
item() {  # number, title, path, hot key
  printf '[No.%s]\r\nData0=%s\r\nData1=%s\r\nData5=%s\r\nData7=True\r\n' "$1" "$2" "$3" "$4"
}
{
  printf '[Config]\r\nLeft=0\r\nRight=100\r\nLocate=1\r\n'
  item 0 "メモ帳" 'C:\windows\notepad.exe' "Ctrl + Alt + N"
  item 1 "クリップボード" "Clip Board" "Ctrl + Shift + C"
  item 2 "キー操作" "Key Press" ""
  item 3 "k|日付と時刻" "What is Now ?" "Ctrl + Shift + F5"
  item 4 "-" "区切り線です。" ""
  item 5 "Windows フォルダ" 'C:\windows' ""
  item 6 "メール" "someone@example.com" ""
  item 7 "アプリの終了" "Terminate App" "Alt + F4"
  item 8 "ルート" '\' ""  # a bare root never holds the loading up
  item 9 "記録する" "$recorder_win" ""
} | iconv -f UTF-8 -t CP932 > "$dir/Page0.ini"

styles=("normal-solid 0 -1" "vb-solid 1 -1" "cool-solid 2 -1" "normal-hatch 0 4" "vb-hatch 1 2")
first=1
for style in "${styles[@]}"; do
  set -- $style
  name=$1
  # The first start shows the notice while the icons load; the others have the pointer.
  hide=True; [ $first = 1 ] && hide=False
  printf '[Option]\r\nVersion=3.35\r\nLocation=1\r\nHide=%s\r\n[IconMenu]\r\nValid=True\r\nMenuType=%s\r\nBrushType=%s\r\n' \
    "$hide" "$2" "$3" > "$dir/Global.ini"
  xdotool mousemove 512 384
  start_program "$dir"
  check "$name: edge window armed" $?
  if [ $first = 1 ]; then
    # Quick: a few items load in a moment.
    shot icon-notice
  fi
  probe gone TovrelForm 10000
  check "$name: the notice goes when the icons are loaded" $?
  sleep 0.5
  xdotool mousemove 300 0 click 1
  probe window "#32768" - 5000
  check "$name: the icon menu opens" $?
  xdotool key Down Down
  sleep 0.5
  menu_shot "icon-menu-$name"
  if [ $first = 1 ]; then
    # From the second entry up over the first, round to "キャンセル(&C)",
    # over the separator to the last item.
    xdotool key Up Up Up Return
    for i in $(seq 1 100); do [ -s "$dir/record.txt" ] && break; sleep 0.1; done
    grep -q "recorder.exe" "$dir/record.txt" 2>/dev/null
    check "$name: a chosen entry runs its item" $?
  else
    xdotool key Escape
  fi
  stop_program
  first=0
done

rm -rf "$(dirname "$dir")"
finish
