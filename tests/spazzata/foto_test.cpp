// The sweep of the photo set and of the revisit assignment: a client's fixed set of photos renamed
// by reading date into the folders of the dates (each photo a copy), a shipment's photos copied,
// zipped and sent by FTP into the client's exchange area, and revisits of two readings given to a
// reader in a new load, the first visit's photo names kept.
// fette: 2

#include "fieldwork/RipassiDiProva.h"
#include "fieldwork/frm_Ripassi.h"
#include "photos/photoset/FotoEnte_Apertura.h"
#include "photos/photoset/frm_GeneraFotoPerEnte.h"
#include "platform/gui/FlexGrid.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "startup/Caricamenti.h"
#include "startup/Installazione.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/LocalServer.h"
#include "support/Spazzata.h"
#include "support/TestDb.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

using zt::spazzata::Ambiente;

// The client of contract 1 with the photo columns the upgrade ladder adds.
void tabelleFoto(Ambiente &a, const QString &ente)
{
    // With "if not exists" the statement does nothing where the column is already there. The
    // client's name is put into the insert below as it stands, so it must hold no single quote.
    a.exec(a.main(), "alter table ente add column if not exists config_foto_xml text");
    a.exec(a.main(), "insert into ente (ente_id, ente_nome, config_foto_xml) values (1, '" + ente + "', '')");
    // The default 0 matters to the inserts of the cases: they name only the first two flags, and
    // the columns added here then read as no photo.
    for (const char *c : {"flag_foto_4", "flag_foto_5", "flag_foto_6"})
        a.exec(a.sede(),
               QString("alter table letture add column if not exists %1 tinyint(1) unsigned default 0").arg(c));
}

// The terminals' photos as the exchange area's tree keeps them.
void fotoNellAlbero(const QString &albero, std::initializer_list<const char *> nomi)
{
    // A failed ASSERT leaves only this helper, and the caller goes on. The folder must end with a
    // slash because the names are appended to it directly. Each file holds its own name as
    // content, so a copy can be traced to its source.
    ASSERT_TRUE(QDir().mkpath(albero));
    for (const char *nome : nomi)
        ASSERT_TRUE(zt::writeFile(albero + nome, nome));
}

// "Genera" on SLOM's fixed work order 400: two readings with their photos, of two months.
class InsiemeFoto : public zt::spazzata::Corsa {
public:
    QString nome() const override { return "foto_insieme_fisso"; }

    void prepara(Ambiente &a) override
    {
        tabelleFoto(a, "SLOM");
        a.exec(a.sede(), "alter table letture add column if not exists matricola_contatore_padre varchar(20)");
        a.exec(a.sede(), "insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_nome) values "
                         "(71, 7, 'SLOM_GEN.TXT')");
        // Reading 7/1 belongs to the work order the window is opened on, is tied to file 71 by
        // indice_file and has no date. The readings of 400 carry two flags and one, which gives
        // the 3 photos of the closing message.
        a.exec(a.sede(), "insert into letture (progressivo, sequenza, indice_file, numero_invio, codice_ente, stato, "
                         "pdr, data_lettura, flag_foto_1, flag_foto_2) values (7, 1, 71, 1, 2, 'SPE', 1, '', 1, 0), "
                         "(400, 1, 0, 0, 1, 'LET', 501, '05/03/2021', 1, 1), (400, 2, 0, 0, 1, 'SPE', 502, "
                         "'28/12/2020', 1, 0)");
        // The names carry work order, sequence, photo number, date and time:
        // 000400_000001_2_20210305 is photo 2 of reading 400/1, read on 05/03/2021. The dates
        // agree with data_lettura in the rows above.
        fotoNellAlbero(a.cartella() + "/FOTO/albero_slom/Lav_000400/000000/00000/0000/000/",
                       {"000400_000001_1_20210305_105930.jpg", "000400_000001_2_20210305_105931.jpg",
                        "000400_000002_1_20201228_080000.jpg"});
        // The folder of work order 7 exists but is empty, so the photos found can only come from
        // the tree of 400. Its name joins the Azienda and Sede_Nome that riprendi sets.
        ASSERT_TRUE(QDir().mkpath(a.cartella() + "/FOTO/SLOM_Nord/lav_000007"));
    }

