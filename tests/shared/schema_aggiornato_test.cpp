// The loaders of the shared tables on a database that the upgrade ladder has brought to the
// program's version, with the demo data of a new installation.
#include "shared/database/MySql_Tracciato.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/Versione_e_Aggiornamenti.h"
#include "startup/main_prg_Globali.h"
#include "support/LadderDb.h"

#include <QTemporaryDir>

using namespace Fuzioni;

using SchemaAggiornato = zt::LadderDbTest;

TEST_F(SchemaAggiornato, EveryLoaderReadsTheUpgradedSchema)
{
    apri("shared_aggiornato");
    ASSERT_EQ(zt::aggiornaFinoAllaFine(), int(Versione_e_Aggiornamenti::EsitoAggiornamento::Aggiornato))
        << port.dump().toStdString();
    QTemporaryDir cartelle;
    main_prg::DirIN = cartelle.path() + "/";
    main_prg::Sede_id = "1";

    exec(mainDb(), "update `system` set token_autorizzativo='tok', Credenziali_Accesso_Zux_4=1, "
                   "lavorazioni_archiviate_dalla=40, foto_su_blob=0");
    ASSERT_TRUE(CaricaTabellaSystem());
    EXPECT_EQ(main_prg::TokenApi, "tok");
    EXPECT_EQ(main_prg::ModalitaAccesso, 1);
    EXPECT_EQ(main_prg::LavorazioniArchiviateDalla, 40);
    EXPECT_FALSE(main_prg::FotoSuBlob);
    main_prg::ModalitaAccesso = 0;

    ASSERT_TRUE(CaricaSedi());
    EXPECT_EQ(TabellaSedi[1].sede_db, dbs->site);
    ASSERT_TRUE(CaricaComputer());
    EXPECT_EQ(TabellaComputer[1].computer_descrizione, "Postazione 1");

    exec(mainDb(), "insert into ente (ente_id, ente_nome) values (5, 'ACQUE NORD')");
    ASSERT_TRUE(CaricaEnti());
    exec(mainDb(), "insert into appalto (appalto_id, appalto_ente_id, appalto_fornitura, appalto_tipo, legge_609, "
                   "legge_218, flag_gestione_pdp, recupera_coordinate_gps, gestisci_girocontatore, tipo_di_appalto) "
                   "values (3, 5, 'A', 'M', 1, 1, 1, 1, 1, 'LET')");
    ASSERT_TRUE(CaricaAppalti());
    const RecordAppalto &a = TabellaAppalti[3];
    EXPECT_EQ(a.fornitura_descrizione, "ACQUA");
    EXPECT_EQ(a.struttura_file_in, 1);
    EXPECT_TRUE(a.legge_609 && a.legge_218 && a.flag_gestione_pdp && a.gestisci_girocontatore);
    EXPECT_EQ(a.recupera_coordinate_gps, 255);
    EXPECT_EQ(a.tipo_di_appalto, "LET");

    exec(siteDb(), "insert into locazioni (codice, Descrizione, posizione, ente_id) values ('C1', 'Cantina', '*', 5)");
    ASSERT_TRUE(CaricaLocazioni());
    EXPECT_EQ(GetIdLocazione("Cantina", 3, "N"), TabellaLocazioni[1].id);

    exec(mainDb(), "insert into segnalazioni (ente_id, sede_id, ordine, codice, Descrizione, flag_cartolina, "
                   "priorita_out, flag_consumo, cifre_in_note) values (5, 1, 1, 'CA', 'Cartolina', 1, 3, 'B', '?')");
    PARAMETRIZZAZIONI_ENTI::SvuotaSegnalazioni();
    ASSERT_TRUE(PARAMETRIZZAZIONI_ENTI::CaricaSegnalazioni(5, "1"));
    EXPECT_EQ(GetPrioritaSegnalazione("CA"), "3");
    EXPECT_EQ(GetSegnalazioneDaFlagConsumo("B"), "CA");
    EXPECT_EQ(TabellaSegnalazioni[1].cifre_in_note, "?");

    exec(mainDb(),
         "insert into tracciato (tracciato_appalto_id, tracciato_ordine, tracciato_campo) values (3, 1, 'pdr')");
    ASSERT_TRUE(MySql::CaricaTracciato(3));
    EXPECT_EQ(MySql::TracciatoCorrente[1].tracciato_campo, "pdr");
    EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();
}
