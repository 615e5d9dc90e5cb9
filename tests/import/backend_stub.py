#!/usr/bin/env python3
"""Loopback stand-in for the installation's web back end, for the import tests.

Usage: backend_stub.py <folder>
Prints "PORT <n>" once it listens on 127.0.0.1, then serves until killed:
  POST /upload_zip_query.php   keeps the raw body (<folder>/last_body.bin) and the posted file under
                               the base name of its "filename"; answers "OK"
  GET  /importa_lavorazione*.php
                               keeps the query (<folder>/last_query.txt); runs the named statements
                               file (a zip is opened first) with the mariadb client on the test
                               server, one statement per line; answers "OK" or "ERROR ..."
  GET  anything else           keeps the query and answers "OK"
The import page's answer can be forced by writing "ERROR", "SLOW" or "500" into <folder>/mode.
"""
import io
import os
import subprocess
import sys
import time
import zipfile
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

FOLDER = sys.argv[1]


def mode():
    try:
        with open(os.path.join(FOLDER, "mode")) as f:
            return f.read().strip()
    except OSError:
        return ""


def run_statements(db, path):
    data = open(path, "rb").read()
    if data[:2] == b"PK":
        with zipfile.ZipFile(io.BytesIO(data)) as z:
            data = z.read(z.namelist()[0])
    args = ["mariadb", "--batch", "--default-character-set=latin1", "--init-command=SET SESSION sql_mode=''",
            "--socket=" + os.environ.get("ZUX_TEST_DB_SOCKET", ""),
            "-u", os.environ.get("ZUX_TEST_DB_USER", ""), db]
    env = dict(os.environ, MYSQL_PWD=os.environ.get("ZUX_TEST_DB_PASSWORD", ""))
    p = subprocess.run(args, input=data, capture_output=True, env=env)
    return p.returncode == 0, p.stderr.decode("latin1")


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def answer(self, text, status=200):
        body = ("<html><body>" + text + "</body></html>").encode("latin1", "replace")
        self.send_response(status)
        self.send_header("Content-Type", "text/html; charset=iso-8859-1")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def forced(self):
        m = mode()
        if m == "SLOW":
            time.sleep(5)
        if m == "500":
            self.answer("server error", 500)
            return True
        if m == "ERROR":
            self.answer("ERROR: import failed")
            return True
        return False

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        with open(os.path.join(FOLDER, "last_body.bin"), "wb") as f:
            f.write(body)
        with open(os.path.join(FOLDER, "last_headers.txt"), "w") as f:
            f.write(self.path + "\n" + str(self.headers))
        head, _, rest = body.partition(b"\r\n\r\n")
        name = b""
        for line in head.split(b"\r\n"):
            if line.startswith(b"Content-Disposition:") and b'filename="' in line:
                name = line.split(b'filename="', 1)[1].rsplit(b'"', 1)[0]
        data = rest[: -len(b"\r\n--AaB03x--")] if rest.endswith(b"\r\n--AaB03x--") else rest
        with open(os.path.join(FOLDER, os.path.basename(name.decode("latin1"))), "wb") as f:
            f.write(data)
        self.answer("OK")

    def do_GET(self):
        parts = urlsplit(self.path)
        with open(os.path.join(FOLDER, "last_query.txt"), "w") as f:
            f.write(parts.path + "?" + parts.query)
        if self.forced():
            return
        if not parts.path.startswith("/importa_lavorazione"):
            self.answer("OK")
            return
        q = parse_qs(parts.query)
        name = q.get("nomezip", [""])[0]
        # The back end finds the file whatever the case of its extension, zipped or not.
        wanted = {name.lower(), name[:-4].lower() + ".sql", name[:-4].lower() + ".zip"}
        path = ""
        for root, _, files in os.walk(FOLDER):
            for f in sorted(files):
                if f.lower() in wanted:
                    path = os.path.join(root, f)
        if not path:
            self.answer("ERROR file not found " + name)
            return
        ok, err = run_statements(q.get("db", [""])[0], path)
        self.answer("OK" if ok else "ERROR " + err)


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
