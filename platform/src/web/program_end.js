// A program ends in the page as on the desktop: when main returns, its value is the exit code, and the page
// hears it (Module.onExit). Main is suspended at every swap (Asyncify); Emscripten, calling main itself,
// takes the first suspension for the end of main and never exits after the real one. So main is run here, to
// its real end.
mergeInto(LibraryManager.library, {
    corvel_run_main__deps: ['$Asyncify', '$handleException'],
    corvel_run_main__postset: "Module['noInitialRun'] = true; addOnPostRun(_corvel_run_main);",
    corvel_run_main: function() {
        // exit() unwinds by throwing ExitStatus, which is how it ends, not a fault.
        var end = function(code) {
            try {
                exit(code);
            } catch (e) {
                handleException(e);
            }
        };
        var code;
        try {
            code = Module['_main'](0, 0);
        } catch (e) {
            return handleException(e);
        }
        if (Asyncify.currData) {
            Asyncify.whenDone().then(end, handleException);
        } else {
            end(code);
        }
    },
});
