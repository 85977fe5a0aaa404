#!/usr/bin/env python3
"""Start-up time and idle memory of the client beside a bare SDL window on the same renderer.

Each run starts the program under /usr/bin/time -v, takes the time from the start to the line the
program writes once its first frame is drawn, lets it idle, reads its resident memory then (the
settled idle figure, after the login screen's requests have been answered or refused), then asks it
to quit (SIGINT, which SDL turns into a quit event) and reads the peak resident memory GNU time
reports. The two programs run in turn, several times each, in one X server; the figures are medians.

  tools/startup/measure.py [--build build] [--runs 7] [--idle 2] [--renderer software] [--maps]

Without a display the script runs itself under xvfb-run. --maps prints the resident memory of each
mapping of the client after its idle time beside the bare window's, largest difference first,
which shows where the client's extra memory goes.
"""
import argparse
import os
import re
import select
import signal
import statistics
import subprocess
import sys
import tempfile
import time

FIRST_FRAME = {"client": "Start-up: first frame drawn", "bare": "first frame presented"}


def children_of(pid):
    try:
        with open(f"/proc/{pid}/task/{pid}/children") as f:
            return [int(p) for p in f.read().split()]
    except OSError:
        return []


def shared_objects(pid):
    names = set()
    try:
        with open(f"/proc/{pid}/maps") as f:
            for line in f:
                path = line.split()[-1] if len(line.split()) >= 6 else ""
                if ".so" in os.path.basename(path):
                    names.add(path)
    except OSError:
        pass
    return len(names)


def resident_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def resident_mappings(pid):
    sizes = {}
    current = None
    try:
        with open(f"/proc/{pid}/smaps") as f:
            for line in f:
                fields = line.split()
                if re.match(r"^[0-9a-f]+-[0-9a-f]+ ", line):
                    current = fields[5] if len(fields) >= 6 else "[anonymous]"
                elif fields and fields[0] == "Rss:" and current is not None:
                    sizes[current] = sizes.get(current, 0) + int(fields[1])
    except OSError:
        return {}
    return sizes


