// The export of client PRUV's file with the mapping lines from terminal data: every reading's
// delivery point looked up, and for each tap point the delivery points that the file does not hold,
// beside the database writing the same rows to a file with SELECT ... INTO OUTFILE. Needs the test
// server: run it with scripts/bench pruv (ZUX_BENCH_RECORD sets the number of readings, 20,000 by
// default, four to a tap point).

#include "export/run/Esportazione.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "support/BasiBench.h"
#include "support/PassiBench.h"
#include "support/ScriptedPort.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

int numeroRecord()
{
    return zt::RecordBench(20000);
}

// The client's header line of the imported file.
const QString Intestazione = "H" + QString(124, QLatin1Char('A'));

// The static in ambiente() owns this until the process exits. Members are destroyed in reverse
// order, so the temporary directory goes, with the files exported into it, before the databases
// do.
struct Ambiente {
    std::unique_ptr<zt::TestDatabases> basi;
    std::unique_ptr<zt::ScriptedPort> porta;
    QTemporaryDir cartella;
    QString errore;
};

// The readings' client records hold their delivery point (18-28) and tap point (469-476); each tap
// point feeds the delivery points of four readings and one more that the file does not hold, and
// one tap point in five had its plate affixed again.
bool popola(int n, QString &e)
{
    const QString righe = QString::number(n);
    // ST and nine digits make 11 characters, T and seven digits make 8. Behind 17 spaces the first
    // fills columns 18-28, and 440 more spaces put the second at 469-476; the closing 24 bring the
    // record to 500. The integer division groups by four: seq 1 to 4 give T0000000, seq 5 gives
    // T0000001.
    const QString stacco = "concat('ST', lpad(seq, 9, '0'))", presa = "concat('T', lpad((seq - 1) div 4, 7, '0'))";
    // The inserts run in order and stop at the first failure, whose message stays in e. File id 7
    // and contract 12 tie the readings to their caricofile row. The additional delivery points
    // start with SX, so they never equal an ST one held by a reading. Their count, (n + 3) / 4, is
    // the number of tap points rounded up: 20,000 readings give 5,000, and 20,001 give 5,001, the
    // last one feeding a single reading.
    return zt::EseguiBench(1,
                           "insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_nome, "
                           "caricofile_appalto_id, caricofile_righe_intestazione) values (7, 1, 'PL00042.TXT', 12, '" +
                               Intestazione + "')",
                           e) &&
           zt::EseguiBench(
               1,
               "insert into letture (lavorazione_id, progressivo, indice_file, appalto_id, sequenza, stato, extra, "
               "codice_utente, matricola, lettura, data_lettura, locazione, acc) select 1, 1, 7, 12, seq, 'LET', "
               "concat(space(17), " +
                   stacco + ", space(440), " + presa +
                   ", space(24)), seq, concat('M', seq), seq % 99999, '05/03/2024', 0, 'A' from seq_1_to_" + righe,
               e) &&
           zt::EseguiBench(
               1,
               "insert into punti_erogazione (punto_presa_id, punto_erogazione_id, campo_collegato, progressivo) "
               "select " +
                   presa + ", " + stacco + ", '', 0 from seq_1_to_" + righe,
               e) &&
           zt::EseguiBench(
               1,
               "insert into punti_erogazione (punto_presa_id, punto_erogazione_id, campo_collegato, progressivo) "
               "select concat('T', lpad(seq - 1, 7, '0')), concat('SX', lpad(seq, 9, '0')), '', 0 from "
               "seq_1_to_" +
                   QString::number((n + 3) / 4),
               e) &&
           zt::EseguiBench(
               1,
               "insert into punti_presa (punto_presa_id, riapposizione) select concat('T', lpad(seq - 1, 7, "
               "'0')), seq % 5 = 0 from seq_1_to_" +
                   QString::number((n + 3) / 4),
               e);
}

