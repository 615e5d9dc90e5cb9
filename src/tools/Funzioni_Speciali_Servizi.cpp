/*
 * Answers small lookups for the console tools and carries out two shared actions, logging and
 * window opening. The client and contract lookups both go through primoValore, which queries
 * letture, while NomeEnte turns a client code into a name using the in-memory table. Logging
 * depends on the user id held in main_prg.
 */
#include "tools/Funzioni_Speciali_Servizi.h"

#include "platform/UiPort.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

#include <memory>

namespace funzioni_speciali {

namespace {

// The value of the work order's lowest reading id, so the answer does not depend on the order the
// server returns rows in; a work order mixing clients or contracts is logged.
int primoValore(const QString &colonna, int lavorazioneId, bool *letto)
{
    MySql::Recordset rs;
    // The column name is joined into the SQL because a placeholder can stand only for a value;
    // both callers pass a fixed name. The id is bound twice, once for the subquery and once for
    // the outer query.
    const bool ok = MySql::Esegui(1, rs,
                                  "SELECT " + colonna + ", (SELECT COUNT(DISTINCT " + colonna +
                                      ") FROM letture WHERE lavorazione_id = ?) AS diversi FROM letture WHERE "
                                      "lavorazione_id = ? ORDER BY id LIMIT 1",
                                  {lavorazioneId, lavorazioneId}, "IdentificaLavorazione");
    // Set before the empty check, so a work order without readings returns 0 with letto true, and
    // a failed query returns 0 with letto false.
    if (letto)
        *letto = ok;
    if (!ok)
        return 0;
    if (rs.Eof())
        return 0;
    if (rs.TxtNum("diversi").toInt() > 1)
        main_prg::ScriviLog("La lavorazione con id " + QString::number(lavorazioneId) + " ha letture con " +
                            rs.TxtNum("diversi") + " valori di " + colonna + ": si usa quello della prima lettura");
    return rs.TxtNum(colonna).toInt();
}

} // namespace

int IdentificaEnteLavorazione(int lavorazioneId, bool *letto)
{
    return primoValore("codice_ente", lavorazioneId, letto);
}

int IdentificaAppaltoLavorazione(int lavorazioneId)
{
    return primoValore("appalto_id", lavorazioneId, nullptr);
}

QString NomeEnte(int codiceEnte)
{
    if (codiceEnte < 0 || codiceEnte >= int(Fuzioni::TabellaEnti.size()))
        return {};
    return Fuzioni::TabellaEnti[size_t(codiceEnte)].ente_nome;
}

void RegistraFunzioneSpeciale(const QString &testo, const QString &numero)
{
    if (main_prg::IdUtilizzatore > 0)
        main_prg::ScriviLogUtilizzatore("Funzione Speciale", testo + numero, numero);
}

void ApriFinestra(const QString &nome)
{
    // The pointer owns the window, which is destroyed once showModal has returned.
    std::unique_ptr<QObject> finestra(ui::makeWindow(nome));
    if (!finestra) {
        NonDisponibile(nome);
        return;
    }
    if (finestra->objectName().isEmpty())
        finestra->setObjectName(nome);
    ui::showModal(finestra.get());
}

QString GetFileNameFromPath(const QString &percorso)
{
    // A path that ends in a backslash gives an empty name.
    const int barra = percorso.lastIndexOf('\\');
    return barra < 0 ? percorso : percorso.mid(barra + 1);
}

} // namespace funzioni_speciali