def run_once(kind, program, home, idle, env, want_maps):
    env = dict(env)
    env["QIX_WRITABLE_PATH"] = home + "/"
    time_out = os.path.join(home, "time.txt")
    started = time.perf_counter()
    proc = subprocess.Popen(["/usr/bin/time", "-v", "-o", time_out, program], stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env,
                            start_new_session=True)
    first = None
    deadline = started + 60
    buffered = b""
    while first is None and time.perf_counter() < deadline and proc.poll() is None:
        ready, _, _ = select.select([proc.stderr], [], [], 0.5)
        if not ready:
            continue
        chunk = os.read(proc.stderr.fileno(), 65536)
        if not chunk:
            break
        buffered += chunk
        if FIRST_FRAME[kind].encode() in buffered:
            first = time.perf_counter() - started
    objects, maps, settled_kib = 0, {}, None
    if first is not None:
        time.sleep(idle)
        for child in children_of(proc.pid):
            objects = shared_objects(child)
            settled_kib = resident_kib(child)
            if want_maps:
                maps = resident_mappings(child)
    # GNU time ignores SIGINT and waits; the program quits on it.
    os.killpg(proc.pid, signal.SIGINT)
    try:
        proc.communicate(timeout=30)
    except subprocess.TimeoutExpired:
        os.killpg(proc.pid, signal.SIGKILL)
        proc.communicate()
    peak_kib = None
    with open(time_out) as f:
        for line in f:
            if "Maximum resident set size" in line:
                peak_kib = int(line.rsplit(":", 1)[1])
    return first, peak_kib, objects, maps, settled_kib


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build", help="the build folder (default: build)")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--idle", type=float, default=2.0, help="seconds idle after the first frame")
    parser.add_argument("--renderer", default="software", help="SDL_RENDER_DRIVER for both (default: software)")
    parser.add_argument("--maps", action="store_true", help="print the resident memory of each mapping, client beside bare")
    args = parser.parse_args()

    if not os.environ.get("DISPLAY") and not os.environ.get("WAYLAND_DISPLAY"):
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1920x1080x24", sys.executable,
                               os.path.abspath(__file__)] + sys.argv[1:])

    build = os.path.abspath(args.build)
    programs = {"client": os.path.join(build, "qixgame"), "bare": os.path.join(build, "tools", "bare_sdl_window")}
    for path in programs.values():
        if not os.access(path, os.X_OK):
            sys.exit(f"{path} is missing: build the targets qixgame and bare_sdl_window first")
    env = dict(os.environ)
    env["SDL_RENDER_DRIVER"] = args.renderer
    if args.renderer == "software":
        # Else SDL shows the software renderer's window surface through an OpenGL texture, and
        # both programs would measure the GL driver's start.
        env.setdefault("SDL_FRAMEBUFFER_ACCELERATION", "0")

    results = {kind: [] for kind in programs}
    fresh = {}
    maps = {}
    with tempfile.TemporaryDirectory() as client_home, tempfile.TemporaryDirectory() as bare_home:
        homes = {"client": client_home, "bare": bare_home}
        # The first start in a new settings folder is reported apart; the others are the usual start.
        for i in range(args.runs + 1):
            for kind, path in programs.items():
                first, peak, objects, run_maps, settled = run_once(kind, path, homes[kind], args.idle, env,
                                                          args.maps)
                if first is None:
                    sys.exit(f"{kind}: no first frame within 60 s")
                if i == 0:
                    fresh[kind] = (first, peak)
                else:
                    results[kind].append((first, peak, objects, settled or 0))
                    maps[kind] = run_maps or maps.get(kind, {})

    print(f"SDL renderer: {args.renderer} (SDL_FRAMEBUFFER_ACCELERATION={env.get('SDL_FRAMEBUFFER_ACCELERATION', '')}); "
          f"{args.runs} runs each, medians (ranges)")
    figures = {}
    for kind, runs in results.items():
        firsts = [r[0] * 1000 for r in runs]
        peaks = [r[1] / 1024 for r in runs]
        settled = [r[3] / 1024 for r in runs]
        objects = statistics.median(r[2] for r in runs)
        figures[kind] = (statistics.median(firsts), statistics.median(peaks), statistics.median(settled))
        print(f"  {kind:6} first frame {figures[kind][0]:7.1f} ms ({min(firsts):.1f}-{max(firsts):.1f})   "
              f"peak RSS {figures[kind][1]:6.1f} MiB ({min(peaks):.1f}-{max(peaks):.1f})   "
              f"idle RSS {figures[kind][2]:6.1f} MiB ({min(settled):.1f}-{max(settled):.1f})   "
              f"shared objects {objects:.0f}")
    print(f"  ratio  first frame {figures['client'][0] / figures['bare'][0]:.2f}x   "
          f"peak RSS {figures['client'][1] / figures['bare'][1]:.2f}x   "
          f"idle RSS {figures['client'][2] / figures['bare'][2]:.2f}x")
    print(f"  the client's first start in a new settings folder: first frame {fresh['client'][0] * 1000:.1f} ms, "
          f"peak RSS {fresh['client'][1] / 1024:.1f} MiB")
    if maps:
        client, bare = maps.get("client", {}), maps.get("bare", {})
        print("resident memory by mapping after idling, KiB (client, bare, difference), largest difference first:")
        names = sorted(set(client) | set(bare), key=lambda n: -(client.get(n, 0) - bare.get(n, 0)))
        for name in names:
            difference = client.get(name, 0) - bare.get(name, 0)
            if abs(difference) >= 64:
                print(f"  {client.get(name, 0):8} {bare.get(name, 0):8} {difference:+8}  {name}")
        print(f"  {sum(client.values()):8} {sum(bare.values()):8} {sum(client.values()) - sum(bare.values()):+8}  total")


if __name__ == "__main__":
    main()
