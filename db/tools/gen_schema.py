#!/usr/bin/env python3
"""Writes the base schema of Zux 4 (db/*.sql) from the table definitions below.

The base schema is the state before the upgrade ladder runs at start-up: the ladder adds its own
columns and tables, so they are not here, except where a table the ladder does not touch must
already hold the readings' full column list (the archive and history copies of `letture`), or
where a ladder step narrows a table to part of it (`trasporto_dati`).

Run it from anywhere: `python3 db/tools/gen_schema.py`. The output depends only on this file.
`--check` compares instead of writing and fails when a file is out of date.

Column lines read `name type [attributes] [=default]`:
- no `=`: the usual default of its kind: '' for text, 0 for numbers, none for dates, blobs and
  AUTO_INCREMENT columns;
- `=none`: no default clause (NULL is then the implicit default);
- `=x`: DEFAULT x, written as given ('LET', NULL, CURRENT_TIMESTAMP, ...).
"""

import argparse
import pathlib
import sys

DB_DIR = pathlib.Path(__file__).resolve().parent.parent

TEXT_TYPES = ("char", "varchar", "tinytext", "text", "mediumtext", "longtext")
NUMBER_TYPES = ("tinyint", "smallint", "mediumint", "int", "bigint", "decimal", "double", "float")


class Column:
    def __init__(self, line):
        head, sep, default = line.partition(" =")
        parts = head.split(None, 1)
        self.name = parts[0]
        self.type = parts[1].strip()
        if sep:
            self.default = None if default.strip() == "none" else default.strip()
        else:
            self.default = self._usual_default()

    def _usual_default(self):
        if "AUTO_INCREMENT" in self.type.upper():
            return None
        base = self.type.split("(")[0].split()[0].lower()
        if base in TEXT_TYPES:
            return "''"
        if base in NUMBER_TYPES:
            return "0"
        return None

    def sql(self):
        text = f"`{self.name}` {self.type}"
        if self.default is not None:
            text += f" DEFAULT {self.default}"
        return text


def columns(block):
    return [Column(line.strip()) for line in block.strip().splitlines() if line.strip()]


class Table:
    def __init__(self, name, cols, keys=()):
        self.name = name
        self.cols = cols
        self.keys = list(keys)

    def sql(self):
        lines = ["  " + c.sql() for c in self.cols] + ["  " + k for k in self.keys]
        body = ",\n".join(lines)
        return f"CREATE TABLE `{self.name}` (\n{body}\n) ENGINE=InnoDB DEFAULT CHARSET=latin1;\n"


class View:
    def __init__(self, name, select):
        self.name = name
        self.select = select

    def sql(self):
        return f"CREATE SQL SECURITY INVOKER VIEW `{self.name}` AS\n  {self.select};\n"


def key(name, *cols, kind="KEY"):
    cols_sql = ", ".join(f"`{c}`" for c in cols)
    return f"{kind} `{name}` ({cols_sql})"


def unique(name, *cols):
    return key(name, *cols, kind="UNIQUE KEY")


def primary(*cols):
    cols_sql = ", ".join(f"`{c}`" for c in cols)
    return f"PRIMARY KEY ({cols_sql})"


# --- the readings ---------------------------------------------------------------------------------

# Base columns of `letture` in their installed order, then the optional columns some installations'
# rules use (kept in every copy so that whole-row copies line up).
LETTURE_BASE = columns("""
    id int(10) unsigned NOT NULL AUTO_INCREMENT
    extra text =NULL
    appalto_id smallint(5) unsigned
    chiave_univoca varchar(255)
    progressivo int(10) unsigned
    sequenza int(10) unsigned
    stato varchar(3) ='NUL'
    carico int(10) unsigned
    terminale smallint(5) unsigned
    pdr bigint(20) unsigned
    zona int(11)
    libro int(11)
    pagina int(11)
    codice_utente bigint(20) unsigned
    utente varchar(100)
    utente_nuovo varchar(100)
    ordine_vie int(11)
    ordine_civici int(11)
    ordine_utenti int(11)
    toponomastica varchar(50)
    indirizzo varchar(100)
    indirizzo_nuovo varchar(100)
    civico varchar(20)
    civico_nuovo varchar(20)
    barrato varchar(20)
    barrato_nuovo varchar(20)
    scala varchar(20)
    piano varchar(20)
    interno varchar(20)
    localita varchar(100)
    localita_nuova varchar(100)
    comune varchar(100)
    comune_nuovo varchar(100)
    cap varchar(10)
    provincia varchar(50)
    progmis tinyint(3) unsigned
    periodicita varchar(1)
    fornitura varchar(1)
    misuratore varchar(50)
    matricola varchar(30)
    matricola_nuova varchar(30)
    cifre varchar(5)
    cifre_nuove varchar(5)
    cifre_correttore varchar(5)
    cifre_correttore_nuove varchar(5)
    anno smallint(4) unsigned
    anno_nuovo varchar(4)
    acc varchar(1)
    acc_nuova varchar(1)
    locazione smallint(5) unsigned
    locazione_nuova smallint(5) unsigned
    classe smallint(5) unsigned
    classe_nuova smallint(5) unsigned
    categoria_merceologica smallint(5) unsigned
    categoria_merceologica_nuova smallint(5) unsigned
    fabbricante smallint(5) unsigned
    fabbricante_nuovo smallint(5) unsigned
    modello smallint(5) unsigned
    modello_nuovo smallint(5) unsigned
    marca smallint(5) unsigned
    marca_nuova smallint(5) unsigned
    matricola_correttore varchar(30)
    matricola_correttore_nuova varchar(30)
    tipo_quadrante varchar(20)
    tipo_quadrante_nuovo varchar(20)
    portata varchar(20)
    portata_nuova varchar(20)
    note varchar(255)
    note_nuove varchar(255)
    ubicazione varchar(100)
    ubicazione_nuova varchar(100)
    stato_contatore varchar(1)
    lettura_precedente_ente varchar(14)
    data_lettura_precedente_ente varchar(10)
    lettura_precedente_ditta varchar(14)
    data_lettura_precedente_ditta varchar(10)
    lettura_precedente_correttore varchar(14)
    consumo_annuo varchar(20)
    consumo_gg varchar(20)
    letmin varchar(14)
    letmax varchar(14)
    data_primo_passaggio varchar(10)
    ora_primo_passaggio varchar(8)
    data_lettura varchar(10)
    ora_lettura varchar(8)
    lettura varchar(14)
    lettura_correttore varchar(14)
    lettura_corretta varchar(14)
    consumo varchar(14)
    segn1 varchar(5)
    segn1_causa varchar(50)
    segn2 varchar(5)
    segn2_causa varchar(50)
    segn3 varchar(5)
    segn3_causa varchar(50)
    flag varchar(1)
    nota varchar(255)
    tentativi tinyint(3) unsigned
    flag_foto_1 tinyint(1) unsigned
    flag_foto_2 tinyint(1) unsigned
    flag_foto_3 tinyint(1) unsigned
    oltre_al_max int(11)
    delta_tempo int(11)
    editata_da_programma tinyint(1) unsigned
    numero_satelliti smallint(5)
    latitudine varchar(15)
    longitudine varchar(15)
    indice_file int(10) unsigned
    codice_ente smallint(5) unsigned
    numero_invio int(10) unsigned
    autolettura tinyint(1) unsigned
    lettura_eseguita varchar(1)
    flag_controllata varchar(1)
    data_reale_lettura varchar(10)
    censimenti varchar(100)
    data_secondo_passaggio varchar(10)
    ora_secondo_passaggio varchar(8)
    pdp varchar(30)
    matricola_radio varchar(30)
    chiave_decriptazione varchar(64)
    data_ora_appuntamento varchar(19)
    perc_min smallint(5) unsigned
    perc_max smallint(5) unsigned
    telelettura tinyint(1) unsigned
    intervento varchar(50)
    ca varchar(20)
    cpc varchar(20)
""")

