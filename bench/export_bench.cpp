// The export of a large work order's imported file into a fixed-width result file (selection, the
// claim of its readings, record loop through the layout, publication and SPE marking), beside the database
// streaming the same columns of the same rows to a file with SELECT ... INTO OUTFILE; the same
// export with every record built by the program; and a file of 20,000 readings exported for a client
// with a rule of its own (KYV) beside the same export under a client without rules and the same
// rows' OUTFILE. The large export is also set beside what it cannot avoid, each timed by itself in the
// same run: the UPDATE of its rows' state, the transport copy's DELETE and INSERT … SELECT, the OUTFILE.
// Needs the test server: run it with scripts/bench export (ZUX_BENCH_RECORD sets the number of
// readings of the large file, 1,000,000 by default).

#include "export/run/Esportazione.h"
#include "export/run/Spedizione_InCorso.h"
#include "shared/readings/Trasporto_Dati_Colonne.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "support/BasiBench.h"
#include "support/MisureBench.h"
#include "support/PassiBench.h"
#include "support/ScriptedPort.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <sys/resource.h>

namespace {

int numeroRecord()
{
    return zt::RecordBench(1000000);
}

constexpr int ConRegola = 20000; // readings of the file shipped with and without a client rule

long piccoMemoriaMB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

// The milliseconds of one step of the run ("SEL 1234 ms"), -1 when it has none.
double millisecondiPasso(const QStringList &passi, const QString &nome)
{
    for (const QString &p : passi)
        if (p.section(' ', 0, -3) == nome)
            return p.section(' ', -2, -2).toDouble();
    return -1;
}

// What the server did meanwhile: pages it read from disk, redo written and waited for, pages
// flushed; a state change that costs many times its rows' size in redo with no disk read is the
// work of the indexes, not of a buffer pool or redo log too small for the table.
struct ContatoriServer {
    qint64 letturePagine = 0, redo = 0, attesaRedo = 0, pagineScritte = 0;
};

ContatoriServer contatoriServer()
{
    ContatoriServer c;
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(1, rs,
                              "show global status where variable_name in ('Innodb_buffer_pool_reads', "
                              "'Innodb_os_log_written', 'Innodb_log_waits', 'Innodb_buffer_pool_pages_flushed')"))
        return c;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nome = rs.Field(0).toString();
        const qint64 v = rs.Field(1).toString().toLongLong();
        if (nome == u"Innodb_buffer_pool_reads")
            c.letturePagine = v;
        else if (nome == u"Innodb_os_log_written")
            c.redo = v;
        else if (nome == u"Innodb_log_waits")
            c.attesaRedo = v;
        else
            c.pagineScritte = v;
    }
    return c;
}

void stampaContatori(const char *cosa, const ContatoriServer &prima, const ContatoriServer &dopo)
{
    printf("  %s: %.1f MB of redo, %lld waits for the redo log, %lld pages read from disk, %lld pages flushed\n", cosa,
           (dopo.redo - prima.redo) / 1e6, dopo.attesaRedo - prima.attesaRedo, dopo.letturePagine - prima.letturePagine,
           dopo.pagineScritte - prima.pagineScritte);
}

// MariaDB's own defaults, which a firm's server runs on: a 128 MB buffer pool, a 96 MB redo log, the
// redo written at each commit, the doublewrite buffer on. The doublewrite buffer cannot change while
// the server runs, so the run as a firm runs it needs a server started so (scripts/bench export
// --server-defaults); on any other it stops, as its figures would not be a firm's.
const std::pair<const char *, const char *> Predefiniti[] = {{"innodb_buffer_pool_size", "134217728"},
                                                             {"innodb_log_file_size", "100663296"},
                                                             {"innodb_flush_log_at_trx_commit", "1"},
                                                             {"innodb_doublewrite", "1"}};

// Empty when the server runs at those defaults; otherwise what differs.
QString diversiDaiPredefiniti()
{
    QStringList diversi;
    for (const auto &[nome, valore] : Predefiniti)
        if (const QString letto = zt::GlobaleBench(nome); letto != QLatin1String(valore))
            diversi << QString(nome) + " = " + (letto.isEmpty() ? "?" : letto) + " (default " + valore + ")";
    return diversi.join(", ");
}

// The table's size beside the server's buffer pool and redo log.
void stampaServer()
{
    QString errore;
    if (!zt::EseguiBench(1, "analyze table letture", errore))
        printf("%s\n", qPrintable(errore));
    MySql::Recordset rs;
    if (MySql::ApriRecordset(1, rs,
                             "select (select round((data_length + index_length) / 1e6) from information_schema.tables "
                             "where table_schema = database() and table_name = 'letture'), "
                             "round(@@innodb_buffer_pool_size / 1e6), round(@@innodb_log_file_size / 1e6), "
                             "@@innodb_doublewrite, @@innodb_flush_log_at_trx_commit") &&
        !rs.Eof())
        printf("letture: %s MB with its indexes; buffer pool %s MB, redo log %s MB, doublewrite %s, redo written "
               "at commit %s\n",
               qPrintable(rs.Txt(0)), qPrintable(rs.Txt(1)), qPrintable(rs.Txt(2)), qPrintable(rs.Txt(3)),
               qPrintable(rs.Txt(4)));
}

