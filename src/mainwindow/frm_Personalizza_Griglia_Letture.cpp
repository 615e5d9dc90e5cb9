#include "mainwindow/frm_Personalizza_Griglia_Letture.h"

#include "mainwindow/grid/Griglia_Colonne.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"
#include "startup/main_prg_Schemi.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
constexpr int TwipsPerPixel = 15;
const QString Titolo = QStringLiteral("Griglie personalizzate");
} // namespace

frm_Personalizza_Griglia_Letture::frm_Personalizza_Griglia_Letture(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Personalizza_Griglia_Letture");
    setWindowTitle("Personalizza griglia letture");
    resize(1080, 600);

    lstSchemi = new QListWidget(this);
    lstSchemi->setObjectName("lstSchemi");
    lstCampiDisponibili = new QListWidget(this);
    lstCampiDisponibili->setObjectName("lstCampiDisponibili");
    lstCampiDisponibili->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grigliaCampi = new QTableWidget(0, 3, this);
    grigliaCampi->setObjectName("grigliaCampi");
    grigliaCampi->setHorizontalHeaderLabels({"Campo", "Titolo", "Larghezza"});
    // The width keeps the room of its title and figures; the field and its title share the rest.
    grigliaCampi->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grigliaCampi->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grigliaCampi->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    grigliaCampi->verticalHeader()->hide();
    grigliaCampi->setSelectionBehavior(QAbstractItemView::SelectRows);
    tNome = new QLineEdit(this);
    tNome->setObjectName("tNome");
    tNome->setMaxLength(50);

    auto bottone = [this](const char *nome, const QString &testo, void (frm_Personalizza_Griglia_Letture::*f)()) {
        auto *b = new QPushButton(testo, this);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, f);
        return b;
    };
    btNuovo = bottone("btNuovo", "Nuova griglia", &frm_Personalizza_Griglia_Letture::btNuovo_Click);
    btElimina = bottone("btElimina", "Elimina", &frm_Personalizza_Griglia_Letture::btElimina_Click);
    btScegli = bottone("btScegli", "Usa questa griglia", &frm_Personalizza_Griglia_Letture::btScegli_Click);
    btAggiungi = bottone("btAggiungi", "Aggiungi >", &frm_Personalizza_Griglia_Letture::btAggiungi_Click);
    btTogli = bottone("btTogli", "< Togli", &frm_Personalizza_Griglia_Letture::btTogli_Click);
    btSu = bottone("btSu", "Su", &frm_Personalizza_Griglia_Letture::btSu_Click);
    btGiu = bottone("btGiu", "Giù", &frm_Personalizza_Griglia_Letture::btGiu_Click);
    btSalva = bottone("btSalva", "Salva", &frm_Personalizza_Griglia_Letture::btSalva_Click);
    btChiudi = new QPushButton("Chiudi", this);
    btChiudi->setObjectName("btChiudi");
    connect(btChiudi, &QPushButton::clicked, this, &QDialog::accept);
    connect(lstSchemi, &QListWidget::itemSelectionChanged, this, &frm_Personalizza_Griglia_Letture::lstSchemi_Click);
    connect(lstCampiDisponibili, &QListWidget::itemDoubleClicked, this,
            &frm_Personalizza_Griglia_Letture::btAggiungi_Click);

    auto *sinistra = new QVBoxLayout;
    sinistra->addWidget(new QLabel("Griglie di questa postazione (massimo 9)", this));
    sinistra->addWidget(lstSchemi, 1);
    sinistra->addWidget(btNuovo);
    sinistra->addWidget(btElimina);
    sinistra->addWidget(btScegli);

    auto *centro = new QVBoxLayout;
    centro->addWidget(new QLabel("Campi disponibili", this));
    centro->addWidget(lstCampiDisponibili, 1);

    auto *frecce = new QVBoxLayout;
    frecce->addStretch(1);
    for (QPushButton *b : {btAggiungi, btTogli, btSu, btGiu})
        frecce->addWidget(b);
    frecce->addStretch(1);

    auto *destra = new QGridLayout;
    destra->addWidget(new QLabel("Nome", this), 0, 0);
    destra->addWidget(tNome, 0, 1);
    destra->addWidget(new QLabel("Campi della griglia, nell'ordine in cui appaiono", this), 1, 0, 1, 2);
    destra->addWidget(grigliaCampi, 2, 0, 1, 2);

    auto *corpo = new QHBoxLayout;
    corpo->addLayout(sinistra, 3);
    corpo->addLayout(centro, 4);
    corpo->addLayout(frecce);
    corpo->addLayout(destra, 6);

    auto *piede = new QHBoxLayout;
    piede->addStretch(1);
    piede->addWidget(btSalva);
    piede->addWidget(btChiudi);

    auto *v = new QVBoxLayout(this);
    v->addLayout(corpo, 1);
    v->addLayout(piede);
}