# The columns the upgrade ladder appends to `letture` (and to the copies it keeps in step), in its
# order and with its definitions. Copies the ladder does not touch get them from the start.
LETTURE_LADDER = columns("""
    lavorazione_id int(10) unsigned =0
    numero_invio_autoletture tinyint(2) =0
    lettura_nuova varchar(14) =''
    profilo_di_prelievo varchar(10) =''
    base_di_computo varchar(8) =''
    ANNOMESE_STIPENDIO varchar(4) ='----'
    materiale smallint(6) =0
    materiale_nuovo smallint(6) =0
    data_inizio varchar(10) =''
    data_fine varchar(10) =''
    lettura_accantonata varchar(14) =''
    data_lettura_accantonata varchar(10) =''
    ora_lettura_accantonata varchar(8) =''
    flag_contatore_padre tinyint(1) =0
    flag_contatore_figlio tinyint(1) =0
    matricola_contatore_padre varchar(20) =none
    presenza_sigillo tinyint(1) =0
    controllata_da varchar(50) =none
    progressivo_istruzione int(10) unsigned =0
    modalita_preavviso tinyint(1) unsigned =0
    contatto_preavviso varchar(50) =none
    fascia_oraria varchar(10) =none
    esito_contatto varchar(50) =none
    altitudine varchar(15) =''
    accuratezza_gps varchar(15) =''
    flag_foto_4 tinyint(1) unsigned =0
    flag_foto_5 tinyint(1) unsigned =0
    flag_fuori_giro tinyint(1) unsigned =0
    retry_lettura_anomala tinyint(2) unsigned =0
    ora_inizio varchar(8) =none
    flag_foto_6 tinyint(1) unsigned =0
    alert text =none
    data_limite_avviso date =NULL
    codice_sblocco varchar(30) =NULL
    coordinate_manuali tinyint(1) unsigned NOT NULL =0
""")

LETTURE_FULL = LETTURE_BASE + LETTURE_LADDER

# A plain column in the one dump-loaded copy that carries it; it follows `matricola` there.
MATRICOLA_INVERTITA = Column("matricola_invertita varchar(30)")


def with_after(cols, after, extra):
    out = []
    for c in cols:
        out.append(c)
        if c.name == after:
            out.append(extra)
    return out


READINGS_KEYS = [
    primary("id"),
    key("progressivo_sequenza", "progressivo", "sequenza"),
    # The main window reads these instead of the rows: the counts by load, state, file and reading
    # day, the states in sequence order (counts and pages of the readings grid), and every column the
    # grouped views group by or filter on.
    key("progressivo_carico", "progressivo", "carico", "stato", "indice_file", "data_lettura"),
    key("progressivo_stato_sequenza", "progressivo", "stato", "sequenza"),
    key("progressivo_stato_indirizzo", "progressivo", "stato", "carico", "terminale", "indirizzo", "civico",
        "localita", "comune", "cap", "provincia", "ordine_vie", "zona", "libro", "comune_nuovo", "acc",
        "indice_file"),
    key("progressivo_file_stato", "progressivo", "indice_file", "stato", "sequenza"),
    key("progressivo_pdr", "progressivo", "pdr"),
    key("progressivo_matricola", "progressivo", "matricola"),
    key("progressivo_codice_utente", "progressivo", "codice_utente"),
    key("ente_pdr_stato", "codice_ente", "pdr", "stato"),
    # The reading editor's quick history looks a meter up by its record key or pdp as well.
    key("ente_chiave_stato", "codice_ente", "chiave_univoca", "stato"),
    key("ente_pdp_stato", "codice_ente", "pdp", "stato"),
    key("terminale_stato", "terminale", "stato"),
    key("indice_file", "indice_file"),
    key("carico", "carico"),
    key("stato", "stato"),
]

# Indexes on ladder columns: the copies that hold those columns from the start get them at once,
# `letture` and the copies kept in step get them once the ladder has run (after_ladder.sql).
LADDER_INDEXES = [
    ("lavorazione_sequenza", "lavorazione_id", "sequenza"),
    ("lavorazione_stato_carico", "lavorazione_id", "stato", "carico", "terminale"),
]
READINGS_LADDER_KEYS = [key(*k) for k in LADDER_INDEXES]

HISTORY_KEYS = [
    primary("id"),
    key("progressivo_sequenza", "progressivo", "sequenza"),
    key("pdr", "pdr"),
    key("matricola", "matricola"),
    key("codice_utente", "codice_utente"),
]


def readings(name, keys, cols=LETTURE_BASE):
    return Table(name, cols, keys)


# --- main database (target 0) ---------------------------------------------------------------------

APPALTO = columns("""
    appalto_id smallint(5) unsigned NOT NULL
    appalto_ente_id smallint(5) unsigned
    appalto_fornitura varchar(1)
    appalto_tipo varchar(1)
    appalto_pattern varchar(100)
    appalto_pattern_out varchar(100)
    appalto_lunghezza_record int(11)
    appalto_lunghezza_record_out int(11)
    max_invio_record_per_file int(11)
    appalto_righe_di_intestazione smallint(6) NOT NULL
    appalto_righe_di_intestazione_out smallint(6) NOT NULL
    file_tipo smallint(6)
    file_tipo_out smallint(6)
    numero_segnalazioni smallint(6)
    appalto_recupera_civico smallint(6)
    appalto_separatore varchar(5)
    appalto_separatore_out varchar(5)
    appalto_recupera_letpre tinyint(1)
    appalto_recupera_acc tinyint(1)
    appalto_recupera_locazione tinyint(1)
    appalto_recupera_matricola tinyint(1)
    appalto_recupera_cifre tinyint(1)
    appalto_recupera_note_contatore tinyint(1)
    appalto_recupera_ubicazione_contatore tinyint(1)
    appalto_esiste_tracciato tinyint(1)
    flag_decimali tinyint(1)
    flag_segn_su_lettura tinyint(1)
    flag_segn_su_non_lettura tinyint(1)
    flag_correttore tinyint(1)
    flag_corretto tinyint(1)
    flag_avvisa_consumo_anomalo tinyint(1)
    flag_mat_let_su_consumo_anomalo tinyint(1)
    flag_salta_inaccessibili_non_letti tinyint(1)
    obbligo_foto_su_I tinyint(1)
    obbligo_foto_su_N tinyint(1)
    obbligo_foto_su_B tinyint(1)
    obbligo_foto_su_L tinyint(1)
    obbligo_foto_su_A tinyint(1)
    obbligo_foto_su_C tinyint(1)
    obbligo_foto_su_R tinyint(1)
    obbligo_foto_su_AccNoLett tinyint(1)
    obbligo_foto_su_Non_Trovati tinyint(1)
    obbligo_foto_su_Sostituiti tinyint(1)
    obbligo_due_foto tinyint(1)
    obbligo_lettura_con_zeri tinyint(1)
    obbligo_sovraimpressione_foto tinyint(1)
    esito_cartolina_default_su_non_letture tinyint(1)
    mostra_letpre tinyint(1)
    pubblica_file_out_su_ftp tinyint(1)
    flag_gestione_pdp tinyint(1)
""")

