/*
 * Keeps chosen columns of one work order's readings in memory, finds readings by code and writes
 * back only what was changed. Carica comes first and should share a transaction with Scrivi,
 * because it locks the rows it reads. A reading is known by its position i in id order, valid
 * until the next Carica. Lookup maps are built the first time a column is searched, and Imposta
 * keeps them in step with the values.
 */
#include "import/sidefiles/Letture_Lavorazione.h"

#include "startup/MySql.h"

#include <algorithm>

namespace file_ente {

bool LettureLavorazione::Carica(Per per, const QString &valore, const QStringList &colonne, const QString &contesto)
{
    colonne_ = colonne;
    // Everything from an earlier load is cleared before the number is checked, so a failed load
    // leaves no old readings behind.
    indice_.clear();
    for (int c = 0; c < colonne_.size(); ++c)
        indice_.insert(colonne_[c].toLower(), c);
    ids_.clear();
    righe_.clear();
    mappe_.clear();
    mappaNumerica_.clear();
    modifiche_.clear();
    cambiate_.clear();

    bool numero = false;
    const qint64 lavorazione = valore.trimmed().toLongLong(&numero);
    if (!numero) {
        MySql::ScriviErrore(contesto, "lavorazione non valida: " + valore);
        return false;
    }
    const QString chiave = per == Per::Numero ? QStringLiteral("progressivo") : QStringLiteral("lavorazione_id");
    QString elenco = QStringLiteral("id");
    for (const QString &c : colonne_)
        elenco += ", " + c;
    MySql::Recordset rs;
    // "for update" keeps other sessions from changing these rows until the transaction ends. The
    // order by id fixes the positions and the order of the lookup lists.
    if (!MySql::Esegui(1, rs, "select " + elenco + " from letture where " + chiave + " = ? order by id for update",
                       {lavorazione}, contesto))
        return false;
    ids_.reserve(rs.RecordCount());
    righe_.reserve(rs.RecordCount());
    for (; !rs.Eof(); rs.MoveNext()) {
        ids_ << rs.Field(0).toLongLong();
        QVector<QVariant> riga(colonne_.size());
        // Field 0 is the id, so column c is found at c + 1.
        for (int c = 0; c < colonne_.size(); ++c)
            riga[c] = rs.Field(c + 1);
        righe_ << riga;
    }
    // Gives each reading an empty set of changes; Imposta indexes it by i and relies on both lists
    // having the same length.
    modifiche_.resize(righe_.size());
    return true;
}

int LettureLavorazione::colonna(const QString &nome) const
{
    return indice_.value(nome.toLower(), -1);
}

// A null value, a position out of range and a column that was not loaded all give the same empty
// QVariant, so Nullo is true for each of them.
QVariant LettureLavorazione::Valore(int i, const QString &nome) const
{
    const int c = colonna(nome);
    if (i < 0 || i >= righe_.size() || c < 0)
        return {};
    return righe_[i][c];
}

QString LettureLavorazione::Testo(int i, const QString &nome) const
{
    const QVariant v = Valore(i, nome);
    return v.isNull() ? QString() : v.toString();
}

bool LettureLavorazione::Nullo(int i, const QString &nome) const
{
    return Valore(i, nome).isNull();
}

// Brings stored values to the form PerNumero searches for: "00123" becomes "123". Zero, negative
// or non-numeric values give an empty key and are left out of the map.
QString LettureLavorazione::chiaveNumero(const QVariant &v)
{
    bool ok = false;
    const quint64 n = v.toString().trimmed().toULongLong(&ok);
    return ok && n > 0 ? QString::number(n) : QString();
}

QHash<QString, QList<int>> &LettureLavorazione::mappa(const QString &nome, bool numero)
{
    const QString chiave = nome.toLower();
    auto m = mappe_.find(chiave);
    // The first search of a column decides whether its keys are numbers or text, and later ones
    // reuse that map. Between two loads, search a column in one way only.
    if (m != mappe_.end())
        return *m;
    QHash<QString, QList<int>> &nuova = mappe_[chiave];
    mappaNumerica_[chiave] = numero;
    const int c = colonna(nome);
    for (int i = 0; c >= 0 && i < righe_.size(); ++i) {
        const QVariant &v = righe_[i][c];
        const QString k = v.isNull() ? QString() : numero ? chiaveNumero(v) : chiaveTesto(v.toString());
        if (!k.isEmpty())
            nuova[k] << i;
    }
    return nuova;
}

QList<int> LettureLavorazione::PerNumero(const QString &nome, quint64 codice)
{
    if (codice == 0)
        return {};
    // Returns a copy of the list, so a caller can loop over it while Imposta changes the map of
    // the same column.
    return mappa(nome, true).value(QString::number(codice));
}

QList<int> LettureLavorazione::PerTesto(const QString &nome, const QString &testo)
{
    if (testo.isEmpty())
        return {};
    return mappa(nome, false).value(chiaveTesto(testo));
}

void LettureLavorazione::Imposta(int i, const QString &nome, const QVariant &valore)
{
    const int c = colonna(nome);
    if (i < 0 || i >= righe_.size() || c < 0)
        return;
    QVariant &attuale = righe_[i][c];
    const QString chiave = nome.toLower();
    auto m = mappe_.find(chiave);
    if (m != mappe_.end()) {
        const bool numero = mappaNumerica_.value(chiave);
        const auto chiaveDi = [numero](const QVariant &v) {
            return v.isNull() ? QString() : numero ? chiaveNumero(v) : chiaveTesto(v.toString());
        };
        // Both keys are needed before attuale is overwritten. If they are equal, as for "0123" and
        // "123" in a numeric map, the reading stays where it is.
        const QString prima = chiaveDi(attuale), dopo = chiaveDi(valore);
        if (prima != dopo) {
            if (!prima.isEmpty())
                (*m)[prima].removeOne(i);
            if (!dopo.isEmpty()) {
                QList<int> &lista = (*m)[dopo];
                // Inserted in sorted position, so the list stays in ascending order as when it was
                // first built.
                lista.insert(std::lower_bound(lista.begin(), lista.end(), i), i);
            }
        }
    }
    attuale = valore;
    // Tested before the change is recorded, so a reading enters cambiate_ once however many
    // columns are set. Setting a column again replaces its staged value.
    if (modifiche_[i].isEmpty())
        cambiate_ << i;
    modifiche_[i].insert(c, valore);
}

bool LettureLavorazione::Scrivi(const QString &contesto, const QString &tabella)
{
    // Readings changed in the same columns share their statements.
    QHash<QList<int>, QList<int>> gruppi;
    // The hash has no fixed order, so this list keeps the groups in the order they were first met.
    QList<QList<int>> ordine;
    for (int i : cambiate_) {
        QList<int> cols = modifiche_[i].keys();
        // Sorted so that the same set of columns always forms the same key, whatever order they
        // come in.
        std::sort(cols.begin(), cols.end());
        auto g = gruppi.find(cols);
        if (g == gruppi.end()) {
            ordine << cols;
            g = gruppi.insert(cols, {});
        }
        *g << i;
    }
    for (const QList<int> &cols : ordine) {
        QStringList nomi;
        for (int c : cols)
            nomi << colonne_[c];
        QList<QVariantList> righe;
        for (int i : gruppi[cols]) {
            // The id comes first, then the values in the same order as nomi.
            QVariantList riga{ids_[i]};
            for (int c : cols)
                riga << modifiche_[i].value(c);
            righe << riga;
        }
        qint64 cambiate = 0;
        // Groups sent before a failure have already been executed, so the caller must not commit
        // when this returns false.
        if (!MySql::AggiornaPerId(1, tabella, nomi, righe, {}, {}, contesto, cambiate))
            return false;
    }
    // Also reached when nothing was changed. The staged changes are not cleared, so a second call
    // would send them again.
    return true;
}

} // namespace file_ente
