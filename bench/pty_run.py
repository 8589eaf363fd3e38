"""Pieces shared by the benchmarks that drive the real viewer in a
pseudo-terminal: reading what it writes until a time, and ending it."""
import os
import select
import signal
import time


def chunks_until(fd, end):
    """What the viewer writes, a chunk at a time, until the time `end` or
    until the pty can no longer be read."""
    while time.time() < end:
        r, _, _ = select.select([fd], [], [], max(0.0, end - time.time()))
        if not r:
            continue
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            return
        yield chunk


def end_viewer(pid):
    """Ends the viewer with SIGTERM where it still runs, and reaps it."""
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        pass
    os.waitpid(pid, 0)
