#!/usr/bin/env bash
# Sets up a fresh Debian 12 (or Ubuntu) machine for Tierwright, builds it, and then
#   ./dev.sh run    starts the program
#   ./dev.sh test   runs the whole test suite
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-}
case "$mode" in
run | test) ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac

# What the build and the program need.
packages=(cmake make g++ qt6-base-dev qt6-base-dev-tools libgl-dev cups-client fonts-dejavu-core fonts-liberation)
# What the tests need besides.
test_packages=(libgtest-dev desktop-file-utils appstream libxml2-utils shared-mime-info librsvg2-bin man-db dpkg-dev
    lintian cups printer-driver-cups-pdf poppler-utils locales xvfb xauth dbus-daemon at-spi2-core
    orca openbox python3-pyatspi dbus-x11 xdotool)

. tools/install-missing.sh
install_missing "${packages[@]}"
[ "$mode" = test ] && install_missing "${test_packages[@]}"

build=${TIERWRIGHT_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${TIERWRIGHT_CMAKE_ARGS:-}
cmake --build "$build" -j "$(nproc)"

if [ "$mode" = run ]; then
    exec "$build/bin/tierwright"
fi
# The printing tests print on real queues: a PDF printer as the default, whose pages land in
# $HOME/PDF, and a second one, PDF-rejects, that refuses every job. Set up here when we may (as
# root); elsewhere those tests skip and say why, unless TIERWRIGHT_REQUIRE_PRINTER is set (as in
# CI), where a missing printer stops the run.
setup_test_printer() {
    command -v lpstat >/dev/null && command -v lpadmin >/dev/null || return 1
    if ! lpstat -r 2>/dev/null | grep -q "scheduler is running"; then
        (/usr/sbin/cupsd -f >/dev/null 2>&1 &)
        for _ in $(seq 1 50); do
            lpstat -r 2>/dev/null | grep -q "scheduler is running" && break
            sleep 0.2
        done
    fi
    lpstat -r 2>/dev/null | grep -q "scheduler is running" || return 1
    lpstat -p PDF >/dev/null 2>&1 || lpadmin -p PDF -v cups-pdf:/ -E -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd || return 1
    lpadmin -d PDF || return 1
    # Without it the text of the printed page cannot be read back.
    lpadmin -p PDF -o pdftops-renderer-default=pdftocairo || return 1
    lpstat -p PDF-rejects >/dev/null 2>&1 || lpadmin -p PDF-rejects -v cups-pdf:/ -E -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd || return 1
    cupsreject -r "refuses every job, for the printing tests" PDF-rejects
}
# The number tests run in a German locale too, and the paper tests in a German and a United States
# one (A4 and Letter); generated here when we may (as root), elsewhere they skip and say why (in
# CI they fail).
setup_test_locale() {
    local wanted=() name
    for name in de_DE en_US; do
        locale -a 2>/dev/null | grep -qi "^$name\.utf-\?8\$" || wanted+=("$name")
    done
    [ "${#wanted[@]}" -eq 0 ] && return 0
    [ -f /etc/locale.gen ] || return 1
    for name in "${wanted[@]}"; do
        sed -i "s/^# *$name.UTF-8 UTF-8/$name.UTF-8 UTF-8/" /etc/locale.gen
        grep -q "^$name.UTF-8 UTF-8" /etc/locale.gen || echo "$name.UTF-8 UTF-8" >>/etc/locale.gen
    done
    locale-gen >/dev/null
}
if [ "$(id -u)" -eq 0 ]; then
    setup_test_locale || echo "dev.sh: the German and United States locales could not be generated; their tests will skip (in CI they fail)" >&2
fi
if [ "$(id -u)" -eq 0 ] && setup_test_printer; then
    lpstat -r -d
elif [ -n "${TIERWRIGHT_REQUIRE_PRINTER:-}" ]; then
    echo "dev.sh: no print queue could be set up, and the printing tests must print" >&2
    exit 1
else
    echo "dev.sh: no print queue could be set up; the printing tests will skip" >&2
fi

QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
