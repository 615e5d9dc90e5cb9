#!/usr/bin/env python3
"""Loopback stand-in for the outside pages the main window reads (notice, photo, OCR, walk-by,
self-reading and geocoding servers).

Usage: servizi_stub.py <folder>
Prints "PORT <n>" once it listens on 127.0.0.1, then serves until killed.

GET /requests            what was asked so far: a JSON list of "path?query"
GET /.../check_singola_foto.php?...&id=N
                         "mancante" when N is a line of <folder>/mancanti.txt, "boh" when it is a
                         line of <folder>/ignote.txt, otherwise "trovata" (inside an HTML body);
                         once <folder>/limite.txt holds K, every answer after the K-th is "boh"
GET /status/...          HTTP 500
GET anything else        the content of <folder>/<path with "/" turned into "_">, or "OK" when there
                         is no such file
"""
import json
import os
import sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

FOLDER = sys.argv[1]
REQUESTS = []


def lines(name):
    try:
        with open(os.path.join(FOLDER, name)) as f:
            return {l.strip() for l in f if l.strip()}
    except OSError:
        return set()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, code, body):
        data = body if isinstance(body, bytes) else body.encode("utf-8")
        self.send_response(code)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_GET(self):
        parts = urlsplit(self.path)
        if parts.path == "/requests":
            self.answer(200, json.dumps(REQUESTS))
            return
        REQUESTS.append(parts.path + ("?" + parts.query if parts.query else ""))
        if parts.path.startswith("/status/"):
            self.answer(500, "errore del server")
            return
        if parts.path.endswith("check_singola_foto.php"):
            id_ = parse_qs(parts.query).get("id", [""])[0]
            limit = lines("limite.txt")
            asked = sum(1 for r in REQUESTS if "check_singola_foto.php" in r)
            if limit and asked > int(next(iter(limit))):
                self.answer(200, "<html><body>boh</body></html>")
                return
            word = "mancante" if id_ in lines("mancanti.txt") else "boh" if id_ in lines("ignote.txt") else "trovata"
            self.answer(200, "<html><body>foto " + word + "</body></html>")
            return
        name = os.path.join(FOLDER, parts.path.strip("/").replace("/", "_"))
        if os.path.isfile(name):
            with open(name, "rb") as f:
                self.answer(200, f.read())
            return
        self.answer(200, "OK")


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print("PORT %d" % server.server_address[1], flush=True)
server.serve_forever()
