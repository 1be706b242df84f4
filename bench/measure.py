#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Kvarelin developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Runs every benchmark of bench/ and prints one markdown table.

Called by bench/run.sh inside a private D-Bus session (dbus-run-session),
after the build, on the Xvfb screen run.sh started (tools/lib/xvfb.sh).
Both sides, the program (kvarelin_bench) and the bare Qt
baseline (baseline_bench), always run with the same clean environment, one
after the other in alternating order, so that a busy machine slows both alike.
"""

import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

# Targets, as ratios to the baseline unless said otherwise.
STARTUP_RATIO = 1.10
STARTUP_INSTR_RATIO = 1.00
MAPPED_RATIO = 1.00
DIALOG_INSTR_RATIO = 1.2
DIALOG_X_INSTR_RATIO = 1.10
DIALOG_P99_MS_ON_X = 16.7
RUN_INSTR_RATIO = 1.10
RUN_WALL_RATIO = 1.15
PEAK_RSS_RATIO = 1.05
KEPT_LOGS_RATIO = 2.0
WINE_STARTUP_RATIO = 1.01
KEY_P99_MS = 16.7
KEY_MAX_MS = 33.0
# The tester's pace in the keyboard runs: Return this long after a question
# is on screen. With the slow disk, once after its sync is over, once while
# it still runs.
KEY_DELAY_MS = 100
SLOW_SYNC_MS = 200
SLOW_KEY_DELAYS_MS = (300, 50)
# The fonts a fresh Debian 12 has (fonts-dejavu-core and -extra, which the
# desktop tasks bring; tools/deps.sh installs them for the bench) and the
# rules that fontconfig-config and those two packages put in /etc/fonts/conf.d.
FRESH_FONT_DIRS = ("/usr/share/fonts/truetype/dejavu",)
FRESH_FONT_RULES = (
    "10-scale-bitmap-fonts.conf", "10-yes-antialias.conf", "11-lcdfilter-default.conf",
    "20-unhint-small-dejavu-lgc-sans-mono.conf", "20-unhint-small-dejavu-lgc-sans.conf",
    "20-unhint-small-dejavu-lgc-serif.conf", "20-unhint-small-dejavu-sans-mono.conf",
    "20-unhint-small-dejavu-sans.conf", "20-unhint-small-dejavu-serif.conf", "20-unhint-small-vera.conf",
    "30-metric-aliases.conf", "40-nonlatin.conf", "45-generic.conf", "45-latin.conf", "48-spacing.conf",
    "49-sansserif.conf", "50-user.conf", "51-local.conf", "57-dejavu-sans-mono.conf", "57-dejavu-sans.conf",
    "57-dejavu-serif.conf", "58-dejavu-lgc-sans-mono.conf", "58-dejavu-lgc-sans.conf",
    "58-dejavu-lgc-serif.conf", "60-generic.conf", "60-latin.conf", "65-fonts-persian.conf",
    "65-nonlatin.conf", "69-unifont.conf", "80-delicious.conf", "90-synthetic.conf")
FONT_SETS = (("machine", "the machine's fonts"), ("fresh", "a fresh Debian 12's fonts"))
PLATFORMS = (("offscreen", "offscreen"), ("xcb", "Xvfb"))
# Start-up on X also as installed: the icon theme then carries the
# program's 256 px icon, and the main window's icon leaves it out.
PLATFORMS_AS_RUN = (("offscreen", "offscreen", False), ("xcb", "Xvfb, from the build tree", False),
                    ("xcb", "Xvfb, as installed", True))


def log(message):
    print(f"[bench] {message}", file=sys.stderr, flush=True)


class Bench:
    def __init__(self, build, quick, display):
        build = Path(build).resolve()
        self.bin = build / "bench"
        self.program = str(self.bin / "kvarelin_bench")
        self.baseline = str(self.bin / "baseline_bench")
        self.slowsync = str(self.bin / "slowsync.so")
        self.quick = quick
        # In the build folder, on the checkout's disk: the runs' logs are
        # synced to a real disk, not to a /tmp that may be in memory.
        self.work = Path(tempfile.mkdtemp(prefix="kvarelin-bench-", dir=build))
        (self.work / "tmp").mkdir()
        self.home = self.work / "home"
        self.runtime = self.work / "runtime"
        self.home.mkdir()
        self.runtime.mkdir(mode=0o700)
        # The program's icon in an icon theme as the package installs it,
        # for the runs "as installed".
        self.share = self.work / "share"
        theme = self.share / "icons" / "hicolor" / "256x256" / "apps"
        theme.mkdir(parents=True)
        shutil.copy(Path(__file__).resolve().parent.parent / "packaging" / "icons" / "256x256" / "kvarelin.png",
                    theme / "io.github.kvarelin.kvarelin.png")
        self.display = display
        self.fresh_fonts = self.make_fresh_fonts()

    def make_fresh_fonts(self):
        """A fontconfig configuration of the bench's own with only the fonts
        and rules of a fresh Debian 12, and its own cache, made once here."""
        missing = [d for d in FRESH_FONT_DIRS if not Path(d).is_dir()]
        if missing:
            raise SystemExit(f"the fresh machine's fonts are missing: {', '.join(missing)}")
        lines = ['<?xml version="1.0"?>', '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">', "<fontconfig>"]
        lines += [f"  <dir>{d}</dir>" for d in FRESH_FONT_DIRS]
        lines += [f'  <include ignore_missing="yes">/etc/fonts/conf.d/{rule}</include>' for rule in FRESH_FONT_RULES]
        lines += [f"  <cachedir>{self.work / 'fontconfig-cache'}</cachedir>", "</fontconfig>", ""]
        conf = self.work / "fresh-fonts.conf"
        conf.write_text("\n".join(lines))
        env = {"PATH": "/usr/bin:/bin", "HOME": str(self.home), "FONTCONFIG_FILE": str(conf)}
        subprocess.run(["fc-cache"], env=env, check=True, stdout=subprocess.DEVNULL)
        count = len(subprocess.run(["fc-list"], env=env, capture_output=True, text=True).stdout.splitlines())
        machine = len(subprocess.run(["fc-list"], env={"PATH": "/usr/bin:/bin", "HOME": str(self.home)},
                                     capture_output=True, text=True).stdout.splitlines())
        self.font_counts = {"fresh": count, "machine": machine}
        return conf

    # -- environment -------------------------------------------------------

    def env(self, platform, installed=False, fonts="machine", slow_sync=False):
        """The same few variables for both sides: no desktop environment
        (a GNOME or KDE session would load its theme plugin), the private
        session bus run.sh started, and the platform under test; installed:
        the data folders hold the program's icon in the icon theme."""
        env = {
            "PATH": "/usr/bin:/bin",
            "HOME": str(self.home),
            "XDG_RUNTIME_DIR": str(self.runtime),
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            "QT_QPA_PLATFORM": platform,
            "QT_LOGGING_RULES": "qt.qpa.*=false",
            "TMPDIR": str(self.work / "tmp"),
        }
        if fonts == "fresh":
            env["FONTCONFIG_FILE"] = str(self.fresh_fonts)
        if slow_sync is not False:
            # slow_sync: True for the slow disk, 0 to only note the syncs.
            env["LD_PRELOAD"] = self.slowsync
            env["SLOWSYNC_MS"] = str(SLOW_SYNC_MS if slow_sync is True else slow_sync)
            env["SLOWSYNC_LOG"] = str(self.work / "syncs.log")
        if "DBUS_SESSION_BUS_ADDRESS" in os.environ:
            env["DBUS_SESSION_BUS_ADDRESS"] = os.environ["DBUS_SESSION_BUS_ADDRESS"]
        if platform == "xcb":
            env["DISPLAY"] = self.display
        if installed:
            env["XDG_DATA_DIRS"] = f"{self.share}:/usr/local/share:/usr/share"
        return env

    def stop(self):
        shutil.rmtree(self.work, ignore_errors=True)

    def run(self, argv, platform="offscreen", check=True, installed=False, fonts="machine", slow_sync=False):
        result = subprocess.run(argv, env=self.env(platform, installed, fonts, slow_sync), capture_output=True,
                                text=True, cwd=self.work)
        if check and result.returncode != 0:
            raise SystemExit(f"{' '.join(argv)} failed:\n{result.stderr}")
        errors = [line for line in result.stdout.splitlines() if line.startswith("error ")]
        if errors:
            raise SystemExit(f"{' '.join(argv)}: " + "; ".join(errors))
        return result

    @staticmethod
    def parse(stdout):
        samples, values = {}, {}
        for line in stdout.splitlines():
            parts = line.split(" ", 2)
            if len(parts) == 3 and parts[0] == "sample":
                samples.setdefault(parts[1], []).append(int(parts[2]))
            elif len(parts) == 3 and parts[0] == "value":
                values[parts[1]] = int(parts[2])
        return samples, values

    # -- measurements ------------------------------------------------------

    def startup_times(self, platform, fonts="machine"):
        """Process start to the main window's first paint, then quit, with
        hyperfine, in rounds that alternate which side goes first; medians
        in ms and the median of the rounds' ratios."""
        rounds, runs = (2, 5) if self.quick else (8, 10)
        times = {self.program: [], self.baseline: []}
        ratios = []
        for r in range(rounds):
            order = [self.program, self.baseline] if r % 2 == 0 else [self.baseline, self.program]
            out = self.work / "hyperfine.json"
            cmd = ["hyperfine", "-N", "--style", "none", "-w", "2", "-r", str(runs), "--export-json", str(out)]
            cmd += [f"{side} startup" for side in order]
            subprocess.run(cmd, env=self.env(platform, fonts=fonts), check=True, stdout=subprocess.DEVNULL,
                           cwd=self.work)
            round_times = {}
            for result in json.loads(out.read_text())["results"]:
                side = result["command"].split(" ")[0]
                times[side].extend(result["times"])
                round_times[side] = statistics.median(result["times"])
            ratios.append(round_times[self.program] / round_times[self.baseline])
        return [statistics.median(times[side]) * 1e3 for side in (self.program, self.baseline)] + \
            [statistics.median(ratios)]

    def callgrind(self, argv, name, platform="offscreen", installed=False, fonts="machine"):
        """Callgrind over a whole process; returns {dump label: instructions}
        and the process total under "total"."""
        folder = self.work / f"cg-{name}-{platform}{'-installed' if installed else ''}-{fonts}"
        folder.mkdir()
        self.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={folder}/cg.out"] + argv, platform,
                 installed=installed, fonts=fonts)
        counts = {"total": 0}
        order = []
        for path in folder.iterdir():
            text = path.read_text(errors="replace")
            label = re.search(r"^desc: Trigger: Client Request: (.*)$", text, re.M)
            summary = int(re.search(r"^(?:summary|totals): (\d+)", text, re.M).group(1))
            counts["total"] += summary
            if label:
                number = int(path.name.rsplit(".", 1)[1])
                order.append((number, label.group(1), summary))
        order.sort()
        counts["dumps"] = [(label, n) for _, label, n in order]
        return counts

    def peak_rss(self, mode, fonts="machine"):
        """Peak resident memory in KiB, by /usr/bin/time -v, alternating."""
        runs = 2 if self.quick else 5
        peaks = {self.program: [], self.baseline: []}
        for _ in range(runs):
            for side in (self.program, self.baseline):
                result = self.run(["/usr/bin/time", "-v", side] + mode, fonts=fonts)
                peaks[side].append(int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", result.stderr).group(1)))
        return [statistics.median(peaks[side]) for side in (self.program, self.baseline)]

    def run_times(self, platform):
        """Whole scripted runs, in interleaved pairs of invocations (the side
        that goes first alternating); medians in ms and the median of the
        pairs' ratios."""
        rounds, runs = (2, 3) if self.quick else (12, 4)
        times = {self.program: [], self.baseline: []}
        ratios = []
        for r in range(rounds):
            order = [self.program, self.baseline] if r % 2 == 0 else [self.baseline, self.program]
            pair = {}
            for side in order:
                samples, _ = self.parse(self.run([side, "run", str(runs)], platform).stdout)
                times[side].extend(samples["run"])
                pair[side] = statistics.median(samples["run"])
            ratios.append(pair[self.program] / pair[self.baseline])
        return [statistics.median(times[side]) / 1e6 for side in (self.program, self.baseline)] + \
            [statistics.median(ratios)]

    def key_latencies(self, delay_ms, slow_sync=False):
        """"Да" by Return through the X server to the next question's first
        paint, on Xvfb, over whole scripted runs, the sides alternating.
        {side: [(ms, a sync was running when the key was pressed)]}. Without
        the slow disk the program's syncs are still noted (slowsync.so adding
        nothing), to tell the keys that met a sync of the real disk."""
        rounds, runs = (2, 1) if self.quick else ((4, 1) if slow_sync else (6, 2))
        found = {self.program: [], self.baseline: []}
        syncs_log = self.work / "syncs.log"
        for r in range(rounds):
            order = [self.program, self.baseline] if r % 2 == 0 else [self.baseline, self.program]
            for side in order:
                syncs_log.unlink(missing_ok=True)
                noted = slow_sync if slow_sync or side == self.baseline else 0
                samples, _ = self.parse(self.run([side, "keys", str(runs), str(delay_ms)], "xcb",
                                                 slow_sync=noted).stdout)
                syncs = []
                if syncs_log.exists():
                    syncs = [tuple(map(int, line.split()[1:3])) for line in syncs_log.read_text().splitlines()]
                for ns, at in zip(samples["key-to-question"], samples["key-to-question-pressed-at"]):
                    found[side].append((ns / 1e6, any(start <= at < end for start, end in syncs)))
        return found


    def mapped_times(self, installed, fonts="machine"):
        """Process start to the main window mapped on Xvfb, in interleaved
        pairs (the side that goes first alternating); medians in ms and the
        median of the pairs' ratios."""
        pairs = 20 if self.quick else 200
        times = {self.program: [], self.baseline: []}
        ratios = []
        for i in range(pairs):
            order = [self.program, self.baseline] if i % 2 == 0 else [self.baseline, self.program]
            pair = {}
            for side in order:
                start = time.monotonic_ns()
                samples, _ = self.parse(self.run([side, "mapped", str(start)], "xcb", installed=installed,
                                                 fonts=fonts).stdout)
                pair[side] = samples["mapped"][0] / 1e6
                times[side].append(pair[side])
            ratios.append(pair[self.program] / pair[self.baseline])
        return statistics.median(times[self.program]), statistics.median(times[self.baseline]), \
            statistics.median(ratios)

    def dialog_times(self, platform):
        """Each dialog's build to first paint, the program's dialogs and the
        bare ones each in their own program's process, alternating."""
        rounds, turns = (3, 1) if self.quick else (10, 2)
        times = {}
        for t in range(turns):
            order = [self.program, self.baseline] if t % 2 == 0 else [self.baseline, self.program]
            for side in order:
                samples, _ = self.parse(self.run([side, "dialogs", str(rounds)], platform).stdout)
                for label, values in samples.items():
                    times.setdefault(label, []).extend(ns / 1e6 for ns in values)
        return times

    def dialog_instructions(self, platform):
        """Instructions per dialog, with every cache as warm as in a real
        run: each dialog's median over rounds 2 to 4 (on X the events a
        dialog gets vary a little from round to round). {label: [per dialog]}."""
        instr = {}
        for side, name in ((self.program, "dialogs-program"), (self.baseline, "dialogs-baseline")):
            rounds = {}
            for label, n in self.callgrind([side, "dialogs", "4"], name, platform)["dumps"]:
                kind, number = label.split("/")
                if number != "1":
                    rounds.setdefault(kind, {}).setdefault(number, []).append(n)
            for kind, by_round in rounds.items():
                instr[kind] = [statistics.median(values) for values in zip(*by_round.values())]
        return instr

    # -- Windows, under Wine ----------------------------------------------

    def wine_env(self, wine):
        """What run.sh's Wine prefix needs, and nothing of Qt's: a tester's
        Windows sets no QT_* variable, so the program picks its own font
        engine and the bare program Qt's default."""
        return {
            "PATH": "/usr/bin:/bin",
            "HOME": os.environ.get("HOME", str(self.home)),
            "USER": os.environ.get("USER", "root"),
            "LANG": "C.UTF-8",
            "WINEPREFIX": str(Path(wine) / "prefix"),
            "WINEARCH": "win64",
            "WINEDEBUG": "-all",
            "WINEDLLOVERRIDES": "mscoree,mshtml=;winemenubuilder.exe=d;winepulse.drv=d",
            "DISPLAY": self.display,
        }

    @staticmethod
    def cpu_ns(pid):
        """A running process's time on the processor so far (user and
        system), from the scheduler, in nanoseconds."""
        return int(Path(f"/proc/{pid}/schedstat").read_text().split()[0])

    def wine_startup(self, wine, wineserver):
        """Process start to the main window's first paint, then quit, of
        the Windows builds under Wine, in interleaved pairs (the side that
        goes first alternating): wall time, and the processor time of the
        program's process tree (user and system, from wait4) with the Wine
        server's share of it, which is the system's on Windows. Medians in
        ms and the median of the pairs' ratios, for both."""
        pairs, warm = (10, 2) if self.quick else (40, 3)
        sides = {side: str(Path(wine) / f"{side}.exe") for side in ("kvarelin_bench", "baseline_bench")}
        env = self.wine_env(wine)
        out = self.work / "wine.out"

        def once(side):
            before = self.cpu_ns(wineserver)
            start = time.monotonic_ns()
            with open(out, "w") as sink:
                child = subprocess.Popen(["wine", sides[side], "startup"], env=env, cwd=self.work, stdout=sink,
                                         stderr=subprocess.STDOUT)
                _, status, usage = os.wait4(child.pid, 0)
                child.returncode = os.waitstatus_to_exitcode(status)
            wall = (time.monotonic_ns() - start) / 1e6
            server = (self.cpu_ns(wineserver) - before) / 1e6
            if child.returncode != 0 or "error " in out.read_text(errors="replace"):
                raise SystemExit(f"wine {sides[side]} startup failed ({child.returncode}):\n{out.read_text()}")
            return wall, (usage.ru_utime + usage.ru_stime) * 1e3 + server, server

        for _ in range(warm):
            for side in sides:
                once(side)
        times = {side: {"wall": [], "cpu": [], "server": []} for side in sides}
        ratios = {"wall": [], "cpu": []}
        for i in range(pairs):
            order = list(sides) if i % 2 == 0 else list(reversed(sides))
            pair = {}
            for side in order:
                pair[side] = once(side)
                for key, v in zip(("wall", "cpu", "server"), pair[side]):
                    times[side][key].append(v)
            for n, key in enumerate(("wall", "cpu")):
                ratios[key].append(pair["kvarelin_bench"][n] / pair["baseline_bench"][n])
        return {key: (statistics.median(times["kvarelin_bench"][key]), statistics.median(times["baseline_bench"][key]),
                      statistics.median(ratios[key]) if key in ratios else None)
                for key in ("wall", "cpu", "server")}

    def kept_logs(self, kept):
        """"Да" in the name dialog to the first question's first paint, with
        `kept` earlier logs in the folder (median ms, the first run left out)."""
        runs = 4 if self.quick else 11
        samples, _ = self.parse(self.run([self.program, "keptlogs", str(kept), str(runs)]).stdout)
        return statistics.median(samples["first-question"][1:]) / 1e6

    def heaptrack(self, side, mode):
        out = self.work / f"heaptrack-{Path(side).name}"
        self.run(["heaptrack", "-o", str(out), side] + mode)
        data = next(self.work.glob(f"heaptrack-{Path(side).name}*"))
        text = subprocess.run(["heaptrack_print", "-f", str(data), "-p", "0", "-a", "0", "-T", "0", "-l", "0"],
                              capture_output=True, text=True).stdout
        peak = re.search(r"peak heap memory consumption: (\S+)", text)
        return peak.group(1) if peak else "?"

    def definite_leaks(self):
        result = self.run(["valgrind", "--leak-check=full", "--errors-for-leak-kinds=definite",
                           self.program, "run", "1"], check=False)
        m = re.search(r"definitely lost: ([\d,]+) bytes in ([\d,]+) blocks", result.stderr)
        if m:
            return int(m.group(1).replace(",", "")), int(m.group(2).replace(",", ""))
        if "All heap blocks were freed" in result.stderr or "definitely lost" not in result.stderr:
            return 0, 0
        raise SystemExit("memcheck gave no leak summary")


def percentile(values, p):
    ordered = sorted(values)
    index = min(len(ordered) - 1, max(0, int(round(p / 100 * len(ordered) + 0.5)) - 1))
    return ordered[index]


def mark(ok):
    return "met" if ok else "**missed**"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", help="the build folder with bench/ in it")
    parser.add_argument("--quick", action="store_true", help="fewer repetitions, for trying the script out")
    parser.add_argument("--display", required=True, help="the X display of the Xvfb screen to measure on")
    parser.add_argument("--only", default="", help="comma-separated sections to run: "
                        "startup, keys, dialogs, runs, kept, memory, windows (default: all; windows with --wine)")
    parser.add_argument("--wine", help="run.sh's folder with the Windows builds and their Wine prefix "
                        "(bench/run.sh --windows)")
    parser.add_argument("--wineserver-pid", type=int, help="the prefix's Wine server, kept running")
    args = parser.parse_args()
    only = [s for s in args.only.split(",") if s]

    def want(section):
        # The Windows rows only when run.sh made their prefix (--windows).
        if section == "windows":
            return bool(args.wine) and (not only or section in only)
        return not only or section in only

    bench = Bench(args.build, args.quick, args.display)
    rows = []

    def row(what, program, baseline, ratio, target, verdict):
        rows.append((what, program, baseline, ratio, target, verdict))

    try:
        log(f"Xvfb on {bench.display}")

        if want("startup"):
            log(f"font sets: the machine's {bench.font_counts['machine']} fonts, "
                f"a fresh Debian 12's {bench.font_counts['fresh']}")
            for fonts, fonts_name in FONT_SETS:
                count = bench.font_counts[fonts]
                log(f"start-up, offscreen and on Xvfb, {fonts_name}")
                for platform, name in (("offscreen", "offscreen"), ("xcb", "Xvfb")):
                    p, b, ratio = bench.startup_times(platform, fonts)
                    row(f"start-up to first paint and quit, {name}, {fonts_name} ({count}) (median; ratio: median of "
                        f"interleaved rounds)", f"{p:.1f} ms", f"{b:.1f} ms", f"{ratio:.2f}× (medians {p / b:.2f}×)",
                        f"≤ {STARTUP_RATIO:.2f}×", mark(ratio <= STARTUP_RATIO))

                log(f"start-up instructions (callgrind), offscreen and on Xvfb, {fonts_name}")
                for platform, name, installed in PLATFORMS_AS_RUN:
                    p = bench.callgrind([bench.program, "startup"], "startup-program", platform, installed, fonts)["total"]
                    b = bench.callgrind([bench.baseline, "startup"], "startup-baseline", platform, installed,
                                        fonts)["total"]
                    row(f"start-up instructions, {name}, {fonts_name} ({count})", f"{p / 1e6:.1f} M", f"{b / 1e6:.1f} M",
                        f"{p / b:.3f}×", f"≤ {STARTUP_INSTR_RATIO:.2f}×", mark(p / b <= STARTUP_INSTR_RATIO))

                log(f"process start to the window mapped on Xvfb, interleaved pairs, {fonts_name}")
                for installed, how in ((False, "from the build tree"), (True, "as installed")):
                    p, b, ratio = bench.mapped_times(installed, fonts)
                    row(f"process start to the main window mapped, Xvfb, {how}, {fonts_name} ({count}) (median of "
                        f"interleaved pairs)", f"{p:.1f} ms", f"{b:.1f} ms", f"{ratio:.3f}× (medians {p / b:.3f}×)",
                        f"≤ {MAPPED_RATIO:.2f}×", mark(ratio <= MAPPED_RATIO))

                log(f"peak memory at start-up, {fonts_name}")
                p, b = bench.peak_rss(["startup"], fonts)
                row(f"peak resident memory, start-up, {fonts_name} ({count})", f"{p / 1024:.1f} MiB",
                    f"{b / 1024:.1f} MiB", f"{p / b:.2f}×", f"≤ {PEAK_RSS_RATIO}×", mark(p / b <= PEAK_RSS_RATIO))

        if want("keys"):
            log("«Да» by the keyboard to the next question on Xvfb")

            def figures(values):
                return f"{percentile(values, 50):.2f} / {percentile(values, 99):.2f} / {max(values):.2f} ms"

            found = bench.key_latencies(KEY_DELAY_MS)
            p = [ms for ms, _ in found[bench.program]]
            p_free = [ms for ms, running in found[bench.program] if not running]
            b = [ms for ms, _ in found[bench.baseline]]
            ok = percentile(p, 99) <= KEY_P99_MS and max(p) <= KEY_MAX_MS
            row(f"«Да» (Return through the X server, {KEY_DELAY_MS} ms after the question is on screen) to the next "
                f"question's first paint, Xvfb, log synced to the disk, whole runs ({len(p)} keys): p50 / p99 / max",
                figures(p), figures(b), f"{percentile(p, 99) / percentile(b, 99):.2f}× at p99",
                f"p99 ≤ {KEY_P99_MS} ms, max ≤ {KEY_MAX_MS:.0f} ms", mark(ok))
            row(f"the same, the keys that met no sync of the disk still running ({len(p_free)} of {len(p)})",
                figures(p_free) if p_free else "—", "", "", f"p99 ≤ {KEY_P99_MS} ms, max ≤ {KEY_MAX_MS:.0f} ms",
                mark(bool(p_free) and percentile(p_free, 99) <= KEY_P99_MS and max(p_free) <= KEY_MAX_MS))
            for delay in SLOW_KEY_DELAYS_MS:
                found = bench.key_latencies(delay, slow_sync=True)
                p_free = [ms for ms, running in found[bench.program] if not running]
                p_busy = [ms for ms, running in found[bench.program] if running]
                b_all = [ms for ms, _ in found[bench.baseline]]
                busy = (f"; {len(p_busy)} keys while a sync still ran, which they wait for: "
                        f"{figures(p_busy)}" if p_busy else "; no key met a running sync")
                ok = bool(p_free) and percentile(p_free, 99) <= KEY_P99_MS and max(p_free) <= KEY_MAX_MS
                row(f"the same, every sync {SLOW_SYNC_MS} ms slower (LD_PRELOAD slowsync.so), Return {delay} ms after "
                    f"the question is on screen: keys with no sync running ({len(p_free)}){busy}",
                    figures(p_free) if p_free else "—", figures(b_all), "",
                    f"p99 ≤ {KEY_P99_MS} ms, max ≤ {KEY_MAX_MS:.0f} ms with no sync running",
                    mark(ok) if p_free else "")

        if want("dialogs"):
            log("dialogs, offscreen and on Xvfb")
            times = {"offscreen": bench.dialog_times("offscreen"), "xcb": bench.dialog_times("xcb")}
            log("dialog instructions (callgrind), offscreen and on Xvfb")
            instrs = {platform: bench.dialog_instructions(platform) for platform, _ in PLATFORMS}

            for label, bare, name in (("question", "bare-question", "question dialog (all 50)"),
                                      ("name", "bare-name", "name dialog"), ("results", "bare-results", "results dialog")):
                off, x = times["offscreen"][label], times["xcb"][label]
                off_bare, x_bare = times["offscreen"][bare], times["xcb"][bare]
                row(f"{name}: build, show, first paint, offscreen p50 / p99 / max",
                    f"{percentile(off, 50):.2f} / {percentile(off, 99):.2f} / {max(off):.2f} ms",
                    f"{percentile(off_bare, 50):.2f} / {percentile(off_bare, 99):.2f} / {max(off_bare):.2f} ms",
                    f"{percentile(off, 50) / percentile(off_bare, 50):.2f}× at p50", "", "")
                x99 = percentile(x, 99)
                row(f"{name}: the same on Xvfb",
                    f"{percentile(x, 50):.2f} / {x99:.2f} / {max(x):.2f} ms",
                    f"{percentile(x_bare, 50):.2f} / {percentile(x_bare, 99):.2f} / {max(x_bare):.2f} ms",
                    f"{percentile(x, 50) / percentile(x_bare, 50):.2f}× at p50",
                    f"p99 ≤ {DIALOG_P99_MS_ON_X} ms" if label == "question" else "",
                    mark(x99 <= DIALOG_P99_MS_ON_X) if label == "question" else "")
                for platform, where in PLATFORMS:
                    instr = instrs[platform]
                    p_instr = statistics.median(instr[label])
                    b_instr = statistics.median(instr[bare])
                    ratios = [p / b for p, b in zip(instr[label], instr[bare])]
                    worst = max(ratios)
                    limit = DIALOG_X_INSTR_RATIO if platform == "xcb" else DIALOG_INSTR_RATIO
                    row(f"{name}: instructions per dialog, {where}"
                        + (" (median; ratio: worst question, and the median question's)" if label == "question" else ""),
                        f"{p_instr / 1e6:.2f} M", f"{b_instr / 1e6:.2f} M",
                        f"{worst:.3f}× (median {statistics.median(ratios):.3f}×)" if label == "question"
                        else f"{worst:.3f}×",
                        f"≤ {limit}×" if label == "question" else "",
                        mark(worst <= limit) if label == "question" else "")

        if want("runs"):
            log("whole scripted runs, offscreen and on Xvfb")
            for platform, name in PLATFORMS:
                p, b, ratio = bench.run_times(platform)
                row(f"scripted run against the bare one, both writing and syncing the log, {name} (median; ratio: "
                    f"median of interleaved pairs)", f"{p:.1f} ms", f"{b:.1f} ms", f"{ratio:.2f}× (medians {p / b:.2f}×)",
                    f"≤ {RUN_WALL_RATIO}×", mark(ratio <= RUN_WALL_RATIO))
            log("whole run instructions (callgrind), offscreen and on Xvfb")
            for platform, where in PLATFORMS:
                p_dumps = dict(bench.callgrind([bench.program, "run", "2"], "run-program", platform)["dumps"])
                b_dumps = dict(bench.callgrind([bench.baseline, "run", "2"], "run-baseline", platform)["dumps"])
                for n, name in (("1", "first"), ("2", "second")):
                    p, b = p_dumps[f"run-{n}"], b_dumps[f"run-{n}"]
                    row(f"scripted run instructions, {name} run of the process, {where}", f"{p / 1e6:.1f} M",
                        f"{b / 1e6:.1f} M", f"{p / b:.2f}×", f"≤ {RUN_INSTR_RATIO}×", mark(p / b <= RUN_INSTR_RATIO))

        if want("kept"):
            log("OK to the first question with kept logs")
            none = bench.kept_logs(0)
            for kept in (10, 1000, 10000):
                t = bench.kept_logs(kept)
                row(f"«Да» in the name dialog to the first question, {kept:,} kept logs against none (median)",
                    f"{t:.2f} ms", f"{none:.2f} ms", f"{t / none:.2f}×",
                    f"≤ {KEPT_LOGS_RATIO:.0f}×" if kept == 10000 else "",
                    mark(t / none <= KEPT_LOGS_RATIO) if kept == 10000 else "")

        if want("memory"):
            log("memory")
            p, b = bench.peak_rss(["run", "1"])
            row("peak resident memory, start-up and one scripted run", f"{p / 1024:.1f} MiB", f"{b / 1024:.1f} MiB",
                f"{p / b:.2f}×", f"≤ {PEAK_RSS_RATIO}×", mark(p / b <= PEAK_RSS_RATIO))
            runs = 20
            _, pv = bench.parse(bench.run([bench.program, "run", str(runs)]).stdout)
            _, bv = bench.parse(bench.run([bench.baseline, "run", str(runs)]).stdout)
            # Qt itself settles over the first runs, in the bare baseline as much
            # as in the program; the growth from the second run on is shown too.
            for key, name, unit, scale in (("rss", "resident memory", "MiB", 1024),
                                           ("heap", "heap in use (malloc)", "KiB", 1024)):
                p1, p2, pn = (pv[f"{key}-after-{i}"] for i in (1, 2, runs))
                b1, b2, bn = (bv[f"{key}-after-{i}"] for i in (1, 2, runs))
                kib = 1 if key == "rss" else 1024
                growth, base_growth, steady = (pn - p1) / kib, (bn - b1) / kib, (pn - p2) / kib
                fmt = (lambda v: f"{v / scale:.1f}") if unit == "MiB" else (lambda v: f"{v / scale:.0f}")
                # Resident memory is held to no growth at all; the heap in use to
                # none beyond what Qt's own caches take in the baseline.
                ok = growth <= 0 if key == "rss" else growth <= max(0, base_growth)
                row(f"{name} after 1 → 2 → {runs} runs in one process",
                    f"{fmt(p1)} → {fmt(p2)} → {fmt(pn)} {unit}", f"{fmt(b1)} → {fmt(b2)} → {fmt(bn)} {unit}",
                    f"{growth:+.0f} KiB (baseline {base_growth:+.0f}); {steady:+.0f} KiB from run 2",
                    "no growth" if key == "rss" else "no growth beyond the baseline's", mark(ok))
            log("heaptrack")
            row("peak heap, start-up and one run (heaptrack)", bench.heaptrack(bench.program, ["run", "1"]),
                bench.heaptrack(bench.baseline, ["run", "1"]), "", "", "")
            log("memcheck")
            lost, blocks = bench.definite_leaks()
            row("definitely lost after one scripted run (memcheck)", f"{lost} bytes in {blocks} blocks", "", "", "0",
                mark(lost == 0))
        if want("windows"):
            # Last: the Wine desktop shares the Xvfb screen with the rows above.
            log("start-up of the Windows builds under Wine, interleaved pairs")
            found = bench.wine_startup(args.wine, args.wineserver_pid)
            where = "Windows build under Wine, the windows platform on Xvfb, the prefix's fonts"
            p, b, ratio = found["wall"]
            row(f"start-up to first paint and quit, {where} (median; ratio: median of interleaved pairs)",
                f"{p:.1f} ms", f"{b:.1f} ms", f"{ratio:.3f}× (medians {p / b:.3f}×)",
                f"≤ {WINE_STARTUP_RATIO:.2f}×", mark(ratio <= WINE_STARTUP_RATIO))
            p, b, ratio = found["cpu"]
            ps, bs, _ = found["server"]
            row(f"start-up processor time (user and system, the process tree and the Wine server's share: "
                f"{ps:.1f} / {bs:.1f} ms), {where} (median; ratio: median of interleaved pairs)",
                f"{p:.1f} ms", f"{b:.1f} ms", f"{ratio:.3f}× (medians {p / b:.3f}×)",
                f"≤ {WINE_STARTUP_RATIO:.2f}×", mark(ratio <= WINE_STARTUP_RATIO))
    finally:
        bench.stop()

    cpu = subprocess.run(["sh", "-c", "grep -m1 'model name' /proc/cpuinfo | cut -d: -f2"],
                         capture_output=True, text=True).stdout.strip()
    print(f"Kvarelin benchmarks, {time.strftime('%Y-%m-%d')}, {os.cpu_count()} cores ({cpu}), "
          f"Qt {qt_version()}{', quick' if args.quick else ''}\n")
    print("| measure | Kvarelin | baseline | ratio | target | |")
    print("|---|---|---|---|---|---|")
    for r in rows:
        print("| " + " | ".join(r) + " |")


def qt_version():
    result = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "libqt6core6"], capture_output=True, text=True)
    return result.stdout.split("+")[0] or "?"


if __name__ == "__main__":
    main()
