// The record reader on a generated client file of 1,000,000 fixed-width records (ZUX_BENCH_RECORD
// sets another number) through a 30-field layout, into the staging table of the test server; and
// the same rows loaded by the server itself with LOAD DATA INFILE, for comparison. Run it with
// scripts/bench reader: it needs the ZUX_TEST_DB_* environment of a test server.

#include "import/FixtureLettore.h"
#include "import/reader/Lettore.h"
#include "import/reader/Lettore_Destinazione.h"
#include "import/run/Copia_Letture.h"
#include "shared/database/MySql_Tracciato.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "support/BasiBench.h"
#include "support/PassiBench.h"
#include "support/ProgramDb.h"
#include "support/ScriptedPort.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Measures how many records per second IMPORTA_FILE stages when its rows go to different
// destinations. The benchmarks share one Ambiente, built on first use: it connects, stores the
// layout, writes the client file and ends up either ready or with an error text. Each benchmark
// checks that text through PREPARA, then hands a destination to esegui, which runs the reader and
// demands the full row count. svuota empties the tables between runs with the clock stopped. At
// the end main closes the connections before it destroys the Ambiente.
constexpr qint16 appalto = 150;
// Set by the callback in main and not owned here; it may still be null, so esegui tests it before
// the dump.
zt::ScriptedPort *porta = nullptr; // what the reader says, shown when it fails

// One field of the layout. The order of campi gives the columns, so riga must append the same
// fields in the same order with the same widths; the widths add up to 387 bytes.
struct Campo {
    const char *nome, *alias;
    int lunghezza;
};

// 30 fields, as a water client's file of customers and meters gives them.
const Campo campi[] = {
    {"pdr", "", 14},
    {"codice_utente", "", 10},
    {"utente", "", 40},
    {"indirizzo", "", 40},
    {"civico", "", 6},
    {"barrato", "", 4},
    {"scala", "", 4},
    {"piano", "", 4},
    {"interno", "", 4},
    {"localita", "", 30},
    {"comune", "", 30},
    {"cap", "", 5},
    {"provincia", "", 2},
    {"matricola", "", 15},
    {"cifre", "", 2},
    {"anno", "", 4},
    {"letmin", "", 8},
    {"letmax", "", 8},
    {"lettura_precedente_ente", "", 8},
    {"data_lettura_precedente_ente", "", 10},
    {"zona", "", 3},
    {"libro", "", 4},
    {"pagina", "", 4},
    {"ordine_vie", "", 6},
    {"ordine_civici", "", 6},
    {"ordine_utenti", "", 6},
    {"note", "", 40},
    {"misuratore", "", 20},
    {"extra", "codice_lettura", 20},
    {"extra", "varie", 30},
};

int numeroRecord()
{
    return zt::RecordBench(1000000);
}

// Pads with blanks on the right or cuts to the width, so a long value cannot shift the fields
// after it. Record 1,000,000 in the 6 bytes of ordine_utenti becomes "100000".
QByteArray campo(const QByteArray &v, int lunghezza)
{
    return v.leftJustified(lunghezza, ' ', true);
}

// Builds record i from its number alone, so the same count gives the same file again. The moduli
// vary the values from row to row; the line end is added by ambiente.
QByteArray riga(int i)
{
    const QByteArray n = QByteArray::number(i);
    QByteArray r;
    r.reserve(400);
    // The base already has 14 digits, so the sum fills the field exactly and stays different for
    // each record.
    r += campo(QByteArray::number(10000000000000LL + i), 14);
    r += campo(n.rightJustified(10, '0'), 10);
    r += campo("D'AMICO GIUSEPPE " + n, 40);
    r += campo("VIA DELLE ROSE " + QByteArray::number(i % 500), 40);
    r += campo(QByteArray::number(i % 200 + 1), 6);
    // One record in seven has "A" here; the others leave the field blank.
    r += campo(i % 7 ? "" : "A", 4);
    r += campo("B", 4);
    r += campo(QByteArray::number(i % 5), 4);
    r += campo(QByteArray::number(i % 12), 4);
    // The byte C0 is an accented A in Latin-1. Being one byte, it keeps bytes and characters equal
    // in number, which the fixed columns rely on; in UTF-8 it would take two.
    r += campo("CITT\xC0 ALTA", 30);
    r += campo("BERGAMO", 30);
    r += campo("24100", 5);
    r += campo("BG", 2);
    r += campo("M" + n.rightJustified(12, '0'), 15);
    r += campo("5", 2);
    r += campo("2012", 4);
    r += campo("0", 8);
    r += campo("99999", 8);
    r += campo(QByteArray::number(i % 9000), 8);
    r += campo("31/01/2024", 10);
    r += campo(QByteArray::number(i % 100), 3);
    r += campo(QByteArray::number(i % 1000), 4);
    r += campo(QByteArray::number(i % 50), 4);
    r += campo(QByteArray::number(i % 3000), 6);
    r += campo(QByteArray::number(i % 40), 6);
    r += campo(n, 6);
    r += campo("NOTE; CONTATORE IN NICCHIA \"A\"", 40);
    r += campo("CONTATORE DN15", 20);
    r += campo("L" + n, 20);
    r += campo("LIBERO " + n, 30);
    return r;
}

