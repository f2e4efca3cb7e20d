#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Gets Qt (qtbase + Qt Serial Port) built for 64-bit Windows with mingw-w64 and
# prints its install prefix as the last line of stdout.
#
# The result lives in a cache outside the work tree (TRSEQ_WINQT_CACHE, by
# default /var/cache/trseq-winqt), keyed by a hash of everything that decides
# the build: the Qt version, the configure line, the toolchain file and the
# serial port source. A key is complete only when its link <key> points at the
# prefix <key>.d; the link is made last, so a build that was cut off is never
# taken for a hit. A cut-off build resumes where it stopped once qtbase has
# been configured (build.ninja exists in <key>.work); before that it starts
# again.
#
# From source this takes about 35-40 minutes on two cores. Building runs under
# nice; set TRSEQ_WINQT_JOBS (default 2) for a different parallelism, and
# TRSEQ_WINQT_BUILD=0 to take only a cached Qt and never build one.
#
# Before building, a key missing from the cache is restored from a packed
# copy beside the checkout (TRSEQ_WINQT_SHARED, by default ../shared/cache):
# trseq-winqt-<key>.tar.xz, taken only when SHA256SUMS there lists it and its
# checksum matches. It unpacks to <key>.d/, the prefix as this cache keeps it;
# the text files that name the folder it was built in are rewritten to name
# this one. That takes a minute instead of 35.
#   cross-qt.sh --export DIR   packs this key's complete cache entry into
#                              DIR/trseq-winqt-<key>.tar.xz and its line in
#                              DIR/SHA256SUMS, the form a restore takes.
# Exits 77 with the reason as the last line when the sources cannot be had,
# which is the machine's problem rather than a failed build.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)

qtbase_configure=(-xplatform win32-g++ -release -shared -no-opengl -no-feature-vulkan
    -no-feature-direct2d1_1 -no-dbus -no-icu -no-feature-network -no-feature-sql
    -no-feature-printsupport -no-feature-concurrent -no-feature-xml -no-feature-tabletevent
    -qt-zlib -qt-pcre -qt-freetype -qt-harfbuzz -qt-libpng -no-libjpeg
    -nomake tests -nomake examples)
# Not served by every archive; the shared copy is checked against its hash.
serialport_tarball=${TRSEQ_QTSERIALPORT_TARBALL:-$repo/../shared/third_party/qtserialport-everywhere-src-6.4.2.tar.xz}
serialport_sha256=682626d3ae07074df0f707dab880f1eab1c133a04d5bed688a3ec63af305ae89
# Raise when the way the pieces are put together changes.
recipe_revision=1

export_dir=""
case ${1:-} in
--export)
    [ $# -eq 2 ] && [ -n "$2" ] || { echo "usage: cross-qt.sh [--export DIR]" >&2; exit 2; }
    export_dir=$2
    ;;
"") ;;
*)
    echo "usage: cross-qt.sh [--export DIR]" >&2
    exit 2
    ;;
esac

jobs=${TRSEQ_WINQT_JOBS:-2}
log() { echo "cross-qt: $*" >&2; }
cannot() {
    log "$*"
    echo "$*"
    exit 77
}

"$repo/scripts/apt-install.sh" g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools \
    dpkg-dev cmake ninja-build xz-utils wine64 >&2

host_qt_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)
upstream_qt_version=${host_qt_version%%+*}
toolchain="$repo/cmake/mingw-w64-x86_64.cmake"

cache_root=${TRSEQ_WINQT_CACHE:-/var/cache/trseq-winqt}
if ! mkdir -p "$cache_root" 2>/dev/null || [ ! -w "$cache_root" ]; then
    cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/trseq-winqt
    mkdir -p "$cache_root"
fi

# Every byte of the toolchain file counts, comments included: it carries no
# license line, so that the shared archive's key stays what it is.
key=$( {
    echo "recipe $recipe_revision"
    echo "qt $host_qt_version"
    echo "configure ${qtbase_configure[*]}"
    echo "serialport $serialport_sha256"
    cat "$toolchain"
} | sha256sum | cut -c1-16)
link="$cache_root/$key"
prefix="$cache_root/$key.d"
work="$cache_root/$key.work"

is_complete() { [ -L "$link" ] && [ -f "$link/.trseq-complete" ]; }

shared_dir=${TRSEQ_WINQT_SHARED:-$repo/../shared/cache}
archive_name="trseq-winqt-$key.tar.xz"

