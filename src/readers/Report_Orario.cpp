/*
 * Builds the table of the readers' working hours from the readings and notices stored in letture.
 * OrarioLavorativoLetturista first asks layoutCartelli which contracts the period touches, because
 * the answer fixes both the SQL text and the columns. Then eventi writes the query, leggiEventi
 * turns its records into cells, and tabellaOrario passes them to OrarioDaEventi and adds headings,
 * highlights and widths. OrarioLavorativoConIntervalli takes the same path on a fixed layout,
 * without the first step. One Impaginazione goes through the steps so that headings, cells and
 * widths agree on the column numbers, and a step that fails ends the report through Rifiuto.
 */
#include "readers/Report_Orario.h"

#include "readers/Report_Tempi.h"
#include "shared/Fuzioni_Appalti.h"
#include "shared/Fuzioni_Numeri.h"
#include "shared/Fuzioni_Testo.h"
#include "startup/MySql.h"

#include <QHash>
#include <QSet>

namespace letturisti {

namespace {

// The states taken when notices may be in play. CAR is in this list but in neither of the lists
// that the two reports pass to eventi.
const QString StatiEventi = QStringLiteral("('CAR','LET','SEL','SPE')");

// The notice's date key: its first ten characters hold the date.
QString chiaveCartello(const QString &alias)
{
    // Turns day/month/year text into a key that sorts and compares by date: "05/03/2024 14:30"
    // gives "20240305". The alias comes with its dot, as in "l2.".
    const QString e = alias + "esito_contatto";
    return "CONCAT(SUBSTR(" + e + ", 7, 4), SUBSTR(" + e + ", 4, 2), SUBSTR(" + e + ", 1, 2))";
}

QString condizioneCartello(const QString &alias)
{
    // Starts with " and ", so it has to follow another condition. The test against '' also drops
    // rows where the field is NULL, since SQL does not take that comparison as true.
    return " and " + alias + "modalita_preavviso=4 and " + alias + "esito_contatto <> ''";
}

// The fields an event needs, and those of the installation's columns only where they are shown:
// every event crosses the connection.
QString colonneEvento(const GruppiOrario &g, const QString &alias)
{
    QStringList c{"appalto_id", "terminale", "lettura", "segn1", "segn2", "segn3"};
    if (g.colonneEnte)
        c << "progressivo"
          << "codice_ente"
          << "lettura_eseguita";
    if (g.colonneIndirizzo)
        c << "ordine_utenti"
          << "indirizzo"
          << "civico"
          << "comune";
    if (g.colonneContabilita)
        c << "lavorazione_id"
          << "indirizzo"
          << "civico"
          << "comune"
          << "toponomastica"
          << "ubicazione_nuova"
          << "nota";
    // The address and accounting groups share indirizzo, civico and comune. A name listed twice
    // would make MySQL reject the derived table in eventi, where column names must be unique.
    c.removeDuplicates();
    for (QString &x : c)
        x.prepend(alias);
    return c.join(", ");
}

// The readers' readings (and notices) of the period.
CondizioneSql eventi(const QStringList &terminali, const PeriodoReport &p, bool cartelli, const QString &stati,
                     const GruppiOrario &g)
{
    // Without notices one plain select is enough. Its grouping folds records with the same
    // terminal, day, time, reading and note codes into a single event. The argument stati counts
    // in this branch alone: the one with notices takes StatiEventi.
    if (!cartelli) {
        const QString giorno = GiornoEffettivo("l.");
        CondizioneSql s{"select " + colonneEvento(g, "l.") +
                            ", l.data_lettura, l.ora_lettura, 'LETTURA' as modus from letture l where ",
                        {}};
        s += ListaLetturistiSelezionati(terminali, " l.terminale in (");
        s += " and ";
        s += CondizionePeriodo(ChiaveDataEffettiva("l."), p, true);
        s += " and l.stato in " + stati + " group by l.terminale, " + giorno +
             ", l.ora_lettura, l.lettura, l.segn1, l.segn2, l.segn3 order by l.terminale, " +
             ChiaveDataEffettiva("l.") +
             " asc, substr(l.ora_lettura, 1, 2), substr(l.ora_lettura, 4, 2), substr(l.ora_lettura, 7, 2)";
        return s;
    }
    // A reading with a notice is two events, each at its own time.
    CondizioneSql s{"SELECT * FROM (select " + colonneEvento(g, "l1.") + ", l1.data_lettura, l1.ora_lettura, " +
                        ChiaveDataEffettiva("l1.") +
                        " as data_corretta, l1.ora_lettura as ora_corretta, 'LETTURA' as modus from letture l1 where ",
                    {}};
    s += ListaLetturistiSelezionati(terminali, " l1.terminale in (");
    s += " and ";
    s += CondizionePeriodo(ChiaveDataEffettiva("l1."), p, true);
    // The two halves of the union need the same number of columns in the same order, which is why
    // both call colonneEvento with the same g. A column added to one half has to be added to the
    // other.
    s += " and l1.stato in " + StatiEventi + " UNION ALL select " + colonneEvento(g, "l2.") +
         ", substr(l2.esito_contatto, 1, 10) as data_lettura, CONCAT(substr(l2.esito_contatto, -5),':00') as "
         "ora_lettura, " +
         chiaveCartello("l2.") +
         " as data_corretta, CONCAT(substr(l2.esito_contatto, -5),':00') as ora_corretta, 'CARTELLO' as modus from "
         "letture l2 where ";
    s += ListaLetturistiSelezionati(terminali, " l2.terminale in (");
    s += " and ";
    // The notice is picked by its own date, so a reading outside the period can still bring in a
    // notice that falls inside it. Its time is the last five characters plus seconds: "05/03/2024
    // 14:30" gives "14:30:00".
    s += CondizionePeriodo(chiaveCartello("l2."), p, true);
    s += " and l2.stato in " + StatiEventi + condizioneCartello("l2.") +
         ") as res where 1 order by terminale, data_corretta, ora_corretta";
    return s;
}

// True when a contract of the readers' events asks for the notices; an error for a contract id
// that no contract can have.
esiti::Esito layoutCartelli(const QStringList &terminali, const PeriodoReport &p, bool &cartelli)
{
    // The query below covers the same rows that eventi takes with notices, so a contract met
    // through a notice alone counts too. The flag is cleared first and is still false whenever an
    // error is returned.
    cartelli = false;
    CondizioneSql s{"SELECT distinct appalto_id FROM (select appalto_id from letture l1 where ", {}};
    s += ListaLetturistiSelezionati(terminali, " l1.terminale in (");
    s += " and ";
    s += CondizionePeriodo(ChiaveDataEffettiva("l1."), p, true);
    s += " and l1.stato in " + StatiEventi + " UNION ALL select appalto_id from letture l2 where ";
    s += ListaLetturistiSelezionati(terminali, " l2.terminale in (");
    s += " and ";
    s += CondizionePeriodo(chiaveCartello("l2."), p, true);
    s += " and l2.stato in " + StatiEventi + condizioneCartello("l2.") + ") as res where 1 order by appalto_id";
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, s.testo, s.valori, "OrarioLavorativoLetturista"))
        return ErroreOrario("interrogazione non riuscita");
    if (rs.Eof())
        return esiti::Esito::Errore("!", TitoloOrario, "Non rilevato alcun dato di appalto impostare un'altra ricerca");
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint64 id = NumeroCampo(rs, "appalto_id");
        const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(int(id));
        if (!a)
            return ErroreOrario("appalto " + QString::number(id) + " fuori dalla tabella degli appalti");
        // One such contract decides the layout for the whole report, so the scan stops here. The
        // ids after it are not looked up, and leggiEventi checks the contract of each event again.
        if (a->legge_609) {
            cartelli = true;
            break;
        }
    }
    return esiti::Esito::Riuscito();
}

