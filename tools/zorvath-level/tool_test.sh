#!/bin/sh
# The tool's exit statuses and output: 0 with the record, 1 with the error, 2 for bad usage.
tool=$1
fixtures=$2
fail() { echo "FAIL: $1"; exit 1; }

out=$("$tool" check "$fixtures/sample_level.svg") || fail "a good level must exit 0"
echo "$out" | grep -q '"grounds"' || fail "the record has no grounds: $out"
echo "$out" | grep -q '"armory"' || fail "the record has no armory: $out"

"$tool" check "$fixtures/no-such-level.svg" >/dev/null 2>&1
[ $? -eq 1 ] || fail "a missing level must exit 1"
"$tool" >/dev/null 2>&1
[ $? -eq 2 ] || fail "no arguments must exit 2"
"$tool" frobnicate x >/dev/null 2>&1
[ $? -eq 2 ] || fail "an unknown command must exit 2"
echo "zorvath-level: all cases passed"
