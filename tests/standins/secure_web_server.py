#!/usr/bin/env python3
"""A web server on loopback that speaks only HTTPS, with a certificate of its own for 127.0.0.1.

usage: secure_web_server.py FOLDER BODY [PATH=PAGE ...]

It prints its port and serves until its input closes. Its certificate goes to FOLDER/cert.pem. Every request, GET or
POST, is answered with status 200 and BODY; given pages, a request of a page's path gets its page and any other 404, and written to FOLDER/requests.jsonl as a line of JSON: its method, its
path with the query, its Authorization header and its body. A page given as "~PAGE" is answered whole, and the line is then held without a
word until the client hangs up; one given as "~~PAGE" announces twice its length, sends it and is then held so.
"""
import http.server
import json
import ssl
import subprocess
import sys
import threading

folder, body = sys.argv[1], sys.argv[2].encode()
pages = dict(page.split("=", 1) for page in sys.argv[3:])
key, cert = f"{folder}/key.pem", f"{folder}/cert.pem"
subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                "-subj", "/CN=stand-in", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert],
               check=True, capture_output=True)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def answer(self):
        length = int(self.headers.get("Content-Length", 0))
        received = self.rfile.read(length) if length else b""
        with open(f"{folder}/requests.jsonl", "a") as out:
            print(json.dumps({"method": self.command, "path": self.path,
                              "authorization": self.headers.get("Authorization", ""),
                              "body": received.decode("utf-8", "replace")}), file=out, flush=True)
        path = self.path.split("?")[0]
        answer = pages[path].encode() if path in pages else body
        held = len(answer) - len(answer.lstrip(b"~"))
        answer = answer[held:]
        self.send_response(200 if path in pages or not pages else 404)
        self.send_header("Content-Length", str(len(answer) * (2 if held == 2 else 1)))
        if not held:
            self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(answer)
        if held:
            self.wfile.flush()
            while self.rfile.read(1):
                pass
            self.close_connection = True

    do_GET = do_POST = answer

    def log_message(self, *arguments):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
threading.Thread(target=server.serve_forever, daemon=True).start()
print(server.server_address[1], flush=True)
sys.stdin.read()
