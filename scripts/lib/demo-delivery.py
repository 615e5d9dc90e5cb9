#!/usr/bin/python3
# Writes a demonstration delivery for the demonstration contract of the private installation:
# fixed-width records of 161 characters (the supply point and the meter's position last),
# Windows-1252, CRLF.  usage: demo-delivery.py FILE [RECORDS]
import os
import sys

sys.dont_write_bytecode = True  # no cache of demo_data beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import demo_data  # noqa: E402

path = sys.argv[1]
count = int(sys.argv[2]) if len(sys.argv) > 2 else 3000
with open(path, "w", encoding="cp1252", newline="") as out:
    for c in demo_data.customers(count):
        out.write(demo_data.record(c) + "\r\n")
