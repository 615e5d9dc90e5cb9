// The reader window's commands over the selected readers: messages to their terminals and the
// mileage count.

#include "readers/frm_Letturisti.h"

#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "readers/frmReport_km.h"
#include "readers/registry/Letturisti.h"
#include "readers/registry/Letturisti_Web.h"
#include "readers/registry/Messaggi.h"
#include "shared/Fuzioni_Permessi.h"
#include "shared/frm_Griglia_Excel.h"
#include "shared/gui/Fuzioni_Griglie.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Input.h"
#include "shared/windows/main_prg_Scelte.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <cmath>

namespace {

const QString TitoloKm = QStringLiteral("Conteggio Km letturista");

} // namespace

// The notice does not act as a question: its result is not looked at, and InvioMessaggi follows in
// any case.
void frm_Letturisti::cMessaggi_Click()
{
    main_prg::MostraMessaggio("!", "Invio messaggi",
                              "Attenzione! Funzione attiva solo per i terminali android dalla versione 96 in poi");
    InvioMessaggi();
}

// Leads from the selected readers either to the history or to a new message. Each check returns
// before the busy state is switched on, so nothing has to be undone when the user stops halfway.
void frm_Letturisti::InvioMessaggi()
{
    if (Griglia_Letturisti->SelectedRows() == 0) {
        main_prg::MostraMessaggio("!", "Invio messaggi", "Prego selezionare almeno un letturista");
        return;
    }
    const QString scelta = main_prg::ScegliDaCombo("GESTIONE_MESSAGGI_TERMINALI", {}, 0, false).trimmed();
    if (scelta.isEmpty())
        return;
    // The comparison covers exactly the ten letters of "Consultare", so the rest of that entry's
    // wording may change freely. Any other entry that is not blank leads on to writing a message.
    if (scelta.left(10) == "Consultare") {
        StoricoMessaggi();
        return;
    }
    const QString titolo = Fuzioni::ChiediInput("", "Titolo", "Inserire il titolo del messaggio", {});
    const QString testo = Fuzioni::ChiediInput("", "Testo", "Inserire il testo del messaggio", {});
    // Both boxes have been shown by now, so a missing title is reported only after the text has
    // been asked for as well.
    if (titolo.isEmpty() || testo.isEmpty()) {
        main_prg::MostraMessaggio("#", "Errore", "Titolo e testo sono obbligatori");
        return;
    }
    // A title of 80 characters passes and one of 81 is refused. The count is that of QString, in
    // which a character such as an emoji can take two places.
    if (titolo.size() > 80) {
        main_prg::MostraMessaggio("!", "Invio messaggi", "Il titolo può avere al massimo 80 caratteri");
        return;
    }
    letturisti::InvioPush push;
    QString perche;
    // Asked before the recipients are gathered, so a sender that is not ready stops the command
    // with its own reason in perche and no reader is contacted.
    if (!push.Pronto(&perche)) {
        main_prg::MostraMessaggio("#", "Invio messaggi", perche);
        return;
    }
    QList<letturisti::Destinatario> destinatari;
    for (int r : Griglia_Letturisti->AllSelectedRows())
        destinatari << letturisti::Destinatario{cella(r, "id"), cella(r, "numero"), cella(r, "id_disp")};
    ui::busy(true);
    // The callback holds push by reference, and push is a local of this method: the callback must
    // not be kept beyond this call.
    letturisti::InviaEConcludi(main_prg::IdUtilizzatore, titolo, testo, destinatari,
                               [&push](const QString &token, qint64 id, const QString &t, const QString &x) {
                                   return push.Invia(token, id, t, x);
                               });
    ui::busy(false);
}

