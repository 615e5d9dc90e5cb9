#!/usr/bin/env python3
"""Loopback stand-in for the back end's photo pages, for the new and extra customers export.

Usage: foto_stub.py <answers.json>
Prints "PORT <n>" once it listens on 127.0.0.1, then serves until killed.

<answers.json> maps "<page>?<nomefoto>" (the decoded name) to the body of the answer; a name not
listed answers an empty body. "api/zip/photos_extra.php" answers "zip_<anno><mese>.zip".
GET /requests lists what was asked so far (JSON: path and decoded query values).
"""
import json
import sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

ANSWERS = json.load(open(sys.argv[1], encoding="utf-8"))
REQUESTS = []


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def answer(self, body):
        data = body.encode("utf-8")
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_GET(self):
        parts = urlsplit(self.path)
        page = parts.path.lstrip("/")
        params = {k: v[0] for k, v in parse_qs(parts.query, keep_blank_values=True).items()}
        if page == "requests":
            self.answer(json.dumps(REQUESTS))
            return
        REQUESTS.append({"path": page, "params": params})
        if page == "api/zip/photos_extra.php":
            self.answer("<html><body>zip_%s%s.zip</body></html>" % (params.get("anno", ""), params.get("mese", "")))
            return
        self.answer("<html><body>%s</body></html>" % ANSWERS.get(page + "?" + params.get("nomefoto", ""), ""))


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print("PORT %d" % server.server_address[1], flush=True)
server.serve_forever()
