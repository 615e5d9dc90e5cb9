/*
 * Calls pages of the web back end and turns their answers into a result the import can act on.
 * ChiamaPagina does the GET, LeggiPagina reduces it to text or an error, and the rest build
 * addresses on top of it. The registers pages share rilevazioni, which logs and shows a failure
 * itself, so its callers need not.
 */
#include "import/after/Pagine_Server.h"

#include "import/run/Importazione_Impostazioni.h"
#include "platform/Http.h"
#include "startup/PaginaWeb.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QCoreApplication>

namespace importazione {

namespace {

platform::Outcome rilevazioni(const QString &pagina, const QString &procedura, const QString &progressivo)
{
    QString risposta, errore;
    // The waiting window stays up during the call and is closed before an error message can open.
    AttivitaSulWeb finestra("Importazione rilevazioni...attendere prego", false);
    const bool letta = LeggiPagina(
        main_prg::ftp_dir + pagina + "?progressivo=" + platform::encodeQueryValue(progressivo), risposta, &errore);
    finestra.Chiudi();
    // A page that was reached but did not answer OK fails too; its own text then serves as the
    // error.
    if (letta && MySql::RispostaOk(risposta))
        return true;
    const QString testo = letta ? risposta : errore;
    main_prg::ScriviLog("ERRORE " + procedura + " [ " + testo + " ]");
    main_prg::MostraMessaggio("#", "Errore",
                              "ERRORE IMPORTAZIONE LAVORAZIONE E' incorso un errore imprevisto nella tabella "
                              "letture_rilevazioni [ " +
                                  testo + " ]");
    return false;
}

} // namespace

platform::HttpResult ChiamaPagina(const QString &indirizzo, const platform::Timeouts &limiti)
{
    platform::HttpClient http(limiti);
    // Events are processed during the transfer, so other handlers may run before this call
    // returns. Returning true lets the transfer go on.
    http.setProgress([](qint64, qint64) {
        QCoreApplication::processEvents();
        return true;
    });
    return http.get(indirizzo);
}

bool LeggiPagina(const QString &indirizzo, QString &risposta, QString *errore)
{
    const platform::HttpResult r = ChiamaPagina(indirizzo, TempiPagina());
    // Filled on failure as well, so callers must look at the result and not at the text.
    risposta = r.innerBodyText();
    // The fallback text keeps the error from being empty.
    if (!r.ok && errore)
        *errore = r.error.isEmpty() ? QString("pagina non raggiunta") : r.error;
    return r.ok;
}

platform::Outcome scrivi_su_letture_rilevazioni(const QString &progressivo)
{
    return rilevazioni("insert_su_letture_rilevazioni.php", "scrivi_su_letture_rilevazioni", progressivo);
}

platform::Outcome scrivi_su_letture_rilevazioni_prod(const QString &progressivo)
{
    return rilevazioni("insert_su_letture_rilevazioni_prod.php", "scrivi_su_letture_rilevazioni_prod", progressivo);
}

QString importa_da_webservices(qint32 progressivo, const QString &lavorazioneId, const QString &parametro)
{
    if (main_prg::Azienda.toUpper() != "LINEA_BULMO")
        return {};
    const QString indirizzo = main_prg::ftp_host +
                              "/ZUX_4/download_letture.php?new_progressivo=" + QString::number(progressivo) +
                              "&new_lavorazione_id=" + platform::encodeQueryValue(lavorazioneId) +
                              "&new_carico=" + platform::encodeQueryValue(parametro);
    main_prg::ScriviLog("IMPORTA DA WEB SERVICE - url: " + indirizzo);
    QString risposta, errore;
    // An error comes back the same way as an answer: only "OK" means done.
    if (!LeggiPagina(indirizzo, risposta, &errore))
        return errore;
    return risposta;
}

} // namespace importazione
