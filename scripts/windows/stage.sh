#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows stage of the test command: cross-builds trseq-setup.exe and the
# test suites, runs the suites under Wine, makes the NSIS installer, installs
# it silently, runs the end-to-end read and write from the installed copy
# through COM7 to trseq-sim on a Linux pseudo-terminal and one round of the
# benchmark the same way, starts the installed tool under Xvfb, takes a
# screenshot, and uninstalls. Between the suites and the installer,
# trseq-cli.exe reads and writes over the network through Debian's ser2net
# on the Linux side.
#
# Exit status: 0 passed, 77 skipped (the reason is the last line of stdout),
# anything else failed.
#
# It also unpacks the portable ZIP into a new folder and reads the simulated
# sequencer through COM7 with the console tool from there.
#
# Time: a few minutes with the cross Qt in its cache, a minute more where it
# is restored from the shared archive; about 40 minutes more on a new machine
# without either, where Qt is built from source first (see cross-qt.sh). Everything goes into WINDOWS_BUILD_DIR (build-windows/), the
# Wine prefix included; the user's own ~/.wine is never touched.
# TRSEQ_WINQT_BUILD=0 skips the stage instead of building a missing cross Qt.
set -euo pipefail
cd "$(dirname "$0")/../.."
repo=$PWD

skip() {
    echo "Windows stage skipped: $*"
    exit 77
}
step() { echo "== windows: $*"; }

step "packages"
packages=(g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools wine64 nsis cmake
    ninja-build xvfb xauth xdotool imagemagick dpkg-dev xz-utils ser2net)
scripts/apt-install.sh "${packages[@]}" || skip "cannot install ${packages[*]}"
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || true)
[ -n "$wine" ] && [ -x "$wine" ] || skip "no wine64 after installing it"
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver)

step "cross Qt"
started=$(date +%s)
set +e
qt_out=$(scripts/windows/cross-qt.sh)
qt_status=$?
set -e
[ $qt_status -eq 77 ] && skip "$(tail -n 1 <<<"$qt_out")"
# Qt's own build failing (disk, memory, a changed source package) is not a
# fault of this program, so the stage does not fail for it.
[ $qt_status -eq 0 ] || skip "building the cross Qt failed (status $qt_status; its log is above)"
qt=$(tail -n 1 <<<"$qt_out")
echo "cross Qt: $qt ($(( $(date +%s) - started )) s)"

wbuild=${WINDOWS_BUILD_DIR:-$repo/build-windows}
mkdir -p "$wbuild"
wbuild=$(cd "$wbuild" && pwd)

step "Linux simulator"
lbuild=${BUILD_DIR:-build}
scripts/configure.sh default "$lbuild" ${BUILD_TYPE:+-DCMAKE_BUILD_TYPE=$BUILD_TYPE} >/dev/null
nice -n 10 cmake --build "$lbuild" --parallel 2 --target trseq-sim >/dev/null
sim=$(cd "$lbuild" && pwd)/sim/trseq-sim

step "cross build"
TRSEQ_WINQT=$qt scripts/configure.sh windows "$wbuild" >/dev/null
nice -n 10 cmake --build "$wbuild" --parallel 2

# Wine's view of a Linux path.
winpath() { echo "Z:${1//\//\\}"; }

export WINEPREFIX=$wbuild/wineprefix
export WINEDEBUG=-all
# No prompts for the .NET and HTML runtimes a new prefix would offer.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEQT_FORCE_STDERR_LOGGING=1
unset DISPLAY
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    WINEPREFIX=$WINEPREFIX "$wineserver" -k 2>/dev/null || true
}
trap cleanup EXIT

step "Wine prefix"
if [ ! -f "$WINEPREFIX/.trseq-ready" ]; then
    rm -rf "$WINEPREFIX"
    "$wine" wineboot -i >/dev/null 2>&1 || skip "wineboot cannot create a Wine prefix"
    "$wineserver" -w
    touch "$WINEPREFIX/.trseq-ready"