void frm_Personalizza_Griglia_Letture::Carica(const QStringList &colonneTabella)
{
    lstCampiDisponibili->clear();
    for (const QString &c : colonneTabella) {
        auto *it = new QListWidgetItem(c + "  (" + griglia::TitoloColonnaLetture(c) + ")", lstCampiDisponibili);
        it->setData(Qt::UserRole, c);
    }
    caricaSchemi(main_prg::SchemaId);
}

void frm_Personalizza_Griglia_Letture::caricaSchemi(const QString &daSelezionare, const QString &perNome)
{
    schemi::Elenco(schemi_);
    const QSignalBlocker fermo(lstSchemi);
    lstSchemi->clear();
    int scelto = -1;
    for (int i = 0; i < schemi_.size(); ++i) {
        const schemi::Schema &s = schemi_[i];
        const bool corrente = s.id == main_prg::SchemaId;
        lstSchemi->addItem(QString::number(s.ordine) + ". " + s.nome + (corrente ? "   (in uso)" : ""));
        if ((!daSelezionare.isEmpty() && s.id == daSelezionare) || (!perNome.isEmpty() && s.nome == perNome))
            scelto = i;
    }
    if (scelto >= 0) {
        lstSchemi->setCurrentRow(scelto);
        mostraSchema(schemi_[scelto]);
    } else {
        btNuovo_Click();
    }
}

const schemi::Schema *frm_Personalizza_Griglia_Letture::schemaSelezionato() const
{
    const int r = lstSchemi->currentRow();
    return r >= 0 && r < schemi_.size() ? &schemi_[r] : nullptr;
}

void frm_Personalizza_Griglia_Letture::lstSchemi_Click()
{
    if (const schemi::Schema *s = schemaSelezionato())
        mostraSchema(*s);
}

void frm_Personalizza_Griglia_Letture::mostraSchema(const schemi::Schema &s)
{
    idInModifica_ = s.id;
    tNome->setText(s.nome);
    grigliaCampi->setRowCount(0);
    for (int i = 0; i < s.campi.size(); ++i) {
        const int twips = s.larghezze.value(i).toInt();
        aggiungiCampo(s.campi[i].trimmed(), twips > 0 ? twips : griglia::LarghezzaColonnaLetture(s.campi[i].trimmed()));
    }
}

void frm_Personalizza_Griglia_Letture::aggiungiCampo(const QString &campo, int twips)
{
    const int r = grigliaCampi->rowCount();
    grigliaCampi->insertRow(r);
    auto *nome = new QTableWidgetItem(campo);
    nome->setFlags(nome->flags() & ~Qt::ItemIsEditable);
    auto *titolo = new QTableWidgetItem(griglia::TitoloColonnaLetture(campo));
    titolo->setFlags(titolo->flags() & ~Qt::ItemIsEditable);
    grigliaCampi->setItem(r, 0, nome);
    grigliaCampi->setItem(r, 1, titolo);
    grigliaCampi->setItem(r, 2, new QTableWidgetItem(QString::number(std::max(1, twips / TwipsPerPixel))));
}

void frm_Personalizza_Griglia_Letture::btNuovo_Click()
{
    idInModifica_.clear();
    {
        const QSignalBlocker fermo(lstSchemi);
        lstSchemi->clearSelection();
        lstSchemi->setCurrentRow(-1);
    }
    tNome->clear();
    grigliaCampi->setRowCount(0);
    tNome->setFocus();
}

void frm_Personalizza_Griglia_Letture::btAggiungi_Click()
{
    for (QListWidgetItem *it : lstCampiDisponibili->selectedItems()) {
        const QString campo = it->data(Qt::UserRole).toString();
        if (grigliaCampi->findItems(campo, Qt::MatchExactly).isEmpty())
            aggiungiCampo(campo, griglia::LarghezzaColonnaLetture(campo));
    }
}

void frm_Personalizza_Griglia_Letture::btTogli_Click()
{
    const int r = grigliaCampi->currentRow();
    if (r >= 0)
        grigliaCampi->removeRow(r);
}

void frm_Personalizza_Griglia_Letture::sposta(int verso)
{
    const int r = grigliaCampi->currentRow();
    const int altra = r + verso;
    if (r < 0 || altra < 0 || altra >= grigliaCampi->rowCount())
        return;
    for (int c = 0; c < grigliaCampi->columnCount(); ++c) {
        QTableWidgetItem *a = grigliaCampi->takeItem(r, c);
        QTableWidgetItem *b = grigliaCampi->takeItem(altra, c);
        grigliaCampi->setItem(r, c, b);
        grigliaCampi->setItem(altra, c, a);
    }
    grigliaCampi->setCurrentCell(altra, 0);
}

