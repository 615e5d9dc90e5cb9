/*
 * Gives the water rows of a work order a notice channel and contact: one query collects the
 * contact rows of their pdr, ScegliRecapito picks a contact from each row, a hash keeps the result
 * by pdr, and Riscrivi writes it back. Reading and writing share one row filter. A failed read
 * leaves as an exception, while a failed write ends in a message and a normal return.
 */
#include "import/finishing/Recapiti_Preavviso.h"

#include "import/finishing/Riscrittura_Righe.h"
#include "import/reader/Lettore_Preavviso.h"
#include "shared/Interruzioni.h"
#include "shared/readings/Fuzioni_Chiavi.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/MySql.h"
#include "startup/main_prg_Messaggi.h"

#include <QHash>

namespace Fuzioni {

std::optional<Recapito> ScegliRecapito(const QStringList &c)
{
    for (int i = 0; i < 2; ++i) {
        const QString email = Trim(c.value(i));
        // An "@" is the only test of an e-mail. The first address is returned as stored, blanks
        // included, the second one trimmed.
        if (!email.isEmpty() && email.contains(u'@'))
            return Recapito{2, i == 0 ? c.value(0) : email};
    }
    // A telephone that cleans to nothing gives way to the next one.
    for (int i = 2; i < 5; ++i) {
        QString numero = Trim(c.value(i));
        if (numero.isEmpty())
            continue;
        int modo = 1;
        // Numbers in 074 take mode 3, and one written without the zero gets it back before
        // cleaning: "74123" becomes "074123". The test sees the uncleaned text, so "+3974123"
        // stays in mode 1.
        if (numero.startsWith(QLatin1String("074"))) {
            modo = 3;
        } else if (numero.startsWith(QLatin1String("74"))) {
            modo = 3;
            numero.prepend(u'0');
        }
        const QString contatto = importazione::Pulizia_telefono_218(numero);
        if (!Trim(contatto).isEmpty())
            return Recapito{modo, contatto};
    }
    return {};
}

void AggiornaRecapitiPreavviso(const QString &lavorazione_id, const QString &filtro)
{
    const QString righe = "fornitura='A' and lavorazione_id=? and " + filtro;
    const qlonglong id = lavorazione_id.toLongLong();
    // The contact rows of the import's pdr, read once; the first row of a pdr serves.
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(1, rs,
                              "select c.pdr, c.ana_email, c.ana_email2, c.ana_numtel, c.ana_numtel2, c.ana_numtel3 "
                              "from contatti_jux c where c.pdr in (select pdr from importazione_letture where " +
                                  righe + ") and " + Fuzioni::ChiaveValida("c.pdr"),
                              {id}))
        throw interruzioni::Guasto{MySql::UltimoErrore};
    QHash<QString, Recapito> recapiti;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        // The key passes through a number here and in the rewrite below, so leading zeros cannot
        // keep equal pdr apart.
        const QString pdr = QString::number(rs.Field("pdr").toLongLong());
        // Only usable contacts enter the hash, so a pdr whose first row gives none is still served
        // by a later one. The query sets no order among the rows of a pdr.
        if (recapiti.contains(pdr))
            continue;
        const QStringList c{rs.Txt("ana_email"), rs.Txt("ana_email2"), rs.Txt("ana_numtel"), rs.Txt("ana_numtel2"),
                            rs.Txt("ana_numtel3")};
        if (const auto r = ScegliRecapito(c))
            recapiti.insert(pdr, *r);
    }
    if (recapiti.isEmpty())
        return;
    riscrittura::Richiesta r;
    r.tabella = "importazione_letture";
    r.filtro = righe;
    r.parametri = {id};
    r.lette = {"pdr"};
    r.scritte = {"modalita_preavviso", "contatto_preavviso"};
    try {
        riscrittura::Riscrivi(r, [&](const QStringList &v) -> std::optional<QStringList> {
            const auto it = recapiti.constFind(QString::number(v[0].toLongLong()));
            if (it == recapiti.constEnd())
                return {};
            // The values follow the order of r.scritte.
            return QStringList{QString::number(it->modalita), it->contatto};
        });
    } catch (const interruzioni::Guasto &) {
        Fuzioni::CursoreAttesa(true);
        main_prg::MostraMessaggio("#", "Errore aggiornamento contatti 218 in importazione letture",
                                  "Errore imprevisto durante l'aggiornamento del record utente in importazione "
                                  "letture [EXE_QUERY]");
    }
}

} // namespace Fuzioni
