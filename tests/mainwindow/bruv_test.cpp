// The periodic readings file on the real test database: when the timer runs it, the marks of the
// latest reading of each serial, the copy tables, the file's lines and LET -> SPE only once the
// file is written.

#include "ConsegneDb.h"
#include "mainwindow/Consegne_Bruv.h"
#include "shared/files/TestoAnsi.h"
#include "support/LimiteFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QDateTime Adesso(QDate(2024, 3, 15), QTime(9, 41, 7));

TEST(BruvTimer, LaProssimaCorsaVieneUnIntervalloDopoLUltima)
{
    struct Caso {
        const char *valore;
        bool letto;
        int fase;
        bool dovuta;
    } casi[] = {
        {"15/03/2024 09:30:00|12", true, 4, false}, {"14/03/2024 21:41:06|12", true, 4, true},
        {"14/03/2024 21:41:07|12", true, 4, false}, {"15/03/2024 09:41:06|00", true, 4, true},
        {"16/03/2024 09:30:00|01", true, 4, false}, {"15/03/2024 09:30:00", false, 3, false},
        {"15/03/2024|12", false, 2, false},         {"", false, 2, false},
    };
    for (const Caso &c : casi) {
        bruv::Pianificazione p;
        int fase = 0;
        EXPECT_EQ(bruv::LeggiPianificazione(c.valore, p, fase), c.letto) << c.valore;
        EXPECT_EQ(fase, c.fase) << c.valore;
        if (c.letto) {
            EXPECT_EQ(bruv::ProduzioneDovuta(p, Adesso), c.dovuta) << c.valore;
        }
    }
    EXPECT_EQ(bruv::NuovoValore("14/03/2024 21:41:06|12", Adesso), "15/03/2024 09:41:07|12");
    EXPECT_EQ(bruv::NomeFile(Adesso), "15032409totman.txt");
}

