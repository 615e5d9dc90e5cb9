// Results of N readings for the clients that get spreadsheets and XML: through the export run, the
// client's archived workbook of N rows loaded, each reading finding its row by key and writing its
// cells, the workbook saved as the result; the client's archived XML delivery of N visits rewritten
// with N readings; beside the database streaming the same columns of the same rows to a file with
// SELECT ... INTO OUTFILE. Run it with scripts/bench risultati (ZUX_BENCH_RECORD sets N, 20,000 by
// default).

#include "export/run/Esportazione.h"
#include "export/xml/Xml_Risultati.h"
#include "platform/Spreadsheet.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "support/BasiBench.h"
#include "support/PassiBench.h"
#include "support/ScriptedPort.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The data set is filled once with this many rows, and the benchmarks call this again for their
// own inputs and figures, so the value must stay the same for the whole process.
int numeroRecord()
{
    return zt::RecordBench(20000);
}

// The order matters: position i becomes spreadsheet column i + 1 in the layout rows written by
// ambiente(), so codice_utente is column 1 and data_lettura column 7, in line with the headings
// "Codice" to "Data". SelectIntoOutfile joins the same list into its query, which keeps the two
// exports on equal columns.
const QStringList Campi = {"codice_utente", "utente", "indirizzo", "civico", "comune", "lettura", "data_lettura"};

// Members are destroyed in reverse order, so the temporary folder goes before the port and the
// databases. porta is filled last and stays null when an earlier step failed; errore must
// therefore be checked before the port is used.
struct Ambiente {
    std::unique_ptr<zt::TestDatabases> basi;
    std::unique_ptr<zt::ScriptedPort> porta;
    QTemporaryDir cartella;
    QString errore;
};

// Runs on database 1. On failure the message holds the whole statement ahead of the database's
// error, since the caller chains several statements and could not otherwise tell which one
// stopped.
[[nodiscard]] bool esegui(const QString &sql, QString &errore)
{
    if (MySql::EseguiQuery(1, sql))
        return true;
    errore = sql + ": " + MySql::UltimoErrore;
    return false;
}

// The static is built by the first benchmark that asks for it, ahead of its timed loop, and then
// shared by the others. A failed step returns early with errore set; the setup is not tried again,
// so each benchmark that follows skips with the same message.
Ambiente &ambiente()
{
    static Ambiente a = [] {
        Ambiente x;
        x.errore = zt::ApriBasiBench(x.basi, "bench_risultati");
        if (!x.errore.isEmpty())
            return x;
        // The reading with sequence seq goes to customer (seq * 7919) % n + 1. With n = 20000, seq
        // 1, 2 and 3 give customers 7920, 15839 and 3758, which sit far apart in the workbook, and
        // seq 20000 gives customer 1. As 7919 is prime, each customer from 1 to n gets exactly one
        // reading unless n is a multiple of 7919. seq_1_to_n is the server's sequence table, so
        // the rows are made without a loop here.
        const int n = numeroRecord();
        QString &e = x.errore;
        // The readings come in another order than the workbook's rows.
        if (!esegui("create table if not exists esito_preavvisi (id int auto_increment primary key, lavorazione_id "
                    "int, sequenza int, stato varchar(10), data_ora_effettiva varchar(19), key(lavorazione_id, "
                    "sequenza))",
                    e) ||
            !esegui("insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_nome, "
                    "caricofile_appalto_id) values (7, 1, 'GIRO.xlsx', 12)",
                    e) ||
            !esegui(
                "insert into letture (lavorazione_id, progressivo, indice_file, appalto_id, sequenza, stato, extra, "
                "codice_utente, utente, indirizzo, civico, comune, lettura, data_lettura) select 1, 1, 7, 12, seq, "
                "'LET', 'X', (seq * 7919) % " +
                    QString::number(n) + " + 1, concat('UTENTE ', (seq * 7919) % " + QString::number(n) +
                    " + 1), 'VIA ROMA', '1', 'BERGAMO', seq % 99999, '01/03/2024' from seq_1_to_" + QString::number(n),
                e))
            return x;
        // Index 12 must agree with the appalto_id of the rows inserted above, with
        // tracciato_appalto_id below and with the file given to the export. ente_nome is also the
        // name of the client's folder under DirIN.
        Fuzioni::RecordAppalto &c = Fuzioni::TabellaAppalti[12];
        c.appalto_id = 12;
        c.ente_id = 90;
        c.ente_nome = "ENTE FOGLIO";
        c.fornitura_id = "A";
        c.fornitura_tipo = "A";
        c.fornitura_descrizione = "ACQUA";
        c.file_tipo_out = 4;
        c.appalto_separatore_out = ";";
        c.appalto_righe_di_intestazione_out = 1;
        c.riempire_da_colonna_per_file_tipo_4 = 1;
        // The layout goes to database 0, while the readings are in database 1. Column and order
        // are both i + 1, as they count from 1 and Campi from 0.
        for (int i = 0; i < Campi.size(); ++i)
            if (!MySql::EseguiQuery(0,
                                    "insert into tracciato (tracciato_appalto_id, tracciato_campo, tracciato_alias, "
                                    "tracciato_colonna, tracciato_lunghezza, tracciato_tipo, tracciato_null, "
                                    "tracciato_ordine, tracciato_inout, tracciato_len_out, tracciato_riempimento, "
                                    "tracciato_default) values (12,?,'',?,0,'varchar(50)','NO',?,'OUT',20,'','')",
                                    {Campi[i], i + 1, i + 1})) {
                e = "tracciato: " + MySql::UltimoErrore;
                return x;
            }
        // The client's workbook: a header row and one row per customer.
        main_prg::DirIN = x.cartella.path() + "/IN/";
        // Both folders end with a slash because paths are made by plain concatenation, as on the
        // next line.
        main_prg::DirOUT = x.cartella.path() + "/OUT/";
        const QString archivio = main_prg::DirIN + "ENTE FOGLIO/ARCHIVIO_EXCEL/";
        QDir().mkpath(archivio);
        platform::spreadsheet::SheetData s;
        s.rows << QStringList{"Codice", "Nome", "Via", "Civico", "Comune", "Lettura", "Data"};
        // Customer i lands on sheet row i + 1, below the heading. Only five of the seven cells are
        // given: reading and date are left out, as they come from the readings.
        for (int i = 1; i <= n; ++i)
            s.rows << QStringList{QString::number(i), "UTENTE " + QString::number(i), "VIA ROMA", "1", "BERGAMO"};
        if (!platform::spreadsheet::writeXlsx(archivio + "GIRO.xlsx", {s}, &e))
            return x;
        main_prg::LavorazioneCorrente = "1";
        main_prg::Sede_id = "1";
        x.porta = std::make_unique<zt::ScriptedPort>();
        return x;
    }();
    return a;
}