// Built once, at the first call, and shared by both benchmarks. A failed step returns early with
// errore set, and every benchmark that asks afterwards is skipped with that message.
Ambiente &ambiente()
{
    static Ambiente a = [] {
        Ambiente x;
        x.errore = zt::ApriBasiBench(x.basi, "bench_pruv");
        if (!x.errore.isEmpty())
            return x;
        for (const char *t : {"punti_erogazione", "punti_presa", "nuove_utenze"})
            zt::Necessario(MySql::EseguiQuery(1, QString("delete from ") + t));
        if (!popola(numeroRecord(), x.errore))
            return x;
        // Refreshes the optimizer's statistics after the bulk inserts, so that the query plans
        // suit the loaded sizes.
        zt::Necessario(MySql::EseguiQuery(1, "analyze table letture, punti_erogazione, punti_presa"));
        // The contract is filled in memory under 12, the number the inserted rows carry. The
        // client's name and the supply's description come back as directories in the path that
        // EsportazionePruv opens.
        Fuzioni::RecordAppalto &c = Fuzioni::TabellaAppalti[12];
        c.appalto_id = 12;
        c.ente_id = 90;
        c.ente_nome = "PRUV";
        c.fornitura_id = "A";
        c.fornitura_tipo = "A";
        c.fornitura_descrizione = "ACQUA";
        c.file_tipo_out = 1;
        c.appalto_righe_di_intestazione_out = 1;
        // The fields follow each other without gaps, each start being the previous start plus its
        // length: 2 + 10 = 12, 12 + 119 = 131, 131 + 12 = 143. The last one ends at column 546. A
        // changed length moves all the starts after it.
        x.errore = zt::SalvaTracciatoBench(12, {{"NEW_tipo", 1, 0, 1, "OUT", "SD", "L"},
                                                {"codice_utente", 2, 0, 10, "OUT", "N"},
                                                {"NEW_vuoto", 12, 0, 119, "OUT", "SD"},
                                                {"lettura", 131, 0, 12, "OUT", "N"},
                                                {"NEW_coda", 143, 0, 404, "OUT", "SD"}});
        if (!x.errore.isEmpty())
            return x;
        // The closing slash is needed, because file paths are made by appending to this string.
        main_prg::DirOUT = x.cartella.path() + "/OUT/";
        main_prg::LavorazioneCorrente = "1";
        main_prg::Sede_id = "1";
        main_prg::Azienda = "BENCH";
        // Created last, so porta is null whenever errore is set; PREPARA must come before any use
        // of it.
        x.porta = std::make_unique<zt::ScriptedPort>();
        return x;
    }();
    return a;
}

// A macro because its return has to leave the benchmark itself. It declares amb in the caller's
// scope, and since it stands before the timing loop, building the databases is not measured.
#define PREPARA(state)                                                                                                 \
    Ambiente &amb = ambiente();                                                                                        \
    if (!amb.errore.isEmpty()) {                                                                                       \
        state.SkipWithError(amb.errore.toStdString().c_str());                                                         \
        return;                                                                                                        \
    }

void EsportazionePruv(benchmark::State &state)
{
    PREPARA(state);
    esportazione::FileDaSpedire f = zt::FileBench("PL00042.TXT", 12, numeroRecord());
    f.righeIntestazione = Intestazione;
    const esportazione::ParametriRun p = zt::ParametriBench(main_prg::Azienda, main_prg::DirOUT);
    double secondi = 0;
    for (auto _ : state) {
        // The reset stays off the clock: readings and file row go back to their state before
        // sending, and the previous output is removed, so each iteration exports the same data.
        state.PauseTiming();
        zt::Necessario(MySql::EseguiQuery(1, "update letture set stato='LET', numero_invio=0"));
        zt::Necessario(MySql::EseguiQuery(1, "update caricofile set caricofile_numero_invio=0"));
        QDir(main_prg::DirOUT).removeRecursively();
        amb.porta->clear();
        amb.porta->answerYes();
        state.ResumeTiming();
        // A clock of its own for the printed line; secondi keeps the last iteration's value, in
        // whole milliseconds.
        QElapsedTimer t;
        t.start();
        const esportazione::EsitoRun e = esportazione::ESPORTA_LETTURE({f}, p, {});
        secondi = double(t.elapsed()) / 1000;
        if (e.stato != esportazione::EsitoRun::Stato::Concluso) {
            state.SkipWithError(("export failed: " + amb.porta->dump()).toStdString().c_str());
            return;
        }
        printf("\nsteps: %s\n", e.tempi.join(", ").toUtf8().constData());
    }
    QFile uscita(main_prg::DirOUT + "PRUV/ACQUA/LT00042");
    // Stays 0 if the output cannot be opened at that path. The count is only printed, so a wrong
    // number of lines does not fail the benchmark.
    qint64 righe = 0;
    if (uscita.open(QIODevice::ReadOnly))
        righe = uscita.readAll().count('\n');
    printf("\nPRUV file of %d readings and %d tap points: %.2f s (%lld lines)\n", numeroRecord(),
           (numeroRecord() + 3) / 4, secondi, righe);
    state.counters["record/s"] =
        benchmark::Counter(double(numeroRecord()), benchmark::Counter::kIsIterationInvariantRate);
}

// The yardstick: the server writes the same readings' columns to a file by itself.
void SelectIntoOutfile(benchmark::State &state)
{
    PREPARA(state);
    double secondi = 0;
    QString errore;
    // The condition does not look at stato, so the same rows are read whether or not the export
    // has run before.
    for (auto _ : state)
        secondi =
            zt::SelectIntoOutfileBench("codice_utente, lettura, extra",
                                       "from letture where progressivo=1 and indice_file=7 order by sequenza", errore);
    // A negative time marks a failure, with its reason in errore.
    if (secondi < 0) {
        state.SkipWithError(errore.toStdString().c_str());
        return;
    }
    printf("\nSELECT ... INTO OUTFILE of the same readings: %.2f s\n", secondi);
}

} // namespace

BENCHMARK(EsportazionePruv)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(SelectIntoOutfile)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char **argv)
{
    return zt::MainBench(argc, argv);
}
