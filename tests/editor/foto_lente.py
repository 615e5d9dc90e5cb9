#!/usr/bin/env python3
"""Loopback photo back end for the reading editor's tests: answers the REST photo requests
(/api/legacy/letture/<id>/photos/<n>) with a small PNG whose colour is taken from the reading id,
after the delay in seconds given for that id on the command line ("*" for every other id).

Usage: foto_lente.py [<id>=<seconds> ...] [*=<seconds>]
Prints "PORT <n>" once it listens on 127.0.0.1, then serves until killed.
"""
import struct
import sys
import time
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

ATTESE = dict(a.split("=", 1) for a in sys.argv[1:])


def png(rgb, size=8):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    row = b"\x00" + bytes(rgb) * size
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(row * size)) + chunk(b"IEND", b""))


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        parts = self.path.split("?")[0].strip("/").split("/")
        if len(parts) != 6 or parts[:3] != ["api", "legacy", "letture"] or parts[4] != "photos":
            self.send_response(404)
            self.end_headers()
            return
        lettura = parts[3]
        time.sleep(float(ATTESE.get(lettura, ATTESE.get("*", "0"))))
        n = int(lettura) % 256
        body = png((n, 255 - n, 128))
        self.send_response(200)
        self.send_header("Content-Type", "image/png")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    print("PORT", server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
