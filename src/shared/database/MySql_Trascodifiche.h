#pragma once
// The field transcoders: every field value read from a client record (direction ">") and every
// column value written into one (direction "<") passes through Trascodifica, which picks the
// translation by the field's name. Fields that no transcoder knows pass unchanged.

#include <QString>
#include <optional>

namespace MySql {

// `appaltoId` is the contract's index in the contract table; `opzione` the layout field's fill
// option (a date pattern for "data_" fields, "CODICE" or a description option for catalogue fields).
QString Trascodifica(const QString &campo, const QString &valore, int appaltoId, const QString &direzione,
                     const QString &opzione);

// How Trascodifica writes a column into a client record (direction "<") whatever its value: unchanged,
// "0" made empty (the note codes), or by a rule that reads the value or the contract's tables. The
// export builds the records of the first two kinds in its selection.
enum class ScritturaCampo { Invariata, ZeroVuoto, Regola };
ScritturaCampo ComeScriveTrascodifica(const QString &campo, int appaltoId);
// True when Trascodifica gives every value of the field back unchanged, in either direction (the
// reader then skips the call for every record).
bool TrascodificaInvariata(const QString &campo, int appaltoId);
// The value Trascodifica reads from a client record (">") when the field's rule needs nothing but the
// value (no table of the contract, no catalogue, nothing shared: safe on any thread); nothing when it
// needs more, and Trascodifica must be called on the reader's own thread.
std::optional<QString> TrascodificaDelSoloValore(const QString &campo, const QString &valore);
// True when the field's values can be read so at all.
bool TrascodificaSoloDaValore(const QString &campo);

QString TrascodificaMateriale(const QString &valore, const QString &direzione);
QString TrascodificaFornitura(const QString &valore, const QString &direzione, int appaltoId);
QString TrascodificaAccessibilita(const QString &valore, const QString &direzione);
QString TrascodificaAutolettura(const QString &valore, const QString &direzione);
QString TrascodificaStatoContatore(const QString &valore, const QString &direzione, int appaltoId);
QString TrascodificaPeriodicita(const QString &valore, const QString &direzione);
QString TrascodificaLetturaEseguita(const QString &valore, int appaltoId);

} // namespace MySql
