#!/bin/sh
# Run inside a GRASS GIS session (grass --tmp-location XY --exec ...):
#   bench/grid_walk_grass.sh FOLDER ROWS COLS
# Reads FOLDER/elevation.bin, FOLDER/friction.bin and FOLDER/start.txt, as
# bench/grid_walk_bench.m writes them (30 m cells), runs r.walk and r.cost,
# 8 neighbours and the knight's moves (-k), from the start, and writes
# their outputs (walk8.bin, walk16.bin, cost8.bin, cost16.bin, doubles,
# north row first) and each tool's time in seconds, the median of three
# runs (seconds.txt).
set -e
folder=$1
rows=$2
cols=$3
north=$((rows * 30))
east=$((cols * 30))
start=$(cat "$folder/start.txt")
g.region n=$north s=0 e=$east w=0 rows="$rows" cols="$cols" --quiet
for map in elevation friction; do
  r.in.bin -d input="$folder/$map.bin" output=$map bytes=8 north=$north south=0 east=$east \
    west=0 rows="$rows" cols="$cols" --overwrite --quiet
done
: >"$folder/seconds.txt"
# Times the GRASS command after the name, three runs, and writes its
# output out.
timed() {
  name=$1
  shift
  runs=""
  for run in 1 2 3; do
    begin=$(date +%s.%N)
    "$@" output=$name start_coordinates="$start" memory=4000 --overwrite --quiet
    end=$(date +%s.%N)
    runs="$runs $(echo "$end - $begin" | bc)"
  done
  echo "$name $(printf '%s\n' $runs | sort -n | sed -n 2p)" >>"$folder/seconds.txt"
  # A cell not reached (null) comes out as -1, which no cost is.
  r.out.bin -f input=$name output="$folder/$name.bin" bytes=8 null=-1 --overwrite --quiet
}
timed walk8 r.walk elevation=elevation friction=friction
timed walk16 r.walk -k elevation=elevation friction=friction
timed cost8 r.cost input=friction
timed cost16 r.cost -k input=friction
