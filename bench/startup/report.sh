# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# shellcheck shell=bash
# The start-up table, shared by run.sh and wine.sh (sourced): the probe's
# key=value lines for "floor" and "ruxamo", one row a key.
#   report_rows DIR "paint_ms:exec to painted (ms)" ...
# reads DIR/floor.txt and DIR/ruxamo.txt.

# The values of key $3 for program $2 in folder $1, sorted.
report_column() { grep -o "$3=[-0-9.]*" "$1/$2.txt" | cut -d= -f2 | LC_ALL=C sort -g; }

report_stats() { # dir name key -> "min median max"
  local fmt='%.1f'
  [[ $3 == *_ms ]] || fmt='%.0f'
  report_column "$1" "$2" "$3" | LC_ALL=C awk -v f="$fmt" '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf f " " f " " f "\n", v[1], m, v[NR] }'
}

report_rows() {
  local dir=$1 row key title fmin fmed fmax rmin rmed rmax
  shift
  printf '%-24s %26s    %26s    %s\n' "" "floor: min median max" "ruxamo: min median max" "ruxamo/floor"
  for row in "$@"; do
    key=${row%%:*} title=${row#*:}
    read -r fmin fmed fmax < <(report_stats "$dir" floor "$key")
    read -r rmin rmed rmax < <(report_stats "$dir" ruxamo "$key")
    printf '%-24s %8s %8s %8s    %8s %8s %8s    %s\n' "$title" "$fmin" "$fmed" "$fmax" \
      "$rmin" "$rmed" "$rmax" "$(LC_ALL=C awk -v a="$rmed" -v b="$fmed" 'BEGIN { printf "%.2f", a / b }')"
  done
}
