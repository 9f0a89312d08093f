#!/usr/bin/env python3
"""Checks that a man page lists exactly the options that its program's --help
lists, so that the two cannot drift apart.

    check_man_options.py PROGRAM MAN_PAGE
"""
import re
import subprocess
import sys


def names(text):
    """The option names that `text` starts with: one, or several split by
    commas as in "-h,--help" or "-h, --help"."""
    first = re.match(r"-[^\s,]*(?:,\s*-[^\s,]*)*", text)
    return {name.strip() for name in first.group(0).split(",")} if first else set()


def help_options(program):
    """The names that start each indented help line that starts with "-"."""
    text = subprocess.run([program, "--help"], check=True, capture_output=True, text=True).stdout
    return set().union(*(names(m.group(1)) for m in re.finditer(r"^\s+(-.*)", text, re.MULTILINE)))


def man_options(path):
    """The names that start each tagged paragraph (.TP) of the OPTIONS section."""
    options = set()
    in_options = False
    tag_next = False
    with open(path, encoding="utf-8") as page:
        for line in page:
            line = line.rstrip("\n")
            if line.startswith(".SH"):
                in_options = line.split(None, 1)[1:] == ["OPTIONS"]
            elif in_options and line.startswith(".TP"):
                tag_next = True
            elif tag_next:
                tag_next = False
                text = re.sub(r"^\.[A-Z]+\s+", "", line)
                text = re.sub(r"\\f[BIRP]", "", text).replace("\\-", "-").replace('"', "")
                options |= names(text)
    return options


def main():
    program, page = sys.argv[1], sys.argv[2]
    in_help = help_options(program)
    in_page = man_options(page)
    if not in_help:
        print(f"{program} --help lists no options")
        return 1
    if in_help != in_page:
        print(f"{page} and {program} --help list different options")
        print("  only in --help:   ", " ".join(sorted(in_help - in_page)) or "-")
        print("  only in man page: ", " ".join(sorted(in_page - in_help)) or "-")
        return 1
    print(f"{page}: {' '.join(sorted(in_page))}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
