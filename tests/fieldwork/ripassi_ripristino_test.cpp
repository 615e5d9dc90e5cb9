// Undoing revisits on the test databases: readings still in revisit replaced by their latest
// archived copy, read, selected and shipped revisits kept, other work orders untouched, and a
// failed step that leaves every reading as it was.

#include "fieldwork/RipassiDiProva.h"
#include "fieldwork/frm_Ripassi.h"
#include "fieldwork/revisits/Ripassi_Assegnazione.h"
#include "fieldwork/revisits/Ripassi_Ripristino.h"
#include "platform/gui/FlexGrid.h"
#include "startup/main_prg_Globali.h"
#include "support/ProgramDb.h"
#include "support/StampaQt.h"

namespace {

class DisassegnaRipassi : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        zt::PreparaTabelleRipassi(siteDb());
        // Work order 70 and, with the same readers and places, 80.
        exec(siteDb(), "insert into letture (id, lavorazione_id, progressivo, sequenza, terminale, comune, localita, "
                       "flag_controllata, lettura, stato, carico) values "
                       "(1, 7, 70, 1, 12, 'VERONA', 'CENTRO', 'X', '101', 'LET', 5), "
                       "(2, 7, 70, 2, 12, 'VERONA', 'CENTRO', 'X', '102', 'LET', 5), "
                       "(3, 7, 70, 3, 12, 'VERONA', 'CENTRO', 'X', '103', 'LET', 5), "
                       "(4, 7, 70, 4, 12, 'VERONA', 'CENTRO', 'X', '104', 'LET', 5), "
                       "(5, 8, 80, 1, 12, 'VERONA', 'CENTRO', 'X', '105', 'LET', 5)");
        main_prg::LavorazioneCorrente = "70";
        // Both work orders go to a revisit with reader 33.
        for (const char *lav : {"70", "80"}) {
            campo::AssegnazioneRipassi a;
            a.lavorazioni = lav;
            a.righe = {{QString(lav) + " - X", "12 - VERDI", "VERONA", "CENTRO", "1"}};
            a.terminale = "33";
            a.descrizione = "RIPASSI";
            ASSERT_TRUE(campo::AssegnaRipassi(a).ok) << port.dump().toStdString();
        }
        // The revisit of 2 was read, of 3 selected, of 4 shipped.
        exec(siteDb(), "update letture set stato='LET', lettura='202' where id=2");
        exec(siteDb(), "update letture set stato='SEL' where id=3");
        exec(siteDb(), "update letture set stato='SPE' where id=4");
    }
    void TearDown() override
    {
        main_prg::ModalitaAccesso = 0;
        main_prg::PermessiUtilizzatore = {};
        zt::expectNoModalLeft();
        zt::ProgramDbTest::TearDown();
    }
    static campo::CondizioneRipassi selezione(const QString &lav)
    {
        return campo::GeneraQuery({{lav + " - X", "33 - NERI", "VERONA", "CENTRO", "4"}});
    }
    QString letture()
    {
        return scalar(siteDb(), "select group_concat(concat_ws(':', id, stato, flag_controllata, terminale, lettura, "
                                "chiave_univoca, utente) order by id separator ',') from letture");
    }
};

} // namespace

TEST(ChiaveRipristino, DataOraECasuale)
{
    const QDateTime d(QDate(2024, 3, 5), QTime(7, 8, 9));
    EXPECT_EQ(campo::ChiaveRipristino(d, 42), "20240305_070809_42");
    EXPECT_EQ(campo::ChiaveRipristino(d, 199999), "20240305_070809_99999");
}

TEST_F(DisassegnaRipassi, RipristinaSoloILettiNonLettiDiQuestaLavorazione)
{
    const campo::EsitoRipristino e = campo::DisassegnaRipassi(selezione("70"), "70", "K1");
    ASSERT_TRUE(e.ok) << e.testo.toStdString();
    EXPECT_EQ(e.letture, 1);
    EXPECT_EQ(letture(), "1:LET:X:12:101::,2:LET:R:33:202::,3:SEL:R:33:::,4:SPE:R:33:::,5:RIS:R:33:::");
    // What the revisit made stays.
    EXPECT_EQ(scalar(siteDb(), "select count(*) from caricoterminali"), "2");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from archivio_ripassi"), "5");
}

