/*
 * Recomputes the current daily consumption inside the database with four update statements, one
 * for each possible number of filled periods from four down to one. Their conditions exclude each
 * other, so a row is changed by at most one of them.
 */
#include "shared/Funzioni_Enti_ProDie.h"

#include "startup/MySql.h"
#include "startup/main_prg_Messaggi.h"

#include <QStringList>

namespace Funzioni_Enti {

namespace {

// A period counts when its value holds a digit, a point or a comma and is not "0".
QString piena(int n)
{
    // The column name starts with a digit, hence the backquotes.
    const QString c = "`" + QString::number(n) + "_ProDie`";
    return c + " regexp '[0-9.,]' and " + c + "<>'0'";
}

QString vuota(int n)
{
    const QString c = "`" + QString::number(n) + "_ProDie`";
    return "(" + c + " is null or " + c + "='')";
}

} // namespace

void RicalcolaProDieAttuale(const QString &pdr)
{
    // The number is parsed and written out again as digits, so the text of pdr itself does not
    // enter the statement.
    bool numero = false;
    const qulonglong n = pdr.trimmed().toULongLong(&numero);
    const QString perPdr = numero ? "pdr=" + QString::number(n) + " and " : QString();
    QStringList istruzioni;
    for (int periodi = 4; periodi >= 1; --periodi) {
        QStringList condizioni, somma;
        for (int i = 1; i <= periodi; ++i) {
            condizioni << piena(i);
            somma << "`" + QString::number(i) + "_ProDie`";
        }
        // The later periods must be empty: with 2 and 4 in the first two periods and the others
        // empty, just the two-period statement matches and stores (2 + 4) / 2 = 3. A gap between
        // filled periods matches no statement, and the row keeps its value.
        for (int i = periodi + 1; i <= 4; ++i)
            condizioni << vuota(i);
        istruzioni << "update consumi_medi_gg set ProDie_Attuale=(" + somma.join("+") + ")/" +
                          QString::number(periodi) + " where " + perPdr + condizioni.join(" and ");
    }
    for (const QString &sql : istruzioni)
        if (!MySql::Esegui(1, sql, {}, "RicalcolaProDieAttuale")) {
            main_prg::MostraMessaggio("#", "Errore Ricalcolo PRO DIE Attuale",
                                      "E' incorso un errore imprevisto nel ricalcolo del prodie attuale. Avvisare "
                                      "subito l'assistenza e comunicare questo errore [ " +
                                          MySql::UltimoErrore + " ]");
            // Stops at the first failure, so one message is shown rather than up to four.
            return;
        }
}

} // namespace Funzioni_Enti
