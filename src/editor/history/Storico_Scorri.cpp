/*
 * Reads one stored reading and turns it into label and value lines for a window. VigileStoricoZux3
 * compares work order numbers and yields a flag of the kind LeggiLetturaStorica takes; that flag
 * and the number decide the table. LeggiLetturaStorica then looks the row up by progressivo and
 * id, and hands the first match to Righe, which resolves the terminal and contract against tables
 * already held in memory. Those tables must therefore be loaded before a reading is requested.
 */
#include "editor/history/Storico_Scorri.h"

#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/Caricamenti.h"
#include "startup/MySql.h"

#include <cmath>

namespace storico {

namespace {

double Val(const QString &t)
{
    return Fuzioni::ValoreIniziale(t);
}

// Reads the row and fills the window's lines; false on a value outside the in-memory tables.
bool Righe(const MySql::Recordset &rs, LetturaStorica &l, QString *errore)
{
    auto t = [&](const char *c) { return rs.Txt(QString::fromLatin1(c)); };
    const double terminale = Fuzioni::ValoreNumerico(rs.TxtNum("terminale"));
    const double appalto = Fuzioni::ValoreNumerico(rs.TxtNum("appalto_id"));
    // Lines are appended as the checks pass, so a failure keeps what came before it: one line when
    // terminale is outside the table, two when the contract is unknown.
    l.righe << QStringList{"id", t("id"), "acc", t("acc")};
    if (terminale < 0 || terminale >= double(caricamenti::TabellaLetturisti.size())) {
        if (errore)
            *errore = QStringLiteral("Indice non compreso nell'intervallo");
        return false;
    }
    l.righe << QStringList{"LETTURISTA", caricamenti::TabellaLetturisti[size_t(std::lround(terminale))].nome,
                           "acc nuova", t("acc_nuova")};
    // The contract record is needed only for its flag_gestione_pdp, which decides whether the next
    // line shows pdp or pdr.
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(int(std::lround(appalto)));
    if (!a) {
        if (errore)
            *errore = QStringLiteral("Indice non compreso nell'intervallo");
        return false;
    }
    if (a->flag_gestione_pdp)
        l.righe << QStringList{"pdp", t("pdp"), "anno", t("anno")};
    else
        l.righe << QStringList{"pdr", t("pdr"), "anno", t("anno")};
    l.righe << QStringList{"codice utente", t("codice_utente"), "anno nuovo", t("anno_nuovo")};
    // The order here is the order of the lines shown. Each entry gives a two-cell line, unlike the
    // four-cell ones above, so a reader of righe has to check the length of a line. "term" shows
    // the raw terminale, whose name is already on the LETTURISTA line.
    static const QVector<QPair<const char *, const char *>> semplici{{"MATRICOLA", "matricola"},
                                                                     {"data", "data_lettura"},
                                                                     {"ora", "ora_lettura"},
                                                                     {"lettura", "lettura"},
                                                                     {"segn1", "segn1"},
                                                                     {"segn2", "segn2"},
                                                                     {"segn3", "segn3"},
                                                                     {"flag", "flag"},
                                                                     {"term", "terminale"},
                                                                     {"nota", "nota"},
                                                                     {"ubicazione", "ubicazione"},
                                                                     {"new ubicazione", "ubicazione_nuova"},
                                                                     {"note cont", "note"},
                                                                     {"nuove note", "note_nuove"},
                                                                     {"new ind", "indirizzo_nuovo"},
                                                                     {"new civ", "civico_nuovo"}};
    for (const auto &[etichetta, colonna] : semplici)
        l.righe << QStringList{QString::fromLatin1(etichetta), t(colonna)};
    // foto counts from 0 and the columns from 1: foto[0] comes from flag_foto_1, foto[2] from
    // flag_foto_3.
    for (int k = 0; k < 3; ++k)
        l.foto[size_t(k)] = rs.TxtNum(QString("flag_foto_%1").arg(k + 1)) == "1";
    // Filled only once both lookups have succeeded; after a failure these four and foto keep their
    // defaults.
    l.id = rs.TxtNum("id");
    l.progressivo = rs.TxtNum("progressivo");
    l.sequenza = rs.TxtNum("sequenza");
    l.lavorazione_id = rs.TxtNum("lavorazione_id");
    return true;
}

} // namespace

bool VigileStoricoZux3(const QString &progressivoRiga, const QString &progressivoPrima,
                       const QString &progressivoEditor)
{
    // Compared as numbers, since as text "900" would sort after "1000". The test is strict: with
    // 1000 before it and 1050 in the editor, a row of 1000 gives false and one of 1001 gives true.
    const double p = Val(progressivoRiga);
    return p > Val(progressivoPrima) || p > Val(progressivoEditor);
}

bool LeggiLetturaStorica(const QString &progressivo, const QString &id, bool vigileZux3, LetturaStorica &l,
                         QString *errore)
{
    // Clears the caller's structure, so stepping from one reading to the next never mixes their
    // lines.
    l = LetturaStorica{};
    // The threshold's own work order is in the archive: the table routine knows it.
    const QString tabella = Fuzioni::GetTabellaLetture(progressivo, vigileZux3);
    // The grid's values are numbers of the program's own rows: bound as such.
    const QVariantList valori{qlonglong(std::llround(Val(progressivo))), qlonglong(std::llround(Val(id)))};
    // A table name cannot be a bound parameter, so it is joined into the text; it comes from the
    // table routine or a literal here, while the two values are bound.
    auto leggi = [&](int target, const QString &t, MySql::Recordset &rs) {
        return MySql::Esegui(target, rs, "select * from " + t + " where progressivo=? and id=?", valori,
                             "LeggiLetturaStorica");
    };
    MySql::Recordset rs;
    // The second read, through target 3, runs only when the first fails or finds nothing, and it
    // reuses the same recordset.
    if (tabella == "letture_storiche_esterne") {
        if (!leggi(1, "letture", rs) || rs.RecordCount() == 0)
            leggi(3, tabella, rs);
    } else {
        leggi(1, tabella, rs);
    }
    // No row is not an error: the result is true with trovata still false, so callers must look at
    // both.
    if (rs.RecordCount() == 0)
        return true;
    rs.MoveFirst();
    l.trovata = true;
    return Righe(rs, l, errore);
}

} // namespace storico
