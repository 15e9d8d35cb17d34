# Shared by scripts/test (sourced): runs a build's tests and names what failed.

# ctest_run DIR [CTEST ARGS...]: runs ctest in DIR and keeps its output in DIR/ctest.log. A filter that
# matches no test is a failure. The tests get no display of the caller's: window tests start their own.
ctest_run() {
  local dir=$1
  shift
  rm -f "$dir/Testing/Temporary/LastTestsFailed.log"
  (cd "$dir" && env -u DISPLAY -u WAYLAND_DISPLAY "${CTEST:-ctest}" --output-on-failure --no-tests=error "$@") 2>&1 |
    tee "$dir/ctest.log"
  return "${PIPESTATUS[0]}"
}

# ctest_failures DIR: one line saying why the last ctest_run in DIR failed (the failed tests by name).
ctest_failures() {
  local dir=$1 failed="$1/Testing/Temporary/LastTestsFailed.log"
  if [ -s "$failed" ]; then
    echo "failed: $(sed 's/^[0-9]*://' "$failed" | paste -sd ' ' -)"
  elif grep -q "No tests were found" "$dir/ctest.log" 2>/dev/null; then
    echo "no test matches the filter"
  else
    echo "ctest failed (see its output above)"
  fi
}