// A macro rather than a function, because its return has to leave the benchmark itself and amb has
// to be declared in the benchmark's scope.
#define PREPARA(state)                                                                                                 \
    Ambiente &amb = ambiente();                                                                                        \
    if (!amb.errore.isEmpty()) {                                                                                       \
        state.SkipWithError(amb.errore.toStdString().c_str());                                                         \
        return;                                                                                                        \
    }

// Exports file 7 of work order 1, the one ambiente() loaded; id, name, client and count must match
// those rows.
void CartellaDelCliente(benchmark::State &state)
{
    PREPARA(state);
    esportazione::FileDaSpedire f;
    f.riga = 1;
    f.id = 7;
    f.nome = "GIRO.xlsx";
    f.appaltoId = 12;
    f.let = numeroRecord();
    esportazione::ParametriRun p;
    p.preferenze = "000010100000010000000000000000";
    p.lavorazione = 1;
    p.azienda = "BENCH";
    p.dirOut = main_prg::DirOUT;
    double secondi = 0;
    for (auto _ : state) {
        // The reset puts every reading and the file back to the unsent state they were inserted
        // with, so a pass does not depend on what an earlier one left. It is paused out of the
        // library's time, and the separate timer starts only afterwards.
        state.PauseTiming();
        zt::Necessario(MySql::EseguiQuery(1, "update letture set stato='LET', numero_invio=0"));
        zt::Necessario(MySql::EseguiQuery(1, "update caricofile set caricofile_numero_invio=0"));
        amb.porta->clear();
        amb.porta->answerYes();
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        const esportazione::EsitoRun e = esportazione::ESPORTA_LETTURE({f}, p, {});
        secondi = double(t.elapsed()) / 1000;
        printf("\nsteps: %s\n", e.tempi.join(", ").toUtf8().constData());
        // A run that finishes but leaves readings without a place in the workbook also counts as
        // failed, so that no time is reported for incomplete work.
        if (e.stato != esportazione::EsitoRun::Stato::Concluso || !e.consegna.nonCollocati.isEmpty()) {
            state.SkipWithError(("export failed: " + amb.porta->dump()).toStdString().c_str());
            return;
        }
    }
    printf("\nreadings and workbook rows: %d\nexport into the client's workbook: %.2f s\n", numeroRecord(), secondi);
    // The library multiplies the value by the iterations before dividing by the time, so the rate
    // does not depend on how many passes were made.
    state.counters["record/s"] =
        benchmark::Counter(double(numeroRecord()), benchmark::Counter::kIsIterationInvariantRate);
}

