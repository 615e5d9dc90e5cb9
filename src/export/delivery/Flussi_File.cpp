/*
 * Marks a client file's flow as exported in two steps: it reads the candidate rows and checks
 * their dates and times in code, then updates only if exactly one row passed. Both statements use
 * the same condition, so they look at the same set of flows.
 */
#include "export/delivery/Flussi_File.h"

#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"

#include <QTime>

namespace esportazione {

namespace {

// "08:30:00" and "08:30" pass; an empty text or "25:10" does not.
bool eOra(const QString &testo)
{
    const QString t = Fuzioni::Trim(testo);
    return QTime::fromString(t, QStringLiteral("HH:mm:ss")).isValid() ||
           QTime::fromString(t, QStringLiteral("HH:mm")).isValid();
}

// Its two placeholders come first in both statements, so each parameter list must start with name
// and branch.
const QString Condizione = QStringLiteral(" where nome_flusso=? and flag_importato_da_cartella_in=1 and "
                                          "flag_pronto_per_importazione_da_cartella_in=1 and sede_id=?");

} // namespace

bool SegnaFlussoEsportato(const QString &nomeFile, const QString &sedeId)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs,
                       "select data_rilevamento, ora_rilevamento, data_trasferimento_cartella_in, "
                       "ora_trasferimento_cartella_in from flussi_file" +
                           Condizione,
                       {nomeFile, sedeId}, QStringLiteral("flussi_file")))
        return false;
    QVariantList trovato;
    int validi = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString dr = rs.Txt("data_rilevamento"), orr = rs.Txt("ora_rilevamento"),
                      dt = rs.Txt("data_trasferimento_cartella_in"), ot = rs.Txt("ora_trasferimento_cartella_in");
        if (Fuzioni::IsData(dr) && Fuzioni::IsData(dt) && eOra(orr) && eOra(ot)) {
            ++validi;
            trovato = {dr, orr, dt, ot};
        }
    }
    // Not an error, hence true. Rows are counted, not distinct values: two identical valid rows
    // make 2 and block the update.
    if (validi != 1)
        return true;
    // The four values follow the order of the placeholders added below and tie the update to the
    // row just checked.
    QVariantList par{nomeFile, sedeId};
    par += trovato;
    return MySql::Esegui(0,
                         "update flussi_file set flag_esportato_cartella_out=1, flag_trasferimento_cartella_out=0" +
                             Condizione +
                             " and data_rilevamento=? and ora_rilevamento=? and data_trasferimento_cartella_in=? "
                             "and ora_trasferimento_cartella_in=?",
                         par, QStringLiteral("flussi_file"));
}

} // namespace esportazione
