// PRUV's mapping lines from the network data the reading app keeps: delivery points with the tap
// point feeding them, tap points, and the customers found on site.

#include "export/census/Censimento_Pruv.h"

#include "shared/readings/Fuzioni_Chiavi.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Testo.h"

namespace esportazione::pruv {

namespace {

const QString TestoStaccoAssente =
    QStringLiteral("Scrittura Mappature non completa. Stacco non presente in anagrafica Avvisare Assistenza Tavrek! Il "
                   "processo proseguirà ma il file per l'ente è incompleto!");

struct Lettura {
    const RecordLettura &l;
    int appaltoId;
    int enteId;
    QString matricola;
};

// The delivery point row being handled.
struct PuntoErogazione {
    QString presa, stacco, note, collegato;
    int riapposizione = 0;
};

PuntoErogazione leggi(const MySql::Recordset &rs)
{
    PuntoErogazione p;
    p.presa = Fuzioni::Trim(rs.Txt(QStringLiteral("punto_presa_id")));
    p.stacco = Fuzioni::Trim(rs.Txt(QStringLiteral("punto_erogazione_id")));
    p.riapposizione = Fuzioni::TXTNUM(rs.Field(QStringLiteral("riapposizione"))).toInt();
    p.note = rs.Txt(QStringLiteral("NOTE"));
    p.collegato = Fuzioni::Trim(rs.Txt(QStringLiteral("campo_collegato")));
    return p;
}

// The P line of the newest customer found on site with that serial; empty when there is none.
QString rigaDaUtenza(const Lettura &x, const QString &stacco, const QString &presa, const QString &matricola)
{
    if (Fuzioni::ChiaveAssente(matricola))
        return {};
    MySql::Recordset rs =
        Righe(QStringLiteral("select * from nuove_utenze where codice_ente=? and matricola=? order by id desc limit 1"),
              {x.enteId, matricola});
    if (rs.Eof())
        return {};
    DatiRigaP d;
    d.stacco = stacco;
    d.presa = presa;
    d.locazione = CodiceLocazione(Fuzioni::TXTNUM(rs.Field(QStringLiteral("locazione"))), x.appaltoId);
    d.ubicazione = rs.Txt(QStringLiteral("UBICAZIONE"));
    d.acc = rs.Txt(QStringLiteral("ACC"));
    d.marca = CodiceMarca(Fuzioni::TXTNUM(rs.Field(QStringLiteral("marca"))), x.appaltoId);
    d.matricola = rs.Txt(QStringLiteral("matricola"));
    d.data = DataSenzaBarre(rs.Txt(QStringLiteral("data_lettura")));
    d.lettura = rs.Txt(QStringLiteral("lettura"));
    return RigaP(d);
}

// The P line of a delivery point without a customer: the reading's own place and accessibility.
QString rigaSenzaUtenza(const Lettura &x, const QString &stacco, const QString &presa, const QString &note)
{
    DatiRigaP d;
    d.stacco = stacco;
    d.presa = presa;
    d.locazione = CodiceLocazione(QString::number(x.l.Intero(QStringLiteral("locazione"))), x.appaltoId);
    d.ubicazione = note;
    d.acc = x.l[QStringLiteral("ACC")];
    return RigaP(d);
}

// The P line of a delivery point linked to a meter: none when the meter is the reading's own.
QString rigaCollegata(const Lettura &x, const QString &stacco, const QString &presa, const QString &collegato,
                      const QString &note)
{
    if (collegato.isEmpty())
        return rigaSenzaUtenza(x, stacco, presa, note);
    if (collegato == x.matricola)
        return {};
    return rigaDaUtenza(x, stacco, presa, collegato);
}

// The delivery point codes of the file's readings (the 11 characters from position 18 of their
// client record), gathered once per output file into a table of the connection that the tap
// points' statements join. A connection opened again has lost it: it is gathered again then.
void stacchiDelFile(const PreseFatte &prese, const QString &indiceFile, qint64 progressivo)
{
    struct Raccolti {
        quint64 file = 0;
        QString indice;
        qint64 progressivo = -1;
    };
    static Raccolti raccolti;
    if (raccolti.file != prese.File() || raccolti.indice != indiceFile || raccolti.progressivo != progressivo) {
        Istruzione(QStringLiteral("drop temporary table if exists stacchi_file_pruv"), {});
        raccolti = {prese.File(), indiceFile, progressivo};
    }
    Istruzione(QStringLiteral("create temporary table if not exists stacchi_file_pruv (key (stacco)) select distinct "
                              "substr(extra, 18, 11) as stacco from letture where indice_file=? and progressivo=?"),
               {indiceFile.toLongLong(), progressivo});
}

// The other delivery points of the client's tap point that this file does not hold, once per file,
// and the plate line of the tap point; true when the tap point had been handled already.
bool altriStacchi(ScrittoreMappature &w, const Lettura &x, const QString &presaCliente, const PuntoErogazione &pe,
                  const QString &indiceFile, PreseFatte &prese)
{
    // A tap point handled already writes nothing more: its rows are not even read.
    if (prese.Contiene(presaCliente))
        return true;
    const qint64 progressivo = x.l.Intero(QStringLiteral("progressivo"));
    stacchiDelFile(prese, indiceFile, progressivo);
    MySql::Recordset rs =
        Righe(QStringLiteral("select pe.* from punti_erogazione pe left join stacchi_file_pruv f on f.stacco = "
                             "pe.punto_erogazione_id where pe.progressivo=0 and pe.punto_presa_id=? and f.stacco is "
                             "null"),
              {presaCliente});
    for (; !rs.Eof(); rs.MoveNext())
        w.ScriviP(rigaCollegata(x, Fuzioni::Trim(rs.Txt(QStringLiteral("punto_erogazione_id"))), presaCliente,
                                Fuzioni::Trim(rs.Txt(QStringLiteral("campo_collegato"))), pe.note));
    prese.Aggiungi(presaCliente);
    MySql::Recordset pp =
        Righe(QStringLiteral("select riapposizione from punti_presa where punto_presa_id=?"), {pe.presa});
    if (!pp.Eof() && Fuzioni::TXTNUM(pp.Field(0)).toInt() == 1)
        w.Scrivi(RigaNota(QLatin1Char('C'), QStringLiteral("[APPOSIZIONE TARGHETTA PRESA]")));
    return false;
}

} // namespace

void MappatureDaTerminali(ScrittoreMappature &w, const RecordLettura &l, int appaltoId, const QString &indiceFile,
                          PreseFatte &prese)
{
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(appaltoId);
    const Lettura x{l, appaltoId, a ? int(a->ente_id) : 0, Fuzioni::Trim(l[QStringLiteral("matricola")])};
    const QString stacco = StaccoCliente(l);
    const QString presaCliente = PresaCliente(l);
    MySql::Recordset rs = Righe(QStringLiteral("select * from punti_erogazione where punto_erogazione_id=?"), {stacco});
    if (rs.Eof()) {
        w.ScriviL(CodaVuota());
        return;
    }
    bool ferma = false;
    while (!rs.Eof()) {
        const PuntoErogazione pe = leggi(rs);
        Coda coda = CodaPresa(pe.presa);
        QString rigaP;
        if (stacco.isEmpty()) {
            AvvisoMappatureIncomplete(w.Contesto(), TestoStaccoAssente);
        } else if (pe.stacco.isEmpty()) {
            // a delivery point without its own code: the tap point only
        } else if (pe.stacco == stacco) {
            coda = CodaPresa(pe.presa, pe.riapposizione == 1 ? QStringLiteral("S") : QStringLiteral(" "));
        } else {
            // the same code in other letter case
            rigaP = !pe.collegato.isEmpty() && pe.collegato != x.matricola
                        ? rigaDaUtenza(x, pe.stacco, pe.presa, pe.collegato)
                        : rigaSenzaUtenza(x, pe.stacco, pe.presa, pe.note);
        }
        w.ScriviL(coda);
        w.ScriviP(rigaP);
        rs.MoveNext();
        if (!ferma && (rs.Eof() || (presaCliente != u"0" && pe.presa != presaCliente)))
            ferma = altriStacchi(w, x, presaCliente, pe, indiceFile, prese);
    }
}

} // namespace esportazione::pruv
