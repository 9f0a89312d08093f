#!/usr/bin/env python3
"""Writes the small logs in tests/fixtures/, one for each shape that real logs take.

Each is made to show one trait of the format as found in the wild: several
sessions in one file, the frame rate at any column, no header, a file that
starts inside the header, N/A runs, time stamps that repeat or cross
midnight, v1.5 column details, rows longer than 4096 characters, and so on.
Frame rates cycle through 58, 60, 62 and 64 (average 61 over whole cycles)
unless a fixture says otherwise, so that the expected results can be worked
out by hand. The output depends on nothing but this script.

    gen_fixture_logs.py tests/fixtures
"""
import os
import sys
from datetime import datetime, timedelta

WIDTH = 20
RATES = [58, 60, 62, 64]


def pad(text):
    return str(text).ljust(WIDTH)


def stamp(moment):
    return moment.strftime("%d-%m-%Y %H:%M:%S")


class Log:
    def __init__(self, end="\r\n", version="v1.6"):
        self.lines = []
        self.end = end
        self.version = version

    def line(self, record, moment, fields):
        self.lines.append(f"{record}, {stamp(moment)}, " + fields)

    def header(self, moment, columns, with_start=True, with_names=True, details=True, v15=False):
        if with_start:
            self.line("00", moment, f"Hardware monitoring log {self.version} ")
            self.line("01", moment, "NVIDIA GeForce RTX 3060")
        if with_names:
            self.line("02", moment, ",".join(pad(name) for name, _ in columns))
        if details:
            for index, (_, unit) in enumerate(columns):
                extra = 5 if v15 else 6  # after index and unit: 7 or 8 fields after the time stamp
                fields = [pad(index), pad(unit), pad("0.000"), pad("200.000"), pad("10")] + [pad("")] * (extra - 3)
                self.line("03", moment, ",".join(fields))

    def rows(self, moment, columns, count, rate_at, step=timedelta(seconds=1), rates=None, per_second=1):
        rates = rates or (lambda i: f"{RATES[i % 4]:.3f}")
        for i in range(count):
            values = []
            for c, (name, _) in enumerate(columns):
                values.append(pad(rates(i)) if c == rate_at else pad(f"{40 + c}.000"))
            self.line("80", moment + step * (i // per_second), ",".join(values))
        return moment + step * (count // per_second)

    def write(self, path, encoding="cp1252", tail=None):
        text = self.end.join(self.lines) + self.end
        if tail is not None:
            text += tail
        with open(path, "wb") as out:
            out.write(text.encode(encoding))


def columns_with_rate_at(count, position, name="Framerate", unit="FPS"):
    columns = [(f"GPU{i} usage", "%") for i in range(count)]
    columns[position] = (name, unit)
    columns[0] = ("GPU temperature", "\u00b0C") if position != 0 else columns[0]
    return columns


def main(folder):
    os.makedirs(folder, exist_ok=True)
    t = datetime(2026, 1, 7, 15, 3, 58)
    files = {}

    # Three sessions appended to one file, the frame rate at column 3.
    log = Log()
    cols = columns_with_rate_at(6, 2)
    for k in range(3):
        log.header(t, cols)
        t = log.rows(t + timedelta(seconds=1), cols, 40 + 4 * k, 2) + timedelta(minutes=5)
    files["several-sessions.hml"] = log

    # One session, Framerate at column 7 of 9, LF line ends.
    log = Log(end="\n")
    cols = columns_with_rate_at(9, 6)
    log.header(t, cols)
    log.rows(t, cols, 24, 6)
    files["framerate-column-7.hml"] = log

    # Data rows only, no header at all: the first column is taken.
    log = Log()
    log.rows(t, columns_with_rate_at(4, 0), 24, 0)
    files["no-header.hml"] = log

    # Starts inside the 03 block of a header whose top was cut off; a full
    # session follows, which lends its names to the rows before it.
    log = Log()
    cols = columns_with_rate_at(5, 3)
    for index in range(3, 5):
        log.line("03", t, ",".join([pad(index), pad(cols[index][1]), pad("0.000"), pad("200.000"), pad("10")]))
    t = log.rows(t, cols, 20, 3)
    log.header(t, cols)
    log.rows(t, cols, 16, 3)
    files["starts-in-03-block.hml"] = log

    # Starts at its 02 line: names without a 00 line.
    log = Log()
    cols = columns_with_rate_at(5, 1)
    log.header(t, cols, with_start=False)
    log.rows(t, cols, 24, 1)
    files["starts-at-02.hml"] = log

    # No game ran: Framerate is N/A in every row.
    log = Log()
    cols = columns_with_rate_at(4, 1)
    log.header(t, cols)
    log.rows(t, cols, 30, 1, rates=lambda i: "N/A")
    files["framerate-na-throughout.hml"] = log

    # Polling four times a second repeats each time stamp four times.
    log = Log()
    cols = columns_with_rate_at(4, 2)
    log.header(t, cols)
    log.rows(t, cols, 48, 2, per_second=4)
    files["repeated-time-stamps.hml"] = log

    # A v1.5 log: 03 lines with 7 fields after the time stamp.
    log = Log(version="v1.5")
    cols = columns_with_rate_at(4, 3)
    log.header(t, cols, v15=True)
    log.rows(t, cols, 24, 3)
    files["v15-details.hml"] = log

    # Sessions with a header and no rows between two recorded ones.
    log = Log()
    cols = columns_with_rate_at(4, 1)
    log.header(t, cols)
    log.header(t, cols)
    t = log.rows(t, cols, 24, 1) + timedelta(minutes=1)
    log.header(t, cols)
    log.header(t, cols)
    log.rows(t, cols, 28, 1)
    log.header(t, cols)
    files["empty-sessions.hml"] = log

    # The recorder stopped mid-row: the last row is cut and has no line break.
    log = Log()
    cols = columns_with_rate_at(4, 3)
    log.header(t, cols)
    log.rows(t, cols, 24, 3)
    files["cut-last-row.hml"] = (log, f"80, {stamp(t + timedelta(seconds=24))}, {pad('41.000')},{pad('42')}")

    # Runs of N/A where the game was loading.
    log = Log()
    cols = columns_with_rate_at(4, 1)
    log.header(t, cols)
    log.rows(t, cols, 40, 1, rates=lambda i: "N/A" if 8 <= i % 20 < 16 else f"{RATES[i % 4]:.3f}")
    files["na-runs.hml"] = log

    # A recording across midnight: 23:59:50 to 00:00:13.
    log = Log()
    cols = columns_with_rate_at(4, 1)
    midnight = datetime(2026, 1, 7, 23, 59, 50)
    log.header(midnight, cols)
    log.rows(midnight, cols, 24, 1)
    files["across-midnight.hml"] = log

    # 250 columns: rows longer than 4096 characters, Framerate at column 240.
    log = Log()
    cols = columns_with_rate_at(250, 239)
    log.header(t, cols)
    log.rows(t, cols, 24, 239)
    files["long-rows.hml"] = log

    # No column named Framerate, but one whose unit is FPS.
    log = Log()
    cols = columns_with_rate_at(5, 3, name="Frame rate (game)")
    log.header(t, cols)
    log.rows(t, cols, 24, 3)
    files["fps-unit-only.hml"] = log

    for name, item in files.items():
        log, tail = item if isinstance(item, tuple) else (item, None)
        log.write(os.path.join(folder, name), tail=tail)
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: gen_fixture_logs.py FOLDER")
    sys.exit(main(sys.argv[1]))
