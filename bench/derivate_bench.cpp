// A revisit-style derived work order made from a source of 50,000 shipped readings (count, number
// under the lock, staging with the reset, imported file, copy, link, in one transaction), beside the
// plain INSERT ... SELECT of the same rows into the readings table; and a reader's route of 20,000
// readings rewritten from a past work order, beside a plain UPDATE of the same rows. Run with
// scripts/bench derivate.
#include "fieldwork/Giro_Letturista.h"
#include "fieldwork/derived/Lavorazioni_Derivate.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "support/BasiBench.h"
#include "support/ProgramDb.h"
#include "support/ScriptedPort.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Half of these rows carry segn1 'R', so the derived order and its yardstick both copy 25,000.
constexpr int Letture = 50000;
constexpr int LettureGiro = 20000;

// Members are destroyed in reverse order of declaration, so basi, declared first, outlives the
// port and the two connection handles.
struct Ambiente {
    std::unique_ptr<zt::TestDatabases> basi;
    std::unique_ptr<zt::ScriptedPort> porta;
    QString errore;
    QSqlDatabase sede, principale;
};

// QSqlDatabase is a light handle, so passing it by value still uses the same connection. The error
// text is dropped; callers see just true or false.
[[nodiscard]] bool esegui(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    return q.exec(sql);
}

bool preparaSchema(Ambiente &x)
{
    // Both tables get the same extra columns, and "if not exists" lets the statement pass where
    // the schema already has them.
    for (const char *t : {"letture", "importazione_letture"})
        if (!esegui(x.sede, QString("alter table %1 add column if not exists lavorazione_id int unsigned default 0, "
                                    "add column if not exists controllata_da varchar(50) default '', "
                                    "add column if not exists fascia_oraria varchar(10) default '', "
                                    "add column if not exists esito_contatto varchar(50) default '', "
                                    "add column if not exists data_inizio varchar(10) default '', "
                                    "add column if not exists data_fine varchar(10) default ''")
                                .arg(t)))
            return false;
    // The columns come first, because the later inserts name them. In the texts that go through
    // arg, the modulo sign is followed by a space, so Qt does not take "% 2" for a place marker;
    // %1 becomes part of the sequence table's name. Even numbers get 'R', odd ones 'A'. In the
    // route, seq 30 gives reader 1 + 30 % 20 = 11, date 03/03/2024 and time 06:00:00; days stay
    // within 01 to 28, valid in any month.
    return esegui(x.principale, "alter table lavorazione add column if not exists enti varchar(50), add column if "
                                "not exists lavorazione_ripasso int unsigned default 0") &&
           esegui(x.principale, "insert into lavorazione (lavorazione_id, lavorazione_sede_id, "
                                "lavorazione_progressivo) values (400, 1, 40)") &&
           esegui(x.sede, QString("insert into letture (progressivo, lavorazione_id, pdr, stato, segn1, utente, "
                                  "indirizzo, lettura, data_lettura, extra) select 40, 400, seq, 'SPE', "
                                  "if(seq % 2 = 0, 'R', 'A'), concat('UTENTE ', seq), 'VIA ROMA', seq % 1000, "
                                  "'10/05/2024', repeat('x', 200) from seq_1_to_%1")
                              .arg(Letture)) &&
           // The route: work order 60 read by 20 readers, work order 61 still to read, the same meters.
           esegui(x.sede, QString("insert into letture (progressivo, pdr, stato, terminale, data_lettura, ora_lettura) "
                                  "select 60, seq, 'SPE', 1 + seq % 20, concat(lpad(1 + seq % 28, 2, '0'), "
                                  "'/03/2024'), concat(lpad(seq % 24, 2, '0'), ':00:00') from seq_1_to_%1")
                              .arg(LettureGiro)) &&
           esegui(x.sede, QString("insert into letture (progressivo, pdr, stato) select 61, seq, 'NUL' from "
                                  "seq_1_to_%1")
                              .arg(LettureGiro));
}

Ambiente &ambiente()
{
    // A function-local static is built at the first call and kept, so the four benchmarks share
    // one set of rows and a failed setup is not tried again. On failure the half-built object is
    // returned with errore filled, which is what pronto looks at.
    static Ambiente a = [] {
        Ambiente x;
        x.basi = std::make_unique<zt::TestDatabases>("bench_derivate");
        if (!x.basi->ok) {
            x.errore = "no test server (run through scripts/bench): " + x.basi->error;
            return x;
        }
        x.sede = x.basi->connection(x.basi->site, "b_site");
        x.principale = x.basi->connection(x.basi->main, "b_main");
        // The rows are written through the two named test connections, before the program's own
        // connections are opened.
        if (!preparaSchema(x)) {
            x.errore = "readings not written";
            return x;
        }
        // The program's account settings must point at the test databases before Connetti uses
        // them.
        zt::configuraAccountProgramma(*x.basi);
        if (!MySql::Connetti(0) || !MySql::Connetti(1)) {
            x.errore = "no connection: " + MySql::UltimoErrore;
            return x;
        }
        x.porta = std::make_unique<zt::ScriptedPort>();
        return x;
    }();
    return a;
}

// A null result means the skip is already recorded in state, so the caller just returns.
Ambiente *pronto(benchmark::State &state)
{
    Ambiente &a = ambiente();
    if (!a.errore.isEmpty()) {
        state.SkipWithError(a.errore.toStdString().c_str());
        return nullptr;
    }
    return &a;
}