// The layout's columns and how the yardstick writes them.
const char *const Colonne = "codice_utente, matricola, lettura, data_lettura, ora_lettura, localita, extra";

struct Ambiente {
    std::unique_ptr<zt::TestDatabases> basi;
    std::unique_ptr<zt::ScriptedPort> porta;
    QTemporaryDir cartella;
    QString errore;
};

[[nodiscard]] bool esegui(const QString &sql, QString &errore)
{
    if (MySql::EseguiQuery(1, sql))
        return true;
    errore = sql + ": " + MySql::UltimoErrore;
    return false;
}

Ambiente &ambiente()
{
    static Ambiente a = [] {
        Ambiente x;
        x.errore = zt::ApriBasiBench(x.basi, "bench_export");
        if (!x.errore.isEmpty())
            return x;
        const int n = numeroRecord();
        QString &e = x.errore;
        if (!esegui("create table if not exists esito_preavvisi (id int auto_increment primary key, lavorazione_id "
                    "int, sequenza int, stato varchar(10), data_ora_effettiva varchar(19), key(lavorazione_id, "
                    "sequenza))",
                    e) ||
            !esegui("insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_nome, "
                    "caricofile_appalto_id) values (7, 1, 'GRANDE.TXT', 12)",
                    e) ||
            // The large file's readings as a client's file leaves them (names, addresses, notes, a
            // point and a meter each), read on the day the layout writes.
            !esegui(zt::LettureImportateBench(n), e) ||
            !esegui("update letture set indice_file=7, appalto_id=12, sequenza=id, codice_ente=90, lettura=id % "
                    "99999, data_lettura='01/03/2024', ora_lettura='10:15' where progressivo=1",
                    e))
            return x;
        if (!esegui("insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_nome, "
                    "caricofile_appalto_id) values (8, 2, 'PICCOLO.TXT', 13)",
                    e) ||
            !esegui(
                "insert into letture (lavorazione_id, progressivo, indice_file, appalto_id, sequenza, stato, extra, "
                "codice_utente, matricola, lettura, data_lettura, ora_lettura, localita, segn1, autolettura) "
                "select 2, 2, 8, 13, seq, 'LET', concat('REC', lpad(seq, 9, '0'), repeat('x', 88)), seq, "
                "concat('M', seq), if(seq % 10 = 0, '', seq % 99999), '01/03/2024', '10:15', 'Città', "
                "if(seq % 20 = 0, '06', ''), seq % 3 = 0 from seq_1_to_" +
                    QString::number(ConRegola),
                e))
            return x;
        // The contract and its layout of eight OUT fields, 100 characters a record.
        Fuzioni::RecordAppalto &c = Fuzioni::TabellaAppalti[12];
        c.appalto_id = 12;
        c.ente_id = 90;
        c.ente_nome = "ENTE GRANDE";
        c.fornitura_id = "A";
        c.fornitura_tipo = "A";
        c.fornitura_descrizione = "ACQUA";
        c.file_tipo_out = 1;
        struct Campo {
            const char *campo, *alias;
            int lun, lunOut;
            const char *inout, *codice;
        } campi[] = {{"extra", "CHIAVE", 12, 12, "IN/OUT", ""},     {"codice_utente", "", 0, 10, "OUT", "N"},
                     {"matricola", "", 0, 15, "OUT", "SD"},         {"lettura", "", 0, 8, "OUT", "N"},
                     {"data_lettura", "", 0, 8, "OUT", "YYYYMMDD"}, {"ora_lettura", "", 0, 4, "OUT", "HHNN"},
                     {"localita", "", 0, 30, "OUT", "SD"},          {"NEW_fotolettura", "", 0, 1, "OUT", ""}};
        // The second contract: the same layout and the kind of reading KYV's rule writes.
        Fuzioni::RecordAppalto &k = Fuzioni::TabellaAppalti[13];
        k = c;
        k.appalto_id = 13;
        k.ente_id = 91;
        for (const int appalto : {12, 13}) {
            int ordine = 1, colonna = 1;
            for (const Campo &f : campi) {
                if (!MySql::EseguiQuery(
                        0,
                        "insert into tracciato (tracciato_appalto_id, tracciato_campo, "
                        "tracciato_alias, tracciato_colonna, tracciato_lunghezza, tracciato_tipo, "
                        "tracciato_null, tracciato_ordine, tracciato_inout, tracciato_len_out, "
                        "tracciato_riempimento, tracciato_default) values "
                        "(?,?,?,?,?,'varchar(50)','NO',?,?,?,?,'')",
                        {appalto, f.campo, f.alias, colonna, f.lun, ordine, f.inout, f.lunOut, f.codice})) {
                    e = "tracciato: " + MySql::UltimoErrore;
                    return x;
                }
                ++ordine;
                colonna += f.lunOut;
            }
            if (appalto == 13 &&
                !MySql::EseguiQuery(0,
                                    "insert into tracciato (tracciato_appalto_id, tracciato_campo, tracciato_alias, "
                                    "tracciato_colonna, tracciato_lunghezza, tracciato_tipo, tracciato_null, "
                                    "tracciato_ordine, tracciato_inout, tracciato_len_out, tracciato_riempimento, "
                                    "tracciato_default) values (13,'NEW_TipoLetture','',?,0,'varchar(50)','NO',?,"
                                    "'OUT',1,'SD','')",
                                    {colonna, ordine})) {
                e = "tracciato: " + MySql::UltimoErrore;
                return x;
            }
        }
        main_prg::DirOUT = x.cartella.path() + "/OUT/";
        main_prg::LavorazioneCorrente = "1";
        main_prg::Sede_id = "1";
        x.porta = std::make_unique<zt::ScriptedPort>();
        return x;
    }();
    return a;
}

