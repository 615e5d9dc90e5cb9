#include "editor/Copia_Letture.h"

#include "shared/readings/Fuzioni_Chiavi.h"
#include "shared/readings/Letture_InSpedizione.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"

namespace copia {

namespace {

// The columns copied, in order; the two numeric ones keep a missing value as NULL.
const QStringList &Copiate()
{
    static const QStringList c{"data_lettura",
                               "ora_lettura",
                               "lettura",
                               "lettura_correttore",
                               "lettura_corretta",
                               "segn1",
                               "nota",
                               "numero_satelliti",
                               "latitudine",
                               "longitudine",
                               "flag",
                               "matricola_nuova",
                               "indirizzo_nuovo",
                               "anno_nuovo",
                               "locazione_nuova",
                               "classe_nuova",
                               "cifre_nuove",
                               "civico_nuovo",
                               "acc_nuova"};
    return c;
}

bool Numerica(const QString &colonna)
{
    return colonna == "locazione_nuova" || colonna == "classe_nuova";
}

struct Copiata {
    QString pdr, progressivo, sequenza, numeroFoto, nome;
};

// The reading of the destination at `dest`'s row takes the results of the source's first reading of
// the same pdr and client. False when its update failed.
bool copiaLettura(const MySql::Recordset &dest, const QString &sorgente, Esito &e, QVector<Copiata> &copiate)
{
    const QString pdr = dest.Txt("pdr"), ente = dest.Txt("codice_ente"), stato = dest.Txt("stato");
    // A reading already on its way to the client is not overwritten.
    if (stato == "SEL" || stato == "SPE") {
        e.eventi << Evento{"Lettura in " + stato + " non sovrascritta", pdr};
        return true;
    }
    // Without a supply point the source's first reading would be another customer's.
    if (Fuzioni::ChiaveAssente(pdr)) {
        e.eventi << Evento{"Lettura senza PDR non copiata", pdr};
        return true;
    }
    MySql::Recordset src;
    if (!MySql::Esegui(1, src,
                       "select * from letture where progressivo=? and pdr=? and codice_ente=? order by id limit 1",
                       {sorgente, pdr, ente}, "Analisi letture") ||
        src.RecordCount() == 0) {
        e.eventi << Evento{"PDR non trovato in lav sorg", pdr};
        return true;
    }
    src.MoveFirst();
    QString assegnazioni;
    QVariantList valori{QStringLiteral("LET")};
    for (const QString &c : Copiate()) {
        assegnazioni += ", " + c + "=?";
        valori << (Numerica(c) && src.Field(c).isNull() ? QVariant() : QVariant(src.Txt(c)));
    }
    valori << dest.Field("id");
    if (!MySql::Esegui(1, "update letture set stato=?" + assegnazioni + " where id=?", valori, "Analisi letture")) {
        e.eventi << Evento{"ERRORE sul PDR", pdr};
        return false;
    }
    QString numero = QStringLiteral("0");
    for (int k = 1; k <= 3; ++k)
        if (src.TxtNum(QString("flag_foto_%1").arg(k)) == "1") {
            numero = QString::number(k);
            break;
        }
    copiate << Copiata{pdr, sorgente, src.TxtNum("sequenza"), numero,
                       src.Txt("utente") + "_" + src.Txt("matricola") + ".jpg"};
    return true;
}

} // namespace

Esito Vai(const QString &sorgente, const QString &destinazione, const QString &percorsoFoto, const ScaricaFoto &foto)
{
    Esito e;
    e.eventi << Evento{"Lavorazione Sorgente", sorgente} << Evento{"Lavorazione Destinazione", destinazione};
    const QVector<Evento> intestazione = e.eventi;
    QVector<Copiata> copiate;
    {
        MySql::Transazione t(1);
        if (!t.Ok()) {
            e.eventi << Evento{"ERRORE sul PDR", QString()};
            return e;
        }
        // The destination's readings are copied into as their blocks come.
        bool lette = false, aggiornate = true;
        const bool letta =
            MySql::LeggiAvanti(1,
                               "select id, pdr, codice_ente, " +
                                   letture_spedizione::ColonnaStato(Fuzioni::Trim(destinazione).toLongLong()) +
                                   " as stato from letture where progressivo=? order by id",
                               {destinazione}, "Analisi letture", [&](MySql::Recordset &dest) {
                                   for (; !dest.Eof(); dest.MoveNext()) {
                                       lette = true;
                                       if (!(aggiornate = copiaLettura(dest, sorgente, e, copiate)))
                                           return false;
                                   }
                                   return true;
                               });
        // Nothing of this run stays: the destination is as it was.
        if (!aggiornate)
            return e;
        // A read cut off after some of its readings were copied is no copy either, and is not
        // told as a destination without readings.
        if (!letta) {
            e.eventi = intestazione;
            e.avviso = QStringLiteral("Lettura delle letture di destinazione interrotta: nessuna lettura copiata");
            return e;
        }
        if (!lette) {
            e.eventi = intestazione;
            e.avviso = QStringLiteral("La lavorazione di destinazione non ha letture allo stato NUL");
            return e;
        }
        if (!t.Commit()) {
            e.eventi << Evento{"ERRORE sul PDR", QString()};
            return e;
        }
    }
    e.fatta = true;
    for (const Copiata &c : copiate) {
        if (foto)
            foto(c.progressivo, c.sequenza, c.numeroFoto, percorsoFoto, c.nome);
        e.eventi << Evento{"OK PDR", c.pdr};
        ++e.copiate;
    }
    return e;
}

} // namespace copia