    void riprendi(Ambiente &a) override
    {
        main_prg::Azienda = "SLOM";
        main_prg::Sede_Nome = "Nord";
        main_prg::Sede_id = "1";
        main_prg::DirFOTO = a.cartella() + "/FOTO/";
        main_prg::LavorazioneCorrente = "7";
        main_prg::IdLavorazioneCorrente = "7";
        main_prg::AppaltoCorrente = "1";
        // A fresh record replaces whatever an earlier case left at index 1, the index named by
        // AppaltoCorrente.
        Fuzioni::TabellaAppalti[1] = Fuzioni::RecordAppalto{};
        Fuzioni::TabellaAppalti[1].ente_nome = "SLOM";
        // Saved as empty so that a mode stored by an earlier run does not carry over into this
        // one.
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", foto::ChiaveModalitaFoto(), "");
        // The root is the folder above Lav_000400, where prepara put the photos, and it ends with
        // a slash like DirFOTO.
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "genera_foto_radice_slom",
                                    a.cartella() + "/FOTO/albero_slom/");
        w_ = std::make_unique<frm_GeneraFotoPerEnte>();
        // The opening step is called directly, so the window is filled without waiting for the
        // event loop to fire the timer.
        w_->TimerApertura_Timer();
    }

    void esegui(Ambiente &) override
    {
        w_->btGenera_Click();
        // The window is closed as part of the step and w_ is left null, so riprendi has to build a
        // new one before esegui can run again.
        w_.reset();
    }

    void controllaPulito(Ambiente &a) override
    {
        EXPECT_TRUE(a.porta.saw("", "Sono state generate 3 foto")) << a.porta.dump().toStdString();
        const QString base = a.cartella() + "/FOTO/Foto_slom_rinominate";
        // The folder comes from the reading date and the name from pdr, date and photo number:
        // reading 501 of 05/03/2021 gives 2021/03/501_05032021_1.jpg and _2.jpg. QDir sorts by
        // name by default, so the list can be compared in order.
        EXPECT_EQ(QDir(base + "/2021/03").entryList(QDir::Files),
                  QStringList({"501_05032021_1.jpg", "501_05032021_2.jpg"}));
        // The second reading, of 28/12/2020, has one photo and lands under another year and month,
        // which shows that the folder follows each reading's own date.
        EXPECT_EQ(QDir(base + "/2020/12").entryList(QDir::Files), QStringList({"502_28122020_1.jpg"}));
    }

private:
    std::unique_ptr<frm_GeneraFotoPerEnte> w_;
};

// "Genera" on shipment 1 of TRUMELA's file 71 for ILVO VASTRONE 2017: two readings' photos copied
// under their final names, zipped, and the zip sent by FTP into the exchange area of the account the
// installation file names. What reaches the client is the zip on the server: the copies and a zip
// not sent stay in the firm's folder, and the closing says the set is not ready.
class InsiemeFotoZipFtp : public zt::spazzata::Corsa {
public:
    QString nome() const override { return "foto_zip_ftp"; }
    bool chiusuraConErrori() const override { return true; }
    // The path is taken relative to the case's folder: ftp/FOTO/71/x.zip counts as delivered,
    // while a copy or a zip under FOTO/ does not.
    bool consegna(const QString &percorso) const override { return percorso.startsWith(u"ftp/"); }

    void prepara(Ambiente &a) override
    {
        tabelleFoto(a, "ILVO VASTRONE 2017");
        // The revisit photo table is created without rows, so the three photos come from the
        // readings alone.
        a.exec(a.sede(), "create table if not exists foto_ripassi_nuova (id int unsigned auto_increment primary key, "
                         "progressivo int, sequenza int, data_lettura varchar(10), ora_lettura varchar(8))");
        a.exec(a.sede(), "insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_nome) values "
                         "(71, 7, 'ILVO_GEN.csv')");
        // Both readings carry file 71 and shipment 1, so they belong to the same row of the
        // shipments' grid. Their flags add up to 2 + 1 = 3 photos, the number in the closing
        // message.
        a.exec(a.sede(), "insert into letture (progressivo, sequenza, indice_file, numero_invio, stato, pdr, "
                         "data_lettura, ora_lettura, flag_foto_1, flag_foto_2) values "
                         "(7, 1, 71, 1, 'SPE', 111, '05/03/2021', '10:59:30', 1, 1), "
                         "(7, 2, 71, 1, 'SPE', 222, '05/03/2021', '11:02:00', 1, 0)");
        fotoNellAlbero(a.cartella() + "/FOTO/TRUMELA_Nord/lav_000007/000000/00000/0000/000/",
                       {"000007_000001_1_20210305_105930.jpg", "000007_000001_2_20210305_105931.jpg",
                        "000007_000002_1_20210305_110200.jpg"});
        ASSERT_TRUE(QDir().mkpath(a.cartella() + "/FOTO/trumela_moncalieri"));
        // The server's folder for file 71 is made beforehand; controllaPulito looks for the zip in
        // this same place.
        ASSERT_TRUE(QDir().mkpath(a.cartella() + "/ftp/FOTO/71"));
        // Started here and not where the member is declared, because its root lies in the case's
        // folder, known only through a.
        ftp_ = std::make_unique<zt::LocalServer>(zt::testDataPath("platform/ftp_server.py"),
                                                 QStringList{"trumela", "pw-trumela", a.cartella() + "/ftp"});
        ASSERT_TRUE(ftp_->ok()) << ftp_->error().toStdString();
        // The user and password saved here must be the pair the server was started with, or the
        // login would be refused.
        ASSERT_TRUE(main_prg::SalvaValoreInstallazione("ftp_F", "utente", "trumela"));
        ASSERT_TRUE(main_prg::SalvaValoreInstallazione("ftp_F", "password", "pw-trumela"));
    }

