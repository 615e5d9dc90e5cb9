/*
 * Rewrites a saved result workbook for the clients that want it different. PreparaCartellaCliente
 * chooses the steps by client name; the sheet routines hand their change as a function to
 * suFoglio, which finds and loads the sheet, applies the change and saves over the same path. A
 * failure on the way is logged or shown and comes back as false, and PreparaCartellaCliente's
 * steps then add the warning not to send the file.
 */
#include "export/preparation/Preparazione_Xlsx.h"

#include "platform/Spreadsheet.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <functional>

namespace Funzioni_Enti {

namespace {

// Reads the letters as base 26 digits with A as 1, then counts from 0: "A" gives 0, "Z" 25 and
// "AT" 1 * 26 + 20 - 1 = 45. The caller's pattern lets only one to three letters through.
int colonnaDaLettere(const QString &lettere)
{
    int c = 0;
    for (QChar ch : lettere)
        c = c * 26 + (ch.toUpper().unicode() - 'A' + 1);
    return c - 1;
}

// Opens the named sheet (any letter case), lets `lavoro` change it and saves the workbook with it.
bool suFoglio(const QString &percorso, const QString &foglio,
              const std::function<void(esportazione::GrigliaXls &, QString &nome, esportazione::AreaCelle &)> &lavoro)
{
    if (!QFileInfo(percorso).isFile()) {
        main_prg::MostraMessaggio("#", "Rinomina foglio Excel", "File '" + percorso + "' non trovato !");
        return false;
    }
    QString errore;
    const QStringList fogli = platform::spreadsheet::sheetNames(percorso, &errore);
    int indice = -1;
    for (int i = 0; i < fogli.size() && indice < 0; ++i)
        if (fogli[i].compare(foglio, Qt::CaseInsensitive) == 0)
            indice = i;
    // Tested before the index, so that a workbook that cannot be read is logged as such and not
    // reported as lacking the sheet.
    if (!errore.isEmpty()) {
        main_prg::ScriviLog("### Errore Rinomina foglio Excel [ " + errore + " ]");
        return false;
    }
    if (indice < 0) {
        main_prg::MostraMessaggio("#", "Rinomina foglio Excel",
                                  "Il File excel non contiene il foglio ricercato: " + foglio);
        return false;
    }
    esportazione::GrigliaXls g;
    if (!g.Carica(percorso, &errore, indice)) {
        main_prg::ScriviLog("### Errore Rinomina foglio Excel [ " + errore + " ]");
        return false;
    }
    // The export writes every cell of its workbooks as text; the rewrite keeps them so.
    g.TutteColonneTesto();
    // The sheet keeps the spelling found in the file, which may differ in case from `foglio`,
    // unless `lavoro` gives it another name.
    QString nome = fogli[indice];
    esportazione::AreaCelle area;
    // The change is made on the grid in memory: an exception ends the routine before Salva, and
    // the file stays as it was.
    try {
        lavoro(g, nome, area);
    } catch (const std::exception &e) {
        main_prg::ScriviLog("### Errore Rinomina foglio Excel [ " + QString::fromStdString(e.what()) + " ]");
        return false;
    }
    if (!g.Salva(percorso, nome, area, &errore)) {
        main_prg::ScriviLog("### Errore Rinomina foglio Excel [ " + errore + " ]");
        return false;
    }
    return true;
}

// Rows from the last up to the first after the headings; `togli` decides for each.
void eliminaRighe(esportazione::GrigliaXls &g, int righeIntestazione,
                  const std::function<bool(esportazione::GrigliaXls &, int)> &togli)
{
    // Going upwards matters because a removal moves the rows below it up by one; going down would
    // skip the row that takes the place of the removed one. With 10 rows and 1 heading row, k runs
    // from 9 to 1.
    for (int k = g.Rows() - 1; k >= qMax(0, righeIntestazione); --k)
        if (togli(g, k))
            g.EliminaRiga(k);
}

// A column beyond the grid reads as empty, so a narrow sheet needs no widening before the test.
QString cella(const esportazione::GrigliaXls &g, int r, int c)
{
    return c < g.Cols() ? g.TextMatrix(r, c) : QString();
}

} // namespace

// "A11:AT250" gives columns 0 to 45 and rows 10 to 249; "$A$11:$AT$250" gives the same, since the
// dollar signs are accepted and dropped.
esportazione::AreaCelle AreaDaIndirizzo(const QString &indirizzo)
{
    static const QRegularExpression re("^\\$?([A-Za-z]{1,3})\\$?([0-9]+):\\$?([A-Za-z]{1,3})\\$?([0-9]+)$");
    const QRegularExpressionMatch m = re.match(indirizzo.trimmed());
    esportazione::AreaCelle a;
    if (!m.hasMatch())
        return a;
    a.primaColonna = colonnaDaLettere(m.captured(1));
    a.primaRiga = m.captured(2).toInt() - 1;
    a.ultimaColonna = colonnaDaLettere(m.captured(3));
    a.ultimaRiga = m.captured(4).toInt() - 1;
    return a;
}

// Changes only the sheet's name and, when `areaTesto` is given, the area passed on to the save. An
// empty path is refused before any message is shown.
bool RinominaFoglioExcel(const QString &percorso, const QString &foglio, const QString &nuovoNome,
                         const QString &areaTesto)
{
    if (percorso.isEmpty())
        return false;
    return suFoglio(percorso, foglio, [&](esportazione::GrigliaXls &, QString &nome, esportazione::AreaCelle &area) {
        nome = nuovoNome;
        if (!areaTesto.isEmpty())
            area = AreaDaIndirizzo(areaTesto);
    });
}

bool EliminaRigheFoglioExcel(const QString &percorso, const QString &foglio, int righeIntestazione)
{
    if (percorso.isEmpty())
        return false;
    return suFoglio(percorso, foglio, [&](esportazione::GrigliaXls &g, QString &, esportazione::AreaCelle &) {
        // The test below reads columns 30 and 44 by index, so the grid must have at least 45
        // columns.
        if (g.Cols() < 45)
            g.SetCols(45);
        // The function does more than decide: it also turns commas into semicolons in column 44
        // (AS), "1,5" becoming "1;5". The row goes when column 30 (AE) is empty; one holding only
        // spaces stays, because that value is not trimmed.
        eliminaRighe(g, righeIntestazione, [](esportazione::GrigliaXls &x, int k) {
            const QString as = x.TextMatrix(k, 44);
            if (!Fuzioni::Trim(as).isEmpty())
                x.SetTextMatrix(k, 44, QString(as).replace(',', ';'));
            return x.TextMatrix(k, 30).isEmpty();
        });
    });
}

bool EliminaRigheColonneFoglioExcel(const QString &percorso, const QString &foglio, int colonneIniziali,
                                    int righeIntestazione)
{
    if (percorso.isEmpty() || colonneIniziali <= 0)
        return false;
    return suFoglio(percorso, foglio, [&](esportazione::GrigliaXls &g, QString &, esportazione::AreaCelle &) {
        // Rows are judged before the columns are cut, because index 6 (column G) counts in the
        // original layout; with five columns gone the same value would sit at index 1.
        eliminaRighe(g, righeIntestazione, [](esportazione::GrigliaXls &x, int k) { return cella(x, k, 6).isEmpty(); });
        // Column 0 is removed each time, as the others move left after it; the loop ends early
        // when no column remains.
        for (int i = 0; i < colonneIniziali && g.Cols() > 0; ++i)
            g.EliminaColonna(0);
    });
}

} // namespace Funzioni_Enti

