// The import run end to end in direct mode on a generated fixed-width client file of 1,000,000
// records (ZUX_BENCH_RECORD sets another number), 300 characters and 30 fields each: reading,
// staging, finishing step with the rules of a real contract (the band from the previous reading,
// the client ZOX's house number split from "street, number"), copy into `letture`, archive. In the same run the same
// readings are loaded by the server with LOAD DATA INFILE into a copy of `letture`, for comparison; the closing lines
// give both times, their ratio and the peak memory. Run it with scripts/bench import.

#include "import/FixtureLettore.h"
#include "import/Importazione_Elenchi.h"
#include "import/finishing/Regole_Clienti.h"
#include "import/run/Importa_Lavorazione.h"
#include "import/run/Importazione_InCorso.h"
#include "import/run/Recupero_Passato.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/BasiBench.h"
#include "support/PassiBench.h"
#include "support/ProgramDb.h"
#include "support/ScriptedPort.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sys/resource.h>

namespace {

// The same contract number keys the table entry, the layout rows and the import folder, so the
// three find each other only while they all use this constant.
constexpr qint16 appalto = 150;
const QString nomeFile = "CLIENTI.TXT";
// Null until the callback passed to Porta in main stores the port here, so only a benchmark body
// may use it.
zt::ScriptedPort *porta = nullptr;
// Zero means the run has not completed: the closing report tests both values before printing them
// or dividing by them.
double secondiImport = 0, secondiLoadData = 0;
// The seconds from the start of the import to the start of each of its steps.
QList<QPair<QString, double>> passi;
// On a cluster, the write-set bytes sent by the start of each step (and at the end).
QList<qint64> replicati;

// The generator, the completeness checks, the rates and the final report all take the count from
// here, so a different ZUX_BENCH_RECORD changes them together.
int numeroRecord()
{
    return zt::RecordBench(1000000);
}

// A high-water mark for the whole process: it never goes down, so it also covers the generation of
// the client file before the import.
long piccoMemoriaMB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // Linux gives ru_maxrss in kilobytes, so 2,097,152 becomes 2048 MB.
    return u.ru_maxrss / 1024;
}

// The layout: staging column and width; the values of record i come from `valore`.
struct Colonna {
    const char *nome;
    int larghezza;
};
// The position in this array is the contract with `valore`, whose cases are these indexes counted
// from 0. A column inserted in the middle shifts the ones after it onto the wrong cases. The start
// positions are not stored here; `ambiente` adds them up from the widths.
const Colonna tracciato[] = {
    {"pdr", 14},
    {"codice_utente", 10},
    {"utente", 30},
    {"indirizzo", 30},
    {"civico", 5},
    {"barrato", 3},
    {"scala", 3},
    {"piano", 3},
    {"interno", 3},
    {"localita", 20},
    {"comune", 20},
    {"cap", 5},
    {"provincia", 2},
    {"matricola", 12},
    {"cifre", 2},
    {"anno", 4},
    {"letmin", 8},
    {"letmax", 8},
    {"lettura_precedente_ente", 8},
    {"data_lettura_precedente_ente", 10},
    {"zona", 3},
    {"libro", 4},
    {"pagina", 4},
    {"ordine_vie", 6},
    {"ordine_civici", 6},
    {"ordine_utenti", 6},
    {"note", 30},
    {"misuratore", 12},
    {"consumo_annuo", 8},
    {"extra", 18},
};

// Depends only on its arguments, so every generation gives the same file. The result may be
// shorter than the column; the caller pads it with blanks.
QByteArray valore(int colonna, int i)
{
    switch (colonna) {
    case 0:
        // Fourteen digits, the full column width, and different for each record: record 1 gets
        // 20000000000001.
        return QByteArray::number(20000000000000LL + i);
    case 1:
        return QByteArray::number(i).rightJustified(10, '0');
    case 2:
        return "ROSSI MARIA " + QByteArray::number(i);
    case 3:
        // Street and number share one field so that the finishing rules have something to split.
        // Record 1000 gives "VIA GARIBALDI 100, 101", and the separate `civico` column below
        // carries the same 101.
        return "VIA GARIBALDI " + QByteArray::number(i % 300) + ", " + QByteArray::number(i % 150 + 1);
    case 4:
        return QByteArray::number(i % 150 + 1);
    case 9:
        return "SAN VITO";
    case 10:
        return "PADOVA";
    case 11:
        return "35100";
    case 12:
        return "PD";
    case 13:
        return "C" + QByteArray::number(i).rightJustified(11, '0');
    case 14:
        return "5";
    case 15:
        return "2015";
    case 17:
        return "99999";
    case 18:
        return QByteArray::number(i % 7000);
    case 19:
        return "15/01/2024";
    case 26:
        return "CONTATORE IN CANTINA";
    case 28:
        return QByteArray::number(i % 400 + 50);
    case 29:
        return "R" + QByteArray::number(i);
    default:
        // Small numbers whose cycle differs by column: for `barrato`, index 5, the divisor is 38,
        // so record 100 gets 24. The largest divisor reached here is 192, at index 27, so three
        // characters are enough.
        return QByteArray::number(i % (colonna * 7 + 3));
    }
}

