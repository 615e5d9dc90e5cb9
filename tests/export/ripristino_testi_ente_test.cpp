// A normalised work order's readings leave with the client's own localities and addresses: the
// export gives them back to the readings it ships, and only there.

#include "export/FixtureEsportazione.h"

namespace {

using esportazione::EsitoRun;

class RipristinoTestiEnte : public zt::EsportazioneProva {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the statements that follow need the database it
        // prepares.
        EsportazioneProva::SetUp();
        exec(siteDb(), "delete from localita_indirizzi_ente");
        // The substitutions below are recorded under this same number; the second test moves them
        // to 78 to break the link.
        main_prg::IdLavorazioneCorrente = "77";
        QList<QStringList> righe;
        // Two readings can be shipped and the third is NUL. All start from the same normalised
        // texts, so any later difference comes from the export.
        for (const auto &[seq, stato] : {std::pair{"1", "LET"}, {"2", "LET"}, {"3", "NUL"}})
            righe << QStringList{seq,      stato, "X",    QString("10") + seq, "01/03/2024", "VIA ROMA", "SAN PIETRO",
                                 "VERONA", "VR",  "37100"};
        fileConLetture(12, "F.TXT",
                       {"sequenza", "stato", "extra", "codice_utente", "data_lettura", "indirizzo", "localita",
                        "comune", "provincia", "cap"},
                       righe);
        // The substitutions the normalisation recorded for work order 77: the address first (its row
        // carries the canonical locality), then the locality.
        exec(siteDb(), "insert into localita_indirizzi_ente (id_lavorazione, indirizzo_ente, indirizzo_normalizzato, "
                       "localita, provincia, comune, cap) values (77, 'V. ROMA', 'VIA ROMA', 'SAN PIETRO', 'VR', "
                       "'VERONA', '37100')");
        // The address record is tied to SAN PIETRO, so a reading whose locality had already been
        // turned back to S. PIETRO IN C. would no longer match it.
        exec(siteDb(), "insert into localita_indirizzi_ente (id_lavorazione, localita_ente, localita_normalizzata, "
                       "id_localitapadre, provincia, comune, cap) values (77, 'S. PIETRO IN C.', 'SAN PIETRO', 1, "
                       "'VR', 'VERONA', '37100')");
    }

    // The order by sequence ties each list position to a known reading.
    QStringList testi() { return righeQuery("select concat(indirizzo, '|', localita) from letture order by sequenza"); }
};

TEST_F(RipristinoTestiEnte, LeLettureSpediteRiavrannoITestiDelCliente)
{
    main_prg::Azienda = "GPS";
    const EsitoRun e = esporta();
    ASSERT_EQ(int(e.stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
    EXPECT_EQ(stati(), (QStringList{"SPE", "SPE", "NUL"}));
    // The third reading is not shipped and therefore keeps its normalised texts.
    EXPECT_EQ(testi(), (QStringList{"V. ROMA|S. PIETRO IN C.", "V. ROMA|S. PIETRO IN C.", "VIA ROMA|SAN PIETRO"}));
}

TEST_F(RipristinoTestiEnte, SoloLInstallazioneCheNormalizza)
{
    // Each pass removes one condition: PROVA has matching records but is another installation, GPS
    // has records of another work order.
    for (const char *azienda : {"PROVA", "GPS"}) {
        SCOPED_TRACE(azienda);
        main_prg::Azienda = azienda;
        if (QString(azienda) == "GPS")
            exec(siteDb(), "update localita_indirizzi_ente set id_lavorazione=78"); // another work order's record
        const EsitoRun e = esporta();
        ASSERT_EQ(int(e.stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
        EXPECT_EQ(testi(), (QStringList{"VIA ROMA|SAN PIETRO", "VIA ROMA|SAN PIETRO", "VIA ROMA|SAN PIETRO"}));
        // The first pass shipped these two readings; without the reset the second would have
        // nothing to ship. The third stays NUL.
        exec(siteDb(), "update letture set stato='LET' where sequenza<3");
    }
}

} // namespace
