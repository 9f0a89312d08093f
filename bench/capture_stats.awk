# The average, minimum and maximum of a PresentMon capture's MsBetweenPresents
# column (found by its name in the header), "NA" passed over: the plain way a
# script reads a capture, for bench/capture_vs_tools.sh to time against
# korvale-cli. Prints "frames average minimum maximum" of the frame times in ms.
BEGIN { FS = "," }
NR == 1 {
    for (i = 1; i <= NF; i++) if (tolower($i) == "msbetweenpresents") column = i
    next
}
{
    v = $column
    if (v == "NA" || v == "") next
    v += 0
    if (frames == 0 || v < minimum) minimum = v
    if (frames == 0 || v > maximum) maximum = v
    sum += v
    frames++
}
END { printf "%d %.6f %.4f %.4f\n", frames, sum / frames, minimum, maximum }
