/*
 * Builds the report of prior-notice outcomes, whose columns depend on the client key. For each
 * reading RIEMPI_REPORT_ESITI_218 finds the stored outcome and lets RiempiEsiti218 append a row to
 * the shared grid; the outcomes are read in one query at the first reading, and names of meter
 * readers are looked up when needed and kept. A layout is a list of captions with the functions
 * that produce their cells. GENERA_EVENTUALE_FILE_ESITI_PREAVVISI formats and saves the grid, so
 * it has to run after the readings have been filled in.
 */
#include "export/reports/Esiti_218.h"

#include "export/grids/Griglia_Testo.h"
#include "export/reports/Report_Run.h"
#include "export/reports/Testo_Report.h"
#include "export/run/Selezione_Letture.h"
#include "shared/Interruzioni.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"

#include <QFile>
#include <exception>
#include <vector>

namespace esportazione {

namespace {

// What a cell function can draw on for one reading. The record, the outcome and the name look-up
// are held by reference, so a Dati must not outlive the call that fills the row.
struct Dati {
    const RecordLettura &l;
    const EsitoPreavviso &e;
    QString canale, esito;
    const NomeLetturistaEsiti &nome;
    QString codice() const { return l[QStringLiteral("modalita_preavviso")]; }
};

using Cella = std::function<QString(const Dati &)>;

// Cells are functions rather than field names because many columns are cut, joined or chosen from
// several fields.
struct Colonna {
    QString didascalia;
    Cella cella;
};

// The order of the vector is the order of the grid's columns; FileEsitiPreavvisi counts on it for
// the ranges it formats.
struct Layout {
    std::vector<Colonna> colonne;
    bool derivati = true; // the channel and outcome cells are worked out
};

QString campo(const Dati &d, const char *nome)
{
    return d.l[QLatin1String(nome)];
}

// A number of the record (customer and service-point codes) without leading zeros.
QString numero(const Dati &d, const char *nome)
{
    // "000123" becomes "123", while a code that is not a whole number, such as "12A", is kept as
    // trimmed text.
    const QString v = campo(d, nome).trimmed();
    return Fuzioni::IsIntero(v) ? QString::number(v.toLongLong()) : v;
}

// Characters n to m of the client's input record, counted from 1.
Cella extra(int n, int m)
{
    // extra(24, 26) takes three characters from index 23. A record that ends earlier gives a
    // shorter or empty cell, not an error.
    return [n, m](const Dati &d) { return campo(d, "extra").mid(n - 1, m - n + 1); };
}

// The function keeps the pointer, not a copy of the name, so the name must live as long as the
// layout; string literals do.
Cella di(const char *nome)
{
    return [nome](const Dati &d) { return campo(d, nome); };
}

QString dataEsitoContatto(const Dati &d)
{
    // The field holds date and time in one text: "05/03/2024 10:30" gives the date here and
    // "10:30" in oraEsitoContatto.
    return campo(d, "esito_contatto").left(10).trimmed();
}
QString oraEsitoContatto(const Dati &d)
{
    return campo(d, "esito_contatto").right(5).trimmed();
}
// "yyyy-mm-dd hh:mm:ss" as day/month/year and hours:minutes.
QString dataEffettiva(const Dati &d)
{
    // "2024-03-05 10:30:00" gives "05/03/2024". A reading without an effective time gets the two
    // "/" alone.
    const QString &t = d.e.dataOraEffettiva;
    return t.mid(8, 2).trimmed() + "/" + t.mid(5, 2).trimmed() + "/" + t.left(4).trimmed();
}
QString oraEffettiva(const Dati &d)
{
    // The last eight characters are the time, of which the first five drop the seconds: "10:30:00"
    // becomes "10:30".
    return d.e.dataOraEffettiva.right(8).left(5).trimmed();
}

// The channel code read as a number; a code that is none (an empty one included) is no channel.
bool codiceVale(const Dati &d, double valore)
{
    bool ok = false;
    // The ok flag keeps unreadable text from being taken for a number.
    const double v = Fuzioni::ValoreNumerico(d.codice(), &ok);
    return ok && v == valore;
}

QString canale(const Dati &d)
{
    return d.canale;
}
QString esito(const Dati &d)
{
    return d.esito;
}

// Clients with this layout differ in where their input record holds the fields, so the positions
// are parameters. Service and progressive number need just their start, having fixed widths of two
// and three; the disconnection code takes both ends.
Layout layoutA(int servizio, int progressivo, int stacco1, int stacco2)
{
    return {{{"CODICE UTENTE", [](const Dati &d) { return numero(d, "codice_utente"); }},
             {"SERVIZIO", extra(servizio, servizio + 1)},
             {"PROGRESSIVO UTENTE", extra(progressivo, progressivo + 2)},
             {"CODICE STACCO", extra(stacco1, stacco2)},
             {"DATA PREAVVISO", dataEsitoContatto},
             {"ORA PREAVVISO", oraEsitoContatto},
             {"MODALITA DI PREAVVISO CONCORDATA", canale},
             {"ESITO PREAVVISO", esito}}};
}

// Shows the notice's data as stored, the channel code included, so the derived channel and outcome
// are switched off. With pdp the third column holds the parent meter's serial number instead of
// the customer code; the number of columns stays the same.
Layout layoutB(bool pdp)
{
    return {{{"LOCALITA'", di("Localita")},
             {"UTENTE", di("utente")},
             pdp ? Colonna{"PDP", di("matricola_contatore_padre")}
                 : Colonna{"CODICE UTENTE", [](const Dati &d) { return numero(d, "codice_utente"); }},
             {"MATRICOLA", di("matricola")},
             {"MODALITA PREAVVISO", di("modalita_preavviso")},
             {"TIPO", [](const Dati &d) { return d.e.tipo; }},
             {"CONTATTO PREAVVISO", di("contatto_preavviso")},
             {"DATA RICHIESTA", [](const Dati &d) { return d.e.dataRichiesta; }},
             {"ORA RICHIESTA", [](const Dati &d) { return d.e.oraRichiesta; }},
             {"DATA ORA EFFETTIVA", [](const Dati &d) { return d.e.dataOraEffettiva; }},
             {"STATO", [](const Dati &d) { return d.e.stato; }},
             {"DETTAGLIO PREAVVISO", [](const Dati &d) { return d.e.dettaglio; }},
             {"DATA PASSAGGIO", di("data_fine")},
             {"FASCIA ORARIA", di("fascia_oraria")}},
            false};
}

// The request date and time come from the reading's esito_contatto here, while layoutB takes them
// from the outcome row.
Layout layoutC()
{
    return {{{"PDR", [](const Dati &d) { return numero(d, "pdr"); }},
             {"MATRICOLA", di("matricola")},
             {"TIPO", [](const Dati &d) { return d.e.tipo; }},
             {"CONTATTO PREAVVISO", di("contatto_preavviso")},
             {"DATA RICHIESTA", dataEsitoContatto},
             {"ORA RICHIESTA", oraEsitoContatto},
             {"DATA ORA EFFETTIVA", [](const Dati &d) { return d.e.dataOraEffettiva; }},
             {"STATO", [](const Dati &d) { return d.e.stato; }},
             {"DETTAGLIO PREAVVISO", [](const Dati &d) { return d.e.dettaglio; }},
             {"DATA PASSAGGIO", di("data_fine")},
             {"FASCIA ORARIA", di("fascia_oraria")}}};
}

// The service column is filled from pdr, not from the input record. The text of the notice appears
// for channel 1 and stays empty for the others; the reading and its position close the row.
Layout layoutD()
{
    return {{{"CODICE UTENTE", [](const Dati &d) { return numero(d, "codice_utente"); }},
             {"SERVIZIO", [](const Dati &d) { return numero(d, "pdr"); }},
             {"PROGRESSIVO UTENTE", extra(24, 26)},
             {"DATA PREAVVISO", dataEsitoContatto},
             {"ORA PREAVVISO", oraEsitoContatto},
             {"MODALITA DI PREAVVISO CONCORDATA", canale},
             {"ESITO PREAVVISO", esito},
             {"TESTO PREAVVISO", [](const Dati &d) { return codiceVale(d, 1) ? d.e.dettaglio : QString(); }},
             {"LETTURA", di("lettura")},
             {"DATA LETTURA", di("data_lettura")},
             {"ORA LETTURA", di("ora_lettura")},
             {"LATITUDINE", di("latitudine")},
             {"LONGITUDINE", di("longitudine")}}};
}

Layout layoutE()
{
    // A posted sign has its date in esito_contatto; for the other channels the date comes from the
    // effective time in the outcome row. The code is compared as text here, whereas layoutF
    // compares it as a number.
    auto cartello = [](const Dati &d) { return d.codice() == u"4"; };
    return {
        {{"CODICE UTENTE", [](const Dati &d) { return numero(d, "codice_utente"); }},
         {"SERVIZIO", extra(24, 24)},
         {"PROGRESSIVO UTENTE", [](const Dati &) { return QString(); }},
         {"DATA PREAVVISO",
          [cartello](const Dati &d) { return cartello(d) ? dataEsitoContatto(d) : dataEffettiva(d); }},
         {"ORA PREAVVISO", [cartello](const Dati &d) { return cartello(d) ? oraEsitoContatto(d) : oraEffettiva(d); }},
         {"MODALITA DI PREAVVISO CONCORDATA", canale},
         {"ESITO PREAVVISO", esito},
         {"LAVORAZIONE", di("progressivo")},
         {"TERMINALE",
          [](const Dati &d) {
              // The look-up may query the database and may throw. Trimming removes the joining
              // blank when the number or the name is empty.
              const QString t = campo(d, "terminale");
              return (t + " " + d.nome(t)).trimmed();
          }},
         {"DATA LETTURA", di("data_lettura")},
         {"ORA LETTURA", di("ora_lettura")},
         {"ORDINE LETTURA SAP", extra(1, 14)}}};
}

Layout layoutF()
{
    // As in layoutE, this chooses between the two sources of the notice's date and time; here it
    // also governs the last column.
    auto cartello = [](const Dati &d) { return codiceVale(d, 4); };
    return {
        {{"CODICE UTENTE", [](const Dati &d) { return numero(d, "codice_utente"); }},
         {"SERVIZIO", extra(15, 16)},
         {"PROGRESSIVO UTENTE", extra(24, 26)},
         {"DATA LETTURA", di("data_lettura")},
         {"ORA LETTURA", di("ora_lettura")},
         {"DATA PREAVVISO",
          [cartello](const Dati &d) { return cartello(d) ? dataEsitoContatto(d) : dataEffettiva(d); }},
         {"ORA PREAVVISO", [cartello](const Dati &d) { return cartello(d) ? oraEsitoContatto(d) : oraEffettiva(d); }},
         {"MODALITA DI PREAVVISO CONCORDATA", canale},
         {"ESITO PREAVVISO", esito},
         {"UTENTE PRESENTE", [cartello](const Dati &d) {
              // "SI" needs both a sign and the code 120 in either of the two fields; on any other
              // channel the answer is "NO" whatever the codes say.
              return cartello(d) && (campo(d, "segn1") == u"120" || campo(d, "segn2") == u"120") ? QStringLiteral("SI")
                                                                                                 : QStringLiteral("NO");
          }}}};
}

// The columns of layoutA without the disconnection code, at fixed positions in the input record.
Layout layoutG()
{
    return {{{"CODICE UTENTE", [](const Dati &d) { return numero(d, "codice_utente"); }},
             {"SERVIZIO", extra(15, 16)},
             {"PROGRESSIVO UTENTE", extra(24, 26)},
             {"DATA PREAVVISO", dataEsitoContatto},
             {"ORA PREAVVISO", oraEsitoContatto},
             {"MODALITA DI PREAVVISO CONCORDATA", canale},
             {"ESITO PREAVVISO", esito}}};
}

const Layout *layoutPer(const QString &chiave)
{
    // Built at the first call and not changed afterwards, so the pointers returned stay valid.
    // Keys are matched exactly and in capitals; a caller with a client name in mixed case has to
    // convert it first. For "PRUV" the service is at 15 to 16, the progressive number at 29 to 31
    // and the disconnection code at 18 to 28.
    static const QHash<QString, Layout> tabella = {
        {"PRUV", layoutA(15, 29, 18, 28)},
        {"CUVELSTO2000", layoutA(19, 78, 103, 110)},
        {"XEV", layoutB(false)},
        {"XEV_2021", layoutB(false)},
        {"JUX", layoutB(false)},
        {"JUX_2024", layoutB(true)},
        {"FELSORBI", layoutC()},
        {"PULTENA", layoutD()},
        {"SOMBREL", layoutE()},
        {"SOMBREL_WUQ", layoutE()},
        {"LOPU2018", layoutF()},
        {"ACQUE_GAMBRUZI", layoutG()},
    };
    const auto i = tabella.constFind(chiave);
    return i == tabella.constEnd() ? nullptr : &*i;
}

bool contieneUno(const QString &testo, std::initializer_list<const char *> parole)
{
    // The comparison respects case, so the words are listed in capitals to match the state that
    // EsitoDelPreavviso has converted.
    for (const char *p : parole)
        if (testo.contains(QLatin1String(p)))
            return true;
    return false;
}

QString chiaveEsito(const RecordLettura &l)
{
    // Must be put together exactly like the key in leggiEsitiFile, or the outcomes would not be
    // found.
    return l[QStringLiteral("lavorazione_id")] + "/" + l[QStringLiteral("sequenza")];
}

// The notice outcomes of the file's readings, read once when its first reading is filled.
void leggiEsitiFile(DatiEsiti218 &d, const FileReport &f)
{
    // The prefix "l." ties the file's condition to the readings table, since both joined tables
    // have a lavorazione_id and a sequenza.
    const Condizione c = CondizioneSpe(f.lavorazione, f.idFile, "l.");
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select e.lavorazione_id, e.sequenza, e.stato, e.dettaglio_preavviso, e.tipo, e.data_richiesta, "
                       "e.ora_richiesta, e.data_ora_effettiva from esito_preavvisi e join letture l on "
                       "l.lavorazione_id = e.lavorazione_id and l.sequenza = e.sequenza where " +
                           c.testo,
                       c.parametri, "RIEMPI_REPORT_ESITI_218"))
        throw interruzioni::Guasto{"Esiti dei preavvisi non letti: " + MySql::UltimoErrore};
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString k = rs.Txt("lavorazione_id") + "/" + rs.Txt("sequenza");
        if (d.esiti.contains(k))
            continue; // the first row of a reading counts
        d.esiti.insert(k, {rs.Txt("stato"), rs.Txt("dettaglio_preavviso"), rs.Txt("tipo"), rs.Txt("data_richiesta"),
                           rs.Txt("ora_richiesta"), rs.Txt("data_ora_effettiva")});
    }
    // Set last, so that a failed query does not pass for a file without outcomes.
    d.letti = true;
}

