#pragma once
// The request parameters of the portal's PHP sources wrapped in its cleaning function CLEAN_VAR.
// The sources are read and written as bytes: only the inserted ASCII text changes, every line end
// and every byte of another code page stays as it was. Only code is touched: comments, strings and
// text outside the PHP tags are not, and no occurrence whose wrapping would stop the page (inside
// isset( or unset(, written to, taken by reference) is wrapped; those are listed for review.

#include <QByteArray>
#include <QList>
#include <QString>

namespace servizio {

// Why an occurrence was not wrapped.
enum class MotivoPhp {
    GiaProtetta,   // directly inside CLEAN_VAR(
    IssetUnset,    // an argument of isset( or unset(, or the left side of ??
    Scrittura,     // assigned, incremented or taken by reference
    InStringa,     // inside a double-quoted string or heredoc: its value is not cleaned there
    SenzaChiusura, // no closing bracket of its index
};

struct OccorrenzaPhp {
    int riga = 0; // from 1
    QByteArray testo;
    bool avvolta = false;
    MotivoPhp motivo = MotivoPhp::GiaProtetta; // when not wrapped
};

struct SorgenteProtetto {
    QByteArray testo;
    QList<OccorrenzaPhp> occorrenze;
    int avvolte() const;
};

// Every eligible $_POST[...] and $_GET[...] of a source wrapped as CLEAN_VAR($_GET[...]).
SorgenteProtetto ProteggiSorgente(const QByteArray &sorgente);
// One line as code: every eligible occurrence of `s1` (an opening such as "$_GET[") wrapped up to its
// matching `s2`.
QByteArray INOCULA(const QByteArray &riga, const QByteArray &s1, const QByteArray &s2);
// Whether a source defines the function CLEAN_VAR.
bool DefinisceCleanVar(const QByteArray &sorgente);
QString DescrizioneMotivo(MotivoPhp motivo);

} // namespace servizio
