// Where the shipment's copy of the carried-over data (SalvaTrasportoDati) spends its time, at the
// export's size (200,000 readings by default, ZUX_BENCH_RECORD), beside the server's own UPDATE of the
// state of the same rows: each step by itself in a transaction of its own, rolled back, on the file's
// readings claimed as the run claims them and a server that has purged and written out what came
// before. The copy into an empty table (a client's first shipment) and over the rows an earlier
// shipment of the same readings left (every later one), and its deletion alone in each (over the
// earlier rows also joined to the readings themselves, and its read of their points alone); the copy's
// read of the readings alone, with the shared locks the copy takes and without; the same rows
// written into a table without the three indexes of `trasporto_dati`, and only their keys into
// `trasporto_dati`. The readings are the import benchmarks' wide rows, each with a supply point of
// its own. Needs the test server: scripts/bench trasporto_passi.

#include "export/run/Presa_Spedizione.h"
#include "export/run/Selezione_Letture.h"
#include "export/run/Trasporto_Dati.h"
#include "shared/readings/Trasporto_Dati_Colonne.h"
#include "startup/MySql.h"
#include "support/BasiBench.h"
#include "support/MisureBench.h"
#include "support/PassiBench.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <utility>

namespace {

int numeroLetture()
{
    return zt::RecordBench(200000);
}

struct Ambiente {
    std::unique_ptr<zt::TestDatabases> basi;
    QString errore;
    qint64 ultimo = 0; // the id of the file's last reading
};

Ambiente &ambiente()
{
    static Ambiente a = [] {
        Ambiente x;
        x.errore = zt::ApriBasiBench(x.basi, "bench_trasporto_passi");
        if (!x.errore.isEmpty())
            return x;
        const QString presa = MySql::Letterale(esportazione::PresaSpedizione::NomePerFile(7));
        QString &e = x.errore;
        if (!zt::EseguiBench(1, zt::LettureImportateBench(numeroLetture()), e) ||
            !zt::EseguiBench(1, "update letture set indice_file=7, sequenza=id, codice_ente=5, appalto_id=12", e) ||
            !zt::EseguiBench(1,
                             "insert into letture_in_spedizione (id_lettura, presa, corsa, progressivo, sequenza) "
                             "select id, " +
                                 presa + ", 'corsa', 1, sequenza from letture where indice_file=7",
                             e) ||
            !zt::EseguiBench(1, "analyze table letture, letture_in_spedizione", e) ||
            !zt::EseguiBench(1, "create table trasporto_senza_indici like trasporto_dati", e) ||
            !zt::EseguiBench(1,
                             "alter table trasporto_senza_indici drop key ente_pdr, drop key ente_matricola, drop "
                             "key ente_pdp",
                             e))
            return x;
        MySql::Recordset rs;
        if (!MySql::ApriRecordset(1, rs, "select max(id) from letture where indice_file=7") || rs.Eof())
            e = "ultima lettura: " + MySql::UltimoErrore;
        else
            x.ultimo = rs.Field(0).toLongLong();
        return x;
    }();
    return a;
}

// The readings the run copies: the file's claimed ones up to its last.
esportazione::Condizione scritte()
{
    return esportazione::CondizioneScritte(1, 7, numeroLetture(), ambiente().ultimo);
}

struct Misura {
    double secondi = -1, redoMB = 0;
};

// `passo` timed in a transaction of its own, rolled back, on a server that has purged and written out
// what came before: its seconds and the redo it wrote. Negative seconds, with `errore` set, when it or
// the wait failed.
Misura rollback(const std::function<bool()> &passo, QString &errore)
{
    Misura m;
    if (!zt::ServerQuietoBench(errore))
        return m;
    const qint64 redo = zt::StatoBench("Innodb_os_log_written");
    QElapsedTimer t;
    t.start();
    bool ok = false;
    {
        MySql::Transazione tr(1);
        ok = tr.Ok() && passo();
        if (ok)
            m.secondi = double(t.elapsed()) / 1000;
    }
    m.redoMB = double(zt::StatoBench("Innodb_os_log_written") - redo) / 1e6;
    if (!ok)
        errore = MySql::UltimoErrore;
    return m;
}

// True when `sql` ran and changed `attese` rows (every claimed reading's unless told).
bool eseguiTutte(const QString &sql, const QVariantList &par, qint64 attese = -1)
{
    return MySql::EseguiQuery(1, sql, par) && MySql::RigheModificate == (attese < 0 ? numeroLetture() : attese);
}

// The copy's own statement, with the kept columns that the table has, into `tabella`.
bool copiaIn(const QString &tabella, const QStringList &colonne)
{
    const esportazione::Condizione c = scritte();
    QVariantList par = c.parametri;
    par << 5;
    return eseguiTutte("insert into " + tabella + " (" + trasporto::Elenco(colonne) + "," + trasporto::IdLettura +
                           ") select " + trasporto::Elenco(colonne) + ",id from letture where (" + c.testo +
                           ") and codice_ente=?",
                       par);
}

// The same readings as scritte(), named through the alias `l`.
esportazione::Condizione scritteInL()
{
    esportazione::Condizione c = esportazione::CondizioneSpe(1, 7, "l.");
    c.testo += " and (l.sequenza < ? or (l.sequenza = ? and l.id <= ?))";
    c.parametri << numeroLetture() << numeroLetture() << ambiente().ultimo;
    return c;
}

// The copy's read alone, the rows folded by the server so that none travels: `blocca` takes the shared
// locks the copy's INSERT … SELECT takes on what it reads.
bool leggi(const QStringList &colonne, bool blocca)
{
    const esportazione::Condizione c = scritte();
    QVariantList par = c.parametri;
    par << 5;
    MySql::Recordset rs;
    return MySql::ApriRecordset(1, rs,
                                "select count(*), max(concat_ws('|'," + trasporto::Elenco(colonne) +
                                    ")) from letture where (" + c.testo + ") and codice_ente=?" +
                                    (blocca ? " lock in share mode" : ""),
                                par) &&
           !rs.Eof() && rs.Field(0).toLongLong() == numeroLetture();
}

bool salva()
{
    return esportazione::SalvaTrasportoDati(scritte(), 1, 12, "BENCH");
}

// The earlier shipment's rows of the same points deleted, as the copy deletes them before its INSERT;
// `attese` the rows there are to delete.
bool cancellaPrecedenti(qint64 attese)
{
    const esportazione::Condizione c = scritte();
    QVariantList par = c.parametri;
    par << 5 << 5;
    return eseguiTutte("delete t from trasporto_dati t join (select distinct pdr as chiave from letture where (" +
                           c.testo + ") and codice_ente=?) s on t.pdr = s.chiave where t.codice_ente=?",
                       par, attese);
}

// The same deletion joined to the readings themselves, with no list of their distinct points.
bool cancellaPerLettura()
{
    const esportazione::Condizione c = scritteInL();
    QVariantList par = c.parametri;
    par << 5;
    return eseguiTutte("delete t from letture l straight_join trasporto_dati t on t.codice_ente = l.codice_ente and "
                       "t.pdr = l.pdr where (" +
                           c.testo + ") and l.codice_ente=?",
                       par);
}

// The deletion's read alone: the distinct points of the shipped readings, counted by the server.
bool leggiPunti()
{
    const esportazione::Condizione c = scritte();
    QVariantList par = c.parametri;
    par << 5;
    MySql::Recordset rs;
    return MySql::ApriRecordset(
               1, rs, "select count(distinct pdr) from letture where (" + c.testo + ") and codice_ente=?", par) &&
           !rs.Eof() && rs.Field(0).toLongLong() == numeroLetture();
}

// What the copy does over the earlier shipment, were each point's one earlier row changed in place
// from its reading instead of deleted and written anew.
bool aggiornaPrecedenti(const QStringList &colonne)
{
    const esportazione::Condizione c = scritteInL();
    QVariantList par = c.parametri;
    par << 5;
    QStringList imposta;
    for (const QString &n : colonne)
        imposta << "t.`" + n + "` = l.`" + n + "`";
    return eseguiTutte(
        "update trasporto_dati t join letture l on t.codice_ente = l.codice_ente and t.pdr = l.pdr set " +
            imposta.join(',') + ", t." + trasporto::IdLettura + " = l.id where (" + c.testo + ") and l.codice_ente=?",
        par);
}

struct PassiCopia {
    Misura vuota, sopra, lettura, senzaBlocchi, senzaIndici, chiavi, server, cancella, cancellaNulla, perLettura, punti,
        inPosto;
};

bool misura(PassiCopia &p, QString &errore)
{
    QStringList tenute;
    if (!trasporto::PresentiIn("letture", tenute)) {
        errore = "colonne tenute: " + MySql::UltimoErrore;
        return false;
    }
    const QStringList chiavi{"codice_ente", "pdr", "matricola", "pdp"};
    const auto fatto = [&errore](const Misura &m) { return m.secondi >= 0 && errore.isEmpty(); };
    // The earlier shipment's rows are put in, committed, only for the copy over them.
    return zt::EseguiBench(1, "delete from trasporto_dati", errore) && fatto(p.vuota = rollback(salva, errore)) &&
           fatto(p.cancellaNulla = rollback([] { return cancellaPrecedenti(0); }, errore)) &&
           fatto(p.lettura = rollback([&] { return leggi(tenute, true); }, errore)) &&
           fatto(p.senzaBlocchi = rollback([&] { return leggi(tenute, false); }, errore)) &&
           fatto(p.senzaIndici = rollback([&] { return copiaIn("trasporto_senza_indici", tenute); }, errore)) &&
           fatto(p.chiavi = rollback([&] { return copiaIn("trasporto_dati", chiavi); }, errore)) &&
           fatto(p.server = rollback(
                     [] {
                         return eseguiTutte("update letture set stato='SPE', numero_invio=3 where progressivo=1 and "
                                            "indice_file=7 and stato='LET'",
                                            {});
                     },
                     errore)) &&
           (MySql::InTransazione(1, salva) || (errore = "prima spedizione: " + MySql::UltimoErrore, false)) &&
           fatto(p.sopra = rollback(salva, errore)) &&
           fatto(p.cancella = rollback([] { return cancellaPrecedenti(numeroLetture()); }, errore)) &&
           fatto(p.perLettura = rollback(cancellaPerLettura, errore)) &&
           fatto(p.punti = rollback(leggiPunti, errore)) &&
           // Rows a month older: a reading, its date and note differ from the new ones.
           zt::EseguiBench(1,
                           "update trasporto_dati set lettura = concat(lettura, '1'), data_lettura = '01/02/2024', "
                           "ora_lettura = '09:00', nota = 'lettura del mese prima', id_lettura = id_lettura + 1",
                           errore) &&
           fatto(p.inPosto = rollback([&] { return aggiornaPrecedenti(tenute); }, errore)) &&
           zt::EseguiBench(1, "delete from trasporto_dati", errore);
}

void stampa(const char *nome, const Misura &m, const Misura &server)
{
    printf("  %-58s %6.2f s %6.1f MB of redo  %.2f times the UPDATE\n", nome, m.secondi, m.redoMB,
           server.secondi > 0 ? m.secondi / server.secondi : 0.0);
}

// What each line of the report says, in its order.
const std::pair<const char *, Misura PassiCopia::*> Righe[] = {
    {"the copy, into an empty table", &PassiCopia::vuota},
    {"the copy, over the earlier shipment's rows", &PassiCopia::sopra},
    {"its deletion of the earlier rows alone", &PassiCopia::cancella},
    {"its deletion alone, where no earlier row exists", &PassiCopia::cancellaNulla},
    {"its deletion joined to the readings, no list of points", &PassiCopia::perLettura},
    {"its deletion's read alone (the distinct points)", &PassiCopia::punti},
    {"the earlier rows changed in place instead", &PassiCopia::inPosto},
    {"its read alone, with the shared locks", &PassiCopia::lettura},
    {"its read alone, without locks", &PassiCopia::senzaBlocchi},
    {"its INSERT into a table without the three indexes", &PassiCopia::senzaIndici},
    {"its INSERT of the keys alone", &PassiCopia::chiavi},
    {"the server's UPDATE of the same rows' state", &PassiCopia::server}};

void PassiTrasporto(benchmark::State &state)
{
    Ambiente &amb = ambiente();
    if (!zt::ProntoBench(state, amb.errore))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        PassiCopia p;
        QString errore;
        if (!misura(p, errore)) {
            state.SkipWithError(("steps of the copy: " + errore).toStdString().c_str());
            return;
        }
        printf("\ncopy of %d claimed readings into trasporto_dati, load %.1f:\n", numeroLetture(), zt::CaricoBench());
        for (const auto &[nome, campo] : Righe)
            stampa(nome, p.*campo, p.server);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(PassiTrasporto)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    return zt::MainBench(argc, argv);
}
