// The import run end to end on the test database: client files of the import folders become a new
// or an existing work order with its imported-file rows and its readings, counted; a delivery of two
// contracts; every failure leaves nothing but the delivered files.

#include "import/FixtureImportazione.h"
#include "import/finishing/Fuzioni_OperazioniFinali.h"
#include "import/finishing/Regole_Clienti.h"
#include "import/run/Copia_Letture.h"
#include "import/run/Importazione_InCorso.h"
#include "platform/WriteProbe.h"
#include "platform/Zip.h"
#include "shared/Interruzioni.h"
#include "shared/files/Fuzioni_File.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql_Prova.h"
#include "support/LogCatturato.h"
#include "support/TriggerDiProva.h"
#include "support/ZipAMano.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QScopeGuard>
#include <optional>

using namespace importazione;

namespace {

QString riga(const QString &matricola, const QString &utente, const QString &precedente)
{
    return matricola.leftJustified(10) + utente.leftJustified(20) + precedente.rightJustified(8, '0');
}

QStringList archivi(const QString &cartella)
{
    QStringList l;
    for (QDirIterator it(cartella + "/backup", {"*.zip"}, QDir::Files); it.hasNext();)
        l << it.next();
    return l;
}

} // namespace

class Importa : public zt::ImportazioneDbTest {
protected:
    // Contract 30 of `cliente` (client 95, which deletes the producer points at import) and its two readings.
    void consegnaConPdp(const char *cliente)
    {
        contrattoFisso(30, cliente, 95);
        salvaTracciato(30, {{1, "matricola", "", 1, 10},
                            {2, "utente", "", 11, 20},
                            {3, "lettura_precedente_ente", "", 31, 8},
                            {4, "extra", "tutto", 1, 38},
                            {5, "matricola_contatore_padre", "", 1, 3}});
        exec(mainDb(), "update ente set azioni='CANCELLA_PDP_900_901_NORB_IN_IMPORT' where ente_id=95");
        consegna(30, "GIRO1.TXT", {riga("9001", "ROSSI", "120"), riga("9012", "VERDI", "7")});
    }
};

TEST_F(Importa, AFixedWidthFileBecomesANewWorkOrder)
{
    zt::LogCatturato log;
    Fuzioni::RecordAppalto &a = contrattoFisso(30, "Acquedotto");
    a.crea_letmin_letmax = 4;
    consegna(30, "GIRO1.TXT",
             {riga("M001", "ROSSI MARIO", "120"), riga("M002", "VERDI ANNA", ""), riga("M003", "BIANCHI", "7")});
    RichiestaImportazione r = tutti();
    r.dataIn = "15/03/2024";
    ASSERT_EQ(r.file.size(), 1);

    const EsitoImportazione e = importa(r);

    ASSERT_TRUE(e.conclusa) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("", "Importazione conclusa con successo"));
    // The server loaded the run's rows from the program's files.
    EXPECT_TRUE(log.contiene("Scrittura delle letture importate per caricamento da file")) << log.testo().toStdString();
    EXPECT_EQ(e.numero, 1);
    EXPECT_EQ(e.letture, 3);
    EXPECT_EQ(vista.esiti.value(1), 0);
    EXPECT_EQ(vista.totali.value(1), "3");
    const QString id = e.lavorazioneId;
    EXPECT_EQ(scalar(mainDb(), "select concat_ws('|', lavorazione_sede_id, lavorazione_progressivo, lavorazione_nome, "
                               "lavorazione_data_in, lavorazione_data_out, ente, enti, lavorazione_importata, "
                               "lavorazione_fatturata, lavorazione_archiviata, NULLE) from lavorazione"),
              "1|1|Giro di marzo|20240315|0|90|90|1|0|0|3");
    const QString idFile = scalar(siteDb(), "select caricofile_id from caricofile");
    EXPECT_EQ(scalar(siteDb(), "select concat_ws('|', caricofile_nome, caricofile_progressivo) from caricofile"),
              "GIRO1.TXT|1");
    EXPECT_EQ(
        righe(
            "select matricola, utente, lettura_precedente_ente, sequenza, progressivo, lavorazione_id, "
            "indice_file, appalto_id, codice_ente, periodicita, letmin, letmax, stato from letture order by sequenza"),
        (QStringList{"M001|ROSSI MARIO|120|1|1|" + id + "|" + idFile + "|30|90|A|120|99999999|NUL",
                     "M002|VERDI ANNA|0|2|1|" + id + "|" + idFile + "|30|90|A|0|99999999|NUL",
                     "M003|BIANCHI|7|3|1|" + id + "|" + idFile + "|30|90|A|7|99999999|NUL"}));
    EXPECT_EQ(scalar(siteDb(), "select extra from letture where sequenza=2"), riga("M002", "VERDI ANNA", ""));
    EXPECT_EQ(scalar(siteDb(), "select count(*) from importazione_letture"), "0");
    // The delivery went into the backup folder and left the import folder.
    EXPECT_FALSE(QFileInfo::exists(cartellaContratto(30) + "/GIRO1.TXT"));
    const QStringList zip = archivi(cartellaContratto(30));
    ASSERT_EQ(zip.size(), 1);
    EXPECT_TRUE(QFileInfo(zip[0]).fileName().startsWith("LAV_1_1_7_"));
    platform::ZipReader lettore(zip[0]);
    EXPECT_TRUE(lettore.contains("GIRO1.TXT"));
}

// The delivery's archive not copied into the backup folder (the disk full): the readings are in, the
// closing says the import ended with errors and names the step, and the delivery stays where it was.
TEST_F(Importa, AnArchiveNotCopiedIsTheClosingsError)
{
    contrattoFisso(30, "Acquedotto");
    const auto archivio = [](const platform::writeprobe::Write &s) {
        return s.writer == u"copyFile" && s.path.contains("/backup/LAV_");
    };
    // A clean import names the write; the next one, of another delivery, has it fail.
    qint64 k = 0;
    consegna(30, "GIRO1.TXT", {riga("M001", "ROSSI MARIO", "120")});
    {
        const platform::writeprobe::Watch w;
        ASSERT_TRUE(importa(tutti()).conclusa) << port.dump().toStdString();
        for (const platform::writeprobe::Write &s : w.writes())
            if (archivio(s))
                k = s.number;
    }
    ASSERT_GT(k, 0);
    ASSERT_TRUE(port.saw("", "Importazione conclusa con successo"));
    port.clear();
    consegna(30, "GIRO2.TXT", {riga("M002", "VERDI ANNA", "7")});
    EsitoImportazione e;
    {
        platform::writeprobe::Watch w;
        w.failAt(k);
        e = importa(tutti("Giro di aprile"));
        ASSERT_TRUE(archivio(w.failed())) << w.failed().path.toStdString();
    }
    EXPECT_TRUE(e.conclusa) << port.dump().toStdString();
    EXPECT_EQ(e.letture, 1);
    EXPECT_TRUE(port.saw("!", "Importazione conclusa con errori")) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("!", "l'archiviazione dei file importati")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "con successo")) << port.dump().toStdString();
    EXPECT_TRUE(QFileInfo::exists(cartellaContratto(30) + "/GIRO2.TXT"));
    EXPECT_EQ(archivi(cartellaContratto(30)).size(), 1);
}

