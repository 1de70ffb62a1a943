#!/usr/bin/env bash
# A private Firebird 3 server on 127.0.0.1:3050 for the multi-user tests.
#
#   scripts/firebird-server.sh start    make a fresh server root, set SYSDBA's password, start the server
#   scripts/firebird-server.sh stop     end the server that "start" started
#
# The root folder (BREVALO_FB_ROOT, default /tmp/brevalo-firebird) holds the server's own configuration,
# security database, lock files and log, and the folder "program" with its "DB": the program folder as the
# server sees it, the only place where the server opens or creates databases.
# SYSDBA's password is BREVALO_FB_PASSWORD or, when that is unset, a new random one. It is never printed:
# it goes to the security database through standard input and into root/sysdba.password, readable by the
# owner only, where the tests read it. Run as root, the server runs as the user "firebird".
# The system's own Firebird configuration is left alone; when its service holds the port (run as root),
# "start" stops it and "stop" starts it again.
set -euo pipefail

root=${BREVALO_FB_ROOT:-/tmp/brevalo-firebird}
port=3050
server=/usr/sbin/firebird
pidfile="$root/server.pid"
system_service=/etc/init.d/firebird3.0
system_stopped="$root/system-service-stopped"

fail() {
  echo "firebird-server: $*" >&2
  exit 1
}

port_open() {
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null
}

stop_server() {
  [[ -f "$pidfile" ]] || return 0
  local pid
  pid=$(<"$pidfile")
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    for _ in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && kill -9 "$pid"
  fi
  rm -f "$pidfile"
  if [[ -f "$system_stopped" ]]; then
    rm -f "$system_stopped"
    "$system_service" start >/dev/null
  fi
}

message_file() {
  local found
  found=$(ls /usr/lib/*/firebird/3.0/firebird.msg /usr/lib/firebird/3.0/firebird.msg 2>/dev/null | head -n 1 || true)
  [[ -n "$found" ]] || fail "firebird.msg not found; is firebird3.0-server installed (scripts/install-deps.sh)?"
  echo "$found"
}

start_server() {
  [[ -x "$server" ]] || fail "$server not found; install firebird3.0-server (scripts/install-deps.sh)"
  command -v isql-fb >/dev/null || fail "isql-fb not found; install firebird3.0-utils (scripts/install-deps.sh)"
  stop_server
  local stopped_system=0
  if port_open && [[ $(id -u) -eq 0 && -x "$system_service" ]] && "$system_service" status >/dev/null 2>&1; then
    "$system_service" stop >/dev/null
    stopped_system=1
  fi
  port_open && fail "port $port on 127.0.0.1 is already in use by another server"

  rm -rf "$root"
  mkdir -p "$root/lock" "$root/program/DB"
  [[ $stopped_system -eq 1 ]] && : >"$system_stopped"
  chmod 700 "$root"
  cp "$(message_file)" "$root/firebird.msg"
  : >"$root/databases.conf"
  : >"$root/plugins.conf"
  cat >"$root/firebird.conf" <<EOF
RemoteBindAddress = 127.0.0.1
RemoteServicePort = $port
ServerMode = Super
SecurityDatabase = $root/security3.fdb
DatabaseAccess = Restrict $root/program
UdfAccess = None
EOF

  local password=${BREVALO_FB_PASSWORD:-}
  if [[ -z "$password" ]]; then
    password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
  fi
  (umask 077 && printf '%s\n' "$password" >"$root/sysdba.password")

  # A security database of its own, holding only SYSDBA, made through the embedded engine.
  local quoted=${password//\'/\'\'}
  printf "create database '%s';\ncreate user SYSDBA password '%s' using plugin Srp;\ncommit;\n" \
      "$root/security3.fdb" "$quoted" |
    FIREBIRD="$root" FIREBIRD_LOCK="$root/lock" isql-fb -q -user SYSDBA >"$root/setup.log" 2>&1 ||
    { cat "$root/setup.log" >&2; fail "cannot create the security database"; }

  local run_as=()
  if [[ $(id -u) -eq 0 ]]; then
    chown -R firebird:firebird "$root/lock" "$root/program" "$root/security3.fdb"
    chmod 711 "$root"
    run_as=(setpriv --reuid=firebird --regid=firebird --init-groups)
  fi
  FIREBIRD="$root" FIREBIRD_LOCK="$root/lock" setsid "${run_as[@]}" "$server" </dev/null >"$root/server.log" 2>&1 &
  echo $! >"$pidfile"

  for _ in $(seq 100); do
    port_open && { echo "Firebird test server runs on 127.0.0.1:$port (root $root)."; return 0; }
    kill -0 "$(<"$pidfile")" 2>/dev/null || break
    sleep 0.1
  done
  cat "$root/server.log" >&2 || true
  stop_server
  fail "the server did not start"
}

case "${1:-}" in
  start) start_server ;;
  stop) stop_server ;;
  *) echo "usage: $0 start|stop" >&2; exit 2 ;;
esac
