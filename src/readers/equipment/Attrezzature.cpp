/*
 * Handles what is handed to readers: binders of bands (fascette), store articles (magazzino), and
 * the search and export of a SAP log. Assignment is a number in the column terminale, where 0
 * means free, so assigning and withdrawing are updates of that column. Lists for the combos join
 * number and name in one text, which NumeroDaVoce and EnteDaVoce take apart again. The queries go
 * through the small helpers at the top, with letturista read on target 0 and the other tables on
 * target 1.
 */
#include "readers/equipment/Attrezzature.h"

#include "platform/Paths.h"
#include "shared/files/Fuzioni_File.h"
#include "shared/files/TestoAnsi.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Scelte_Dati.h"
#include "startup/MySql.h"

#include <QDate>
#include <QDir>

namespace letturisti {

namespace {

// Returns the fields as text in the order of `campi`, whatever their order in the select. `esito`
// is emptied before the query, so a failure leaves it empty.
bool righe(int target, const QString &sql, const QVariantList &valori, const QStringList &campi,
           QList<QStringList> &esito)
{
    esito.clear();
    MySql::Recordset rs;
    if (!MySql::Esegui(target, rs, sql, valori, "righe"))
        return false;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList r;
        for (const QString &c : campi)
            r << rs.Txt(c);
        esito << r;
    }
    return true;
}

// Works on a local list, so unlike `righe` it leaves `esito` unchanged when the query fails.
bool colonna(int target, const QString &sql, const QVariantList &valori, const QString &campo, QStringList &esito)
{
    QList<QStringList> r;
    if (!righe(target, sql, valori, {campo}, r))
        return false;
    esito.clear();
    for (const QStringList &x : r)
        esito << x.value(0);
    return true;
}

// The statement must select letturista_numero and letturista_nome, the two fields read here.
bool vociLetturisti(const QString &sql, QStringList &voci)
{
    QList<QStringList> r;
    if (!righe(0, sql, {}, {"letturista_numero", "letturista_nome"}, r))
        return false;
    voci.clear();
    for (const QStringList &x : r)
        voci << VoceLetturista(x[0], x[1]);
    return true;
}

} // namespace

QString VoceLetturista(const QString &numero, const QString &nome)
{
    return numero + "-" + nome;
}

// Takes the text before the first dash, so a name with dashes does no harm: "12-AREA-NORD" gives
// 12. Empty or non-numeric text gives 0, the value that marks something as free in the tables, so
// callers should rule it out before assigning.
int NumeroDaVoce(const QString &voce)
{
    return voce.section('-', 0, 0).trimmed().toInt();
}

// Only active readers are listed; `conToken` chooses whether they must have a user_id or a
// dispositivo_id.
bool LetturistiFascette(bool conToken, QStringList &voci)
{
    return vociLetturisti(
        QString("select letturista_numero, letturista_nome from letturista where letturista_attivo = 1 "
                "and ") +
            (conToken ? "user_id > 0" : "dispositivo_id > 0") + " order by letturista_numero asc",
        voci);
}

// A binder spans several rows of fascette, hence the distinct. It is listed as soon as one of its
// rows has terminale 0.
bool RaccoglitoriLiberi(QStringList &raccoglitori)
{
    return colonna(1, "SELECT DISTINCT raccoglitore FROM fascette WHERE terminale = 0 order by raccoglitore asc", {},
                   "raccoglitore", raccoglitori);
}

bool RaccoglitoriDelLetturista(int terminale, QList<QStringList> &esito)
{
    return righe(
        1, "select distinct terminale as term, raccoglitore from fascette where terminale=? order by raccoglitore",
        {terminale}, {"term", "raccoglitore"}, esito);
}

// Sets all the rows of the binder, whatever terminal they had until then.
bool AssegnaRaccoglitore(const QString &raccoglitore, int terminale)
{
    return MySql::Esegui(1, "update fascette set terminale=? where raccoglitore=?", {terminale, raccoglitore},
                         "AssegnaRaccoglitore");
}

// The terminal is part of the condition, so a binder that has meanwhile passed to another reader
// stays with that reader.
bool RitiraRaccoglitore(const QString &raccoglitore, int terminale)
{
    return MySql::Esegui(1, "update fascette set terminale=0 where terminale=? and raccoglitore=?",
                         {terminale, raccoglitore}, "RitiraRaccoglitore");
}

bool LetturistiMagazzino(QStringList &voci)
{
    return vociLetturisti("select letturista_numero, letturista_nome from letturista where letturista_attivo = 1 order "
                          "by letturista_numero asc",
                          voci);
}

bool EntiMagazzino(const QString &dbMain, QStringList &voci)
{
    // The join with ente limits the list to clients that have articles in the store; distinct
    // gives each of them once.
    QList<QStringList> r;
    // The main database's name comes from the settings: quoted as an identifier.
    const QString ente = "`" + QString(dbMain).remove('`') + "`.ente";
    if (!righe(1,
               "select distinct e.ente_id as id, e.ente_nome as nome from magazzino m join " + ente +
                   " e on m.ente_id = e.ente_id order by e.ente_nome",
               {}, {"id", "nome"}, r))
        return false;
    voci.clear();
    // Name first and id last, the reverse of the readers' entries, so these must be read with
    // EnteDaVoce and not NumeroDaVoce.
    for (const QStringList &x : r)
        voci << x[1] + "-" + x[0];
    return true;
}

