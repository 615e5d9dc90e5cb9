// The display of the reading editor: which reading, its composition and how the window shows it;
// the consumption and class that follow the reading box; the photo tiles.

#include "editor/frm_Edita_Lettura.h"

#include "editor/gui/Aspetto_Editor.h"
#include "editor/gui/StrisciaFoto.h"
#include "editor/reading/Edita_Lettura_Principale.h"
#include "photos/gui/TesseraFoto.h"
#include "platform/gui/FlexGrid.h"
#include "shared/Fuzioni_Permessi.h"
#include "shared/foto/Foto_Indirizzi.h"
#include "shared/readings/main_prg_Classificazione.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QCheckBox>
#include <QFont>
#include <QFutureWatcher>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QStackedLayout>
#include <QThreadPool>
#include <QTime>
#include <memory>

namespace {

// Replaces the widget's whole style sheet, not just its background. This is why the reading box,
// which has its own font, is styled with full strings in aggiornaSalva instead.
void colore(QWidget *w, const QColor &c)
{
    w->setStyleSheet(QString("background-color: %1; color: black; padding: 1px 3px;").arg(c.name()));
}

const QColor Bianco(255, 255, 255);
const QColor Grigio(153, 153, 153);
const QColor Giallo(255, 255, 0);

} // namespace

void frm_Edita_Lettura::MOSTRA_UTENTE()
{
    mostraUtente(false);
}

// Chooses the reading, gathers what its composition depends on, has it composed into v and hands v
// to mostra. With dopoIlLavoro the read runs as the refresh after finished work, while showing the
// result stays outside that refresh.
void frm_Edita_Lettura::mostraUtente(bool dopoIlLavoro)
{
    // The exit button stays off while the reading is being read and shown. Each way out of this
    // method has to turn it on again and end the wait cursor, and a new return must do the same.
    btEsci->setEnabled(false);
    Fuzioni::CursoreAttesa(false);
    UrlMappaContatore.clear();
    // An explicit id wins over the list's current row. It is not cleared here, so it keeps winning
    // on later refreshes while it is set. With neither source, lettura_id stays as it is and the
    // same reading is read again.
    if (!edita::IdLetturaDaAprire.trimmed().isEmpty())
        lettura_id = edita::IdLetturaDaAprire.trimmed().toLongLong();
    else if (edita::principale().idDellaRiga)
        lettura_id = edita::principale().idDellaRiga(row).toLongLong();
    edita::Ambiente a;
    a.azienda = main_prg::Azienda;
    a.tabellaLetture = main_prg::TabellaLetture.isEmpty() ? QStringLiteral("letture") : main_prg::TabellaLetture;
    a.esisteTelelettura = esiste_campo_telelettura;
    a.permessoStorico = Fuzioni::VerificaPermesso("storico");
    a.mostraFoto = cMostraFoto->isChecked();
    a.fotoInLocale = main_prg::Foto_in_Locale;
    a.fotoSuBlob = main_prg::Foto_su_Blob;
    a.tokenApi = main_prg::TokenApi;
    a.sedeId = main_prg::Sede_id.trimmed();
    bool ok = false;
    const int sede = a.sedeId.toInt(&ok);
    // The id is used as an index only if it is a number from 0 to 20: "7" takes the name from
    // TabellaSedi[7], while "21", "-1" or an empty id falls back to Sede_Nome.
    a.nomeSede = ok && sede >= 0 && sede <= 20 ? Fuzioni::TabellaSedi[size_t(sede)].sede_nome : main_prg::Sede_Nome;
    edita::Visualizzazione v;
    bool letta = false;
    // Captures the locals by reference, so it has to run before this method returns. letta starts
    // false: if the read does not complete, the code below treats it as failed.
    const auto leggi = [&] {
        QString errore;
        letta = edita::ComponiVisualizzazione(lettura_id, a, v, &errore);
        if (!letta)
            main_prg::MostraMessaggio("#", "Errore visualizzazione utente", errore);
    };
    // Only the reading's read is the refresh: what the reading itself holds is told as usual.
    if (dopoIlLavoro)
        main_prg::AggiornaDopoIlLavoro("la lettura mostrata", leggi);
    else
        leggi();
    // After a failed read mostra is not called, so the controls and mostrata still hold the
    // previous reading although lettura_id already names the new one.
    if (!letta) {
        Fuzioni::CursoreAttesa(true);
        btEsci->setEnabled(true);
        return;
    }
    if (!v.trovata) {
        Fuzioni::CursoreAttesa(true);
        main_prg::MostraMessaggio("!", "Utente non trovato",
                                  "Attenzione! Non si è trovato l'utente con id=" + QString::number(lettura_id));
        // Nothing of the reading shown before stays under the id that was not found.
        mostra(v);
        btEsci->setEnabled(true);
        return;
    }
    mostra(v);
    Fuzioni::CursoreAttesa(true);
    btEsci->setEnabled(true);
    if (tLettura->isEnabled() && isVisible())
        tLettura->setFocus();
}