#define PREPARA(state)                                                                                                 \
    Ambiente &amb = ambiente();                                                                                        \
    if (!amb.errore.isEmpty()) {                                                                                       \
        state.SkipWithError(amb.errore.toStdString().c_str());                                                         \
        return;                                                                                                        \
    }

// The rows an earlier shipment of the large file's readings left in `trasporto_dati`.
// Each keeps what a shipment keeps, as SPE and read a month before.
QString scrittiPrima()
{
    QStringList valori;
    for (const QString &c : trasporto::Colonne())
        valori << (c == u"stato" ? "'SPE'" : c == u"data_lettura" ? "'01/02/2024'" : c);
    return "insert into trasporto_dati (" + trasporto::Elenco() + ", id_lettura) select " + valori.join(", ") +
           ", id from letture where progressivo=1 and indice_file=7";
}

// Every reading LET and not shipped, `trasporto_dati` empty or (`sopraPrecedenti`) holding the rows
// an earlier shipment of the large file's readings left there.
[[nodiscard]] bool ripristina(bool sopraPrecedenti, QString &errore)
{
    return zt::EseguiBench(1, "update letture set stato='LET', numero_invio=0", errore) &&
           zt::EseguiBench(1, "update caricofile set caricofile_numero_invio=0", errore) &&
           zt::EseguiBench(1, "delete from trasporto_dati", errore) &&
           (!sopraPrecedenti || zt::EseguiBench(1, scrittiPrima(), errore));
}

// The copy's two statements by themselves on the large file's readings, picked by the file alone
// (no claim looked up), each in a transaction of its own rolled back, on a server that has written
// out and purged what came before: the earlier shipment's rows of the same points deleted, and the
// readings' kept columns written. `trasporto_dati` is first put back as it was before the export.
struct CopiaDaSola {
    double cancellazione = -1, inserimento = -1;
};

[[nodiscard]] bool copiaDaSola(bool sopraPrecedenti, const std::function<bool()> &attendi, CopiaDaSola &m,
                               QString &errore)
{
    QStringList tenute;
    if (!trasporto::PresentiIn("letture", tenute)) {
        errore = "kept columns: " + MySql::UltimoErrore;
        return false;
    }
    const QString file = "from letture where progressivo=1 and indice_file=7 and codice_ente=90";
    const QString cancella = "delete t from trasporto_dati t join (select distinct pdr as chiave " + file +
                             ") s on t.pdr = s.chiave where t.codice_ente=90";
    const QString inserisci = "insert into trasporto_dati (" + trasporto::Elenco(tenute) + ", id_lettura) select " +
                              trasporto::Elenco(tenute) + ", id " + file;
    const auto alSolo = [&](const QString &sql, double &secondi) {
        if (!attendi())
            return false;
        MySql::Transazione t(1);
        QElapsedTimer c;
        c.start();
        if (!t.Ok()) {
            errore = "transaction: " + MySql::UltimoErrore;
            return false;
        }
        if (!zt::EseguiBench(1, sql, errore))
            return false;
        secondi = double(c.elapsed()) / 1000;
        return true;
    };
    return zt::EseguiBench(1, "delete from trasporto_dati", errore) &&
           (!sopraPrecedenti || zt::EseguiBench(1, scrittiPrima(), errore)) && alSolo(cancella, m.cancellazione) &&
           alSolo(inserisci, m.inserimento);
}

// One export of a run and the yardstick's UPDATE of its rows right after it.
struct Giro {
    double esporta = 0, aggiornamento = -1;
    QStringList passi;
    qint64 dalServer = 0;
    ContatoriServer allaScrittura, allaPubblicazione, primaUpdate, dopoUpdate;
};

