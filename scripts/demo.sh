#!/usr/bin/env bash
# The main job end to end: test.sh's set-up (missing packages, the build in build/), then the
# import of a sample tester database from a tester stand-in on a pseudo-terminal into a fresh
# SQLite host database, in a temporary tree (see scripts/lib/demo_road.sh); with --export the
# exports to the tester after it.
#   scripts/demo.sh           headless: dialogs answered by data/demo/import_ui.txt, progress on the terminal
#   scripts/demo.sh --gui     on a display: the add-in's windows, answered by you
#   scripts/demo.sh --export  after the import, the exports: 207 and 208 to a Q710M tester, 207 and
#                             209 to a Q724A (answered by the UI scripts of data/demo), what each sent
#   scripts/demo.sh --server  the host database on a private Firebird server the script starts and
#                             stops (tavero --firebird 127.0.0.1/PORT:FILE)
set -euo pipefail
cd "$(dirname "$0")/.."

ROAD=()
for arg in "$@"; do
  case "$arg" in
    --gui)
      if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        echo "demo: --gui needs a display (DISPLAY or WAYLAND_DISPLAY)" >&2
        exit 2
      fi
      ROAD+=(--gui)
      ;;
    --export) ROAD+=(--export) ;;
    --server) ROAD+=(--server) ;;
    *)
      echo "usage: $0 [--gui] [--export] [--server]" >&2
      exit 2
      ;;
  esac
done

bash scripts/test.sh --build-only
# The tester sends at its line speed.
exec bash scripts/lib/demo_road.sh --tavero build/tavero/tavero --addin build/quorvatix_m.so \
  --tester-sim build/tools/tester-sim --pace 115200 "${ROAD[@]}"
