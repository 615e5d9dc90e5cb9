/*
 * Checks the report filters, turns them into bound SQL conditions, runs the statement for the
 * chosen kind of notice and reshapes the result into grid rows. CercaEsiti drives this:
 * ControllaFiltriEsiti first, then CondizioniEsiti, then one of four statements, whose column list
 * must match the headings of the target grid by position. Condition text and bound values travel
 * together in a Condizione, because placeholders are matched by order alone. Refusals and database
 * errors come back in the Esito part of the result. The window set-up, client list and CSV text
 * are separate entry points for the same report.
 */
#include "fieldwork/notices/Esiti_Preavvisi.h"

#include "shared/files/TestoAnsi.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"

namespace campo {

namespace {

const QString Titolo = QStringLiteral("Filtro esiti");
const QString SceltaEnte = QStringLiteral("Prego selezionare un ente dal menù a tendina");

// Used for answers the operator can correct, marked "!"; database failures go through errore,
// marked "#".
esiti::Esito rifiuto(const QString &titolo, const QString &testo)
{
    return esiti::Esito::Errore("!", titolo, testo);
}

// "dd/mm/yyyy" as "yyyymmdd".
QString ottoCifre(const QString &data)
{
    // Cuts by fixed position, so the date must already have passed dataValida: "05/03/2021" gives
    // "2021" + "03" + "05", that is "20210305".
    return data.right(4) + data.mid(3, 2) + data.left(2);
}

bool dataValida(const QString &d)
{
    // The length test guarantees the two-digit day and month that ottoCifre cuts by position,
    // whatever other forms IsData may accept.
    return d.size() == 10 && Fuzioni::IsData(d);
}

// Text and values grow in the same call, which keeps the n-th "?" paired with the n-th value. The
// text is joined without a separator, so each fragment has to start with its own space and AND.
void aggiungi(Condizione &c, const QString &testo, const QVariantList &valori)
{
    c.testo += testo;
    c.valori << valori;
}

// Fills the rows from a result, `colonne` naming each grid column's field (empty: an empty cell).
QList<QStringList> righe(MySql::Recordset &rs, const QStringList &colonne)
{
    // Starts at the record the set stands on and leaves it at the end, so a set can be turned into
    // rows once without repositioning. Cells follow the order of `colonne`, not that of the
    // SELECT.
    QList<QStringList> r;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList riga;
        for (const QString &c : colonne)
            riga << (c.isEmpty() ? QString() : rs.Txt(c));
        r << riga;
    }
    return r;
}

RisultatoEsiti errore(const QString &testo)
{
    RisultatoEsiti r;
    // The cast assigns the Esito part only; the rows, the log text and the grid flag keep their
    // defaults.
    static_cast<esiti::Esito &>(r) =
        esiti::Esito::Errore("#", "Procedura: Report Esiti preavvisi/avvisi. ", "Errore imprevisto [ " + testo + " ]");
    return r;
}

// The customer code as a number, as the statement compared it: 007 finds the customer 7.
QVariant numeroCliente(const QString &codice)
{
    bool ok = false;
    const qlonglong n = codice.trimmed().toLongLong(&ok);
    // A whole number is bound as a 64-bit integer; text that toLongLong refuses goes through
    // ValoreNumerico instead.
    return ok ? QVariant(n) : QVariant(Fuzioni::ValoreNumerico(codice));
}

} // namespace

