/*
 * Copies a work order's anomalous readings into avvisi_consumi_anomali as notices to be sent,
 * then, if the user agrees, calls the server page that sends them. CaricaConsumiAnomali drives the
 * whole path: CaricaAvvisi inserts the rows, IndirizzoLancio builds the address and
 * LanciaEComunica makes the call and reports on it. The load is finished before the launch is
 * offered, so declining or failing the launch does not undo the rows. The page is reached through
 * a replaceable function, which keeps the handling of the answer apart from the web call.
 */
#include "fieldwork/notices/Consumi_Anomali.h"

#include "fieldwork/notices/Avvisi_Esiti.h"
#include "shared/tables/Descrizione_Ente.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/MySql.h"
#include "startup/PaginaWeb.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QUrl>

namespace consumi_anomali {

namespace {

const QString Contesto = QStringLiteral("nel caricamento degli avvisi di consumo anomalo");
const QString TitoloLancio = QStringLiteral("LANCIO AVVISI UTENTI CON CONSUMI ANOMALI");
// The page may send many e-mails before it answers.
constexpr int TempoMassimoLancioMs = 120000;

// Copied as they stand (NULL as empty text); the rest of the row is the notice's own.
const char *const ColonneLettura[] = {"sequenza",
                                      "pdr",
                                      "codice_utente",
                                      "matricola",
                                      "utente",
                                      "indirizzo",
                                      "civico",
                                      "barrato",
                                      "localita",
                                      "comune",
                                      "segn1",
                                      "lettura",
                                      "data_lettura",
                                      "lettura_precedente_ente",
                                      "data_lettura_precedente_ente",
                                      "modalita_preavviso",
                                      "contatto_preavviso",
                                      "consumo"};

// One reading is enough to find the body's code for the whole work order. The name only completes
// an error message, so a failed or empty lookup gives an empty string instead of a second error.
QString nomeEnte(const QString &numero)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select codice_ente from letture where progressivo = ? limit 1", {numero.toLongLong()},
                       Contesto) ||
        rs.RecordCount() == 0)
        return {};
    return Fuzioni::getdescrizioneEnte(qint16(rs.TxtNum("codice_ente").toInt())).trimmed().toUpper();
}

} // namespace

Ambiente AmbienteCorrente()
{
    // Matched by position to the fields of Ambiente: firm, branch name, branch id, date.
    return {main_prg::Azienda, main_prg::Sede_Nome, main_prg::Sede_id, QDate::currentDate()};
}

EsitoCarico CaricaAvvisi(const QString &numeroLavorazione, const Ambiente &a)
{
    // The two lists grow in step: each column name must have its expression at the same place in
    // valori, or values land in the wrong columns.
    QStringList nomi{"nome_ditta", "nome_sede", "nome_file", "lavorazione_id"};
    QStringList valori{"?", "?", "ifnull(c.caricofile_nome, '')", "l.lavorazione_id"};
    for (const char *c : ColonneLettura) {
        nomi << QString::fromLatin1(c);
        // Each reading column turns into an expression such as ifnull(l.pdr, ''), so a null
        // reaches the notice as empty text.
        valori << "ifnull(l." + QString::fromLatin1(c) + ", '')";
    }
    nomi << "stato"
         << "data_importazione"
         << "codice_ente"
         << "flag_contrassegno";
    // The state is fixed in the statement, so each new notice starts as one to be sent; the
    // placeholder is the import date.
    valori << "'DA AVVISARE'"
           << "?"
           << "ifnull(l.codice_ente, 0)"
           << "ifnull(l.flag_controllata, '')";
    // A reading that already has its notice in this branch is never copied twice.
    const QString sql = "insert into avvisi_consumi_anomali (" + nomi.join(", ") + ") select " + valori.join(", ") +
                        " from letture l join caricofile c on c.caricofile_id = l.indice_file where l.progressivo = ? "
                        "and l.flag = 'A' and l.flag_controllata = 'C' and l.modalita_preavviso = 2 and not exists "
                        "(select 1 from avvisi_consumi_anomali v where v.lavorazione_id = l.lavorazione_id and "
                        "v.sequenza = l.sequenza and v.nome_sede = ?) order by l.id on duplicate key update "
                        "avvisi_consumi_anomali.id = avvisi_consumi_anomali.id";
    EsitoCarico e;
    // The bound values follow the placeholders in the text: firm, branch name, import date, work
    // order, then the branch name again for the check on existing notices. A row that still meets
    // a duplicate key is set to its own id, which leaves the stored notice as it was and lets the
    // statement go on. The plain join also means that a reading without its caricofile row yields
    // no notice.
    if (!MySql::Esegui(
            1, sql, {a.azienda, a.sedeNome, a.oggi.toString("dd/MM/yyyy"), numeroLavorazione.toLongLong(), a.sedeNome},
            Contesto)) {
        static_cast<esiti::Esito &>(e) = esiti::Esito::Errore(
            "#",
            "Errore nella funzione speciale di caricamento del file degli utenti con consumi anomali per " +
                nomeEnte(numeroLavorazione),
            MySql::UltimoErrore);
        return e;
    }
    e.inseriti = int(MySql::RigheModificate);
    return e;
}

