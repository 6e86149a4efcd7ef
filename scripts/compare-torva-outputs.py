#!/usr/bin/env python3
"""Runs two builds of `torva` over the same mech file of random designs and reports every command
whose standard output, standard error or exit code differs between them.

    scripts/compare-torva-outputs.py OLD_TORVA NEW_TORVA [--records 100000] [--seed 13]

The file mixes plausible designs with random bytes: names full of quotes, backslashes, control
characters and code-page letters, names longer than 21 characters, unknown types, damaged fields,
foreign equipment ids, and a partial record at the end."""

import argparse
import os
import random
import struct
import subprocess
import sys
import tempfile

RECORD = 293
NAME_BYTES = [*b'"\\/\'', *range(1, 32), 127, *range(0x80, 0x100)]


def random_name(rng):
    kind = rng.random()
    if kind < 0.05:
        return b""
    length = rng.choice([rng.randint(1, 21), rng.randint(1, 63), 21, 63])
    if kind < 0.5:
        letters = b"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -"
        return bytes(rng.choice(letters) for _ in range(length))
    return bytes(rng.choice(NAME_BYTES) if rng.random() < 0.4 else rng.randint(32, 126) for _ in range(length))


def random_record(rng):
    raw = bytearray(rng.randbytes(RECORD))
    if rng.random() < 0.8:
        tons = 10 + 5 * rng.randrange(19)
        raw[0] = rng.choice([3, 4, 4, 4])
        raw[65], raw[66] = tons, rng.randrange(6) if rng.random() < 0.95 else rng.randrange(6, 256)
        raw[67], raw[68] = 1 + rng.randrange(400 // tons), rng.randrange(10, 30)
        flags = rng.getrandbits(13) | (rng.randrange(1, 4) << 13)
        raw[69:71] = struct.pack("<H", flags)
        raw[71:78] = bytes(rng.randrange(0, 40) for _ in range(7))
        used = rng.randrange(54)
        for i in range(53):
            at = 78 + 4 * i
            if i < used:
                ident = rng.randrange(305) if rng.random() < 0.97 else rng.randrange(305, 400)
                location = rng.randrange(23) | ((rng.randrange(8) << 8) if rng.random() < 0.2 else 0)
                raw[at:at + 4] = struct.pack("<hh", ident, location)
            else:
                raw[at:at + 4] = struct.pack("<hh", -1, 0)
        raw[290:293] = rng.choice([b"RT\0", b"LT\0", b"CT\0", b"RA\0", b"XX\0"])
    name = random_name(rng)[:63]
    if rng.random() < 0.98:
        raw[1:65] = name + b"\0" * (64 - len(name))
    return bytes(raw), name


def run(tool, args, cwd):
    done = subprocess.run([tool, *args], cwd=cwd, capture_output=True, timeout=600)
    return done.returncode, done.stdout, done.stderr


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--records", type=int, default=100000)
    parser.add_argument("--seed", type=int, default=13)
    options = parser.parse_args()
    options.old, options.new = os.path.abspath(options.old), os.path.abspath(options.new)
    rng = random.Random(options.seed)
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "RANDOM.MEC")
        names = []
        with open(path, "wb") as out:
            for _ in range(options.records):
                record, name = random_record(rng)
                out.write(record)
                names.append(name)
            out.write(b"\x41" * 100)
        # check and export open and weigh every design, so they compare the evaluation of all of them.
        commands = [["list", path], ["list", "--json", path], ["check", path], ["export", path]]
        for keys in ["1", "-1", "2,1", "-2,-1,0", "3,-2,1", "0,0,0", "3", "2,3,1"]:
            commands.append(["sort", path, "--keys", keys])
        picks = [names[0], names[-1], b"no such design"] + rng.sample(names, 60)
        for name in picks:
            text = name.decode("cp1252", errors="replace").replace("\0", "")
            if not text:
                continue
            commands.append(["show", path, text])
            commands.append(["show", "--json", path, text])
        for name in rng.sample(names, 10):
            text = name.decode("cp1252", errors="replace").replace("\0", "")
            if text:
                commands.append(["sheet", path, text, "-o", os.path.join(folder, "sheet.txt")])
        differences = 0
        for args in commands:
            old, new = run(options.old, args, folder), run(options.new, args, folder)
            if old != new:
                differences += 1
                which = [n for n, a, b in zip(("exit code", "stdout", "stderr"), old, new) if a != b]
                print("DIFFERS (" + ", ".join(which) + "):", " ".join(a if len(a) < 60 else a[:57] + "..." for a in args[:1] + args[2:]))
        print(f"{len(commands)} commands over {options.records} records, {differences} differ")
        return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