// Takes the text after the last dash, because the name may contain dashes: "ALFA-BETA-7" gives 7.
// Text without a number gives 0.
int EnteDaVoce(const QString &voce)
{
    return voce.section('-', -1).trimmed().toInt();
}

bool ArticoliMagazzino(QStringList &articoli)
{
    return colonna(1, "SELECT DISTINCT articolo FROM magazzino order by articolo", {}, "articolo", articoli);
}

bool ArticoliLiberi(int ente, const QString &articolo, QList<QStringList> &esito)
{
    return righe(1,
                 "select matricola, descrizione from magazzino where ente_id=? and terminale=0 and articolo=? order by "
                 "descrizione",
                 {ente, articolo}, {"matricola", "descrizione"}, esito);
}

// Articles marked 'disassegnato' are still listed, since they keep their terminal; any other
// non-empty state hides the article. The cells follow the field list, with articolo before
// descrizione, not the select.
bool ArticoliAssegnati(int terminale, QList<QStringList> &esito)
{
    return righe(1,
                 "select terminale as term, matricola, descrizione, stato, articolo from magazzino where terminale=? "
                 "and (stato='' or stato is null or stato='disassegnato') order by descrizione",
                 {terminale}, {"term", "matricola", "articolo", "descrizione", "stato"}, esito);
}

// Success does not mean every article was assigned: if 5 are asked for and 2 were taken meanwhile,
// the result is true and `assegnati` is 3. Callers should compare the two numbers.
bool AssegnaArticoli(const QStringList &matricole, int terminale, int *assegnati)
{
    if (assegnati)
        *assegnati = 0;
    // An empty list would produce "in ()", which MySQL rejects.
    if (matricole.isEmpty())
        return true;
    // The terminal comes first because its placeholder, in the set clause, precedes those of the
    // list.
    QVariantList valori{terminale};
    for (const QString &m : matricole)
        valori << m;
    // Only articles still in the store: a stale grid never takes one from another reader.
    if (!MySql::Esegui(1,
                       "update magazzino set terminale=? where terminale=0 and matricola in (" +
                           scelte::Segnaposti(matricole.size()) + ")",
                       valori, "AssegnaArticoli"))
        return false;
    if (assegnati)
        *assegnati = MySql::RigheModificate;
    return true;
}

// Changes only the state; terminale stays, so the article does not return to ArticoliLiberi. The
// condition on stato leaves articles with any other state alone, and a second call finds nothing
// to change.
bool DisassegnaArticolo(const QString &matricola, int terminale)
{
    return MySql::Esegui(1,
                         "update magazzino set stato='disassegnato' where matricola=? and terminale=? and "
                         "(stato='' or stato is null)",
                         {matricola, terminale}, "DisassegnaArticolo");
}

// Returns the message to show, or an empty string when `esito` holds at least one row.
// `soloErrori` narrows a search but does not count as a filter by itself.
QString FiltraLogSap(const FiltroLogSap &f, QList<QStringList> &esito)
{
    esito.clear();
    if (f.cdl.isEmpty() && f.data.isEmpty())
        return "Attenzione, impostare almento un filtro";
    QStringList condizioni;
    QVariantList valori;
    if (!f.cdl.isEmpty()) {
        condizioni << "cdl=?";
        valori << f.cdl;
    }
    if (!f.data.isEmpty()) {
        // By position, as the box's hint asks: dd/mm/yyyy becomes yyyy-mm-dd.
        condizioni << "left(data, 10)=?";
        valori << f.data.right(4) + "-" + f.data.mid(3, 2) + "-" + f.data.left(2);
    }
    if (f.soloErrori)
        condizioni << "esito=1";
    if (!righe(1, "select * from log_sostituzioni_zux_sap where " + condizioni.join(" and ") + " order by id", valori,
               {"id", "data", "avviso", "cdl", "message_short"}, esito))
        return "Errore nella lettura del log";
    if (esito.isEmpty())
        return "Attenzione, nessuna utenza soddisfa i criteri di ricerca impostati";
    return {};
}

// Returns the path written, or an empty string with the reason in `errore`, which must not be
// null. An id that is not a number is searched as 0.
QString EstraiLogSap(const QString &id, const QString &cartella, QString *errore)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select avviso, message_full from log_sostituzioni_zux_sap where id = ?",
                       {id.trimmed().toLongLong()}, "EstraiLogSap")) {
        *errore = "Errore nella lettura del log";
        return {};
    }
    if (rs.RecordCount() == 0) {
        *errore = "Attenzione, la riga del log non esiste più";
        return {};
    }
    // The file is named after the avviso, put through NomeCartellaSicuro; if nothing is left, the
    // row id gives the name, such as "log_41". Rows with the same avviso lead to the same path in
    // a given folder.
    QString nome = Fuzioni::NomeCartellaSicuro(rs.Txt("avviso"));
    if (nome.isEmpty())
        nome = "log_" + id.trimmed();
    const QString percorso = QDir(cartella).filePath(nome + ".txt");
    if (!platform::paths::writeWholeFile(percorso, importazione::AdAnsi(rs.Txt("message_full") + "\r\n"),
                                         "EstraiLogSap")) {
        *errore = "Impossibile scrivere il file " + percorso;
        return {};
    }
    return percorso;
}

} // namespace letturisti