// Shows the messages of the selected readers in a modal grid whose columns come from the
// recordset, so a change to the query's fields changes the grid without touching this code.
void frm_Letturisti::StoricoMessaggi()
{
    QStringList id;
    for (int r : Griglia_Letturisti->AllSelectedRows())
        id << cella(r, "id");
    MySql::Recordset rs;
    // A failed read and an empty result have different messages, so an error is not taken for a
    // reader without messages.
    if (!letturisti::StoricoMessaggi(id, rs)) {
        main_prg::MostraMessaggio("#", "Avviso", "Errore nella lettura dei messaggi");
        return;
    }
    if (rs.RecordCount() == 0) {
        main_prg::MostraMessaggio("!", "Avviso", "Non ci sono dati disponibili");
        return;
    }
    frm_Griglia_Excel viewer(this);
    viewer.setWindowTitle("Storico messaggi ai terminali");
    platform::FlexGrid *g = viewer.griglia_excel;
    g->setRows(1);
    g->setCols(rs.FieldCount());
    for (int c = 0; c < rs.FieldCount(); ++c) {
        g->setTextMatrix(0, c, rs.FieldName(c));
        g->setColWidth(c, 1500);
    }
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList valori;
        // The row is handed to AddItem as one text with tabs between the cells. A tab inside a
        // value would push the following values one column to the right, so it becomes a space.
        for (int c = 0; c < rs.FieldCount(); ++c)
            valori << Fuzioni::TXT(rs.Field(c)).replace('\t', ' ');
        g->AddItem(valori.join('\t'));
    }
    g->resizeColumnsToContents();
    const int ultime[] = {2000, 2000, 6000};
    // Comes after the automatic sizing, which would otherwise replace these widths. The last three
    // columns are set counting from the end: with seven columns, columns 4, 5 and 6 get 2000, 2000
    // and 6000.
    for (int i = 0; i < 3 && g->Cols() - 3 + i >= 0; ++i)
        g->setColWidth(g->Cols() - 3 + i, ultime[i]);
    ui::showModal(&viewer);
}

// Counts the kilometres of each selected reader and writes a sheet and a PDF for each. Selection,
// period, allowance and the readers' home data are all checked first, and contaLetturista then
// does the work one reader at a time.
void frm_Letturisti::ConteggioKmLetturista()
{
    grigliaDati->setRows(1);
    percorso.clear();
    bar->setVisible(true);
    const QList<int> scelti = Griglia_Letturisti->AllSelectedRows();
    if (scelti.isEmpty()) {
        main_prg::MostraMessaggio("!", TitoloKm, "Prego selezionare un letturista");
        return;
    }
    letturisti::PeriodoKm periodo;
    // The answer is a warning text, and empty means that periodo is ready for use. The controls
    // are passed with the same fallbacks as in filtriPeriodo: an empty string for a year not
    // chosen or a list without years.
    const QString avviso = letturisti::CalcolaPeriodo(lDataIn->text(), lDataOut->text(), cMese->currentIndex(),
                                                      cAnno->currentIndex() >= 0 ? cAnno->currentText() : QString(),
                                                      cAnno->count() > 0 ? cAnno->itemText(0) : QString(), periodo);
    if (!avviso.isEmpty()) {
        main_prg::MostraMessaggio("!", TitoloKm, avviso);
        return;
    }
    const QString franchigia = tfranchigia->text().trimmed();
    if (!Fuzioni::IsNumeric(franchigia)) {
        main_prg::MostraMessaggio("!", TitoloKm,
                                  "E' stata indicata una franchigia non numerica, si prega di correggerne il valore "
                                  "(eventualmente mettere zero). ");
        return;
    }
    // A loop of its own ahead of the count: if the third reader has a problem with the home data,
    // the command stops before reports exist for the first two.
    for (int r : scelti) {
        const QString problema = letturisti::VerificaLetturistaKm(
            cella(r, "nome"), {cella(r, "latitudine"), cella(r, "longitudine"), cella(r, "indirizzo")});
        if (!problema.isEmpty()) {
            main_prg::MostraMessaggio("!", TitoloKm, problema);
            return;
        }
    }
    // Stored in the window because contaLetturista reads it from there for the file names and for
    // the report.
    Periodo = periodo.testo;
    // Rounds to a whole number. In the default rounding mode halves go to the even neighbour, so
    // 2.5 becomes 2 and 3.5 becomes 4.
    const qint64 metri = qint64(std::nearbyint(Fuzioni::ValoreNumerico(franchigia)));
    // The reports are written reader by reader: the closing tells a step that failed.
    const main_prg::CorsaUnMessaggio corsa;
    bool fermati = false;
    int fatti = 0;
    for (int r : scelti) {
        // A false answer alone means that this reader was skipped; fermati tells apart the
        // failures that end the whole count. With three readers, the second of them without
        // readings, fatti ends at 2 and the closing message still appears.
        if (contaLetturista(r, periodo, metri, fermati))
            ++fatti;
        if (fermati)
            return;
    }
    bar->setValue(0);
    if (fatti > 0)
        corsa.Concludi("", "Conteggio km letturista", "Report creati!");
}

