#include "export/Lista_File_Out.h"

#include "shared/Fuzioni_Appalti.h"
#include "shared/Fuzioni_Testo.h"
#include "startup/MySql.h"

namespace esportazione {

bool CaricaFileLavorazione(qint64 lavorazione, std::vector<FileDaSpedire> &file)
{
    file.clear();
    MySql::Recordset rs;
    const QString sql =
        "select f.caricofile_id, f.caricofile_appalto_id, f.caricofile_nome, f.caricofile_numero_invio, "
        "f.caricofile_data_in, f.caricofile_data_out, f.caricofile_righe_intestazione, "
        "sum(if(l.stato='LET',1,0)) as let_, sum(if(l.stato='SPE',1,0)) as spe_, sum(if(l.stato='SEL',1,0)) as sel_ "
        "from caricofile f left join letture l on l.indice_file=f.caricofile_id and "
        "l.progressivo=f.caricofile_progressivo "
        "where f.caricofile_progressivo=? group by f.caricofile_id order by f.caricofile_id";
    if (!MySql::ApriRecordset(1, rs, sql, {lavorazione}))
        return false;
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
        f.let = rs.TxtNum("let_").toLongLong();
        f.spe = rs.TxtNum("spe_").toLongLong();
        f.sel = rs.TxtNum("sel_").toLongLong();
        if (const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(f.appaltoId))
            f.appalto = a->fornitura_descrizione;
        file.push_back(f);
    }
    return true;
}

bool CaricaComuni(const QList<qint64> &idFile, bool perLocalita, std::vector<RigaComune> &righe)
{
    righe.clear();
    if (idFile.isEmpty())
        return true;
    QStringList segnaposto;
    QVariantList par;
    for (qint64 id : idFile) {
        segnaposto << "?";
        par << id;
    }
    const QString gruppo =
        perLocalita ? QStringLiteral("indice_file, localita, comune") : QStringLiteral("indice_file, comune");
    MySql::Recordset rs;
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