// The client's archived delivery of N visits rewritten with N readings (KQ at its second
// installation): one document loaded, each reading finding its visits by service point, one save.
void XmlDelCliente(benchmark::State &state)
{
    PREPARA(state);
    const int n = numeroRecord();
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("IN/KQ/ARCHIVIO_XML"));
    QByteArray doc = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<RootXML><InizioFineLavoro><Items/>"
                     "</InizioFineLavoro><GiroVisite><Items><Giro><Id>58</Id><Items>";
    esportazione::GrigliaXls g;
    for (int i = 1; i <= n; ++i) {
        // Padded to eight digits, so visit 1 has "00000001" in Stacco and Codice, while its Id
        // stays "1".
        const QByteArray id = QByteArray::number(i).rightJustified(8, '0');
        doc += "<Rilevazione><Id>" + QByteArray::number(i) +
               "</Id><Modificato>false</Modificato><LetturaEseguita>"
               "false</LetturaEseguita><CodiceInizioFineLavoro/><Utenza><Stacco>" +
               id + "</Stacco><Codice>" + id +
               "</Codice></Utenza><Contatore><MatricolaModificata/><NumeroCifreModificate/><UbicazioneModificata/>"
               "</Contatore><Lettura><DataRilevazione/><Giorni/><Consumo/><Lettura/><DatiScostamento/>"
               "<MancataLettura>false</MancataLettura><CodiceLetturista/><Data/><Ora/><LetturaFuoriScostamento/>"
               "<Foto><PathDirectory/><Items/></Foto></Lettura><Note><ElementoNota><NotaLetturista/><Data/><Ora/>"
               "</ElementoNota></Note><Anomalia><ElementoAnomalia><Causale/><Data/><Ora/></ElementoAnomalia><Foto>"
               "<PathDirectory/><Items/></Foto></Anomalia></Rilevazione>";
        // A fresh row of 23 empty cells for each reading; those not set below stay empty.
        QStringList r(23);
        r[0] = r[1] = QString::number(i);
        r[2] = "1200";
        r[3] = "05/01/2024";
        r[4] = "2";
        // Five fields of eight characters, 40 in all: blanks, round 58, the visit's number, then
        // two constants. The round and the number repeat the Ids in the document. leftJustified
        // pads but does not cut, so a number of more than eight digits would shift the fields
        // after it.
        r[5] = QString(8, ' ') + QString("58").leftJustified(8) + QString::number(i).leftJustified(8) +
               QString("20").leftJustified(8) + QString("15").leftJustified(8);
        r[6] = "1350";
        r[7] = "05/03/2024";
        r[9] = "10:15";
        r[10] = "1";
        r[13] = "MARIO";
        r[18] = "101500";
        g.AggiungiRiga(r);
    }
    // Closes, innermost first, the five elements that the opening text left open.
    doc += "</Items></Giro></Items></GiroVisite></RootXML>";
    zt::writeFile(dir.filePath("IN/KQ/ARCHIVIO_XML/giro_58.xml"), doc);
    Fuzioni::RecordAppalto a;
    a.ente_nome = "KQ";
    // Same file name as the archived delivery but another folder, so the result does not replace
    // the source and each pass starts from the same document.
    const QString out = dir.filePath("giro_58.xml");
    double secondi = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const esportazione::EsitoXml e =
            esportazione::SPEDISCI_XML({g, a, "ZAQ_METERS", dir.filePath("IN") + "/", 1, {}}, out);
        secondi = double(t.elapsed()) / 1000;
        if (!e.ok) {
            state.SkipWithError(("xml failed: " + e.errore).toStdString().c_str());
            return;
        }
    }
    printf("\nvisits and readings: %d\nclient XML rewritten: %.2f s (%lld bytes)\n", n, secondi, QFile(out).size());
}

void SelectIntoOutfile(benchmark::State &state)
{
    PREPARA(state);
    // The server writes the file and this process deletes it, so the path must mean the same
    // folder to both.
    const QString cartellaServer = qEnvironmentVariable("ZUX_TEST_DB_FILES");
    if (cartellaServer.isEmpty()) {
        state.SkipWithError("ZUX_TEST_DB_FILES not set (run through scripts/bench)");
        return;
    }
    const QString righe = QDir(cartellaServer).filePath("letture_risultati.txt");
    double secondi = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // INTO OUTFILE refuses to write over an existing file, so one left by an earlier pass or
        // run would make the query fail.
        QFile::remove(righe);
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        // The filter takes the rows ambiente() inserted and does not look at stato or
        // numero_invio, so the values an export leaves there do not change what is selected.
        if (!MySql::EseguiQuery(1, "select " + Campi.join(", ") + " into outfile '" + righe +
                                       "' from letture where progressivo=1 and indice_file=7 order by sequenza")) {
            state.SkipWithError(("select into outfile failed: " + MySql::UltimoErrore).toStdString().c_str());
            return;
        }
        secondi = double(t.elapsed()) / 1000;
    }
    printf("\nSELECT ... INTO OUTFILE of the same columns: %.2f s\n", secondi);
}

} // namespace

// One iteration each, because a pass already handles the whole set of N; without it the library
// would choose the number of passes itself.
BENCHMARK(CartellaDelCliente)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(XmlDelCliente)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SelectIntoOutfile)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    return zt::MainBench(argc, argv);
}