TEST_F(Importa, ADelimitedFileGoesIntoAnExistingWorkOrderAfterItsReadings)
{
    const QString id = lavorazioneImportata("Esistente", "91");
    const QString numero =
        scalar(mainDb(), "select lavorazione_progressivo from lavorazione where lavorazione_id=" + id);
    exec(siteDb(), QString("insert into letture (progressivo, lavorazione_id, sequenza, stato, utente) values "
                           "(%1, %2, 249, 'LET', 'A'), (%1, %2, 250, 'NUL', 'B')")
                       .arg(numero)
                       .arg(id));
    exec(mainDb(), "update lavorazione set censimenti='SNSN' where lavorazione_id=" + id);
    // A newer work order heads the lists; the counts are those of the order imported into.
    lavorazioneImportata("Piu recente", "91");
    contrattoDelimitato(31, "GASSOSA");
    consegna(31, "G1.CSV", {"ROSSI;G-001;VIA ROMA 1", "NERI;G-002;VIA PO 2"});
    RichiestaImportazione r = tutti("");
    QStringList voci;
    ASSERT_TRUE(ElencoLavorazioniImportate(voci));
    ASSERT_EQ(voci.size(), 2);
    r.lavorazioneScelta = voci[1];

    const EsitoImportazione e = importa(r);

    ASSERT_TRUE(e.conclusa) << port.dump().toStdString();
    EXPECT_EQ(QString::number(e.numero), numero);
    EXPECT_EQ(righe("select sequenza, utente, matricola, indirizzo, periodicita from letture where sequenza>250 order "
                    "by sequenza"),
              (QStringList{"251|ROSSI|G-001|VIA ROMA 1|G", "252|NERI|G-002|VIA PO 2|G"}));
    EXPECT_EQ(scalar(mainDb(), "select concat_ws('|', NULLE, LET) from lavorazione where lavorazione_id=" + id), "3|1");
    EXPECT_EQ(scalar(mainDb(), "select count(*) from lavorazione"), "2");
    // The new readings carry the work order's survey mask.
    EXPECT_EQ(righe("select concat('[', censimenti, ']') from letture where sequenza>250 group by censimenti"),
              QStringList{"[" + QString("SNSN").leftJustified(100) + "]"});
}

TEST_F(Importa, ADeliveryOfTwoContractsKeepsEachFilesContract)
{
    contrattoFisso(30, "Acquedotto");
    contrattoDelimitato(31, "GASSOSA");
    consegna(30, "GIRO1.TXT", {riga("M001", "ROSSI", "1")});
    consegna(31, "G1.CSV", {"NERI;G-002;VIA PO 2"});
    const EsitoImportazione e = importa(tutti());
    ASSERT_TRUE(e.conclusa) << port.dump().toStdString();
    EXPECT_EQ(
        righe("select l.sequenza, l.appalto_id, l.periodicita, c.caricofile_nome from letture l join caricofile c "
              "on c.caricofile_id=l.indice_file order by l.sequenza"),
        (QStringList{"1|30|A|GIRO1.TXT", "2|31|G|G1.CSV"}));
    EXPECT_EQ(vista.esiti, (QMap<int, int>{{1, 0}, {2, 0}}));
    EXPECT_EQ(archivi(cartellaContratto(30)).size(), 1);
    EXPECT_EQ(archivi(cartellaContratto(31)).size(), 1);
}

TEST_F(Importa, TheBillingGroupsChosenKeepOnlyTheirRowsOfThisImport)
{
    main_prg::Azienda = "BASE";
    Fuzioni::RecordAppalto &a = contrattoDelimitato(31, "ACQUE_DUSMAROBA");
    salvaTracciato(31, {{1, "utente", "", 1, 0}, {2, "matricola", "", 2, 0}, {3, "comune", "", 3, 0}});
    a.fornitura_tipo = "A";
    // Rows another workstation staged for the same contract are not this run's to delete.
    exec(siteDb(), "insert into importazione_letture (progressivo, sequenza, appalto_id, comune, utente) values "
                   "(77, 1, 31, 'VERONA', 'ALTRO')");
    for (bool condivisa : {false, true}) {
        SCOPED_TRACE(condivisa);
        if (condivisa)
            exec(siteDb(), "create or replace view importazione_letture_1_7 as select 1 as x");
        exec(siteDb(), "delete from letture");
        consegna(31, "G1.CSV",
                 {"ROSSI;M1;L'AQUILA", "VERDI;M2;VERONA", " ;M3;L'AQUILA", "NERI;I4;L'AQUILA", "BIANCHI;M5;L'AQUILA"});
        vista = {};
        port.clear();
        port.answerYes().answerChoices({0});
        const EsitoImportazione e = ImportaLetture(tutti(), vista);
        exec(siteDb(), "drop view if exists importazione_letture_1_7");
        ASSERT_TRUE(e.conclusa) << port.dump().toStdString();
        EXPECT_EQ(righe("select utente, matricola, comune from letture order by sequenza"),
                  (QStringList{"ROSSI|M1|L'AQUILA", "BIANCHI|M5|L'AQUILA"}));
        EXPECT_TRUE(vista.testi.contains("caricam....gruppo: L'AQUILA"));
        EXPECT_EQ(lista_gruppi_fatturazione, "'L'AQUILA'");
        EXPECT_EQ(scalar(siteDb(), "select group_concat(utente) from importazione_letture"), "ALTRO");
    }
    // No group chosen: asked again until the operator confirms that every row goes.
    exec(siteDb(), "delete from letture");
    consegna(31, "G1.CSV", {"ROSSI;M1;L'AQUILA", "VERDI;M2;VERONA"});
    port.clear();
    port.answerYes().cancel().answerNo().answerChoices({}).answerYes();
    ASSERT_TRUE(ImportaLetture(tutti(), vista).conclusa) << port.dump().toStdString();
    EXPECT_EQ(port.count("?"), 3);
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture"), "0");
    EXPECT_EQ(lista_gruppi_fatturazione, "");
    main_prg::Azienda.clear();
}

