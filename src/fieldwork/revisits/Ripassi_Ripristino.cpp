/*
 * Puts archived readings back in place of their revisits. A run marks the live rows with Marcatore
 * and their archive copies with its key, deletes the marked rows, inserts the copies and clears
 * the key on what it inserted. The key links the steps, so each run needs its own. The order is
 * fixed, because the copies carry the same id as the rows they replace. A failure comes back with
 * the number of its step.
 */
#include "fieldwork/revisits/Ripassi_Ripristino.h"

#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"

#include <QHash>

namespace campo {

namespace {

const QString Marcatore = QStringLiteral("[[[CANCELLA-RIPASSI]]]");
// Bounds the text and the values of one statement: 450 readings go in as 200, 200 and 50.
constexpr int RighePerInsert = 200;

EsitoRipristino fallita(int fase)
{
    EsitoRipristino e;
    static_cast<esiti::Esito &>(e) = esiti::Esito::Errore(
        "#", "Ripristino letture per Ripassi", "Errore imprevisto recupero ripassi fase " + QString::number(fase));
    return e;
}

// Puts back one copy per reading: of several copies the one stored last, which the revisit took
// last. The rows go in as read, a chunk of readings per statement.
bool ripristina(const QString &progressivo, const QString &chiave, int &letture)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select * from archivio_ripassi where progressivo=? and chiave_univoca=?",
                       {progressivo, chiave}, "recupero ripassi fase 3"))
        return false;
    QHash<QString, int> ultima; // reading id -> row of its latest copy
    QList<QVector<QVariant>> righe;
    for (; !rs.Eof(); rs.MoveNext()) {
        QVector<QVariant> r;
        for (int c = 0; c < rs.FieldCount(); ++c)
            r << rs.Field(c);
        const QString id = rs.Txt("id");
        // A copy read later takes the place of the earlier one: ids 5, 7, 5 leave two rows, the
        // second copy of 5 and then 7, and letture becomes 2.
        if (auto it = ultima.find(id); it != ultima.end())
            righe[*it] = r;
        else {
            ultima.insert(id, int(righe.size()));
            righe << r;
        }
    }
    letture = int(righe.size());
    // Three columns give "(?,?,?)". The insert names no columns, so those of the archive must
    // match letture in number and order.
    const QString segnaposto = "(" + QStringList(rs.FieldCount(), "?").join(',') + ")";
    for (qsizetype da = 0; da < righe.size(); da += RighePerInsert) {
        QStringList gruppi;
        QVariantList valori;
        for (qsizetype i = da; i < std::min(righe.size(), da + RighePerInsert); ++i) {
            gruppi << segnaposto;
            for (const QVariant &v : righe[i])
                valori << v;
        }
        if (!MySql::Esegui(1, "insert into letture values " + gruppi.join(','), valori, "recupero ripassi fase 3"))
            return false;
    }
    return true;
}

} // namespace

QString ChiaveRipristino(const QDateTime &quando, quint32 casuale)
{
    // The number is not padded: 1234567 leaves 34567 and 100005 leaves 5.
    return quando.toString("yyyyMMdd_HHmmss_") + QString::number(casuale % 100000);
}

EsitoRipristino DisassegnaRipassi(const CondizioneRipassi &selezione, const QString &progressivo, const QString &chiave)
{
    MySql::Transazione t(1);
    if (!t.Ok())
        return fallita(1);
    const QString fuoriRipasso = QStringLiteral("letture.stato not in ('LET','SEL','SPE')");
    QVariantList valori{Marcatore, chiave, progressivo};
    valori << selezione.valori;
    // mid() drops the leading " where " of GeneraQuery's text so that it can follow the other
    // conditions; a selection of another shape would be cut in the wrong place. Where a reading
    // has several matching copies, each gets the key.
    if (!MySql::Esegui(1,
                       "update letture inner join archivio_ripassi on archivio_ripassi.id=letture.id and "
                       "archivio_ripassi.lavorazione_id=letture.lavorazione_id and "
                       "archivio_ripassi.progressivo=letture.progressivo set letture.utente=?, "
                       "archivio_ripassi.chiave_univoca=? where letture.progressivo=? and " +
                           fuoriRipasso + " and " + selezione.testo.mid(selezione.testo.indexOf("(")),
                       valori, "recupero ripassi fase 1"))
        return fallita(1);
    // Only the readings whose copy this run holds: a run of another workstation keeps its own.
    if (!MySql::Esegui(1,
                       "delete letture from letture where letture.progressivo=? and letture.utente=? and " +
                           fuoriRipasso +
                           " and exists (select 1 from archivio_ripassi a where a.id=letture.id and "
                           "a.lavorazione_id=letture.lavorazione_id and a.progressivo=letture.progressivo and "
                           "a.chiave_univoca=?)",
                       {progressivo, Marcatore, chiave}, "recupero ripassi fase 2"))
        return fallita(2);
    EsitoRipristino esito;
    if (!ripristina(progressivo, chiave, esito.letture))
        return fallita(3);
    // The inserted rows brought the key along from the archive; it is cleared on letture, while
    // the archive copies keep it.
    if (!MySql::Esegui(1, "update letture set chiave_univoca='' where progressivo=? and chiave_univoca=?",
                       {progressivo, chiave}, "recupero ripassi fase 4") ||
        !t.Commit())
        return fallita(4);
    return esito;
}

} // namespace campo
