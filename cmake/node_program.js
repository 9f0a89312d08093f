// Put before the emscripten output of a program that node runs from the
// command line (cmake/node_program.cmake).

// Node 20 has fetch, which emscripten 3.1.6 output takes to load its .wasm
// and fails on a file path: it gets the bytes read here instead.
Module['wasmBinary'] = require('fs').readFileSync(__filename.replace(/\.js$/, '.wasm'));
// The program sees node's environment (LC_ALL, LANG...), not emscripten's
// made-up one, whose LANG would stand in for the user's.
Module['preRun'] = [() => Object.assign(ENV, {LANG: undefined}, process.env)];
