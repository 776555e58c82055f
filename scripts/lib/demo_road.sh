#!/usr/bin/env bash
# The main job on a built tree, in a temporary installation (PLATFORM_ROOT):
#   1. tavero makes a fresh SQLite host database with one employee (user 1, every right);
#   2. tester-sim serves the sample tester database of data/demo on a pseudo-terminal, mapped as COM3;
#   3. tavero runs the import command 206; the UI script data/demo/import_ui.txt answers its dialogs
#      (read the tester, all buildings) and the progress forms are drawn on the terminal;
#   4. the summary lines and the counts read from the host database are printed;
#   5. tester-sim is stopped by its pid.
# With --gui (a display present) the add-in's real windows come up and the person answers them.
#
#   demo_road.sh --tavero FILE --addin FILE --tester-sim FILE [--root DIR] [--pace BAUD] [--gui]
#
# --root: the temporary tree (kept); by default a new one that goes at the end (DEMO_KEEP=1 keeps it).
# --pace: the sim sends at that line speed. Exits 0 only when the import wrote the sample.
set -euo pipefail
SOURCE="$(cd "$(dirname "$0")/../.." && pwd)"
DATA="$SOURCE/data/demo"

TAVERO="" ADDIN="" SIM="" ROOT="" PACE="" GUI=0
usage() {
  echo "usage: $0 --tavero FILE --addin FILE --tester-sim FILE [--root DIR] [--pace BAUD] [--gui]" >&2
  exit 2
}
while (($#)); do
  case "$1" in
    --tavero | --addin | --tester-sim | --root | --pace)
      (($# >= 2)) || usage
      case "$1" in
        --tavero) TAVERO="$2" ;;
        --addin) ADDIN="$2" ;;
        --tester-sim) SIM="$2" ;;
        --root) ROOT="$2" ;;
        --pace) PACE="$2" ;;
      esac
      shift 2
      ;;
    --gui) GUI=1; shift ;;
    *) usage ;;
  esac
done
[ -n "$TAVERO" ] && [ -n "$ADDIN" ] && [ -n "$SIM" ] || usage
for f in "$TAVERO" "$ADDIN" "$SIM"; do
  [ -f "$f" ] || { echo "demo: $f is missing (build first)" >&2; exit 1; }
done
if ((GUI)) && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "demo: --gui needs a display (DISPLAY or WAYLAND_DISPLAY)" >&2
  exit 2
fi

REMOVE_ROOT=0
if [ -z "$ROOT" ]; then
  ROOT="$(mktemp -d "${TMPDIR:-/tmp}/quorvatix-demo.XXXXXX")"
  [ "${DEMO_KEEP:-0}" = 1 ] || REMOVE_ROOT=1
fi
mkdir -p "$ROOT"
ROOT="$(cd "$ROOT" && pwd)"
SIM_PID=""
finish() {
  if [ -n "$SIM_PID" ] && kill -0 "$SIM_PID" 2>/dev/null; then
    kill "$SIM_PID" 2>/dev/null || true
    wait "$SIM_PID" 2>/dev/null || true
  fi
  if ((REMOVE_ROOT)); then rm -rf "$ROOT"; fi
}
trap finish EXIT

# The installation: the add-in with its data beside it, English texts, the tester on COM3, the
# first-use information off (the first start would show it).
SUITE="$ROOT/Suite"
export PLATFORM_ROOT="$SUITE"
ADDIN_DIR="$(dirname "$ADDIN")"
mkdir -p "$SUITE/AddIns" "$SUITE/UserData/Ini"
cp "$ADDIN" "$SUITE/AddIns/"
if [ -f "$ADDIN_DIR/database.db" ]; then cp "$ADDIN_DIR/database.db" "$SUITE/AddIns/"; fi
cp -r "$ADDIN_DIR/Data" "$SUITE/AddIns/"
MODULE="$SUITE/AddIns/$(basename "$ADDIN")"
printf '[MAIN]\r\nLanguage=en\r\n' >"$SUITE/UserData/Ini/Language.ini"
printf '[STANDARD]\r\nShow first use dialog=never\r\n[COMMUNICATION]\r\nUsed port=2\r\n' \
  >"$SUITE/UserData/Ini/quorvatix_m.ini"
mkdir -p -m 700 "$ROOT/runtime"
export XDG_RUNTIME_DIR="$ROOT/runtime"
DB="$ROOT/host.db"
HOST=("$TAVERO" --addin "$MODULE" --db "$DB" --log-folder "$ROOT/log/" --user 1)
if ((GUI)); then
  SCRIPT=()
