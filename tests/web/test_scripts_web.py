"""`scripts/web` as a person runs it once the site is built: it prints the address it serves on, on PORT when set,
and serves both pages there, each linking to the other, with every file they load."""

import os
import re
import signal
import socket
import subprocess
import urllib.request

from harness import Failure, run_cases, wait_until

SOURCE = os.environ.get("CORVEL_SOURCE", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
PAGES = {"index.html": ("showcase.html", "explosion-demo"), "showcase.html": ("index.html", "corvel-showcase")}


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def fetch(address):
    with urllib.request.urlopen(address, timeout=10) as answer:
        return answer.read()


def both_pages_are_served_on_the_port_asked_for_at_the_address_printed():
    port = free_port()
    script = subprocess.Popen([os.path.join(SOURCE, "scripts", "web")], cwd=SOURCE, env=dict(os.environ, PORT=str(port)),
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, start_new_session=True)
    try:
        address = f"http://127.0.0.1:{port}/"
        line = ""
        while address not in line:
            line = script.stdout.readline()
            if not line:
                raise Failure(f"scripts/web ended ({script.wait()}) without printing {address}")
        wait_until(lambda: _answers(address), 30, f"an answer on {address}")
        for page, (other, program) in PAGES.items():
            html = fetch(address + page).decode()
            if f'href="{other}"' not in html:
                raise Failure(f"{page} has no link to {other}")
            for loaded in re.findall(r'src="([^"]+)"', html) + [f"{program}.js", f"{program}.wasm", f"{program}.data"]:
                if not fetch(address + loaded):
                    raise Failure(f"{loaded}, which {page} loads, is empty")
    finally:
        os.killpg(script.pid, signal.SIGTERM)
        script.wait(30)


def _answers(address):
    try:
        return fetch(address) is not None
    except OSError:
        return False


if __name__ == "__main__":
    run_cases(both_pages_are_served_on_the_port_asked_for_at_the_address_printed)
