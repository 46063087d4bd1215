"""The demo in a web page against the demo on the desktop, measured side by side in this run, and the page's size.

- Frames a second at the explosion's height (frames 40 to 80 of the first explosion): the desktop build on
  llvmpipe under the caller's X server, with the preloaded test library answering No and noting when each swap
  returned, against the demo's page in Debian's headless Chromium (WebGL on SwiftShader), answered No, noting
  when each frame is drawn. Both 800 by 600, both unpaced (CORVEL_PACING=off); ROUNDS turns each, medians
  compared.
- Where the time goes over those frames: the processor time of every thread of the desktop demo and of every
  Chromium process, per frame, by what the thread does (a software rasterizer's workers, the program's own
  thread, ...); and a profile of the page's main thread (console.profile from the frame hook), its samples
  summed by what ran.
- Peak resident memory of the page's renderer process against the desktop demo's, the explosion record's 800 MiB
  of untouched static storage in both.
- The size of the files the demo's page loads, raw and gzipped, against what the page may weigh.

Usage: web_page.py DESKTOP_BUILD SITE (DISPLAY and the software-GL environment set by the caller)."""

import gzip
import os
import re
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from program_page import DEMO_PAGE, ProgramPage  # noqa: E402

ROUNDS = int(os.environ.get("CORVEL_BENCH_ROUNDS", "3"))
FIRST, LAST = 40, 80  # the explosion's height: fire and vapour at their largest
SIZE = (800, 600)  # the demo's window, answered No: the canvas on the page, the window on the desktop
TIMEOUT = 120
PAGE_FILES = ["index.html", "page.js", "page.css", "explosion-demo.js", "explosion-demo.wasm", "explosion-demo.data",
              "explosion-demo.png"]
PAGE_ALLOWED = 2.5e6
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
# A frame counts once it is drawn: the program's calls only queue work for the browser's GPU process, and unpaced,
# with little to queue, the page would run ahead of what is drawn. Reading a pixel back waits for the frame, as
# the desktop's swap waits for llvmpipe to finish it.
# The context is looked up at each frame: asked for before the program makes it, it would be made with the
# browser's defaults instead of the program's.
DRAWN = """const drawn = () => {
    const gl = document.getElementById("canvas").getContext("webgl");
    gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array(4));
};"""
# Frames drawn, each noted as it is: performance.now() in milliseconds.
NOTE_FRAMES = DRAWN + """window.presented = [];
corvelPage.module.onFramePresented = () => { drawn(); presented.push(performance.now()); };"""
# The page's main thread profiled over the explosion's height alone.
PROFILE_HEIGHT = DRAWN + f"""corvelPage.module.onFramePresented = n => {{
    drawn();
    if (n == {FIRST}) console.profile("height");
    if (n == {LAST}) console.profileEnd("height");
}};"""


def rate(times):
    """Frames a second from frame FIRST to frame LAST, given when each frame (from the first) was presented, in
    seconds."""
    return (LAST - FIRST) / (times[LAST - 1] - times[FIRST - 1])


def peak_kb(pid):
    with open(f"/proc/{pid}/status") as status:
        return next(int(line.split()[1]) for line in status if line.startswith("VmHWM:"))


def thread_seconds(pids, kind_of_thread):
    """Processor seconds spent so far by every thread of the processes `pids`, summed by kind_of_thread(pid, tid,
    thread name)."""
    seconds = {}
    for pid in pids:
        try:
            tids = os.listdir(f"/proc/{pid}/task")
        except FileNotFoundError:
            continue
        for tid in tids:
            try:
                with open(f"/proc/{pid}/task/{tid}/stat") as stat:
                    line = stat.read()
            except (FileNotFoundError, ProcessLookupError):
                continue
            # The name, in parentheses, may hold spaces; utime and stime are the 14th and 15th fields.
            name = line[line.index("(") + 1:line.rindex(")")]
            fields = line[line.rindex(")") + 2:].split()
            kind = kind_of_thread(int(pid), int(tid), name)
            seconds[kind] = seconds.get(kind, 0.0) + (int(fields[11]) + int(fields[12])) / CLOCK_TICKS
    return seconds


def spent(before, after):
    """Processor seconds by kind between two thread_seconds() readings: (frames, seconds) each."""
    frames = after[0] - before[0]
    return frames, {kind: after[1][kind] - before[1].get(kind, 0.0) for kind in after[1]}


