// The YOZ census tables: the three files of the points not yet exported from a golden case, the
// photo-count page judged on its status and body, a failed page, file or COMMIT marking nothing and
// leaving no file, a tap point added while the counts are read left to the next run, and two
// workstations exporting at once without exporting a point twice.

#include "tools/FixtureCensimenti.h"

#include "startup/Caricamenti.h"
#include "startup/MySql.h"
#include "support/ProxyDb.h"
#include "tools/surveys/Censimenti_Prese.h"
#include "tools/surveys/Censimenti_Yoz.h"

#include <QDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>

using namespace censimenti_prese;

TEST(CensimentiYozPezzi, SettingsAddressAndPageAnswers)
{
    EXPECT_EQ(LavorazioniPdr("550,625"), (QList<qlonglong>{550, 625}));
    EXPECT_EQ(LavorazioniPdr(" 7 , x, 8;1, ,9"), (QList<qlonglong>{7, 9}));
    EXPECT_TRUE(LavorazioniPdr("").isEmpty());
    EXPECT_EQ(IndirizzoContaFoto("http://h/", "Sede NORD", " P&1 "),
              "http://h/ZUX_4/quantita_foto_prese.php?sede=sede%20nord&punto_presa=P%261");
    struct Caso {
        int status;
        QByteArray corpo;
        int foto;
    } casi[] = {{200, "3", 3},    {200, " 12\r\n", 12}, {200, "<html><body>2</body></html>", 2},
                {200, "", -1},    {200, "tre", -1},     {200, "-1", -1},
                {200, "2.5", -1}, {500, "3", -1},       {0, "", -1},
                {404, "0", -1},   {200, "99999", -1}};
    for (const Caso &c : casi) {
        platform::HttpResult r;
        r.status = c.status;
        r.body = c.corpo;
        r.contentType = "text/html";
        EXPECT_EQ(ContaFotoDaRisposta(r), c.foto) << c.status << " " << c.corpo.toStdString();
    }
}

class CensimentiYoz : public zt::CensimentiDbTest {
protected:
    void SetUp() override
    {
        zt::CensimentiDbTest::SetUp();
        salvati_ = caricamenti::TabellaCataloghi;
        caricamenti::TabellaCataloghi[1] = {31, "DN20", "diametro 20", 2, "diametro"};
        caricamenti::TabellaCataloghi[2] = {32, "X", "marca", 2, "marca"};
        main_prg::Sede_Nome = "Sede NORD";
    }
    void TearDown() override
    {
        caricamenti::TabellaCataloghi = salvati_;
        main_prg::Sede_Nome.clear();
        zt::CensimentiDbTest::TearDown();
    }
    QString esportati()
    {
        return scalar(siteDb(), "select ifnull(group_concat(punto_erogazione_id order by punto_erogazione_id "
                                "separator ' '), '') from punti_erogazione where data_ora_esportazione is not null");
    }
    QString file(const char *prefisso) const { return cartella.filePath(NomeDelGiorno(prefisso, QDate(2024, 6, 7))); }
    // The golden case read into `caso` and seeded, with its back end answering.
    std::unique_ptr<zt::LocalServer> casoDelleTabelle(zt::CasoGolden &caso)
    {
        EXPECT_TRUE(zt::LeggiCaso(zt::testDataPath("tools/censimenti/tabelle_yoz"), "caso.txt", caso));
        semina(caso.percorso("prima.sql"));
        auto web = std::make_unique<zt::LocalServer>(zt::testDataPath("tools/censimenti_server.py"),
                                                     caso.valore("risposte").split('|'));
        main_prg::ftp_host = web->url("/");
        return web;
    }
    decltype(caricamenti::TabellaCataloghi) salvati_;
};