// Puts a composed reading into all the controls. The order matters: mostrata and the grid come
// first because the helpers read them, panel visibility comes before ABILITA_SEGNALAZIONI, the
// texts before AggiornaConsumo, and the check of the save button last.
void frm_Edita_Lettura::mostra(const edita::Visualizzazione &v)
{
    // Photo commands, signal slots and the save check work from this copy, so it is replaced
    // before any of them is called.
    mostrata = v;
    fGps->hide();
    IndirizzoRiquadroMappa.clear();
    Appalto_id = v.Appalto_id;
    Progressivo = v.Progressivo;
    sequenza = v.sequenza;
    setWindowTitle((v.caption.isEmpty() ? QStringLiteral("Edita Rilevazione") : v.caption) +
                   (v.archiviata ? QStringLiteral(" - lavorazione archiviata: sola consultazione") : QString()));
    // The grid shows this reading's cells and nothing else.
    for (int r = 1; r <= edita::Griglia::Righe; ++r)
        for (int c = 1; c <= edita::Griglia::Colonne; ++c) {
            // Three ways of counting meet here. GetGRIL counts rows and columns from 1,
            // setTextMatrix counts only columns from 0, and item() counts both from 0: cell (7, 4)
            // is written at (7, 3) and its item is at (6, 3).
            Griglia->setTextMatrix(r, c - 1, v.griglia.GetGRIL(r, c));
            const bool didascalia = c == 1 || c == 3 || c == 6;
            Griglia->setCellForeColor(r, c - 1, didascalia ? aspetto_editor::Didascalia : Qt::white);
            // A table cell may have no item, and item() then returns null; the font is set only
            // where there is one.
            if (QTableWidgetItem *it = Griglia->item(r - 1, c - 1)) {
                QFont f = it->font();
                f.setBold(!didascalia);
                it->setFont(f);
            }
            Griglia->setCellBackColor(r, c - 1,
                                      r == 7 && c >= 3 && c <= 5 ? QColor(68, 32, 32) : aspetto_editor::Sfondo);
        }
    Griglia->clearSelection();
    for (int r = 0; r < 7; ++r)
        Griglia_Utente->setTextMatrix(r + 1, 1, v.grigliaUtente[size_t(r)]);
    CommandProdie->setVisible(v.ricalcolaProdie);
    lMatricola->setText(v.matricola);

    tNota->setText(v.nota);
    lExtra->setText(v.extra);
    tLettura->setEnabled(v.letturaModificabile);
    btCambiaDataLettura->setEnabled(v.letturaModificabile && v.dataModificabile);
    lData->setEnabled(v.dataModificabile);
    tOra->setEnabled(v.oraModificabile);
    lTipoRilevazione->setText(v.tipoRilevazione);
    // At most one of these four pictures shows: a Lettura visit takes the plain or the multiorarie
    // one, and a Piombatura visit takes none.
    imgControllo->setVisible(v.visita == edita::Visita::Controllo);
    img_sostituzione->setVisible(v.visita == edita::Visita::Sostituzione);
    imgLettura->setVisible(v.visita == edita::Visita::Lettura && !v.multiorarie);
    img_multiorarie->setVisible(v.visita == edita::Visita::Lettura && v.multiorarie);

    // The visit panels: only the one of this reading's kind is shown, and its fields are this reading's.
    const bool sos = v.visita == edita::Visita::Sostituzione;
    const bool pio = v.visita == edita::Visita::Piombatura;
    fSostituzione->setVisible(sos);
    fPiombature->setVisible(pio);
    // Fields of a panel that does not apply are emptied, not just hidden, so that no value of an
    // earlier reading stays behind in them.
    tSosMatricola_old->setText(sos ? v.sostituzione.matricolaOld : QString());
    tSosLettura_Old->setText(sos ? v.sostituzione.letturaOld : QString());
    {
        // setText emits textChanged just as typing does. Until the closing brace the box is
        // silent, so filling it does not run what is connected to it.
        const QSignalBlocker b(tSosMatricola_New);
        tSosMatricola_New->setText(sos ? v.sostituzione.matricolaNew : QString());
    }
    tSosLettura_New->setText(sos ? v.sostituzione.letturaNew : QString());
    tSosNota->setText(sos ? v.sostituzione.nota : QString());
    cSValidazione->setChecked(sos && v.sostituzione.validazione);
    lSosSegn->setText(sos ? v.sostituzione.segn : QString());
    image_pdf->setVisible(sos && v.sostituzione.pdf);
    tLetturaPiombatura->setText(pio ? v.piombatura.lettura : QString());
    lDataPiombatura->setText(pio ? v.piombatura.data : QString());
    tOraPiombatura->setText(pio ? v.piombatura.ora : QString());
    lSegn1Piombatura->setText(pio ? v.piombatura.segn : QString());
    tNotaLettPiombatura->setText(pio ? v.piombatura.nota : QString());
    tNotaUbicazione->setText(pio ? v.piombatura.ubicazione : QString());
    ckValidazione->setChecked(pio && v.piombatura.validazione);
    tNotaValidazione->setText(pio ? v.piombatura.notaValidazione : QString());
    // A replacement shows its note in its own panel and has two note slots.
    for (QWidget *w :
         {static_cast<QWidget *>(tNota), static_cast<QWidget *>(lSegn[2]), static_cast<QWidget *>(btOpenSegn[2])})
        w->setVisible(!sos);

    fMultiletture->setVisible(!v.multiIntestazione.isEmpty());
    // Cutting the grid to one row drops the previous reading's rows and keeps the heading. The
    // columns are then sized to the new heading before AddItem appends the rows, whose cells are
    // separated by tabs.
    griglia_multi_letture->setRows(1);
    griglia_multi_letture->setCols(int(v.multiIntestazione.size()));
    for (int c = 0; c < v.multiIntestazione.size(); ++c)
        griglia_multi_letture->setTextMatrix(0, c, v.multiIntestazione[c]);
    for (const QStringList &r : v.multiRighe)
        griglia_multi_letture->AddItem(r.join('\t'));
    tmultiData->setText(v.multiData);
    tMultiOra->setText(v.multiOra);
    New_campo_extra_energia = v.extra;
    // The reading can switch the history off but not on. This must precede the test of the box
    // below, which decides whether the quick history is shown.
    if (v.spegniStorico)
        cMostraStorico->setChecked(false);
    {
        // An unknown Appalto_id gives a null record, which counts as the flag not being set.
        const Fuzioni::RecordAppalto *ap = Fuzioni::AppaltoDaId(Appalto_id);
        NominaColonnaPdr(ap && ap->flag_gestione_pdp);
    }
    if (cMostraStorico->isChecked())
        MOSTRA_QUICK_STORICO(Appalto_id);
    // Without multiorarie, LetturaDiProduzione is cleared so that the value of an earlier reading
    // does not carry over.
    fMultiorarie->setVisible(v.multiorarie);
    if (v.multiorarie)
        DISEGNA_MULTIORARIE(v);
    else
        LetturaDiProduzione = false;

    lDataReale->setText(v.dataReale);
    lData->setText(v.data);
    tOra->setText(v.ora);
    lDataSostituzione->setText(v.data);
    tOraSostituzione->setText(v.ora);
    tLettura->setText(v.tLettura);
    tCorrettore->setText(v.tCorrettore);
    tCorretta->setText(v.tCorretta);
    for (int i = 0; i < 3; ++i) {
        lSegn[size_t(i)]->setText(v.segn[size_t(i)]);
        lCause[size_t(i)]->clear();
    }
    // Has to follow the setting of the visit panels, because the third slot depends on whether the
    // replacement panel is hidden.
    ABILITA_SEGNALAZIONI();
    btElimina->setEnabled(v.eliminaAbilitato && !v.archiviata);
    btChiudiInaccCart->setEnabled(!v.archiviata);
    IlluminaFlagLettura(v.flagControllata);
    lControllata->setText(v.flagControllata.isEmpty() ? QString() : "controllata: " + v.controllataDa);
    colore(lAutolettura, v.autolettura ? QColor(255, 192, 128) : QColor(146, 146, 146));
    btMappature->setVisible(v.mappature);
    // This is the stored flag, and it must be in the label before AggiornaConsumo runs: that
    // method reads the label as an input of the classification and then overwrites it with the
    // class found.
    lFlag->setText(v.Flag_consumo);

    caricaFoto(v);
    AggiornaConsumo();
    btGirocontatore->setVisible(v.girocontatore);
    img_gps_on->setVisible(v.gps);
    img_gps_off->setVisible(!v.gps);
    // The frame was hidden at the start and comes back only if this call finds a coordinate and
    // the map switched on. The button is shown on its own below, since the call may return before
    // reaching it.
    CoordinateGPSinEditaLettura(true);
    btGpsWeb->setVisible(true);
    if (v.registriEnergia)
        RegistriEnergia();
    llegge609->setVisible(v.preavvisoVisibile);
    llegge609->setText(v.preavviso);
    // Last, because it judges the day, time and reading texts set above and gives their boxes
    // their final colours.
    aggiornaSalva();
}

