#include "readers/reports/Report_Km.h"

#include "shared/text/Fuzioni_Gps.h"

#include <QLocale>

namespace letturisti {

namespace {

constexpr int LarghezzaA4 = 11906, AltezzaA4 = 16838;
constexpr int AltezzaTestata = 2100, AltezzaPiede = 320;

QString migliaia(double v)
{
    return QLocale(QLocale::Italian, QLocale::Italy).toString(qint64(v));
}

double metri(const QString &cella)
{
    const QString t = cella.trimmed();
    return t.isEmpty() || t == "-" ? 0 : Fuzioni::ValDecimale(t);
}

CampoReport testo(int left, int top, int width, int height, const QString &t, double punti, bool grassetto = false,
                  bool destra = false)
{
    CampoReport c;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.testo = t;
    c.punti = punti;
    c.grassetto = grassetto;
    c.destra = destra;
    return c;
}

CampoReport linea(int top, int width, int height, int r, int g, int b)
{
    CampoReport c;
    c.tipo = CampoReport::Linea;
    c.top = top;
    c.width = width;
    c.height = height;
    c.rosso = r;
    c.verde = g;
    c.blu = b;
    return c;
}

// A field of the detail: its position in the detail's running length, and whether it opens a page.
struct CampoDettaglio {
    CampoReport campo;
    bool nuovaPagina = false;
};

class Dettaglio {
public:
    QList<CampoDettaglio> campi;
    int pos = -250;