// What a run added goes before the next one.
void pulisci(Ambiente &a)
{
    // Work orders 40, 60 and 61 are the seeded ones; anything else was added by a run, including
    // the yardstick's order 41. Without this the readings table would grow from one iteration to
    // the next and the timings would drift.
    zt::Necessario(esegui(a.sede, "delete from letture where progressivo not in (40, 60, 61)"));
    zt::Necessario(esegui(a.sede, "delete from caricofile"));
    zt::Necessario(esegui(a.principale, "delete from lavorazione where lavorazione_id <> 400"));
    // The surviving source row goes back to its seeded value too, so the next run starts from the
    // same state.
    zt::Necessario(esegui(a.principale, "update lavorazione set lavorazione_ripasso=0"));
}

void BM_LavorazioneDerivata(benchmark::State &state)
{
    Ambiente *a = pronto(state);
    if (!a)
        return;
    derivate::Opzioni o;
    o.numeroSorgente = 40;
    o.idSorgente = 400;
    o.sede = 1;
    o.numeroDellaSede = true;
    o.nome = "Terzo ripasso della lavorazione 40";
    o.ente = 7;
    o.file = {"GIRO.TXT", "01/06/2024", "", "", "", 7, 3};
    // The question mark is bound to 'R', which selects the even-numbered rows of order 40, 25,000
    // in all.
    o.condizione = {"a.stato='SPE' and a.segn1 in (?)", {"R"}};
    o.azzera = {{"segn1", ""}, {"lettura", ""}, {"data_lettura", ""}};
    // The new end date is the reading date plus 30 days: 10/05/2024 becomes 09/06/2024. A date
    // that cannot be parsed yields null, which ifnull turns into an empty text. It reads
    // a.data_lettura, although the data_lettura column itself is among those emptied above.
    o.calcola.insert("data_fine", {"ifnull(date_format(date_add(str_to_date(a.data_lettura,'%d/%m/%Y'), interval 30 "
                                   "day),'%d/%m/%Y'),'')",
                                   {}});
    for (auto _ : state) {
        const derivate::Esito e = derivate::Crea(o);
        // The count is checked as well as the outcome, so a run that copied too few rows is not
        // reported as a valid time.
        if (e.stato != derivate::Stato::Fatta || e.letture != Letture / 2) {
            state.SkipWithError("the derived work order was not made");
            return;
        }
        // The cleanup follows the measured work, so the last iteration also leaves the tables as
        // seeded for the next benchmark.
        state.PauseTiming();
        pulisci(*a);
        state.ResumeTiming();
    }
    state.counters["letture"] = Letture / 2;
}

// The yardstick: the same rows copied by the server alone.
void BM_InsertSelectSemplice(benchmark::State &state)
{
    Ambiente *a = pronto(state);
    if (!a)
        return;
    for (auto _ : state) {
        // The same selection as the derived order, state SPE with segn1 'R', with the same three
        // columns emptied. Numbers 41 and 401 are not among the seeded orders, so pulisci removes
        // these rows.
        if (!esegui(a->sede, "insert into letture (progressivo, lavorazione_id, pdr, stato, segn1, utente, indirizzo, "
                             "lettura, data_lettura, extra) select 41, 401, pdr, 'NUL', '', utente, indirizzo, '', '', "
                             "extra from letture where progressivo=40 and stato='SPE' and segn1='R'")) {
            state.SkipWithError("insert not run");
            return;
        }
        state.PauseTiming();
        pulisci(*a);
        state.ResumeTiming();
    }
    state.counters["letture"] = Letture / 2;
}

void BM_GiroLetturista(benchmark::State &state)
{
    Ambiente *a = pronto(state);
    if (!a)
        return;
    for (auto _ : state) {
        // Nothing is cleaned between runs, as the route is written onto the existing rows of order
        // 61. Both orders hold pdr 1 to 20,000, so each destination row has a counterpart in order
        // 60 and the count must come to 20,000.
        const giro::Esito e = giro::RiscriviGiro(61, 60);
        if (!e.ok || e.ordinate != LettureGiro) {
            state.SkipWithError("the route was not written");
            return;
        }
    }
    state.counters["letture"] = LettureGiro;
}

// The yardstick: one plain UPDATE of the same destination rows.
void BM_UpdateSemplice(benchmark::State &state)
{
    Ambiente *a = pronto(state);
    if (!a)
        return;
    // Alternates the added digit between 1 and 0, because the server skips writing a row whose
    // values do not change. For pdr 12 the first run stores 121, the second 120, the third 121
    // again.
    int giro = 0;
    for (auto _ : state)
        if (!esegui(a->sede, QString("update letture set ordine_utenti = pdr * 10 + %1 where progressivo=61 and "
                                     "stato not in ('LET','SPE','SEL')")
                                 .arg(++giro % 2))) {
            state.SkipWithError("update not run");
            return;
        }
    state.counters["letture"] = LettureGiro;
}

// A fixed count keeps the library from calling the benchmark several times to find one; every
// iteration here is a full pass over tens of thousands of rows.
BENCHMARK(BM_LavorazioneDerivata)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_InsertSelectSemplice)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GiroLetturista)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_UpdateSemplice)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

// The standard main has no cleanup step: the static environment is destroyed at program exit, with
// its members in reverse order.
BENCHMARK_MAIN();