// Whatever system saved the delivery, every record is one reading: lines end at CR LF, CR or LF, in
// any mixture; blanks after a record are padding.
TEST_F(Importa, EveryLineEndGivesEveryRecordOfTheFile)
{
    QStringList attese, righeFile;
    for (int i = 1; i <= 20; ++i) {
        const QString m = QString("M%1").arg(i, 3, 10, QChar('0'));
        righeFile << riga(m, "UTENTE " + QString::number(i), QString::number(i * 10));
        attese << m + "|UTENTE " + QString::number(i) + "|" + QString::number(i * 10) + "|" + QString::number(i);
    }
    struct Caso {
        const char *nome;
        QStringList fini; // the line ends, taken in turn
        bool ultima;      // a line end after the last record
        const char *coda = "";
    } casi[] = {
        {"LF", {"\n"}, true},
        {"LF senza l'ultima", {"\n"}, false},
        {"CR", {"\r"}, true},
        {"CR LF", {"\r\n"}, false},
        {"miste", {"\r\n", "\n", "\r", "\n"}, true},
        {"blanks after the record", {"\n"}, true, "    "},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        SetUp();
        contrattoFisso(30, "Acquedotto");
        QByteArray file;
        for (int i = 0; i < righeFile.size(); ++i) {
            file += importazione::AdAnsi(righeFile[i] + c.coda);
            if (i + 1 < righeFile.size() || c.ultima)
                file += c.fini[i % c.fini.size()].toLatin1();
        }
        QDir().mkpath(cartellaContratto(30));
        ASSERT_TRUE(zt::writeFile(cartellaContratto(30) + "/GIRO.TXT", file));
        vista = {};
        const EsitoImportazione e = importa(tutti());
        ASSERT_TRUE(e.conclusa) << port.dump().toStdString();
        EXPECT_EQ(e.letture, 20);
        EXPECT_EQ(righe("select matricola, utente, lettura_precedente_ente, sequenza from letture order by sequenza"),
                  attese);
        EXPECT_EQ(righe("select extra from letture order by sequenza"), righeFile);
        EXPECT_TRUE(port.saw("", "Importazione conclusa con successo: 20 letture nella lavorazione"))
            << port.dump().toStdString();
        EXPECT_EQ(archivi(cartellaContratto(30)).size(), 1);
        QDir(cartellaContratto(30) + "/backup").removeRecursively();
    }
}

TEST_F(Importa, TheArchiveTakesTheCompanionsThatExistAndTheyLeaveTheFolder)
{
    Fuzioni::RecordAppalto &a = contrattoFisso(30, "Vendrusa");
    a.appalto_pattern = "L*.TXT";
    consegna(30, "L0012.TXT", {riga("M001", "ROSSI", "1")});
    consegna(30, "F0012.TXT", {"f"});
    consegna(30, "G0012.TXT", {"g"});
    Fuzioni::RecordAppalto &b = contrattoFisso(31, "Flutti", 92);
    b.fornitura_descrizione = "GAS";
    b.appalto_pattern = "flutenti.*";
    consegna(31, "flutenti.30507", {riga("M002", "VERDI", "2")});
    consegna(31, "setupgir.30507", {"s"});
    const EsitoImportazione e = importa(tutti());
    ASSERT_TRUE(e.conclusa) << port.dump().toStdString();
    const struct {
        qint16 appalto;
        QStringList dentro;
    } casi[] = {{30, {"F0012.TXT", "G0012.TXT", "L0012.TXT"}}, {31, {"flutenti.30507", "setupgir.30507"}}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.appalto);
        const QStringList zip = archivi(cartellaContratto(c.appalto));
        ASSERT_EQ(zip.size(), 1);
        platform::ZipReader lettore(zip[0]);
        for (const QString &nome : c.dentro) {
            EXPECT_TRUE(lettore.contains(nome)) << nome.toStdString();
            EXPECT_FALSE(QFileInfo::exists(cartellaContratto(c.appalto) + "/" + nome)) << nome.toStdString();
        }
    }
    EXPECT_EQ(righe("select matricola from letture order by sequenza"), (QStringList{"M001", "M002"}));
}

TEST_F(Importa, AMultiLineDeliveryIsReadFromItsJoinedRecordsAndStaysAsDelivered)
{
    Fuzioni::RecordAppalto &a = contratto(32, "FERD_GAS");
    a.fornitura_descrizione = "GAS";
    a.file_tipo = 5;
    a.file_con_record_a_righe_multiple = true;
    a.appalto_lunghezza_record = 461;
    salvaTracciato(32, {{1, "utente", "", 2, 10}, {2, "matricola", "", 225, 10}});
    const QStringList linee{"IROSSI", "CM001", "CM002", "IVERDI", "CM003"};
    consegna(32, "FG.TXT", linee);
    RichiestaImportazione r = tutti();
    ASSERT_EQ(r.file.size(), 1);
    // A count already in the grid is taken as it stands.
    r.file[0].file.totRecord = "3";
    const QByteArray consegnato = zt::readFile(cartellaContratto(32) + "/FG.TXT");
    const EsitoImportazione e = importa(r);
    ASSERT_TRUE(e.conclusa) << port.dump().toStdString();
    EXPECT_EQ(righe("select utente, matricola, sequenza from letture order by sequenza"),
              (QStringList{"ROSSI|M001|1", "ROSSI|M002|2", "VERDI|M003|3"}));
    const QStringList zip = archivi(cartellaContratto(32));
    ASSERT_EQ(zip.size(), 1);
    platform::ZipReader lettore(zip[0]);
    EXPECT_EQ(lettore.read("FG.TXT").value_or(QByteArray()), consegnato);
}

TEST_F(Importa, TheFinishingStepShowsItsTextsInTheImportWindow)
{
    Fuzioni::RegistraBloccoCliente(9, {"CLIENTE_TESTI"}, [](Fuzioni::PassoFinale &p) {
        p.testi.Informa("separazione civici...");
        p.testi.Etichetta("1 / 2");
    });
    contrattoFisso(30, "Cliente_Testi");
    consegna(30, "GIRO1.TXT", {riga("M001", "ROSSI", "1")});
    ASSERT_TRUE(importa(tutti()).conclusa) << port.dump().toStdString();
    EXPECT_TRUE(vista.informazioni.contains("separazione civici..."));
    EXPECT_EQ(vista.etichetta1, QStringList{"1 / 2"});
}

