#!/usr/bin/env python3
"""A camera program, in the two ways the control window reaches one.

camera.py --resident FOLDER [COUNT]
    Waits until FOLDER/einstellungen.ini says show=1, leaves COUNT pictures (2 by default) as bilder/final0.bmp ... and
    then writes show=2, as the resident camera program does. Gives up after 60 seconds.
camera.py TARGET [--none]
    As the camera program that is started with its target file: writes a small picture there and ends. With --none it
    ends without a picture, as when the user closes it; so does the setting CAMERA_NONE in its environment.
"""
import os
import struct
import sys
import time


def bitmap(path):
    """A 2 x 2 picture, 24 bits per pixel."""
    row = bytes([0, 0, 255, 0, 255, 0]) + b"\0\0"
    pixels = row * 2
    header = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, 2, 2, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path + ".tmp", "wb") as out:
        out.write(header + info + pixels)
    os.replace(path + ".tmp", path)


def show(ini):
    try:
        with open(ini, encoding="latin-1") as text:
            for line in text:
                key, _, value = line.partition("=")
                if key.strip().lower() == "show":
                    return value.strip()
    except FileNotFoundError:
        pass
    return ""


def resident(folder, count):
    ini = os.path.join(folder, "einstellungen.ini")
    deadline = time.monotonic() + 60
    while show(ini) != "1":
        if time.monotonic() > deadline:
            sys.exit(1)
        time.sleep(0.05)
    os.makedirs(os.path.join(folder, "bilder"), exist_ok=True)
    for number in range(count):
        bitmap(os.path.join(folder, "bilder", "final%d.bmp" % number))
    with open(ini + ".tmp", "w", encoding="latin-1", newline="\r\n") as out:
        out.write("[Default]\nshow=2\n")
    os.replace(ini + ".tmp", ini)


if sys.argv[1] == "--resident":
    resident(sys.argv[2], int(sys.argv[3]) if len(sys.argv) > 3 else 2)
else:
    time.sleep(0.3)
    if "--none" not in sys.argv[2:] and not os.environ.get("CAMERA_NONE"):
        os.makedirs(os.path.dirname(sys.argv[1]) or ".", exist_ok=True)
        bitmap(sys.argv[1])
