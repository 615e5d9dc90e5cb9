/*
 * Runs small console commands that open a window by name, some after checking the installation
 * name in Azienda and the user's rights, and lets the operator set or clear the interval of the
 * automatic reading files. A typed interval goes through ControllaIntervallo, is joined to the
 * current moment by ValoreIntervallo and is stored by salvaIntervallo, which then updates the
 * shared setting and switches the production on or off. RegistraAperture makes the commands
 * callable by name.
 */
#include "tools/Aperture_Impostazioni.h"

#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/Ganci_Strumenti.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/windows/Fuzioni_Input.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Messaggi.h"
#include "tools/Funzioni_Speciali_Comandi.h"
#include "tools/Funzioni_Speciali_Servizi.h"

#include <QStringList>

namespace funzioni_speciali {

namespace {

void protetta(const QString &testo)
{
    main_prg::MostraMessaggio("!", "Operazione Protetta", testo);
}

// The administrator right of the logged-in user; nobody logged in holds none.
bool amministratore()
{
    return main_prg::IdUtilizzatore > 0 && main_prg::PermessiUtilizzatore.amministratore;
}

// Stored first: an interval that could not be stored (the failure shown) changes nothing now either.
bool salvaIntervallo(const QString &valore)
{
    if (!main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "TIMER_PRODUZIONE_FILE_LETTURE", valore))
        return false;
    main_prg::TIMER_PRODUZIONE_FILE_LETTURE = valore;
    // The value is stored for whatever installation, but production is switched on for BRUV alone;
    // an empty value switches it off there too. Without a hook just the setting changes.
    if (main_prg::AttivaProduzioneFileLetture)
        main_prg::AttivaProduzioneFileLetture(!valore.isEmpty() && main_prg::Azienda == "BRUV");
    return true;
}

bool fermaSpedizioni()
{
    if (!main_prg::MostraMessaggio(
            "?", "BLOCCO SPEDIZIONI AUTOMATICHE",
            "Attenzione! Hai scelto di arrestare la produzione automatica letture. Intendi procedere?"))
        return false;
    return salvaIntervallo({});
}

QString motivo(EsitoIntervallo esito)
{
    // Vuoto and Valido do not get here, as the caller returns on both first; the default thus
    // words FormatoErrato.
    switch (esito) {
    case EsitoIntervallo::OltreLeVentiquattro:
        return " non può superare le 24 ore. Vuoi riprovare?";
    case EsitoIntervallo::Zero:
        return " deve essere di almeno un'ora. Vuoi riprovare?";
    default:
        return " non è nel formato HH (es: 24). Vuoi riprovare?";
    }
}

} // namespace

void RicercaSuLavorazioni()
{
    ApriFinestra("frm_ricerca_lavorazioni");
}

void Autorisponditore()
{
    if (main_prg::Azienda != "BASE") {
        MostraProtetta(true);
        return;
    }
    ApriFinestra("frmCercaInTuttoArchivio");
}

void INSERIMENTO_CARTOLINE_SCANSIONATE()
{
    static const QStringList ammesse = {"ZAQ_METERS", "DORVASCO", "GPS"};
    // Compared in upper case, unlike the exact tests of the other commands: "Gps" passes here and
    // fails in CambioDataFoto.
    if (!ammesse.contains(main_prg::Azienda.toUpper())) {
        protetta("Questa funzionalità non è configurata per la tua azienda");
        return;
    }
    ApriFinestra("frmSettaggiScansioni");
}

void CambioDataFoto()
{
    static const QStringList ammesse = {"VESK", "MULVO", "BASE", "SOLVIRO_PA", "QAJ", "GPS"};
    if (!ammesse.contains(main_prg::Azienda)) {
        MostraProtetta(true);
        return;
    }
    // For BASE and GPS being in the list is not enough: the user must also be an administrator.
    if ((main_prg::Azienda == "BASE" || main_prg::Azienda == "GPS") && !amministratore()) {
        protetta("Funzionalità riservata all'amministratore del ZUX4");
        return;
    }
    ApriFinestra("frm_CambioDataFoto");
}