CODIFICA = columns("""
    id int(10) unsigned NOT NULL AUTO_INCREMENT
    appalto_id smallint(5) unsigned
    ente varchar(10)
    zux varchar(10)
    descrizione varchar(100)
""")

MAIN_TABLES = [
    Table("appalto", APPALTO, [primary("appalto_id"), key("appalto_ente_id", "appalto_ente_id")]),
    Table("calendario", columns("db_date date NOT NULL"), [primary("db_date")]),
    Table("chiave_univoca", columns("""
        chiave_univoca_id int(10) unsigned NOT NULL AUTO_INCREMENT
        chiave_univoca_appalto_id smallint(5) unsigned NOT NULL
        chiave_univoca_chiave varchar(255)
    """), [primary("chiave_univoca_id"), unique("appalto", "chiave_univoca_appalto_id")]),
    Table("codifica_accessibilita", CODIFICA, [primary("id"), key("appalto_id", "appalto_id")]),
    Table("codifica_fornitura", CODIFICA, [primary("id"), key("appalto_id", "appalto_id")]),
    Table("compensi", columns("""
        id int(10) unsigned NOT NULL AUTO_INCREMENT
        term smallint(5) unsigned
        tipologia_compenso int(10) unsigned
        compenso decimal(10,2)
    """), [primary("id"), key("term", "term")]),
    Table("computer", columns("""
        computer_id smallint(5) unsigned NOT NULL
        computer_sede_id smallint(5) unsigned
        computer_descrizione varchar(100)
        computer_versione_software smallint(6) NOT NULL
        COMPUTER_ATTIVO tinyint(1) =1
    """), [primary("computer_id"), key("sede", "computer_sede_id")]),
    Table("configurazioni", columns("id int(10) unsigned NOT NULL AUTO_INCREMENT"), [primary("id")]),
    Table("custom_schema", columns("""
        id int(10) unsigned NOT NULL AUTO_INCREMENT
        sede_id smallint(5) unsigned
        operatore_id smallint(5) unsigned
        nome varchar(50)
        lista_campi text
        lista_larghezze text
        ordine tinyint(3) unsigned
    """), [primary("id"), key("sede_operatore_ordine", "sede_id", "operatore_id", "ordine")]),
    Table("dispositivo", columns("""
        dispositivo_id smallint(5) unsigned NOT NULL
        letturista_numero smallint(5) unsigned
        sede_id smallint(5) unsigned
        attivo tinyint(1)
    """), [primary("dispositivo_id")]),
    Table("ente", columns("""
        ente_id smallint(5) unsigned NOT NULL
        ente_nome varchar(50)
    """), [primary("ente_id")]),
    Table("flussi_file", columns("""
        nome_flusso varchar(255)
        sede_id smallint(5) unsigned
        flag_pronto_per_importazione_da_cartella_in tinyint(1)
        flag_importato_da_cartella_in tinyint(1)
        flag_esportato_cartella_out tinyint(1)
        flag_trasferimento_cartella_out tinyint(1)
        data_rilevamento varchar(10)
        ora_rilevamento varchar(8)
        data_trasferimento_cartella_in varchar(10)
        ora_trasferimento_cartella_in varchar(8)
    """), [key("flusso_sede", "nome_flusso", "sede_id")]),
    Table("fornitura", columns("""
        fornitura_id varchar(1) NOT NULL
        fornitura_tipo varchar(1) NOT NULL
        fornitura_descrizione varchar(50)
    """), [primary("fornitura_id", "fornitura_tipo")]),
    Table("lavorazione", columns("""
        lavorazione_id int(10) unsigned NOT NULL AUTO_INCREMENT
        lavorazione_sede_id smallint(5) unsigned NOT NULL
        lavorazione_progressivo int(10) unsigned NOT NULL
        lavorazione_nome varchar(100)
        lavorazione_data datetime =CURRENT_TIMESTAMP
        lavorazione_fatturata tinyint(1)
        lavorazione_archiviata tinyint(1)
        lavorazione_data_in varchar(8) ='0'
        lavorazione_data_out varchar(8) ='0'
        ente smallint(5) unsigned
        lavorazione_importata tinyint(1)
        ultimo_ordinamento_in_griglia varchar(255)
        NULLE int(11)
        RIS int(11)
        ASS int(11)
        CAR int(11)
        LET int(11)
        SPE int(11)
    """), [primary("lavorazione_id"), unique("sede_progressivo", "lavorazione_sede_id", "lavorazione_progressivo")]),
    readings("letture_appoggio", [primary("id")]),
    Table("letturista", columns("""
        letturista_id int(10) unsigned NOT NULL AUTO_INCREMENT
        letturista_numero smallint(5) unsigned
        letturista_nome varchar(100)
        letturista_telefono varchar(30)
        letturista_sede_id smallint(5) unsigned
        letturista_fine_lavorazione tinyint(1)
        pin_sblocco varchar(20)
    """), [primary("letturista_id"), key("sede_numero", "letturista_sede_id", "letturista_numero")]),
    # The profile columns are named after each installation's profiles and are added there.
    Table("profili_prelievo", columns("data varchar(10) NOT NULL"), [primary("data")]),
    Table("regedit", columns("""
        id_utilizzatore smallint(5) unsigned NOT NULL
        sezione varchar(50) NOT NULL
        chiave varchar(100) NOT NULL
        valore text
    """), [unique("utente_sezione_chiave", "id_utilizzatore", "sezione", "chiave")]),
    Table("sede", columns("""
        sede_id smallint(5) unsigned NOT NULL
        sede_nome varchar(50)
        sede_alias varchar(50)
        sede_attiva tinyint(1) =1
        sede_db varchar(64)
        sede_DSN varchar(64)
    """), [primary("sede_id")]),
    Table("sede_comune", columns("""
        comune varchar(100)
        sede varchar(50)
        comune_unico varchar(100)
    """), [key("comune", "comune")]),
    Table("segnalazioni", columns("""
        id int(10) unsigned NOT NULL AUTO_INCREMENT
        ente_id smallint(5) unsigned
        sede_id smallint(5) unsigned
        ordine smallint(5) unsigned
        codice varchar(5)
        Descrizione varchar(100)
        g tinyint(1)
        e tinyint(1)
        a tinyint(1)
        T tinyint(1)
        flag_lettura tinyint(1)
        Flag_NON_Lettura tinyint(1)
        flag_foto tinyint(1)
        flag_matricola tinyint(1)
        flag_cifre tinyint(1)
        flag_nota tinyint(1)
        flag_indirizzo tinyint(1)
        flag_civico tinyint(1)
        flag_causa tinyint(1)
        flag_ubicazione tinyint(1)
        flag_cartolina tinyint(1)
        flag_no_autolettura tinyint(1)
        flag_A tinyint(1)
        flag_N tinyint(1)
        flag_P tinyint(1)
        flag_AccNoLet tinyint(1)
    """), [primary("id"), key("ente_sede_ordine", "ente_id", "sede_id", "ordine"),
           key("ente_sede_codice", "ente_id", "sede_id", "codice")]),
    Table("settaggiscansioni", columns("""
        setId int(10) unsigned NOT NULL AUTO_INCREMENT
        setNome varchar(100)
        setRicX1 int(11)
        setRicY1 int(11)
        setRicX2 int(11)
        setRicY2 int(11)
        setBarX1 int(11)
        setBarY1 int(11)
        setBarX2 int(11)
        setBarY2 int(11)
        setLuminosita smallint(6)
        setContrasto smallint(6)
        setSharpen smallint(6)
        setZoom smallint(6)
        setSimbologia varchar(20)
    """), [primary("setId")]),
    Table("system", columns("""
        versione_db_web varchar(20)
        ambiente varchar(50)
    """)),
    Table("tipologia_compensi", columns("""
        id int(10) unsigned NOT NULL AUTO_INCREMENT
        tipologia varchar(50)
    """), [primary("id")]),
    Table("tracciato", columns("""
        tracciato_appalto_id smallint(5) unsigned NOT NULL
        tracciato_id int(10) unsigned NOT NULL AUTO_INCREMENT
        tracciato_campo varchar(64)
        tracciato_alias varchar(64)
        tracciato_colonna smallint(6)
        tracciato_lunghezza smallint(6)
        tracciato_tipo varchar(64)
        tracciato_null varchar(3)
        tracciato_ordine smallint(5) unsigned NOT NULL
        tracciato_inout varchar(6)
        tracciato_len_out smallint(6)
        tracciato_riempimento varchar(20)
        tracciato_default varchar(100)
    """), [primary("tracciato_id"), unique("appalto_ordine", "tracciato_appalto_id", "tracciato_ordine")]),
    Table("utilizzatori", columns("""
        id smallint(5) unsigned NOT NULL AUTO_INCREMENT
        nome varchar(50)
        password varchar(32)
        amministratore tinyint(1)
        importa tinyint(1)
        carichi tinyint(1)
        edita tinyint(1)
        esporta tinyint(1)
        Letturisti tinyint(1)
        fatturazioni tinyint(1)
        controlli tinyint(1)
        Enti varchar(255)
    """), [primary("id"), key("nome", "nome")]),
    Table("utilizzatori_logs", columns("""
        id int(10) unsigned NOT NULL AUTO_INCREMENT
        id_utilizzatore smallint(5) unsigned
        data datetime =CURRENT_TIMESTAMP
        lavorazione_progressivo varchar(10)
        azione varchar(100)
        log text
    """), [primary("id"), key("lavorazione_progressivo", "lavorazione_progressivo")]),
]

