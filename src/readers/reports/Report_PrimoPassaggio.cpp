/*
 * Lists readings and first passages in one time-ordered table with gaps and totals. One statement
 * joins both kinds of row with a union, and its result is walked twice: first to resolve every
 * contract to its client, so the note descriptions can be loaded in one go, then to turn each row
 * into an event. The events go to TabellaOrario with the rules set at the end. That step relies on
 * the statement's order by reader, date and time, and any failed check rejects the whole report
 * rather than dropping a row.
 */
#include "readers/reports/Report_PrimoPassaggio.h"

#include "readers/reports/Report_Orario.h"
#include "readers/reports/Report_Tempi.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"

#include <QSet>

namespace letturisti {

namespace {

const QString Stati = QStringLiteral("('LET','SEL','SPE')");

// One part of the statement: the readings, or (`primi`) the first passages.
CondizioneSql parte(const RichiestaPrimoPassaggio &r, bool primi)
{
    // The alias carries its dot so it can prefix column names directly; the from clause chops the
    // dot off again, giving "letture l1" or "letture l2".
    const QString a = primi ? "l2." : "l1.";
    // Each half is dated by its own event, so a record read and first visited within the period
    // yields two rows, one per half.
    const QString chiave = primi ? ChiaveData("l2.data_primo_passaggio") : ChiaveDataEffettiva(a);
    // The union matches columns by position, so both halves must list the same columns in the same
    // order; the first-passage date and time take the names of the reading's.
    CondizioneSql s{"select " + a + "appalto_id, " + a + "terminale, " + a + "lettura, " +
                        (primi ? "l2.data_primo_passaggio as data_lettura, l2.ora_primo_passaggio as ora_lettura, "
                               : "l1.data_lettura, l1.ora_lettura, ") +
                        a + "segn1, " + a + "segn2, " + a + "segn3, " + chiave + " as data_corretta, " +
                        (primi ? "l2.ora_primo_passaggio" : "l1.ora_lettura") + " as ora_corretta, '" +
                        (primi ? "PRIMO PASSAGGIO" : "LETTURA") + "' as modus from letture " + a.chopped(1) + " where ",
                    {}};
    s += ListaLetturistiSelezionati(r.terminali, " " + a + "terminale in (");
    s += " and ";
    s += CondizionePeriodo(chiave, r.periodo, true);
    s += " and " + a + "stato in " + Stati + " and ";
    s += CondizioneLista(a + "codice_ente in (", r.enti);
    // Records without a first passage would otherwise enter this half as undated events; the
    // comparison drops NULL as well as empty dates.
    if (primi)
        s += " and l2.data_primo_passaggio <> ''";
    return s;
}

QString nota(const DescrizioniNote &note, qint64 ente, const QString &codice)
{
    // Code "0" stands for no note and gives an empty cell; any other code is shown with its
    // description for that client, as in "12 - text".
    return codice == "0" ? QString() : codice + " - " + note.Descrizione(ente, codice);
}

} // namespace

QList<qint64> EntiPrimoPassaggio()
{
    const QString elenco =
        main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "enti_orario_primo_passaggio", "101,102");
    QList<qint64> enti;
    // Entries that are not whole numbers are skipped, so "101,x,102" gives 101 and 102, and a
    // setting without any number gives an empty list.
    for (const QString &id : elenco.split(','))
        if (Fuzioni::IsIntero(id))
            enti << id.trimmed().toLongLong();
    return enti;
}

bool SogliaPrimoPassaggio(const QString &azienda)
{
    return GruppiDiAzienda(azienda).marcaturaPause;
}

EsitoReport OrarioLavorativoPrimoPassaggio(const RichiestaPrimoPassaggio &r)
{
    CondizioneSql sql{"SELECT * FROM (", {}};
    sql += parte(r, false);
    sql += " UNION ALL ";
    sql += parte(r, true);
    // The gaps and the day totals compare neighbouring rows, so a reader's events must arrive
    // together and in time order, with both kinds mixed.
    sql += ") as res where 1 order by terminale, data_corretta, ora_corretta";
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, sql.testo, sql.valori, "OrarioLavorativoPrimoPassaggio"))
        return Rifiuto(ErroreOrario("interrogazione non riuscita"));
    // No row means no contract either: the check of the contracts reads the same rows.
    if (rs.Eof())
        return Rifiuto(
            esiti::Esito::Errore("!", TitoloOrario, "Non rilevato alcun dato di appalto impostare un'altra ricerca"));
    // The set keeps each client once, however many rows share it.
    QSet<qint64> enti;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const qint64 appalto = NumeroCampo(rs, "appalto_id");
        const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(int(appalto));
        if (!a)
            return Rifiuto(ErroreOrario("appalto " + QString::number(appalto) + " fuori dalla tabella degli appalti"));
        enti.insert(a->ente_id);
    }
    DescrizioniNote note;
    if (!note.Carica(enti.values()))
        return Rifiuto(ErroreOrario("interrogazione non riuscita"));
    QList<EventoOrario> eventi;
    // The first pass left the recordset at its end, so it is rewound. The contract lookup below
    // needs no null check, because that pass already rejected any row whose contract is not in the
    // table.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const qint64 ente = Fuzioni::AppaltoDaId(int(NumeroCampo(rs, "appalto_id")))->ente_id;
        const QString terminale = rs.TxtNum("terminale");
        // The number is checked before NomeLetturista is asked for the name; 0 and 1500 are both
        // accepted.
        if (terminale.toLongLong() < 0 || terminale.toLongLong() > 1500)
            return Rifiuto(ErroreOrario("terminale " + terminale + " fuori dalla tabella dei letturisti"));
        EventoOrario e;
        e.terminale = terminale;
        e.data = rs.Txt("data_lettura");
        e.ora = rs.Txt("ora_lettura");
        // First passages travel in the event's notice flag, so the rules below count them apart
        // under their own label. The text must match the literal written by parte.
        e.cartello = rs.Txt("modus") == "PRIMO PASSAGGIO";
        const QString data = QString(e.data).replace('-', '/');
        // Ten cells in the order of the headings passed to TabellaOrario; the fifth, delta_tempo,
        // is left empty here in both kinds of row.
        if (e.cartello)
            e.celle = {terminale, NomeLetturista(terminale), data, e.ora, {}, {}, "PRIMO PASSAGGIO", {}, {}, {}};
        else
            e.celle = {terminale,
                       NomeLetturista(terminale),
                       data,
                       e.ora,
                       {},
                       rs.TxtNum("lettura"),
                       {},
                       nota(note, ente, rs.Txt("segn1")),
                       nota(note, ente, rs.Txt("segn2")),
                       nota(note, ente, rs.Txt("segn3"))};
        eventi << e;
    }
    const GruppiOrario g = GruppiDiAzienda(r.azienda);
    RegoleOrario regole;
    regole.cartelli = true;
    regole.etichettaCartelli = "TOT PRIMI PASSAGGI";
    regole.rigaNettoPeriodo = true;
    regole.sommaNettoPeriodo = true;
    regole.righeVuoteFinali = 1;
    regole.evidenziaPause = g.marcaturaPause || g.deduzionePause;
    regole.sogliaMinuti = r.sogliaMinuti;
    EsitoReport out;
    out.tabella = TabellaOrario({"Terminale", "Letturista", "Data", "Ora", "delta_tempo", "lettura", "PRIMO PASSAGGIO",
                                 "segn1", "segn2", "segn3"},
                                eventi, regole);
    return out;
}

} // namespace letturisti
