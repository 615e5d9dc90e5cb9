#!/usr/bin/env python3
"""Loopback stand-in for the web back end and the push service of the reader tests.

Prints "PORT <n>" once it listens on 127.0.0.1, then serves until killed:
  POST /api/legacy/user   the new web user's id by the user name: "rifiuta" 0, "meno" -1, "testo" abc,
                          "lento" waits 5 s, "errore" HTTP 500, anything else 57
  POST /token             an access token for a three-part assertion
  POST /push              the message by device token: "ok..." accepted, "lento" waits 5 s, else 400;
                          a wrong bearer gets 401
  GET  /ultimo            the last POST received (path, headers, body) as JSON
"""
import json
import sys
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs

ultimo = {}


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def answer(self, status, body, kind="text/plain"):
        data = body.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        try:
            self.wfile.write(data)
        except OSError:
            pass

    def do_GET(self):
        if self.path == "/ultimo":
            self.answer(200, json.dumps(ultimo), "application/json")
        else:
            self.answer(404, "no")

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        ultimo.clear()
        ultimo.update(path=self.path, headers=dict(self.headers), body=body.decode("utf-8", "replace"))
        if self.path == "/api/legacy/user":
            user = json.loads(body).get("username", "")
            if user == "lento":
                time.sleep(5)
            if user == "errore":
                return self.answer(500, "57")
            ids = {"rifiuta": "0", "meno": "-1", "testo": "abc"}
            return self.answer(200, ids.get(user, "57"))
        if self.path == "/token":
            form = parse_qs(body.decode())
            if len(form.get("assertion", [""])[0].split(".")) != 3:
                return self.answer(400, json.dumps({"error": "invalid_grant"}), "application/json")
            return self.answer(200, json.dumps({"access_token": "tok-abc", "expires_in": 3600}), "application/json")
        if self.path == "/push":
            if self.headers.get("Authorization") != "Bearer tok-abc":
                return self.answer(401, "{}", "application/json")
            token = json.loads(body)["message"]["token"]
            if token == "lento":
                time.sleep(5)
            if token.startswith("ok"):
                return self.answer(200, json.dumps({"name": "projects/p/messages/1"}), "application/json")
            return self.answer(400, json.dumps({"error": {"status": "INVALID_ARGUMENT"}}), "application/json")
        self.answer(404, "no")


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print("PORT %d" % server.server_address[1], flush=True)
server.serve_forever()
