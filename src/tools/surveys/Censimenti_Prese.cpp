/*
 * Runs the console command that exports a survey. Two gates come first, the installation's code
 * and the number of the current work order; then the client of the current contract picks one of
 * three exports or a message that there is none. All the input comes from the `main_prg` globals,
 * so they must be set before the command runs.
 */
#include "tools/surveys/Censimenti_Prese.h"

#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/Installazione_Ammessa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"
#include "tools/surveys/Censimenti_Attivita.h"
#include "tools/surveys/Censimenti_Erogazione.h"
#include "tools/surveys/Censimenti_Yoz.h"

#include <QRegularExpression>
#include <QStringList>

namespace censimenti_prese {

namespace {

const QStringList Installazioni = {"BASE", "LINEA_BULMO", "MULVO", "DULM", "DULM_PROD", "DULM_TEST"};
const QStringList EntiDulm = {"DULM_WUQ", "DULM_NEW", "DULM_SOSTITUZIONI_C", "DULM_2022", "DULM_2022_WUQ"};

} // namespace

bool InstallazioneAmmessa(const QString &azienda)
{
    return main_prg::InstallazioneAmmessa(azienda, Installazioni, main_prg::Dimostrazione::Ammessa);
}

bool LavorazioneValida(const QString &lavorazione)
{
    static const QRegularExpression cifre(QStringLiteral("^[0-9]{1,9}$"));
    const QString n = lavorazione.trimmed();
    // Nine digits at most keep the conversion well inside its range; the second test refuses "0"
    // and "000", which the pattern lets through.
    return cifre.match(n).hasMatch() && n.toLongLong() > 0;
}

Esportazione SceltaEsportazione(const QString &ente)
{
    if (ente == u"TESK_2019")
        return Esportazione::AttivitaTesk;
    if (EntiDulm.contains(ente))
        return Esportazione::PuntiDulm;
    if (ente.toUpper() == u"YOZ")
        return Esportazione::TabelleYoz;
    return Esportazione::Nessuna;
}

void report_censimenti_prese()
{
    if (!InstallazioneAmmessa(main_prg::Azienda)) {
        main_prg::MostraMessaggio("!", "Operazione Protetta",
                                  "Spiacenti, ma non hai i permessi per utilizzare questa funzionalità");
        return;
    }
    if (!LavorazioneValida(main_prg::LavorazioneCorrente)) {
        main_prg::MostraMessaggio("!", "Lavorazione non selezionata",
                                  "Prego selezionare la lavorazione dalla quale estrarre le prese");
        return;
    }
    const Fuzioni::RecordAppalto *appalto = Fuzioni::AppaltoDaId(main_prg::AppaltoCorrente.trimmed());
    // A contract that is not found gives an empty name, which matches no client and so ends in the
    // message of the last case.
    const QString ente = appalto ? appalto->ente_nome : QString();
    switch (SceltaEsportazione(ente)) {
    case Esportazione::AttivitaTesk:
        return ReportAttivitaTesk();
    case Esportazione::PuntiDulm:
        return EsportazionePuntiDulm(pdf_batch::ReteHttp());
    case Esportazione::TabelleYoz:
        return EsportazioneTabelleYoz(pdf_batch::ReteHttp());
    case Esportazione::Nessuna:
        main_prg::MostraMessaggio("!", "Report censimenti prese",
                                  "Per l'ente " + (ente.isEmpty() ? QStringLiteral("della lavorazione") : ente) +
                                      " non è previsto il report censimenti prese");
        return;
    }
}

void Registra()
{
    // The command gives no result of its own, so the procedure answers true even after a refusal,
    // which the user has seen in a box.
    funzioni_speciali::RegistraProcedura("report_censimenti_prese", [](const QVariantList &) {
        report_censimenti_prese();
        return true;
    });
}

} // namespace censimenti_prese
