# Sourced by the bench scripts that time logs shaped like those recorders
# write: they are made once into $dir with tools/gen_sample_log.py and reused.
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
