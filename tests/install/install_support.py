"""What the install checks share: the folders CTest hands them, commands that must succeed, and the
end-to-end harness (its X server and case runner)."""

import os
import subprocess
import sys

SOURCE = os.environ["CORVEL_SOURCE"]
BUILD = os.environ["CORVEL_BUILD"]
PREFIX = os.environ.get("CORVEL_PREFIX", "")
WORK = os.environ.get("CORVEL_WORK", "")
LIBDIR = os.environ.get("CORVEL_LIBDIR", "lib")

sys.path.insert(0, os.path.join(SOURCE, "tests", "e2e"))
import harness  # noqa: E402  (found through the path set just above)

Failure = harness.Failure
run_cases = harness.run_cases


def run(*command, env=None, cwd=None, timeout=600):
    """Runs command and returns its standard output; fails with its output if it exits non-zero."""
    result = subprocess.run(list(command), env=env, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            text=True, timeout=timeout)
    if result.returncode != 0:
        raise Failure(f"{' '.join(command)} exited {result.returncode}:\n{result.stdout.strip()}")
    return result.stdout


def fresh_folder(name):
    """An empty folder of that name under the checks' work folder."""
    path = os.path.join(WORK, name)
    subprocess.run(["rm", "-rf", path], check=True)
    os.makedirs(path)
    return path
