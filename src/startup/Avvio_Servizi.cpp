#include "startup/Avvio.h"

#include "shared/Fuzioni.h"
#include "startup/Caricamenti.h"
#include "startup/DSN.h"
#include "startup/MySql.h"
#include "startup/Versione_e_Aggiornamenti.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Schemi.h"

namespace avvio {

Servizi ServiziProgramma(Fuzioni::Avanzamento *barra)
{
    Servizi s;
    s.InizializzaDsn = [] { return MySql::InizializzaDsn(); };
    s.ConnettiPrincipale = [] { return MySql::ApriConnessione(0); };
    s.CaricaEnti = [barra] { return Fuzioni::CaricaEnti(barra); };
    s.CaricaStrutturaLetture = [] { return caricamenti::CaricaStrutturaLetture(); };
    s.CaricaSedi = [] { return Fuzioni::CaricaSedi(); };
    s.CaricaLetturisti = [] { return caricamenti::CaricaLetturisti(); };
    s.CaricaUtilizzatori = [] { return caricamenti::CaricaUtilizzatori(); };
    s.CaricaComputer = [] { return Fuzioni::CaricaComputer(); };
    s.CreaDsnSede = [] { return DSN::CreaDsn(1); };
    s.CaricaLocalita = [barra] { return Fuzioni::CaricaLocalita(barra) || Fuzioni::LocalitaLette(); };
    s.CaricaCataloghi = [] { return caricamenti::CaricaCataloghi(); };
    s.ConnettiSede = [] { return MySql::ApriConnessione(1); };
    s.CaricaCodifiche = [] { return MySql::CaricaCodificaForniture(0) && MySql::CaricaCodificaAccessibilita(0); };
    s.CaricaMenuSchemi = [] { return main_prg::CaricaMenuSchemi(); };
    s.CaricaTabellaSystem = [] { return Fuzioni::CaricaTabellaSystem(); };
    // A step that asks for a restart does not end the program: the ladder goes on to its end and the
    // phases then run again once, so that everything is loaded from the upgraded schema.
    s.AggiornamentoRichiedeRiavvio = [] {
        using Versione_e_Aggiornamenti::EsitoAggiornamento;
        bool riavvio = false;
        for (int i = 0; i < 200; ++i) {
            if (Versione_e_Aggiornamenti::VerificaAggiornamenti() != EsitoAggiornamento::Riavvio)
                break;
            riavvio = true;
        }
        return riavvio;
    };
    s.CaricaAppalti = [barra] { return Fuzioni::CaricaAppalti(barra); };
    s.CaricaLocazioni = [barra] { return Fuzioni::CaricaLocazioni(barra) || Fuzioni::LocazioniLette(); };
    s.VerificaPasswordAdmin = [] { return Fuzioni::VerificaPasswordSezione("admin"); };
    s.TokenApiVuoto = [] { return main_prg::TokenApi.isEmpty(); };
    s.SchemaScelto = [] {
        const QString id = main_prg::SchemaId.trimmed();
        return !id.isEmpty() && id != "0";
    };
    s.CaricaSchemaGriglia = [] { return main_prg::CaricaSchemaGriglia(); };
    s.AggiornaTitoloMain = [] {};
    s.SpegniEvidenziazioniStorico = [] {
        if (SpegniEvidenziazioniEditor)
            SpegniEvidenziazioniEditor();
    };
    s.CartelleAppalto = [](int a) {
        const Fuzioni::RecordAppalto *r = Fuzioni::AppaltoDaId(QString::number(a));
        if (!r)
            return std::pair<QString, QString>();
        return std::pair<QString, QString>(r->ente_nome, r->fornitura_descrizione);
    };
    s.DescrizioneComputer = [](int id) { return Fuzioni::TabellaComputer[size_t(id)].computer_descrizione; };
    return s;
}

} // namespace avvio
