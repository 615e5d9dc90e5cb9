#!/usr/bin/env python3
"""Loopback FTP server for the network tests (pyftpdlib).

Usage: ftp_server.py <user> <password> <root folder>
Prints "PORT <n>" once it listens on 127.0.0.1, then serves until killed.
A file "<root>/.tronca" holding a number makes every stored file lose that many bytes at its end,
as a transfer that broke off would leave it.
"""
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    user, password, root = sys.argv[1:4]
    logging.basicConfig(level=logging.ERROR)
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elradfmwMT")

    class Handler(FTPHandler):
        def on_file_received(self, file):
            segno = os.path.join(root, ".tronca")
            if os.path.exists(segno):
                with open(segno) as f:
                    taglio = int(f.read().strip() or "1")
                os.truncate(file, max(0, os.path.getsize(file) - taglio))

    handler = Handler
    handler.authorizer = authorizer
    handler.auth_failed_timeout = 0
    server = FTPServer(("127.0.0.1", 0), handler)
    print("PORT %d" % server.address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
