// The code list and client list pickers: their lists from the tables and their answers.
#include "shared/windows/main_prg_Scelte.h"
#include "startup/main_prg_Globali.h"
#include "support/LogCatturato.h"
#include "support/PickerDb.h"
#include "support/StampaQt.h"

class ScegliDaLista : public zt::PickerDbTest {
protected:
    void SetUp() override
    {
        PickerDbTest::SetUp();
        ente(1, "XZCLIENTE");
        appalto(2, 1);
        exec(mainDb(), "INSERT INTO segnalazioni (ente_id, codice, Descrizione, Flag_NON_Lettura) VALUES "
                       "(1, '10', 'Assente', 1), (1, '20', 'Chiuso', 1), (1, '30', 'Letto', 0), (1, '40', 'Cane', 1), "
                       "(2, '50', 'Altro cliente', 1)");
    }
};

TEST_F(ScegliDaLista, NotReadCodesOfTheClientAnsweredQuotedLastTickedFirst)
{
    main_prg::Azienda = "XZ_PROD";
    const main_prg::ListaScelta l = main_prg::ComponiLista("segnalazioni_non_letture", 2);
    EXPECT_EQ(l.titolo, "Selezione segnalazioni per contrassegnare utenze in una lavorazione");
    EXPECT_EQ(l.testo, "Segnalazioni:");
    EXPECT_EQ(l.voci, (QStringList{"10  |  Assente", "20  |  Chiuso", "40  |  Cane"}));

    port.answerChoices({0, 1, 2}).cancel().closeBox();
    EXPECT_EQ(main_prg::ScegliDaLista("SEGNALAZIONI_NON_LETTURE", "'99'", 2), "'40','20','10'");
    EXPECT_EQ(port.requests.last().kind, ui::Kind::MultiChoice);
    EXPECT_EQ(main_prg::ScegliDaLista("SEGNALAZIONI_NON_LETTURE", "'99'", 2), "");
    EXPECT_EQ(main_prg::ScegliDaLista("SEGNALAZIONI_NON_LETTURE", "'99'", 2), "'99'");
}

TEST_F(ScegliDaLista, InstallationAndClientCases)
{
    main_prg::Azienda = "BASE";
    EXPECT_EQ(main_prg::ComponiLista("SEGNALAZIONI_NON_LETTURE", 2).titolo, "...");
    exec(mainDb(), "UPDATE ente SET ente_nome = 'acque_gambruzi_2020' WHERE ente_id = 1");
    main_prg::ListaScelta l = main_prg::ComponiLista("SEGNALAZIONI_NON_LETTURE", 2);
    EXPECT_EQ(l.titolo, "Selezione segnalazioni per il terzo passaggio (delibera 218)");
    EXPECT_EQ(l.voci, (QStringList{"10  |  Assente"}));
    main_prg::Azienda = "CUVELSTO2000";
    l = main_prg::ComponiLista("Segnalazioni", 0);
    EXPECT_EQ(l.voci.size(), 4);
    EXPECT_EQ(main_prg::ComponiLista("ALTRO", 2).voci.size(), 0);
}

TEST_F(ScegliDaLista, ClientListWithTheGivenClientsChosen)
{
    ente(3, "TRE-SPA");
    ente(7, "SETTE");
    ente(9, "NOVE");
    main_prg::ListaScelta l = main_prg::ComponiListbox("Enti", "3,7,44");
    EXPECT_EQ(l.titolo, "Elenco degli enti");
    EXPECT_EQ(l.voci, (QStringList{"NOVE - 9", "SETTE - 7", "TRE-SPA - 3", "XZCLIENTE - 1"}));
    EXPECT_EQ(l.selezionate, (QList<int>{1, 2}));
    EXPECT_TRUE(main_prg::ComponiListbox("ENTI", "3, 7").selezionate == QList<int>{2});

    port.answerChoices({1, 2}).answerReset().cancel();
    EXPECT_EQ(main_prg::ScegliDaListbox("ENTI", "3,7"), "3,7");
    EXPECT_EQ(port.requests.last().selected, (QList<int>{1, 2}));
    EXPECT_EQ(port.requests.last().form, "frmListbox");
    EXPECT_EQ(main_prg::ScegliDaListbox("ENTI", "3,7"), "");
    EXPECT_EQ(main_prg::ScegliDaListbox("ENTI", "3,7"), "%--annulla--%");

    main_prg::EntiUtilizzatore = "9,1";
    EXPECT_EQ(main_prg::ComponiListbox("ENTI", "").voci, (QStringList{"NOVE - 9", "XZCLIENTE - 1"}));
    main_prg::EntiUtilizzatore = "0 or 1=1";
    EXPECT_TRUE(main_prg::ComponiListbox("ENTI", "").voci.isEmpty());
}
