#!/usr/bin/env python3
"""The paint program: it is given a picture, marks it as painted and ends.

It appends a few bytes, which picture readers pass over, and notes the picture's path in "painted.txt" beside it.
"""
import os
import sys

picture = sys.argv[1]
with open(picture, "ab") as out:
    out.write(b"painted")
with open(os.path.join(os.path.dirname(picture), "painted.txt"), "w", encoding="utf-8") as note:
    note.write(picture)
