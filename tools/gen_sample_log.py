#!/usr/bin/env python3
"""Writes a hardware-monitoring log (.hml) shaped like a real recording.

The log holds one session: a 00 line ("Hardware monitoring log v1.6 "), a 01
line with the adapter name, a 02 line with the column names, one 03 line per
column (index, unit, minimum, maximum, ...), then one 80 line per polling
interval. Every line starts "NN, dd-mm-yyyy HH:MM:SS, ", fields are separated
by "," and padded with blanks to 20 characters, values carry three decimals
with ".", a sensor without a value reads "N/A", lines end CR LF and the degree
sign of temperature units is the Windows-1252 byte 0xB0.

"Framerate" is the first column unless --framerate-column puts it elsewhere,
and --sessions appends several recording sessions, each with its own header,
as the recorder does when it is started again. The first rows have no frame rate yet
("N/A"), as when the recorder starts before the game renders.

The output depends only on the options: the same seed gives the same bytes.

    gen_sample_log.py --rows 240 --columns 10 --seed 1 samples/example.hml
    gen_sample_log.py --columns 40 --target-bytes 100000000 /tmp/big.hml
    gen_sample_log.py --columns 40 --framerate-column 21 --sessions 5 --target-bytes 1000000000 /tmp/real.hml
    gen_sample_log.py --real-shape --target-bytes 1000000000 /tmp/real-shape.hml
    gen_sample_log.py --rows 600 --columns 10 --seed 5 --limit-flags samples/sensors.hml
    gen_sample_log.py --real-shape --session-rows 2 --na-rows 0 --rows 35588 /tmp/many-sessions.hml

--real-shape writes what recorders write more closely: 40 columns padded to 10
characters, one row a second, Framerate at column 21 (Frametime at 22) as a
bounded walk over 30.000 to 240.000, so that most of its 210,000 values occur,
a few N/A in every column, and a new session with its full header every
100,000 rows (--session-rows).

For large logs, the columns after the frame rate and frame time are drawn from
a pool of precomputed row tails, so that gigabytes are written in seconds;
the frame rate, frame time and timestamp are fresh on every row.
"""
import argparse
import random
import sys
from datetime import datetime, timedelta

FIELD_WIDTH = 20
LINE_END = "\r\n"
ENCODING = "cp1252"  # "°" is written as the single byte 0xB0
BLOCK_BYTES = 8 << 20
TAIL_POOL_ROWS = 4093

# Sensors after Framerate and Frametime: name, unit, range of the 03 record,
# typical level and how far a value moves between two rows.
SENSORS = [
    ("GPU temperature", "\u00b0C", 0.0, 100.0, 62.0, 0.6),
    ("GPU usage", "%", 0.0, 100.0, 85.0, 3.0),
    ("Memory usage", "MB", 0.0, 8192.0, 5120.0, 12.0),
    ("Core clock", "MHz", 0.0, 2500.0, 1800.0, 15.0),
    ("Memory clock", "MHz", 0.0, 7500.0, 7000.0, 0.0),
    ("Power", "% TDP", 0.0, 150.0, 78.0, 2.5),
    ("Fan speed", "RPM", 0.0, 5000.0, 1650.0, 8.0),
    ("CPU temperature", "\u00b0C", 0.0, 100.0, 58.0, 0.8),
    ("CPU usage", "%", 0.0, 100.0, 41.0, 4.0),
    ("RAM usage", "MB", 0.0, 32768.0, 11800.0, 20.0),
    ("CPU clock", "MHz", 0.0, 6000.0, 4200.0, 30.0),
    ("CPU power", "W", 0.0, 300.0, 65.0, 3.0),
]
# Per-core sensors repeated for as many cores as the column count asks for.
CORE_SENSORS = [
    ("CPU{} usage", "%", 0.0, 100.0, 38.0, 5.0),
    ("CPU{} temperature", "\u00b0C", 0.0, 100.0, 56.0, 1.0),
    ("CPU{} clock", "MHz", 0.0, 6000.0, 4100.0, 40.0),
]
ADAPTERS = [
    "NVIDIA GeForce RTX 3060",
    "NVIDIA GeForce RTX 4070 SUPER",
    "AMD Radeon RX 7800 XT",
    "NVIDIA GeForce GTX 1660 Ti",
]


def pad(text, width=FIELD_WIDTH):
    return text.ljust(width)


