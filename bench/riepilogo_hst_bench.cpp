// Two reads of a whole work order that the export makes outside its transactions: the load summary of
// ACQUEDOTTO TREVUL (one aggregate row, written when a result file is named) and the customers'
// latest readings that KYV_ACQUA's history file (servps.hst) carries. A work order of 200,000
// readings (ZUX_BENCH_RECORD) with every column filled as an imported delivery's, each claimed by a
// run as the export claims them, on a warm server: its buffer pool holds the tables and every page
// is read once before the rounds, so that no read waits for the disk (letture_disco stays 0). Each
// round (ZUX_BENCH_GIRI, 3 by default) takes for each read: the yardstick, the server writing the
// same columns of the same rows to a file of its own (SELECT … INTO OUTFILE); the program's call as
// it runs; the same call with its reads on the target's connection through the ODBC driver ("Odbc":
// MySql::LetturaDiretta off), which keeps the whole result before the first row. Each figure says its
// ratio to the yardstick of its read in its round (x_outfile), the process's peak memory while it ran
// (picco_MB) and the machine's load (carico). Run with scripts/bench riepilogo_hst.

#include "export/output/File_Hst.h"
#include "export/reports/Report_Run.h"
#include "shared/readings/Letture_InSpedizione.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/MySql.h"
#include "startup/MySql_Diretta.h"
#include "support/BasiBench.h"
#include "support/MisureBench.h"
#include "support/PassiBench.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

// The readings the export is about to ship: those of work order 1 that readers show SEL.
QString daDove()
{
    return "from letture where progressivo = 1 and " + letture_spedizione::InSpedizione();
}

// The columns each read takes from those rows, and the history read's order.
const char *const OrdineStorico = " order by codice_utente, chiave";
const char *const ColonneRiepilogo = "lettura, segn1, flag_foto_1, flag_foto_2, flag_foto_3, data_lettura";
const char *const ColonneStorico =
    "codice_utente, segn1, concat(substr(data_lettura, 7, 4), substr(data_lettura, 4, 2), substr(data_lettura, 1, "
    "2), replace(ifnull(ora_lettura, ''), ':', '')) as chiave";

struct Ambiente {
    std::unique_ptr<zt::TestDatabases> basi;
    QTemporaryDir cartella;
    QString errore;
    qint64 righe = 0, clienti = 0;
    QHash<QString, double> outfile; // seconds of the round's yardstick, by read
};

Ambiente &ambiente()
{
    static Ambiente a = [] {
        Ambiente x;
        x.righe = zt::RecordBench(200000);
        x.errore = zt::ApriBasiBench(x.basi, "bench_riepilogo_hst");
        if (!x.errore.isEmpty())
            return x;
        // The results of the field: values, note codes, photos, dates and times; one customer in
        // four with two meters.
        if (!zt::EseguiBench(1, zt::LettureImportateBench(x.righe), x.errore) ||
            !zt::EseguiBench(1,
                             "update letture set sequenza = id, codice_utente = 1000000 + id % " +
                                 QString::number(x.righe * 4 / 5) +
                                 ", lettura = if(id % 7 = 0, '', id % 100000), segn1 = elt(1 + id % 9, '', '99', "
                                 "'101', '8', '16', '401', 'A', '0', '2'), flag_foto_1 = id % 2, flag_foto_2 = id % "
                                 "5 = 0, flag_foto_3 = 0, data_lettura = date_format('2024-03-01' + interval id % 28 "
                                 "day, '%d/%m/%Y'), ora_lettura = if(id % 11 = 0, null, concat(lpad(7 + id % 12, 2, "
                                 "'0'), ':', lpad(id % 60, 2, '0')))",
                             x.errore) ||
            !zt::EseguiBench(1,
                             "insert into letture_in_spedizione (id_lettura, presa, corsa, progressivo, sequenza) "
                             "select id, 'bench', 'bench', progressivo, sequenza from letture",
                             x.errore) ||
            !zt::PoolCaldoBench({"letture", "letture_in_spedizione"}, x.errore))
            return x;
        MySql::Recordset rs;
        zt::Necessario(MySql::ApriRecordset(1, rs, "select count(distinct codice_utente) from letture"));
        x.clienti = rs.Intero(0);
        return x;
    }();
    return a;
}

