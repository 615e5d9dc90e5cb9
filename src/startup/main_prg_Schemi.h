#pragma once
// The column schemas of the readings grid, per branch and workstation (table custom_schema).

#include <QString>
#include <QVector>

namespace main_prg {

inline QString CampiSchema;     // lista_campi of the current schema
inline QString LarghezzeSchema; // lista_larghezze of the current schema

struct SchemaGriglia {
    QString id;
    QString nome;
    QString ordine;
    bool corrente = false; // its id is SchemaId
};

// The workstation's schemas ordered by `ordine` (at most nine are used by the menu).
// `ok` (when given) is false when the schemas could not be read.
QVector<SchemaGriglia> ElencoSchemi(bool *ok = nullptr);
// Puts the schemas into the main window's schema menu and buttons (through the window that
// registered itself with ImpostaMenuSchemi); false when they could not be read, which the
// start-up treats as a failed phase.
bool CaricaMenuSchemi();
void ImpostaMenuSchemi(void (*applica)(const QVector<SchemaGriglia> &));
// Loads the current schema's columns and widths; false when no schema row was found.
bool CaricaSchemaGriglia();

} // namespace main_prg