TEST(BruvRighe, LaLetturaIllegibilePortaQuellaPrecedenteDelCliente)
{
    struct Caso {
        bruv::DatiRiga d;
        const char *riga;
    } casi[] = {
        {{"5/3/2024", "9:05", "M1", "123", "nota", "100", "01/01/2024"}, "05/03/2024;09:05:00;M1;123;nota"},
        {{"05/03/2024", "09:05:30", "M1", "NONLETTA", "", "100", "1/1/2024"}, "01/01/2024;..:..:..;M1;100;"},
        {{"31/02/2024", "09:05:30", "M2", "5", "n", "7", "ieri"}, "ieri;..:..:..;M2;7;n"},
        {{"05/03/2024", "boh", "M3", "5", "", "", ""}, "05/03/2024;boh;M3;5;"},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(bruv::RigaFile(c.d), c.riga);
}

class BruvTest : public zt::ConsegneDbTest {
protected:
    void l(int seq, const char *matricola, const char *stato, const char *data, const char *ora,
           const char *valore = "10")
    {
        lettura(7, seq,
                {{"matricola", matricola ? QVariant(QString(matricola)) : QVariant()},
                 {"stato", stato},
                 {"data_lettura", data},
                 {"ora_lettura", ora},
                 {"lettura", valore},
                 {"nota", QString("n%1").arg(seq)},
                 {"lettura_precedente_ente", "1"},
                 {"data_lettura_precedente_ente", "01/01/2024"}});
    }
    QString segni() { return colonna("select concat(sequenza, stato, utente_nuovo) from letture order by sequenza"); }
    QTemporaryDir dir;
};

TEST_F(BruvTest, UltimaLetturaDiOgniMatricola_FileEPoiSpe)
{
    l(1, "A1", "LET", "01/03/2024", "08:00:00");
    l(2, "A1", "LET", "03/03/2024", "07:00:00", "12");
    l(3, "A1", "LET", "03/03/2024", "06:00:00");
    l(4, "B2", "SPE", "05/03/2024", "10:00:00", "30");
    l(5, "B2", "LET", "04/03/2024", "10:00:00");
    l(6, "C3", "NUL", "", "");
    l(7, "", "LET", "02/03/2024", "10:00:00", "ABC");
    l(8, nullptr, "SEL", "01/03/2024", "10:00:00", "9");
    exec(siteDb(), "insert into spedizione_bruv (matricola, data_lettura, ora_lettura, lettura) values ('A1', "
                   "'01/01/2020', '00:00:00', '1'), ('Z9', '02/02/2022', '1:2', '99')");
    QString percorso;
    ASSERT_EQ(bruv::ProduciFile(dir.path(), Adesso, {}, &percorso), 1);
    EXPECT_EQ(percorso, QDir(dir.path()).filePath("Bruv/Miste Mensili/15032409totman.txt"));
    EXPECT_EQ(segni(), "1SPE2 2SPE1 3SPE2 4SPE1 5SPE2 6NUL 7SPE1 8SEL1");
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The empty serial keeps only the last of its readings in that order (the oldest).
    EXPECT_EQ(importazione::DaAnsi(f.readAll()), "01/03/2024;10:00:00;;9;n8\r\n03/03/2024;07:00:00;A1;12;n2\r\n"
                                                 "05/03/2024;10:00:00;B2;30;n4\r\n02/02/2022;01:02:00;Z9;99;\r\n");
    EXPECT_EQ(colonna("select sequenza from spedizione_letture order by sequenza"), "2 4 8");
    // A second run marks the same readings and writes the same file.
    ASSERT_EQ(bruv::ProduciFile(dir.path(), Adesso, {}), 1);
    EXPECT_EQ(q("select count(*) from spedizione_bruv"), "4");
    EXPECT_EQ(q("select count(*) from spedizione_letture"), "3");

    // Only a copy that is no longer its serial's latest reading as it stands is written again: a
    // reading changed since, a copy changed by hand, a serial with two copies.
    const QString copie = "select concat(matricola, ':', id) from spedizione_bruv where matricola in ('A1', 'B2', "
                          "'Z9') order by matricola";
    const QString prima = colonna(copie);
    ASSERT_EQ(bruv::ProduciFile(dir.path(), Adesso, {}), 1);
    EXPECT_EQ(colonna(copie), prima);
    exec(siteDb(), "update letture set lettura='13' where progressivo=7 and sequenza=2");
    exec(siteDb(), "update spedizione_bruv set nota='a mano' where matricola='B2'");
    exec(siteDb(), "insert into spedizione_letture (matricola, lettura) values ('B2', 'doppia')");
    ASSERT_EQ(bruv::ProduciFile(dir.path(), Adesso, {}), 1);
    EXPECT_EQ(colonna("select concat(ifnull(matricola, ''), ':', lettura, ':', ifnull(nota, '')) from "
                      "spedizione_bruv order by matricola"),
              ":9:n8 A1:13:n2 B2:30:n4 Z9:99:");
    EXPECT_EQ(colonna("select concat(ifnull(matricola, ''), ':', lettura) from spedizione_letture order by matricola"),
              ":9 A1:13 B2:30");
    EXPECT_EQ(colonna("select concat(matricola, ':', id) from spedizione_bruv where matricola='Z9'"),
              prima.split(' ').last());

    // A mark changed by hand since is written again; a reading read since takes its place.
    exec(siteDb(), "update letture set utente_nuovo='x' where sequenza in (1, 4)");
    exec(siteDb(), "update letture set utente_nuovo=null where sequenza=7");
    exec(siteDb(), "update letture set stato='LET', data_lettura='06/03/2024' where sequenza=5");
    ASSERT_EQ(bruv::ProduciFile(dir.path(), Adesso, {}), 1);
    EXPECT_EQ(segni(), "1SPE2 2SPE1 3SPE2 4SPE2 5SPE1 6NUL 7SPE1 8SEL1");
}

// A data-transport refresh that failed stops the run: no file, the readings still to ship.
TEST_F(BruvTest, IlTrasportoNonRiuscitoFermaIlFile)
{
    l(1, "A1", "LET", "01/03/2024", "08:00:00");
    QString percorso;
    EXPECT_EQ(bruv::ProduciFile(
                  dir.path(), Adesso, [] { return false; }, &percorso),
              0);
    EXPECT_FALSE(QFile::exists(percorso));
    EXPECT_EQ(segni(), "1LET");
    ASSERT_EQ(bruv::ProduciFile(
                  dir.path(), Adesso, [] { return true; }, &percorso),
              1);
    EXPECT_EQ(segni(), "1SPE1");
}

// A reading corrected only in letter case or by a trailing blank is copied again: equal under the
// columns' collation is not the same text.
TEST_F(BruvTest, UnaCorrezioneDiMaiuscoleOSpaziArrivaNelleCopie)
{
    struct Caso {
        const char *colonna, *valore;
    } casi[] = {{"nota", "N2"}, {"nota", "n2 "}, {"matricola", "a1"}, {"lettura", "12 "}};
    l(1, "A1", "SPE", "01/03/2024", "08:00:00");
    l(2, "A1", "SPE", "03/03/2024", "07:00:00", "12");
    ASSERT_EQ(bruv::ProduciFile(dir.path(), Adesso, {}), 1);
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.colonna) + "='" + c.valore + "'");
        exec(siteDb(), QString("update letture set %1 = '%2' where sequenza = 2").arg(c.colonna, c.valore));
        ASSERT_EQ(bruv::ProduciFile(dir.path(), Adesso, {}), 1);
        for (const char *t : {"spedizione_bruv", "spedizione_letture"})
            EXPECT_EQ(q(QString("select concat(count(*), ':[', group_concat(%1), ']') from %2").arg(c.colonna, t)),
                      QString("1:[%1]").arg(c.valore))
                << t;
    }
}

