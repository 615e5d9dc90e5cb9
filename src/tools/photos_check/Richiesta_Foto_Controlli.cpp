#include "tools/photos_check/Richiesta_Foto_Controlli.h"

#include "platform/Failures.h"
#include "platform/Http.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "startup/Installazione_Ammessa.h"
#include "startup/PaginaWeb.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"
#include "tools/Funzioni_Speciali_Comandi.h"

#include <QDate>
#include <QRegularExpression>

namespace foto_controlli {

namespace {

// The naming rules of the photos in the zip, as the back end's job reads them.
const char RegoleZip[] =
    R"("config": "<Config>)"
    R"(<Zip Name=\"temp.zip\"><Fields Format=\"%_%_%_#.jpg\">)"
    R"(<Field DbName=\"pdr\" Type=\"String\"><Rules><Rule Type=\"Substring\" Start=\"0\" Length=\"8\" />)"
    R"(<Rule Type=\"Pad\" Character=\"0\" Direction=\"Left\" Length=\"8\" /><Rule Type=\"Uppercase\" />)"
    R"(<Rule Type=\"Lowercase\" /><Rule Type=\"Replace\"><Replacements><Replacement OldCharacter=\"/\" )"
    R"(NewCharacter=\"*\" /></Replacements></Rule></Rules></Field>)"
    R"(<Field DbName=\"data_lettura\" Type=\"Date\"><Rules><Rule Type=\"Format\" Format=\"Y-m-d\" /></Rules>)"
    R"(</Field>)"
    R"(<Field DbName=\"ora_lettura\" Type=\"Time\"><Rules><Rule Type=\"Format\" Format=\"H:i:s\" /></Rules>)"
    R"(</Field>)"
    R"(</Fields></Zip></Config>",)";

bool numero(const QString &testo)
{
    static const QRegularExpression cifre(QStringLiteral("^[0-9]{1,9}$"));
    return cifre.match(testo).hasMatch();
}

bool dataValida(const QString &data)
{
    return data.size() == 10 && QDate::fromString(data, "dd/MM/yyyy").isValid();
}

esiti::Esito avviso(const QString &testo)
{
    return esiti::Esito::Errore("!", "Funzioni speciali", testo);
}

} // namespace

QString NomeZip(const QString &terminale, const QString &data)
{
    return "foto_letture_terminale_" + terminale + "_del_" + QString(data).replace('/', '-') + ".zip";
}

QString DataRichiesta(const QString &data)
{
    return data.right(4) + "-" + data.mid(3, 2) + "-" + data.left(2);
}

QString NumeroTerminale(const QString &voce)
{
    const int separatore = voce.indexOf(" - ");
    if (separatore < 0)
        return {};
    const QString n = voce.left(separatore).trimmed();
    return numero(n) ? n : QString();
}

QByteArray CorpoRichiesta(const QString &nomeZip, const QString &dataRichiesta, const QString &terminale,
                          const QString &lavorazione)
{
    // Each value in its own place: a number of one never turns into another's.
    const QString query = R"("query": {"filters": {"args": [{"field": "progressivo","value": )" + lavorazione +
                          R"(,"type": "="},{"field": "terminale","value": )" + terminale +
                          R"(,"type": "="},{"field":"stato","value":"LET","type": "="},{"field": "data_lettura",)" +
                          R"("value": ")" + dataRichiesta + R"(","type": "="}], "type": "and"}}})";
    return (R"({"file_name":")" + nomeZip + R"(",)" + QString::fromLatin1(RegoleZip) + query).toUtf8();
}

bool RispostaAccettata(const QString &risposta)
{
    return risposta.trimmed().toUpper() == QLatin1String("OK");
}

QString TestoInviata(const QString &nomeZip)
{
    return "La richiesta alla creazione del file: " + nomeZip +
           " è stata inviata al server, controllate tra qualche secondo, tramite collegamento con Cyber Duck la "
           "presenza del file nel percorso: zux-foto-vux/foto/vux_sorvana/foto_rinominate";
}

