#!/usr/bin/env bash
# The program's start in a folder: "Global.ini" is created, converted or left
# alone exactly as the settings rules say. The virtual screen is 1024 pixels
# wide, so 450 pixels of the top edge are 43 percent.
. "$(dirname "$0")/lib.sh"

run_once() { start_program "$1"; check "starts in $(basename "$1")" $?; stop_program; }

dir=$(fresh_folder "Tovrel")
run_once "$dir"
check_bytes "empty folder" "$dir/Global.ini" \
  '[Option]\r\nVersion=3.35\r\nLocation=1\r\n[Boss]\r\nLeft=0\r\nRight=43\r\nLocation=1\r\nChecked=False\r\n'

# A folder with spaces and Japanese in its name.
dir=$(fresh_folder "ランチャー 設定")
run_once "$dir"
check_bytes "japanese folder" "$dir/Global.ini" \
  '[Option]\r\nVersion=3.35\r\nLocation=1\r\n[Boss]\r\nLeft=0\r\nRight=43\r\nLocation=1\r\nChecked=False\r\n'

dir=$(fresh_folder "Current")
printf '; mine\r\n[Option]\r\nVersion=3.35\r\nLocation=6\r\n' > "$dir/Global.ini"
run_once "$dir"
check_bytes "current file kept" "$dir/Global.ini" '; mine\r\n[Option]\r\nVersion=3.35\r\nLocation=6\r\n[Boss]\r\nChecked=False\r\n'

dir=$(fresh_folder "Old")
printf '[Option]\r\nVersion=3.1\r\nLocation=3\r\nHide=True\r\n[Boss]\r\nSafeArea=384\r\nLocate=1\r\n' > "$dir/Global.ini"
run_once "$dir"
check_bytes "old file converted" "$dir/Global.ini" \
  '[Option]\r\nVersion=3.35\r\nLocation=8\r\nHide=True\r\n[Boss]\r\nSafeArea=384\r\nLocate=1\r\nLeft=50\r\nRight=100\r\nLocation=8\r\nChecked=False\r\n'

rm -rf "$(dirname "$dir")"
finish
