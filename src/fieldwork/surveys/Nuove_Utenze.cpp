/*
 * Builds the choice lists of the survey results window, turns a chosen item back into query values
 * and reads the new customers that match. The item formats are a contract between the pairs of
 * functions: what VociMesiCensimenti and VociLetturistiNuoveUtenze compose, MeseDaVoce and
 * TerminaleDaVoce cut apart by fixed widths. Filter conditions and their bound values are appended
 * side by side, so placeholders and values keep the same order. Two further functions reduce meter
 * numbers to a small set of characters.
 */
#include "fieldwork/surveys/Nuove_Utenze.h"

#include "shared/text/Fuzioni_Campi.h"
#include "startup/main_prg_Avvio.h"

#include <functional>

namespace campo {

namespace {

const QDate PrimoMese(2015, 1, 1);

bool normale(QChar c, bool spazio)
{
    const char16_t u = c.unicode();
    // Compares code units with ASCII ranges instead of using isLetterOrNumber(), so accented
    // letters and digits of other scripts are dropped: "AB 12/è" becomes "AB12", or "AB 12" where
    // the blank is allowed.
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '-' || u == '_' ||
           (spazio && u == ' ');
}

QString normalizza(const QString &testo, bool spazio)
{
    QString t;
    for (QChar c : testo)
        if (normale(c, spazio))
            t += c;
    return t;
}

bool voci(const QString &sql, const QVariantList &valori, const QString &contesto, QStringList &voci, QString &errore,
          const std::function<QString(const MySql::Recordset &)> &voce)
{
    // The list is reset before the query, so a failure still leaves the "tutti" item, and that
    // item always has index 0, on which TerminaleDaVoce relies.
    voci = QStringList{"tutti"};
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, sql, valori, contesto)) {
        errore = MySql::UltimoErrore;
        return false;
    }
    for (; !rs.Eof(); rs.MoveNext())
        voci << voce(rs);
    return true;
}

} // namespace

QStringList VociMesiCensimenti(const QDate &oggi)
{
    QStringList t;
    // Starting from day 1 makes the comparison with PrimoMese include January 2015 and keeps
    // addMonths from meeting a day that a shorter month lacks.
    for (QDate m(oggi.year(), oggi.month(), 1); m >= PrimoMese; m = m.addMonths(-1))
        t << Fuzioni::RiempiCampo(main_prg::NomiMesi.value(m.month() - 1), "SS", 9) + " " + QString::number(m.year());
    return t;
}

void MeseDaVoce(const QString &voce, QString &mese, QString &anno)
{
    // "   MAGGIO 2024" splits into "2024" and "MAGGIO"; index 4 then becomes "05". The two digits
    // matter because LeggiNuoveUtenze compares the month as text.
    anno = voce.right(4);
    mese = voce.left(voce.size() - 4).trimmed();
    const qsizetype i = main_prg::NomiMesi.indexOf(mese);
    if (i >= 0)
        mese = QString::number(i + 1).rightJustified(2, '0');
}

bool VociLavorazioniNuoveUtenze(QStringList &lista, QString &errore)
{
    return voci("select distinct progressivo from nuove_utenze order by progressivo desc ", {},
                "nel caricare le lavorazioni dei censimenti", lista, errore,
                [](const MySql::Recordset &rs) { return rs.Txt("progressivo"); });
}

bool VociLetturistiNuoveUtenze(const QString &sede, QStringList &lista, QString &errore)
{
    // Every branch numbers its readers from 1: the branch's own reader of a terminal.
    return voci(
        "select l.letturista_numero, l.letturista_nome from nuove_utenze n inner join " + MySql::DBMain +
            ".letturista l on n.terminale=l.letturista_numero and l.letturista_sede_id=? group by n.terminale "
            "order by n.terminale",
        {sede.toLongLong()}, "nel caricare i letturisti dei censimenti", lista, errore, [](const MySql::Recordset &rs) {
            // The number is padded to three characters, 7 becoming "007", which is the width
            // TerminaleDaVoce takes off again.
            return Fuzioni::RiempiCampo(rs.Txt("letturista_numero"), "N", 3) + " - " + rs.Txt("letturista_nome");
        });
}

void AggiungiFiltriNuoveUtenze(const QString &terminale, const QString &progressivo, QString &sql, QVariantList &valori)
{
    if (!terminale.isEmpty()) {
        // Each condition begins with "and", so the statement passed in must already have a where
        // clause with a condition.
        sql += " and terminale=?";
        valori << terminale;
    }
    if (!progressivo.isEmpty()) {
        sql += " and progressivo=?";
        valori << progressivo;
    }
}

QString TerminaleDaVoce(int indice, const QString &voce)
{
    return indice < 1 ? QString() : voce.left(3);
}

bool LeggiNuoveUtenze(const FiltroNuoveUtenze &f, MySql::Recordset &rs)
{
    // The field extra holds two values around a "|": the part before the first one is read as
    // mensola, the part after the last as isolato. Without a "|" both columns show the whole text.
    // The 19 columns follow the order of IntestazioniNuoveUtenze.
    QString sql = "select id, progressivo, matricola, classe, substring_index(extra, '|', 1) as mensola, lettura, "
                  "localita, cap, indirizzo, substring_index(extra, '|', -1) as isolato, civico, scala, piano, "
                  "interno, terminale, nota, data_lettura, latitudine, longitudine from nuove_utenze where "
                  "flag_controllata='N'";
    QVariantList valori;
    AggiungiFiltriNuoveUtenze(f.terminale, f.progressivo, sql, valori);
    // The date is text with the day first: from "15/05/2024" the seven characters at position 4
    // are "05/2024". Within one month, sorting by the first two characters is enough to order the
    // days. This placeholder comes after the optional filters, so its value is appended last.
    sql += " and substring(data_lettura, 4, 7)=? order by terminale, substring(data_lettura,1,2), ora_lettura";
    valori << f.mese + "/" + f.anno;
    return MySql::Esegui(1, rs, sql, valori, "nel mostrare le nuove utenze");
}

const QStringList &IntestazioniNuoveUtenze()
{
    static const QStringList t = {"id",      "lavorazione", "matricola",  "calibro",    "mensola",
                                  "LETTURA", "località",    "cap",        "nome via",   "isolato",
                                  "civico",  "scala",       "piano",      "interno",    "letturista",
                                  "nota",    "data",        "latitudine", "longitudine"};
    return t;
}

QString NORMALIZZA_MATRICOLA(const QString &testo)
{
    return normalizza(testo, false);
}

QString NORMALIZZA_MATRICOLA_CON_SPAZIO(const QString &testo)
{
    return normalizza(testo, true);
}

} // namespace campo
