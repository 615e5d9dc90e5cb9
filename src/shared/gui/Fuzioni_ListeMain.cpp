/*
 * Links the main window's lists to the work-order logic: the grids are read into plain rows or
 * lists of values, which are passed to overloads that know nothing of windows. The grids come from
 * a source function asked anew on each call, so no grid pointer is kept here. In the other
 * direction, the file list is read through the logic and written to a grid, and during that
 * reading a callback can fill in the client of a work order in the main list.
 */
#include "shared/gui/Fuzioni_ListeMain.h"

#include "platform/gui/FlexGrid.h"
#include "shared/gui/Fuzioni_Griglie.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "shared/workorders/main_prg_Conteggi.h"
#include "startup/main_prg_Globali.h"

#include <QComboBox>
#include <QCoreApplication>
#include <algorithm>

namespace Fuzioni {

namespace {

RigaLavorazione rigaLavorazione(platform::FlexGrid *g, int r)
{
    return {GetValoreGriglia(g, r, "lav"), GetValoreGriglia(g, r, "id"), GetValoreGriglia(g, r, "nome"),
            GetValoreGriglia(g, r, "ente")};
}

// Without a main list the result is empty, so the routines built on it run their logic on no rows
// instead of failing.
QList<RigaLavorazione> righeMain(bool soloSelezionate)
{
    const ListeMain m = ListePrincipale();
    if (!m.Griglia_Lav)
        return {};
    return soloSelezionate ? LavorazioniSelezionate(m.Griglia_Lav) : RigheLavorazioni(m.Griglia_Lav);
}

} // namespace

ListeMain ListePrincipale()
{
    // Calling an empty std::function throws, so until a source is set the answer is a ListeMain
    // with all pointers null.
    return SorgenteListeMain ? SorgenteListeMain() : ListeMain{};
}

QList<RigaLavorazione> RigheLavorazioni(platform::FlexGrid *griglia)
{
    QList<RigaLavorazione> righe;
    for (int r = 1; r < griglia->Rows(); ++r)
        righe << rigaLavorazione(griglia, r);
    return righe;
}

QList<RigaLavorazione> LavorazioniSelezionate(platform::FlexGrid *griglia)
{
    QList<RigaLavorazione> righe;
    for (int r : griglia->AllSelectedRows())
        righe << rigaLavorazione(griglia, r);
    return righe;
}

QList<RigaLavorazione> LavorazioniSelezionateInOrdine(platform::FlexGrid *griglia)
{
    QList<int> righe = griglia->AllSelectedRows();
    // AllSelectedRows follows the order of selection; sorting the row numbers gives the order seen
    // on screen.
    std::sort(righe.begin(), righe.end());
    QList<RigaLavorazione> lavorazioni;
    for (int r : righe)
        lavorazioni << rigaLavorazione(griglia, r);
    return lavorazioni;
}

QStringList ValoriSelezionati(platform::FlexGrid *griglia, const QString &chiave)
{
    QStringList valori;
    for (int r : griglia->AllSelectedRows())
        valori << GetValoreGriglia(griglia, r, chiave);
    return valori;
}

SelezioneRange SelezioneRangeMain()
{
    const ListeMain m = Fuzioni::ListePrincipale();
    // Only the window is checked: a source that gives one must give the three grids read below as
    // well.
    if (!m.finestra)
        return {};
    return {ValoriSelezionati(m.Griglia_Lav, "lav"), ValoriSelezionati(m.Griglia_File, "id"),
            ValoriSelezionati(m.Griglia_Carichi, "id")};
}

QString GetNomeLavorazione(const QString &numero)
{
    return GetNomeLavorazione(numero, righeMain(false));
}

QString GetIdLavorazioniSelezionate()
{
    return GetIdLavorazioniSelezionate(righeMain(true));
}

bool ControllaSelezioneLavorazione(const QString &modo)
{
    return ControllaSelezioneLavorazione(modo, righeMain(true));
}

void CaricaComboLavorazioni(QComboBox *combo1, QComboBox *combo2)
{
    combo1->clear();
    combo2->clear();
    // Both boxes are filled in the same pass, so an index means the same work order in each, and
    // item 0 is grid row 1.
    for (const RigaLavorazione &r : righeMain(false)) {
        combo1->addItem(VoceComboLavorazione(r, " - "));
        combo2->addItem(VoceComboLavorazione(r, "-"));
    }
}

void SelezionaComboPerCodice(QComboBox *combo, const QString &codice)
{
    if (codice == "0") {
        combo->setCurrentIndex(-1);
    } else {
        int i = 0;
        // A code shorter than six characters is found because the padding is trimmed: "12" matches
        // an item that starts with "12" and four blanks.
        while (i < combo->count() && combo->itemText(i).left(6).trimmed() != codice)
            ++i;
        // An unknown code leaves the selection as it was and runs no events.
        if (i == combo->count())
            return;
        combo->setCurrentIndex(i);
    }
    // The combo's own handler runs before the caller goes on.
    QCoreApplication::processEvents();
}

bool ChiudiUtenzeNonTrattate(int modo, const std::function<int()> &scegliTarget)
{
    return ChiudiUtenzeNonTrattate(modo, SelezioneRangeMain(), scegliTarget);
}

} // namespace Fuzioni

