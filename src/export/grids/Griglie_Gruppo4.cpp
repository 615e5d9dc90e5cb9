// Report grids of TUZMA_RETI(_2023), JOV, BOLVIN and ACQUE_DUSMAROBA.

#include "export/grids/Griglie_Fonti.h"
#include "export/grids/Griglie_Prospetti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/database/MySql_Cataloghi.h"
#include "shared/tables/Fuzioni_Appalti.h"

namespace esportazione {

namespace {

using griglie::Campo;
using griglie::Colonna;
using griglie::Prospetto;
using regole::Car;
using regole::Riempi;
using regole::Tr;

// The blanks closing the second and third code belong to the values, and accesso passes on its
// result without altering it.
const regole::CodiciAccesso AccessoTuzma{QStringLiteral("1A"), QStringLiteral("2N "), QStringLiteral("3P ")};

// A value that CodiceAccesso cannot resolve becomes an empty cell instead of an error. It serves
// both the old access column and the new one.
QString accesso(const QString &acc)
{
    return regole::CodiceAccesso(acc, AccessoTuzma).value_or(QString());
}

// All four JOV and BOLVIN grids take their service code from here, so the rows of one reading
// carry the same code in each of them.
QString codiceServizio(const ContestoGriglie &c)
{
    return Riempi(Campo(c, "pdr"), "N", 10);
}

QString letturistaTuzma(const ContestoGriglie &c)
{
    // The terminal is read as a number and looked up as a reader; when nothing is found the cell
    // stays empty, without the terminal number.
    const auto l = griglie::Letturista(c, c.lettura.Intero(QStringLiteral("terminale")));
    return l ? l->first + " - " + Tr(l->second) : QString();
}

QString locazioneTuzma(const ContestoGriglie &c)
{
    const qint64 id = c.lettura.Intero(QStringLiteral("locazione_nuova"));
    // Three cases are kept apart: no new location, or one that is not found, gives an empty cell,
    // while a location found with a null code throws. As Riga makes all values before adding
    // anything, that reading then gets no row.
    if (id <= 0)
        return {};
    const griglie::Luogo *luogo = griglie::Locazione(c, id);
    if (!luogo)
        return {};
    if (luogo->codiceNullo)
        throw griglie::RigaSenzaDati(QStringLiteral("codice della locazione nullo"));
    return luogo->codice;
}

// There are 37 columns in the list; the tab in coda closes the last one and opens the 38th, empty
// one. A column added here changes the count, and the positions used in tuzma if it comes before
// them.
const Prospetto Tuzma{
    1,
    38,
    {{"Id_lettura", "id"},
     {"Comune", "Comune"},
     {"Tipologia", nullptr, [](const ContestoGriglie &) { return QStringLiteral("NORMALI H20"); }},
     {"Zona", nullptr, griglie::Vuota},
     {"Giro", nullptr, griglie::Vuota},
     {"CodUtente", "codice_utente"},
     {"Rag.Soc.", "utente"},
     {"Indirizzo", "indirizzo"},
     {"Civ", "civico"},
     {"Civ.Est", nullptr, griglie::Vuota},
     {"Ubicazione", nullptr, locazioneTuzma},
     {"Acc.Ente", nullptr, [](const ContestoGriglie &c) { return accesso(Campo(c, "ACC")); }},
     {"NoteEnte", "NOTE"},
     {"Cifre", "CIFRE"},
     {"Matricola", "matricola"},
     {"Servizio", nullptr, griglie::Vuota},
     {"CodLetturista", nullptr, letturistaTuzma},
     {"DataLettura", "data_lettura"},
     {"OraLettura", "ora_lettura"},
     {"RangeMin", "LetMin"},
     {"RangeMax", "letMax"},
     {"Lett.Prec.", "lettura_precedente_ente"},
     {"Data Lett.Prec", "data_lettura_precedente_ente"},
     {"Lettura", "lettura"},
     {"Consumo", "consumo"},
     {"ConsumoPrec.", nullptr, griglie::Vuota},
     {"Giust", "segn1"},
     {"CodGiustPrec", nullptr, griglie::Vuota},
     {"Messaggio", nullptr, griglie::Vuota},
     {"Note-Letturista", "Nota"},
     {"Foto", nullptr, griglie::Vuota},
     {"Ripasso", nullptr, [](const ContestoGriglie &) { return QStringLiteral("0"); }},
     {"Accessibilita", nullptr, [](const ContestoGriglie &c) { return accesso(Campo(c, "acc_nuova")); }},
     {"Accessibilita Prec.", nullptr, griglie::Vuota},
     {"Latitudine", "latitudine"},
     {"Longitudine", "longitudine"},
     {"Altitudine", nullptr, griglie::Vuota}},
    QStringLiteral("\t")};

void tuzma(ContestoGriglie &c)
{
    // Meter-replacement work has no list of its own.
    if (c.appalto.fornitura_tipo == u"Y")
        return;
    // Header and row are called separately, not through Aggiungi, because the column settings go
    // in between: after the column count is set and before the reading's row is added.
    griglie::Intestazione(c, Tuzma);
    // Positions count from zero: 10 is Ubicazione and 32 is Accessibilita, the two columns holding
    // location and access codes.
    c.g.g(1).SetColonnaTesto(10);
    c.g.g(1).SetColonnaTesto(32);
    griglie::Riga(c, Tuzma);
}

// ---- JOV and BOLVIN -------------------------------------------------------------------------------

const Prospetto Coordinate{
    1,
    5,
    {{"MATRICOLA", nullptr, [](const ContestoGriglie &c) { return Riempi(Campo(c, "matricola"), "N", 10); }},
     {"INDIRIZZO", nullptr,
      [](const ContestoGriglie &c) {
          return Campo(c, "indirizzo") + ", " + Campo(c, "civico") + ' ' + Campo(c, "barrato");
      }},
     {"CODICE SERVIZIO", nullptr, codiceServizio},
     {"LATITUDINE", "latitudine"},
     {"LONGITUDINE", "longitudine"}},
    QStringLiteral("\t")};

// Old and new address stand side by side, and jovBolvin adds a row only if street or number really
// changed. The new cells can be empty when just the other value is new.
const Prospetto Indirizzi{2,
                          6,
                          {{"CODICE SERVIZIO", nullptr, codiceServizio},
                           {"RAGIONE SOCIALE", "utente"},
                           {"VECCHIO INDIRIZZO", "indirizzo"},
                           {"VECCHIO CIVICO", "civico"},
                           {"NUOVO INDIRIZZO", "indirizzo_nuovo"},
                           {"NUOVO CIVICO", "Civico_Nuovo"}},
                          QStringLiteral("\t")};

const Prospetto Contatori{3,
                          6,
                          {{"CODICE SERVIZIO", nullptr, codiceServizio},
                           {"RAGIONE SOCIALE", "utente"},
                           {"VECCHIA MATRICOLA", "matricola"},
                           {"VECCHIO N° CIFRE", "CIFRE"},
                           {"NUOVA MATRICOLA", "matricola_nuova"},
                           {"NUOVO N° CIFRE", "cifre_nuove"}},
                          QStringLiteral("\t")};

// Nothing new when the new value is empty or the old one.
bool uguale(const ContestoGriglie &c, const char *nuovo, const char *vecchio)
{
    // The comparison is exact. With an old value of 12, an empty new value or another 12 counts as
    // equal, while 14 counts as a change.
    const QString n = Campo(c, nuovo);
    return n.isEmpty() || n == Campo(c, vecchio);
}

// The latest activity answer of the reading, whatever its name: caliber before its first "-",
// length after it. A reading without one gets no general row.
std::pair<QString, QString> calibroELunghezza(const ContestoGriglie &c)
{
    const QList<griglie::Risposta> &risposte = griglie::Risposte(c);
    if (risposte.isEmpty() || risposte.last().nullo)
        throw griglie::RigaSenzaDati(QStringLiteral("lettura senza attività"));
    // Only the first dash divides: "15-110-A" gives 15 and 110-A. An answer without a dash leaves
    // both cells empty but still gets its row, unlike a reading with no answer.
    const QString d = risposte.last().testo;
    const qsizetype trattino = d.indexOf(QLatin1Char('-'));
    if (trattino < 0)
        return {};
    return {d.left(trattino), d.mid(trattino + 1)};
}

// The order is fixed by use: the first 16 titles serve both reports, and the last three, cut off
// for BOLVIN, must stay at the end in the order in which celleJov returns its cells.
const QStringList TitoliGenerale{"CODICE SERVIZIO",
                                 "RAGIONE SOCIALE",
                                 "VIA UBICAZIONE FORNITURA",
                                 "CIVICO UBICAZIONE FORNITURA",
                                 "ZONA",
                                 "LIBRO",
                                 "MATRICOLA",
                                 "ORA LETTURA",
                                 "DATA LETTURA",
                                 "LETTURA",
                                 "SEGNALAZIONE 1",
                                 "SEGNALAZIONE 2",
                                 "NOTE CONTATORE",
                                 "NOTA LETTURISTA",
                                 "CALIBRO",
                                 "LUNGHEZZA",
                                 "CONTATORE ACCESSIBILE",
                                 "POSIZIONE CONTATORE",
                                 "MARCA CONTATORE"};

// The three cells that only JOV's report has.
QStringList celleJov(const ContestoGriglie &c, int appaltoLettura)
{
    const QString nuova = Campo(c, "acc_nuova");
    // The old access value counts only when the new one is empty. A new value other than A gives
    // NO and INTERNO even if ACC is A.
    const bool accessibile = nuova == u"A" || (nuova.isEmpty() && Campo(c, "ACC") == u"A");
    const qint64 marca = c.lettura.Intero(QStringLiteral("fabbricante"));
    return {accessibile ? QStringLiteral("SI") : QStringLiteral("NO"),
            accessibile ? QStringLiteral("ESTERNO") : QStringLiteral("INTERNO"),
            marca > 0 ? MySql::TrascodificaCatalogo(QStringLiteral("fabbricante"), QString::number(marca),
                                                    QStringLiteral("<"), appaltoLettura, QStringLiteral("DESCRIZIONE"))
                      : QString()};
}

void generaleJovBolvin(ContestoGriglie &c)
{
    // The report key settles the header, whereas the extra cells further down depend on the
    // contract of the single reading.
    const bool jovFile = c.chiave == u"JOV";
    griglie::Intestazione(c.g.g(4), jovFile ? 19 : 16, jovFile ? TitoliGenerale : TitoliGenerale.mid(0, 16),
                          QStringLiteral("\t"), QStringLiteral("\t"));
    // The new note takes the place of NOTE in its column when there is one; otherwise NOTE is
    // shown.
    const QString note = Tr(Campo(c, "note_nuove")), noteEnte = Tr(Campo(c, "NOTE"));
    // May throw, and does so before any cell is made, so such a reading adds nothing to grid 4.
    const auto [calibro, lunghezza] = calibroELunghezza(c);
    QStringList celle{codiceServizio(c),
                      Campo(c, "utente"),
                      Campo(c, "indirizzo"),
                      Campo(c, "civico"),
                      Campo(c, "zona"),
                      Campo(c, "libro"),
                      Campo(c, "matricola"),
                      Campo(c, "ora_lettura"),
                      Campo(c, "data_lettura"),
                      Campo(c, "lettura"),
                      griglie::SenzaZero(Tr(Campo(c, "segn1"))),
                      griglie::SenzaZero(Tr(Campo(c, "segn2"))),
                      !note.isEmpty() && note != noteEnte ? note : noteEnte,
                      Tr(Campo(c, "Nota")),
                      calibro,
                      lunghezza};
    // The reading's own contract decides the extra cells.
    const int appaltoLettura = int(c.lettura.Intero(QStringLiteral("appalto_id")));
    // A contract that is not in the table raises ErroreGriglia, a different type from the
    // RigaSenzaDati used for a reading that lacks data.
    const Fuzioni::RecordAppalto *proprio = Fuzioni::AppaltoDaId(appaltoLettura);
    if (!proprio)
        throw griglie::ErroreGriglia(QStringLiteral("contratto della lettura fuori tabella"));
    if (proprio->ente_nome.toUpper() == u"JOV")
        celle += celleJov(c, appaltoLettura);
    c.g.g(4).AddItem(celle.join(QLatin1Char('\t')) + '\t');
}

void jovBolvin(ContestoGriglie &c)
{
    // The first three grids are filled before generaleJovBolvin, the step that throws when the
    // reading has no activity answer; by then their rows have been added. Grids 2 and 3 receive
    // their header even if nothing changed.
    griglie::Intestazione(c, Coordinate);
    c.g.g(1).SetColonnaTesto(0);
    griglie::Riga(c, Coordinate);
    griglie::Intestazione(c, Indirizzi);
    // One changed value is enough, and the row then shows both pairs.
    if (!uguale(c, "Civico_Nuovo", "civico") || !uguale(c, "indirizzo_nuovo", "indirizzo"))
        griglie::Riga(c, Indirizzi);
    griglie::Intestazione(c, Contatori);
    if (!uguale(c, "matricola_nuova", "matricola") || !uguale(c, "cifre_nuove", "CIFRE"))
        griglie::Riga(c, Contatori);
    generaleJovBolvin(c);
}

void acqueDusmaroba(ContestoGriglie &c)
{
    // This list has no header, so the column count is set again with each reading. The four values
    // are joined by semicolons and the tab comes only at the end; the first is taken from
    // characters 86 to 100 of extra.
    GrigliaReport &g = c.g.g(1);
    g.SetCols(4);
    g.SetColonnaTesto(0);
    g.AddItem(QStringList{Tr(Car(Campo(c, "extra"), 86, 15)), Campo(c, "NOTE"), Campo(c, "latitudine"),
                          Campo(c, "longitudine")}
                  .join(QLatin1Char(';')) +
              '\t');
}

} // namespace

const std::vector<RamoGriglie> &RamiGruppo4()
{
    // Created once, at the first call, and shared by later callers through the reference.
    static const std::vector<RamoGriglie> rami = {
        {{"TUZMA_RETI", "TUZMA_RETI_2023"}, tuzma},
        {{"JOV", "BOLVIN"}, jovBolvin},
        {{"ACQUE_DUSMAROBA"}, acqueDusmaroba},
    };
    return rami;
}

} // namespace esportazione
