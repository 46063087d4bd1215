// The page around a corvel program: runs it on the canvas, asks its questions in the page's own dialog, keeps
// its standard output and error in the console, and when it ends shows how and offers to run it again.
"use strict";

const corvelPage = (() => {
    // Emscripten's GL emulation announces itself on standard error at every start; nothing is wrong.
    const EMULATION_NOTICES = new Set([
        "WARNING: using emscripten GL emulation. This is a collection of limited workarounds, do not expect it to work.",
        "WARNING: using emscripten GL emulation unsafe opts. If weirdness happens, try -s GL_UNSAFE_OPTS=0",
        "WARNING: using emscripten GL immediate mode emulation. This is very limited in what it supports",
    ]);
    const page = {module: null};
    const element = id => document.getElementById(id);

    // The question box, modal in the page, with the program's buttons ({label, answer}, first at the left) and
    // the ones Return and Escape press (their places, -1 for none); resolves with the answer of the one pressed.
    page.ask = (text, caption, buttons, returnButton, escapeButton) => new Promise(answer => {
        const dialog = element("question");
        element("question-caption").textContent = caption;
        element("question-text").textContent = text;
        element("question-buttons").replaceChildren(...buttons.map(({label, answer: id}) => {
            const button = document.createElement("button");
            button.type = "button";
            button.textContent = label;
            button.addEventListener("click", () => close(id));
            return button;
        }));
        const keys = event => {
            if (event.key === "Enter" && returnButton >= 0) {
                close(buttons[returnButton].answer);
            } else if (event.key === "Escape" && escapeButton >= 0) {
                close(buttons[escapeButton].answer);
            } else {
                return;
            }
            event.preventDefault();
            event.stopPropagation();
        };
        // The dialog's own Escape would close it without an answer.
        const cancel = event => event.preventDefault();
        function close(id) {
            document.removeEventListener("keydown", keys, true);
            dialog.removeEventListener("cancel", cancel);
            dialog.close();
            answer(id);
        }
        document.addEventListener("keydown", keys, true);
        dialog.addEventListener("cancel", cancel);
        dialog.showModal();
        element("question-buttons").firstChild.focus();
    });

    // A fresh canvas for every run: a canvas keeps its GL context, and with it whatever state the last run left.
    function fresh_canvas() {
        const old = element("canvas");
        const canvas = document.createElement("canvas");
        canvas.id = "canvas";
        canvas.addEventListener("contextmenu", event => event.preventDefault());
        old.replaceWith(canvas);
        return canvas;
    }

    function show_end(line) {
        if (document.fullscreenElement) document.exitFullscreen();
        const canvas = element("canvas");
        canvas.getContext("webgl")?.getExtension("WEBGL_lose_context")?.loseContext();
        canvas.hidden = true;
        element("ended-line").textContent = line;
        element("ended").hidden = false;
        element("run-again").focus();
    }

    function start(name, factory) {
        element("ended").hidden = true;
        // Parameters of the page's address in capitals are the program's environment: ?CORVEL_PACING=off.
        const environment = [...new URLSearchParams(location.search)].filter(([key]) => /^[A-Z][A-Z0-9_]*$/.test(key));
        page.module = {
            canvas: fresh_canvas(),
            thisProgram: name,
            print: text => console.log(text),
            printErr: text => {
                if (!EMULATION_NOTICES.has(text)) console.error(text);
            },
            ask: page.ask,
            preRun: [module => environment.forEach(([key, value]) => { module.ENV[key] = value; })],
            onExit: code => show_end(`${name} ended (exit code ${code})`),
            onAbort: what => show_end(`${name} stopped: ${what}`),
        };
        // A failed start or an abort is told by onAbort; the promise's rejection adds nothing to it.
        factory(page.module).catch(() => {});
    }

    page.run = (name, factory) => {
        element("run-again").addEventListener("click", () => start(name, factory));
        start(name, factory);
    };
    return page;
})();