TEST_F(Importa, OneInstallationListsOnlyTheFilesOfOneWaitingFlowAndMarksThemImported)
{
    main_prg::Azienda = "FRUSMALTE_GOOGLE";
    exec(mainDb(), "delete from flussi_file");
    const auto flusso = [&](const QString &nome, int sede, int importato, const QString &data) {
        exec(mainDb(),
             QString("insert into flussi_file (nome_flusso, sede_id, flag_pronto_per_importazione_da_cartella_in, "
                     "flag_importato_da_cartella_in, data_rilevamento, ora_rilevamento, "
                     "data_trasferimento_cartella_in, ora_trasferimento_cartella_in) values "
                     "('%1', %2, 1, %3, '%4', '10:00:00', '05/03/2024', '10:05:00')")
                 .arg(nome)
                 .arg(sede)
                 .arg(importato)
                 .arg(data));
    };
    contrattoFisso(30, "Acquedotto");
    for (const char *n : {"A.TXT", "B.TXT", "C.TXT", "D.TXT", "E.TXT", "F.TXT"})
        consegna(30, n, {riga("M001", "ROSSI", "1")});
    flusso("A.TXT", 1, 0, "05/03/2024");
    flusso("C.TXT", 1, 0, "05/03/2024");
    flusso("C.TXT", 1, 0, "06/03/2024");
    flusso("D.TXT", 1, 1, "05/03/2024");
    flusso("E.TXT", 2, 0, "05/03/2024");
    flusso("F.TXT", 1, 0, "xx/03/2024");
    const RichiestaImportazione r = tutti();
    ASSERT_EQ(r.file.size(), 1);
    EXPECT_EQ(r.file[0].file.nomeFile, "A.TXT");
    ASSERT_TRUE(importa(r).conclusa) << port.dump().toStdString();
    EXPECT_EQ(scalar(mainDb(), "select group_concat(concat(nome_flusso, '|', flag_importato_da_cartella_in) order by "
                               "nome_flusso) from flussi_file where sede_id=1 and nome_flusso in ('A.TXT', 'C.TXT')"),
              "A.TXT|1,C.TXT|0,C.TXT|0");
    EXPECT_TRUE(tutti().file.isEmpty());
    main_prg::Azienda.clear();
}

TEST_F(Importa, AnXmlWorkOrderFileBecomesReadingsAndStaysAsDelivered)
{
    main_prg::Azienda = "MULVO";
    Fuzioni::RecordAppalto &a = contratto(33, "KQ");
    a.fornitura_descrizione = "GAS";
    a.file_tipo = 6;
    a.appalto_pattern = "*.XML";
    a.appalto_separatore = "|";
    a.appalto_lunghezza_record = 100;
    salvaTracciato(33, {{1, "utente", "", 1, 0}, {2, "indirizzo", "", 4, 0}, {3, "matricola", "", 8, 0}});
    QDir().mkpath(cartellaContratto(33));
    const QString consegna = cartellaContratto(33) + "/giri.XML";
    ASSERT_TRUE(QFile::copy(zt::testDataPath("import/pre/kq_mulvo_giri/giri.XML"), consegna));
    const QByteArray consegnato = zt::readFile(consegna);
    const EsitoImportazione e = importa(tutti());
    main_prg::Azienda.clear();
    ASSERT_TRUE(e.conclusa) << port.dump().toStdString();
    EXPECT_EQ(righe("select utente, indirizzo, matricola, sequenza from letture order by sequenza"),
              (QStringList{"U1|VIA ROMA|M1|1", "U2|||2", "U3|||3"}));
    const QStringList zip = archivi(cartellaContratto(33));
    ASSERT_EQ(zip.size(), 1);
    platform::ZipReader lettore(zip[0]);
    EXPECT_EQ(lettore.read("giri.XML").value_or(QByteArray()), consegnato);
}

TEST_F(Importa, TheBarMovesThroughReadingStagingAndCopyAndIsHiddenAfterEach)
{
    contrattoFisso(30, "Acquedotto");
    consegna(30, "GIRO1.TXT", {riga("M001", "ROSSI", "1"), riga("M002", "VERDI", "2"), riga("M003", "NERI", "3")});
    const qint32 blocco = RighePerBlocco;
    RighePerBlocco = 1;
    // The copy's chunks run over the staged rows' ids, which step by the number of nodes on a cluster.
    qint64 idCopiati = 0;
    PassoImportazione = [this, &idCopiati](const char *passo) {
        vista.barra.visti << QString::fromLatin1(passo);
        MySql::Recordset rs;
        if (QLatin1String(passo) == QLatin1String("copia") &&
            MySql::ApriRecordset(1, rs, "select max(id) - min(id) + 1 as n from " + TabellaDellaCorsa()))
            idCopiati = rs.TxtNum("n").toLongLong();
    };
    const EsitoImportazione e = importa(tutti());
    PassoImportazione = {};
    RighePerBlocco = blocco;
    ASSERT_TRUE(e.conclusa) << port.dump().toStdString();
    ASSERT_GE(idCopiati, 3);
    const QStringList &v = vista.barra.visti;
    // The reports between two steps of the run.
    const auto tra = [&v](const QString &da, const QString &a) {
        return v.mid(v.indexOf(da) + 1, v.indexOf(a) - v.indexOf(da) - 1);
    };
    const QStringList lettura = tra("lettura", "chiavi");
    ASSERT_FALSE(lettura.isEmpty()) << v.join(' ').toStdString();
    EXPECT_EQ(lettura.first(), "1/3");
    EXPECT_TRUE(lettura.contains("3/3"));
    EXPECT_TRUE(lettura.contains("1/1")) << "the file's rows written to the staging table";
    EXPECT_EQ(lettura.last(), "0/1");
    QStringList copia;
    for (qint64 i = 1; i <= idCopiati; ++i)
        copia << QString("%1/%2").arg(i).arg(idCopiati);
    copia << "0/1";
    const QString primo = "1/" + QString::number(idCopiati);
    EXPECT_EQ(tra("finiture", "copia").mid(tra("finiture", "copia").lastIndexOf(primo)), copia)
        << v.join(' ').toStdString();
}

TEST_F(Importa, AFileThatFailsIsLeftOutAndTheOthersImport)
{
    contrattoFisso(30, "Acquedotto");
    consegna(30, "A.TXT", {riga("M001", "ROSSI", "1")});
    consegna(30, "B.TXT", {riga("M002", "VERDI", "2"), "CORTA"});
    const EsitoImportazione e = importa(tutti());
    // The window stays open on the red row.
    EXPECT_FALSE(e.conclusa);
    EXPECT_TRUE(port.saw("!", "Importazione conclusa con errori")) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("!", "Importate: 1 letture nella lavorazione 1")) << port.dump().toStdString();
    EXPECT_EQ(vista.esiti, (QMap<int, int>{{1, 0}, {2, 2}}));
    EXPECT_EQ(righe("select matricola, sequenza from letture"), QStringList{"M001|1"});
    EXPECT_EQ(scalar(siteDb(), "select group_concat(caricofile_nome) from caricofile"), "A.TXT");
    EXPECT_FALSE(QFileInfo::exists(cartellaContratto(30) + "/A.TXT"));
    EXPECT_TRUE(QFileInfo::exists(cartellaContratto(30) + "/B.TXT"));
}

