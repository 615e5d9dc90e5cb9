#!/usr/bin/env python3
"""Loopback stand-in for the firm's notice server.

Usage: avvisi_stub.py <status> <body>
Prints "PORT <n>" once it listens on 127.0.0.1, then answers every page with <status> and <body>
(an HTML page). GET /requests lists the paths asked so far, one a line.
"""
import sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

STATUS = int(sys.argv[1])
BODY = sys.argv[2]
REQUESTS = []


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def answer(self, status, body):
        data = body.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_GET(self):
        if self.path == "/requests":
            self.answer(200, "\n".join(REQUESTS))
            return
        REQUESTS.append(self.path)
        self.answer(STATUS, "<html><body>" + BODY + "</body></html>")


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print("PORT %d" % server.server_address[1], flush=True)
server.serve_forever()