    void riprendi(Ambiente &a) override
    {
        main_prg::Azienda = "TRUMELA";
        main_prg::Sede_Nome = "Nord";
        main_prg::Sede_id = "1";
        main_prg::DirFOTO = a.cartella() + "/FOTO/";
        // The port is known only once the server is running, so prepara has to come before this.
        main_prg::ftp_host = "127.0.0.1:" + QString::number(ftp_->port());
        main_prg::LavorazioneCorrente = "7";
        main_prg::IdLavorazioneCorrente = "7";
        main_prg::AppaltoCorrente = "1";
        Fuzioni::TabellaAppalti[1] = Fuzioni::RecordAppalto{};
        Fuzioni::TabellaAppalti[1].ente_nome = "ILVO VASTRONE 2017";
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", foto::ChiaveModalitaFoto(), "");
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "genera_foto_limite_zip", "3499");
        w_ = std::make_unique<frm_GeneraFotoPerEnte>();
        w_->TimerApertura_Timer();
        // Whatever the opening left selected is cleared first, so that row 0, the one shipment
        // prepared, is the whole selection when "Genera" is pressed.
        w_->Griglia_invii->clearSelection();
        w_->Griglia_invii->selectRow(0);
    }

    void esegui(Ambiente &) override
    {
        w_->btGenera_Click();
        w_.reset();
    }

    void controllaPulito(Ambiente &a) override
    {
        EXPECT_TRUE(a.porta.saw("", "Sono state generate 3 foto")) << a.porta.dump().toStdString();
        // Only the number of zips is checked, not the name: the three photos must arrive in a
        // single file.
        const QStringList inviati = QDir(a.cartella() + "/ftp/FOTO/71").entryList({"*.zip"}, QDir::Files);
        EXPECT_EQ(inviati.size(), 1) << a.porta.dump().toStdString();
    }

private:
    // Declared before w_, so the server outlives a window that is still open when the case is
    // destroyed.
    std::unique_ptr<zt::LocalServer> ftp_;
    std::unique_ptr<frm_GeneraFotoPerEnte> w_;
};

// "Assegna" on the revisits of work order 70 in the town VERONA, CENTRO: two readings to reader 33,
// the first visit's photo names asked of the back end's page.
class AssegnazioneRipassi : public zt::spazzata::Corsa {
public:
    QString nome() const override { return "ripassi_assegnazione"; }

    void prepara(Ambiente &a) override
    {
        zt::PreparaTabelleRipassi(a.sede().db());
        // Readings 1 and 2 are in CENTRO and get assigned. Reading 3 is in the same town but in
        // BORGO, already in state RIS, and must come out untouched.
        a.exec(a.sede(), "insert into letture (id, lavorazione_id, progressivo, sequenza, terminale, comune, localita, "
                         "flag_controllata, pdr, lettura, segn1, data_lettura, stato, carico, flag_foto_1, "
                         "flag_foto_2, modalita_preavviso, data_primo_passaggio, matricola) values "
                         "(1, 7, 70, 1, 12, 'VERONA', 'CENTRO', 'X', 1001, '123', 'A1', '01/03/2024', 'LET', 5, 1, "
                         "1, 4, '01/03/2024', 'M1'), "
                         "(2, 7, 70, 2, 12, 'VERONA', 'CENTRO', 'X', 1002, '', 'N3', '02/03/2024', 'LET', 5, 1, 0, "
                         "1, '02/03/2024', 'M2'), "
                         "(3, 7, 70, 3, 12, 'VERONA', 'BORGO', 'X', 1003, '', '', '', 'RIS', 5, 0, 0, 0, '', 'M3')");
        // Reading 1 already has an archived row with the lettura 'vecchia' while reading 2 has
        // none, so the assignment meets both situations in one run.
        a.exec(a.sede(), "insert into archivio_ripassi (id, lavorazione_id, progressivo, sequenza, flag_controllata, "
                         "lettura) values (1, 7, 70, 1, 'X', 'vecchia')");
        // Both CENTRO readings have a revisit row whose three visits are still blank; reading 3
        // has no such row.
        a.exec(a.sede(), "insert into ripassi (ripasso_stato, ripasso_pdr, ripasso_progressivo, ripasso_sequenza, "
                         "ripasso_1_data, ripasso_1_ora, ripasso_1_lat, ripasso_1_lng, ripasso_2_data, "
                         "ripasso_2_ora, ripasso_2_lat, ripasso_2_lng, ripasso_3_data, ripasso_3_ora, "
                         "ripasso_3_lat, ripasso_3_lng) values "
                         "('SEC', 1001, 70, 1, '', '', '', '', '', '', '', '', '', '', '', ''), "
                         "('SEC', 1002, 70, 2, '', '', '', '', '', '', '', '', '', '', '', '')");
        // The back end's page names the first photo of each reading.
        QJsonObject risposte;
        // One answer is stored for the page, without telling the readings apart, so both get the
        // same photo name in the last check.
        risposte["get_name_foto.php?"] = "M_20240301_1.jpg";
        ASSERT_TRUE(zt::writeFile(risposte_.filePath("risposte.json"), QJsonDocument(risposte).toJson()));
        // The answers are written before the server starts, as it is given the path of that file.
        web_ = std::make_unique<zt::LocalServer>(zt::testDataPath("fieldwork/foto_stub.py"),
                                                 QStringList{risposte_.filePath("risposte.json")});
        ASSERT_TRUE(web_->ok()) << web_->error().toStdString();
    }

