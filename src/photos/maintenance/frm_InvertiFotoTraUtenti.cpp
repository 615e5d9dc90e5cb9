#include "photos/maintenance/frm_InvertiFotoTraUtenti.h"

#include "photos/gui/Aspetto_Foto.h"
#include "photos/gui/TesseraFoto.h"
#include "photos/maintenance/InvertiFoto_Tabella.h"
#include "platform/gui/FlexGrid.h"
#include "shared/foto/Foto_Indirizzi.h"
#include "shared/gui/main_prg_Centra.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

enum RigaGriglia { Sequenza = 6, Id = 8 }; // grid rows (the first grid row is the hidden caption)

} // namespace

frm_InvertiFotoTraUtenti::frm_InvertiFotoTraUtenti(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName("frm_InvertiFotoTraUtenti");
    setWindowTitle("INVERTI FOTO TRA UTENTI");
    setFixedSize(15195 / 15, 9690 / 15);
    aspetto_foto::FondoScuro(this);
    A.nome = "A";
    B.nome = "B";
    auto *corpo = new QHBoxLayout;
    corpo->addWidget(creaLato(A, "UTENTE A ", "Label1"), 1);
    corpo->addWidget(creaComandi());
    corpo->addWidget(creaLato(B, "UTENTE B ", "Label2"), 1);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(creaTestata());
    v->addLayout(corpo, 1);
    collega(A);
    collega(B);
    connect(btEsci, &QPushButton::clicked, this, &QDialog::reject);
    connect(btInverti, &QPushButton::clicked, this, &frm_InvertiFotoTraUtenti::btInverti_Click);
    connect(btRicomincia, &QPushButton::clicked, this, &frm_InvertiFotoTraUtenti::btRicomincia_Click);
    main_prg::CentraForm(this);
    lTitoloForm->setText("INVERTI FOTO TRA UTENTI Lav " + main_prg::LavorazioneCorrente);
    ResettaCampi();
}

QWidget *frm_InvertiFotoTraUtenti::creaTestata()
{
    auto *f = new QWidget(this);
    aspetto_foto::Colora(f, aspetto_foto::StrisciaChiara);
    auto *h = new QHBoxLayout(f);
    h->setContentsMargins(6, 2, 2, 2);
    lTitoloForm = new QLabel("INVERTI FOTO TRA UTENTI", f);
    lTitoloForm->setObjectName("lTitoloForm");
    lTitoloForm->setStyleSheet(aspetto_foto::StileTitoloScuro());
    btEsci = new QPushButton("x", f);
    btEsci->setObjectName("btEsci");
    btEsci->setFixedWidth(28);
    h->addWidget(lTitoloForm, 1);
    h->addWidget(btEsci);
    return f;
}