def columns_for(count):
    """The column list: Framerate, Frametime, then sensors, then per-core ones."""
    columns = [
        ("Framerate", "FPS", 0.0, 200.0, 60.0, 0.0),
        ("Frametime", "ms", 0.0, 50.0, 16.7, 0.0),
    ]
    columns += SENSORS[: max(count - 2, 0)]
    core = 1
    while len(columns) < count:
        for name, unit, low, high, level, step in CORE_SENSORS:
            if len(columns) < count:
                columns.append((name.format(core), unit, low, high, level, step))
        core += 1
    return columns[:count]


class BlockWriter:
    """Gathers text and writes it out in blocks of BLOCK_BYTES, counting all it took."""

    def __init__(self, out):
        self.out = out
        self.lines = []
        self.pending = 0
        self.written = 0

    def total(self):
        return self.written + self.pending

    def add(self, text):
        self.lines.append(text)
        self.pending += len(text)
        if self.pending >= BLOCK_BYTES:
            self.flush()

    def flush(self):
        if self.lines:
            self.out.write("".join(self.lines).encode(ENCODING))
            self.written += self.pending
            self.lines, self.pending = [], 0


class Clock:
    """Timestamps one polling interval apart, formatted as the recorder does."""

    TIMES = [f"{h:02d}:{m:02d}:{s:02d}" for h in range(24) for m in range(60) for s in range(60)]

    def __init__(self, start):
        self.day = start.replace(hour=0, minute=0, second=0)
        self.second = start.hour * 3600 + start.minute * 60 + start.second
        self.date = self.day.strftime("%d-%m-%Y")
        self.text = f"{self.date} {self.TIMES[self.second]}"

    def tick(self):
        self.second += 1
        if self.second == 86400:
            self.second = 0
            self.day += timedelta(days=1)
            self.date = self.day.strftime("%d-%m-%Y")
        self.text = f"{self.date} {self.TIMES[self.second]}"


def header_lines(columns, adapter, stamp, width=FIELD_WIDTH):
    lines = [
        f"00, {stamp}, Hardware monitoring log v1.6 ",
        f"01, {stamp}, {adapter}",
        f"02, {stamp}, " + ",".join(pad(c[0], width) for c in columns),
    ]
    blank = pad("", width)
    for index, (name, unit, low, high, _, _) in enumerate(columns):
        fields = [pad(str(index), width), pad(unit, width), pad(f"{low:.3f}", width), pad(f"{high:.3f}", width),
                  pad("10", width), blank, blank]
        # The frame-time column carries a display format, the others none.
        last = pad("%.1f", width) if name == "Frametime" else ""
        lines.append(f"03, {stamp}, " + ",".join(fields) + "," + last)
    return lines


def sensor_tails(rng, sensors, rows, width=FIELD_WIDTH, na_chance=0.0):
    """Rows of the sensor columns after Frametime, each starting with ",".

    A field reads "N/A" with the chance given, as a sensor that drops out now and then."""
    values = [level for _, _, _, _, level, _ in sensors]
    tails = []
    for _ in range(rows):
        fields = []
        for i, (_, _, low, high, level, step) in enumerate(sensors):
            # A random walk pulled back towards the typical level.
            v = values[i] + (rng.random() - 0.5) * 2.0 * step + (level - values[i]) * 0.05
            v = min(max(v, low), high)
            values[i] = v
            fields.append(pad("N/A" if na_chance and rng.random() < na_chance else f"{v:.3f}", width))
        tails.append("," + ",".join(fields) if fields else "")
    return tails


class FrameRate:
    """A frame rate that hovers around a target, with stutters now and then,
    each `dip_rows` rows long; `dipping` tells whether the last row was in one."""

    def __init__(self, rng, dip_rows=1):
        self.rng = rng
        self.target = 60.0
        self.value = 60.0
        self.dip_rows = dip_rows
        self.dip_left = 0
        self.dip_factor = 1.0
        self.dipping = False

    def next(self):
        rng = self.rng
        if rng.random() < 0.002:
            # A scene change moves the level the game runs at.
            self.target = 30.0 + rng.random() * 114.0
        self.value += (self.target - self.value) * 0.2 + (rng.random() - 0.5) * 3.0
        v = self.value
        if self.dip_left > 0:
            self.dip_left -= 1
        elif rng.random() < 0.01:
            self.dip_factor = 0.35 + rng.random() * 0.4  # a stutter
            self.dip_left = self.dip_rows - 1
        else:
            self.dip_factor = 1.0
        self.dipping = self.dip_factor != 1.0
        return max(v * self.dip_factor, 1.0)


