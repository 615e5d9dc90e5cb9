// An import on a server that refuses to load files (local_infile=0, as a firm may set it): the
// question whether files can be loaded is answered no, the rows go as statements, and the run ends
// as a clean one does.

#include "import/FixtureImportazione.h"
#include "support/LogCatturato.h"
#include "support/ServerProprio.h"

namespace {

// A line of the fixed-width contract: meter, customer, previous reading.
QString riga(const QString &matricola, const QString &utente, const QString &precedente)
{
    return matricola.leftJustified(10) + utente.leftJustified(20) + precedente.rightJustified(8, '0');
}

zt::OpzioniServer senzaFile()
{
    zt::OpzioniServer o;
    o.mariadbd = {"--local-infile=0"};
    return o;
}

class ImportaSenzaCaricamento : public zt::SuServerProprio<zt::ImportazioneDbTest, senzaFile> {};

TEST_F(ImportaSenzaCaricamento, TheImportGoesOnWithStatementsAndEndsAsAClearRun)
{
    ASSERT_EQ(scalar(siteDb(), "select @@global.local_infile"), "0");
    zt::LogCatturato log;
    contrattoFisso(30, "Acquedotto");
    consegna(30, "GIRO1.TXT", {riga("M001", "ROSSI MARIO", "120"), riga("M002", "VERDI ANNA", "7")});
    importazione::RichiestaImportazione r = tutti();
    ASSERT_EQ(r.file.size(), 1);

    const importazione::EsitoImportazione e = importa(r);

    ASSERT_TRUE(e.conclusa) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("", "Importazione conclusa con successo")) << port.dump().toStdString();
    EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();
    EXPECT_TRUE(log.contiene("Scrittura delle letture importate senza caricamento da file"))
        << log.testo().toStdString();
    EXPECT_EQ(e.letture, 2);
    EXPECT_EQ(righe("select concat_ws('|', matricola, utente, lettura_precedente_ente) from letture order by "
                    "sequenza"),
              (QStringList{"M001|ROSSI MARIO|120", "M002|VERDI ANNA|7"}));
}

} // namespace
