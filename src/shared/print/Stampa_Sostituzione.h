#pragma once
// The meter-replacement report's page: the intervention, the customer, the new and the replaced
// meter, the fitter's signature line, the client's letterhead, the customer's signature, the photos
// and the service code as a Code 128 barcode. Laid out in "pix" on an A4 portrait page with 20 mm
// margins, 30 pix to the millimetre (5,100 by 6,900 pix take 170 by 230 mm).

#include "shared/print/Stampa_Documento.h"

#include <QString>
#include <QStringList>

namespace stampa {

// twips per pix, and a position in pix as twips from the page's corner (the margin included).
inline constexpr double TwipPerPix = 1440.0 / 25.4 / 30.0;
int Pix(double pix);
int PixLunghezza(double pix);

// The editor's sheet of one reading and the batch sheets of a work order share the page; they
// differ in the new meter's diameter row, the customer's signature block, the code and the photos.
enum class VarianteFoglio { Lotto, Editor };

struct DatiSostituzione {
    VarianteFoglio variante = VarianteFoglio::Lotto;
    QString data, ora, intervento, utente, indirizzo, comune, codiceServizio;
    QString codiceAnagrafico, codicePresa, codicePuntoErogazione;
    QString matricolaNuova, letturaNuova, diametroNuovo;
    QString lettura, matricola, diametro, marca, nota;
    bool servizioClienti = false; // the customer-service block of one client
    QString cellulare, email;
    QStringList intestazione; // the letterhead's nine lines
    QString logo;             // file drawn at its own size at the top left
    QString firma;            // the customer's signature; empty: no signature (the batch: no block)
    QString foto[4];          // photos 1 to 4, empty when missing
    QString fotoAssente;      // drawn in photo 4's slot when photo 4 is missing
};

// The page, on a new page of `d`.
void PaginaSostituzione(Documento &d, const DatiSostituzione &v);
// The tops (in pix) of the photos in the column, in the order 2, 3, 4 (or its stand-in), 1; -1 for a
// photo that is not drawn.
struct PostiFoto {
    int foto2 = -1, foto3 = -1, foto4 = -1, foto1 = -1;
};
PostiFoto ColonnaFoto(bool foto2, bool foto3, bool foto4o_sostituta, bool foto1);

} // namespace stampa