# With --limit-flags: the flags a card reports, 0 or 1 each row. The power
# limit holds through each stutter, which lasts this many rows; the
# temperature limit holds for a stretch of TEMP_LIMIT_ROWS rows in every
# TEMP_LIMIT_CYCLE, whatever the frame rate does.
LIMIT_COLUMNS = [("Power limit", "", 0.0, 1.0, 0.0, 0.0), ("Temp limit", "", 0.0, 1.0, 0.0, 0.0)]
LIMIT_DIP_ROWS = 4
TEMP_LIMIT_ROWS = 40
TEMP_LIMIT_CYCLE = 240


def write_log(out, rows, column_count, seed, target_bytes, na_rows, framerate_column=1, sessions=1,
              limit_flags=False):
    rng = random.Random(seed)
    columns = columns_for(column_count)
    # Sensors before the frame rate: the tail pool gives the sensor columns
    # in one run, and the frame rate and frame time are put in between.
    before = min(max(framerate_column, 1), len(columns)) - 1
    order = columns[2:2 + before] + columns[:2] + columns[2 + before:]
    # The flags follow every other column, as they depend on the frame rate.
    if limit_flags:
        order += LIMIT_COLUMNS
    adapter = ADAPTERS[rng.randrange(len(ADAPTERS))]
    clock = Clock(datetime(2025, 3, 14, 20, 15, 0) + timedelta(seconds=rng.randrange(86400)))

    def header():
        return LINE_END.join(header_lines(order, adapter, clock.text)) + LINE_END

    writer = BlockWriter(out)
    writer.add(header())

    pool = TAIL_POOL_ROWS if rows is None or rows > TAIL_POOL_ROWS else rows
    sensors = columns[2:]
    tails = sensor_tails(rng, sensors, pool)
    # Each tail split where the frame rate goes: the leading sensors' fields, then the rest.
    split = [tail.split(",") for tail in tails]
    heads = ["".join("," + f for f in parts[1:1 + before]) for parts in split]
    rests = ["".join("," + f for f in parts[1 + before:]) for parts in split]
    na = pad("N/A")
    has_frametime = len(columns) > 1
    frame_rate = FrameRate(rng, LIMIT_DIP_ROWS if limit_flags else 1)
    total_rows = rows
    if total_rows is None and target_bytes is not None:
        total_rows = max(target_bytes // (FIELD_WIDTH * len(columns) + len(columns) + 25), 1)
    per_session = max((total_rows or 0) // sessions, 1)

    row = 0
    while (rows is None or row < rows) and (target_bytes is None or writer.total() < target_bytes):
        if row > 0 and row % per_session == 0 and row // per_session < sessions:
            # The recorder started again: a new header, and the game starts over.
            clock.tick()
            head = header()
            writer.add(head)
        clock.tick()
        if row % per_session < na_rows:
            fields = na + ("," + na if has_frametime else "")
            frame_rate.dipping = False
        else:
            fps = frame_rate.next()
            fields = pad(f"{fps:.3f}") + ("," + pad(f"{1000.0 / fps:.3f}") if has_frametime else "")
        k = row % pool
        lead = heads[k][1:] + "," if before > 0 else ""
        flags = ""
        if limit_flags:
            hot = row % TEMP_LIMIT_CYCLE >= TEMP_LIMIT_CYCLE - TEMP_LIMIT_ROWS
            flags = "," + pad(f"{int(frame_rate.dipping)}.000") + "," + pad(f"{int(hot)}.000")
        line = f"80, {clock.text}, {lead}{fields}{rests[k]}{flags}{LINE_END}"
        writer.add(line)
        row += 1
    writer.flush()
    return row, writer.written


REAL_COLUMNS = 40
REAL_WIDTH = 10
REAL_FRAMERATE_COLUMN = 21
REAL_SESSION_ROWS = 100_000
# About one field in a few thousand reads "N/A" in every column.
REAL_NA_CHANCE = 0.0003


class WalkingFrameRate:
    """A frame rate wandering over 30 to 240 frames per second, so that a long
    log holds most of its 210,000 values of three decimals, as real ones do."""

    LOW, HIGH = 30.0, 240.0

    def __init__(self, rng):
        self.rng = rng
        self.value = 60.0

    def next(self):
        v = self.value + (self.rng.random() - 0.5) * 4.0
        if v < self.LOW or v > self.HIGH:
            v = 2 * (self.LOW if v < self.LOW else self.HIGH) - v  # bounce off the bound
        self.value = v
        return v


def write_real_log(out, rows, seed, target_bytes, session_rows, na_rows):
    """The shape of logs that recorders write: 40 columns padded to 10
    characters, Framerate at column 21 with Frametime after it, one row a
    second, a few N/A in every column, and a new session, header and all,
    every `session_rows` rows."""
    rng = random.Random(seed)
    columns = columns_for(REAL_COLUMNS)
    before = REAL_FRAMERATE_COLUMN - 1
    order = columns[2:2 + before] + columns[:2] + columns[2 + before:]
    adapter = ADAPTERS[rng.randrange(len(ADAPTERS))]
    clock = Clock(datetime(2025, 3, 14, 20, 15, 0) + timedelta(seconds=rng.randrange(86400)))
    tails = sensor_tails(rng, columns[2:], TAIL_POOL_ROWS, REAL_WIDTH, REAL_NA_CHANCE)
    split = [tail.split(",") for tail in tails]
    heads = [",".join(parts[1:1 + before]) + "," for parts in split]
    rests = ["".join("," + f for f in parts[1 + before:]) for parts in split]
    na = pad("N/A", REAL_WIDTH)
    frame_rate = WalkingFrameRate(rng)
    writer = BlockWriter(out)
    row = 0
    while (rows is None or row < rows) and (target_bytes is None or writer.total() < target_bytes):
        if row % session_rows == 0:
            if row > 0:
                clock.tick()
            head = LINE_END.join(header_lines(order, adapter, clock.text, REAL_WIDTH)) + LINE_END
            writer.add(head)
        clock.tick()
        if row % session_rows < na_rows or rng.random() < REAL_NA_CHANCE:
            fields = na + "," + na
        else:
            fps = frame_rate.next()
            fields = pad(f"{fps:.3f}", REAL_WIDTH) + "," + pad(f"{1000.0 / fps:.3f}", REAL_WIDTH)
        k = row % TAIL_POOL_ROWS
        line = f"80, {clock.text}, {heads[k]}{fields}{rests[k]}{LINE_END}"
        writer.add(line)
        row += 1
    writer.flush()
    return row, writer.written


def main(argv=None):
    parser = argparse.ArgumentParser(description="Write a generated hardware-monitoring log (.hml).")
    parser.add_argument("output", help="file to write, or - for standard output")
    parser.add_argument("--rows", type=int, help="number of 80 data rows (default 240 without --target-bytes)")
    parser.add_argument("--columns", type=int, default=10, help="number of columns, Framerate first (default 10)")
    parser.add_argument("--seed", type=int, default=1, help="random seed (default 1)")
    parser.add_argument("--target-bytes", type=int, help="add rows until the file holds about this many bytes")
    parser.add_argument("--na-rows", type=int, default=5, help="leading rows with no frame rate (default 5)")
    parser.add_argument("--framerate-column", type=int, default=1,
                        help="position of Framerate among the columns, from 1 (default 1)")
    parser.add_argument("--sessions", type=int, default=1, help="recording sessions in the file (default 1)")
    parser.add_argument("--limit-flags", action="store_true",
                        help='add "Power limit" (1 through each stutter, which then lasts 4 rows) and "Temp limit" '
                             "(1 for 40 rows in every 240) after the other columns")
    parser.add_argument("--real-shape", action="store_true",
                        help="40 columns padded to 10 characters, Framerate at column 21 wandering over 30 to 240, "
                             "a few N/A in every column (--columns, --framerate-column and --sessions do not apply)")
    parser.add_argument("--session-rows", type=int, default=REAL_SESSION_ROWS,
                        help=f"with --real-shape, data rows per session (default {REAL_SESSION_ROWS})")
    args = parser.parse_args(argv)
    if args.session_rows < 1:
        parser.error("--session-rows must be 1 or more")
    if args.sessions < 1:
        parser.error("--sessions must be 1 or more")

    if args.columns < 1:
        parser.error("--columns must be 1 or more")
    if args.rows is not None and args.rows < 0:
        parser.error("--rows must be 0 or more")
    rows = args.rows
    if rows is None and args.target_bytes is None:
        rows = 240

    def write(out):
        if args.real_shape:
            return write_real_log(out, rows, args.seed, args.target_bytes, args.session_rows, args.na_rows)
        return write_log(out, rows, args.columns, args.seed, args.target_bytes, args.na_rows,
                         args.framerate_column, args.sessions, args.limit_flags)

    if args.output == "-":
        count, size = write(sys.stdout.buffer)
    else:
        with open(args.output, "wb") as out:
            count, size = write(out)
    columns = REAL_COLUMNS if args.real_shape else args.columns + (len(LIMIT_COLUMNS) if args.limit_flags else 0)
    print(f"{args.output}: {count} data rows, {columns} columns, {size} bytes", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
