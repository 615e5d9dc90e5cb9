/*
 * Makes the fieldwork windows and procedures available by name to the rest of the program. campo()
 * registers a factory for each window, an opening check for one of them, and then the procedures
 * that create or export work. Nothing is opened or run here: each lambda reads the open work order
 * and the selection only when it is called, so it sees the state of that moment. campo() therefore
 * has to run before anything asks for these names.
 */
#include "fieldwork/Registro.h"

#include "fieldwork/Giro_Letturista.h"
#include "fieldwork/derived/Duplica_Lavorazione.h"
#include "fieldwork/derived/Lavorazione_Aperta.h"
#include "fieldwork/derived/Lavorazione_Cartoline.h"
#include "fieldwork/derived/Lavorazione_Da_Lista.h"
#include "fieldwork/derived/Nuovo_Ciclo.h"
#include "fieldwork/derived/Verifiche_Tesk.h"
#include "fieldwork/frm_AnalisiCensimentiSvolti.h"
#include "fieldwork/frm_Autoletture_CUVELSTO2000.h"
#include "fieldwork/frm_Censimenti.h"
#include "fieldwork/frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL.h"
#include "fieldwork/frm_KQ.h"
#include "fieldwork/frm_Legge117.h"
#include "fieldwork/frm_ReportEsitoPreavvisiAvvisi.h"
#include "fieldwork/frm_Ripassi.h"
#include "fieldwork/frm_VisualizzaCensimenti.h"
#include "fieldwork/frm_appuntamenti.h"
#include "fieldwork/frm_controlli_energia_QV.h"
#include "fieldwork/gui/Autoletture_Web_Griglia.h"
#include "fieldwork/notices/Consumi_Anomali.h"
#include "fieldwork/revisits/Ripassi_218.h"
#include "fieldwork/selfreadings/Autoletture_Invii.h"
#include "platform/UiPort.h"
#include "platform/WindowCheck.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/gui/Fuzioni_ListeMain.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"

