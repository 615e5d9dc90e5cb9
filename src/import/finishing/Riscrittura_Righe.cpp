/*
 * Recomputes chosen columns of a table's rows inside one transaction. Riscrivi pages through the
 * filtered rows in id order and hands each row's texts to calcolo; the values that come back go to
 * Scrittura, which gathers them by key and sends one joined update per batch. Failures leave as
 * GuastoRiscrittura before Commit is reached.
 */
#include "import/finishing/Riscrittura_Righe.h"

#include "import/run/Copia_Letture.h"

#include "startup/MySql.h"

#include <QHash>
#include <QVector>

namespace riscrittura {

namespace {

struct Valori {
    QVariant chiave;
    QStringList valori;
};

class Scrittura {
public:
    explicit Scrittura(const Richiesta &r) : r_(r) {}

    // A key already waiting in the batch has its values replaced in place: with ids 7 and 9
    // sharing a key, 9's values are sent and the join meets one row per key. A key repeated in a
    // later batch is simply written again by that update.
    void Aggiungi(const QVariant &chiave, QStringList valori)
    {
        const QString k = chiave.toString();
        const auto it = posizione_.constFind(k);
        if (it != posizione_.constEnd()) {
            righe_[*it].valori = std::move(valori);
            return;
        }
        posizione_.insert(k, int(righe_.size()));
        righe_.push_back({chiave, std::move(valori)});
        if (int(righe_.size()) >= RighePerIstruzione)
            Svuota();
    }

    void Svuota()
    {
        if (righe_.isEmpty())
            return;
        QStringList selezioni;
        QVariantList parametri;
        // The union takes its column names from the first select, so row 0 alone carries the
        // aliases: two rows and two written columns give select ? as k,? as v0,? as v1 union all
        // select ?,?,? with the parameters in row order, key first.
        for (int i = 0; i < righe_.size(); ++i) {
            QStringList campi{i == 0 ? QStringLiteral("? as k") : QStringLiteral("?")};
            parametri << righe_[i].chiave;
            for (int c = 0; c < r_.scritte.size(); ++c) {
                campi << (i == 0 ? QStringLiteral("? as v%1").arg(c) : QStringLiteral("?"));
                parametri << righe_[i].valori.value(c);
            }
            selezioni << "select " + campi.join(',');
        }
        QStringList assegna;
        for (int c = 0; c < r_.scritte.size(); ++c)
            assegna << QStringLiteral("t.%1=v.v%2").arg(r_.scritte[c]).arg(c);
        QString sql = "update " + r_.tabella + " t join (" + selezioni.join(" union all ") + ") v on t." + r_.chiave +
                      "=v.k set " + assegna.join(',');
        if (!r_.filtroScrittura.isEmpty()) {
            sql += " where " + r_.filtroScrittura;
            // These placeholders come after those of the joined rows in the text, so their values
            // must be appended last.
            parametri << r_.parametriScrittura;
        }
        if (!MySql::EseguiQuery(1, sql, parametri))
            throw GuastoRiscrittura{{MySql::UltimoErrore}, riga, sql};
        righe_.clear();
        posizione_.clear();
    }

    QString riga; // the row being treated, as its colonnaRiga names it

private:
    const Richiesta &r_;
    QVector<Valori> righe_;
    QHash<QString, int> posizione_;
};

int conta(const Richiesta &r)
{
    MySql::Recordset rs;
    const QString sql = "select count(*) as tot from " + r.tabella + " where " + r.filtro;
    if (!MySql::ApriRecordset(1, rs, sql, r.parametri))
        throw GuastoRiscrittura{{MySql::UltimoErrore}, {}, sql};
    return rs.Field("tot").toInt();
}

} // namespace

void Riscrivi(const Richiesta &r, const Calcolo &calcolo, Fuzioni::Avanzamento *barra)
{
    // Rows are written back by their key: built before the transaction (a change of the table ends one).
    if (r.chiave != u"id")
        importazione::ChiaviDellaCorsa(r.tabella);
    MySql::Transazione tr(1);
    if (!tr.Ok())
        throw GuastoRiscrittura{{MySql::UltimoErrore}, {}, {}};
    const int totale = conta(r);
    Scrittura scrittura(r);
    QStringList colonne{"id", r.chiave};
    colonne << r.lette;
    // id and the key take positions 0 and 1, even when both are id, so with three columns in lette
    // the row's name is at 2 + 3 = 5.
    const int posRiga = r.colonnaRiga.isEmpty() ? -1 : int(colonne.size());
    if (posRiga >= 0)
        colonne << r.colonnaRiga;
    // The parentheses keep an "or" inside filtro from escaping the id condition. Resuming after
    // the last id, not at an offset, means rows that stop matching once written do not shift the
    // next page.
    const QString base = "select " + colonne.join(',') + " from " + r.tabella + " where (" + r.filtro +
                         ") and id>? order by id limit " + QString::number(RighePerPagina);
    qlonglong ultimo = -1;
    int fatte = 0;
    for (;;) {
        MySql::Recordset rs;
        QVariantList parametri = r.parametri;
        parametri << ultimo;
        if (!MySql::ApriRecordset(1, rs, base, parametri))
            throw GuastoRiscrittura{{MySql::UltimoErrore}, scrittura.riga, base};
        if (rs.RecordCount() == 0)
            break;
        QStringList valori;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            ultimo = rs.Field(0).toLongLong();
            if (posRiga >= 0)
                scrittura.riga = rs.Txt(posRiga);
            valori.clear();
            for (int c = 0; c < r.lette.size(); ++c)
                valori << rs.Txt(r.lette[c]);
            if (auto scritti = calcolo(valori))
                scrittura.Aggiungi(rs.Field(1), std::move(*scritti));
            if (++fatte % RighePerIstruzione == 0)
                Fuzioni::AggiornaAvanzamento(barra, fatte, totale);
        }
        // A short page is the last one; when the total is an exact multiple of the page size, the
        // empty page above ends the loop.
        if (rs.RecordCount() < RighePerPagina)
            break;
    }
    scrittura.Svuota();
    if (!tr.Commit())
        throw GuastoRiscrittura{{MySql::UltimoErrore}, scrittura.riga, {}};
    Fuzioni::AggiornaAvanzamento(barra, 0, 1);
}

} // namespace riscrittura
