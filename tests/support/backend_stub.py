#!/usr/bin/env python3
"""Loopback stand-in for the installation's web back end, for the start-up and the import tests.

Usage: backend_stub.py [<folder>]
Prints "PORT <n>" once it listens on 127.0.0.1, then serves until killed.

Statement and column pages: the first path segment chooses how they answer:
  /ok/...      runs the statement (esegui_query.php) or adds the column (crea_campo_db.php) on the
               test server (socket from ZUX_TEST_DB_SOCKET) and answers "OK", or "ERROR ..." on failure
  /error/...   an HTML page whose body reports "Query error"
  /status/...  HTTP 500
  /slow/...    waits 5 s, then "OK"
  /empty/...   200 with an empty body
  /testo/<t>/... (GET or POST) 200 with the text <t> (percent-decoded) in an HTML body
  /requests    what was asked so far: a JSON list of {path, query, params}

Import pages, served when a <folder> is given:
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
import json
import os
import subprocess
import sys
import time
import zipfile
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, unquote, urlsplit

FOLDER = sys.argv[1] if len(sys.argv) > 1 else ""
REQUESTS = []
MODES = ("ok", "error", "status", "slow", "empty")


# ---- statement and column pages -------------------------------------------------------------------

def mariadb(database, user, password, sql):
    env = dict(os.environ, MYSQL_PWD=password or "")
    args = ["mariadb", "--no-defaults", "--batch", "--skip-column-names",
            "--socket=" + os.environ.get("ZUX_TEST_DB_SOCKET", ""), "-u", user or "", database, "-e", sql]
    p = subprocess.run(args, env=env, capture_output=True, text=True)
    return p.returncode == 0, (p.stdout if p.returncode == 0 else p.stderr).strip()


def first(params, key):
    return params.get(key, [""])[0]


def esegui_query(params):
    ok, out = mariadb(first(params, "db"), first(params, "login"), first(params, "password"), first(params, "query"))
    return "OK" if ok else "ERROR " + out


def crea_campo(params):
    database, tabella, campo = first(params, "database"), first(params, "tabella"), first(params, "campo")
    user, password = os.environ.get("ZUX_TEST_DB_USER", ""), os.environ.get("ZUX_TEST_DB_PASSWORD", "")
    ok, out = mariadb(database, user, password,
                      "select count(*) from information_schema.columns where table_schema = database() "
                      "and table_name = '%s' and column_name = '%s'" % (tabella, campo))
    if not ok:
        return "ERROR " + out
    if out != "0":
        return "OK"
    default = first(params, "default")
    tipo = first(params, "tipo")
    if not default:
        # An empty default is the empty text for a text column, no default for any other.
        clause = " default ''" if tipo.lower().split("(")[0].strip() in ("varchar", "char", "text") else ""
    elif default.startswith("'") or default.upper() == "NULL" or default.lstrip("-").isdigit():
        clause = " default " + default
    else:
        clause = " default '%s'" % default
    ok, out = mariadb(database, user, password,
                      "alter table %s add column %s %s%s" % (tabella, campo, tipo, clause))
    return "OK" if ok else "ERROR " + out


# ---- import pages ---------------------------------------------------------------------------------

def forced_mode():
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

    def answer_import(self, text, status=200):
        body = ("<html><body>" + text + "</body></html>").encode("latin1", "replace")
        self.send_response(status)
        self.send_header("Content-Type", "text/html; charset=iso-8859-1")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def scripted_text(self, path):
        """The text a /testo/<t>/... address asks for, or None."""
        parts = path.strip("/").split("/")
        return unquote(parts[1]) if len(parts) > 1 and parts[0] == "testo" else None

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        url = urlsplit(self.path)
        text = self.scripted_text(url.path)
        if text is not None:
            self.answer_import(text)
            return
        if not FOLDER:
            self.answer(404, "not found", "text/plain")
            return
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
        self.answer_import("OK")

    def do_GET(self):
        url = urlsplit(self.path)
        if url.path == "/requests":
            self.answer(200, json.dumps(REQUESTS), "application/json")
            return
        params = parse_qs(url.query, keep_blank_values=True)
        REQUESTS.append({"path": url.path, "query": url.query, "params": params})
        mode = url.path.strip("/").split("/")[0]
        text = self.scripted_text(url.path)
        if text is not None:
            self.answer_import(text)
        elif mode in MODES:
            self.statement_page(mode, url.path.rsplit("/", 1)[-1], params)
        elif FOLDER:
            self.import_page(url)
        else:
            self.answer(404, "not found", "text/plain")

    def statement_page(self, mode, page, params):
        if mode == "ok":
            result = esegui_query(params) if page == "esegui_query.php" else crea_campo(params)
            self.answer(200, "<html><body>%s</body></html>" % result)
        elif mode == "error":
            self.answer(200, "<html><head></head><body><b>Query error</b>: syntax</body></html>")
        elif mode == "status":
            self.answer(500, "<html><body>OK</body></html>")
        elif mode == "slow":
            time.sleep(5)
            self.answer(200, "OK", "text/plain")
        else:
            self.answer(200, "", "text/plain")

    def import_page(self, url):
        with open(os.path.join(FOLDER, "last_query.txt"), "w") as f:
            f.write(url.path + "?" + url.query)
        forced = forced_mode()
        if forced == "SLOW":
            time.sleep(5)
        if forced == "500":
            self.answer_import("server error", 500)
            return
        if forced == "ERROR":
            self.answer_import("ERROR: import failed")
            return
        if not url.path.startswith("/importa_lavorazione"):
            self.answer_import("OK")
            return
        q = parse_qs(url.query)
        name = q.get("nomezip", [""])[0]
        # The back end finds the file whatever the case of its extension, zipped or not.
        wanted = {name.lower(), name[:-4].lower() + ".sql", name[:-4].lower() + ".zip"}
        path = ""
        for root, _, files in os.walk(FOLDER):
            for f in sorted(files):
                if f.lower() in wanted:
                    path = os.path.join(root, f)
        if not path:
            self.answer_import("ERROR file not found " + name)
            return
        ok, err = run_statements(q.get("db", [""])[0], path)
        self.answer_import("OK" if ok else "ERROR " + err)


def serve(handler):
    """Listens on a free loopback port, prints "PORT <n>" and serves until killed (also for the
    other stand-ins of the back end, which derive their handler from Handler)."""
    server = ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


def main():
    serve(Handler)


if __name__ == "__main__":
    sys.exit(main())
