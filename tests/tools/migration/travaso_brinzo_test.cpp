// The single-site migration on the real database: the statement file (golden), the work order and
// imported-file row it makes or finds in this branch, the files and list rows it passes over, and
// its refusals before any row is made.

#include "platform/WriteProbe.h"
#include "startup/main_prg_Globali.h"
#include "support/IstruzioneDopo.h"
#include "support/ProgramDb.h"
#include "support/TestFiles.h"
#include "support/TriggerDiProva.h"
#include "tools/migration/Esiti_Zux3.h"
#include "tools/migration/LettureZux3Prova.h"
#include "tools/migration/Travaso_Brinzo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace migrazione;

// A Null column value. An empty text is a different value.
const ValoreMdb N = std::nullopt;

// Without the GPS columns, which the single-site migration looks up by name.
const QStringList colonneLetture = [] {
    // The names are removed in lower case because removeAll compares letter by letter. The
    // mixed-case list below adds the same columns back for the test that needs them.
    QStringList c = zt::ColonneLettureZux3();
    for (const char *gps : {"letnumsatelliti", "letlatitudine", "letlongitudine"})
        c.removeAll(gps);
    return c;
}();
const QStringList colonneGps = {"LetNumSatelliti", "LetLatitudine", "LetLongitudine"};

// Builds one reading with default values and replaces just the columns named in modifica, so that
// a test shows only what matters to it.
QVector<ValoreMdb> lettura(int sequenza, const QStringList &colonne, const QHash<QString, ValoreMdb> &modifica = {})
{
    return zt::LetturaZux3(sequenza, colonne, modifica);
}

// The tables of signals and causes that the migration translates codes with. They are all present
// with their columns even when empty, and the one row, code 3, is the cause that reading 2 of the
// main test carries in letina.
LettoreMdbMemoria configurazione()
{
    LettoreMdbMemoria db;
    const QStringList segn = {"COD",           "Descrizione", "descrizione_per_mopzo",
                              "flagfornitura", "ObbligoFoto", "Adottata"};
    const QStringList caus = {"COD", "Descrizione", "descrizione_per_mopzo"};
    db.Aggiungi("SEGNALAZIONI_CON_LETTURA", {segn, {}});
    db.Aggiungi("SEGNALAZIONI_SENZA_LETTURA", {segn, {}});
    db.Aggiungi("ILLEGGIBILITA", {caus, {}});
    db.Aggiungi("INACCESSIBILITA", {caus, {{"3", "Cancello chiuso", N}}});
    db.Aggiungi("MOTIVICHIUSO", {caus, {}});
    return db;
}

// A work order list with 940 in the middle, its clients given by the caller in brackets, as in
// "[7][19]". The rows go from the highest number to the lowest, and 850 has no dates. A test that
// needs 940 unlisted removes the row at index 1, so the order must be kept.
TabellaMdb elenco(const QString &enti940)
{
    const QStringList c = {"progressivo", "nomeproprio", "datain", "dataout", "enti"};
    return {c,
            {{"1020", "Altro", "01/01/2012", "02/01/2012", "[19]"},
             {"940", "Acque dell'Adige", "03/04/2011", "30/04/2011", enti940},
             {"850", "Vecchia", N, N, "[19]"}}};
}

