#!/usr/bin/env python3
"""The ZIZO daemon of a workstation, as far as the shop program sees it.

zizo_daemon.py FOLDER [SECONDS]
    Waits until FOLDER/ZizoDaemon.ini names a client in [Defaults] ClientID, reads FOLDER/import.nha, answers with
    FOLDER/export.nha, which holds the client's sessions and one new session with a new tone audiogram, and sets the
    key back to 0. FOLDER/handed-over then holds the key that it found. Gives up after SECONDS (20 by default).

It reads and writes the native file on its own: a root section, a client directory of 96-byte entries, and
zlib-compressed XML documents in Windows-1252.
"""
import os
import re
import struct
import sys
import time
import zlib


def client_id(ini):
    try:
        with open(ini, encoding="cp1252") as text:
            for line in text:
                key, _, value = line.partition("=")
                if key.strip().lower() == "clientid":
                    return int(value.strip() or 0)
    except (FileNotFoundError, ValueError):
        pass
    return 0


def set_client_id(ini, value):
    with open(ini, "w", encoding="cp1252", newline="\r\n") as text:
        text.write("[Defaults]\nClientID=%d\n" % value)


def number(data, at):
    return struct.unpack_from("<i", data, at)[0]


def unpacked(data, at):
    length, original = number(data, at), number(data, at + 8)
    text = zlib.decompress(data[at + 12:at + length])
    assert len(text) == original
    return text


def section(text, kind):
    payload = zlib.compress(text)
    return struct.pack("<i", 12 + len(payload)) + bytes([kind, 0, 0, 0x80]) + struct.pack("<i", len(text)) + payload


def field(text, width):
    raw = text.encode("cp1252")[:width]
    return raw + b"\0" * (width - len(raw))


def audiogram():
    """Format 200 with a right air-conduction threshold at 500, 1000 and 2000 Hz."""
    data = bytearray(35312)
    struct.pack_into("<h", data, 16, 3)
    points = [(500, 300), (1000, 400), (2000, 550)]
    for slot in range(24):
        freq, level = points[slot] if slot < len(points) else (32769, 32769)
        status = 1 if slot < len(points) else 32769
        struct.pack_into("<HHHHH", data, 206 + 10 * slot, freq, level, 0, 32769, status)
    return bytes(data)


def answer(document, stamp):
    session = (
        '<SESSION\n CreateDate="%s" \nSessionID="0" \nSessionExists="0" \n>\n'
        '<ACTION\n CreateDate="%sT10:30:00" \n LastModifiedDate="00000000T00:00:00" \n SessionID="0" \n'
        'ActionID="0" \nActionExists="0" \n UserID="ZIZO" \n ModuleID="2031660" \n DevTypeCode="1" \n'
        ' DataTypeCode="1" \n DataFmtCodeStd="200" \n DataFmtCodePriv="0" \n Description="Tonaudiogramm" \n'
        ' Removed="0" \n Hidden="0" \n ActionGroup="%sT10:30:00" \n>\n<PublicData>%s</PublicData>\n</ACTION>\n'
        '</SESSION>\n' % (stamp, stamp, stamp, audiogram().hex().upper()))
    return re.sub(rb"</SESSIONS>", session.encode("cp1252") + b"</SESSIONS>", document, count=1)


def main(folder, seconds):
    ini = folder + "/ZizoDaemon.ini"
    end = time.time() + seconds
    while client_id(ini) == 0:
        if time.time() > end:
            return 1
        time.sleep(0.05)
    with open(folder + "/handed-over", "w") as seen:
        seen.write(str(client_id(ini)))
    with open(folder + "/import.nha", "rb") as source:
        data = source.read()
    entries = (number(data, 20) - 8) // 96
    clients = []
    for i in range(entries):
        entry = data[28 + 96 * i:28 + 96 * (i + 1)]
        clients.append((entry[:92], unpacked(data, number(entry, 92))))
    users = unpacked(data, number(data, 12))
    stamp = time.strftime("%Y%m%d")
    documents = [section(answer(document, stamp), 5) for _, document in clients]
    first = 28 + 96 * len(clients)
    out = bytearray()
    offset = first
    for (head, _), document in zip(clients, documents):
        out += head + struct.pack("<i", offset)
        offset += len(document)
    body = b"".join(documents)
    root = struct.pack("<iiiii", 20, 1, 20, first + len(body), 0) + struct.pack("<ii", first, 2)
    with open(folder + "/export.nha.tmp", "wb") as target:
        target.write(root + bytes(out) + body + section(users, 3))
    os.replace(folder + "/export.nha.tmp", folder + "/export.nha")
    set_client_id(ini, 0)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], float(sys.argv[2]) if len(sys.argv) > 2 else 20))
