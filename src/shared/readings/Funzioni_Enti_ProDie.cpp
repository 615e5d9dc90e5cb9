#include "shared/readings/Funzioni_Enti_ProDie.h"

#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QStringList>

namespace Funzioni_Enti {

namespace {

QString colonna(int i)
{
    return "`" + QString::number(i) + "_ProDie`";
}

// A period counts when its value holds a digit, a point or a comma and is not "0".
QString piena(int i)
{
    return colonna(i) + " REGEXP '[0-9.,]' and " + colonna(i) + "<>'0'";
}

QString vuota(int i)
{
    return "if(" + colonna(i) + " is null, '', " + colonna(i) + ")=''";
}

// The number at the start of the text, as the database reads it, without a conversion warning
// (which a strict server turns into an error): "12,5" is 12, "n.d." is 0.
QString valore(int i)
{
    return "(0+coalesce(nullif(regexp_substr(trim(" + colonna(i) + "), '^[-+]?([0-9]+([.][0-9]*)?|[.][0-9]+)'), " +
           "''), '0'))";
}

} // namespace

bool RicalcolaProDieAttuale(const QString &pdr)
{
    QString dove;
    QVariantList par;
    if (Fuzioni::IsIntero(Fuzioni::Trim(pdr))) {
        dove = QStringLiteral(" and pdr=?");
        par << Fuzioni::Trim(pdr).toLongLong();
    } else if (!pdr.isEmpty()) {
        // Only an empty argument asks for every row.
        main_prg::ScriviLog("Ricalcolo ProDie attuale non eseguito: pdr non numerico [" + pdr + "]");
        return false;
    }
    for (int periodi = 4; periodi >= 1; --periodi) {
        QStringList condizioni, somma;
        for (int i = 1; i <= periodi; ++i) {
            condizioni << piena(i);
            somma << valore(i);
        }
        for (int i = periodi + 1; i <= 4; ++i)
            condizioni << vuota(i);
        const QString sql = "update consumi_medi_gg set ProDie_Attuale=(" + somma.join('+') + ")/" +
                            QString::number(periodi) + " where " + condizioni.join(" and ") + dove;
        if (!MySql::Esegui(1, sql, par, QStringLiteral("RicalcolaProDieAttuale"))) {
            main_prg::MostraMessaggio("#", "Errore Ricalcolo PRO DIE Attuale",
                                      "E' incorso un errore imprevisto nel ricalcolo del prodie attuale. Avvisare "
                                      "subito l'assistenza e comunicare questo errore [ " +
                                          MySql::UltimoErrore + " ]");
            return false;
        }
    }
    return true;
}

} // namespace Funzioni_Enti