# --- branch database (target 1) -------------------------------------------------------------------

NORMALIZZATE = columns("""
    id int(10) unsigned NOT NULL AUTO_INCREMENT
    provincia varchar(50)
    comune varchar(100)
    localita varchar(100)
    cap varchar(10)
    indirizzo varchar(100)
    normalizzato tinyint(1)
    padre int(10) unsigned
    indirizzo_padre varchar(100)
""")

ESITO_AVVISI = """
    id_avviso int(10) unsigned
    lavorazione_id int(10) unsigned
    {third}
    data_ora_effettiva varchar(50)
    stato varchar(50)
    dettaglio_preavviso varchar(300)
    response_id varchar(50)
"""

# The columns of the ladder's notice-outcome table, with its types.
ESITO_PREAVVISI = columns("""
    id int(10) unsigned NOT NULL AUTO_INCREMENT
    lavorazione_id int(10) unsigned NOT NULL =none
    sequenza int(10) unsigned NOT NULL =none
    ente_id smallint(5) unsigned NOT NULL =none
    ente varchar(30) NOT NULL =none
    tipo varchar(5) NOT NULL =none
    response_id varchar(50) NOT NULL =none
    data_richiesta varchar(10) NOT NULL =none
    ora_richiesta varchar(10) NOT NULL =none
    data_ora_effettiva varchar(50) NOT NULL =none
    stato varchar(50) NOT NULL =none
    prezzo varchar(10) NOT NULL =none
    dettaglio_preavviso varchar(300) NOT NULL =none
""")

FOTO = columns("""
    id int(10) unsigned NOT NULL AUTO_INCREMENT
    lavorazione_id int(10) unsigned
    sequenza int(10) unsigned
    Foto mediumblob
    terminale smallint(3)
    id_foto tinyint(1) =1
    data_pubblicazione int(8)
    ora_pubblicazione mediumint(6)
    progressivo smallint(5) unsigned
    scaricata smallint(1)
    data_lettura varchar(10) =NULL
""")

PUNTI_EROGAZIONE = columns("""
    punto_presa_id varchar(30)
    punto_erogazione_id varchar(30) NOT NULL
    codice_utente varchar(20)
    campo_collegato varchar(30)
    matricola varchar(30)
    data_ora datetime
    data_ora_esportazione datetime =NULL
    progressivo int(10) unsigned
    sequenza int(10) unsigned
    colonna varchar(20)
    riga varchar(20)
    tipo varchar(20)
    posizione varchar(50)
    riapposizione tinyint(1)
    note varchar(255)
""")

PUNTI_PRESA = columns("""
    punto_presa_id varchar(30) NOT NULL
    ente_id smallint(5) unsigned
    fornitura varchar(1)
    progressivo int(10) unsigned
    sequenza int(10) unsigned
    data_ora datetime
    data_ora_cancellazione datetime =NULL
    catalogo_id int(10) unsigned
    dielettrico varchar(20)
    dispositivo varchar(30)
    latitudine varchar(15)
    longitudine varchar(15)
    gps_latitudine varchar(15)
    gps_longitudine varchar(15)
    gps_altitudine varchar(15)
    gps_accuratezza varchar(15)
    note varchar(255)
    riapposizione tinyint(1)
""")


def pick(cols, names, nullable=()):
    """Some of `cols` in the order of `names`; the columns in `nullable` lose NOT NULL."""
    by_name = {c.name: c for c in cols}
    out = []
    for n in names.split():
        c = by_name[n]
        if n in nullable:
            c = Column(f"{c.name} {c.type.replace(' NOT NULL', '')}")
        out.append(c)
    return out


