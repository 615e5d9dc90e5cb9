#include "export/run/Presa_Letture.h"

#include "export/run/Presa_Spedizione.h"
#include "shared/readings/Letture_InSpedizione.h"
#include "startup/MySql.h"

namespace esportazione {

namespace {

const QString Contesto = QStringLiteral("presa delle letture da spedire");

// The start of a DELETE of claims held to the index `indice` whatever the statistics say: only the
// multi-table form of DELETE takes an index.
QString togliPer(const char *indice)
{
    return "delete s from letture_in_spedizione s force index (" + QString::fromLatin1(indice) + ") where ";
}

// A deletion of the file's claims reads them through their name's index alone: statistics saved
// while the claims were fewer would have the server read (and lock) every run's claims instead.
const QString TogliPrese = togliPer("presa_sequenza") + "s.presa=?";

// The bounds of the ids of the claims `fino`, where no other run's claim lies between them (`ids`,
// left empty otherwise, and where there is none): the DELETE of that range of their key reads and
// locks the file's claims alone, some 0.35 s on 200,000 against 0.6 through their name's index.
// The question sees the transaction's snapshot: a claim another run writes into the range meanwhile
// is locked until the commit, never deleted (the deletion's condition keeps the name).
bool soloDelFile(const QString &presa, const Condizione &fino, std::optional<QVariantList> &ids)
{
    MySql::Recordset estremi;
    if (!MySql::Esegui(1, estremi,
                       "select min(id_lettura), max(id_lettura) from letture_in_spedizione force index "
                       "(presa_sequenza) where " +
                           fino.testo,
                       fino.parametri, Contesto) ||
        estremi.Eof())
        return false;
    if (estremi.Field(0).isNull())
        return true;
    const QVariantList tra{estremi.Field(0), estremi.Field(1)};
    MySql::Recordset altre;
    if (!MySql::Esegui(1, altre,
                       "select exists (select 1 from letture_in_spedizione where id_lettura >= ? and id_lettura <= ? "
                       "and presa<>?)",
                       tra + QVariantList{presa}, Contesto) ||
        altre.Eof())
        return false;
    if (altre.Field(0).toLongLong() == 0)
        ids = tra;
    return true;
}

// The marking's deletion of the file's claims up to the last reading written (`fino`: its sequence
// twice, then its id), by the range of their key where it holds them alone. Otherwise through their
// name's index: the single-table DELETE takes some 0.6 s on 200,000 claims where the multi-table
// form takes 0.95, but only the multi-table form can be held to an index: so the quicker one runs
// only where the server's plan for it reads the claims through their name's index, and any other
// plan (stale statistics would have it scan and lock every run's claims) takes the forced form.
bool togliPreseFino(const QString &presa, const QVariantList &fino)
{
    const Condizione sue{QStringLiteral("presa=? and (sequenza < ? or (sequenza = ? and id_lettura <= ?))"),
                         QVariantList{presa} + fino};
    std::optional<QVariantList> ids;
    if (!soloDelFile(presa, sue, ids))
        return false;
    if (ids)
        return MySql::Esegui(1, togliPer("primary") + "id_lettura >= ? and id_lettura <= ? and " + sue.testo,
                             *ids + sue.parametri, Contesto);
    const QString semplice = "delete from letture_in_spedizione where " + sue.testo;
    MySql::Recordset piano;
    if (!MySql::Esegui(1, piano, "explain " + semplice, sue.parametri, Contesto))
        return false;
    const bool perNome =
        piano.RecordCount() == 1 && piano.Txt("type") == u"range" && piano.Txt("key") == u"presa_sequenza";
    return MySql::Esegui(1, perNome ? semplice : togliPer("presa_sequenza") + sue.testo, sue.parametri, Contesto);
}

// The optional range of sequences of a slice.
Condizione intervallo(qint64 primo, qint64 ultimo)
{
    if (primo < 0)
        return {};
    return {QStringLiteral(" and sequenza>=? and sequenza<=?"), {primo, ultimo}};
}

// Whether the file's claim holds no claim yet (`vuota`), read from its name's index alone.
bool nessunaPresa(const QString &presa, bool &vuota)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select 1 from letture_in_spedizione force index (presa_sequenza) where presa=? limit 1",
                       {presa}, Contesto))
        return false;
    vuota = rs.Eof();
    return true;
}

