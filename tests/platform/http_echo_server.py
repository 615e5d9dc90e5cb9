#!/usr/bin/env python3
"""Loopback HTTP server for the network tests.

Prints "PORT <n>" once it listens on 127.0.0.1, then serves until killed:
  /echo...          method, path, raw query, parsed query, headers, body (base64) and multipart parts as JSON
  /status/<code>    answers that status with a short text body (/status/<code>/<body>: that body)
  /slow/<ms>        waits, then answers "late"
  /html             an HTML page
  /download/<n>     n bytes of a fixed binary pattern
  /broken/<n>       promises n bytes, sends half and closes
  /redirect         302 to /echo?from=redirect, or to the address of its query key "to"
"""
import base64
import json
import sys
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

HTML = ("<!DOCTYPE html>\n<html><head><title>t</title></head>\n"
        "<BODY class=\"main\">\n<p>Lettura città: OK</p>\n</BODY>\n</html>\n")


def pattern(n):
    return bytes((i * 7 + 3) % 256 for i in range(n))


def multipart_parts(content_type, body):
    boundary = None
    for piece in content_type.replace(",", ";").split(";"):
        piece = piece.strip()
        if piece.lower().startswith("boundary="):
            boundary = piece[len("boundary="):].strip('"')
    if not boundary:
        return []
    parts = []
    for chunk in body.split(b"--" + boundary.encode())[1:]:
        if chunk.startswith(b"--"):
            break
        chunk = chunk[2:] if chunk.startswith(b"\r\n") else chunk
        head, _, data = chunk.partition(b"\r\n\r\n")
        if data.endswith(b"\r\n"):
            data = data[:-2]
        headers = {}
        for line in head.decode("utf-8", "replace").split("\r\n"):
            name, _, value = line.partition(":")
            headers[name.strip().lower()] = value.strip()
        disposition = {}
        for item in headers.get("content-disposition", "").split(";")[1:]:
            key, _, value = item.strip().partition("=")
            disposition[key] = value.strip('"')
        parts.append({
            "name": disposition.get("name", ""),
            "filename": disposition.get("filename"),
            "content_type": headers.get("content-type"),
            "data": base64.b64encode(data).decode(),
        })
    return parts


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, status, body, content_type="text/plain; charset=utf-8", length=None):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body) if length is None else length))
        self.end_headers()
        self.wfile.write(body)

    def route(self):
        url = urlsplit(self.path)
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        parts = url.path.strip("/").split("/")
        if parts[0] == "status":
            self.answer(int(parts[1]), (parts[2] if len(parts) > 2 else "status %s" % parts[1]).encode())
        elif parts[0] == "slow":
            time.sleep(int(parts[1]) / 1000.0)
            self.answer(200, b"late")
        elif parts[0] == "html":
            self.answer(200, HTML.encode(), "text/html; charset=utf-8")
        elif parts[0] == "download":
            self.answer(200, pattern(int(parts[1])), "application/octet-stream")
        elif parts[0] == "broken":
            n = int(parts[1])
            self.answer(200, pattern(n // 2), "application/octet-stream", length=n)
            self.close_connection = True
        elif parts[0] == "redirect":
            self.send_response(302)
            self.send_header("Location", parse_qs(url.query).get("to", ["/echo?from=redirect"])[0])
            self.send_header("Content-Length", "0")
            self.end_headers()
        else:
            echo = {
                "method": self.command,
                "path": url.path,
                "query": url.query,
                "args": parse_qs(url.query, keep_blank_values=True),
                "headers": {k.lower(): v for k, v in self.headers.items()},
                "body": base64.b64encode(body).decode(),
                "form": parse_qs(body.decode("utf-8", "replace"), keep_blank_values=True)
                if "urlencoded" in self.headers.get("Content-Type", "") else {},
                "parts": multipart_parts(self.headers.get("Content-Type", ""), body),
            }
            self.answer(200, json.dumps(echo).encode(), "application/json")

    do_GET = do_POST = do_PUT = do_DELETE = route


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