# What the carry-over table keeps of a shipped reading (src/shared/Trasporto_Dati_Colonne.cpp lists
# the same columns): its keys and what later work orders read back, and the reading's id in
# `letture`, where a reader that needs the whole row finds the rest.
TRASPORTO_DATI = [LETTURE_FULL[0]] + pick(LETTURE_FULL, """
    progressivo sequenza stato pdr zona codice_utente utente ordine_vie ordine_civici ordine_utenti indirizzo
    indirizzo_nuovo civico civico_nuovo barrato barrato_nuovo comune fornitura matricola matricola_nuova cifre_nuove
    acc acc_nuova locazione locazione_nuova matricola_correttore note note_nuove ubicazione ubicazione_nuova
    data_lettura ora_lettura lettura nota numero_satelliti latitudine longitudine codice_ente pdp ca cpc materiale
    materiale_nuovo
""") + columns("id_lettura int(10) unsigned =NULL")


CONSUMI_PERIODI = "\n".join(
    f"{n}_data_pre varchar(10) =NULL\n{n}_data_att varchar(10) =NULL\n"
    f"{n}_let_pre varchar(14) =NULL\n{n}_let_att varchar(14) =NULL\n{n}_ProDie varchar(10) =NULL"
    for n in range(1, 5))

SITE_TABLES = [
    Table("anagrafica_contatori", columns("""
        id int(10) unsigned NOT NULL AUTO_INCREMENT
        marca varchar(50)
        modello varchar(50)
        DN varchar(10)
        Q3 varchar(10)
        R varchar(10)
        matricola varchar(30)
        matricola_radio varchar(30)
        chiave varchar(64)
        ddt varchar(30)
        data_ddt varchar(10)
    """), [primary("id"), key("matricola", "matricola")]),
    Table("anagrafiche_normalizzate", NORMALIZZATE, [primary("id"), key("padre", "padre")]),
    # The reset copies rows back and forth with their ids: no unique key here.
    Table("anagrafiche_normalizzate_archivio", NORMALIZZATE, [key("id", "id"), key("padre", "padre")]),
    # Several copies of one reading may be kept (one per revisit), so `id` is not unique here.
    readings("archivio_ripassi", [key("id", "id"), key("progressivo_sequenza", "progressivo", "sequenza")]),
    Table("attivita", columns("""
        entita_tipo varchar(20)
        entita_id varchar(50)
        activity_number tinyint(4) =NULL
        act_type varchar(5)
        act_name varchar(100)
        act_description text
        act_value text
    """), [key("entita", "entita_tipo", "entita_id")]),
    Table("autoletture", columns("""
        id int(10) unsigned NOT NULL AUTO_INCREMENT
        data_aggiornamento varchar(19)
        codice_utente varchar(20)
        progressivo_contatore varchar(5)
        matricola varchar(30)
        data_ora varchar(19)
        lettura_precedente varchar(14)
        Autolettura varchar(14)
        origine varchar(20)
        autolettura_id varchar(20)
        stato varchar(3) ='LET'
    """), [primary("id"), key("data_ora", "data_ora")]),
    Table("avvisi_consumi_anomali", columns("""
        id int(10) unsigned NOT NULL AUTO_INCREMENT
        nome_ditta varchar(50)
        nome_sede varchar(50) NOT NULL
        nome_file varchar(255)
        lavorazione_id int(10) unsigned NOT NULL
        sequenza int(10) unsigned NOT NULL
        pdr varchar(30)
        codice_utente varchar(20)
        matricola varchar(30)
        utente varchar(100)
        indirizzo varchar(100)
        civico varchar(20)
        barrato varchar(20)
        localita varchar(100)
        comune varchar(100)
        segn1 varchar(5)
        lettura varchar(14)
        data_lettura varchar(10)
        lettura_precedente_ente varchar(14)
        data_lettura_precedente_ente varchar(10)
        modalita_preavviso tinyint(1) unsigned
        contatto_preavviso varchar(50)
        consumo varchar(14)
        base_di_computo varchar(8)
        stato varchar(20) ='DA AVVISARE'
        data_importazione varchar(10)
        codice_ente smallint(5) unsigned
        flag_contrassegno varchar(1)
        esito_contatto varchar(50)
    """), [primary("id"), unique("lavorazione_sequenza_sede", "lavorazione_id", "sequenza", "nome_sede")]),
    Table("caricofile", columns("""
        caricofile_id int(10) unsigned NOT NULL AUTO_INCREMENT
        caricofile_progressivo int(10) unsigned
        caricofile_nome varchar(255)
        caricofile_data varchar(10)
        caricofile_data_in varchar(10)
        caricofile_data_out varchar(10)
        caricofile_ente_id smallint(5) unsigned
        caricofile_appalto_id smallint(5) unsigned
        caricofile_numero_letture_stimate int(10) unsigned
        caricofile_righe_intestazione text
        caricofile_numero_invio int(10) unsigned
    """), [primary("caricofile_id"), key("progressivo", "caricofile_progressivo")]),
    Table("caricoterminali", columns("""
        caricoterminali_id int(10) unsigned NOT NULL AUTO_INCREMENT
        caricoterminali_descrizione varchar(100)
        caricoterminali_data_in varchar(10)
        caricoterminali_data_out varchar(10)
        caricoterminali_lavorazione_id int(10) unsigned
        caricoterminali_terminale smallint(5) unsigned
    """), [primary("caricoterminali_id"),
           key("progressivo_terminale", "caricoterminali_lavorazione_id", "caricoterminali_terminale")]),
    Table("cataloghi", columns("""
        id int(10) unsigned NOT NULL AUTO_INCREMENT
        codice varchar(20) NOT NULL
        Descrizione varchar(100)
        ente_id smallint(5) unsigned NOT NULL
        Nome_Campo varchar(50) NOT NULL
    """), [primary("id"), key("ente_campo_codice", "ente_id", "Nome_Campo", "codice")]),
    Table("censimento_indirizzi_trobiga", columns("""
        sede_tecnica varchar(30)
        annomese int(6) unsigned
        matricola_contatore varchar(30)
        tipo varchar(20)
        ACC varchar(1)
        nome_lista varchar(100)
        codice_fiscale varchar(16)
        data_ultima varchar(10)
        indirizzo_sap varchar(150)
        telefono varchar(30)
        via_cliente varchar(100)
        indirizzo_fatturazione varchar(150)
        indirizzo_file varchar(150)
        localita varchar(100)
        provincia varchar(50)
        frazione varchar(100)
        contrada varchar(100)
        nome_via varchar(100)
        cap varchar(10)
        civico varchar(20)
        isolato varchar(20)
        scala varchar(20)
        piano varchar(20)
        interno varchar(20)
    """), [key("matricola_contatore", "matricola_contatore")]),
    Table("censimento_prese", columns("""
        id int(10) unsigned NOT NULL AUTO_INCREMENT
        progressivo int(10) unsigned
        sequenza int(10) unsigned
        codice_presa varchar(30)
        codice_presa_nuovo varchar(30)
        stacco varchar(30)
        stacco_nuovo varchar(30)
        ACC varchar(1)
        acc_nuova varchar(1)
        locazione smallint(5) unsigned
        locazione_nuova smallint(5) unsigned
        UBICAZIONE varchar(100)
        ubicazione_nuova varchar(100)
        matricola varchar(30)
        matricola_nuova varchar(30)
        marca smallint(5) unsigned
        marca_nuova smallint(5) unsigned
        lettura varchar(14)
        data_lettura varchar(10)
        ora_lettura varchar(8)
        predisposizione tinyint(1)
        apposizione_qrcode tinyint(1)
        mancanza_targhetta tinyint(1)
        flag_stacco_nuovo tinyint(1)
    """), [primary("id"), key("progressivo_sequenza", "progressivo", "sequenza")]),
    Table("codifica_indirizzi_zona", columns("""
        indirizzo varchar(100)
        zona int(11)
    """), [key("indirizzo", "indirizzo")]),
    Table("consumi_medi_gg", columns(f"""
        pdr bigint(20) unsigned NOT NULL
        matricola varchar(30)
        fornitura varchar(1) NOT NULL
        {CONSUMI_PERIODI}
        ProDie_Attuale decimal(20,10)
    """), [unique("pdr_fornitura", "pdr", "fornitura")]),
    Table("consumi_slom", columns("""
        pdr bigint(20) unsigned
        consumo_annuo varchar(20)
    """), [key("pdr", "pdr")]),
    Table("contatti_jux", columns("""
        pdr bigint(20) unsigned
        ana_email varchar(100)
        ana_email2 varchar(100)
        ana_numtel varchar(30)
        ana_numtel2 varchar(30)
        ana_numtel3 varchar(30)
    """), [key("pdr", "pdr")]),
    Table("contatti_telefonici", columns("""
        pdr bigint(20) unsigned
        telefono varchar(30)
    """), [key("pdr", "pdr")]),
    Table("conversione_ordinamento", columns("""
        ordine_utenti int(11)
        lavorazione_id int(10) unsigned
        sequenza int(10) unsigned
    """)),
    Table("dati_pultena", columns("""
        pdr bigint(20) unsigned
        latitudine varchar(15)
        longitudine varchar(15)
        acc varchar(1)
        ubicazione varchar(100)
    """), [key("pdr", "pdr")]),
    Table("esito_avvisi_consumi_anomali", columns(ESITO_AVVISI.format(third="sequenza int(10) unsigned")),
          [key("avviso_lavorazione", "id_avviso", "lavorazione_id")]),
    Table("esito_avvisi_consumi_anomali_sombrel", columns(ESITO_AVVISI.format(third="tipo varchar(5)")),
          [key("avviso_lavorazione", "id_avviso", "lavorazione_id")]),
    Table("esito_preavvisi_sostituzioni", ESITO_PREAVVISI,
          [primary("id"), unique("lavorazione_sequenza", "lavorazione_id", "sequenza"),
           key("stato", "ente_id", "stato")]),
    Table("fascette", columns("""
        raccoglitore varchar(30)
        terminale smallint(5) unsigned
    """), [key("raccoglitore", "raccoglitore")]),
    Table("foto", FOTO, [primary("id"), key("lavorazione_sequenza_foto", "lavorazione_id", "sequenza", "id_foto")]),
    Table("foto_mancanti", columns("""
        lettura_id int(10) unsigned
        lavorazione_id int(10) unsigned
        progressivo int(10) unsigned
        sequenza int(10) unsigned
        pdr bigint(20) unsigned
        matricola varchar(30)
        terminale smallint(5) unsigned
        data_lettura varchar(10)
        segn1 varchar(5)
        tipo_terminale varchar(1)
        id_foto tinyint(1)
    """), [key("lettura_id", "lettura_id"), key("lavorazione_sequenza", "lavorazione_id", "sequenza")]),
    # Rows set aside keep their ids and may come back: no unique key.
    Table("foto_mem", FOTO,
          [key("id", "id"), key("lavorazione_sequenza_foto", "lavorazione_id", "sequenza", "id_foto")]),
    readings("importazione_letture", [primary("id"), key("progressivo_sequenza", "progressivo", "sequenza")]),
    Table("indirizzi_normalizzati", NORMALIZZATE,
          [primary("id"), key("chiave", "provincia", "comune", "localita", "cap", "indirizzo"), key("padre", "padre")]),
    readings("letture", READINGS_KEYS),
    readings("letture_archivio", READINGS_KEYS + READINGS_LADDER_KEYS, LETTURE_FULL),
    readings("letture_bolvin_2018", HISTORY_KEYS, LETTURE_FULL),
    Table("letture_dettaglio", columns("""
        lavorazione_id int(10) unsigned
        progressivo int(10) unsigned
        id_lettura int(10) unsigned NOT NULL
        codice_ente smallint(5) unsigned
    """ + "\n".join(f"col{n} varchar(255) =NULL" for n in range(1, 11))),
          [unique("id_lettura", "id_lettura"), key("lavorazione_id", "lavorazione_id")]),
    readings("letture_gosk", HISTORY_KEYS, with_after(LETTURE_FULL, "matricola", MATRICOLA_INVERTITA)),
    Table("letture_kq", columns("""
        lavorazione_id int(10) unsigned
        progressivo int(10) unsigned
        sequenza int(10) unsigned
        pdr bigint(20) unsigned
        guasto varchar(100) =NULL
        nota_guasto varchar(255)
    """ + "\n".join(f"notifica{n} varchar(100) =NULL" for n in range(1, 5))
        + "\n" + "\n".join(f"nota_notifica{n} varchar(255) =NULL" for n in range(1, 5)) + """
        amministratore varchar(100) =NULL
    """), [key("lavorazione_sequenza", "lavorazione_id", "sequenza")]),
    readings("letture_recupero_ordinamenti", [primary("id"), key("progressivo_sequenza", "progressivo", "sequenza")],
             LETTURE_FULL),
    Table("letture_rilevazioni", columns("""
        lettura_id int(10) unsigned
        Tipo varchar(20)
        lettura_map varchar(20)
        lettura varchar(14)
        data_lettura_precedente_ente varchar(10)
        lettura_precedente_ente varchar(14)
        limite_minimo varchar(14)
        limite_massimo varchar(14)
        lettura_progressivo int(10) unsigned
    """), [key("lettura_id", "lettura_id")]),
    Table("letture_spedite_controlli", columns("""
        lavorazione_id int(10) unsigned NOT NULL
        progressivo int(10) unsigned
        indice_file int(10) unsigned
        sequenza int(10) unsigned NOT NULL
        pdr bigint(20) unsigned
        matricola varchar(30)
        codice_utente bigint(20) unsigned
        stato varchar(3)
        flag_controllata varchar(1)
        editata_da_programma tinyint(1) unsigned
        data_lettura varchar(10)
        ora_lettura varchar(8)
        numero_invio smallint(5) unsigned
    """), [unique("lavorazione_sequenza", "lavorazione_id", "sequenza")]),
    readings("letture_storiche_esterne", HISTORY_KEYS, LETTURE_FULL),
    # Maintained outside the program; the alarm text has no source in the base schema.
    View("letture_view", "SELECT `letture`.*, CAST('' AS CHAR(255) CHARACTER SET latin1) AS `allarmi` FROM `letture`"),
    Table("localita", columns("""
        id int(10) unsigned NOT NULL AUTO_INCREMENT
        codice varchar(20)
        localita varchar(100)
        codice_ente smallint(5) unsigned
    """), [primary("id"), key("ente_codice", "codice_ente", "codice")]),
    Table("localita_indirizzi_ente", columns("""
        id int(10) unsigned NOT NULL AUTO_INCREMENT
        id_lavorazione int(10) unsigned
        localita_ente varchar(100)
        localita_normalizzata varchar(100)
        id_localitapadre int(10) unsigned
        id_localitafiglia int(10) unsigned
        indirizzo_ente varchar(100)
        indirizzo_normalizzato varchar(100)
        id_indirizzopadre int(10) unsigned
        id_indirizzofiglio int(10) unsigned
        provincia varchar(50)
        comune varchar(100)
        cap varchar(10)
        localita varchar(100)
    """), [primary("id"), key("id_lavorazione", "id_lavorazione")]),
    Table("localita_normalizzate", columns("""
        id int(10) unsigned NOT NULL AUTO_INCREMENT
        provincia varchar(50)
        comune varchar(100)
        localita varchar(100)
        cap varchar(10)
        normalizzato tinyint(1)
        padre int(10) unsigned
        localita_padre varchar(100)
    """), [primary("id"), key("chiave", "provincia", "comune", "localita", "cap"), key("padre", "padre")]),
    # The unique key on the client's codes needs the ladder's `ente_id`: after_ladder.sql adds it.
    Table("locazioni", columns("""
        id smallint(5) unsigned NOT NULL AUTO_INCREMENT
        codice varchar(20)
        Descrizione varchar(100)
        posizione varchar(5)
    """), [primary("id"), key("codice", "codice", "posizione")]),
    Table("locazioni_dettaglio", columns("""
        chiave varchar(15)
        ubicazione varchar(100)
        codice varchar(20)
        ente smallint(5) unsigned
    """), [key("chiave", "chiave")]),
    Table("log_sostituzioni_zux_sap", columns("""
        id int(10) unsigned NOT NULL AUTO_INCREMENT
        data varchar(19)
        avviso varchar(30)
        cdl varchar(30)
        esito tinyint(1)
        message_short varchar(255)
        message_full text
    """), [primary("id"), key("cdl", "cdl")]),
    Table("log_trasmissioni", columns("id int(10) unsigned NOT NULL AUTO_INCREMENT"), [primary("id")]),
    Table("magazzino", columns("""
        matricola varchar(30)
        articolo varchar(30)
        descrizione varchar(100)
        ente_id smallint(5) unsigned
        terminale smallint(5) unsigned
        stato varchar(20)
        note varchar(255)
        modello varchar(50)
        anno smallint(4) unsigned
        cifre varchar(5)
        diametro varchar(10)
        lunghezza varchar(10)
        lettura_iniziale varchar(14)
        bancale varchar(20)
        scatola varchar(20)
        data_in varchar(19)
    """), [key("matricola_ente", "matricola", "ente_id")]),
    Table("norb_impianti", columns("""
        comune varchar(100)
        impianto varchar(30)
        giro varchar(30)
    """), [key("impianto", "impianto")]),
    Table("norb_impianti2017", columns("""
        impianto varchar(30)
        giro varchar(30)
        Comune varchar(100)
    """), [key("impianto", "impianto")]),
    Table("nuove_utenze", columns("""
        id int(10) unsigned NOT NULL AUTO_INCREMENT
        progressivo int(10) unsigned
        codice_ente smallint(5) unsigned
        appalto_id smallint(5) unsigned
        pdr bigint(20) unsigned
        codice_utente bigint(20) unsigned
        matricola varchar(30)
        classe smallint(5) unsigned
        cifre varchar(5)
        marca smallint(5) unsigned
        ACC varchar(1)
        acc_nuova varchar(1)
        locazione smallint(5) unsigned
        locazione_nuova smallint(5) unsigned
        UBICAZIONE varchar(100)
        extra text
        lettura varchar(14)
        localita varchar(100)
        cap varchar(10)
        indirizzo varchar(100)
        indirizzo_nuovo varchar(100)
        toponomastica varchar(50)
        civico varchar(20)
        barrato varchar(20)
        scala varchar(20)
        piano varchar(20)
        interno varchar(20)
        terminale smallint(5) unsigned
        nota varchar(255)
        data_lettura varchar(10)
        ora_lettura varchar(8)
        latitudine varchar(15)
        longitudine varchar(15)
        numero_satelliti smallint(5)
        flag_controllata varchar(1)
        flag_foto_1 tinyint(1) unsigned
        flag_foto_2 tinyint(1) unsigned
        flag_foto_3 tinyint(1) unsigned
    """), [primary("id"), key("progressivo", "progressivo")]),
    Table("punti_erogazione", PUNTI_EROGAZIONE,
          [unique("punto_erogazione_id", "punto_erogazione_id"), key("progressivo", "progressivo"),
           key("campo_collegato", "campo_collegato"), key("punto_presa_id", "punto_presa_id")]),
    Table("punti_erogazione_storico", pick(PUNTI_EROGAZIONE, """
        punto_presa_id punto_erogazione_id codice_utente colonna data_ora campo_collegato note posizione
        progressivo riapposizione riga sequenza tipo""", nullable=("punto_erogazione_id",)),
          [key("punto_erogazione_id", "punto_erogazione_id")]),
    Table("punti_presa", PUNTI_PRESA, [unique("punto_presa_id", "punto_presa_id")]),
    Table("punti_presa_storico", pick(PUNTI_PRESA, """
        catalogo_id ente_id punto_presa_id data_ora dielettrico dispositivo fornitura longitudine latitudine
        note riapposizione progressivo sequenza""", nullable=("punto_presa_id",)),
          [key("punto_presa_id", "punto_presa_id")]),
    Table("query_fallite", columns("""
        id int(10) unsigned NOT NULL AUTO_INCREMENT
        query text
        data_ora datetime
    """), [primary("id")]),
    Table("query_update_sincronizzazione_qox", columns("""
        query text
        esito varchar(10)
        righe_aggiornate int(11)
        data_esecuzione int(8) unsigned
        ora_esecuzione int(6) unsigned
    """)),
    Table("raccolta_modalita_preavvisi", columns("""
        codice_utente bigint(20) unsigned
        modalita_preavviso tinyint(1) unsigned
        recapito varchar(100)
        stato tinyint(1)
        data_ultima_modifica datetime
    """), [key("codice_utente", "codice_utente")]),
    Table("radio_dati", columns("""
        id_lettura int(10) unsigned
        chiave varchar(50)
        valore varchar(255)
    """), [key("id_lettura", "id_lettura")]),
    Table("riordini_vie", columns("""
        id int(10) unsigned NOT NULL
        ordine_vie int(11)
        ordine_civici int(11)
        indirizzo varchar(100)
        civico varchar(20)
        localita varchar(100)
        comune varchar(100)
    """), [primary("id")]),
    Table("riordini_vie_da_zonalibro", columns("""
        id int(10) unsigned NOT NULL
        ordine_vie int(11)
        ordine_civici int(11)
        indirizzo varchar(100)
        civico varchar(20)
        libro int(11)
        zona int(11)
        pagina int(11)
        progressivo_istruzione int(10) unsigned
        comune varchar(100)
        localita varchar(100)
        barrato varchar(20)
        scala varchar(20)
        piano varchar(20)
        interno varchar(20)
    """), [primary("id")]),
    readings("spedizione_bruv", [primary("id"), key("matricola", "matricola")], LETTURE_FULL),
    readings("spedizione_letture", [primary("id"), key("ente_progressivo", "codice_ente", "progressivo"),
                                    key("pdr", "pdr"), key("pdp", "pdp")]),
    Table("storico_marche_lopu", columns("""
        servizio varchar(20)
        codice_utente varchar(20)
        matricola varchar(30)
        progressivo int(10) unsigned
        codice_marca varchar(20)
    """), [key("utente_matricola", "codice_utente", "matricola")]),
    readings("storico_qox", [primary("id")], LETTURE_FULL),
    Table("stradario_normalizzato", columns("""
        id int(10) unsigned NOT NULL AUTO_INCREMENT
        codice_h2o int(10) unsigned
        codice_gas int(10) unsigned
        codice_zux int(10) unsigned
        toponimo varchar(30)
        descrizione varchar(100)
        descrizione_completa varchar(150)
    """), [primary("id"), key("codice_h2o", "codice_h2o"), key("codice_gas", "codice_gas")]),
    Table("tabella_decodifica", columns("""
        CodiceFile varchar(1) NOT NULL
        Codice varchar(20) NOT NULL
        Descrizione varchar(100)
        ente_id smallint(5) unsigned NOT NULL
    """), [unique("ente_file_codice", "ente_id", "CodiceFile", "Codice")]),
    Table("temp_coordinate", columns("""
        codice_utente varchar(20)
        latitudine varchar(15)
        longitudine varchar(15)
        des_azienda varchar(50)
    """), [key("codice_utente", "codice_utente")]),
    Table("tmp_export_prese_dulm", pick(PUNTI_EROGAZIONE, " ".join(c.name for c in PUNTI_EROGAZIONE),
                                        nullable=("punto_erogazione_id",)),
          [key("punto_erogazione_id", "punto_erogazione_id")]),
    readings("trasporto_dati", [primary("id"), key("ente_pdr", "codice_ente", "pdr"),
                                key("ente_matricola", "codice_ente", "matricola"),
                                key("ente_pdp", "codice_ente", "pdp")], TRASPORTO_DATI),
]

