#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# The test programs' emulator: wine, in the private prefix that wine.sh made.
# Outside one, Wine would make ~/.wine and leave its servers running: refuse.
set -euo pipefail
if [ -z "${RUXAMO_WINE_SESSION:-}" ] || [ "${WINEPREFIX:-}" != "$RUXAMO_WINE_SESSION/prefix" ]; then
  echo "wine-exec.sh: run under tests/wine/wine.sh, which makes a private Wine prefix" >&2
  exit 2
fi
exec wine "$@"
