#!/usr/bin/env python3
"""Long play: runs the headless runner through many minutes of simulated time the way a child
plays, and fails when memory keeps growing or a frame hitches.

Every simulated minute goes to one place in turn: the menu, the baby phone, the music room and
then every scene of the build list (so a minigame added to the list is covered without editing
this script), with a finger tapping and dragging over the screen. After each minute the runner
reports its resident memory and the slowest frame of the minute (the frame that loads a scene and
the scene's first frame are left out). The check fails when memory after the first minute grows
by more than --max-growth-mb, or when any frame takes more than --max-frame-ms of CPU. Under the
sanitizers on a loaded machine a stray frame can pass the budget with nothing wrong in the game:
--slow-frames N lets N frames a minute pass it, and --ceiling-ms still holds every frame, so a
hitch that comes back or a long stall still fails.

  scripts/long-play.py --runner build/release/app/kidplay-run --minutes 60
"""
import argparse
import json
import random
import subprocess
import sys

# Scenes the walk does not open by name: the launch scene, and the menu and the play room,
# which it reaches through the menu's own buttons.
SKIPPED = {"Launch", "Menu", "GPlay"}
# The menu's openings of the play room: the baby phone and the music room.
PLAYROOM = [("baby phone", "call MenuDemoControl Next_Scene 1"), ("music room", "call MenuDemoControl Next_Scene 3")]


class Runner:
    """kidplay-run fed one line at a time; a "dump process" line marks where a batch ends."""

    def __init__(self, path, seed):
        self.proc = subprocess.Popen([path, "--seed", str(seed), "-"], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, text=True, bufsize=1)
        self.quits = 0

    def send(self, *lines):
        for line in lines:
            self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def sync(self, kind="process"):
        """Sends the dump of `kind` and returns it, reading past the trace before it."""
        self.send("dump " + ("process" if kind == "process" else kind))
        for raw in self.proc.stdout:
            line = json.loads(raw)
            if line.get("kind") == "error":
                sys.exit("long-play: the runner stopped: " + line.get("text", ""))
            if line.get("kind") == "quit":
                self.quits += 1
            if line.get("kind") == kind:
                return line
        sys.exit("long-play: the runner ended early (exit status %s)" % self.proc.wait())

    def close(self):
        """The runner's exit status: a sanitizer's report at exit fails the run too."""
        self.proc.stdin.close()
        for _ in self.proc.stdout:
            pass
        return self.proc.wait()


def play_minute(runner, rng, opening):
    """One simulated minute: open a place, then a child's taps and drags for the rest of it."""
    runner.send(opening, "wait 2")
    for _ in range(29):
        x, y = rng.uniform(40, 1240), rng.uniform(40, 680)
        if rng.random() < 0.25:  # a drag across part of the screen
            tx, ty = rng.uniform(40, 1240), rng.uniform(40, 680)
            runner.send("touch down %.0f %.0f" % (x, y))
            for k in range(1, 6):
                runner.send("frames 2", "touch move %.0f %.0f" % (x + (tx - x) * k / 5, y + (ty - y) * k / 5))
            runner.send("touch up %.0f %.0f" % (tx, ty), "wait 1.8")
        else:
            runner.send("touch down %.0f %.0f" % (x, y), "frames 5", "touch up %.0f %.0f" % (x, y), "wait 1.9")
    return runner.sync()


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--runner", required=True, help="the kidplay-run program")
    ap.add_argument("--minutes", type=int, default=60, help="simulated minutes to play (default 60)")
    ap.add_argument("--seed", type=int, default=1, help="seed of the app and of the taps")
    ap.add_argument("--max-growth-mb", type=float, default=5.0, help="memory growth allowed after the first minute")
    ap.add_argument("--max-frame-ms", type=float, default=16.0, help="CPU time allowed to a frame")
    ap.add_argument("--slow-frames", type=int, default=0,
                    help="frames a minute allowed over --max-frame-ms (default 0; at most 7)")
    ap.add_argument("--ceiling-ms", type=float, default=None,
                    help="CPU time no frame may pass (default: --max-frame-ms)")
    args = ap.parse_args()
    if args.minutes < 2:
        ap.error("--minutes must be at least 2: the first minute is the baseline")
    if not 0 <= args.slow_frames < 8:
        ap.error("--slow-frames must be 0 to 7: the runner reports a minute's eight slowest frames")
    ceiling = args.max_frame_ms if args.ceiling_ms is None else max(args.ceiling_ms, args.max_frame_ms)

    rng = random.Random(args.seed)
    runner = Runner(args.runner, args.seed)
    # A later start with every minigame unlocked, so that each one opens.
    runner.send("set-int Tutorial 1", 'set-text unlock_minigame {"unlock":[%s]}' % ",".join(["true"] * 16),
                "ads interstitial unready", "launch", "wait 7")
    scenes = [s for s in runner.sync("scenes")["names"] if s not in SKIPPED]
    places = [("menu", "wait 0")] + PLAYROOM + [(s, "open " + s) for s in scenes]
    print("long-play: %d minutes over %s" % (args.minutes, ", ".join(name for name, _ in places)), flush=True)

    failures, baseline = [], None
    for minute in range(1, args.minutes + 1):
        name, opening = places[(minute - 1) % len(places)]
        # Each place is left the way a child leaves it: back to the menu first.
        # On the menu the back key asks whether to leave: the walk says no.
        runner.send("key escape press", "wait 1", "open Menu", "wait 1",
                    "call Dialog@MenuDemoControl/ExitConfirmDialog Hide")
        quits = runner.quits
        report = play_minute(runner, rng, opening)
        if runner.quits > quits:  # the taps found the way out: start again, as a child would
            runner.send("launch", "wait 7")
        rss = report["rss_kb"] / 1024
        if baseline is None:
            baseline = rss
        growth = rss - baseline
        over = sum(1 for ms in report["slow_ms"] if ms > args.max_frame_ms)
        line = "minute %3d  %-14s rss %7.1f MB  growth %+6.1f MB  slowest frame %6.2f ms  over %g ms: %d%s" % (
            minute, name, rss, growth, report["slowest_ms"], args.max_frame_ms, over,
            "+" if over == len(report["slow_ms"]) and over > 0 else "")
        print(line, flush=True)
        if minute > 1 and growth > args.max_growth_mb:
            failures.append("minute %d (%s): memory grew by %.1f MB since the first minute" % (minute, name, growth))
        if report["slowest_ms"] > ceiling or over > args.slow_frames:
            failures.append("minute %d (%s): frame %d took %.2f ms; %d frames over %g ms" % (
                minute, name, report["slowest_frame"], report["slowest_ms"], over, args.max_frame_ms))
    status = runner.close()
    if status != 0:
        failures.append("the runner exited with status %d" % status)
    for f in failures:
        print("long-play: FAIL " + f)
    print("long-play: %s over %d minutes" % ("failed" if failures else "held its memory and frames", args.minutes))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
