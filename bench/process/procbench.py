#!/usr/bin/env python3
"""Process benchmarks of a desktop program under a private Xvfb server.

  procbench.py startup PROGRAM --reference MINIMAL [--also OTHER]... [--runs N]
      Time from exec to the first frame on the screen, PROGRAM and MINIMAL (and each OTHER, say
      an earlier build) run in turn N times each (default 20); prints the medians and their
      ratio to MINIMAL's.
  procbench.py idle PROGRAM [--seconds S] [--settle T]
      CPU time (utime + stime from /proc/PID/stat) the running program uses over S seconds
      (default 30) after it has settled for T seconds (default 3), as % of one core, and how
      often it woke up (voluntary context switches) in that time.
  procbench.py rss PROGRAM [--settle T]
      Peak resident memory (VmHWM from /proc/PID/status) after T seconds.
  procbench.py all PROGRAM --reference MINIMAL [--runs N] [--seconds S] [--settle T]
      The three above on one server; the peak memory is read at the end of the idle run.
  procbench.py bus-startup PROGRAM [--runs N]
      Start-up of the player with a private session bus (MPRIS on) and with none (MPRIS off),
      alternately N times each; prints the medians and their ratio.
  procbench.py keys PROGRAM [--runs N]
      With a private session bus: the time from a media-key command (an MPRIS Play sent with
      dbus-send, its process start included) to the first new sample in the sound file, N times
      (default 20), each 1.5 s after a Stop; prints the median and the largest.

--bus runs idle and rss with the player on a private session bus. Every run has a runtime
folder of its own (its own playback helper, and no session bus unless one is given). The cache
folder is the configuration folder's cache/: the first start remembers the faces of its fonts and
the later ones use them, as a user's starts after the first do.

With --database N --generator MAKE_DISCDB the configuration folder starts with a SPINDEX.INI of N
stored discs, written by bench/discdb's make-discdb.

Each figure is one line on stdout, e.g.
  startup-ratio 1.12 (program 61.0 ms, minimal 54.3 ms)

Timing: both programs run with SPINDEX_FIRST_FRAME=1 and write "first-frame <ms>" on stderr
once their first frame is on the screen, the value being the CLOCK_MONOTONIC clock in
milliseconds. This script reads the same clock (time.monotonic) just before it starts the
process and subtracts it, so the figure includes exec, library loading and start-up.
"""

import argparse
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time


class Xvfb:
    """An Xvfb server on a display number it picks itself (-displayfd)."""

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 10
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline or self.proc.poll() is not None:
                self.__exit__(None, None, None)
                sys.exit("procbench: Xvfb did not start")
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()
        return self

    def __exit__(self, *exc):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()


def runtime_dir(config_home):
    path = os.path.join(config_home, "run")
    os.makedirs(path, mode=0o700, exist_ok=True)
    return path


class Bus:
    """A private session bus (dbus-daemon --session)."""

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=%d" % write_end],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            self.address = f.readline().strip()
        if not self.address:
            sys.exit("procbench: dbus-daemon did not start")
        return self

    def send(self, member, *args, interface="org.mpris.MediaPlayer2.Player"):
        """Calls an MPRIS method of the player; True when it answered."""
        env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=self.address)
        return subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.mpris.MediaPlayer2.spindex",
             "/org/mpris/MediaPlayer2", "%s.%s" % (interface, member)] + list(args),
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0

    def __exit__(self, *exc):
        self.proc.terminate()
        self.proc.wait()


