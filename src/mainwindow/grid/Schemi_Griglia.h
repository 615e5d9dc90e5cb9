#pragma once
// The column schemas of the readings grid of one branch and workstation (table custom_schema):
// created, edited, removed and chosen by the grid customisation window and the schema menu.

#include "platform/Outcome.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace schemi {

inline constexpr int MassimoSchemi = 9;
inline const QString MessaggioTroppi =
    QStringLiteral("Impossibile salvare più di 9 griglie personalizzate per operatore");

struct Schema {
    QString id;
    QString nome;
    QStringList campi;
    QStringList larghezze;
    int ordine = 0;
};

// The schemas of the workstation (Sede_id, id_macchina), ordered by position.
bool Elenco(QList<Schema> &out);
// A new schema at the next position; false with `errore` = MessaggioTroppi when nine exist.
bool Crea(const QString &nome, const QStringList &campi, const QStringList &larghezze, QString &nuovoId,
          QString *errore = nullptr);
bool Aggiorna(const QString &id, const QString &nome, const QStringList &campi, const QStringList &larghezze);
// Removes a schema and closes the gap in the positions; the current schema becomes none when removed.
platform::Outcome Elimina(const QString &id);
// Makes a schema current: the column list in memory (main_prg::CaricaSchemaGriglia), then SchemaId,
// SchemaOrdine and the settings schema_id and schema_ordine (one write). False, the schema in use
// kept, when its columns could not be read or the settings not written.
bool Scegli(const Schema &s);
// After the customisation window: when schemas exist and none is current, the first becomes current.
void ScegliSeNessuno();

} // namespace schemi