// Both pronto and errore are unset only until the first setup has run. Members are destroyed in
// reverse order, so the folder with the client file goes before the databases.
struct Ambiente {
    std::unique_ptr<zt::TestDatabases> dbs;
    QTemporaryDir cartella;
    QString file = "CLIENTI.TXT";
    QString errore;
    bool pronto = false;
};

// Held by pointer and not as a static local, so that main can choose the moment of its
// destruction.
std::unique_ptr<Ambiente> unico;

Ambiente &ambiente()
{
    if (!unico)
        unico = std::make_unique<Ambiente>();
    Ambiente &a = *unico;
    // A failed setup is final as well: later benchmarks get the stored error at once instead of
    // trying again.
    if (a.pronto || !a.errore.isEmpty())
        return a;
    if (!zt::TestServer::get().available) {
        a.errore = "no test server (ZUX_TEST_DB_* not set?)";
        return a;
    }
    a.dbs = std::make_unique<zt::TestDatabases>("bench_lettore");
    if (!a.dbs->ok) {
        a.errore = a.dbs->error;
        return a;
    }
    zt::configuraAccountProgramma(*a.dbs);
    main_prg::Azienda = "BRUK_NESSUNA";
    // The tests run from left to right, so the ladder is climbed only with both connections open.
    // Connection 0 then serves the layout table, connection 1 the staging tables.
    if (!MySql::Connetti(0) || !MySql::Connetti(1) || !zt::scalaDallaBase()) {
        a.errore = "no connection, or the upgrade ladder failed";
        return a;
    }
    Fuzioni::RecordAppalto &c = Fuzioni::TabellaAppalti[appalto];
    // Starts from a default record, so that nothing set earlier for this index survives beside the
    // values below.
    c = Fuzioni::RecordAppalto{};
    c.appalto_id = appalto;
    c.ente_id = 90;
    c.ente_nome = "ACQUE_BENCH";
    c.file_tipo = 1;
    c.appalto_pattern = "*.TXT";
    c.fornitura_id = c.fornitura_tipo = "A";

    MySql::Recordset tipi;
    // The layout takes each field's type from the staging column of the same name. A name with no
    // such column gets an empty type, since QHash::value returns a default string.
    zt::Necessario(MySql::ApriRecordset(1, tipi, "show columns from importazione_letture"));
    QHash<QString, QString> tipo;
    for (; !tipi.Eof(); tipi.MoveNext())
        tipo.insert(tipi.Txt("Field"), tipi.Txt("Type"));
    QString sql = "insert into tracciato (tracciato_appalto_id, tracciato_campo, tracciato_alias, tracciato_colonna, "
                  "tracciato_lunghezza, tracciato_tipo, tracciato_null, tracciato_ordine, tracciato_inout, "
                  "tracciato_len_out, tracciato_riempimento, tracciato_default) values ";
    int colonna = 1, ordine = 1;
    for (const Campo &f : campi) {
        // Each arg call fills the lowest place marker still left, so the calls must follow the
        // order of the numbers. The first row begins (150,'pdr','',1,14.
        sql += QString("%1(%2,'%3','%4',%5,%6,'%7','NO',%8,'IN',0,'','')")
                   .arg(ordine > 1 ? "," : "")
                   .arg(appalto)
                   .arg(f.nome, f.alias)
                   .arg(colonna)
                   .arg(f.lunghezza)
                   .arg(tipo.value(f.nome))
                   .arg(ordine);
        // Columns count from 1 and follow each other without gaps: pdr starts at 1, codice_utente
        // at 15, utente at 25, and the last field at 358.
        colonna += f.lunghezza;
        ++ordine;
    }
    // The rows must be in the table before CaricaTracciato is called for this appalto.
    if (!MySql::EseguiQuery(0, sql) || !MySql::CaricaTracciato(appalto)) {
        a.errore = "layout not stored";
        return a;
    }
    QFile f(a.cartella.filePath(a.file));
    if (!f.open(QIODevice::WriteOnly)) {
        a.errore = "cannot write the client file";
        return a;
    }
    QByteArray blocco;
    for (int i = 1; i <= numeroRecord(); ++i) {
        blocco += riga(i);
        blocco += "\r\n";
        // Writes in pieces of about 4 MiB to keep the whole file out of memory. With 389 bytes a
        // record, line end included, the limit is passed at record 10,783.
        if (blocco.size() > (1 << 22)) {
            f.write(blocco);
            blocco.clear();
        }
    }
    // The last piece seldom reaches the limit, so it is written here; closing then flushes the
    // file before the reader opens it.
    f.write(blocco);
    f.close();
    a.pronto = true;
    return a;
}

