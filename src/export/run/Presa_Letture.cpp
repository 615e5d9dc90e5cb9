#include "export/run/Presa_Letture.h"

#include "export/run/Presa_Spedizione.h"
#include "startup/MySql.h"

namespace esportazione {

namespace {

const QString Contesto = QStringLiteral("presa delle letture da spedire");

// The optional range of sequences of a slice.
Condizione intervallo(qint64 primo, qint64 ultimo)
{
    if (primo < 0)
        return {};
    return {QStringLiteral(" and sequenza>=? and sequenza<=?"), {primo, ultimo}};
}

} // namespace

qint64 PrendiLetture(const DatiSelezione &d, const CorsaLetture &c, qint64 primo, qint64 ultimo)
{
    qint64 prese = 0;
    const Condizione fetta = intervallo(primo, ultimo);
    const bool ok = MySql::InTransazione(1, [&] {
        Condizione altre = CondizioneSel(d, StatiSel::TranneLet);
        altre += fetta;
        // Readings left SEL by a stopped run count as taken: the update matches them too.
        if (!MySql::Esegui(1, "update letture set stato='SEL' where " + altre.testo, altre.parametri, Contesto))
            return false;
        prese = MySql::RigheModificate;
        QVariantList par{c.presa, c.corsa, c.progressivo};
        Condizione lette = CondizioneSel(d, StatiSel::SoloLet);
        lette += fetta;
        par += lette.parametri;
        if (!MySql::Esegui(1,
                           "insert into letture_in_spedizione (id_lettura, presa, corsa, progressivo, sequenza) select "
                           "id, ?, ?, ?, sequenza from letture where " +
                               lette.testo,
                           par, Contesto))
            return false;
        prese += MySql::RigheModificate;
        return true;
    });
    return ok ? prese : -1;
}

qint64 SegnaLettureSpedite(qint64 lavorazione, qint64 idFile, qint64 ultimaSequenza, qint64 ultimoId, int numeroInvio)
{
    const QString presa = PresaSpedizione::NomePerFile(idFile);
    const QVariantList fino{ultimaSequenza, ultimaSequenza, ultimoId};
    QVariantList sel{numeroInvio, lavorazione, idFile};
    sel += fino;
    if (!MySql::Esegui(1,
                       "update letture set stato='SPE', numero_invio=? where progressivo=? and indice_file=? and "
                       "stato='SEL' and (sequenza < ? or (sequenza = ? and id <= ?))",
                       sel, Contesto))
        return -1;
    qint64 segnate = MySql::RigheModificate;
    // Driven by the claims' index, each reading found by its key; a reading no longer LET was
    // changed by another workstation and is not this file's any more.
    QVariantList prese{numeroInvio, presa, lavorazione, idFile};
    prese += fino;
    if (!MySql::Esegui(1,
                       "update letture_in_spedizione s straight_join letture l on l.id = s.id_lettura set "
                       "l.stato='SPE', l.numero_invio=? where s.presa=? and l.progressivo=? and l.indice_file=? and "
                       "l.stato='LET' and (s.sequenza < ? or (s.sequenza = ? and s.id_lettura <= ?))",
                       prese, Contesto))
        return -1;
    segnate += MySql::RigheModificate;
    QVariantList via{presa};
    via += fino;
    if (!MySql::Esegui(1,
                       "delete from letture_in_spedizione where presa=? and (sequenza < ? or (sequenza = ? and "
                       "id_lettura <= ?))",
                       via, Contesto))
        return -1;
    return segnate;
}

std::optional<bool> MarcaturaRegistrata(const Condizione &scritte, qint64 segnate)
{
    MySql::Recordset rs;
    if (segnate <= 0 ||
        !MySql::Esegui(1, rs, "select count(*) as n from letture where " + scritte.testo, scritte.parametri,
                       QStringLiteral("nell'accertare le letture spedite")) ||
        rs.Eof())
        return std::nullopt;
    const qint64 daSegnare = rs.TxtNum("n").toLongLong();
    if (daSegnare == 0)
        return true;
    if (daSegnare == segnate)
        return false;
    return std::nullopt;
}

bool LasciaLetture(const QString &presa, const QString &corsa)
{
    if (corsa.isEmpty())
        return MySql::Esegui(1, "delete from letture_in_spedizione where presa=?", {presa}, Contesto);
    return MySql::Esegui(1, "delete from letture_in_spedizione where presa=? and corsa=?", {presa, corsa}, Contesto);
}

} // namespace esportazione