AspettoEsiti AspettoReportEsiti(const QString &azienda, int sede)
{
    // Starts from the defaults in the struct, so each branch sets only what differs from a full
    // window.
    AspettoEsiti a;
    if (azienda == u"BASE") {
        a.sostituzioni = false;
        a.enteAttivo = true;
        a.primoEnte = true;
        a.verifica = false;
        // Without a closing % the second pattern matches names that end in SOMBREL; the
        // LINEA_BULMO one further down also matches names with more text after it.
        a.modelliEnti = {"%ACQUE_GAMBRUZI_2020", "%SOMBREL"};
        // Branch 2 keeps the reading pre-notices as the initial choice; the other BASE branches
        // open on the consumption notices, with the update enabled.
        if (sede != 2) {
            a.letture = false;
            a.scelto = TipoEsiti::AvvisiConsumi;
            a.aggiorna = true;
            a.codiceEGiro = false;
            a.csv = false;
            a.periodo = false;
        }
        return a;
    }
    if (azienda == u"LINEA_BULMO") {
        a.avvisi = false;
        a.sostituzioni = false;
        a.enteAttivo = true;
        a.primoEnte = true;
        a.modelliEnti = {"%ACQUE_GAMBRUZI_2020", "%SOMBREL%"};
        return a;
    }
    a.modelliEnti = {"%SOSTITUZIONI"};
    return a;
}

QStringList EntiReportEsiti(const QStringList &modelli)
{
    QStringList nomi;
    // With no pattern the statement would end in a bare "where", so the empty list is answered
    // before it is built.
    if (modelli.isEmpty())
        return nomi;
    QStringList condizioni;
    QVariantList valori;
    for (const QString &m : modelli) {
        // Two patterns give "ente_nome like ? or ente_nome like ?". A client that matches both is
        // still one row, so it is listed once.
        condizioni << "ente_nome like ?";
        valori << m;
    }
    MySql::Recordset rs;
    // A failed statement gives the same empty list as no match; the caller cannot tell them apart
    // from the result.
    if (!MySql::Esegui(0, rs, "select ente_nome from ente where " + condizioni.join(" or "), valori,
                       "nel leggere gli enti del report esiti"))
        return nomi;
    for (; !rs.Eof(); rs.MoveNext())
        nomi << rs.Txt("ente_nome");
    return nomi;
}

bool EsisteRaccoltaModalita()
{
    MySql::Recordset rs;
    // The count is read only after the statement has succeeded, so a database failure answers
    // false, like a missing table.
    return MySql::Esegui(1, rs, "show tables like 'raccolta_modalita_preavvisi'", {},
                         "nel cercare la raccolta delle modalità di preavviso") &&
           rs.RecordCount() == 1;
}

esiti::Esito ControllaFiltriEsiti(const FiltriEsiti &f)
{
    // CercaEsiti looks up the client's id by name for this kind, so a name is needed before any
    // statement runs.
    if (f.tipo == TipoEsiti::PreavvisiSostituzioni && f.ente.isEmpty())
        return rifiuto(Titolo, "Ente obbligatorio");
    // In BASE only branches 2 and 3 may run the report, and the consumption notices are left to
    // branch 3.
    if (f.azienda == u"BASE") {
        if (f.sede != 2 && f.sede != 3)
            return rifiuto("Abilitazione sede", "Sede non abilitata !");
        if (f.sede != 3 && f.tipo == TipoEsiti::AvvisiConsumi)
            return rifiuto("Abilitazione funzione per sede", "Sede non abilitata a questa funzione !");
    }
    // These installations list the pre-notices of the chosen client only: without one nothing is found.
    if (f.tipo == TipoEsiti::PreavvisiLetture && (f.azienda == u"LINEA_BULMO" || f.azienda == u"BASE") &&
        f.ente.isEmpty())
        return rifiuto(Titolo, SceltaEnte);
    // The two tests differ only when exactly one date is filled; both empty means no period and
    // passes.
    if (f.dataIn.isEmpty() != f.dataOut.isEmpty())
        return rifiuto(Titolo, "In filtro per data prevede la compilazione di entrambi i dati");
    for (const QString &d : {f.dataIn, f.dataOut})
        if (!d.isEmpty() && !dataValida(d))
            return rifiuto(Titolo, "Formato data non valido");
    // Consumption notices are exempt: there the customer code and the route codes may be given
    // together and both narrow the search.
    if (f.tipo != TipoEsiti::AvvisiConsumi && !f.contratto.isEmpty() && !f.giro.isEmpty())
        return rifiuto(Titolo, "Troppi dati, indicare il Contratto o il Giro");
    return esiti::Esito::Riuscito();
}

