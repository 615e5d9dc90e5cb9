#!/usr/bin/env python3
"""Loopback stand-in for the web back end's photo swap: the REST call, the swap page and the photos.

Prints "PORT <n>" once it listens on 127.0.0.1, then serves until killed. The first path segment
chooses the answer: /ok/... 200 (the swap page answers " OK\n"), /ko/... 200 with "KO" (and "{}"
for the REST call), /status/... 500. Any address holding "get_foto_ftp.php" or "/photos/" answers a
picture. /requests lists what was asked: JSON of {method, path, query, auth, type, body}.
"""
import json
import sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlsplit

REQUESTS = []


def picture(seed):
    w, h = 160, 120
    rows = [bytes([(seed * 67) % 256, (seed * 151 + y) % 256, (seed * 29 + 2 * y) % 256]) * w for y in range(h)]
    return b"P6 %d %d 255\n" % (w, h) + b"".join(rows)


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send(self, status, body, content_type="text/html; charset=utf-8"):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def handle_any(self, method):
        parts = urlsplit(self.path)
        if parts.path == "/requests":
            self.send(200, json.dumps(REQUESTS).encode(), "application/json")
            return
        length = int(self.headers.get("Content-Length", "0") or 0)
        body = self.rfile.read(length) if length else b""
        REQUESTS.append({"method": method, "path": parts.path, "query": parts.query,
                         "auth": self.headers.get("Authorization", ""),
                         "type": self.headers.get("Content-Type", ""), "body": body.decode("latin-1")})
        if "get_foto_ftp.php" in parts.path or "/photos/" in parts.path:
            self.send(200, picture(len(REQUESTS)), "image/x-portable-pixmap")
            return
        mode = parts.path.strip("/").split("/")[0]
        if mode == "status":
            self.send(500, b"errore")
        elif mode == "ko":
            self.send(200, b"KO" if method == "GET" else b"{}", "text/html" if method == "GET" else "application/json")
        else:
            self.send(200, b" OK\n" if method == "GET" else b"{\"ok\": true}")

    def do_GET(self):
        self.handle_any("GET")

    def do_POST(self):
        self.handle_any("POST")


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
