#pragma once
// A printed sheet (a job sheet, a form, a report) as the logic composes it before it becomes a PDF:
// pages over a scanned form, texts in boxes, pictures, lines and Code 128 barcodes, every position in
// twips from the page's top-left corner. The logic fills it; the windows layer paints it (shared/gui/Stampa_Pdf.h), so
// what a sheet places can be checked without a printer.

#include "platform/Outcome.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace stampa {

struct Riquadro {
    int left = 0, top = 0, width = 5000, height = 2000;
};

struct Elemento {
    // Linea: from the box's top-left corner to its bottom-right one (width and height may be negative).
    // Barre: the Code 128 barcode of `valore`, its bars across the box's width and height.
    enum class Tipo { Testo, Immagine, Linea, Barre };
    Tipo tipo = Tipo::Testo;
    QString valore; // the text, the picture's file or the barcode's text
    Riquadro box;
    double punti = 9;
    bool grassetto = true, corsivo = false;
    double angolo = 0; // degrees counter-clockwise, the text turned about its box's top-left corner
    bool aCapo = true; // a text wraps inside its box's width; false: one line, however long
    double scala = 0;  // a picture above 0: its own size, each of its pixels this many twips
};

struct Pagina {
    QString sfondo; // empty: a plain page
    int altezzaSfondo = 16300;
    QList<Elemento> elementi;
};

// The page sizes that some sheets give as fractions ("18%") refer to this page.
inline constexpr int LarghezzaPagina = 11906, AltezzaPagina = 16838; // A4 portrait
inline constexpr int LarghezzaSfondo = 11860;

class Documento {
public:
    // A new page; the first call starts the document.
    void NuovaPagina();
    // The page's background picture; a missing file leaves the page plain and says so.
    void Sfondo(const QString &percorso, int altezza = 16300);
    void Carattere(double punti) { punti_ = punti; }
    void Grassetto(bool si) { grassetto_ = si; }
    void Corsivo(bool si) { corsivo_ = si; }
    // The angle of the texts placed from now on (180: upside down).
    void Angolo(double gradi) { angolo_ = gradi; }
    double Punti() const { return punti_; }
    // A text in its box; an empty text places nothing.
    void Testo(const QString &testo, int left, int top, int width = 5000, int height = 2000);
    // A ticked box of the form.
    void Segno(int left, int top, const QString &segno = QStringLiteral("X")) { Testo(segno, left, top); }
    void Immagine(const QString &percorso, int left, int top, int width, int height);
    // A text on one line from its box's top-left corner (no wrap).
    void TestoRiga(const QString &testo, int left, int top, int width = 5000, int height = 2000);
    // A picture at its own size, `twipPerPixel` twips to each of its pixels.
    void ImmagineScalata(const QString &percorso, int left, int top, double twipPerPixel);
    void Linea(int x1, int y1, int x2, int y2);
    // The barcode of `testo` filling its box; an empty text places nothing.
    void Barre(const QString &testo, int left, int top, int width, int height);

    const QList<Pagina> &Pagine() const { return pagine_; }
    // Texts for the run's final summary (a missing form or photo).
    QStringList avvisi;

private:
    Pagina &corrente();
    QList<Pagina> pagine_;
    double punti_ = 9;
    bool grassetto_ = true, corsivo_ = false;
    double angolo_ = 0;
};

// Paints the document into a PDF file at `percorso` (replaced whole, never half written); false
// with `errore` when it could not.
using ScrittorePdf = std::function<platform::Outcome(const Documento &, const QString &percorso, QString &errore)>;

} // namespace stampa
