#pragma once
// The meter-replacement reports of the DULM replacement clients: for every read or shipped reading of
// the work order with the chosen check mark, a one-page PDF (logo, intervention, customer, meters,
// letterhead, the customer's signature, up to four photos from the web back end, the service code as
// a barcode), filed by year and town.

#include "shared/print/Stampa_Documento.h"
#include "shared/print/Stampa_Sostituzione.h"
#include "shared/windows/Esito.h"
#include "tools/pdf/Pdf_Attivita.h"
#include "tools/pdf/Pdf_Foto.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace Fuzioni {
class Avanzamento;
}

namespace pdf_batch {

inline const QString LogoSostituzioni = QStringLiteral("dulm_logo.jpg");
inline const QString FotoUtenteAssente = QStringLiteral("foto_utente_assente.jpg");
// The client whose catalogue names the brands and diameters.
inline constexpr int EnteCataloghiSostituzioni = 2;

// What the installation sets: the network folder of the reports (used outside debug mode), the pause
// after each photo answer, the letterhead's nine lines and the customer-service contacts.
struct ImpostazioniSostituzioni {
    QString cartellaRete;
    int pausaMs = 1500;
    QStringList intestazione;
    QString cellulare, email;
};
ImpostazioniSostituzioni LeggiImpostazioniSostituzioni();

// The base folder: "PDF" in the data folder in debug mode, else the network folder.
QString CartellaBaseSostituzioni(bool debug, const QString &dirPrg, const QString &cartellaRete);
// "<year>_<intervention>_<service code>.pdf", made safe as one file name.
QString NomePdfSostituzione(const Riga &l);
// The brand of the replaced meter: the one catalogue entry of the client whose code, as a number,
// is `codice`; empty when none or several are; nothing when the catalogue could not be read.
std::optional<QString> MarcaSostituito(const QString &codice);
// The new meter's diameter: the one catalogue entry of the client with that id; empty otherwise,
// nothing when the catalogue could not be read.
std::optional<QString> DiametroNuovo(const QString &classeNuova);
// The page's values from a reading (pictures left to the caller); nothing when a catalogue look-up
// failed (MySql::UltimoErrore says why).
std::optional<stampa::DatiSostituzione> DatiSostituzione(const Riga &l, const ImpostazioniSostituzioni &imp);

struct EsitoSostituzioni : esiti::Esito {
    int pdf = 0;
    QStringList file;
};
// Every LET or SPE reading of work order `progressivo` whose check mark is `contrassegno`. Stops at the
// first reading that fails, with the phase it was in; the reports before it stay.
EsitoSostituzioni CreaPdfSostituzioni(const QString &progressivo, const QString &contrassegno,
                                      const QString &cartellaDati, const QString &cartellaBase,
                                      const ImpostazioniSostituzioni &imp, const stampa::ScrittorePdf &scrittore,
                                      const RetePdf &rete, Fuzioni::Avanzamento *avanzamento = nullptr);

void CREA_PDF_SOSTITUZIONI();
void RegistraSostituzioni();

} // namespace pdf_batch
