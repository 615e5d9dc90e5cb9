/*
 * Reads, stores and switches the column layouts of one branch and workstation. Elenco is the base
 * of the rest: creation uses it to test the limit and find the next position, removal to number
 * the rows again, the automatic choice to find a first layout. The layout in use lives outside the
 * table, in the main_prg globals and the settings, so Elimina and Scegli have to keep table,
 * memory and settings in step.
 */
#include "mainwindow/grid/Schemi_Griglia.h"

#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"
#include "startup/main_prg_Schemi.h"

namespace schemi {

namespace {

// Binds ids as numbers although the program holds them as text; text that toLongLong cannot read
// becomes 0.
QVariant intero(const QString &v)
{
    return Fuzioni::TXTNUM(Fuzioni::Trim(v)).toLongLong();
}

QVariant sede()
{
    return intero(main_prg::Sede_id);
}
// An empty id_macchina counts as workstation 1, so reads and writes agree on the same rows.
QVariant operatore()
{
    return intero(main_prg::id_macchina.isEmpty() ? QStringLiteral("1") : main_prg::id_macchina);
}

// Entries must hold no comma and must not be empty: Elenco splits on commas and drops empty parts,
// so a stored "a,,b" comes back as two entries.
QString pulisci(const QStringList &voci)
{
    QStringList out;
    for (const QString &v : voci)
        out << Fuzioni::Trim(v);
    return out.join(',');
}

const QString Contesto = QStringLiteral("sugli schemi della griglia");

bool esegui(const QString &sql, const QVariantList &parametri)
{
    return MySql::Esegui(0, sql, parametri, Contesto);
}

// Positions 1..n again, in the present order, after a removal.
bool rinumera()
{
    QList<Schema> elenco;
    if (!Elenco(elenco))
        return false;
    // Only rows out of place are written: when positions 1, 2, 4 remain, the third row alone is
    // updated, from 4 to 3.
    for (int i = 0; i < elenco.size(); ++i)
        if (elenco[i].ordine != i + 1 &&
            !esegui("update custom_schema set ordine=? where id=?", {i + 1, intero(elenco[i].id)}))
            return false;
    return true;
}

} // namespace

// The list is emptied before the query, so a failed read never leaves old rows in it. The id
// settles the order of layouts that share a position.
bool Elenco(QList<Schema> &out)
{
    out.clear();
    MySql::Recordset rs;
    const QString sql = "select id, nome, lista_campi, lista_larghezze, ordine from custom_schema "
                        "where sede_id=? and operatore_id=? order by ordine, id";
    if (!MySql::Esegui(0, rs, sql, {sede(), operatore()}, Contesto))
        return false;
    for (; !rs.Eof(); rs.MoveNext()) {
        Schema s;
        s.id = rs.TxtNum("id");
        s.nome = rs.Txt("nome");
        s.campi = rs.Txt("lista_campi").split(',', Qt::SkipEmptyParts);
        s.larghezze = rs.Txt("lista_larghezze").split(',', Qt::SkipEmptyParts);
        s.ordine = rs.TxtNum("ordine").toInt();
        out << s;
    }
    return true;
}

bool Crea(const QString &nome, const QStringList &campi, const QStringList &larghezze, QString &nuovoId,
          QString *errore)
{
    QList<Schema> elenco;
    if (!Elenco(elenco)) {
        if (errore)
            *errore = MySql::UltimoErrore;
        return false;
    }
    if (elenco.size() >= MassimoSchemi) {
        if (errore)
            *errore = MessaggioTroppi;
        return false;
    }
    // The next position follows the highest one in use, not the count, and stops at MassimoSchemi:
    // with positions 1, 2 and 9 the new layout also gets 9, and Elenco orders the two by id.
    int ordine = 0;
    for (const Schema &s : elenco)
        ordine = std::max(ordine, s.ordine);
    if (!esegui("insert into custom_schema (sede_id, operatore_id, nome, lista_campi, lista_larghezze, ordine) "
                "values (?, ?, ?, ?, ?, ?)",
                {sede(), operatore(), Fuzioni::Trim(nome), pulisci(campi), pulisci(larghezze),
                 std::min(ordine + 1, MassimoSchemi)})) {
        if (errore)
            *errore = MySql::UltimoErrore;
        return false;
    }
    // A row stored whose id could not be read back gives no id ("0"): the caller tells it stored.
    nuovoId = MySql::UltimoIdInserito;
    return true;
}

// Writes the table only: the position stays, and the lists in main_prg are not refreshed here even
// when the layout is the one in use.
bool Aggiorna(const QString &id, const QString &nome, const QStringList &campi, const QStringList &larghezze)
{
    return esegui("update custom_schema set nome=?, lista_campi=?, lista_larghezze=? where id=? and sede_id=? "
                  "and operatore_id=?",
                  {Fuzioni::Trim(nome), pulisci(campi), pulisci(larghezze), intero(id), sede(), operatore()});
}

platform::Outcome Elimina(const QString &id)
{
    // The removal and the positions after it are one change: a failure leaves the list as it was.
    if (!MySql::InTransazione(0, [&id] {
            return esegui("delete from custom_schema where id=? and sede_id=? and operatore_id=?",
                          {intero(id), sede(), operatore()}) &&
                   rinumera();
        }))
        return false;
    // "0" is the value ScegliSeNessuno takes for no layout in use. The result stays true even if
    // the setting cannot be written, because the row is already gone.
    if (Fuzioni::Trim(main_prg::SchemaId) == Fuzioni::Trim(id)) {
        main_prg::SchemaId = "0";
        main_prg::SchemaOrdine.clear();
        main_prg::CampiSchema.clear();
        main_prg::LarghezzeSchema.clear();
        // After the deletion's COMMIT: a failure tells the deletion that stands with it.
        QString errore;
        if (!main_prg::ScriviImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "schema_id", "0", errore))
            main_prg::MostraMessaggio("#", "Griglia",
                                      "La griglia è stata eliminata, ma le impostazioni la indicano ancora come "
                                      "griglia in uso.\n[ " +
                                          errore + " ]");
    }
    return true;
}