# --- other targets --------------------------------------------------------------------------------

ATTENDANCE_TABLES = [
    Table("ditte", columns("""
        DittaId int(10) unsigned NOT NULL AUTO_INCREMENT
        dittanome varchar(50)
        dittafiliale varchar(50)
    """), [primary("DittaId"), key("nome_filiale", "dittanome", "dittafiliale")]),
    Table("terminali", columns("""
        trmnum varchar(3)
        trmnominativo varchar(100)
        trmprogid int(11)
        trmdittaid int(10) unsigned
        trmdipid int(10) unsigned
    """), [key("ditta_numero", "trmdittaid", "trmnum")]),
]

HISTORY_TABLES = [readings("letture_storiche_esterne", HISTORY_KEYS, LETTURE_FULL)]

SELFREADINGS_TABLES = [
    Table("autoletture", columns("""
        ente smallint(5) unsigned
        data int(8) unsigned
        matricola varchar(30)
        codice_utente varchar(20)
        progressivo_contatore varchar(5)
        data_ora varchar(19)
        lettura varchar(14)
        origine varchar(20)
        codice_comune varchar(10)
        data_comunicazione varchar(10)
        ora_comunicazione varchar(8)
        esito_validazione tinyint(1) unsigned
    """), [key("ente_data", "ente", "data")]),
]

