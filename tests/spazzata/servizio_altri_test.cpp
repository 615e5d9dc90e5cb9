// The sweep of the service console's last commands: the single-site migration of one old water work
// order (its rows here and its statement file), the history's readings "0" cleared from the old
// files, the server asked to run the statement files of the branch's work orders, a portal's PHP
// sources protected with their backups and report, and the forms printed one PDF a row.
// fette: 2

#include "BottoneServizio.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/LocalServer.h"
#include "support/Spazzata.h"
#include "support/TestDb.h"
#include "support/TestFiles.h"
#include "tools/migration/LettureZux3Prova.h"
#include "tools/migration/Mdb_Lettore.h"
#include "tools/service/frm_FunzioniDiServizio.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using migrazione::LettoreMdb;
using migrazione::LettoreMdbMemoria;
using migrazione::TabellaMdb;
using zt::spazzata::Ambiente;
using zt::spazzata::BottoneServizio;

const migrazione::ValoreMdb N = std::nullopt;

void imposta(const char *chiave, const QString &valore)
{
    main_prg::SalvaImpostazione(main_prg::AppWorkstation, "SERVIZIO", chiave, valore);
}

void scrivi(const QString &percorso, const QByteArray &testo)
{
    QDir().mkpath(QFileInfo(percorso).path());
    ASSERT_TRUE(zt::writeFile(percorso, testo));
}

// The old system's files as the console opens them, by name; the folder holds an empty file of each
// name so that its listing finds them.
using FileZux3 = QHash<QString, LettoreMdbMemoria>;

void mettiFile(const QString &cartella, const FileZux3 &file)
{
    for (auto i = file.cbegin(); i != file.cend(); ++i)
        scrivi(cartella + '/' + i.key(), {});
}

void apriDa(frm_FunzioniDiServizio &w, const FileZux3 &file)
{
    w.ApriDatabaseZux3 = [file](const QString &percorso, QString &errore) -> std::unique_ptr<LettoreMdb> {
        const QString nome = QFileInfo(percorso).fileName();
        if (!file.contains(nome)) {
            errore = "Impossibile aprire " + nome;
            return nullptr;
        }
        return std::make_unique<LettoreMdbMemoria>(file.value(nome));
    };
}

// The site's configuration, its list of work orders and work order 940 with two readings.
FileZux3 sitoBrinzo()
{
    LettoreMdbMemoria config;
    const QStringList segn = {"COD",           "Descrizione", "descrizione_per_mopzo",
                              "flagfornitura", "ObbligoFoto", "Adottata"};
    const QStringList caus = {"COD", "Descrizione", "descrizione_per_mopzo"};
    config.Aggiungi("SEGNALAZIONI_CON_LETTURA", {segn, {}});
    config.Aggiungi("SEGNALAZIONI_SENZA_LETTURA", {segn, {}});
    config.Aggiungi("ILLEGGIBILITA", {caus, {}});
    config.Aggiungi("INACCESSIBILITA", {caus, {{"3", "Cancello chiuso", N}}});
    config.Aggiungi("MOTIVICHIUSO", {caus, {}});
    LettoreMdbMemoria elenco;
    elenco.Aggiungi("lavorazioni", {{"progressivo", "nomeproprio", "datain", "dataout", "enti"},
                                    {{"940", "Acque dell'Adige", "03/04/2011", "30/04/2011", "[7][19]"}}});
    const QStringList colonne = zt::ColonneLettureZux3();
    LettoreMdbMemoria lavorazione;
    lavorazione.Aggiungi("LETTURE", {colonne,
                                     {zt::LetturaZux3(2, colonne, {{"letesito", "R"}, {"letsegn", "02"}}),
                                      zt::LetturaZux3(1, colonne, {{"letesito", "L"}})}});
    lavorazione.Aggiungi("caricofile",
                         {{"nomeFile", "dataacquisizione", "NumeroLetture"}, {{"ACQUE.TXT", "05/04/2011", "2"}}});
    return {{"Config.MDB", config}, {"Config_2011.MDB", elenco}, {"DB_000940.MDB", lavorazione}};
}