// Keeps two folders apart: sito holds the files of the site to migrate, dati the program's own
// folder with the output in BRINZO_VR.
class Brinzo : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        ASSERT_TRUE(sito.isValid() && dati.isValid());
        main_prg::DirPrg = dati.path() + "/";
        main_prg::Sede_id = "1";
        ASSERT_TRUE(QDir(dati.path()).mkdir("BRINZO_VR"));
        exec(mainDb(), "delete from lavorazione");
        exec(siteDb(), "delete from caricofile");
        exec(siteDb(), "delete from letture");
        // As the upgrade ladder leaves the table.
        exec(siteDb(), "alter table letture add column if not exists lavorazione_id int(10) unsigned default 0");
        // The outcome tables are kept in a global, so they are emptied to keep one test's codes
        // out of the next.
        TabelleEsiti = {};
        metti("Config.MDB", configurazione());
        LettoreMdbMemoria cfg;
        cfg.Aggiungi("lavorazioni", elenco("[7][19]"));
        metti("Config_2011.MDB", cfg);
        // This list gives 940 only client 7. Were it read in place of the first, 940 would be
        // passed over and the tests that expect a statement file would fail.
        LettoreMdbMemoria altro;
        altro.Aggiungi("lavorazioni", elenco("[7]"));
        metti("Config_2012.MDB", altro); // not read: the first by name is
    }

    // Puts an empty file on disk, to be found in the folder, and keeps its tables in memory under
    // the same name. Both halves are needed: a name with no tables fails to open, and tables with
    // no file are not found in the folder. To take a work order away, remove both.
    void metti(const QString &nome, const LettoreMdbMemoria &db)
    {
        QFile f(sito.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        tabelle[nome] = db;
    }

    // The caricofile table is there but empty by default, and the migration then makes up a name
    // for the imported file, such as tmp_file_lav_940.
    void mettiLavorazione(const QString &nome, TabellaMdb letture, TabellaMdb caricofile = {{"nomeFile"}, {}})
    {
        LettoreMdbMemoria db;
        db.Aggiungi("LETTURE", std::move(letture));
        db.Aggiungi("caricofile", std::move(caricofile));
        metti(nome, db);
    }

    ParametriBrinzo parametri()
    {
        ParametriBrinzo p;
        p.cartella = sito.path();
        p.cartellaStatement = QDir(dati.path()).filePath("BRINZO_VR");
        p.apri = [this](const QString &percorso, QString &errore) -> std::unique_ptr<LettoreMdb> {
            const QString nome = QFileInfo(percorso).fileName();
            if (!tabelle.contains(nome)) {
                errore = "Impossibile aprire " + nome;
                return nullptr;
            }
            // Each opening gets a copy of its own, so a second run in the same test starts from
            // the same tables.
            return std::make_unique<LettoreMdbMemoria>(tabelle.value(nome));
        };
        return p;
    }

    // Gives "<assente>" when there is no statement file, which lets a test tell no file at all
    // from an empty one.
    QByteArray statement() const
    {
        QFile f(QDir(dati.path()).filePath("BRINZO_VR/" + NomeFileBrinzo(940)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<assente>");
    }

    QTemporaryDir sito, dati;
    QHash<QString, LettoreMdbMemoria> tabelle;
};

TEST_F(Brinzo, ScriveIlFileAttesoECreaLeRigheDelSito)
{
    // The GPS columns go at the end, after the others, as they are found by name and not by place.
    const QStringList conGps = colonneLetture + colonneGps;
    // The readings are stored as 3, 1, 2 and carry values that do not convert plainly: "2a"
    // attempts, "sette" satellites, a latitude with a decimal comma, a Null longitude, a name with
    // an apostrophe and a backslash. The expected file fixes what becomes of each.
    mettiLavorazione(
        "DB_000940.MDB",
        {conGps,
         {lettura(3, conGps,
                  {{"letflagmensili", "A"},
                   {"letstatopdr", "CHIUSO"},
                   {"letesito", "R"},
                   {"letsegn", "98"},
                   {"LetNumSatelliti", "7"},
                   {"LetLatitudine", "45,4384"},
                   {"LetLongitudine", N}}),
          lettura(1, conGps,
                  {{"letflagmensili", "R"},
                   {"letstatopdr", "ATTIVO"},
                   {"letesito", "R"},
                   {"letsegn", "02"},
                   {"letnotaletturista", "vista"},
                   {"letutente", "D'Amico \\ Rossi"},
                   {"lettentativi", "2a"},
                   {"lettureeditatadaprg", "S"},
                   {"LetNumSatelliti", "sette"}}),
          lettura(2, conGps,
                  {{"letflagmensili", "M"}, {"letstatopdr", "SIGILLATO"}, {"letsegn", "51"}, {"letina", "3"}})}},
        {{"nomeFile", "dataacquisizione", "NumeroLetture"}, {{"acque.txt", "05/04/2011", "1.350"}}});
    mettiLavorazione("DB_000850.MDB", {colonneLetture, {lettura(1, colonneLetture)}});
    // The name has no work order number in it, so the file is passed over and reported among the
    // skipped ones.
    mettiLavorazione("DB_COPIA.MDB", {colonneLetture, {}});
    const EsitoBrinzo e = TravasoBrinzo(parametri());
    ASSERT_TRUE(e.eseguito) << port.dump().toStdString();
    EXPECT_EQ(e.saltati, QStringList{"DB_COPIA.MDB"});
    // The first entry is the heading, with the column name in lav, and the three rows of the list
    // follow. 850 comes first among them although it stands last in the table, so the order of the
    // result is not that of the file.
    ASSERT_EQ(e.lavorazioni.size(), 4);
    EXPECT_EQ(e.lavorazioni[0].lav, "progressivo");
    EXPECT_EQ(e.lavorazioni[1].lav, "850");
    EXPECT_TRUE(port.saw("", "Fatto"));

    // The database assigns the id, so it is read back to be put into the expected statements
    // further down.
    const QString lav = scalar(mainDb(), "select lavorazione_id from lavorazione");
    // The dates of the list, 03/04/2011 and 30/04/2011, are stored as year, month and day without
    // separators.
    EXPECT_EQ(scalar(mainDb(), "select concat(lavorazione_sede_id, '|', lavorazione_progressivo, '|', "
                               "lavorazione_nome, '|', lavorazione_data_in, '|', lavorazione_data_out, '|', ente) "
                               "from lavorazione"),
              "1|940|Acque dell'Adige|20110403|20110430|12");
    // The file's own date stays as written, 05/04/2011, while caricofile_data_in is the work
    // order's start in the compact form. The dot in "1.350" separates thousands, so the count
    // stored is 1350.
    EXPECT_EQ(scalar(siteDb(), "select concat(caricofile_progressivo, '|', caricofile_nome, '|', caricofile_data, '|', "
                               "caricofile_data_in, '|', caricofile_ente_id, '|', caricofile_appalto_id, '|', "
                               "caricofile_numero_letture_stimate) from caricofile"),
              "940|acque.txt|05/04/2011|20110403|12|27|1350");
    const QString cf = scalar(siteDb(), "select caricofile_id from caricofile");

    QFile atteso(zt::testDataPath("tools/migration/travaso/LAV_000940_QUERY_BRINZOVR.sql"));
    ASSERT_TRUE(atteso.open(QIODevice::ReadOnly));
    QByteArray golden = atteso.readAll();
    // The expected file carries markers where the two generated ids go, because they can differ
    // from one run to the next.
    golden.replace("@LAV@", lav.toLatin1()).replace("@CF@", cf.toLatin1());
    EXPECT_EQ(QString::fromLatin1(statement()).toStdString(), QString::fromLatin1(golden).toStdString());

    // The server runs the file as it stands: every line loads.
    for (const QByteArray &riga : statement().split('\n'))
        if (!riga.trimmed().isEmpty())
            exec(siteDb(), QString::fromLatin1(riga.trimmed()));
    // Reading 1 shows the translation: monthly flag R becomes E, signal 02 becomes 26 and ATTIVO
    // becomes A. Reading 2 has signal 51 and cause 3 and ends with 05. In reading 3 both signal 98
    // and CHIUSO come out empty.
    EXPECT_EQ(scalar(siteDb(), "select group_concat(concat(sequenza, ':', appalto_id, ':', periodicita, ':', segn1, "
                               "':', stato_contatore, ':', codice_ente) order by sequenza) from letture"),
              "1:30:E:26:A:12,2:27:M:05:S:12,3:27:A:::12");
    // The apostrophe is replaced by "^", while the single backslash comes through the loading
    // unchanged. The reader's note "vista" is kept after the text the migration puts before it.
    EXPECT_EQ(scalar(siteDb(), "select concat(utente, '|', nota) from letture where sequenza = 1"),
              "D^Amico \\ Rossi|Matricola Errata vista");
}

TEST_F(Brinzo, UnaSecondaCorsaTrovaLaLavorazioneDellaSede)
{
    // The same number in another branch: id 70 must be neither used nor changed, since a work
    // order is looked up by branch and number together.
    exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo) values "
                   "(70, 2, 940)");
    mettiLavorazione("DB_000940.MDB", {colonneLetture, {lettura(1, colonneLetture)}});
    ASSERT_TRUE(TravasoBrinzo(parametri()).eseguito);
    const QString lav = scalar(mainDb(), "select lavorazione_id from lavorazione where lavorazione_sede_id = 1");
    EXPECT_NE(lav, "70");
    ASSERT_TRUE(TravasoBrinzo(parametri()).eseguito);
    // Two rows after two runs: the other branch's and the one the first run made, which the second
    // run found again.
    EXPECT_EQ(scalar(mainDb(), "select count(*) from lavorazione"), "2");
    // The imported-file row, unlike the work order, is made anew at each run, so the same name is
    // there twice.
    EXPECT_EQ(scalar(siteDb(), "select group_concat(caricofile_nome) from caricofile"),
              "tmp_file_lav_940,tmp_file_lav_940");
    // Without the GPS columns: no satellites, empty coordinates.
    EXPECT_TRUE(statement().startsWith("INSERT INTO letture ( lavorazione_id, appalto_id,"));
    // The readings carry the id of this branch's work order, not 70.
    EXPECT_TRUE(statement().contains("VALUES ( " + lav.toLatin1() + ",27,940,1,"));
    EXPECT_TRUE(statement().contains(",0,'','',"));
}