QGroupBox *frm_InvertiFotoTraUtenti::creaLato(Lato &l, const QString &titolo, const char *etichetta)
{
    auto *g = new QGroupBox(titolo, this);
    g->setStyleSheet(aspetto_foto::StileCornice());
    auto *v = new QVBoxLayout(g);
    auto *cerca = new QHBoxLayout;
    auto *lPdr = new QLabel("PDR:", g);
    lPdr->setObjectName(etichetta);
    l.tPdr = new QLineEdit(g);
    l.tPdr->setObjectName("tPdr" + l.nome);
    l.btCerca = new QPushButton("Cerca", g);
    l.btCerca->setObjectName("btCerca" + l.nome);
    cerca->addWidget(lPdr);
    cerca->addWidget(l.tPdr, 1);
    cerca->addWidget(l.btCerca);
    l.Griglia = new platform::FlexGrid(g);
    l.Griglia->setObjectName("Griglia" + l.nome);
    l.Griglia->FormatString("|");
    l.Griglia->setRows(9);
    l.Griglia->horizontalHeader()->hide(); // after setRows, which shows the caption row again
    l.Griglia->setColWidth(0, 1155);
    l.Griglia->setColWidth(1, 3210);
    l.Griglia->horizontalHeader()->setStretchLastSection(true);
    l.Griglia->verticalHeader()->setDefaultSectionSize(17);
    l.Griglia->setFixedHeight(8 * 17 + 8);
    l.Griglia->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QStringList etichette = foto::EtichetteScambio();
    for (int r = 0; r < etichette.size(); ++r)
        l.Griglia->setTextMatrix(r + 1, 0, etichette[r]);
    l.pilaFoto = new QStackedWidget(g);
    auto *bottoni = new QHBoxLayout;
    for (int n = 0; n < 4; ++n) {
        l.WebFoto[size_t(n)] = new TesseraFoto(l.pilaFoto);
        l.WebFoto[size_t(n)]->setObjectName(QString("WebFoto%1_%2").arg(l.nome == "A" ? 1 : 2).arg(n));
        l.pilaFoto->addWidget(l.WebFoto[size_t(n)]);
        l.btFoto[size_t(n)] = new QPushButton(QString::number(n + 1), g);
        l.btFoto[size_t(n)]->setObjectName(QString("btFoto%1_%2").arg(l.nome).arg(n));
        bottoni->addWidget(l.btFoto[size_t(n)]);
    }
    v->addLayout(cerca);
    v->addWidget(l.Griglia);
    v->addWidget(l.pilaFoto, 1);
    v->addLayout(bottoni);
    return g;
}

QWidget *frm_InvertiFotoTraUtenti::creaComandi()
{
    auto *f = new QWidget(this);
    auto *v = new QVBoxLayout(f);
    btRicomincia = new QPushButton("^ Ricomincia", f);
    btRicomincia->setObjectName("btRicomincia");
    btInverti = new QPushButton("< INVERTI >", f);
    btInverti->setObjectName("btInverti");
    for (QPushButton *b : {btRicomincia, btInverti})
        b->setStyleSheet(aspetto_foto::StileBottoneBianco());
    v->addStretch(1);
    v->addWidget(btRicomincia);
    v->addWidget(btInverti);
    v->addStretch(1);
    return f;
}

void frm_InvertiFotoTraUtenti::collega(Lato &l)
{
    const QString nome = l.nome;
    connect(l.btCerca, &QPushButton::clicked, this, [this, nome] { CERCA(nome); });
    connect(l.tPdr, &QLineEdit::returnPressed, this, [this, nome] { CERCA(nome); });
    for (int n = 0; n < 4; ++n)
        connect(l.btFoto[size_t(n)], &QPushButton::clicked, this, [this, nome, n] { btFoto_Click(nome, n); });
}

QString frm_InvertiFotoTraUtenti::cella(const Lato &l, int riga)
{
    return l.Griglia->TextMatrix(riga, 1);
}

void frm_InvertiFotoTraUtenti::svuotaLato(Lato &l)
{
    for (int n = 0; n < 4; ++n) {
        l.WebFoto[size_t(n)]->Svuota();
        l.btFoto[size_t(n)]->setEnabled(false);
    }
    l.pilaFoto->hide();
}

void frm_InvertiFotoTraUtenti::ResettaCampi()
{
    for (Lato *l : {&A, &B}) {
        svuotaLato(*l);
        l->tPdr->clear();
        for (int r = 1; r <= 8; ++r)
            l->Griglia->setTextMatrix(r, 1, {});
    }
    SequenzaA.clear();
    SequenzaB.clear();
}

void frm_InvertiFotoTraUtenti::btRicomincia_Click()
{
    ResettaCampi();
    for (QPushButton *b : {btInverti, A.btCerca, B.btCerca})
        b->setEnabled(true);
    A.tPdr->clear();
    B.tPdr->clear();
}

void frm_InvertiFotoTraUtenti::btFoto_Click(const QString &nome, int indice)
{
    Lato &l = lato(nome);
    l.pilaFoto->setCurrentIndex(indice);
    l.pilaFoto->show();
}

