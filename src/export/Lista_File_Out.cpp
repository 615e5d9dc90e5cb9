/*
 * Loads the two lists of the export window from the database: the files of a work order, and the
 * towns within chosen files. The file list joins three sources, namely the counts by state, the
 * file rows and the contract's description, while the town list does its counting in SQL. Both
 * loaders empty the caller's vector first and return false as soon as a statement fails.
 */
#include "export/Lista_File_Out.h"

#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/workorders/main_prg_Conteggi.h"
#include "startup/MySql.h"

namespace esportazione {

bool CaricaFileLavorazione(qint64 lavorazione, std::vector<FileDaSpedire> &file)
{
    // Emptied before any query, so after a failure the caller does not keep the files of an
    // earlier work order.
    file.clear();
    // The counts are those of the main window's file panel: one reading of the work order's index.
    QHash<qint64, main_prg::ConteggioStati> conti;
    if (!main_prg::ConteggiPerFile(QString::number(lavorazione), conti))
        return false;
    MySql::Recordset rs;
    const QString sql = "select caricofile_id, caricofile_appalto_id, caricofile_nome, caricofile_numero_invio, "
                        "caricofile_data_in, caricofile_data_out, caricofile_righe_intestazione from caricofile "
                        "where caricofile_progressivo=? order by caricofile_id";
    if (!MySql::ApriRecordset(1, rs, sql, {lavorazione}))
        return false;
    // Rows are numbered from 1 in id order, independently of the file's id.
    int riga = 1;
    for (; !rs.Eof(); rs.MoveNext(), ++riga) {
        FileDaSpedire f;
        f.riga = riga;
        f.id = rs.TxtNum("caricofile_id").toLongLong();
        f.appaltoId = rs.TxtNum("caricofile_appalto_id").toInt();
        f.nome = rs.Txt("caricofile_nome");
        f.numeroInvio = rs.TxtNum("caricofile_numero_invio").toInt();
        f.dataIn = rs.Txt("caricofile_data_in");
        f.dataOut = rs.Txt("caricofile_data_out");
        f.righeIntestazione = rs.Txt("caricofile_righe_intestazione");
        // A file absent from the counts gets a default-constructed count instead of being dropped
        // from the list.
        const main_prg::ConteggioStati c = conti.value(f.id);
        f.nul = c.Di("NUL");
        f.ris = c.Di("RIS");
        f.ass = c.Di("ASS");
        f.car = c.Di("CAR");
        f.let = c.Di("LET");
        f.sel = c.Di("SEL");
        f.spe = c.Di("SPE");
        f.tot = c.Totale();
        // An unknown contract is not a failure: the file is still listed, with its description
        // left unset.
        if (const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(f.appaltoId))
            f.appalto = a->fornitura_descrizione;
        file.push_back(f);
    }
    return true;
}

bool CaricaComuni(const QList<qint64> &idFile, bool perLocalita, std::vector<RigaComune> &righe)
{
    righe.clear();
    // No files means no towns, and it must stop here because MySQL rejects an empty "in ()" list.
    if (idFile.isEmpty())
        return true;
    // One placeholder per id, so the ids travel as bound values: three files give "in (?,?,?)".
    QStringList segnaposto;
    QVariantList par;
    for (qint64 id : idFile) {
        segnaposto << "?";
        par << id;
    }
    // The same columns group and order the rows. The file comes first, so a town present in two
    // files gives two rows, and with localities the rows sort by locality before town.
    const QString gruppo =
        perLocalita ? QStringLiteral("indice_file, localita, comune") : QStringLiteral("indice_file, comune");
    MySql::Recordset rs;
    // Without localities a constant column takes the name, so the reading loop below can fetch
    // "localita" in both cases. The total counts each reading whatever its state, so readings in a
    // state with no sum here, such as SEL, make it larger than the six counts together.
    const QString sql = "select indice_file, comune, " + QString(perLocalita ? "localita" : "'' as localita") +
                        ", sum(if(stato='NUL',1,0)) as nulle, sum(if(stato='RIS',1,0)) as ris, "
                        "sum(if(stato='ASS',1,0)) as ass, sum(if(stato='CAR',1,0)) as car, "
                        "sum(if(stato='LET',1,0)) as let_, sum(if(stato='SPE',1,0)) as spe_, sum(1) as tot "
                        "from letture where indice_file in (" +
                        segnaposto.join(',') + ") group by " + gruppo + " order by " + gruppo;
    if (!MySql::ApriRecordset(1, rs, sql, par))
        return false;
    for (; !rs.Eof(); rs.MoveNext()) {
        RigaComune r;
        r.idFile = rs.TxtNum("indice_file").toLongLong();
        r.comune = rs.Txt("comune");
        r.localita = rs.Txt("localita");
        r.nul = rs.TxtNum("nulle").toLongLong();
        r.ris = rs.TxtNum("ris").toLongLong();
        r.ass = rs.TxtNum("ass").toLongLong();
        r.car = rs.TxtNum("car").toLongLong();
        r.let = rs.TxtNum("let_").toLongLong();
        r.spe = rs.TxtNum("spe_").toLongLong();
        r.tot = rs.TxtNum("tot").toLongLong();
        righe.push_back(r);
    }
    return true;
}

} // namespace esportazione