    void aggiungi(CampoReport c, bool nuovaPagina = false)
    {
        c.top = pos;
        campi << CampoDettaglio{c, nuovaPagina};
    }
    void totale(const QString &etichetta, double valore, int larghezzaValore)
    {
        aggiungi(testo(2300, 0, 4000, 300, etichetta, 8, true));
        aggiungi(testo(6400, 0, larghezzaValore, 300, migliaia(valore), 8, true, true));
    }
    void blocco(const QString &titolo, double distanza, int giorni, int accessi, int larghezza)
    {
        pos += 300;
        aggiungi(linea(0, larghezza, 2, 240, 240, 240));
        pos += 300;
        if (!titolo.isEmpty()) {
            CampoReport t = testo(3800, 0, 4000, 300, titolo, 10, true, true);
            t.sottolineato = true;
            aggiungi(t, true);
            pos += 300;
            totale("TOTALE DISTANZA IN METRI -->", distanza, 2000);
        } else {
            aggiungi(testo(2300, 0, 4000, 300, "TOTALE DISTANZA IN METRI -->", 8, true), true);
            aggiungi(testo(6400, 0, 2000, 300, migliaia(distanza), 8, true, true));
        }
        pos += 400;
        totale("NR. GIORNI RISULTANTI   --> ", giorni, 3000);
        pos += 400;
        totale("NR. ACCESSI RISULTANTI  --> ", accessi, 3000);
    }
};

QList<CampoReport> testata(const DatiReportKm &d, int larghezza)
{
    QList<CampoReport> c;
    CampoReport titolo = testo(0, 0, 8000, 400, "Rimborsi Kilometrici", 12, true);
    titolo.blu = 200;
    c << titolo;
    c << testo(10, 300, 2800, 400, "Dipendente :", 12, true, true) << testo(3000, 300, 9500, 400, d.letturista, 12);
    c << testo(10, 600, 2800, 400, "Indirizzo Partenza :", 12, true, true)
      << testo(3000, 600, 9500, 400, d.indirizzo, 12);
    c << testo(10, 1000, 2800, 400, "Periodo di riferimento :", 12, true, true)
      << testo(3000, 1000, 5000, 400, d.periodo, 12);
    c << linea(1600, larghezza, 20, 0, 0, 100);
    c << testo(2300, 1800, 4000, 400, "Indirizzo", 8, true)
      << testo(6400, 1800, 2000, 400, "Distanza Mt.", 8, true, true);
    c << linea(2000, larghezza, 20, 0, 0, 100);
    return c;
}

} // namespace

int LarghezzaLayout(bool orizzontale)
{
    return (orizzontale ? 17280 : 12240) - MargineSinistro - MargineDestro - 500;
}

QList<PaginaReport> ImpaginaReportKm(const DatiReportKm &dati, TotaliReportKm *totali)
{
    const int larghezza = LarghezzaLayout(dati.orizzontale);
    Dettaglio det;
    double distanzaGiorno = 0, distanzaPeriodo = 0;
    int giorni = 0, sequenza = 0, righeGiorno = 0, righeTutte = 0;
    QString giornoPrecedente, primoGiorno;
    bool primo = true;
    for (const RigaPercorso &r : dati.righe) {
        ++sequenza;
        ++righeGiorno;
        ++righeTutte;
        QString indirizzo = r.indirizzo;
        if (!r.civico.isEmpty())
            indirizzo += ", " + r.civico;
        if (!r.localita.isEmpty())
            indirizzo += " - " + r.localita;
        const double m = metri(r.mtreali), x = metri(r.mtesclusi);
        distanzaGiorno += m;
        distanzaPeriodo += m;
        det.pos += 250;
        if (primo || r.data != giornoPrecedente) {
            if (!primo) {
                det.blocco("Totali del giorno: " + giornoPrecedente, distanzaGiorno, 1, righeGiorno - 2, larghezza);
                distanzaGiorno = 0;
                det.pos += 300;
            }
            ++giorni;
            CampoReport t = testo(3800, 0, 4000, 300, "Record del giorno: " + r.data, 10, true, true);
            t.sottolineato = true;
            det.aggiungi(t, giorni > 1);
            det.pos += 250;
            sequenza = 0;
            distanzaGiorno = 0;
            righeGiorno = 0;
        }
        if (sequenza != 0 && !r.casa)
            det.aggiungi(testo(100, 0, 1000, 300, QString::number(sequenza), 8, false, true));
        det.aggiungi(testo(2300, 0, 4000, 300, indirizzo, 8));
        det.aggiungi(testo(6400, 0, 2000, 300, migliaia(m), 8, false, true));
        det.aggiungi(testo(8400, 0, 2000, 300, migliaia(x), 8, false, true));
        if (primo)
            primoGiorno = r.data;
        giornoPrecedente = r.data;
        primo = false;
    }
    if (!primo && giornoPrecedente != primoGiorno)
        det.blocco("Totali del giorno: " + giornoPrecedente, distanzaGiorno, 1, righeGiorno - 1, larghezza);
    det.blocco({}, distanzaPeriodo, giorni, righeTutte - 2 * giorni, larghezza);
    if (!dati.mappa.isEmpty()) {
        det.pos += 800;
        det.aggiungi(testo(100, 0, larghezza, 500, "Percorso effettuato dal dipendente :", 10, true));
        det.pos += 400;
        CampoReport m;
        m.tipo = CampoReport::Immagine;
        m.left = 600;
        m.width = larghezza - 200;
        m.height = 8000;
        m.testo = dati.mappa;
        det.aggiungi(m);
    }
    if (totali)
        *totali = {distanzaPeriodo, giorni, righeTutte - 2 * giorni};

    // Pages: the detail flows below the page header and breaks where a field opens a page or no
    // longer fits above the footer.
    const int altezzaPagina = dati.orizzontale ? LarghezzaA4 : AltezzaA4;
    const int inizio = MargineAlto + AltezzaTestata;
    const int spazio = altezzaPagina - MargineBasso - AltezzaPiede - inizio;
    QList<QList<CampoReport>> dettagli{{}};
    int scostamento = det.campi.isEmpty() ? 0 : det.campi.first().campo.top;
    for (const CampoDettaglio &c : det.campi) {
        const bool vuota = dettagli.last().isEmpty();
        if (!vuota &&
            ((c.nuovaPagina && c.campo.top > scostamento) || c.campo.top + c.campo.height - scostamento > spazio)) {
            dettagli << QList<CampoReport>{};
            scostamento = c.campo.top;
        }
        CampoReport p = c.campo;
        p.left += MargineSinistro;
        p.top = inizio + c.campo.top - scostamento;
        dettagli.last() << p;
    }
    QList<PaginaReport> pagine;
    const int piede = altezzaPagina - MargineBasso - AltezzaPiede;
    for (qsizetype i = 0; i < dettagli.size(); ++i) {
        PaginaReport p;
        for (CampoReport c : testata(dati, larghezza)) {
            c.left += MargineSinistro;
            c.top += MargineAlto;
            p.campi << c;
        }
        p.campi << dettagli[i];
        CampoReport regola = linea(piede, larghezza, 20, 0, 0, 100);
        regola.left = MargineSinistro;
        p.campi << regola;
        p.campi << testo(MargineSinistro + larghezza - 2000, piede + 20, 2000, 300,
                         "Pag. " + QString::number(i + 1) + " di " + QString::number(dettagli.size()), 8, false, true);
        pagine << p;
    }
    return pagine;
}

} // namespace letturisti