TEST_F(CensimentiYoz, TheGoldenTables)
{
    zt::CasoGolden caso;
    const auto web = casoDelleTabelle(caso);
    ASSERT_TRUE(web->ok());
    // A page may take a minute: none is asked while the run holds its transaction.
    QList<bool> inTransazione;
    const pdf_batch::RetePdf rete{[&](const QString &url, const QStringList &intestazioni) {
        inTransazione << MySql::TransazioneAperta(1);
        return pdf_batch::ReteHttp().get(url, intestazioni);
    }};
    const EsitoYoz e = EsportaTabelleYoz(cartella.path(), QDate(2024, 6, 7), rete);
    ASSERT_TRUE(e.ok) << e.testo.toStdString();
    EXPECT_EQ(inTransazione, (QList<bool>{false, false}));
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files).size(), 3); // no temporary file left
    EXPECT_EQ(e.punti, 5);
    EXPECT_EQ(e.prese, 2);
    EXPECT_EQ(e.foto, 2);
    const std::pair<const char *, const char *> tabelle[] = {
        {"tab_pdr_", "atteso_pdr.csv"}, {"tab_allaccio_", "atteso_allaccio.csv"}, {"tab_foto_", "atteso_foto.csv"}};
    for (const auto &[prefisso, atteso] : tabelle) {
        SCOPED_TRACE(prefisso);
        bool crlf = false;
        EXPECT_EQ(righe(file(prefisso), &crlf), zt::RigheDi(caso.percorso(atteso)));
        EXPECT_TRUE(crlf);
    }
    EXPECT_EQ(esportati(), caso.valore("esportati"));
    EXPECT_EQ(richieste(*web), caso.valore("richieste").split('|'));

    // A second run has nothing left: the warning, and the tables with their headers alone.
    const EsitoYoz vuoto = EsportaTabelleYoz(cartella.path(), QDate(2024, 6, 7), pdf_batch::ReteHttp());
    EXPECT_EQ(vuoto.tipo, "!");
    EXPECT_EQ(vuoto.titolo, "Export dati censimento prese");
    EXPECT_EQ(vuoto.testo, "Nessun dato da esportare");
    EXPECT_EQ(righe(file("tab_foto_")), QStringList{IntestazioneFoto});
}

// A page that fails, or answers what is no count, stops the run: nothing is marked and no table is
// replaced, so the next run exports the same points with their photos.
TEST_F(CensimentiYoz, AFailedPageMarksNothing)
{
    zt::CasoGolden caso;
    ASSERT_TRUE(zt::LeggiCaso(zt::testDataPath("tools/censimenti/tabelle_yoz"), "caso.txt", caso));
    semina(caso.percorso("prima.sql"));
    QFile vecchio(file("tab_pdr_"));
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("vecchio\r\n");
    vecchio.close();
    struct Caso {
        QStringList risposte;
        const char *testo;
    } casi[] = {
        {{"conta/P2=500:errore"}, "numero di foto della presa P2 non letto: HTTP 500"},
        {{"conta/P1=200:<html><body>Errore interno</body></html>"},
         "numero di foto della presa P1 non letto: risposta non numerica"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.testo);
        zt::LocalServer web(zt::testDataPath("tools/censimenti_server.py"), c.risposte);
        ASSERT_TRUE(web.ok());
        main_prg::ftp_host = web.url("");
        const EsitoYoz e = EsportaTabelleYoz(cartella.path(), QDate(2024, 6, 7), pdf_batch::ReteHttp());
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.tipo, "#");
        EXPECT_EQ(e.testo, QString("Errore in report_censimenti_prese [ ") + c.testo + " ]");
        EXPECT_EQ(esportati(), "E4");
        EXPECT_EQ(righe(file("tab_pdr_")), QStringList{"vecchio"});
    }
    // No back end at all.
    main_prg::ftp_host = "http://127.0.0.1:" + QString::number(zt::unusedPort()) + "/";
    EXPECT_FALSE(EsportaTabelleYoz(cartella.path(), QDate(2024, 6, 7), pdf_batch::ReteHttp()).ok);
    EXPECT_EQ(esportati(), "E4");
    // A table that cannot be written: the folder is a file.
    zt::LocalServer web(zt::testDataPath("tools/censimenti_server.py"));
    ASSERT_TRUE(web.ok());
    main_prg::ftp_host = web.url("");
    const EsitoYoz e =
        EsportaTabelleYoz(cartella.filePath("tab_pdr_20240607.csv"), QDate(2024, 6, 7), pdf_batch::ReteHttp());
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(esportati(), "E4");
}