// Opens or greys the three signal slots after mostrata.slotAperto. A closed slot loses both its
// buttons and turns grey.
void frm_Edita_Lettura::ABILITA_SEGNALAZIONI()
{
    for (int i = 0; i < 3; ++i) {
        const bool aperto = mostrata.slotAperto[size_t(i)];
        // isHidden() is asked and not isVisible(), since a panel inside a window not yet on screen
        // is never visible, even when it is meant to be shown. For an open third slot, the open
        // button disappears while the cause button stays.
        btOpenSegn[size_t(i)]->setVisible(aperto && !(i == 2 && !fSostituzione->isHidden()));
        btCause[size_t(i)]->setVisible(aperto);
        colore(lSegn[size_t(i)], aperto ? Bianco : Grigio);
        colore(lCause[size_t(i)], aperto ? Bianco : Grigio);
    }
}

// Empties the tiles and then fills them as the requests say, either at once or when a download
// ends. With photos switched off it stops after the emptying, and mostrata.flagFoto goes on
// telling which slots are taken.
void frm_Edita_Lettura::caricaFoto(const edita::Visualizzazione &v)
{
    // Answers still on their way for the reading shown before are dropped when they arrive.
    ++generazioneFoto_;
    for (int i = 0; i < 6; ++i) {
        WebFotoMaxi[size_t(i)]->Svuota();
        btFoto[size_t(i)]->setEnabled(cMostraFoto->isChecked() && v.flagFoto[size_t(i)]);
        btFoto[size_t(i)]->setStyleSheet({});
    }
    lTitoloFoto->clear();
    // The strip has room for the first three photos only, so it gets three flags where there are
    // six tiles.
    striscia->Svuota({cMostraFoto->isChecked() && v.flagFoto[0], cMostraFoto->isChecked() && v.flagFoto[1],
                      cMostraFoto->isChecked() && v.flagFoto[2]});
    // Without photos in the editor the strip leaves its room to the rest of the window.
    striscia->setVisible(cMostraFoto->isChecked());
    if (!cMostraFoto->isChecked())
        return;
    for (const edita::RichiestaFoto &r : v.foto) {
        // Requests number the tiles from 1. The button is enabled even if the reading's flag is
        // not set, since a request was made for that photo.
        const int tessera = r.tessera - 1;
        btFoto[size_t(tessera)]->setEnabled(true);
        switch (r.via) {
        case edita::RichiestaFoto::Via::Rest: {
            const QString indirizzo = foto::IndirizzoFotoLetturaWeb(v.lettura_id, r.id, 1);
            main_prg::ScriviLog("FOTO DA LARAVEL -> " + indirizzo);
            // The token travels as a request header, so it is not part of the address logged
            // above.
            scaricaFoto(tessera, indirizzo, {"Authorization: " + main_prg::TokenApi});
            break;
        }
        case edita::RichiestaFoto::Via::PaginaFtp: {
            const QString indirizzo =
                foto::IndirizzoFotoFtp({}, v.Progressivo.toLongLong(), v.sequenza.toLongLong(), r.id, 1);
            main_prg::ScriviLog("FOTO FTP -> " + indirizzo);
            scaricaFoto(tessera, indirizzo, {});
            break;
        }
        case edita::RichiestaFoto::Via::Tabella:
            // This photo is read directly, without the thread pool, and is in its tile before the
            // loop goes on.
            mostraTessera(tessera,
                          foto::DaTabella(v.idLavorazione.toLongLong(), v.sequenza.toLongLong(), r.id.toInt()));
            break;
        }
    }
    // The first flagged photo is selected without waiting for downloads: if the first flag is off
    // and the second on, btFoto_Click(1) runs and id_foto becomes 2. Its tile may still show the
    // waiting text.
    for (int n = 0; n < 6; ++n)
        if (v.flagFoto[size_t(n)]) {
            btFoto_Click(n);
            break;
        }
}

