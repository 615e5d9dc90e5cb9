#pragma once
// A reading a customer wrote on a scanned reply card goes into a copy of the source reading kept in
// the card work order; the copy is made on first use by cloning the source row. Also: whether a
// client has a photo configuration for the photo sets it receives.

#include <QString>

#include <functional>

namespace Funzioni_Enti {

// The card-entry window's state line ("Select...", "Clonazione...", "Update...").
using StatoCartolina = std::function<void(const QString &)>;

// The link a card copy keeps to its source reading in `toponomastica`: both numbers without leading
// zeros ("457-1203"); empty when either is not a whole number.
QString LegameCartolina(const QString &progressivoOrigine, const QString &sequenzaOrigine);

// Stores the card's reading in the copy of the source reading (found by its link within the card
// work order, or cloned there), as read ('LET', note 'U', photos 1 and 2). The copy's sequence
// number is written back. With `saltaControllo` the value is stored as typed, even empty; else a
// value that is not numeric is refused with a warning. False, after a message, when nothing was
// stored: a failed clone is a failure too, so the caller never uploads card images to no reading.
bool SalvaLetturaDaCartolina(const QString &progressivoCartoline, const QString &idLavorazioneCartoline,
                             const QString &idFileCartoline, const QString &progressivoOrigine,
                             const QString &sequenzaOrigine, const QString &lettura, const QString &dataLettura,
                             const QString &segnalazione, QString &sequenzaCopia, bool saltaControllo,
                             const StatoCartolina &stato = {});

// Inserts into the target work order a copy of the source reading (every column, as SHOW COLUMNS
// lists them, so later columns follow), numbered after the work order's highest sequence, marked
// as read from a card. The new sequence number is written back. False, after a message, when
// nothing was inserted (no such source reading, a failed statement).
bool ClonaLetturaTraLavorazioni(const QString &progressivoOrigine, const QString &sequenzaOrigine,
                                const QString &progressivoDestinazione, const QString &idLavorazioneDestinazione,
                                const QString &idFileDestinazione, const QString &lettura, const QString &dataLettura,
                                QString &nuovaSequenza);

// True when the client's `config_foto_xml` is neither Null nor empty; false for an unknown client.
bool EsisteConfigFotoXml(const QString &enteNome);

} // namespace Funzioni_Enti
