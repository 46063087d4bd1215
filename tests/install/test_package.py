"""The Debian package CPack makes: its name and control fields, its files, a valid menu entry, and
dependencies that bring every library the demo loads and every file a program on corvel compiles and
links against."""

import glob
import os
import re
import subprocess

from install_support import BUILD, SOURCE, Failure, fresh_folder, harness, run, run_cases

ARCH = run("dpkg", "--print-architecture").strip()
OUT = fresh_folder("package")
run("cpack", "--config", os.path.join(BUILD, "CPackConfig.cmake"), "-G", "DEB", "-B", OUT, cwd=BUILD)
DEBS = glob.glob(os.path.join(OUT, "*.deb"))
if len(DEBS) != 1:
    raise SystemExit(f"cpack made {DEBS}")
DEB = DEBS[0]
ROOT = fresh_folder("package-root")
run("dpkg-deb", "-x", DEB, ROOT)
BINARY = os.path.join(ROOT, "usr", "libexec", "explosion-demo", "explosion-demo")


def field(name):
    return run("dpkg-deb", "-f", DEB, name).strip()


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


DECLARED = relation_names(field("Depends"))
BROUGHT = closure(DECLARED)
# What any machine that compiles C++ has; the libc family the demo needs comes with it.
TOOLCHAIN = closure(["build-essential"])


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
    """A line for each path whose package is neither allowed nor part of the toolchain."""
    return [f"{path} is in {package}, {why}" for path, package in sorted(owners(paths).items())
            if package not in allowed and package not in TOOLCHAIN]


def the_file_is_named_for_the_package_its_version_and_architecture():
    pc_version = re.search(r"^Version: (\S+)$", open(os.path.join(BUILD, "cmake", "corvel.pc")).read(), re.M).group(1)
    expected = f"corvel-explosion_{pc_version}_{ARCH}.deb"
    if os.path.basename(DEB) != expected:
        raise Failure(f"the package file is {os.path.basename(DEB)}, not {expected}")
    for name, value in [("Package", "corvel-explosion"), ("Version", pc_version), ("Architecture", ARCH)]:
        if field(name) != value:
            raise Failure(f"{name} is {field(name)!r}, not {value!r}")
    if not field("Depends") or not field("Description"):
        raise Failure("Depends or Description is empty:\n" + run("dpkg-deb", "-I", DEB))


def it_holds_the_programs_on_the_menu_and_path_and_the_development_files():
    listing = run("dpkg-deb", "-c", DEB)
    modes = {line.split()[-1].lstrip("."): line.split()[0] for line in listing.splitlines()}
    wanted = ["/usr/bin/explosion-demo", "/usr/libexec/explosion-demo/explosion-demo",
              "/usr/share/applications/explosion-demo.desktop", "/usr/share/icons/hicolor/128x128/apps/explosion-demo.png",
              "/usr/include/corvel/corvel/corvel.h", "/usr/include/corvel/explosion/cvl_explosion.h",
              "/usr/include/corvel/platform/gl_context.h", "/usr/lib/cmake/corvel/corvelConfig.cmake",
              "/usr/lib/cmake/corvel/corvelConfigVersion.cmake", "/usr/lib/pkgconfig/corvel.pc"]
    wanted += [f"/usr/share/explosion-demo/{name}" for name in
               ["Floor01.bmp", "flare01.tga", "CloudsParticles4.tga", "ExplosionParticles.tga", "CloudsParticles3.tga"]]
    wanted += [f"/usr/lib/corvel/lib{name}.a" for name in ["platform", "corvel", "cvl_explosion"]]
    wanted += ["/usr/bin/corvel-showcase", "/usr/libexec/corvel-showcase/corvel-showcase",
               "/usr/share/applications/corvel-showcase.desktop",
               "/usr/share/icons/hicolor/128x128/apps/corvel-showcase.png"]
    wanted += [f"/usr/share/corvel-showcase/{name}" for name in harness.IMAGES + harness.BUTTON_IMAGES]
    missing = [path for path in wanted if path not in modes]
    if missing:
        raise Failure(f"missing from the package: {missing}\n{listing}")
    for path in ["/usr/bin/explosion-demo", "/usr/libexec/explosion-demo/explosion-demo", "/usr/bin/corvel-showcase",
                 "/usr/libexec/corvel-showcase/corvel-showcase"]:
        if modes[path] != "-rwxr-xr-x":
            raise Failure(f"{path} has mode {modes[path]}")


def its_menu_entries_are_valid():
    for program in ["explosion-demo", "corvel-showcase"]:
        run("desktop-file-validate", os.path.join(ROOT, "usr", "share", "applications", f"{program}.desktop"))


def every_library_the_demo_loads_comes_from_a_declared_dependency():
    resolved = {}
    for line in run("ldd", BINARY).splitlines():
        if "not found" in line:
            raise Failure(f"ldd: {line.strip()}")
        m = re.match(r"\s*(\S+) => (/\S+)", line) or re.match(r"\s*(/\S+) \(", line)
        if m:
            resolved[os.path.basename(m.group(1))] = m.group(m.lastindex)
    needed = re.findall(r"NEEDED\s+(\S+)", run("objdump", "-p", BINARY))
    problems = (undeclared([resolved[name] for name in needed], DECLARED, "which Depends does not name") +
                undeclared(resolved.values(), BROUGHT, "which no declared dependency brings"))
    if problems:
        raise Failure("\n".join(problems) + "\nDepends: " + field("Depends"))


def a_program_on_the_packaged_corvel_builds_from_declared_packages_alone():
    work = fresh_folder("package-consumer")
    env = dict(os.environ, PKG_CONFIG_PATH=os.path.join(ROOT, "usr", "lib", "pkgconfig"))
    flags = run("pkg-config", "--cflags", "--libs", "corvel", env=env).split()
    deps = os.path.join(work, "consumer.d")
    trace = run("c++", "-std=c++17", "-MD", "-MF", deps, os.path.join(SOURCE, "tests", "install", "consumer.cpp"),
                "-o", os.path.join(work, "consumer"), *flags, "-Wl,--trace")
    used = open(deps).read().replace("\\\n", " ").split()[1:]
    # The linker names each input, libraries as "-lSDL2 (/usr/lib/.../libSDL2.so)".
    used += [word.strip("():") for word in trace.split() if os.path.isfile(word.strip("():"))]
    ours = (os.path.realpath(ROOT) + "/", os.path.realpath(SOURCE) + "/")
    outside = sorted({os.path.normpath(path) for path in used if not os.path.realpath(path).startswith(ours)})
    problems = undeclared(outside, BROUGHT, "which no declared dependency brings")
    if problems:
        raise Failure("\n".join(problems) + "\nDepends: " + field("Depends"))


if __name__ == "__main__":
    run_cases(the_file_is_named_for_the_package_its_version_and_architecture,
              it_holds_the_programs_on_the_menu_and_path_and_the_development_files,
              its_menu_entries_are_valid,
              every_library_the_demo_loads_comes_from_a_declared_dependency,
              a_program_on_the_packaged_corvel_builds_from_declared_packages_alone)
