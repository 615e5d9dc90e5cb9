/*
 * Adds and redefines database columns, and tells whether a column, table or index exists by asking
 * information_schema about the target's current database. Both kinds of change pass through
 * cambiaConSpecchi, which applies them to the named table and, for `letture` on target 1, to its
 * mirrors as well. Presence has three values, so a failed query stops a change instead of passing
 * for a missing column. CaricaOpzioniAggiornamento chooses between the program's connection and
 * the web page, so its setting counts only for changes made after it has run. Progress texts go to
 * one replaceable destination.
 */
#include "startup/Versione_e_Aggiornamenti.h"

#include "platform/Http.h"
#include "shared/readings/Trasporto_Dati_Colonne.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/PaginaWeb.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace Versione_e_Aggiornamenti {

namespace {

std::function<void(const QString &)> &destinazione()
{
    // Built on the first call and handed out by reference, so the setter and MostraAggiornamento
    // work on the same object.
    static std::function<void(const QString &)> d;
    return d;
}

// Names go in as literals: Qt 6.4's ODBC driver binds a text parameter with a trailing NUL.
QString nome(const QString &testo)
{
    return Fuzioni::TraApici(testo);
}

// The query must give its number a column named `n`. A count(*) yields a row even when nothing
// matches, so an empty result is treated like a failed query and not like zero.
Presenza conta(int target, const QString &sql)
{
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(target, rs, sql) || rs.Eof())
        return Presenza::Ignota;
    return rs.Field("n").toInt() > 0 ? Presenza::Presente : Presenza::Assente;
}

// Column changes run on the program's own connection unless the installation asks for the page.
[[nodiscard]] bool eseguiDdl(int target, const QString &istruzione)
{
    return ColonneDaPaginaWeb ? MySql::EXE_QUERY_WEB(target, istruzione) : MySql::EseguiQuery(target, istruzione);
}

// Both are kept as text in the server's spelling, because modificaSeDiversa compares them with the
// text of the requested definition.
struct DefinizioneCampo {
    QString tipo, predefinito;
};

// The column's type and default as the server reports them; false when it is missing or unknown.
bool definizioneAttuale(int target, const QString &tabella, const QString &campo, DefinizioneCampo &out)
{
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(target, rs,
                              "select column_type, column_default from information_schema.columns where "
                              "table_schema = database() and table_name = " +
                                  nome(tabella) + " and column_name = " + nome(campo)) ||
        rs.Eof())
        return false;
    out.tipo = rs.Txt("column_type");
    out.predefinito = rs.Txt("column_default");
    return true;
}

// One ALTER for the missing columns of a table: every DDL statement costs a commit on the server.
bool aggiungiMancanti(int target, const QString &tabella, const QVector<NuovoCampo> &campi)
{
    QStringList clausole;
    for (const NuovoCampo &c : campi) {
        // Columns already there add no clause, so a repeated run sends nothing. With a, b and c
        // requested and b present, one statement adds a and c.
        switch (PresenzaCampo(target, tabella, c.campo)) {
        case Presenza::Presente:
            break;
        case Presenza::Ignota:
            // No statement has been sent yet, so giving up here leaves this table as it was.
            return false;
        case Presenza::Assente:
            clausole << "add column " + c.campo + " " + c.tipo + ClausolaDefault(c.predefinito);
            break;
        }
    }
    if (clausole.isEmpty())
        return true;
    return eseguiDdl(target, "alter table " + tabella + " " + clausole.join(", "));
}

// The type is compared without regard to case, the default exactly, quotes included; either
// difference leads to the ALTER.
bool modificaSeDiversa(int target, const QString &tabella, const QString &campo, const QString &tipo,
                       const QString &predefinito)
{
    DefinizioneCampo attuale;
    // An unreadable definition has two meanings: a column that is surely absent leaves nothing to
    // modify and counts as success, while any other answer is a failure.
    if (!definizioneAttuale(target, tabella, campo, attuale))
        return PresenzaCampo(target, tabella, campo) == Presenza::Assente;
    // Redefining a column to what it is would rebuild a large table for nothing.
    if (attuale.tipo.compare(tipo.trimmed(), Qt::CaseInsensitive) == 0 && attuale.predefinito == predefinito.trimmed())
        return true;
    return eseguiDdl(target,
                     "alter table " + tabella + " modify column " + campo + " " + tipo + ClausolaDefault(predefinito));
}

// The change of the named columns on one table.
using Cambio = std::function<bool(int target, const QString &tabella, const QStringList &campi)>;