// The tables take their names only once the marks are committed: one that cannot take its name
// then says where its rows are, and no table holds points whose marks were undone.
TEST_F(CensimentiYoz, TheTablesAreNamedAfterTheCommit)
{
    zt::CasoGolden caso;
    const auto web = casoDelleTabelle(caso);
    ASSERT_TRUE(web->ok());
    // The photo table's name is taken by a folder: the points are marked, the first two tables
    // written, and the message names the file that holds the photo table.
    ASSERT_TRUE(QDir(cartella.path()).mkdir("tab_foto_20240607.csv"));
    const EsitoYoz e = EsportaTabelleYoz(cartella.path(), QDate(2024, 6, 7), pdf_batch::ReteHttp());
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(esportati(), caso.valore("esportati"));
    EXPECT_EQ(righe(file("tab_pdr_")), zt::RigheDi(caso.percorso("atteso_pdr.csv")));
    EXPECT_TRUE(e.testo.contains("non ha preso il suo nome: i dati restano in " + file("tab_foto_") + ".part-"))
        << e.testo.toStdString();
    const QStringList parziali = QDir(cartella.path()).entryList({"tab_foto_*.part-*"}, QDir::Files);
    ASSERT_EQ(parziali.size(), 1);
    EXPECT_EQ(righe(cartella.filePath(parziali[0])), zt::RigheDi(caso.percorso("atteso_foto.csv")));
}

// A tap point that another workstation adds while the photo counts are read has no count yet: it is
// neither marked nor written, and the next run exports it with its own count.
TEST_F(CensimentiYoz, ATapPointAddedWhileTheCountsAreReadWaitsForTheNextRun)
{
    zt::CasoGolden caso;
    const auto web = casoDelleTabelle(caso);
    ASSERT_TRUE(web->ok());
    bool aggiunta = false;
    const pdf_batch::RetePdf rete{[&](const QString &url, const QStringList &intestazioni) {
        if (!aggiunta) {
            aggiunta = true;
            exec(siteDb(), "insert into punti_presa (punto_presa_id, data_ora) values ('P3', '2024-05-08 00:00:00')");
            exec(siteDb(), "insert into punti_erogazione (punto_presa_id, punto_erogazione_id, matricola, tipo) values "
                           "('P3', 'E7', 'M7', 'D')");
        }
        return pdf_batch::ReteHttp().get(url, intestazioni);
    }};
    const EsitoYoz e = EsportaTabelleYoz(cartella.path(), QDate(2024, 6, 7), rete);
    ASSERT_TRUE(e.ok) << e.testo.toStdString();
    EXPECT_EQ(e.prese, 2);
    EXPECT_EQ(esportati(), caso.valore("esportati"));
    EXPECT_EQ(righe(file("tab_pdr_")), zt::RigheDi(caso.percorso("atteso_pdr.csv")));
    const EsitoYoz dopo = EsportaTabelleYoz(cartella.path(), QDate(2024, 6, 7), pdf_batch::ReteHttp());
    ASSERT_TRUE(dopo.ok) << dopo.testo.toStdString();
    EXPECT_EQ(dopo.punti, 1);
    EXPECT_EQ(dopo.prese, 1);
    EXPECT_EQ(esportati(), caso.valore("esportati") + " E7");
}

// The program's link through a forwarder that can cut it at the COMMIT.
class CensimentiYozCollegamento : public zt::ConProxy<CensimentiYoz> {};

// The marks' COMMIT lost (the server never saw it): nothing is marked, and neither the tables nor
// their temporary files stay in the folder.
TEST_F(CensimentiYozCollegamento, AFailedCommitLeavesNoTableNorTemporaryFile)
{
    zt::CasoGolden caso;
    const auto web = casoDelleTabelle(caso);
    ASSERT_TRUE(web->ok());
    const int tagli = proxy.Tagli();
    proxy.TagliaAlCommit("update punti_erogazione set data_ora_esportazione", zt::ProxyDb::Taglio::InveceDelCommit);
    const EsitoYoz e = EsportaTabelleYoz(cartella.path(), QDate(2024, 6, 7), pdf_batch::ReteHttp());
    ASSERT_EQ(proxy.Tagli(), tagli + 1);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(esportati(), "E4");
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList{});
}

