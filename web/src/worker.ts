// The worker that runs the analysis. Each log is mounted in emscripten's
// WORKERFS, whose reads take one slice of the File at a time with
// FileReaderSync: the C++ reads it as korvale-cli reads a file, and the log
// is never held whole. Each slice asked for tells the page how far it got.

import createKorvale from "korvale-glue";
import wasmBinary from "korvale-wasm";
import type { AnalyzeRequest, WorkerMessage } from "./reply";

const scope = self as unknown as { onmessage: ((event: MessageEvent<AnalyzeRequest>) => void) | null; postMessage(message: WorkerMessage): void };
const ready = createKorvale({ wasmBinary, print: () => {}, printErr: () => {} });
const kProgressEveryMs = 50;
// Said once the WebAssembly is compiled, which the worker does while the user picks a log.
void ready.then(() => scope.postMessage({ kind: "ready" }));

async function analyze(request: AnalyzeRequest): Promise<WorkerMessage> {
  const korvale = await ready;
  const { id, file, options } = request;
  let reported = 0;
  const slices = {
    size: file.size,
    slice(start: number, end: number): Blob {
      const now = performance.now();
      if (now - reported >= kProgressEveryMs) {
        reported = now;
        scope.postMessage({ kind: "progress", id, done: Math.min(start, file.size), total: file.size });
      }
      return file.slice(start, end);
    },
  };
  const folder = `/log${id}`;
  korvale.FS.mkdir(folder);
  korvale.FS.mount(korvale.FS.filesystems.WORKERFS, { blobs: [{ name: "log", data: slices }] }, folder);
  try {
    const reply = korvale.ccall(
      "korvale_analyze",
      "string",
      ["string", "string", "number", "number", "number", "number", "string", "string", "string", "number"],
      [`${folder}/log`, file.name, options.dropFirstSeconds, 1, options.dropLastSeconds, 1, options.column,
        options.below, options.percentiles, request.separator.charCodeAt(0)],
    );
    return { kind: "reply", id, reply };
  } finally {
    korvale.FS.unmount(folder);
    korvale.FS.rmdir(folder);
  }
}

scope.onmessage = (event) => {
  analyze(event.data).then(
    (message) => scope.postMessage(message),
    // A read that failed under the C++ (the file changed or went away) leaves the module unsure: the page starts another worker.
    (failure: unknown) => scope.postMessage({ kind: "broken", id: event.data.id, message: String(failure) }),
  );
};