// The second yardstick, on the pages the export has just marked: the server changing the state of the
// same rows by itself (SPE back to LET), as the run's SPE marking must (its SEL step claims the
// readings beside the table instead).
[[nodiscard]] bool aggiornamentoDopo(const std::function<bool()> &attendi, Giro &g, QString &errore)
{
    if (!attendi())
        return false;
    g.primaUpdate = contatoriServer();
    QElapsedTimer u;
    u.start();
    if (!zt::EseguiBench(1, "update letture set stato='LET', numero_invio=0 where progressivo=1 and indice_file=7",
                         errore))
        return false;
    g.aggiornamento = double(u.elapsed()) / 1000;
    g.dopoUpdate = contatoriServer();
    return true;
}

esportazione::FileDaSpedire fileGrande()
{
    esportazione::FileDaSpedire f;
    f.riga = 1;
    f.id = 7;
    f.nome = "GRANDE.TXT";
    f.appaltoId = 12;
    f.let = numeroRecord();
    return f;
}

esportazione::ParametriRun parametriGrande()
{
    esportazione::ParametriRun p;
    p.preferenze = "000010100000010000000000000000";
    p.lavorazione = 1;
    p.azienda = "BENCH";
    p.dirOut = main_prg::DirOUT;
    return p;
}

// On a cluster, ZUX_BENCH_FRAMMENTI ("rows:10000", "bytes:33554432", "statements:1") has the export's
// own session (the branch connection, which holds the file's transaction) replicate its large
// transactions in fragments of that size as they run (streaming replication) instead of one write set
// at the commit; `durante` false puts the session back to whole write sets for the yardsticks. On one
// server, or without the variable, nothing changes. False, with `errore`, when the setting did not take.
[[nodiscard]] bool frammenti(bool durante, QString &errore)
{
    const QStringList f = qEnvironmentVariable("ZUX_BENCH_FRAMMENTI").split(':');
    if (f.size() != 2 || zt::ByteReplicatiBench() < 0)
        return true;
    bool numero = false;
    const qint64 dimensione = f[1].toLongLong(&numero);
    if (!numero || !QStringList{"rows", "bytes", "statements"}.contains(f[0])) {
        errore = "ZUX_BENCH_FRAMMENTI: unit:size, the unit rows, bytes or statements";
        return false;
    }
    if (!zt::EseguiBench(1,
                         "set session wsrep_trx_fragment_unit='" + f[0] +
                             "', wsrep_trx_fragment_size=" + QString::number(durante ? dimensione : 0),
                         errore))
        return false;
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(1, rs, "select @@session.wsrep_trx_fragment_unit, @@session.wsrep_trx_fragment_size") ||
        rs.Eof() || rs.Txt(1).toLongLong() != (durante ? dimensione : 0)) {
        errore = "wsrep_trx_fragment_size did not take: " + MySql::UltimoErrore;
        return false;
    }
    if (durante)
        printf("\nstreaming replication on the export's session: fragments of %lld %s\n", dimensione,
               qPrintable(rs.Txt(0)));
    return true;
}

// The tables the export reads and writes, warm in the waited runs.
const QStringList Calde{"letture", "letture_in_spedizione", "trasporto_dati"};

// The waited runs' redo log as docs/database-server.md recommends for a shipment of this size: four
// times the some 1.1 kB of redo a shipped reading writes, in whole GiB, so that the copy and the
// marking, one transaction, do not have the server flush pages to make room in the log.
[[nodiscard]] bool redoPerSpedizione(QString &errore)
{
    const qint64 gib = qint64(1) << 30;
    const qint64 serve = (qint64(numeroRecord()) * 1100 * 4 + gib - 1) / gib * gib;
    const qint64 ora = zt::GlobaleBench("innodb_log_file_size").toLongLong();
    if (ora >= serve)
        return true;
    if (!zt::ImpostaGlobaleBench("innodb_log_file_size", QString::number(serve), errore))
        return false;
    printf("redo log grown from %lld to %lld MB\n", ora / 1048576, serve / 1048576);
    return true;
}

// What the export cannot avoid, each by itself in the same run: the UPDATE of its rows' state, the
// copy's DELETE and its INSERT … SELECT, and the OUTFILE of its file (the median of three); beside
// it the export, and its copy beside the copy's statements alone.
double sommaInevitabile(double aggiornamento, const CopiaDaSola &copia, double outfile)
{
    return aggiornamento + copia.cancellazione + copia.inserimento + outfile;
}

void stampaSomma(double esporta, const QStringList &passi, double aggiornamento, const CopiaDaSola &copia,
                 double outfile)
{
    if (aggiornamento <= 0 || copia.cancellazione < 0 || copia.inserimento < 0 || outfile <= 0)
        return;
    const double somma = sommaInevitabile(aggiornamento, copia, outfile);
    printf("what the export cannot avoid: UPDATE %.2f + the copy's DELETE %.2f + its INSERT ... SELECT %.2f + "
           "OUTFILE %.2f = %.2f s (the export %.2f s: %.2f times the sum)\n",
           aggiornamento, copia.cancellazione, copia.inserimento, outfile, somma, esporta, esporta / somma);
    if (const double t = millisecondiPasso(passi, "trasporto dati") / 1000; t >= 0)
        printf("  the export's transport copy %.2f s, %.2f s beyond its DELETE and INSERT alone\n", t,
               t - copia.cancellazione - copia.inserimento);
    if (const double spe = millisecondiPasso(passi, "SPE") / 1000; spe >= 0)
        printf("  the export's SPE marking %.2f s, %.2f s beyond the UPDATE\n", spe, spe - aggiornamento);
}