void CondizioniEsiti(const FiltriEsiti &f, Condizione &esiti, Condizione &cartelli)
{
    // Both outputs are emptied first, so a Condizione that is used again does not carry over
    // earlier filters.
    esiti = {};
    cartelli = {};
    // A code that is not a number above zero adds no condition, and the search is then not
    // narrowed by customer.
    if (Fuzioni::IsNumeric(f.contratto) && Fuzioni::ValoreNumerico(f.contratto) > 0)
        for (Condizione *c : {&esiti, &cartelli})
            aggiungi(*c, " AND codice_utente = ? ", {numeroCliente(f.contratto)});
    // "12, 15" becomes "base_di_computo in (?,?)" with the values "12" and "15"; trimming lets the
    // operator type spaces after the commas.
    if (!f.giro.isEmpty()) {
        QStringList segni;
        QVariantList codici;
        for (const QString &pezzo : f.giro.split(',')) {
            segni << "?";
            codici << pezzo.trimmed();
        }
        for (Condizione *c : {&esiti, &cartelli})
            aggiungi(*c, " AND base_di_computo in (" + segni.join(',') + ") ", codici);
    }
    // ControllaFiltriEsiti lets through both dates or neither, so after it this test stands for "a
    // period was given".
    if (!f.dataIn.isEmpty() && !f.dataOut.isEmpty()) {
        const QString da = ottoCifre(f.dataIn), a = ottoCifre(f.dataOut);
        // The first ten characters, such as "2021-03-05", become "20210305". Year first and of
        // equal length, the texts compare in date order, and both ends of the period are included.
        aggiungi(esiti,
                 " AND (replace(left(data_ora_effettiva,10),'-','') >= ? AND "
                 "replace(left(data_ora_effettiva,10),'-','') <= ?) ",
                 {da, a});
        // A sign keeps its time as day/month/year text, so the same eight digits are put together
        // from its pieces. SQL counts characters from 1, which is why the year is at 7 here and at
        // 6 in OraCartello.
        const QString giorno = "CONCAT(SUBSTR(esito_contatto, 7, 4), SUBSTR( esito_contatto, 4, 2), SUBSTR( "
                               "esito_contatto, 1, 2))";
        aggiungi(cartelli, " AND " + giorno + " >= ? AND " + giorno + " <= ?", {da, a});
    }
}

QString OraCartello(const QString &s)
{
    // "05/03/2021 09:30" gives "2021-03-05T09:30:00". The pieces are taken by position and not
    // checked: an empty text would give "--T:00", and the statement for the signs leaves empty
    // ones out.
    return s.mid(6, 4) + "-" + s.mid(3, 2) + "-" + s.left(2) + "T" + s.mid(11, 5) + ":00";
}

const QStringList &IntestazioniEsiti()
{
    // Fifteen titles: each column list built for this grid in CercaEsiti needs fifteen entries in
    // this order, with "" where a kind has no value.
    static const QStringList t = {
        "BP/Contratto", "Giro",           "Modalità",        "Contatto", "Data e ora di invio",
        "Motivo",       "Esito di invio", "Dettaglio esito", "Prog.",    "Impianto",
        "Avviso",       "Data cons.",     "Ora cons.",       "Causale",  "Ordine di lettura"};
    return t;
}

const QStringList &IntestazioniEsiti2()
{
    // Twelve titles, matched by position with the column list of the BASE consumption notices.
    static const QStringList t = {"Utente",    "Indirizzo",          "Civico",  "Codice fornitura",
                                  "Matricola", "Data lettura",       "Lettura", "Consumo",
                                  "Contatto",  "Data/ora effettiva", "Stato",   "Dettaglio avviso"};
    return t;
}