TEST_F(Importa, ADamagedSpreadsheetFailsAloneWithItsMessage)
{
    contrattoFisso(30, "Acquedotto");
    consegna(30, "A.TXT", {riga("M001", "ROSSI", "1")});
    Fuzioni::RecordAppalto &foglio = contratto(31, "Fogli", 91);
    foglio.file_tipo = 4;
    foglio.appalto_pattern = "*.XLSX";
    QDir().mkpath(cartellaContratto(31));
    // A package whose one part has a wrong checksum: once the reading never ended.
    ASSERT_TRUE(zt::writeFile(cartellaContratto(31) + "/ROTTO.XLSX", zt::zipAMano({{"_rels/.rels", "<a>", 1}})));
    const EsitoImportazione e = importa(tutti());
    EXPECT_FALSE(e.conclusa);
    EXPECT_TRUE(port.saw("#", "ROTTO.XLSX è danneggiato")) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("!", "Importazione conclusa con errori")) << port.dump().toStdString();
    EXPECT_EQ(vista.esiti.values(), (QList<int>{0, 2}));
    EXPECT_EQ(righe("select matricola from letture"), QStringList{"M001"});
    EXPECT_TRUE(QFileInfo::exists(cartellaContratto(31) + "/ROTTO.XLSX"));
}

// Careless deliveries: each file is refused with a message that names it, and its row turns red.
TEST_F(Importa, ACarelessFileIsRefusedByNameWithARedRow)
{
    struct Caso {
        const char *nome;
        QByteArray contenuto;
        int tipo, lunghezza;
        const char *messaggio;
    } casi[] = {
        {"VUOTO.TXT", "", 1, 38, "Il file VUOTO.TXT presenta 0 righe"},
        {"UTF8.TXT", QString("NICOLÒ CAFÉ         VIA ROMA  ").toUtf8(), 8, 30,
         "Il file UTF8.TXT è salvato con la codifica UTF-8"},
        {"LETTERE.TXT", "ABC123    ROSSI               00000001\r\n", 1, 38,
         "Nel file LETTERE.TXT alla riga 1 il campo chiave matricola vale [ABC123]"},
        // Three records on one line, their ends lost on the way: the first would be taken alone.
        {"UNITE.TXT",
         "M001      ROSSI               00000001\r\nM002      VERDI               00000002M003      NERI      "
         "          00000003\r\n",
         1, 38, "La riga 2 del file UNITE.TXT è lunga 76 caratteri, ma l'appalto prevede record di 38 caratteri"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        SetUp();
        Fuzioni::RecordAppalto &a = contrattoFisso(30, "Acquedotto");
        a.file_tipo = c.tipo;
        a.appalto_lunghezza_record = c.lunghezza;
        if (QString(c.nome) == "LETTERE.TXT")
            salvaTracciato(30, {{1, "matricola", "", 1, 10, "bigint(20)"}, {2, "utente", "", 11, 20}});
        QDir().mkpath(cartellaContratto(30));
        ASSERT_TRUE(zt::writeFile(cartellaContratto(30) + "/" + c.nome, c.contenuto));
        vista = {};
        port.clear();
        const EsitoImportazione e = importa(tutti());
        EXPECT_FALSE(e.conclusa);
        EXPECT_TRUE(port.saw("!", QString::fromUtf8(c.messaggio)) || port.saw("#", QString::fromUtf8(c.messaggio)))
            << port.dump().toStdString();
        EXPECT_EQ(vista.esiti, (QMap<int, int>{{1, 2}}));
        nienteRimasto();
        EXPECT_TRUE(QFileInfo::exists(cartellaContratto(30) + "/" + c.nome));
        QFile::remove(cartellaContratto(30) + "/" + c.nome);
    }
}

TEST_F(Importa, EachFailureLeavesNothingButTheDeliveredFile)
{
    struct Caso {
        const char *nome;
        QStringList righe;
        std::function<void()> prepara;
        const char *messaggio;
    };
    const QList<Caso> casi{
        {"reader error", {riga("M001", "ROSSI", "1"), "CORTA"}, {}, "Nessun file è stato importato"},
        {"copy into letture refused",
         {riga("M001", "ROSSI", "1"), riga("BOOM", "VERDI", "2")},
         [this] {
             exec(siteDb(), "create trigger letture_rifiuta before insert on letture for each row begin if "
                            "new.matricola='BOOM' then signal sqlstate '45000' set message_text='rifiutata'; end "
                            "if; end");
         },
         "Errore nella copia delle letture importate"},
        {"duplicate sequence numbers",
         {riga("M001", "ROSSI", "1")},
         [this] {
             // A trigger that staged each row twice stands for a broken staging table.
             exec(siteDb(), "create trigger letture_rifiuta after insert on caricofile for each row insert into "
                            "importazione_letture_1_7 (progressivo, sequenza, indice_file) values "
                            "(new.caricofile_progressivo, 1, new.caricofile_id)");
         },
         "sono presenti sequenze duplicate"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        SetUp();
        exec(siteDb(), "drop trigger if exists letture_rifiuta");
        contrattoFisso(30, "Acquedotto");
        consegna(30, "GIRO1.TXT", c.righe);
        if (c.prepara)
            c.prepara();
        vista = {};
        port.clear();
        const EsitoImportazione e = importa(tutti());
        EXPECT_FALSE(e.conclusa);
        EXPECT_TRUE(port.saw("", QString::fromUtf8(c.messaggio)) || port.saw("#", QString::fromUtf8(c.messaggio)) ||
                    port.saw("!", QString::fromUtf8(c.messaggio)))
            << port.dump().toStdString();
        exec(siteDb(), "drop trigger if exists letture_rifiuta");
        nienteRimasto();
        EXPECT_TRUE(QFileInfo::exists(cartellaContratto(30) + "/GIRO1.TXT"));
        EXPECT_TRUE(archivi(cartellaContratto(30)).isEmpty());
    }
}

// The client's code tables cannot be read: the file is not read with untranslated codes, it fails
// before anything is staged and stays where it was delivered.
TEST_F(Importa, UnreadableCodeTablesFailTheFileBeforeItIsRead)
{
    contrattoFisso(30, "Acquedotto");
    consegna(30, "GIRO1.TXT", {riga("M001", "ROSSI", "1")});
    exec(mainDb(), "rename table codifica_fornitura to codifica_fornitura_via");
    const auto rimetti =
        qScopeGuard([this] { exec(mainDb(), "rename table codifica_fornitura_via to codifica_fornitura"); });
    port.clear();
    const EsitoImportazione e = importa(tutti());
    EXPECT_FALSE(e.conclusa);
    EXPECT_FALSE(port.saw("", "con successo")) << port.dump().toStdString();
    nienteRimasto();
    EXPECT_TRUE(QFileInfo::exists(cartellaContratto(30) + "/GIRO1.TXT"));
}

// A step after the staging that fails does not stop the import (the readings go in), but the
// closing message names it and never says "con successo".
TEST_F(Importa, AStepThatFailsAfterTheStagingIsNamedAndTheRunIsNoSuccess)
{
    struct Caso {
        const char *nome;
        QSqlDatabase db;
        QString trigger;
        const char *messaggio; // shown when the step failed
        const char *passo;     // named by the closing message
    };
    const QList<Caso> casi{
        {"the finishing step's band rule refused", siteDb(),
         "before update on importazione_letture for each row begin if not (new.letmin <=> old.letmin) then signal "
         "sqlstate '45000' set message_text='rifiutato dalla prova'; end if; end",
         "Errore Operazioni Finali", "le operazioni finali sui file importati"},
        {"the work order's imported mark refused", mainDb(), zt::TriggerDiProva::Rifiuta("update", "lavorazione"),
         "Errore imprevisto nel contrassegnare la lavorazione come importata",
         "il contrassegno della lavorazione come importata"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        SetUp();
        // The run stages in the shared table, where the trigger waits for it.
        exec(siteDb(), "create or replace view importazione_letture_1_7 as select 1 as x");
        Fuzioni::RecordAppalto &a = contrattoFisso(30, "Acquedotto");
        a.crea_letmin_letmax = 4;
        consegna(30, "GIRO1.TXT", {riga("M001", "ROSSI", "120"), riga("M002", "VERDI", "7")});
        port.clear();
        EsitoImportazione e;
        {
            const zt::TriggerDiProva rifiuta(c.db, "prova_rifiuta", c.trigger);
            e = importa(tutti());
        }
        exec(siteDb(), "drop view importazione_letture_1_7");
        EXPECT_TRUE(port.saw("#", QString::fromUtf8(c.messaggio))) << port.dump().toStdString();
        EXPECT_FALSE(port.saw("", "con successo")) << port.dump().toStdString();
        EXPECT_TRUE(port.saw("!", "Importazione conclusa con errori")) << port.dump().toStdString();
        EXPECT_TRUE(port.saw("!", QString::fromUtf8(c.passo))) << port.dump().toStdString();
        // The readings are in, as the finishing step never stops the import.
        EXPECT_EQ(e.letture, 2);
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture"), "2");
    }
}

// A statement of the step after the copy refused by the server: the import goes on with its readings
// in, and its closing says "con errori" and names the step, where a doomed copy would lose them all.
TEST_F(Importa, AStatementRefusedAfterTheCopyLeavesTheReadingsAndIsNamed)
{
    // The program registers the client rules with the import's windows, which this test lacks.
    regole::RegistraRegoleClienti();
    const auto prepara = [this] {
        contrattoFisso(30, "ACQUE"); // its step after the copy writes the delivery points
        salvaTracciato(30, {{1, "matricola", "", 1, 10}, {2, "utente", "", 11, 20}, {3, "pdr", "", 31, 8}});
        consegna(30, "GIRO1.TXT", {riga("M001", "ROSSI", "120"), riga("M002", "VERDI", "7")});
    };
    prepara();
    qint64 k = 0;
    {
        // The clean run: where the step's statement comes among the run's.
        MySql::prova::Osservatore o;
        ASSERT_EQ(importa(tutti()).letture, 2);
        for (const MySql::prova::Istruzione &i : o.Elenco())
            if (k == 0 && i.testo.startsWith("insert into punti_erogazione"))
                k = i.numero;
    }
    ASSERT_GT(k, 0);
    SetUp();
    prepara();
    port.clear();
    MySql::prova::Osservatore o;
    o.FallisciLa(k);
    const EsitoImportazione e = importa(tutti());
    EXPECT_TRUE(o.Rifiutata().testo.startsWith("insert into punti_erogazione"));
    EXPECT_EQ(e.letture, 2);
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture"), "2");
    EXPECT_TRUE(port.saw("!", "Importazione conclusa con errori")) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("!", "le operazioni finali sulle letture copiate")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "con successo")) << port.dump().toStdString();
}

// A step that forgets to read its statement's result cannot end the import as done: the run's mark
// names what failed in the closing message.
TEST_F(Importa, AStepThatForgetsItsFailedStatementStillEndsTheImportWithErrors)
{
    contrattoFisso(30, "Acquedotto");
    consegna(30, "GIRO1.TXT", {riga("M001", "ROSSI", "120")});
    RecuperaDatiDalPassato = [](qint16, const QString &, const QString &, const QString &) {
        (void)MySql::Esegui(1, "update letture set manca=1", {}, "RecuperoDimenticato");
        return true;
    };
    const auto ripristina = qScopeGuard([] { RecuperaDatiDalPassato = nullptr; });
    const EsitoImportazione e = importa(tutti());
    EXPECT_EQ(e.letture, 1);
    EXPECT_TRUE(port.saw("!", "Importazione conclusa con errori")) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("!", "RecuperoDimenticato")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "con successo")) << port.dump().toStdString();
}