// Exactly one of two states holds after the set-up: `pronto` true, or a text in `errore` that the
// benchmarks report as their reason to skip.
struct Ambiente {
    std::unique_ptr<zt::TestDatabases> dbs;
    QTemporaryDir cartella;
    QString originale;
    QString errore;
    bool pronto = false;
};

// Builds databases, contract, layout and client file on the first call and hands out the same
// object afterwards. The order matters: the connections and the upgrade come before the
// statements, and the layout loop before the record length is stored.
Ambiente &ambiente()
{
    static Ambiente a;
    // A failed set-up is remembered too, so later callers get the same message instead of a second
    // attempt on half-built databases.
    if (a.pronto || !a.errore.isEmpty())
        return a;
    if (!zt::TestServer::get().available) {
        a.errore = "no test server (ZUX_TEST_DB_* not set?)";
        return a;
    }
    a.dbs = std::make_unique<zt::TestDatabases>("bench_import");
    zt::configuraAccountProgramma(*a.dbs);
    main_prg::Azienda = "BENCH";
    main_prg::Sede_id = "1";
    main_prg::id_macchina = "1";
    main_prg::DirIN = a.cartella.filePath("IN");
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "modalita_trasferimento_import", "diretta");
    // The chain stops at the first failure, so the upgrade runs only with both connections open.
    // Below, connection 0 serves the contract side (`ente`, `tracciato`, `lavorazione`) and
    // connection 1 the readings and their staging table.
    if (!a.dbs->ok || !MySql::Connetti(0) || !MySql::Connetti(1) || !zt::scalaDallaBase()) {
        a.errore = "no connection, or the upgrade ladder failed";
        return a;
    }
    // A reference into the program's table, cleared first so that only the fields set here differ
    // from the defaults. The record length is written through it further down, once the widths are
    // summed.
    Fuzioni::RecordAppalto &c = Fuzioni::TabellaAppalti[appalto];
    c = Fuzioni::RecordAppalto{};
    c.appalto_id = appalto;
    c.ente_id = 90;
    c.ente_nome = "ZOX";
    c.file_tipo = 1;
    c.appalto_pattern = "*.TXT";
    c.fornitura_id = c.fornitura_tipo = "A";
    c.fornitura_descrizione = "ACQUA MASSIVE";
    c.crea_letmin_letmax = 4;
    zt::Necessario(MySql::EseguiQuery(0, "replace into ente (ente_id, ente_nome) values (90, 'ZOX')"));
    // The program's own steps after the staging, as the import area registers them.
    importazione::RecuperaDatiDalPassato = &Fuzioni::RecuperaDatiDalPassato;
    regole::RegistraRegoleClienti();

    MySql::Recordset tipi;
    // The layout rows need each column's SQL type; taking it from the upgraded staging table keeps
    // them in step with the schema.
    zt::Necessario(MySql::ApriRecordset(1, tipi, "show columns from importazione_letture"));
    QHash<QString, QString> tipo;
    for (; !tipi.Eof(); tipi.MoveNext())
        tipo.insert(tipi.Txt("Field"), tipi.Txt("Type"));
    QStringList righe;
    int inizio = 1, ordine = 1, lunghezza = 0;
    for (const Colonna &col : tracciato) {
        // The two-argument arg fills %2 and %3 together, the others one placeholder each. The
        // first row starts (150,'pdr','',1,14 and ends with order 1; `codice_utente` then starts
        // at 15 and `utente` at 25, since positions count from 1.
        righe << QString("(%1,'%2','%3',%4,%5,'%6','NO',%7,'IN',0,'','')")
                     .arg(appalto)
                     .arg(col.nome, QString(col.nome) == "extra" ? "chiave" : "")
                     .arg(inizio)
                     .arg(col.larghezza)
                     .arg(tipo.value(col.nome))
                     .arg(ordine++);
        inizio += col.larghezza;
        lunghezza += col.larghezza;
    }
    // Characters of the fields alone: the carriage return and line feed written after each record
    // are not included.
    c.appalto_lunghezza_record = qint16(lunghezza);
    if (!MySql::EseguiQuery(0,
                            "insert into tracciato (tracciato_appalto_id, tracciato_campo, tracciato_alias, "
                            "tracciato_colonna, tracciato_lunghezza, tracciato_tipo, tracciato_null, tracciato_ordine, "
                            "tracciato_inout, tracciato_len_out, tracciato_riempimento, tracciato_default) values " +
                                righe.join(','))) {
        a.errore = "layout not stored";
        return a;
    }
    a.originale = a.cartella.filePath(nomeFile);
    QFile f(a.originale);
    if (!f.open(QIODevice::WriteOnly)) {
        a.errore = "cannot write the client file";
        return a;
    }
    QByteArray blocco;
    for (int i = 1; i <= numeroRecord(); ++i) {
        // Each value is padded with blanks or cut to its exact width. One field of another length
        // would move every field after it in that record.
        for (int k = 0; k < int(std::size(tracciato)); ++k)
            blocco += valore(k, i).leftJustified(tracciato[k].larghezza, ' ', true);
        blocco += "\r\n";
        // Written in pieces of a little over 4 MB, which keeps the file out of memory and so out
        // of the peak figure; the last piece goes out after the loop.
        if (blocco.size() > (1 << 22)) {
            f.write(blocco);
            blocco.clear();
        }
    }
    f.write(blocco);
    f.close();
    a.pronto = true;
    return a;
}

