# Sourced by the bench scripts that time logs shaped like those recorders
# write: they are made once into $dir with tools/gen_sample_log.py and reused;
# and how those scripts time a command.
# Needs $root (the repo) and $dir.

# make_log NAME GENERATOR-OPTIONS...: the log's path, generated if missing.
make_log() {
    local file=$dir/$1
    shift
    if [[ ! -s $file ]]; then
        python3 "$root/tools/gen_sample_log.py" --real-shape --seed 7 "$@" "$file.part" >&2
        mv "$file.part" "$file"
    fi
    echo "$file"
}

# The median of the numbers on standard input, one a line.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# measure NAME COMMAND...: one untimed run, whose standard output is kept in
# $work/NAME.out, then `runs` timed ones; sets NAME_time (median wall
# seconds, from the shell's clock) and NAME_rss (median peak RSS in KiB, from
# /usr/bin/time). Needs $work and $runs.
measure() {
    local name=$1 times=() rss=() i start end
    shift
    "$@" >"$work/$name.out" 2>"$work/$name.err" || true
    for ((i = 0; i < runs; i++)); do
        start=$EPOCHREALTIME
        /usr/bin/time -f "%M" -o "$work/time" "$@" >/dev/null 2>&1 || true
        end=$EPOCHREALTIME
        times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }')")
        rss+=("$(tail -n 1 "$work/time")")
    done
    printf -v "${name}_time" '%s' "$(printf '%s\n' "${times[@]}" | median)"
    printf -v "${name}_rss" '%s' "$(printf '%s\n' "${rss[@]}" | median)"
}