export_entry() {
    is_complete || { log "no complete cross Qt for key $key in $cache_root to export"; exit 1; }
    mkdir -p "$export_dir"
    local tmp="$export_dir/.$archive_name.tmp" sums="$export_dir/SHA256SUMS"
    log "packing $prefix into $export_dir/$archive_name"
    tar -C "$cache_root" --sort=name --owner=0 --group=0 --numeric-owner -cf - "$key.d" |
        xz -T2 -9 >"$tmp"
    mv -f "$tmp" "$export_dir/$archive_name"
    local line
    line=$(cd "$export_dir" && sha256sum "$archive_name")
    { grep -v -F "  $archive_name" "$sums" 2>/dev/null || true; echo "$line"; } >"$sums.tmp"
    mv -f "$sums.tmp" "$sums"
    log "exported: $line"
}

# True when the shared folder lists this key's archive and its checksum matches.
shared_archive_sound() {
    [ -f "$shared_dir/$archive_name" ] && [ -f "$shared_dir/SHA256SUMS" ] || return 1
    local line
    line=$(grep -F "  $archive_name" "$shared_dir/SHA256SUMS" | head -n 1)
    [ -n "$line" ] || { log "$shared_dir/SHA256SUMS does not list $archive_name"; return 1; }
    (cd "$shared_dir" && sha256sum -c --quiet - <<<"$line" >&2) ||
        { log "$shared_dir/$archive_name does not match its checksum; not used"; return 1; }
}

# Unpacks the shared archive beside the cache and moves it in whole; the link
# that marks the key complete is made last, as after a build.
restore_from_shared() {
    shared_archive_sound || return 1
    local started_restore=$SECONDS unpacked
    unpacked=$(mktemp -d "$cache_root/$key.restore.XXXXXX")
    log "restoring key $key from $shared_dir/$archive_name"
    if ! tar -xJf "$shared_dir/$archive_name" -C "$unpacked" ||
        [ "$(ls -A "$unpacked")" != "$key.d" ] || [ ! -f "$unpacked/$key.d/.trseq-complete" ]; then
        log "$archive_name does not unpack to $key.d/ with its .trseq-complete marker; not used"
        rm -rf "$unpacked"
        return 1
    fi
    # The folder it was built in, as its own pkg-config file names it.
    local built_in
    built_in=$(sed -n 's/^prefix=//p' "$unpacked/$key.d/lib/pkgconfig/Qt6Core.pc" 2>/dev/null | head -n 1)
    if [ -n "$built_in" ] && [ "$built_in" != "$prefix" ]; then
        local renamed=0 f
        while IFS= read -r -d '' f; do
            OLD=$built_in NEW=$prefix perl -pi -e 's/\Q$ENV{OLD}\E/$ENV{NEW}/g' "$f"
            renamed=$((renamed + 1))
        done < <(grep -rlIZ -F -- "$built_in" "$unpacked/$key.d" || true)
        log "$renamed files named $built_in; they now name $prefix"
    fi
    rm -rf "$prefix" "$work"
    mv -T "$unpacked/$key.d" "$prefix"
    rmdir "$unpacked"
    ln -sfn "$key.d" "$link.new"
    mv -T "$link.new" "$link"
    log "restored in $((SECONDS - started_restore)) s: $link"
}

if [ -n "$export_dir" ]; then
    export_entry
    exit 0
fi

if is_complete; then
    log "cache hit: $link"
    readlink -f "$link"
    exit 0
fi

# One restore or build per key at a time; a second caller waits and then
# takes the hit.
exec 9>"$cache_root/$key.lock"
flock 9
if is_complete; then
    log "cache hit after waiting: $link"
    readlink -f "$link"
    exit 0
fi
if restore_from_shared; then
    readlink -f "$link"
    exit 0
fi

if [ "${TRSEQ_WINQT_BUILD:-1}" = 0 ]; then
    cannot "no cross Qt in the cache ($link) and TRSEQ_WINQT_BUILD=0 forbids building it"
fi

started=$(date +%s)
resuming=0
if [ -f "$work/build-qtbase/build.ninja" ] && [ -f "$prefix/trseq-toolchain.cmake" ]; then
    resuming=1
    log "resuming the cut-off build of Qt $host_qt_version in $work (key $key)"
else
    log "building Qt $host_qt_version for Windows into $prefix (key $key)"
    rm -rf "$prefix" "$work"
    mkdir -p "$prefix" "$work"
    # The installed qt.toolchain.cmake refers to this copy, so it must
    # outlive the work tree it came from.
    cp "$toolchain" "$prefix/trseq-toolchain.cmake"
fi

