// The sweep of the exports that make more than one file for the client: the services and meters
// files cut from one result (JOV), the history split into SERVPS.HST and CONTPS.HST (XEV), the three
// files with their counts in their names (PULTENA), the readings' file with the client's fixed set of
// extra files beside it (VENDRUSA). A failed statement or write leaves none of them where the client
// takes them, or every one as the clean run made them; JOV's and XEV's side report workbooks and
// VENDRUSA's extra files, made after the shipment, fail with the closing naming them.
// fette: 3

#include "spazzata/Spedizione.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using zt::spazzata::Ambiente;
using zt::spazzata::Spedizione;

// VENDRUSA's companions and the copies of the client's own "P" and "O" files of the import come after
// the shipment: the readings' file is the delivery the readings go with.
class SpedizioneConAggiuntivi : public Spedizione {
public:
    SpedizioneConAggiuntivi() : Spedizione("esportazione_file_aggiuntivi", "spazzata/casi/vendrusa", true) {}

    bool consegna(const QString &percorso) const override
    {
        return !QFileInfo(percorso).fileName().contains(u"TPL1234");
    }

    void prepara(Ambiente &a) override
    {
        Spedizione::prepara(a);
        const QString in = a.cartella() + "/IN/VENDRUSA/ACQUA/";
        ASSERT_TRUE(QDir().mkpath(in));
        ASSERT_TRUE(zt::writeFile(in + "PPCS1234.TXT", "P del cliente\r\n"));
        ASSERT_TRUE(zt::writeFile(in + "OPCS1234.TXT", "O del cliente\r\n"));
    }

    void controllaPulito(Ambiente &a) override
    {
        Spedizione::controllaPulito(a);
        const QString out = cartellaUscita(a);
        for (const char *nome : {"MTPL1234.TXT", "NTPL1234.TXT", "ATPL1234.TXT", "CTPL1234.TXT", "NRTPL1234.TXT"})
            EXPECT_TRUE(QFileInfo(out + nome).isFile()) << nome << "\n" << a.porta.dump().toStdString();
        EXPECT_EQ(zt::readFile(out + "PTPL1234.TXT"), "P del cliente\r\n");
        EXPECT_EQ(zt::readFile(out + "OTPL1234.TXT"), "O del cliente\r\n");
    }
};

TEST(SpazzataEsportazioneFile, OgniIstruzioneEOgniScritturaFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;
    corse.push_back(
        std::make_unique<Spedizione>("esportazione_servizi_contatori", "export/casi/07_servizi_contatori", true));
    corse.push_back(std::make_unique<Spedizione>("esportazione_divisione_hst", "export/casi/08_divisione_hst", true));
    corse.push_back(std::make_unique<Spedizione>("esportazione_tre_file", "export/casi/10_tre_file"));
    corse.push_back(std::make_unique<SpedizioneConAggiuntivi>());
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
