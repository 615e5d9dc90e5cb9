// Report grids of TESK, ACQUE_SORVANTI(_2019), VENDRUSA, TELBU(_MURZEL), VOBY, ZEQ, JUZ,
// CENTRO_GOSTRA_SERVIZI, LOPU(2014), FELSORBI, DORBANEX, SINISTRA_TRESK, UFE and
// ACQUE_GAMBRUZI(_2019, _2020).

#include "export/grids/Griglie_Fonti.h"
#include "export/grids/Griglie_Prospetti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "startup/MySql.h"

#include <limits>

namespace esportazione {

namespace {

using griglie::Campo;
using griglie::Colonna;
using griglie::Impostato;
using griglie::Prospetto;
using griglie::SenzaZero;
using regole::Car;
using regole::Numerico;
using regole::Riempi;
using regole::Tr;
using regole::Vuoto;

// Lopu calls this for whatever segn1 holds, while zeq and sinistraTresk first test the code with
// Impostato.
QString descrizione(const QString &codice)
{
    return Fuzioni::GetDescrizioneSegnalazione(codice);
}

// Each zone of the work order with its readings and those of them that carry a date.
struct Zona {
    qint64 zona, tutte, lette;
};

// The counts cover the whole work order that the given reading belongs to, found through its
// progressivo, and not that reading alone. Zones come back in ascending order, and an order with
// no rows gives an empty vector. A failed query throws, so a caller can't mistake it for an order
// without zones.
std::vector<Zona> zoneLavorazione(const RecordLettura &l)
{
    MySql::Recordset rs;
    // A null data_lettura makes the comparison null and falls to the else branch, so it counts as
    // undated just like an empty one. Lette can therefore never exceed tutte, which vendrusa
    // relies on when it subtracts the two.
    if (!MySql::Esegui(1, rs,
                       QStringLiteral("select zona, count(*) as tutte, sum(case when char_length(data_lettura) > 0 "
                                      "then 1 else 0 end) as lette from letture where progressivo=? group by zona "
                                      "order by zona"),
                       {l.Intero(QStringLiteral("progressivo"))}, QStringLiteral("conteggio letture per zona")))
        throw griglie::ErroreGriglia(QStringLiteral("conteggio letture per zona non riuscito"));
    std::vector<Zona> zone;
    for (; !rs.Eof(); rs.MoveNext())
        zone.push_back({rs.Txt(QStringLiteral("zona")).toLongLong(), rs.Txt(QStringLiteral("tutte")).toLongLong(),
                        rs.Txt(QStringLiteral("lette")).toLongLong()});
    rs.Close();
    return zone;
}

// The counts of the summary line are 16-bit: beyond that no line can be made.
qint64 conteggio16(qint64 n)
{
    // 32767 still passes and 32768 throws. Only the upper bound is tested, as the callers pass row
    // counts and their sums.
    if (n > std::numeric_limits<qint16>::max())
        throw griglie::ErroreGriglia(QStringLiteral("conteggio oltre 32767"));
    return n;
}

QString numero(qint64 n, int cifre)
{
    return Riempi(QString::number(n), "N", cifre);
}

// A column either names the field it shows or has nullptr there and a function that builds its
// text from the current context. The other tables below follow the same pattern.
const Prospetto Tesk{1,
                     50,
                     {{"Codice Utente", "codice_utente"},
                      {"Nome Utente", "utente"},
                      {"Matricola Contatore", "matricola"},
                      {"Cifre", "CIFRE"},
                      {"Accessibilità", "ACC"},
                      {"Lettura Precedente", "lettura_precedente_ente"},
                      {"Lettura Min", "LetMin"},
                      {"Lettura Max", "letMax"},
                      {"Lettura Fatta", "lettura"},
                      {"Data", "data_lettura"},
                      {"Ora", "ora_lettura"},
                      {"Motivazioni", nullptr, [](const ContestoGriglie &c) { return SenzaZero(Campo(c, "segn1")); }},
                      {"Note Operatore", "Nota"},
                      {"Indirizzo fornitura", nullptr,
                       [](const ContestoGriglie &c) { return Campo(c, "indirizzo") + ", " + Campo(c, "civico"); }}},
                     {}};

const Prospetto Juz{
    1,
    7,
    {{"Azienda della richiesta mitten", nullptr, [](const ContestoGriglie &) { return QStringLiteral("08"); }},
     {"Codice servizio da cui ha avut", "codice_utente"},
     {"Matricola Contatore del Punto", nullptr,
      [](const ContestoGriglie &c) {
          // A replacement meter number wins over the one on file: with matricola 123 and
          // matricola_nuova 456 the cell shows 456. Only a truly empty matricola_nuova falls back
          // to matricola.
          const QString nuova = Campo(c, "matricola_nuova");
          return nuova.isEmpty() ? Campo(c, "matricola") : nuova;
      }},
     {"LETTURA", "lettura"},
     {"DATA", "data_lettura"},
     {"SEQ", nullptr, [](const ContestoGriglie &) { return QStringLiteral("1"); }},
     {"CAUSALE", nullptr,
      [](const ContestoGriglie &c) {
          const QString s = Campo(c, "segn1");
          return Impostato(s) ? s : QString();
      }}},
    {}};

// The second half of INDIRIZZO is cut from extra at a fixed position, so this table depends on the
// character layout of that field. vendrusa reads another slice of the same field.
const Prospetto CentroGostra{
    1,
    5,
    {{"MATRICOLA", "matricola"},
     {"INDIRIZZO", nullptr,
      [](const ContestoGriglie &c) { return Campo(c, "indirizzo") + ", " + Car(Campo(c, "extra"), 89, 7); }},
     {"CODICE UTENTE", "codice_utente"},
     {"LATITUDINE", "latitudine"},
     {"LONGITUDINE", "longitudine"}},
    {}};

const Prospetto Lopu{
    1,
    12,
    {{"Utente", "utente"},
     {"indirizzo", "indirizzo"},
     {"civico", "civico"},
     {"Esponente", "barrato"},
     {"Comune", "Comune"},
     {"CodiceUtente", "codice_utente"},
     {"MatricolaContatore", "matricola"},
     {"Lettura", "lettura"},
     {"DataOralettura", nullptr,
      [](const ContestoGriglie &c) { return Campo(c, "data_lettura") + ' ' + Campo(c, "ora_lettura"); }},
     {"NOTE", "Nota"},
     {"IdAnomalia", "segn1"},
     {"Anomalia", nullptr, [](const ContestoGriglie &c) { return descrizione(Campo(c, "segn1")); }}},
    {}};

const Prospetto Dorbanex{1,
                         12,
                         {{"Pdr", "pdr"},
                          {"Matricola", "matricola"},
                          {"Utente", "utente"},
                          {"Indirizzo", "indirizzo"},
                          {"Comune", "Comune"},
                          {"Nota", "Nota"}},
                         QStringLiteral("\t")};

// PROGRESSIVO is always blank but keeps its place, so that the columns after it don't shift. The
// two position columns test the raw coordinate fields, while the coordinate cells show them after
// ConPunto.
const Prospetto Gambruzi{
    1,
    1,
    {{"CODICE SERVIZIO", "codice_utente"},
     {"LATITUDINE", nullptr, [](const ContestoGriglie &c) { return regole::ConPunto(Campo(c, "latitudine")); }},
     {"LONGITUDINE", nullptr, [](const ContestoGriglie &c) { return regole::ConPunto(Campo(c, "longitudine")); }},
     {"MATRICOLA", "matricola"},
     {"LOCALITA", "Localita"},
     {"INDIRIZZO", nullptr, [](const ContestoGriglie &c) { return Campo(c, "indirizzo") + ' ' + Campo(c, "civico"); }},
     {"PROGRESSIVO", nullptr, [](const ContestoGriglie &) { return QString(); }},
     {"POSIZIONE CERTA", nullptr,
      [](const ContestoGriglie &c) {
          // The satellite count is shown only when both coordinates are numeric; with either one
          // unusable the cell stays blank.
          return Numerico(Campo(c, "latitudine")) && Numerico(Campo(c, "longitudine")) ? Campo(c, "numero_satelliti")
                                                                                       : QString();
      }},
     {"DATA LETTURA", "data_lettura"},
     {"ORA LETTURA", nullptr,
      [](const ContestoGriglie &c) { return Campo(c, "ora_lettura").replace(QLatin1Char('.'), QLatin1Char(':')); }},
     {"LETTURA", "lettura"},
     {"TIPO POSIZIONE", nullptr,
      [](const ContestoGriglie &c) {
          // There are three outcomes. Without two numeric coordinates the cell is empty; with
          // them, a numeric reading such as 123 gives POSIZIONE CONTATORE, and a reading that
          // isn't a number gives POSIZIONE CIVICO.
          if (!Numerico(Campo(c, "latitudine")) || !Numerico(Campo(c, "longitudine")))
              return QString();
          return Numerico(Campo(c, "lettura")) ? QStringLiteral("POSIZIONE CONTATORE")
                                               : QStringLiteral("POSIZIONE CIVICO");
      }}},
    {},
    QStringLiteral(";")};

void tesk(ContestoGriglie &c)
{
    griglie::Aggiungi(c, Tesk);
}

// Each reading adds one row to exactly one of the two grids: grid 1 if it has a value, grid 2 if
// it has none. Both grids get their single column in either case.
void acqueSorvanti(ContestoGriglie &c)
{
    c.g.g(1).SetCols(1);
    c.g.g(2).SetCols(1);
    const RecordLettura &l = c.lettura;
    const QString data = regole::FormatoData(l[QStringLiteral("data_lettura")], QStringLiteral("yyyyMMdd"));
    const QString ora = regole::FormatoOra(l[QStringLiteral("ora_lettura")], QStringLiteral("HHmm"));
    // The prefix ends with its own semicolon. If it is A;B;D;H; then a reading of 123 gives
    // A;B;D;H;123, while a missing reading with code 05 gives A;B;D;H;;05. The extra semicolon
    // holds the empty reading's place, so the code is always the sixth field.
    const QString inizio =
        l[QStringLiteral("toponomastica")] + ';' + l[QStringLiteral("matricola")] + ';' + data + ';' + ora + ';';
    if (!Vuoto(l[QStringLiteral("lettura")]))
        c.g.g(1).AddItem(inizio + l[QStringLiteral("lettura")]);
    else
        c.g.g(2).AddItem(inizio + ';' + l[QStringLiteral("segn1")]);
}

// Grids 1 and 2 depend on the current reading, one for its note and one for its replaced meter,
// and a reading can add to both. Grid 3 is a summary of the whole work order.
void vendrusa(ContestoGriglie &c)
{
    const RecordLettura &l = c.lettura;
    const QString cliente =
        Riempi(l[QStringLiteral("codice_utente")], "N", 8) + Riempi(l[QStringLiteral("progmis")], "N", 2);
    c.g.g(1).SetCols(1);
    if (!Vuoto(l[QStringLiteral("Nota")]))
        c.g.g(1).AddItem(cliente + l[QStringLiteral("Nota")]);
    c.g.g(2).SetCols(1);
    if (!Vuoto(l[QStringLiteral("matricola_nuova")]))
        c.g.g(2).AddItem(cliente + Car(l[QStringLiteral("extra")], 73, 11) + Riempi(l[QStringLiteral("zona")], "N", 4) +
                         Riempi(l[QStringLiteral("libro")], "N", 4) +
                         Riempi(l[QStringLiteral("matricola_nuova")], "SD", 15));
    GrigliaReport &g3 = c.g.g(3);
    g3.SetCols(1);
    // The summary is written once, by the first reading that finds the grid empty; without this
    // test every further reading would query again and repeat the same lines. Since it leaves the
    // function, code added after it would not run for later readings.
    if (g3.Rows() > 0)
        return;
    // The third number is the readings without a date, not the total: a zone with 10 readings of
    // which 7 are dated gives 7 and 3.
    for (const Zona &z : zoneLavorazione(l))
        g3.AddItem(numero(z.zona, 4) + numero(z.lette, 4) + numero(z.tutte - z.lette, 5) +
                   QStringLiteral("000000000000000"));
}

void telbu(ContestoGriglie &c)
{
    GrigliaReport &g = c.g.g(1);
    g.SetCols(1);
    // The single line describes the whole work order, so only the first call builds it.
    if (g.Rows() > 0)
        return;
    QString perZona;
    qint64 tutte = 0, lette = 0;
    for (const Zona &z : zoneLavorazione(c.lettura)) {
        // Each zone takes 4 + 4 + 4 = 12 characters, so the block of 120 below has room for ten
        // zones.
        perZona += numero(z.zona, 4) + numero(conteggio16(z.tutte), 4) + numero(conteggio16(z.lette), 4);
        // The running total is checked at each step as well as the single counts: two zones of
        // 20000 readings each pass alone, but their sum of 40000 throws. This happens before
        // AddItem, so no partial line reaches the grid.
        tutte = conteggio16(tutte + z.tutte);
        lette = conteggio16(lette + z.lette);
    }
    // Blanks become zeros so that the slots of absent zones read as zero counts. This must come
    // before the totals and the 25 spaces are appended, or those spaces would turn into zeros too.
    perZona = Riempi(perZona, "SD", 120).replace(QLatin1Char(' '), QLatin1Char('0'));
    g.AddItem(perZona + numero(tutte, 5) + numero(lette, 5) + regole::Spazi(25) +
              Riempi(c.lettura[QStringLiteral("terminale")], "N", 2));
}

// The rows come from the client's output-record rule, one whole line each.
void voby(ContestoGriglie &c)
{
    c.g.g(1).SetCols(1);
    c.g.g(2).SetCols(1);
}

void zeq(ContestoGriglie &c)
{
    // The reference is not const because the note is overwritten in the shared record, and
    // whatever reads this record afterwards sees the new text. The replacement must precede the
    // test on Nota below: a reading with a code but no note still gets a row in grid 1 if the
    // description isn't blank.
    RecordLettura &l = c.lettura;
    c.g.g(1).SetCols(1);
    c.g.g(2).SetCols(1);
    // The output record carries the description in place of the reader's note.
    if (Impostato(l[QStringLiteral("segn1")]))
        l.Imposta(QStringLiteral("Nota"), descrizione(l[QStringLiteral("segn1")]));
    const QString codice = Riempi(l[QStringLiteral("codice_utente")], "N", 7);
    if (!Vuoto(l[QStringLiteral("Nota")]))
        c.g.g(1).AddItem(codice + Riempi(l[QStringLiteral("Nota")], "SD", 31));
    // The old and the new house number stand side by side, and a row is made only when a new one
    // was recorded.
    if (!Vuoto(l[QStringLiteral("Civico_Nuovo")]))
        c.g.g(2).AddItem(codice + Riempi(l[QStringLiteral("ordine_vie")], "N", 9) +
                         Riempi(l[QStringLiteral("civico")], "SS", 4) +
                         Riempi(l[QStringLiteral("Civico_Nuovo")], "SS", 4) + regole::Spazi(2));
}

void juz(ContestoGriglie &c)
{
    // The company is compared in any letter case, but periodicita must be exactly S, so an empty
    // value also leaves the grid untouched.
    if (c.azienda.toUpper() == u"SOLVIRO_PA" || c.lettura[QStringLiteral("periodicita")] != u"S")
        return;
    c.g.g(1).SetCols(Juz.colonne);
    griglie::Aggiungi(c, Juz);
}

void centroGostra(ContestoGriglie &c)
{
    griglie::Aggiungi(c, CentroGostra);
}

void lopu(ContestoGriglie &c)
{
    griglie::Aggiungi(c, Lopu);
}

// The kind of reading the client's list carries: each step overrides the steps before it.
QString tipoLetturaFelsorbi(const RecordLettura &l)
{
    const bool letta = !Vuoto(l[QStringLiteral("lettura")]);
    const QStringList codici{l[QStringLiteral("segn1")], l[QStringLiteral("segn2")], l[QStringLiteral("segn3")]};
    // True if at least one of the three codes equals one of the given values exactly, whichever
    // slot it sits in.
    const auto uno = [&codici](std::initializer_list<const char *> valori) {
        for (const QString &k : codici)
            for (const char *v : valori)
                if (k == QLatin1String(v))
                    return true;
        return false;
    };
    // The starting value depends only on whether a reading exists. A flag of G, A or B then
    // replaces it, even when there is no reading.
    QString tipo = letta ? QStringLiteral("L") : QStringLiteral("N");
    const QString flag = l[QStringLiteral("flag")];
    if (flag == u"G")
        tipo = QStringLiteral("G");
    else if (flag == u"A")
        tipo = QStringLiteral("X");
    else if (flag == u"B")
        tipo = QStringLiteral("B");
    if (!letta && uno({"0P"}))
        tipo = QStringLiteral("P");
    if (letta && uno({"12"}))
        tipo = QStringLiteral("U");
    // This must follow the test for 12: a reading with both 12 and 28 first becomes U and then
    // goes back to L. It also overrides a type set by the flag.
    if (letta && uno({"28", "16"}))
        tipo = QStringLiteral("L");
    bool qualcuno = false;
    for (const QString &k : codici)
        qualcuno = qualcuno || Impostato(Tr(k));
    // Without a reading, a set code turns a plain N into R. The types G, X, B and P are more
    // specific and stay as they are.
    if (!letta && qualcuno && (tipo == u"N" || tipo == u"L"))
        tipo = QStringLiteral("R");
    return tipo;
}

void felsorbi(ContestoGriglie &c)
{
    const QString az = c.azienda.toUpper();
    // XZ and BASE match in any letter case, the other two names only as written here. For other
    // companies the grid doesn't even get its heading.
    if (az != u"XZ" && az != u"BASE" && c.azienda != u"XZ_TEST" && c.azienda != u"XZ_PROD")
        return;
    const RecordLettura &l = c.lettura;
    GrigliaReport &g = c.g.g(1);
    griglie::Intestazione(g, 12,
                          {"tipolettura", "codiceutente", "codicePuntoFornitura", "comune", "DataLettura", "oralettura",
                           "lettura", "CodiceRilevamentoSpeciale", "CodiceRilevamentoSpeciale2",
                           "CodiceRilevamentoSpeciale3", "Latitudine", "Longitudine"},
                          QStringLiteral("\t"), QStringLiteral("\t"));
    // The twelve values must keep the order of the twelve headings above, because they are matched
    // by position alone.
    const QStringList valori{tipoLetturaFelsorbi(l),
                             Riempi(l[QStringLiteral("codice_utente")], "N", 9),
                             Riempi(l[QStringLiteral("pdr")], "N", 7),
                             l[QStringLiteral("Comune")],
                             l[QStringLiteral("data_lettura")],
                             l[QStringLiteral("ora_lettura")],
                             l[QStringLiteral("lettura")],
                             l[QStringLiteral("segn1")],
                             l[QStringLiteral("segn2")],
                             l[QStringLiteral("segn3")],
                             Campo(c, "latitudine"),
                             Campo(c, "longitudine")};
    // Cell by cell, so that no value is split at a TAB.
    const int riga = g.Rows();
    // The old row count is the index of the new last row, and the row has to exist before its
    // cells are filled.
    g.SetRows(riga + 1);
    // Counted from 0, these are the customer code, the supply point code and the three survey
    // codes. The indexes must move along if a column is inserted before them.
    for (int k : {1, 2, 7, 8, 9})
        g.SetColonnaTesto(k);
    for (int k = 0; k < valori.size(); ++k)
        g.SetTextMatrix(riga, k, valori[k]);
}

void dorbanex(ContestoGriglie &c)
{
    if (Vuoto(c.lettura[QStringLiteral("Nota")]))
        return;
    griglie::Aggiungi(c, Dorbanex);
}

void sinistraTresk(ContestoGriglie &c)
{
    const RecordLettura &l = c.lettura;
    GrigliaReport &g = c.g.g(1);
    g.SetCols(1);
    const QString codici[3] = {l[QStringLiteral("segn1")], l[QStringLiteral("segn2")], l[QStringLiteral("segn3")]};
    const QString nota = l[QStringLiteral("Nota")];
    const bool autolettura = l.Intero(QStringLiteral("Autolettura")) == 1;
    // A line needs a code, a note or a self-reading. A new meter number alone doesn't produce one,
    // although it is added to a line made for another reason.
    if (!Impostato(codici[0]) && !Impostato(codici[1]) && !Impostato(codici[2]) && nota.isEmpty() && !autolettura)
        return;
    QString riga = l[QStringLiteral("pdr")] + '>';
    // Labels follow the slot, not the number of codes found: with pdr 77, segn1 05 and segn3 12
    // the line starts 77> Segn1: (05), then the description, then | Segn3: (12) and its
    // description.
    for (int i = 0; i < 3; ++i)
        if (Impostato(codici[i]))
            riga += (i == 0 ? QStringLiteral(" Segn1: (") : " | Segn" + QString::number(i + 1) + ": (") + codici[i] +
                    ") " + descrizione(codici[i]);
    if (!nota.isEmpty())
        riga += " | Nota: " + Tr(nota);
    if (const QString nuova = l[QStringLiteral("matricola_nuova")]; !nuova.isEmpty())
        riga += "  NEW MATR: " + Tr(nuova);
    if (autolettura)
        riga += QStringLiteral(" | AUTOLETTURA");
    g.AddItem(riga + '\t');
}

void ufe(ContestoGriglie &c)
{
    const RecordLettura &l = c.lettura;
    GrigliaReport &g = c.g.g(1);
    g.SetCols(1);
    // Only readings with a note get a line; the column is set beforehand, so the grid is prepared
    // even if no reading has one.
    if (l[QStringLiteral("Nota")].isEmpty())
        return;
    g.AddItem(l[QStringLiteral("data_lettura")] + " - " + l[QStringLiteral("pdr")] + " - " + l[QStringLiteral("Nota")] +
              '\t');
}

// The separator and the column texts come from the Gambruzi table; the grid itself is set to one
// column first.
void acqueGambruzi(ContestoGriglie &c)
{
    c.g.g(1).SetCols(1);
    griglie::Aggiungi(c, Gambruzi);
}

} // namespace

// This table is the only way to reach the functions above, which are local to this unit, so a new
// client needs an entry here. Names listed together share one function.
const std::vector<RamoGriglie> &RamiGruppo2()
{
    // Built once, at the first call, and kept until the program ends, so callers may hold on to
    // the returned reference.
    static const std::vector<RamoGriglie> rami = {
        {{"TESK"}, tesk},
        {{"ACQUE_SORVANTI", "ACQUE_SORVANTI_2019"}, acqueSorvanti},
        {{"VENDRUSA"}, vendrusa},
        {{"TELBU", "TELBU_MURZEL"}, telbu},
        {{"VOBY"}, voby},
        {{"ZEQ"}, zeq},
        {{"JUZ"}, juz},
        {{"CENTRO_GOSTRA_SERVIZI"}, centroGostra},
        {{"LOPU", "LOPU2014"}, lopu},
        {{"FELSORBI"}, felsorbi},
        {{"DORBANEX"}, dorbanex},
        {{"SINISTRA_TRESK"}, sinistraTresk},
        {{"UFE"}, ufe},
        {{"ACQUE_GAMBRUZI", "ACQUE_GAMBRUZI_2019", "ACQUE_GAMBRUZI_2020"}, acqueGambruzi},
    };
    return rami;
}

} // namespace esportazione