// The list of work orders read again after the import fails: no box asks to repeat the import, which
// is done; its closing says what was not refreshed.
TEST_F(Importa, AListThatCannotBeReadAgainAfterTheImportIsToldAsNotRefreshed)
{
    // Failing once, then always: a second try that works leaves the clean run's message.
    for (const int volte : {1, 2}) {
        SCOPED_TRACE(volte);
        int tentativi = 0;
        Fuzioni::AggiornaListaLavorazioni = [&] {
            MySql::Recordset rs;
            (void)MySql::ApriRecordset(0, rs, ++tentativi <= volte ? "select manca from lavorazione" : "select 1");
        };
        const auto ripristina = qScopeGuard([] { Fuzioni::AggiornaListaLavorazioni = nullptr; });
        SetUp();
        contrattoFisso(30, "Acquedotto");
        consegna(30, "GIRO1.TXT", {riga("M001", "ROSSI", "120")});
        port.clear();
        EXPECT_EQ(importa(tutti()).letture, 1);
        EXPECT_EQ(tentativi, 2);
        EXPECT_FALSE(port.saw("#", "Prego ripetere l'ultima operazione")) << port.dump().toStdString();
        EXPECT_EQ(port.saw("", "Importazione conclusa con successo"), volte == 1) << port.dump().toStdString();
        EXPECT_EQ(port.saw("!", "non è stato possibile aggiornare l'elenco delle lavorazioni"), volte == 2)
            << port.dump().toStdString();
    }
}

