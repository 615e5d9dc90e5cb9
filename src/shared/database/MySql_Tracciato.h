#pragma once
// The record layout of the contract being imported or exported, held in memory: entry k is the
// field at position k (1 to 200); entry 0's tracciato_id holds the highest position loaded.

#include <QString>
#include <array>

namespace MySql {

struct RecordTracciato {
    qint16 tracciato_appalto_id = 0;
    qint32 tracciato_id = 0;
    QString tracciato_campo;
    QString tracciato_alias;
    qint16 tracciato_colonna = 0;
    qint16 tracciato_lunghezza = 0;
    QString tracciato_tipo;
    QString tracciato_null;
    qint16 tracciato_ordine = 0;
    QString tracciato_inout; // "IN", "OUT" or "IN/OUT"
    qint16 tracciato_len_out = 0;
    QString tracciato_riempimento;
    QString tracciato_default;
};

inline std::array<RecordTracciato, 201> TracciatoCorrente;

// Clears every entry.
void AzzeraTracciato();
// Clears the layout and loads the rows of `tracciato` of the contract (1 to 200), each at the entry
// of its position. False, with the failure logged, when the contract has no row or the load fails.
bool CaricaTracciato(qint16 appalto);
// True for the type texts of numeric columns (int(11), decimal(10,2), tinyint(1), double...): the
// part before "(" in capitals found inside one of the numeric type words.
bool TipoNumerico(const QString &tipo);
// The position (1 to 210) of a column of the readings table in StrutturaLetture (exact name); 0 when
// it is not there.
qint16 IndiceCampoLetture(const QString &nome);

} // namespace MySql
