// Three-file deliveries on the test database: the code tables brought up to date, the joined file
// that stands for the service file, and the failures that leave the delivery as delivered.

#include "import/prepare/AssemblaConsegne.h"
#include "import/run/Importa_Lavorazione.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/Caricamenti.h"
#include "startup/main_prg_Globali.h"
#include "support/ProgramDb.h"
#include "support/StampaQt.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace importazione;

namespace {

// Builds a service record whose meter count starts at offset 297, right after the padded text;
// servizio("S1", 2) has "S1", 295 blanks, "2", then blanks up to 324 characters. leftJustified
// pads but does not cut, so a text longer than 297 would push the count out of its place.
QString servizio(const QString &testo, int contatori, int lunghezza = 324)
{
    return (testo.leftJustified(297) + QString::number(contatori)).leftJustified(lunghezza);
}

// Builds a code record in fixed columns: area, one kind letter, 5 for the code, 4 for the locality
// and 48 for the description. With a two-letter area that is 60 characters; an overlong value is
// not cut and would shift the columns after it.
QString codice(const char *area, char kind, const QString &code, const QString &loc, const QString &descr)
{
    return QString(area) + kind + code.leftJustified(5) + loc.leftJustified(4) + descr.leftJustified(48);
}

// Ends every record with CRLF, the last one included; an empty list gives an empty file.
QByteArray righe(const QStringList &l)
{
    QByteArray b;
    for (const QString &r : l)
        b += r.toLatin1() + "\r\n";
    return b;
}

// Drops only the final CRLF, so split does not return an extra empty record. Blanks at the end of
// a record are kept, because the tests compare the padding too.
QStringList righeDi(const QString &percorso)
{
    QString t = QString::fromLatin1(zt::readFile(percorso));
    if (t.endsWith("\r\n"))
        t.chop(2);
    return t.split("\r\n");
}

// A test calls consegna to write a delivery and remember its bytes, then assembla, then reads the
// result through preparati and checks with consegnaIntatta that the delivered files did not
// change.
class AssemblaConsegne : public zt::ProgramDbTest {
protected:
    // Runs once per suite, so again for the derived GuastiAssemblaggio. The plain "add column"
    // fails if the columns exist, so the base set-up must leave locazioni without them.
    static void SetUpTestSuite()
    {
        ProgramDbTest::SetUpTestSuite();
        // The place columns that the upgrade ladder adds.
        ASSERT_TRUE(zt::runSqlScript(dbs()->site,
                                     "alter table locazioni add column ente_id smallint unsigned default 0, "
                                     "add column sottende varchar(1) null"));
    }
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        // The row counts and single-row selects in the tests hold only if these four code tables
        // start empty.
        for (const char *t : {"cataloghi", "locazioni", "localita", "tabella_decodifica"})
            exec(siteDb(), QString("delete from ") + t);
        ASSERT_TRUE(dir.isValid());
        // The final slash is needed because file names are simply appended to base.
        base = dir.path() + "/";
    }
    // Writes the delivery into base and records every file's bytes. The reminder file is created
    // only when rows are given, though assembla always passes its path, so leaving out the last
    // argument tests a delivery without reminders.
    void consegna(const QStringList &tabeps, const QStringList &servps, const QStringList &contps,
                  const QStringList &preavvisi = {})
    {
        ASSERT_TRUE(zt::writeFile(base + "tabeps.TXT", righe(tabeps)));
        ASSERT_TRUE(zt::writeFile(base + "servps.txt", righe(servps)));
        ASSERT_TRUE(zt::writeFile(base + "contps.TXT", righe(contps)));
        if (!preavvisi.isEmpty()) {
            ASSERT_TRUE(zt::writeFile(base + "previsione_Raccolta_Servizi.csv", righe(preavvisi)));
        }
        // Entries are added to the snapshot, never removed, so a test that moves base to another
        // folder must clear consegnato first.
        for (const QString &f : QDir(base).entryList(QDir::Files))
            consegnato.insert(f, zt::readFile(base + f));
    }
    bool assembla(const ContrattoConsegna &c)
    {
        return CreaFileDaImportare(base + "servps.txt", base + "tabeps.TXT", base + "contps.TXT",
                                   base + "previsione_Raccolta_Servizi.csv", c, preparati);
    }
    // Compares whole maps, so a file added, removed or altered in base fails the test. QDir::Files
    // leaves out subfolders, which is why the working folder with the prepared files does not
    // count as a change.
    void consegnaIntatta()
    {
        QMap<QString, QByteArray> ora;
        for (const QString &f : QDir(base).entryList(QDir::Files))
            ora.insert(f, zt::readFile(base + f));
        EXPECT_EQ(ora, consegnato);
    }
    // The client name and the two supply values select the record widths and code rules under
    // test; the client id is always 7, the value expected later in cataloghi.
    static ContrattoConsegna contratto(const char *cliente, const char *fornituraId = "G",
                                       const char *fornituraTipo = "M")
    {
        ContrattoConsegna c;
        c.ente_nome = cliente;
        c.ente_id = 7;
        c.fornitura_id = fornituraId;
        c.fornitura_tipo = fornituraTipo;
        return c;
    }
    QTemporaryDir dir;
    QString base;
    QMap<QString, QByteArray> consegnato;
    // Filled by the assembly and asked, by the delivered service file's path, which file to read
    // in its place. It is kept across several assemblies in one test.
    ConsegnePreparate preparati;
};

