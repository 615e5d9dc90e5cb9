#include "mainwindow/frm_RimettiLetAutoletture.h"

#include "mainwindow/Autoletture.h"
#include "mainwindow/grid/Griglia_Colonne.h"
#include "platform/gui/FlexGrid.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString Titolo = QStringLiteral("Rimetti autoletture");
}

frm_RimettiLetAutoletture::frm_RimettiLetAutoletture(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_RimettiLetAutoletture");
    setWindowTitle("Rimetti autoletture spedite");
    resize(420, 360);
    Griglia = new platform::FlexGrid(this);
    Griglia->setObjectName("Griglia");
    Griglia->FormatString(">Invio autoletture|>Letture");
    Griglia->setColKey(0, "numero_invio_autoletture");
    Griglia->setColKey(1, "letture");
    Griglia->setColWidth(0, 2400);
    Griglia->setColWidth(1, 1500);
    btRimetti = new QPushButton("Rimetti", this);
    btRimetti->setObjectName("btRimetti");
    btChiudi = new QPushButton("Chiudi", this);
    btChiudi->setObjectName("btChiudi");
    connect(btRimetti, &QPushButton::clicked, this, &frm_RimettiLetAutoletture::btRimetti_Click);
    connect(btChiudi, &QPushButton::clicked, this, &QDialog::accept);
    auto *h = new QHBoxLayout;
    h->addStretch(1);
    h->addWidget(btRimetti);
    h->addWidget(btChiudi);
    auto *v = new QVBoxLayout(this);
    v->addWidget(Griglia, 1);
    v->addLayout(h);
}

bool frm_RimettiLetAutoletture::Carica()
{
    Griglia->setRows(1);
    const QString n = Fuzioni::Trim(main_prg::LavorazioneCorrente);
    const QString tabella = main_prg::TabellaLetture;
    if (!Fuzioni::IsIntero(n) || !griglia::EsisteColonna(1, tabella, "numero_invio_autoletture"))
        return false;
    QList<autoletture::Invio> invii;
    if (!autoletture::Invii(tabella, n, invii))
        return false;
    for (const autoletture::Invio &i : invii)
        Griglia->AddItem(i.numero + "\t" + i.letture);
    return true;
}

void frm_RimettiLetAutoletture::btRimetti_Click()
{
    QStringList invii;
    for (int r : Griglia->AllSelectedRows()) {
        const QString v = Griglia->TextMatrix(r, 0);
        if (Fuzioni::IsIntero(v))
            invii << v;
    }
    if (invii.isEmpty()) {
        main_prg::MostraMessaggio("!", Titolo, "Prego selezionare almeno un invio di autoletture");
        return;
    }
    if (!main_prg::MostraMessaggio("?", Titolo,
                                   "Rimettere da spedire le autoletture degli invii " + invii.join(", ") + "?"))
        return;
    main_prg::AzioneFinestra corsa(Titolo, QStringLiteral("Le autoletture non sono state rimesse da spedire"));
    if (!autoletture::RimettiDaSpedire(main_prg::TabellaLetture, main_prg::LavorazioneCorrente, invii)) {
        main_prg::MostraMessaggio("#", Titolo, "Errore nel rimettere le autoletture [ " + MySql::UltimoErrore + " ]");
        return;
    }
    const qint64 rimesse = MySql::RigheModificate;
    corsa.NonFatto("Rimesse da spedire " + QString::number(rimesse) + " autoletture");
    if (rimesse == 0)
        main_prg::MostraMessaggio(
            "!", Titolo, "Nessuna autolettura degli invii " + invii.join(", ") + " era da rimettere da spedire");
    else
        main_prg::MostraMessaggio("", Titolo, "Rimesse da spedire " + QString::number(rimesse) + " autoletture");
    main_prg::AggiornaDopoIlLavoro(QStringLiteral("l'elenco degli invii"), [this] { Carica(); });
}