# A private apt state with deb-src entries for the archive this machine already
# uses, so the system's own sources stay as they are.
apt_dir="$work/apt"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
write_source_entries() {
    local codename
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    # One-line format: keep the entries of this release and turn them into deb-src.
    local one_line=()
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] && one_line+=("$f")
    done
    cat "${one_line[@]}" /dev/null |
        awk -v c="$codename" '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i == c) { $1 = "deb-src"; print; break } }' \
            >"$apt_dir/sources.list"
    # deb822 format: keep the stanzas that list this release.
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk -v c="$codename" -v RS= -v ORS='\n\n' '
            {
                keep = 0
                n = split($0, lines, "\n")
                for (i = 1; i <= n; i++)
                    if (lines[i] ~ /^Suites:/) {
                        m = split(lines[i], s, /[ \t]+/)
                        for (j = 2; j <= m; j++) if (s[j] == c) keep = 1
                    }
                if (!keep) next
                out = ""
                for (i = 1; i <= n; i++) {
                    line = lines[i]
                    if (line ~ /^#/) continue
                    if (line ~ /^Types:/) line = "Types: deb-src"
                    out = out line "\n"
                }
                printf "%s", out
                print ""
            }' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
    done
}
write_source_entries
apt_private=(-o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache")
apt-get "${apt_private[@]}" update -qq >&2 || log "apt-get update reported errors; trying the sources it got"

fetch_source() { # package version -> unpacks into $work/src-<package>, prints the dir
    local pkg=$1 ver=$2
    rm -rf "$work/src-$pkg"
    mkdir -p "$work/src-$pkg"
    (cd "$work/src-$pkg" && apt-get "${apt_private[@]}" source -qq "$pkg${ver:+=$ver}" >&2) || return 1
    find "$work/src-$pkg" -mindepth 1 -maxdepth 1 -type d | head -n1
}

# Qt Serial Port first: without its source the stage cannot finish, and
# that is known before qtbase takes most of an hour to build.
serialport_src=""
if apt-cache "${apt_private[@]}" showsrc qt6-serialport 2>/dev/null |
    grep -q "^Version: $upstream_qt_version"; then
    serialport_src=$(fetch_source qt6-serialport "$(apt-cache "${apt_private[@]}" showsrc qt6-serialport |
        awk -v v="$upstream_qt_version" '$1 == "Version:" && index($2, v) == 1 { print $2; exit }')") ||
        serialport_src=""
fi
if [ -z "$serialport_src" ]; then
    log "Qt Serial Port $upstream_qt_version is not in the archive; using $serialport_tarball"
    [ -f "$serialport_tarball" ] || cannot "no Qt Serial Port source: not in the archive, no $serialport_tarball"
    echo "$serialport_sha256  $serialport_tarball" | sha256sum -c --quiet - >&2
    rm -rf "$work/src-serialport"
    mkdir -p "$work/src-serialport"
    tar -xJf "$serialport_tarball" -C "$work/src-serialport"
    serialport_src=$(find "$work/src-serialport" -mindepth 1 -maxdepth 1 -type d | head -n1)
fi
log "Qt Serial Port source: $serialport_src"

common_cmake=(-G Ninja -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
if [ $resuming -eq 0 ]; then
    qtbase_src=$(fetch_source qt6-base "$host_qt_version") || {
        log "qt6-base $host_qt_version is not in the archive; taking its current version"
        qtbase_src=$(fetch_source qt6-base "") || cannot "cannot fetch the qt6-base source package"
    }
    [ -n "$qtbase_src" ] && [ -x "$qtbase_src/configure" ] ||
        cannot "the qt6-base source has no configure script"
    log "qtbase source: $qtbase_src"
    mkdir -p "$work/build-qtbase"
    (
        cd "$work/build-qtbase"
        nice -n 15 "$qtbase_src/configure" -prefix "$prefix" "${qtbase_configure[@]}" -- \
            "${common_cmake[@]}" -DCMAKE_TOOLCHAIN_FILE="$prefix/trseq-toolchain.cmake" >&2
    )
fi
nice -n 15 cmake --build "$work/build-qtbase" --parallel "$jobs" >&2
nice -n 15 cmake --install "$work/build-qtbase" >&2
log "qtbase installed after $(( ($(date +%s) - started) / 60 )) min"

rm -rf "$work/build-serialport"
nice -n 15 cmake -S "$serialport_src" -B "$work/build-serialport" "${common_cmake[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release >&2
nice -n 15 cmake --build "$work/build-serialport" --parallel "$jobs" >&2
nice -n 15 cmake --install "$work/build-serialport" >&2

{
    echo "qt $host_qt_version"
    echo "configure ${qtbase_configure[*]}"
    echo "built $(date -u +%FT%TZ) in $(( ($(date +%s) - started) / 60 )) min"
} >"$prefix/.trseq-complete"
ln -sfn "$key.d" "$link.new"
mv -T "$link.new" "$link"
rm -rf "$work"
log "done after $(( ($(date +%s) - started) / 60 )) min: $link"
readlink -f "$link"
