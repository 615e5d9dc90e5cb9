// The outside results brought into a work order, each beside the server's own UPDATE ... JOIN of
// the same rows from the same run: the outside firm's result file of 20,000 lines onto 20,000
// released readings, and a QOX state workbook of 5,000 requests onto their readings (the row step's
// lookups, updates and log rows). Needs the test server: scripts/bench esterni (ZUX_BENCH_RECORD
// sets the lines, 20,000 by default; the QOX sheet has a quarter as many rows).

#include "import/outside/Dumpa_Importazione.h"
#include "import/outside/Qox_Sincronizzazione.h"
#include "platform/Spreadsheet.h"
#include "shared/files/TestoAnsi.h"
#include "startup/MySql.h"
#include "support/BasiBench.h"
#include "support/PassiBench.h"
#include "support/ScriptedPort.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

int numeroRighe()
{
    return zt::RecordBench(20000);
}
// Integer division: 20,000 lines give 5,000 requests. Seeding, sheet and checks all use this
// figure, so they stay in step.
int righeQox()
{
    return numeroRighe() / 4;
}

// A result line of the current layout for customer code `codice`.
QString rigaDumpa(int codice)
{
    // The fields are addressed by position and those not set stay empty; the joined line has 65
    // fields and 64 semicolons.
    QStringList f(65);
    f[0] = "LOTTO1";
    f[1] = "H2O";
    // Customer code and meter number follow the seeded readings, where codice_utente is seq and
    // matricola is 'M' followed by seq, so each line has one reading to land on.
    f[3] = QString::number(codice);
    f[12] = "M" + QString::number(codice);
    f[15] = "1";
    f[39] = "01-02-2026";
    f[40] = "15-03-2026 10:30";
    f[41] = QString::number(codice % 9000 + 10);
    // Values run from 10 to 9009: code 20,000 gives 20,000 % 9000 + 10 = 2010. The dumpa_bench
    // table uses the same formula, so the import and the server's join write the same readings.
    f[56] = "OP1";
    return f.join(';');
}

// basi is declared first and so destroyed last, after the port and the temporary folder with the
// generated files.
struct Ambiente {
    std::unique_ptr<zt::TestDatabases> basi;
    std::unique_ptr<zt::ScriptedPort> porta;
    QTemporaryDir cartella;
    QString fileDumpa, errore;
};

bool preparaDumpa(Ambiente &x)
{
    const QString n = QString::number(numeroRighe());
    // These rows belong to work order 1 and the QOX rows to work order 2 in the same table, so
    // each pair of benchmarks can be reset without touching the other's rows.
    if (!zt::EseguiBench(1,
                         "insert into letture (lavorazione_id, progressivo, sequenza, stato, codice_utente, "
                         "matricola, lettura_precedente_ente, letmin, letmax) select 1, 1, seq, 'ASS', seq, "
                         "concat('M', seq), '5', '6', '9000' from seq_1_to_" +
                             n,
                         x.errore) ||
        !zt::EseguiBench(1, "create index progressivo_stato on letture (progressivo, stato)", x.errore) ||
        !zt::EseguiBench(1,
                         "create table dumpa_bench (codice bigint, lettura varchar(14), key (codice)) select seq "
                         "codice, cast(seq % 9000 + 10 as char) lettura from seq_1_to_" +
                             n,
                         x.errore))
        return false;
    QByteArray testo = "LOTTO_LETTURA;SERVIZIO\r\n";
    for (int i = 1; i <= numeroRighe(); ++i)
        testo += importazione::AdAnsi(rigaDumpa(i)) + "\r\n";
    x.fileDumpa = x.cartella.filePath("dumpa_to_tavrek_BENCH.csv");
    QFile f(x.fileDumpa);
    // The written length is compared with the text, so a file cut short counts as a failure. It is
    // closed when f goes out of scope.
    return f.open(QIODevice::WriteOnly) && f.write(testo) == testo.size();
}

