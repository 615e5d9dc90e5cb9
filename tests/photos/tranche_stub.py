#!/usr/bin/env python3
"""Loopback stand-in for the photo server's tranche pages (photos.php, photos_all.php, photos_jov.php).

Prints "PORT <n>" once it listens on 127.0.0.1, then serves until killed. The first path segment
chooses the answer: /ok/... a report of two photos per tranche, one failed photo and the count
("File zip creato con successo.: 2") with "<BR>" between lines; /minuscolo/... the same with
"<br />"; /status/... 500; /lento/... answers after 5 seconds. /requests lists what was asked:
JSON of {path, query}.
"""
import json
import sys
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

REQUESTS = []


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send(self, status, body):
        self.send_response(status)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        parts = urlsplit(self.path)
        if parts.path == "/requests":
            self.send(200, json.dumps(REQUESTS).encode())
            return
        REQUESTS.append({"path": parts.path, "query": parts.query})
        mode = parts.path.strip("/").split("/")[0]
        if mode == "status":
            self.send(500, b"<html><body>errore</body></html>")
            return
        if mode == "lento":
            time.sleep(5)
        q = parse_qs(parts.query)
        offset = int(q.get("offset", ["0"])[0])
        br = "<br />" if mode == "minuscolo" else "<BR>"
        lines = []
        for k in (1, 2):
            seq = offset + k
            lines.append("Foto trovata=/srv/foto/lav_000007/000000/00000/0000/000/000007_%06d_1.jpg" % seq)
            lines.append("Foto ente=ENTE_%d_1.jpg" % seq)
        lines.append("Impossibile aggiungere foto 000007_%06d_2.jpg" % (offset + 3))
        lines.append("File zip creato con successo.: 2")
        body = "<html><body>" + br.join(lines) + br + "</body></html>"
        self.send(200, body.encode())


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