TEST_F(DisassegnaRipassi, DiPiuCopieRipristinaLUltima)
{
    // A second, later copy of reading 1 (a client that keeps every copy).
    exec(siteDb(), "insert into archivio_ripassi select * from letture where id=1");
    exec(siteDb(), "update archivio_ripassi set flag_controllata='X', lettura='ultima', stato='LET', terminale=12 "
                   "where id=1 and lettura=''");
    const campo::EsitoRipristino e = campo::DisassegnaRipassi(selezione("70"), "70", "K2");
    ASSERT_TRUE(e.ok) << e.testo.toStdString();
    EXPECT_EQ(scalar(siteDb(), "select concat_ws(':', count(*), max(lettura)) from letture where id=1"), "1:ultima");
}

// A reading of the same work order whose revisit another run is undoing (marked, its archived copy
// under that run's key, outside this run's choice) is that run's to put back: this run leaves it.
TEST_F(DisassegnaRipassi, LeLettureDiUnAltraCorsaRestano)
{
    exec(siteDb(), "insert into letture (id, lavorazione_id, progressivo, sequenza, terminale, comune, localita, "
                   "flag_controllata, lettura, stato, carico, utente) values "
                   "(6, 7, 70, 6, 34, 'VERONA', 'PERIFERIA', 'R', '', 'RIS', 6, 'BIANCHI')");
    exec(siteDb(), "insert into archivio_ripassi select * from letture where id=6");
    exec(siteDb(), "update archivio_ripassi set chiave_univoca='ALTRA', terminale=12, flag_controllata='X' where id=6");
    exec(siteDb(), "update letture set utente='[[[CANCELLA-RIPASSI]]]' where id=6");
    const campo::EsitoRipristino e = campo::DisassegnaRipassi(selezione("70"), "70", "K4");
    ASSERT_TRUE(e.ok) << e.testo.toStdString();
    EXPECT_EQ(e.letture, 1);
    EXPECT_EQ(letture(), "1:LET:X:12:101::,2:LET:R:33:202::,3:SEL:R:33:::,4:SPE:R:33:::,5:RIS:R:33:::,"
                         "6:RIS:R:34:::[[[CANCELLA-RIPASSI]]]");
    EXPECT_EQ(scalar(siteDb(), "select chiave_univoca from archivio_ripassi where id=6"), "ALTRA");
}

TEST_F(DisassegnaRipassi, UnaFaseFallitaNonLasciaNulla)
{
    const QString prima = letture();
    // The restore cannot insert: the readings must not stay deleted.
    exec(siteDb(), "alter table letture add column if not exists in_piu tinyint(1) default 0");
    const campo::EsitoRipristino e = campo::DisassegnaRipassi(selezione("70"), "70", "K3");
    exec(siteDb(), "alter table letture drop column in_piu");
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.testo, "Errore imprevisto recupero ripassi fase 3");
    EXPECT_EQ(letture(), prima);
    EXPECT_EQ(scalar(siteDb(), "select count(*) from archivio_ripassi where chiave_univoca='K3'"), "0");
}

TEST_F(DisassegnaRipassi, LaFinestraChiedeIlDirittoDeiCarichi)
{
    frm_Ripassi w;
    w.Lavorazioni = "70";
    w.cFiltro_Click(1);
    ASSERT_EQ(w.Griglia->Rows(), 2);
    w.Griglia->selectRow(0);
    const QString prima = letture();
    main_prg::ModalitaAccesso = 1;
    main_prg::PermessiUtilizzatore = {};
    w.btDisassegnaRipassi_Click();
    EXPECT_TRUE(port.saw("#", "Accesso Negato")) << port.dump().toStdString();
    EXPECT_EQ(letture(), prima);
    main_prg::PermessiUtilizzatore.carichi = true;
    w.btDisassegnaRipassi_Click();
    EXPECT_TRUE(port.saw("", "Fatto")) << port.dump().toStdString();
    EXPECT_EQ(letture().left(16), "1:LET:X:12:101::");
}