void frm_InvertiFotoTraUtenti::mostraFoto(Lato &l, int n, const QString &indirizzo, const QStringList &intestazioni,
                                          const QString &titoloErrore)
{
    const foto::Contenuto c = foto::DaIndirizzo(indirizzo, intestazioni);
    if (!l.WebFoto[size_t(n)]->Mostra(c))
        main_prg::MostraMessaggio("#", titoloErrore, c.testo);
    l.btFoto[size_t(n)]->setEnabled(true);
    // The tiles lie on one another: the last one shown stays on top.
    l.pilaFoto->setCurrentIndex(n);
    l.pilaFoto->show();
    QCoreApplication::processEvents();
}

void frm_InvertiFotoTraUtenti::CERCA(const QString &nome)
{
    Lato &l = lato(nome);
    const QString pdr = l.tPdr->text().trimmed();
    const QList<esiti::Esito> rifiuti = foto::ControllaPdr(pdr);
    for (const esiti::Esito &e : rifiuti)
        esiti::Mostra(e);
    if (!rifiuti.isEmpty())
        return;
    bool errore = false;
    const std::optional<foto::LetturaScambio> trovata =
        foto::CercaLetturaScambio(main_prg::IdLavorazioneCorrente, pdr, &errore);
    // A search that failed is no PDR missing: the database layer said why.
    if (!trovata) {
        if (!errore)
            esiti::Mostra(foto::PdrNonTrovato(main_prg::NomeLavorazioneCorrente));
        return;
    }
    const QStringList valori = foto::ValoriScambio(*trovata);
    for (int r = 0; r < valori.size(); ++r)
        l.Griglia->setTextMatrix(r + 1, 1, valori[r]);
    (nome == "B" ? SequenzaB : SequenzaA) = trovata->sequenza;
    svuotaLato(l);
    const QString token = main_prg::TokenApi.trimmed();
    for (int n = 0; n < (token.isEmpty() ? 3 : 4); ++n) {
        if (!trovata->foto[size_t(n)])
            continue;
        if (!token.isEmpty())
            mostraFoto(l, n, foto::IndirizzoFotoLetturaWeb(trovata->id.toLongLong(), QString::number(n + 1), 1),
                       {"Authorization: " + token}, "Errore Mostra Foto LARAVEL");
        else {
            const QString indirizzo = foto::IndirizzoFotoScambio(trovata->progressivo, trovata->sequenza, n + 1, 1.0);
            main_prg::ScriviLog("FOTO FTP -> " + indirizzo);
            mostraFoto(l, n, indirizzo, {}, "Errore Mostr Foto FTP");
        }
    }
}

void frm_InvertiFotoTraUtenti::btInverti_Click()
{
    const main_prg::AzioneFinestra azione("Inversione Foto", "Le foto non sono state invertite");
    if (main_prg::TokenApi.trimmed().isEmpty())
        Inverti_su_FTP();
    else
        Inverti_su_FTP_LARAVEL();
}

void frm_InvertiFotoTraUtenti::Inverti_su_FTP_LARAVEL()
{
    const QString idA = cella(A, Id), idB = cella(B, Id);
    if (!esiti::Mostra(foto::ControllaCoppia(idA, idB)))
        return;
    Fuzioni::CursoreAttesa(false);
    const esiti::Esito e = foto::ScambiaSuRest(idA, idB, main_prg::TokenApi.trimmed());
    Fuzioni::CursoreAttesa(true);
    if (!esiti::Mostra(e))
        return;
    main_prg::MostraMessaggio("", "Inversione Foto", "Operazione conclusa con successo!");
    if (main_prg::IdUtilizzatore > 0)
        main_prg::ScriviLogUtilizzatore(
            "INVERTI FOTO", "id1=" + idA + " id2=" + idB + " Pdr1=" + A.tPdr->text() + " Pdr2=" + B.tPdr->text(),
            main_prg::LavorazioneCorrente);
}

