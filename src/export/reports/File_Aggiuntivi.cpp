/*
 * Writes the extra files that some clients expect next to a result: companion files, a descriptor,
 * a joined file or lists of new points. GENERA_EVENTUALI_FILE_AGGIUNTIVI picks one routine by
 * client key, and other keys get nothing. The routines derive names and folders from the result's
 * path and report trouble by throwing through guasto, which ends the routine at that point; files
 * already written stay. The entry function catches the error and passes it to
 * ErroreFunzioneReport.
 */
#include "export/grids/Griglia_Testo.h"
#include "export/reports/Report_Run.h"
#include "export/reports/Testo_Report.h"
#include "platform/Paths.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace esportazione {

namespace {

// Being noreturn, it lets callers use it as a final step in a failed check without a return of
// their own.
[[noreturn]] void guasto(const QString &testo)
{
    throw ErroreReport(testo);
}

// The result's folder without its final "/".
QString cartellaDi(const QString &percorso)
{
    return percorso.left(percorso.lastIndexOf(QLatin1Char('/')));
}

void copia(const QString &da, const QString &a)
{
    // Checked before the old target is removed, so a missing source leaves the target as it was.
    if (!QFileInfo(da).isFile())
        guasto("file non trovato: " + da);
    QFile::remove(a);
    if (!platform::paths::copyFile(da, a, nullptr, "copia"))
        guasto("impossibile copiare " + da + " in " + a);
}

// The client's own file of the same import: the export folder's place in the import folder.
QString nellImportazione(const QString &percorso)
{
    // With "/d/OUT" and "/d/IN" as the two folders, "/d/OUT/7/P1.txt" becomes "/d/IN/7/P1.txt". If
    // either folder is unset or the path lies elsewhere, the "/OUT/" parts of the path are
    // exchanged instead.
    if (!main_prg::DirOUT.isEmpty() && !main_prg::DirIN.isEmpty() && percorso.startsWith(main_prg::DirOUT))
        return main_prg::DirIN + percorso.mid(main_prg::DirOUT.size());
    return QString(percorso).replace("/OUT/", "/IN/");
}

// A fixed set of companion files named by letters before the tail of the result's name.
void vendrusa(StatoGriglie &g, const FileReport &f)
{
    const QString cartella = cartellaDi(f.percorso);
    // Grid 3 is emptied because the files of the first group are saved from it without rows.
    g.g(3).SetRows(0);
    // The last eleven characters: a result ending in "PCS0001.txt" gives the tail "TPL0001.txt",
    // and so the names "MTPL0001.txt", "NTPL0001.txt" and so on.
    const QString coda = f.percorso.right(11).replace("PCS", "TPL");
    for (const char *prefisso : {"M", "N", "A", "C", "NR"}) {
        const QString nome = cartella + "/" + QLatin1String(prefisso) + coda;
        // A companion that already exists is left alone, whereas the P and O files below are
        // replaced on every run.
        if (!QFileInfo::exists(nome))
            SalvaTestoGriglia(g.g(3), nome, QStringLiteral("\t"));
    }
    // The imported files carry "PCS" where the written ones carry "TPL", so the source needs a
    // tail of its own.
    const QString codaIn = f.percorso.right(11).replace("TPL", "PCS");
    for (const char *prefisso : {"P", "O"}) {
        const QString a = cartella + "/" + QLatin1String(prefisso) + coda;
        const QString da = nellImportazione(cartella + "/" + QLatin1String(prefisso) + codaIn);
        const QString riga = "COPIA FILE AGGIUNTIVI: copia del file " + da + " in " + a;
        // The P copy is logged before it is made and the O copy after it, so a failed O copy
        // leaves no such line in the log.
        if (*prefisso == 'P')
            main_prg::ScriviLog(riga);
        copia(da, a);
        if (*prefisso == 'O')
            main_prg::ScriviLog(riga);
    }
}

// A one-line descriptor: the imported file's locality up to its last "-".
void telbu(StatoGriglie &, const FileReport &f)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select caricofile_localita from caricofile where caricofile_id = ?", {f.idFile},
                       "GENERA_EVENTUALE_FILE_AGGIUNTIVI"))
        guasto(MySql::UltimoErrore);
    QString testo;
    // If the import record is not found, the text stays empty and the descriptor is written with
    // one empty line.
    if (!rs.Eof()) {
        const QString localita = rs.Txt("caricofile_localita");
        const qsizetype trattino = localita.lastIndexOf(QLatin1Char('-'));
        if (trattino < 0)
            guasto("la località del file (" + localita + ") non contiene \"-\"");
        // "A-B-3" gives "A-B": the cut is at the last dash, so earlier ones stay in the text.
        testo = localita.left(trattino);
    }
    // Without the part to replace the descriptor would take the result's own name.
    if (!f.percorso.contains("lettermx"))
        guasto("il nome del file " + f.percorso + " non contiene \"lettermx\": file tiposch non scritto");
    const QString a = QString(f.percorso).replace("lettermx", "tiposch");
    main_prg::ScriviLog("Apertura per scrittura file: " + a);
    ScriviRigheAnsi(a, {testo});
}