fi
# Wine's windows on a bare X server wait two seconds for a window manager
# each time one is hidden; in Wine's own desktop window they do not, so the
# suites and the timings run there.
virtual_desktop() {
    if [ "$1" = on ]; then
        "$wine" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
        "$wine" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f \
            >/dev/null 2>&1
    else
        "$wine" reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f >/dev/null 2>&1 || true
    fi
    "$wineserver" -w
}

step "suites under Wine"
# On the Windows platform plugin, with the fonts and the style a Windows user
# gets (Qt's offscreen plugin on Windows finds no fonts at all).
mingw_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
pthread_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
build_path="$(winpath "$qt/bin");$(winpath "$mingw_runtime");$(winpath "$pthread_runtime")"
virtual_desktop on
WINEPATH=$build_path xvfb-run -a -s "-screen 0 1024x768x24" \
    ctest --test-dir "$wbuild" --output-on-failure --timeout 300
virtual_desktop off

step "network ports: trseq-cli.exe through ser2net"
# trseq-sim on a pseudo-terminal behind Debian's ser2net in the foreground,
# with a configuration of its own on 127.0.0.1 as tests/support/Ser2Net.h
# makes it: an RFC 2217 and a raw port in front of the simulator, both set
# to 9600 baud, and a raw port in front of a device that does not exist.
ser2net=$(PATH=$PATH:/usr/sbin command -v ser2net) || { echo "no ser2net after installing it" >&2; exit 1; }
network_dir=$(mktemp -d "$wbuild/network.XXXXXX")
# Nothing started here sees the user's own home.
home=$network_dir/home
own_home=(HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data"
    XDG_CACHE_HOME="$home/cache" XDG_STATE_HOME="$home/state")
mkdir -p "$home"
taken_ports=()
# A port nobody listens at or connects from now, below the range Linux
# hands out to outgoing connections.
free_port() {
    local port hex
    while :; do
        port=$((20000 + RANDOM % 12000))
        printf -v hex '%04X' "$port"
        [[ " ${taken_ports[*]} " == *" $port "* ]] && continue
        grep -q ":$hex " /proc/net/tcp /proc/net/tcp6 2>/dev/null && continue
        echo "$port"
        return
    done
}
rfc2217_port=$(free_port) && taken_ports+=("$rfc2217_port")
raw_port=$(free_port) && taken_ports+=("$raw_port")
missing_port=$(free_port) && taken_ports+=("$missing_port")
unused_port=$(free_port)
env "${own_home[@]}" "$sim" --link "$network_dir/ttySEQ" --image 0B0102030405060708090A0801290613 >/dev/null &
pids+=($!)
for _ in $(seq 50); do [ -L "$network_dir/ttySEQ" ] && break; sleep 0.1; done
[ -L "$network_dir/ttySEQ" ] || { echo "trseq-sim did not link its device" >&2; exit 1; }
cat >"$network_dir/ser2net.yaml" <<EOF
connection: &c$rfc2217_port
    accepter: telnet(rfc2217),tcp,127.0.0.1,$rfc2217_port
    connector: serialdev,$network_dir/ttySEQ,9600n81,local
connection: &c$raw_port
    accepter: tcp,127.0.0.1,$raw_port
    connector: serialdev,$network_dir/ttySEQ,9600n81,local
connection: &c$missing_port
    accepter: tcp,127.0.0.1,$missing_port
    connector: serialdev,$network_dir/none,9600n81,local
EOF
env "${own_home[@]}" "$ser2net" -n -c "$network_dir/ser2net.yaml" >"$network_dir/ser2net.log" 2>&1 &
pids+=($!)
listening() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
for _ in $(seq 100); do listening "$missing_port" && break; sleep 0.1; done
listening "$missing_port" ||
    { cat "$network_dir/ser2net.log" >&2; echo "ser2net did not start listening" >&2; exit 1; }