// Downloads one photo on a pool thread and delivers it to the tile on the window's thread. The
// worker only fetches and stores the result; widgets are touched solely in the finished handler.
void frm_Edita_Lettura::scaricaFoto(int tessera, const QString &indirizzo, const QStringList &intestazioni)
{
    // The back end may be slow or away: the window does not wait for it, the tile fills on arrival.
    foto::Contenuto attesa;
    attesa.testo = "Caricamento della foto...";
    WebFotoMaxi[size_t(tessera)]->Mostra(attesa);
    // A QPromise cannot be copied. Held by a shared pointer, it can be captured by the worker and
    // stays alive until the download ends, even after this method has returned.
    auto promessa = std::make_shared<QPromise<foto::Contenuto>>();
    // As a child of the window the watcher dies with it, so a late answer does not reach a
    // destroyed editor.
    auto *osservatore = new QFutureWatcher<foto::Contenuto>(this);
    // The handler keeps the number in force when the download began. If it started under 4 and
    // another reading has raised the counter to 5, the answer is dropped.
    const int generazione = generazioneFoto_;
    connect(osservatore, &QFutureWatcherBase::finished, this, [this, osservatore, tessera, generazione] {
        // Released before the test, so the watcher of a dropped answer is freed as well. The count
        // of results is checked because a future can finish without holding one.
        osservatore->deleteLater();
        if (generazione == generazioneFoto_ && osservatore->future().resultCount() > 0)
            mostraTessera(tessera, osservatore->future().result());
    });
    promessa->start();
    // The future is set after the connection is made, so that a quick finish cannot pass before
    // the handler listens.
    osservatore->setFuture(promessa->future());
    // The address and the headers are captured by value because the arguments may be gone by the
    // time the worker runs.
    QThreadPool::globalInstance()->start([promessa, indirizzo, intestazioni] {
        promessa->addResult(foto::DaIndirizzo(indirizzo, intestazioni));
        promessa->finish();
    });
}

