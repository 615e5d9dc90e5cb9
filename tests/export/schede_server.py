#!/usr/bin/env python3
"""Loopback stand-in for the web back end of the job sheets.

Usage: schede_server.py [ritardo=<seconds>] [<key>=<status>:<body> ...]
Prints "PORT <n>" once it listens on 127.0.0.1, then serves until killed.

  GET /api/legacy/letture/<id>/photos/<code>/base64
        the answer given for "<id>/<code>", else for "*"; without either 404 "Photo not found"
  GET /pagine/get_nomefoto_ftp.php?...   the answer given for "pagina" (default 200 "foto/firma.jpg")
  GET /pagine/foto/<name>                the answer given for "scarica" (default 200 with a picture)
  GET /requests                          what was asked so far: a JSON list of {path, query, auth}
Every answer but /requests comes after the delay given as "ritardo" (a back end far away).

A body is "foto" (a small JPEG picture in Base64), "jpeg" (the picture's own bytes), "vuota" (nothing),
"html" (an error page), "file/<path>" (that file in Base64) or any other text, sent as it is.
"""
import base64
import json
import sys
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlsplit

JPEG = b"\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xff\xd9"
BODIES = {"foto": base64.b64encode(JPEG), "jpeg": JPEG, "vuota": b"",
          "html": b"<html><body>Errore interno</body></html>"}
ANSWERS = {"pagina": (200, b"foto/firma.jpg"), "scarica": (200, JPEG)}
DELAY = 0.0
for arg in sys.argv[1:]:
    key, answer = arg.split("=", 1)
    if key == "ritardo":
        DELAY = float(answer)
        continue
    status, body = answer.split(":", 1)
    if body.startswith("file/"):
        with open(body[5:], "rb") as f:
            ANSWERS[key] = (int(status), base64.b64encode(f.read()))
    else:
        ANSWERS[key] = (int(status), BODIES.get(body, body.encode("utf-8")))
REQUESTS = []


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, status, body, content_type="text/plain; charset=utf-8"):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        url = urlsplit(self.path)
        if url.path == "/requests":
            self.answer(200, json.dumps(REQUESTS).encode(), "application/json")
            return
        REQUESTS.append({"path": url.path, "query": url.query, "auth": self.headers.get("Authorization", "")})
        time.sleep(DELAY)
        parts = url.path.strip("/").split("/")
        if len(parts) == 7 and parts[:3] == ["api", "legacy", "letture"] and parts[4] == "photos":
            status, body = ANSWERS.get(parts[3] + "/" + parts[5], ANSWERS.get("*", (404, b"Photo not found")))
        elif url.path == "/pagine/get_nomefoto_ftp.php":
            status, body = ANSWERS["pagina"]
        elif url.path.startswith("/pagine/foto/"):
            status, body = ANSWERS["scarica"]
        else:
            status, body = 404, b"not found"
        self.answer(status, body)


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    print("PORT", server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