// The change on the named table, then, for `letture` of the branch, on each mirror that exists, for
// the columns that mirror takes.
bool cambiaConSpecchi(int target, const QString &tabella, const QStringList &campi, const Cambio &cambio)
{
    // The named table goes first: if it fails, no mirror is touched. If a mirror fails later, the
    // changes already made stay, and a repeated run finds them done.
    if (!cambio(target, tabella, campi))
        return false;
    if (target != 1 || tabella.toUpper() != "LETTURE")
        return true;
    for (const TabellaSpecchio &s : TabelleSpecchio()) {
        QStringList presi;
        // A mirror without a `riceve` filter takes every column; one with a filter takes only
        // those it accepts, and is skipped when none remain.
        for (const QString &c : campi)
            if (!s.riceve || s.riceve(c))
                presi << c;
        if (presi.isEmpty())
            continue;
        MostraAggiornamento("Campo " + presi.join(", ") + " sul " + s.descrizione);
        const Presenza p = PresenzaTabella(s.target, s.tabella);
        // An unanswered query ends the whole change, whereas a mirror that is surely absent is
        // logged and passed over without counting as a failure.
        if (p == Presenza::Ignota)
            return false;
        if (p == Presenza::Assente) {
            main_prg::ScriviLog("Tabella " + s.tabella + " non presente nel DB: il campo " + presi.join(", ") +
                                " non vi è aggiunto");
            continue;
        }
        if (!cambio(s.target, s.tabella, presi))
            return false;
    }
    return true;
}

// "ftp" becomes "www" in the host name of an FTP address, so that it names the web site.
QString indirizzoWeb(const QString &base)
{
    // The scheme stays http unless the base names another one that is not ftp; https, for example,
    // is kept.
    QString schema = QStringLiteral("http");
    QString resto = base.trimmed();
    const int s = resto.indexOf("://");
    if (s >= 0) {
        schema = resto.left(s);
        resto = resto.mid(s + 3);
        if (schema.compare("ftp", Qt::CaseInsensitive) == 0)
            schema = QStringLiteral("http");
    }
    // Host and path are separated before the replacement, so a folder with "ftp" in its name keeps
    // it. Within the host every lower-case "ftp" is replaced.
    const int barra = resto.indexOf('/');
    QString host = barra < 0 ? resto : resto.left(barra);
    const QString percorso = barra < 0 ? QString() : resto.mid(barra);
    host.replace("ftp", "www");
    return schema + "://" + host + percorso;
}

} // namespace

void CaricaOpzioniAggiornamento()
{
    // Only the value 1, spaces aside, turns the page on; a missing setting falls back to "0" and
    // leaves the direct route.
    ColonneDaPaginaWeb =
        main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "aggiornamenti_da_pagina_web", "0")
            .trimmed() == "1";
}

void MostraAggiornamento(const QString &testo)
{
    // Without a destination the text is dropped, but pending events are still handled.
    if (destinazione())
        destinazione()(testo);
    // The changes run on the calling thread, so this lets windows repaint between them. Other
    // event handlers can run here too, in the middle of an update.
    QCoreApplication::processEvents();
}

void ImpostaDestinazioneAggiornamento(std::function<void(const QString &)> d)
{
    // An empty function switches the display off again, since MostraAggiornamento tests it before
    // the call.
    destinazione() = std::move(d);
}

Presenza PresenzaCampo(int target, const QString &tabella, const QString &campo)
{
    return conta(target, "select count(*) as n from information_schema.columns where table_schema = database() and "
                         "table_name = " +
                             nome(tabella) + " and column_name = " + nome(campo));
}

Presenza PresenzaTabella(int target, const QString &tabella)
{
    return conta(target, "select count(*) as n from information_schema.tables where table_schema = database() and "
                         "table_name = " +
                             nome(tabella));
}

Presenza PresenzaIndice(int target, const QString &tabella, const QString &indice)
{
    // This view holds a row for each column of an index, so a three-column index counts 3; conta
    // only asks whether the number is above zero.
    return conta(target, "select count(*) as n from information_schema.statistics where table_schema = database() and "
                         "table_name = " +
                             nome(tabella) + " and index_name = " + nome(indice));
}

// True also covers a query that failed, which is logged. A caller that must tell "missing" from
// "not known" needs PresenzaCampo.
bool NonEsisteCampoDb(int target, const QString &tabella, const QString &campo)
{
    const Presenza p = PresenzaCampo(target, tabella, campo);
    if (p == Presenza::Ignota)
        main_prg::ScriviLog("### Errore funzione NON ESISTE CAMPO DB [ " + MySql::UltimoErrore + " ]");
    return p != Presenza::Presente;
}

QString ClausolaDefault(const QString &predefinito)
{
    const QString d = predefinito.trimmed();
    // An empty text means no default clause at all; an empty string as default has to be passed as
    // two single quotes.
    if (d.isEmpty())
        return {};
    // Numbers, quoted texts, NULL and the like go as they are; a bare word would be read as a name.
    static const QRegularExpression sqlPronto(
        R"(^([-+]?\d+(\.\d+)?|'.*'|NULL|CURRENT_TIMESTAMP(\(\d*\))?|TRUE|FALSE|\(.*\))$)",
        QRegularExpression::CaseInsensitiveOption);
    // So 0, -1, NULL and '100' in quotes pass unchanged, while LET without quotes takes the last
    // line and becomes a quoted text.
    if (sqlPronto.match(d).hasMatch())
        return " default " + predefinito;
    return " default " + Fuzioni::TraApici(d);
}

