#!/usr/bin/env python3
"""Loopback stand-in for the installation's web back end (statement and column pages).

Prints "PORT <n>" once it listens on 127.0.0.1, then serves until killed. The first path segment
chooses how it answers:
  /ok/...      runs the statement (esegui_query.php) or adds the column (crea_campo_db.php) on the
               test server (socket from ZUX_TEST_DB_SOCKET) and answers "OK", or "ERROR ..." on failure
  /error/...   an HTML page whose body reports "Query error"
  /status/...  HTTP 500
  /slow/...    waits 5 s, then "OK"
  /empty/...   200 with an empty body
  /requests    what was asked so far: a JSON list of {path, query, params}
"""
import json
import os
import subprocess
import sys
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

REQUESTS = []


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
        url = urlsplit(self.path)
        if url.path == "/requests":
            self.answer(200, json.dumps(REQUESTS), "application/json")
            return
        params = parse_qs(url.query, keep_blank_values=True)
        REQUESTS.append({"path": url.path, "query": url.query, "params": params})
        mode = url.path.strip("/").split("/")[0]
        page = url.path.rsplit("/", 1)[-1]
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
        elif mode == "empty":
            self.answer(200, "", "text/plain")
        else:
            self.answer(404, "not found", "text/plain")


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
