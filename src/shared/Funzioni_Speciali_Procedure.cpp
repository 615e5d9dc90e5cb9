/*
 * Keeps a table from procedure name to function, filled by RegistraProcedura and read by Chiama. A
 * name must be registered before it is called; otherwise Chiama logs it, shows the not-available
 * box and returns false.
 */
#include "shared/Funzioni_Speciali_Procedure.h"

#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QHash>

namespace funzioni_speciali {

namespace {

// Held inside the function so that it is built on first use, even if a registration runs during
// static initialisation.
QHash<QString, CorpoProcedura> &procedure()
{
    static QHash<QString, CorpoProcedura> tabella;
    return tabella;
}

} // namespace

void RegistraProcedura(const QString &nome, CorpoProcedura procedura)
{
    // Registering a name again replaces the earlier procedure.
    procedure().insert(nome, std::move(procedura));
}

bool ProceduraRegistrata(const QString &nome)
{
    return procedure().contains(nome);
}

bool Chiama(const QString &nome, const QVariantList &argomenti)
{
    const auto p = procedure().constFind(nome);
    if (p == procedure().constEnd()) {
        NonDisponibile(nome);
        return false;
    }
    // Each procedure is a run: a statement of it that fails keeps its closing from telling success.
    const main_prg::CorsaUnMessaggio corsa;
    return (*p)(argomenti);
}

void NonDisponibile(const QString &nome)
{
    main_prg::ScriviLog("Comando " + nome + " non disponibile in questa versione");
    main_prg::MostraMessaggio("!", "Funzione non disponibile", "Questa funzione non è disponibile in questa versione");
}

} // namespace funzioni_speciali
