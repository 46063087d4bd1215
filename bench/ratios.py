"""Prints one table of ratios, ours against a reference, each pair measured side by side in this run.

- The demo against a bare SDL2 window with a GL context (bare_gl_window) on the same X server: peak
  resident memory (VmHWM once the demo's opening explosion is over) and the time from starting the process
  to its first presented frame. The preloaded test library answers the demo's question and reports the
  first frame; the two programs take turns, ROUNDS times, and the medians are compared.
- Every Google Benchmark binary in the build's bin folder named *_bench: a benchmark that reports a user
  counter named "ratio" gives a row of its own; two benchmarks named PREFIX/ours and PREFIX/stb give the
  row PREFIX with ours' real time over stb's. Other benchmarks are left out of the table.
- A *_bench program of its own (not Google Benchmark) that answers --ratios with exit 0 prints its rows
  itself, one a line: what, ours, reference and ratio separated by tabs (tga_bench does, interleaving the
  two readers round by round).

Usage: ratios.py BUILD_DIR (Xvfb's DISPLAY and the software-GL environment set by the caller)."""

import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROUNDS = int(os.environ.get("CORVEL_BENCH_ROUNDS", "5"))
FRAMES = 600  # the opening explosion is over by then, so the peak includes it
TIMEOUT = 300


def read_report(path):
    values = {}
    try:
        with open(path) as report:
            for line in report:
                key, value = line.split()
                values[key] = value
    except FileNotFoundError:
        pass
    return values


def peak_resident_kb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError("no VmHWM")


def measure(command, run_dir, preload):
    """Starts a program with the preload; returns (peak resident kB, seconds to the first frame). Frames come
    as fast as they are drawn (CORVEL_PACING=off), not at the display's refresh."""
    report_path = tempfile.mktemp(prefix="bench-report-")
    env = dict(os.environ, LD_PRELOAD=preload, CORVEL_PRELOAD_ANSWER="no", CORVEL_PRELOAD_REPORT=report_path,
               CORVEL_PRELOAD_EVERY="50", CORVEL_PACING="off")
    started = time.monotonic()
    process = subprocess.Popen(command, cwd=run_dir, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = started + TIMEOUT
        while int(read_report(report_path).get("frames", 0)) < FRAMES:
            if process.poll() is not None:
                raise RuntimeError(f"{command[0]} ended early with {process.returncode}")
            if time.monotonic() > deadline:
                raise RuntimeError(f"{command[0]} drew no {FRAMES} frames in {TIMEOUT} s")
            time.sleep(0.05)
        peak = peak_resident_kb(process.pid)
        first = float(read_report(report_path)["first_frame_monotonic"]) - started
        return peak, first
    finally:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
        for path in (report_path, report_path + ".part"):
            if os.path.exists(path):
                os.remove(path)


def demo_rows(build):
    bin_dir = os.path.join(build, "bin")
    preload = os.path.join(build, "lib", "libcorvel_preload.so")
    ours, bare = [], []
    for _ in range(ROUNDS):
        ours.append(measure([os.path.join(bin_dir, "explosion-demo")], bin_dir, preload))
        bare.append(measure([os.path.join(bin_dir, "bare_gl_window")], bin_dir, preload))
    peak_ours = statistics.median(p for p, _ in ours) / 1024
    peak_bare = statistics.median(p for p, _ in bare) / 1024
    first_ours = statistics.median(f for _, f in ours) * 1000
    first_bare = statistics.median(f for _, f in bare) * 1000
    return [
        ("demo peak resident memory vs bare GL window", f"{peak_ours:.1f} MB", f"{peak_bare:.1f} MB",
         peak_ours / peak_bare),
        ("demo start to first frame vs bare GL window", f"{first_ours:.0f} ms", f"{first_bare:.0f} ms",
         first_ours / first_bare),
    ]


def benchmark_rows(build):
    rows = []
    bin_dir = os.path.join(build, "bin")
    for name in sorted(os.listdir(bin_dir)):
        path = os.path.join(bin_dir, name)
        if not name.endswith("_bench") or not os.access(path, os.X_OK):
            continue
        own = subprocess.run([path, "--ratios"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        if own.returncode == 0:
            for line in own.stdout.splitlines():
                what, ours, reference, ratio = line.split("\t")
                rows.append((f"{name}: {what}", ours, reference, float(ratio)))
            continue
        out = subprocess.run([path, "--benchmark_format=json"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                             text=True, check=True).stdout
        runs = [b for b in json.loads(out)["benchmarks"] if b.get("run_type", "iteration") == "iteration"]
        times = {}
        for run in runs:
            if "ratio" in run:
                rows.append((f"{name}: {run['name']}", "", "", float(run["ratio"])))
            prefix, _, side = run["name"].rpartition("/")
            if side in ("ours", "stb"):
                times.setdefault(prefix, {})[side] = (float(run["real_time"]), run["time_unit"])
        for prefix, sides in times.items():
            if "ours" in sides and "stb" in sides and sides["ours"][1] == sides["stb"][1]:
                unit = sides["ours"][1]
                rows.append((f"{name}: {prefix} (ours vs stb)", f"{sides['ours'][0]:.3g} {unit}",
                             f"{sides['stb'][0]:.3g} {unit}", sides["ours"][0] / sides["stb"][0]))
    return rows


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    rows = demo_rows(build) + benchmark_rows(build)
    width = max(len(r[0]) for r in rows)
    print(f"{'measure':<{width}}  {'ours':>12}  {'reference':>12}  {'ratio':>6}")
    for what, ours, reference, ratio in rows:
        print(f"{what:<{width}}  {ours:>12}  {reference:>12}  {ratio:6.2f}")


if __name__ == "__main__":
    main()
