#!/usr/bin/env python3
"""Loopback stand-in for the service console's server pages: the page that receives a zipped
statement file and the photo-OCR page.

Usage: upload_zip_stub.py
Prints "PORT <n>" once it listens on 127.0.0.1, then serves until killed.
  POST /ZUX_4/upload_zip_query.php?dim_file=N   answers "<html><body>Ricevuto N</body></html>";
      a body holding "ERRORE" gets HTTP 500 with the body "errore del server"
  GET /ZUX_4/foto_ocr.php?...   answers "OK"; with sequenza=99 HTTP 500
  GET /requests   a JSON list of {path, content_type, body (base64)} asked so far
A first path segment chooses another answer for any page (the rest of the path is the page):
  /404/...     HTTP 404 "pagina non trovata"
  /500/...     HTTP 500 "errore del server"
  /vuota/...   200 with an empty body
  /tronca/...  200 announcing 100 bytes, then 5 of them and the link closed
"""
import base64
import json
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

REQUESTS = []
MODES = ("404", "500", "vuota", "tronca")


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

    def forced(self):
        """Answers as the path's first segment says; False when it names no mode."""
        mode = self.path.split("/")[1] if self.path.count("/") > 1 else ""
        if mode not in MODES:
            return False
        if mode == "404":
            self.answer(404, "pagina non trovata")
        elif mode == "500":
            self.answer(500, "errore del server")
        elif mode == "vuota":
            self.answer(200, "")
        else:
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", "100")
            self.end_headers()
            self.wfile.write(b"<html")
            self.wfile.flush()
            self.close_connection = True
        return True

    def do_GET(self):
        if self.path == "/requests":
            self.answer(200, json.dumps(REQUESTS))
            return
        REQUESTS.append({"path": self.path, "content_type": "", "body": ""})
        if not self.forced():
            self.answer(500 if "sequenza=99" in self.path else 200, "OK")

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        REQUESTS.append({"path": self.path, "content_type": self.headers.get("Content-Type", ""),
                         "body": base64.b64encode(body).decode("ascii")})
        if self.forced():
            return
        if b"ERRORE" in body:
            self.answer(500, "errore del server")
        else:
            self.answer(200, "<html><body>Ricevuto %d</body></html>" % len(body))


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