// The readings the file's shipment selects once they are taken, where the file's claim held none
// before: the LET ones just claimed and every SEL reading of the file, read from the state index
// where a count of the selection would look each claim up.
bool selezionePresa(const DatiSelezione &d, qint64 claimate, qint64 &selezione)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select count(*) from letture where progressivo=? and indice_file=? and stato='SEL'",
                       {d.lavorazione, d.idFile}, Contesto) ||
        rs.Eof())
        return false;
    selezione = claimate + rs.Field(0).toLongLong();
    return true;
}

// The claims of `presa` after the claim `dopo` (every one without it), in shipping order: the
// condition and its values.
Condizione presePoi(const QString &presa, const std::optional<std::pair<qint64, qint64>> &dopo)
{
    Condizione c{QStringLiteral("presa=?"), {presa}};
    if (dopo) {
        c.testo += QStringLiteral(" and (sequenza > ? or (sequenza = ? and id_lettura > ?))");
        c.parametri << dopo->first << dopo->first << dopo->second;
    }
    return c;
}

// The claimed readings in order where the file holds no SEL reading: each `passo`-th one read from
// the claims' index after the one before, without numbering every claim.
std::optional<PreseInOrdine> preseInOrdine(const QString &presa, int passo)
{
    const QString da = QStringLiteral("from letture_in_spedizione force index (presa_sequenza) where ");
    PreseInOrdine p;
    std::optional<std::pair<qint64, qint64>> dopo;
    for (;;) {
        const Condizione c = presePoi(presa, dopo);
        MySql::Recordset rs;
        if (!MySql::Esegui(1, rs,
                           "select sequenza, id_lettura " + da + c.testo + " order by sequenza, id_lettura limit ?, 1",
                           c.parametri + QVariantList{passo - 1}, Contesto))
            return std::nullopt;
        if (rs.Eof())
            break;
        dopo = std::pair<qint64, qint64>{rs.Field(0).toLongLong(), rs.Field(1).toLongLong()};
        p.fini.push_back(*dopo);
    }
    const Condizione resto = presePoi(presa, dopo);
    MySql::Recordset ultima;
    if (!MySql::Esegui(1, ultima,
                       "select sequenza, id_lettura, (select count(*) " + da + resto.testo + ") as n " + da +
                           resto.testo + " order by sequenza desc, id_lettura desc limit 1",
                       resto.parametri + resto.parametri, Contesto))
        return std::nullopt;
    p.totale = qint64(p.fini.size()) * passo;
    p.ultima = dopo;
    if (!ultima.Eof()) {
        p.totale += ultima.Field(2).toLongLong();
        p.ultima = std::pair<qint64, qint64>{ultima.Field(0).toLongLong(), ultima.Field(1).toLongLong()};
    }
    return p;
}

// The same where the file holds SEL readings, claimed or left by a stopped run: a SEL reading that
// was claimed too is one reading, hence the union's distinct rows.
std::optional<PreseInOrdine> preseESelInOrdine(const QString &presa, qint64 lavorazione, qint64 idFile, int passo)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select sequenza, id, n, t from (select sequenza, id, row_number() over (order by sequenza, "
                       "id) as n, count(*) over () as t from (select sequenza, id_lettura as id from "
                       "letture_in_spedizione where presa=? union select sequenza, id from letture where "
                       "progressivo=? and indice_file=? and stato='SEL') u) x where n % ? = 0 or n = t order by n",
                       {presa, lavorazione, idFile, passo}, Contesto))
        return std::nullopt;
    PreseInOrdine p;
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::pair<qint64, qint64> r{rs.Field(0).toLongLong(), rs.Field(1).toLongLong()};
        const qint64 n = rs.Field(2).toLongLong();
        p.totale = rs.Field(3).toLongLong();
        if (n % passo == 0)
            p.fini.push_back(r);
        if (n == p.totale)
            p.ultima = r;
    }
    return p;
}

} // namespace