// The imported-file row cannot be made: the run says so and writes no statement file, which would
// load the readings into a file row of id 0.
TEST_F(Brinzo, UnaRigaDiFileNonCreataFermaIlTravaso)
{
    mettiLavorazione("DB_000940.MDB", {colonneLetture, {lettura(1, colonneLetture)}});
    // Held in a variable so that it lasts through the run below.
    zt::TriggerDiProva rifiuto(siteDb(), "rifiuto_caricofile", zt::TriggerDiProva::Rifiuta("insert", "caricofile"));
    const EsitoBrinzo e = TravasoBrinzo(parametri());
    EXPECT_FALSE(e.eseguito);
    EXPECT_TRUE(port.saw("#", "Errore imprevisto durante la creazione del record caricofile"))
        << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "Fatto"));
    EXPECT_EQ(statement(), "<assente>");
}

// A COMMIT that fails leaves nothing of the run: no file row, no work order it made, the statement
// file of the run before in its place; a work order that was there before the run stays.
TEST_F(Brinzo, UnaConfermaNonRiuscitaLasciaTuttoComEra)
{
    namespace cucitura = zt::spazzata::cucitura;
    mettiLavorazione("DB_000940.MDB", {colonneLetture, {lettura(1, colonneLetture)}});
    const QString file = QDir(dati.path()).filePath("BRINZO_VR/" + NomeFileBrinzo(940));
    // Brings back the state before a run: no rows, or just work order 70 when it must already
    // exist, and a statement file reading "prima". A run that succeeds replaces that text, so
    // finding it afterwards proves that the old file was kept or put back.
    const auto daCapo = [&](bool esistente) {
        exec(mainDb(), "delete from lavorazione");
        exec(siteDb(), "delete from caricofile");
        if (esistente)
            exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, "
                           "lavorazione_nome) values (70, 1, 940, 'Acque')");
        QFile::remove(file);
        ASSERT_TRUE(zt::writeFile(file, "prima"));
    };
    // The positions of the two COMMITs of a clean run: the work order's, then the file row's.
    const auto conferme = [&](bool esistente) {
        daCapo(esistente);
        // Records the statements with 0 as the position, so none of them fails and the run goes
        // through to the end.
        cucitura::Avvia(cucitura::Tipo::Istruzione, 0);
        EXPECT_TRUE(TravasoBrinzo(parametri()).eseguito);
        QList<int> k;
        const QList<cucitura::Istruzione> inviate = cucitura::Ferma(cucitura::Tipo::Istruzione, nullptr);
        for (int i = 0; i < inviate.size(); ++i)
            if (inviate[i].testo.trimmed().compare("COMMIT", Qt::CaseInsensitive) == 0)
                k << i + 1;
        return k;
    };
    for (bool esistente : {false, true}) {
        // Measured separately for a new and an existing work order, since the statements sent
        // before each COMMIT need not be the same in number.
        const QList<int> k = conferme(esistente);
        // The loop below uses k[0] and k[1], so a different number of COMMITs has to end the test
        // here.
        ASSERT_EQ(k.size(), 2);
        for (int n = 0; n < 2; ++n) {
            SCOPED_TRACE(
                QString("COMMIT %1, lavorazione %2").arg(n + 1).arg(esistente ? "esistente" : "nuova").toStdString());
            // The run that counted the COMMITs has left its rows and a new statement file, so
            // everything is set back before each failure.
            daCapo(esistente);
            port.clear();
            // Starts as true so that the check below cannot pass unless the run has really
            // returned false.
            bool eseguito = true;
            ASSERT_TRUE(zt::ConIstruzioneFallita(k[n], [&] { eseguito = TravasoBrinzo(parametri()).eseguito; }));
            EXPECT_FALSE(eseguito);
            // One error box and no more: undoing the work must not add messages of its own.
            EXPECT_EQ(port.count("#"), 1) << port.dump().toStdString();
            EXPECT_FALSE(port.saw("", "Fatto")) << port.dump().toStdString();
            EXPECT_EQ(scalar(siteDb(), "select count(*) from caricofile"), "0");
            // When the second COMMIT fails, the first has already gone through, so a new work
            // order has to be removed by the run itself and cannot be left to a rollback. With no
            // rows left the result is an empty text, and with an existing work order it is 70.
            EXPECT_EQ(scalar(mainDb(), "select group_concat(lavorazione_id) from lavorazione"), esistente ? "70" : "");
            EXPECT_EQ(statement(), "prima");
        }
    }
}

