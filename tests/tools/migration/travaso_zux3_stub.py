#!/usr/bin/env python3
"""Loopback stand-in for the page that runs a migration statement file on the server.

Usage: travaso_zux3_stub.py
Prints "PORT <n>" once it listens on 127.0.0.1, then serves until killed.
  GET /ZUX_4/travaso_zux3.php?file=F   answers by the file's work-order number:
      ...000001...  "OK"            ...000002...  "OK" with blanks and a line end around it
      ...000003...  "OK, ma no"     ...000004...  HTTP 500 with body "OK"
      ...000005...  waits 5 s, then "OK"        anything else: "file non trovato"
  GET /requests                        a JSON list of {file, authorization} asked so far
"""
import json
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

REQUESTS = []


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def answer(self, status, body):
        data = body.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_GET(self):
        url = urlsplit(self.path)
        if url.path == "/requests":
            self.answer(200, json.dumps(REQUESTS))
            return
        name = parse_qs(url.query).get("file", [""])[0]
        REQUESTS.append({"file": name, "authorization": self.headers.get("Authorization", "")})
        if "000001" in name:
            self.answer(200, "<html><body>OK</body></html>")
        elif "000002" in name:
            self.answer(200, "<html><body>\r\n OK \n</body></html>")
        elif "000003" in name:
            self.answer(200, "<html><body>OK, ma no</body></html>")
        elif "000004" in name:
            self.answer(500, "OK")
        elif "000005" in name:
            time.sleep(5)
            self.answer(200, "OK")
        else:
            self.answer(200, "<html><body>file non trovato</body></html>")


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
