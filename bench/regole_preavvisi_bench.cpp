// The export of 20,000 readings through a client rule of each family that costs the most: a
// mandatory-notice rule (FRUSMALTE_2022, delimited, a notice outcome for every reading) and a
// service record rebuilt by blocks (TESK_2019, fixed width), beside the same export through a
// client without rules and the server's SELECT ... INTO OUTFILE of the same rows. Needs the test
// server: scripts/bench regole_preavvisi --benchmark_filter=<one benchmark> (ZUX_BENCH_RECORD sets the
// number of readings, 20,000 by default). Run each benchmark in a process of its own: a second export
// in the same process waits on the first one's rows.

#include "export/run/Esportazione.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/MySql.h"
#include "startup/Versione_e_Aggiornamenti.h"
#include "startup/main_prg_Globali.h"
#include "support/BasiBench.h"
#include "support/PassiBench.h"
#include "support/ProgramDb.h"
#include "support/ScriptedPort.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The same figure sizes the inserted rows, f.let and the record/s counter, so they have to read it
// from here to agree with each other.
int numeroRecord()
{
    return zt::RecordBench(20000);
}

// Built once by ambiente() and shared by the benchmarks of the process. An empty errore means the
// set-up went through; any text in it makes them stop before their loop. The folder must live as
// long as the exports, because DirOUT points inside it and QTemporaryDir deletes it on
// destruction.
struct Ambiente {
    std::unique_ptr<zt::TestDatabases> basi;
    std::unique_ptr<zt::ScriptedPort> porta;
    QTemporaryDir cartella;
    QString errore;
};

// On failure the statement and the server's message go into errore, which ambiente() passes in as
// its own errore, so a caller only has to return.
[[nodiscard]] bool esegui(int target, const QString &sql, const QVariantList &valori, QString &errore)
{
    if (MySql::EseguiQuery(target, sql, valori))
        return true;
    errore = sql + ": " + MySql::UltimoErrore;
    return false;
}

// One output field of a layout: lunOut is stored as tracciato_len_out and codice as
// tracciato_riempimento. The pointers are kept as they are, so they must point to string literals
// or other text that outlives the list.
struct Campo {
    const char *campo;
    int lunOut;
    const char *codice;
};

// One contract of the client with its OUT layout (fixed-width columns, or positions of a delimited record).
bool contratto(qint16 id, const char *cliente, int tipoOut, const std::vector<Campo> &campi, QString &e)
{
    // A contract lives in two places that must agree: this entry in memory, indexed by its own id,
    // and the tracciato rows inserted below. The id must be within the table, since the index is
    // not checked.
    Fuzioni::RecordAppalto &c = Fuzioni::TabellaAppalti[size_t(id)];
    c.appalto_id = id;
    c.ente_id = 90;
    c.ente_nome = QString::fromLatin1(cliente);
    c.fornitura_id = "A";
    c.fornitura_tipo = "A";
    c.fornitura_descrizione = "ACQUA";
    c.file_tipo_out = tipoOut;
    c.appalto_separatore_out = ";";
    c.legge_609 = true;
    // ordine counts fields and colonna counts characters, both from 1. In a fixed-width layout
    // with widths 10, 15, 8, 8 and 4 the fields start at 1, 11, 26, 34 and 42, and the next would
    // start at 46. With tipoOut 2 the column stored is ordine, so the widths do not move the
    // positions.
    int ordine = 1, colonna = 1;
    for (const Campo &f : campi) {
        if (!esegui(0,
                    "insert into tracciato (tracciato_appalto_id, tracciato_campo, tracciato_alias, tracciato_colonna, "
                    "tracciato_lunghezza, tracciato_tipo, tracciato_null, tracciato_ordine, tracciato_inout, "
                    "tracciato_len_out, tracciato_riempimento, tracciato_default) values (?,?,'',?,0,'varchar(50)',"
                    "'NO',?,'OUT',?,?,'')",
                    {id, f.campo, tipoOut == 2 ? ordine : colonna, ordine, f.lunOut, f.codice}, e))
            return false;
        ++ordine;
        colonna += f.lunOut;
    }
    return true;
}