// After the copy, two steps that fail leave the readings in and the run going, but the closing message
// names them: the run's own staging table that cannot be dropped, and a client step after the import.
TEST_F(Importa, AStepThatFailsAfterTheCopyIsNamedAndTheRunIsNoSuccess)
{
    const struct {
        const char *nome;
        const char *cliente;
        const char *messaggio, *passo;
    } casi[] = {
        {"the run's table held by another session", "Acquedotto",
         "Errore nel svuotare la tabella temporanea di importazione",
         "lo svuotamento della tabella temporanea di importazione"},
        {"NORB2017's producer points not deleted", "NORB2017", "Errore nel rimuovere i PDP che iniziano per 900 e 901",
         "la rimozione dei PDP che iniziano per 900 e 901"},
    };
    // On a cluster the drop of a table another session holds waits in isolation, and every node with it:
    // the held table is tried on a single server.
    const bool cluster = !qEnvironmentVariable("ZUX_TEST_DB_NODES").isEmpty();
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        if (cluster && QString(c.cliente) != "NORB2017")
            continue;
        SetUp();
        consegnaConPdp(c.cliente);
        port.clear();
        std::optional<zt::TriggerDiProva> rifiuto;
        QSqlDatabase altra = siteDb();
        bool tenuta = false;
        if (QString(c.cliente) == "NORB2017") {
            rifiuto.emplace(siteDb(), "prova_rifiuta", zt::TriggerDiProva::Rifiuta("delete", "letture"));
        } else {
            // Once the rows are copied another session keeps the run's table open: it cannot be dropped in time.
            PassoImportazione = [&](const char *passo) {
                if (QLatin1String(passo) != QLatin1String("copia") || tenuta)
                    return;
                tenuta = QSqlQuery(altra).exec("lock tables " + TabellaDellaCorsa() + " read");
                EXPECT_TRUE(MySql::EseguiQuery(1, "set session lock_wait_timeout=1"));
            };
        }
        const EsitoImportazione e = importa(tutti());
        PassoImportazione = {};
        rifiuto.reset();
        EXPECT_EQ(tenuta, QString(c.cliente) != "NORB2017");
        if (tenuta) {
            exec(altra, "unlock tables");
            EXPECT_TRUE(MySql::EseguiQuery(1, "set session lock_wait_timeout=default"));
        }
        EXPECT_TRUE(e.conclusa) << port.dump().toStdString();
        EXPECT_TRUE(port.saw("#", QString::fromUtf8(c.messaggio))) << port.dump().toStdString();
        EXPECT_TRUE(port.saw("!", "Importazione conclusa con errori")) << port.dump().toStdString();
        EXPECT_TRUE(port.saw("!", QString::fromUtf8(c.passo))) << port.dump().toStdString();
        EXPECT_FALSE(port.saw("", "con successo")) << port.dump().toStdString();
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture"), "2");
    }
}

// A file not imported and a step that failed after the copy: the closing message names both.
TEST_F(Importa, AFailedFileAndAFailedStepAreBothNamed)
{
    consegnaConPdp("NORB2017");
    ASSERT_TRUE(zt::writeFile(cartellaContratto(30) + "/VUOTO.TXT", ""));
    port.clear();
    {
        const zt::TriggerDiProva rifiuto(siteDb(), "prova_rifiuta", zt::TriggerDiProva::Rifiuta("delete", "letture"));
        importa(tutti());
    }
    EXPECT_TRUE(port.saw("!", "i file evidenziati in rosso non sono stati importati")) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("!", "Passi non riusciti (dettagli nel log): la rimozione dei PDP che iniziano per 900 e 901"))
        << port.dump().toStdString();
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture"), "2");
}

// A run that died after its copy is finished at the next start; a delivery it cannot archive then is
// said to stay in the import folder, not counted among the files archived.
TEST_F(Importa, ARunFinishedAtTheStartNamesTheFilesItCouldNotArchive)
{
    contrattoFisso(30, "Acquedotto");
    consegna(30, "GIRO1.TXT", {riga("M001", "ROSSI", "1")});
    ImportazioneInCorso c = NuovaImportazioneInCorso("Giro di marzo");
    ASSERT_TRUE(CreaLavorazione({"Giro di marzo", "...", "...", "90"}, c.lavorazioneId, c.numero));
    exec(siteDb(), "insert into caricofile (caricofile_progressivo, caricofile_nome) values (" +
                       QString::number(c.numero) + ", 'GIRO1.TXT')");
    c.file = {scalar(siteDb(), "select max(caricofile_id) from caricofile").toInt()};
    exec(siteDb(), QString("insert into letture (progressivo, sequenza, indice_file, stato) values (%1, 1, %2, 'NUL')")
                       .arg(c.numero)
                       .arg(c.file[0]));
    c.staging = "importazione_letture";
    c.consegne = {{cartellaContratto(30), "GIRO1.TXT", "ACQUEDOTTO", {}}};
    ASSERT_TRUE(SegnaImportazioneInCorso(c));
    // The backup folder cannot be made: a file stands where it should be.
    ASSERT_TRUE(zt::writeFile(cartellaContratto(30) + "/backup", "non una cartella"));
    QString testo;
    ASSERT_TRUE(RipristinaImportazioneInterrotta(&testo));
    EXPECT_TRUE(testo.contains("completata all'avvio: 1 letture, file NON archiviati, restano nella cartella di "
                               "importazione: GIRO1.TXT"))
        << testo.toStdString();
    EXPECT_TRUE(QFileInfo::exists(cartellaContratto(30) + "/GIRO1.TXT"));
    EXPECT_FALSE(ImportazioneInSospeso());
}

TEST_F(Importa, AWorkOrderNumberIsOneAboveTheBranchsHighest)
{
    exec(mainDb(), "insert into lavorazione (lavorazione_sede_id, lavorazione_progressivo) values (1, 57), (2, 120)");
    QString id;
    qint32 numero = 0;
    ASSERT_TRUE(CreaLavorazione({"N", "...", "31/12/2024", "5"}, id, numero));
    EXPECT_EQ(numero, 58);
    EXPECT_EQ(
        scalar(mainDb(), "select concat_ws('|', lavorazione_data_in, lavorazione_data_out) from lavorazione where "
                         "lavorazione_id=" +
                             id),
        "0|20241231");
    main_prg::Sede_id = "3";
    ASSERT_TRUE(CreaLavorazione({"N", "...", "...", "5"}, id, numero));
    EXPECT_EQ(numero, 1);
    // The unique key refuses a second work order with a number the branch has.
    EXPECT_FALSE(
        MySql::EseguiQuery(0, "insert into lavorazione (lavorazione_sede_id, lavorazione_progressivo) values (1, 58)"));
    // A number that another workstation took in the same moment: the next one is tried.
    exec(mainDb(), "create trigger lavorazione_presa before insert on lavorazione for each row begin if @prese > 0 "
                   "then set @prese = @prese - 1; signal sqlstate '23000' set message_text = 'Duplicate entry for key "
                   "sede_progressivo'; end if; end");
    ASSERT_TRUE(MySql::EseguiQuery(0, "set @prese = 2"));
    main_prg::Sede_id = "1";
    const bool creata = CreaLavorazione({"N", "...", "...", "5"}, id, numero);
    exec(mainDb(), "drop trigger lavorazione_presa");
    ASSERT_TRUE(creata);
    EXPECT_EQ(numero, 59);
    MySql::Recordset rs;
    ASSERT_TRUE(MySql::ApriRecordset(0, rs, "select @prese as p"));
    EXPECT_EQ(rs.Txt("p"), "0"); // both refusals were met
}

