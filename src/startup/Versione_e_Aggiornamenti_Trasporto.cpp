// `trasporto_dati` narrowed to what later work orders read back of a shipped reading, its rows kept:
// each row learns the id of its reading in `letture`, where a reader of the whole row finds the rest.
#include "startup/Versione_e_Aggiornamenti.h"

#include "shared/readings/Trasporto_Dati_Colonne.h"
#include "startup/MySql.h"

namespace Versione_e_Aggiornamenti {

namespace {

const char *const Contesto = "RestringiTrasportoDati";

bool colonne(int target, QStringList &nomi)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(target, rs,
                       "select column_name from information_schema.columns where table_schema = database() and "
                       "table_name = 'trasporto_dati' order by ordinal_position",
                       {}, Contesto))
        return false;
    for (; !rs.Eof(); rs.MoveNext())
        nomi << rs.Field(0).toString();
    return true;
}

// The rows copied before the table kept the id: the reading of the same work order and number.
bool puntaLeLetture(int target)
{
    return MySql::Esegui(target,
                         "update trasporto_dati t join letture l on l.progressivo = t.progressivo and l.sequenza = "
                         "t.sequenza and l.codice_ente <=> t.codice_ente set t.id_lettura = l.id where t.id_lettura "
                         "is null",
                         {}, Contesto);
}

} // namespace

bool RestringiTrasportoDati(int target)
{
    const Presenza p = PresenzaTabella(target, "trasporto_dati");
    if (p != Presenza::Presente)
        return p == Presenza::Assente;
    QStringList nomi;
    if (!colonne(target, nomi))
        return false;
    if (!nomi.contains(trasporto::IdLettura, Qt::CaseInsensitive) &&
        !MySql::Esegui(target,
                       "alter table trasporto_dati add column " + QString(trasporto::IdLettura) +
                           " int(10) unsigned default NULL",
                       {}, Contesto))
        return false;
    if (!puntaLeLetture(target))
        return false;
    QStringList via;
    for (const QString &n : std::as_const(nomi))
        if (n.compare("id", Qt::CaseInsensitive) != 0 && n.compare(trasporto::IdLettura, Qt::CaseInsensitive) != 0 &&
            !trasporto::Tenuta(n))
            via << "drop column `" + n + "`";
    // One statement: each ALTER rebuilds the table.
    return via.isEmpty() || MySql::Esegui(target, "alter table trasporto_dati " + via.join(", "), {}, Contesto);
}

} // namespace Versione_e_Aggiornamenti
