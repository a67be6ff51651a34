#!/usr/bin/env python3
"""Runs the benchmarks and prints each figure as a ratio against its target.

Every ratio is taken from figures measured side by side in one run of one benchmark program; each
figure is the median of --repetitions runs. The actions and the start-up are measured on the offscreen
platform and, when xvfb-run is there, under Xvfb on the xcb platform. A benchmark is not a test: this
prints what it finds and exits 0 whether the targets are met or not.

  scripts/bench-ratios.py [--build build] [--repetitions 5]
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

XVFB = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"]


def run_benchmark(program, repetitions, platform=None, clock="real_time"):
    """Medians of a Google Benchmark program's benchmarks: {name: {"us": time, counter: value}}.

    clock "cpu_time" leaves out the time the process was not running, for the benchmarks that run on
    one thread alone; the actions, which wait for the window system, keep their wall-clock time."""
    env = dict(os.environ)
    if platform:
        env["QT_QPA_PLATFORM"] = platform
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run(
            [program, f"--benchmark_repetitions={repetitions}", "--benchmark_report_aggregates_only=true",
             f"--benchmark_out={out.name}", "--benchmark_out_format=json"],
            env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        report = json.load(open(out.name))
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
    figures = {}
    for b in report["benchmarks"]:
        name = b["run_name"].split("/manual_time")[0].split("/iterations:")[0]
        if b.get("error_occurred"):
            figures[name] = {"error": b.get("error_message", "error")}
            continue
        if b.get("aggregate_name") != "median":
            continue
        entry = {"us": b[clock] * scale[b["time_unit"]]}
        for key, value in b.items():
            if isinstance(value, (int, float)) and key not in (
                    "real_time", "cpu_time", "iterations", "repetitions", "repetition_index", "threads",
                    "family_index", "per_family_instance_index"):
                entry[key] = value
        figures[name] = entry
    return figures


def run_startup(probe, repetitions, platform):
    """Median milliseconds from launch to each moment of the probe, and its peak memory per stage."""
    env = dict(os.environ, QT_QPA_PLATFORM=platform)
    times = {}
    for _ in range(repetitions):
        launched = time.clock_gettime_ns(time.CLOCK_MONOTONIC)
        out = subprocess.run([probe, "walk"], env=env, check=True, capture_output=True, text=True).stdout
        for line in out.splitlines():
            moment, ns = line.split()
            times.setdefault(moment, []).append((int(ns) - launched) / 1e6)
    memory = {}
    for stage in ("show", "run", "walk"):
        err = subprocess.run(["/usr/bin/time", "-f", "maxrss %M", probe, stage], env=env, check=True,
                             capture_output=True, text=True).stderr
        memory[stage] = int(err.strip().splitlines()[-1].split()[1]) / 1024
    return {"ms": {k: statistics.median(v) for k, v in times.items()}, "peak_mib": memory}


def write_rooms(folder):
    """Room files of the largest rooms, the character on a free row, for the memory figures."""
    rooms = {}
    for name, rows, columns in (("181 x 181", 181, 181), ("1 x 32767", 1, 32767), ("32767 x 1", 32767, 1)):
        chars = ["X" * columns for _ in range(rows)]
        chars[0] = "O" + "X" * (columns - 1)
        room = {"format": "toval-room", "version": 1, "map": ["O" * columns] * rows, "char": chars,
                "furniture": ["0" * columns] * rows, "wallpaper": "26,26,26", "tile": "YellowTile"}
        path = os.path.join(folder, name.replace(" ", "") + ".tovalroom")
        json.dump(room, open(path, "w"))
        rooms[name] = path
    return rooms


def peak_mib(command, env=None):
    err = subprocess.run(["/usr/bin/time", "-f", "maxrss %M", *command], env=env, check=True,
                         capture_output=True, text=True).stderr
    return int(err.strip().splitlines()[-1].split()[1]) / 1024


def run_view_memory(build, program, probe):
    """Peak memory after "Run" and a walk of each largest room against the default room's: the headless
    program, the windows offscreen, and the whole room written with --render-room."""
    with tempfile.TemporaryDirectory() as folder:
        rooms = write_rooms(folder)
        out = os.path.join(folder, "out.png")
        headless = {"default": peak_mib([program, "--headless", "--keys", "40"])}
        windows = {"default": peak_mib([probe, "walk"], dict(os.environ, QT_QPA_PLATFORM="offscreen"))}
        for name, path in rooms.items():
            key = "39" if name == "1 x 32767" else "40"
            headless[name] = peak_mib([program, "--headless", "--room", path, "--keys", key])
            windows[name] = peak_mib([probe, "walk", path], dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        export = {"default": peak_mib([program, "--headless", "--render-room", out]),
                  "181 x 181": peak_mib([program, "--headless", "--room", rooms["181 x 181"], "--render-room", out])}
    return {"headless": headless, "windows": windows, "export": export}


def report_view(t, v, m):
    run0, run181 = v["BM_Run/0"]["us"], v["BM_Run/181"]["us"]
    # The target counts "Run" to its first frame in the windows (the actions below); this is its engine part.
    t.ratio("Run, 181 x 181 room / default room (without windows)", us(run181), us(run0), run181 / run0,
            "(see the windows)")
    pan, redraw = v["BM_PanQuarter"]["us"], v["BM_FullStageRedraw"]["us"]
    t.ratio("pan by a quarter of the view / the whole stage drawn afresh", us(pan), us(redraw), pan / redraw,
            "<= 1x", pan <= redraw)
    walk0, walk181 = v["BM_StraightWalk/0"]["us"], v["BM_StraightWalk/181"]["us"]
    t.ratio("straight walk, 181 x 181 room / default room", us(walk181), us(walk0), walk181 / walk0, "<= 1.1x",
            walk181 <= 1.1 * walk0)
    edit, undo = v["BM_EditCell"]["us"], v["BM_UndoStroke"]["us"]
    t.ratio("one cell's edit, 181 x 181 room / the whole stage drawn afresh", us(edit), us(redraw),
            edit / redraw, "<= 2x", edit <= 2 * redraw)
    t.ratio("undo of a 1,000-cell stroke, 181 x 181 room / the whole stage drawn afresh", us(undo), us(redraw),
            undo / redraw, "<= 2x", undo <= 2 * redraw)
    redo, stroked = v["BM_RedoStroke"]["us"], v["BM_FullStageRedrawStroked"]["us"]
    t.ratio("redo of that stroke / the stage with the stroke drawn afresh", us(redo), us(stroked), redo / stroked)
    whole = v["BM_WholeRoom"]["us"]
    t.fact("whole room of 181 x 181 into the view", us(whole), "<= 250 ms", whole <= 250000)
    for where, target in (("headless", 24), ("windows", 24)):
        base = m[where]["default"]
        for name, mib in m[where].items():
            if name != "default":
                t.fact(f"peak memory after Run and a walk, {where}, {name} - default",
                       f"{mib:.1f} - {base:.1f} = {mib - base:+.1f} MiB", f"<= {target} MiB", mib - base <= target)
    e = m["export"]
    t.fact("peak memory of --render-room, 181 x 181 - default",
           f"{e['181 x 181']:.1f} - {e['default']:.1f} = {e['181 x 181'] - e['default']:+.1f} MiB", "<= 64 MiB",
           e["181 x 181"] - e["default"] <= 64)


def measure_platform(build, repetitions, platform):
    return {
        "actions": run_benchmark(f"{build}/bench/toval-action-bench", repetitions, platform),
        "startup": run_startup(f"{build}/bench/toval-startup-probe", repetitions, platform),
    }


class Table:
    def __init__(self):
        self.rows = []

    def ratio(self, what, figure, against, ratio, target="", met=None):
        self.rows.append((what, figure, against, f"{ratio:.2f}x", target,
                          "" if met is None else ("met" if met else "NOT met")))

    def fact(self, what, figure, target="", met=None):
        self.rows.append((what, figure, "", "", target, "" if met is None else ("met" if met else "NOT met")))

    def print(self, title):
        print(f"\n{title}")
        widths = [max(len(str(r[i])) for r in self.rows) for i in range(6)]
        for r in self.rows:
            print("  " + "  ".join(str(c).ljust(w) for c, w in zip(r, widths)).rstrip())
        self.rows = []


def us(x):
    return f"{x:.3g} us" if x < 1000 else f"{x / 1000:.3g} ms"


def report_draw(t, d):
    frame, memcpy, qpainter, rects = (d[k]["us"] for k in (
        "BM_FrameDrawMasked", "BM_StageMemcpy", "BM_FrameQPainter", "BM_FrameRectanglesCopied"))
    t.ratio("frame of 560 tiles / stage memcpy", us(frame), us(memcpy), frame / memcpy, "<= 1.5x",
            frame <= 1.5 * memcpy)
    t.ratio("QPainter / frame", us(qpainter), us(frame), qpainter / frame, ">= 5x", qpainter >= 5 * frame)
    t.ratio("frame's rectangles copied / stage memcpy", us(rects), us(memcpy), rects / memcpy, "(the floor)")
    t.fact("pixels combined per frame", f"{d['BM_FrameDrawMasked']['pixels']:.0f} "
           f"({d['BM_FrameDrawMasked']['stages']:.2f} stages)")
    same = "error" not in d.get("BM_FrameCheck/iterations:1", d.get("BM_FrameCheck", {}))
    t.fact("same pixels as QPainter", "yes" if same else "NO", "same", same)


def report_build(t, b):
    tile = b["BM_DrawMaskedTile"]["us"]
    for size, name in (("0", "default room"), ("181", "181 x 181 room")):
        build = b[f"BuildRoom/{size}"]
        per_tile = build["us"] / build["tiles"]
        t.ratio(f"BuildRoom, {name}, per tile / one tile's masked draw", us(per_tile), us(tile), per_tile / tile,
                "<= 1.5x", per_tile <= 1.5 * tile)
        t.fact(f"  of which DrawFloor / DrawWalls / DrawFurniture (runs twice)",
               " / ".join(us(b[f"{step}/{size}"]["us"]) for step in ("DrawFloor", "DrawWalls", "DrawFurniture")))
        # The floor alone: what laying a tile costs beyond its draw (positions, codes, clipping).
        floor_per_tile = b[f"DrawFloor/{size}"]["us"] / build["tiles"]
        t.ratio(f"  DrawFloor per tile / one tile's masked draw", us(floor_per_tile), us(tile), floor_per_tile / tile)


def report_mouse(t, m):
    walk = m["BM_StraightWalk"]["us"]
    t.fact("one straight walk, without windows", us(walk))
    for size, name in (("0", "default room"), ("181", "181 x 181 maze")):
        plan = m[f"BM_PlanMouseWalk/{size}"]
        t.ratio(f"plan of a click across the {name} ({plan['moves']:.0f} moves) / straight walk", us(plan["us"]),
                us(walk), plan["us"] / walk, "< 1 ms" if size == "181" else "",
                plan["us"] < 1000 if size == "181" else None)
    t.fact("cell under a point, per call: default room / 181 x 181 room",
           f"{m['BM_PickCell/0']['us'] * 1000:.0f} ns / {m['BM_PickCell/181']['us'] * 1000:.0f} ns", "constant")


def report_actions(t, a):
    repaint = a["BM_StageRepaint"]["us"]
    t.fact("one full repaint of the stage", us(repaint))
    t.fact("repaint of the character's place", us(a["BM_StageRepaintCharacter"]["us"]))
    for name, what in (("BM_StraightWalk", "straight walk (8000 passes)"), ("BM_DiagonalStep", "diagonal step"),
                       ("BM_DrinkSwitch", "drink switch"), ("BM_LargestRepaint", "largest overlap repaint")):
        x = a[name]["us"]
        t.ratio(f"{what} / full repaint", us(x), us(repaint), x / repaint, "<= 2x, < 2 ms",
                x <= 2 * repaint and x < 2000)
    run0, run181 = a["BM_RunToFirstFrame/0"]["us"], a["BM_RunToFirstFrame/181"]["us"]
    t.ratio("Run to the first frame in the windows, 181 x 181 room / default room", us(run181), us(run0),
            run181 / run0, "<= 2x", run181 <= 2 * run0)
    if "BM_EditCellInTheWindows" in a:
        t.fact("one cell's edit in the windows, 181 x 181 room, click to the stage painted",
               us(a["BM_EditCellInTheWindows"]["us"]))
    if "BM_StraightWalkWithFourBubbles" in a:
        walk, talk = a["BM_StraightWalk"]["us"], a["BM_StraightWalkWithFourBubbles"]["us"]
        t.ratio("straight walk with four speech bubbles / without", us(talk), us(walk), talk / walk, "<= 1.2x",
                talk <= 1.2 * walk)
    for name, what in (("BM_EventsDuringWalk", "walk"), ("BM_EventsDuringRepaint", "largest repaint")):
        e = a[name]
        if "error" in e:
            t.fact(f"events arriving during a {what}", e["error"], "< 1 ms", False)
            continue
        t.fact(f"wait of events arriving during a {what}: median / p99 / max",
               f"{us(e['wait_median_us'])} / {us(e['wait_p99_us'])} / {us(e['wait_max_us'])}", "< 1 ms",
               e["wait_max_us"] < 1000)
        t.fact(f"  longest time a {what} spent off the processor; of 1000, how many waited / were preempted",
               f"{us(e['off_cpu_max_us'])}; {e['actions_that_waited']:.0f} / {e['actions_preempted']:.0f}")


def report_startup(t, s):
    ms = s["ms"]
    t.fact("start-up to the settings window shown", f"{ms['shown']:.0f} ms (main() at {ms['main']:.0f} ms)")
    t.fact("... to the room shown after Run", f"{ms['run']:.0f} ms")
    mem = s["peak_mib"]
    t.fact("peak memory: settings / after Run / after a walk",
           f"{mem['show']:.1f} / {mem['run']:.1f} / {mem['walk']:.1f} MiB")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--repetitions", type=int, default=5)
    parser.add_argument("--measure-platform", help=argparse.SUPPRESS)
    parser.add_argument("--out", help=argparse.SUPPRESS)
    args = parser.parse_args()

    if args.measure_platform:  # the part that runs inside xvfb-run
        json.dump(measure_platform(args.build, args.repetitions, args.measure_platform), open(args.out, "w"))
        return

    load = open("/proc/loadavg").read().split()[:3]
    print(f"{os.uname().nodename}: {os.cpu_count()} processors, load {' '.join(load)}; "
          f"medians of {args.repetitions} runs")
    t = Table()
    report_draw(t, run_benchmark(f"{args.build}/bench/toval-draw-bench", args.repetitions, clock="cpu_time"))
    t.print("Masked draw (toval-draw-bench)")
    report_build(t, run_benchmark(f"{args.build}/bench/toval-bench", args.repetitions, clock="cpu_time"))
    t.print("Room build (toval-bench)")
    report_mouse(t, run_benchmark(f"{args.build}/bench/toval-mouse-bench", args.repetitions, clock="cpu_time"))
    t.print("Mouse (toval-mouse-bench)")
    report_view(t, run_benchmark(f"{args.build}/bench/toval-view-bench", args.repetitions, clock="cpu_time"),
                run_view_memory(args.build, f"{args.build}/program/toval-engine",
                                f"{args.build}/bench/toval-startup-probe"))
    t.print("The view over large rooms (toval-view-bench, /usr/bin/time)")

    platforms = {"offscreen": measure_platform(args.build, args.repetitions, "offscreen")}
    if shutil.which("xvfb-run"):
        with tempfile.NamedTemporaryFile(suffix=".json") as out:
            subprocess.run([*XVFB, sys.executable, __file__, "--build", args.build, "--repetitions",
                            str(args.repetitions), "--measure-platform", "xcb", "--out", out.name], check=True)
            platforms["xcb under Xvfb"] = json.load(open(out.name))
    for platform, m in platforms.items():
        report_actions(t, m["actions"])
        t.print(f"Actions, {platform} (toval-action-bench)")
        report_startup(t, m["startup"])
        t.print(f"Start-up, {platform} (toval-startup-probe)")


if __name__ == "__main__":
    main()
