#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang in build-fuzz and runs each one on a copy of
# its seed corpus fuzz/corpus/<target>/. A crash fails the run and shows the input.
#   FUZZ_SECONDS  time per target; unset, CI's budget: 50 s each, and longer for the targets
#                 that step a whole screen per input (TIME_SHARE below), about 5 minutes on 8 cores
#   FUZZ_TARGETS  names to run (default: all)
#   FUZZ_CORES    cores used at once (default: all); a target given more than one runs in
#                 libFuzzer's fork mode, one process per core
set -euo pipefail
cd "$(dirname "$0")/.."
# clang with libFuzzer; only the fuzz targets and what they link are built.
BUILD_DIR=build-fuzz
EXTRA_PACKAGES="clang libclang-rt-14-dev" BUILD_DIR=$BUILD_DIR CC=clang CXX=clang++ \
  CMAKE_OPTIONS="-DRAVENMOOR_FUZZ=ON -DRAVENMOOR_BENCH=OFF" BUILD_TARGETS=fuzz_targets ./scripts/setup.sh

BASE_SECONDS=50
# Times the base time, and cores: the screen targets run a few inputs a second, not thousands.
declare -A TIME_SHARE=([fuzz_vudu_messages]=5 [fuzz_login_replies]=5 [fuzz_web_replies]=3
                       [fuzz_game_view_messages]=2 [fuzz_shop_replies]=2 [fuzz_mail_files]=2
                       [fuzz_activity_replies]=2 [fuzz_prop_options]=2 [fuzz_profile_replies]=2
                       [fuzz_social_replies]=2 [fuzz_chat_filter]=2 [fuzz_chat_messages]=2
                       [fuzz_ludo_messages]=2 [fuzz_battle_ship_messages]=2 [fuzz_battle_ship_rejoin]=2
                       [fuzz_battle_ship_result]=2 [fuzz_battle_ship_chat]=2
                       [fuzz_snakes_messages]=2 [fuzz_congklak_messages]=2
                       [fuzz_betting_frame_messages]=2 [fuzz_crash_messages]=2 [fuzz_bacca_messages]=2
                       [fuzz_lucky_football_messages]=2 [fuzz_solitaire_text]=2)
declare -A CORE_SHARE=([fuzz_vudu_messages]=3)
# Targets run with libFuzzer's plain schedule (-entropic=0): an input of theirs sets tens of
# thousands of features, and the entropic schedule's count of each feature's frequency took up to
# 60% of their time. Inputs, mutations and checks are the same; in trial runs they ran up to three
# times as fast and reached as much coverage after as many inputs. (The other screen targets
# reached less without it.)
declare -A PLAIN_SCHEDULE=([fuzz_activity_replies]=1 [fuzz_crash_messages]=1
                           [fuzz_tripeaks_moves]=1 [fuzz_klondike_moves]=1 [fuzz_battle_ship_messages]=1
                           [fuzz_battle_ship_result]=1)
# Targets that keep the entropic schedule with a lower bar for a rare feature (seen fewer than 16
# times, not 255): the schedule looks up each of an input's many features among the rare ones,
# and with the default bar thousands of them stayed rare, half the run's time. Inputs, mutations
# and checks are the same; in trial runs the snakes messages ran twice as fast and reached more
# coverage after as many inputs, the Congklak messages a quarter faster and as much, the Vudu
# messages 40% faster and more, the Ludo messages a fifth faster and as much. (The other screen
# targets reached a little less with it.)
declare -A RARE_BELOW=([fuzz_snakes_messages]=16 [fuzz_congklak_messages]=16 [fuzz_vudu_messages]=16
                       [fuzz_ludo_messages]=16)
# Dictionaries (fuzz/dict/<name>.dict) of the targets that read binary messages and numbers.
declare -A DICTIONARY=([fuzz_vudu_messages]=numbers [fuzz_web_replies]=numbers [fuzz_game_view_messages]=numbers
                       [fuzz_socket_frames]=numbers [fuzz_battle_ship_messages]=numbers [fuzz_battle_ship_chat]=numbers
                       [fuzz_local_json]=numbers [fuzz_login_replies]=numbers [fuzz_shop_replies]=numbers
                       [fuzz_mail_files]=numbers [fuzz_activity_replies]=numbers [fuzz_profile_replies]=numbers
                       [fuzz_social_replies]=numbers [fuzz_chat_messages]=numbers [fuzz_ludo_messages]=numbers
                       [fuzz_snakes_messages]=numbers [fuzz_snakes_rejoin]=numbers
                       [fuzz_congklak_messages]=numbers [fuzz_betting_frame_messages]=numbers
                       [fuzz_crash_messages]=numbers [fuzz_bacca_messages]=numbers
                       [fuzz_lucky_football_messages]=numbers [fuzz_solitaire_text]=solitaire_text)

