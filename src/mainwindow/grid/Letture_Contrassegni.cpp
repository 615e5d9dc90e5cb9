/*
 * Writes the check mark with a single UPDATE, built only after mark, work order number and ids
 * have been checked. Griglia_Colonne tells whether the table can also hold the author.
 */
#include "mainwindow/grid/Letture_Contrassegni.h"

#include "mainwindow/grid/Griglia_Colonne.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql.h"

namespace letture {

QStringList Contrassegni()
{
    return {"L", "X", "S", "O", "C", "1", "2", "3", "4", "5", "6"};
}

bool Contrassegna(const QString &tabella, const QString &numero, const QStringList &ids, const QString &segno,
                  int idUtente, const QDateTime &quando, QString *istruzione)
{
    QString lista;
    const QString n = Fuzioni::Trim(numero);
    // The match is case-sensitive, so "x" is refused. These early exits leave `istruzione`
    // untouched.
    if (!Contrassegni().contains(segno) || !Fuzioni::IsIntero(n) || !Fuzioni::ListaIdIntere(ids, lista) ||
        lista.isEmpty())
        return false;
    const QString valore = segno == "L" ? QString() : segno;
    QString sql = "update " + tabella + " set flag_controllata=" + Fuzioni::TraApici(valore);
    // Who marked the readings is kept wherever the table has the column: unknown, nothing is marked.
    const std::optional<bool> conAutore =
        idUtente > 0 ? griglia::ColonnaPresente(1, tabella, "controllata_da") : std::optional<bool>(false);
    if (!conAutore)
        return false;
    // User 12 setting X stores "X;12;" and the time; with "L" the text starts with the semicolon,
    // so who cleared the mark is kept too.
    if (*conAutore)
        sql += ", controllata_da=" + Fuzioni::TraApici(valore + ";" + QString::number(idUtente) + ";" +
                                                       quando.toString("dd/MM/yyyy HH:mm:ss"));
    sql += " where progressivo=" + n + " and id in (" + lista + ")";
    // Handed over before the statement runs, so the caller has its text also when it fails.
    if (istruzione)
        *istruzione = sql;
    return MySql::Esegui(1, sql, {}, "nel contrassegnare le letture");
}

} // namespace letture