class Program:
    """One run of a program, its stderr kept in a file, the start time on CLOCK_MONOTONIC."""

    def __init__(self, argv, display, config_home, bus=None, extra_env=None):
        env = dict(os.environ)
        env.update(DISPLAY=display, SPINDEX_FIRST_FRAME="1", XDG_CONFIG_HOME=config_home,
                   XDG_CACHE_HOME=os.path.join(config_home, "cache"), SDL_AUDIODRIVER="dummy",
                   XDG_RUNTIME_DIR=runtime_dir(config_home))
        env.update(extra_env or {})
        env.pop("SPINDEX_SCALE", None)
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        if bus is not None:
            env["DBUS_SESSION_BUS_ADDRESS"] = bus.address
        self.stderr = tempfile.TemporaryFile()
        self.start_ms = time.monotonic() * 1000.0
        self.proc = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL, stderr=self.stderr)

    def first_frame_ms(self, timeout=20.0):
        """Milliseconds from the start to the first frame; exits the script when there is none."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for line in self.said().splitlines():
                if line.startswith("first-frame "):
                    return float(line.split()[1]) - self.start_ms
            if self.proc.poll() is not None:
                break
            time.sleep(0.005)
        said = self.said()
        status = self.proc.poll()
        self.stop()
        how = "still running after %.0f s" % timeout if status is None else "exit status %d" % status
        sys.exit("procbench: no first-frame line from %s (%s)\n%s" % (self.proc.args[0], how, said))

    def said(self):
        """What the program wrote on stderr so far. Read at an offset of its own: the program
        writes through the same file position, and a seek here would have it write over what
        it wrote before (a first-frame line was lost so, about once in 200 starts)."""
        size = os.fstat(self.stderr.fileno()).st_size
        return os.pread(self.stderr.fileno(), size, 0).decode(errors="replace")

    def cpu_ticks(self):
        with open("/proc/%d/stat" % self.proc.pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])  # utime, stime

    def wakeups(self):
        """Voluntary context switches so far: how often the process went to sleep."""
        with open("/proc/%d/status" % self.proc.pid) as f:
            for line in f:
                if line.startswith("voluntary_ctxt_switches:"):
                    return int(line.split()[1])
        return 0

    def peak_rss_kb(self):
        with open("/proc/%d/status" % self.proc.pid) as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return 0

    def stop(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.stderr.close()


def startup(args, display, config_home):
    programs = [args.program, args.reference] + args.also
    times = [[] for _ in programs]
    for i in range(args.runs):
        # Each program starts first as often as the others.
        order = list(range(len(programs)))
        shift = i % len(order)
        for which in order[shift:] + order[:shift]:
            run = Program([programs[which]], display, config_home)
            times[which].append(run.first_frame_ms())
            run.stop()
    medians = [statistics.median(t) for t in times]
    minimal = medians[1]
    print("startup-ratio %.2f (program %.1f ms, minimal %.1f ms)" % (medians[0] / minimal, medians[0], minimal))
    for path, median in zip(args.also, medians[2:]):
        print("startup-ratio %.2f (%s %.1f ms, minimal %.1f ms)" % (median / minimal, path, median, minimal))


def bus_startup(args, display, config_home):
    times = ([], [])
    with Bus() as bus:
        for i in range(args.runs):
            for which in ((0, 1) if i % 2 == 0 else (1, 0)):
                run = Program([args.program], display, config_home, bus if which == 0 else None)
                times[which].append(run.first_frame_ms())
                run.stop()
    on = statistics.median(times[0])
    off = statistics.median(times[1])
    print("mpris-startup-ratio %.3f (MPRIS on %.1f ms, off %.1f ms)" % (on / off, on, off))


def keys(args, display, config_home):
    sound = os.path.join(config_home, "keys.wav")
    size = lambda: os.path.getsize(sound) if os.path.exists(sound) else 0
    with Bus() as bus:
        run = Program([args.program], display, config_home, bus, {"SPINDEX_AUDIO_WAV": sound})
        run.first_frame_ms()
        deadline = time.monotonic() + 10
        while not bus.send("Stop"):
            if time.monotonic() > deadline:
                run.stop()
                sys.exit("procbench: the player did not appear on the bus")
            time.sleep(0.05)
        latencies = []
        for _ in range(args.runs):
            bus.send("Stop")
            time.sleep(1.5)  # past the player's next once-a-second poll
            before = size()
            start = time.monotonic()
            bus.send("Play")
            while size() <= before and time.monotonic() - start < 5:
                time.sleep(0.0005)
            latencies.append((time.monotonic() - start) * 1000.0)
        run.stop()
    print("key-to-sound %.1f ms median, %.1f ms at most (%d plays)" %
          (statistics.median(latencies), max(latencies), len(latencies)))


def idle_and_rss(args, display, config_home, want_idle, want_rss):
    if args.bus:
        with Bus() as bus:
            measure_idle_and_rss(args, display, config_home, want_idle, want_rss, bus)
    else:
        measure_idle_and_rss(args, display, config_home, want_idle, want_rss, None)


def measure_idle_and_rss(args, display, config_home, want_idle, want_rss, bus):
    run = Program([args.program], display, config_home, bus)
    run.first_frame_ms()
    time.sleep(args.settle)
    if want_idle:
        ticks0, wakes0, t0 = run.cpu_ticks(), run.wakeups(), time.monotonic()
        time.sleep(args.seconds)
        ticks1, wakes1, t1 = run.cpu_ticks(), run.wakeups(), time.monotonic()
        seconds = (ticks1 - ticks0) / os.sysconf("SC_CLK_TCK")
        print("idle-cpu %.3f %% (%.2f s CPU over %.1f s, %d wake-ups)" %
              (100.0 * seconds / (t1 - t0), seconds, t1 - t0, wakes1 - wakes0))
    if want_rss:
        print("peak-rss %.1f MB" % (run.peak_rss_kb() / 1024.0))
    run.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("figure", choices=["startup", "idle", "rss", "all", "bus-startup", "keys"])
    parser.add_argument("program")
    parser.add_argument("--reference", help="the reference program of the start-up ratio")
    parser.add_argument("--also", action="append", default=[], help="another program to time beside PROGRAM")
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--seconds", type=float, default=30.0)
    parser.add_argument("--settle", type=float, default=3.0)
    parser.add_argument("--bus", action="store_true", help="idle and rss on a private session bus")
    parser.add_argument("--database", type=int, default=0, help="stored discs in SPINDEX.INI")
    parser.add_argument("--generator", help="make-discdb, which writes the database")
    args = parser.parse_args()
    if args.database and not args.generator:
        parser.error("--database needs --generator")
    if args.figure in ("startup", "all") and not args.reference:
        parser.error("the start-up ratio needs --reference")
    for name in ("program", "reference"):
        path = getattr(args, name)
        if path is None:
            continue
        if not os.access(path, os.X_OK):
            parser.error("%s is not an executable program" % path)
        setattr(args, name, os.path.abspath(path))
    for path in args.also:
        if not os.access(path, os.X_OK):
            parser.error("%s is not an executable program" % path)
    args.also = [os.path.abspath(path) for path in args.also]
    with tempfile.TemporaryDirectory() as config_home, Xvfb() as server:
        if args.database:
            os.mkdir(os.path.join(config_home, "spindex"))
            subprocess.run([args.generator, str(args.database),
                            os.path.join(config_home, "spindex", "SPINDEX.INI")], check=True)
        if args.figure == "bus-startup":
            bus_startup(args, server.display, config_home)
        elif args.figure == "keys":
            keys(args, server.display, config_home)
        if args.figure in ("startup", "all"):
            startup(args, server.display, config_home)
        if args.figure in ("idle", "rss", "all"):
            idle_and_rss(args, server.display, config_home,
                         want_idle=args.figure in ("idle", "all"), want_rss=args.figure in ("rss", "all"))


if __name__ == "__main__":
    main()