qint64 PrendiLetture(const DatiSelezione &d, const CorsaLetture &c, qint64 primo, qint64 ultimo, qint64 *selezione,
                     const std::function<bool()> &primaDellaConferma)
{
    qint64 prese = 0;
    const auto conferma = [&] { return !primaDellaConferma || primaDellaConferma(); };
    const Condizione fetta = intervallo(primo, ultimo);
    const bool ok = MySql::InTransazione(1, [&] {
        bool contabile = false;
        if (selezione && !nessunaPresa(c.presa, contabile))
            return false;
        Condizione altre = CondizioneSel(d, StatiSel::TranneLet);
        altre += fetta;
        QVariantList par{c.presa, c.corsa, c.progressivo};
        // A reading taken from another state (a re-send takes SPE ones) keeps that state in its claim:
        // a run that fails, or dies, puts it back (LasciaLetture) with its shipment number untouched.
        if (!MySql::Esegui(1,
                           "insert into letture_in_spedizione (id_lettura, presa, corsa, progressivo, sequenza, "
                           "stato_prima) select id, ?, ?, ?, sequenza, stato from letture where " +
                               altre.testo + " and stato<>'SEL'",
                           par + altre.parametri, Contesto))
            return false;
        // Readings left SEL by a stopped run count as taken: the update matches them too (the
        // question before the run named them).
        if (!MySql::Esegui(1, "update letture set stato='SEL' where " + altre.testo, altre.parametri, Contesto))
            return false;
        prese = MySql::RigheModificate;
        Condizione lette = CondizioneSel(d, StatiSel::SoloLet);
        lette += fetta;
        par += lette.parametri;
        if (!MySql::Esegui(1,
                           "insert into letture_in_spedizione (id_lettura, presa, corsa, progressivo, sequenza) select "
                           "id, ?, ?, ?, sequenza from letture where " +
                               lette.testo,
                           par, Contesto))
            return false;
        const qint64 let = MySql::RigheModificate;
        prese += let;
        if (!selezione)
            return conferma();
        *selezione = -1;
        return (!contabile || selezionePresa(d, let, *selezione)) && conferma();
    });
    return ok ? prese : -1;
}

QString SegnaPrese()
{
    // The claimed readings, read through the file's index from the first claimed one: the server
    // changes each row as it reads it (driven by the claims it would gather the rows first and read
    // each again to change it), the index holds no `stato`, and a slice reads only its part of a
    // large file. Each claim is looked up by its key: statistics of the claims saved while a claim
    // was small would have the server read every claim of the file once a reading instead. A reading
    // no longer LET was changed by another workstation and is not this file's any more, nor is one
    // put back to LET that the run had taken from another state.
    return QStringLiteral("update letture l force index (progressivo_file_sequenza) straight_join "
                          "letture_in_spedizione s force index (primary) on s.id_lettura = l.id set l.stato='SPE', "
                          "l.numero_invio=? where l.progressivo=? and l.indice_file=? and l.sequenza >= ? and "
                          "(l.sequenza < ? or (l.sequenza = ? and l.id <= ?)) and l.stato='LET' and s.presa=? and "
                          "s.stato_prima is null");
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
    MySql::Recordset primo;
    if (!MySql::Esegui(1, primo, "select min(sequenza) from letture_in_spedizione where presa=?", {presa}, Contesto))
        return -1;
    if (!primo.Eof() && !primo.Field(0).isNull()) {
        QVariantList prese{numeroInvio, lavorazione, idFile, primo.Field(0)};
        prese += fino;
        prese << presa;
        if (!MySql::Esegui(1, SegnaPrese(), prese, Contesto))
            return -1;
        segnate += MySql::RigheModificate;
    }
    if (!togliPreseFino(presa, fino))
        return -1;
    return segnate;
}