// The static is filled on the first call, which the benchmarks make ahead of their timed loop, so
// the set-up is not measured. A failed step returns early with errore set, and later calls get
// that same result without trying again.
Ambiente &ambiente()
{
    static Ambiente a = [] {
        Ambiente x;
        x.basi = std::make_unique<zt::TestDatabases>("bench_regole_preavvisi");
        if (!x.basi->ok) {
            x.errore = "no test server (run through scripts/bench): " + x.basi->error;
            return x;
        }
        // The account comes first because the two connections opened next are the program's own: 0
        // for the main database, where the layouts go, and 1 for the one with the readings.
        zt::configuraAccountProgramma(*x.basi);
        if (!MySql::Connetti(0) || !MySql::Connetti(1)) {
            x.errore = "no connection: " + MySql::UltimoErrore;
            return x;
        }
        {
            using namespace Versione_e_Aggiornamenti;
            // This start and the version inserted in the next statement must be the same, or the
            // ladder would start from a step that does not match the database. The variable is
            // passed twice, so after a ScalaRiavvio the next turn goes on from what the previous
            // one left in it.
            QString raggiunta = "1.0.1";
            zt::Necessario(MySql::EseguiQuery(0, "insert into `system` (versione_db_web) values ('1.0.1')"));
            int r;
            do {
                r = EseguiScala(PassiScala(), raggiunta, raggiunta);
            } while (r == ScalaRiavvio);
            if (r != ScalaCompletata) {
                x.errore = "upgrade ladder did not complete";
                return x;
            }
        }
        // The count becomes part of the table name seq_1_to_N, which the server generates by
        // itself; a table name cannot be a bound value, so it is joined to the text.
        const QString n = QString::number(numeroRecord());
        QString &e = x.errore;
        // Three files of the same readings, one per contract; every reading marked for the notice,
        // notified by e-mail, with its outcome row.
        for (int file = 1; file <= 3; ++file)
            if (!esegui(1,
                        "insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_nome, "
                        "caricofile_appalto_id) values (?, 1, ?, ?)",
                        {file, "F" + QString::number(file) + ".TXT", 10 + file}, e) ||
                !esegui(
                    1,
                    "insert into letture (lavorazione_id, progressivo, indice_file, appalto_id, sequenza, stato, "
                    "extra, codice_utente, matricola, lettura, lettura_precedente_ente, data_lettura, ora_lettura, "
                    "acc_nuova, modalita_preavviso, CIFRE, civico, locazione) select 1, 1, ?, ?, seq + ? * 1000000, "
                    "'LET', concat(repeat('x', 771), 'S'), seq, concat('M', seq), 1000 + seq % 999, 1000, "
                    "'01/03/2024', '10:15', 'N', 2, 5, 12, 0 from seq_1_to_" +
                        n,
                    {file, 10 + file, file}, e))
                return x;
        // Only file 2 gets outcome rows, one for each reading, tied to it by sequenza and to the
        // client by the 90 that contratto() also gives as ente_id. Sequences are seq + file *
        // 1000000: file 2 runs from 2000001 to 2020000 with 20,000 readings, and the files stay
        // apart up to 1,000,000 readings each.
        if (!esegui(1,
                    "insert into esito_preavvisi (lavorazione_id, sequenza, ente_id, ente, tipo, response_id, "
                    "data_richiesta, ora_richiesta, data_ora_effettiva, stato, prezzo, dettaglio_preavviso) select 1, "
                    "sequenza, 90, '', '', '', '', '', '2024-02-28 09:15:00', '', '', '' from letture where "
                    "indice_file=2",
                    {}, e))
            return x;
        // These five fields take 45 characters and are the whole record of the client without
        // rules.
        const std::vector<Campo> fissi = {{"codice_utente", 10, "N"},
                                          {"matricola", 15, "SD"},
                                          {"lettura", 8, "N"},
                                          {"data_lettura", 8, "YYYYMMDD"},
                                          {"ora_lettura", 4, "HHNN"}};
        // The service record starts with the same 45 characters and adds 23 fields of 328 more,
        // 373 in all. What it costs beyond the first benchmark therefore comes from the added
        // fields and the client's rules, not from a different beginning.
        std::vector<Campo> servizio = fissi;
        for (const Campo &c : std::vector<Campo>{{"civico_nuovo", 5, ""},
                                                 {"NEW_blocco1", 18, ""},
                                                 {"locazione_nuova", 2, ""},
                                                 {"acc_nuova", 3, ""},
                                                 {"NEW_flag_variazione_ubicazione", 1, ""},
                                                 {"NEW_blocco2", 108, ""},
                                                 {"NEW_data_lettura", 8, ""},
                                                 {"NEW_ora_lettura", 4, ""},
                                                 {"NEW_segn1", 2, ""},
                                                 {"NEW_Nota", 40, ""},
                                                 {"NEW_terminale", 2, ""},
                                                 {"NEW_blocco3", 48, ""},
                                                 {"matricola_nuova", 10, ""},
                                                 {"NEW_blocco4", 11, ""},
                                                 {"cifre_nuove", 1, ""},
                                                 {"NEW_flag_variazione_cifre", 1, ""},
                                                 {"NEW_blocco5", 42, ""},
                                                 {"NEW_lettura", 7, ""},
                                                 {"NEW_blocco6", 3, ""},
                                                 {"NEW_segno_consumo", 1, ""},
                                                 {"NEW_consumo", 7, ""},
                                                 {"NEW_blocco7", 3, ""},
                                                 {"NEW_blocco8", 1, ""}})
            servizio.push_back(c);
        // All the widths are 20, but this layout is registered with tipoOut 2, so the fields take
        // positions 1 to 6.
        const std::vector<Campo> avviso = {{"codice_utente", 20, ""},
                                           {"lettura", 20, ""},
                                           {"data_lettura", 20, ""},
                                           {"acc_nuova", 20, ""},
                                           {"NEW_data_esecuzione_preavviso", 20, ""},
                                           {"NEW_modalita_preavviso", 20, ""}};
        // The ids must stay 10 + file: the readings, the caricofile rows and esporta() all work
        // out the contract that way. The first failure stops the chain with its error already in
        // x.errore.
        if (!contratto(11, "ENTE SENZA REGOLE", 1, fissi, e) || !contratto(12, "FRUSMALTE_2022", 2, avviso, e) ||
            !contratto(13, "TESK_2019", 1, servizio, e))
            return x;
        // The globals are set last, once the data is complete; esporta() copies DirOUT into its
        // parameters only after calling ambiente().
        main_prg::DirOUT = x.cartella.path() + "/OUT/";
        main_prg::LavorazioneCorrente = "1";
        main_prg::Sede_id = "1";
        x.porta = std::make_unique<zt::ScriptedPort>();
        return x;
    }();
    return a;
}

