// The report grids and their side files inside the export: one imported file of a work order
// exported as ACQUA_GULMEO (the readers' data: the terminal's answers, notice outcomes, places,
// revisits) and as TUZMA_RETI (places and meter readers), beside the same export for a client
// without report grids; the clients' own record rules are held still, so the difference is what
// the grids and their workbooks cost. Needs the test server: run it with scripts/bench griglie
// (ZUX_BENCH_RECORD sets the number of readings, 100,000 by default).

#include "export/Smistamento.h"
#include "export/run/Esportazione.h"
#include "platform/Spreadsheet.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "support/BasiBench.h"
#include "support/PassiBench.h"
#include "support/ScriptedPort.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

namespace {

int numeroRecord()
{
    return zt::RecordBench(100000);
}

struct Ambiente {
    std::unique_ptr<zt::TestDatabases> basi;
    std::unique_ptr<zt::ScriptedPort> porta;
    QTemporaryDir cartella;
    QString errore;
    std::map<std::string, double> secondi; // client -> seconds of its export
};

// The readings and what the grids look up for them: two answers each, a notice outcome for one in
// three, a revisit for one in seven (and as many of another work order), a new place for one in
// five, forty meter readers; rows of another work order beside them in every table.
bool popola(int n, QString &e)
{
    const QString righe = QString::number(n);
    return zt::EseguiBench(1,
                           "insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_nome, "
                           "caricofile_appalto_id) values (7, 1, 'GRANDE.TXT', 12)",
                           e) &&
           zt::EseguiBench(
               1,
               "insert into letture (lavorazione_id, progressivo, indice_file, appalto_id, sequenza, stato, extra, "
               "codice_utente, utente, indirizzo, civico, comune, matricola, lettura, data_lettura, ora_lettura, "
               "localita, acc, modalita_preavviso, esito_contatto, locazione, locazione_nuova, terminale, segn1, "
               "nota, latitudine, longitudine, pdr, flag_foto_1) select 1, 1, 7, 12, seq, 'LET', concat('REC', "
               "lpad(seq, 9, '0'), repeat('x', 88)), seq, concat('UTENTE ', seq), 'VIA ROMA', seq % 200, 'Città', "
               "concat('M', seq), seq % 99999, '01/03/2024', '10:15', 'Città', elt(1 + seq % 3, 'A', 'N', 'P'), "
               "1 + seq % 4, '28/02/2024 18:30 consegnato', 1 + seq % 40, if(seq % 5 = 0, 1 + (seq div 5) % 40, "
               "0), 1 + seq % 40, if(seq % 9 = 0, '09', '0'), if(seq % 4 = 0, 'cancello chiuso', ''), '45.123', "
               "'9.456', 1000000 + seq, seq % 2 from seq_1_to_" +
                   righe,
               e) &&
           zt::EseguiBench(
               1,
               "insert into letture (lavorazione_id, progressivo, indice_file, appalto_id, sequenza, stato, extra) "
               "select 2, 2, 8, 12, seq, 'LET', 'ALTRA LAVORAZIONE' from seq_1_to_" +
                   QString::number(n / 10),
               e) &&
           zt::EseguiBench(
               1,
               "insert into letture_attivita (lavorazione_id, id_lettura, act_type, act_name, act_value, "
               "act_description) select lavorazione_id, id, 'T', 'calibro_cnt', '', concat(15 + id % 3 * 5, ' mm') "
               "from letture union all select lavorazione_id, id, 'T', 'lunghezza_cnt', '', 110 + id % 2 * 20 "
               "from letture",
               e) &&
           zt::EseguiBench(
               1,
               "insert into esito_preavvisi (lavorazione_id, sequenza, ente_id, ente, tipo, response_id, "
               "data_richiesta, ora_richiesta, data_ora_effettiva, stato, prezzo, dettaglio_preavviso) select "
               "lavorazione_id, sequenza, 90, 'GRANDE', 'SMS', '', '28/02/2024', '09:00', '2024-02-28 09:00:05', "
               "'DELIVERED', '', '' from letture where sequenza % 3 = 0",
               e) &&
           zt::EseguiBench(
               1,
               "insert into archivio_ripassi (lavorazione_id, progressivo, sequenza) select lavorazione_id, "
               "progressivo, sequenza from letture where sequenza % 7 = 0 union all select 3, 3, seq from "
               "seq_1_to_" +
                   righe,
               e) &&
           zt::EseguiBench(
               1,
               "insert into locazioni (id, codice, descrizione) select seq, seq, concat('LUOGO ', seq) from "
               "seq_1_to_40",
               e) &&
           zt::EseguiBench(
               0,
               "insert into letturista (letturista_numero, letturista_nome, letturista_sede_id) select seq, "
               "concat('LETTURISTA ', seq), 1 from seq_1_to_40",
               e);
}

Ambiente &ambiente()
{
    static Ambiente a = [] {
        Ambiente x;
        x.errore = zt::ApriBasiBench(x.basi, "bench_griglie");
        if (!x.errore.isEmpty())
            return x;
        for (const char *t : {"letture_attivita", "esito_preavvisi", "archivio_ripassi", "locazioni"})
            zt::Necessario(MySql::EseguiQuery(1, QString("delete from ") + t));
        zt::Necessario(MySql::EseguiQuery(0, "delete from letturista"));
        if (!popola(numeroRecord(), x.errore))
            return x;
        zt::Necessario(
            MySql::EseguiQuery(1, "analyze table letture, letture_attivita, esito_preavvisi, archivio_ripassi"));
        Fuzioni::RecordAppalto &c = Fuzioni::TabellaAppalti[12];
        c.appalto_id = 12;
        c.ente_id = 90;
        c.fornitura_id = "A";
        c.fornitura_tipo = "A";
        c.fornitura_descrizione = "ACQUA";
        c.file_tipo_out = 1;
        x.errore = zt::SalvaTracciatoBench(12, {{"extra", 1, 12, 12, "IN/OUT", ""},
                                                {"codice_utente", 13, 0, 10, "OUT", "N"},
                                                {"matricola", 23, 0, 15, "OUT", "SD"},
                                                {"lettura", 38, 0, 8, "OUT", "N"},
                                                {"data_lettura", 46, 0, 8, "OUT", "YYYYMMDD"},
                                                {"ora_lettura", 54, 0, 4, "OUT", "HHNN"},
                                                {"localita", 58, 0, 30, "OUT", "SD"},
                                                {"NEW_fotolettura", 88, 0, 1, "OUT", ""}});
        if (!x.errore.isEmpty())
            return x;
        main_prg::DirOUT = x.cartella.path() + "/OUT/";
        main_prg::LavorazioneCorrente = "1";
        main_prg::Sede_id = "1";
        // The clients' record rules stay still: the record is the layout's, as for the client
        // without grids.
        auto &registro = esportazione::RegistroRegole::Istanza();
        for (const char *r : {"OPERAZIONI_FINALI_ACQUA_GULMEO", "OPERAZIONI_FINALI_TUZMA_RETI"})
            registro.Registra(r, [](esportazione::ContestoRegola &) {});
        x.porta = std::make_unique<zt::ScriptedPort>();
        return x;
    }();
    return a;
}

qint64 byteDiCartella(const QString &cartella, QStringList &nomi)
{
    qint64 totale = 0;
    QDirIterator it(cartella, QDir::Files);
    while (it.hasNext()) {
        it.next();
        totale += it.fileInfo().size();
        nomi << it.fileName();
    }
    return totale;
}

// The yardstick of a side workbook: the same rows written again by the spreadsheet layer alone, as
// .xlsx and as .xls (the .xlsx converted by LibreOffice).
void misuraFoglio(const QString &percorso)
{
    QString errore;
    const auto righe = platform::spreadsheet::readSheet(percorso, 0, &errore);
    if (!righe) {
        printf("%s not read back: %s\n", percorso.toUtf8().constData(), errore.toUtf8().constData());
        return;
    }
    platform::spreadsheet::SheetData foglio;
    foglio.rows = *righe;
    const QList<platform::spreadsheet::SheetData> fogli{foglio};
    QElapsedTimer t;
    t.start();
    // A time of a file not written is no figure: the benchmark stops with the reason.
    zt::Necessario(platform::spreadsheet::writeXlsx(percorso + ".copia.xlsx", fogli, &errore), errore);
    const double xlsx = double(t.restart()) / 1000;
    zt::Necessario(platform::spreadsheet::writeXls(percorso + ".copia.xls", fogli, &errore), errore);
    const double xls = double(t.elapsed()) / 1000;
    printf("  its %lld rows written again by the spreadsheet layer alone: .xlsx %.2f s, .xls %.2f s\n",
           qint64(righe->size()), xlsx, xls);
    QFile::remove(percorso + ".copia.xlsx");
    QFile::remove(percorso + ".copia.xls");
}

void Esporta(benchmark::State &state, const char *cliente)
{
    Ambiente &amb = ambiente();
    if (!zt::ProntoBench(state, amb.errore))
        return;
    Fuzioni::TabellaAppalti[12].ente_nome = cliente;
    const esportazione::FileDaSpedire f = zt::FileBench("GRANDE.TXT", 12, numeroRecord());
    const esportazione::ParametriRun p = zt::ParametriBench("BENCH", main_prg::DirOUT);
    double secondi = 0;
    for (auto _ : state) {
        state.PauseTiming();
        zt::Necessario(MySql::EseguiQuery(1, "update letture set stato='LET', numero_invio=0 where progressivo=1"));
        zt::Necessario(MySql::EseguiQuery(1, "update caricofile set caricofile_numero_invio=0"));
        QDir(main_prg::DirOUT + cliente).removeRecursively();
        amb.porta->clear();
        amb.porta->answerYes();
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        const esportazione::EsitoRun e = esportazione::ESPORTA_LETTURE({f}, p, {});
        secondi = double(t.elapsed()) / 1000;
        if (e.stato != esportazione::EsitoRun::Stato::Concluso) {
            state.SkipWithError(("export failed: " + amb.porta->dump()).toStdString().c_str());
            return;
        }
        printf("\n%s steps: %s\n", cliente, e.tempi.join(", ").toUtf8().constData());
    }
    QStringList nomi;
    const qint64 byte = byteDiCartella(main_prg::DirOUT + cliente + "/ACQUA", nomi);
    amb.secondi[cliente] = secondi;
    printf("%s: %d readings exported in %.2f s; files %s (%lld bytes)\n", cliente, numeroRecord(), secondi,
           nomi.join(", ").toUtf8().constData(), byte);
    for (const QString &n : nomi)
        if (n.endsWith(".xls"))
            misuraFoglio(main_prg::DirOUT + cliente + "/ACQUA/" + n);
    const auto base = amb.secondi.find("ENTE SENZA GRIGLIE");
    if (base != amb.secondi.end() && base->second > 0 && std::string(cliente) != base->first)
        printf("%s: the report grids and their side files add %.0f %% to the export without them (%.2f s)\n", cliente,
               (secondi / base->second - 1) * 100, base->second);
    state.counters["record/s"] =
        benchmark::Counter(double(numeroRecord()), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK_CAPTURE(Esporta, senza_griglie, "ENTE SENZA GRIGLIE")->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(Esporta, acqua_gulmeo, "ACQUA_GULMEO")->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(Esporta, tuzma_reti, "TUZMA_RETI")->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char **argv)
{
    return zt::MainBench(argc, argv);
}
