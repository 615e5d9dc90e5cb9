/*
 * Writes the extra files that accompany an export's result file, using grids and counters already
 * filled in StatoGriglie. The entry function at the end checks the contract, then sends the keys
 * XEV and XEV_2021 to fileXev and looks up other keys in the table returned by FileLati. Each
 * matching table row goes to scrivi, which decides whether the file is due, names it through Nomi,
 * formats the grid and saves it as a workbook or as text lines. Errors inside are thrown and
 * caught once in the entry function, so a failure ends the run for the files still to come. A key
 * found in neither place writes nothing.
 */
#include "export/reports/Report_Run.h"
#include "export/reports/Testo_Report.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/main_prg_Log.h"

#include <QDir>
#include <QFileInfo>
#include <exception>

namespace esportazione {

namespace {

using Allinea = platform::spreadsheet::SheetData::Align;
constexpr quint32 Giallo = 0xFFFF00;

// What a client's side file is formed from: the result file, the window's state, the clock.
struct Nomi {
    // Not const, because naming a file can write the full path back into the name fields of the
    // state through inCartella.
    StatoGriglie &g;
    const FileReport &f;
    // Leaves the path without a dot and three-letter extension: "/out/dati.txt" becomes
    // "/out/dati", ready for a suffix such as "_note.txt". menoTre keeps the dot, so its callers
    // append a bare "xls" or "csv".
    QString menoQuattro() const { return Fuzioni::TogliUltimi(f.percorso, 4); }
    QString menoTre() const { return Fuzioni::TogliUltimi(f.percorso, 3); }
    QString cartella() const { return f.cartella; }
    // This stamp stops at the minute, so two exports of the same result within one minute get the
    // same name; the rows using it also set eliminaPrima. secondi tells apart runs a second or
    // more apart.
    static QString giorno() { return TimbroAdesso(QStringLiteral("ddMMyyyyHHmm")); }
    static QString secondi() { return TimbroAdesso(QStringLiteral("yyyyMMdd-HHmmss")); }
    // A name the naming step left bare, made a path in the result file's folder.
    QString inCartella(QString &nome) const
    {
        // The parameter is a reference, so the field passed in holds the full path afterwards.
        // Call it once for each bare name: a second call would put the folder in front of a path
        // that already has it.
        nome = f.cartella + nome;
        return nome;
    }
};

// Excel goes through salvaExcel; the other kinds are turned into lines by righeTesto and written
// by ScriviRigheAnsi.
enum class Tipo {
    Excel,
    TestoTab,      // the grid's cells joined by TAB, one line per row
    Colonna0,      // column 0 of each row as one line
    PuntoEVirgola, // the row's cells joined by ";"
};
// The caption row in yellow, every cell in black Arial, the columns sized again.
enum class Formato { Nessuno, Gulmeo, Dorsedo };

// One row of the table describes one file, so a key that needs several files has several rows,
// usually one for each grid. The hooks are plain function pointers: a lambda put here cannot
// capture anything and must take what it needs from its argument.
struct FileLato {
    QStringList chiavi;
    int griglia = 1;
    Tipo tipo = Tipo::Excel;
    // Every row must set this one: scrivi calls it without a null test, while condizione, prima
    // and dopo may stay null.
    QString (*nome)(Nomi &) = nullptr;
    bool eliminaPrima = false;
    bool soloConRighe = false; // no file at all for a grid without rows
    int adatta = 0;            // columns sized to their contents: -1 all, n the first n
    int spazio = 0;            // characters more for each sized column
    Formato formato = Formato::Nessuno;
    // Read for PuntoEVirgola rows; the other kinds ignore it.
    int colonneCsv = -1;            // ";" lines of exactly this many columns (-1: the grid's)
    // Needed when the name being written does not tell the format, as with a path ending in
    // ".temp": the writer is then chosen from f.percorso.
    bool formatoDellUscita = false; // the workbook's kind follows the result file's name
    bool (*condizione)(const FileReport &) = nullptr;
    void (*prima)(GrigliaReport &) = nullptr;
    void (*dopo)(Nomi &) = nullptr;
};

// Tests f.azienda, not the key that selected the table row, and the match is exact and
// case-sensitive.
bool installazioneFasce(const FileReport &f)
{
    return QStringList{"XZ_TEST", "XZ", "XZ_PROD", "BASE"}.contains(f.azienda);
}

// Dereferences f.appalto without a test; the entry function has already refused a null one before
// any table row is tried.
bool nonSostituzioni(const FileReport &f)
{
    return f.appalto->fornitura_tipo != u"Y";
}

// The bare file name's last 11 characters, "PCS" turned into "TPL", after a prefix.
QString nomeVendrusa(const Nomi &n, const QString &prefisso)
{
    // With prefix "N", a result named "ABPCS12.txt" gives "NABTPL12.txt". right() returns a new
    // string, so the replacement leaves nomeOut as it was.
    return n.cartella() + prefisso + n.f.nomeOut.right(11).replace(QLatin1String("PCS"), QLatin1String("TPL"));
}

const std::vector<FileLato> &FileLati()
{
    // Built on the first call and shared afterwards. Rows with the same key are written in the
    // order they stand here, and the designated initialisers have to follow the declaration order
    // of the fields in FileLato.
    static const std::vector<FileLato> tabella = {
        {.chiavi = {"FELSORBI"},
         .nome = [](Nomi &n) { return n.menoQuattro() + "_segnalazioni.xls"; },
         .eliminaPrima = true,
         .adatta = -1,
         .spazio = 2,
         .condizione = installazioneFasce},
        {.chiavi = {"TUZMA_RETI", "TUZMA_RETI_2023"},
         .nome = [](Nomi &n) { return n.menoQuattro() + "_letture_eseguite.xls"; },
         .eliminaPrima = true,
         .adatta = -1,
         .spazio = 2,
         .condizione = nonSostituzioni},
        {.chiavi = {"ACQUA_GULMEO"},
         .griglia = 2,
         .nome = [](Nomi &n) { return n.menoQuattro() + "_dati_letturisti_" + Nomi::giorno() + ".xls"; },
         .eliminaPrima = true,
         .formato = Formato::Gulmeo,
         .dopo =
             [](Nomi &n) {
                 // Runs once the workbook is saved. Without the empty test, the path handed to the
                 // deletion would be the folder alone.
                 if (!n.g.nomeFileSegnalazioni2.isEmpty())
                     EliminaSeEsiste(n.inCartella(n.g.nomeFileSegnalazioni2));
             }},
        {.chiavi = {"ACQUE_DEL_DORSEDO"},
         .nome = [](Nomi &n) { return n.menoQuattro() + "_segnalazioni_" + Nomi::giorno() + ".xls"; },
         .eliminaPrima = true,
         .formato = Formato::Dorsedo},
        // The whole name is upper-cased; only the file's, since the folders are what they are.
        {.chiavi = {"AZIENDA_A"},
         .tipo = Tipo::Colonna0,
         .nome =
             [](Nomi &n) {
                 // Upper-casing comes before the replacement so that the search matches whatever
                 // the case of the name, and so that the inserted "letture" stays in lower case.
                 // "nuoveletture_01.txt" becomes "letture NUOVELETTURE_01.TXT", then loses its
                 // last four characters before the stamp and ".csv" are added.
                 const QString nome = n.f.nomeOut.toUpper().replace(QLatin1String("NUOVELETTURE"),
                                                                    QLatin1String("letture NUOVELETTURE"));
                 return n.cartella() + Fuzioni::TogliUltimi(nome, 4) + "_" + Nomi::giorno() + ".csv";
             },
         .eliminaPrima = true},
        {.chiavi = {"ZOLP"},
         .griglia = 2,
         .nome = [](Nomi &n) { return n.menoTre() + "xls"; },
         .eliminaPrima = true,
         .adatta = -1,
         .spazio = 2},
        {.chiavi = {"TESK", "FERD_GAS", "FULBASENEDA", "COMUNE_VOLBISA", "COMUNE_GUMBELLA", "DORBANEX"},
         .nome = [](Nomi &n) { return n.menoTre() + "xls"; },
         .eliminaPrima = true},
        {.chiavi = {"VENDRUSA"},
         .tipo = Tipo::TestoTab,
         .nome = [](Nomi &n) { return nomeVendrusa(n, QStringLiteral("N")); }},
        {.chiavi = {"VENDRUSA"},
         .griglia = 2,
         .tipo = Tipo::TestoTab,
         .nome = [](Nomi &n) { return nomeVendrusa(n, QStringLiteral("M")); }},
        {.chiavi = {"VENDRUSA"},
         .griglia = 3,
         .tipo = Tipo::TestoTab,
         .nome = [](Nomi &n) { return nomeVendrusa(n, QStringLiteral("E")); }},
        {.chiavi = {"ACQUE_SORVANTI", "ACQUE_SORVANTI_2019"},
         .tipo = Tipo::TestoTab,
         .nome = [](Nomi &n) { return n.menoQuattro() + "_con_lettura.txt"; }},
        {.chiavi = {"ACQUE_SORVANTI", "ACQUE_SORVANTI_2019"},
         .griglia = 2,
         .tipo = Tipo::TestoTab,
         .nome = [](Nomi &n) { return n.menoQuattro() + "_senza_lettura.txt"; }},
        {.chiavi = {"TELBU", "TELBU_MURZEL"},
         .tipo = Tipo::TestoTab,
         .nome =
             [](Nomi &n) {
                 // Works on a copy, since replace edits in place and the FileReport is const. A
                 // name without "lettermx" comes out unchanged, and the path comparison in scrivi
                 // stops the export if that is the result file itself.
                 return n.cartella() +
                        QString(n.f.nomeOut).replace(QLatin1String("lettermx"), QLatin1String("volumif"));
             }},
        {.chiavi = {"ACQUE_DUSMAROBA"},
         .tipo = Tipo::Colonna0,
         .nome =
             [](Nomi &n) {
                 // Three characters are dropped, not four, so the dot stays: "a.txt" ends as
                 // "a.csv" after the prefix.
                 return n.cartella() + "NOTE_ATTACCO_E_COORDINATE_" + Fuzioni::TogliUltimi(n.f.nomeOut, 3) + "csv";
             },
         .eliminaPrima = true},
        {.chiavi = {"SOMBREL", "SOMBREL_WUQ"},
         .tipo = Tipo::PuntoEVirgola,
         .nome = [](Nomi &n) { return n.cartella() + "REPORT_NOTE_SOMBREL_" + Nomi::secondi() + ".CSV"; },
         .soloConRighe = true,
         .colonneCsv = 13},
        {.chiavi = {"SOMBREL", "SOMBREL_WUQ"},
         .griglia = 2,
         .tipo = Tipo::PuntoEVirgola,
         .nome = [](Nomi &n) { return n.cartella() + "REPORT_SOMBREL_UTENTI_DA_AVVISARE_" + Nomi::secondi() + ".CSV"; },
         .soloConRighe = true},
        {.chiavi = {"SOMBREL", "SOMBREL_WUQ"},
         .griglia = 3,
         .tipo = Tipo::PuntoEVirgola,
         .nome = [](Nomi &n) { return n.cartella() + "REPORT_SOMBREL_ESITO_TENTATIVI_" + Nomi::secondi() + ".CSV"; },
         .soloConRighe = true},
        {.chiavi = {"VOBY"},
         .tipo = Tipo::Colonna0,
         .nome = [](Nomi &n) { return n.cartella() + n.g.nomeFileSegnalazioni; },
         .eliminaPrima = true,
         .soloConRighe = true},
        {.chiavi = {"VOBY"},
         .griglia = 2,
         .tipo = Tipo::Colonna0,
         .nome = [](Nomi &n) { return n.cartella() + n.g.nomeFileSegnalazioni2; },
         .eliminaPrima = true,
         .soloConRighe = true},
        // The coordinate conversion that follows reads the report by its full path.
        {.chiavi = {"SORMELVINATA", "SORMELVINATA_2023"},
         .tipo = Tipo::Colonna0,
         .nome = [](Nomi &n) { return n.inCartella(n.g.nomeFileSegnalazioni); },
         .eliminaPrima = true},
        {.chiavi = {"SCARVELO_RETI", "SCARVELO_RETI_SWITCH"},
         .tipo = Tipo::Colonna0,
         .nome = [](Nomi &n) { return n.menoTre() + "csv"; },
         .eliminaPrima = true},
        // At the end of the export the workbook takes the result file's place.
        {.chiavi = {"JUZ"},
         .nome = [](Nomi &n) { return n.f.percorso + ".temp"; },
         .eliminaPrima = true,
         .soloConRighe = true,
         .formatoDellUscita = true},
        {.chiavi = {"CENTRO_GOSTRA_SERVIZI"},
         .nome = [](Nomi &n) { return n.cartella() + "REPORT_COORDINATE_GPS_" + Nomi::secondi() + ".xls"; },
         .adatta = 5},
        {.chiavi = {"JOV", "BOLVIN"},
         .nome = [](Nomi &n) { return n.cartella() + "REPORT_COORDINATE_GPS_" + Nomi::secondi() + ".xls"; },
         .adatta = -1},
        {.chiavi = {"JOV", "BOLVIN"},
         .griglia = 2,
         .nome =
             [](Nomi &n) {
                 return n.cartella() + "REPORT_MODIFICHE_VIA_UBICAZIONE FORNITURA_E_CIVICO_" + Nomi::secondi() + ".xls";
             },
         .adatta = -1},
        {.chiavi = {"JOV", "BOLVIN"},
         .griglia = 3,
         .nome =
             [](Nomi &n) {
                 return n.cartella() + "REPORT_MODIFICA_MATRICOLA_CONTATORE_E_CIFRE_" + Nomi::secondi() + ".xls";
             },
         .adatta = -1},
        {.chiavi = {"JOV", "BOLVIN"},
         .griglia = 4,
         .nome = [](Nomi &n) { return n.cartella() + "REPORT_GENERALE_" + Nomi::secondi() + ".xls"; },
         .adatta = -1},
        {.chiavi = {"LOPU", "LOPU2014"},
         .nome = [](Nomi &n) { return n.menoTre() + "xls"; },
         .eliminaPrima = true,
         .prima =
             [](GrigliaReport &g) {
                 // With row 0 alone, or no row at all, the column type is left as it is.
                 if (g.Rows() > 1)
                     g.SetColonnaTesto(6);
             }},
        {.chiavi = {"SINISTRA_TRESK"},
         .tipo = Tipo::TestoTab,
         .nome = [](Nomi &n) { return n.menoQuattro() + "n.odb"; },
         .eliminaPrima = true},
        {.chiavi = {"UFE"},
         .tipo = Tipo::TestoTab,
         .nome = [](Nomi &n) { return n.menoQuattro() + "_note.txt"; },
         .eliminaPrima = true},
        {.chiavi = {"ACQUE_GAMBRUZI", "ACQUE_GAMBRUZI_2019", "ACQUE_GAMBRUZI_2020"},
         .tipo = Tipo::TestoTab,
         .nome = [](Nomi &n) { return n.cartella() + "REPORT_COORDINATE_GPS_" + Nomi::secondi() + ".txt"; }},
    };
    return tabella;
}

// The row's cells from column 0 to `ultima`.
QStringList celle(const GrigliaReport &g, int riga, int ultima)
{
    // `ultima` is included, so a grid without columns, where it is -1, gives an empty list.
    QStringList c;
    for (int col = 0; col <= ultima; ++col)
        c << g.TextMatrix(riga, col);
    return c;
}

// Starts at row 0, so whatever that row holds, captions included, is the first line of the file. A
// grid without rows gives no lines, and scrivi still writes the file unless the table row sets
// soloConRighe.
QStringList righeTesto(const GrigliaReport &g, Tipo tipo, int colonneCsv)
{
    QStringList righe;
    for (int r = 0; r < g.Rows(); ++r) {
        switch (tipo) {
        case Tipo::Colonna0:
            righe << Fuzioni::ValoreInRiga(g.TextMatrix(r, 0));
            break;
        case Tipo::TestoTab:
            righe << Fuzioni::RigaSeparata(celle(g, r, g.Cols() - 1), u'\t');
            break;
        case Tipo::PuntoEVirgola:
            // A fixed count overrides the grid's own width: 13 takes columns 0 to 12, while -1
            // takes 0 to Cols() - 1.
            righe << Fuzioni::RigaSeparata(celle(g, r, (colonneCsv < 0 ? g.Cols() : colonneCsv) - 1), u';');
            break;
        // scrivi sends workbooks to salvaExcel, so this case is here to complete the switch.
        case Tipo::Excel:
            break;
        }
    }
    return righe;
}

// `nome` is where the workbook is written and `tipoDa` is the name whose ending chooses the
// format; they are the same unless the table row sets formatoDellUscita. A name ending in ".xls"
// in any case selects the old format, and any other ending, ".xlsx" included, selects the new one.
void salvaExcel(const GrigliaReport &g, const QString &nome, const QString &tipoDa)
{
    QString errore;
    QStringList avvisi;
    const auto foglio = g.Foglio(QString());
    const bool ok = tipoDa.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive)
                        ? platform::spreadsheet::writeXls(nome, {foglio}, &errore, &avvisi)
                        : platform::spreadsheet::writeXlsx(nome, {foglio}, &errore, &avvisi);
    // Warnings are logged before the result is tested, so they are kept even when the write fails
    // and the exception leaves the function.
    for (const QString &a : avvisi)
        main_prg::ScriviLog("### Foglio Excel " + nome + ": " + a);
    if (!ok)
        throw ErroreReport(errore);
}

// Yellow captions over columns 0 to `ultima`, every cell in black Arial.
void captionGialle(GrigliaReport &g, int ultima)
{
    // Clearing comes first: done later it would take away the fill and the font set below.
    g.AzzeraFormati();
    g.SetSfondo({0, 0, 0, ultima}, Giallo);
    g.SetCarattere(QStringLiteral("Arial"));
}

// The number passed is the last caption column, counted from 0, so 26 colours 27 cells and 16
// colours 17. A client whose grid gains columns needs its number changed here.
void formatta(GrigliaReport &g, Formato formato)
{
    switch (formato) {
    case Formato::Nessuno:
        return;
    case Formato::Gulmeo:
        captionGialle(g, 26);
        g.AdattaTutte(false, 0);
        return;
    case Formato::Dorsedo:
        captionGialle(g, 16);
        g.AdattaTutte(true, 2);
        return;
    }
}

// The order of the steps matters. The two tests that can skip the file come before the naming,
// because a naming function may rewrite a field of the state; a skipped row therefore changes
// nothing. Changes to the grid come after the name is settled and before the save.
void scrivi(const FileLato &d, StatoGriglie &g, const FileReport &f)
{
    GrigliaReport &griglia = g.g(d.griglia);
    if (d.condizione && !d.condizione(f))
        return;
    if (d.soloConRighe && griglia.Rows() == 0)
        return;
    Nomi n{g, f};
    const QString nome = d.nome(n);
    // A side file never takes the place of the result file it goes with.
    if (QFileInfo(nome).absoluteFilePath() == QFileInfo(f.percorso).absoluteFilePath())
        throw ErroreReport("il file " + QDir::toNativeSeparators(nome) + " avrebbe il nome del file di uscita");
    // Deletion has to follow the comparison above: by now the name is known to differ from the
    // result file's path, which would otherwise be deleted here.
    if (d.eliminaPrima)
        EliminaSeEsiste(nome);
    if (d.prima)
        d.prima(griglia);
    if (d.adatta < 0)
        griglia.AdattaTutte(false, d.spazio);
    // Sizes columns 0 to adatta - 1, so 5 covers 0 to 4. For 0 and for -1 the loop does not run,
    // and d.spazio has no part in it.
    for (int c = 0; c < d.adatta; ++c)
        griglia.AdattaLarghezza(c);
    formatta(griglia, d.formato);
    // Both branches throw or return, so the hook below is reached after the write call has come
    // back without an exception.
    if (d.tipo == Tipo::Excel)
        salvaExcel(griglia, nome, d.formatoDellUscita ? f.percorso : nome);
    else
        ScriviRigheAnsi(nome, righeTesto(griglia, d.tipo, d.colonneCsv));
    if (d.dopo)
        d.dopo(n);
}

// Column layout of the XEV anomaly workbook: alignment, width in twips, typed as text.
struct ColonnaXev {
    Allinea allinea;
    int twips;
    bool testo;
};
// The position in the array is the column number. There are 21 entries, matching the caption fill
// of columns 0 to 20 in fileXev; a column added here needs that 20 raised too.
constexpr ColonnaXev ColonneXev[] = {
    {Allinea::Centre, 700, true},  {Allinea::Centre, 1400, false}, {Allinea::Centre, 2500, false},
    {Allinea::Centre, 900, false}, {Allinea::Centre, 1000, true},  {Allinea::Centre, 900, false},
    {Allinea::Centre, 1000, true}, {Allinea::Centre, 500, true},   {Allinea::Left, 3000, false},
    {Allinea::Left, 3000, false},  {Allinea::Left, 1000, false},   {Allinea::Centre, 1000, false},
    {Allinea::Centre, 750, false}, {Allinea::Left, 2500, false},   {Allinea::Left, 1500, false},
    {Allinea::Left, 1500, false},  {Allinea::Left, 2500, false},   {Allinea::Left, 2500, false},
    {Allinea::Left, 1500, false},  {Allinea::Left, 1500, false},   {Allinea::Left, 1500, false},
};

// A width in twips as the workbook's characters (about 105 twips each).
double caratteri(int twips)
{
    // The divisor is a floating-point literal so the fraction survives: 700 twips give about 6.67
    // characters, where whole-number division would give 6.
    return twips / 105.0;
}

QString nomeBase(const QString &percorso)
{
    return QFileInfo(percorso).fileName();
}

// The anomaly workbook of grid 1 and the file's summary of grid 2.
void fileXev(StatoGriglie &g, const FileReport &f)
{
    const bool xev2021 = f.chiave == u"XEV_2021";
    // For XEV_2021 the suffix follows the result's own path: "/out/a.txt" gives
    // "/out/a_Segnalazioni_" plus the stamp. For XEV the word goes inside the name:
    // "servps_01.txt" gives "Segnalazioni_servps_01_" plus the stamp.
    const QString anomalie =
        xev2021
            ? Fuzioni::TogliUltimi(f.percorso, 4) + "_Segnalazioni_" + Nomi::secondi() + ".xls"
            : f.cartella +
                  Fuzioni::TogliUltimi(
                      QString(f.nomeOut).replace(QLatin1String("servps"), QLatin1String("Segnalazioni_servps")), 4) +
                  "_" + Nomi::secondi() + ".xls";
    EliminaSeEsiste(anomalie);
    GrigliaReport &g1 = g.g(1);
    captionGialle(g1, 20);
    g1.AdattaTutte(true, 2);
    g1.SetBordi(true);
    g1.SetCarattere(QStringLiteral("Arial"), 8);
    // The fixed widths are set after AdattaTutte, which would otherwise size the columns over
    // them.
    for (int c = 0; c < int(std::size(ColonneXev)); ++c) {
        g1.SetAllineamento(c, ColonneXev[c].allinea);
        g1.SetLarghezza(c, caratteri(ColonneXev[c].twips));
        if (ColonneXev[c].testo)
            g1.SetColonnaTesto(c);
    }
    salvaExcel(g1, anomalie, anomalie);

    GrigliaReport &g2 = g.g(2);
    // The order is that of the lines in grid 2: entry i goes to row 3 + 2 * i of column 2, so the
    // eight values fill rows 3, 5 and so on up to 17. The zeros hold their places; without the
    // first, contatore_non_letti would land on row 13 instead of 15.
    const qint32 conteggi[] = {g.contatore_assegnate,     g.contatore_eseguite,
                               g.contatore_assenti,       g.contatore_illeggibili,
                               g.contatore_inaccessibili, 0,  // no counter for "Ritirati"
                               g.contatore_non_letti,     0}; // nor for "Contatori non a ruolo"
    for (int i = 0; i < int(std::size(conteggi)); ++i)
        g2.SetTextMatrix(3 + 2 * i, 2, QString::number(conteggi[i]));
    g2.SetAllineamento(2, Allinea::Right);
    g2.SetColonnaNumerica(2, QStringLiteral("#,##0"));
    const QString base = nomeBase(anomalie);
    // Built from the anomaly workbook's name, so that workbook's stamp is carried along and the
    // pair can be matched. For XEV a second stamp, read at this point, is added at the end; for
    // XEV_2021 the inherited one is the last part of the name.
    const QString riepilogo =
        xev2021 ? f.cartella +
                      Fuzioni::TogliUltimi(
                          QString(base).replace(QLatin1String("Segnalazioni_"), "Riepilogo_" + g.nomeFileSegnalazioni2),
                          4) +
                      ".xls"
                : f.cartella +
                      Fuzioni::TogliUltimi(QString(base).replace(QLatin1String("Segnalazioni_servps"),
                                                                 "Riepilogo_" + g.nomeFileSegnalazioni2),
                                           4) +
                      "_" + Nomi::secondi() + ".xls";
    salvaExcel(g2, riepilogo, riepilogo);
}

} // namespace

void GENERA_EVENTUALE_FILE_SEGNALAZIONI(StatoGriglie &g, const FileReport &f)
{
    try {
        // Must stay ahead of both branches, since a table condition reads through f.appalto. The
        // accepted indexes run from 0 to 200, both included.
        if (!f.appalto || f.appaltoId < 0 || f.appaltoId > 200)
            throw ErroreReport("indice di appalto fuori intervallo: " + QString::number(f.appaltoId));
        if (f.chiave == u"XEV" || f.chiave == u"XEV_2021") {
            fileXev(g, f);
            return;
        }
        // The loop does not stop at the first match: VENDRUSA, for example, writes three files,
        // from grids 1, 2 and 3. If one of them throws, those already written stay on disk.
        for (const FileLato &d : FileLati())
            if (d.chiavi.contains(f.chiave))
                scrivi(d, g, f);
    } catch (const std::exception &e) {
        ErroreFunzioneReport(QStringLiteral("GENERA_EVENTUALE_FILE_SEGNALAZIONI"), QString::fromStdString(e.what()));
    }
}

} // namespace esportazione
