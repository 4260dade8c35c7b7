# Sourced by the tests that need an X server: start_xvfb WIDTHxHEIGHT starts
# Xvfb on a display it picks itself and says which (-displayfd), so tests
# running side by side never share a server. Sets xvfb_pid (for the
# caller's clean-up, which stops it by that id) and exports DISPLAY once the
# server answers; its log goes to $work/xvfb.log. False when none starts.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 200); do
        kill -0 "$xvfb_pid" 2>/dev/null || return 1
        if [ -s "$work/display" ]; then
            export DISPLAY=":$(head -1 "$work/display")"
            xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        fi
        sleep 0.05
    done
    return 1
}