esiti::Esito RichiediZip(const QString &voceTerminale, const QString &data, const QString &lavorazione,
                         const QString &ftpHost)
{
    const QString terminale = NumeroTerminale(voceTerminale);
    if (terminale.isEmpty())
        return avviso("ATTENZIONE! selezionare un terminale, se la lista è vuota vuol dire che non ci sono carichi");
    if (!dataValida(data))
        return avviso("ATTENZIONE! selezionare una data valida, per effettuare la generazione delle foto");
    if (!numero(lavorazione.trimmed()))
        return avviso("ATTENZIONE! Aprire prima una lavorazione.");
    const QString zip = NomeZip(terminale, data);
    platform::HttpClient http(platform::Timeouts{15000, 60000, 30});
    // A request without an answer is told as the step's own error.
    const platform::failures::Expected atteso;
    const platform::HttpResult r = http.post(
        ftpHost.trimmed() + "api/legacy/letture/photos/export/v2",
        CorpoRichiesta(zip, DataRichiesta(data), terminale, lavorazione.trimmed()), "application/json",
        {"Content-Type: application/json", "Accept: application/json", "Authorization: " + main_prg::TokenApi});
    if (!r.ok) {
        main_prg::ScriviLog("### Richiesta zip foto per i controlli non riuscita [ " + r.error + " ]");
        return esiti::Esito::Errore("", "Zux 4", "problemi nella generazione dello zip! (" + r.error + ")");
    }
    if (!RispostaAccettata(r.text()))
        return esiti::Esito::Errore("", "Zux 4", "problemi nella generazione dello zip!");
    return {};
}

QString ServerScarico()
{
    QString server = main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "server_download_letture",
                                                 "http://www.zux4.it/")
                         .trimmed();
    if (!server.endsWith('/'))
        server += '/';
    return server;
}

esiti::Esito ScaricaLetture(const QString &server)
{
    const platform::HttpResult r = MySql::LeggiPaginaWeb(server + "ZUX_4/download_json_letture.php", TempoMassimoMs);
    if (!r.ok)
        return esiti::Esito::Errore("#", "Funzioni speciali",
                                    "Pagina di scarico delle letture non raggiunta [ " + r.error + " ]");
    // A page reached can still have failed on the server: it then says so in its text, as every
    // page of the back end does.
    const QString testo = r.text().trimmed();
    if (testo.toUpper().contains("ERROR"))
        return esiti::Esito::Errore("#", "Funzioni speciali",
                                    "Lo scarico delle letture non è riuscito sul server [ " + testo.left(300) + " ]");
    return {};
}

void Command1_Click()
{
    const auto &console = funzioni_speciali::ConsoleAperta;
    const funzioni_speciali::SceltaFotoControlli scelta =
        console.fotoControlli ? console.fotoControlli() : funzioni_speciali::SceltaFotoControlli{};
    const esiti::Esito e =
        RichiediZip(scelta.terminale, scelta.data, main_prg::LavorazioneCorrente, main_prg::ftp_host);
    if (esiti::Mostra(e))
        main_prg::MostraMessaggio("", "Zux 4", TestoInviata(NomeZip(NumeroTerminale(scelta.terminale), scelta.data)));
}

void cambiaconfig()
{
    // The download page is the back end's: an installation without one is not to call anyone.
    if (!main_prg::HaBackEndWeb(main_prg::Azienda)) {
        funzioni_speciali::MostraNonUtilizzabile(main_prg::SenzaBackEndWeb(main_prg::Azienda));
        return;
    }
    if (esiti::Mostra(ScaricaLetture(ServerScarico())))
        main_prg::MostraMessaggio("", "Processo Concluso", "Foto scaricate");
}

void Registra()
{
    funzioni_speciali::RegistraProcedura("Command1_Click", [](const QVariantList &) {
        Command1_Click();
        return true;
    });
    funzioni_speciali::RegistraProcedura("cambiaconfig", [](const QVariantList &) {
        cambiaconfig();
        return true;
    });
}

} // namespace foto_controlli
