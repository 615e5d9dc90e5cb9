// The sweep of the reply card's save: the week's scans recognised as the office does it, then one
// card's value saved from the entry window, its card file and reading written, its images sent by
// FTP into the reading's photo folder and its scan moved to the week's backup.
// fette: 2

#include "import/FixtureCartoline.h"
#include "import/replycards/frm_InsertLetturaDaCartScansionate.h"
#include "import/replycards/frm_SettaggiScansioni.h"
#include "platform/gui/FlexGrid.h"
#include "startup/Gestione_FTP.h"
#include "startup/MySql.h"
#include "startup/MySql_Blocchi.h"
#include "startup/main_prg_Globali.h"
#include "support/LocalServer.h"
#include "support/Spazzata.h"
#include "support/TestDb.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

namespace {

using zt::spazzata::Ambiente;

// "Salva" on the first of the week's two cards, reading 58 of work order 500 (BIANCHI ANNA, Torino),
// its value 300 dated yesterday, in the week's card work order; the window then shows the second.
class SalvaCartolina : public zt::spazzata::Corsa {
public:
    QString nome() const override { return "cartolina_salva"; }
    // The value stands once its transaction is committed; an image not sent after it is told and the
    // card stays in the list, to be saved again.
    bool chiusuraConErrori() const override { return true; }
    // The images on the photo server reach the client; the scans, their backup and the program's
    // temporary images are the office's.
    bool consegna(const QString &percorso) const override { return percorso.startsWith(u"ftp/"); }

    void prepara(Ambiente &a) override
    {
        for (const char *c : {"alter table letture add column if not exists lavorazione_id int(10) unsigned DEFAULT 0",
                              "alter table caricofile add column if not exists caricofile_localita varchar(100)"})
            a.exec(a.sede(), c);
        a.exec(a.main(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, "
                         "lavorazione_nome) values (100, 1, 500, 'Giro di aprile')");
        a.exec(a.sede(),
               "insert into letture (lavorazione_id, progressivo, sequenza, codice_utente, utente, matricola, "
               "extra, localita, codice_ente) values (100, 500, 57, 12345, 'ROSSI MARIO', 'M-57', '" +
                   QString(61, ' ') + "029', 'Rivoli', 1), (100, 500, 58, 777, 'BIANCHI ANNA', 'M-58', '" +
                   QString(61, ' ') + "001', 'Torino', 1)");
        a.exec(a.main(), zt::SettaggioCartolinaA5());
        ASSERT_TRUE(MySql::InTransazione(1, [] { return MySql::PrendiBlocco(1, "prova"); }));
        ASSERT_TRUE(QDir().mkpath(a.cartella() + "/scansioni"));
        ASSERT_TRUE(QDir().mkpath(a.cartella() + "/prg/temp"));
        ASSERT_TRUE(
            zt::ScriviCartolina(a.cartella() + "/scansioni/CARTOLINA_0001.tif", "Z4 ZAQ 0500 000057 0000012345"));
        ASSERT_TRUE(zt::ScriviCartolina(a.cartella() + "/scansioni/CARTOLINA_0003.tif", "ZUX4ZAQ000500000058"));
        ASSERT_TRUE(QDir().mkpath(a.cartella() + "/ftp/foto/zaq_meters_nord/lav_000501/000000/00000/0000/000"));
        ftp_ = std::make_unique<zt::LocalServer>(zt::testDataPath("platform/ftp_server.py"),
                                                 QStringList{"utente", "segreta-9", a.cartella() + "/ftp"});
        ASSERT_TRUE(ftp_->ok()) << ftp_->error().toStdString();
        globali(a);
        // The week's work order and its cards recognised, as the office starts the entry.
        frmSettaggiScansioni w;
        w.cSettimana->setCurrentIndex(0);
        w.btStartAutomatico_Click();
        ASSERT_EQ(w.CARTOLINE_Progressivo, "501");
        w.cmdLeggiCartella_Click();
        w.cmdElaboraConSettaggio_Click();
        // Sorted by plant code: 001 first.
        ASSERT_EQ(w.righe.size(), 2);
        ASSERT_EQ(w.righe[0].sequenza.toInt(), 58);
        sessione_.cosa = w.COSA_SCANSIONO;
        sessione_.etichetta = w.cSettimana->currentText();
        sessione_.progressivoCartoline = w.CARTOLINE_Progressivo;
        sessione_.idLavorazioneCartoline = w.CARTOLINE_Lavorazione_id;
        sessione_.idFileCartoline = w.CARTOLINE_file_id;
        sessione_.cartella = w.cartella;
        sessione_.azienda = main_prg::Azienda;
        sessione_.enti = w.enti;
        righe_ = w.righe;
        comuni_ = w.comuni;
    }

    void riprendi(Ambiente &a) override
    {
        globali(a);
        elenco_ = righe_;
        w_ = std::make_unique<frm_InsertLetturaDaCartScansionate>();
        w_->Imposta(sessione_, &elenco_, comuni_, {});
        w_->TimerApertura_Timer();
    }

    void esegui(Ambiente &a) override
    {
        w_->tLettura->setText("300");
        w_->lData->setText(QDate::currentDate().addDays(-1).toString("dd/MM/yyyy"));
        a.porta.answerYes();
        w_->btSalva_Click();
        finestra_ = {"cartoline rimaste " + QString::number(elenco_.size()), "utente " + w_->Griglia->TextMatrix(2, 1)};
        w_.reset();
        if (Gestione_FTP::FtpConnesso)
            Gestione_FTP::ChiudiFtp();
    }

    QStringList finestra() override { return finestra_; }

    void controllaPulito(Ambiente &a) override
    {
        EXPECT_EQ(a.scalar(a.sede(), "select group_concat(concat(toponomastica, '=', lettura, '/', stato)) from "
                                     "letture where progressivo=501"),
                  "500-58=300/LET")
            << a.porta.dump().toStdString();
        const QString foto = a.cartella() + "/ftp/foto/zaq_meters_nord/lav_000501/000000/00000/0000/000";
        EXPECT_EQ(QDir(foto).entryList({"*_1.jpg"}, QDir::Files).size(), 1) << a.porta.dump().toStdString();
        EXPECT_EQ(QDir(a.cartella() + "/scansioni").entryList({"*.tif"}, QDir::Files),
                  QStringList{"CARTOLINA_0001.tif"});
        EXPECT_EQ(finestra_, QStringList({"cartoline rimaste 1", "utente ROSSI MARIO"}));
    }

private:
    void globali(Ambiente &a)
    {
        main_prg::Azienda = "ZAQ_METERS";
        main_prg::Sede_id = "";
        main_prg::Sede_Nome = "Nord";
        main_prg::DirPrg = a.cartella() + "/prg/";
        main_prg::DirScansioniCartoline = a.cartella() + "/scansioni/";
        main_prg::ftp_host = "127.0.0.1:" + QString::number(ftp_->port());
        main_prg::ftp_user = "utente";
        main_prg::ftp_password = "segreta-9";
        main_prg::ftp_dir = "http://127.0.0.1:1/";
        Gestione_FTP::FtpConnesso = false;
    }

    std::unique_ptr<zt::LocalServer> ftp_;
    cartoline::Sessione sessione_;
    QList<cartoline::RigaScansione> righe_, elenco_;
    QStringList comuni_, finestra_;
    std::unique_ptr<frm_InsertLetturaDaCartScansionate> w_;
};

TEST(SpazzataCartoline, OgniIstruzioneFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;
    corse.push_back(std::make_unique<SalvaCartolina>());
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
