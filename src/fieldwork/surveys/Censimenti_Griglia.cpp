/*
 * Turns the stored survey string into a grid of ticks, changes the grid on clicks and turns it
 * back into a string. Between these steps one rule holds: a ticked blanket cell has its asked cell
 * ticked too. Loading sets both cells for a "2", and the click code adjusts the partner cell
 * whenever one of the pair changes. The grid row is the item number, so captions, cells and string
 * positions all depend on the same item order.
 */
#include "fieldwork/surveys/Censimenti_Griglia.h"

#include "shared/workorders/Fuzioni_Censimenti.h"

namespace campo {

namespace {

// Column `g * 2 - 1` asks item of group g, column `g * 2` asks it on every meter.
constexpr int colonnaRichiesta(int gruppo)
{
    return gruppo * 2 - 1;
}

constexpr int colonnaTappeto(int gruppo)
{
    return gruppo * 2;
}

bool richiesta(int colonna)
{
    return colonna % 2 == 1;
}

// A click on "tutte" or "tutte a tappeto" sets the whole row's asked or blanket cells.
void clicTutte(GrigliaCensimenti &g, int riga, int colonna, bool v)
{
    // Ticking column 2 ticks all ten cells, and unticking it clears only the even ones. Ticking
    // column 1 ticks the odd cells and leaves the blanket ones alone, while unticking it clears
    // the whole row.
    for (int c = 1; c <= GrigliaCensimenti::Colonne; ++c) {
        if (richiesta(c) == richiesta(colonna))
            g.imposta(riga, c, v);
        else if (richiesta(colonna) && !v)
            g.imposta(riga, c, false); // no blanket survey of an item not asked
        else if (!richiesta(colonna) && v)
            g.imposta(riga, c, true); // a blanket survey is asked too
    }
}

} // namespace

GrigliaCensimenti GrigliaDaCensimenti(const QString &censimenti)
{
    GrigliaCensimenti g;
    for (int gruppo = 1; gruppo <= Fuzioni::GruppiCensimenti; ++gruppo)
        for (int voce = 1; voce <= Fuzioni::VociCensimenti; ++voce) {
            // The position counts from 1 and mid() from 0, hence the - 1. Past the end of a short
            // string mid() gives an empty string, which ticks nothing.
            const QString c = censimenti.mid(Fuzioni::PosizioneCensimento(gruppo, voce) - 1, 1);
            if (!c.isEmpty() && c != u" " && c != u"0")
                g.imposta(voce, colonnaRichiesta(gruppo), true);
            if (c == u"2")
                g.imposta(voce, colonnaTappeto(gruppo), true);
        }
    return g;
}

QString CensimentiDaGriglia(const GrigliaCensimenti &g)
{
    QString s;
    s.reserve(Fuzioni::LunghezzaCensimenti);
    for (int gruppo = 1; gruppo <= Fuzioni::GruppiCensimenti; ++gruppo)
        for (int voce = 1; voce <= Fuzioni::VociCensimenti; ++voce)
            s += g(voce, colonnaTappeto(gruppo)) ? '2' : g(voce, colonnaRichiesta(gruppo)) ? '1' : '0';
    return s;
}

bool ClicCensimento(GrigliaCensimenti &g, int riga, int colonna)
{
    // The grid's accessors index the arrays without a bounds check, so this test must come before
    // the first read.
    if (!GrigliaCensimenti::Cella(riga, colonna))
        return false;
    const bool v = !g(riga, colonna);
    if (colonna <= 2) {
        clicTutte(g, riga, colonna, v);
        return true;
    }
    // Unticking asked column 3 also clears blanket column 4, and ticking column 4 also ticks
    // column 3. Columns 1 and 2 are not updated from here.
    if (richiesta(colonna) && !v)
        g.imposta(riga, colonna + 1, false);
    if (!richiesta(colonna) && v)
        g.imposta(riga, colonna - 1, true);
    g.imposta(riga, colonna, v);
    return true;
}

const QStringList &IntestazioniCensimenti()
{
    // Eleven entries, so that the index equals the grid column, with index 0 over the captions.
    static const QStringList t = {"Censimento", "tutte", "tutte a tappeto", "G", "G Tappeto", "E",
                                  "E Tappeto",  "A",     "A Tappeto",       "T", "T Tappeto"};
    return t;
}

const QStringList &DidascalieCensimenti()
{
    // Entry r - 1 is the caption of row r; moving an entry would put its text beside another
    // item's ticks.
    static const QStringList t = {"Accessibilità",
                                  "Locazione",
                                  "Matricola",
                                  "Cifre",
                                  "Calibro",
                                  "Anno",
                                  "Civici 0 - 999 - 9999 - ...",
                                  "Fabbricante",
                                  "Modello",
                                  "Marca",
                                  "Categoria Merceologica",
                                  "Portata",
                                  "Ubicazione",
                                  "Data-Ora primo passaggio",
                                  "Coordinate GPS",
                                  "Quadrante a lancette o numerico",
                                  "Materiale",
                                  "Indirizzo e Civico",
                                  "Presenza sigillo",
                                  ""};
    return t;
}

} // namespace campo