QString nomeLetturistaDb(DatiEsiti218 &d, const QString &terminale)
{
    const auto i = d.letturisti.constFind(terminale);
    if (i != d.letturisti.constEnd())
        return *i;
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs, "select letturista_nome from letturista where letturista_numero = ? limit 1",
                       {terminale.toLongLong()}, "RIEMPI_REPORT_ESITI_218"))
        throw std::runtime_error(("letturista non letto: " + MySql::UltimoErrore).toStdString());
    const QString nome = rs.Eof() ? QString() : rs.Txt("letturista_nome");
    // An empty name is stored too, so a number without a meter reader is not queried again at
    // every row.
    d.letturisti.insert(terminale, nome);
    return nome;
}

} // namespace

bool ConEsiti218(const QString &chiave)
{
    return layoutPer(chiave) != nullptr;
}

QString CanalePreavviso(const QString &codice)
{
    // The codes are compared as exact text; "01" would give an empty channel.
    if (codice == u"1")
        return QStringLiteral("SMS");
    if (codice == u"2")
        return QStringLiteral("EMAIL");
    if (codice == u"3")
        return QStringLiteral("CALL");
    if (codice == u"4")
        return QStringLiteral("CARTELLO");
    return {};
}

QString EsitoDelPreavviso(const QString &codice, const QString &stato, const QString &esitoContatto, bool legge609)
{
    // Under legge609 the state is a code judged by its start; otherwise it is free text searched
    // for words, in capitals so that "Delivered" matches "DELIVERED".
    const QString s = legge609 ? stato : stato.toUpper();
    // Received is tested before sent, so a text holding both words counts as received. Whatever
    // matches neither is a failure, including the empty state of a reading without an outcome row.
    if (codice == u"1") {
        if (legge609)
            return s.startsWith(u"200.20") ? "RICEVUTO" : s.startsWith(u"200.10") ? "SPEDITO" : "FALLITO";
        return contieneUno(s, {"RICEVUTO", "RECIEVED", "RECEIVED"}) ? "RICEVUTO"
               : contieneUno(s, {"SENT", "SPEDITO"})                ? "SPEDITO"
                                                                    : "FALLITO";
    }
    if (codice == u"2") {
        // Here "200.30" counts as sent, unlike for an SMS, where it ends as failed.
        if (legge609)
            return s.startsWith(u"200.20")                              ? "RICEVUTA"
                   : s.startsWith(u"200.10") || s.startsWith(u"200.30") ? "SPEDITA"
                                                                        : "FALLITA";
        // The word list is wider than for an SMS: "DELIVERED" is a received e-mail, but on channel
        // 1 the same state gives "FALLITO".
        return contieneUno(s, {"RICEVUTA", "RECIEVED", "RECEIVED", "READ", "DELIVERED", "COMPLAINTS"}) ? "RICEVUTA"
               : contieneUno(s, {"SENT", "INVIATA"})                                                   ? "SPEDITA"
                                                                                                       : "FALLITA";
    }
    if (codice == u"3") {
        // A call has two outcomes, so the start "200" is enough and the rest of the code does not
        // matter.
        if (legge609)
            return s.startsWith(u"200") ? "EFFETTUATA" : "FALLITA";
        return contieneUno(s, {"COMPLETATA", "RISPOSTO", "ANSWER", "SUCCESS", "COMPLETED"}) ? "EFFETTUATA" : "FALLITA";
    }
    if (codice == u"4") // the sign: the date it was posted decides, not the stored outcome
        return Fuzioni::IsData(esitoContatto.left(10)) ? QStringLiteral("RILASCIATO") : QString();
    return {};
}

