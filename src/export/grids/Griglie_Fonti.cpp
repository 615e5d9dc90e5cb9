/*
 * Turns reading fields into grid text and answers the report branches' database look-ups from a
 * cache held in the grid state. Every public look-up goes through `fonti`, which picks or replaces
 * the `Fonti` object for the current context; that object queries a table when it is first needed.
 * A bulk query covers all the readings the file's condition selects, and a reading then finds its
 * rows by a text key built alike from the row and from the reading. References and pointers handed
 * out point into the cache, so they last only until `fonti` replaces the object.
 */
#include "export/grids/Griglie_Fonti.h"

#include "export/grids/Griglie_Prospetti.h"

#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"

#include <QHash>
#include <QSet>
#include <cmath>

namespace esportazione::griglie {

namespace {

// Reads on connection 1, while `Fonti::Letturista` uses connection 0. The SQL text goes into the
// error message; the bound values do not.
MySql::Recordset leggi(const QString &sql, const QVariantList &valori)
{
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(1, rs, sql, valori))
        throw ErroreGriglia("lettura non riuscita: " + sql);
    return rs;
}

} // namespace

bool Intestazione(GrigliaReport &g, int colonne, const QStringList &titoli, QChar separatore, bool finale)
{
    // A branch can call this for every reading. `xev` also uses the result to know that it is at
    // the grid's first reading.
    if (g.Rows() > 0)
        return false;
    // This is no recursion: a QString does not convert to QChar, so the call goes to another
    // overload that takes the separators as text.
    Intestazione(g, colonne, titoli, QString(separatore), finale ? QString(separatore) : QString());
    return true;
}

void Riga(GrigliaReport &g, const QStringList &valori, QChar separatore, bool finale)
{
    g.AddItem(valori.join(separatore) + (finale ? QString(separatore) : QString()));
}