// Names of the clients and accounting codes of the work orders met, one statement each.
bool nomiEContabilita(const QSet<qint64> &enti, const QSet<qint64> &lavorazioni, QHash<qint64, QString> &nomiEnti,
                      QHash<qint64, QString> &contabilita)
{
    MySql::Recordset rs;
    // An empty set skips its statement, because "in ()" is not valid SQL, and leaves its map as it
    // was. An id with no row is simply absent from the map, and the caller decides what to show
    // for it.
    if (!enti.isEmpty()) {
        const CondizioneSql c =
            CondizioneLista("select ente_id, ente_nome from ente where ente_id in (", enti.values());
        if (!MySql::Esegui(0, rs, c.testo, c.valori, "OrarioLavorativoLetturista"))
            return false;
        for (; !rs.Eof(); rs.MoveNext())
            nomiEnti.insert(NumeroCampo(rs, "ente_id"), rs.Txt("ente_nome"));
    }
    if (!lavorazioni.isEmpty()) {
        const CondizioneSql c =
            CondizioneLista("select lavorazione_id, lavorazione_contabilita from lavorazione where lavorazione_id in (",
                            lavorazioni.values());
        if (!MySql::Esegui(0, rs, c.testo, c.valori, "OrarioLavorativoLetturista"))
            return false;
        for (; !rs.Eof(); rs.MoveNext())
            contabilita.insert(NumeroCampo(rs, "lavorazione_id"), rs.Txt("lavorazione_contabilita"));
    }
    return true;
}