// A fresh start: no work orders or readings, the delivery back in its import folder.
void preparaConsegna(Ambiente &a)
{
    zt::Necessario(MySql::EseguiQuery(1, "truncate table letture"));
    zt::Necessario(MySql::EseguiQuery(1, "truncate table importazione_letture"));
    zt::Necessario(MySql::EseguiQuery(1, "delete from caricofile"));
    zt::Necessario(MySql::EseguiQuery(0, "delete from lavorazione"));
    const QString cartella = importazione::CartellaAppalto(appalto);
    // The folder is emptied first because QFile::copy does not overwrite an existing file. The
    // import gets a copy, and the generated original stays available for another start.
    QDir(cartella).removeRecursively();
    QDir().mkpath(cartella);
    QFile::copy(a.originale, cartella + "/" + nomeFile);
}

// The import reports its progress to a view. This one drops texts and counts and offers no bar, so
// no display work enters the measured time.
class VistaMuta : public importazione::VistaImportazione {
public:
    void EsitoRiga(int, importazione::EsitoFile e) override { esito = int(e); }
    void TotRecord(int, const QString &) override {}
    void TestoAvanzamento(const QString &) override {}
    void Informazione(const QString &) override {}
    Fuzioni::Avanzamento *Barra() override { return nullptr; }
    int esito = -1;
};

// A macro because its return has to leave the benchmark function itself. The first use also builds
// the environment, before the timed loop.
#define PREPARA(state)                                                                                                 \
    if (!ambiente().errore.isEmpty()) {                                                                                \
        state.SkipWithError(ambiente().errore.toStdString().c_str());                                                  \
        return;                                                                                                        \
    }