// The body is shared by the three exports, so the only thing that changes between them is the file
// and, through it, the contract.
void esporta(benchmark::State &state, int file)
{
    Ambiente &amb = ambiente();
    if (!zt::ProntoBench(state, amb.errore))
        return;
    // The description has to match what ambiente() inserted: file 2 is F2.TXT, contract 12, with
    // as many readings as were generated.
    esportazione::FileDaSpedire f;
    f.riga = 1;
    f.id = file;
    f.nome = "F" + QString::number(file) + ".TXT";
    f.appaltoId = 10 + file;
    f.let = numeroRecord();
    esportazione::ParametriRun p;
    p.preferenze = "000010100000010000000000000000";
    p.lavorazione = 1;
    p.azienda = "BENCH";
    p.dirOut = main_prg::DirOUT;
    double secondi = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // An iteration must find its readings unsent, whatever an earlier one did to them, so
        // state and send number go back to the values of a fresh load. This happens with the timer
        // paused and touches only the rows of this file.
        zt::Necessario(
            MySql::EseguiQuery(1, "update letture set stato='LET', numero_invio=0 where indice_file=?", {file}));
        zt::Necessario(MySql::EseguiQuery(1, "update caricofile set caricofile_numero_invio=0"));
        amb.porta->clear();
        amb.porta->answerYes();
        state.ResumeTiming();
        // A second clock beside the library's gives the seconds for the printed line. It counts
        // whole milliseconds, so 2340 becomes 2.34.
        QElapsedTimer t;
        t.start();
        const esportazione::EsitoRun e = esportazione::ESPORTA_LETTURE({f}, p, {});
        secondi = double(t.elapsed()) / 1000;
        // A run that did not finish has no meaningful time, so the benchmark is marked as failed
        // with what the port recorded, and the counter below is not set.
        if (e.stato != esportazione::EsitoRun::Stato::Concluso) {
            state.SkipWithError(("export failed: " + amb.porta->dump()).toStdString().c_str());
            return;
        }
        printf("\n%s: %d readings in %.2f s, %lld warnings\n",
               Fuzioni::TabellaAppalti[size_t(10 + file)].ente_nome.toUtf8().constData(), numeroRecord(), secondi,
               qint64(e.avvisi.size()));
    }
    // The value is the count of one iteration. The flag multiplies it by the number of iterations
    // before dividing by the time, so the rate stays right if Iterations(1) is raised.
    state.counters["record/s"] =
        benchmark::Counter(double(numeroRecord()), benchmark::Counter::kIsIterationInvariantRate);
}

