/*
 * Looks up the job sheet a client rule names in one table and runs it on a new Foglio, turning a
 * SchedaFallita into a logged false. Tipi reads the same table, so a kind added there is both
 * listed and printable. The helpers between them start a document and lay out its photo pages.
 */
#include "export/sheets/Schede.h"

#include "export/sheets/Schede_Varianti.h"
#include "startup/main_prg_Log.h"

namespace esportazione::schede {

namespace {

struct Variante {
    const char *tipo;
    FunzioneScheda fai;
};

// The kind named by the client rule, and its sheet.
const Variante Varianti[] = {
    {"sostituzioni_melvotana", SostituzioniMelvotana},
    {"sostituzioni_oblunda", SostituzioniOblunda},
    {"sostituzioni_oblunda_2022", SostituzioniOblunda2022},
    {"sostituzioni_gortel", SostituzioniGortel},
    {"sostituzioni_soltu", SostituzioniSoltu},
    {"sostituzioni_zox", SostituzioniZox},
    {"sostituzioni_tesk", SostituzioniTesk},
    {"sostituzioni_wuq", SostituzioniWuq},
    {"sostituzioni", SostituzioniCavurdiano},
    {"esito_preavviso", EsitoPreavviso},
    {"sospensioni_morosita_non_eseguita", SospensioniMorositaNonEseguite},
};

// Two columns by three rows: with photos 4000 wide and high, 1000 stays free between columns and
// 700 between rows.
const QPoint Posti[6] = {{1000, 1800}, {6000, 1800}, {1000, 6500}, {6000, 6500}, {1000, 11200}, {6000, 11200}};

} // namespace

QStringList Tipi()
{
    QStringList t;
    for (const Variante &v : Varianti)
        t << QLatin1String(v.tipo);
    return t;
}

// The position in `numeri`, not the photo's number, picks the place: {3, 1} puts photo 3 at (1000,
// 1800) and photo 1 at (6000, 1800). A seventh number would wrap onto the first place.
QList<QPair<QString, QPoint>> PostiFoto(std::initializer_list<int> numeri)
{
    QList<QPair<QString, QPoint>> out;
    int i = 0;
    for (const int n : numeri)
        out.append({QString::number(n), Posti[i++ % 6]});
    return out;
}

void Inizia(Foglio &f, const QString &sfondo, double punti)
{
    f.PreparaCartella();
    f.doc.NuovaPagina();
    f.doc.Carattere(punti);
    f.doc.Grassetto(true);
    if (!sfondo.isEmpty())
        f.doc.Sfondo(FileDati(sfondo));
}

void PaginaFoto(Foglio &f, const QString &sfondo, int quante, std::initializer_list<int> ordine)
{
    f.doc.NuovaPagina();
    if (!sfondo.isEmpty())
        f.doc.Sfondo(FileDati(sfondo));
    // Fetching and drawing are separate: a photo not obtained leaves its place empty, and one
    // missing from `ordine` is saved but not drawn.
    for (int n = 1; n <= quante; ++n)
        f.FotoRest(QString::number(n));
    f.DisegnaFoto(PostiFoto(ordine));
}

bool Stampa(const regole::SchedaLavoro &s, const RecordLettura &l, const ScrittorePdf &pdf, const Rete &rete,
            QStringList &avvisi)
{
    for (const Variante &v : Varianti) {
        if (s.tipo != QLatin1String(v.tipo))
            continue;
        Foglio f(l, s.numeroInvio, rete);
        try {
            v.fai(f, s, pdf);
            // On this return the destructor of `f` confirms the saved pictures.
            avvisi << f.Avvisi();
            return true;
        } catch (const SchedaFallita &e) {
            main_prg::ScriviLog("### Errore scheda " + s.tipo + " della lettura id=" + l[QStringLiteral("id")] + " [ " +
                                e.testo + " ]");
            // A sheet not made leaves the folder as it found it.
            f.AnnullaSalvate();
            avvisi << f.Avvisi();
            return false;
        }
    }
    main_prg::ScriviLog("### Scheda sconosciuta: " + s.tipo);
    return false;
}

} // namespace esportazione::schede
