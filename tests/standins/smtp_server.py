#!/usr/bin/env python3
"""A mail server on loopback that writes each mail it takes, decoded, as a line of JSON.

usage: smtp_server.py FOLDER plain|starttls|tls [USER PASSWORD]

It prints its port and serves until its input closes. Mails go to FOLDER/mails.jsonl, each login that a client gives
it to FOLDER/logins.txt (the user, then "secure" or "plain"), its certificate to FOLDER/cert.pem. With a user it demands a login. Recipients beginning with "unknown" are refused. A mail to a
recipient beginning with "refused" is taken to its end and refused then; one to a recipient beginning with "silent" is
taken and written, and the server never answers: it hangs until the client gives up, or hangs up after 3 seconds. One
to a recipient beginning with "dropped" it takes and writes, and hangs up at once without a word. One to a recipient
beginning with "mute" it takes, writes and answers, and then answers nothing more, the QUIT neither, until the client
hangs up.
"""
import base64
import email
import email.policy
import json
import socket
import ssl
import subprocess
import sys
import threading

folder, mode, *login = sys.argv[1:]


def tls_context():
    key, cert = f"{folder}/key.pem", f"{folder}/cert.pem"
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                    "-subj", "/CN=stand-in", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert],
                   check=True, capture_output=True)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    return context


def record(data, **envelope):
    mail = email.message_from_bytes(data, policy=email.policy.default)
    sender = mail["From"].addresses[0]
    files = {part.get_filename(): base64.b64encode(part.get_payload(decode=True)).decode()
             for part in mail.iter_attachments()}
    with open(f"{folder}/mails.jsonl", "a") as out:
        print(json.dumps(dict(envelope, sender=sender.addr_spec, senderName=sender.display_name, headers=mail.keys(),
                              subject=mail["Subject"], text=mail.get_body().get_content(), files=files)), file=out)


def serve(link):
    secure = mode == "tls"
    if secure:
        link = context.wrap_socket(link, server_side=True)
    lines = link.makefile("rb")
    user, recipients = "", []

    def say(text):
        link.sendall(text.encode() + b"\r\n")

    say("220 stand-in")
    while line := lines.readline().decode().strip():
        verb = line.split()[0].upper()
        if verb == "EHLO":
            offer = "250-STARTTLS\r\n" if mode == "starttls" and not secure else ""
            say(f"250-stand-in\r\n{offer}250 AUTH PLAIN")
        elif verb == "STARTTLS":
            say("220 go ahead")
            link, secure = context.wrap_socket(link, server_side=True), True
            lines = link.makefile("rb")
        elif verb == "AUTH":
            say("334 ")
            given = base64.b64decode(lines.readline()).decode().split("\0")[1:]
            with open(f"{folder}/logins.txt", "a") as out:
                print(given[0], "secure" if secure else "plain", file=out)
            user = given[0] if given == login or not login else ""
            say("235 welcome" if user else "535 wrong login")
        elif verb == "MAIL":
            say("530 login first" if login and not user else "250 ok")
        elif verb == "RCPT":
            recipients.append(line.split("<")[1].rstrip(">"))
            say("550 no such user" if recipients[-1].startswith("unknown") else "250 ok")
        elif verb == "DATA":
            say("354 go ahead")
            data = b""
            while (chunk := lines.readline()) not in (b".\r\n", b""):
                data += chunk.removeprefix(b".")
            if not chunk:
                return  # The sender broke off before its mail was whole: nothing was taken.
            if any(recipient.startswith("refused") for recipient in recipients):
                say("554 not taken")
                continue
            record(data, recipients=recipients, user=user, secure=secure)
            if any(recipient.startswith("dropped") for recipient in recipients):
                return
            if any(recipient.startswith("silent") for recipient in recipients):
                link.settimeout(3)
                try:
                    link.recv(1)
                except OSError:
                    pass
                return
            say("250 taken")
            if any(recipient.startswith("mute") for recipient in recipients):
                while lines.readline():
                    pass
                return
        elif verb == "QUIT":
            return say("221 bye")
        else:
            say("502 unknown command")


def accept_forever():
    while True:
        with listener.accept()[0] as link:
            try:
                serve(link)
            except OSError:
                pass  # A client that distrusts the certificate hangs up.


context = None if mode == "plain" else tls_context()
listener = socket.create_server(("127.0.0.1", 0))
threading.Thread(target=accept_forever, daemon=True).start()
print(listener.getsockname()[1], flush=True)
sys.stdin.read()
