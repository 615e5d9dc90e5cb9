// A finishing step of the import that cannot rewrite the client's records tells it in its own box
// and marks the run under way, so that the import's closing names it instead of a success.

#include "import/FixtureImportazione.h"
#include "import/finishing/Estrattori_Enti.h"
#include "startup/main_prg_Corsa.h"

#include <functional>

namespace {

class FinitureGuasti : public zt::ImportazioneDbTest {
protected:
    void SetUp() override
    {
        ImportazioneDbTest::SetUp();
        exec(siteDb(), "delete from importazione_letture");
        // Records without the client's separators: no step can take them apart.
        exec(siteDb(), "insert into importazione_letture (lavorazione_id, progressivo, sequenza, indice_file, pdr, "
                       "extra, indirizzo) values (7, 3, 1, 15, 500, 'x', 'VIA ROMA - 3, PARMA')");
    }
};

TEST_F(FinitureGuasti, UnRecordCheNonSiScomponeSegnaLaCorsa)
{
    const struct {
        const char *passo;
        std::function<bool()> esegui;
        const char *testo;
    } casi[] = {
        {"dati della fornitura",
         [] { return Funzioni_Enti::EstraiDatiFornituraDaExtra(nullptr, "7", "importazione_letture"); },
         "Errore nella fase di estrazione dati query: riga"},
        {"indirizzo, scala, piano e interno",
         [] { return Funzioni_Enti::EstraiIndirizzoScalaPianoInterno("importazione_letture", "lavorazione_id=7"); },
         "errore nella fase di estrapolazione degli indirizzi"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.passo);
        port.clear();
        const main_prg::CorsaUnMessaggio corsa;
        EXPECT_FALSE(c.esegui());
        EXPECT_TRUE(port.saw("!", c.testo)) << port.dump().toStdString();
        EXPECT_TRUE(corsa.Fallita());
        EXPECT_TRUE(corsa.Guasto().contains(c.testo)) << corsa.Guasto().toStdString();
    }
}

} // namespace