void frm_Personalizza_Griglia_Letture::btSu_Click()
{
    sposta(-1);
}
void frm_Personalizza_Griglia_Letture::btGiu_Click()
{
    sposta(1);
}

void frm_Personalizza_Griglia_Letture::btSalva_Click()
{
    const QString nome = tNome->text().trimmed();
    if (nome.isEmpty()) {
        main_prg::MostraMessaggio("!", Titolo, "Prego indicare il nome della griglia");
        return;
    }
    QStringList campi, larghezze;
    for (int r = 0; r < grigliaCampi->rowCount(); ++r) {
        campi << grigliaCampi->item(r, 0)->text();
        const int pixel = grigliaCampi->item(r, 2) ? grigliaCampi->item(r, 2)->text().toInt() : 0;
        larghezze << QString::number(std::max(1, pixel) * TwipsPerPixel);
    }
    if (campi.isEmpty()) {
        main_prg::MostraMessaggio("!", Titolo, "Prego scegliere almeno un campo della griglia");
        return;
    }
    main_prg::AzioneFinestra azione(Titolo, "La griglia " + nome + " non è stata salvata");
    QString id = idInModifica_;
    if (id.isEmpty()) {
        QString errore;
        if (!schemi::Crea(nome, campi, larghezze, id, &errore)) {
            main_prg::MostraMessaggio(errore == schemi::MessaggioTroppi ? "!" : "#", Titolo, errore);
            return;
        }
    } else if (!schemi::Aggiorna(id, nome, campi, larghezze)) {
        main_prg::MostraMessaggio("#", Titolo, "Errore nel salvare la griglia [ " + MySql::UltimoErrore + " ]");
        return;
    }
    // Stored: a step that fails from here on leaves the grid saved. A new one whose id could not be
    // read back is found again by its name, so that saving it again changes it instead of adding one.
    azione.NonFatto("La griglia " + nome + " è stata salvata");
    const bool idNoto = Fuzioni::IsIntero(id) && id.toLongLong() > 0;
    main_prg::AggiornaDopoIlLavoro(QStringLiteral("l'elenco delle griglie"), [this, &id, &nome, idNoto] {
        if (idNoto && id == main_prg::SchemaId)
            main_prg::CaricaSchemaGriglia();
        caricaSchemi(idNoto ? id : QString(), idNoto ? QString() : nome);
    });
}

void frm_Personalizza_Griglia_Letture::btElimina_Click()
{
    const schemi::Schema *s = schemaSelezionato();
    if (!s)
        return;
    if (!main_prg::MostraMessaggio("?", Titolo, "Eliminare la griglia " + s->nome + "?"))
        return;
    main_prg::AzioneFinestra azione(Titolo);
    const QString nome = s->nome;
    if (!schemi::Elimina(s->id)) {
        main_prg::MostraMessaggio(
            "#", Titolo, "Eliminazione della griglia " + nome + " non riuscita: l'elenco mostra le griglie salvate.");
        caricaSchemi(main_prg::SchemaId);
        return;
    }
    azione.NonFatto("La griglia " + nome + " è stata eliminata");
    main_prg::AggiornaDopoIlLavoro(QStringLiteral("l'elenco delle griglie"),
                                   [this] { caricaSchemi(main_prg::SchemaId); });
}

void frm_Personalizza_Griglia_Letture::btScegli_Click()
{
    const schemi::Schema *s = schemaSelezionato();
    if (!s) {
        main_prg::MostraMessaggio("!", Titolo, "Prego selezionare una griglia da usare");
        return;
    }
    const QString id = s->id, nome = s->nome;
    main_prg::AzioneFinestra azione(Titolo, "La griglia " + nome + " non è stata scelta");
    if (!schemi::Scegli(*s)) {
        // A read that failed is told by the run; a layout gone from the list is not.
        if (!azione.Fallita())
            main_prg::MostraMessaggio("#", Titolo, "La griglia " + nome + " non è stata trovata: non è stata scelta");
        return;
    }
    main_prg::AggiornaDopoIlLavoro(QStringLiteral("l'elenco delle griglie"), [this, id] { caricaSchemi(id); });
}

void frm_Personalizza_Griglia_Letture::done(int r)
{
    // Leaving with schemas but none chosen makes the first one current; without schemas the
    // readings grid shows every column.
    {
        const main_prg::AzioneFinestra azione(Titolo, "Nessuna griglia è stata scelta");
        schemi::ScegliSeNessuno();
    }
    QDialog::done(r);
}
