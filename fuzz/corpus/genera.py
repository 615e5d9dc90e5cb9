#!/usr/bin/env python3
"""Writes the saved inputs of the fuzz targets that stand for faults once found (the test suite
replays them): python3 fuzz/corpus/genera.py. Inputs the fuzzer finds later are added beside them."""
import io, os, struct, zipfile, zlib

here = os.path.dirname(os.path.abspath(__file__))
fixtures = os.path.join(here, '..', '..', 'tests', 'platform', 'fixtures')


def put(target, name, data):
    os.makedirs(os.path.join(here, target), exist_ok=True)
    with open(os.path.join(here, target, name), 'wb') as f:
        f.write(data)


def stored_zip(parts):
    """Parts stored, each (name, data, crc xor, declared size or None)."""
    out, central = b'', b''
    for name, data, flip, declared in parts:
        crc = (zlib.crc32(data) ^ flip) & 0xFFFFFFFF
        n = name.encode()
        at = len(out)
        out += struct.pack('<IHHHHHIIIHH', 0x04034b50, 20, 0, 0, 0, 0, crc, len(data), len(data), len(n), 0) + n + data
        central += struct.pack('<IHHHHHHIIIHHHHHII', 0x02014b50, 20, 20, 0, 0, 0, 0, crc, len(data),
                               declared or len(data), len(n), 0, 0, 0, 0, 0, at) + n
    return out + central + struct.pack('<IHHHHIIH', 0x06054b50, 0, 0, len(parts), len(parts), len(central), len(out), 0)


