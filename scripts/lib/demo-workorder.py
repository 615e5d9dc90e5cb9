#!/usr/bin/python3
# Writes the SQL of the demonstration work order that is already part way through its reading round,
# for the private installation: the client's file imported a week ago, two loads released to two
# readers, most readings read by their terminals (values, dates, times, positions, a few notes and
# anomalies), some still on the terminals and some released but not yet taken. It also gives the
# branch its readers and the client its note codes. Run on the main database after main.sql,
# site.sql, demo.sql and demo_embedded.sql, once, before the program's first start (the upgrade
# ladder then brings the rows up to date with the schema, as for any database made before it).
#   usage: demo-workorder.py SITE_DATABASE [YYYY-MM-DD]   (the day the round is seen from; today)
import datetime
import os
import random
import sys

sys.dont_write_bytecode = True  # no cache of demo_data beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import demo_data  # noqa: E402

site = sys.argv[1]
today = datetime.date.fromisoformat(sys.argv[2]) if len(sys.argv) > 2 else datetime.date.today()
if not site.replace("_", "").isalnum():
    sys.exit("demo-workorder.py: not a database name: " + site)

WORK_ORDER = 1  # both its id and its number
FILE_ID = 1
FILE_NAME = "DEMO_GIRO_PRECEDENTE.TXT"
READERS = [(1, "ROSSI MARCO", "340 1111111"), (2, "BIANCHI LUCA", "340 2222222"), (3, "VERDI ANNA", "340 3333333")]
# Each load: its id, terminal, and how many of its readings are read (LET), taken (CAR), released (ASS).
LOADS = [(1, 1, {"LET": 104, "CAR": 16, "ASS": 0}), (2, 2, {"LET": 70, "CAR": 30, "ASS": 20})]
READ_DAYS = 4  # the readers read on the last working days before `today`
# The client's note codes: code, description, goes with a reading, with a missed reading, asks a free note.
NOTES = [("10", "CONTATORE INACCESSIBILE", 0, 1, 0), ("11", "UTENTE ASSENTE", 0, 1, 0),
         ("12", "CONTATORE ILLEGGIBILE", 0, 1, 0), ("20", "CONTATORE FERMO", 1, 0, 0),
         ("21", "PERDITA DOPO IL CONTATORE", 1, 0, 1), ("22", "SIGILLO MANOMESSO", 1, 0, 0)]


def q(text):
    return "'" + str(text).replace("\\", "\\\\").replace("'", "''") + "'"


def dmy(d):
    return d.strftime("%d/%m/%Y")


def working_days_before(day, n):
    out = []
    while len(out) < n:
        day -= datetime.timedelta(days=1)
        if day.weekday() < 5:
            out.append(day)
    return list(reversed(out))


rnd = random.Random(11)
route = ["VERONELLA", "COLOGNA VENETA", "SAN BONIFACIO", "LONIGO"]
total = sum(sum(s.values()) for _, _, s in LOADS)
people = demo_data.customers(total, first_code=200000, first_meter=8000000, first_point=20000000000000, seed=9)
# The client's file comes in route order: town by town, street by street, house numbers rising.
people.sort(key=lambda c: (route.index(c["town"][0]), demo_data.STREETS.index(c["street"]), c["number"]))

days = working_days_before(today, READ_DAYS)
imported = days[0] - datetime.timedelta(days=3)
period_end = today + datetime.timedelta(days=14)

out = ["-- The demonstration work order part way through its round (scripts/lib/demo-workorder.py).",
       "SET NAMES utf8mb4;"]
