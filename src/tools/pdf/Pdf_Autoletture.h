#pragma once
// The self-reading forms of client NORB AUTOLETTURE: for every reading of the work order, in
// sequence order, a two-page form (the back with the customer's and meter's data, the front with
// name and address upside down) over the scanned paper form, each in a PDF file of its own (a part).

#include "shared/print/Stampa_Documento.h"
#include "shared/windows/Esito.h"

#include <QString>
#include <QStringList>

namespace Fuzioni {
class Avanzamento;
}

namespace pdf_batch {

inline const QString ModuloRetro = QStringLiteral("img_autolettura_retro.jpg");
inline const QString ModuloFronte = QStringLiteral("img_autolettura_fronte_norb.jpg");

// The columns of a reading the form prints, as texts.
struct LetturaModulo {
    QString extra, codiceUtente, utente, indirizzo, cap, localita, ubicazione, consumoGg, matricola, note;
};

// The note in lines of 24 characters, three at most, every run of blanks made one blank.
QStringList RigheNota(const QString &note);
// "Modulo_Autoletture_NORB_LAV_<work order>_PARTE_<k>.pdf", k with four digits (more when needed).
QString NomeParte(const QString &progressivo, int parte);
// The two pages of one reading's form; `cartella` holds the scanned forms. Nothing when the customer
// code is not a number.
std::optional<stampa::Documento> ModuloAutolettura(const LetturaModulo &l, const QString &cartella);

struct EsitoModuli : esiti::Esito {
    int parti = 0;
};
// Every reading of the work order `progressivo` as a part in `cartella` + "PDF/"; stops at the
// first part that cannot be made, the parts before it staying.
EsitoModuli CreaModuliAutoletture(const QString &progressivo, const QString &cartella,
                                  const stampa::ScrittorePdf &scrittore, Fuzioni::Avanzamento *avanzamento = nullptr);

// The batch as the console runs it: the outcome's boxes.
void MostraModuliAutoletture(const QString &progressivo);

} // namespace pdf_batch
