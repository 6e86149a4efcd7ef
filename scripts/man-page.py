#!/usr/bin/env python3
"""Makes a man page from a template and the program's own help, so the page says what the program
says. The template is roff with these lines, each alone on its line:
  @HELP@ CMD...      the program's --help (after the given words), as paragraphs and option lists
  @SUBCOMMANDS@      for each subcommand the program's --help lists: its own --help, a section each
  @OUTPUT@ ARGS...   the program's output for those arguments, as a literal block
and @VERSION@ anywhere.

  man-page.py TEMPLATE PROGRAM VERSION OUTPUT
"""
import re
import subprocess
import sys


def run(program, args):
    # Standard output only: a sanitizer build reports on standard error.
    done = subprocess.run([program, *args], capture_output=True, text=True, check=False)
    return done.stdout.replace(program, program.rsplit("/", 1)[-1])


def roff_text(line):
    line = line.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + line if line[:1] in (".", "'") else line


def entries(lines):
    """Option or positional lines of CLI11's help: (term, [description lines])."""
    found = []
    for line in lines:
        if not line.strip():
            continue
        indent = len(line) - len(line.lstrip())
        if indent >= 8 and found:
            found[-1][1].append(line.strip())
            continue
        term, _, text = line.strip().partition("  ")
        found.append((term.strip(), [text.strip()] if text.strip() else []))
    return found


def help_section(text):
    """CLI11 help as roff: the description, the usage, then each list of positionals and options."""
    out = []
    blocks = re.split(r"\n(?=[A-Z][A-Za-z ]*:\n)", text.strip("\n"))
    head = blocks[0].splitlines()
    description = [l for l in head if not l.startswith("Usage:")]
    usage = [l[len("Usage: "):] for l in head if l.startswith("Usage:")]
    if description:
        out.append(".PP")
        out += [roff_text(l) for l in description if l.strip()]
    if usage:
        out += [".PP", ".B " + roff_text(usage[0])]
    for block in blocks[1:]:
        title, *lines = block.splitlines()
        if title.strip() == "Subcommands:":
            continue
        out += [".PP", ".I " + roff_text(title.rstrip(":"))]
        for term, text in entries(lines):
            out += [".TP", ".B " + roff_text(term)]
            out += [roff_text(l) for l in text]
    return out


def subcommands(program):
    text = run(program, ["--help"])
    names = []
    listing = text.split("Subcommands:\n", 1)[1] if "Subcommands:\n" in text else ""
    for line in listing.splitlines():
        match = re.match(r"^  (\S+)", line)
        if match:
            names.append(match.group(1))
    return names


def main():
    template, program, version, output = sys.argv[1:5]
    out = []
    for line in open(template, encoding="utf-8").read().replace("@VERSION@", version).splitlines():
        words = line.split()
        if words[:1] == ["@HELP@"]:
            out += help_section(run(program, words[1:] + ["--help"]))
        elif words[:1] == ["@SUBCOMMANDS@"]:
            for name in subcommands(program):
                out += [".SS " + name] + help_section(run(program, [name, "--help"]))
        elif words[:1] == ["@OUTPUT@"]:
            out += [".PP", ".nf"] + [roff_text(l) for l in run(program, words[1:]).strip("\n").splitlines()] + [".fi"]
        else:
            out.append(line)
    with open(output, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
