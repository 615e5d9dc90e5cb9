#include "import/sidefiles/Spe_Let_Pdr.h"

#include "import/sidefiles/File_Ente.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"

namespace file_ente {

EsitoSpeLet SpeToLetDaPdr(const Lavorazione &lav, const QString &file)
{
    EsitoSpeLet esito;
    const auto errore = [&esito](const EsitoFile &e) {
        static_cast<EsitoFile &>(esito) = e;
        return esito;
    };
    QString testo;
    const auto g = CaricaFoglio(file, testo);
    if (!g)
        return errore(EsitoFile::Rifiuto("#", "ERR", "ERR [ " + testo + " ]"));
    QVariantList pdr;
    for (int r = 0; r < g->NumeroRighe(); ++r) {
        const QString cella = Fuzioni::Trim(g->Cella(r, 0));
        if (!Fuzioni::IsNumeric(cella))
            continue;
        ++esito.ricevuti;
        if (const auto n = CodiceNumerico(cella))
            pdr << *n;
    }
    MySql::Transazione t(1);
    if (!t.Ok())
        return errore(EsitoFile::Rifiuto("#", "ERR", "ERR"));
    for (qsizetype da = 0; da < pdr.size(); da += PdrPerIstruzione) {
        const QVariantList blocco = pdr.mid(da, PdrPerIstruzione);
        QVariantList valori{lav.numero.toLongLong()};
        valori << blocco;
        if (!MySql::Esegui(1,
                           "update letture set stato = 'LET' where progressivo = ? and stato = 'SPE' and pdr in (" +
                               QStringList(blocco.size(), "?").join(",") + ")",
                           valori, "nel ritorno a LET da lista PDR"))
            return errore(EsitoFile::Rifiuto("#", "ERR", "ERR"));
        esito.modificate += MySql::RigheModificate;
        ++esito.istruzioni;
    }
    if (!t.Commit())
        return errore(EsitoFile::Rifiuto("#", "ERR", "ERR"));
    esito.lette = g->NumeroRighe();
    esito.conteggio = esito.modificate;
    esito.rapporto << Messaggio{"", "Spe -> Let",
                                "Processo concluso. Rportate a LET " + QString::number(esito.modificate) +
                                    " letture su un totale di " + QString::number(esito.ricevuti) + " PDR ricevuti"};
    LogUtente("Spe > LET per la lav. " + lav.numero, lav.numero);
    return esito;
}

} // namespace file_ente