QString TestoCarico(int inseriti)
{
    if (inseriti < 1)
        return QStringLiteral("Non sono state trovate nuove utenze con consumo anomalo");
    return "Sono state inserite " + QString::number(inseriti) +
           " nuove utenze oggetto di avviso, si può procedere al lancio";
}

// An empty or blank base gives an empty address, which callers test as "not configured". The slash
// is added only when missing, so "base" and "base/" lead to the same page.
QString IndirizzoPagina(const QString &base, const QString &pagina)
{
    QString b = base.trimmed();
    if (b.isEmpty())
        return {};
    if (!b.endsWith('/'))
        b += '/';
    return b + pagina;
}

QString IndirizzoLancio(const QString &base, const QString &sedeId)
{
    // The page text ends with "sede=", so the branch id has to be appended last. It is trimmed and
    // encoded: "A 1" becomes "A%201".
    const QString b = IndirizzoPagina(base, "preavvisi/invio_avvisi_consumi_anomali.php?stato=1&sede=");
    return b.isEmpty() ? b : b + QString::fromLatin1(QUrl::toPercentEncoding(sedeId.trimmed()));
}

// The reader fills corpo and errore by reference and returns whether the server answered. On a
// failed call riuscito stays false and risposta empty, so the caller must look at chiamata first.
EsitoLancio LanciaAvvisi(const QString &indirizzo, const LettorePagina &pagina)
{
    EsitoLancio e;
    QString corpo;
    e.chiamata = pagina(indirizzo, corpo, e.errore);
    if (!e.chiamata)
        return e;
    e.risposta = campo::RispostaInRiga(corpo);
    // The server reports its own failures inside the page text, so an answered call still has to
    // be searched for the word, in upper or lower case.
    e.riuscito = !e.risposta.contains("Errore", Qt::CaseInsensitive);
    return e;
}

LettorePagina PaginaWeb()
{
    return [](const QString &indirizzo, QString &corpo, QString &errore) {
        const platform::HttpResult r = MySql::LeggiPaginaWeb(indirizzo, TempoMassimoLancioMs);
        // The body of an error page is dropped, so it cannot be taken for an answer.
        corpo = r.ok ? r.innerBodyText() : QString();
        errore = r.error;
        return r.ok;
    };
}

bool CaricaConsumiAnomali()
{
    const QString numero = main_prg::LavorazioneCorrente;
    Fuzioni::CursoreAttesa(false);
    const EsitoCarico c = CaricaAvvisi(numero, AmbienteCorrente());
    Fuzioni::CursoreAttesa(true);
    // A failed load stops here with false, before any launch is offered.
    if (!esiti::Mostra(c))
        return false;
    main_prg::MostraMessaggio("!", "Zux 4", TestoCarico(c.inseriti));
    // From here on the result is true whatever happens, because the notices are already stored.
    // The question is asked even when the load added no new ones.
    if (!main_prg::MostraMessaggio("?", "Lancio avvisi di consumo anomalo ALTO",
                                   "Si vuole caricare su Vunso l'avviso via mail ?"))
        return true;
    const QString indirizzo = IndirizzoLancio(
        main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "server_preavvisi_base", {}),
        main_prg::Sede_id);
    if (indirizzo.isEmpty()) {
        main_prg::MostraMessaggio("!", TitoloLancio,
                                  "Il server degli avvisi non è configurato (PARAMETRI, server_preavvisi_base): nessun "
                                  "avviso è stato lanciato");
        return true;
    }
    // The outcome of the launch reaches the user and the logs only; it does not change the
    // command's result.
    LanciaEComunica(indirizzo, numero);
    return true;
}

void LanciaEComunica(const QString &indirizzo, const QString &numero, const LettorePagina &pagina)
{
    // The call is made before anything is logged, so the log line with the address appears only
    // once the page has answered or failed.
    const EsitoLancio l = LanciaAvvisi(indirizzo, pagina);
    main_prg::ScriviLog(TitoloLancio + ": " + indirizzo);
    // Without an answer there is nothing to put in the user's log, so only the general log and a
    // message tell of the failure.
    if (!l.chiamata) {
        main_prg::ScriviLog(TitoloLancio + " - Errore: " + l.errore);
        main_prg::MostraMessaggio("#", TitoloLancio,
                                  "Il server degli avvisi non ha risposto (" + l.errore +
                                      "): gli avvisi restano da avvisare");
        return;
    }
    if (main_prg::IdUtilizzatore > 0) {
        main_prg::ScriviLogUtilizzatore("Lancio Avvisi Consumi Anomali", "Url evocato: " + indirizzo, numero);
        main_prg::ScriviLogUtilizzatore("Esito lancio Avvisi Consumi Anomali", "Risposta alla richiesta: " + l.risposta,
                                        numero);
    }
    // The user sees the server's own text only on success; otherwise it goes to the log and the
    // message stays generic.
    if (l.riuscito) {
        main_prg::MostraMessaggio("", TitoloLancio + ": ", l.risposta);
        return;
    }
    main_prg::ScriviLog(TitoloLancio + " - Errore: " + l.risposta);
    main_prg::MostraMessaggio("#", TitoloLancio, "Errore imprevisto");
}

} // namespace consumi_anomali
