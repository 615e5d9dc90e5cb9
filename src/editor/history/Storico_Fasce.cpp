/*
 * Builds the grid of a supply point's band history, captions and matching rows. RigheFasce picks
 * the layout from the contract's client, reads letture and then, if archived work orders exist,
 * letture_archivio, and lets fasce::RigaStorico take the bands from each reading's `extra`. The
 * first 12 cells of a row follow the first 12 captions, so both functions must change together.
 */
#include "editor/history/Storico_Fasce.h"

#include "editor/Fasce_Energia.h"
#include "shared/readings/Fuzioni_Chiavi.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"

namespace storico {

QStringList IntestazioniFasce(bool drassel)
{
    QStringList h{"progressivo", "lavorazione_id", "sequenza", "flag1", "flag2", "flag3",
                  "flag4",       "flag5",          "flag6",    "Lav.",  "Data",  "Terminale"};
    if (drassel) {
        h << QStringList{"Potenza KW1",   "Attiva KWH2",  "Reattiva KWARH3",
                         "Attiva Giorno", "Attiva Notte", "Attiva Prodotta"};
        // The 12 common and 6 own captions make 18; nine empty ones fill up to 27, the width the
        // other layout reaches with 12 + 15.
        while (h.size() < ColonneFasce)
            h << QString();
    } else {
        h << QStringList{"A1", "A2", "A3", "R1", "R2",    "R3",    "P1",   "P2",
                         "P3", "T1", "T2", "T3", "Pro 1", "Pro 2", "Pro 3"};
    }
    return h;
}

bool RigheFasce(const QString &pdr, int appaltoId, QVector<QStringList> &righe)
{
    righe.clear();
    if (Fuzioni::ChiaveAssente(pdr))
        return true; // no supply point, no history: 0 would gather every reading without one
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(appaltoId);
    // An unknown contract is looked up with an empty client name.
    const fasce::Tracciato t = fasce::TracciatoDi(fasce::Chiave(a ? a->ente_nome : QString(), main_prg::Azienda));
    // The two fixed layouts carry the flags of the first three photos only.
    const bool seiFoto = t == fasce::Tracciato::Jeb;
    QStringList tabelle{"letture"};
    if (main_prg::LavorazioniArchiviateDalla > 0)
        tabelle << "letture_archivio";
    auto blocco = [&](MySql::Recordset &rs) {
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const std::optional<QStringList> bande = fasce::RigaStorico(t, rs.Txt("extra"));
            // A reading whose `extra` yields no bands is left out, not listed with blanks.
            if (!bande)
                continue;
            QStringList r{rs.TxtNum("progressivo"), rs.TxtNum("lavorazione_id"), rs.TxtNum("sequenza")};
            // Photos 4 to 6 keep empty cells in the other layouts, so that the band columns do not
            // shift.
            for (int k = 1; k <= 6; ++k)
                r << (k <= 3 || seiFoto ? rs.TxtNum(QString("flag_foto_%1").arg(k)) : QString());
            r << rs.TxtNum("progressivo") << rs.Txt("data_lettura") << rs.Txt("terminale");
            r += *bande;
            righe << r;
        }
        return true;
    };
    for (const QString &tabella : tabelle)
        if (!MySql::LeggiAvanti(1, "select * from " + tabella + " where pdr=? order by lavorazione_id desc", {pdr},
                                "Storico triorarie", blocco)) {
            // Half a history is not shown as the whole one.
            righe.clear();
            return false;
        }
    return true;
}

} // namespace storico