// The console's branch: the work order's check and the question come first.
TEST_F(CensimentiYoz, TheConsoleBranch)
{
    Registra();
    zt::LocalServer web(zt::testDataPath("tools/censimenti_server.py"));
    ASSERT_TRUE(web.ok());
    main_prg::ftp_host = web.url("");
    exec(siteDb(), "insert into punti_presa (punto_presa_id) values ('P1')");
    exec(siteDb(), "insert into punti_erogazione (punto_presa_id, punto_erogazione_id) values ('P1', 'E1')");
    contratto("yoz");
    main_prg::Azienda = "MULVO";
    main_prg::LavorazioneCorrente = "58";
    // No work order selected in the main window.
    port.clear();
    funzioni_speciali::Chiama("report_censimenti_prese");
    EXPECT_TRUE(port.saw("!", "Selezione Mancante")) << port.dump().toStdString();
    funzioni_speciali::ConsoleAperta.lavorazioniSelezionate = [] {
        return QList<Fuzioni::RigaLavorazione>{{"58", "3", "", ""}};
    };
    port.clear();
    port.answerNo();
    funzioni_speciali::Chiama("report_censimenti_prese");
    EXPECT_EQ(esportati(), "");
    port.clear();
    port.answerYes();
    funzioni_speciali::Chiama("report_censimenti_prese");
    EXPECT_EQ(esportati(), "E1");
    EXPECT_EQ(port.lastMessageText(), "I files sono stati salvati nella cartella " + main_prg::DirPrg);
    EXPECT_TRUE(QFile::exists(cartella.filePath(NomeDelGiorno("tab_allaccio_", QDate::currentDate()))));
}

namespace {
const char *const variabileFiglio = "ZUX_FIGLIO_YOZ";
constexpr int Punti = 60;
} // namespace

TEST_F(CensimentiYoz, Figlio)
{
    if (!qEnvironmentVariableIsSet(variabileFiglio))
        GTEST_SKIP() << "run by the other tests as a child process";
    main_prg::ftp_host = qEnvironmentVariable(variabileFiglio);
    std::printf("PRONTO\n");
    std::fflush(stdout);
    char riga[16];
    ASSERT_TRUE(std::fgets(riga, sizeof riga, stdin));
    const EsitoYoz e = EsportaTabelleYoz(cartella.path(), QDate(2024, 6, 7), pdf_batch::ReteHttp());
    std::printf("PUNTI %d\n", e.punti);
    std::fflush(stdout);
    EXPECT_TRUE(e.ok || e.testo == "Nessun dato da esportare") << e.testo.toStdString();
}

// Two workstations export at once: the second waits for the first, so every point is written by
// exactly one of them.
TEST_F(CensimentiYoz, TwoWorkstationsExportEachPointOnce)
{
    QStringList prese, punti;
    for (int i = 1; i <= Punti; ++i) {
        prese << QString("('P%1')").arg(i);
        punti << QString("('P%1', 'E%1')").arg(i);
    }
    exec(siteDb(), "insert into punti_presa (punto_presa_id) values " + prese.join(","));
    exec(siteDb(), "insert into punti_erogazione (punto_presa_id, punto_erogazione_id) values " + punti.join(","));
    // A slow back end keeps the first run going while the second starts.
    zt::LocalServer web(zt::testDataPath("tools/censimenti_server.py"), {"ritardo=0.02"});
    ASSERT_TRUE(web.ok());
    main_prg::ftp_host = web.url("");

    QProcess figlio;
    QByteArray uscita = AvviaFiglio(figlio, variabileFiglio, web.url(""), "CensimentiYoz.Figlio");
    ASSERT_TRUE(uscita.contains("PRONTO")) << uscita.toStdString();
    Via(figlio);
    const EsitoYoz e = EsportaTabelleYoz(cartella.path(), QDate(2024, 6, 7), pdf_batch::ReteHttp());
    ASSERT_TRUE(figlio.waitForFinished(300000));
    uscita += figlio.readAll();
    EXPECT_EQ(figlio.exitCode(), 0) << uscita.toStdString();
    EXPECT_TRUE(e.ok || e.testo == "Nessun dato da esportare") << e.testo.toStdString();
    const int delFiglio = NumeroDelFiglio(uscita, "PUNTI");
    ASSERT_GE(delFiglio, 0) << uscita.toStdString();
    EXPECT_EQ(e.punti + delFiglio, Punti) << e.punti << " + " << delFiglio;
    EXPECT_EQ(scalar(siteDb(), "select count(*) from punti_erogazione where data_ora_esportazione is null"), "0");
}
