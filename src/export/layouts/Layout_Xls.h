#pragma once
// The clients' spreadsheet layouts: which cells of the record's row receive which values.

#include "export/grids/Griglia_Xls_Out.h"

namespace esportazione {

struct RigaXls {
    ContestoXls &ctx;
    int R = 0;         // the grid row of the record
    QStringList campi; // the output record split at the separator
    int P = 0;         // the contract's first column to fill, counted from 1
    QString cliente;   // ente_nome upper-cased
    // The IMMOBILIARE_SAN_TUPRO row of four readings (computed by the frame).
    int rigaGruppo = 0;

    GrigliaXls &g() const { return ctx.griglia; }
    const RecordLettura &l() const { return ctx.lettura; }
    QString campo(int i) const; // field i trimmed; a field the record lacks is a failure
    void scrivi(int colonna, const QString &testo) const { g().SetTextMatrix(R, colonna, testo); }
};

// Runs the client's layout (the default copy when the client has none of its own).
void ScriviLayoutXls(RigaXls &r);

// The layouts, by family.
bool LayoutXlsPrimiClienti(RigaXls &r); // UFE, IMMOBILIARE_SAN_TUPRO, GRAVUNDO, JUX, COMUNE DI TRAVOLMASI
bool LayoutXlsCopie(RigaXls &r);        // plain and shifted copies, ATER_FELMOSA, BOVINTA
bool LayoutXlsComuni(RigaXls &r);       // COMUNE DI DERBUSCA, NORB_CHIUSURE
bool LayoutXlsSostituzioni(RigaXls &r); // NORB_SOSTITUZIONI, OBLUNDA_SOSTITUZIONI_*
void LayoutXlsPredefinito(RigaXls &r);

// The shortest text of a number (a pdr held as a number loses its leading zeros).
QString TestoNumero(const QString &valore);

} // namespace esportazione
