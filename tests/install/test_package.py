"""The two Debian packages CPack makes, looked at before anyone installs them: their names and control fields,
which files each holds, their copyright files and changelogs, lintian's verdict, valid menu entries with
icons of their own, and dependencies that bring every library the programs load (with no development
package among them) and every file a program on corvel compiles and links against."""

import gzip
import os
import re
import subprocess

from install_support import BUILD, LIBDIR, SOURCE, Failure, fresh_folder, harness, run, run_cases
from packages import DEVELOPMENT, MENU_PROGRAMS, PROGRAMS, RUNTIME, closure, deb, field, relation_names, undeclared

ARCH = run("dpkg", "--print-architecture").strip()
PACKAGES = [RUNTIME, DEVELOPMENT]
DEBS = {package: deb(package) for package in PACKAGES}
ROOTS = {package: fresh_folder(f"{package}-root") for package in PACKAGES}
for package in PACKAGES:
    run("dpkg-deb", "-x", DEBS[package], ROOTS[package])
# What any machine that compiles C++ has; the libc family the programs need comes with it.
TOOLCHAIN = closure(["build-essential"])
FONT_FILE = re.compile(r"\.(ttf|otf|pcf|pcf\.gz|pfb|bdf|woff2?)$")


def listing(package):
    """Each path the package holds, with its mode as `ls -l` shows it."""
    out = run("dpkg-deb", "-c", DEBS[package])
    return {line.split()[-1].lstrip("."): line.split()[0] for line in out.splitlines()}


def in_root(package, path):
    return os.path.join(ROOTS[package], path.lstrip("/"))


def lacking(package, wanted):
    held = listing(package)
    missing = [path for path in wanted if path not in held]
    if missing:
        raise Failure(f"missing from {package}: {missing}\n" + "\n".join(sorted(held)))
    return held


def each_file_is_named_for_its_package_version_and_architecture():
    pc_version = re.search(r"^Version: (\S+)$", open(os.path.join(BUILD, "cmake", "corvel.pc")).read(), re.M).group(1)
    for package, section in [(RUNTIME, "graphics"), (DEVELOPMENT, "libdevel")]:
        expected = f"{package}_{pc_version}_{ARCH}.deb"
        if os.path.basename(DEBS[package]) != expected:
            raise Failure(f"the package file is {os.path.basename(DEBS[package])}, not {expected}")
        for name, value in [("Package", package), ("Version", pc_version), ("Architecture", ARCH),
                            ("Source", RUNTIME), ("Section", section)]:
            if field(DEBS[package], name) != value:
                raise Failure(f"{package}: {name} is {field(DEBS[package], name)!r}, not {value!r}")
        if not field(DEBS[package], "Description"):
            raise Failure(f"{package} has no description:\n" + run("dpkg-deb", "-I", DEBS[package]))


def the_runtime_package_holds_the_programs_and_no_development_files():
    wanted = [f"/usr/share/explosion-demo/{name}" for name in harness.IMAGES]
    wanted += [f"/usr/share/corvel-showcase/{name}" for name in harness.IMAGES + harness.BUTTON_IMAGES]
    executables = [path for program in PROGRAMS
                   for path in [f"/usr/bin/{program}", f"/usr/libexec/{program}/{program}"]]
    wanted += executables
    wanted += [path for program in MENU_PROGRAMS for path in
               [f"/usr/share/applications/{program}.desktop", f"/usr/share/icons/hicolor/128x128/apps/{program}.png"]]
    held = lacking(RUNTIME, wanted)
    wrong_modes = [f"{path} {held[path]}" for path in executables if held[path] != "-rwxr-xr-x"]
    if wrong_modes:
        raise Failure(f"not executable by all: {wrong_modes}")
    development = [path for path in held if path.startswith("/usr/include/") or path.endswith((".a", ".pc", ".cmake"))]
    if development:
        raise Failure(f"development files in {RUNTIME}: {development}")


