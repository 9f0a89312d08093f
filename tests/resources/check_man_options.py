#!/usr/bin/env python3
"""Checks that a man page lists exactly the options that its program's --help
lists, so that the two cannot drift apart.

    check_man_options.py PROGRAM MAN_PAGE
"""
import re
import subprocess
import sys


def help_options(program):
    """The first word of each indented help line that starts with "-"."""
    text = subprocess.run([program, "--help"], check=True, capture_output=True, text=True).stdout
    return {m.group(1) for m in re.finditer(r"^\s+(-\S*)", text, re.MULTILINE)}


def man_options(path):
    """The first word of each tagged paragraph (.TP) of the OPTIONS section."""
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
                words = text.split()
                if words:
                    options.add(words[0])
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