# --- after the ladder -----------------------------------------------------------------------------

def create_index(table, name, *cols):
    cols_sql = ", ".join(f"`{c}`" for c in cols)
    return f"CREATE INDEX IF NOT EXISTS `{name}` ON `{table}` ({cols_sql});"


def after_ladder_sql():
    """Indexes on ladder columns and the view over the readings, once the ladder has run."""
    out = [create_index("letture", *k) for k in LADDER_INDEXES]
    out.append(create_index("archivio_ripassi", "lavorazione_sequenza", "lavorazione_id", "sequenza"))
    out.append("ALTER TABLE `locazioni` ADD UNIQUE KEY IF NOT EXISTS `ente_codice` (`ente_id`, `codice`, `posizione`);")
    view = next(t for t in SITE_TABLES if isinstance(t, View))
    out.append(view.sql().replace("CREATE SQL", "CREATE OR REPLACE SQL").rstrip())
    return "\n".join(out) + "\n"


# --- output ---------------------------------------------------------------------------------------

HEADER = """-- {title}
-- Generated by db/tools/gen_schema.py: change that file and run it again, do not edit this one.
"""


def schema_sql(title, tables):
    parts = [HEADER.format(title=title)]
    parts.append("SET NAMES latin1;\n")
    for t in sorted(tables, key=lambda t: t.name):
        parts.append("\n" + t.sql())
    return "".join(parts)


