// Clear Sistema: the work tables of the installation emptied, all of them or none.
#include "mainwindow/settings/Configurazione.h"

#include "shared/Fuzioni_Permessi.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <optional>

namespace configurazione {

namespace {

using main_prg::MostraMessaggio;

struct TabellaLavoro {
    int target;
    const char *nome;
};
// In the order they are emptied: the work orders on the main database, then what hangs on them in
// the branch's database.
const TabellaLavoro tabelleLavoro[] = {
    {0, "lavorazione"}, {1, "letture"},          {1, "caricofile"},    {1, "caricoterminali"},
    {1, "foto"},        {1, "log_trasmissioni"}, {1, "query_fallite"},
};

const QString TitoloErrore = QStringLiteral("ERRORE CLEAN");
const QString TestoErrore = QStringLiteral("Errore durante il CLEAN del sistema");

void errore(const QString &dettaglio)
{
    main_prg::ScriviLog("### Errore in PuliziaSistema [ " + dettaglio + " ]");
    MostraMessaggio("#", TitoloErrore, TestoErrore + "\n" + dettaglio);
}

bool connessioneAperta(int target)
{
    const QSqlDatabase db = MySql::Connessione(target);
    return (db.isValid() && db.isOpen()) || MySql::ApriConnessione(target);
}

} // namespace

bool PuliziaSistema()
{
    // Both transactions are open before the first delete, so that a failure on either database
    // leaves every table as it was.
    for (int target : {0, 1}) {
        if (!connessioneAperta(target)) {
            errore("Nessuna tabella è stata svuotata: database [" + QString::number(target) + "] non raggiungibile");
            return false;
        }
    }
    std::optional<MySql::Transazione> principale(std::in_place, 0);
    std::optional<MySql::Transazione> sede(std::in_place, 1);
    if (!principale->Ok() || !sede->Ok()) {
        errore("Nessuna tabella è stata svuotata: transazione non aperta");
        return false;
    }
    for (const TabellaLavoro &t : tabelleLavoro) {
        if (!MySql::Esegui(t.target, "delete from " + QLatin1String(t.nome), {}, "in PuliziaSistema")) {
            errore("Nessuna tabella è stata svuotata: non si riesce a svuotare la tabella " + QLatin1String(t.nome));
            return false;
        }
    }
    if (!sede->Commit()) {
        errore("Nessuna tabella è stata svuotata: conferma non riuscita sul database della sede");
        return false;
    }
    sede.reset();
    if (!principale->Commit()) {
        errore("Le tabelle della sede sono state svuotate, la tabella lavorazione no");
        return false;
    }
    main_prg::ScriviLog("CLEAN SISTEMA eseguito");
    MostraMessaggio("Info", "CLEAN SISTEMA", "Il sistema è stato resettato con successo");
    return true;
}

bool ClearSistema()
{
    if (!MostraMessaggio("?", "CLEAN SISTEMA",
                         "ATTENZIONE! Questa operazione resetterà tutte le lavorazioni presenti nel sistema per cui "
                         "deve essere eseguita solo da amministratori ed in casi molto particolari pena la perdita "
                         "di tutto il lavoro svolto fino ad oggi\nSi intende procedere?"))
        return false;
    if (!Fuzioni::VerificaPasswordSezione("clean"))
        return false;
    // A clean that failed is told by its own message, never followed by "Fatto"; the start-up runs
    // again all the same, as a part of it may have been committed.
    if (PuliziaSistema())
        MostraMessaggio("Info", "CLEAN SISTEMA", "Fatto");
    return true;
}

} // namespace configurazione
