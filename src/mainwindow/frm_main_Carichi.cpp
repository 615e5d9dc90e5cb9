// The imported-file and load panels of the open work order.

#include "mainwindow/Lavorazioni.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/grid/Griglia_Colonne.h"
#include "mainwindow/loads/Carichi.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/Fuzioni_ListeMain.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QDate>
#include <QTableWidgetItem>

namespace {

// Describes the columns of the file, totals and load panels in tables, and builds and fills the
// grids from them. imposta empties a grid and writes its header, scriviRiga fills one row by
// position, and allineaNumeri aligns cells that other code has filled. Opening the load panel
// reads the loads and their counts, and can keep the yields already on screen instead of counting
// them again. The two file filter commands keep their choice in qFile and then run the common
// filter. A row filled by position must list its cells in the order of its table.
struct ColonnaPannello {
    const char *chiave; // "" for a column without key
    const char *titolo;
    // Width in characters, which griglia::Larghezza converts when the grid is set up.
    int caratteri;
    // A hidden column still exists and keeps its key, so code can read its cells although the
    // operator does not see them.
    bool nascosta;
    // Takes effect on cells that exist: the alignment is set on the cell's item and not on the
    // column, so it has to be applied after the text is written.
    bool numerica;
};

// Rebuilds the grid from its column table. Reducing it to one row leaves just the header, so the
// data shown before is lost and whoever still needs it must save it before this call.
void imposta(platform::FlexGrid *g, const ColonnaPannello *colonne, int n)
{
    g->setRows(1);
    g->setCols(n);
    for (int c = 0; c < n; ++c) {
        g->setTextMatrix(0, c, QString::fromUtf8(colonne[c].titolo));
        g->setColKey(c, QString::fromLatin1(colonne[c].chiave));
        g->setColWidth(c, griglia::Larghezza(colonne[c].caratteri));
        g->setColHidden(c, colonne[c].nascosta);
    }
}

// The grid's text rows count the header as row 0, while item() starts from the first data row:
// riga 1 is item row 0. The text must be written first, since the item used on the next line is
// taken as existing. celle may not be longer than the column table.
void scriviRiga(platform::FlexGrid *g, int riga, const QStringList &celle, const ColonnaPannello *colonne)
{
    for (int c = 0; c < celle.size(); ++c) {
        g->setTextMatrix(riga, c, celle[c]);
        if (colonne[c].numerica)
            g->item(riga - 1, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

// Numbers to the right in the cells that were filled.
void allineaNumeri(platform::FlexGrid *g, const ColonnaPannello *colonne)
{
    // r counts item rows, without the header: with Rows() equal to 4 it runs from 0 to 2. A cell
    // that was never filled has no item and is skipped.
    for (int r = 0; r + 1 < g->Rows(); ++r)
        for (int c = 0; c < g->Cols(); ++c)
            if (QTableWidgetItem *it = g->item(r, c); it && colonne[c].numerica)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

const ColonnaPannello ColonneFile[] = {
    {"sel", "", 2, false, false},
    {"appalto_id", "Appalto", 6, true, false},
    {"id", "Id", 5, false, true},
    {"nome", "File", 26, false, false},
    {"numero_invio", "Invio", 5, false, true},
    {"data", "Data", 10, false, false},
    {"data_in", "Data IN", 10, false, false},
    {"data_out", "Data OUT", 10, false, false},
    {"ente", "Ente", 14, false, false},
    {"appalto", "Appalto", 12, false, false},
    {"nul", "NUL", 6, false, true},
    {"ris", "RIS", 6, false, true},
    {"ass", "ASS", 6, false, true},
    {"car", "CAR", 6, false, true},
    {"let", "LET", 6, false, true},
    {"selezionate", "SEL", 6, false, true},
    {"spe", "SPE", 6, false, true},
    {"tot", "TOT", 7, false, true},
    {"stimate", "Stimate", 7, false, true},
    {"righe_intestazione", "Intestazione", 10, true, false},
};

// The keys and their order match the run of counts from "nul" to "tot" in the file table.
const ColonnaPannello ColonneTotali[] = {
    {"nul", "NUL", 6, false, true}, {"ris", "RIS", 6, false, true}, {"ass", "ASS", 6, false, true},
    {"car", "CAR", 6, false, true}, {"let", "LET", 6, false, true}, {"selezionate", "SEL", 6, false, true},
    {"spe", "SPE", 6, false, true}, {"tot", "TOT", 6, false, true},
};

// The counts come right after the terminal, so that a narrow panel still shows them.
const ColonnaPannello ColonneCarichi[] = {
    {"id", "Id", 5, false, true},
    {"descrizione", "Descrizione", 14, false, false},
    {"terminale", "Term.", 4, false, true},
    {"RIS", "RIS", 4, false, true},
    {"ASS", "ASS", 4, false, true},
    {"CAR", "CAR", 4, false, true},
    {"LET", "LET", 4, false, true},
    {"SEL", "SEL", 4, false, true},
    {"SPE", "SPE", 4, false, true},
    {"tot", "Tot.", 5, false, true},
    {"oggi", "Oggi", 4, false, true},
    {"resa", "Resa gg", 6, false, true},
    {"letturista", "Letturista", 14, false, false},
    {"data_in", "Dal", 10, false, false},
    {"data_out", "Al", 10, false, false},
    {"fascia_oraria", "Fascia", 6, false, false},
};

QString n(qint64 v)
{
    return QString::number(v);
}

} // namespace

// Gives the panels their columns with no data rows, so a lookup by key such as ColIndex("id")
// already finds its column before a list has been read.
void frm_main::preparaGrigliePannelli()
{
    preparaGrigliaLavorazioni();
    imposta(Griglia_File, ColonneFile, int(std::size(ColonneFile)));
    imposta(Griglia_Totali_File, ColonneTotali, int(std::size(ColonneTotali)));
    imposta(Griglia_Carichi, ColonneCarichi, int(std::size(ColonneCarichi)));
}

bool frm_main::ApriListaFile()
{
    // The columns by key, then the shared routine puts each file's cells under them.
    imposta(Griglia_File, ColonneFile, int(std::size(ColonneFile)));
    imposta(Griglia_Totali_File, ColonneTotali, int(std::size(ColonneTotali)));
    // The cells are written by the shared routine, so the alignment can follow just after it. It
    // is applied on failure too, because allineaNumeri skips empty cells, and the result goes back
    // to the caller.
    const bool ok = main_prg::ApriListaFile(Griglia_File, true);
    allineaNumeri(Griglia_File, ColonneFile);
    allineaNumeri(Griglia_Totali_File, ColonneTotali);
    return ok;
}

// Rebuilds the load panel in one of two ways. With AggiornaConteggi the loads are read with full
// counts and yields. Without it, when loads were already shown and a work order is open, the state
// counts alone are read and the old yields are written back.
void frm_main::APRI_CARICHI(bool AggiornaConteggi)
{
    // Without a recount the yields shown before stay, load by load.
    QHash<QString, QStringList> resePrecedenti;
    // Saved now because imposta empties the grid a few lines below. The load id is taken from
    // column 0, so "id" must stay the first entry of ColonneCarichi, while the two yields are
    // found by key.
    if (!AggiornaConteggi)
        for (int r = 1; r < Griglia_Carichi->Rows(); ++r)
            resePrecedenti.insert(Griglia_Carichi->TextMatrix(r, 0),
                                  {Griglia_Carichi->TextMatrix(r, Griglia_Carichi->ColIndex("oggi")),
                                   Griglia_Carichi->TextMatrix(r, Griglia_Carichi->ColIndex("resa"))});
    imposta(Griglia_Carichi, ColonneCarichi, int(std::size(ColonneCarichi)));
    QList<carichi::Carico> elenco;
    // Without a recount of the yields the states alone are counted, and the reading days stay.
    const bool soloStati = !AggiornaConteggi && !resePrecedenti.isEmpty() && lavorazioni::LavorazioneAperta();
    QHash<QString, carichi::Conteggi> stati;
    // The full read receives dateLettura_ to fill, so old days are dropped first. The count of
    // states alone does not touch it, and clearing it there would lose days that nothing reads
    // again.
    if (!soloStati)
        dateLettura_.clear();
    // In the shorter way the states are counted just if the list was read, as && stops at the
    // first failure. Either failure leads to the same message.
    const bool letti = soloStati
                           ? carichi::Elenca(main_prg::LavorazioneCorrente, main_prg::TabellaLetture, false, elenco) &&
                                 carichi::ContaStati(main_prg::LavorazioneCorrente, main_prg::TabellaLetture, stati)
                           : carichi::Elenca(main_prg::LavorazioneCorrente, main_prg::TabellaLetture, true, elenco,
                                             QDate::currentDate(), &dateLettura_);
    // The grid has been emptied by now, so after a failure the panel shows its header and no
    // loads.
    if (!letti) {
        main_prg::MostraMessaggio("#", "Errore apertura carichi",
                                  "Errore nel aprire la lista carichi [ " + MySql::UltimoErrore + " ]");
        return;
    }
    // The shorter list comes without counts, so they are joined here by load id. A load missing
    // from stati gets a default Conteggi.
    if (soloStati)
        for (carichi::Carico &c : elenco)
            c.conteggi = stati.value(c.id);
    // One row more than the loads, for the header: 3 loads need 4 rows, and load i goes to row i +
    // 1.
    Griglia_Carichi->setRows(int(elenco.size()) + 1);
    for (int i = 0; i < elenco.size(); ++i) {
        const carichi::Carico &c = elenco[i];
        const carichi::Conteggi &k = c.conteggi;
        QStringList rese = {n(k.oggi), n(k.ResaGiornaliera())};
        // Yields just counted give way to the saved ones. A load that was not on screen before
        // gets two empty cells, which keeps the later columns in place.
        if (!AggiornaConteggi)
            rese = resePrecedenti.value(c.id, {QString(), QString()});
        // Sixteen cells, in the order of ColonneCarichi. A column added to or moved in that table
        // needs the same change here, or the values land under the wrong titles.
        scriviRiga(Griglia_Carichi, i + 1,
                   {c.id, c.descrizione, c.terminale, n(k.ris), n(k.ass), n(k.car), n(k.let), n(k.sel), n(k.spe),
                    n(k.Totale()), rese.value(0), rese.value(1), c.letturista, c.dataIn, c.dataOut, c.fasciaOraria},
                   ColonneCarichi);
    }
}

void frm_main::REFRESH_CONTEGGI_CARICHI()
{
    if (!lavorazioni::LavorazioneAperta())
        return;
    // The current row is noted before the panel is rebuilt and set again afterwards. It is
    // restored by position, and a value of 0 or less means that no data row was current.
    const int riga = Griglia_Carichi->Row();
    APRI_CARICHI(true);
    if (riga > 0)
        Griglia_Carichi->setRow(riga);
}

void frm_main::btFiltraFile_Click()
{
    QStringList ids;
    const int c = Griglia_File->ColIndex("id");
    for (int r : Griglia_File->AllSelectedRows())
        ids << Griglia_File->TextMatrix(r, c);
    // Checked before qFile is assigned, so an empty selection leaves the filter in force as it
    // was.
    if (ids.isEmpty()) {
        main_prg::MostraMessaggio("!", "Selezione mancante", "Prego selezionare almeno un file");
        return;
    }
    // qFile stays set until it is cleared or replaced. The reservation of readings takes it along
    // too, so the filter matters beyond what the grid shows. It must be assigned before the filter
    // is run again.
    qFile = letture::FiltroFile(ids);
    btFiltra_Click();
}

void frm_main::btTogliFiltroFile_Click()
{
    qFile.clear();
    btFiltra_Click();
}
