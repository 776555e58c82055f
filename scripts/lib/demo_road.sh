#!/usr/bin/env bash
# The main job on a built tree, in a temporary installation (PLATFORM_ROOT):
#   1. tavero makes a fresh SQLite host database with one employee (user 1, every right);
#   2. tester-sim serves the sample tester database of data/demo on a pseudo-terminal, mapped as COM3;
#   3. tavero runs the import command 206; the UI script data/demo/import_ui.txt answers its dialogs
#      (read the tester, all buildings) and the progress forms are drawn on the terminal;
#   4. the summary lines and the counts read from the host database are printed;
#   5. tester-sim is stopped by its pid.
# With --gui (a display present) the add-in's real windows come up and the person answers them.
# With --export the exports follow the import (see export_road below): records for them from
# data/demo/export_records.json, then 207 and 208 to a Q710M tester-sim, 207 and 209 to a Q724A,
# each answered by its UI script of data/demo, and what each sent is printed.
# With --server the host database is a Firebird one on a private server (tavero --firebird
# 127.0.0.1/PORT:FILE): started from a temporary root inside the tree (its own configuration,
# port and security database, SYSDBA's password fresh), stopped by its pid at the end.
#
#   demo_road.sh --tavero FILE --addin FILE --tester-sim FILE [--root DIR] [--pace BAUD] [--gui] [--export]
#                [--server] [--commands "206 ..."]
#
# --root: the temporary tree (kept); by default a new one that goes at the end (DEMO_KEEP=1 keeps it).
# --commands: the commands step 3 runs in one tavero process, in order (206 by default; 206 again
# or 207, the export of installations to the sim, follow the import), each answered by its UI
# script (206: import_ui.txt, again: import_again_ui.txt, 207: export_q724a_ui.txt); what the sim
# received goes to ROOT/tester-written.xml.
# --pace: the sim sends at that line speed. Exits 0 only when the import wrote the sample (and,
# with --export, every export sent what it should).
set -euo pipefail
SOURCE="$(cd "$(dirname "$0")/../.." && pwd)"
DATA="$SOURCE/data/demo"

TAVERO="" ADDIN="" SIM="" ROOT="" PACE="" GUI=0 EXPORT=0 SERVER=0 COMMANDS="206"
usage() {
  echo "usage: $0 --tavero FILE --addin FILE --tester-sim FILE [--root DIR] [--pace BAUD] [--gui] [--export]" \
    "[--server] [--commands \"206 ...\"]" >&2
  exit 2
}
while (($#)); do
  case "$1" in
    --tavero | --addin | --tester-sim | --root | --pace | --commands)
      (($# >= 2)) || usage
      case "$1" in
        --commands) COMMANDS="$2" ;;
        --tavero) TAVERO="$2" ;;
        --addin) ADDIN="$2" ;;
        --tester-sim) SIM="$2" ;;
        --root) ROOT="$2" ;;
        --pace) PACE="$2" ;;
      esac
      shift 2
      ;;
    --gui) GUI=1; shift ;;
    --export) EXPORT=1; shift ;;
    --server) SERVER=1; shift ;;
    *) usage ;;
  esac
done
[ -n "$TAVERO" ] && [ -n "$ADDIN" ] && [ -n "$SIM" ] || usage
read -r -a COMMAND_LIST <<<"$COMMANDS"
[ "${COMMAND_LIST[0]:-}" = 206 ] || usage
for command in "${COMMAND_LIST[@]}"; do
  case "$command" in 206 | 207) ;; *) usage ;; esac
done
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
SIM_PID="" FB_PID="" FB_ROOT=""
stop_server() {
  if [ -n "$FB_PID" ]; then
    kill "$FB_PID" 2>/dev/null || true
    # A server that does not end within 10 s of SIGTERM is killed.
    local i
    for ((i = 0; i < 1000; i++)); do
      kill -0 "$FB_PID" 2>/dev/null || break
      sleep 0.01
    done
    kill -0 "$FB_PID" 2>/dev/null && kill -KILL "$FB_PID" 2>/dev/null
    wait "$FB_PID" 2>/dev/null || true
    echo "== Firebird server stopped (pid $FB_PID)"
    FB_PID=""
  fi
  if [ -n "$FB_ROOT" ]; then rm -rf "$FB_ROOT"; FB_ROOT=""; fi
}
finish() {
  if [ -n "$SIM_PID" ] && kill -0 "$SIM_PID" 2>/dev/null; then
    kill "$SIM_PID" 2>/dev/null || true
    wait "$SIM_PID" 2>/dev/null || true
  fi
  stop_server >/dev/null
  if ((REMOVE_ROOT)); then rm -rf "$ROOT"; fi
}
trap finish EXIT

