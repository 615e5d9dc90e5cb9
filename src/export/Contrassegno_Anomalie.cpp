/*
 * Checks a typed mark, writes it into a list of readings and tells whether a work order has
 * normalised addresses. ContrassegnaLetture does not check the mark itself, so
 * ContrassegnoNonValido has to be called first.
 */
#include "export/Contrassegno_Anomalie.h"

#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"

namespace esportazione {

QString ContrassegnoNonValido(const QString &contrassegno)
{
    // The length is tested first because contains() looks for a substring: an empty text or "12"
    // would otherwise pass.
    if (contrassegno.size() != 1)
        return QStringLiteral("Contrassegno non valido!");
    if (!QStringLiteral("123456SC").contains(contrassegno.toUpper()))
        return QStringLiteral("Contrassegno non valido! \r\nInserire un carattere tra quelli ammessi: 1,2,3,4,5,6,S,C");
    return {};
}

bool ContrassegnaLetture(const std::vector<LetturaContrassegnata> &righe, const QString &contrassegno, int &contate)
{
    contate = 0;
    MySql::Transazione t(1);
    if (!t.Ok())
        return false;
    int n = 0;
    for (const LetturaContrassegnata &r : righe) {
        if (!MySql::Esegui(1, "update letture set flag_controllata=? where progressivo=? and sequenza=?",
                           {contrassegno, r.progressivo, r.sequenza}, "ContrassegnaLetture"))
            return false;
        if (MySql::RigheModificate == 1)
            ++n;
    }
    if (!t.Commit())
        return false;
    // The count is handed over only after the commit, so a failed run reports 0.
    contate = n;
    return true;
}

bool LavorazioneNormalizzata(qint64 idLavorazione, bool &ok)
{
    MySql::Recordset rs;
    ok = MySql::Esegui(1, rs, "SELECT count(*) as totale FROM localita_indirizzi_ente WHERE id_lavorazione=?",
                       {idLavorazione}, "lavorazioneNormalizzata");
    // A failed count also returns false; only `ok` tells it from zero rows.
    return ok && !rs.Eof() && Fuzioni::TXTNUM(rs.Field("totale")).toLongLong() > 0;
}

} // namespace esportazione