QString Numero(const RecordLettura &l, const QString &campo)
{
    bool ok = false;
    const double v = Fuzioni::ValoreNumerico(l[campo], &ok);
    if (!ok)
        return QStringLiteral("0");
    // Whole values are printed through qint64 to avoid an exponent: 1234567890123456 keeps its 16
    // digits, where the format below would give 1.23456789012346e+15. The 1e18 limit keeps the
    // cast inside the range of qint64.
    if (v == std::floor(v) && std::fabs(v) < 1e18)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

QString Intero(const RecordLettura &l, const QString &campo)
{
    return QString::number(l.Intero(campo));
}

QString Coordinata(const RecordLettura &l, const QString &campo)
{
    return QString(l[campo]).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Expects the text as `Coordinata` gives it: "-1.0" with a dot would not match. The comparison is
// exact, so "0,0" counts as a position.
bool SenzaPosizione(const QString &coordinata)
{
    return coordinata == u"-1,0" || coordinata == u"0";
}

bool Uno(const RecordLettura &l, const QString &campo)
{
    return l.Intero(campo) == 1;
}

bool ConFoto(const RecordLettura &l)
{
    for (int i = 1; i <= 6; ++i)
        if (Uno(l, "flag_foto_" + QString::number(i)))
            return true;
    return false;
}

// ---- the look-ups -------------------------------------------------------------------------------

class Fonti {
public:
    // An object built from a condition serves every reading that the condition selects; one built
    // from a reading keeps that reading's keys and loads rows for it alone.
    explicit Fonti(const Condizione &file) : file_(file) {}
    explicit Fonti(const RecordLettura &l)
        : id_(l.Intero(QStringLiteral("id"))), lavorazione_(l.Intero(QStringLiteral("Lavorazione_id"))),
          sequenza_(l.Intero(QStringLiteral("sequenza")))
    {}
    // False for an object built from a single reading, so `fonti` replaces it once a file
    // condition is given. The parameters count as well, since two files can share the same
    // condition text.
    bool Per(const Condizione &file) const
    {
        return file_ && file_->testo == file.testo && file_->parametri == file.parametri;
    }

    const QList<Risposta> &Risposte(const RecordLettura &l)
    {
        // Assigned only when the whole read has succeeded: if the query throws, the member stays
        // empty and the next call reads again.
        if (!risposte_)
            risposte_ = perLettura<Risposta>(
                QStringLiteral("t.act_name, t.act_description"), QStringLiteral("letture_attivita"), Legame::Id,
                [](const MySql::Recordset &rs) {
                    // The null flag is kept beside the text so that a branch can tell a null
                    // description from an empty one.
                    return Risposta{rs.Txt(QStringLiteral("act_name")), rs.Txt(QStringLiteral("act_description")),
                                    rs.Field(QStringLiteral("act_description")).isNull()};
                });
        return valore(*risposte_, chiave(l, Legame::Id));
    }

    const QList<EsitoPreavviso> &Esiti(const RecordLettura &l)
    {
        if (!esiti_)
            esiti_ = perLettura<EsitoPreavviso>(
                QStringLiteral("t.stato, t.dettaglio_preavviso, t.tipo, t.data_richiesta, t.ora_richiesta, "
                               "t.data_ora_effettiva"),
                QStringLiteral("esito_preavvisi"), Legame::Sequenza, [](const MySql::Recordset &rs) {
                    return EsitoPreavviso{
                        rs.Txt(QStringLiteral("stato")),         rs.Txt(QStringLiteral("dettaglio_preavviso")),
                        rs.Txt(QStringLiteral("tipo")),          rs.Txt(QStringLiteral("data_richiesta")),
                        rs.Txt(QStringLiteral("ora_richiesta")), rs.Txt(QStringLiteral("data_ora_effettiva"))};
                });
        return valore(*esiti_, chiave(l, Legame::Sequenza));
    }

    // Only the existence of a row matters here, so the keys go into a set and several revisits of
    // one reading count as one.
    bool Ripasso(const RecordLettura &l)
    {
        if (!ripassi_) {
            ripassi_.emplace();
            for (MySql::Recordset rs =
                     righe(QStringLiteral("t.id"), QStringLiteral("archivio_ripassi"), Legame::Sequenza);
                 !rs.Eof(); rs.MoveNext())
                ripassi_->insert(chiave(rs, Legame::Sequenza));
        }
        return ripassi_->contains(chiave(l, Legame::Sequenza));
    }

    // The places are few: the whole table at once.
    const Luogo *Locazione(qint64 id)
    {
        if (!luoghi_) {
            MySql::Recordset rs = leggi(QStringLiteral("select id, codice, descrizione from locazioni"), {});
            QHash<qint64, Luogo> m;
            for (; !rs.Eof(); rs.MoveNext())
                m.insert(rs.Field(0).toLongLong(),
                         {rs.Txt(QStringLiteral("codice")), rs.Txt(QStringLiteral("descrizione")),
                          rs.Field(QStringLiteral("codice")).isNull()});
            luoghi_ = std::move(m);
        }
        const auto i = luoghi_->constFind(id);
        // The pointer leads into the hash, which is not changed once loaded. Callers may therefore
        // hold two places at once, as `cambioLocazione` does.
        return i == luoghi_->constEnd() ? nullptr : &*i;
    }

    // Each terminal number once.
    std::optional<std::pair<QString, QString>> Letturista(qint64 terminale)
    {
        if (const auto i = letturisti_.constFind(terminale); i != letturisti_.constEnd())
            return *i;
        MySql::Recordset rs;
        if (!MySql::Esegui(0, rs,
                           QStringLiteral("select letturista_numero, letturista_nome from letturista where "
                                          "letturista_numero=? limit 1"),
                           {terminale}, QStringLiteral("lettura del letturista")))
            throw ErroreGriglia(QStringLiteral("lettura del letturista non riuscita"));
        std::optional<std::pair<QString, QString>> l;
        if (!rs.Eof())
            l = std::pair{rs.Txt(QStringLiteral("letturista_numero")), rs.Txt(QStringLiteral("letturista_nome"))};
        // A terminal without a row is remembered too, as an empty optional, so it is not queried
        // again. A failed read has already thrown and leaves nothing here.
        letturisti_.insert(terminale, l);
        return l;
    }

private:
    // How a table names the reading its rows belong to: by the reading's id, or by its work order
    // and sequence.
    enum class Legame { Id, Sequenza };

    // The table's rows of the readings in scope, their key columns first, in the table's order.
    MySql::Recordset righe(const QString &colonne, const QString &tabella, Legame legame) const
    {
        const bool perId = legame == Legame::Id;
        const QString chiavi = perId ? QStringLiteral("t.id_lettura") : QStringLiteral("t.lavorazione_id, t.sequenza");
        // The key columns must come first because `chiave` reads them by position. For answers by
        // id the text becomes "select t.id_lettura, t.act_name, ... from letture_attivita t where
        // (t.id_lettura) in (select l.id from letture l where ...) order by t.id". Only values are
        // bound; table and column names are literals from this class.
        QString sql = "select " + chiavi + ", " + colonne + " from " + tabella + " t where (" + chiavi + ") ";
        QVariantList valori;
        if (file_) {
            // The condition's text is placed after "letture l where", so it has to fit the alias
            // `l`, and its placeholders must match `parametri` in order.
            sql += QStringLiteral("in (select ") + (perId ? "l.id" : "l.lavorazione_id, l.sequenza") +
                   " from letture l where " + file_->testo + ")";
            valori = file_->parametri;
        } else {
            sql += perId ? QStringLiteral("= (?)") : QStringLiteral("= (?, ?)");
            valori = perId ? QVariantList{id_} : QVariantList{lavorazione_, sequenza_};
        }
        return leggi(sql + " order by t.id", valori);
    }
    // The rows of each reading, in the table's order.
    template <typename T, typename Da>
    QHash<QString, QList<T>> perLettura(const QString &colonne, const QString &tabella, Legame legame, Da da) const
    {
        // Rows of different readings may be mixed in the result; appending them under their key
        // keeps the id order within each reading. Branches rely on this order when they take the
        // first or the last row.
        QHash<QString, QList<T>> m;
        for (MySql::Recordset rs = righe(colonne, tabella, legame); !rs.Eof(); rs.MoveNext())
            m[chiave(rs, legame)].append(da(rs));
        return m;
    }
    static QString chiave(const RecordLettura &l, Legame legame)
    {
        // Must give the same text as the overload for recordsets below, or no row would be found.
        // The slash keeps pairs apart: work order 12 with sequence 3 gives "12/3", and 1 with 23
        // gives "1/23".
        return legame == Legame::Id ? QString::number(l.Intero(QStringLiteral("id")))
                                    : QString::number(l.Intero(QStringLiteral("Lavorazione_id"))) + u'/' +
                                          QString::number(l.Intero(QStringLiteral("sequenza")));
    }
    static QString chiave(const MySql::Recordset &rs, Legame legame)
    {
        return legame == Legame::Id
                   ? QString::number(rs.Field(0).toLongLong())
                   : QString::number(rs.Field(0).toLongLong()) + u'/' + QString::number(rs.Field(1).toLongLong());
    }
    template <typename T> static const QList<T> &valore(const QHash<QString, QList<T>> &m, const QString &k)
    {
        // A reading without rows gets this shared empty list, so that a reference can be returned
        // without adding an entry to the hash.
        static const QList<T> nessuno;
        const auto i = m.constFind(k);
        return i == m.constEnd() ? nessuno : *i;
    }

    // When set, it decides the scope of the queries and the three keys below stay 0 and unused;
    // when empty, those keys select the one reading.
    std::optional<Condizione> file_;
    qint64 id_ = 0, lavorazione_ = 0, sequenza_ = 0;
    // In these caches an empty optional means not yet read, which differs from a table that was
    // read and gave no rows.
    std::optional<QHash<QString, QList<Risposta>>> risposte_;
    std::optional<QHash<QString, QList<EsitoPreavviso>>> esiti_;
    std::optional<QSet<QString>> ripassi_;
    std::optional<QHash<qint64, Luogo>> luoghi_;
    QHash<qint64, std::optional<std::pair<QString, QString>>> letturisti_;
};

namespace {

Fonti &fonti(const ContestoGriglie &c)
{
    std::shared_ptr<Fonti> &f = c.g.fonti;
    // While the condition stays the same, all the readings of a file share one object. A different
    // condition brings a new object and drops all that the old one had loaded, places and meter
    // readers included.
    if (c.lettureFile) {
        if (!f || !f->Per(*c.lettureFile))
            f = std::make_shared<Fonti>(*c.lettureFile);
    } else if (!f) {
        f = std::make_shared<Fonti>(c.lettura);
    }
    return *f;
}

} // namespace

const QList<Risposta> &Risposte(const ContestoGriglie &c)
{
    return fonti(c).Risposte(c.lettura);
}

const QList<EsitoPreavviso> &EsitiPreavviso(const ContestoGriglie &c)
{
    return fonti(c).Esiti(c.lettura);
}

const Luogo *Locazione(const ContestoGriglie &c, qint64 id)
{
    return fonti(c).Locazione(id);
}

bool ConRipasso(const ContestoGriglie &c)
{
    return fonti(c).Ripasso(c.lettura);
}

std::optional<std::pair<QString, QString>> Letturista(const ContestoGriglie &c, qint64 terminale)
{
    return fonti(c).Letturista(terminale);
}

} // namespace esportazione::griglie