// Work order 2 of client QOX, municipality 40517: one open reading per request, contract K<i>.
bool preparaQox(Ambiente &x)
{
    const QString n = QString::number(righeQox());
    if (!zt::EseguiBench(0, "insert into lavorazione (lavorazione_id, lavorazione_progressivo, ente) values (2, 2, 3)",
                         x.errore) ||
        !zt::EseguiBench(1,
                         "insert into letture (lavorazione_id, progressivo, sequenza, stato, codice_utente, pdr, "
                         "localita, matricola_radio, matricola_correttore_nuova) select 2, 2, seq, 'ASS', seq, "
                         "seq, '40517', concat('K', seq), 'Da programmare' from seq_1_to_" +
                             n,
                         x.errore) ||
        !zt::EseguiBench(1, "create index qox_contratto on letture (progressivo, localita, matricola_radio)",
                         x.errore) ||
        !zt::EseguiBench(1,
                         "create table qox_bench (codice bigint, contratto varchar(30), key (contratto)) select "
                         "seq codice, concat('K', seq) contratto from seq_1_to_" +
                             n,
                         x.errore))
        return false;
    platform::spreadsheet::SheetData s;
    // Columns 0 to 54. Those without a title in the list below keep an empty heading, apart from
    // the last, set separately.
    QStringList intestazione(55);
    const std::pair<int, const char *> h[] = {
        {0, "id segnalazione"}, {1, "data segnalazione"}, {2, "stato"},          {3, "data inizio"},
        {4, "data fine"},       {5, "note intervento"},   {6, "abitato"},        {7, "prov."},
        {8, "codice zona"},     {9, "cliente"},           {27, "num. impianto"}, {51, "valvola/flessibile"}};
    for (const auto &[i, t] : h)
        intestazione[i] = t;
    intestazione[54] = "matricola";
    s.rows << intestazione;
    for (int i = 1; i <= righeQox(); ++i) {
        QStringList r(55);
        r[0] = QString::number(i);
        r[2] = "Da Validare";
        // The seeded readings hold 'Da programmare', so each request brings a changed state and
        // the step has an update to make.
        r[3] = "04.03.2026 08:00:00";
        r[4] = "05.03.2026 10:20:30";
        r[5] = "nota";
        r[11] = "1234";
        // Column 22 has no title but carries the contract, the same K<i> stored in
        // matricola_radio; columns 0 and 27 hold the plain number.
        r[22] = "K" + QString::number(i);
        r[27] = QString::number(i);
        s.rows << r;
    }
    // All 55 columns are marked as text, so codes and dates are stored as written.
    for (int c = 0; c < 55; ++c)
        s.textColumns << c;
    // The name carries municipality 40517 and work order 2, as in the seeded readings; FoglioQox
    // asks for the file by this same name.
    return platform::spreadsheet::writeXls(x.cartella.filePath("40517_2_bench.xls"), {s}, &x.errore);
}

Ambiente &ambiente()
{
    static Ambiente a = [] {
        Ambiente x;
        x.errore = zt::ApriBasiBench(x.basi, "bench_esterni");
        // The QOX data is prepared after the first set succeeds; a failed statement in either
        // leaves its message in errore, which pronto passes on.
        if (x.errore.isEmpty() && preparaDumpa(x))
            preparaQox(x);
        x.porta = std::make_unique<zt::ScriptedPort>();
        return x;
    }();
    return a;
}

bool pronto(benchmark::State &state)
{
    return zt::ProntoBench(state, ambiente().errore);
}

// Puts the readings back to their starting state and empties the QOX log with the clock stopped,
// so the second iteration finds as much to do as the first.
void azzera(benchmark::State &state, const QString &sql)
{
    state.PauseTiming();
    zt::Necessario(MySql::EseguiQuery(1, sql));
    zt::Necessario(MySql::EseguiQuery(1, "delete from query_update_sincronizzazione_qox"));
    state.ResumeTiming();
}

// The state must return to 'ASS' because the yardstick updates rows in that state alone; without
// it a second run would match none.
const QString AzzeraDumpa = QStringLiteral("update letture set stato = 'ASS', lettura = '' where progressivo = 1");
const QString AzzeraQox = QStringLiteral(
    "update letture set stato = 'ASS', matricola_correttore_nuova = 'Da programmare' where progressivo = 2");

