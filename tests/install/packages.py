"""What the package checks share: the Debian packages make_packages.cmake built, their control fields, and
which installed packages a set of packages brings along and which one holds a file."""

import glob
import os
import re
import subprocess

from install_support import Failure, run

FOLDER = os.environ.get("CORVEL_PACKAGES", "")
RUNTIME = "corvel-explosion"
DEVELOPMENT = "libcorvel-dev"
PROGRAMS = ["explosion-demo", "corvel-showcase", "corvel-record"]
# The programs on the menu, each with its own icon.
MENU_PROGRAMS = ["explosion-demo", "corvel-showcase"]


def deb(package):
    """The file cpack made for package."""
    found = glob.glob(os.path.join(FOLDER, f"{package}_*.deb"))
    if len(found) != 1:
        raise Failure(f"cpack made {found} for {package}; the folder holds {os.listdir(FOLDER)}")
    return found[0]


def field(deb_file, name):
    return run("dpkg-deb", "-f", deb_file, name).strip()


def relation_names(text):
    """Package names in a Depends-style field, every alternative included, versions and architectures cut."""
    names = set()
    for alternative in re.split(r"[,|]", text):
        name = re.sub(r"\(.*?\)", "", alternative).strip().split(":")[0]
        if name:
            names.add(name)
    return names


def installed_packages():
    """Each installed package's dependencies, and which installed packages provide each virtual name."""
    out = run("dpkg-query", "-W", "-f", "${Package}\t${Depends}, ${Pre-Depends}\t${Provides}\n")
    depends, providers = {}, {}
    for line in out.splitlines():
        package, needs, provides = line.split("\t")
        depends[package] = relation_names(needs)
        for virtual in relation_names(provides):
            providers.setdefault(virtual, set()).add(package)
    return depends, providers


def essential():
    """The installed packages marked essential: every Debian system has them, so no package names them."""
    out = run("dpkg-query", "-W", "-f", "${Package}\t${Essential}\n")
    return [line.split("\t")[0] for line in out.splitlines() if line.endswith("\tyes")]


def closure(names):
    """Every installed package that installing names brings along."""
    depends, providers = installed_packages()
    seen, todo = set(), list(names)
    while todo:
        name = todo.pop()
        if name in seen:
            continue
        seen.add(name)
        todo.extend(providers.get(name, ()))
        todo.extend(depends.get(name, ()))
    return seen


def owners(paths):
    """The installed package that holds each path, trying each path's merged-/usr twin too."""
    twins = {}
    for path in paths:
        path = os.path.normpath(path)
        twins[path] = [path, path[4:] if path.startswith("/usr/") else "/usr" + path]
    candidates = sorted({candidate for pair in twins.values() for candidate in pair})
    # One query for all: dpkg -S prints "package[:arch][, ...]: path" for each path it knows.
    out = subprocess.run(["dpkg", "-S", *candidates], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    holder = {}
    for line in out.stdout.splitlines():
        packages, _, held = line.partition(": ")
        holder[held] = packages.split(",")[0].split(":")[0].strip()
    found = {}
    for path, pair in twins.items():
        known = [holder[candidate] for candidate in pair if candidate in holder]
        if not known:
            raise Failure(f"no installed package holds {path}")
        found[path] = known[0]
    return found


def undeclared(paths, allowed, why):
    """A line for each path whose package is not allowed."""
    return [f"{path} is in {package}, {why}" for path, package in sorted(owners(paths).items())
            if package not in allowed]