RisultatoEsiti CercaEsiti(const FiltriEsiti &f)
{
    RisultatoEsiti r;
    // Fills only the outcome part of the result; on a refusal the rows stay empty and no statement
    // is run.
    static_cast<esiti::Esito &>(r) = ControllaFiltriEsiti(f);
    if (!r.ok)
        return r;
    Condizione esito, cartelli;
    CondizioniEsiti(f, esito, cartelli);
    // The first eight cells of the first grid. Their positions matter later: index 2 is the type
    // and index 4 the time, which the conversion of the signs relies on.
    const QStringList comuni = {"codice_utente",      "base_di_computo", "tipo",  "contatto_preavviso",
                                "data_ora_effettiva", "motivo",          "stato", "dettaglio_preavviso"};
    QString sql;
    QStringList colonne;
    if (f.tipo == TipoEsiti::PreavvisiSostituzioni) {
        MySql::Recordset ente;
        if (!MySql::Esegui(0, ente, "select ente_id from ente where ente_nome = ?", {f.ente},
                           "nel cercare l'ente del report esiti"))
            return errore(MySql::UltimoErrore);
        // An unknown client is reported as an error, so the operator does not see an empty grid
        // that looks like "no notices".
        if (ente.Eof())
            return errore("l'ente " + f.ente + " non esiste");
        aggiungi(esito, " AND ente_id = ?", {ente.TxtNum("ente_id")});
        // "WHERE 1=1" lets the fragments, which all start with AND, follow directly and keeps the
        // statement valid without filters. SUBSTRING_INDEX takes the part of extra before the
        // first "*", or all of it when there is none.
        sql = "SELECT l.codice_utente, l.base_di_computo, p.tipo, l.contatto_preavviso, p.data_ora_effettiva, "
              "'Preavviso' as motivo, p.stato, p.dettaglio_preavviso, p.response_id, l.progressivo, l.pdr, "
              "SUBSTRING_INDEX(extra, '*', 1) as avviso, l.data_lettura, l.ora_lettura, l.segn1 from "
              "esito_preavvisi_sostituzioni p inner join letture l on p.lavorazione_id=l.lavorazione_id and "
              "p.sequenza=l.sequenza WHERE 1=1 " +
              esito.testo;
        colonne = comuni + QStringList{"progressivo", "pdr", "avviso", "data_lettura", "ora_lettura", "segn1", ""};
    } else if (f.tipo == TipoEsiti::AvvisiConsumi && f.azienda != u"BASE") {
        sql = "SELECT l.codice_utente, l.base_di_computo, p.tipo, l.contatto_preavviso, p.data_ora_effettiva, "
              "'Avviso consumo anomalo' as motivo, p.stato, p.dettaglio_preavviso, p.response_id, l.pdr  from "
              "esito_avvisi_consumi_anomali_sombrel p inner join avvisi_consumi_anomali l on p.id_avviso=l.id "
              "WHERE 1=1 " +
              esito.testo + " ORDER BY codice_utente";
        // Seven empty names pad the row to the fifteen columns of the grid.
        colonne = comuni + QStringList{"", "", "", "", "", "", ""};
    } else if (f.tipo == TipoEsiti::AvvisiConsumi) {
        // Only the BASE consumption notices use the second grid; the flag tells the caller which
        // headings belong to the rows.
        r.seconda = true;
        sql = "SELECT l.utente, l.indirizzo, l.civico, l.codice_utente, l.matricola, l.lettura, l.consumo, "
              "l.data_lettura, l.contatto_preavviso, p.data_ora_effettiva, p.stato, l.progressivo, "
              "p.dettaglio_preavviso, p.response_id, l.progressivo from esito_avvisi_consumi_anomali p inner join "
              "letture l on p.lavorazione_id=l.lavorazione_id and p.sequenza=l.sequenza WHERE 1=1 " +
              esito.testo;
        colonne = {"utente",
                   "indirizzo",
                   "civico",
                   "codice_utente",
                   "matricola",
                   "data_lettura",
                   "lettura",
                   "consumo",
                   "contatto_preavviso",
                   "data_ora_effettiva",
                   "stato",
                   "dettaglio_preavviso"};
    } else {
        // The client filter goes into both conditions, since each half of the union selects on its
        // own. The check above has already refused an empty client for these two installations.
        if (f.azienda == u"LINEA_BULMO" || f.azienda == u"BASE")
            for (Condizione *c : {&esito, &cartelli})
                aggiungi(*c, " AND l.codice_ente in (?) ", {Fuzioni::GetAppaltoIdDaNome(f.ente)});
        // UNION ALL pairs columns by position and takes the names of the first half: 'CART' lands
        // in tipo, esito_contatto in data_ora_effettiva and 'Ricevuto' in stato. A column added to
        // one half needs its counterpart at the same place in the other.
        sql = "SELECT * FROM ( SELECT l.codice_ente, l.codice_utente, l.base_di_computo, p.tipo, "
              "l.contatto_preavviso, p.data_ora_effettiva, 'Preavviso' as motivo, p.stato, l.progressivo, "
              " p.dettaglio_preavviso, p.response_id, l.pdr, l.data_lettura, l.ora_lettura, l.segn1, "
              "left(l.extra,14) as ordine_lettura_sap  FROM esito_preavvisi p inner join letture l on "
              "p.lavorazione_id=l.lavorazione_id and p.sequenza=l.sequenza WHERE 1 " +
              esito.testo +
              " UNION ALL SELECT l.codice_ente, l.codice_utente, l.base_di_computo, 'CART', '', l.esito_contatto  "
              "as data_effettiva, 'Preavviso' as motivo, 'Ricevuto', l.progressivo, '', '', l.pdr, l.data_lettura, "
              "l.ora_lettura, l.segn1, left(l.extra,14) as ordine_lettura_sap  FROM letture l where 1 " +
              cartelli.testo + " and esito_contatto<>'' and modalita_preavviso=4) as res order by res.data_lettura";
        // The signs' values go last because their text stands in the second half of the statement;
        // the other order would bind them to the wrong "?".
        esito.valori << cartelli.valori;
        colonne = comuni +
                  QStringList{"progressivo", "pdr", "", "data_lettura", "ora_lettura", "segn1", "ordine_lettura_sap"};
    }
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, sql, esito.valori, "nel report esiti preavvisi/avvisi"))
        return errore(MySql::UltimoErrore);
    // Done before the limit check, so a refusal for too many rows still carries the statement for
    // the log.
    MySql::SostituisciParametri(sql, esito.valori, r.istruzione);
    // Exactly 65000 rows are still accepted, 65001 are not. The test comes before the rows are
    // copied out of the result.
    if (f.tipo == TipoEsiti::PreavvisiLetture && rs.RecordCount() > MassimoEsiti) {
        static_cast<esiti::Esito &>(r) =
            rifiuto("Troppi dati", "La query ha bisogno di un ulteriore filtro perchè i dati sono troppi !");
        return r;
    }
    r.righe = righe(rs, colonne);
    // Signs come out of the union with their time as stored, day first; only the rows marked CART
    // are rewritten, so that the column has one form.
    if (f.tipo == TipoEsiti::PreavvisiLetture)
        for (QStringList &riga : r.righe)
            if (riga[2] == u"CART")
                riga[4] = OraCartello(riga[4]);
    return r;
}

QByteArray TestoCsvEsiti(const QList<QStringList> &righe)
{
    // The carriage return stands between rows only: two rows hold one, and no rows give an empty
    // text. Headings are not added here.
    QStringList testo;
    for (const QStringList &r : righe)
        testo << Fuzioni::RigaSeparata(r, u';');
    return importazione::AdAnsi(testo.join('\r'));
}

} // namespace campo