// The layout, settled before any event is read. gruppi holds what the installation asks for, while
// cartelli and colonneEnte hold what this report uses; those two are not true together.
struct Impaginazione {
    GruppiOrario gruppi;
    bool cartelli = false;
    bool colonneEnte = false; // the client layout (standard layout only)
    int primaColonnaGruppo = 9;
};

QStringList intestazione(const Impaginazione &im)
{
    // The number of headings must match the cells of leggiEventi: 12 in the client layout,
    // otherwise 9, or 10 with CARTELLO. The address group then adds 2 and the accounting group 7.
    QStringList h;
    if (im.colonneEnte)
        return {"Terminale",   "Letturista", "Ente",     "Lav.Id", "Data",  "Ora",
                "delta_tempo", "lettura",    "Eseguita", "segn1",  "segn2", "segn3"};
    h = {"Terminale", "Letturista", "Data", "Ora", "delta_tempo", "lettura"};
    if (im.cartelli)
        h << "CARTELLO";
    h << "segn1"
      << "segn2"
      << "segn3";
    if (im.gruppi.colonneIndirizzo)
        h << "Ordinamento"
          << "Indirizzo";
    if (im.gruppi.colonneContabilita)
        h << "Indirizzo"
          << "Civico"
          << "Comune"
          << "Contabilita"
          << "Cod. Cartolina"
          << "Note Ubicazione"
          << "Note Letturista";
    return h;
}

// Reads the events into the rows of the layout; an error for a terminal outside the reader table.
// A whole number of a field (0 for Null or text), without the text round trip for numbers.
qint64 intero(const QVariant &v)
{
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok ? n : qint64(Fuzioni::ValoreNumerico(Fuzioni::TXTNUM(v)));
}

