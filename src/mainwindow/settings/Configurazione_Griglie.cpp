/*
 * Serves the four editable grids from one table of descriptions, so that reading, editing,
 * deleting and adding share the same code. `dettagli` gives a grid's table, columns, questions and
 * insert statement, and each operation looks there for what it needs. Table and column names in
 * the SQL come from these descriptions and not from the caller; ids and typed values are bound as
 * parameters. The operations write to the database only: the rows on screen change when
 * RigheGriglia is called again.
 */
#include "mainwindow/settings/Configurazione_Griglie.h"

#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Input.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

namespace configurazione {

namespace {

using Fuzioni::Trim;
using main_prg::MostraMessaggio;

// What a grid needs beyond its public description. The entries in `dettagli` are filled by
// position, so a field added or moved here must be added or moved in each of them.
struct Dettagli {
    DescrizioneGriglia descrizione;
    QString titoloCancellazione;
    QString testoCancellazione;
    QString nuovaRiga; // INSERT of a new row: its id, then one placeholder text per text value
    bool righe(QStringList &righe, Fuzioni::Avanzamento *avanzamento) const;
    Griglia griglia;
};

// The text a new row's text columns get until someone edits them.
const QString Segnaposto = QStringLiteral("???");

QString riga(const QStringList &celle)
{
    // The tab is the cell separator, so the order of the texts given here must be that of the
    // grid's columns in `dettagli`.
    return celle.join('\t');
}

bool righeSedi(QStringList &righe)
{
    if (!Fuzioni::CaricaSedi())
        return false;
    // Entries with a blank name are positions without a branch and get no row.
    for (const Fuzioni::RecordSede &s : Fuzioni::TabellaSedi)
        if (!Trim(s.sede_nome).isEmpty())
            righe << riga({QString::number(s.sede_id), s.sede_nome, s.sede_alias, s.sede_attiva ? "1" : "0", s.sede_db,
                           s.sede_DSN});
    return true;
}

bool righeComputer(QStringList &righe)
{
    MySql::Recordset rs;
    // Read straight from the database, unlike the other grids, which reload a table in memory and
    // list that. Reloading this grid does not touch TabellaComputer.
    if (!MySql::Esegui(0, rs, "select * from computer order by computer_id asc", {}, "nel leggere i computer"))
        return false;
    for (; !rs.Eof(); rs.MoveNext())
        righe << riga({rs.TxtNum("computer_id"), rs.TxtNum("computer_sede_id"), rs.Txt("computer_descrizione"),
                       rs.Txt("computer_versione_software"), rs.Txt("computer_attivo")});
    return true;
}

bool righeEnti(QStringList &righe, Fuzioni::Avanzamento *avanzamento)
{
    if (!Fuzioni::CaricaEnti(avanzamento))
        return false;
    // The position in the table is the client's id. Counting starts at 1, so entry 0 is not shown.
    for (size_t i = 1; i < Fuzioni::TabellaEnti.size(); ++i)
        if (!Trim(Fuzioni::TabellaEnti[i].ente_nome).isEmpty())
            righe << riga({QString::number(i), Fuzioni::TabellaEnti[i].ente_nome});
    return true;
}

bool righeAppalti(QStringList &righe, Fuzioni::Avanzamento *avanzamento)
{
    if (!Fuzioni::CaricaAppalti(avanzamento))
        return false;
    // Highest id first: the "*" counts from the first row.
    for (size_t i = Fuzioni::TabellaAppalti.size() - 1; i >= 1; --i) {
        const Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[i];
        // A contract is listed only when its client's name is filled in. With positions 1, 2 and 5
        // filled, the rows come out as 5, 2, 1.
        if (!Trim(a.ente_nome).isEmpty())
            righe << riga({QString::number(i), QString::number(a.ente_id), a.fornitura_id, a.fornitura_tipo});
    }
    return true;
}

const Dettagli &dettagli(Griglia g)
{
    // Built once, at the first call, so the highest ids are taken from the table sizes at that
    // moment: 100 entries give 99. The entries must follow the order of the Griglia enum, whose
    // value is the index used at the end. Contracts have no name column, so the id column takes
    // its place in the delete question.
    static const Dettagli tutte[] = {
        {{"Sedi",
          "sede",
          "sede_id",
          {{"id", ChiaveId},
           {"nome", "sede_nome", true},
           {"alias", "sede_alias", true},
           {"attiva", "sede_attiva"},
           {"db", "sede_db", true},
           {"dsn", "sede_dsn", true}},
          "sede_nome",
          int(Fuzioni::TabellaSedi.size()) - 1},
         "Cancellazione sede",
         "Sicuro di voler eliminare il record relativo alla sede ",
         "insert into sede (sede_id, sede_nome, sede_alias, sede_attiva, sede_db, sede_dsn) "
         "values (?, ?, ?, 1, ?, ?)",
         Griglia::Sedi},
        {{"Computer",
          "computer",
          "computer_id",
          {{"id", ChiaveId},
           {"sede id", "computer_sede_id"},
           {"descrizione", "computer_descrizione", true},
           {"versione software", "computer_versione_software", true},
           {"attivo", "computer_attivo", true}},
          "computer_descrizione",
          int(Fuzioni::TabellaComputer.size()) - 1},
         "Cancellazione computer",
         "Sicuro di voler eliminare il record relativo al computer ",
         "insert into computer (computer_id, computer_sede_id, computer_descrizione, computer_versione_software, "
         "computer_attivo) values (?, 1, ?, 0, 1)",
         Griglia::Computer},
        {{"Enti",
          "ente",
          "ente_id",
          {{"id", ChiaveId}, {"nome", "ente_nome", true}},
          "ente_nome",
          int(Fuzioni::TabellaEnti.size()) - 1},
         "Cancellazione ente",
         "Sicuro di voler eliminare il record relativo all'ente ",
         "insert into ente (ente_id, ente_nome) values (?, ?)",
         Griglia::Enti},
        {{"Appalti",
          "appalto",
          "appalto_id",
          {{"id", ChiaveId},
           {"ente id", "appalto_ente_id"},
           {"fornitura (G/E/A/T)", "appalto_fornitura", true},
           {"tipologia (M/E/S/A/)", "appalto_tipo", true}},
          ChiaveId,
          int(Fuzioni::TabellaAppalti.size()) - 1},
         "Cancellazione appalto",
         "Sicuro di voler eliminare il record relativo all'appalto ",
         "insert into appalto (appalto_id, appalto_ente_id, appalto_fornitura, appalto_tipo) values (?, 1, 'G', 'M')",
         Griglia::Appalti},
    };
    return tutte[int(g)];
}

bool Dettagli::righe(QStringList &out, Fuzioni::Avanzamento *avanzamento) const
{
    // Only clients and contracts take the progress object; the other two grids load without it.
    switch (griglia) {
    case Griglia::Sedi:
        return righeSedi(out);
    case Griglia::Computer:
        return righeComputer(out);
    case Griglia::Enti:
        return righeEnti(out, avanzamento);
    case Griglia::Appalti:
        return righeAppalti(out, avanzamento);
    }
    return false;
}

const Colonna *colonna(Griglia g, const QString &chiave)
{
    // Finds a column by its key, and gives null for an unknown key and for the id column, which
    // therefore cannot be edited. The pointer stays valid because the descriptions live as long as
    // the program.
    for (const Colonna &c : Descrizione(g).colonne)
        if (c.chiave == chiave && c.chiave != ChiaveId)
            return &c;
    return nullptr;
}

bool idValido(const QString &id, const char *procedura)
{
    if (Fuzioni::IsIntero(Trim(id)))
        return true;
    // A bad id is written to the log only, with the name of the calling procedure; the user sees
    // no message.
    main_prg::ScriviLog("### Errore in " + QLatin1String(procedura) + " [ id non valido: " + id + " ]");
    return false;
}

void rifiutaNumero(const QString &chiave, const QString &valore)
{
    MostraMessaggio("!", "Modifica campo",
                    "Il valore [ " + valore + " ] non è un numero: il campo " + chiave + " non è stato modificato");
}

} // namespace

const DescrizioneGriglia &Descrizione(Griglia g)
{
    return dettagli(g).descrizione;
}

bool RigheGriglia(Griglia g, QStringList &righe, Fuzioni::Avanzamento *avanzamento)
{
    // Rows are collected in a list of their own, so that after a failed reload the caller's list
    // still holds what it had.
    QStringList nuove;
    if (!dettagli(g).righe(nuove, avanzamento))
        return false;
    righe = nuove;
    return true;
}

bool ScriviCampo(Griglia g, const QString &id, const QString &chiave, const QString &valore)
{
    const Colonna *c = colonna(g, chiave);
    if (!c) {
        main_prg::ScriviLog("### Errore in ScriviCampo [ colonna sconosciuta: " + chiave + " ]");
        return false;
    }
    if (!idValido(id, "ScriviCampo"))
        return false;
    // A text column binds the value as typed. A number column first refuses what is not numeric,
    // then binds the converted number instead of the text.
    QVariant valoreSql = valore;
    if (!c->testo) {
        if (!Fuzioni::IsNumeric(valore)) {
            rifiutaNumero(chiave, valore);
            return false;
        }
        valoreSql = Fuzioni::ValoreNumerico(valore);
    }
    const DescrizioneGriglia &d = Descrizione(g);
    return MySql::Esegui(0,
                         "update `" + d.tabella + "` set `" + c->chiave + "` = ? where `" + d.chiavePrimaria + "` = ?",
                         {valoreSql, Trim(id).toLongLong()}, "in ScriviCampo");
}

bool ModificaCella(Griglia g, const QString &id, const QString &chiave, const QString &corrente)
{
    const Colonna *c = colonna(g, chiave);
    if (!c)
        return false;
    const QString valore = Fuzioni::ChiediInput("S", chiave, "nuovo valore:", corrente);
    // Checked before the confirmation, so that nobody confirms a value that would then be refused.
    // ScriviCampo repeats the check because it can also be called on its own.
    if (!c->testo && !Fuzioni::IsNumeric(valore)) {
        rifiutaNumero(chiave, valore);
        return false;
    }
    if (!MostraMessaggio("?", "Modifica campo", "Confermi la modifica?"))
        return false;
    return ScriviCampo(g, id, chiave, valore);
}

bool CancellaRiga(Griglia g, const QString &id, const QString &nome)
{
    const Dettagli &d = dettagli(g);
    if (!MostraMessaggio("?", d.titoloCancellazione, d.testoCancellazione + nome + "?"))
        return false;
    if (!idValido(id, "CancellaRiga"))
        return false;
    // The grid is filled again after: a row that stays must say why.
    if (!MySql::Esegui(0,
                       "delete from `" + d.descrizione.tabella + "` where `" + d.descrizione.chiavePrimaria + "` = ?",
                       {Trim(id).toLongLong()}, "in CancellaRiga")) {
        // The error text is read straight after the failed statement, before another one can
        // replace it.
        MostraMessaggio("#", d.titoloCancellazione,
                        "Errore nella cancellazione di " + nome + " [ " + MySql::UltimoErrore + " ]");
        return false;
    }
    return true;
}

QString IdPerNuovaRiga(Griglia g, const QStringList &colonnaId)
{
    // These two grids list ids from 1, so an empty one counts from "0" and its first new row gets
    // id 1.
    const bool contaDaZero = g == Griglia::Enti || g == Griglia::Appalti;
    // A single text is the header alone. For branches and workstations it is returned as it is; a
    // header such as "id" is not a whole number, so NuovaRiga adds nothing.
    if (colonnaId.size() <= 1)
        return contaDaZero ? QStringLiteral("0") : colonnaId.value(0);
    // Item 0 is the header. Contracts run from the highest id down, so {"id", "5", "2", "1"} gives
    // "5"; the other grids take the last text, so {"id", "1", "2", "7"} gives "7".
    return g == Griglia::Appalti ? colonnaId[1] : colonnaId.last();
}

bool NuovaRiga(Griglia g, const QString &ultimoId)
{
    if (!Fuzioni::IsIntero(Trim(ultimoId)))
        return false;
    const Dettagli &d = dettagli(g);
    const qlonglong nuovo = Trim(ultimoId).toLongLong() + 1;
    // The tables in memory are indexed by id, so a row past the last position would have no entry
    // there. With a highest id of 99, a last id of 98 still adds row 99, and 99 is refused.
    if (nuovo > d.descrizione.idMassimo) {
        MostraMessaggio("!", "Nuovo record",
                        "Impossibile aggiungere il record " + QString::number(nuovo) + " alla tabella " +
                            d.descrizione.tabella + ": l'id più alto gestito è " +
                            QString::number(d.descrizione.idMassimo));
        return false;
    }
    QVariantList valori{nuovo};
    // One value is needed for each "?" of the insert, and the id must be the first. Branches have
    // five, so the id is followed by four placeholder texts; contracts have one and get the id
    // alone. A "?" written inside a literal of the statement would be counted too.
    while (valori.size() < d.nuovaRiga.count('?'))
        valori << Segnaposto;
    return MySql::Esegui(0, d.nuovaRiga, valori, "in NuovaRiga");
}

} // namespace configurazione