// The earlier statement file that cannot be set aside stays where it is, and the run stops.
TEST_F(Brinzo, IlFilePrecedenteNonSpostatoResta)
{
    mettiLavorazione("DB_000940.MDB", {colonneLetture, {lettura(1, colonneLetture)}});
    ASSERT_TRUE(zt::writeFile(QDir(dati.path()).filePath("BRINZO_VR/" + NomeFileBrinzo(940)), "prima"));
    platform::writeprobe::Watch probe;
    // Makes the first write to disk fail. The name checked after the run shows that this write is
    // the renaming of the earlier file, so it comes before any new content is written.
    probe.failAt(1);
    EXPECT_FALSE(TravasoBrinzo(parametri()).eseguito);
    EXPECT_EQ(probe.failed().writer, "renameFile");
    EXPECT_EQ(statement(), "prima");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from caricofile"), "0");
    EXPECT_EQ(scalar(mainDb(), "select count(*) from lavorazione"), "0");
}

TEST_F(Brinzo, NienteDaFareONienteFatto)
{
    // The first three cases are runs with nothing to do, which still end well with "Fatto". The
    // last two lack something the run needs and end in an error. None of them may leave a row or a
    // file.
    struct Caso {
        const char *nome;
        const char *file;   // the work order's file in the folder
        const char *enti;   // its client list; nullptr: not listed
        bool senzaCartella; // BRINZO_VR missing
        bool senzaConfig;   // no Config_*.MDB
        const char *titolo;
    } casi[] = {
        {"file assente", "DB_000941.MDB", "[19]", false, false, "Fatto"},
        {"senza il cliente", "DB_000940.MDB", "[7][190]", false, false, "Fatto"},
        {"non in elenco", "DB_000940.MDB", nullptr, false, false, "Fatto"},
        {"cartella mancante", "DB_000940.MDB", "[19]", true, false, "Errore"},
        {"senza elenco", "DB_000940.MDB", "[19]", false, true, "Errore"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // The files of the case before are removed from memory and from disk, or a leftover
        // DB_000940.MDB would turn "file assente" into a real migration.
        tabelle.remove("DB_000940.MDB");
        tabelle.remove("DB_000941.MDB");
        QFile::remove(sito.filePath("DB_000940.MDB"));
        QFile::remove(sito.filePath("DB_000941.MDB"));
        mettiLavorazione(c.file, {colonneLetture, {lettura(1, colonneLetture)}});
        LettoreMdbMemoria cfg;
        TabellaMdb t = elenco(c.enti ? c.enti : "");
        // Index 1 is the row of 940, so the list stays in place but does not mention the work
        // order.
        if (!c.enti)
            t.righe.removeAt(1);
        cfg.Aggiungi("lavorazioni", t);
        metti("Config_2011.MDB", cfg);
        // Removing the files from the folder is enough, even though their tables stay in memory,
        // because the list is searched for on disk.
        if (c.senzaConfig) {
            QFile::remove(sito.filePath("Config_2011.MDB"));
            QFile::remove(sito.filePath("Config_2012.MDB"));
        }
        // rmdir removes only an empty folder, which it is here because no case writes a statement
        // file.
        if (c.senzaCartella)
            QDir(dati.path()).rmdir("BRINZO_VR");
        port.clear();
        const EsitoBrinzo e = TravasoBrinzo(parametri());
        EXPECT_EQ(e.eseguito, QString(c.titolo) == "Fatto");
        EXPECT_TRUE(port.saw(QString(c.titolo) == "Fatto" ? "" : "#", c.titolo)) << port.dump().toStdString();
        EXPECT_EQ(scalar(mainDb(), "select count(*) from lavorazione"), "0");
        EXPECT_EQ(scalar(siteDb(), "select count(*) from caricofile"), "0");
        EXPECT_EQ(statement(), "<assente>");
        // Puts back what the case may have removed. When the folder is still there, mkdir just
        // returns false. Config_2011.MDB needs nothing here, as each case writes it again.
        QDir(dati.path()).mkdir("BRINZO_VR");
        metti("Config_2012.MDB", cfg);
    }
}

TEST(BrinzoNomi, NomeECampi)
{
    // The work order number is padded with zeros to six digits, so 940 becomes 000940.
    EXPECT_EQ(NomeFileBrinzo(940), "LAV_000940_QUERY_BRINZOVR.sql");
    const TabellaMdb t{{"letsequenza", "LetNumSatelliti"}, {}};
    // Column names are compared without regard to case, which is why the GPS columns may be
    // written in either form.
    EXPECT_TRUE(check_field("LETNUMSATELLITI", t));
    EXPECT_TRUE(check_field("letsequenza", t));
    EXPECT_FALSE(check_field("LetLatitudine", t));
}

} // namespace