// Meters are taken from contps in order, as many as each service's count: S1 takes C1 and C2, S2
// with 0 takes none and yields no record, S3 takes C3. The codes cover the four kinds that are
// stored, plus a Q that must leave no row in the tables checked.
TEST_F(AssemblaConsegne, JoinsEveryMeterWithItsServiceAndKeepsTheCodesOnce)
{
    // Longer than the 104 characters used from a meter record; the expected output keeps only the
    // first 104.
    const QString metro2 = QString("C2").leftJustified(104, 'x') + "coda oltre la misura";
    consegna({codice("AB", 'F', "MK1", "", "COSTRUTTORE D'ORO"), codice("AB", 'P', " P1", "", "CANTINA"),
              codice("AB", 'L', "007", "", "VERONA"), codice("AB", 'V', "00012", "0007", "VIA ROMA"),
              codice("AB", 'V', "00012", "0007", "VIA ROMA NUOVA"), codice("AB", 'Q', "X", "", "IGNORATA")},
             {servizio("S1", 2), servizio("S2", 0), servizio("S3", 1, 428)},
             {QString("C1").leftJustified(104), metro2, QString("C3").leftJustified(104)});
    // The second pass over the same delivery must give the same joined file and must not duplicate
    // the codes, which the counts after the loop check.
    for (int volta = 0; volta < 2; ++volta) {
        SCOPED_TRACE(volta);
        ASSERT_TRUE(assembla(contratto("KYV_ACQUA"))) << port.dump().toStdString();
        const QString preparato = preparati.FileDaLeggere(base + "servps.txt");
        EXPECT_TRUE(preparato.contains("/.zux4_preparati/SERVPS_TXT_")) << preparato.toStdString();
        EXPECT_TRUE(preparato.endsWith(".IMP"));
        EXPECT_EQ(righeDi(preparato), QStringList({servizio("S1", 2) + QString("C1").leftJustified(104),
                                                   servizio("S1", 2) + metro2.left(104),
                                                   servizio("S3", 1, 428) + QString("C3").leftJustified(104)}));
        consegnaIntatta();
    }
    // The catalogue code keeps its padding to 5 characters, and the apostrophe is stored as "^".
    EXPECT_EQ(scalar(siteDb(), "select concat(codice, '|', descrizione, '|', ente_id) from cataloghi"),
              "MK1  |COSTRUTTORE D^ORO|7");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from cataloghi"), "1");
    // For this client the place code " P1" is stored without blanks and with position "*". As
    // concat yields NULL if any part is NULL, the match also proves that sottende is an empty
    // string.
    EXPECT_EQ(scalar(siteDb(), "select concat(codice, '|', descrizione, '|', posizione, '|', sottende) from locazioni"),
              "P1|CANTINA|*|");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from locazioni"), "1");
    EXPECT_EQ(scalar(siteDb(), "select concat(codice, '|', localita, '|', count(*)) from localita"), "007|VERONA|1");
    // The key joins the padded code and locality, "00012" and "0007". Two records share it, and
    // the later description replaces the earlier one in a single row.
    EXPECT_EQ(scalar(siteDb(), "select concat(codice, '|', descrizione, '|', count(*)) from tabella_decodifica"),
              "000120007|VIA ROMA NUOVA|1");
    // The in-memory tables were reloaded.
    EXPECT_EQ(Fuzioni::TabellaLocalita[1].localita, "VERONA");
    EXPECT_EQ(Fuzioni::TabellaLocazioni[1].codice, "P1");
}

