#pragma once
// External programs started by the photo and reply-card routines, and the image conversion that
// drives the converter (ImageMagick's convert). A program is always a program plus its arguments,
// never a shell line; it is killed at the time limit.

#include "platform/Process.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace eseguiCommand {

// Time limit of one program, from its start.
inline int TempoMassimoMs = 65535;

// Runs the program to its end or to the time limit. One that did not start, was stopped at the limit
// or ended by a signal is a failed step of the run under way; its exit code is the caller's to read.
platform::ProcessResult Esegui(const QString &programma, const QStringList &argomenti);

// The program's standard output as text (NUL characters dropped); empty when it did not start.
QString RunCommand(const QString &programma, const QStringList &argomenti);

} // namespace eseguiCommand

namespace cartoline {

// The converter program: setting PERCORSI/convertitore, "convert" (found in PATH) by default.
QString ProgrammaConvertitore();

struct OpzioniConversione {
    QString resize;     // "50%": both sides scaled; anything not ending in "%" is ignored
    QString sharpen;    // a number above 0, either decimal mark
    QString brightness; // idem
    QString contrast;   // idem
    int dpi = 0;        // 1 or more: written as the file's resolution
    bool autoContrasto = false;
    bool veriColori = false;
    QStringList extra; // the caller's own options, one token each (e.g. "-crop", "100x50+10+20")
};

// The converter's arguments for one conversion; nullopt when the output's extension is not one of
// JPG, JPEG, PNG, TIFF.
std::optional<QStringList> ArgomentiConversione(const QString &ingresso, const QString &uscita,
                                                const OpzioniConversione &o);

// Converts `ingresso` into `uscita` (an old `uscita` is deleted first, so a failed conversion never
// leaves it behind). True when the converter ended well (exit 0) and the output file exists; what a
// converter that did not end well wrote is deleted. A missing input or converter gives false
// silently; an unsupported output extension says so.
bool ConvertiImmagine(const QString &ingresso, const QString &uscita, const OpzioniConversione &o);

// The file's length in bytes; -1 when it cannot be read.
qint64 GetDimensioneFile(const QString &percorso);
// Deletes a file, ignoring the outcome.
void CancellaFile(const QString &percorso);
// The part of the name after the last ".", in capitals; empty without a ".".
QString GetEstensioneFile(const QString &nome);

} // namespace cartoline
