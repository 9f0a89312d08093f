// The modules that build.mjs gives the bundler: emscripten's glue of the
// analysis, its WebAssembly as bytes, and the worker's bundled source.

declare module "korvale-glue" {
  interface KorvaleModule {
    ccall(name: string, returns: "string", types: string[], args: (string | number)[]): string;
    FS: {
      mkdir(path: string): void;
      rmdir(path: string): void;
      mount(type: unknown, options: object, path: string): void;
      unmount(path: string): void;
      filesystems: { WORKERFS: unknown };
    };
  }
  const createKorvale: (settings: { wasmBinary: Uint8Array; print?: (text: string) => void; printErr?: (text: string) => void }) => Promise<KorvaleModule>;
  export default createKorvale;
}

declare module "korvale-wasm" {
  const bytes: Uint8Array;
  export default bytes;
}

declare module "worker-source" {
  const source: string;
  export default source;
}