std::array<bool, 3> frm_InvertiFotoTraUtenti::fotoMostrate(const Lato &l)
{
    return {l.btFoto[0]->isEnabled(), l.btFoto[1]->isEnabled(), l.btFoto[2]->isEnabled()};
}

void frm_InvertiFotoTraUtenti::Inverti_su_FTP()
{
    const QString seqA = cella(A, Sequenza), seqB = cella(B, Sequenza);
    if (!esiti::Mostra(foto::ControllaCoppia(seqA, seqB)))
        return;
    Fuzioni::CursoreAttesa(false);
    const QString lav = main_prg::LavorazioneCorrente;
    const QString indirizzo = foto::IndirizzoScambioPagina(lav, seqA, seqB);
    main_prg::ScriviLogExtra(indirizzo);
    main_prg::ScriviLog("URL: " + indirizzo);
    QString risposta;
    if (!foto::ScambiaSuPagina(indirizzo, &risposta)) {
        main_prg::ScriviLog(indirizzo);
        main_prg::ScriviLogExtra("### Risposta Web= " + risposta);
        Fuzioni::CursoreAttesa(true);
        main_prg::MostraMessaggio("#", "Inversione Foto Errore",
                                  "Problema durante l'inversione delle foto. Avvisare subito l'assistenza");
        return;
    }
    if (!foto::ScambiaFlag(lav, seqA, fotoMostrate(A), seqB, fotoMostrate(B))) {
        Fuzioni::CursoreAttesa(true);
        main_prg::MostraMessaggio("#", "Errore inverti foto", "Errore alla fase [ 7 ] [ " + MySql::UltimoErrore + " ]");
        return;
    }
    const QString pdrA = A.tPdr->text(), pdrB = B.tPdr->text();
    // The user's log tells the swap once it is whole.
    if (main_prg::IdUtilizzatore > 0)
        main_prg::ScriviLogUtilizzatore(
            "INVERTI FOTO", "Sequenza1=" + seqA + " sequenza2=" + seqB + " Pdr1=" + pdrA + " Pdr2=" + pdrB, lav);
    ResettaCampi();
    A.tPdr->setText(pdrA);
    B.tPdr->setText(pdrB);
    main_prg::AggiornaDopoIlLavoro("i due utenti", [this] {
        CERCA("A");
        CERCA("B");
    });
    Fuzioni::CursoreAttesa(true);
    main_prg::MostraMessaggio("", "Inversione Foto", "Processo Concluso con successo");
}

void frm_InvertiFotoTraUtenti::Inverti_su_BLOB()
{
    const QString lav = main_prg::LavorazioneCorrente;
    Fuzioni::CursoreAttesa(false);
    const esiti::Esito e = foto::ScambiaInTabella(
        {main_prg::IdLavorazioneCorrente, lav, SequenzaA, SequenzaB, QDateTime::currentDateTime()});
    if (!e.ok) {
        Fuzioni::CursoreAttesa(true);
        esiti::Mostra(e);
        return;
    }
    // The records are swapped already: a copy left on the FTP tree only delays the new ones.
    for (const QString &sequenza : {SequenzaA, SequenzaB})
        if (foto::CANCELLA_FOTO_FTP(lav, sequenza) < 0)
            main_prg::ScriviLog("### Inverti foto: copie FTP non tolte per la sequenza " + sequenza);
    ResettaCampi();
    for (QPushButton *b : {btInverti, A.btCerca, B.btCerca})
        b->setEnabled(false);
    Fuzioni::CursoreAttesa(true);
    main_prg::MostraMessaggio("", "Processo Concluso",
                              "Le foto sono state regolarmente invertite. Devi attendere almeno 2 minuti prima di "
                              "vederle in ZUX 4.\r\nATTENZIONE! Ricordati di invertire manualmente i dati di lettura "
                              "rilevati dal letturista");
}