bool Scegli(const Schema &s)
{
    // Read before it becomes the workstation's: a layout that cannot be read, or not stored as the
    // workstation's, leaves the one in use.
    const QString inUso = main_prg::SchemaId, ordine = main_prg::SchemaOrdine, campi = main_prg::CampiSchema,
                  larghezze = main_prg::LarghezzeSchema;
    // Puts back all four globals together and returns false, so that each failing step can end
    // with it.
    const auto lasciaQuello = [&] {
        main_prg::SchemaId = inUso;
        main_prg::SchemaOrdine = ordine;
        main_prg::CampiSchema = campi;
        main_prg::LarghezzeSchema = larghezze;
        return false;
    };
    // CaricaSchemaGriglia gets no argument, so the chosen id goes into SchemaId before the call.
    main_prg::SchemaId = s.id;
    if (!main_prg::CaricaSchemaGriglia())
        return lasciaQuello();
    main_prg::SchemaOrdine = QString::number(s.ordine);
    if (!main_prg::SalvaImpostazioni(
            main_prg::AppImpostazioni,
            {{"PARAMETRI", "schema_id", s.id}, {"PARAMETRI", "schema_ordine", main_prg::SchemaOrdine}}))
        return lasciaQuello();
    return true;
}

void ScegliSeNessuno()
{
    const QString corrente = Fuzioni::Trim(main_prg::SchemaId);
    if (!corrente.isEmpty() && corrente != "0")
        return;
    QList<Schema> elenco;
    // A failed read or an empty list leaves no layout in use, without a message from here.
    if (Elenco(elenco) && !elenco.isEmpty())
        Scegli(elenco.first());
}

} // namespace schemi
