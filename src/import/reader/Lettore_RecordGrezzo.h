#pragma once
// The client's raw record (readings column `extra`): the layout's "extra" fields, each in a slot of
// its own width, or the whole line; and the per-record values that later steps take from "extra"
// fields by their alias (notice inputs, the plant key and the unit data of two clients).

#include "import/reader/Lettore_Preavviso.h"

#include <QString>
#include <array>

namespace importazione {

// What one record collects from its "extra" fields.
struct RecordGrezzo {
    QString extra;
    IngressiPreavviso preavviso;
    QString chiave_impianto;              // LIMBRASOTO
    QString chiave_stabile, codice_id_ui; // IMMOBILIARE_SAN_TUPRO
    std::array<QString, 4> lettura_prec;  // calda1, fredda1, calda2, fredda2
    void Azzera() { *this = RecordGrezzo(); }
};

// The raw-record rules of one file, chosen once from the client and the installation.
class RegoleGrezzo {
public:
    void Prepara(const QString &cliente, const QString &azienda, const QString &fornituraTipo, bool legge218,
                 bool preavviso);
    // One "extra" field of the record: its alias, its width and its value; `riga` is the record's
    // whole text. False for a negative width (the caller stops the file).
    bool Campo(RecordGrezzo &r, const QString &alias, int lunghezza, const QString &valore, const QString &riga) const;

private:
    bool a1_ = false, a2_ = false, b_ = false, c_ = false, d_ = false, e_ = false;
};

// The contact-list rule: up to two sets of mobile;phone;e-mail; the first of e-mail, phone, mobile
// (first set before second) gives mode "2", "3" or "1" and the contact; none gives "0".
void ListaContatti218(const QString &lista, QString &modo, QString &contatto);

} // namespace importazione