const QVector<TabellaSpecchio> &TabelleSpecchio()
{
    // letture_archivio too: archived work orders are read from it with the same statements.
    static const QVector<TabellaSpecchio> t = {
        {1, "trasporto_dati", "tesporto dati", trasporto::Tenuta},
        {1, "spedizione_letture", "spedizione letture"},
        {1, "importazione_letture", "importazione letture"},
        {1, "archivio_ripassi", "archivio ripassi"},
        {1, "letture_archivio", "letture archivio"},
        {0, "letture_appoggio", "letture appoggio"},
    };
    return t;
}

bool CreaCampi(int target, const QString &tabella, const QVector<NuovoCampo> &campi)
{
    QStringList nomi;
    for (const NuovoCampo &c : campi) {
        MostraAggiornamento("Creazione campo " + c.campo + " sul DB");
        nomi << c.campo;
    }
    // cambiaConSpecchi deals only in names; the lambda turns the names a table takes back into
    // full definitions, in the order requested. It runs before this function returns, so capturing
    // by reference holds.
    return cambiaConSpecchi(target, tabella, nomi, [&](int t, const QString &tab, const QStringList &presi) {
        QVector<NuovoCampo> scelti;
        for (const NuovoCampo &c : campi)
            if (presi.contains(c.campo))
                scelti << c;
        return aggiungiMancanti(t, tab, scelti);
    });
}

bool CreaCampo(int target, const QString &tabella, const QString &campo, const QString &tipo,
               const QString &predefinito)
{
    return CreaCampi(target, tabella, {{campo, tipo, predefinito}});
}

bool ModificaCampo(int target, const QString &tabella, const QString &campo, const QString &tipo,
                   const QString &predefinito)
{
    MostraAggiornamento("Modifica campo " + campo + " sul DB");
    // With a single column the list of names can be ignored: cambiaConSpecchi does not call the
    // change for a mirror that refuses it.
    return cambiaConSpecchi(target, tabella, {campo}, [&](int t, const QString &tab, const QStringList &) {
        return modificaSeDiversa(t, tab, campo, tipo, predefinito);
    });
}

QString IndirizzoCreaCampoWeb(int target, const QString &database, const QString &tabella, const QString &campo,
                              const QString &tipo, const QString &predefinito)
{
    // ftp_dir may hold a local folder instead of the site's address.
    QString base = main_prg::ftp_dir;
    // A colon followed by a backslash marks a path with a drive letter, in which case ftp_host
    // takes its place.
    if (base.contains(":\\"))
        base = main_prg::ftp_host;
    // The empty result is how CreaCampoWeb learns that no site is configured.
    if (base.trimmed().isEmpty())
        return {};
    using platform::encodeQueryValue;
    // The page gets an empty value where SQL would have the two quotes of an empty text.
    const QString def = predefinito.trimmed() == "''" ? QString() : predefinito;
    // No slash is inserted before the page's name, so the configured base has to end with one.
    return indirizzoWeb(base) + "crea_campo_db.php?target=" + QString::number(target) +
           "&database=" + encodeQueryValue(database) + "&tabella=" + encodeQueryValue(tabella) +
           "&campo=" + encodeQueryValue(campo) + "&tipo=" + encodeQueryValue(tipo) +
           "&default=" + encodeQueryValue(def);
}

bool CreaCampoWeb(int target, const QString &database, const QString &tabella, const QString &campo,
                  const QString &tipo, const QString &predefinito)
{
    MostraAggiornamento("Creazione campo " + campo + " sul DB");
    const QString indirizzo = IndirizzoCreaCampoWeb(target, database, tabella, campo, tipo, predefinito);
    if (indirizzo.isEmpty()) {
        main_prg::ScriviLog("### Errore CreaCampoWeb: indirizzo del sito non configurato");
        return false;
    }
    // The page takes no account: its address can be logged.
    main_prg::ScriviLog("!!! NUOVO CAMPO DB: " + indirizzo);
    const platform::HttpResult r = MySql::LeggiPaginaWeb(indirizzo, TempoMassimoPaginaWebMs);
    if (!r.ok) {
        main_prg::ScriviLog("### Errore CreaCampoWeb [ " + r.error + " ] campo " + tabella + "." + campo);
        return false;
    }
    // A page that was reached can still have refused: only the exact body OK counts as success.
    return r.innerBodyText() == "OK";
}

} // namespace Versione_e_Aggiornamenti
