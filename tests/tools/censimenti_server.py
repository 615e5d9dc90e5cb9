#!/usr/bin/env python3
"""Loopback stand-in for the web back end of the survey exports.

Usage: censimenti_server.py [ritardo=<seconds>] [<key>=<status>:<body> ...]
Prints "PORT <n>" once it listens on 127.0.0.1, then serves until killed.

  GET /api/legacy/letture/<id>/photos/<n>/name   the answer for "<id>/<n>", else 200 "foto_<id>_<n>.jpg"
  GET /api/legacy/prese/photos/export?...        the answer for "export", else 200 "Ok"
  GET /ZUX_4/quantita_foto_prese.php?...         the answer for "conta/<punto_presa>", else for
                                                 "conta", else 200 "0"
  GET /requests                                  what was asked so far: a JSON list of {path, query, auth}
Every answer but /requests comes after the delay given as "ritardo".
"""
import json
import sys
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

ANSWERS = {}
DELAY = 0.0
for arg in sys.argv[1:]:
    key, answer = arg.split("=", 1)
    if key == "ritardo":
        DELAY = float(answer)
        continue
    status, body = answer.split(":", 1)
    # "\\r" and "\\n" in a body stand for the line-end characters.
    ANSWERS[key] = (int(status), body.replace("\\r", "\r").replace("\\n", "\n").encode("utf-8"))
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
        if len(parts) == 7 and parts[:3] == ["api", "legacy", "letture"] and parts[6] == "name":
            key = parts[3] + "/" + parts[5]
            status, body = ANSWERS.get(key, (200, ("foto_%s_%s.jpg" % (parts[3], parts[5])).encode()))
        elif url.path == "/api/legacy/prese/photos/export":
            status, body = ANSWERS.get("export", (200, b"Ok"))
        elif url.path == "/ZUX_4/quantita_foto_prese.php":
            presa = parse_qs(url.query).get("punto_presa", [""])[0]
            status, body = ANSWERS.get("conta/" + presa, ANSWERS.get("conta", (200, b"0")))
        else:
            status, body = 404, b"not found"
        self.answer(status, body)


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    print("PORT", server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
