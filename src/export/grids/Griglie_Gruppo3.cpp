// Report grids of SCARVELO_RETI(_SWITCH), FULBASENEDA and SOMBREL(_WUQ).

#include "export/grids/Griglie_Fonti.h"
#include "export/grids/Griglie_Prospetti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/database/MySql_Localita.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/main_prg_Globali.h"

#include <cmath>
#include <limits>

namespace esportazione {

namespace {

using griglie::Campo;
using griglie::Colonna;
using griglie::Prospetto;
using griglie::SenzaZero;
using regole::Car;
using regole::Numerico;
using regole::Riempi;
using regole::Tr;
using regole::Vuoto;

// Hands back the field as the record holds it. Campo differs only for latitudine and longitudine,
// which it gets through Coordinata, so the code below takes positions from Campo and the other
// fields mostly from here.
QString v(const RecordLettura &l, const char *nome)
{
    return l[QLatin1String(nome)];
}

// The match is exact and looks at the codes the record holds at that moment. In scarvelo the
// answer for the same code can therefore change once riscriviScarvelo has rewritten segn1 and
// segn2.
bool unoDei(const RecordLettura &l, const char *codice)
{
    return v(l, "segn1") == QLatin1String(codice) || v(l, "segn2") == QLatin1String(codice);
}

// ---- SCARVELO -------------------------------------------------------------------------------------

QString accessoScarvelo(const QString &acc, const RecordLettura &l)
{
    // Supply G takes whatever CodiceAccesso resolves, or stays empty. Supply A is the reverse: a
    // resolved code leaves the cell empty, and only an unresolved one lets the marks in NOTE
    // decide between N and C. Other supplies get an empty cell.
    const QString fornitura = v(l, "fornitura");
    const std::optional<QString> codice = regole::CodiceAccesso(acc, regole::AccessoCifra);
    if (fornitura == u"G")
        return codice.value_or(QString());
    if (fornitura != u"A" || codice)
        return {};
    // NOTE is one field for the whole reading, so when neither the old nor the new access value
    // resolves, both cells of a supply A row end up with the same letter.
    const QString note = v(l, "NOTE");
    // The second mark wins when a note carries both.
    if (note.contains(QStringLiteral("[NON AMBIENTE CONFINATO]")))
        return QStringLiteral("N");
    if (note.contains(QStringLiteral("[AMBIENTE CONFINATO]")))
        return QStringLiteral("C");
    return {};
}

void aggiungiCartolina(RecordLettura &l)
{
    // Adds to the note rather than replacing it, unless it is blank: "CANE" becomes "CANE -
    // CLIENTE RICHIEDE CARTOLINA". The result goes back into the record, so it must run before
    // scarvelo reads Nota for the row.
    const QString nota = v(l, "Nota");
    l.Imposta(QStringLiteral("Nota"), Vuoto(nota) ? QStringLiteral("CLIENTE RICHIEDE CARTOLINA")
                                                  : nota + QStringLiteral(" - CLIENTE RICHIEDE CARTOLINA"));
}

// The record's note codes, note and consumption as the client wants them; the output record made
// after the grid carries them.
void riscriviScarvelo(RecordLettura &l)
{
    // This test comes first because the block below can overwrite both codes, and an M lost there
    // would no longer put the NEWMAT prefix on the note.
    if (unoDei(l, "M"))
        l.Imposta(QStringLiteral("Nota"), "NEWMAT=[" + v(l, "marca_nuova") + "] " + v(l, "Nota"));
    // A B in either field shields both codes from the flag, so they stay as they were read.
    if (!unoDei(l, "B")) {
        const QString flag = v(l, "flag");
        // Worked out before either code is written, since it reads both of them. 1 beats 2, and 1
        // is also the fallback: codes 5 and 2 give 2, codes 2 and 1 give 1, codes 5 and 7 give 1.
        const QString forzata = unoDei(l, "1")   ? QStringLiteral("1")
                                : unoDei(l, "2") ? QStringLiteral("2")
                                                 : QStringLiteral("1");
        if (flag == u"I") {
            l.Imposta(QStringLiteral("segn1"), forzata);
            l.Imposta(QStringLiteral("segn2"), QStringLiteral("I"));
        } else if (flag == u"A") {
            // Flag A replaces segn1 and leaves segn2 alone: 5 and 2 become 2 and 2.
            l.Imposta(QStringLiteral("segn1"), forzata);
        }
    }
}

QString suffissoFotoScarvelo(const RecordLettura &l)
{
    // With a reading present, or an outcome other than N, X goes before N. Without a reading and
    // with outcome N the order turns round and an A is put in front. Codes X and N together thus
    // give X in the first case and AN in the second.
    if (!Vuoto(v(l, "lettura")) || v(l, "Lettura_Eseguita") != u"N")
        return unoDei(l, "X") ? QStringLiteral("X") : unoDei(l, "N") ? QStringLiteral("N") : QString();
    return unoDei(l, "N") ? QStringLiteral("AN") : unoDei(l, "X") ? QStringLiteral("AX") : QString();
}

QString fotoScarvelo(const RecordLettura &l, const QString &ordine, const QString &suffisso)
{
    // The pieces are cut by position and expect dd/MM/yyyy, which comes out as yyMMdd. The time
    // follows directly with its colons removed, so date and time form one run of digits between
    // two underscores.
    const QString data = v(l, "data_lettura");
    const QString base = v(l, "codice_utente") + '_' + data.right(2) + Car(data, 4, 2) + data.left(2) +
                         v(l, "ora_lettura").remove(QLatin1Char(':')) + '_' + v(l, "terminale") + '_' + ordine +
                         (suffisso.isEmpty() ? QString() : '_' + suffisso);
    QStringList nomi;
    // The number in the name counts the photos kept, not the flag: with flags 1 and 3 set, the
    // names carry numbers 1 and 2. No flag set gives an empty cell.
    for (int i = 1; i <= 3; ++i)
        if (l.Intero("flag_foto_" + QString::number(i)) == 1)
            nomi << base + '_' + Riempi(QString::number(nomi.size() + 1), "N", 2) + ".jpg";
    return nomi.join(QLatin1Char('|'));
}

void scarvelo(ContestoGriglie &c)
{
    // A reference to the reading itself, not a copy. The rewritten codes, note and consumption
    // stay in the record after the row is made, and the order of the steps below matters because
    // each one reads what the earlier ones left.
    RecordLettura &l = c.lettura;
    // The header is added only while the grid is empty, though the call runs for each reading. Its
    // 26 titles match the 26 entries of campi one for one, so a column must be added or moved in
    // both lists and in the count.
    griglie::Intestazione(c.g.g(1), 26,
                          {"n",
                           "unita_di_lettura",
                           "codice_impianto",
                           "numero_serie_misuratore",
                           "numero_ordine_lettura",
                           "id_impianto",
                           "tipo_servizio",
                           "ultima_lettura_certa",
                           "lettura_data",
                           "lettura_ora",
                           "lettura_valore",
                           "differenza",
                           "lettura_cod_note",
                           "lettura_cod_note",
                           "lettura_note_libere",
                           "lettura_aggiunta_ubicazione",
                           "lettura_aggiunta_ubicazione_modificata",
                           "nome",
                           "citta",
                           "frazione",
                           "via",
                           "numero_civico",
                           "old_accessibilita",
                           "accessibilita",
                           "codice_letturista",
                           "nome_foto"},
                          QStringLiteral(";"), {});
    const QString extra = v(l, "extra");
    const bool switchGas = c.chiave == u"SCARVELO_RETI_SWITCH";
    // The switch report finds the order in characters 17 to 36 of extra and the reading unit in 37
    // to 56. The plain report takes the order from the first 100 characters and has no unit.
    const QString ordine = Tr(switchGas ? Car(extra, 17, 20) : Car(extra, 1, 100));
    const QString unita = switchGas ? Tr(Car(extra, 37, 20)) : QString();
    const QString fornitura = v(l, "fornitura");
    const QString servizio = fornitura == u"G"   ? QStringLiteral("G1")
                             : fornitura == u"A" ? QStringLiteral("H1")
                             : fornitura == u"T" ? QStringLiteral("C1")
                                                 : QString();
    const QString accVecchio = accessoScarvelo(v(l, "ACC"), l);
    const QString accNuovo = accessoScarvelo(v(l, "acc_nuova"), l);
    riscriviScarvelo(l);
    const QString suffisso = suffissoFotoScarvelo(l);
    if (v(l, "segn1") == u"Z") {
        l.Imposta(QStringLiteral("segn1"), QStringLiteral("A"));
        aggiungiCartolina(l);
    }
    if (v(l, "segn2") == u"Z") {
        l.Imposta(QStringLiteral("segn1"), QStringLiteral("A"));
        aggiungiCartolina(l);
    }
    const QString foto = fotoScarvelo(l, ordine, suffisso);
    // Only now is a "0" turned into an empty code. This also reaches the record, not just the row.
    for (const char *s : {"segn1", "segn2"})
        if (v(l, s) == u"0")
            l.Imposta(QLatin1String(s), {});
    // Without a reading there is no consumption to report, so a value left in the field is cleared
    // from both record and row.
    if (v(l, "lettura").isEmpty())
        l.Imposta(QStringLiteral("consumo"), {});
    QString nota = v(l, "Nota");
    // Two results are kept apart here: the returned text fills the grid cell, while nota, as it
    // stands after the call, is stored in the record.
    const QString pulita = regole::PuliziaCampoNote(nota);
    l.Imposta(QStringLiteral("Nota"), nota);
    const QStringList campi{QString::number(c.rigaBlocco),
                            unita,
                            v(l, "codice_utente"),
                            v(l, "matricola"),
                            ordine,
                            {},
                            servizio,
                            v(l, "lettura_precedente_ente"),
                            v(l, "data_lettura"),
                            v(l, "ora_lettura"),
                            v(l, "lettura"),
                            v(l, "consumo"),
                            v(l, "segn1"),
                            v(l, "segn2"),
                            pulita,
                            v(l, "UBICAZIONE"),
                            v(l, "ubicazione_nuova"),
                            v(l, "utente"),
                            v(l, "Comune"),
                            v(l, "Localita"),
                            v(l, "indirizzo"),
                            v(l, "civico"),
                            accVecchio,
                            accNuovo,
                            v(l, "terminale"),
                            Tr(foto)};
    // Quotation marks are taken out after joining, so none is left in any cell. The separator has
    // to stay the same as the header's.
    c.g.g(1).AddItem(Tr(campi.join(QLatin1Char(';')).remove(QLatin1Char('"'))));
}

// ---- FULBASENEDA ----------------------------------------------------------------------------------

QString notaFulbaseneda(const ContestoGriglie &c)
{
    // Each new value that is not empty is added behind the note with its own label, in the order
    // of the table. Note "OK" with new meter 123 and new digits 5 gives "OK - NUOVA MATR. 123 -
    // NUOVE CIFRE 5".
    QString nota = Campo(c, "Nota");
    const struct {
        const char *campo, *testo;
    } aggiunte[] = {{"matricola_nuova", " - NUOVA MATR. "},
                    {"Civico_Nuovo", " - NUOVO CIVICO "},
                    {"cifre_nuove", " - NUOVE CIFRE "}};
    for (const auto &a : aggiunte)
        if (const QString valore = Tr(Campo(c, a.campo)); !valore.isEmpty())
            nota += QLatin1String(a.testo) + valore;
    return nota;
}

const Prospetto Fulbaseneda{
    1,
    37,
    {{"Comune", "Localita"},
     {"Zona", nullptr, griglie::Vuota},
     {"Giro", nullptr, griglie::Vuota},
     {"CodUtente", "codice_utente"},
     {"Rag.Soc.", "utente"},
     {"Indirizzo", "indirizzo"},
     {"Civ", "civico"},
     {"Civ.Est", "barrato"},
     {"Ubicazione", "UBICAZIONE"},
     {"NoteEnte", "NOTE"},
     {"Cifre", "CIFRE"},
     {"Matricola", "matricola"},
     {"Servizio", nullptr, griglie::Vuota},
     {"CodLetturista", "terminale"},
     {"DataLettura", "data_lettura"},
     {"OraLettura", "ora_lettura"},
     {"RangeMin", "LetMin"},
     {"RangeMax", "letMax"},
     {"Lett.Prec", "lettura_precedente_ente"},
     {"Lettura", "lettura"},
     {"Consumo", "consumo"},
     {"ConsumoPrec", nullptr, griglie::Vuota},
     {"Giust", nullptr, [](const ContestoGriglie &c) { return SenzaZero(Campo(c, "segn1")); }},
     {"CodGiustPrec", nullptr, griglie::Vuota},
     {"Messaggio", nullptr, griglie::Vuota},
     {"Note-Letturista", nullptr, notaFulbaseneda},
     {"Foto", nullptr, [](const ContestoGriglie &c) { return SenzaZero(Campo(c, "anno_nuovo")); }},
     {"Ripasso", "matricola_nuova"},
     {"Accessibilita", nullptr,
      [](const ContestoGriglie &c) {
          // The location id is narrowed to 16 bits for this call, so it has to lie between -32768
          // and 32767 to arrive unchanged.
          return Fuzioni::GetCodiceLocazione(qint16(c.lettura.Intero(QStringLiteral("locazione_nuova"))));
      }},
     {"Accessibilita Prec.", "ACC"},
     {"Latitudine", "latitudine"},
     {"Longitudine", "longitudine"},
     {"Altitudine", nullptr, griglie::Vuota},
     {"Operatore Interno", nullptr, griglie::Vuota},
     {"Tipo Corr.", nullptr, griglie::Vuota},
     {"Lettura Corretta", "Lettura_Corretta"},
     {"Lettura non corretta", "Lettura_Correttore"}},
    {}};

void fulbaseneda(ContestoGriglie &c)
{
    griglie::Aggiungi(c, Fulbaseneda);
}

// ---- SOMBREL --------------------------------------------------------------------------------------

// The client's order id: the first 14 characters of its record as a 32-bit whole number.
QString ordineSombrel(const QString &extra)
{
    // Going through a number drops leading zeros: "00000000012345" becomes "12345". The photo rows
    // of grid 1 use the 14 characters as they stand instead.
    const QString testo = Tr(Car(extra, 1, 14));
    bool ok = false;
    const double n = Fuzioni::ValoreNumerico(testo, &ok);
    const double intero = std::nearbyint(n);
    // The range is tested on the double, before the conversion to an integer. A value such as
    // 3000000000 exceeds 2147483647 and is refused like text that is not a number.
    if (!ok || intero < std::numeric_limits<qint32>::min() || intero > std::numeric_limits<qint32>::max())
        throw griglie::RigaSenzaDati(QStringLiteral("ordine di lettura non numerico"));
    return QString::number(qint64(intero));
}

QString consumoSombrel(const RecordLettura &l)
{
    const QString lettura = v(l, "lettura"), precedente = v(l, "lettura_precedente_ente");
    // Blank readings have a test of their own, so they give 0 whatever Numerico answers for them.
    // A difference below zero is kept: 90 after 100 gives a consumption of -10.
    if (!Numerico(lettura) || !Numerico(precedente) || Vuoto(lettura))
        return QStringLiteral("0");
    return Fuzioni::NumeroInTesto(Fuzioni::ValoreNumerico(lettura) - Fuzioni::ValoreNumerico(precedente));
}

QString esitoTentativo(const RecordLettura &l)
{
    // FV in segn1 means looking on to segn2, so FV itself is never reported. FV and 24 give 24, FV
    // and FV give an empty outcome, and an empty segn1 gives an empty outcome even when segn2 is
    // set.
    const QString s1 = Tr(v(l, "segn1")), s2 = Tr(v(l, "segn2"));
    if (s1.isEmpty())
        return {};
    if (s1 != u"FV")
        return s1;
    return s2.isEmpty() || s2 == u"FV" ? QString() : s2;
}

QString codiceLetturistaSombrel(const ContestoGriglie &c)
{
    // Upper-casing makes the comparison ignore how the company name is typed. One company reports
    // the reader's terminal, two report a fixed number and others get an empty value, which also
    // shortens the photo name built from it.
    const QString az = c.azienda.toUpper();
    if (az == u"SOMBREL_SPA")
        return v(c.lettura, "terminale");
    if (az == u"LINEA_BULMO")
        return QStringLiteral("076");
    if (az == u"BASE")
        return QStringLiteral("075");
    return {};
}

QString coordinateNuove(const ContestoGriglie &c)
{
    const RecordLettura &l = c.lettura;
    // Positions count as new only when neither begins with a minus sign and the pair differs from
    // characters 173 to 222 of extra. ConPunto is applied for that comparison alone; the text
    // handed back is the unconverted one.
    const QString lat = Campo(c, "latitudine"), lon = Campo(c, "longitudine");
    const QString testo = lat + ';' + lon;
    if (lat.startsWith(QLatin1Char('-')) || lon.startsWith(QLatin1Char('-')) ||
        regole::ConPunto(testo) == Tr(Car(v(l, "extra"), 173, 50)))
        return {};
    return testo;
}

QString accessoNuovoSombrel(const ContestoGriglie &c)
{
    const qint64 nuova = c.lettura.Intero(QStringLiteral("locazione_nuova"));
    // The catalogue is asked only for a real id that differs from the old location. With no new
    // location, or the same one again, the reading's own acc_nuova is passed on.
    if (nuova < 1 || nuova == c.lettura.Intero(QStringLiteral("locazione")))
        return v(c.lettura, "acc_nuova");
    return MySql::Get_locazione_codificata(c.appaltoId, QString::number(nuova), QStringLiteral("<"));
}

// What the note rows of one reading share.
struct FotoSombrel {
    // base is the photo name without its number, which rigaFotoSombrel appends. The note code is
    // left out of the struct because it can change from row to row.
    QString ordine, impianto, posizione, noteUbicazione, base, letturista, data, ora, flag, coordinate, accesso;
};

// k is written twice, at the end of the photo name and in its own column, so the two always agree.
// The order of the cells must follow the 13 titles set in sombrel.
void rigaFotoSombrel(GrigliaReport &g, const FotoSombrel &f, const QString &codice, int k)
{
    const QString n = QString::number(k);
    g.AddItem(QStringList{f.ordine, f.impianto, codice, f.posizione, f.noteUbicazione, f.base + n, n, f.letturista,
                          f.data, f.ora, f.flag, f.coordinate, f.accesso}
                  .join(QLatin1Char('\t')) +
              '\t');
}

void sombrel(ContestoGriglie &c)
{
    // Fills three grids from one reading: photo and note code rows in grid 1, notices in grid 2
    // and the outcome of the attempt in grid 3. The three headers are set even if this reading
    // adds no row to grids 1 or 2.
    const RecordLettura &l = c.lettura;
    griglie::Intestazione(c.g.g(1), 13,
                          {"Ordine lettura Sap", "Numero impianto", "Codice rilevamento", "Nuova posizione contatore",
                           "Nuove note ubicazione", "Nome foto", "Numero foto", "Codice letturista", "data", "ora",
                           "Flag lettura", "Coordinate Nuove", "Accessibilita nuova"},
                          QStringLiteral("\t"), {});
    const QString nomeFile = c.fileScelto;
    griglie::Intestazione(c.g.g(2), 23,
                          {"Nome_Ditta",
                           "Nome_Sede",
                           "Nome_File",
                           "Lavorazione",
                           "Sequenza",
                           "Pdr",
                           "Codice_Utente",
                           "Matricola",
                           "Utente",
                           "Indirizzo",
                           "Civico",
                           "Barrato",
                           "Localita",
                           "Comune",
                           "Segn1",
                           "lettura",
                           "data_lettura",
                           "lettura_precedente_ente",
                           "data_lettura_precedente_ente",
                           "Modalita_preavviso",
                           "Contatto_preavviso",
                           "Consumo",
                           "Giro"},
                          QStringLiteral("\t"), {});
    const QString s1 = v(l, "segn1"), s2 = v(l, "segn2");
    if (unoDei(l, "24") || unoDei(l, "20")) {
        // segn1 wins when both fields hold one of the two codes. If it holds neither, the test
        // above guarantees that segn2 does.
        const QString codice = s1 == u"24" || s1 == u"20" ? s1 : s2;
        c.g.g(2).AddItem(QStringList{c.azienda,
                                     main_prg::Sede_nome,
                                     nomeFile,
                                     v(l, "Lavorazione_id"),
                                     v(l, "sequenza"),
                                     v(l, "pdr"),
                                     v(l, "codice_utente"),
                                     v(l, "matricola"),
                                     v(l, "utente"),
                                     v(l, "indirizzo"),
                                     v(l, "civico"),
                                     v(l, "barrato"),
                                     v(l, "Localita"),
                                     v(l, "Comune"),
                                     codice,
                                     v(l, "lettura"),
                                     v(l, "data_lettura"),
                                     v(l, "lettura_precedente_ente"),
                                     v(l, "data_lettura_precedente_ente"),
                                     v(l, "modalita_preavviso"),
                                     v(l, "contatto_preavviso"),
                                     consumoSombrel(l),
                                     v(l, "base_di_computo")}
                             .join(QLatin1Char('\t')));
    }
    // Ten titles and a closing tab make the 11 columns. The row fills all of them because latitude
    // and longitude take a cell each, the second under the untitled column.
    griglie::Intestazione(c.g.g(3), 11,
                          {"Id OdLettura", "Impianto", "Data lettura", "Ora lettura", "Buon fine", "Esito tentativo",
                           "Accessibilità", "Locale", "Note", "Coordinate"},
                          QStringLiteral("\t"), QStringLiteral("\t"));
    const QString extra = v(l, "extra");
    // Both conditions are needed: a value without outcome E, or outcome E without a value, is
    // reported as N.
    const bool buonFine = !v(l, "lettura").isEmpty() && v(l, "Lettura_Eseguita") == u"E";
    // ordineSombrel can throw here. The outcome row and the photo rows below are then not made,
    // while a notice row for this reading has already been added to grid 2.
    c.g.g(3).AddItem(QStringList{ordineSombrel(extra), v(l, "pdr"), v(l, "data_lettura"), v(l, "ora_lettura"),
                                 buonFine ? QStringLiteral("S") : QStringLiteral("N"), esitoTentativo(l), v(l, "ACC"),
                                 v(l, "UBICAZIONE"), v(l, "NOTE"), Campo(c, "latitudine"), Campo(c, "longitudine")}
                         .join(QLatin1Char('\t')));

    FotoSombrel f;
    f.ordine = Car(extra, 1, 14);
    f.impianto = Riempi(v(l, "pdr"), "SD", 10);
    f.posizione = v(l, "ubicazione_nuova");
    f.noteUbicazione = v(l, "note_nuove");
    f.letturista = codiceLetturistaSombrel(c);
    f.data = regole::FormatoData(v(l, "data_lettura"), QStringLiteral("yyyyMMdd"));
    f.ora = regole::FormatoOra(v(l, "ora_lettura"), QStringLiteral("HHmmss"));
    f.flag = Riempi(v(l, "Lettura_Eseguita").replace(QLatin1Char('E'), QLatin1Char('S')), "SD", 1);
    // Needs the five parts above it to be filled in already. They are joined without separators,
    // so a change in the width of one shifts all that follows it in the photo name.
    f.base = f.impianto + f.flag + f.data + f.ora + f.letturista;
    f.coordinate = coordinateNuove(c);
    f.accesso = accessoNuovoSombrel(c);
    // Photo rows show neither FV nor "0" as a code; both become an empty cell.
    QString codice = Tr(s1) == u"FV" ? QString() : s1;
    codice = SenzaZero(codice);
    // Counts photos rather than flags: with flags 2 and 3 set, the rows are numbered 1 and 2.
    int k = 0;
    for (int i = 1; i <= 3; ++i)
        if (l.Intero("flag_foto_" + QString::number(i)) == 1)
            rigaFotoSombrel(c.g.g(1), f, codice, ++k);
    // A paper notice: the reading's further note codes get a row each.
    if (v(l, "modalita_preavviso") != u"4")
        return;
    // Given how codice was made, this mainly lets a "0" through, which the photo rows showed as
    // empty. Storing it in codice keeps the next test from writing the same code twice.
    if (s1 != u"FV" && !s1.isEmpty() && s1 != codice) {
        codice = s1;
        rigaFotoSombrel(c.g.g(1), f, codice, k);
    }
    // The extra rows do not advance k, so they repeat the last photo's number, or 0 when there was
    // none. Codes 24 and 20 add one row for 20; codes 24 and 24 add none.
    if (!s2.isEmpty() && s2 != u"FV" && s2 != codice)
        rigaFotoSombrel(c.g.g(1), f, s2, k);
}

} // namespace

// scarvelo compares c.chiave with SCARVELO_RETI_SWITCH itself, so that key must change in both
// places together. sombrel does not look at the key and treats its two alike.
const std::vector<RamoGriglie> &RamiGruppo3()
{
    // Built on the first call and kept until the program ends, which keeps the returned reference
    // valid.
    static const std::vector<RamoGriglie> rami = {
        {{"SCARVELO_RETI", "SCARVELO_RETI_SWITCH"}, scarvelo},
        {{"FULBASENEDA"}, fulbaseneda},
        {{"SOMBREL", "SOMBREL_WUQ"}, sombrel},
    };
    return rami;
}

} // namespace esportazione
