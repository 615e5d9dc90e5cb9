#!/usr/bin/env python3
"""Loopback stand-in for the web back end's photo-set pages.

Prints "PORT <n>" once it listens on 127.0.0.1, then serves until killed. The first path segment
chooses the answer: /ok/... "Job Ok", /dentro/... "xxOkxx", /maiuscolo/... "OK", /minuscolo/... "ok",
/status/... 500 with "Ok", /lento/... waits 5 s, then "Ok". /lotti/<n>/cambio_date_foto.php answers the photos a batch of
"records" from "start" stamps out of <n> (/lottierr/<n>/...: the batch at 500 answers "errore");
/generico/... answers "fatto". /pagine/ZUX_4/... stands for the rename and photos pages: rinomina_foto.php
"fatto", foto/.../lav_<n>.zip a small zip, photos.php the zip name of "path" in its body (/pagineerr/:
rename 500, photos "errore db"; /paginenozip/: the zip address answers a page). /requests lists what was asked: JSON of
{path, query, auth}.
"""
import json
from urllib.parse import parse_qs
import sys
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlsplit

REQUESTS = []
ANSWERS = {"ok": (200, "Job Ok"), "dentro": (200, "xxOkxx"), "maiuscolo": (200, "OK"),
           "minuscolo": (200, "ok"), "status": (500, "Ok"), "lento": (200, "Ok")}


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

    def do_GET(self):
        parts = urlsplit(self.path)
        if parts.path == "/requests":
            self.answer(200, json.dumps(REQUESTS), "application/json")
            return
        REQUESTS.append({"path": parts.path, "query": parts.query,
                         "auth": self.headers.get("Authorization", "")})
        segments = parts.path.strip("/").split("/")
        mode = segments[0]
        if mode in ("lotti", "lottierr"):
            q = parse_qs(parts.query, keep_blank_values=True)
            total, start, records = int(segments[1]), int(q["start"][0]), int(q["records"][0])
            if mode == "lottierr" and start == 500:
                self.answer(200, "<html><body>errore</body></html>")
                return
            self.answer(200, "<html><body> %d </body></html>" % max(0, min(records, total - start)))
            return
        if mode in ("pagine", "pagineerr", "paginenozip"):
            self.pages(mode, "/".join(segments[2:]), parse_qs(parts.query, keep_blank_values=True))
            return
        if mode == "generico":
            self.answer(200, "fatto")
            return
        if mode == "lento":
            time.sleep(5)
        status, text = ANSWERS.get(mode, (404, "pagina non trovata"))
        self.answer(status, text)

    def pages(self, mode, page, q):
        if page == "rinomina_foto.php":
            self.answer(500 if mode == "pagineerr" else 200, "fatto")
        elif page.startswith("foto/") and page.endswith(".zip"):
            if mode == "paginenozip":
                self.answer(200, "<html><body>not found</body></html>")
                return
            body = b"PK\x03\x04" + b"\0" * 60
            self.send_response(200)
            self.send_header("Content-Type", "application/zip")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
        elif page == "photos.php":
            name = q.get("path", [""])[0].rsplit("/", 1)[-1]
            text = "errore db" if mode == "pagineerr" else "creato " + name
            self.answer(200, "<html><BODY class='x'>%s</BODY></html>" % text)
        else:
            self.answer(404, "pagina non trovata")


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