env "${own_home[@]}" WINEPATH="$build_path" TRSEQ_WINNET_RFC2217="rfc2217://127.0.0.1:$rfc2217_port" \
    TRSEQ_WINNET_TCP="tcp://127.0.0.1:$raw_port" TRSEQ_WINNET_MISSING="tcp://127.0.0.1:$missing_port" \
    TRSEQ_WINNET_UNUSED="tcp://127.0.0.1:$unused_port" \
    timeout 300 "$wine" "$wbuild/tests/windows/tst_winnetwork.exe" -o -,txt
for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
pids=()
rm -rf "$network_dir"

step "installer and portable ZIP"
(cd "$wbuild" && cpack -G "NSIS;ZIP" >/dev/null)
installer=$(ls -t "$wbuild"/trseq-setup-*-win64.exe | head -n 1)
echo "made $(basename "$installer") ($(du -h "$installer" | cut -f1))"
portable_zip=$(ls -t "$wbuild"/trseq-setup-*-win64-portable.zip | head -n 1)
echo "made $(basename "$portable_zip") ($(du -h "$portable_zip" | cut -f1))"
"$wine" "$installer" /S
"$wineserver" -w
install_dir="$WINEPREFIX/drive_c/Program Files/T-R Sequencer Setup"
start_menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/T-R Sequencer Setup"
for f in "$install_dir/bin/trseq-setup.exe" "$install_dir/bin/Qt6Widgets.dll" \
    "$install_dir/bin/platforms/qwindows.dll" "$install_dir/bin/libstdc++-6.dll" \
    "$install_dir/Uninstall.exe" "$start_menu/T-R Sequencer Setup.lnk"; do
    [ -f "$f" ] || { echo "the installer did not install $f" >&2; exit 1; }
done
echo "installed into C:\\Program Files\\T-R Sequencer Setup"
# A desktop program without a console of its own still answers --version
# where it was started from.
version=$("$wine" "$install_dir/bin/trseq-setup.exe" --version 2>/dev/null | tr -d '\r')
version_expected="trseq-setup $(sed -n 's/^project(trseq-setup VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
[ "$version" = "$version_expected" ] ||
    { echo "trseq-setup.exe --version said '$version', not '$version_expected'" >&2; exit 1; }
echo "installed tool answers --version: $version"

step "installed tool under Xvfb: COM7 end-to-end, start, screenshot"
trace=$wbuild/sim-trace.txt
rm -f "$WINEPREFIX/dosdevices/com7"
"$sim" --trace --image 0B0102030405060708090A0801290613 --firmware 42 \
    --link "$WINEPREFIX/dosdevices/com7" >"$trace" &
pids+=($!)
for _ in $(seq 50); do [ -L "$WINEPREFIX/dosdevices/com7" ] && break; sleep 0.1; done
[ -L "$WINEPREFIX/dosdevices/com7" ] || { echo "trseq-sim did not link com7" >&2; exit 1; }
# A link made after Wine started is opened but not listed: declaring the port
# under HKLM\Software\Wine\Ports makes Windows list COM7 (the completions).
declare_com7() {
    "$wine" reg add 'HKLM\Software\Wine\Ports' /v COM7 /d "$(readlink -f "$WINEPREFIX/dosdevices/com7")" /f >/dev/null 2>&1
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w
}
declare_com7
# The suite and the benchmark run from the installed folder, so they use the
# installed DLLs and platform plugin; only they and Qt Test come from the build.
test_files=("$wbuild/tests/windows/tst_winserial.exe" "$wbuild/bench/trseq-bench.exe"
    "$qt/bin/Qt6Test.dll")