def deflated_zip(parts):
    b = io.BytesIO()
    with zipfile.ZipFile(b, 'w', zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for name, data in parts:
            z.writestr(name, data)
    return b.getvalue()


NS = b'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
WB = (b'<workbook ' + NS + b' xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
      b'<sheets><sheet name="A" sheetId="1" r:id="s"/></sheets></workbook>')
RELS = (b'<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        b'<Relationship Id="s" Type="x/worksheet" Target="s.xml"/>'
        b'<Relationship Id="t" Type="x/sharedStrings" Target="t.xml"/></Relationships>')
SST = b'<sst ' + NS + b'><si><t>x</t></si></sst>'


def package(sheet_data, sst=SST):
    return deflated_zip([('xl/workbook.xml', WB), ('xl/_rels/workbook.xml.rels', RELS),
                         ('xl/s.xml', b'<worksheet ' + NS + b'><sheetData>' + sheet_data + b'</sheetData></worksheet>'),
                         ('xl/t.xml', sst)])


# A damaged part once hung the reader; a tiny package once took gigabytes.
crc_open = stored_zip([('_rels/.rels', b'<a>', 1, None)])
crc_whole = stored_zip([('_rels/.rels', b'<a/>', 1, None)])
wide = package(b''.join(b'<row r="%d"><c r="XFD%d"><v>1</v></c></row>' % (r, r) for r in range(1, 3001)))
bomb_declared = stored_zip([('xl/workbook.xml', WB, 0, None), ('xl/_rels/workbook.xml.rels', RELS, 0, None),
                            ('xl/s.xml', b'<a/>', 0, None), ('xl/t.xml', SST, 0, 300 * 1024 * 1024)])
small = package(b'<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1"><v>12.5</v></c></row>')
for name, data in [('crc_elemento_aperto.xlsx', crc_open), ('crc_elemento_intero.xlsx', crc_whole),
                   ('righe_larghe.xlsx', wide), ('parte_dichiarata_enorme.xlsx', bomb_declared),
                   ('piccolo.xlsx', small)]:
    put('xlsx', name, data)
    put('zip', name, data)
put('zip', 'nomi_fuori.zip', stored_zip([('../fuori.txt', b'x', 0, None), ('/etc/x', b'y', 0, None),
                                        ('a/../../b', b'z', 0, None), ('C:/w', b'w', 0, None)]))

# freexl 1.0.6 falls (SEGV) on this damage of the test workbook; the helper's crash is a damaged file.
with open(os.path.join(fixtures, 'letture.xls'), 'rb') as f:
    xls = bytearray(f.read())
put('xls', 'letture.xls', bytes(xls))
xls[4186:4190] = b'\x00\x00\x01\x00'
put('xls', 'freexl_segv.xls', bytes(xls))

# Pre-processors: first byte chooses the case (see preelaborazione_fuzz.cpp).
deep = b'<odls><odl>' + b'<a>' * 20000
put('preelaborazione', 'xml_profondo', bytes([24]) + deep)
put('preelaborazione', 'xml_testo_annidato', bytes([24]) + b'<odls><odl>' + b'<a>x' * 2000)
put('preelaborazione', 'xml_vuoto', bytes([27]))
put('preelaborazione', 'riga_senza_fine_tesk', bytes([0]) + b'A' * 300000)
put('preelaborazione', 'riga_senza_fine_kuvo', bytes([28]) + b'*GIRO' + b'A' * 300000)
put('preelaborazione', 'xev_tre_file', bytes([29]) + b'S' * 300 + b'\r\n|||' + b'C' * 121 + b'\r\n|||' + b'L' * 70)

# The writer once cut a cell at a NUL, wrote U+FFFE raw (read back from an archived workbook's
# "_xFFFE_") and left a literal "_x0041_" to be read back as "A".
put('griglia_out', 'nul', b'a\x00b')
put('griglia_out', 'archivio_fffe.xlsx',
    package(b'<row r="1"><c r="A1" t="inlineStr"><is><t>a_xFFFE_b</t></is></c>'
            b'<c r="B1" t="s"><v>0</v></c></row>'))
put('griglia_out', 'escape_letterale', b'x_x0041_y')

put('numeri', 'sotto_il_double', b'.' + b'0' * 357 + b'1')
put('numeri', 'oltre_il_double', b'1e999')
put('numeri', 'cifre_lunghe', b'9' * 400)
put('numeri', 'misto', b' -12.50E+3x')

put('codifica', 'ogni_byte', bytes(range(256)))
put('codifica', 'fini_di_riga', b'a\r\nb\nc\rd\r\r\n\n\re')

put('pulizia_righe', 'tab_brumez', bytes([14]) + b'\t'.join([b'x'] * 40))
put('pulizia_righe', 'apici', bytes([9]) + b"D''AMICO L'ORTO \"x\" \xc3\xb0")

# The console's check once let a file be written by the code of an executable comment, by a comment
# the server skips for its version and reads on after its first "*/", after "--" and a blank beyond
# ASCII, and after a number run into the word that follows it (the first byte: the server's version).
put('controllo_query', 'eseguibile', b"\x01select 1 /*!50000 into dumpfile '/tmp/x' */")
put('controllo_query', 'saltato', b"\x01select 1 /*!99999 ' */ into outfile '/tmp/x' -- '")
put('controllo_query', 'trattini', b"\x00select 1 --\xc2\xa0 into outfile '/tmp/x' from t")
put('controllo_query', 'numero', b"\x02select 1e5into outfile '/tmp/x'")
put('controllo_query', 'decimale', b"\x02select .5e3into dumpfile '/tmp/x'")
put('controllo_query', 'maria', b"\x03select 1 /*M!100000 for update */; select 2")

# A source that already calls CLEAN_VAR, a wrap whose index opens isset(, a wrap after a bare "<<<".
put('sorgenti_php', 'gia_protetta.php', b"<?php $a = CLEAN_VAR($_GET['a']) . $_GET['b'];")
put('sorgenti_php', 'isset_nell_indice.php', b"<?php $a = $_GET[isset(] . $_GET['b'];")
put('sorgenti_php', 'tre_minori.php', b"<?php $x = <<<$_GET['a'] . isset(\nCLEAN_VAR($y) . $_GET['b'];")

# A start date of a year below 1000.
put('autoletture_web', 'anno_uno', b'05/03/0001')

# The encryption check: a plain workbook whose WRITEACCESS record became a FILEPASS one (and a filler).
with open(os.path.join(fixtures, 'letture.xls'), 'rb') as f:
    plain = bytearray(f.read())
at = plain.find(bytes.fromhex('0908100000060500'))
while at >= 0:
    kind, length = struct.unpack_from('<HH', plain, at)
    if kind == 0x005C:
        filepass = struct.pack('<HHHHH', 0x2F, 54, 1, 1, 1) + bytes(range(48))
        filler = struct.pack('<HH', 0x5C, length - 58) + b' ' * (length - 58)
        plain[at:at + 4 + length] = filepass + filler
        put('xls_cifratura', 'filepass_in_chiaro.xls', bytes(plain))
        break
    at += 4 + length
