#!/usr/bin/env python3
"""Loopback stand-in for the web back end's REST log-in. Prints "PORT <n>", serves until killed.

POST /api/legacy/ldap/zux answers "OK" for the pair given on the command line (user, password,
token), anything else "KO". GET /requests lists what was received (headers and body) as JSON.
"""
import json
import sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

USER, PASSWORD, TOKEN = sys.argv[1], sys.argv[2], sys.argv[3]
RECEIVED = []


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, text):
        body = text.encode("utf-8")
        self.send_response(200)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_POST(self):
        raw = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        RECEIVED.append({"path": self.path, "headers": dict(self.headers), "body": raw.decode("utf-8")})
        try:
            data = json.loads(raw)
        except ValueError:
            return self.answer("KO")
        good = (self.path == "/api/legacy/ldap/zux" and self.headers.get("Authorization") == TOKEN
                and data.get("User") == USER and data.get("Pass") == PASSWORD and data.get("Action") == "login")
        self.answer("OK" if good else "KO")

    def do_GET(self):
        self.answer(json.dumps(RECEIVED))


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print("PORT %d" % server.server_address[1], flush=True)
server.serve_forever()