void ImportazioneDiretta(benchmark::State &state)
{
    PREPARA(state);
    Ambiente &a = ambiente();
    if (QString errore; !zt::LogLentoBench(errore)) {
        state.SkipWithError(errore.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        // Emptying tables and copying the file stay out of the benchmark's time; `t` starts after
        // the resume for the same reason.
        state.PauseTiming();
        preparaConsegna(a);
        importazione::RichiestaImportazione r;
        r.nuovaLavorazione = "Bench";
        for (const importazione::FileDaImportare &f : importazione::ElencoFileImportazione())
            r.file << importazione::FileScelto{1, f};
        porta->answerYes();
        VistaMuta vista;
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        passi.clear();
        replicati.clear();
        // Time and bytes are taken in the same call, so index i means the same step in both lists.
        // The lambda holds `t` by reference, which is why the hook is cleared right after the
        // import, while `t` still exists.
        importazione::PassoImportazione = [&t](const char *nome) {
            passi << qMakePair(QString(nome), t.elapsed() / 1000.0);
            replicati << zt::ByteReplicatiBench();
        };
        const importazione::EsitoImportazione e = importazione::ImportaLetture(r, vista);
        importazione::PassoImportazione = nullptr;
        // The closing sample makes this list one longer than `passi`, so the last step also has an
        // end value to subtract from.
        replicati << zt::ByteReplicatiBench();
        secondiImport = t.elapsed() / 1000.0;
        // Finishing is not enough: a run that loaded fewer readings than were generated would look
        // faster than it is. The port's record goes to stderr to show what happened.
        if (!e.conclusa || e.letture != numeroRecord()) {
            fprintf(stderr, "%s\n", qPrintable(porta->dump()));
            state.SkipWithError("the import did not complete");
            return;
        }
    }
    // This kind of counter is per iteration and divided by the time: 1,000,000 records in 50 s
    // show as 20,000 per second.
    state.counters["record/s"] =
        benchmark::Counter(double(numeroRecord()), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_rss_MB"] = double(piccoMemoriaMB());
}

// The readings of the import, written out by the server and loaded again into a copy of `letture`.
void LoadDataStesseLetture(benchmark::State &state)
{
    PREPARA(state);
    const QString cartellaServer = qEnvironmentVariable("ZUX_TEST_DB_FILES");
    MySql::Recordset n;
    zt::Necessario(MySql::ApriRecordset(1, n, "select count(*) as n from letture"));
    // Uses the rows left in `letture` by the import, so a filter that selects this benchmark alone
    // ends here with a count of 0.
    if (cartellaServer.isEmpty() || n.Txt("n").toInt() != numeroRecord()) {
        state.SkipWithError("run ImportazioneDiretta first, with ZUX_TEST_DB_FILES set");
        return;
    }
    const QString righe = QDir(cartellaServer).filePath("letture_import.tsv");
    // INTO OUTFILE refuses a file that already exists, and an earlier run that stopped midway may
    // have left both the file and the table copy.
    QFile::remove(righe);
    zt::Necessario(MySql::EseguiQuery(1, "drop table if exists letture_copia"));
    zt::Necessario(MySql::EseguiQuery(1, "create table letture_copia like letture"));
    if (!MySql::EseguiQuery(1, "select * from letture into outfile '" + righe + "'")) {
        state.SkipWithError("select into outfile failed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        zt::Necessario(MySql::EseguiQuery(1, "truncate table letture_copia"));
        // Started once the server has written out and purged the import's work, as the export's
        // yardsticks are: otherwise the LOAD DATA flushes the import's pages as its own.
        QString errore;
        if (!zt::ServerQuietoBench(errore)) {
            state.SkipWithError(errore.toStdString().c_str());
            return;
        }
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        // The row count is read only after the statement succeeds, and must match in full, so that
        // both times refer to the same number of readings.
        if (!MySql::EseguiQuery(1, "load data infile '" + righe + "' into table letture_copia") ||
            MySql::RigheModificate != numeroRecord()) {
            state.SkipWithError("load data failed");
            return;
        }
        secondiLoadData = t.elapsed() / 1000.0;
    }
    state.counters["record/s"] =
        benchmark::Counter(double(numeroRecord()), benchmark::Counter::kIsIterationInvariantRate);
    QFile::remove(righe);
    zt::Necessario(MySql::EseguiQuery(1, "drop table if exists letture_copia"));
}

// Registration order is run order, and the second benchmark needs the first one's rows. Real time
// is used because much of the work happens in the server, outside this process's CPU time.
BENCHMARK(ImportazioneDiretta)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(LoadDataStesseLetture)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // The first callback supplies the port before the benchmarks need it; the second prints the
    // comparison after them, from the values they left in the globals.
    return zt::MainBench(argc, argv, zt::CorsaBench().Porta([](zt::ScriptedPort *p) { porta = p; }).Dopo([] {
        if (secondiImport > 0)
            printf("\nrecords: %d\nimport (direct mode, end to end): %.1f s\nLOAD DATA of the same readings: %.1f s\n"
                   "ratio: %.2f\npeak memory: %ld MB\n",
                   numeroRecord(), secondiImport, secondiLoadData,
                   secondiLoadData > 0 ? secondiImport / secondiLoadData : 0, piccoMemoriaMB());
        // A step lasts until the next one starts, and the last until the import's end: starts at
        // 0, 12 and 30 s in a 45 s import give 12, 18 and 15 s.
        for (int i = 0; i < passi.size(); ++i)
            printf("  step %-9s %6.1f s\n", qPrintable(passi[i].first),
                   (i + 1 < passi.size() ? passi[i + 1].second : secondiImport) - passi[i].second);
        // A step's write sets are sent at its commit: the copy's, for one, by the start of the next step.
        if (replicati.size() == passi.size() + 1 && replicati.value(0) >= 0) {
            // Reached only with one sample more than there are steps and a first sample that is
            // not negative; each difference is shown in millions of bytes.
            printf("write sets sent by the import (wsrep_max_ws_size %lld bytes):\n", zt::LimiteWriteSetBench());
            for (int i = 0; i < passi.size(); ++i)
                printf("  step %-9s %10.1f MB\n", qPrintable(passi[i].first), (replicati[i + 1] - replicati[i]) / 1e6);
        }
        // Connections are closed before the test databases are released, and both happen here
        // rather than in the destruction of statics after main.
        MySql::ChiudiConnessioni();
        ambiente().dbs.reset();
    }));
}
