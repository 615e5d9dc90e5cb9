/*
 * Reads the scratch table in list order and folds neighbouring readings into one row per run.
 * LeggiVie supplies the sorted readings and TagliaInCorse cuts them by comparing each with the row
 * before it, so the sort decides which rows come out.
 */
#include "addresses/Ordinamento_Vie.h"

#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"

namespace ordinamento {

// In the ordered list, Via A, Via B, Via A under one index give three rows, because a run is not
// resumed once another street has interrupted it.
QVector<RigaVia> TagliaInCorse(const QVector<LetturaVia> &letture, bool ordinate)
{
    QVector<RigaVia> righe;
    QStringList civici;
    // Writes the collected house numbers into the last row, so it must run before a new row is
    // appended and once more after the loop.
    const auto chiudi = [&] {
        if (!righe.isEmpty())
            righe.last().civici = civici.isEmpty() ? QString() : "(" + civici.join(",") + ")";
        civici.clear();
    };
    for (const LetturaVia &l : letture) {
        const QString via = l.indirizzo.trimmed().isEmpty() ? ViaSenzaNome : l.indirizzo.trimmed();
        if (righe.isEmpty() || righe.last().via != via || (ordinate && righe.last().indice != l.ordineVie)) {
            chiudi();
            righe.append({l.ordineVie, via, 0, {}});
        }
        ++righe.last().letture;
        // A reading without a house number is counted but not listed. Only neighbouring repeats
        // are dropped: 1, 1, 3, 1 gives "(1,3,1)".
        if (!l.civico.isNull()) {
            const QString c = l.civico.toString().trimmed();
            if (civici.isEmpty() || civici.last() != c)
                civici << c;
        }
    }
    chiudi();
    return righe;
}

QString ChiaveCivico(const QString &colonna)
{
    // An explicit cast: a text such as '12A' put straight into a number fails in strict mode.
    return QStringLiteral("IF(%1 REGEXP '[0-9.,]', CAST(%1 AS UNSIGNED), 0)").arg(colonna);
}

bool LeggiVie(Finestra f, bool ordinate, const QString &filtroSx, const Filtro &aree, QVector<RigaVia> &righe,
              QString &errore)
{
    const Tipo &t = TipoDi(f);
    QVariantList valori;
    QString dove = ordinate ? QStringLiteral("ordine_vie<>0") : QStringLiteral("ordine_vie=0");
    // The name filter applies to the unordered list alone. Its value is bound before the area
    // values because its placeholder comes first.
    if (!ordinate && !filtroSx.isEmpty()) {
        dove += " AND INSTR(indirizzo, ?)>0";
        valori << filtroSx;
    }
    valori += aree.valori;
    const QString ordine =
        (ordinate ? QStringLiteral("ordine_vie, ordine_civici, indirizzo, ") : QStringLiteral("indirizzo, ")) +
        ChiaveCivico("civico");
    MySql::Recordset rs;
    righe.clear();
    if (!MySql::Esegui(1, rs,
                       "SELECT indirizzo, civico, ordine_vie FROM " + t.tabella + " WHERE " + dove + " " + aree.sql +
                           " ORDER BY " + ordine,
                       valori, "MostraVie")) {
        errore = MySql::UltimoErrore;
        return false;
    }
    QVector<LetturaVia> letture;
    letture.reserve(rs.RecordCount());
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        letture.append({rs.Txt("indirizzo"), rs.Field("civico"), rs.TxtNum("ordine_vie").toLongLong()});
    righe = TagliaInCorse(letture, ordinate);
    return true;
}

} // namespace ordinamento
