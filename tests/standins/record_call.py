#!/usr/bin/env python3
"""An outside program that writes its arguments, one a line, to call.txt in its current folder.

"--exit=N" sets its exit code; with "--hang" it never ends by itself, with "--crash" it is killed; with "--keep" it copies each file named in its
arguments into the folder kept/ beside it, for a caller that removes what it has handed over.
"""
import os
import shutil
import signal
import sys

with open("call.tmp", "w", encoding="utf-8") as out:
    out.write("\n".join(sys.argv[1:]))
os.replace("call.tmp", "call.txt")
if "--keep" in sys.argv:
    os.makedirs("kept", exist_ok=True)
    for argument in sys.argv[1:]:
        if os.path.isfile(argument):
            shutil.copy(argument, "kept")
for argument in sys.argv[1:]:
    if argument == "--hang":
        signal.pause()
    if argument == "--crash":
        os.kill(os.getpid(), signal.SIGKILL)
    if argument.startswith("--exit="):
        print("failed")
        sys.exit(int(argument.removeprefix("--exit=")))
