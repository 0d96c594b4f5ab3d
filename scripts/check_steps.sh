# Sourced by the package checks: check runs one step and notes a failure, and checks_done
# reports them all at the end, so one failed step never hides the ones after it.
failures=()
check() {  # check WHAT COMMAND...: runs the command, its output in the log, and notes a failure
  local what=$1
  shift
  echo "-- $what"
  if ! "$@"; then
    echo "FAILED: $what"
    failures+=("$what")
  fi
}

checks_done() {  # checks_done NAME: exits 1 with the failed steps, or says every one passed
  if [ ${#failures[@]} -ne 0 ]; then
    echo "$1: ${#failures[@]} check(s) failed:"
    printf '  %s\n' "${failures[@]}"
    exit 1
  fi
  echo "$1: every check passed"
}
