/*
 * Keeps four numbered reading periods for each supply point and supply, period 1 being the newest.
 * PassoDaLettura turns a reading into a step and ApplicaPasso carries it out: a new row is
 * inserted, or the periods are shifted and period 1 rewritten, and then the point's current mean
 * is recalculated. The statements run in sequence, and the first that fails ends the step with
 * false.
 */
#include "export/rules/Consumi_Medi_Gg.h"

#include "shared/readings/Funzioni_Enti_ProDie.h"
#include "startup/MySql.h"

#include <QStringList>

namespace esportazione::regole {

namespace {

// The order matters: the insert pairs these names by index with its own list of values, and
// primoPeriodo binds its values in the same order.
const char *const Colonne[] = {"data_pre", "data_att", "let_pre", "let_att", "ProDie"};

QString colonna(int periodo, const char *nome)
{
    return "`" + QString::number(periodo) + "_" + QLatin1String(nome) + "`";
}

[[nodiscard]] bool esegui(const QString &sql, const QVariantList &valori)
{
    return MySql::Esegui(1, sql, valori, QStringLiteral("consumi medi giornalieri"));
}

// A new point: the period in all four places.
bool inserisci(const PeriodoConsumo &p)
{
    QStringList nomi{QStringLiteral("pdr"), QStringLiteral("matricola"), QStringLiteral("fornitura")};
    QVariantList valori{p.pdr, p.matricola, p.fornitura};
    const QString periodo[] = {p.dataPre, p.dataAtt, p.letPre, p.letAttLetta, p.proDie};
    // Three key columns and 4 x 5 period columns make 23 names, and the question marks are counted
    // from the names.
    for (int i = 1; i <= 4; ++i)
        for (int c = 0; c < 5; ++c) {
            nomi << colonna(i, Colonne[c]);
            valori << periodo[c];
        }
    return esegui("insert into consumi_medi_gg (" + nomi.join(',') + ") values (" +
                      QStringList(nomi.size(), QStringLiteral("?")).join(',') + ")",
                  valori);
}

// Period `a` takes the values of period `da`.
bool sposta(const PeriodoConsumo &p, int da, int a)
{
    QStringList set;
    for (const char *c : Colonne)
        set << colonna(a, c) + "=" + colonna(da, c);
    return esegui("update consumi_medi_gg set " + set.join(',') + " where pdr=? and fornitura=?", {p.pdr, p.fornitura});
}

// Overwrites period 1 alone, so whatever it held must already have been shifted if it is to be
// kept.
bool primoPeriodo(const PeriodoConsumo &p)
{
    QStringList set;
    for (const char *c : Colonne)
        set << colonna(1, c) + "=?";
    return esegui("update consumi_medi_gg set " + set.join(',') + " where pdr=? and fornitura=?",
                  {p.dataPre, p.dataAtt, p.letPre, p.letAtt, p.proDie, p.pdr, p.fornitura});
}

// The shifts start from the oldest, 3 to 4, then 2 to 3, then 1 to 2, because each overwrites its
// target; in the opposite order period 1 would end up in all four. The former period 4 drops out.
// A reading counts as exported again when its date equals the one in period 1.
bool registra(const PeriodoConsumo &p)
{
    if (p.pdr <= 0)
        return true; // no supply point: its periods would be every keyless reading's
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, QStringLiteral("select * from consumi_medi_gg where pdr=? and fornitura=?"),
                       {p.pdr, p.fornitura}, QStringLiteral("consumi medi giornalieri")))
        return false;
    if (rs.Eof())
        return inserisci(p);
    // A changed meter number is updated in the row, and the periods already there stay.
    if (rs.Txt(QStringLiteral("matricola")) != p.matricola &&
        !esegui(QStringLiteral("update consumi_medi_gg set matricola=? where pdr=? and fornitura=?"),
                {p.matricola, p.pdr, p.fornitura}))
        return false;
    // A reading exported again rewrites its period; a new one moves the older ones on.
    if (rs.Txt(QStringLiteral("1_data_att")) != p.dataAtt)
        for (int a = 4; a >= 2; --a)
            if (!sposta(p, a - 1, a))
                return false;
    return primoPeriodo(p);
}

} // namespace

PassoConsumi PassoDaLettura(const RecordLettura &l)
{
    return consumi::PassoDaLettura({l[QStringLiteral("pdr")], l[QStringLiteral("matricola")],
                                    l[QStringLiteral("fornitura")], l[QStringLiteral("data_lettura_precedente_ente")],
                                    l[QStringLiteral("data_lettura")], l[QStringLiteral("lettura_precedente_ente")],
                                    l[QStringLiteral("lettura")], l[QStringLiteral("CIFRE")]});
}

bool ApplicaPasso(const PassoConsumi &passo)
{
    if (passo.tipo == PassoConsumi::Tipo::Niente)
        return true;
    // A failed write leaves the mean alone; a step that is neither Niente nor Aggiorna writes no
    // period and goes straight to the recalculation.
    if (passo.tipo == PassoConsumi::Tipo::Aggiorna && !registra(passo.periodo))
        return false;
    return Funzioni_Enti::RicalcolaProDieAttuale(QString::number(passo.periodo.pdr));
}

} // namespace esportazione::regole
