#!/usr/bin/env python3
"""Loopback stand-in for CUVELSTO2000's self-reading photo page.

Usage: foto_autoletture_stub.py
Prints "PORT <n>" once it listens on 127.0.0.1. get_foto_ftp_autolettura.php answers a small PNG
picture for id=4411 and the page "pagina non trovata" for any other id. GET /requests lists the
paths asked so far, one a line.
"""
import struct
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

REQUESTS = []


def png(width, height):
    rows = b"".join(b"\x00" + bytes([200, 80, 40]) * width for _ in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def answer(self, kind, data):
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_GET(self):
        if self.path == "/requests":
            self.answer("text/plain", "\n".join(REQUESTS).encode())
            return
        REQUESTS.append(self.path)
        params = parse_qs(urlsplit(self.path).query)
        if params.get("id", [""])[0] == "4411":
            self.answer("image/png", png(64, 48))
        else:
            self.answer("text/html", b"<html><body><h1>Pagina non trovata</h1></body></html>")


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print("PORT %d" % server.server_address[1], flush=True)
server.serve_forever()
