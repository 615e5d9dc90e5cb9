/*
 * Lays out one meter-replacement page on a Documento. The left column flows downwards: Foglio::y
 * is a cursor that corpo, servizioClienti, intestazione and firma advance in turn, so their call
 * order sets where each block lands. The barcode and the photos sit further right at tops that do
 * not depend on y. Positions stay in pix until Pix or PixLunghezza turns them into twips, and
 * size, weight and angle set on the document carry over from one block to the next.
 */
#include "shared/print/Stampa_Sostituzione.h"

#include "shared/print/Stampa_Code128.h"

#include <cmath>

namespace stampa {

namespace {

// The 20 mm margin in twips, about 1133.86.
constexpr double Margine = 1440.0 * 20 / 25.4;
constexpr double AltezzaRiga = 120; // a text box's height in pix (the print control's boxes grow with their text)
constexpr double ModuloBarre = 12;  // one Code 128 module in pix (0.4 mm)
// The layout's pix are smaller than the print control's, its point sizes are not: the letters keep
// the proportions of the boxes.
constexpr double ScalaCaratteri = 0.7;

// Sizes in this layout go through here: 8 becomes 5.6 points, 6 becomes 4.2.
void carattere(Documento &d, double punti)
{
    d.Carattere(punti * ScalaCaratteri);
}

// Holds the document by reference together with the row cursor. Its methods draw at y without
// moving it, so each block adds its own step before a row.
class Foglio {
public:
    explicit Foglio(Documento &d) : d_(d) {}
    void testo(const QString &t, double left, double width, bool aCapo = true)
    {
        // A wrapping text gets a box three rows high, a single-line one a box of one row.
        if (aCapo)
            d_.Testo(t, Pix(left), Pix(y), PixLunghezza(width), PixLunghezza(AltezzaRiga * 3));
        else
            d_.TestoRiga(t, Pix(left), Pix(y), PixLunghezza(width), PixLunghezza(AltezzaRiga));
    }
    // A label and its value on the current row; `rigaValore` for the values printed without wrap.
    void coppia(const QString &etichetta, double l1, double w1, const QString &valore, double l2, double w2,
                bool rigaValore = true)
    {
        testo(etichetta, l1, w1, false);
        // The flag is turned round here: rigaValore true means aCapo false.
        testo(valore, l2, w2, !rigaValore);
    }
    void titolo(const QString &t, const QString &sottolineato)
    {
        d_.Grassetto(true);
        testo(t, 500, 800, false);
        // The underscores are a second text on the same y, which makes them the title's underline.
        // Bold is off afterwards, whatever it was before.
        testo(sottolineato, 400, 1200, false);
        d_.Grassetto(false);
    }
    Documento &d_;
    double y = 800;
};

// Starts from y = 800 and ends at 3700 on a Lotto sheet, 3600 on an Editor one. A row added here
// pushes down every flowing block after it.
void corpo(Foglio &p, const DatiSostituzione &v)
{
    p.y += 50;
    p.titolo("DATI INTERVENTO", "_____________________");
    p.y += 150;
    p.testo("Data e ora:", 200, 400);
    p.testo(v.data, 600, 400);
    p.testo(v.ora, 1000, 500);
    p.y += 100;
    p.coppia("N. intervento:", 200, 800, v.intervento, 1000, 1000, false);
    p.y += 200;
    p.titolo("DATI CLIENTE", "_____________________");
    const struct {
        // Added to y before the row is drawn, so the first row's 150 is the gap under the title.
        double passo;
        const char *etichetta;
        double l1, w1;
        QString valore;
        double l2, w2;
        bool riga;
    } righe[] = {
        {150, "Cliente:", 200, 500, v.utente, 500, 1000, true},
        {100, "Indirizzo:", 200, 500, v.indirizzo, 500, 950, true},
        {100, "Comune:", 200, 500, v.comune, 500, 1000, true},
        {100, "Cod. Servizio:", 200, 500, v.codiceServizio, 700, 1000, true},
        {100, "Cod. Anagrafico:", 200, 800, v.codiceAnagrafico, 800, 1000, false},
        {100, "Cod. Presa:", 200, 500, v.codicePresa, 600, 1000, false},
        {100, "Cod. Punto erogazione:", 200, 800, v.codicePuntoErogazione, 1000, 1000, false},
    };
    for (const auto &r : righe) {
        p.y += r.passo;
        p.coppia(r.etichetta, r.l1, r.w1, r.valore, r.l2, r.w2, r.riga);
    }
    p.y += 200;
    p.titolo("DATI SOSTITUZIONE", "_______________________");
    p.y += 150;
    p.testo("NUOVO CONTATORE", 200, 1000);
    const struct {
        double passo;
        const char *etichetta;
        QString valore;
        double l2, w2;
        bool soloLotto = false; // the editor's sheet has no diameter of the new meter
    } contatori[] = {
        {100, "Matricola:", v.matricolaNuova, 550, 1000},
        {100, "Lettura:", v.letturaNuova, 500, 1000},
        {100, "Diametro:", v.diametroNuovo, 500, 1000, true},
        {-1, "", {}, 0, 0},
        {100, "Lettura:", v.lettura, 500, 1000},
        {100, "Matricola:", v.matricola, 550, 1000},
        {100, "Diametro:", v.diametro, 550, 1000},
        {100, "Marca:", v.marca, 500, 1000},
        {150, "Note:", v.nota, 500, 1500},
    };
    for (const auto &c : contatori) {
        // Skipped before y moves, so the rows below close up by 100 pix instead of leaving a gap.
        if (c.soloLotto && v.variante == VarianteFoglio::Editor)
            continue;
        // A negative passo is a marker, not a distance: it stands for the heading of the replaced
        // meter, with its own step of 150.
        if (c.passo < 0) {
            p.y += 150;
            p.testo("CONTATORE SOSTITUITO", 200, 1500);
            continue;
        }
        p.y += c.passo;
        p.coppia(c.etichetta, 200, 500, c.valore, c.l2, c.w2);
    }
    p.d_.Grassetto(true);
    p.y += 150;
    p.testo("Firma addetto sostituzione contatore", 200, 1500);
    p.y += 150;
    p.testo("..........................................", 200, 1500);
    p.d_.Grassetto(false);
}

void servizioClienti(Foglio &p, const DatiSostituzione &v)
{
    // Returns with y untouched, so without this block the letterhead starts 450 pix higher.
    if (!v.servizioClienti)
        return;
    p.d_.Grassetto(true);
    p.y += 150;
    p.testo("Servizio Clienti:", 200, 1500);
    p.y += 150;
    p.testo("Cell " + v.cellulare + " e-mail " + v.email, 200, 1500);
    p.y += 150;
    p.d_.Grassetto(false);
}

void intestazione(Foglio &p, const DatiSostituzione &v)
{
    p.y += 150;
    carattere(p.d_, 6);
    for (int i = 0; i < 9; ++i) {
        p.d_.Grassetto(i == 0);
        // value(i) gives an empty text past the end of a short list. Nothing is placed then, but y
        // still moves, so the block takes 890 pix however many lines there are.
        p.testo(v.intestazione.value(i), 200, 1500);
        if (i < 8)
            p.y += 80;
    }
    p.d_.Grassetto(false);
    p.y += 100;
}

void firma(Foglio &p, const DatiSostituzione &v)
{
    // The editor's sheet keeps the customer's signature line also where no signature came.
    if (v.firma.isEmpty() && v.variante == VarianteFoglio::Lotto)
        return;
    // Each pixel of the signature takes 0.6 pix.
    if (!v.firma.isEmpty())
        p.d_.ImmagineScalata(v.firma, Pix(200), Pix(p.y), 0.6 * TwipPerPix);
    // The room is taken with or without a picture. With every block present a Lotto sheet ends
    // here at 3700 + 450 + 890 + 1800 = 6840 of the page's 6,900 pix, so little is left for new
    // rows above.
    p.y += 1800;
    // The caption is turned to run upwards along the vertical line drawn at the same x. Linea
    // ignores the angle, but it must return to 0 or the barcode's texts would be turned too.
    p.d_.Angolo(90);
    carattere(p.d_, 8);
    p.testo("Firma utente", 1200, 1500);
    p.d_.Linea(Pix(1200), Pix(p.y), Pix(1200), Pix(p.y - 1000));
    p.d_.Angolo(0);
}

void barre(Foglio &p, const DatiSostituzione &v)
{
    const double top = v.variante == VarianteFoglio::Editor ? 750 : 500;
    p.d_.Grassetto(false);
    p.d_.TestoRiga("Codice Servizio", Pix(3580), Pix(top), PixLunghezza(1500), PixLunghezza(AltezzaRiga));
    // Counts the modules to size the bars at 12 pix each: 100 modules take 1200 pix. Above 133 the
    // width stops at 1600 and the modules get narrower. A code that cannot be encoded has no
    // modules and gives width 0.
    const double moduli = double(BarreCode128(v.codiceServizio).size());
    p.d_.Barre(v.codiceServizio, Pix(3500), Pix(top + 100), PixLunghezza(std::min(1600.0, moduli * ModuloBarre)),
               PixLunghezza(270));
    carattere(p.d_, 6);
    p.d_.TestoRiga(v.codiceServizio, Pix(3580), Pix(top + 400), PixLunghezza(1500), PixLunghezza(AltezzaRiga));
}

// The editor's sheet: photos 2, 3 and 4 at fixed places, at a third of their size.
void fotoEditor(Documento &d, const DatiSostituzione &v)
{
    const int top[] = {1450, 2750, 4050};
    // Index i + 1 because foto[0] is photo 1. A missing photo leaves its place blank; the others
    // do not move up as they do in ColonnaFoto.
    for (int i = 0; i < 3; ++i)
        if (!v.foto[i + 1].isEmpty())
            d.ImmagineScalata(v.foto[i + 1], Pix(2500), Pix(top[i]), 0.35 * TwipPerPix);
}

} // namespace

// For positions on either axis, margin included: Pix(200) is 1133.86 + 377.95, rounded to 1512.
// Using it for a width would add the margin to the size; PixLunghezza(200) gives 378.
int Pix(double pix)
{
    return int(std::lround(Margine + pix * TwipPerPix));
}

int PixLunghezza(double pix)
{
    return int(std::lround(pix * TwipPerPix));
}

// Photos 2 and 3 move the next slot down by 1100 when present, so a missing one leaves no hole.
// All four give 1400, 2500, 3600 and 4700; without photo 3, photo 4 is at 2500 and photo 1 at
// 3600.
PostiFoto ColonnaFoto(bool foto2, bool foto3, bool foto4, bool foto1)
{
    PostiFoto posti;
    int prossimo = 1400;
    if (foto2) {
        posti.foto2 = prossimo;
        prossimo += 1100;
    }
    if (foto3) {
        posti.foto3 = prossimo;
        prossimo += 1100;
    }
    if (foto4)
        posti.foto4 = prossimo;
    // Photo 4's slot stays reserved even when it is empty: photo 1 alone lands at 2500, not 1400.
    if (foto1)
        posti.foto1 = prossimo + 1100;
    return posti;
}

void PaginaSostituzione(Documento &d, const DatiSostituzione &v)
{
    d.NuovaPagina();
    // Angle, size and weight are set again because the document keeps them from whatever was
    // placed before this page.
    d.Angolo(0);
    carattere(d, 8);
    d.Grassetto(false);
    d.ImmagineScalata(v.logo, Pix(10), Pix(10), TwipPerPix);
    Foglio p(d);
    corpo(p, v);
    servizioClienti(p, v);
    intestazione(p, v);
    firma(p, v);
    barre(p, v);
    if (v.variante == VarianteFoglio::Editor)
        return fotoEditor(d, v);
    const QString quarta = v.foto[3].isEmpty() ? v.fotoAssente : v.foto[3];
    const PostiFoto posti =
        ColonnaFoto(!v.foto[1].isEmpty(), !v.foto[2].isEmpty(), !quarta.isEmpty(), !v.foto[0].isEmpty());
    const std::pair<QString, int> colonna[] = {
        {v.foto[1], posti.foto2}, {v.foto[2], posti.foto3}, {quarta, posti.foto4}, {v.foto[0], posti.foto1}};
    for (const auto &[file, top] : colonna)
        if (top >= 0)
            d.Immagine(file, Pix(2500), Pix(top), PixLunghezza(1400), PixLunghezza(1000));
}

} // namespace stampa