TEST_F(AssemblaConsegne, TheInstallationsChecksAssembleTheTickedServiceFile)
{
    consegna({codice("AB", 'L', "007", "", "VERONA")}, {servizio("S1", 1)}, {QString("C1").leftJustified(104)});
    // The request names its contract only by id 40, so the global contract table must hold that
    // entry; a is a reference into it.
    Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[40];
    a = {};
    a.appalto_id = 40;
    a.ente_nome = "KYV_ACQUA";
    a.ente_id = 7;
    RichiestaImportazione r;
    r.nuovaLavorazione = "Giro";
    FileDaImportare f;
    f.appaltoId = 40;
    f.ente = "KYV_ACQUA";
    f.percorso = dir.path();
    f.nomeFile = "servps.txt";
    r.file << FileScelto{1, f};
    // One installation names the service file in capitals, the standard check as delivered.
    for (const char *azienda : {"DORVASCO", "BASE"}) {
        SCOPED_TRACE(azienda);
        main_prg::Azienda = azienda;
        port.answerYes();
        ASSERT_TRUE(SUPERA_CONTROLLI(r, preparati)) << port.dump().toStdString();
        EXPECT_EQ(righeDi(preparati.FileDaLeggere(base + "servps.txt")),
                  QStringList{servizio("S1", 1) + QString("C1").leftJustified(104)});
        consegnaIntatta();
    }
    // Both the installation name and the contract entry are globals that outlive the fixture, so
    // they are put back for the tests that follow.
    main_prg::Azienda.clear();
    a = {};
}

// Unlike KYV_ACQUA, this client keeps the padding of place codes, made visible by the brackets. A
// description with both words gives position N, "esterno" alone gives A, and the street goes to
// cataloghi under its 5+4 character key. Assembling twice checks that the street is not
// duplicated.
TEST_F(AssemblaConsegne, OtherClientsKeepPlacesAsDeliveredAndStreetsInTheCatalogue)
{
    consegna({codice("AB", 'P', "P2", "", "INTERNO ED ESTERNO"), codice("AB", 'P', "P3", "", "esterno"),
              codice("AB", 'V', "12", "7", "VIA ZERI")},
             {servizio("S1", 1)}, {QString("C1").leftJustified(104)});
    ASSERT_TRUE(assembla(contratto("ACME")));
    ASSERT_TRUE(assembla(contratto("ACME")));
    EXPECT_EQ(
        scalar(siteDb(), "select group_concat(concat('[', codice, ']', posizione) order by codice) from locazioni"),
        "[P2   ]N,[P3   ]A");
    EXPECT_EQ(scalar(siteDb(), "select concat(codice, '|', nome_campo, '|', count(*)) from cataloghi"),
              "12   7   |indirizzo|1");
}

// Reminder fields 3, 4, 8 and 9, counting from 0, are appended in widths 9, 50, 10 and 20. The
// heading row is not used; the next row serves both meters of S1 and the last one S2, so reminders
// follow services, not meters. Each record is 324 + 121 + 89 = 534 characters.
TEST_F(AssemblaConsegne, ReminderFieldsFollowTheClientsWidths)
{
    const QStringList preavvisi = {"intestazione", "0;1;2;codice;VIA LUNGA;5;6;7;01/02/2024;telefono",
                                   "a;b;c;d;e;f;g;h;i;j"};
    consegna({}, {servizio("S1", 2), servizio("S2", 1)},
             {QString("C1").leftJustified(121), QString("C2").leftJustified(121), QString("C3").leftJustified(121)},
             preavvisi);
    ASSERT_TRUE(assembla(contratto("JUX", "A", "M"))) << port.dump().toStdString();
    const QString coda = QString("codice").leftJustified(9) + QString("VIA LUNGA").leftJustified(50) +
                         QString("01/02/2024").leftJustified(10) + QString("telefono").leftJustified(20);
    const QString coda2 = QString("d").leftJustified(9) + QString("e").leftJustified(50) +
                          QString("i").leftJustified(10) + QString("j").leftJustified(20);
    EXPECT_EQ(righeDi(preparati.FileDaLeggere(base + "servps.txt")),
              QStringList({servizio("S1", 2) + QString("C1").leftJustified(121) + coda,
                           servizio("S1", 2) + QString("C2").leftJustified(121) + coda,
                           servizio("S2", 1) + QString("C3").leftJustified(121) + coda2}));
    consegnaIntatta();
}

