/*
 * Reshapes the finished grid of a few clients in place, according to the contract found from its
 * id. Formattazioni_Griglia_xls looks up the contract and runs one branch for the client's name,
 * in some cases depending also on the file types or the contract id. The branches are built from
 * small helpers that move, empty or caption columns. Their column numbers refer to the layout at
 * that moment, so the order of the calls within a branch matters.
 */
#include "export/grids/Formati_Griglia_Xls.h"

#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"

#include <functional>

namespace esportazione {

namespace {

// Column `c` becomes the last one; the columns after it move one place left.
void colonnaInFondo(GrigliaXls &g, int c)
{
    // Four columns A B C D with `c` 1 become A C D B. A column outside the grid, or already last,
    // changes nothing.
    const int ultima = g.Cols() - 1;
    if (c < 0 || c >= ultima)
        return;
    for (int r = 0; r < g.Rows(); ++r) {
        const QString spostata = g.TextMatrix(r, c);
        for (int k = c; k < ultima; ++k)
            g.SetTextMatrix(r, k, g.TextMatrix(r, k + 1));
        g.SetTextMatrix(r, ultima, spostata);
    }
}

// Each move brings the next column into place `c`, so the same index repeated moves a whole block
// and keeps its order: A B C D E with `c` 0 and two moves gives C D E A B.
void inFondo(GrigliaXls &g, int c, int volte)
{
    for (int i = 0; i < volte; ++i)
        colonnaInFondo(g, c);
}

void colonneTesto(GrigliaXls &g, int da, int a)
{
    for (int c = da; c <= a; ++c)
        g.SetColonnaTesto(c);
}

// Rows from `prima` on whose cell in `colonna` is empty (after trimming when `taglia`) go.
void togliRigheVuote(GrigliaXls &g, int prima, int colonna, bool taglia)
{
    // From the bottom up, so a deletion never shifts a row still to be examined. A column outside
    // the grid reads as empty, and then every row from `prima` on goes.
    for (int r = g.Rows() - 1; r >= prima; --r) {
        const QString v = colonna < g.Cols() ? g.TextMatrix(r, colonna) : QString();
        if ((taglia ? Fuzioni::Trim(v) : v).isEmpty())
            g.EliminaRiga(r);
    }
}

void svuotaColonne(GrigliaXls &g, std::initializer_list<int> colonne)
{
    for (int r = 0; r < g.Rows(); ++r)
        for (int c : colonne)
            if (c < g.Cols())
                g.SetTextMatrix(r, c, {});
}

void intestazioni(GrigliaXls &g, std::initializer_list<std::pair<int, const char *>> testi, bool soloVuote = false)
{
    if (g.Rows() == 0)
        return;
    for (const auto &[c, t] : testi)
        if (c < g.Cols() && (!soloVuote || Fuzioni::Trim(g.TextMatrix(0, c)).isEmpty()))
            g.SetTextMatrix(0, c, QString::fromUtf8(t));
}

void intestazioniUfe(GrigliaXls &g)
{
    intestazioni(g, {{2, "DeliveryPoint"},
                     {3, "Matricolacontatore"},
                     {5, "Datalettattuale"},
                     {6, "Oralettattuale"},
                     {7, "Letturaatt"},
                     {8, "Cau1"},
                     {9, "Cau2"}});
}

void ufeDaFoglio(GrigliaXls &g)
{
    // Column 22 must be tested before the moves change its place. On a 27-column grid the moves
    // leave the original columns 9 to 12 and 21 to 26 in the first ten places, and SetCols then
    // cuts the rest.
    togliRigheVuote(g, 1, 22, false);
    inFondo(g, 0, 9);
    inFondo(g, 4, 8);
    g.SetCols(10);
    colonneTesto(g, 0, 9);
    svuotaColonne(g, {0, 1, 4});
    // Data rows only, and before the captions: "123" becomes "'0123".
    for (int r = 1; r < g.Rows(); ++r)
        if (g.Cols() > 2)
            g.SetTextMatrix(r, 2, "'0" + g.TextMatrix(r, 2));
    intestazioniUfe(g);
    colonneTesto(g, 0, 9);
}

void ufe(GrigliaXls &g)
{
    // On a 27-column grid the first ten places end up holding the original columns 0, 1, 2, 14 and
    // 16 to 21; places 0, 1 and 4 are then emptied.
    inFondo(g, 3, 11);
    inFondo(g, 4, 1);
    colonneTesto(g, 0, 9);
    svuotaColonne(g, {0, 1, 4});
    g.SetCols(10);
    intestazioniUfe(g);
    colonneTesto(g, 0, 9);
}

void norb(GrigliaXls &g)
{
    // Rows 0 to 9 are kept whatever column 30 holds.
    togliRigheVuote(g, 10, 30, true);
    if (g.Rows() > 10)
        colonneTesto(g, 25, 45);
}

void limbrasoto(GrigliaXls &g)
{
    for (int r = 1; r < g.Rows(); ++r) {
        auto cambia = [&](int c, const std::function<QString(QString)> &f) {
            if (c < g.Cols())
                g.SetTextMatrix(r, c, f(g.TextMatrix(r, c)));
        };
        // The apostrophe is added only where missing, so both "^12" and "12" become "'12".
        cambia(0, [](QString v) {
            v.replace('^', '\'');
            return v.startsWith('\'') ? v : "'" + v;
        });
        cambia(4, [](QString v) { return v.replace('^', '\''); });
        cambia(7, [](QString v) { return v.remove('.'); });
        cambia(9, [](QString v) { return v.replace('.', ','); });
    }
}

void turvanelo(GrigliaXls &g)
{
    g.SetCols(17);
    colonneTesto(g, 0, 16);
    // The captions in bold red on yellow.
    g.SetIntestazioneGrassetto(true);
    g.SetColoreIntestazione(0xFF0000);
    g.SetSfondo({0, 0, 0, 16}, 0xFFFF00);
    intestazioni(g, {{12, "Lettura attuale"},
                     {13, "Nota letturista"},
                     {14, "Segnalazioni"},
                     {15, "Nuova matricola"},
                     {16, "Nuove cifre"}});
}

} // namespace

void Formattazioni_Griglia_xls(GrigliaXls &g, const QString &appalto)
{
    if (!Fuzioni::IsIntero(Fuzioni::Trim(appalto)))
        return;
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(Fuzioni::Trim(appalto));
    if (!a)
        return;
    const QString chiave = a->ente_nome.toUpper();
    const bool daFoglio = a->file_tipo == 4 && a->file_tipo_out == 4;
    // The test with `daFoglio` must come first, since the next branch takes every other UFE
    // contract.
    if (chiave == u"UFE" && daFoglio)
        ufeDaFoglio(g);
    else if (chiave == u"UFE")
        ufe(g);
    else if (chiave == u"NORB_SOSTITUZIONI" || chiave == u"NORB_CHIUSURE") {
        if (daFoglio)
            norb(g);
    } else if (chiave == u"TUMBRA" && a->appalto_id == 69)
        intestazioni(g, {{51, "Accessibilità"}, {52, "Locazione"}, {53, "Data ora Esecuzione"}, {54, "Nota"}}, true);
    else if (chiave == u"IMMOBILIARE_SAN_TUPRO")
        for (int c = 0; c <= 34; ++c)
            g.AdattaLarghezza(c);
    else if (chiave == u"LIMBRASOTO")
        limbrasoto(g);
    else if (chiave == u"TURVANELO")
        turvanelo(g);
}

} // namespace esportazione