// Reads the events into the rows of the layout; an error for a terminal outside the reader table.
esiti::Esito leggiEventi(MySql::Recordset &rs, const Impaginazione &im, QList<EventoOrario> &out)
{
    // Positions found once: every event reads some twenty fields.
    auto i = [&rs](const char *nome) { return rs.FieldIndex(QString::fromLatin1(nome)); };
    const int iAppalto = i("appalto_id"), iLavorazione = i("lavorazione_id"), iEnte = i("codice_ente"),
              iTerminale = i("terminale"), iData = i("data_lettura"), iOra = i("ora_lettura"), iModus = i("modus"),
              iLettura = i("lettura"), iProgressivo = i("progressivo"), iEseguita = i("lettura_eseguita"),
              iOrdine = i("ordine_utenti"), iIndirizzo = i("indirizzo"), iCivico = i("civico"), iComune = i("comune"),
              iTopo = i("toponomastica"), iUbicazione = i("ubicazione_nuova"), iNota = i("nota");
    const int iSegn[] = {i("segn1"), i("segn2"), i("segn3")};
    auto txt = [&rs](int k) { return Fuzioni::TXT(rs.Field(k)); };
    // The first pass gathers the distinct ids, so that names are loaded in bulk and not event by
    // event. enti holds the clients of the contracts, for the note texts; entiLetture holds the
    // codes on the readings themselves, for the Ente column.
    QSet<qint64> enti, lavorazioni, entiLetture;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        // An unknown contract is passed over here, since the second pass refuses it with a message
        // that names it.
        if (const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(int(intero(rs.Field(iAppalto)))))
            enti.insert(a->ente_id);
        lavorazioni.insert(intero(rs.Field(iLavorazione)));
        entiLetture.insert(intero(rs.Field(iEnte)));
    }
    DescrizioniNote note;
    QHash<qint64, QString> nomiEnti, contabilita;
    // A set whose column is not in the layout is swapped for an empty one, so nomiEContabilita
    // sends no statement for it.
    if (!note.Carica(enti.values()) ||
        !nomiEContabilita(im.colonneEnte ? entiLetture : QSet<qint64>{},
                          im.gruppi.colonneContabilita ? lavorazioni : QSet<qint64>{}, nomiEnti, contabilita))
        return ErroreOrario("interrogazione non riuscita");
    // Cells that come before the installation's columns; shorter rows are filled up to this count.
    const int colonneBase = im.colonneEnte ? 12 : im.cartelli ? 10 : 9;
    out.reserve(rs.RecordCount());
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const qint64 appalto = intero(rs.Field(iAppalto));
        const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(int(appalto));
        if (!a)
            return ErroreOrario("appalto " + QString::number(appalto) + " fuori dalla tabella degli appalti");
        const QString terminale = Fuzioni::TXTNUM(rs.Field(iTerminale));
        // The range is checked before NomeLetturista is asked for the name. Both ends, 0 and 1500,
        // are accepted.
        if (terminale.toLongLong() < 0 || terminale.toLongLong() > 1500)
            return ErroreOrario("terminale " + terminale + " fuori dalla tabella dei letturisti");
        EventoOrario e;
        e.terminale = terminale;
        e.data = txt(iData);
        e.ora = txt(iOra);
        e.cartello = txt(iModus) == "CARTELLO";
        // The slashes are for the cell alone: e.data keeps the text as it was read.
        const QString data = QString(e.data).replace('-', '/'), lettura = Fuzioni::TXTNUM(rs.Field(iLettura));
        QStringList noteCelle;
        for (int k : iSegn) {
            const QString codice = txt(k);
            // Code "0" stands for no note and gives an empty cell; another code, say "12", gives
            // "12 - " and its description. Descriptions are looked up by the client of the
            // contract, the same ids that were handed to Carica.
            noteCelle << (codice == "0" ? QString() : codice + " - " + note.Descrizione(a->ente_id, codice));
        }
        QStringList &c = e.celle;
        c.reserve(colonneBase + 7);
        if (im.colonneEnte) {
            // Twelve cells in the order of the client headings. The empty one is delta_tempo at
            // index 6, the column that OrarioLavorativoLetturista sets as colonnaIntervallo.
            c << terminale << NomeLetturista(terminale) << nomiEnti.value(intero(rs.Field(iEnte)), "NON TROVATO")
              << Fuzioni::TXTNUM(rs.Field(iProgressivo)) << data << e.ora << QString() << lettura << txt(iEseguita)
              << noteCelle;
        } else if (e.cartello) {
            // Seven cells, with delta_tempo and lettura empty and the text under CARTELLO. The
            // filling loop adds three more for the note columns, which makes 10.
            c << terminale << NomeLetturista(terminale) << data << e.ora << QString() << QString()
              << "RILASCIATO CARTELLO";
        } else {
            c << terminale << NomeLetturista(terminale) << data << e.ora << QString() << lettura;
            if (im.cartelli)
                c << QString();
            c << noteCelle;
        }
        // The installation's columns line up under their headings, on notice rows too.
        while (c.size() < colonneBase)
            c << QString();
        if (im.gruppi.colonneIndirizzo && !im.colonneEnte)
            c << Fuzioni::TXTNUM(rs.Field(iOrdine)) << txt(iIndirizzo) + ", " + txt(iCivico) + " " + txt(iComune);
        if (im.gruppi.colonneContabilita && !im.colonneEnte)
            c << txt(iIndirizzo) << txt(iCivico) << txt(iComune) << contabilita.value(intero(rs.Field(iLavorazione)))
              << txt(iTopo) << txt(iUbicazione) << txt(iNota);
        out << e;
    }
    return esiti::Esito::Riuscito();
}

EsitoReport tabellaOrario(const QList<EventoOrario> &eventi, const Impaginazione &im, const RegoleOrario &regole)
{
    const RisultatoOrario o = OrarioDaEventi(eventi, regole);
    EsitoReport r;
    TabellaReport &t = r.tabella;
    t.intestazione = intestazione(im);
    t.righe = o.righe;
    // The indexes count from 0 among the data rows, while row 0 of the table is the heading. Event
    // row 0 is therefore highlighted as table row 1.
    for (int i : o.evidenziate)
        t.aree << AreaReport{i + 1, 0, i + 1, regole.ultimaColonnaEvidenziata, CianoPausa, false};
    const int larghezze[] = {600, 3900, 1200, 1200, 1200, 1800, 4200, 4200, 4200};
    for (int c = 0; c < 9; ++c)
        t.larghezze.insert(c, larghezze[c]);
    // First column after the standard ones, the same 10 or 9 that leggiEventi fills up to. Both
    // groups can start here because GruppiDiAzienda does not turn on both for one installation.
    const int g = im.cartelli ? 10 : 9;
    if (im.gruppi.colonneIndirizzo && !im.colonneEnte) {
        t.larghezze.insert(g, 1200);
        t.larghezze.insert(g + 1, 4200);
    }
    if (im.gruppi.colonneContabilita && !im.colonneEnte) {
        const int contabili[] = {3500, 1000, 3500, 2000, 1000, 5000, 5000};
        for (int i = 0; i < 7; ++i)
            t.larghezze.insert(g + i, contabili[i]);
    }
    return r;
}

} // namespace

