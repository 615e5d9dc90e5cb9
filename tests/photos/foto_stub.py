#!/usr/bin/env python3
"""Loopback stand-in for the web back end's photo pages and REST photos.

Prints "PORT <n>" once it listens on 127.0.0.1, then serves until killed. The first path segment
chooses the answer: /ok/... "OK" in an HTML body (REST DELETE: 204), /ko/... "ERRORE", /status/... 500,
/okmin/... "ok" in small letters; /testo/<t>/... the text <t> in an HTML body; /prese/... the bytes "foto-<id_foto>" as an image, or "finito" in an
HTML body past photo 3; /img/... a picture (GET) or "OK" (POST, DELETE). /requests lists what was asked: JSON of {method, path, query, auth, type, body}
(the body as Latin-1 text).
"""
import json
import sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, unquote, urlsplit

REQUESTS = []


def picture(seed):
    """A 320 x 240 PPM with a colour band of its own for each address."""
    w, h = 320, 240
    r, g, b = (seed * 67) % 256, (seed * 151) % 256, (seed * 29) % 256
    rows = []
    for y in range(h):
        rows.append(bytes([r, (g + y) % 256, (b + 2 * y) % 256]) * w)
    return b"P6 %d %d 255\n" % (w, h) + b"".join(rows)


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, status, text, content_type="text/html; charset=utf-8"):
        body = text.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def serve(self, method):
        url = urlsplit(self.path)
        if url.path == "/requests":
            self.answer(200, json.dumps(REQUESTS), "application/json")
            return
        length = int(self.headers.get("Content-Length", "0") or "0")
        body = self.rfile.read(length) if length else b""
        REQUESTS.append({"method": method, "path": url.path, "query": url.query,
                         "auth": self.headers.get("Authorization", ""),
                         "type": self.headers.get("Content-Type", ""), "body": body.decode("latin-1")})
        mode = url.path.strip("/").split("/")[0]
        if mode == "img":
            if method == "GET":
                data = picture(sum(self.path.encode()))
                self.send_response(200)
                self.send_header("Content-Type", "image/x-portable-pixmap")
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data)
            else:
                self.answer(200, "OK")
        elif mode == "prese":
            n = int(parse_qs(url.query).get("id_foto", ["1"])[0])
            if n > 3:
                self.answer(200, "<html><body>finito</body></html>")
            else:
                self.answer(200, "foto-%d" % n, "image/jpeg")
        elif mode == "testo":
            self.answer(200, "<html><body>%s</body></html>" % unquote(url.path.strip("/").split("/")[1]))
        elif mode == "okmin":
            self.answer(200, "<html><body>ok</body></html>")
        elif mode == "ok":
            if method == "DELETE":
                self.answer(204, "")
            else:
                self.answer(200, "<html><body>OK</body></html>")
        elif mode == "ko":
            self.answer(200, "<html><body>ERRORE</body></html>")
        else:
            self.answer(500, "<html><body>OK</body></html>")

    def do_GET(self):
        self.serve("GET")

    def do_DELETE(self):
        self.serve("DELETE")

    def do_POST(self):
        self.serve("POST")


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print("PORT %d" % server.server_address[1], flush=True)
server.serve_forever()