std::optional<PreseInOrdine> LeggiPreseInOrdine(const QString &presa, qint64 lavorazione, qint64 idFile, int passo)
{
    std::optional<PreseInOrdine> p;
    // One snapshot for the file's SEL readings and the claims, as one statement would read them.
    const bool ok =
        passo > 0 && MySql::InTransazione(1, [&] {
            MySql::Recordset sel;
            if (!MySql::Esegui(1, sel,
                               "select exists (select 1 from letture where progressivo=? and indice_file=? and "
                               "stato='SEL')",
                               {lavorazione, idFile}, Contesto) ||
                sel.Eof())
                return false;
            p = sel.Field(0).toLongLong() != 0 ? preseESelInOrdine(presa, lavorazione, idFile, passo)
                                               : preseInOrdine(presa, passo);
            return p.has_value();
        });
    return ok ? p : std::nullopt;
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

std::optional<Riportate> LasciaLetture(const QString &presa, const QString &corsa)
{
    const QString diCorsa = corsa.isEmpty() ? QString() : QStringLiteral(" and s.corsa=?");
    QVariantList par{presa};
    if (!corsa.isEmpty())
        par << corsa;
    // Only a reading still as the run left it goes back: one marked shipped meanwhile is no longer SEL.
    // The file's claims are read through their name's index, each row for its earlier state: no index
    // holds that state, which every claim of every run would pay for.
    const QString tornano = " s.presa=?" + diCorsa + " and s.stato_prima is not null and l.stato='SEL'";
    Riportate r;
    const auto conta = [&] {
        MySql::Recordset rs;
        if (!MySql::Esegui(1, rs,
                           "select s.stato_prima, count(*) as n from letture_in_spedizione s force index "
                           "(presa_sequenza) join letture l on l.id = s.id_lettura where" +
                               tornano + " group by s.stato_prima",
                           par, Contesto))
            return false;
        for (r = {}; !rs.Eof(); rs.MoveNext()) {
            r.perStato[rs.Txt("stato_prima")] = rs.TxtNum("n").toLongLong();
            r.totale += rs.TxtNum("n").toLongLong();
        }
        return true;
    };
    if (!conta())
        return std::nullopt;
    // Claims of LET readings alone go with one statement, as they always did.
    if (r.totale == 0)
        return MySql::Esegui(1, TogliPrese + diCorsa, par, Contesto) ? std::optional<Riportate>(r) : std::nullopt;
    const bool ok = MySql::InTransazione(1, [&] {
        return conta() &&
               MySql::Esegui(1,
                             "update letture_in_spedizione s force index (presa_sequenza) straight_join letture l on "
                             "l.id = s.id_lettura set l.stato=s.stato_prima where" +
                                 tornano,
                             par, Contesto) &&
               MySql::Esegui(1, TogliPrese + diCorsa, par, Contesto);
    });
    if (!ok)
        return std::nullopt;
    return r;
}

QString Riportate::Testo() const
{
    if (totale == 0)
        return {};
    QStringList stati;
    for (auto i = perStato.cbegin(); i != perStato.cend(); ++i)
        stati << QString::number(i.value()) + " " + i.key();
    return QString::number(totale) + (totale == 1 ? " lettura presa è tornata" : " letture prese sono tornate") +
           " allo stato di prima (" + stati.join(", ") +
           (totale == 1 ? "), con il suo numero di invio" : "), con il loro numero di invio");
}

std::optional<qint64> LettureRimasteSel(qint64 lavorazione, const std::vector<qint64> &idFile)
{
    qint64 n = 0;
    for (const qint64 id : idFile) {
        // A claim that kept the reading's earlier state puts it back before the run takes anything.
        MySql::Recordset rs;
        if (!MySql::Esegui(1, rs,
                           "select count(*) from letture l where l.progressivo=? and l.indice_file=? and "
                           "l.stato='SEL' and not exists (select 1 from " +
                               letture_spedizione::Tabella +
                               " s where s.id_lettura=l.id and s.stato_prima is not null)",
                           {lavorazione, id}, QStringLiteral("letture rimaste SEL")) ||
            rs.Eof())
            return std::nullopt;
        n += rs.TxtNum(0).toLongLong();
    }
    return n;
}

QString TestoRimasteSel(qint64 n)
{
    if (n <= 0)
        return {};
    return "\r\nATTENZIONE: " + QString::number(n) +
           (n == 1 ? " lettura dei file scelti è rimasta SEL" : " letture dei file scelti sono rimaste SEL") +
           " da una spedizione che si è fermata prima di segnarle come spedite: il loro stato di prima non è "
           "noto e vengono spedite con le altre, con il numero di invio di questa spedizione.";
}

} // namespace esportazione
