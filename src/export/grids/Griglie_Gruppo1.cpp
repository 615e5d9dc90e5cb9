// Report grids of SORMELVINATA, ACQUA_GULMEO, ACQUE_DEL_DORSEDO, AZIENDA_A, COMUNE_VOLBISA,
// COMUNE_GUMBELLA, FERD_GAS, XEV and ZOLP.

#include "export/grids/Griglie_Fonti.h"
#include "export/grids/Griglie_Segnalazioni.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"

#include <QDate>
#include <QTime>
#include <cmath>

namespace esportazione {

namespace {

using namespace griglie;

QString Tr(const QString &t)
{
    return Fuzioni::Trim(t);
}

QString Descrizione(const QString &codice)
{
    return Fuzioni::GetDescrizioneSegnalazione(codice);
}

// Characters `da` (from 1) to `da + quanti - 1`, fewer past the end.
QString Car(const QString &t, int da, int quanti)
{
    return t.mid(da - 1, quanti);
}

// ---- SORMELVINATA: GPS coordinates of the readings with a position ------------------------------

void sormelvinata(ContestoGriglie &c)
{
    GrigliaReport &g = c.g.g(1);
    const RecordLettura &l = c.lettura;
    Intestazione(g, 10,
                 {"CODICE UTENTE", "LATITUDINE", "LONGITUDINE", "MATRICOLA", "COMUNE", "INDIRIZZO", "NUMERO_SATELLITI",
                  "DATA_LETTURA", "ORA_LETTURA", "TIPO POSIZIONE"},
                 PuntoEVirgola, false);
    const QString lat = Coordinata(l, "latitudine");
    // The header is already in the grid at this point, so a file without any position still shows
    // its captions. The latitude alone decides.
    if (SenzaPosizione(lat))
        return;
    // One of the four listed codes in `segn1`, trimmed, gives the house-number position; any other
    // code, or none, gives the meter position.
    const QString tipo =
        QStringList{"CD", "A", "CI", "NT"}.contains(Tr(l["segn1"])) ? "POSIZIONE CIVICO" : "POSIZIONE CONTATORE";
    // `Coordinata` gave the comma form that `SenzaPosizione` needs; this report shows dots, so the
    // commas are turned back: "45.12" became "45,12" and is written as "45.12".
    Riga(g,
         {Numero(l, "codice_utente"), QString(lat).replace(',', '.'), Coordinata(l, "longitudine").replace(',', '.'),
          l["matricola"], l["Comune"], l["indirizzo"] + ", " + l["civico"], Intero(l, "numero_satelliti"),
          l["data_lettura"], l["ora_lettura"], tipo},
         PuntoEVirgola, false);
}

// ---- ACQUA_GULMEO: the readers' data --------------------------------------------------------------

struct MisureContatore {
    QString diametro, lunghezza;
};

// Picks the meter's two measures out of the terminal's answers. Blank answers are skipped, so they
// cannot erase an earlier value; among filled answers with the same name the last one wins.
MisureContatore misure(const ContestoGriglie &c)
{
    MisureContatore m;
    for (const Risposta &r : Risposte(c)) {
        if (Tr(r.testo).isEmpty())
            continue;
        if (r.nome == u"calibro_cnt") {
            // The unit follows the diameter; an answer without it is shown whole.
            const qsizetype mm = r.testo.toLower().indexOf(QLatin1String("mm"));
            // The unit is searched in lower case but the cut is made in the original text: "20 MM"
            // and "20 mm" both give "20", and so does a plain "20".
            m.diametro = Tr(mm < 0 ? r.testo : r.testo.left(mm));
        } else if (r.nome == u"lunghezza_cnt") {
            m.lunghezza = Tr(r.testo);
        }
    }
    return m;
}

struct CambioLocazione {
    QString codice, descrizione;
};

// Gives the new place of the meter, or two empty texts when there is no change to report.
// `acquaGulmeo` puts the description into the note and the code into its own column.
CambioLocazione cambioLocazione(const ContestoGriglie &c)
{
    CambioLocazione n;
    const qint64 nuova = c.lettura.Intero("locazione_nuova"), vecchia = c.lettura.Intero("locazione");
    // A new place of 0 or below means that none was given, so the place table is not consulted.
    if (nuova <= 0 || nuova == vecchia)
        return n;
    if (const Luogo *luogo = Locazione(c, nuova))
        n = {luogo->codice, luogo->descrizione};
    const Luogo *prima = Locazione(c, vecchia);
    const QString codiceVecchio = prima ? prima->codice : QString();
    // The ids differ here, but places with the same code still count as unchanged. The listed
    // codes are never reported as a new place. An old place absent from the table is treated as
    // having an empty code.
    if (QStringList{"7", "35", "36", "37", "38", "39", "40"}.contains(n.codice) || n.codice == codiceVecchio)
        return {};
    return n;
}

// The notice's channel in words; the paper notice has none for some clients.
QString modoPreavviso(const QString &modalita, const char *email, const char *cartaceo)
{
    if (modalita == u"1")
        return QStringLiteral("SMS");
    if (modalita == u"2")
        return QString::fromLatin1(email);
    if (modalita == u"3")
        return QStringLiteral("TELEFONATA");
    if (modalita == u"4")
        return QString::fromLatin1(cartaceo);
    return {};
}

// Day/month/year and the time of the notice given to a customer not found at home.
QString dataOraPreavviso(const ContestoGriglie &c)
{
    const RecordLettura &l = c.lettura;
    const QString acc = l["ACC"];
    if (acc != u"N" && acc != u"P")
        return {};
    // A mode that is no number is no notice.
    const int modo =
        Fuzioni::IsNumeric(l["modalita_preavviso"]) ? int(Fuzioni::ValoreNumerico(l["modalita_preavviso"])) : 0;
    if (modo >= 1 && modo <= 3) {
        const QList<EsitoPreavviso> &esiti = EsitiPreavviso(c);
        if (esiti.isEmpty())
            return {};
        // Only the first outcome row counts, the one with the lowest id. Its year-first text is
        // cut by position: "2024-03-05 14:30:00" gives "05/03/2024 14:30:00".
        const QString d = esiti.first().dataOraEffettiva;
        return Car(d, 9, 2) + "/" + Car(d, 6, 2) + "/" + Car(d, 1, 4) + " " + Car(d, 12, 8);
    }
    if (modo == 4) {
        // The paper notice takes its time from the contact outcome, already day first, and seconds
        // are added: "05/03/2024 14:30" gives "05/03/2024 14:30:00". An empty field gives " :00",
        // which `minutoDi` rejects, so the reading's row is left out.
        const QString e = l["esito_contatto"];
        return e.left(10) + " " + Car(e, 12, 5) + ":00";
    }
    return {};
}

// The minute of a day/month/year date with an optional time, as a wall clock reads it: a change
// of summer time moves nothing.
qint64 minutoDi(const QString &testo)
{
    const QString t = Tr(testo);
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    const QDate d = QDate::fromString(blank < 0 ? t : t.left(blank), QStringLiteral("d/M/yyyy"));
    const QString o = blank < 0 ? QString() : Tr(t.mid(blank + 1));
    QTime h(0, 0);
    // A missing time means midnight. A time is tried with seconds first and then without; if
    // neither form fits, `h` stays invalid and the check below throws.
    if (!o.isEmpty()) {
        h = QTime::fromString(o, QStringLiteral("H:m:s"));
        if (!h.isValid())
            h = QTime::fromString(o, QStringLiteral("H:m"));
    }
    if (!d.isValid() || !h.isValid())
        throw RigaSenzaDati("data non valida: " + testo);
    return d.toJulianDay() * 1440 + h.hour() * 60 + h.minute();
}

// Hours from the notice to the reading, counted in whole minutes, as "#.00000" with the decimal
// comma: no leading zero below 1.
QString oreDaPreavviso(const QString &preavviso, const RecordLettura &l)
{
    if (preavviso.isEmpty())
        return {};
    // Both ends are cut to the minute before subtracting. From 4/3/2024 18:00 to 5/3/2024 09:30
    // there are 930 minutes, that is 15.5 hours, shown as "15,50000".
    const qint64 minuti = minutoDi(l["data_lettura"] + " " + l["ora_lettura"]) - minutoDi(preavviso);
    // The sign is taken off here and put back at the end, so that the test for a leading "0," also
    // works for negative values: 30 minutes give ",50000", and a reading 30 minutes before the
    // notice gives "-,50000".
    QString t = QString::number(std::fabs(minuti / 60.0), 'f', 5).replace('.', ',');
    if (t.startsWith(QLatin1String("0,")))
        t.remove(0, 1);
    return (minuti < 0 ? "-" : "") + t;
}

void acquaGulmeo(ContestoGriglie &c)
{
    GrigliaReport &g = c.g.g(2);
    const RecordLettura &l = c.lettura;
    Intestazione(g, 27,
                 {"Comune",
                  "Codice servizio",
                  "Intestatario utenza",
                  "Indirizzo utenza",
                  "Civico utenza",
                  "Barrato",
                  "Note Ente",
                  "Cifre",
                  "Matricola",
                  "Data lettura",
                  "Ora lettura",
                  "Lett. Prec.",
                  "Lettura",
                  "Consumo",
                  "Segnalazione",
                  "Note letturista",
                  "Foto",
                  "Ripasso",
                  "Accessibilità",
                  "Modalità Preavviso",
                  "Data ora Preavviso",
                  "Delta in ore DL-DP",
                  "Diametro contatore",
                  "Lunghezza contatore",
                  "Posizione contatore",
                  "Latitudine Ril.",
                  "Longitudine Ril."},
                 Tab, true);
    // The look-ups and the notice's date come before `Riga` adds anything. If one of them throws,
    // the grid gets no partial row, though the header may already be there.
    const MisureContatore m = misure(c);
    const CambioLocazione loc = cambioLocazione(c);
    // The new place is added to the note in brackets: the note "Cancello chiuso" with the place
    // "CANTINA" gives "Cancello chiuso [CANTINA]", and a blank note gives just "[CANTINA]".
    QString nota = l["Nota"];
    if (!loc.descrizione.isEmpty())
        nota = Tr(nota).isEmpty() ? "[" + loc.descrizione + "]" : nota + " [" + loc.descrizione + "]";
    const QString preavviso = dataOraPreavviso(c);
    // The 27 values match the captions by position, so a column must be added or moved in both
    // lists. `ACC` is shown as it is except for "A", which becomes "S". The apostrophe before the
    // length is written even when there is no length.
    Riga(g,
         {l["Comune"],
          Numero(l, "codice_utente"),
          l["utente"],
          l["indirizzo"],
          l["civico"],
          l["barrato"],
          l["NOTE"],
          l["CIFRE"],
          l["matricola"],
          l["data_lettura"],
          l["ora_lettura"],
          l["lettura_precedente_ente"],
          l["lettura"],
          l["consumo"],
          l["segn1"],
          nota,
          ConFoto(l) ? "X" : "",
          ConRipasso(c) ? "1" : "0",
          l["ACC"] == u"A" ? QStringLiteral("S") : l["ACC"],
          modoPreavviso(l["modalita_preavviso"], "E-MAIL", "AVVISO CARTACEO"),
          preavviso,
          oreDaPreavviso(preavviso, l),
          m.diametro,
          "'" + m.lunghezza,
          loc.codice,
          Coordinata(l, "latitudine"),
          Coordinata(l, "longitudine")},
         Tab, true);
}

// ---- ACQUE_DEL_DORSEDO ------------------------------------------------------------------------------

void acqueDelDorsedo(ContestoGriglie &c)
{
    GrigliaReport &g = c.g.g(1);
    const RecordLettura &l = c.lettura;
    Intestazione(g, 17,
                 {"COD. UTENTE", "NOMINATIVO", "ACCESSIBILITA'", "NUOVA ACCESSIBILITA'", "INDIRIZZO", "NUOVO INDIRIZZO",
                  "CIVICO", "NUOVO CIVICO", "LOCALITA'", "MATRICOLA", "NUOVA MATRICOLA", "LETT. PREC.", "DATA LETTURA",
                  "LETTURA", "CONSUMO", "SEGNALAZIONE", "NOTA"},
                 Tab, true);
    // The letters A and U are removed from `segn1` wherever they stand, in upper case only: "AU5"
    // gives "5", and "A" gives an empty cell. The header ends with a separator and the rows do
    // not.
    Riga(g,
         {Numero(l, "codice_utente"), l["utente"], l["ACC"], l["acc_nuova"], l["indirizzo"], l["indirizzo_nuovo"],
          l["civico"], l["Civico_Nuovo"], l["Localita"], l["matricola"], l["matricola_nuova"],
          l["lettura_precedente_ente"], l["data_lettura"], l["lettura"], l["consumo"],
          QString(l["segn1"]).remove('A').remove('U'), l["Nota"]},
         Tab, false);
}

// ---- AZIENDA_A ----------------------------------------------------------------------------------------

QString accessoInParole(const RecordLettura &l)
{
    QString a = (Tr(l["acc_nuova"]).isEmpty() ? l["ACC"] : l["acc_nuova"]).toUpper();
    // The order of the three replacements matters, because each also acts on the words already put
    // in. "ACCESSIBILE" holds no N or P, and "NON ACCESSIBILE" holds no P, so the later steps
    // leave them alone. With P first, the A and N inside "PARZIALMENTE" would be replaced in turn.
    a.replace('A', QLatin1String("ACCESSIBILE"));
    a = a.toUpper().replace('N', QLatin1String("NON ACCESSIBILE"));
    a = a.toUpper().replace('P', QLatin1String("PARZIALMENTE ACCESSIBILE"));
    return a;
}

void aziendaA(ContestoGriglie &c)
{
    GrigliaReport &g = c.g.g(1);
    const RecordLettura &l = c.lettura;
    Intestazione(g, 5,
                 {"CODICE UTENTE",
                  "NOME UTENTE",
                  "INDIRIZZO",
                  "COMUNE",
                  "STATO GPS",
                  "LATITUDINE",
                  "LONGITUDINE",
                  "CIVICO",
                  "UBICAZIONE CONTATORE",
                  "MATRICOLA CONTATORE",
                  "CIFRE",
                  "TIPO SERVIZIO",
                  "ACCESSIBILITA",
                  "LETT PLAUS MIN",
                  "LETT PLAUS MAX",
                  "LETTURA PREC",
                  "CONSUMO PREC",
                  "LETTURA",
                  "CONSUMO",
                  "DATA LETTURA",
                  "ORA LETTURA",
                  "COD CAUSALE",
                  "DESCR CAUSALE",
                  "SIGLA OPERATORE",
                  "LETTURISTA",
                  "DESCR TERMINALE",
                  "NOTE OPERATORE",
                  "NOTE UTENTE",
                  "NOTE UBICAZIONE",
                  "FOTO FATTA",
                  "MATRICOLA MODIFICATA",
                  "NOME FOTO",
                  "EX MATRICOLA CONTATORE"},
                 PuntoEVirgola, false);
    const QString segn1 = Tr(l["segn1"]);
    QString codice = segn1, descrizione, nota = Tr(l["Nota"]);
    // Without a reading the code column stays empty, and only PNC and NPC get a description; any
    // other code leaves no trace in either column.
    if (Tr(l["lettura"]).isEmpty()) {
        codice.clear();
        descrizione = segn1 == u"PNC"   ? QStringLiteral("CARTOLINA AUTOLETTURA")
                      : segn1 == u"NPC" ? QStringLiteral("LETTURA MANCANTE")
                                        : QString();
    } else if (!segn1.isEmpty()) {
        // With a reading, the code AL shows neither code nor description.
        if (codice == u"AL") {
            codice.clear();
        } else {
            // Numeric codes are filled to a width of 2 before the test against "04" below, while
            // the description is still looked up with the code as it was read.
            if (Fuzioni::IsNumeric(codice))
                codice = Fuzioni::RiempiCampo(codice, "N", 2);
            descrizione = Descrizione(segn1);
            // Code 04 puts the new house number before the note. This happens only when there is a
            // reading, since the branch above never gets here: number 12 and the note "cancello
            // verde" give "[NUOVO CIVICO:12] cancello verde".
            if (codice == u"04")
                nota = "[NUOVO CIVICO:" + l["Civico_Nuovo"] + "] " + l["Nota"];
        }
    }
    const QString terminale = Intero(l, "terminale");
    // The 33 values match the captions by position; the empty texts hold the place of columns this
    // report leaves blank, so removing one would shift all that follow. The new meter number goes
    // under "MATRICOLA MODIFICATA", and the old one is repeated last.
    Riga(g,
         {Numero(l, "codice_utente"),
          l["utente"],
          l["indirizzo"],
          l["Localita"],
          "",
          Coordinata(l, "latitudine"),
          Coordinata(l, "longitudine"),
          l["civico"],
          l["UBICAZIONE"],
          l["matricola"],
          l["CIFRE"],
          "",
          accessoInParole(l),
          l["LetMin"],
          l["letMax"],
          l["lettura_precedente_ente"],
          "",
          l["lettura"],
          l["consumo"],
          l["data_lettura"],
          l["ora_lettura"],
          codice,
          descrizione,
          Fuzioni::GetNomeLetturista(terminale),
          terminale,
          "",
          l["note_nuove"],
          nota,
          l["ubicazione_nuova"],
          "",
          l["matricola_nuova"],
          "",
          l["matricola"]},
         PuntoEVirgola, true);
}

// ---- COMUNE_VOLBISA, COMUNE_GUMBELLA -----------------------------------------------------------------

void comuneVolbisa(ContestoGriglie &c)
{
    GrigliaReport &g = c.g.g(1);
    const RecordLettura &l = c.lettura;
    Intestazione(g, 5, {"idtacqua_dichiarazione", "Matricola", "Data Lettura", "Lettura", "Causale"}, Tab, false);
    // The first column takes its value from `pdr`, and the last shows the description of `segn1`
    // instead of the code itself.
    Riga(g, {Numero(l, "pdr"), l["matricola"], l["data_lettura"], l["lettura"], Descrizione(l["segn1"])}, Tab, false);
}

// ---- FERD_GAS ---------------------------------------------------------------------------------------

void ferdGas(ContestoGriglie &c)
{
    GrigliaReport &g = c.g.g(1);
    const RecordLettura &l = c.lettura;
    Intestazione(g, 18,
                 {"CODICE_UTENTE", "NOME_UTENTE", "INDIRIZZO", "COMUNE", "CIVICO", "COD_UBICAZIONE", "MATRICOLA",
                  "LETTURA", "CONSUMO", "LETTURA_PREC", "DATA_LETTURA", "ORA_LETTURA", "COD_CAUSALE", "DESC_CAUSALE",
                  "COD_CAUSALE_MULVO", "DESC_CAUSALE_MULVO", "LETTURISTA", "NOTE_OPERATORE"},
                 Tab, false);
    // "00" without a description is the normal case. The missing reading is tested first, so a
    // reading that is empty and has code 09 gives "NL", not "03". The test does not trim: a
    // reading made of blanks counts as present.
    QString codice = "00", descrizione;
    if (l["lettura"].isEmpty()) {
        codice = "NL";
        descrizione = "Mancata lettura";
    } else if (l["segn1"] == u"09") {
        codice = "03";
        descrizione = "raccolta alternativa";
    }
    // The derived code and description fill the first pair of causal columns; the second pair
    // shows `segn1` unchanged with its own description. `ACC` is reduced to two values: "A" gives
    // "AC", anything else, empty included, gives "NA".
    Riga(g,
         {Numero(l, "codice_utente"), l["utente"], l["indirizzo"], l["Comune"], l["civico"],
          l["ACC"] == u"A" ? "AC" : "NA", l["matricola"], l["lettura"], l["consumo"], l["lettura_precedente_ente"],
          l["data_lettura"], l["ora_lettura"], codice, descrizione, l["segn1"], Descrizione(l["segn1"]),
          Intero(l, "terminale"), l["Nota"]},
         Tab, false);
}

// ---- XEV, XEV_2021: anomalies and the file's summary --------------------------------------------------

void riepilogoXev(StatoGriglie &s)
{
    GrigliaReport &g = s.g(2);
    if (g.Rows() > 0)
        return;
    g.SetRows(3);
    g.SetCols(3);
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col)
            g.SetTextMatrix(r, col, QString());
    // The file name is read at the first reading and not refreshed later, so
    // `nomeFileSegnalazioni2` must be set before the branch runs.
    g.SetTextMatrix(0, 0, "Riepilogo conteggi per le letture della lavorazione: " + s.nomeFileSegnalazioni2);
    // Each caption is followed by an empty row. `xev` keeps counters for six of these eight lines;
    // it has none for "Ritirati" and "Contatori non a ruolo".
    for (const char *titolo : {"Letture assegnate", "Eseguite", "Assenti", "Illeggibili", "Inacessibili", "Ritirati",
                               "Non letti", "Contatori non a ruolo"}) {
        g.AddItem(QString::fromUtf8(titolo) + "\tn.\t");
        g.AddItem(QString());
    }
}

// Used for both the old and the new access letter. The match is exact, so an empty or unlisted
// letter gives an empty cell.
QString codiceAccessoXev(const QString &acc)
{
    return acc == u"A" ? "1" : acc == u"N" ? "2" : acc == u"P" ? "3" : "";
}

// A coordinate or accuracy only when it reads as a number.
QString numeroONiente(const QString &t, bool escludiSenzaPosizione)
{
    // The text arrives with a decimal comma, hence the comparison with "-1,0". That mark is
    // dropped for coordinates only; for the accuracy the caller passes false, and the numeric test
    // alone decides.
    if (t.isEmpty() || (escludiSenzaPosizione && t == u"-1,0") || !Fuzioni::IsNumeric(t))
        return {};
    return t;
}

// Joins the corrections found on site and the note. Meter number B7 in place of A1, house number
// 12 in place of 10 and the note "cane" give "Matricola esatta n.: B7  Civico esatto: 12 - cane".
// The dash is added with the note itself, so a note alone gives " - cane".
QString annotazioniXev(const RecordLettura &l)
{
    QString a;
    if (!l["matricola_nuova"].isEmpty() && l["matricola_nuova"] != l["matricola"])
        a = "Matricola esatta n.: " + l["matricola_nuova"];
    const QString civico = Tr(l["Civico_Nuovo"]);
    // "0" stands for no new house number. The comparison ignores blanks around either number, so
    // "10 " and "10" are no correction.
    if (!civico.isEmpty() && civico != u"0" && civico != Tr(l["civico"]))
        a = Tr(a + (Tr(a).isEmpty() ? "Civico esatto: " : "  Civico esatto: ") + l["Civico_Nuovo"]);
    if (!Tr(l["Nota"]).isEmpty())
        a += " - " + Tr(l["Nota"]);
    return a;
}

void xev(ContestoGriglie &c)
{
    StatoGriglie &s = c.g;
    GrigliaReport &g = s.g(1);
    const RecordLettura &l = c.lettura;
    // A header just added means a new grid, so the counters restart at 0. This must come before
    // the first increment below, or the first reading would be lost from the count.
    if (Intestazione(g, 21,
                     {"MATRICOLA",
                      "UTENTE",
                      "INDIRIZZO",
                      "LETTURA PREC.",
                      "DATA LETT. PREC.",
                      "LETTURA",
                      "DATA LETTURA",
                      "CIFRE",
                      "Note POSIZIONE",
                      "ANNOTAZIONI OP",
                      "CODICE UTENTE",
                      "ORA LETTURA",
                      "CAUSALE",
                      "ANOMALIE",
                      "ANNOTAZIONI POSIZIONI",
                      "ACCESSIBILITA' 218/16",
                      "GEOREFERENZIAZIONE COORDINATE X",
                      "GEOREFERENZIAZIONE COORDINATE Y",
                      "LIVELLO DI ACCURATEZZA",
                      "ACCESSIBILITA' XEV",
                      "OPERATORE"},
                     Tab, true))
        s.contatore_assegnate = s.contatore_eseguite = s.contatore_assenti = s.contatore_illeggibili =
            s.contatore_inaccessibili = s.contatore_non_letti = 0;
    riepilogoXev(s);
    ++s.contatore_assegnate;
    QString causale = Tr(l["segn1"]);
    // "0" is treated as no code: the causal cell stays empty and no anomaly description is looked
    // up.
    if (causale == u"0")
        causale.clear();
    QString anomalie = Uno(l, "Autolettura") ? "AUTOLETTURA" : "";
    const QString x = numeroONiente(Tr(Coordinata(l, "latitudine")), true);
    const QString y = numeroONiente(Tr(Coordinata(l, "longitudine")), true);
    const QString accuratezza = numeroONiente(Tr(l["accuratezza_gps"]).replace('.', ','), false);
    const bool conValore = !Tr(l["lettura"]).isEmpty();
    if (conValore && l["Lettura_Eseguita"] == u"E")
        ++s.contatore_eseguite;
    else if (!conValore && l["Lettura_Eseguita"] == u"N" && causale != u"I" && causale != u"B" && causale != u"A")
        ++s.contatore_non_letti;
    // Code A replaces the whole anomaly text, a self-reading mark included.
    if (causale == u"A") {
        ++s.contatore_assenti;
        anomalie = "ASSENTE - CARTOLINA";
    } else if (!causale.isEmpty()) {
        if (causale == u"I")
            ++s.contatore_illeggibili;
        else if (causale == u"B")
            ++s.contatore_inaccessibili;
        anomalie = (anomalie == u"AUTOLETTURA" ? "AUTOLETTURA - " : "") + Descrizione(l["segn1"]);
    }
    // The 21 values match the captions by position. The new access letter goes under
    // "ACCESSIBILITA' 218/16" and the original one under "ACCESSIBILITA' XEV". The operator is
    // shown by the last two digits of the terminal: 1234 gives "34".
    Riga(g,
         {l["matricola"],
          l["utente"],
          l["indirizzo"] + ", " + l["civico"],
          l["lettura_precedente_ente"],
          l["data_lettura_precedente_ente"],
          l["lettura"],
          l["data_lettura"],
          l["CIFRE"],
          l["NOTE"],
          annotazioniXev(l),
          Numero(l, "codice_utente"),
          l["ora_lettura"],
          causale,
          anomalie,
          l["note_nuove"],
          codiceAccessoXev(l["acc_nuova"]),
          x,
          y,
          accuratezza,
          codiceAccessoXev(l["ACC"]),
          Intero(l, "terminale").right(2)},
         Tab, true);
}

// ---- ZOLP: the notice sent before the visit and its outcome ------------------------------------------

QString esitoChiamata(const QString &stato)
{
    const QString s = Tr(stato);
    return s == u"5" ? "Answered" : s == u"0" ? "Failed" : s.isEmpty() ? "" : "status unencoded";
}

void zolp(ContestoGriglie &c)
{
    GrigliaReport &g = c.g.g(2);
    const RecordLettura &l = c.lettura;
    // The column setup runs once, while the grid is empty: first the column count and the text
    // columns, then the header, then its background. Later readings go straight to their row.
    if (g.Rows() == 0) {
        g.SetCols(6);
        for (int col : {1, 3, 5})
            g.SetColonnaTesto(col);
        Intestazione(g, 6,
                     {"Codice Utente", "Contatto preavviso", "Modalità di Preavviso", "Data Comunicazione",
                      "Data Passaggio Letturista", "Esito Comunicazione"},
                     Tab, false);
        g.SetSfondo({0, 0, 0, 5}, 0xFFFF00);
    }
    QString data, esito;
    // Each outcome row overwrites the one before, so the row with the highest id is shown, whereas
    // `dataOraPreavviso` uses the first. Without rows both cells stay empty.
    for (const EsitoPreavviso &e : EsitiPreavviso(c)) {
        data = e.dataRichiesta + " " + e.oraRichiesta;
        // SMS and MAIL show the status as stored, only CALL goes through `esitoChiamata`, and any
        // other type leaves the outcome empty while its date is still shown.
        esito = e.tipo == u"SMS" || e.tipo == u"MAIL" ? e.stato
                : e.tipo == u"CALL"                   ? esitoChiamata(e.stato)
                                                      : QString();
    }
    Riga(g,
         {Numero(l, "codice_utente"), l["contatto_preavviso"], modoPreavviso(l["modalita_preavviso"], "MAIL", ""), data,
          l["data_fine"], esito},
         Tab, true);
}

} // namespace

// Ties client names to the branch that fills their grids; names in one list share a branch. The
// list is built at the first call and lives until the program ends, so the returned reference
// stays valid. A new client of this group needs an entry here, or its branch function is not
// reached through this list.
const std::vector<RamoGriglie> &RamiGruppo1()
{
    static const std::vector<RamoGriglie> rami = {
        {{"SORMELVINATA", "SORMELVINATA_2023"}, sormelvinata},
        {{"ACQUA_GULMEO"}, acquaGulmeo},
        {{"ACQUE_DEL_DORSEDO"}, acqueDelDorsedo},
        {{"AZIENDA_A"}, aziendaA},
        {{"COMUNE_VOLBISA", "COMUNE_GUMBELLA"}, comuneVolbisa},
        {{"FERD_GAS"}, ferdGas},
        {{"XEV", "XEV_2021"}, xev},
        {{"ZOLP"}, zolp},
    };
    return rami;
}

} // namespace esportazione
