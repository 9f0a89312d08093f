#!/usr/bin/env python3
"""The include structure of Korvale's own code, and a check that it has no circle.

A unit is a header with the source of the same name beside it (log_text.h and
log_text.cpp). Unit A uses unit B when A's header or source includes B's
header, named by its path from the root. Folders group units: a folder uses
another when one of its units does, and may use only folders below it in
LAYERS.

  tools/include_graph.py --check      exit 1 and name the circles and the
                                      arrows up, if any
  tools/include_graph.py --drawing    print docs/structure.md
"""
import argparse
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
FOLDERS = ["analysis", "cli", "app", "web/native"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
# From the bottom up; a folder's posix/, windows/ and wasm/ stand where it does.
LAYERS = [
    "analysis/base",
    "analysis/numbers",
    "analysis/files",
    "analysis/text",
    "analysis/classic",
    "analysis/sessions",
    "analysis/captures",
    "analysis/sensors",
    "analysis/compare",
    "analysis/report",
    "cli",
    "web/native",
    "app/widgets",
    "app/log_view",
    "app/platform",
    "app/graph",
    "app/sessions",
    "app/sensors",
    "app/compare",
    "app/window",
    "app",
]


def units():
    """{unit: [files]}, a unit named by its path without the extension."""
    found = {}
    for folder in FOLDERS:
        for path in sorted((ROOT / folder).rglob("*")):
            if path.suffix in (".h", ".cpp"):
                name = path.relative_to(ROOT).with_suffix("").as_posix()
                found.setdefault(name, []).append(path)
    return found


def uses(all_units):
    """{unit: set of units it includes}. Includes name headers by their path
    from the root; the generated ui_ headers are no unit of ours."""
    graph = {unit: set() for unit in all_units}
    for unit, files in all_units.items():
        for path in files:
            for included in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
                target = pathlib.PurePosixPath(included).with_suffix("").as_posix()
                if target in all_units and target != unit:
                    graph[unit].add(target)
    return graph


def circles(graph):
    """The strongly connected parts of more than one unit (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(graph[node]):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            part = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                part.append(top)
                if top == node:
                    break
            if len(part) > 1:
                found.append(sorted(part))

    sys.setrecursionlimit(10000)
    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def circle_note(graph):
    found = circles(graph)
    return "No include circle" if not found else "%d include circles" % len(found)


def folder_of(unit):
    return unit.rsplit("/", 1)[0]


def folder_uses(graph):
    edges = {}
    for unit, targets in graph.items():
        for target in targets:
            a, b = folder_of(unit), folder_of(target)
            if a != b:
                edges.setdefault(a, set()).add(b)
    return edges


def layer_of(folder):
    parts = folder.split("/")
    if parts[-1] in ("posix", "windows", "wasm"):
        parts = parts[:-1]
    return LAYERS.index("/".join(parts))


def arrows_up(graph):
    """The folder arrows that run from a lower layer to a higher one."""
    return [(a, b) for a, targets in sorted(folder_uses(graph).items()) for b in sorted(targets)
            if layer_of(b) > layer_of(a)]


def drawing(graph):
    folders = sorted({folder_of(unit) for unit in graph})
    edges = folder_uses(graph)
    node = {folder: "f%d" % i for i, folder in enumerate(folders)}
    counts = {folder: sum(1 for unit in graph if folder_of(unit) == folder) for folder in folders}
    lines = [
        "# Structure",
        "",
        "Made by `tools/include_graph.py --drawing`; `tools/test.sh` runs",
        "`tools/include_graph.py --check`, which fails on any circle of includes",
        "and on any arrow from a folder to one above it.",
        "",
        "A unit is a header with the source of the same name (`log_text.h`, `log_text.cpp`).",
        "An arrow means that some unit of the first folder includes a header of the second.",
        "%s among the %d units of %d folders." % (circle_note(graph), len(graph), len(folders)),
        "",
        "```mermaid",
        "flowchart TD",
    ]
    for folder in folders:
        lines.append('    %s["%s/ (%d units)"]' % (node[folder], folder, counts[folder]))
    for a in folders:
        for b in sorted(edges.get(a, ())):
            lines.append("    %s --> %s" % (node[a], node[b]))
    lines += ["```", ""]
    lines.append("Within each folder, the units in an order where each includes only units above it:")
    lines.append("")
    order = layered(graph)
    for folder in folders:
        names = [unit.rsplit("/", 1)[1] for unit in order if folder_of(unit) == folder]
        lines.append("- `%s/`: %s" % (folder, ", ".join(names)))
    lines.append("")
    return "\n".join(lines)


def layered(graph):
    """The units, each after every unit it includes (ties by name)."""
    placed, order = set(), []
    remaining = sorted(graph)
    while remaining:
        ready = [u for u in remaining if graph[u] <= placed]
        if not ready:  # a circle: --check reports it
            ready = remaining[:1]
        for unit in ready:
            placed.add(unit)
            order.append(unit)
        remaining = [u for u in remaining if u not in placed]
    return order


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    what = parser.add_mutually_exclusive_group(required=True)
    what.add_argument("--check", action="store_true")
    what.add_argument("--drawing", action="store_true")
    args = parser.parse_args()
    graph = uses(units())
    if args.drawing:
        print(drawing(graph), end="")
        return 0
    found = circles(graph)
    for part in found:
        print("include circle: " + " <-> ".join(part), file=sys.stderr)
    up = arrows_up(graph)
    for a, b in up:
        print("arrow up: %s/ includes %s/" % (a, b), file=sys.stderr)
    if not found and not up:
        print("no include circle and no arrow up among %d units" % len(graph))
    return 1 if found or up else 0


if __name__ == "__main__":
    sys.exit(main())
