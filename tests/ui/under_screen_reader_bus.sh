#!/bin/sh
# Runs a program as a screen reader sees it: in a D-Bus session of its own, on an X display of its
# own, with the accessibility bus launched on that display before the program starts.
case "$1" in
--in-session)
    shift
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --on-display "$@"
    ;;
--on-display)
    shift
    launcher=/usr/libexec/at-spi-bus-launcher
    [ -x "$launcher" ] || launcher=/usr/lib/at-spi2-core/at-spi-bus-launcher
    "$launcher" --launch-immediately &
    bus=$!
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
    status=$?
    kill "$bus" 2>/dev/null
    wait "$bus" 2>/dev/null
    exit $status
    ;;
*)
    exec dbus-run-session -- "$0" --in-session "$@"
    ;;
esac