TEST_F(Importa, TheLineCountFollowsTheFileKind)
{
    Fuzioni::RecordAppalto &a = contrattoFisso(30, "Acquedotto");
    a.appalto_lunghezza_record = 98;
    const QString p = cartella.filePath("conta.txt");
    struct Caso {
        int tipo, lunghezza, intestazione;
        QByteArray dati;
        qint32 atteso;
    };
    const QList<Caso> casi{
        {1, 98, 0, QByteArray(10200, 'x'), 102}, // 10,200 bytes of 100-byte records
        {1, 100, 0, QByteArray(10200, 'x'), 100},
        {1, 4, 1, "abcd\nefgh\nijkl\n", 2}, // LF-only records
        {8, 10, 0, QByteArray(25, 'x'), 2}, // 2.5 rounds to the even number
        {2, 0, 1, "h\r\na\r\nb\r\nc", 3},
        {9, 0, 0, "a\nb\n", 2},
        {3, 10, 0, "abc", 0},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.atteso);
        a.file_tipo = quint8(c.tipo);
        a.appalto_lunghezza_record = qint16(c.lunghezza);
        a.appalto_righe_di_intestazione = quint8(c.intestazione);
        ASSERT_TRUE(zt::writeFile(p, c.dati));
        EXPECT_EQ(ContaRigheSuFileIN(30, p), c.atteso);
    }
    EXPECT_EQ(ContaRigheSuFileIN(30, p + ".manca"), 0);
}

TEST_F(Importa, TheFileListShowsEveryContractsFilesWhateverTheLetterCase)
{
    Fuzioni::RecordAppalto &a = contrattoFisso(30, "Acquedotto");
    a.appalto_pattern = "*.txt;*.dat";
    a.fornitura_descrizione = "GAS";
    consegna(30, "UNO.TXT", {"x"});
    consegna(30, "due.dat", {"x"});
    consegna(30, "tre.csv", {"x"});
    contratto(31, "");
    const QList<FileDaImportare> l = ElencoFileImportazione();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].nomeFile, "due.dat");
    EXPECT_EQ(l[1].nomeFile, "UNO.TXT");
    EXPECT_EQ(l[0].fornitura, "GAS");
    EXPECT_EQ(l[0].tipologia, "GAS");
    EXPECT_EQ(l[0].ente, "Acquedotto");
    EXPECT_EQ(l[0].totRecord, "...");
}

// A contract lists its files from a folder of its own only: one delivered file never stands under two
// contracts ("A/B" and "A_B" share a folder, and so do "A/B" and "a_b." of another supply on a share
// of the offices), and a client named with blanks alone does not take the top of another client's
// folder; the window is told which contracts list nothing.
TEST_F(Importa, AFileIsListedUnderItsOwnContractOnly)
{
    const auto pulisci = qScopeGuard([] {
        for (qint16 id : {31, 32, 33, 34})
            Fuzioni::TabellaAppalti[size_t(id)] = Fuzioni::RecordAppalto{};
    });
    const auto posa = [](const QStringList &nomi, const QString &nome) {
        const QString c = Fuzioni::PercorsoSicuro(main_prg::DirIN, nomi);
        QDir().mkpath(c);
        ASSERT_TRUE(zt::writeFile(c + "/" + nome, QByteArray("x\r\n")));
    };
    contratto(30, "A/B");
    contratto(31, "A_B", 91);
    posa({"A/B", "ACQUA"}, "CONSEGNA.TXT");
    contratto(32, "   ", 92);
    contratto(33, "ACQUA", 93);
    contratto(34, "a_b.", 94).fornitura_descrizione = "GAS";
    posa({"ACQUA"}, "ALTRO.TXT");
    posa({"a_b.", "GAS"}, "GAS.TXT");
    consegna(33, "SUO.TXT", {"x"});
    QStringList rifiuti;
    const QList<FileDaImportare> l = ElencoFileImportazione(nullptr, &rifiuti);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].nomeFile, "SUO.TXT");
    EXPECT_EQ(l[0].appaltoId, 33);
    ASSERT_EQ(rifiuti.size(), 4) << rifiuti.join('\n').toStdString();
    EXPECT_TRUE(rifiuti[0].contains("A/B / ACQUA e il cliente A_B / ACQUA hanno la stessa cartella"));
    EXPECT_TRUE(rifiuti[2].contains("non ha una cartella sua"));
    EXPECT_TRUE(rifiuti[3].contains("il cliente a_b. e il cliente A/B hanno la stessa cartella"));
    // Nor does a refused contract give a folder to any other caller.
    const interruzioni::Fine fine = interruzioni::Esegui([] { (void)importazione::CartellaAppalto(32); });
    EXPECT_TRUE(fine.descrizione.contains("non ha una cartella sua")) << fine.descrizione.toStdString();
}

TEST_F(Importa, AWorkOrderThatCannotBeCreatedOrAWebServiceThatFailsStopsTheRun)
{
    contrattoFisso(30, "Acquedotto");
    consegna(30, "GIRO1.TXT", {riga("M001", "ROSSI", "1")});
    exec(mainDb(), "create trigger lavorazione_rifiuta before insert on lavorazione for each row signal sqlstate "
                   "'45000' set message_text='rifiutata'");
    EXPECT_FALSE(importa(tutti()).conclusa);
    EXPECT_TRUE(port.saw("#", "Errore imprevisto durante la creazione del record lavorazione"))
        << port.dump().toStdString();
    exec(mainDb(), "drop trigger lavorazione_rifiuta");
    nienteRimasto();

    // Only one installation has the web-service download: any other gets an empty answer.
    RichiestaImportazione r = tutti();
    r.file.clear();
    r.webServices = true;
    r.parametro = "carico 7";
    port.clear();
    EXPECT_FALSE(importa(r).conclusa);
    EXPECT_TRUE(port.saw("#", "Errore nell'importare leetture da web service. Errore: ")) << port.dump().toStdString();
    nienteRimasto();
    EXPECT_TRUE(QFileInfo::exists(cartellaContratto(30) + "/GIRO1.TXT"));
}

TEST_F(Importa, WithoutATableOfItsOwnTheRunStagesInTheSharedTable)
{
    // Something of that name that is no table: the run cannot make its own.
    exec(siteDb(), "create or replace view importazione_letture_1_7 as select 1 as x");
    exec(siteDb(), "insert into importazione_letture (progressivo, sequenza) values (1, 9)");
    contrattoFisso(30, "Acquedotto");
    consegna(30, "GIRO1.TXT", {riga("M001", "ROSSI", "1"), riga("M002", "VERDI", "2")});
    const EsitoImportazione e = importa(tutti());
    exec(siteDb(), "drop view importazione_letture_1_7");
    ASSERT_TRUE(e.conclusa) << port.dump().toStdString();
    EXPECT_EQ(righe("select matricola, sequenza from letture order by sequenza"), (QStringList{"M001|1", "M002|2"}));
    // A row another run staged for the same work order is not this run's: it stays.
    EXPECT_EQ(scalar(siteDb(), "select concat(count(*), '|', max(sequenza)) from importazione_letture"), "1|9");
}
