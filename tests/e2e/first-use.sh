#!/usr/bin/env bash
# End-to-end: the real program under Xvfb, driven by keys through the X server (xdotool):
# log in, leave the opening dialog, create a bookkeeping with the keyboard, close it with Ctrl+C
# and open it again with Ctrl+O; a second instance that opens the same bookkeeping is refused and
# stays usable. Runs inside xvfb-run (see CMakeLists.txt); the program runs in a
# copy of the built program folder.
# Usage: first-use.sh <built program folder>
set -euo pipefail

source_folder=$1
work=$(mktemp -d)
program_pid=   # the instance the keys go to
started=()
finish() {
    for pid in "${started[@]}"; do
        if kill -0 "$pid" 2>/dev/null; then
            kill "$pid"
            for _ in $(seq 1 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
            kill -9 "$pid" 2>/dev/null || true
        fi
    done
    rm -rf "$work"
}
trap finish EXIT

fail() {
    echo "FAILED: $*" >&2
    echo "windows on screen:" >&2
    for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        echo "  $(xdotool getwindowname "$id")" >&2
    done
    exit 1
}

# Waits until a visible window whose title matches appears, gives it the keyboard, and prints its id.
await_window() {
    local title=$1 id
    for _ in $(seq 1 300); do
        id=$(xdotool search --all --onlyvisible --pid "$program_pid" --name "$title" 2>/dev/null | tail -1 || true)
        if [[ -n "$id" ]]; then
            timeout 5 xdotool windowfocus --sync "$id" 2>/dev/null || xdotool windowfocus "$id"
            sleep 0.3
            echo "$id"
            return 0
        fi
        kill -0 "$program_pid" 2>/dev/null || fail "the program ended while waiting for \"$title\""
        sleep 0.1
    done
    fail "no window \"$title\""
}

await_gone() {
    local title=$1
    for _ in $(seq 1 300); do
        xdotool search --all --onlyvisible --pid "$program_pid" --name "$title" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "window \"$title\" still open"
}

# "Beenden", the last entry of the menu "Buchhaltung"; the program must end by itself.
quit_program() {
    key alt+b Up Return
    for _ in $(seq 1 50); do
        kill -0 "$program_pid" 2>/dev/null || return 0
        sleep 0.1
    done
    fail "$1 did not end on \"Beenden\""
}

type_text() { xdotool type --delay 20 -- "$1"; }
key() { xdotool key --delay 60 "$@"; }

start_program() {
    QT_QPA_PLATFORM=xcb ./brevalo >> "$work/program.log" 2>&1 &
    program_pid=$!
    started+=("$program_pid")
}

# The login: user, Enter moves on to the password, Enter there logs in.
log_in() {
    await_window '^Anmeldung$' >/dev/null
    type_text SYSDBA
    key Return
    type_text masterkey
    key Return
    await_gone '^Anmeldung$'
}

cp -r "$source_folder"/. "$work"/
cd "$work"
start_program
log_in

# The program offers to open a bookkeeping at once; there is none yet.
await_window '^Buchhaltung öffnen$' >/dev/null
key Escape
await_gone '^Buchhaltung öffnen$'

# "Buchhaltung" > "Neue Buchhaltung" by Alt+B; the name prompt is confirmed by Enter.
await_window '^Brevalo 2015' >/dev/null
key alt+b Return
await_window '^Name der neuen Buchhaltung$' >/dev/null
type_text Muster
key Return
# The new bookkeeping's details, field after field with Enter; Enter in the last field saves.
await_window '^Neue Buchhaltung$' >/dev/null
type_text "Muster AG"; key Return
type_text "Buchhaltung 2026"; key Return
type_text "Bahnhofstrasse 1"; key Return
type_text "8001"; key Return
type_text "Bern"; key Return
key Return Return                                 # no VAT number, no reference number
type_text "01.01.2026"; key Return
type_text "31.12.2026"; key Return
type_text "CHF"; key Return
key Return                                        # no foreign currencies (the second currency stays off)
key Return Return                                 # the two VAT groups keep their defaults
key Down Return                                   # the first chart of accounts
# Enter moves on until the last field saves.
for _ in $(seq 1 25); do
    xdotool search --all --onlyvisible --pid "$program_pid" --name '^Neue Buchhaltung$' >/dev/null 2>&1 || break
    key Return
    sleep 0.2
done
await_gone '^Neue Buchhaltung$'
# The set-up ends in the chart-of-accounts editor; closing it shows the journal.
await_window '^Kontenplan ' >/dev/null
key Escape
await_gone '^Kontenplan '
await_window 'Muster\.fdb$' >/dev/null

# Ctrl+C closes the bookkeeping; Ctrl+O opens it again through Qt's file dialog.
key ctrl+c
await_gone 'Muster\.fdb$'
key ctrl+o
await_window '^Buchhaltung öffnen$' >/dev/null
type_text "Muster.fdb"
key Return
await_gone '^Buchhaltung öffnen$'
await_window " - $work/DB/Muster\.fdb\$" >/dev/null
# Ctrl+P ("Kontenplan") shows the chart editor of the open bookkeeping.
key ctrl+p
await_window '^Kontenplan ' >/dev/null
key Escape
await_gone '^Kontenplan '

first=$program_pid

# A second instance cannot open the bookkeeping the first one holds: it says so (a message box
# titled "Brevalo"), then shows no bookkeeping and opens the file dialog again on Ctrl+O.
start_program
log_in
await_window '^Buchhaltung öffnen$' >/dev/null
type_text "Muster.fdb"
key Return
await_window '^Brevalo$' >/dev/null
key Return
await_gone '^Brevalo$'
await_window '^Brevalo 2015 Version 1\.5$' >/dev/null
key ctrl+o
await_window '^Buchhaltung öffnen$' >/dev/null
key Escape
await_gone '^Buchhaltung öffnen$'
await_window '^Brevalo 2015 Version 1\.5$' >/dev/null
quit_program "the second instance"

# "Beenden", the last entry of the menu "Buchhaltung": the program ends by itself.
program_pid=$first
await_window " - $work/DB/Muster\.fdb\$" >/dev/null
quit_program "the program"
wait "$program_pid" || fail "the program ended with an error: $(cat "$work/program.log")"
program_pid=
echo "first use: logged in, created, closed, reopened, refused a second instance and ended by keyboard"