read -r -a targets <<< "${FUZZ_TARGETS:-$(cd fuzz && ls fuzz_*.cpp | sed 's/\.cpp$//' | tr '\n' ' ')}"
cores_total=${FUZZ_CORES:-$(nproc)}
bin="$PWD/$BUILD_DIR/fuzz"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

seconds_of() { echo "${FUZZ_SECONDS:-$((BASE_SECONDS * ${TIME_SHARE[$1]:-1}))}"; }
cores_of() {
  local want=${CORE_SHARE[$1]:-1}
  echo $((want < cores_total ? want : cores_total))
}

# Inputs run: the fork mode's last progress line counts them all, else the final stats.
runs_of() {
  local log=$1 total
  total=$(grep -ao '^#[0-9]*: cov' "$log" | tail -n 1 | tr -dc '0-9')
  [ -n "$total" ] || total=$(grep -ao 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*$')
  echo "${total:-0}"
}

# One target on a copy of its corpus (new inputs stay out of the repository).
run_target() {
  local name=$1 seconds=$2 cores=$3 dir="$work/$1"
  if [ ! -d "fuzz/corpus/$name" ]; then
    echo "fuzz: $name FAILED: no seed corpus fuzz/corpus/$name/"
    return 1
  fi
  # The target's temporary folders (a killed fork child leaves its own) go with the work folder.
  mkdir -p "$dir/corpus" "$dir/tmp"
  cp -r "fuzz/corpus/$name/." "$dir/corpus/"
  local options=()
  [ "$cores" -gt 1 ] && options+=(-fork="$cores")
  [ -n "${DICTIONARY[$name]:-}" ] && options+=(-dict="$PWD/fuzz/dict/${DICTIONARY[$name]}.dict")
  [ -n "${PLAIN_SCHEDULE[$name]:-}" ] && options+=(-entropic=0)
  [ -n "${RARE_BELOW[$name]:-}" ] && options+=(-entropic_feature_frequency_threshold="${RARE_BELOW[$name]}")
  if (cd "$dir" && TMPDIR="$dir/tmp" "$bin/$name" "${options[@]}" -max_total_time="$seconds" -rss_limit_mb=2048 \
        -timeout=20 -print_final_stats=1 -artifact_prefix="$dir/" corpus >"$dir/log" 2>&1); then
    echo "fuzz: $name ok ($(runs_of "$dir/log") runs in ${seconds} s on $cores core(s))"
  else
    echo "fuzz: $name FAILED"
    # What went wrong, without the progress, new-function and app log lines that would bury it
    # (the app's log is off unless FUZZ_LOG is set).
    { grep -av -e '^#[0-9]' -e '^ *NEW_FUNC' -e '^main: ' "$dir/log" || true; } | cut -c1-400 | tail -n 80
    for input in "$dir"/crash-* "$dir"/leak-* "$dir"/timeout-* "$dir"/oom-*; do
      [ -e "$input" ] || continue
      echo "input $(basename "$input"), base64:"
      base64 "$input"
    done
    return 1
  fi
}

# The longest runs start first; a target starts when its cores are free.
order=$(for name in "${targets[@]}"; do
  echo "$(($(seconds_of "$name") * $(cores_of "$name"))) $name"
done | sort -rn | cut -d' ' -f2)

failed=0
free=$cores_total
declare -A held=()
finish_one() {
  local done_pid
  wait -n -p done_pid || failed=1
  free=$((free + ${held[$done_pid]}))
  unset "held[$done_pid]"
}
for name in $order; do
  need=$(cores_of "$name")
  while [ "$free" -lt "$need" ]; do
    finish_one
  done
  run_target "$name" "$(seconds_of "$name")" "$need" &
  held[$!]=$need
  free=$((free - need))
done
while [ "${#held[@]}" -gt 0 ]; do
  finish_one
done
exit "$failed"