// Work order 940's row here, its imported-file row and its statement file over an earlier one, all or
// none.
std::unique_ptr<zt::spazzata::Corsa> travasoBrinzo()
{
    return std::make_unique<BottoneServizio>(
        "servizio_travaso_brinzo", "Command4",
        [](Ambiente &a) {
            imposta("CartellaZux3Brinzo", a.cartella() + "/zux3");
            mettiFile(a.cartella() + "/zux3", sitoBrinzo());
            // An earlier migration's file, which a failed run leaves as it was.
            scrivi(a.cartella() + "/dati/BRINZO_VR/LAV_000940_QUERY_BRINZOVR.sql", "insert di prima;\r\n");
        },
        [](Ambiente &, frm_FunzioniDiServizio &w) { apriDa(w, sitoBrinzo()); },
        [](Ambiente &a) {
            EXPECT_TRUE(a.porta.saw("", "Fatto")) << a.porta.dump().toStdString();
            EXPECT_EQ(a.scalar(a.main(), "select concat(lavorazione_nome, ':', ente) from lavorazione where "
                                         "lavorazione_progressivo = 940"),
                      "Acque dell'Adige:12");
            EXPECT_EQ(a.scalar(a.sede(), "select concat(caricofile_nome, ':', caricofile_ente_id) from caricofile "
                                         "where caricofile_progressivo = 940"),
                      "ACQUE.TXT:12");
            EXPECT_EQ(zt::readFile(a.cartella() + "/dati/BRINZO_VR/LAV_000940_QUERY_BRINZOVR.sql").count("\r\n"), 2);
        });
}

// The history's readings "0" of work order 7: those the old file records as not read get an empty
// reading and its note code, in one transaction.
std::unique_ptr<zt::spazzata::Corsa> sistemaLet0()
{
    const auto file = [] {
        LettoreMdbMemoria db;
        db.Aggiungi("letture",
                    {{"letsequenza", "letsegn", "letesito"}, {{"1", "54", "R"}, {"2", "54", "C"}, {"3", "54", "S"}}});
        return FileZux3{{"DB_000007.mdb", db}};
    };
    return std::make_unique<BottoneServizio>(
        "servizio_sistema_let0", "btSistemaLet0VOBY",
        [file](Ambiente &a) {
            imposta("StoricoLet0Voby", zt::spazzata::StoricoLetture);
            mettiFile(a.cartella() + "/zux3", file());
            a.exec(a.sede(), "insert into " + zt::spazzata::StoricoLetture +
                                 " (progressivo, sequenza, lettura, segn1) values (7, 1, '0', 'x'), (7, 2, '0', "
                                 "'x'), (7, 3, '0', 'x'), (7, 4, '12', 'x')");
        },
        [file](Ambiente &a, frm_FunzioniDiServizio &w) {
            apriDa(w, file());
            a.porta.answerInput(a.cartella() + "/zux3");
        },
        [](Ambiente &a) {
            EXPECT_TRUE(a.porta.saw("", "Fatto")) << a.porta.dump().toStdString();
            EXPECT_EQ(a.scalar(a.sede(), "select group_concat(concat(sequenza, ':', lettura, ':', segn1) order by "
                                         "sequenza) from " +
                                             zt::spazzata::StoricoLetture),
                      "1::54,2::00,3:0:x,4:12:x");
        });
}

// The page asked to run the files of the branch's two work orders, both answered "OK".
std::unique_ptr<zt::spazzata::Corsa> runQuery(const zt::LocalServer &server)
{
    return std::make_unique<BottoneServizio>(
        "servizio_run_query", "btRunQuery",
        [url = server.url("/ZUX_4/travaso_zux3.php")](Ambiente &a) {
            imposta("PaginaTravasoZux3", url);
            a.exec(a.main(), "delete from lavorazione");
            a.exec(a.main(), "insert into lavorazione (lavorazione_sede_id, lavorazione_progressivo) values (1, 1), "
                             "(1, 2), (2, 3)");
        },
        [](Ambiente &a, frm_FunzioniDiServizio &) { a.porta.answerYes(); },
        [](Ambiente &a) {
            EXPECT_TRUE(a.porta.saw("", "Lavorazioni Riuscite 2 Lavorazioni Fallite 0"))
                << a.porta.dump().toStdString();
        });
}

