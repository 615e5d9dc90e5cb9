#!/usr/bin/env python3
"""Loopback stand-in for the web back end's photo pages and REST photos.

Prints "PORT <n>" once it listens on 127.0.0.1, then serves until killed. The first path segment
chooses the answer: /ok/... "OK" in an HTML body (REST DELETE: 204), /ko/... "ERRORE", /status/... 500.
/requests lists what was asked: JSON of {method, path, query, auth}.
"""
import json
import sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlsplit

REQUESTS = []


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
        REQUESTS.append({"method": method, "path": url.path, "query": url.query,
                         "auth": self.headers.get("Authorization", "")})
        mode = url.path.strip("/").split("/")[0]
        if mode == "ok":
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


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print("PORT %d" % server.server_address[1], flush=True)
server.serve_forever()