void kq()
{
    if (main_prg::Azienda != "MULVO" && main_prg::Azienda != "ZAQ_METERS") {
        MostraProtetta(true);
        return;
    }
    ApriFinestra("frm_KQ");
}

EsitoIntervallo ControllaIntervallo(const QString &risposta)
{
    if (risposta.isEmpty())
        return EsitoIntervallo::Vuoto;
    // Digits only: a sign or a blank is no hour count.
    if (risposta.size() > 2 || !std::all_of(risposta.begin(), risposta.end(), [](QChar c) { return c.isDigit(); }))
        return EsitoIntervallo::FormatoErrato;
    // At most two digits remain, so ore is 0 to 99: "25" gives OltreLeVentiquattro, while "100"
    // has already failed as FormatoErrato for its length.
    const int ore = risposta.toInt();
    if (ore > 24)
        return EsitoIntervallo::OltreLeVentiquattro;
    // A zero interval is always past due: the files would be made at every tick.
    return ore < 1 ? EsitoIntervallo::Zero : EsitoIntervallo::Valido;
}

QString ValoreIntervallo(const QString &ore, const QDateTime &adesso)
{
    // The hours must fill two digits because the prompt takes its default from the last two
    // characters: "6" is stored as "...|06" and offered again as "06".
    return adesso.toString("dd/MM/yyyy HH:mm:ss") + "|" + Fuzioni::RiempiCampo(ore, "N", 2);
}

bool Impostazione_Orario_Spedizione_Automatica()
{
    const QString salvato = main_prg::TIMER_PRODUZIONE_FILE_LETTURE;
    // The trailing blank tells a cancel (the default back untrimmed) from a confirmed default.
    const QString predefinito = (salvato.isEmpty() ? QString() : salvato.right(2)) + " ";
    for (;;) {
        const QString risposta = Fuzioni::ChiediInput(
            "S", "Timer spedizione automatica letture",
            "Prego specificare un orario nel formato HH che indica ogni quante ore spedire automaticamente le "
            "letture. Lascia vuoto per annullare le spedizioni automatiche",
            predefinito);
        // With "06" stored the default is "06 ": getting that back is a cancel, a confirmed "06"
        // is stored again with the current moment, and an emptied field leads to the stop
        // question.
        if (risposta == predefinito)
            return false;
        const EsitoIntervallo esito = ControllaIntervallo(risposta);
        if (esito == EsitoIntervallo::Vuoto)
            return fermaSpedizioni();
        if (esito == EsitoIntervallo::Valido) {
            return salvaIntervallo(ValoreIntervallo(risposta, QDateTime::currentDateTime()));
        }
        if (!main_prg::MostraMessaggio("?", "Dato non valido", "L'orario inserito " + risposta + motivo(esito)))
            return false;
    }
}

void RegistraAperture()
{
    // The registered form returns a bool, which these commands do not have: the wrapper gives true
    // even when the command refused to open its window.
    const auto senzaEsito = [](void (*f)()) {
        return [f](const QVariantList &) {
            f();
            return true;
        };
    };
    RegistraProcedura("RicercaSuLavorazioni", senzaEsito(&RicercaSuLavorazioni));
    RegistraProcedura("Autorisponditore", senzaEsito(&Autorisponditore));
    RegistraProcedura("INSERIMENTO_CARTOLINE_SCANSIONATE", senzaEsito(&INSERIMENTO_CARTOLINE_SCANSIONATE));
    RegistraProcedura("CambioDataFoto", senzaEsito(&CambioDataFoto));
    RegistraProcedura("kq", senzaEsito(&kq));
    RegistraProcedura("Impostazione_Orario_Spedizione_Automatica",
                      [](const QVariantList &) { return Impostazione_Orario_Spedizione_Automatica(); });
}

} // namespace funzioni_speciali
