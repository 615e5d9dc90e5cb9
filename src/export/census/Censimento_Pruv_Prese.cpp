// PRUV's mapping lines from the tap-point census that the reading app fills on the installations
// that run it: one census row per tap point or delivery point found at the reading.

#include "export/census/Censimento_Pruv.h"

#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Testo.h"

namespace esportazione::pruv {

namespace {

struct RigaCensimento {
    QString stacco, presa;
    int targhettaMancante = 0, staccoNuovo = 0;
    bool presaValida() const { return !presa.isEmpty() && presa != u"0"; }
};

RigaCensimento leggi(const MySql::Recordset &rs)
{
    RigaCensimento r;
    // Compared with the client's codes as the line will hold them.
    r.stacco = Fuzioni::Trim(Fuzioni::ValoreInRiga(rs.Txt(QStringLiteral("stacco_nuovo"))));
    r.presa = Fuzioni::Trim(Fuzioni::ValoreInRiga(rs.Txt(QStringLiteral("codice_presa_nuovo"))));
    r.targhettaMancante = Fuzioni::TXTNUM(rs.Field(QStringLiteral("mancanza_targhetta"))).toInt();
    r.staccoNuovo = Fuzioni::TXTNUM(rs.Field(QStringLiteral("flag_stacco_nuovo"))).toInt();
    return r;
}

DatiRigaP datiRiga(const MySql::Recordset &rs, const RigaCensimento &r, int appaltoId)
{
    DatiRigaP d;
    d.stacco = r.stacco;
    d.presa = r.presa;
    d.locazione = CodiceLocazione(Fuzioni::TXTNUM(rs.Field(QStringLiteral("locazione_nuova"))), appaltoId);
    d.ubicazione = rs.Txt(QStringLiteral("ubicazione_nuova"));
    d.acc = rs.Txt(QStringLiteral("acc_nuova"));
    d.marca = CodiceMarca(Fuzioni::TXTNUM(rs.Field(QStringLiteral("marca_nuova"))), appaltoId);
    d.matricola = rs.Txt(QStringLiteral("matricola_nuova"));
    d.data = DataSenzaBarre(rs.Txt(QStringLiteral("data_lettura")));
    d.lettura = rs.Txt(QStringLiteral("lettura"));
    return d;
}

} // namespace

void MappatureDaCensimento(ScrittoreMappature &w, const RecordLettura &l, int appaltoId)
{
    MySql::Recordset rs = Righe(QStringLiteral("select * from censimento_prese where progressivo=? and sequenza=? "
                                               "order by progressivo, sequenza, id"),
                                {l.Intero(QStringLiteral("progressivo")), l.Intero(QStringLiteral("sequenza"))});
    if (rs.Eof()) {
        w.ScriviL(CodaVuota());
        return;
    }
    const QString stacco = StaccoCliente(l);
    for (; !rs.Eof(); rs.MoveNext()) {
        const RigaCensimento r = leggi(rs);
        Coda coda = CodaVuota();
        QString rigaP;
        if (stacco.isEmpty()) {
            // no delivery point of the client to map
        } else if (r.stacco == stacco) {
            // The client's own delivery point: without a tap point code the tail stays blank, so
            // the reading's L record is still written.
            if (r.presaValida())
                coda = CodaPresa(r.presa);
        } else if (r.stacco.isEmpty() && r.targhettaMancante == 1 && r.staccoNuovo == 0) {
            coda = r.presaValida() ? CodaPresa(r.presa, QStringLiteral("S")) : CodaVuota(QStringLiteral("S"));
        } else if (!r.stacco.isEmpty() && r.targhettaMancante == 0 && r.staccoNuovo == 0) {
            coda = CodaPresa(r.presa);
            rigaP = RigaP(datiRiga(rs, r, appaltoId));
        } else if (!r.stacco.isEmpty() && r.staccoNuovo == 1 && r.targhettaMancante == 0) {
            rigaP = RigaP(datiRiga(rs, r, appaltoId));
        } else if (r.stacco.isEmpty() && r.staccoNuovo == 1 && r.targhettaMancante == 1) {
            DatiRigaP d = datiRiga(rs, r, appaltoId);
            d.stacco.clear();
            d.targhettaMancante = true;
            rigaP = RigaP(d);
        } else {
            AvvisoMappatureIncomplete(w.Contesto(),
                                      QStringLiteral("Scrittura Mappature non completa. Avvisare Assistenza Tavrek! Il "
                                                     "processo proseguirà ma il file per l'ente è incompleto!"));
        }
        w.ScriviL(coda);
        w.ScriviP(rigaP);
    }
}

} // namespace esportazione::pruv