// Whatever column of the latest reading changes, the next run copies it again: values that a text
// of the row could confuse (a separator moved to the next column, none against a word, a quote), a
// whole number gone, the long text column.
TEST_F(BruvTest, OgniColonnaCambiataDellUltimaLetturaArrivaNelleCopie)
{
    struct Caso {
        const char *assegna, *colonna;
    } casi[] = {{"segn3_causa = 'x,', flag = ''", "segn3_causa"},
                {"segn3_causa = 'x', flag = ','", "flag"},
                {"nota = 'N'", "nota"},
                {"nota = NULL", "nota"},
                {"nota = 'NULL'", "nota"},
                {"nota = 'a''b'", "nota"},
                {"nota = 'a\\\\''b'", "nota"},
                {"terminale = NULL", "terminale"},
                {"terminale = 0", "terminale"},
                {"tentativi = NULL, flag_foto_1 = 1", "tentativi"},
                {"tentativi = 1, flag_foto_1 = NULL", "flag_foto_1"},
                {"extra = 'X'", "extra"},
                // A column the ladder gives the readings and their mirrors, the staging table among
                // them, but not the other copy table.
                {"zt_solo_specchi = 'X'", "zt_solo_specchi"}};
    for (const char *t : {"letture", "spedizione_letture"})
        exec(siteDb(), QString("ALTER TABLE %1 ADD COLUMN IF NOT EXISTS zt_solo_specchi varchar(10)").arg(t));
    l(1, "A1", "SPE", "01/03/2024", "08:00:00");
    l(2, "A1", "SPE", "03/03/2024", "07:00:00", "12");
    ASSERT_EQ(bruv::ProduciFile(dir.path(), Adesso, {}), 1);
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.assegna);
        exec(siteDb(), QString("update letture set %1 where sequenza = 2").arg(c.assegna));
        ASSERT_EQ(bruv::ProduciFile(dir.path(), Adesso, {}), 1);
        const QString atteso =
            q(QString("select concat('1:', ifnull(hex(%1), '-')) from letture where sequenza = 2").arg(c.colonna));
        for (const char *t : {"spedizione_bruv", "spedizione_letture"}) {
            if (q(QString("select count(*) from information_schema.columns where table_schema = database() and "
                          "table_name = '%1' and column_name = '%2'")
                      .arg(t, c.colonna)) != "1")
                continue;
            EXPECT_EQ(q(QString("select concat(count(*), ':', group_concat(ifnull(hex(%1), '-'))) from %2")
                            .arg(c.colonna, t)),
                      atteso)
                << t;
        }
    }
    for (const char *t : {"letture", "spedizione_letture"})
        exec(siteDb(), QString("ALTER TABLE %1 DROP COLUMN zt_solo_specchi").arg(t));
}

