// The logs waiting for the worker, one analysed at a time. Cancel ends the
// worker outright: a page from file:// has no shared memory for a flag that
// the C++ could read, and the results live here, outside it.

import workerSource from "worker-source";
import type { AnalysisOptions, WorkerMessage } from "./reply";

export interface QueueEvents {
  ready(): void;
  progress(file: File, done: number, total: number): void;
  reply(file: File, reply: string): void;
  broken(file: File, message: string): void;
  idle(): void;
}

interface Job {
  id: number;
  file: File;
  options: AnalysisOptions;
}

export class AnalysisQueue {
  private worker: Worker | null = null;
  private readonly waiting: Job[] = [];
  private running: Job | null = null;
  private nextId = 1;
  private readonly workerUrl = URL.createObjectURL(new Blob([workerSource], { type: "text/javascript" }));

  constructor(
    private readonly events: QueueEvents,
    private readonly separator: string,
  ) {
    // Started before any log comes, so that the first one need not wait for the WebAssembly to compile.
    this.ensureWorker();
  }

  add(files: File[], options: AnalysisOptions): void {
    for (const file of files) this.waiting.push({ id: this.nextId++, file, options });
    this.startNext();
  }

  busy(): boolean {
    return this.running !== null;
  }

  cancel(): void {
    this.worker?.terminate();
    this.worker = null;
    this.waiting.length = 0;
    this.running = null;
    this.events.idle();
    this.ensureWorker();
  }

  private startNext(): void {
    if (this.running) return;
    const job = this.waiting.shift();
    if (!job) {
      this.events.idle();
      return;
    }
    this.running = job;
    this.events.progress(job.file, 0, job.file.size);
    this.ensureWorker().postMessage({ id: job.id, file: job.file, options: job.options, separator: this.separator });
  }

  private ensureWorker(): Worker {
    if (this.worker) return this.worker;
    const worker = new Worker(this.workerUrl);
    worker.onmessage = (event: MessageEvent<WorkerMessage>) => this.heard(event.data);
    worker.onerror = (event) => {
      event.preventDefault();
      this.heard({ kind: "broken", id: this.running?.id ?? 0, message: event.message });
    };
    this.worker = worker;
    return worker;
  }

  private heard(message: WorkerMessage): void {
    if (message.kind === "ready") return this.events.ready();
    const job = this.running;
    if (!job || message.id !== job.id) return;
    if (message.kind === "progress") {
      this.events.progress(job.file, message.done, message.total);
      return;
    }
    this.running = null;
    if (message.kind === "reply") {
      this.events.reply(job.file, message.reply);
    } else {
      this.worker?.terminate();
      this.worker = null;
      this.events.broken(job.file, message.message);
    }
    this.startNext();
  }
}
