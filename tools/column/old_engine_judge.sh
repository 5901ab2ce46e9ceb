#!/usr/bin/env bash
# Builds column_judge with an older commit's column engine: the generator, the
# reference and the judge stay this tree's, so an older engine's runs can be
# matched case by case with this one's on any seed (column_judge --baseline).
#
#   tools/column/old_engine_judge.sh COMMIT WORKDIR
#
# Leaves WORKDIR/column_judge; the older tree is checked out in WORKDIR/tree
# (a git worktree: remove it with `git worktree remove WORKDIR/tree`). An
# engine older than core/model/PhysicalUnits.h gets that header's constants
# from its own thermo library.
set -euo pipefail
commit=$1
work=$(mkdir -p "$2" && cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

[ -d "$work/tree" ] || git -C "$root" worktree add --detach "$work/tree" "$commit" >/dev/null
cmake -S "$work/tree" -B "$work/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
make -C "$work/build" -j"$(nproc)" vz_continuous >/dev/null

includes=(-I"$here" -I"$work/tree/src")
if [ ! -f "$work/tree/src/core/model/PhysicalUnits.h" ]; then
  mkdir -p "$work/shim/core/model"
  cat >"$work/shim/core/model/PhysicalUnits.h" <<'EOF'
#pragma once
#include "core/thermo/Thermo.h"  // kMPaPerMmHg, kMmHgPerMPa
inline constexpr double kKelvinOffset = 273.15;
inline constexpr double kAbsoluteZeroC = -kKelvinOffset;
inline constexpr double kMmHgPerAtm = 760.0;
inline constexpr double kBarPerAtm = 1.01325;
inline constexpr double kMPaPerAtm = 0.101325;
inline constexpr double kMmHgPerBar = kMmHgPerAtm / kBarPerAtm;
EOF
  includes+=(-I"$work/shim")
fi

b=$work/build
c++ -O2 -std=c++20 -DVZ_DATA_DIR="\"$root/data\"" "${includes[@]}" \
  "$here/column_judge.cpp" "$here/ColumnGenerator.cpp" "$here/ColumnReference.cpp" "$here/ColumnJudge.cpp" \
  -o "$work/column_judge" \
  "$b/src/continuous/libvz_continuous.a" "$b/src/core/thermo/libvz_thermo.a" \
  "$b/src/core/model/libvz_model.a" "$b/src/platform/libvz_text.a"
echo "$work/column_judge"
