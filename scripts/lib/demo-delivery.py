#!/usr/bin/python3
# Writes a demonstration delivery for the demonstration contract of the private installation:
# fixed-width records of 141 characters (the supply point last), Windows-1252, CRLF.  usage: demo-delivery.py FILE [RECORDS]
import random, sys

path = sys.argv[1]
count = int(sys.argv[2]) if len(sys.argv) > 2 else 3000
rnd = random.Random(4)
streets = ["VIA ROMA", "VIA GARIBALDI", "CORSO ITALIA", "VIA DEI MILLE", "PIAZZA DUOMO", "VIA VERDI",
           "VIALE EUROPA", "VIA MAZZINI", "VIA CAVOUR", "VIA DANTE"]
towns = [("VERONELLA", "37040", "VR"), ("SAN BONIFACIO", "37047", "VR"), ("COLOGNA VENETA", "37044", "VR"),
         ("LONIGO", "36045", "VI")]
names = ["ROSSI", "BIANCHI", "VERDI", "ESPOSITO", "FERRARI", "COLOMBO", "RICCI", "MARINO", "GRECO", "BRUNO"]
first = ["MARIO", "ANNA", "LUCA", "GIULIA", "PAOLO", "SARA", "NICOLÒ", "CHIARA"]
with open(path, "w", encoding="cp1252", newline="") as out:
    for i in range(1, count + 1):
        town, cap, prov = towns[(i * 7) % len(towns)]
        rec = (f"{100000 + i:<10}{rnd.choice(names) + ' ' + rnd.choice(first):<30}{rnd.choice(streets):<30}"
               f"{rnd.randint(1, 200):<5}{town:<25}{cap:<5}{prov:<2}{'M' + str(7000000 + i):<12}"
               f"{rnd.randint(0, 9999):>8}{10000000000000 + i:014d}")
        assert len(rec) == 141, len(rec)
        out.write(rec + "\r\n")