namespace esportazione {

namespace {

const QString NonInviare = QStringLiteral("Ora la spedizione andrà a termine, ma è STRETTAMENTE necessario NON inviare "
                                          "il file all'ente ed avvisare l'assistenza");
const QString TitoloRinomina = QStringLiteral("ERRORE DURANTE LA RINOMINA DEL FOGLIO EXCEL!");

// A failed step is told with the warning not to send the file; the run goes on.
bool avvisaSe(bool riuscito, const QString &titolo, const QString &testo)
{
    if (!riuscito)
        main_prg::MostraMessaggio("#", titolo, "ATTENZIONE! " + testo + "\r\n" + NonInviare);
    return riuscito;
}

// Expects the saved sheet to be called "Sheet1". `nelTesto` is the new name as worded in the
// warning and has no effect on the workbook.
bool rinomina(const QString &percorso, const QString &nuovoNome, const QString &area, const QString &nelTesto)
{
    return avvisaSe(Funzioni_Enti::RinominaFoglioExcel(percorso, "Sheet1", nuovoNome, area), TitoloRinomina,
                    "Non è stato possibile rinominare il foglio Excel da Sheet1 a " + nelTesto);
}

} // namespace

// The client name is compared in upper case and the first matching branch decides. A client
// without a branch keeps its workbook as saved, and the answer is true.
bool PreparaCartellaCliente(const QString &percorso, const Fuzioni::RecordAppalto &a, int appaltoId, int righeGriglia)
{
    const QString cliente = a.ente_nome.toUpper();
    const QString acqua = QStringLiteral("Ordini Intervento Acqua");
    if (cliente == u"OBLUNDA_SOSTITUZIONI_2022" || cliente == u"OBLUNDA_SOSTITUZIONI_TUDREK")
        return avvisaSe(Funzioni_Enti::EliminaRigheColonneFoglioExcel(percorso, "Sheet1", 5, 1),
                        "ERRORE DURANTE LA RIMOZIONE DELLE PRIME 5 COLONNE DEL FOGLIO EXCEL!",
                        "Non è stato possibile modificare il foglio Excel!");
    if (cliente == u"TUMBRA" && (appaltoId == 66 || appaltoId == 67 || appaltoId == 68))
        return rinomina(percorso, "TOBU", {}, "TOBU!");
    // The text area starts at row 11 and ends at row `righeGriglia`: 250 gives "A11:AT250".
    if (cliente == u"NORB_SOSTITUZIONI" || cliente == u"NORB_CHIUSURE")
        return rinomina(percorso, acqua, "A11:AT" + QString::number(righeGriglia), "<" + acqua + ">");
    if (cliente == u"POLVEK" || cliente == u"PALBRUZIO" || cliente == u"BOVINTA ENERGIA DISTRIBUZIONE")
        return rinomina(percorso, "Ordini di Lettura", {}, "Ordini di Lettura!");
    if (cliente == u"ILVO CAVURDIANO") {
        // The order matters: the removal looks for the sheet under its new name. A failed rename
        // does not skip the removal, as its result is only joined at the end, so both warnings may
        // appear; true needs both steps to succeed.
        const bool rinominato = rinomina(percorso, acqua, {}, "<" + acqua + ">");
        return avvisaSe(Funzioni_Enti::EliminaRigheFoglioExcel(percorso, acqua, a.appalto_righe_di_intestazione_out),
                        {}, "Non è stato possibile rimuovere le righe vuote del foglio Excel!") &&
               rinominato;
    }
    return true;
}

} // namespace esportazione