def outputs():
    return {
        "main.sql": schema_sql("Main database (target 0): base schema before the upgrade ladder.", MAIN_TABLES),
        "site.sql": schema_sql("Branch database (target 1): base schema before the upgrade ladder.", SITE_TABLES),
        "attendance.sql": schema_sql("Attendance database (target 2): the tables the meter-reader copy uses.",
                                     ATTENDANCE_TABLES),
        "history.sql": schema_sql("Extra history database (target 3): readings of earlier years.", HISTORY_TABLES),
        "selfreadings.sql": schema_sql("Self-readings database (target 4): customers' self-readings, read only.",
                                       SELFREADINGS_TABLES),
        "after_ladder.sql": HEADER.format(
            title="Branch database, once the upgrade ladder has run: indexes on ladder columns, the readings view.")
        + after_ladder_sql(),
    }


def check_limits():
    if len(LETTURE_FULL) > 210:
        sys.exit(f"letture would have {len(LETTURE_FULL)} columns after the ladder; the program reads at most 210")
    names = [c.name.lower() for c in LETTURE_FULL]
    if len(names) != len(set(names)):
        sys.exit("a letture column is listed twice")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="fail when a file differs from what would be written")
    args = parser.parse_args()
    check_limits()
    stale = []
    for file_name, text in outputs().items():
        path = DB_DIR / file_name
        if args.check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(file_name)
        else:
            path.write_text(text, encoding="utf-8")
    if stale:
        sys.exit("out of date: " + ", ".join(stale) + " (run db/tools/gen_schema.py)")


if __name__ == "__main__":
    main()
