/*
 * Writes fixed captions into row 0 of the grid for the client names that have a table here, and
 * leaves other clients' grids alone. Each table pairs columns, counted from 0, with UTF-8 texts.
 * The column count is set first and row 0 is made to exist, because the captions are then checked
 * against the resulting size.
 */
#include "export/grids/Didascalie_Griglia_Xls.h"

#include <initializer_list>
#include <utility>

namespace esportazione {

namespace {

struct Didascalie {
    int colonne; // the workbook's column count; 0 leaves it
    // The list only refers to an array that lives as long as the constants below; a copy taken
    // from a local Didascalie would dangle.
    std::initializer_list<std::pair<int, const char *>> testi;
};

const Didascalie Bastuvea{0,
                          {{18, "Lettura rilevata"},
                           {19, "Data lettura"},
                           {20, "Segnalazione"},
                           {21, "Latitudine"},
                           {22, "Longitudine"},
                           {23, "Minimo di lettura"},
                           {24, "Massimo di lettura"}}};
const Didascalie Generico{35,
                          {{24, "Matricola nuova"},
                           {25, "Cifre nuove"},
                           {26, "Accessibilità nuova"},
                           {27, "Lettura eseguita"},
                           {28, "Ora lettura"},
                           {29, "Data lettura"},
                           {30, "Lettura"},
                           {31, "Nota"},
                           {32, "Latitudine"},
                           {33, "Longitudine"},
                           {34, "Segnalazione"}}};
// One installation's generic workbook has no reading time.
const Didascalie GenericoWuz{33,
                             {{22, "Matricola nuova"},
                              {23, "Cifre nuove"},
                              {24, "Accessibilità nuova"},
                              {25, "Lettura eseguita"},
                              {26, "Data lettura"},
                              {27, "Lettura"},
                              {28, "Nota"},
                              {29, "Latitudine"},
                              {30, "Longitudine"},
                              {31, "Segnalazione"}}};

// Needs `chiave` already in upper case, while `azienda` may come in any letter case. The pointer
// also identifies the table: the caller compares it with &GenericoWuz.
const Didascalie *perCliente(const QString &chiave, const QString &azienda)
{
    if (chiave == u"COMUNE_BASTUVEA")
        return &Bastuvea;
    if (chiave == u"EXCEL GENERICO" || chiave == u"PIRVU")
        return azienda.toUpper() == u"WUZ" ? &GenericoWuz : &Generico;
    return nullptr;
}

} // namespace

void DidascalieGrigliaXls(GrigliaXls &g, const QString &chiave, const QString &azienda)
{
    const Didascalie *d = perCliente(chiave, azienda);
    if (!d)
        return;
    // With 35 columns the last generic caption, 34, falls on the last column. Bastuvea's 0 keeps
    // the workbook's count, so a grid of 22 columns gets captions 18 to 21 only.
    if (d->colonne > 0)
        g.SetCols(d->colonne);
    // SetTextMatrix throws on a row that does not exist, so an empty grid first gets its row 0.
    if (g.Rows() == 0)
        g.SetRows(1);
    // The new serial's column of one installation is wider (1500 twips: about 14 characters).
    if (d == &GenericoWuz)
        g.SetLarghezza(22, 14);
    // A workbook narrower than the captions keeps its own columns.
    for (const auto &[colonna, testo] : d->testi)
        if (colonna < g.Cols())
            g.SetTextMatrix(0, colonna, QString::fromUtf8(testo));
}

} // namespace esportazione