// Without reminders, JUX water puts 175 blanks between service and meter: 324 + 175 + 121 = 620
// characters. For TESK_2019 the 324-character service is filled to 347 before the 104 of the
// meter.
TEST_F(AssemblaConsegne, WithoutRemindersJuxWaterLeavesRoomAndShortRecordsArePadded)
{
    consegna({}, {servizio("S1", 1)}, {QString("C1").leftJustified(121)});
    ASSERT_TRUE(assembla(contratto("JUX", "A", "M")));
    EXPECT_EQ(righeDi(preparati.FileDaLeggere(base + "servps.txt")),
              QStringList({servizio("S1", 1) + QString(175, ' ') + QString("C1").leftJustified(121)}));

    // The second delivery gets its own subfolder and a fresh snapshot, so the first client's files
    // do not enter its comparison.
    base = dir.path() + "/tesk/";
    ASSERT_TRUE(QDir().mkpath(base));
    consegnato.clear();
    consegna({}, {servizio("S1", 1)}, {QString("C1").leftJustified(104)});
    ASSERT_TRUE(assembla(contratto("TESK_2019")));
    EXPECT_EQ(righeDi(preparati.FileDaLeggere(base + "servps.txt")),
              QStringList({servizio("S1", 1, 347) + QString("C1").leftJustified(104)}));
}

// An empty locality and place table is a successful reload, not a failure of the assembly.
TEST_F(AssemblaConsegne, EmptyCodeTablesStillAssemble)
{
    consegna({codice("AB", 'F', "MK", "", "M")}, {servizio("S1", 1)}, {QString("C1").leftJustified(104)});
    EXPECT_TRUE(assembla(contratto("ACME"))) << port.dump().toStdString();
}

// The cases fill these members by position, so their order matters. nome becomes the test name's
// suffix and must be unique, with only letters, digits and underscores.
struct CasoGuasto {
    const char *nome;
    QStringList servps, contps, preavvisi;
    const char *tipo;
    const char *messaggio;
};

// The fixture already derives from the test base class, so only the parameter interface is added
// to it.
class GuastiAssemblaggio : public AssemblaConsegne, public ::testing::WithParamInterface<CasoGuasto> {};

TEST_P(GuastiAssemblaggio, StopWithTheirMessageAndLeaveNoPreparedFile)
{
    const CasoGuasto &c = GetParam();
    consegna({}, c.servps, c.contps, c.preavvisi);
    EXPECT_FALSE(assembla(contratto("ACME")));
    // Exactly one message is allowed: a failure must not be reported again further up.
    EXPECT_EQ(port.messages().size(), 1) << port.dump().toStdString();
    EXPECT_TRUE(port.saw(c.tipo, c.messaggio)) << port.dump().toStdString();
    EXPECT_TRUE(preparati.Preparati().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(base + ConsegnePreparate::NomeCartellaLavoro()));
    consegnaIntatta();
}

// Each case breaks one thing for client ACME, whose valid lengths here include 324 for a service
// and 104 for a meter. "contatori_finiti" asks for two meters with one delivered;
// "conteggio_non_cifra" totals 297 + 1 + 26 = 324, so the length passes and the "x" in the count's
// place is what fails.
INSTANTIATE_TEST_SUITE_P(
    Casi, GuastiAssemblaggio,
    ::testing::Values(
        CasoGuasto{"lunghezza",
                   {servizio("S1", 1, 330)},
                   {QString(104, 'c')},
                   {},
                   "#",
                   "non rispetta la lunghezza di prevista car."},
        CasoGuasto{"contatore_corto",
                   {servizio("S1", 1)},
                   {QString(50, 'c')},
                   {},
                   "#",
                   "Il file contps.txt non rispetta la lunghezza prevista 104. Lunghezza riga: 50"},
        CasoGuasto{
            "contatori_finiti", {servizio("S1", 2)}, {QString(104, 'c')}, {}, "", "Errore in assembla file JOV: "},
        CasoGuasto{"conteggio_non_cifra",
                   {QString(297, 's') + "x" + QString(26, ' ')},
                   {},
                   {},
                   "",
                   "Errore in assembla file JOV: "},
        CasoGuasto{"preavviso_corto",
                   {servizio("S1", 1)},
                   {QString(104, 'c')},
                   {"1;2;3"},
                   "",
                   "Errore in assembla file JOV: Indice"}),
    [](const ::testing::TestParamInfo<CasoGuasto> &i) { return std::string(i.param.nome); });

} // namespace