// The baseline: the other two exports are read against this one.
void SenzaRegole(benchmark::State &state)
{
    esporta(state, 1);
}

// The only export with a delimited layout, and the only file whose readings have outcome rows to
// look up.
void PreavvisoObbligatorio(benchmark::State &state)
{
    esporta(state, 2);
}

void RecordDiServizio(benchmark::State &state)
{
    esporta(state, 3);
}

// The yardstick: the server writes the same rows to a file by itself.
void SelectIntoOutfile(benchmark::State &state)
{
    // No export runs here, but the rows to be written are the ones that ambiente() creates.
    Ambiente &amb = ambiente();
    if (!zt::ProntoBench(state, amb.errore))
        return;
    // The folder must be reachable from both sides: the server writes the file, and this process
    // removes it.
    const QString cartellaServer = qEnvironmentVariable("ZUX_TEST_DB_FILES");
    if (cartellaServer.isEmpty()) {
        state.SkipWithError("ZUX_TEST_DB_FILES not set (run through scripts/bench)");
        return;
    }
    const QString righe = QDir(cartellaServer).filePath("letture_regole.txt");
    double secondi = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // INTO OUTFILE refuses to overwrite, so a file left by an earlier run would make the
        // statement fail. The removal stays out of the timing.
        QFile::remove(righe);
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        // The rows are those of file 3, in sequence order, with the 772 characters of extra that
        // each one carries. There is no condition on stato, so it does not matter whether they
        // have already been exported. The path is joined to the text because this clause does not
        // take a bound value.
        if (!MySql::EseguiQuery(1, "select codice_utente, matricola, lettura, data_lettura, ora_lettura, extra into "
                                   "outfile '" +
                                       righe + "' from letture where indice_file=3 order by sequenza")) {
            state.SkipWithError(("select into outfile failed: " + MySql::UltimoErrore).toStdString().c_str());
            return;
        }
        secondi = double(t.elapsed()) / 1000;
    }
    printf("\nSELECT ... INTO OUTFILE of the same rows: %.2f s\n", secondi);
}

} // namespace

// With a fixed count of one the library does not repeat the function to fill its minimum time,
// which would mean more exports in the same process.
BENCHMARK(SenzaRegole)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(PreavvisoObbligatorio)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(RecordDiServizio)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(SelectIntoOutfile)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char **argv)
{
    return zt::MainBench(argc, argv);
}
