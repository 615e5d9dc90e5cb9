#pragma once
// The code printed on a reply card: which decoded texts count as a card code, its two layouts
// (ZUX4 and Z4), the look-up of the reading it names, and the output forms of the two outside
// readers (the barcode reader of the test read and a configured Data Matrix decoder).

#include <QString>
#include <QStringList>

#include <optional>

namespace cartoline {

// The fields of a card code. `codice` is the decoded text without blanks.
struct CodiceCartolina {
    QString codice;
    QString lavorazione;  // work order's running number, six characters
    QString sequenza;     // reading's sequence number, six characters (shorter when the code is)
    QString codiceUtente; // ten characters in a Z4 code, empty in a ZUX4 code
};

// The decoded text without blanks when it is a card code of this installation: it begins with
// "ZUX4" or "Z4" and holds the first three letters of the installation code (upper-cased,
// underscores as blanks). nullopt otherwise.
std::optional<QString> AccettaCodice(const QString &decodificato, const QString &azienda);
// Splits an accepted code into its fields.
CodiceCartolina DividiCodice(const QString &codice);
// Whether the code names a reading that may be looked up: work order and sequence of six digits
// each, and a ten-character customer code, when there is one, of digits too. A code that is not
// numeric is never looked up.
bool DaCercare(const CodiceCartolina &c);

// The reading a card names, as the recognition shows it.
struct LetturaCartolina {
    bool trovata = false;
    QString impianto;     // characters 62 to 64 of the client's record
    QString codiceUtente; // the reading's codice_utente
};
// Looks the code's reading up in the branch database; nullopt when the statement failed.
std::optional<LetturaCartolina> CercaLetturaCartolina(const CodiceCartolina &c);

// Output of a Data Matrix decoder: the text after the marker "Decodificato:" and one character,
// trimmed, line ends removed; nullopt without the marker. A decoder that prints only the code
// (dmtxread) gets the marker put in front by the adapter, so any non-empty output counts.
std::optional<QString> TestoDecodificato(const QString &uscita);
// The decoder's output put into the marker's form (unchanged when it holds the marker already).
QString UscitaComeContratto(const QString &uscita);

// The test read's barcode reader (zbarimg): its arguments for the chosen symbology entry and the
// outcome shown for its output.
QStringList ArgomentiLettoreBarcode(const QString &simbologia, const QString &immagine);
struct EsitoBarcode {
    QString tipo; // "OK Trovato <type>", "Errore <text>", or empty
    QString dati;
};
EsitoBarcode LeggiUscitaBarcode(const QString &uscita);

// The decoder named by the setting PERCORSI/decodificatore_datamatrix, as a program and its
// arguments (the image path is added last); empty: the in-process decoder.
QStringList DecodificatoreEsterno();

} // namespace cartoline