cp "${test_files[@]}" "$install_dir/bin/"
export TRSEQ_WINCOM_PORT=7 TRSEQ_WINCOM_TRACE
TRSEQ_WINCOM_TRACE=$(winpath "$trace")
export WBUILD=$wbuild INSTALL_DIR=$install_dir WINE=$wine
virtual_desktop on
xvfb-run -a -s "-screen 0 1024x768x24" bash -euo pipefail -c '
    "$WINE" "$INSTALL_DIR/bin/tst_winserial.exe" -o -,txt
    "$WINE" "$INSTALL_DIR/bin/trseq-bench.exe" --runs 1 --port 7
'
# The installed tool is looked for by its window title, which only a window
# of its own on the X server has.
virtual_desktop off
xvfb-run -a -s "-screen 0 1024x768x24" bash -euo pipefail -c '
    "$WINE" "$INSTALL_DIR/bin/trseq-setup.exe" & app=$!
    for _ in $(seq 150); do
        xdotool search --onlyvisible --name "Sequencer Setup Tool" >/dev/null 2>&1 && break
        sleep 0.2
    done
    xdotool search --onlyvisible --name "Sequencer Setup Tool" >/dev/null ||
        { echo "the installed tool showed no window" >&2; exit 1; }
    sleep 3
    kill -0 "$app" || { echo "the installed tool did not stay up" >&2; exit 1; }
    import -window root "$WBUILD/trseq-setup-wine.png"
    echo "installed tool is up; screenshot in $WBUILD/trseq-setup-wine.png"
'
for f in "${test_files[@]}"; do rm -f "$install_dir/bin/$(basename "$f")"; done

step "portable ZIP: unpacked into a new folder, read through COM7"
portable_root=$(mktemp -d "$wbuild/portable.XXXXXX")
(cd "$portable_root" && cmake -E tar xf "$portable_zip")
portable_dir=$portable_root/$(basename "$portable_zip" .zip)
for f in "$portable_dir/bin/trseq-setup.exe" "$portable_dir/bin/trseq-cli.exe" \
    "$portable_dir/bin/platforms/qwindows.dll" "$portable_dir/LICENSE.txt"; do
    [ -f "$f" ] || { echo "the portable ZIP lacks ${f#"$portable_root"/}" >&2; exit 1; }
done
# A simulator of its own with settings of its own, so the read shows they
# came through whatever the earlier steps wrote.
for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
pids=()
portable_image=0C0203040506070809050A2000150213
"$sim" --image "$portable_image" --firmware 43 --link "$WINEPREFIX/dosdevices/com7" \
    --replace-link >/dev/null &
pids+=($!)
for _ in $(seq 50); do [ -L "$WINEPREFIX/dosdevices/com7" ] && break; sleep 0.1; done
declare_com7
portable_read=$portable_root/read.trseq
"$wine" "$portable_dir/bin/trseq-cli.exe" read --port 7 -o "$(winpath "$portable_read")" </dev/null
grep -q "^image = $portable_image" "$portable_read" ||
    { echo "the portable trseq-cli did not read the simulator's settings" >&2; exit 1; }
version=$("$wine" "$portable_dir/bin/trseq-setup.exe" --version 2>/dev/null | tr -d '\r')
[ "$version" = "$version_expected" ] ||
    { echo "the portable trseq-setup.exe --version said '$version'" >&2; exit 1; }
echo "the portable copy in ${portable_dir#"$wbuild"/} read the simulated sequencer through COM7"
rm -rf "$portable_root"
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w

step "uninstaller"
"$wine" "$install_dir/Uninstall.exe" /S
"$wineserver" -w
# The uninstaller copies itself away and finishes in the background.
for _ in $(seq 50); do [ -f "$install_dir/bin/trseq-setup.exe" ] || break; sleep 0.2; done
[ ! -f "$install_dir/bin/trseq-setup.exe" ] || { echo "the uninstaller left the program" >&2; exit 1; }
echo "uninstalled"
echo "Windows stage passed in $(( $(date +%s) - started )) s"
