#!/usr/bin/env bash
# Draws the showcase menu's icon strip (menu_icons.bmp): seven 16 x 15 icons
# on a magenta background that turns transparent (new, open, save, cut, copy,
# paste, find). Run it again after changing a drawing.
set -euo pipefail
cd "$(dirname "$0")"
tile() { convert -size 16x15 xc:'#FF00FF' +antialias -strokewidth 1 "$@" "PNG24:$tmp/$((n++)).png"; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
n=0
# new: a page with a folded corner
tile -fill white -stroke '#5A6B7F' -draw "polygon 3,1 10,1 13,4 13,14 3,14" \
     -fill '#DCE4EE' -draw "polygon 10,1 10,4 13,4"
# open: a folder
tile -fill '#E8B43C' -stroke '#9C6B12' -draw "polygon 1,3 6,3 7,5 14,5 14,13 1,13" \
     -fill '#F7D774' -draw "polygon 3,7 15,7 13,13 1,13"
# save: a floppy disk
tile -fill '#3D6FB6' -stroke '#1F3F73' -draw "rectangle 1,1 14,13" \
     -fill white -stroke none -draw "rectangle 4,2 11,6" \
     -fill '#1F3F73' -draw "rectangle 5,9 10,13"
# cut: scissors
tile -fill none -stroke '#4A4A4A' -draw "line 4,1 11,9" -draw "line 11,1 4,9" \
     -stroke "#C0392B" -draw "circle 4,11 4,13" -draw "circle 11,11 11,13"
# copy: two pages
tile -fill '#F2F5F9' -stroke '#5A6B7F' -draw "rectangle 1,1 9,10" \
     -fill white -draw "rectangle 5,4 14,14" \
     -stroke '#9AA8B8' -draw "line 7,7 12,7" -draw "line 7,9 12,9" -draw "line 7,11 11,11"
# paste: a clipboard with a page
tile -fill '#B07A3B' -stroke '#6E4A1F' -draw "rectangle 2,2 12,14" \
     -fill '#D0D6DE' -stroke '#5A6B7F' -draw "rectangle 5,1 9,3" \
     -fill white -draw "rectangle 7,6 14,14"
# find: a magnifying glass
tile -fill '#CFE6FA' -stroke '#2C5A8C' -strokewidth 2 -draw "circle 6,6 6,2" \
     -stroke '#6E4A1F' -strokewidth 3 -draw "line 10,10 14,14"
convert "$tmp"/{0..6}.png +append -type TrueColor "BMP3:menu_icons.bmp"
