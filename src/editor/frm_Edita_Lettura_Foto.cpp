// The photo panel's commands of the reading editor: zoom, orientation, revisit and tap-point photos,
// delete, replace, move, save and the two uploads. Each acts on the reading shown and leaves its
// work to the photos area.

#include "editor/frm_Edita_Lettura.h"

#include "editor/gui/StrisciaFoto.h"
#include "editor/photos/Foto_Carica.h"
#include "photos/Foto_Rapida.h"
#include "photos/Foto_Zoom.h"
#include "photos/frmZoom.h"
#include "photos/gui/TesseraFoto.h"
#include "platform/UiPort.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>

namespace {

QPushButton *pulsante(QWidget *genitore, const QString &nome, const QString &testo, const QString &suggerimento)
{
    auto *b = new QPushButton(testo, genitore);
    b->setObjectName(nome);
    // In a QDialog a push button is auto-default unless told otherwise, and Enter typed in a field
    // would then press one of these commands.
    b->setAutoDefault(false);
    b->setToolTip(suggerimento);
    return b;
}

// A label that works as a link: a click runs its command.
QLabel *collegamento(QWidget *genitore, const QString &nome, const QString &testo)
{
    // The text is joined into rich text as it stands, so a caption with markup characters would be
    // read as markup. The "#" target only makes the label emit linkActivated; the handlers take no
    // argument and ignore it.
    auto *l = new QLabel("<a href=\"#\" style=\"color: white;\">" + testo + "</a>", genitore);
    l->setObjectName(nome);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    return l;
}

} // namespace

// Builds the command row and connects each control to its handler. The widgets belong to genitore
// from the start, but the layout is returned without a parent, so the caller has to install it.
QLayout *frm_Edita_Lettura::creaComandiFoto(QWidget *genitore)
{
    auto *riga = new QHBoxLayout;
    btZoom = pulsante(genitore, "btZoom", "Zoom", "La foto mostrata ingrandita");
    btEliminaFotoCorrente = pulsante(genitore, "btEliminaFotoCorrente", "Elimina Foto", "Elimina la foto mostrata");
    btSostituisciFoto = pulsante(genitore, "btSostituisciFoto", ":", "Rimpiazza una foto con un file JPG");
    btSalvaFoto = pulsante(genitore, "btSalvaFoto", "Salva", "Salva la foto mostrata su file");
    Command3 = pulsante(genitore, "Command3", "Carica", "Aggiungi una foto da file");
    Command2 = pulsante(genitore, "Command2", "^", "Upload di una foto sul server FTP");
    btSwitchFoto = pulsante(genitore, "btSwitchFoto", "<->", "Sposta o scambia due foto");
    lInfo = collegamento(genitore, "lInfo", "orientamento");
    laltrefoto = collegamento(genitore, "laltrefoto", "Altre foto");
    for (QWidget *w : std::initializer_list<QWidget *>{btZoom, btEliminaFotoCorrente, btSostituisciFoto, btSalvaFoto,
                                                       Command3, Command2, btSwitchFoto})
        riga->addWidget(w);
    riga->addStretch(1);
    riga->addWidget(lInfo);
    riga->addWidget(laltrefoto);
    connect(btZoom, &QPushButton::clicked, this, &frm_Edita_Lettura::btZoom_Click);
    connect(btEliminaFotoCorrente, &QPushButton::clicked, this, &frm_Edita_Lettura::btEliminaFotoCorrente_Click);
    connect(btSostituisciFoto, &QPushButton::clicked, this, &frm_Edita_Lettura::btSostituisciFoto_Click);
    connect(btSalvaFoto, &QPushButton::clicked, this, &frm_Edita_Lettura::btSalvaFoto_Click);
    connect(Command3, &QPushButton::clicked, this, &frm_Edita_Lettura::Command3_Click);
    connect(Command2, &QPushButton::clicked, this, &frm_Edita_Lettura::Command2_Click);
    connect(btSwitchFoto, &QPushButton::clicked, this, &frm_Edita_Lettura::btSwitchFoto_Click);
    connect(lInfo, &QLabel::linkActivated, this, &frm_Edita_Lettura::lInfo_Click);
    connect(laltrefoto, &QLabel::linkActivated, this, &frm_Edita_Lettura::laltrefoto_Click);
    return riga;
}