// One timed run per iteration after `azzeraSql`: `corsa` gives what to print, or an error.
void misura(benchmark::State &state, const QString &azzeraSql, const std::function<QString(QString &)> &corsa)
{
    if (!pronto(state))
        return;
    for (auto _ : state) {
        azzera(state, azzeraSql);
        // A timer of its own, started after the reset, gives a printed time for each run beside
        // the library's average.
        QElapsedTimer t;
        t.start();
        QString errore;
        const QString cosa = corsa(errore);
        // An empty text means success. On error the run is skipped before anything is printed, so
        // the description returned by corsa is not shown.
        if (!errore.isEmpty()) {
            state.SkipWithError(errore.toStdString().c_str());
            return;
        }
        printf("\n%s in %.2f s\n", qPrintable(cosa), t.elapsed() / 1000.0);
    }
}

// The yardstick: one statement of the server over the same rows.
std::function<QString(QString &)> updateJoin(const QString &sql)
{
    // The statement is captured by value, because the returned function is called after updateJoin
    // has ended.
    return [sql](QString &errore) {
        if (!MySql::EseguiQuery(1, sql))
            errore = MySql::UltimoErrore;
        // The count is read straight after the statement, before another one can replace it.
        return "UPDATE ... JOIN: " + QString::number(MySql::RigheModificate) + " readings";
    };
}

void FileDumpa(benchmark::State &state)
{
    misura(state, AzzeraDumpa, [](QString &errore) {
        const dumpa::EsitoImportazione e = dumpa::ImportaLetture("1", 0, ambiente().fileDumpa);
        // Success alone is not enough: the readings updated must equal the lines written, 20,000
        // by default.
        if (!e.ok || e.letture != numeroRighe())
            errore = "import failed: " + e.testo;
        return "result file: " + QString::number(e.righe) + " lines";
    });
}

void UpdateJoinDumpa(benchmark::State &state)
{
    // Date and time are those of every line in the result file, 15-03-2026 10:30, written here in
    // the table's own form.
    misura(state, AzzeraDumpa,
           updateJoin("update letture l join dumpa_bench f on f.codice = l.codice_utente set l.stato = 'LET', "
                      "l.lettura = f.lettura, l.data_lettura = '15/03/2026', l.ora_lettura = '10:30' where "
                      "l.progressivo = 1 and l.stato = 'ASS'"));
}

void FoglioQox(benchmark::State &state)
{
    misura(state, AzzeraQox, [](QString &errore) {
        const qox::EsitoSincronizzazione e = qox::SincronizzaStati(ambiente().cartella.path(), {"40517_2_bench.xls"});
        // The report must state the full number, "Aggiornati 5000 su " with the default size, so a
        // request that found no reading fails the run. The message keeps the first 300 characters
        // of the report.
        if (!e.ok || !e.rapporto.contains("Aggiornati " + QString::number(righeQox()) + " su "))
            errore = "run failed: " + e.errore + e.rapporto.left(300);
        return "QOX sheet: " + QString::number(righeQox()) + " rows";
    });
}

void UpdateJoinQox(benchmark::State &state)
{
    // Joins on contract and customer code together, within the work order and municipality of the
    // seeded rows; the date is the end date given in the sheet.
    misura(state, AzzeraQox,
           updateJoin("update letture l join qox_bench f on f.contratto = l.matricola_radio and f.codice = "
                      "l.codice_utente set l.stato = 'LET', l.segn1 = '51', l.matricola_correttore_nuova = 'Da "
                      "Validare', l.data_lettura = '05/03/2026' where l.progressivo = 2 and l.localita = '40517'"));
}

} // namespace

// Two iterations give two printed times per benchmark, each from freshly reset rows.
BENCHMARK(FileDumpa)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(UpdateJoinDumpa)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(FoglioQox)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(UpdateJoinQox)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char **argv)
{
    // No cleanup step is passed here; the static environment is destroyed at program exit.
    return zt::MainBench(argc, argv);
}