// Two sources of the portal to protect, each kept as "_" + its name, and the report beside the data.
std::unique_ptr<zt::spazzata::Corsa> proteggiSiti()
{
    return std::make_unique<BottoneServizio>(
        "servizio_proteggi_siti", "btProteggiSiti",
        [](Ambiente &a) {
            const QString sito = a.cartella() + "/sito";
            imposta("CartellaSitiPhp", sito);
            scrivi(sito + "/pagina.php", zt::readFile(zt::testDataPath("tools/service/php/prima.php")));
            scrivi(sito + "/altra.php", "<?php $b = $_GET['b'];\n");
            scrivi(sito + "/vuota.php", "");
            scrivi(sito + "/include/funzioni.inc", "<?php function CLEAN_VAR($v) { return addslashes($v); }");
            QDir().mkpath(a.cartella() + "/dati");
        },
        [](Ambiente &a, frm_FunzioniDiServizio &) { a.porta.answerYes(); },
        [](Ambiente &a) {
            EXPECT_TRUE(a.porta.saw("", "Fine")) << a.porta.dump().toStdString();
            const QString sito = a.cartella() + "/sito/";
            EXPECT_EQ(zt::readFile(sito + "pagina.php"), zt::readFile(zt::testDataPath("tools/service/php/dopo.php")));
            EXPECT_EQ(zt::readFile(sito + "_altra.php"), "<?php $b = $_GET['b'];\n");
            EXPECT_TRUE(zt::readFile(sito + "altra.php").contains("CLEAN_VAR($_GET['b'])"));
            EXPECT_EQ(QDir(a.cartella() + "/dati").entryList({"Proteggi_siti_*.txt"}, QDir::Files).size(), 1);
        });
}

QString rigaModulo(const QString &nome)
{
    QStringList c;
    for (int i = 0; i < 24; ++i)
        c << "F" + QString::number(i);
    c[0] = "DS2G";
    c[10] = nome;
    return c.join(';');
}

// Two rows of the CSV file printed over the form, one PDF each, the first over the page of an earlier
// batch: a failed run leaves that page as it was.
std::unique_ptr<zt::spazzata::Corsa> moduliTrumela()
{
    return std::make_unique<BottoneServizio>(
        "servizio_moduli_trumela", "Command10",
        [](Ambiente &a) {
            imposta("FileModuliTrumela", a.cartella() + "/FILE.csv");
            imposta("ImmagineModuliTrumela", a.cartella() + "/0001.jpg");
            imposta("CartellaPdfTrumela", a.cartella() + "/PDF");
            scrivi(a.cartella() + "/FILE.csv",
                   ("intestazione\r\n" + rigaModulo("A1") + "\r\n" + rigaModulo("B2") + "\r\n").toLatin1());
            QImage modulo(297, 408, QImage::Format_RGB32);
            modulo.fill(Qt::white);
            QPainter p(&modulo);
            p.drawRect(10, 10, 277, 388);
            p.end();
            ASSERT_TRUE(modulo.save(a.cartella() + "/0001.jpg", "JPG"));
            scrivi(a.cartella() + "/PDF/A1.pdf", "pagina di prima");
        },
        nullptr,
        [](Ambiente &a) {
            EXPECT_TRUE(a.porta.saw("", "FINITO")) << a.porta.dump().toStdString();
            EXPECT_EQ(QDir(a.cartella() + "/PDF").entryList(QDir::Files, QDir::Name),
                      QStringList({"A1.pdf", "B2.pdf"}));
            EXPECT_TRUE(zt::readFile(a.cartella() + "/PDF/A1.pdf").startsWith("%PDF"));
        });
}

TEST(SpazzataServizioAltri, OgniIstruzioneFallitaEDettaONonCambiaNulla)
{
    zt::LocalServer server{zt::testDataPath("tools/migration/travaso_zux3_stub.py")};
    ASSERT_TRUE(server.ok()) << server.error().toStdString();
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;
    corse.push_back(travasoBrinzo());
    corse.push_back(sistemaLet0());
    corse.push_back(runQuery(server));
    corse.push_back(proteggiSiti());
    corse.push_back(moduliTrumela());
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