GruppiOrario GruppiDiAzienda(const QString &a)
{
    // Names are compared whole and with their case. Each name appears under one flag, so at most
    // one of the five is true, and a name not listed leaves them all false. The column numbers in
    // tabellaOrario rely on the address and accounting groups excluding each other.
    GruppiOrario g;
    g.deduzionePause = a == "XZ_TEST" || a == "XZ" || a == "XZ_PROD";
    g.marcaturaPause = a == "VYQ_TEST" || a == "GPS" || a == "VYQ_PROD";
    g.colonneIndirizzo = a == "DULM" || a == "DULM_PROD" || a == "DULM_TEST" || a == "VESK";
    g.colonneContabilita = a == "U7U";
    g.colonneEnte = a == "DORVASCO_TEST" || a == "DORVASCO";
    return g;
}

esiti::Esito ErroreOrario(const QString &descrizione)
{
    // Type and title are left empty; the description goes between the brackets, as in "[
    // interrogazione non riuscita ]".
    return esiti::Esito::Errore({}, {}, "Errore nel recupero informazioni [ " + descrizione + " ]");
}

esiti::Esito LeggiSoglia(const QString &risposta, int &minuti)
{
    const std::optional<int> m = LeggiSogliaMinuti(risposta);
    // On a refused answer minuti becomes 0, which is also a value the user may type, so the caller
    // has to look at the result and not at the number.
    minuti = m.value_or(0);
    if (m)
        return esiti::Esito::Riuscito();
    return ErroreOrario("indicare i minuti con un numero da -" + QString::number(SogliaMassimaMinuti) + " a " +
                        QString::number(SogliaMassimaMinuti));
}

EsitoReport OrarioLavorativoLetturista(const RichiestaOrario &r)
{
    Impaginazione im;
    im.gruppi = GruppiDiAzienda(r.azienda);
    // Must come before eventi, because im.cartelli chooses the query as well as the columns.
    if (const esiti::Esito e = layoutCartelli(r.terminali, r.periodo, im.cartelli); !e.ok)
        return Rifiuto(e);
    // Notices win over the client layout, whose headings have no CARTELLO column.
    im.colonneEnte = im.gruppi.colonneEnte && !im.cartelli;
    const CondizioneSql sql = eventi(r.terminali, r.periodo, im.cartelli, "('LET','SEL','SPE')", im.gruppi);
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, sql.testo, sql.valori, "OrarioLavorativoLetturista"))
        return Rifiuto(ErroreOrario("interrogazione non riuscita"));
    // Still possible after layoutCartelli found rows: its states include CAR, which the query
    // without notices leaves out.
    if (rs.Eof())
        return Rifiuto(NonHannoLavorato(TitoloOrario));
    QList<EventoOrario> ev;
    if (const esiti::Esito e = leggiEventi(rs, im, ev); !e.ok)
        return Rifiuto(e);
    RegoleOrario regole;
    if (im.colonneEnte) {
        // Ente and Lav.Id stand before Data in the client layout, so date, time and interval move
        // two places to the right: from 2, 3 and 4 to 4, 5 and 6.
        regole.colonnaData = 4;
        regole.colonnaOra = 5;
        regole.colonnaIntervallo = 6;
    }
    regole.cartelli = im.cartelli;
    regole.nettoGiornaliero = im.gruppi.deduzionePause;
    regole.rigaNettoPeriodo = true;
    // Pauses are highlighted for both families of installations, but the daily net is asked for
    // only where pauses are deducted.
    regole.evidenziaPause = im.gruppi.deduzionePause || im.gruppi.marcaturaPause;
    regole.sogliaMinuti = r.sogliaMinuti;
    return tabellaOrario(ev, im, regole);
}

EsitoReport OrarioLavorativoConIntervalli(const QStringList &terminali, const PeriodoReport &p)
{
    // Default groups and a default Impaginazione: this report looks the same at each installation
    // and has no notices, whatever the contracts ask for. Readings in state SEL are left out here,
    // unlike in the other report.
    const CondizioneSql sql = eventi(terminali, p, false, "('LET','SPE')", GruppiOrario{});
    MySql::Recordset rs;
    if (const esiti::Esito e = ApriReport(sql, rs, "OrarioLavorativoConIntervalli", NonHannoLavorato(TitoloOrario));
        !e.ok)
        return Rifiuto(e);
    QList<EventoOrario> ev;
    const Impaginazione im;
    if (const esiti::Esito e = leggiEventi(rs, im, ev); !e.ok)
        return Rifiuto(e);
    return tabellaOrario(ev, im, RegoleOrario{});
}

} // namespace letturisti