void RiempiEsiti218(GrigliaReport &g, const RecordLettura &l, const Fuzioni::RecordAppalto &a, const EsitoPreavviso &e,
                    const NomeLetturistaEsiti &nome)
{
    const Layout *lay = layoutPer(a.ente_nome.toUpper());
    if (!lay)
        return;
    // The captions come before the test of the reading's own data, so the grid has its heading and
    // its columns even if no reading gets a row.
    if (g.Rows() == 0) {
        g.SetRows(1);
        g.SetCols(int(lay->colonne.size()));
        for (size_t c = 0; c < lay->colonne.size(); ++c)
            g.SetTextMatrix(0, int(c), lay->colonne[c].didascalia);
    }
    if (l[QStringLiteral("fascia_oraria")].isEmpty() || l[QStringLiteral("esito_contatto")].isEmpty())
        return;
    // The old row count is the index of the new last row: with the captions alone it is 1.
    const int riga = g.Rows();
    g.SetRows(riga + 1);
    g.TutteColonneTesto();
    Dati d{l, e, {}, {}, nome};
    if (lay->derivati) {
        d.canale = CanalePreavviso(d.codice());
        // Passes the contact field as well, because a sign is judged by its date and not by the
        // state.
        d.esito = EsitoDelPreavviso(d.codice(), e.stato, l[QStringLiteral("esito_contatto")], a.legge_609);
    }
    for (size_t c = 0; c < lay->colonne.size() && int(c) < g.Cols(); ++c)
        g.SetTextMatrix(riga, int(c), lay->colonne[c].cella(d));
}

