#!/usr/bin/env python3
# Makes the client workbooks of these cases with LibreOffice headless (libreoffice-calc-nogui):
#   python3 make_fogli.py            (from this folder; remakes only the workbooks older than their source)
#   python3 make_fogli.py DIR...     (the sources below other folders, such as ../recupero)
# Every "<name>.xls.csv" or "<name>.xlsx.csv" below this folder (UTF-8, ";" between cells) becomes
# "<name>.xls" (Excel 97) or "<name>.xlsx" beside it. A first line "#testo=1,3" keeps those columns
# (from 1) as text cells, so that codes with leading zeros stay as written; every other cell is typed
# by LibreOffice as a user's spreadsheet would type it (numbers, dates).
import os, subprocess, sys, tempfile, shutil

here = os.path.dirname(os.path.abspath(__file__))
filters = {".xls": "xls:MS Excel 97", ".xlsx": "xlsx:Calc MS Excel 2007 XML"}

def convert(source):
    target = source[:-4]
    if os.path.exists(target) and os.path.getmtime(target) >= os.path.getmtime(source):
        return
    kind = os.path.splitext(target)[1]
    with open(source, encoding="utf-8") as f:
        lines = f.read().splitlines()
    text_columns = []
    if lines and lines[0].startswith("#testo="):
        text_columns = [int(c) for c in lines[0][7:].split(",") if c]
        lines = lines[1:]
    width = max([len(l.split(";")) for l in lines] + [1])
    formats = "/".join("%d/%d" % (c, 2 if c in text_columns else 1) for c in range(1, width + 1))
    with tempfile.TemporaryDirectory() as tmp:
        stem = os.path.splitext(os.path.basename(target))[0]
        csv = os.path.join(tmp, stem + ".csv")
        with open(csv, "w", encoding="utf-8", newline="\r\n") as f:
            f.write("\n".join(lines) + "\n")
        subprocess.run(["soffice", "--headless", "--norestore", "-env:UserInstallation=file://" + tmp + "/profilo",
                        "--infilter=CSV:59,0,76,1," + formats + ",1033", "--convert-to", filters[kind],
                        "--outdir", tmp, csv], check=True, stdout=subprocess.DEVNULL)
        shutil.copyfile(os.path.join(tmp, stem + kind), target)
    print(os.path.relpath(target))

for start in [os.path.abspath(d) for d in sys.argv[1:]] or [here]:
    for root, _, files in os.walk(start):
        for name in sorted(files):
            if name.endswith(".xls.csv") or name.endswith(".xlsx.csv"):
                convert(os.path.join(root, name))