// Answers true only after the sheet and the PDF exist and the report has been shown. It sets
// fermati on a failure but does not reset it, so the caller has to start it at false.
bool frm_Letturisti::contaLetturista(int riga, const letturisti::PeriodoKm &periodo, qint64 franchigia, bool &fermati)
{
    const QString numero = cella(riga, "numero"), nome = cella(riga, "nome");
    const letturisti::CasaLetturista casa{cella(riga, "latitudine"), cella(riga, "longitudine"),
                                          cella(riga, "indirizzo")};
    grigliaDati->setRows(1);
    QList<letturisti::LetturaKm> letture;
    if (!letturisti::LettureKm(numero, periodo, letture)) {
        // A failed read is no reader without readings: the count stops.
        main_prg::MostraPassoFallito(TitoloKm, "Impossibile leggere le letture del periodo " + periodo.testo +
                                                   " del letturista: " + nome);
        fermati = true;
        return false;
    }
    if (letture.isEmpty()) {
        // One reader without readings does not stop the others.
        main_prg::MostraMessaggio("!", TitoloKm, "Nessuna lettura trovata per il terminale : " + numero);
        return false;
    }
    // percorso belongs to the window and is replaced for each reader. The distances are worked out
    // before the allowance is taken off, and the grid, the sheet and the report all read the
    // finished path.
    percorso = letturisti::CostruisciPercorso(letture, casa);
    bar->setMaximum(int(percorso.size()));
    letturisti::CalcoloDistanze(percorso);
    letturisti::TogliFranchigia(percorso, franchigia);
    for (const letturisti::RigaPercorso &p : percorso) {
        // The leading tab leaves column 0 empty, which is why the yellow of the home rows starts
        // at column 1.
        grigliaDati->AddItem("\t" + letturisti::CellePercorso(p).join('\t'));
        if (p.casa)
            grigliaDati->setRangeBackColor(grigliaDati->Rows() - 1, 1, grigliaDati->Rows() - 1, grigliaDati->Cols() - 1,
                                           QColor(255, 255, 0));
        // The heading counts as a row, so Rows() - 1 is the number of lines added so far and
        // reaches the bar's maximum at the last one.
        bar->setValue(grigliaDati->Rows() - 1);
    }
    // The loop above runs in the interface thread; this lets the grid and the bar repaint before
    // the files are written.
    QApplication::processEvents();
    letturisti::FileKm file;
    QString errore;
    // The sheet is tried only when its path has been prepared, and errore holds the text of
    // whichever step failed.
    if (!letturisti::PreparaFileKm(main_prg::DirPrg, nome, Periodo, file, &errore) ||
        !letturisti::SalvaPercorsoXlsx(file.xlsx, percorso, &errore)) {
        main_prg::MostraPassoFallito(TitoloKm, "Errore nel calcolo chilometri [ " + errore + " ]");
        fermati = true;
        return false;
    }
    frmReport_km report(this);
    report.Letturista = file.nomeLetturista;
    report.Indirizzo_Letturita = casa.indirizzo;
    report.NomeFilePDF = file.pdf;
    report.percorsoPDF = file.pdf;
    report.Periodo = Periodo;
    report.righe = percorso;
    // The PDF is written before the window shows, so the next reader never waits on it.
    report.CreaReport("PDF", file.pdf);
    if (!report.salvato) {
        // No half report: the sheet goes with its PDF.
        QFile::remove(file.xlsx);
        fermati = true;
        return false;
    }
    ui::showModal(&report);
    return true;
}
