# Sourced by the scenario scripts that play generated levels on one data folder. They set $sim
# (dotlink-sim), $solve (levelsolve), $data, $work and a fail function.

# run SCRIPT SIM-ARGS...: runs SCRIPT on the shared data folder.
run() {
    local script=$1
    shift
    "$sim" --seed 1 --data-dir "$data" "$@" "$script"
}

# solve SCRIPT SIM-ARGS...: appends the drags that solve the board SCRIPT ends on, looking
# ahead on a copy of the data folder.
solve() {
    local script=$1
    shift
    local probe="$work/probe.sim" copy="$work/probe-data" board
    { cat "$script"; echo "print board"; } >"$probe"
    rm -rf "$copy" && cp -r "$data" "$copy"
    board=$("$sim" --seed 1 --data-dir "$copy" "$@" "$probe" | tail -n 1) ||
        fail "$script: the look-ahead run failed"
    [[ $board == board* ]] || fail "$script: no board on screen (got '$board')"
    echo "$board" | "$solve" >>"$script"
}