def over_height(frames_now, reading):
    """The readings of `reading` when the program has presented FIRST, then LAST frames: (frames, reading) each,
    the frames as counted when read."""
    readings = []
    deadline = time.monotonic() + TIMEOUT
    for wanted in (FIRST, LAST):
        while (frames := frames_now()) < wanted:
            if time.monotonic() > deadline:
                raise RuntimeError(f"{wanted} frames not presented in {TIMEOUT} s")
            time.sleep(0.005)
        readings.append((frames, reading()))
    return spent(*readings)


def desktop_thread(pid, tid, name):
    if name.startswith("llvmpipe-"):
        return "llvmpipe's rasterizer threads"
    if tid == pid:
        return "the demo's thread: the program, Mesa's GL and the X client"
    return "the demo's other threads"


def desktop_round(build):
    """(frames a second at the height, peak resident kB, (frames, processor seconds by kind)) of the desktop demo."""
    bin_dir = os.path.join(build, "bin")
    with tempfile.TemporaryDirectory(prefix="bench-web-") as folder:
        times_file, report = os.path.join(folder, "times"), os.path.join(folder, "report")
        env = dict(os.environ, LD_PRELOAD=os.path.join(build, "lib", "libcorvel_preload.so"),
                   CORVEL_PRELOAD_ANSWER="no", CORVEL_PRELOAD_TIMES=times_file, CORVEL_PRELOAD_REPORT=report,
                   CORVEL_PRELOAD_EVERY="10", CORVEL_PACING="off")
        process = subprocess.Popen([os.path.join(bin_dir, "explosion-demo")], cwd=bin_dir, env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            def frames_now():
                if process.poll() is not None:
                    raise RuntimeError(f"the desktop demo ended early with {process.returncode}")
                return frames_reported(report)
            cpu = over_height(frames_now, lambda: thread_seconds([process.pid], desktop_thread))
            peak = peak_kb(process.pid)
            process.send_signal(signal.SIGTERM)  # closes the window; the preload writes the times as it exits
            process.wait(30)
            with open(times_file) as lines:
                times = [float(line) for line in lines]
            return rate(times), peak, cpu
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()


def frames_reported(report):
    try:
        with open(report) as lines:
            return int(next(line.split()[1] for line in lines if line.startswith("frames ")))
    except (FileNotFoundError, StopIteration):
        return 0


def browser_processes(program):
    """pid: command line of every process of the page's browser: they share its process group."""
    group = program.browser.process.pid
    found = {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            if os.getpgid(int(pid)) == group:
                with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                    found[int(pid)] = cmdline.read()
        except (ProcessLookupError, FileNotFoundError):
            pass
    return found


def browser_thread(processes):
    """kind_of_thread for the browser's threads: Chromium names its processes' roles on their command lines
    (--type=gpu-process, --type=renderer); SwiftShader's workers are named Thread<NN>."""
    def kind(pid, tid, name):
        role = processes[pid]
        if b"--type=gpu-process" in role:
            if re.fullmatch(r"Thread<\d+>", name):
                return "SwiftShader's rasterizer threads (GPU process)"
            return "the GPU process's other threads: ANGLE, the command decoder, the compositor"
        if b"--type=renderer" in role:
            if tid == pid:
                return "the page's main thread: WebAssembly, JavaScript, WebGL's calls"
            return "the renderer's other threads"
        return "the browser's other processes"
    return kind


def web_round(site):
    """(frames a second at the height, the renderer's peak resident kB, (frames, processor seconds by kind)) of the
    demo's page."""
    with ProgramPage(DEMO_PAGE, width=SIZE[0] + 100, height=SIZE[1] + 100,
                     environment={"CORVEL_PACING": "off"}, site=site) as program:
        program.wait_question()
        program.evaluate(NOTE_FRAMES)
        program.page.press("Escape")
        processes = browser_processes(program)
        cpu = over_height(program.frames, lambda: thread_seconds(processes, browser_thread(processes)))
        size = tuple(program.evaluate("[document.getElementById('canvas').width, "
                                      "document.getElementById('canvas').height]"))
        if size != SIZE:
            raise RuntimeError(f"the canvas is {size[0]} by {size[1]}, not {SIZE[0]} by {SIZE[1]}")
        times = [t / 1000 for t in program.evaluate("presented")]
        renderer = max(peak_kb(pid) for pid, role in processes.items() if b"--type=renderer" in role)
        return rate(times), renderer, cpu


def web_profile(site):
    """Samples of the page's main thread over the height, in seconds, by what ran."""
    with ProgramPage(DEMO_PAGE, width=SIZE[0] + 100, height=SIZE[1] + 100,
                     environment={"CORVEL_PACING": "off"}, site=site) as program:
        program.page.send("Profiler.enable")
        program.page.send("Profiler.setSamplingInterval", interval=200)
        program.wait_question()
        program.evaluate(PROFILE_HEIGHT)
        program.page.press("Escape")
        profile = program.browser.wait_event("Profiler.consoleProfileFinished", program.page.session,
                                             timeout=TIMEOUT)["profile"]
    return time_by_kind(profile)


def kind_of(frame):
    """What a sampled function of the page's main thread is: V8 names its own states in parentheses and gives the
    browser's functions (WebGL's) no address."""
    url, name = frame["url"], frame["functionName"]
    own = {"(idle)": "idle", "(program)": "the browser's own work", "(garbage collector)": "garbage collection"}
    if name in own:
        return own[name]
    if url.endswith(".wasm"):
        return "WebAssembly: the program, SDL"
    if url.endswith(".js"):
        return "JavaScript: the GL emulation and Emscripten's glue"
    return "WebGL's calls and their wait for the GPU process"


def time_by_kind(profile):
    nodes = {node["id"]: node for node in profile["nodes"]}
    deltas = profile["timeDeltas"]
    seconds = {}
    for sample, delta in zip(profile["samples"], deltas[1:] + [0]):
        kind = kind_of(nodes[sample]["callFrame"])
        seconds[kind] = seconds.get(kind, 0.0) + delta / 1e6
    return seconds


def page_size(site):
    raw = packed = 0
    for name in PAGE_FILES:
        with open(os.path.join(site, name), "rb") as file:
            data = file.read()
        raw += len(data)
        packed += len(gzip.compress(data, 9))
    return raw, packed


def print_split(title, seconds, unit, scale):
    """One split of time by kind, largest first, as shares and in `unit` (seconds times `scale`)."""
    total = sum(seconds.values())
    print(f"\n{title}: {total * scale:.1f} {unit}")
    for kind, spent_there in sorted(seconds.items(), key=lambda item: -item[1]):
        print(f"  {100 * spent_there / total:5.1f}%  {spent_there * scale:7.1f} {unit}  {kind}")


def per_frame(rounds):
    """Processor seconds a frame by kind, over the frames of every round."""
    frames = sum(f for _, _, (f, _) in rounds)
    summed = {}
    for _, _, (_, seconds) in rounds:
        for kind, value in seconds.items():
            summed[kind] = summed.get(kind, 0.0) + value
    return {kind: value / frames for kind, value in summed.items()}


def main():
    build, site = (os.path.abspath(path) for path in sys.argv[1:3])
    for needed, made_by in ((os.path.join(site, DEMO_PAGE), "scripts/web build"),
                            (os.path.join(build, "bin", "explosion-demo"), "the desktop build")):
        if not os.path.exists(needed):
            sys.exit(f"web_page.py: no {needed}; {made_by} makes it")
    desktop, web = [], []
    for _ in range(ROUNDS):
        desktop.append(desktop_round(build))
        web.append(web_round(site))
    desktop_rate = statistics.median(r for r, _, _ in desktop)
    web_rate = statistics.median(r for r, _, _ in web)
    desktop_peak = statistics.median(p for _, p, _ in desktop) / 1024
    web_peak = statistics.median(p for _, p, _ in web) / 1024
    raw, packed = page_size(site)
    rows = [
        (f"demo frames a second at frames {FIRST}-{LAST}, page vs desktop", f"{web_rate:.1f}", f"{desktop_rate:.1f}",
         web_rate / desktop_rate),
        ("demo peak resident memory, page's renderer vs desktop", f"{web_peak:.1f} MB", f"{desktop_peak:.1f} MB",
         web_peak / desktop_peak),
        ("demo page's files vs the 2.5 MB allowed", f"{raw / 1e6:.2f} MB", "2.50 MB", raw / PAGE_ALLOWED),
        ("demo page's files gzipped vs raw", f"{packed / 1e6:.2f} MB", f"{raw / 1e6:.2f} MB", packed / raw),
    ]
    width = max(len(r[0]) for r in rows)
    print(f"{'measure':<{width}}  {'ours':>10}  {'reference':>10}  {'ratio':>6}")
    for what, ours, reference, ratio in rows:
        print(f"{what:<{width}}  {ours:>10}  {reference:>10}  {ratio:6.2f}")
    print_split(f"Processor time a frame at frames {FIRST}-{LAST}, the page", per_frame(web), "ms", 1000)
    print_split(f"Processor time a frame at frames {FIRST}-{LAST}, the desktop", per_frame(desktop), "ms", 1000)
    print_split(f"The page's main thread over frames {FIRST}-{LAST}, sampled", web_profile(site), "ms", 1000)


if __name__ == "__main__":
    main()