namespace main_prg {

namespace {

void aggiungiRiga(platform::FlexGrid &g, const QStringList &celle)
{
    const QStringList &chiavi = ChiaviRigaFile();
    // The missing "id" column marks a grid without keys; its cells are added in the order they
    // come.
    if (g.ColIndex("id") < 0) {
        g.AddItem(celle.join('\t'));
        return;
    }
    // The old row count is the index of the row added. Cells without a key, or whose key has no
    // column in this grid, are left out.
    const int r = g.Rows();
    g.setRows(r + 1);
    for (int i = 0; i < celle.size() && i < chiavi.size(); ++i)
        if (int c = g.ColIndex(chiavi[i]); c >= 0)
            g.setTextMatrix(r, c, celle[i]);
}

} // namespace

bool ApriListaFile(platform::FlexGrid *griglia, bool conConteggi)
{
    Fuzioni::CursoreAttesa(false);
    const Fuzioni::ListeMain m = Fuzioni::ListePrincipale();
    if (m.qFile)
        m.qFile->clear();
    // Keeps only the header row, so the old files are gone even if the reading then fails.
    griglia->setRows(1);
    ListaFile lista;
    // The callback leads to the overload below that works on the main window's grid, so a client
    // found while reading also appears in that list.
    const bool ok = LeggiListaFile(conConteggi, lista, [](const QString &numero, int appaltoId) {
        return AggiornaEnteLavorazione(numero, appaltoId);
    });
    // Rows collected before a failure are still shown, but the totals are replaced only after a
    // complete reading.
    for (const QStringList &celle : lista.righe)
        aggiungiRiga(*griglia, celle);
    if (ok && m.Griglia_Totali_File) {
        m.Griglia_Totali_File->setRows(1);
        m.Griglia_Totali_File->AddItem(lista.RigaTotali());
    }
    Fuzioni::CursoreAttesa(true);
    return ok;
}

bool AggiornaEnteLavorazione(const QString &numero, int appaltoId)
{
    platform::FlexGrid *g = Fuzioni::ListePrincipale().Griglia_Lav;
    // No main list, or no row for this work order, counts as success: there is nothing to update,
    // and false would report a failure to the reading that called.
    if (!g)
        return true;
    const int r = Fuzioni::GetRigaGrid(g, "lav", numero);
    if (r == 0)
        return true;
    QString ente = Fuzioni::GetValoreGriglia(g, r, "ente");
    // The overload takes the client's text by reference and may change it; the cell is written
    // only after it succeeds, so the list does not show a client that was not stored.
    if (!AggiornaEnteLavorazione(numero, appaltoId, ente))
        return false;
    g->setTextMatrix(r, g->ColIndex("ente"), ente);
    return true;
}

} // namespace main_prg
