/*
 * Rewrites one value inside the text of an insert statement, and turns rows of a spreadsheet grid
 * into semicolon-separated lines. The statement is taken apart by position and by a splitter that
 * respects quotes, then put together again; the two grid functions share one helper and differ
 * only in how they treat semicolons inside cells.
 */
#include "import/reader/Lettore_Istruzione.h"

namespace importazione {

namespace {

// The items of a value list, split at the commas outside quoted literals.
QStringList valori(const QString &lista)
{
    QStringList out;
    QString corrente;
    // The quote that opened the current literal, or null outside one; only the same character can
    // close it.
    QChar apice;
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const QChar c = lista[i];
        if (!apice.isNull()) {
            corrente += c;
            if (c == apice) {
                // A doubled quote is part of the text: 'D''Aosta, 3',5 gives two items, not three.
                if (i + 1 < lista.size() && lista[i + 1] == apice)
                    corrente += lista[++i];
                else
                    apice = QChar();
            }
        } else if (c == '\'' || c == '"') {
            apice = c;
            corrente += c;
        } else if (c == ',') {
            out << corrente;
            corrente.clear();
        } else {
            corrente += c;
        }
    }
    // The last item has no comma after it. An empty list thus gives one empty item.
    out << corrente;
    return out;
}

QString riga(const QVector<QStringList> &griglia, int r, int colonne, bool sostituisciPuntoEVirgola)
{
    QString linea;
    if (r >= 0 && r < griglia.size()) {
        const QStringList &celle = griglia[r];
        for (int c = 0; c < colonne; ++c) {
            // Cells missing at the end of a short row count as empty: a and b over three columns
            // give a;b; once the last separator is removed.
            QString cella = celle.value(c);
            if (sostituisciPuntoEVirgola)
                cella.replace(';', '|');
            linea += cella;
            linea += ';';
        }
        if (!linea.isEmpty())
            linea.chop(1);
    }
    linea.remove('\r');
    linea.remove('\n');
    return linea;
}

} // namespace

QString reimposta_valore_campo_in_query(const QString &query_insert, const QString &Nome_Campo,
                                        const QString &valore_campo, bool numerico)
{
    // The column list ends at the first closing parenthesis, so it can hold none itself. The value
    // list runs to the last one, so text values may contain them.
    const qsizetype a = query_insert.indexOf('(');
    const qsizetype c = query_insert.indexOf(')');
    const qsizetype v = query_insert.indexOf("values", 0, Qt::CaseInsensitive);
    const qsizetype av = v < 0 ? -1 : query_insert.indexOf('(', v);
    const qsizetype fine = query_insert.lastIndexOf(')');
    // A statement without both lists gives an empty string.
    if (a < 0 || c < a || av < 0 || fine < av)
        return {};
    const QStringList colonne = query_insert.mid(a + 1, c - a - 1).split(',');
    QStringList lista = valori(query_insert.mid(av + 1, fine - av - 1));
    const QString cercata = Nome_Campo.trimmed().toUpper();
    for (qsizetype i = 0; i < colonne.size(); ++i) {
        if (colonne[i].trimmed().toUpper() != cercata)
            continue;
        // A numeric value goes in as given, so it must already be a valid literal. Text is put in
        // double quotes with inner ones doubled: a"b becomes "a""b".
        if (i < lista.size())
            lista[i] = numerico ? valore_campo : "\"" + QString(valore_campo).replace("\"", "\"\"") + "\"";
        break;
    }
    // Setting b to 7 in insert into T (a,b) values (1,2) gives insert into T (a, b) values (1, 7).
    // An unknown column leaves the values unchanged, and text after the last parenthesis is not
    // carried over.
    return query_insert.left(a).trimmed() + " (" + colonne.join(", ") + ") values (" + lista.join(", ") + ")";
}

QString GetRigaCsvDaGrigliaXls_soloXLS(const QVector<QStringList> &griglia, int r, int colonne)
{
    return riga(griglia, r, colonne, true);
}

QString GetRigaCsvDaGrigliaXls(const QVector<QStringList> &griglia, int r, int colonne)
{
    return riga(griglia, r, colonne, false);
}

// The widest row decides, so passing this as `colonne` cuts no row; an empty grid gives 0.
int ColonneGriglia(const QVector<QStringList> &griglia)
{
    qsizetype n = 0;
    for (const QStringList &r : griglia)
        n = std::max(n, r.size());
    return int(n);
}

} // namespace importazione
