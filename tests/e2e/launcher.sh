#!/usr/bin/env bash
# The resident launcher from outside: first start, the single-instance
# message, a click on the top edge that runs an item, and the quit entry.
# Screenshots are kept in the artifacts folder for a person to look at.
# Arguments: tovrel.exe recorder.exe
. "$(dirname "$0")/lib.sh"
recorder_exe="$2"

dir=$(fresh_folder "Launcher Test")
mkdir -p "$dir/道具 箱" "$dir/作業 フォルダ"
cp "$recorder_exe" "$dir/道具 箱/recorder.exe"
export TOVREL_RECORD="$(winepath -w "$dir/record.txt")"
recorder_win="$(winepath -w "$dir/道具 箱/recorder.exe")"
work_win="$(winepath -w "$dir/作業 フォルダ")"
{
  printf '[Config]\r\nLeft=0\r\nRight=100\r\nLocate=15\r\n'
  printf '[No.0]\r\nData0=記録する\r\nData1=%s\r\nData2=%s\r\nData3=-a b\r\nData6=0\r\nData7=True\r\n' \
    "$recorder_win" "$work_win"
  printf '[No.1]\r\nData0=-\r\nData1=区切り線です。\r\nData7=True\r\n'
  printf '[No.2]\r\nData0=k|日付と時刻\r\nData1=What is Now ?\r\nData5=Ctrl + Shift + F5\r\nData7=True\r\n'
} | iconv -f UTF-8 -t CP932 > "$dir/Page0.ini"
for batch in AutoRun AutoEnd; do
  printf '[No.0]\r\nData1=%s\r\nData2=\r\nData3=%s\r\nData6=0\r\n' "$recorder_win" "$batch" \
    | iconv -f UTF-8 -t CP932 > "$dir/$batch.tvl"
done

# First start: the splash, then the edge window.
wine "$dir/tovrel.exe" &
resident=$!
for i in $(seq 1 8); do shot "splash-$i"; sleep 0.1; done
probe window TovrelEdge - 20000
check "edge window armed" $?
for i in $(seq 1 50); do grep -q AutoRun "$dir/record.txt" 2>/dev/null && break; sleep 0.1; done
grep -q AutoRun "$dir/record.txt" 2>/dev/null
check "AutoRun.tvl runs at start-up" $?
rm -f "$dir/record.txt"
check_bytes "first start writes Global.ini" "$dir/Global.ini" \
  '[Option]\r\nVersion=3.35\r\nLocation=1\r\n[Boss]\r\nLeft=0\r\nRight=43\r\nLocation=1\r\n'

# A second start says so and ends; the first goes on.
wine "$dir/tovrel.exe" &
second=$!
text=$(probe text "Tovrel Ver.3.35" 10000)
[ "$text" = "私なら一人で大丈夫です。" ]
check "second start: single-instance message" $?
shot single-instance
probe press "Tovrel Ver.3.35" IDOK
wait_gone "$second" 100
check "second start ends" $?
kill -0 "$resident" 2>/dev/null
check "first start still runs" $?

# A click on the top edge opens the item menu; its first entry runs the item.
xdotool mousemove 300 0 click 1
probe window "#32768" - 5000
check "item menu opens" $?
sleep 0.3
shot item-menu
xdotool key Down Return
for i in $(seq 1 100); do [ -s "$dir/record.txt" ] && break; sleep 0.1; done
record=$(cat "$dir/record.txt" 2>/dev/null)
case "$record" in
  *"recorder.exe"*"-a b"*) true ;;
  *) false ;;
esac
check "the item starts with its arguments" $?
[ "$(printf '%s' "$record" | cut -f2 | tr -d '\r\n' | sed 's/\\$//')" = "$work_win" ]
check "the item starts in its working folder" $?
[ -n "$record" ] || echo "record: (none)"

# A right click opens the control menu; its quit entry ends the program.
control_menu
check "control menu opens" $?
sleep 0.3
shot control-menu
xdotool key x
wait_gone "$resident" 150
check "quit ends the program" $?
for i in $(seq 1 50); do grep -q AutoEnd "$dir/record.txt" 2>/dev/null && break; sleep 0.1; done
grep -q AutoEnd "$dir/record.txt" 2>/dev/null
check "AutoEnd.tvl runs before the end" $?
grep -q 'Checked=False' "$dir/Global.ini"
check "quit saves the state" $?

# Quitting while AutoRun.tvl sleeps ends the batch and the program at once:
# the entry after the sleep never runs.
rm -f "$dir/record.txt" "$dir/AutoEnd.tvl"
{
  printf '[No.0]\r\nData1=Sleep\r\nData2=\r\nData3=20\r\nData6=0\r\n'
  printf '[No.1]\r\nData1=%s\r\nData2=\r\nData3=late\r\nData6=0\r\n' "$recorder_win"
} | iconv -f UTF-8 -t CP932 > "$dir/AutoRun.tvl"
wine "$dir/tovrel.exe" &
resident=$!
probe window TovrelEdge - 20000
sleep 1
control_menu
check "control menu opens while AutoRun.tvl sleeps" $?
sleep 0.3
xdotool key x
wait_gone "$resident" 50
check "quit while AutoRun.tvl sleeps ends the program at once" $?
sleep 1
! grep -q late "$dir/record.txt" 2>/dev/null
check "the batch entry after the sleep never runs" $?

kill "$resident" "$second" 2>/dev/null
rm -rf "$(dirname "$dir")"
finish