def the_development_package_holds_the_stripped_libraries_headers_cmake_package_and_pc_file_alone():
    lib = f"/usr/{LIBDIR}"
    archives = [f"{lib}/corvel/lib{name}.a" for name in ["platform", "corvel", "cvl_explosion"]]
    wanted = archives + [
        "/usr/include/corvel/corvel/corvel.h", "/usr/include/corvel/explosion/cvl_explosion.h",
        "/usr/include/corvel/platform/gl_context.h", f"{lib}/cmake/corvel/corvelConfig.cmake",
        f"{lib}/cmake/corvel/corvelConfigVersion.cmake", f"{lib}/pkgconfig/corvel.pc"]
    held = lacking(DEVELOPMENT, wanted)
    programs = [path for path in held if path.startswith(("/usr/bin/", "/usr/libexec/", "/usr/share/applications/"))]
    if programs:
        raise Failure(f"programs in {DEVELOPMENT}: {programs}")
    for archive in archives:
        sections = run("objdump", "-h", in_root(DEVELOPMENT, archive))
        if ".debug_" in sections:
            raise Failure(f"{archive} keeps its debugging information")


def copyright_paragraphs(package):
    text = open(in_root(package, f"/usr/share/doc/{package}/copyright")).read()
    paragraphs = []
    for block in re.split(r"\n\s*\n", text.strip()):
        fields = {}
        for line in block.splitlines():
            if line.startswith((" ", "\t")):
                fields[name] += "\n" + line.strip()
            else:
                name, _, value = line.partition(":")
                fields[name] = value.strip()
        paragraphs.append(fields)
    return paragraphs


def each_carries_a_machine_readable_copyright_file_covering_every_file_and_no_font():
    for package in PACKAGES:
        header, *rest = copyright_paragraphs(package)
        if header.get("Format") != "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/":
            raise Failure(f"{package}: the copyright file does not open with the format's header: {header}")
        everything = [p for p in rest if p.get("Files") == "*"]
        if not everything or not everything[0].get("Copyright") or "\n" not in everything[0].get("License", ""):
            raise Failure(f"{package}: no Files: * paragraph with a copyright holder and a licence text: {rest}")
        fonts = [path for path in listing(package) if FONT_FILE.search(path)]
        if fonts:
            raise Failure(f"{package} ships fonts, which its copyright file does not name: {fonts}")


def each_carries_the_changelog_of_this_version_compressed_the_debian_way():
    for package in PACKAGES:
        path = in_root(package, f"/usr/share/doc/{package}/changelog.gz")
        data = open(path, "rb").read()
        # gzip's header: flags (a stored name is bit 3), time stamp, and 2 for the highest compression.
        flags, stamp, extra = data[3], int.from_bytes(data[4:8], "little"), data[8]
        if data[:3] != b"\x1f\x8b\x08" or flags & 0x08 or stamp or extra != 2:
            raise Failure(f"{package}: the changelog is not compressed as gzip -9n does (header {data[:10].hex()})")
        plain = os.path.join(fresh_folder(f"{package}-changelog"), "changelog")
        with open(plain, "wb") as out:
            out.write(gzip.decompress(data))
        for name, wanted in [("Source", RUNTIME), ("Version", field(DEBS[package], "Version"))]:
            value = run("dpkg-parsechangelog", "-l", plain, "-S", name).strip()
            if value != wanted:
                raise Failure(f"{package}: the changelog's newest entry has {name} {value!r}, not {wanted!r}")


def lintian_finds_no_error_in_either():
    result = subprocess.run(["lintian", "--fail-on", "error", *DEBS.values()], stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True)
    if result.returncode != 0:
        raise Failure(f"lintian exited {result.returncode}:\n{result.stdout.strip()}")


def each_menu_entry_is_valid_and_shows_an_icon_of_its_own():
    icons = {}
    for program in MENU_PROGRAMS:
        entry = in_root(RUNTIME, f"/usr/share/applications/{program}.desktop")
        run("desktop-file-validate", entry)
        if f"Icon={program}" not in open(entry).read().splitlines():
            raise Failure(f"the menu entry of {program} does not name its icon {program}")
        with open(in_root(RUNTIME, f"/usr/share/icons/hicolor/128x128/apps/{program}.png"), "rb") as icon:
            icons[program] = icon.read()
    if len(set(icons.values())) != len(icons):
        raise Failure(f"the menu entries of {MENU_PROGRAMS} show the same picture")


