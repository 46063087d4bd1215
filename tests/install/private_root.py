"""Runs a command as root in a private, throwaway copy of this machine's root filesystem, so that packages it
installs there never reach the machine: an overlay of / whose changes live in memory and end with the
command's own mount namespace, even when the command is killed; earlier installs of the same packages on
the machine stay as they were. /proc, /sys, /dev, /tmp (where the X servers' sockets are) and the source
and build folders are the machine's own. Needs root, or sudo without a password, and overlayfs.

    python3 private_root.py <folder> <command>...    <folder>: made if missing, left empty afterwards
"""

import os
import shlex
import sys

from install_support import BUILD, SOURCE

# Set in the command's environment; a check that installs packages runs only where it is set.
MARK = "CORVEL_PRIVATE_ROOT"


def script(folder, command):
    """The shell commands that build the private root in folder and run command there."""
    root = shlex.quote(folder)
    merged = f"{root}/merged"
    lines = [
        "set -eu",
        f"mount -t tmpfs corvel-private-root {root}",
        f"mkdir {root}/changes {root}/work {merged}",
        f"mount -t overlay corvel-private-root -o lowerdir=/,upperdir={root}/changes,workdir={root}/work {merged}",
    ]
    lines += [f"mount --rbind {system} {merged}{system}" for system in ["/proc", "/sys", "/dev"]]
    # Parents first; a plain bind leaves out the mounts inside, this private root's own among them.
    for shared in sorted({"/tmp", os.path.realpath(SOURCE), os.path.realpath(BUILD)}):
        lines.append(f"mount --bind {shlex.quote(shared)} {merged}{shlex.quote(shared)}")
    environment = [f"{name}={value}" for name, value in os.environ.items()] + [f"{MARK}=1"]
    lines.append(f"exec chroot {merged} env -i --chdir={shlex.quote(os.getcwd())} {shlex.join(environment + command)}")
    return "\n".join(lines)


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    folder, command = os.path.abspath(sys.argv[1]), sys.argv[2:]
    os.makedirs(folder, exist_ok=True)
    as_root = [] if os.geteuid() == 0 else ["sudo", "-n"]
    namespace = [*as_root, "unshare", "--mount", "--propagation", "private", "sh", "-c", script(folder, command)]
    try:
        os.execvp(namespace[0], namespace)
    except FileNotFoundError:
        raise SystemExit(f"private_root.py: {namespace[0]} is missing; installing packages needs root") from None


if __name__ == "__main__":
    main()