// Does nothing without a contract record or for a key without a layout.
void RIEMPI_REPORT_ESITI_218(StatoGriglie &g, const RecordLettura &l, const FileReport &f)
{
    if (!f.appalto || !ConEsiti218(f.chiave))
        return;
    // Created at the first reading that needs it and then shared by the following ones, so the
    // outcomes and the names found are reused.
    if (!g.esitiFile)
        g.esitiFile = std::make_shared<DatiEsiti218>();
    DatiEsiti218 &d = *g.esitiFile;
    if (!d.letti)
        leggiEsitiFile(d, f); // a failed read stops the run: the report would miss its outcomes
    try {
        // A reading without an outcome row gets an EsitoPreavviso of empty texts and can still
        // have its row. The temporary lives until the call ends, which is as long as the row
        // refers to it.
        RiempiEsiti218(g.esiti218, l, *f.appalto, d.esiti.value(chiaveEsito(l)),
                       [&d](const QString &t) { return nomeLetturistaDb(d, t); });
    } catch (const std::exception &ex) {
        ErroreFunzioneReport(QStringLiteral("RIEMPI_REPORT_ESITI_218"), QString::fromUtf8(ex.what()));
    }
}

std::optional<FileEsiti> FileEsitiPreavvisi(const QString &chiave, const QString &azienda, const QString &percorsoOut,
                                            const QString &nomeFileSegnalazioni2, const QDateTime &adesso)
{
    // Keeps the final "/": "/out/a.txt" gives "/out/". A path without "/" gives an empty folder.
    const QString cartella = percorsoOut.left(percorsoOut.lastIndexOf(QLatin1Char('/')) + 1);
    const QString timbro = adesso.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // The stamp is added after the full result name, extension included:
    // "a.txt_ESITI_PREAVVISI_20240305-103000.xls".
    const QString accanto = percorsoOut + "_ESITI_PREAVVISI_" + timbro + ".xls";
    const QString nellaCartella = cartella + "ESITI_PREAVVISI_" + timbro + ".xls";
    // The two numbers are the last column to colour and the last to size, counted from 0: 7 covers
    // the eight columns of layoutA. They have to follow any change in the layout.
    if (chiave == u"PRUV" || chiave == u"CUVELSTO2000")
        return FileEsiti{accanto, false, 7, 7, false};
    // All ten captions are coloured, but only columns 0 to 6 are sized.
    if (chiave == u"LOPU2018")
        return FileEsiti{accanto, false, 9, 6, false};
    if (chiave == u"ACQUE_GAMBRUZI")
        return FileEsiti{accanto, false, 6, 6, false};
    if (chiave == u"XEV" || chiave == u"XEV_2021" || chiave == u"JUX" || chiave == u"JUX_2024")
        return FileEsiti{nellaCartella, false, 13, 13, true};
    if (chiave == u"FELSORBI") {
        // "XZ" and "BASE" are accepted in any case, the two longer names just as written here.
        // Other installations get no file for this client.
        const QString su = azienda.toUpper();
        if (su != u"XZ" && su != u"BASE" && azienda != u"XZ_TEST" && azienda != u"XZ_PROD")
            return std::nullopt;
        return FileEsiti{cartella + nomeFileSegnalazioni2, true, 0, 0, false};
    }
    // The remaining keys, such as PULTENA and SOMBREL, have all their columns coloured and sized,
    // however many there are.
    return FileEsiti{nellaCartella, false, -1, -1, false};
}

