#!/usr/bin/env bash
# Batch files run as a process of their own: the entries start in order, a
# held-back entry makes the next one wait, and the process ends. A missing
# file says so.
# Arguments: tovrel.exe recorder.exe
. "$(dirname "$0")/lib.sh"
recorder_exe="$2"

dir=$(fresh_folder "Batch Test")
mkdir -p "$dir/道具"
cp "$recorder_exe" "$dir/道具/recorder.exe"
export TOVREL_RECORD="$(winepath -w "$dir/record.txt")"
recorder="$(winepath -w "$dir/道具/recorder.exe")"
{
  printf '[No.0]\r\nData1=%s\r\nData2=\r\nData3=first --sleep=1500\r\nData6=100\r\n' "$recorder"
  printf '[No.1]\r\nData1=%s\r\nData2=\r\nData3=second\r\nData6=0\r\n' "$recorder"
  printf '[No.2]\r\nData1=Sleep\r\nData2=\r\nData3=0.2\r\nData6=0\r\n'
  printf '[No.3]\r\nData1=%s\r\nData2=\r\nData3=third --sleep=300\r\nData6=0\r\n' "$recorder"
  printf '[No.5]\r\nData1=%s\r\nData2=\r\nData3=after a gap\r\nData6=0\r\n' "$recorder"
} | iconv -f UTF-8 -t CP932 > "$dir/朝の準備.TVL"

# Wine quotes the path, which holds spaces, on the command line it builds.
wine "$dir/tovrel.exe" "$(winepath -w "$dir/朝の準備.TVL")" &
batch=$!
wait_gone "$batch" 300
check "the batch process ends" $?
for i in $(seq 1 50); do [ "$(wc -l < "$dir/record.txt" 2>/dev/null || echo 0)" -ge 3 ] && break; sleep 0.1; done
order=$(cut -f1 "$dir/record.txt" 2>/dev/null | grep -o 'first\|second\|third\|after a gap' | tr '\n' ' ')
[ "$order" = "first second third " ]
check "entries in order, the held-back one waited for, none after the gap (got: $order)" $?

# A missing batch file.
wine "$dir/tovrel.exe" "$(winepath -w "$dir/ない.tvl")" &
missing=$!
text=$(probe text "バッチ処理実行エラー" 10000)
[ "$text" = "ファイルが見つかりません。" ]
check "missing file: the message (got: $text)" $?
probe press "バッチ処理実行エラー" IDOK
wait_gone "$missing" 100
check "missing file: the process ends" $?

kill "$batch" "$missing" 2>/dev/null
rm -rf "$(dirname "$dir")"
finish