// Folder and name travel separately. The expected and the estimated number of readings are both
// the exact count, as the file was generated with it.
importazione::RichiestaLettura richiesta(Ambiente &a)
{
    importazione::RichiestaLettura r;
    r.percorso = a.cartella.path();
    r.nome = a.file;
    r.appaltoId = appalto;
    r.progressivo = 1;
    r.lavorazioneId = "1";
    r.totLettureDaImportare = r.numeroLettureStimate = numeroRecord();
    return r;
}

// Both tables are emptied, so that a run does not start with the rows of the one before. A failure
// here goes to Necessario, not to the benchmark's state.
void svuota()
{
    zt::Necessario(MySql::EseguiQuery(1, "truncate table importazione_letture"));
    zt::Necessario(MySql::EseguiQuery(1, "delete from caricofile"));
}

// A destination that only counts: the reader's own work.
class SoloConteggio : public importazione::DestinazioneStaging {
public:
    // Each step answers true and stores nothing; the row count that esegui checks comes from the
    // reader's own result.
    bool InizioFile() override { return true; }
    bool Riga(const QString &, const QString &t) override
    {
        byte += t.size();
        return true;
    }
    bool Istruzione(const QString &) override { return true; }
    bool ConfermaFile() override { return true; }
    void AnnullaFile() override {}
    qint64 byte = 0;
};

// Runs the reader once on the client file. On false the benchmark is already marked as skipped,
// and the caller must leave its loop at once.
[[nodiscard]] bool esegui(benchmark::State &state, importazione::DestinazioneStaging &d,
                          const QString &tabella = "importazione_letture")
{
    Ambiente &a = ambiente();
    importazione::StatoImportazione stato;
    importazione::RichiestaLettura r = richiesta(a);
    r.tabella = tabella;
    const importazione::EsitoLettura e = importazione::IMPORTA_FILE(r, stato, d);
    // A zero result is not enough: a file read short would give a flattering rate, so the staged
    // rows must match the generated ones.
    if (e.risultato != 0 || e.righeStaging != numeroRecord()) {
        if (porta)
            fprintf(stderr, "%s\n", qPrintable(porta->dump()));
        state.SkipWithError("the reader did not read the file");
        return false;
    }
    return true;
}

// A macro because its return has to leave the benchmark itself. It also makes the first call to
// ambiente, which keeps the setup out of the timed loop.
#define PREPARA(state)                                                                                                 \
    if (!ambiente().errore.isEmpty()) {                                                                                \
        state.SkipWithError(ambiente().errore.toStdString().c_str());                                                  \
        return;                                                                                                        \
    }

void LettoreSenzaScrittura(benchmark::State &state)
{
    PREPARA(state);
    for (auto _ : state) {
        SoloConteggio d;
        if (!esegui(state, d))
            return;
        state.PauseTiming();
        svuota();
        state.ResumeTiming();
    }
    // The count is multiplied by the iterations and divided by the elapsed time: 1,000,000 records
    // in 20 seconds show as 50,000 per second.
    state.counters["record/s"] =
        benchmark::Counter(double(numeroRecord()), benchmark::Counter::kIsIterationInvariantRate);
}

void LettoreFileQueries(benchmark::State &state)
{
    PREPARA(state);
    for (auto _ : state) {
        importazione::FileQueries f;
        f.Apri(ambiente().cartella.filePath("LAV_1.SQL"));
        if (!esegui(state, f))
            return;
        // Closed before the clock stops, so that finishing the file is part of the measured time.
        f.Chiudi();
        state.PauseTiming();
        svuota();
        state.ResumeTiming();
    }
    state.counters["record/s"] =
        benchmark::Counter(double(numeroRecord()), benchmark::Counter::kIsIterationInvariantRate);
}

void LettoreInImportazioneLetture(benchmark::State &state)
{
    PREPARA(state);
    for (auto _ : state) {
        state.PauseTiming();
        svuota();
        state.ResumeTiming();
        // The argument is in units of 1024 characters: 16 gives 16,384. The object lives in the
        // loop body, so its destruction is timed too.
        importazione::ScritturaDiretta d(state.range(0) * 1024);
        if (!esegui(state, d))
            return;
    }
    state.counters["record/s"] =
        benchmark::Counter(double(numeroRecord()), benchmark::Counter::kIsIterationInvariantRate);
}

