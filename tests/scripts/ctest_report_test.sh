#!/usr/bin/env bash
# scripts/test's reporting on a tiny project of two tests: a filter that matches nothing fails, and a
# failed run names the failed test. Usage: ctest_report_test.sh REPO CMAKE CTEST
set -euo pipefail
repo=$1 cmake=$2
export CTEST=$3
source "$repo/scripts/lib/ctest.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src"
cat >"$work/src/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.16)
project(tiny NONE)
enable_testing()
add_test(NAME Tiny.Passes COMMAND true)
add_test(NAME Tiny.Fails COMMAND false)
CMAKE
"$cmake" -S "$work/src" -B "$work/build" >/dev/null

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

if ctest_run "$work/build" -R NoSuchTest >/dev/null; then fail "a filter that matches nothing passed"; fi
[ "$(ctest_failures "$work/build")" = "no test matches the filter" ] || fail "got: $(ctest_failures "$work/build")"

if ctest_run "$work/build" >/dev/null; then fail "a run with a failing test passed"; fi
[ "$(ctest_failures "$work/build")" = "failed: Tiny.Fails" ] || fail "got: $(ctest_failures "$work/build")"

ctest_run "$work/build" -R Passes >/dev/null || fail "a passing run failed"
echo "ctest reporting: ok"