// Names the reading for the photo functions. It is taken from mostrata, the reading last put on
// screen, and not from lettura_id, which mostraUtente sets before its read has succeeded. Text
// that is not a number becomes 0.
foto::LetturaFoto frm_Edita_Lettura::letturaFoto() const
{
    foto::LetturaFoto l;
    l.idLettura = mostrata.lettura_id;
    l.idLavorazione = mostrata.idLavorazione.toLongLong();
    l.progressivo = mostrata.Progressivo.toLongLong();
    l.sequenza = mostrata.sequenza.toLongLong();
    l.pdr = mostrata.pdr;
    return l;
}

// Tells the replace, move and upload commands which of the slots are taken. With photos hidden,
// caricaFoto disables the second button, yet flagFoto[1] still makes s[1] true. The button counts
// as well, because a photo request enables it whatever the flag says.
foto::SlotOccupati frm_Edita_Lettura::slotOccupati() const
{
    // A slot holds a photo by the reading's flag too, so that hiding the photos does not free it.
    foto::SlotOccupati s{};
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = btFoto[i]->isEnabled() || mostrata.flagFoto[i];
    return s;
}

// Shows a viewer made by ui::makeWindow, which must be a QWidget because the cast is not checked.
// The window deletes itself on closing, so callers set everything up beforehand and do not touch
// the pointer afterwards.
void frm_Edita_Lettura::apriVisore(QObject *visore)
{
    static_cast<QWidget *>(visore)->setAttribute(Qt::WA_DeleteOnClose);
    ui::showModal(visore);
}

void frm_Edita_Lettura::btZoom_Click()
{
    int n = 0;
    // The selected photo counts only if its button is enabled and its page is the one on top.
    // id_foto alone is not enough: after a deletion it still names the emptied slot. Slots are
    // numbered from 1 and the arrays from 0, so photo 3 is btFoto[2] on page 2.
    if (id_foto >= 1 && id_foto <= 6 && btFoto[size_t(id_foto - 1)]->isEnabled() &&
        pilaFoto_->currentIndex() == id_foto - 1) {
        n = id_foto;
        main_prg::ScriviLog("Zoom Foto " + QString::number(n));
    } else {
        // Otherwise the first enabled button wins: with only the second and fifth enabled, n
        // becomes 2. With none enabled n stays 0, and the viewer opens on an empty Contenuto.
        for (int i = 0; i < 6 && n == 0; ++i)
            if (btFoto[size_t(i)]->isEnabled())
                n = i + 1;
    }
    const foto::Contenuto vista = n > 0 ? WebFotoMaxi[size_t(n - 1)]->Contenuto() : foto::Contenuto{};
    main_prg::ScriviLog("URL: " + foto::IndirizzoPerLog(vista.origine));
    auto *visore = static_cast<frmZoom *>(ui::makeWindow("frmZoom"));
    visore->ApriLettura(foto::ZoomFoto(lettura_id, n, vista), mostrata.matricola, tLettura->text());
    apriVisore(visore);
}

// Switches the orientation between "0" and "1" and shows the reading again. If the change is
// refused the window is left as it was; a value other than these two is not changed, and only the
// refresh runs.
void frm_Edita_Lettura::lInfo_Click()
{
    const main_prg::AzioneFinestra azione("Orientamento foto", "L'orientamento delle foto non è stato salvato");
    const QString o = main_prg::orientamento_foto.trimmed();
    if ((o == u"0" || o == u"1") && !foto::ImpostaOrientamento(o == u"1" ? "0" : "1"))
        return;
    main_prg::AggiornaDopoIlLavoro("la lettura mostrata", [this] { MOSTRA_UTENTE(); });
}

void frm_Edita_Lettura::laltrefoto_Click()
{
    MostraFotoRipassi(mostrata.Progressivo, GetGRIL(2, 2).trimmed().toLongLong());
}

// Opens the viewer on the revisit photos found for a progressivo and sequence. When there are
// none, no window is created at all.
void frm_Edita_Lettura::MostraFotoRipassi(const QString &progressivo, qint64 seq)
{
    const QList<foto::RigaRipasso> righe = foto::LeggiRipassi(progressivo, seq);
    if (righe.isEmpty())
        return;
    auto *visore = static_cast<frmZoom *>(ui::makeWindow("frmZoom"));
    visore->Progressivo = progressivo;
    visore->ApriRipassi(righe);
    apriVisore(visore);
}