    void riprendi(Ambiente &) override
    {
        main_prg::LavorazioneCorrente = "70";
        main_prg::Azienda = "BASE";
        main_prg::ModalitaAccesso = 0;
        main_prg::TokenApi.clear();
        main_prg::ftp_dir = web_->url("/");
        // The table is rebuilt with 1501 empty entries, indexes 0 to 1500, which also drops
        // readers left by another case. Only entry 33 is then filled, the reader the revisits go
        // to.
        caricamenti::TabellaLetturisti.assign(1501, {});
        caricamenti::TabellaLetturisti[33] = {4, "33", "NERI", ""};
        w_ = std::make_unique<frm_Ripassi>();
        // The work order must be set before the grid is refreshed, since it tells the window which
        // revisits to show.
        w_->Lavorazioni = "70";
        w_->RinfrescaGriglia();
        w_->AggiornaComboLetturisti();
    }

    void esegui(Ambiente &) override
    {
        // The loop counts grid rows with the fixed ones included, while selectRow counts data rows
        // only: with one fixed row, grid row 1 is selectRow(0). Choosing by locality and not by
        // position keeps the step right if the grid changes its order.
        for (int r = w_->Griglia->FixedRows(); r < w_->Griglia->Rows(); ++r)
            if (w_->Griglia->TextMatrix(r, w_->Griglia->ColIndex("localita")) == u"CENTRO")
                w_->Griglia->selectRow(r - w_->Griglia->FixedRows());
        // The description of the new load has to be in its field before the button is pressed.
        w_->tDescCarico->setText("RIPASSI MARZO");
        w_->btAssegnaRipassi_Click();
        w_.reset();
    }

    void controllaPulito(Ambiente &a) override
    {
        EXPECT_TRUE(a.porta.saw("", "Processo concluso con successo")) << a.porta.dump().toStdString();
        // Each entry is id, then state, flag and terminal run together: reading 1 goes from LET,
        // X, 12 to RIS, R, 33, hence "1:RISR33". Reading 3 keeps RIS, X, 12 and so reads
        // "3:RISX12".
        EXPECT_EQ(a.scalar(a.sede(), "select group_concat(concat(id, ':', stato, flag_controllata, terminale) order "
                                     "by id) from letture"),
                  "1:RISR33,2:RISR33,3:RISX12");
        // Two names mean one row for each assigned reading; a row written for reading 3 as well
        // would add a third.
        EXPECT_EQ(a.scalar(a.sede(), "select group_concat(nome_foto order by sequenza) from foto_ripassi_nuova"),
                  "M_20240301_1.jpg,M_20240301_1.jpg");
    }

private:
    // Declared first and so removed last, after the server that was given a file inside it.
    QTemporaryDir risposte_;
    std::unique_ptr<zt::LocalServer> web_;
    std::unique_ptr<frm_Ripassi> w_;
};

TEST(SpazzataFotoERipassi, OgniIstruzioneFallitaEDettaONonCambiaNulla)
{
    // The three cases share the program's globals, which is why each riprendi sets the ones it
    // relies on instead of counting on what the case before it left.
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;
    corse.push_back(std::make_unique<InsiemeFoto>());
    corse.push_back(std::make_unique<InsiemeFotoZipFtp>());
    corse.push_back(std::make_unique<AssegnazioneRipassi>());
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
