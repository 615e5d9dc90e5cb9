#!/usr/bin/env python3
"""Loopback stand-in for the back-end pages and the REST job of the console's photo tools.

Usage: strumenti_web_stub.py [ritardo=<seconds>] [<key>=<status>:<body> ...]
Prints "PORT <n>" once it listens on 127.0.0.1, then serves until killed.

  GET  .../get_nomefoto_ftp.php?...            answer of "nome/<sequenza>/<id_foto>", else 200 ""
  GET  .../get_foto_ftp_from_path_and_pattern.php?percorso=&pattern=
                                               answer of "elenco/<pattern>", else 200 ""
  POST .../api/legacy/letture/photos/export/v2 answer of "export", else 200 "OK"
  GET  .../download_json_letture.php           answer of "download", else 200 "<html><body>fatto</body></html>"
  GET  /requests    what was asked so far: a JSON list of {method, path, query, auth, type, body}
A body "lento" is sent after 5 s; "html" is an error page. Every answer comes after "ritardo".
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
    ANSWERS[key] = (int(status), body)
REQUESTS = []


def first(params, key):
    return params.get(key, [""])[0]


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, status, body, content_type="text/html; charset=utf-8"):
        if body == "lento":
            time.sleep(5)
            body = "OK"
        if body == "html":
            body = "<html><body><h1>Errore interno</h1></body></html>"
        data = body.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def record(self, body=b""):
        url = urlsplit(self.path)
        REQUESTS.append({"method": self.command, "path": url.path, "query": url.query,
                         "auth": self.headers.get("Authorization", ""),
                         "type": self.headers.get("Content-Type", ""),
                         "accept": self.headers.get("Accept", ""),
                         "body": body.decode("utf-8", "replace")})
        time.sleep(DELAY)
        return url

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        url = self.record(body)
        if url.path.endswith("/api/legacy/letture/photos/export/v2"):
            self.answer(*ANSWERS.get("export", (200, "OK")), content_type="text/plain")
        else:
            self.answer(404, "not found")

    def do_GET(self):
        url = urlsplit(self.path)
        if url.path == "/requests":
            self.answer(200, json.dumps(REQUESTS), "application/json")
            return
        self.record()
        params = parse_qs(url.query, keep_blank_values=True)
        if url.path.endswith("/get_nomefoto_ftp.php"):
            key = "nome/%s/%s" % (first(params, "sequenza"), first(params, "id_foto"))
            self.answer(*ANSWERS.get(key, (200, "")))
        elif url.path.endswith("/get_foto_ftp_from_path_and_pattern.php"):
            self.answer(*ANSWERS.get("elenco/" + first(params, "pattern"), (200, "")))
        elif url.path.endswith("/download_json_letture.php"):
            self.answer(*ANSWERS.get("download", (200, "<html><body>fatto</body></html>")))
        else:
            self.answer(404, "not found")


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    print("PORT", server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