def the_runtime_package_depends_on_no_development_package():
    depends = relation_names(field(DEBS[RUNTIME], "Depends"))
    development = sorted(name for name in depends if name.endswith("-dev"))
    if development:
        raise Failure(f"{RUNTIME} depends on {development}")
    for name, wanted in [("Depends", "fonts-dejavu-core"), ("Recommends", "xfonts-base")]:
        if wanted not in relation_names(field(DEBS[RUNTIME], name)):
            raise Failure(f"{RUNTIME}'s {name} lacks {wanted}, which the programs read at run time")


def every_library_the_programs_load_comes_from_a_declared_dependency():
    declared = relation_names(field(DEBS[RUNTIME], "Depends"))
    allowed = closure(declared) | TOOLCHAIN
    problems = []
    for program in PROGRAMS:
        binary = in_root(RUNTIME, f"/usr/libexec/{program}/{program}")
        resolved = {}
        for line in run("ldd", binary).splitlines():
            if "not found" in line:
                raise Failure(f"ldd {program}: {line.strip()}")
            m = re.match(r"\s*(\S+) => (/\S+)", line) or re.match(r"\s*(/\S+) \(", line)
            if m:
                resolved[os.path.basename(m.group(1))] = m.group(m.lastindex)
        needed = re.findall(r"NEEDED\s+(\S+)", run("objdump", "-p", binary))
        problems += undeclared([resolved[name] for name in needed], declared | TOOLCHAIN,
                               f"which {program} needs and Depends does not name")
        problems += undeclared(resolved.values(), allowed, f"which {program} loads and no declared dependency brings")
    if problems:
        raise Failure("\n".join(sorted(set(problems))) + "\nDepends: " + field(DEBS[RUNTIME], "Depends"))


def a_program_on_the_packaged_corvel_builds_from_declared_packages_alone():
    work = fresh_folder("package-consumer")
    env = dict(os.environ, PKG_CONFIG_PATH=in_root(DEVELOPMENT, f"/usr/{LIBDIR}/pkgconfig"))
    flags = run("pkg-config", "--cflags", "--libs", "corvel", env=env).split()
    deps = os.path.join(work, "consumer.d")
    trace = run("c++", "-std=c++17", "-MD", "-MF", deps, os.path.join(SOURCE, "tests", "install", "consumer.cpp"),
                "-o", os.path.join(work, "consumer"), *flags, "-Wl,--trace")
    used = open(deps).read().replace("\\\n", " ").split()[1:]
    # The linker names each input, libraries as "-lSDL2 (/usr/lib/.../libSDL2.so)".
    used += [word.strip("():") for word in trace.split() if os.path.isfile(word.strip("():"))]
    ours = (os.path.realpath(ROOTS[DEVELOPMENT]) + "/", os.path.realpath(SOURCE) + "/")
    outside = sorted({os.path.normpath(path) for path in used if not os.path.realpath(path).startswith(ours)})
    declared = relation_names(field(DEBS[DEVELOPMENT], "Depends"))
    problems = undeclared(outside, closure(declared) | TOOLCHAIN, "which no declared dependency brings")
    if problems:
        raise Failure("\n".join(problems) + "\nDepends: " + field(DEBS[DEVELOPMENT], "Depends"))


if __name__ == "__main__":
    run_cases(each_file_is_named_for_its_package_version_and_architecture,
              the_runtime_package_holds_the_programs_and_no_development_files,
              the_development_package_holds_the_stripped_libraries_headers_cmake_package_and_pc_file_alone,
              each_carries_a_machine_readable_copyright_file_covering_every_file_and_no_font,
              each_carries_the_changelog_of_this_version_compressed_the_debian_way,
              lintian_finds_no_error_in_either,
              each_menu_entry_is_valid_and_shows_an_icon_of_its_own,
              the_runtime_package_depends_on_no_development_package,
              every_library_the_programs_load_comes_from_a_declared_dependency,
              a_program_on_the_packaged_corvel_builds_from_declared_packages_alone)
