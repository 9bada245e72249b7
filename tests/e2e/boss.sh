#!/usr/bin/env bash
# The boss killer from outside: the pointer pushed against the top edge
# outside the free zone covers the screen with the boss picture; moved back
# into the zone's stretch, lower down, it uncovers it.
# Arguments: tovrel.exe
. "$(dirname "$0")/lib.sh"

dir=$(fresh_folder "Boss Test")
convert -size 320x200 gradient:'#2050a0'-'#a0d0ff' -fill white -pointsize 24 -annotate +40+110 'Quarterly report' \
  BMP3:"$dir/Boss.bmp" 2>/dev/null
printf '[Option]\r\nVersion=3.35\r\nLocation=1\r\nHide=True\r\n[Boss]\r\nChecked=True\r\nLocation=1\r\nLeft=0\r\nRight=50\r\nUsePic=True\r\n' \
  > "$dir/Global.ini"

xdotool mousemove 512 384
start_program "$dir"
check "edge window armed" $?
xdotool mousemove 800 10; sleep 0.2; xdotool mousemove 800 0
for i in $(seq 1 40); do [ "$(probe region TovrelEdge)" = whole ] && break; sleep 0.1; done
[ "$(probe region TovrelEdge)" = whole ]
check "the top edge at 78 % covers the screen" $?
sleep 0.3
shot boss-covered
xdotool mousemove 300 400
for i in $(seq 1 40); do [ "$(probe region TovrelEdge)" = strips ] && break; sleep 0.1; done
[ "$(probe region TovrelEdge)" = strips ]
check "back to 29 % lower down uncovers it" $?
xdotool mousemove 400 0
sleep 0.3
[ "$(probe region TovrelEdge)" = strips ]
check "inside the free zone on the edge it stays uncovered" $?

stop_program

# The sound option needs the mixer; without a sound card it says why and
# stays off, and the program starts all the same.
printf '[Option]\r\nVersion=3.35\r\nLocation=1\r\nHide=True\r\n[Boss]\r\nSndVol=True\r\n' > "$dir/Global.ini"
wine "$dir/tovrel.exe" &
program_pid=$!
text=$(probe text "Tovrel Ver.3.35" 15000)
case "$text" in
  "["*"] "*) true ;;
  *) false ;;
esac
check "no mixer: its message (got: $text)" $?
probe press "Tovrel Ver.3.35" IDOK >/dev/null 2>&1
probe window TovrelEdge - 15000
check "no mixer: the launcher still starts" $?
stop_program

rm -rf "$(dirname "$dir")"
finish