else
  # Headless: the offscreen platform without its chatter; progress on the terminal.
  export QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="default.warning=false"
  SCRIPT=(--ui-script "$DATA/import_ui.txt" --progress-tty)
fi

echo "== Host database $DB"
"${HOST[@]}" --employee "1;Rita;Albers" | sed 's/^/   /'
echo "   user 1 with every right"

echo "== Tester: tester-sim serving data/demo/database.xml${PACE:+ at $PACE baud}"
SIM_ARGS=(--parent $$ --link "$ROOT/ttyTester" --database "$DATA/database.xml" --sequences "$DATA/sequences.xml"
  --language "$DATA/language.xml")
if [ -n "$PACE" ]; then SIM_ARGS+=(--pace "$PACE"); fi
"$SIM" "${SIM_ARGS[@]}" >"$ROOT/tester-sim.txt" 2>&1 &
SIM_PID=$!
for _ in $(seq 100); do
  [ -e "$ROOT/ttyTester" ] && break
  kill -0 "$SIM_PID" 2>/dev/null || break
  sleep 0.1
done
if [ ! -e "$ROOT/ttyTester" ]; then
  echo "demo: tester-sim did not start" >&2
  cat "$ROOT/tester-sim.txt" >&2
  exit 1
fi
echo "COM3=$ROOT/ttyTester usbser" >"$ROOT/ports.map"
export PLATFORM_PORT_MAP="$ROOT/ports.map"
echo "   $(readlink "$ROOT/ttyTester") as COM3, pid $SIM_PID"

echo "== Import: tavero --click 206"
# Its output goes to a file, so that nothing comes between the progress drawn on the terminal.
set +e
"${HOST[@]}" "${SCRIPT[@]}" --click 206 >"$ROOT/tavero.txt"
STATUS=$?
set -e

echo "== Dialogs"
grep -v '^line: ' "$ROOT/tavero.txt" | sed 's/^/   /' || true

echo "== Summary"
if ((GUI)); then echo "   (shown in the add-in's window)"; fi
sed -n 's/^line: /   /p' "$ROOT/tavero.txt"

echo "== Counts in the host database"
count() { sqlite3 "$DB" "SELECT COUNT(*) FROM $1"; }
CUSTOMERS=$(count CUSTOMER)
INSTALLATIONS=$(count EI_FACILITY)
DISTRIBUTORS=$(count EI_DISTRIBUTOR) RCDS=$(count EI_RCD) CIRCUITS=$(count EI_CIRCUIT)
EQUIPMENT=$(count EI_EQUIPMENT) BARS=$(count EI_EPB_BAR) CONDUCTORS=$(count EI_EPB_CONDUCTOR)
STRUCTURE=$((DISTRIBUTORS + RCDS + CIRCUITS + EQUIPMENT + BARS + CONDUCTORS))
REPORTS=$(count EI_TEST_REPORT)
RESULTS=$(count EI_TRI_RESULT)
printf '   %-18s %s\n' customers "$CUSTOMERS" installations "$INSTALLATIONS"
printf '   %-18s %s (distributors %s, RCDs %s, circuits %s, equipment %s, bonding bars %s, bonding conductors %s)\n' \
  "structure objects" "$STRUCTURE" "$DISTRIBUTORS" "$RCDS" "$CIRCUITS" "$EQUIPMENT" "$BARS" "$CONDUCTORS"
printf '   %-18s %s\n' reports "$REPORTS" results "$RESULTS"

if kill "$SIM_PID" 2>/dev/null; then
  wait "$SIM_PID" 2>/dev/null || true
  echo "== tester-sim stopped (pid $SIM_PID)"
else
  wait "$SIM_PID" 2>/dev/null || true
  echo "== tester-sim had ended already (pid $SIM_PID)"
fi
SIM_PID=""

# Success: tavero ran through, and the import wrote installations with their reports and
# results (headless: every building of the sample, and its summary shown).
if [ "$STATUS" -ne 0 ] || [ "$INSTALLATIONS" -eq 0 ] || [ "$REPORTS" -eq 0 ] || [ "$RESULTS" -eq 0 ]; then
  echo "demo: the import did not complete" >&2
  exit 1
fi
if ((!GUI)) && { [ "$INSTALLATIONS" -ne 3 ] || ! grep -q '^line: ' "$ROOT/tavero.txt"; }; then
  echo "demo: the import did not write every building of the sample" >&2
  exit 1
fi
echo "== Done"
