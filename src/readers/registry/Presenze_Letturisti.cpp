#include "readers/registry/Presenze_Letturisti.h"

#include "shared/text/Fuzioni_Testo.h"
#include "startup/Caricamenti.h"
#include "startup/MySql.h"
#include "startup/MySql_Blocchi.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace letturisti {

namespace {

constexpr int Presenze = 2;
constexpr int ProgrammaLetture = 4;

// A scratch table of this connection alone: no other workstation sees it, even in the same second.
QString nomeAppoggio()
{
    return "terminali_" + QDateTime::currentDateTime().toString("yyyyMMdd_HHmmss") + "_" +
           QString::number(QRandomGenerator::global()->bounded(1u << 20), 16);
}

esiti::Esito erroreFase(int fase)
{
    return esiti::Esito::Errore("#", "ERRORE",
                                "Errore alla fase " + QString::number(fase) + " [ " + MySql::UltimoErrore +
                                    " ]. Contattare subito l'assistenza");
}

bool riempiAppoggio(const QString &appoggio, const QList<LetturistaPresenze> &letturisti, qint64 ditta)
{
    for (qsizetype i = 0; i < letturisti.size(); i += 200) {
        QStringList righe;
        QVariantList valori;
        for (const LetturistaPresenze &l : letturisti.mid(i, 200)) {
            righe << "(?, ?, ?, ?)";
            valori << QString::number(l.numero).rightJustified(3, '0') << l.nome << ProgrammaLetture << ditta;
        }
        if (!MySql::Esegui(Presenze,
                           "insert into " + appoggio + " (trmnum, trmnominativo, trmprogid, trmdittaid) values " +
                               righe.join(','),
                           valori, "btSincronizzaLetturistiPerPaghe"))
            return false;
    }
    return true;
}

} // namespace

QList<LetturistaPresenze> LetturistiDaCopiare()
{
    QList<LetturistaPresenze> out;
    for (int n = 1; n <= 999 && n < int(caricamenti::TabellaLetturisti.size()); ++n) {
        const QString nome = caricamenti::TabellaLetturisti[size_t(n)].nome;
        if (!nome.trimmed().isEmpty())
            out << LetturistaPresenze{n, nome};
    }
    return out;
}

QString DittaPresenze()
{
    return main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "ditta_presenze", "BRINZO");
}

EsitoPresenze CopiaLetturistiPresenze(const QList<LetturistaPresenze> &letturisti, const QString &ditta,
                                      const QString &filiale)
{
    EsitoPresenze e;
    e.fase = 2;
    MySql::Recordset rs;
    if (!MySql::Esegui(Presenze, rs, "select DittaId from ditte where dittanome=? and dittafiliale=?",
                       {ditta, filiale.toUpper()}, "btSincronizzaLetturistiPerPaghe")) {
        e.esito = erroreFase(e.fase);
        return e;
    }
    if (rs.Eof()) {
        e.esito =
            esiti::Esito::Errore("#", "Recupero Id Ditta",
                                 "Non si riese a recuperare l'ID DITTA per ditta=" + ditta + " e filiale=" + filiale);
        return e;
    }
    const qint64 idDitta = Fuzioni::TXTNUM(rs["DittaId"]).toLongLong();
    e.fase = 3;
    const QString appoggio = nomeAppoggio();
    if (!MySql::Esegui(Presenze, "CREATE TEMPORARY TABLE " + appoggio + " LIKE terminali", {},
                       "btSincronizzaLetturistiPerPaghe")) {
        e.esito = esiti::Esito::Errore("#", "Creazione tabella temporanea",
                                       "Non si riesce a create la tabella temporanea " + appoggio +
                                           ". Contattare l'assistenza");
        return e;
    }
    auto passo = [&](int fase, const QString &sql, const QVariantList &valori = {}) {
        e.fase = fase;
        return MySql::Esegui(Presenze, sql, valori, "btSincronizzaLetturistiPerPaghe");
    };
    // Two workstations copying at once would both find a terminal missing and both add it (the
    // attendance table has no unique key). Both write the firm's shared lock row: on one server the
    // second waits for the first's commit, on a cluster's two nodes the second is rolled back at its
    // commit and begun again, and either way it then finds what the first added.
    const bool ok = MySql::InTransazione(Presenze, [&] {
        e.fase = 4;
        e.aggiunti = e.rinominati = 0;
        if (!MySql::PrendiBlocco(Presenze, "presenze_ditta " + QString::number(idDitta)))
            return false;
        // A run begun again starts from an empty scratch table.
        if (!passo(4, "delete from " + appoggio) || !riempiAppoggio(appoggio, letturisti, idDitta))
            return false;
        if (!passo(5, "update terminali a inner join " + appoggio +
                          " b on a.trmnum=b.trmnum and a.trmdittaid=b.trmdittaid and a.trmprogid=b.trmprogid "
                          "and a.trmnominativo<>b.trmnominativo set a.trmnominativo=b.trmnominativo, "
                          "a.trmdipid=0"))
            return false;
        e.rinominati = MySql::RigheModificate;
        if (!passo(5,
                   "update " + appoggio +
                       " b inner join terminali a on a.trmnum=b.trmnum and "
                       "a.trmnominativo=b.trmnominativo and a.trmdittaid=b.trmdittaid and "
                       "a.trmprogid=b.trmprogid set b.trmnum='XYZ', b.trmnominativo='DOPPIONE' where "
                       "b.trmprogid=? and b.trmdittaid=?",
                   {ProgrammaLetture, idDitta}) ||
            !passo(6, "delete from " + appoggio + " where trmnum='XYZ' and trmnominativo='DOPPIONE'") ||
            !passo(7, "insert into terminali (trmnum,trmnominativo,trmprogid, trmdittaid) select "
                      "trmnum,trmnominativo,trmprogid, trmdittaid from " +
                          appoggio))
            return false;
        e.aggiunti = MySql::RigheModificate;
        return true;
    });
    if (!ok) {
        e.esito = erroreFase(e.fase);
        e.aggiunti = e.rinominati = 0;
    }
    // The scratch table goes in every case. A failure to drop it leaves nothing behind the session and
    // does not undo the copy, which is committed: the run's mark tells it beside the copy's counts.
    (void)MySql::Esegui(Presenze, "DROP TEMPORARY TABLE IF EXISTS " + appoggio, {}, "btSincronizzaLetturistiPerPaghe");
    if (e.esito.ok)
        e.fase = 8;
    return e;
}

} // namespace letturisti
