#!/usr/bin/env python3
"""Wake-ups a second of an idle viewer, counted from the voluntary context
switches in /proc/PID/status over the measuring time. The viewer runs in a
pseudo-terminal of 80 x 25, as:
  - a legacy terminal that answers no query (no X display, not the Linux
    console): nothing tells it of modifiers, so it has nothing to ask;
  - a terminal that speaks the kitty keyboard protocol (it answers the
    protocol query): modifier keys arrive as key events, so idle, with Shift
    held and after its release it sleeps; with a mouse button held it ticks
    for the mouse repeat, and sleeps again after the release;
  - a legacy terminal on an X display (Xvfb, when installed): the display's
    key events wake it, so it sleeps while focused and idle, with Shift held
    (xdotool, when installed) and after focus is lost;
  - a legacy terminal viewing a pipe whose writer wrote a page and then
    stays without writing: the viewer watches the pipe and sleeps.
Usage: idle_wakeups.py [viewer] [seconds]."""
import fcntl
import os
import pty
import shutil
import struct
import subprocess
import sys
import tempfile
import termios
import time

from pty_run import chunks_until, end_viewer

SHIFT_PRESS = b"\x1b[57441;2u"
SHIFT_RELEASE = b"\x1b[57441;2:3u"
BUTTON_PRESS = b"\x1b[<0;40;12M"
BUTTON_RELEASE = b"\x1b[<0;40;12m"


def switches(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("voluntary_ctxt_switches:"):
                return int(line.split()[1])
    return 0


def drain(fd, seconds, kitty=False):
    """Reads what the viewer writes for `seconds`; a kitty terminal answers
    the keyboard protocol query before the device attributes."""
    pending = b""
    for data in chunks_until(fd, time.time() + seconds):
        if kitty:
            pending = (pending + data)[-16:]
            if b"\x1b[?u" in pending:
                os.write(fd, b"\x1b[?1u\x1b[?62c")
                pending = b""


def start(viewer, home, text, extra_env, stdin=None):
    pid, fd = pty.fork()
    if pid == 0:
        env = {"TERM": "xterm", "HOME": home, "PATH": "/usr/bin:/bin", "LANG": "C.UTF-8", "TMPDIR": home}
        env.update(extra_env)
        if stdin is not None:
            os.dup2(stdin, 0)
        os.execve(viewer, [viewer, "/d", text], env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    return pid, fd


def stop(pid, fd, kitty):
    os.write(fd, b"\x1b[21~")  # F10
    drain(fd, 0.5, kitty)
    end_viewer(pid)


def measure(pid, fd, seconds, kitty):
    drain(fd, 0.5, kitty)  # what the last input started is over
    before = switches(pid)
    drain(fd, seconds, kitty)
    return (switches(pid) - before) / seconds


def run(viewer, home, text, seconds, label, env, kitty, phases, stdin=None):
    """phases: (state, bytes to send or a callable) measured in turn."""
    pid, fd = start(viewer, home, text, env, stdin)
    drain(fd, 2.0, kitty)  # start-up; unanswered queries time out
    rows = []
    for state, action in phases:
        if callable(action):
            action()
        elif action:
            os.write(fd, action)
        rows.append((label, state, measure(pid, fd, seconds, kitty)))
    stop(pid, fd, kitty)
    return rows


def start_xvfb():
    if shutil.which("Xvfb") is None:
        return None, None
    for number in range(77, 99):
        if os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
            continue
        server = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "800x600x24", "-nolisten", "tcp"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(50):
            if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                return server, f":{number}"
            time.sleep(0.1)
        server.kill()
    return None, None


def main():
    viewer = sys.argv[1] if len(sys.argv) > 1 else "build/gcc/morlanta"
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10.0
    rows = []
    with tempfile.TemporaryDirectory() as home:
        text = os.path.join(home, "idle.txt")
        with open(text, "w") as f:
            f.write("".join(f"line {i}\n" for i in range(200)))
        rows += run(viewer, home, text, seconds, "legacy terminal", {}, False, [("idle", None)])
        # A pipe that gave its page and stays open: the viewer watches it.
        reader, writer = os.pipe()
        os.write(writer, "".join(f"line {i}\n" for i in range(200)).encode())
        rows += run(viewer, home, "-", seconds, "legacy terminal, a pipe", {}, False,
                    [("stream stopped writing", None)], reader)
        os.close(reader)
        os.close(writer)
        rows += run(viewer, home, text, seconds, "kitty keyboard protocol", {"TERM": "xterm-kitty"}, True, [
            ("idle", None),
            ("left Shift held", SHIFT_PRESS),
            ("after its release", SHIFT_RELEASE),
            ("mouse button held", BUTTON_PRESS),
            ("after its release", BUTTON_RELEASE),
        ])
        server, display = start_xvfb()
        if server is not None:
            try:
                env = {"DISPLAY": display}
                xdotool = shutil.which("xdotool")

                def key(direction):
                    return lambda: subprocess.run([xdotool, direction, "shift"], env={"DISPLAY": display}, check=False)

                phases = [("idle, focused", None)]
                if xdotool:
                    phases += [("left Shift held", key("keydown")), ("after its release", key("keyup"))]
                phases += [("focus lost", b"\x1b[O")]
                rows += run(viewer, home, text, seconds, "legacy terminal on an X display", env, False, phases)
            finally:
                server.terminate()
                server.wait()
        else:
            print("(no Xvfb: the X display case is left out)")
    for label, state, rate in rows:
        print(f"{label:34} {state:20} {rate:6.2f} wake-ups a second")


if __name__ == "__main__":
    main()
