#pragma once
// The list of the note-code picker: the loaded catalogue's codes that fit a reading (its supply kind,
// whether a reading was taken), every code, or the distinct alarm values of a work order; and the
// answer the picker gives back for each way it closes.

#include <QList>
#include <QString>
#include <QStringList>

namespace segnalazioni {

struct Voce {
    QString codice, descrizione;
};

// `fornitura` "*" lists every code; one of G, E, A, T keeps the codes of that supply kind.
QList<Voce> CodiciPerLettura(const QString &fornitura, bool conLettura);
// The alarm values of a work order (split at ",", trimmed, each once in first-met order), numbered.
QList<Voce> Allarmi(const QString &progressivo);

// Answers of the picker.
inline const QString Cancella = QStringLiteral("###CANCELLASEGN###");
QString RispostaCodici(const QStringList &codici);  // "('a','b')", "(" when none
QString RispostaAllarmi(const QStringList &valori); // 'a|b' as one quoted literal, "'" when none

// The slot text after the picker answered: `slot` unchanged for a blank answer, empty for the cancel
// answer or a code the catalogue does not hold (or several codes), else "code - description".
QString SlotDaRisposta(const QString &slot, const QString &risposta);

} // namespace segnalazioni
