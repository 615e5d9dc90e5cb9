#pragma once
// The meter-replacement sheet: one PDF page per replacement visit with the intervention, customer,
// new and replaced meter, the fitter's signature line, the client's letterhead, the customer's
// signature, three photos and the service code as a Code 128 barcode.

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

namespace verbale {

struct Dati {
    QString dataLettura, oraLettura, utente, indirizzo, civico, comune, codiceUtente;
    QString matricolaNuova, letturaNuova, lettura, matricola, nota, progressivo, sequenza, extra;
    QString marca; // description of the make
    QImage logo, firma;
    QImage foto[3];           // photos 2, 3 and 4
    QStringList intestazione; // the client's nine letterhead lines
};

// Draws the sheet (the console's meter-replacement page, shared/print/Stampa_Sostituzione.h) into a PDF
// file; false with `errore` when the file cannot be written.
bool ScriviPdf(const Dati &d, const QString &percorso, QString *errore = nullptr);

// Gathers the sheet of reading `idLettura` (its row, the make, logo, letterhead, signature and
// photos from the back end) and writes it as DirPrg/PDF/<codice_utente>.pdf. The path written, or
// empty with `errore`.
QString StampaVerbaleSostituzione(qint64 idLettura, QString *errore);

// A file name that a server answered: accepted only as a bare name (no folders, no "..").
bool NomeFileSicuro(const QString &nome);

} // namespace verbale
