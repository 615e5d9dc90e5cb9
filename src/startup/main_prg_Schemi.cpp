/*
 * Reads the grid schemas of branch Sede_id and workstation id_macchina from custom_schema and
 * hands them on in two ways. The menu path lists them in order and passes them to the function
 * registered beforehand; the grid path looks up the row of SchemaId and leaves its fields and
 * widths in the shared CampiSchema and LarghezzeSchema.
 */
#include "startup/main_prg_Schemi.h"

#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

namespace main_prg {

namespace {
void (*menuSchemi)(const QVector<SchemaGriglia> &) = nullptr;

QVariant intero(const QString &v)
{
    return Fuzioni::TXTNUM(v).toInt();
}
} // namespace

void ImpostaMenuSchemi(void (*applica)(const QVector<SchemaGriglia> &))
{
    menuSchemi = applica;
}

QVector<SchemaGriglia> ElencoSchemi(bool *ok)
{
    QVector<SchemaGriglia> out;
    MySql::Recordset rs;
    const QString sql = "select id, nome, ordine from custom_schema where sede_id=? and operatore_id=? order by ordine";
    const bool letti = MySql::Esegui(0, rs, sql, {intero(Sede_id), intero(id_macchina)}, "nel leggere gli schemi");
    if (ok)
        *ok = letti;
    if (!letti)
        return out;
    for (; !rs.Eof(); rs.MoveNext())
        out.append({rs.TxtNum("id"), rs.Txt("nome"), rs.TxtNum("ordine"), rs.TxtNum("id") == Fuzioni::Trim(SchemaId)});
    return out;
}

bool CaricaMenuSchemi()
{
    bool ok = false;
    QVector<SchemaGriglia> schemi = ElencoSchemi(&ok);
    if (!ok)
        return false;
    if (schemi.size() > 9)
        schemi.resize(9);
    // With no function registered the list is dropped and the result is still true: false is kept
    // for a failed read.
    if (menuSchemi)
        menuSchemi(schemi);
    return true;
}

bool CaricaSchemaGriglia()
{
    // An empty workstation becomes "1" for later readers too, since id_macchina is shared.
    if (id_macchina.isEmpty())
        id_macchina = "1";
    // The current schema is found by its id, the value the menu and the settings keep.
    const QString sql =
        "select lista_campi, lista_larghezze from custom_schema where id=? and sede_id=? and operatore_id=?";
    const QString contesto = "nel estrarre la lista campi con id " + SchemaId;
    MySql::Recordset rs;
    // On either failure the two shared texts keep their previous values.
    if (!MySql::Esegui(0, rs, sql, {intero(SchemaId), intero(Sede_id), intero(id_macchina)}, contesto))
        return false;
    if (rs.Eof()) {
        MySql::ScriviErrore(contesto, MySql::UltimoErrore);
        return false;
    }
    CampiSchema = rs.Txt("lista_campi");
    LarghezzeSchema = rs.Txt("lista_larghezze");
    return true;
}

} // namespace main_prg
