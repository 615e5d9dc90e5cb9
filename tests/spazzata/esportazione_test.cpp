// The sweep of the export: one imported file shipped for a delimited client, a fixed-width one,
// clients whose records carry the terminal's answers (TUZMA_RETI, WEJ, MIRBO_SOSTITUZIONI), clients
// that look codes up in the catalogue (FULMAK, TESK_2019) and one whose text goes out as a workbook
// delivered by FTP; each run as the export window starts it, the result compared with the case's
// expected file.
// fette: 4

#include "export/run/Esportazione.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "spazzata/Spedizione.h"
#include "startup/Caricamenti.h"
#include "startup/main_prg_Globali.h"
#include "support/LocalServer.h"
#include "support/Spazzata.h"
#include "support/TestDb.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using zt::spazzata::Ambiente;
using zt::spazzata::Spedizione;

// The client's text goes out as a workbook and leaves by FTP into the installation's exchange folder.
class SpedizioneFtp : public Spedizione {
public:
    using Spedizione::Spedizione;

    void prepara(Ambiente &a) override
    {
        Spedizione::prepara(a);
        QDir().mkpath(a.cartella() + "/ftp");
        ftp_ = std::make_unique<zt::LocalServer>(zt::testDataPath("platform/ftp_server.py"),
                                                 QStringList{"consegne", "pw-consegne", a.cartella() + "/ftp"});
        ASSERT_TRUE(ftp_->ok()) << ftp_->error().toStdString();
    }

    void riprendi(Ambiente &a) override
    {
        Spedizione::riprendi(a);
        main_prg::Azienda = "VELMUDA";
        main_prg::ftp_host = "127.0.0.1:" + QString::number(ftp_->port());
        main_prg::ftp_user = "consegne";
        main_prg::ftp_password = "pw-consegne";
    }

    void controllaPulito(Ambiente &a) override
    {
        ASSERT_EQ(int(esito_.stato), int(esportazione::EsitoRun::Stato::Concluso)) << a.porta.dump().toStdString();
        EXPECT_TRUE(esito_.consegna.nonConsegnati.isEmpty()) << a.porta.dump().toStdString();
        const QString consegnato = a.cartella() + "/ftp/scambio_file/LETTURE/" + caso_.valore("uscita");
        EXPECT_TRUE(QFile::exists(consegnato)) << a.porta.dump().toStdString();
        EXPECT_TRUE(zt::readFile(consegnato).startsWith("PK")) << "a workbook";
    }

    // What the client receives is in the FTP folder; a delivery that failed leaves the file on the
    // disk, shipped, and says so.
    bool consegna(const QString &percorso) const override { return percorso.startsWith(u"ftp/"); }
    bool chiusuraConErrori() const override { return true; }
    // The upload comes after the shipment's commit: a failed one leaves the file shipped on the disk.
    bool fileConIDati() const override { return false; }

protected:
    void ritocca(Fuzioni::RecordAppalto &c) override { c.pubblica_file_out_su_ftp = true; }

    std::unique_ptr<zt::LocalServer> ftp_;
};

TEST(SpazzataEsportazione, OgniIstruzioneEOgniScritturaFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;
    corse.push_back(std::make_unique<Spedizione>("esportazione_delimitata", "export/casi/36_delimitato_server"));
    corse.push_back(std::make_unique<Spedizione>("esportazione_fissa", "export/casi/01_larghezza_fissa"));
    corse.push_back(std::make_unique<Spedizione>("esportazione_wej", "spazzata/casi/wej"));
    corse.push_back(std::make_unique<Spedizione>("esportazione_tuzma_reti", "spazzata/casi/tuzma_reti"));
    corse.push_back(
        std::make_unique<Spedizione>("esportazione_mirbo_sostituzioni", "spazzata/casi/mirbo_sostituzioni"));
    corse.push_back(std::make_unique<Spedizione>("esportazione_fulmak", "spazzata/casi/fulmak"));
    corse.push_back(std::make_unique<Spedizione>("esportazione_tesk_2019", "spazzata/casi/tesk_2019"));
    corse.push_back(std::make_unique<SpedizioneFtp>("esportazione_foglio_ftp", "export/casi/02_delimitato_regola"));
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
