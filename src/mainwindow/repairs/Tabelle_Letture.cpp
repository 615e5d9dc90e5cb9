/*
 * Builds the shared column list by reading both tables' columns with SHOW COLUMNS and keeping the
 * names of letture that the other table has too. The name check comes first, since a table name is
 * joined into the SQL text and cannot be a bound value.
 */
#include "mainwindow/repairs/Tabelle_Letture.h"

#include "startup/MySql.h"

#include <QRegularExpression>
#include <QSet>

namespace tabelle {

namespace {

bool colonne(const QString &tabella, QStringList &nomi)
{
    nomi.clear();
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "SHOW COLUMNS IN `" + tabella + "`", {}, "nel leggere le colonne di " + tabella))
        return false;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        nomi << rs.Txt("Field");
    return !nomi.isEmpty();
}

} // namespace

bool NomeTabellaValido(const QString &nome)
{
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    return valido.match(nome).hasMatch();
}

bool ColonneComuni(const QString &destinazione, bool senzaId, QStringList &elenco)
{
    elenco.clear();
    if (!NomeTabellaValido(destinazione))
        return false;
    QStringList sorgente, dest;
    if (!colonne("letture", sorgente) || !colonne(destinazione, dest))
        return false;
    QSet<QString> presenti;
    for (const QString &c : dest)
        presenti.insert(c.toLower());
    // Names are matched without regard to case but written as letture spells them: "Pdr" against
    // "pdr" gives `Pdr`.
    for (const QString &c : sorgente)
        if (presenti.contains(c.toLower()) && !(senzaId && c.compare("id", Qt::CaseInsensitive) == 0))
            elenco << "`" + c + "`";
    return !elenco.isEmpty();
}

} // namespace tabelle
