#!/bin/sh
# Runs the accessibility-bus tests in a D-Bus session of their own (the
# accessibility bus is started from it on first use), on a private Xvfb with
# a window manager. Exit status: that of the tests; 77 (skipped) when the
# session bus, the accessibility bus or the client's library is missing.
set -u
if [ $# -lt 2 ]; then
    echo "usage: $0 CLIENT TEST_BINARY [gtest arguments]" >&2
    exit 2
fi
client=$1
shift
here=$(dirname "$0")
if ! command -v dbus-run-session >/dev/null 2>&1; then
    echo "SKIPPED: dbus-run-session is not installed (Debian package dbus-daemon)"
    exit 77
fi
if [ ! -x /usr/libexec/at-spi-bus-launcher ]; then
    echo "SKIPPED: the accessibility bus is not installed (Debian package at-spi2-core)"
    exit 77
fi
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "SKIPPED: pyatspi is not installed (Debian package python3-pyatspi)"
    exit 77
fi
KB_A11Y_CLIENT=$client
export KB_A11Y_CLIENT
exec dbus-run-session -- sh "$here/run_under_xvfb.sh" --window-manager-only "$@"