// Opens the viewer on the photos of a tap point, whose value may carry a second part after a
// hyphen. An empty value or a lone "-" opens nothing.
void frm_Edita_Lettura::MostraFotoPresa(const QString &valore)
{
    const QString v = valore.trimmed();
    if (v.isEmpty() || v == u"-")
        return;
    const qsizetype trattino = v.indexOf('-');
    auto *visore = static_cast<frmZoom *>(ui::makeWindow("frmZoom"));
    visore->Appalto_id = Appalto_id;
    visore->Progressivo = mostrata.Progressivo;
    // Only the first hyphen splits the value: "12-3" gives "12" and "3", "12-3-4" gives "12" and
    // "3-4", and "12" gives "12" with an empty second part.
    visore->ApriPresa(trattino < 0 ? v : v.left(trattino), trattino < 0 ? QString() : v.mid(trattino + 1));
    apriVisore(visore);
}

// Deletes the selected photo, then brings the window into line by hand instead of reading the
// reading again. The window changes only after EliminaFoto has succeeded, so a refusal leaves the
// tile in place.
void frm_Edita_Lettura::btEliminaFotoCorrente_Click()
{
    const main_prg::AzioneFinestra azione("Eliminazione foto", "La foto non è stata eliminata");
    if (!scrivibile() || id_foto < 1 || id_foto > 6 || !foto::EliminaFoto(letturaFoto(), id_foto))
        return;
    const size_t i = size_t(id_foto - 1);
    WebFotoMaxi[i]->Svuota();
    // The button and the flag have to go together: slotOccupati joins them with "or", and either
    // one left set would keep the slot taken for the next upload or move.
    btFoto[i]->setEnabled(false);
    mostrata.flagFoto[i] = false;
    striscia->Togli(int(i));
    Apri_Spontaeamente_Foto();
}

void frm_Edita_Lettura::btSostituisciFoto_Click()
{
    const main_prg::AzioneFinestra azione("Rimpiazzo Foto", "La foto non è stata rimpiazzata");
    // A successful replacement ends through the exit handler, with no refresh of the tiles here; a
    // refused or failed one leaves the editor as it is.
    if (scrivibile() && foto::SostituisciFoto(letturaFoto(), slotOccupati()))
        btEsci_Click();
}

void frm_Edita_Lettura::btSwitchFoto_Click()
{
    const main_prg::AzioneFinestra azione("Spostamento foto", "Le foto non sono state spostate");
    // A move can change two slots at once, so the whole reading is shown again. Without that the
    // buttons, the tiles and mostrata.flagFoto would keep the old arrangement, and slotOccupati
    // would report it.
    if (scrivibile() && foto::SpostaFoto(letturaFoto(), slotOccupati()))
        main_prg::AggiornaDopoIlLavoro("la lettura mostrata", [this] { MOSTRA_UTENTE(); });
}

void frm_Edita_Lettura::btSalvaFoto_Click()
{
    const main_prg::AzioneFinestra azione("Salvataggio Foto", "La foto non è stata salvata");
    // Unlike the commands that change the reading's photos, this one does not ask scrivibile(); it
    // needs only a selected slot from 1 to 6.
    if (id_foto >= 1 && id_foto <= 6)
        foto::SalvaFoto(letturaFoto(), id_foto, mostrata.NOME_FOTO_SALVA);
}

// Uploads a photo from a file and shows it in the slot it was given. The upload hands back the
// content too, so the tile is filled without a download.
void frm_Edita_Lettura::Command3_Click()
{
    if (!scrivibile())
        return;
    const foto::Caricamento c =
        foto::CaricaFotoWeb(letturaFoto(), GetGRIL(3, 2), slotOccupati(), lData->text(), tOra->text());
    // Slot 0 means that nothing was uploaded; a real slot counts from 1, so c.n = 4 fills the tile
    // at index 3.
    if (c.n == 0)
        return;
    const size_t i = size_t(c.n - 1);
    btFoto[i]->setEnabled(true);
    mostraTessera(int(i), c.foto);
    mostrata.flagFoto[i] = true;
}

// Uploads a photo through FTP. Here only the slot number comes back, so the button and the flag
// mark the slot as taken, and no content is put in the tile.
void frm_Edita_Lettura::Command2_Click()
{
    if (!scrivibile())
        return;
    const int n = foto::CaricaFotoFtp(letturaFoto(), GetGRIL(3, 2), QDateTime::currentDateTime());
    if (n == 0)
        return;
    btFoto[size_t(n - 1)]->setEnabled(true);
    mostrata.flagFoto[size_t(n - 1)] = true;
}