// Arg 0: the records built where the run builds them (the server, for this layout); 1: every record
// built by the program; 2: the server's records read by the run's own connection alone, block
// after block; 3: as 0, on a server at MariaDB's defaults (Predefiniti), with no wait before any
// step, the yardsticks' included; 4: as 0, over the rows an earlier shipment of the same readings left
// in `trasporto_dati`, which the copy deletes first (every shipment of a client after its first). Each
// variant starts from the same `trasporto_dati`: empty, or those rows alone. Three iterations, each
// an export and the UPDATE of its rows right after it.
void EsportazioneLarghezzaFissa(benchmark::State &state)
{
    PREPARA(state);
    const bool dalProgramma = state.range(0) == 1;
    const bool sopraPrecedenti = state.range(0) == 4;
    const bool ditta = state.range(0) == 3;
    if (ditta) {
        if (const QString diversi = diversiDaiPredefiniti(); !diversi.isEmpty()) {
            state.SkipWithError(("not a server at MariaDB's defaults (run it with scripts/bench export "
                                 "--server-defaults): " +
                                 diversi)
                                    .toStdString()
                                    .c_str());
            return;
        }
    }
    // The steps of the waited runs start on a server that has written out and purged what came before.
    QString erroreAttesa;
    const auto attendi = [ditta, &erroreAttesa] { return ditta || zt::ServerQuietoBench(erroreAttesa); };
    if (QString errore; !zt::LogLentoBench(errore)) {
        state.SkipWithError(errore.toStdString().c_str());
        return;
    }
    const esportazione::FileDaSpedire f = fileGrande();
    esportazione::ParametriRun p = parametriGrande();
    p.recordDalProgramma = dalProgramma;
    if (state.range(0) == 2)
        p.connessioniRecord = 1;
    std::vector<Giro> giri;
    for (auto _ : state) {
        state.PauseTiming();
        QString errore;
        // The waited runs start warm: every page of the tables the export reads and writes is in a
        // pool that holds them all, so that no step waits for the disk. A firm's server keeps its own.
        if (!ripristina(sopraPrecedenti, errore) ||
            (!ditta && (!zt::PoolCaldoBench(Calde, errore) || !redoPerSpedizione(errore))) || !attendi()) {
            state.SkipWithError((errore + erroreAttesa).toStdString().c_str());
            return;
        }
        amb.porta->clear();
        amb.porta->answerYes();
        Giro g;
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        // On a cluster, the write-set bytes sent before each step of the run and at its end.
        QList<QPair<QString, qint64>> replicati{{"selezione", zt::ByteReplicatiBench()}};
        bool anticipata = false;
        esportazione::PassoSpedizione = [&replicati, &g, &anticipata](const char *passo) {
            replicati << qMakePair(QString(passo), zt::ByteReplicatiBench());
            // Where a thread writes the records, the server's work starts as it does.
            if (qstrcmp(passo, "anticipo") == 0 || (qstrcmp(passo, "scrittura") == 0 && !anticipata))
                g.allaScrittura = contatoriServer();
            else if (qstrcmp(passo, "pubblicazione") == 0)
                g.allaPubblicazione = contatoriServer();
            anticipata = anticipata || qstrcmp(passo, "anticipo") == 0;
        };
        if (!frammenti(true, errore)) {
            state.SkipWithError(errore.toStdString().c_str());
            return;
        }
        const esportazione::EsitoRun e = esportazione::ESPORTA_LETTURE({f}, p, {});
        esportazione::PassoSpedizione = {};
        g.esporta = double(t.elapsed()) / 1000;
        state.PauseTiming();
        if (!frammenti(false, errore)) {
            state.SkipWithError(errore.toStdString().c_str());
            return;
        }
        replicati << qMakePair(QString("fine"), zt::ByteReplicatiBench());
        // The marking of the shipped readings commits after the publication.
        if (replicati.first().second >= 0) {
            printf("\nwrite sets sent by the export (wsrep_max_ws_size %lld bytes):\n", zt::LimiteWriteSetBench());
            for (int i = 0; i + 1 < replicati.size(); ++i)
                printf("  from %-13s %10.1f MB\n", qPrintable(replicati[i].first),
                       (replicati[i + 1].second - replicati[i].second) / 1e6);
        }
        printf("\nsteps: %s\n", e.tempi.join(", ").toUtf8().constData());
        g.passi = e.tempi;
        g.dalServer = e.recordDalServer;
        if (e.stato != esportazione::EsitoRun::Stato::Concluso) {
            state.SkipWithError(("export failed: " + amb.porta->dump()).toStdString().c_str());
            return;
        }
        if (!aggiornamentoDopo(attendi, g, errore)) {
            state.SkipWithError((errore + erroreAttesa).toStdString().c_str());
            return;
        }
        giri.push_back(g);
        state.ResumeTiming();
    }
    // The copy's statements by themselves, here, so that the sum of the goal comes from this run.
    QString errore;
    CopiaDaSola copia;
    if (!copiaDaSola(sopraPrecedenti, attendi, copia, errore)) {
        state.SkipWithError((errore + erroreAttesa).toStdString().c_str());
        return;
    }
    // The first yardstick again, here, so that the ratio of the goal comes from this run.
    if (!attendi()) {
        state.SkipWithError(erroreAttesa.toStdString().c_str());
        return;
    }
    // Three times: one OUTFILE moves by half from one to the next, so the ratio is taken against
    // their median.
    std::vector<double> outfiles;
    for (int i = 0; i < 3 && errore.isEmpty(); ++i)
        outfiles.push_back(zt::SelectIntoOutfileBench(
            Colonne, "from letture where progressivo=1 and indice_file=7 order by sequenza", errore));
    std::sort(outfiles.begin(), outfiles.end());
    const double outfile = errore.isEmpty() ? outfiles[1] : -1;
    // Each export beside the sum with its own UPDATE: the UPDATE, three quarters of the sum, moves by
    // a tenth from one export to the next, and so does the export, not always with it; so the run's
    // figure is the export whose ratio is the median of its iterations.
    const auto somma = [&](const Giro &g) { return sommaInevitabile(g.aggiornamento, copia, outfile); };
    std::vector<const Giro *> inOrdine;
    for (const Giro &g : giri) {
        inOrdine.push_back(&g);
        if (outfile > 0)
            printf("export %.2f s: %.2f times the sum with its UPDATE (%.2f s)\n", g.esporta, g.esporta / somma(g),
                   g.aggiornamento);
        else
            printf("export %.2f s, its UPDATE %.2f s\n", g.esporta, g.aggiornamento);
    }
    std::sort(inOrdine.begin(), inOrdine.end(),
              [&](const Giro *a, const Giro *b) { return a->esporta / somma(*a) < b->esporta / somma(*b); });
    const Giro &m = *inOrdine[inOrdine.size() / 2];
    const QString uscita = main_prg::DirOUT + "ENTE GRANDE/ACQUA/GRANDE.TXT";
    printf("\nreadings: %d (records built by the server: %lld)\nexport to a fixed-width file%s%s: %.1f s (%lld "
           "bytes), the median of %zu\n",
           numeroRecord(), m.dalServer,
           dalProgramma               ? ", every record built by the program"
           : p.connessioniRecord == 1 ? ", records read by the run's connection alone"
                                      : "",
           ditta             ? ", on a server at MariaDB's defaults (no wait before any step)"
           : sopraPrecedenti ? ", each step waited for, over an earlier shipment's rows of the same readings"
                             : ", each step waited for",
           m.esporta, QFile(uscita).size(), giri.size());
    printf("steps of that export: %s\n", m.passi.join(", ").toUtf8().constData());
    printf("server-side UPDATE of the state of the same rows (SPE to LET): %.2f s (the export: %.2f times)\n",
           m.aggiornamento, m.aggiornamento > 0 ? m.esporta / m.aggiornamento : 0.0);
    // Each marking is one UPDATE of the run: beside the yardstick it shows what the run adds to it.
    for (const char *marcatura : {"SEL", "SPE"})
        if (const double s = millisecondiPasso(m.passi, marcatura) / 1000; s >= 0 && m.aggiornamento > 0)
            printf("  %s marking: %.1f s, %.2f times the UPDATE\n", marcatura, s, s / m.aggiornamento);
    if (outfile > 0)
        printf("SELECT ... INTO OUTFILE of the same columns and rows: %.2f / %.2f / %.2f s, median %.2f s (the "
               "export: %.1f times)\n",
               outfiles[0], outfiles[1], outfiles[2], outfile, m.esporta / outfile);
    else
        printf("SELECT ... INTO OUTFILE: %s\n", qPrintable(errore));
    stampaSomma(m.esporta, m.passi, m.aggiornamento, copia, outfile);
    stampaServer();
    stampaContatori("transport copy and SPE marking", m.allaScrittura, m.allaPubblicazione);
    stampaContatori("the UPDATE", m.primaUpdate, m.dopoUpdate);
    state.counters["record/s"] =
        benchmark::Counter(double(numeroRecord()), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_rss_MB"] = double(piccoMemoriaMB());
}

// The readings as a firm ships them, for the first time: LET, in a table rebuilt since they were
// last SPE, so that no page of theirs has held them SPE, on a server that has written out and
// purged what came before, every page of the tables the export reads and writes in its pool.
[[nodiscard]] bool maiSpedite(bool sopraPrecedenti, QString &errore)
{
    return ripristina(sopraPrecedenti, errore) && zt::EseguiBench(1, "alter table letture force", errore) &&
           zt::PoolCaldoBench(Calde, errore) && zt::ServerQuietoBench(errore);
}

// The export beside the server's own UPDATE of the same rows' state from LET to SPE, each on
// readings never SPE before (maiSpedite before each); the order alternates from one round to the
// next, so that neither pays or saves for coming first. After the export, the UPDATE back to LET on
// the pages the export has just marked, as EsportazioneLarghezzaFissa measures it. Arg 0: into an
// empty `trasporto_dati`; 1: over the rows an earlier shipment of the same readings left there.
// Rounds: ZUX_BENCH_GIRI, 4 by default.
void EsportazionePrimoSpe(benchmark::State &state)
{
    PREPARA(state);
    const bool sopraPrecedenti = state.range(0) == 1;
    const int scelti = qEnvironmentVariableIntValue("ZUX_BENCH_GIRI");
    const int giri = scelti > 0 ? scelti : 4;
    const QString primoSpe = QString("update letture set stato='SPE', numero_invio=1 where progressivo=1 and "
                                     "indice_file=7");
    const QString indietro = "update letture set stato='LET', numero_invio=0 where progressivo=1 and indice_file=7";
    printf("\n%d readings, %s; each measure on readings never SPE before\n", numeroRecord(),
           sopraPrecedenti ? "over an earlier shipment's rows" : "into an empty trasporto_dati");
    std::vector<double> rapporti;
    for (auto _ : state) {
        for (int giro = 0; giro < giri; ++giro) {
            const bool exportPrima = giro % 2 == 0;
            double esporta = 0, aggiorna = 0, dopo = 0;
            double caricoEsporta = 0, caricoAggiorna = 0;
            // What the server read from disk and flushed during each: the one that comes after the
            // other may meet a pool the other filled.
            ContatoriServer primaEsporta, dopoEsporta, primaAggiorna, dopoAggiorna;
            esportazione::EsitoRun e;
            QString errore;
            const auto misuraExport = [&]() -> bool {
                if (!maiSpedite(sopraPrecedenti, errore))
                    return false;
                amb.porta->clear();
                amb.porta->answerYes();
                primaEsporta = contatoriServer();
                QElapsedTimer t;
                t.start();
                e = esportazione::ESPORTA_LETTURE({fileGrande()}, parametriGrande(), {});
                esporta = double(t.elapsed()) / 1000;
                dopoEsporta = contatoriServer();
                caricoEsporta = zt::CaricoBench();
                if (e.stato != esportazione::EsitoRun::Stato::Concluso) {
                    errore = "export failed: " + amb.porta->dump();
                    return false;
                }
                // The old yardstick: back to LET on pages that have just held the readings SPE.
                QElapsedTimer u;
                if (!zt::ServerQuietoBench(errore))
                    return false;
                u.start();
                if (!zt::EseguiBench(1, indietro, errore))
                    return false;
                dopo = double(u.elapsed()) / 1000;
                return true;
            };
            const auto misuraUpdate = [&]() -> bool {
                if (!maiSpedite(sopraPrecedenti, errore))
                    return false;
                primaAggiorna = contatoriServer();
                QElapsedTimer u;
                u.start();
                if (!zt::EseguiBench(1, primoSpe, errore))
                    return false;
                aggiorna = double(u.elapsed()) / 1000;
                dopoAggiorna = contatoriServer();
                caricoAggiorna = zt::CaricoBench();
                return true;
            };
            const bool ok = exportPrima ? misuraExport() && misuraUpdate() : misuraUpdate() && misuraExport();
            if (!ok) {
                state.SkipWithError(errore.toStdString().c_str());
                return;
            }
            const double spe = millisecondiPasso(e.tempi, "SPE") / 1000;
            rapporti.push_back(esporta / aggiorna);
            printf("round %d (%s first; load %.1f at the export's end, %.1f at the UPDATE's): export %.2f s, "
                   "UPDATE LET to SPE %.2f s: %.2f times; SPE marking %.2f s, %.2f times the UPDATE; the UPDATE "
                   "back to LET after the export %.2f s (the export: %.2f times it)\n  steps: %s\n",
                   giro + 1, exportPrima ? "export" : "UPDATE", caricoEsporta, caricoAggiorna, esporta, aggiorna,
                   esporta / aggiorna, spe, spe / aggiorna, dopo, esporta / dopo,
                   e.tempi.join(", ").toUtf8().constData());
            stampaContatori("the export", primaEsporta, dopoEsporta);
            stampaContatori("the UPDATE LET to SPE", primaAggiorna, dopoAggiorna);
        }
    }
    std::sort(rapporti.begin(), rapporti.end());
    if (!rapporti.empty())
        printf("the export beside the UPDATE LET to SPE: %.2f to %.2f times\n", rapporti.front(), rapporti.back());
}

// The file of 20,000 readings shipped under a client without rules (arg 0) and under KYV, whose rule
// writes the kind of reading into every record (arg 1; arg 2: its rows read by the run's connection
// alone), each beside the OUTFILE of the same rows.
void EsportazioneConRegola(benchmark::State &state)
{
    PREPARA(state);
    const bool regola = state.range(0) >= 1;
    Fuzioni::TabellaAppalti[13].ente_nome = regola ? "KYV" : "ENTE PICCOLO";
    esportazione::FileDaSpedire f;
    f.riga = 1;
    f.id = 8;
    f.nome = "PICCOLO.TXT";
    f.appaltoId = 13;
    f.let = ConRegola;
    esportazione::ParametriRun p;
    p.preferenze = "000010100000010000000000000000";
    p.lavorazione = 2;
    p.azienda = "BENCH";
    p.dirOut = main_prg::DirOUT;
    if (state.range(0) == 2)
        p.connessioniRecord = 1;
    static double senzaRegola = 0;
    double secondi = 0, outfile = 0;
    esportazione::EsitoRun e;
    const QString righe = QDir(qEnvironmentVariable("ZUX_TEST_DB_FILES")).filePath("letture_piccolo.txt");
    for (auto _ : state) {
        state.PauseTiming();
        QString errore;
        // Each variant carries its readings over into the same empty table: the run after another
        // would otherwise also delete the rows the first one carried over.
        if (!zt::EseguiBench(1, "update letture set stato='LET', numero_invio=0 where progressivo=2", errore) ||
            !zt::EseguiBench(1, "update caricofile set caricofile_numero_invio=0 where caricofile_id=8", errore) ||
            !zt::EseguiBench(1, "delete from trasporto_dati", errore)) {
            state.SkipWithError(errore.toStdString().c_str());
            return;
        }
        amb.porta->clear();
        amb.porta->answerYes();
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        e = esportazione::ESPORTA_LETTURE({f}, p, {});
        secondi = double(t.elapsed()) / 1000;
        if (e.stato != esportazione::EsitoRun::Stato::Concluso) {
            state.SkipWithError(("export failed: " + amb.porta->dump()).toStdString().c_str());
            return;
        }
        state.PauseTiming();
        QFile::remove(righe);
        QElapsedTimer o;
        o.start();
        if (!zt::EseguiBench(1,
                             QString("select ") + Colonne + " into outfile '" + righe +
                                 "' from letture where progressivo=2 and indice_file=8 order by sequenza",
                             errore)) {
            state.SkipWithError(errore.toStdString().c_str());
            return;
        }
        outfile = double(o.elapsed()) / 1000;
        state.ResumeTiming();
    }
    printf("\n%d readings, %s: export %.2f s (records built by the server: %lld), SELECT ... INTO OUTFILE %.2f s "
           "(%.1f times)\nsteps: %s\n",
           ConRegola,
           !regola                    ? "client without rules"
           : p.connessioniRecord == 1 ? "client KYV with its rule, rows read by the run's connection alone"
                                      : "client KYV with its rule",
           secondi, e.recordDalServer, outfile, outfile > 0 ? secondi / outfile : 0.0,
           e.tempi.join(", ").toUtf8().constData());
    if (!regola)
        senzaRegola = secondi;
    else if (senzaRegola > 0)
        printf("with the rule: %.2f times the export without rule\n", secondi / senzaRegola);
}

// The yardstick: the server writes the same columns of the same rows to a file by itself.
void SelectIntoOutfile(benchmark::State &state)
{
    PREPARA(state);
    const QString cartellaServer = qEnvironmentVariable("ZUX_TEST_DB_FILES");
    if (cartellaServer.isEmpty()) {
        state.SkipWithError("ZUX_TEST_DB_FILES not set (run through scripts/bench)");
        return;
    }
    const QString righe = QDir(cartellaServer).filePath("letture_export.txt");
    double secondi = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(righe);
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        if (!MySql::EseguiQuery(1, QString("select ") + Colonne + " into outfile '" + righe +
                                       "' from letture where progressivo=1 and indice_file=7 order by sequenza")) {
            state.SkipWithError(("select into outfile failed: " + MySql::UltimoErrore).toStdString().c_str());
            return;
        }
        secondi = double(t.elapsed()) / 1000;
    }
    printf("\nSELECT ... INTO OUTFILE of the same columns: %.1f s (%lld bytes)\n", secondi, QFile(righe).size());
}

} // namespace

BENCHMARK(EsportazioneLarghezzaFissa)->DenseRange(0, 4)->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK(EsportazionePrimoSpe)->DenseRange(0, 1)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(EsportazioneConRegola)->DenseRange(0, 2)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(SelectIntoOutfile)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char **argv)
{
    return zt::MainBench(argc, argv);
}
