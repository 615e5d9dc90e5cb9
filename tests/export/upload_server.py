#!/usr/bin/env python3
"""Loopback back end for the result uploads.

Usage: upload_server.py <folder>
Prints "PORT <n>" once it listens on 127.0.0.1, then serves until killed.
Every request is kept as <folder>/request_<n>.json (n from 1 among the files there) (method, path, raw query, headers, body in base64).
The answer is read from <folder>/answer: "<status> <body>" (default "200 OK"); "SLOW" waits 5 s first.
"""
import base64
import json
import os
import sys
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlsplit

FOLDER = sys.argv[1]


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        url = urlsplit(self.path)
        n = len([f for f in os.listdir(FOLDER) if f.startswith("request_")]) + 1
        with open(os.path.join(FOLDER, "request_%d.json" % n), "w") as f:
            json.dump({"method": self.command, "path": url.path, "query": url.query,
                       "headers": [[k, v] for k, v in self.headers.items()],
                       "body": base64.b64encode(body).decode()}, f)
        answer = "200 OK"
        try:
            with open(os.path.join(FOLDER, "answer")) as f:
                answer = f.read().strip()
        except OSError:
            pass
        if answer.startswith("SLOW"):
            time.sleep(5)
            answer = answer[4:].strip() or "200 OK"
        status, _, text = answer.partition(" ")
        data = text.encode()
        self.send_response(int(status))
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