// Times `corpo` once (false: it did not read the whole work order), beside the round's yardstick of
// `lettura`; with `odbc` its reads run on the target's connection through the ODBC driver.
void misura(benchmark::State &state, const QString &lettura, bool odbc, const std::function<bool()> &corpo)
{
    Ambiente &a = ambiente();
    if (!zt::ProntoBench(state, a.errore))
        return;
    zt::MisuraUnaVoltaBench(state, a.outfile.value(lettura), [&] {
        MySql::LetturaDiretta = !odbc;
        const bool ok = corpo();
        MySql::LetturaDiretta = true;
        return ok ? QString() : "not the whole work order: " + MySql::UltimoErrore;
    });
    state.SetItemsProcessed(state.iterations() * a.righe);
}

void SelectIntoOutfile(benchmark::State &state, const QString &lettura, const char *colonne, const char *ordine)
{
    Ambiente &a = ambiente();
    if (zt::ProntoBench(state, a.errore))
        a.outfile[lettura] = zt::OutfileUnaVoltaBench(state, colonne, daDove() + ordine);
}

// The summary as the export writes it beside the result file; it must count every reading.
void Riepilogo(benchmark::State &state, bool odbc)
{
    Ambiente &a = ambiente();
    Fuzioni::RecordAppalto appalto;
    esportazione::FileReport f;
    f.appalto = &appalto;
    f.chiave = QStringLiteral("ACQUEDOTTO TREVUL");
    f.cartella = a.cartella.path() + "/";
    f.nomeOut = QStringLiteral("GENOVA_01.txt");
    f.percorso = f.cartella + f.nomeOut;
    f.nomeFileImportato = QStringLiteral("LETTURE MARZO.TXT");
    f.lavorazione = 1;
    misura(state, "riepilogo", odbc, [&] {
        QFile::remove(f.cartella + "REPORTO_" + f.nomeOut);
        esportazione::GENERA_REPORT_SAP(f);
        QFile scritto(f.cartella + "REPORTO_" + f.nomeOut);
        return scritto.open(QIODevice::ReadOnly) &&
               scritto.readAll().contains("Totale carico letture : " + QByteArray::number(a.righe) + "\r\n");
    });
}

// The customers' latest readings; every customer must be there.
void UltimeLetture(benchmark::State &state, bool odbc)
{
    Ambiente &a = ambiente();
    misura(state, "storico", odbc, [&] {
        bool ok = false;
        const QHash<qint64, esportazione::UltimaLetturaCliente> ultime = esportazione::UltimeLettureKyv(1, ok);
        return ok && ultime.size() == a.clienti;
    });
}

void registra()
{
    const int scelti = qEnvironmentVariableIntValue("ZUX_BENCH_GIRI");
    const int giri = scelti > 0 ? scelti : 3;
    using Passo = std::function<void(benchmark::State &)>;
    const std::pair<const char *, Passo> passi[] = {
        {"SelectIntoOutfileRiepilogo",
         [](benchmark::State &s) { SelectIntoOutfile(s, "riepilogo", ColonneRiepilogo, ""); }},
        {"RiepilogoCarico", [](benchmark::State &s) { Riepilogo(s, false); }},
        {"RiepilogoCaricoOdbc", [](benchmark::State &s) { Riepilogo(s, true); }},
        {"SelectIntoOutfileStorico",
         [](benchmark::State &s) { SelectIntoOutfile(s, "storico", ColonneStorico, OrdineStorico); }},
        {"UltimeLettureStorico", [](benchmark::State &s) { UltimeLetture(s, false); }},
        {"UltimeLettureStoricoOdbc", [](benchmark::State &s) { UltimeLetture(s, true); }}};
    // In each round each read beside its yardstick, so that what is compared is close in time on a
    // shared machine.
    for (int g = 1; g <= giri; ++g)
        for (const auto &[nome, f] : passi) {
            const std::string titolo = std::string(nome) + "/giro:" + std::to_string(g);
            benchmark::RegisterBenchmark(titolo.c_str(), [f](benchmark::State &s) { f(s); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->UseManualTime();
        }
}

} // namespace

int main(int argc, char **argv)
{
    return zt::MainBench(argc, argv, zt::CorsaBench().Porta([](zt::ScriptedPort *) { registra(); }));
}