# The readings name their work order by id too, in a column the upgrade ladder adds at its first step
# (at the end of the table, as here: the ladder then finds it and adds it to the copies of the table).
out.append(f"ALTER TABLE `{site}`.`letture` ADD COLUMN IF NOT EXISTS `lavorazione_id` int(10) unsigned DEFAULT 0;")
# A change of the table ends a transaction: the rows come after it, all in one.
out.append("START TRANSACTION;")
out.append("INSERT IGNORE INTO `letturista` (`letturista_id`, `letturista_numero`, `letturista_nome`, "
           "`letturista_telefono`, `letturista_sede_id`) VALUES " +
           ", ".join(f"({n}, {n}, {q(name)}, {q(phone)}, 1)" for n, name, phone in READERS) + ";")
out.append("INSERT IGNORE INTO `segnalazioni` (`id`, `ente_id`, `sede_id`, `ordine`, `codice`, `Descrizione`, `a`, "
           "`flag_lettura`, `Flag_NON_Lettura`, `flag_nota`) VALUES " +
           ", ".join(f"({k + 1}, 1, 1, {k + 1}, {q(c)}, {q(d)}, 1, {r}, {nr}, {n})"
                     for k, (c, d, r, nr, n) in enumerate(NOTES)) + ";")

rows = []
counts = {"NUL": 0, "RIS": 0, "ASS": 0, "CAR": 0, "LET": 0, "SEL": 0, "SPE": 0}
sequence = 0
for load, terminal, states in LOADS:
    plan = ["LET"] * states["LET"] + ["CAR"] * states["CAR"] + ["ASS"] * states["ASS"]
    per_day = -(-states["LET"] // READ_DAYS)
    clock = None
    for k, state in enumerate(plan):
        c = people[sequence]
        sequence += 1
        counts[state] += 1
        r = {"stato": state, "carico": load, "terminale": terminal, "lettura": "", "data_lettura": "",
             "ora_lettura": "", "consumo": "", "flag": "", "segn1": "", "nota": "", "lettura_eseguita": "",
             "tentativi": 0, "numero_satelliti": 0, "lat": c["lat"], "lon": c["lon"]}
        if state == "LET":
            day = days[min(k // per_day, READ_DAYS - 1)]
            if k % per_day == 0:
                clock = datetime.datetime.combine(day, datetime.time(8, rnd.randint(0, 25)))
            clock += datetime.timedelta(minutes=rnd.randint(5, 13), seconds=rnd.randint(0, 59))
            previous = c["previous"]
            value, flag, note, free = previous + rnd.randint(15, 260), "L", "", ""
            if k % 23 == 11:
                value, flag, note = None, "", rnd.choice(["10", "11", "12"])
            elif k % 17 == 5:
                value, flag, note = previous, "N", "20"
            elif k % 29 == 7:
                value, flag, free = previous - rnd.randint(3, 40), "I", "LETTURA INFERIORE ALLA PRECEDENTE, RICONTROLLATA"
            elif k % 31 == 13:
                note, free = "21", "PERDITA VISIBILE SOTTO IL LAVELLO, AVVISATO L'UTENTE"
            elif k % 37 == 20:
                note = "22"
            elif k % 11 == 3:
                free = rnd.choice(["CONTATORE IN CANTINA", "CHIAVE DAL VICINO", "CANE IN CORTILE",
                                   "POZZETTO ALLAGATO", "SUONARE AL CITOFONO 2"])
            # The terminal's own fix, a few metres from where the client places the meter.
            lat = float(c["lat"]) + rnd.uniform(-0.00005, 0.00005)
            lon = float(c["lon"]) + rnd.uniform(-0.00007, 0.00007)
            r.update({"lettura": "" if value is None else str(value), "data_lettura": dmy(day),
                      "ora_lettura": clock.strftime("%H:%M:%S"), "flag": flag, "segn1": note, "nota": free,
                      "consumo": "" if value is None else str(value - previous),
                      "lettura_eseguita": "N" if value is None else "E", "tentativi": 1,
                      "numero_satelliti": rnd.randint(6, 12), "lat": f"{lat:.6f}", "lon": f"{lon:.6f}"})
        town, cap, prov = c["town"][:3]
        rows.append("(" + ", ".join([
            q(demo_data.record(c)), "1", str(WORK_ORDER), str(sequence), q(r["stato"]), str(r["carico"]),
            str(r["terminale"]), str(c["point"]), str(c["code"]), q(c["name"]), q(c["street"]), q(c["number"]),
            q(town), q(cap), q(prov), "'M'", q(c["meter"]), q(c["previous"]), q(r["data_lettura"]),
            q(r["ora_lettura"]), q(r["lettura"]), q(r["consumo"]), q(r["segn1"]), q(r["flag"]), q(r["nota"]),
            str(r["tentativi"]), str(r["numero_satelliti"]), q(r["lat"]), q(r["lon"]), str(FILE_ID), "1",
            q(r["lettura_eseguita"]), q(r["data_lettura"]), q(r["ora_lettura"]), str(WORK_ORDER)]) + ")")

out.append(f"INSERT IGNORE INTO `lavorazione` (`lavorazione_id`, `lavorazione_sede_id`, `lavorazione_progressivo`, "
           f"`lavorazione_nome`, `lavorazione_data`, `lavorazione_data_in`, `lavorazione_data_out`, `ente`, "
           f"`lavorazione_importata`, `NULLE`, `RIS`, `ASS`, `CAR`, `LET`, `SPE`) VALUES ({WORK_ORDER}, 1, "
           f"{WORK_ORDER}, 'GIRO DIMOSTRATIVO IN LETTURA', {q(imported.isoformat() + ' 09:30:00')}, "
           f"{q(days[0].strftime('%Y%m%d'))}, {q(period_end.strftime('%Y%m%d'))}, 1, 1, {counts['NUL']}, "
           f"{counts['RIS']}, {counts['ASS']}, {counts['CAR']}, {counts['LET']}, {counts['SPE']});")
out.append(f"INSERT IGNORE INTO `{site}`.`caricofile` (`caricofile_id`, `caricofile_progressivo`, `caricofile_nome`, "
           f"`caricofile_data`, `caricofile_data_in`, `caricofile_data_out`, `caricofile_ente_id`, "
           f"`caricofile_appalto_id`, `caricofile_numero_letture_stimate`) VALUES ({FILE_ID}, {WORK_ORDER}, "
           f"{q(FILE_NAME)}, {q(dmy(imported))}, {q(dmy(days[0]))}, {q(dmy(period_end))}, 1, 1, {total});")
out.append(f"INSERT IGNORE INTO `{site}`.`caricoterminali` (`caricoterminali_id`, `caricoterminali_descrizione`, "
           f"`caricoterminali_data_in`, `caricoterminali_data_out`, `caricoterminali_lavorazione_id`, "
           f"`caricoterminali_terminale`) VALUES " +
           ", ".join(f"({load}, {q(READERS[terminal - 1][1])}, {q(dmy(days[0]))}, {q(dmy(period_end))}, "
                     f"{WORK_ORDER}, {terminal})" for load, terminal, _ in LOADS) + ";")
out.append(f"INSERT INTO `{site}`.`letture` (`extra`, `appalto_id`, `progressivo`, `sequenza`, `stato`, `carico`, "
           "`terminale`, `pdr`, `codice_utente`, `utente`, `indirizzo`, `civico`, `comune`, `cap`, `provincia`, "
           "`periodicita`, `matricola`, `lettura_precedente_ente`, `data_lettura`, `ora_lettura`, `lettura`, `consumo`, "
           "`segn1`, `flag`, `nota`, `tentativi`, `numero_satelliti`, `latitudine`, `longitudine`, `indice_file`, "
           "`codice_ente`, `lettura_eseguita`, `data_primo_passaggio`, `ora_primo_passaggio`, `lavorazione_id`) "
           "VALUES\n" + ",\n".join(rows) + ";")
out.append("COMMIT;")
sys.stdout.write("\n".join(out) + "\n")
