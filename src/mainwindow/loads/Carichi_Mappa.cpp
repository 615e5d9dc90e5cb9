/*
 * Builds the address of the map page for a work order and reads the branch's active readers to
 * list beside it; the two functions share no state.
 */
#include "mainwindow/loads/Carichi_Mappa.h"

#include "startup/MySql.h"

#include <QUrl>

namespace carichi {

QString IndirizzoCarichiSuMappa(const QString &progressivo, const QString &localita, const QString &comune)
{
    // Encoding keeps a name from breaking the query string: "Forlì" becomes "Forl%C3%AC", and an
    // "&" stays part of the value.
    const auto codifica = [](const QString &v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    const QString filtro =
        !localita.trimmed().isEmpty() ? "&localita=" + codifica(localita) : "&comune=" + codifica(comune);
    return "http://localhost/ZUX_4/crea_carichi_su_mappa.php?progressivo=" + codifica(progressivo) + filtro;
}

std::optional<QList<LetturistaMappa>> LetturistiDellaSede(const QString &sedeId)
{
    MySql::Recordset rs;
    // A failed read gives nullopt, which callers can tell from an empty list, meaning a branch
    // without active readers.
    if (!MySql::Esegui(0, rs,
                       "select * from letturista where letturista_sede_id=? and letturista_attivo=1 order by "
                       "letturista_nome asc",
                       {sedeId}, "Carichi su Mappa"))
        return std::nullopt;
    QList<LetturistaMappa> l;
    for (; !rs.Eof(); rs.MoveNext())
        l << LetturistaMappa{rs.Txt("letturista_id"), rs.Txt("letturista_numero"), rs.Txt("letturista_nome"),
                             rs.Txt("letturista_telefono")};
    return l;
}

} // namespace carichi
