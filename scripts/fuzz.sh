#!/usr/bin/env bash
# Runs a fuzz target for a bounded time: scripts/fuzz.sh FUZZER SECONDS WORKDIR [SEEDS DICT MAX_LEN]
# (the room's target by default: seeds fuzz/corpus, dictionary fuzz/room.dict, inputs of 4096 bytes;
# SEEDS may name several folders, separated by spaces).
# New inputs go to WORKDIR/corpus (the committed seeds are read, never written); an
# input that crashes, reads out of bounds, breaks a rule of the room or runs longer than the timeout
# is written to WORKDIR/crashes/, and the run fails.
set -euo pipefail
cd "$(dirname "$0")/.."
fuzzer="$1"
seconds="$2"
work="$3"
read -ra seeds <<<"${4:-fuzz/corpus}"
dict="${5:-fuzz/room.dict}"
max_len="${6:-4096}"
mkdir -p "$work/corpus" "$work/crashes"
log="$work/fuzz.log"

# -max_len (MaxRoomInputBytes in fuzz/RoomInput.h): 4096 bytes hold rooms of up to about 4000
# cells and a few hundred events, enough to reach every path of loading, drawing and walking (the
# wide_row and tall_column seeds run the floor's 16-bit positions past their limit). A room of 32767
# cells needs about 100 KB of text: such an input runs two to three times longer, and most of its
# mutations change cells that do not matter, so the search would only slow down. Those limits are
# tested in tests/LoadingTest.cpp and tests/BadInputTest.cpp.
# -timeout: no input takes more than a fraction of a second, so 10 seconds means a hang.
status=0
"$fuzzer" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
    -dict="$dict" -artifact_prefix="$work/crashes/" -print_final_stats=1 \
    "$work/corpus" "${seeds[@]}" >"$log" 2>&1 || status=$?

if [ "$status" -ne 0 ]; then
    tail -n 80 "$log"
    echo "fuzz: $(basename "$fuzzer") failed (exit $status); the input is in $work/crashes/, the log in $log" >&2
    exit "$status"
fi
grep -E '^(INFO: Seed|stat::)' "$log"
echo "fuzz: $(basename "$fuzzer"): $(grep -oP 'stat::number_of_executed_units:\s*\K[0-9]+' "$log") inputs in ${seconds} s, none crashed, hung or broke a rule"
