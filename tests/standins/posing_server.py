#!/usr/bin/env python3
"""A stranger on loopback that poses as the shop's PostgreSQL server and asks each client for its password in plain.

usage: posing_server.py FOLDER plain|tls|expired|drop

It prints its port and serves until its input closes. "plain" offers no TLS; "tls" takes it with a certificate of its
own for 127.0.0.1, signed by nobody; "expired" with one for 127.0.0.1 that FOLDER/root.crt signed and that expired on
30 November 2020 at 12:00 UTC, as a server is whose administrator forgot to renew it. Every password that a client gives it goes to FOLDER/passwords.txt, one a line.
"drop" offers no TLS either, lets every client in without a password and ends the line at its first statement; it
notes each line that it let in as a line of FOLDER/lines.txt.
"""
import socket
import ssl
import struct
import subprocess
import sys
import threading

folder, mode = sys.argv[1:]
TLS_REQUEST, ENCRYPTED_LOGIN_REQUEST, PROTOCOL_3 = 80877103, 80877104, 196608


def openssl(*arguments):
    subprocess.run(["openssl", *arguments], check=True, capture_output=True, cwd=folder)


def expired_certificate(key, cert):
    new_key = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes"]
    openssl("req", "-x509", *new_key, "-days", "3650", "-subj", "/CN=Stamm", "-keyout", "root.key", "-out", "root.crt")
    openssl("req", *new_key, "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key,
            "-out", "server.csr")
    with open(f"{folder}/ca.cnf", "w") as config:
        config.write("[ca]\ndefault_ca = d\n[d]\ndatabase = index.txt\nnew_certs_dir = .\nserial = serial\n"
                     "default_md = sha256\npolicy = p\ncopy_extensions = copy\n[p]\ncommonName = supplied\n")
    open(f"{folder}/index.txt", "w").close()
    with open(f"{folder}/serial", "w") as serial:
        serial.write("01\n")
    openssl("ca", "-batch", "-config", "ca.cnf", "-cert", "root.crt", "-keyfile", "root.key", "-in", "server.csr",
            "-out", cert, "-notext", "-startdate", "20200101000000Z", "-enddate", "20201130120000Z")


def tls_context():
    key, cert = f"{folder}/key.pem", f"{folder}/cert.pem"
    if mode == "expired":
        expired_certificate(key, cert)
    else:
        openssl("req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-subj",
                "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    return context


def exactly(link, count):
    data = b""
    while len(data) < count:
        chunk = link.recv(count - len(data))
        if not chunk:
            raise OSError("closed")
        data += chunk
    return data


def serve(link):
    while True:
        length, code = struct.unpack("!II", exactly(link, 8))
        rest = exactly(link, length - 8)
        if code == TLS_REQUEST and mode in ("tls", "expired"):
            link.sendall(b"S")
            link = context.wrap_socket(link, server_side=True)
        elif code in (TLS_REQUEST, ENCRYPTED_LOGIN_REQUEST):
            link.sendall(b"N")
        elif code == PROTOCOL_3:
            del rest
            break
        else:
            return
    if mode == "drop":
        with open(f"{folder}/lines.txt", "a") as out:
            print("in", file=out)
        welcome = b"R" + struct.pack("!II", 8, 0)
        for name, value in ((b"server_version", b"15.4"), (b"server_encoding", b"UTF8"), (b"client_encoding", b"UTF8"),
                            (b"DateStyle", b"ISO, MDY"), (b"integer_datetimes", b"on"),
                            (b"standard_conforming_strings", b"on")):
            status = name + b"\0" + value + b"\0"
            welcome += b"S" + struct.pack("!I", len(status) + 4) + status
        welcome += b"K" + struct.pack("!III", 12, 4711, 42) + b"Z" + struct.pack("!I", 5) + b"I"
        link.sendall(welcome)
        exactly(link, 5)  # the first statement, which it never answers
        return
    # The plainest login there is: the password itself.
    link.sendall(b"R" + struct.pack("!II", 8, 3))
    kind, length = struct.unpack("!cI", exactly(link, 5))
    given = exactly(link, length - 4)
    if kind == b"p":
        with open(f"{folder}/passwords.txt", "a") as out:
            print(given.rstrip(b"\0").decode(errors="replace"), file=out)
    error = b"SFATAL\0C28P01\0Mpassword authentication failed\0\0"
    link.sendall(b"E" + struct.pack("!I", len(error) + 4) + error)


def accept_forever():
    while True:
        with listener.accept()[0] as link:
            try:
                serve(link)
            except (OSError, ssl.SSLError, struct.error):
                pass  # A client that distrusts it hangs up.


context = tls_context() if mode in ("tls", "expired") else None
listener = socket.create_server(("127.0.0.1", 0))
threading.Thread(target=accept_forever, daemon=True).start()
print(listener.getsockname()[1], flush=True)
sys.stdin.read()
