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
packages=(cmake make g++ qt6-base-dev qt6-base-dev-tools libgl-dev fonts-dejavu-core fonts-liberation)
# What the tests need besides.
test_packages=(libgtest-dev desktop-file-utils appstream libxml2-utils shared-mime-info librsvg2-bin man-db dpkg-dev)

wanted=("${packages[@]}")
[ "$mode" = test ] && wanted+=("${test_packages[@]}")
missing=()
for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

build=${TIERWRIGHT_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${TIERWRIGHT_CMAKE_ARGS:-}
cmake --build "$build" -j "$(nproc)"

if [ "$mode" = run ]; then
    exec "$build/bin/tierwright"
fi
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