namespace registro {

namespace {

// Number of work orders selected in the main grid. The source of the main lists is a function that
// may not be set, so it is tested before the call; without it the count is 0.
int lavorazioniSelezionate()
{
    if (!Fuzioni::SorgenteListeMain)
        return 0;
    return int(Fuzioni::LavorazioniSelezionate(Fuzioni::SorgenteListeMain().Griglia_Lav).size());
}

void registraLavorazioniDerivate()
{
    using funzioni_speciali::RegistraProcedura;
    // The arguments go by position: 0 is the first-pass flag, 1 the description, which is put in
    // capitals. value() returns an empty QVariant for a missing argument, so a call without
    // arguments means false and an empty description, not an access out of range.
    RegistraProcedura("CREA_RIPASSI_218", [](const QVariantList &a) {
        ripassi::Richiesta r;
        // Assigns just the Aperta part of the request, the data of the open work order. The fields
        // that Richiesta adds are not touched by it and are filled one by one below; a new field
        // needs its own line.
        static_cast<derivate::Aperta &>(r) = derivate::LavorazioneAperta();
        r.primoPassaggio = a.value(0).toBool();
        r.descrizioneEnte = a.value(1).toString().toUpper();
        r.selezionate = lavorazioniSelezionate();
        ripassi::CREA_RIPASSI_218(r);
        return true;
    });
    RegistraProcedura("CreaLavorazionePerVerificheTESK", [](const QVariantList &) {
        verifiche::CreaLavorazionePerVerificheTESK(derivate::LavorazioneAperta());
        return true;
    });
    RegistraProcedura("duplica_lavorazione", [](const QVariantList &) {
        duplica::Richiesta r;
        static_cast<derivate::Aperta &>(r) = derivate::LavorazioneAperta();
        r.selezionate = lavorazioniSelezionate();
        // For this company alone the duplication depends on whether the work order is a master.
        // The answer has three cases: true or false goes into the request, while an empty one ends
        // the procedure before anything is duplicated. That early exit returns true, just as the
        // completed path does.
        if (r.azienda == u"BIRGANO") {
            const std::optional<bool> master =
                Fuzioni::LavorazioneMasterDetta(QString::number(r.id), "la lavorazione non è stata duplicata");
            if (!master)
                return true;
            r.master = *master;
        }
        duplica::duplica_lavorazione(r);
        return true;
    });
    RegistraProcedura("CreaNuovaLavDaPdrinExcel", [](const QVariantList &) {
        lista_contatori::CreaNuovaLavDaPdrinExcel();
        return true;
    });
    RegistraProcedura("CREA_LAVORAZIONE", [](const QVariantList &) {
        cartoline_lavorazione::Richiesta r;
        static_cast<derivate::Aperta &>(r) = derivate::LavorazioneAperta();
        r.selezionate = lavorazioniSelezionate();
        cartoline_lavorazione::CREA_LAVORAZIONE(r);
        return true;
    });
    RegistraProcedura("RIGENERA_LAVORAZIONE", [](const QVariantList &) {
        ciclo::RIGENERA_LAVORAZIONE(derivate::LavorazioneAperta());
        return true;
    });
    RegistraProcedura("autoletture_web", [](const QVariantList &) {
        autoletture_web::autoletture_web();
        return true;
    });
    RegistraProcedura("Esporta_Autoletture", [](const QVariantList &) {
        invii_autoletture::Esporta_Autoletture();
        return true;
    });
    RegistraProcedura("Esporta_Letture_Particolari", [](const QVariantList &) {
        invii_autoletture::Esporta_Letture_Particolari();
        return true;
    });
    // The one procedure here that passes on its own result; the others return true whatever came
    // of the work, so their callers cannot tell a failure from the return value.
    RegistraProcedura("CaricaConsumiAnomali",
                      [](const QVariantList &) { return consumi_anomali::CaricaConsumiAnomali(); });
    // The work orders in the order the operator selected them: the first is the destination.
    RegistraProcedura("CreaGiroLetturistaDaLavorazione", [](const QVariantList &) {
        // Neither a missing source nor a missing grid stops the call: the procedure then receives
        // an empty list.
        platform::FlexGrid *griglia = Fuzioni::SorgenteListeMain ? Fuzioni::SorgenteListeMain().Griglia_Lav : nullptr;
        giro::CreaGiroLetturistaDaLavorazione(griglia ? Fuzioni::ValoriSelezionati(griglia, "lav") : QStringList{});
        return true;
    });
}

} // namespace

// The text is the key by which a window is asked for, so it must stay the same as the one its
// callers use. Each factory builds a new window without a parent on every call, and nothing here
// keeps or deletes it.
void campo()
{
    ui::registerWindow("frm_AnalisiCensimentiSvolti", [] { return new frm_AnalisiCensimentiSvolti; });
    ui::registerWindow("frm_Autoletture_CUVELSTO2000", [] { return new frm_Autoletture_CUVELSTO2000; });
    ui::registerWindow("frm_Censimenti", [] { return new frm_Censimenti; });
    ui::registerWindow("frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL",
                       [] { return new frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL; });
    ui::registerWindow("frm_KQ", [] { return new frm_KQ; });
    ui::registerWindow("frm_Legge117", [] { return new frm_Legge117; });
    ui::registerWindow("frm_ReportEsitoPreavvisiAvvisi", [] { return new frm_ReportEsitoPreavvisiAvvisi; });
    ui::registerWindow("frm_Ripassi", [] { return new frm_Ripassi; });
    // The check is filed under the same name as the window; if one of the two is renamed, the
    // other has to follow.
    ui::registerOpenCheck("frm_Ripassi", &frm_Ripassi::ControllaApertura);
    ui::registerWindow("frm_VisualizzaCensimenti", [] { return new frm_VisualizzaCensimenti; });
    ui::registerWindow("frm_appuntamenti", [] { return new frm_appuntamenti; });
    ui::registerWindow("frm_controlli_energia_QV", [] { return new frm_controlli_energia_QV; });
    registraLavorazioniDerivate();
}

} // namespace registro