// Fills a tile and copies the photo to the strip, but only if the tile's Mostra returns true and
// the index is 0, 1 or 2. Direct reads, downloads and the upload from file all pass through here.
void frm_Edita_Lettura::mostraTessera(int tessera, const foto::Contenuto &c)
{
    if (WebFotoMaxi[size_t(tessera)]->Mostra(c) && tessera < 3)
        striscia->Mostra(tessera, c);
}

void frm_Edita_Lettura::Apri_Spontaeamente_Foto()
{
    striscia->Apri_Spontaeamente_Foto();
}

// Selects a photo by its index from 0. It sets id_foto, counted from 1, which zoom, delete and
// save rely on, and brings the matching page to the top.
void frm_Edita_Lettura::btFoto_Click(int indice)
{
    id_foto = indice + 1;
    pilaFoto_->setCurrentIndex(indice);
    for (int i = 0; i < 6; ++i)
        btFoto[size_t(i)]->setStyleSheet(i == indice ? "background-color: rgb(255, 192, 128);"
                                                     : "background-color: rgb(224, 224, 224);");
    QString titolo = "Foto n° " + QString::number(indice + 1) + " relativa alla matricola: " + GetGRIL(7, 4);
    if (!GetGRIL(7, 5).trimmed().isEmpty())
        titolo += " [ " + GetGRIL(7, 5) + " ]";
    lTitoloFoto->setText(titolo);
}

// Shows a consumption class as text, picture and colour. The text written here is also what
// AggiornaConsumo reads as the flag on its next run.
void frm_Edita_Lettura::MOSTRA_IMG_FLAG(const QString &classe)
{
    lFlag->setText(classe);
    // "L" has two pictures: with a reading typed and without one; "G" has none.
    const bool conLettura = !tLettura->text().trimmed().isEmpty();
    // "L" gives picture 3 with a reading typed and 5 without; "G" or an unknown class gives -1,
    // which matches no index and hides all six.
    const int immagine = classe == u"I"   ? 0
                         : classe == u"N" ? 1
                         : classe == u"B" ? 2
                         : classe == u"L" ? (conLettura ? 3 : 5)
                         : classe == u"A" ? 4
                                          : -1;
    for (int i = 0; i < 6; ++i)
        ImgFlag[size_t(i)]->setVisible(i == immagine);
    static const QHash<QString, QColor> colori = {{"I", QColor(255, 128, 128)}, {"N", QColor(255, 255, 128)},
                                                  {"B", QColor(128, 192, 255)}, {"L", QColor(128, 255, 128)},
                                                  {"A", QColor(255, 160, 64)},  {"G", QColor(200, 160, 255)}};
    // "G" has a colour although it has no picture; a class missing from the table falls back to
    // white.
    colore(lFlag, colori.value(classe, Bianco));
}

