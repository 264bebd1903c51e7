#!/usr/bin/env python3
"""A web server on loopback that speaks only HTTPS, with a certificate of its own for 127.0.0.1.

usage: secure_web_server.py FOLDER BODY

It prints its port and serves until its input closes. Its certificate goes to FOLDER/cert.pem. Every request, GET or
POST, is answered with status 200 and BODY, and written to FOLDER/requests.jsonl as a line of JSON: its method, its
path with the query, and its Authorization header.
"""
import http.server
import json
import ssl
import subprocess
import sys
import threading

folder, body = sys.argv[1], sys.argv[2].encode()
key, cert = f"{folder}/key.pem", f"{folder}/cert.pem"
subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                "-subj", "/CN=stand-in", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert],
               check=True, capture_output=True)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def answer(self):
        length = int(self.headers.get("Content-Length", 0))
        if length:
            self.rfile.read(length)
        with open(f"{folder}/requests.jsonl", "a") as out:
            print(json.dumps({"method": self.command, "path": self.path,
                              "authorization": self.headers.get("Authorization", "")}), file=out, flush=True)
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)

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
