# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that show windows on a machine without a display.
# They install xvfb and xdotool first.

# Starts an Xvfb of our own on a free display number and exports DISPLAY.
# Sets virtual_display_pid; the caller stops it (stop_virtual_display).
start_virtual_display() {
    local number_file
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
    virtual_display_pid=$!
    for _ in $(seq 100); do
        [ -s "$number_file" ] && break
        kill -0 "$virtual_display_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$number_file" ]; then
        rm -f "$number_file"
        echo "Xvfb did not start" >&2
        return 1
    fi
    DISPLAY=:$(head -n 1 "$number_file")
    export DISPLAY
    rm -f "$number_file"
}

stop_virtual_display() {
    [ -n "${virtual_display_pid:-}" ] || return 0
    kill "$virtual_display_pid" 2>/dev/null || true
    wait "$virtual_display_pid" 2>/dev/null || true
    virtual_display_pid=
}

# Prints the id of the first window with this title, waiting up to ten
# seconds for it to appear; fails if it does not.
wait_for_window() {
    local id
    for _ in $(seq 50); do
        id=$(xdotool search --name "$1" 2>/dev/null | head -n 1) && [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.2
    done
    return 1
}