// One file joining the result files of the export, read in their order.
void unione(StatoGriglie &, const FileReport &f, const QStringList &risultati)
{
    const QString cartella = cartellaDi(f.percorso);
    QStringList parti;
    // Results written to other folders are left out; the order of the list is kept and decides the
    // order of the content.
    for (const QString &r : risultati)
        if (cartellaDi(r) == cartella)
            parti << r;
    // A single file needs no joining.
    if (parti.size() < 2)
        return;
    const QString a = cartella + "/unione_lav_" + QString::number(f.lavorazione) + "_" +
                      QDateTime::currentDateTime().toString("yyyyMMddHHmmss") + ".csv";
    main_prg::ScriviLog("Unione dei file " + parti.join(", ") + " in " + a);
    QFile uscita(a);
    if (!uscita.open(QIODevice::Append))
        guasto("impossibile scrivere " + a + ": " + uscita.errorString());
    // The bytes are copied as they stand: nothing is put between two files and no caption line is
    // dropped.
    for (const QString &p : parti) {
        QFile in(p);
        if (!in.open(QIODevice::ReadOnly))
            guasto("impossibile leggere " + p + ": " + in.errorString());
        if (uscita.write(in.readAll()) < 0)
            guasto("impossibile scrivere " + a + ": " + uscita.errorString());
    }
}

// The new points the meter readers found: one line per answer of the work order.
bool nuoviPunti(const FileReport &f, const char *attivita, const char *colonna, const QString &nome)
{
    MySql::Recordset rs;
    // The column name cannot be a bound parameter, so it is placed in the text along with the
    // activity; both must be fixed names from the code, as in dulmNew. The left join keeps answers
    // that have no detail row.
    if (!MySql::Esegui(1, rs,
                       QStringLiteral("select l.codice_utente, a.act_value, d.%1 as dettaglio, l.segn1 from "
                                      "letture_attivita a join letture l on l.id = a.id_lettura left join "
                                      "letture_dettaglio d on d.id_lettura = a.id_lettura where a.progressivo = ? "
                                      "and a.act_name = '%2' and a.act_value <> '' order by a.id")
                           .arg(QLatin1String(colonna), QLatin1String(attivita)),
                       {f.lavorazione}, "GENERA_EVENTUALE_FILE_AGGIUNTIVI"))
        guasto(MySql::UltimoErrore);
    // Without answers no file is written, rather than an empty one.
    if (rs.Eof())
        return false;
    QStringList righe;
    for (; !rs.Eof(); rs.MoveNext())
        righe << QStringList{rs.Txt("codice_utente"), rs.Txt("act_value"), rs.Txt("dettaglio"), rs.Txt("segn1")}.join(
            QLatin1Char(';'));
    ScriviRigheAnsi(cartellaDi(f.percorso) + "/" + nome, righe);
    return true;
}

// Each kind of point has its own activity, detail column and file. An error in the first list also
// prevents the second.
void dulmNew(StatoGriglie &, const FileReport &f)
{
    nuoviPunti(f, "presa_nuova", "col3", QStringLiteral("nuove_prese.csv"));
    nuoviPunti(f, "erogazione_nuova", "col4", QStringLiteral("nuovi_punti_erogazione.csv"));
}

} // namespace

void GENERA_EVENTUALI_FILE_AGGIUNTIVI(StatoGriglie &g, const FileReport &f, const QStringList &risultati)
{
    try {
        // The key is compared exactly, capitals included.
        const QString &k = f.chiave;
        if (k == u"VENDRUSA")
            vendrusa(g, f);
        else if (k == u"TELBU" || k == u"TELBU_MURZEL")
            telbu(g, f);
        else if (k == u"DULM_SOSTITUZIONI" || k == u"ATI_BOFU_SONTREVI")
            unione(g, f, risultati);
        else if (k == u"DULM_NEW" || k == u"DULM_WUQ")
            dulmNew(g, f);
    } catch (const std::exception &e) {
        ErroreFunzioneReport(QStringLiteral("GENERA_EVENTUALE_FILE_AGGIUNTIVI"), QString::fromUtf8(e.what()));
    }
}

} // namespace esportazione