// A copy changed by any other statement since the run wrote it (the export's own updates of the
// staging table, a hand) is written again, and so is a copy some other statement put there; one left
// as it was keeps its row.
TEST_F(BruvTest, UnaCopiaCambiataDaAltreIstruzioniTornaComeLaLettura)
{
    l(1, "A1", "SPE", "01/03/2024", "08:00:00");
    l(2, "B2", "SPE", "03/03/2024", "07:00:00", "12");
    l(3, "C3", "SPE", "03/03/2024", "07:00:00", "13");
    l(4, "D4", "SPE", "03/03/2024", "07:00:00", "14");
    l(5, "E5", "SPE", "03/03/2024", "07:00:00", "15");
    ASSERT_EQ(bruv::ProduciFile(dir.path(), Adesso, {}), 1);
    const QString ids = "select group_concat(concat(matricola, ':', id) order by matricola) from ";
    const QString bruvPrima = q(ids + "spedizione_bruv where matricola = 'B2'"),
                  spedPrima = q(ids + "spedizione_letture where matricola = 'B2'");
    exec(siteDb(), "update spedizione_letture set latitudine = '45.1', lettura = lettura where matricola = 'A1'");
    exec(siteDb(), "update spedizione_bruv set nota = 'a mano' where matricola = 'E5'");
    exec(siteDb(), "update spedizione_bruv set nota = nota where matricola = 'B2'");
    exec(siteDb(), "delete from spedizione_letture where matricola = 'C3'");
    exec(siteDb(), "insert into spedizione_letture (matricola, lettura, nota) values ('C3', '99', 'altra')");
    // The copy in spedizione_bruv changed by hand to what its reading then becomes: its twin in
    // spedizione_letture still holds the reading as it was.
    exec(siteDb(), "update spedizione_bruv set nota = 'dopo' where matricola = 'D4'");
    exec(siteDb(), "update letture set nota = 'dopo' where sequenza = 4");
    ASSERT_EQ(bruv::ProduciFile(dir.path(), Adesso, {}), 1);
    for (const char *t : {"spedizione_bruv", "spedizione_letture"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(colonna(QString("select concat(matricola, ':', lettura, ':', nota, ':', ifnull(latitudine, '-')) "
                                  "from %1 order by matricola")
                              .arg(t)),
                  colonna("select concat(matricola, ':', lettura, ':', nota, ':', ifnull(latitudine, '-')) from "
                          "letture order by matricola"));
    }
    EXPECT_EQ(q(ids + "spedizione_bruv where matricola = 'B2'"), bruvPrima);
    EXPECT_EQ(q(ids + "spedizione_letture where matricola = 'B2'"), spedPrima);
}

TEST_F(BruvTest, UnFileCheNonSiScrive_LasciaLeLettureInLet)
{
    l(1, "A1", "LET", "01/03/2024", "08:00:00");
    // The folder's place is taken by a file.
    QFile intralcio(QDir(dir.path()).filePath("Bruv"));
    ASSERT_TRUE(intralcio.open(QIODevice::WriteOnly));
    intralcio.close();
    EXPECT_EQ(bruv::ProduciFile(dir.path(), Adesso, {}), 0);
    EXPECT_EQ(segni(), "1LET");
    EXPECT_EQ(q("select count(*) from spedizione_bruv"), "0");
    // A copy that fails half-way takes the marks back with it.
    ASSERT_TRUE(intralcio.remove());
    exec(siteDb(), "create trigger blocca before insert on spedizione_letture for each row signal sqlstate '45000' "
                   "set message_text='bloccato'");
    EXPECT_EQ(bruv::ProduciFile(dir.path(), Adesso, {}), 0);
    exec(siteDb(), "drop trigger blocca");
    EXPECT_EQ(segni(), "1LET");
    EXPECT_EQ(q("select count(*) from spedizione_bruv"), "0");
}

// The file's own commit fails after its readings were marked SPE (the disk takes no more than
// 100 bytes of it): the marks are taken back and no file stays.
TEST_F(BruvTest, UnFileCheNonSiConfermaRiportaLeLettureInLet)
{
    for (int i = 1; i <= 20; ++i)
        l(i, qPrintable(QString("M%1").arg(i)), "LET", "01/03/2024", "08:00:00");
    QString percorso;
    {
        zt::LimiteFile limite(100);
        ASSERT_TRUE(limite.ok());
        EXPECT_EQ(bruv::ProduciFile(dir.path(), Adesso, {}, &percorso), 0);
    }
    EXPECT_EQ(q("select count(*) from letture where stato='LET'"), "20");
    EXPECT_FALSE(QFile::exists(percorso));
    EXPECT_TRUE(QDir(bruv::CartellaFile(dir.path())).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // With room again the same readings go out.
    EXPECT_EQ(bruv::ProduciFile(dir.path(), Adesso, {}, &percorso), 1);
    EXPECT_EQ(q("select count(*) from letture where stato='SPE'"), "20");
}

// The file is written whole and the database then refuses the run's commit (the data-transport
// refresh failed inside the run's transaction): the file goes, and the readings, marks and copies
// stay as they were, so the next run ships them again.
TEST_F(BruvTest, UnCommitRifiutatoDopoIlFileToglieIlFile)
{
    l(1, "A1", "LET", "01/03/2024", "08:00:00");
    l(2, "A1", "LET", "03/03/2024", "07:00:00", "12");
    l(3, "B2", "SPE", "05/03/2024", "10:00:00", "30");
    exec(siteDb(), "insert into spedizione_bruv (matricola, lettura) values ('B2', '1')");
    const QString copie = "select concat(matricola, ':', lettura) from spedizione_bruv order by matricola";
    const QString primaSegni = segni(), primaCopie = colonna(copie);
    QString percorso;
    bool scritto = false;
    const auto trasportoFallito = [this, &scritto] {
        // Not yet written: the file comes after this refresh.
        scritto = QDir(bruv::CartellaFile(dir.path())).entryList(QDir::Files).size() > 0;
        MySql::Transazione parte(1);
        return false;
    };
    EXPECT_EQ(bruv::ProduciFile(dir.path(), Adesso, trasportoFallito, &percorso), 0);
    EXPECT_FALSE(scritto);
    EXPECT_FALSE(QFile::exists(percorso));
    EXPECT_TRUE(QDir(bruv::CartellaFile(dir.path())).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(segni(), primaSegni);
    EXPECT_EQ(colonna(copie), primaCopie);
    EXPECT_EQ(q("select count(*) from spedizione_letture"), "0");
    // The next run, whose commit goes through, ships them.
    EXPECT_EQ(bruv::ProduciFile(dir.path(), Adesso, {}, &percorso), 1);
    EXPECT_TRUE(QFile::exists(percorso));
    EXPECT_EQ(segni(), "1SPE2 2SPE1 3SPE1");
}

// The run's working tables of serials are held in memory with a cap of their own: a server whose
// cap for memory tables is its smallest still takes runs over thousands of serials, and a run after
// the readings were shipped (and copied again as SPE) finds every copy as the last one left it.
TEST_F(BruvTest, MigliaiaDiMatricoleConIlLimiteDelServerAlMinimo)
{
    exec(siteDb(), "insert into letture (progressivo, lavorazione_id, sequenza, stato, matricola, data_lettura, "
                   "ora_lettura, lettura) select 7, 7, seq, 'LET', concat('M', seq % 3000), '01/03/2024', "
                   "concat(lpad(seq % 24, 2, '0'), ':00:00'), seq from seq_1_to_6000");
    ASSERT_TRUE(MySql::Esegui(1, "set session max_heap_table_size = 16384", {}, "test"));
    struct Ripristina {
        ~Ripristina() { EXPECT_TRUE(MySql::Esegui(1, "set session max_heap_table_size = default", {}, "test")); }
    } ripristina;
    ASSERT_EQ(bruv::ProduciFile(dir.path(), Adesso, {}), 1);
    EXPECT_EQ(q("select count(*) from letture where stato = 'SPE' and utente_nuovo = '1'"), "3000");
    ASSERT_EQ(bruv::ProduciFile(dir.path(), Adesso, {}), 1);
    const QString copie = "select concat(count(*), ':', sum(id), ':', min(stato)) from spedizione_bruv";
    const QString prima = q(copie);
    EXPECT_EQ(prima.section(':', 0, 0) + prima.section(':', 2), "3000SPE");
    ASSERT_EQ(bruv::ProduciFile(dir.path(), Adesso, {}), 1);
    EXPECT_EQ(q(copie), prima);
    EXPECT_EQ(q("select count(*) from spedizione_letture"), "3000");
}

TEST_F(BruvTest, NienteDaSpedire_NessunFileEQuelloDellOraVaVia)
{
    const QString cartella = bruv::CartellaFile(dir.path());
    ASSERT_TRUE(QDir().mkpath(cartella));
    QFile vecchio(QDir(cartella).filePath(bruv::NomeFile(Adesso)));
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.close();
    EXPECT_EQ(bruv::ProduciFile(dir.path(), Adesso, {}), 2);
    EXPECT_FALSE(vecchio.exists());
}

} // namespace
