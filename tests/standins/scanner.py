#!/usr/bin/env python3
"""A scanning program: scanner.py --format=pnm --output-file PATH writes a small picture there.

With SCANNER_FAILS in the environment it finds no scanner and ends with 1, as scanimage does.
"""
import os
import sys

if os.environ.get("SCANNER_FAILS"):
    print("scanimage: no SANE devices found", file=sys.stderr)
    sys.exit(1)
target = sys.argv[sys.argv.index("--output-file") + 1]
width, height = 4, 3
with open(target, "wb") as picture:
    picture.write(b"P6\n%d %d\n255\n" % (width, height))
    picture.write(bytes([200, 40, 40]) * (width * height))
