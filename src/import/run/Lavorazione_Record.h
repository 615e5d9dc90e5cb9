#pragma once
// The work-order record of the import: a new work order of the branch numbered one above the branch's
// highest, the dates of the import window in the record's digit form, and the marks of the run.

#include <QString>

namespace importazione {

// What the import window gives a new work order.
struct NuovaLavorazione {
    QString nome;           // as typed (not trimmed)
    QString dataIn = "..."; // the captions of the date labels: "dd/MM/yyyy" or "..."
    QString dataOut = "...";
    QString ente = "0"; // the client id
};

// "15/03/2024" -> "20240315"; a caption without digits ("...") -> "0".
QString DataLavorazione(const QString &caption);

// Inserts the work order with the next number of the branch `main_prg::Sede_id`. The number is taken
// by the insert itself and the pair (branch, number) is a unique key, so two workstations never get
// the same number: a clash is tried again. False (logged) when the row could not be inserted.
bool CreaLavorazione(const NuovaLavorazione &nuova, QString &lavorazioneId, qint32 &numero);

// The work order's number and id from an item of the import window's list: number " - " name " - "
// id in six digits. False when the item is not of that form.
bool LeggiVoceLavorazione(const QString &voce, qint32 &numero, QString &lavorazioneId);
// The list item of a work order.
QString VoceLavorazione(const QString &numero, const QString &nome, const QString &lavorazioneId);

bool SegnaLavorazioneImportata(const QString &lavorazioneId);
// Removes a work order the run created and left without readings (one that holds readings stays);
// false only when a statement failed.
bool EliminaLavorazioneVuota(const QString &lavorazioneId, qint32 numero);

} // namespace importazione