// Works out consumption and class again from what the window holds now: the reading box, the
// grid's previous reading, the three signals and the current flag. It changes the display and
// saves nothing.
void frm_Edita_Lettura::AggiornaConsumo()
{
    if (tLettura->text().contains(',')) {
        // setText moves the cursor to the end, so its place is kept and restored. One character
        // replaces another, as in "12,5" to "12.5", so the old position still fits.
        const int cursore = tLettura->cursorPosition();
        tLettura->setText(tLettura->text().replace(',', '.'));
        tLettura->setCursorPosition(cursore);
    }
    const QString lettura = tLettura->text().trimmed();
    const QString precedente = GetGRIL(2, 7).trimmed();
    // A text that is not a date is passed on as an empty string, so the classification gets either
    // a date or nothing.
    const QString dataPrecedente = Fuzioni::IsData(GetGRIL(1, 7)) ? GetGRIL(1, 7) : QString();
    const QString giorno = Fuzioni::IsData(lData->text()) ? lData->text() : QString();
    // The code of a signal is the first five characters of its label, trimmed: "00123 text" gives
    // "00123", and an empty label gives an empty code.
    QString codici[3];
    for (int i = 0; i < 3; ++i)
        codici[i] = lSegn[size_t(i)]->text().left(5).trimmed();
    // Read once, before MOSTRA_IMG_FLAG replaces the label, so consumption and class are worked
    // out from the same flag.
    const QString flag = lFlag->text();
    const QString cifre = CifreContatore();
    lConsumo->setText(
        main_prg::CalcolaConsumo(lettura, precedente, cifre, flag, codici[0], codici[1], codici[2], Appalto_id));
    MOSTRA_IMG_FLAG(main_prg::ClassificaLettura(lettura, precedente, GetGRIL(5, 7).trimmed(), GetGRIL(6, 7).trimmed(),
                                                Appalto_id, codici[0], codici[1], codici[2], flag, cifre, giorno,
                                                dataPrecedente, mostrata.consumo_annuo, GetGRIL(20, 2).trimmed()));
}

// Decides whether the reading can be saved and colours the boxes that prevent it. The tests do not
// stop at the first failure, so all the wrong boxes are marked together.
void frm_Edita_Lettura::aggiornaSalva()
{
    bool pronto = true;
    const QColor rosso(255, 224, 224);
    // The three boxes go back to their normal look first; otherwise a box put right would keep the
    // colour of the previous check.
    colore(lData, Bianco);
    tOra->setStyleSheet({});
    tLettura->setStyleSheet("font-size: 13pt; font-weight: bold;");
    if (!Fuzioni::IsData(lData->text())) {
        colore(lData, rosso);
        pronto = false;
    }
    const QString ora = tOra->text().trimmed();
    // Seconds are optional: "9:05" and "9:05:30" both pass, while "25:00" and an empty text do
    // not.
    if (!QTime::fromString(ora, "H:mm:ss").isValid() && !QTime::fromString(ora, "H:mm").isValid()) {
        tOra->setStyleSheet("background-color: rgb(255, 224, 224);");
        pronto = false;
    }
    // An empty reading is accepted; only a text that is there and is not a number blocks the save.
    if (!tLettura->text().trimmed().isEmpty() && !Fuzioni::IsNumeric(tLettura->text())) {
        tLettura->setStyleSheet("font-size: 13pt; font-weight: bold; background-color: rgb(255, 224, 224);");
        pronto = false;
    }
    // A remotely read meter is not corrected by hand: its day, time and value all show it.
    if (mostrata.caption == "UTENZA TELELETTA" && esiste_campo_telelettura) {
        colore(lData, Giallo);
        tOra->setStyleSheet("background-color: " + Giallo.name() + ";");
        tLettura->setStyleSheet("font-size: 13pt; font-weight: bold; background-color: " + Giallo.name() + ";");
        pronto = false;
    }
    // An archived reading blocks the save without colouring a box, because no field is wrong.
    if (mostrata.archiviata)
        pronto = false;
    btSalva->setEnabled(pronto);
}
