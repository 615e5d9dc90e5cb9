# The customers of the demonstration client and their records in the layout of its water contract
# (db/demo_embedded.sql): fixed-width records of 161 characters, Windows-1252, the supply point and
# the meter's position last. Shared by demo-delivery.py (the delivery waiting to be imported) and
# demo-workorder.py (the work order already part way through its reading round).
import math
import random

RECORD_LENGTH = 161
STREETS = ["VIA ROMA", "VIA GARIBALDI", "CORSO ITALIA", "VIA DEI MILLE", "PIAZZA DUOMO", "VIA VERDI",
           "VIALE EUROPA", "VIA MAZZINI", "VIA CAVOUR", "VIA DANTE"]
# Town, postcode, province and the town's centre (decimal degrees).
TOWNS = [("VERONELLA", "37040", "VR", 45.3229, 11.3237), ("SAN BONIFACIO", "37047", "VR", 45.3960, 11.2731),
         ("COLOGNA VENETA", "37044", "VR", 45.3095, 11.3835), ("LONIGO", "36045", "VI", 45.3878, 11.3870)]
NAMES = ["ROSSI", "BIANCHI", "VERDI", "ESPOSITO", "FERRARI", "COLOMBO", "RICCI", "MARINO", "GRECO", "BRUNO"]
FIRST = ["MARIO", "ANNA", "LUCA", "GIULIA", "PAOLO", "SARA", "NICOLÒ", "CHIARA"]


def position(town, street, number):
    """Where a house number of a street stands: each street leaves its town's centre in a direction of
    its own, the numbers a few metres apart along it, evens and odds on either side."""
    _, _, _, lat, lon = town
    s = STREETS.index(street)
    angle = math.radians(s * 36 + 7)
    start = 120 + 70 * s  # metres from the centre where the street begins
    along = start + 6 * number
    side = 9 if number % 2 else -9
    north = along * math.sin(angle) + side * math.cos(angle)
    east = along * math.cos(angle) - side * math.sin(angle)
    return lat + north / 111_320, lon + east / (111_320 * math.cos(math.radians(lat)))


def customers(count, first_code=100000, first_meter=7000000, first_point=10000000000000, seed=4):
    """The customers in delivery order: code, name, street, house number, town, meter serial, the
    client's last reading, supply point and position."""
    rnd = random.Random(seed)
    out = []
    for i in range(1, count + 1):
        town = TOWNS[(i * 7) % len(TOWNS)]
        name = rnd.choice(NAMES) + " " + rnd.choice(FIRST)
        street = rnd.choice(STREETS)
        number = rnd.randint(1, 200)
        previous = rnd.randint(0, 9999)
        lat, lon = position(town, street, number)
        out.append({"code": first_code + i, "name": name, "street": street, "number": number, "town": town,
                    "meter": "M" + str(first_meter + i), "previous": previous, "point": first_point + i,
                    "lat": f"{lat:.6f}", "lon": f"{lon:.6f}"})
    return out


def record(c):
    town, cap, prov = c["town"][:3]
    rec = (f"{c['code']:<10}{c['name']:<30}{c['street']:<30}{c['number']:<5}{town:<25}{cap:<5}{prov:<2}"
           f"{c['meter']:<12}{c['previous']:>8}{c['point']:014d}{c['lat']:<10}{c['lon']:<10}")
    assert len(rec) == RECORD_LENGTH, len(rec)
    return rec
