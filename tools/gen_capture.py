#!/usr/bin/env python3
"""Writes a PresentMon capture (CSV, the layout of 2.3.1 and later) of one
game process, shaped like a real one: a frame a row, the frame times with
four decimals around 7 ms (about 144 FPS), drifting from scene to scene,
with a hitch in about every hundred frames and a long one in about every
thousand; the other columns follow the frame time as PresentMon's do.

The output depends only on the options: the same seed gives the same bytes.

    gen_capture.py --target-bytes 1000000000 /tmp/capture-1g.csv
    gen_capture.py --frames 5000 --seed 3 /tmp/small.csv
"""
import argparse
import math
import random

HEADER = (
    "Application,ProcessID,SwapChainAddress,PresentRuntime,SyncInterval,PresentFlags,AllowsTearing,"
    "PresentMode,FrameType,TimeInSeconds,MsBetweenSimulationStart,MsBetweenPresents,MsBetweenDisplayChange,"
    "MsInPresentAPI,MsRenderPresentLatency,MsUntilDisplayed,MsPCLatency,CPUStartTime,MsBetweenAppStart,"
    "MsCPUBusy,MsCPUWait,MsGPULatency,MsGPUTime,MsGPUBusy,MsGPUWait,MsAnimationError,AnimationTime,"
    "MsAllInputToPhotonLatency,MsClickToPhotonLatency,InstrumentedLatency\n"
)
PREFIX = "Game-Win64-Shipping.exe,18660,0x1F741139B80,DXGI,0,512,1,Hardware: Independent Flip,Application,"


def frame_times(rng):
    """Frame times in ms, without end."""
    scene_ms = 7.0
    frame = 0
    while True:
        if frame % 3000 == 0:
            scene_ms = rng.uniform(5.5, 9.5)  # a new scene draws faster or slower
        frame += 1
        drift = 0.6 * math.sin(frame / 400.0)
        ms = rng.gauss(scene_ms + drift, 0.35)
        roll = rng.random()
        if roll < 0.001:
            ms = rng.uniform(40.0, 120.0)
        elif roll < 0.011:
            ms = rng.uniform(14.0, 35.0)
        yield max(ms, 0.5)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("output")
    parser.add_argument("--frames", type=int, default=0, help="frames to write")
    parser.add_argument("--target-bytes", type=int, default=0, help="write frames until the file is this large")
    parser.add_argument("--seed", type=int, default=7)
    args = parser.parse_args()
    if args.frames <= 0 and args.target_bytes <= 0:
        parser.error("give --frames or --target-bytes")

    rng = random.Random(args.seed)
    written = 0
    frames = 0
    seconds = 0.0
    rows = []
    with open(args.output, "w", newline="", encoding="ascii") as out:
        out.write(HEADER)
        written += len(HEADER)
        for ms in frame_times(rng):
            if args.frames > 0 and frames >= args.frames:
                break
            if args.target_bytes > 0 and written >= args.target_bytes:
                break
            busy = ms * rng.uniform(0.6, 0.95)
            gpu = ms * rng.uniform(0.5, 0.9)
            display = ms if rng.random() < 0.9 else ms + rng.uniform(-1.0, 1.0)
            row = (
                f"{PREFIX}{seconds:.4f},NA,{ms:.4f},{display:.4f},{ms - busy:.4f},{gpu + 0.5:.4f},"
                f"{ms * 2.1:.4f},NA,{seconds * 1000:.4f},{ms + rng.uniform(-0.05, 0.05):.4f},{busy:.4f},"
                f"{ms - busy:.4f},{rng.uniform(0.5, 3):.4f},{gpu:.4f},{gpu * 0.98:.4f},{gpu * 0.02:.4f},"
                f"{rng.uniform(-1, 1):.4f},{seconds * 1000 + 800000:.4f},NA,NA,NA\n"
            )
            rows.append(row)
            written += len(row)
            frames += 1
            seconds += ms / 1000.0
            if len(rows) >= 10000:
                out.write("".join(rows))
                rows.clear()
        out.write("".join(rows))


if __name__ == "__main__":
    main()