# The private Firebird server (--server): a root with copies of the system's configuration, its
# own port on 127.0.0.1 and security database (SYSDBA's password fresh, handed to the clients in
# ISC_PASSWORD), lock and temporary folders inside; /usr/sbin/firebird run with FIREBIRD = the root.
start_server() {
  local conf=/etc/firebird/3.0 lib=/usr/lib/x86_64-linux-gnu/firebird/3.0 item
  FB_ROOT="$ROOT/firebird"
  mkdir -p -m 700 "$FB_ROOT" "$FB_ROOT/lock" "$FB_ROOT/tmp" "$FB_ROOT/db"
  cp "$conf"/*.conf "$FB_ROOT/"
  for item in firebird.msg intl plugins lib UDF; do
    if [ -e "$lib/$item" ]; then ln -s "$lib/$item" "$FB_ROOT/$item"; fi
  done
  # The system's security database copied; where it cannot be read (not root), a fresh one.
  local open="CONNECT"
  install -m 600 /var/lib/firebird/3.0/system/security3.fdb "$FB_ROOT/security3.fdb" 2>/dev/null || open="CREATE DATABASE"
  FB_PORT=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  grep -vE '^[[:space:]]*(RemoteServicePort|SecurityDatabase|RemoteBindAddress)\b' "$conf/firebird.conf" \
    >"$FB_ROOT/firebird.conf"
  printf 'RemoteServicePort = %s\nSecurityDatabase = %s\nRemoteBindAddress = 127.0.0.1\n' "$FB_PORT" \
    "$FB_ROOT/security3.fdb" >>"$FB_ROOT/firebird.conf"
  printf 'security.db = %s\n{\n  RemoteAccess = false\n}\n' "$FB_ROOT/security3.fdb" >"$FB_ROOT/databases.conf"
  ISC_PASSWORD="$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')"
  export ISC_PASSWORD ISC_USER=SYSDBA
  (umask 077 && printf "$open '%s' USER 'SYSDBA';\nCREATE OR ALTER USER SYSDBA PASSWORD '%s' USING PLUGIN Srp;\nCOMMIT;\n" \
    "$FB_ROOT/security3.fdb" "$ISC_PASSWORD" >"$FB_ROOT/password.sql")
  FIREBIRD="$FB_ROOT" FIREBIRD_LOCK="$FB_ROOT/lock" FIREBIRD_TMP="$FB_ROOT/tmp" isql-fb -q -i "$FB_ROOT/password.sql"
  rm -f "$FB_ROOT/password.sql"
  FIREBIRD="$FB_ROOT" FIREBIRD_LOCK="$FB_ROOT/lock" FIREBIRD_TMP="$FB_ROOT/tmp" /usr/sbin/firebird \
    >"$FB_ROOT/server.log" 2>&1 &
  FB_PID=$!
  for _ in $(seq 200); do
    if (exec 3<>"/dev/tcp/127.0.0.1/$FB_PORT") 2>/dev/null; then return 0; fi
    kill -0 "$FB_PID" 2>/dev/null || break
    sleep 0.05
  done
  echo "demo: the Firebird server did not start" >&2
  cat "$FB_ROOT/server.log" >&2
  exit 1
}

# One SELECT on the host database: its value.
sql_value() {
  if ((SERVER)); then
    printf "SET LIST ON;\n%s;\n" "$1" | isql-fb -q "$DB" | awk 'NF >= 2 { print $NF; exit }'
  else
    sqlite3 "$DB" "$1"
  fi
}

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
if ((SERVER)); then
  start_server
  DB="127.0.0.1/$FB_PORT:$FB_ROOT/db/host.fdb"
  echo "== Firebird server: /usr/sbin/firebird on 127.0.0.1:$FB_PORT, pid $FB_PID, root $FB_ROOT"
  HOST=("$TAVERO" --addin "$MODULE" --firebird "$DB" --log-folder "$ROOT/log/" --user 1)
else
  DB="$ROOT/host.db"
  HOST=("$TAVERO" --addin "$MODULE" --db "$DB" --log-folder "$ROOT/log/" --user 1)
fi
if ((GUI)); then
  SCRIPT=()
else
  # Headless: the offscreen platform without its chatter; progress on the terminal.
  export QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="default.warning=false"
  # One script for the commands of step 3: the answers of each in their order.
  mkdir -p "$ROOT"
  : >"$ROOT/commands_ui.txt"
  IMPORT_UI="$DATA/import_ui.txt"
  for command in "${COMMAND_LIST[@]}"; do
    case "$command" in
      206)
        cat "$IMPORT_UI" >>"$ROOT/commands_ui.txt"
        IMPORT_UI="$DATA/import_again_ui.txt"
        ;;
      207) cat "$DATA/export_q724a_ui.txt" >>"$ROOT/commands_ui.txt" ;;
    esac
  done
  SCRIPT=(--ui-script "$ROOT/commands_ui.txt" --progress-tty)
fi
CLICKS=()
for command in "${COMMAND_LIST[@]}"; do CLICKS+=(--click "$command"); done

# --- The exports (--export) ----------------------------------------------------------------
SIM_FIXTURES="$SOURCE/tools/tester-sim/fixtures"
EXPORT_FAILURES=()
export_failed() { EXPORT_FAILURES+=("$1"); }

# One tester at a time, mapped as COM3: start_tester NAME OPTIONS..., stop_tester.
start_tester() {
  local name="$1"
  shift
  rm -f "$ROOT/tty$name"
  "$SIM" --parent $$ --link "$ROOT/tty$name" --record "$ROOT/$name-lines.txt" --write-out "$ROOT/$name-written.xml" \
    --list-out "$ROOT/$name-list24.txt" "$@" >"$ROOT/tester-sim-$name.txt" 2>&1 &
  SIM_PID=$!
  for _ in $(seq 100); do
    [ -e "$ROOT/tty$name" ] && break
    kill -0 "$SIM_PID" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -e "$ROOT/tty$name" ]; then
    echo "demo: tester-sim ($name) did not start" >&2
    cat "$ROOT/tester-sim-$name.txt" >&2
    exit 1
  fi
  echo "COM3=$ROOT/tty$name usbser" >"$ROOT/ports.map"
  echo "   $(readlink "$ROOT/tty$name") as COM3, pid $SIM_PID"
}
stop_tester() {
  kill "$SIM_PID" 2>/dev/null || true
  wait "$SIM_PID" 2>/dev/null || true
  SIM_PID=""
}

# One export command in tavero, answered by its UI script (headless); its dialogs printed.
# Sets EXPORT_STATUS and EXPORT_OUT.
run_export() {
  local command="$1" name="$2" script="$3"
  EXPORT_OUT="$ROOT/export-$command-$name.txt"
  rm -f "$ROOT/$name-written.xml"
  local args=()
  if ((!GUI)); then args=(--ui-script "$DATA/$script" --progress-tty); fi
  set +e
  "${HOST[@]}" "${args[@]}" --click "$command" >"$EXPORT_OUT"
  EXPORT_STATUS=$?
  set -e
  sed 's/^/   /' "$EXPORT_OUT"
  if [ "$EXPORT_STATUS" -ne 0 ]; then export_failed "$command to $name: tavero ended with status $EXPORT_STATUS"; fi
}

# The database the tester received: its size, whether it is well-formed, its elements by name.
show_written() {
  local command="$1" name="$2" file="$ROOT/$2-written.xml"
  if [ ! -s "$file" ]; then
    echo "   sent: no database"
    export_failed "$command to $name: no database sent"
    return
  fi
  cp "$file" "$ROOT/sent-$command-$name.xml"
  echo "   sent: a database of $(wc -c <"$file") bytes ($ROOT/sent-$command-$name.xml)"
  if xmllint --noout "$file" 2>/dev/null; then
    echo "   well-formed XML"
  else
    echo "   not well-formed XML"
    export_failed "$command to $name: the database sent is not well-formed"
  fi
  grep -o '<[A-Za-z_][A-Za-z_0-9]*' "$file" | sed 's/^<//' | sort | uniq -c |
    awk '{ printf "%s %s", (NR > 1 ? "," : "   elements:"), $2 " " $1 } END { print "" }'
}

export_road() {
  local employees added own="9 P. Lindqvist"
  echo "== Export: host records for the exports (data/demo/export_records.json)"
  "${HOST[@]}" --load "$DATA/export_records.json" | sed 's/^/   /'

  echo "== Export to a Q710M tester: tester-sim with the plain command set, one name in list 24"
  start_tester Q710M --set plain --orderno Q710M --database "$SIM_FIXTURES/database_q710.xml" --list-item "$own"

  echo "== Export 207 to the Q710M: tavero --click 207"
  run_export 207 Q710M export_q710m_ui.txt
  show_written 207 Q710M

  echo "== Export 208 to the Q710M: tavero --click 208"
  run_export 208 Q710M names_ui.txt
  # What the tester holds beside its own name (list-out is written at each change of the list).
  [ -f "$ROOT/Q710M-list24.txt" ] || printf '%s\n' "$own" >"$ROOT/Q710M-list24.txt"
  added=$(grep -cvxF "$own" "$ROOT/Q710M-list24.txt" || true)
  employees=$(sql_value "SELECT COUNT(*) AS N FROM EMPLOYEE")
  echo "   sent: $added names of $employees employees; list 24 of the tester now:"
  iconv -f WINDOWS-1252 -t UTF-8 "$ROOT/Q710M-list24.txt" | sed 's/^/     /'
  if [ "$added" -ne "$employees" ]; then export_failed "208 to Q710M: $added of $employees names added"; fi
  stop_tester

  echo "== Export to a Q724A tester: tester-sim with the XML command set"
  start_tester Q724A --orderno Q724A --database "$SIM_FIXTURES/database_q724.xml"

  echo "== Export 207 to the Q724A: tavero --click 207"
  run_export 207 Q724A export_q724a_ui.txt
  show_written 207 Q724A

  echo "== Export 209 to the Q724A: tavero --click 209"
  run_export 209 Q724A machines_ui.txt
  show_written 209 Q724A
  if [ -f "$ROOT/sent-209-Q724A.xml" ] && ! grep -q '<MACHINE' "$ROOT/sent-209-Q724A.xml"; then
    export_failed "209 to Q724A: no machine sent"
  fi
  stop_tester

  if ((${#EXPORT_FAILURES[@]})); then
    printf 'demo: %s\n' "${EXPORT_FAILURES[@]}" >&2
    echo "demo: the exports did not complete" >&2
    exit 1
  fi
}

echo "== Host database $DB"
"${HOST[@]}" --employee "1;Rita;Albers" | sed 's/^/   /'
echo "   user 1 with every right"

echo "== Tester: tester-sim serving data/demo/database.xml${PACE:+ at $PACE baud}"
SIM_ARGS=(--parent $$ --link "$ROOT/ttyTester" --database "$DATA/database.xml" --sequences "$DATA/sequences.xml"
  --language "$DATA/language.xml" --write-out "$ROOT/tester-written.xml")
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

echo "== Import: tavero ${CLICKS[*]}"
# Its output goes to a file, so that nothing comes between the progress drawn on the terminal.
set +e
"${HOST[@]}" "${SCRIPT[@]}" "${CLICKS[@]}" >"$ROOT/tavero.txt"
STATUS=$?
set -e

echo "== Dialogs"
grep -v '^line: ' "$ROOT/tavero.txt" | sed 's/^/   /' || true

echo "== Summary"
if ((GUI)); then echo "   (shown in the add-in's window)"; fi
sed -n 's/^line: /   /p' "$ROOT/tavero.txt"

echo "== Counts in the host database"
count() { sql_value "SELECT COUNT(*) AS N FROM $1"; }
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
if ((EXPORT)); then export_road; fi
if ((SERVER)); then stop_server; fi
echo "== Done"
