#!/usr/bin/env python3
"""An outside program that writes its arguments, one a line, to call.txt in its current folder.

"--exit=N" sets its exit code; with "--hang" it never ends by itself.
"""
import os
import signal
import sys

with open("call.tmp", "w", encoding="utf-8") as out:
    out.write("\n".join(sys.argv[1:]))
os.replace("call.tmp", "call.txt")
for argument in sys.argv[1:]:
    if argument == "--hang":
        signal.pause()
    if argument.startswith("--exit="):
        print("failed")
        sys.exit(int(argument.removeprefix("--exit=")))