// The reader writing through a connection of its own while it reads, each file one transaction
// there: arg 0 as multi-row inserts, 1 as files the server loads (LOAD DATA LOCAL), 2 as blocks of
// bound parameters of one prepared insert; into the shared staging table (second arg 0) or into a
// run's own table, without undo and with its keys off, as a direct import makes it (1).
void LettoreInParallelo(benchmark::State &state)
{
    PREPARA(state);
    const QString tabella = state.range(1) == 1 ? "importazione_letture_bench" : "importazione_letture";
    for (auto _ : state) {
        // Emptying the tables and making the run's own table are preparation, so both happen with
        // the clock stopped.
        state.PauseTiming();
        svuota();
        if (state.range(1) == 1 && !importazione::CreaTabellaDellaCorsa(tabella)) {
            state.SkipWithError("the run's table was not made");
            return;
        }
        state.ResumeTiming();
        importazione::ScritturaDiretta d;
        // The parallel connection is asked for first, as the other two calls build on it; way 0
        // needs nothing more.
        const bool pronta =
            d.ScriviInParallelo() && (state.range(0) == 0 || (state.range(0) == 1 && d.CaricaDaFile(tabella)) ||
                                      (state.range(0) == 2 && d.ScriviABlocchi(tabella)));
        if (!pronta) {
            state.SkipWithError("the writing connection refused this way");
            return;
        }
        if (!esegui(state, d, tabella))
            return;
    }
    // "if exists" matters for the runs into the shared table, which never made this one.
    zt::Necessario(MySql::EseguiQuery(1, "drop table if exists importazione_letture_bench"));
    state.counters["record/s"] =
        benchmark::Counter(double(numeroRecord()), benchmark::Counter::kIsIterationInvariantRate);
}

// The rows the reader staged, written by the server and loaded again by the server.
void LoadDataInfileStesseRighe(benchmark::State &state)
{
    PREPARA(state);
    MySql::Recordset n;
    zt::Necessario(MySql::ApriRecordset(1, n, "select count(*) as n from importazione_letture"));
    // Earlier benchmarks may leave any number of rows, or none if this one is run alone by a
    // filter; then the reader fills the table once, untimed.
    if (n.Field("n").toInt() != numeroRecord()) {
        svuota();
        importazione::ScritturaDiretta d;
        if (!esegui(state, d))
            return;
    }
    const QString cartellaServer = qEnvironmentVariable("ZUX_TEST_DB_FILES");
    if (cartellaServer.isEmpty()) {
        state.SkipWithError("ZUX_TEST_DB_FILES not set: the server cannot read a file");
        return;
    }
    const QString righe = QDir(cartellaServer).filePath("righe_lettore.tsv");
    // INTO OUTFILE refuses to overwrite, so a file left by an earlier run has to go first.
    QFile::remove(righe);
    MySql::Recordset colonne;
    zt::Necessario(MySql::ApriRecordset(1, colonne, "show columns from importazione_letture"));
    QStringList nomi;
    // One list serves both the select and the load, so the columns cannot change places. id is
    // left out of both, and the load supplies no values for it.
    for (; !colonne.Eof(); colonne.MoveNext())
        if (colonne.Txt("Field") != "id")
            nomi << colonne.Txt("Field");
    if (!MySql::EseguiQuery(1,
                            "select " + nomi.join(',') + " into outfile '" + righe + "' from importazione_letture")) {
        state.SkipWithError("select into outfile failed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        svuota();
        state.ResumeTiming();
        // The affected rows are compared too, so a load that drops rows counts as failed.
        if (!MySql::EseguiQuery(1, "load data infile '" + righe + "' into table importazione_letture (" +
                                       nomi.join(',') + ")") ||
            MySql::RigheModificate != numeroRecord()) {
            state.SkipWithError("load data failed");
            return;
        }
    }
    state.counters["record/s"] =
        benchmark::Counter(double(numeroRecord()), benchmark::Counter::kIsIterationInvariantRate);
    QFile::remove(righe);
}

// Real time is used because the server's work does not appear in this process's CPU time. One
// iteration is one whole import.
BENCHMARK(LettoreSenzaScrittura)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(LettoreFileQueries)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
// The argument: the characters of one multi-row insert, in thousands.
BENCHMARK(LettoreInImportazioneLetture)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime()
    ->Arg(16)
    ->Arg(64)
    ->Arg(256);
// Six runs: three ways of writing, each into both tables.
BENCHMARK(LettoreInParallelo)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime()->ArgsProduct({{0, 1, 2}, {0, 1}});
BENCHMARK(LoadDataInfileStesseRighe)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // The databases are dropped while the application still runs.
    return zt::MainBench(argc, argv, zt::CorsaBench().Porta([](zt::ScriptedPort *p) { porta = p; }).Dopo([] {
        // The connections go first, since resetting unico destroys the databases they are open on.
        MySql::ChiudiConnessioni();
        unico.reset();
    }));
}
