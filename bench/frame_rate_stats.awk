# Minimum, average and maximum frame rate of a monitoring log, computed the
# way korvale-cli computes them, as the reference that korvale-cli is timed
# against:
#   mawk -F, -v drop_first=10 -v drop_last=10 -f frame_rate_stats.awk FILE
#
# The range starts at the first line holding "80, ", moved on by drop_first
# lines, and ends drop_last lines before the last line; every line in it
# gives the third comma-separated field as its sample, and samples holding
# "N/A" are passed over (they still count for the drops).
#
# Values carry at most three decimals, so the sum is kept exactly in
# thousandths, and the average is written from that exact quotient with 15
# significant digits, rounded to nearest, ties to even, trailing zeros
# dropped: the same text as korvale-cli with a "." decimal separator.
# Minimum and maximum are samples themselves and print exactly with %.15g.
#
# With -v field=N -v data_rows=1 it takes the N-th comma-separated field of
# the data rows ("80, ...") only, the other lines passed over: the pooled
# result of korvale-cli's session analysis without drops, for a log whose
# frame rate stands in that field of every session.
# Lines end CR LF, but the sample is never the last field, so the CR does
# not matter.

BEGIN {
    if (drop_first == "") drop_first = 10
    if (drop_last == "") drop_last = 10
    drop_first += 0
    drop_last += 0
    if (field == "") field = 3
    field += 0
}

data_rows && substr($0, 1, 3) != "80," { next }

!started {
    if (index($0, "80, ") == 0) next
    started = 1
}

{
    if (seen++ < drop_first) next
    # Hold the last drop_last samples back until a later line shows that
    # they are not among the dropped ones.
    if (drop_last == 0) {
        take($field)
    } else {
        slot = kept % drop_last
        if (kept >= drop_last) take(held[slot])
        held[slot] = $field
        kept++
    }
}

function take(text, v, k) {
    if (index(text, "N/A")) return
    v = text + 0
    k = v < 0 ? -int(-v * 1000 + 0.5) : int(v * 1000 + 0.5)
    if (count == 0 || v < minimum) minimum = v
    if (count == 0 || v > maximum) maximum = v
    sum += k
    count++
}

# numerator / denominator (both exact integers, denominator > 0) with 15
# significant digits.
function exact_quotient(numerator, denominator, sign, q, r, d, digits, int_len, i, first, cut, next_digit, rest_zero, carry, c, text) {
    sign = ""
    if (numerator < 0) { sign = "-"; numerator = -numerator }
    q = int(numerator / denominator)
    while (q * denominator > numerator) q--
    while ((q + 1) * denominator <= numerator) q++
    r = numerator - q * denominator
    digits = sprintf("%.0f", q)
    int_len = length(digits)
    for (i = 0; i < 40; i++) {
        r *= 10
        d = int(r / denominator)
        while (d * denominator > r) d--
        while ((d + 1) * denominator <= r) d++
        r -= d * denominator
        digits = digits d
    }
    first = match(digits, /[1-9]/)
    if (first == 0) return "0"
    cut = first + 14
    next_digit = substr(digits, cut + 1, 1) + 0
    rest_zero = (r == 0 && substr(digits, cut + 2) ~ /^0*$/)
    digits = substr(digits, 1, cut)
    if (next_digit > 5 || (next_digit == 5 && (!rest_zero || substr(digits, cut, 1) % 2 == 1))) {
        carry = 1
        for (i = cut; i >= 1 && carry; i--) {
            c = substr(digits, i, 1) + 1
            carry = c == 10
            digits = substr(digits, 1, i - 1) (c % 10) substr(digits, i + 1)
        }
        if (carry) { digits = "1" digits; int_len++ }
    }
    while (length(digits) < int_len) digits = digits "0"
    text = substr(digits, 1, int_len) "." substr(digits, int_len + 1)
    sub(/0+$/, "", text)
    sub(/\.$/, "", text)
    sub(/^0+/, "", text)
    if (text == "" || substr(text, 1, 1) == ".") text = "0" text
    return sign text
}

END {
    if (!started) {
        print "No data lines found in " FILENAME > "/dev/stderr"
        exit 3
    }
    if (count == 0) {
        minimum = maximum = 0
        average = "0"
    } else {
        average = exact_quotient(sum, count * 1000)
    }
    printf "Minimum: %.15g\n", minimum
    print "Average: " average
    printf "Maximum: %.15g\n", maximum
    print "Samples: " count + 0
}