void GENERA_EVENTUALE_FILE_ESITI_PREAVVISI(StatoGriglie &g, const FileReport &f)
{
    const std::optional<FileEsiti> fe =
        FileEsitiPreavvisi(f.chiave, f.azienda, f.percorso, g.nomeFileSegnalazioni2, QDateTime::currentDateTime());
    if (!fe)
        return;
    try {
        EliminaSeEsiste(fe->percorso);
        GrigliaReport &e = g.esiti218;
        const int ultima = e.Cols() - 1;
        e.AzzeraFormati();
        // Limits the range to the columns the grid really has; a negative value stands for all of
        // them.
        const int gialle = fe->ultimaIntestazione < 0 ? ultima : qMin(fe->ultimaIntestazione, ultima);
        e.SetSfondo(AreaCelle{0, 0, 0, gialle}, 0xFFFF00);
        e.SetCarattere(QStringLiteral("Arial"));
        for (int c = 0; c <= (fe->ultimaAdattata < 0 ? ultima : qMin(fe->ultimaAdattata, ultima)); ++c)
            e.AdattaLarghezza(c);
        if (fe->testo) {
            SalvaTestoGriglia(e, fe->percorso, QStringLiteral(";"));
        } else if (QString errore; !e.Salva(fe->percorso, {}, {}, &errore)) {
            throw ErroreReport(errore);
        }
        // Reached after a successful save, since a failure throws first; the delivery is therefore
        // not pointed to a file that was not written.
        if (fe->perConsegna)
            g.file_report_esiti_avvisi = fe->percorso;
    } catch (const std::exception &ex) {
        ErroreFunzioneReport(QStringLiteral("GENERA_EVENTUALE_FILE_ESITI_PREAVVISI"), QString::fromUtf8(ex.what()));
    }
}

} // namespace esportazione
