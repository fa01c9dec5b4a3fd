#!/bin/sh
# Runs the X11 test binary on a private Xvfb display, first with openbox as
# the window manager, then on a fresh display with no window manager.
# Exit status: that of the tests; 77 (skipped) when Xvfb or openbox is not
# installed.
set -u

# --window-manager-only: skip the run without a window manager (for tests
# of the program's own windows, which a player always sees managed).
wm_only=0
if [ "${1:-}" = "--window-manager-only" ]; then
    wm_only=1
    shift
fi
if [ $# -lt 1 ]; then
    echo "usage: $0 [--window-manager-only] TEST_BINARY [gtest arguments]" >&2
    exit 2
fi
binary=$1
shift

for program in Xvfb openbox; do
    if ! command -v "$program" >/dev/null 2>&1; then
        echo "SKIPPED: $program is not installed (Debian packages: xvfb, openbox)"
        exit 77
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/kestrelbox-x11.XXXXXX") || exit 1
xvfb_pid=
wm_pid=

stop_servers() {
    if [ -n "$wm_pid" ]; then
        kill "$wm_pid" 2>/dev/null
        wait "$wm_pid" 2>/dev/null
        wm_pid=
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
        xvfb_pid=
    fi
}
cleanup() {
    stop_servers
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Waits up to ten seconds for a file to be there and not empty.
wait_for_file() {
    tries=0
    while [ ! -s "$1" ]; do
        tries=$((tries + 1))
        [ $tries -gt 100 ] && return 1
        sleep 0.1
    done
    return 0
}

# Starts Xvfb on a display number it picks itself (-displayfd writes the
# number once the server accepts connections) and sets DISPLAY. -noreset
# keeps the server from resetting whenever its last client leaves.
start_xvfb() {
    rm -f "$work/display"
    Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1024x768x24 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    if ! wait_for_file "$work/display"; then
        echo "Xvfb did not start:" >&2
        cat "$work/xvfb.log" >&2
        return 1
    fi
    DISPLAY=:$(tr -d '[:space:]' <"$work/display")
    export DISPLAY
}

# Starts openbox with a configuration of its own and waits until it has
# finished starting (it runs the --startup command then).
start_openbox() {
    rm -f "$work/openbox-up"
    XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_DATA_HOME=$work/data \
        openbox --sm-disable --startup "touch '$work/openbox-up'" 2>"$work/openbox.log" &
    wm_pid=$!
    tries=0
    while [ ! -e "$work/openbox-up" ]; do
        tries=$((tries + 1))
        if [ $tries -gt 100 ] || ! kill -0 "$wm_pid" 2>/dev/null; then
            echo "openbox did not start:" >&2
            cat "$work/openbox.log" >&2
            return 1
        fi
        sleep 0.1
    done
}

status=0

echo "== with a window manager (openbox)"
if start_xvfb && start_openbox; then
    KB_EXPECT_WINDOW_MANAGER=1 "$binary" "$@" || status=1
else
    status=1
fi
stop_servers

if [ $wm_only -eq 0 ]; then
    echo "== without a window manager"
    if start_xvfb; then
        KB_EXPECT_WINDOW_MANAGER=0 "$binary" "$@" || status=1
    else
        status=1
    fi
    stop_servers
fi

exit $status
