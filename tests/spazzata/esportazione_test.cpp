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
#include "startup/Caricamenti.h"
#include "startup/main_prg_Globali.h"
#include "support/CasoEsportazione.h"
#include "support/LocalServer.h"
#include "support/Spazzata.h"
#include "support/TestDb.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using zt::spazzata::Ambiente;

// A shipment of the imported file 7 of work order 58 under contract 12, the case's.
class Spedizione : public zt::spazzata::Corsa {
public:
    // `caso`: a folder of tests/ in the export cases' format, with the SQL of its other rows beside
    // it (main.sql, sede.sql).
    Spedizione(const QString &nome, const QString &caso) : nome_(nome), cartellaCaso_(zt::testDataPath(caso)) {}

    QString nome() const override { return nome_; }

    void prepara(Ambiente &a) override
    {
        QString errore;
        ASSERT_TRUE(zt::LeggiCaso(cartellaCaso_, caso_, errore)) << errore.toStdString();
        a.exec(a.main(), QString("replace into ente (ente_id, ente_nome) values (%1, '%2')")
                             .arg(caso_.valore("ente_id", "90"), caso_.valore("ente_nome")));
        a.exec(a.main(), QString("replace into appalto (appalto_id, appalto_ente_id, appalto_fornitura, "
                                 "appalto_tipo) values (12, %1, 'A', 'A')")
                             .arg(caso_.valore("ente_id", "90")));
        errore = zt::SalvaCaso(a.main().db(), a.sede().db(), caso_, 12);
        ASSERT_TRUE(errore.isEmpty()) << errore.toStdString();
        for (const auto &[file, db] : {std::pair{"main.sql", &a.main()}, std::pair{"sede.sql", &a.sede()}}) {
            const QString percorso = caso_.cartella + file;
            // The program's lenient mode, as the rows it writes itself.
            if (QFile::exists(percorso)) {
                ASSERT_TRUE(zt::runSqlScript(
                    db->nome(), "set session sql_mode='';\n" + QString::fromUtf8(zt::readFile(percorso)), &errore))
                    << errore.toStdString();
            }
        }
    }

    void riprendi(Ambiente &a) override
    {
        Fuzioni::RecordAppalto &c = zt::ContrattoDelCaso(caso_, 12);
        ritocca(c);
        Fuzioni::TabellaEnti[size_t(c.ente_id)].ente_nome = caso_.valore("ente_nome");
        main_prg::Azienda = caso_.valore("azienda", "PROVA");
        main_prg::DirOUT = a.cartella() + "/OUT/";
        main_prg::DirIN = a.cartella() + "/IN/";
        main_prg::LavorazioneCorrente = "58";
        main_prg::Sede_id = "1";
        // The tables the start-up loads that the clients' rules read.
        caricamenti::CaricaLetturisti();
        Fuzioni::CaricaLocalita();
        Fuzioni::CaricaLocazioni();
        // The note codes kept from the last run would spare this run its reading of them.
        Fuzioni::TabellaSegnalazioni[0] = {};
        riga_ = {};
        riga_.riga = 1;
        riga_.id = 7;
        riga_.nome = caso_.valore("file");
        riga_.appaltoId = 12;
        riga_.numeroInvio = caso_.valore("numero_invio", "0").toInt();
        riga_.righeIntestazione = caso_.valore("intestazione");
        riga_.let = a.scalar(a.sede(), "select count(*) from letture where stato='LET'").toLongLong();
        colori_.clear();
    }

    void esegui(Ambiente &a) override
    {
        for (int i = caso_.valore("conferme", "1").toInt(); i > 0; --i)
            a.porta.answerYes();
        const esportazione::ParametriRun p = zt::ParametriDelCaso();
        esportazione::Finestra f;
        f.colora = [this](int riga, const QString &colore) { colori_ << QString("riga %1 %2").arg(riga).arg(colore); };
        esito_ = esportazione::ESPORTA_LETTURE({riga_}, p, f);
    }

    QStringList finestra() override { return colori_; }

    void controllaPulito(Ambiente &a) override
    {
        ASSERT_EQ(int(esito_.stato), int(esportazione::EsitoRun::Stato::Concluso)) << a.porta.dump().toStdString();
        for (const auto &[uscita, atteso] : {std::pair{caso_.valore("uscita"), QString("atteso.out")},
                                             std::pair{caso_.valore("uscita2"), QString("atteso2.out")}}) {
            if (uscita.isEmpty())
                continue;
            const QString percorso = cartellaUscita(a) + uscita;
            ASSERT_TRUE(QFile::exists(percorso)) << percorso.toStdString() << "\n" << a.porta.dump().toStdString();
            const QByteArray scritto = zt::readFile(percorso);
            // A case whose whole record is not yet settled asks only for the values the run read.
            if (const QString parte = caso_.valore("contiene"); !parte.isEmpty()) {
                for (const QString &v : parte.split(','))
                    EXPECT_TRUE(scritto.contains(v.toUtf8())) << v.toStdString() << " in " << scritto.toStdString();
                continue;
            }
            const QByteArray riferimento = zt::readFile(caso_.cartella + atteso);
            EXPECT_EQ(scritto, riferimento) << "scritto in " << percorso.toStdString() << ":\n"
                                            << scritto.toStdString();
            // A new case's expected file, for a person to read before it is kept (the test still fails).
            if (scritto != riferimento && qEnvironmentVariableIsSet("ZUX_SPAZZATA_NUOVI_ATTESI"))
                zt::writeFile(caso_.cartella + atteso + ".nuovo", scritto);
        }
    }

protected:
    // What the run's contract has beyond the case's.
    virtual void ritocca(Fuzioni::RecordAppalto &) {}
    QString cartellaUscita(Ambiente &a) const { return a.cartella() + "/OUT/" + caso_.valore("ente_nome") + "/ACQUA/"; }

    QString nome_, cartellaCaso_;
    zt::CasoEsportazione caso_;
    esportazione::FileDaSpedire riga_;
    esportazione::EsitoRun esito_;
    QStringList colori_;
};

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
