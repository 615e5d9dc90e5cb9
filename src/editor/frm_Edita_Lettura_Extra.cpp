// The reading editor's extra functions of a few installations and its panel of the tap-point
// pairings that the terminals surveyed for one client.

#include "editor/frm_Edita_Lettura.h"
#include "editor/reading/Edita_Lettura_Extra.h"
#include "editor/reading/Mappature_Pruv.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/Fuzioni_Permessi.h"
#include "shared/windows/main_prg_Scelte.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

edita::Griglia frm_Edita_Lettura::grigliaMostrata() const
{
    edita::Griglia g;
    for (int r = 1; r <= edita::Griglia::Righe; ++r)
        for (int c = 1; c <= edita::Griglia::Colonne; ++c)
            g.GRIL(r, c, GetGRIL(r, c));
    return g;
}

void frm_Edita_Lettura::lFunzioniExtra_Click()
{
    if (!Fuzioni::VerificaPermesso("edita") || !scrivibile())
        return;
    // An installation without extra functions is told so, not asked to choose from an empty list.
    if (main_prg::ComponiCombo("EDITA_FNZ_EXTRA", {}, Appalto_id, false).voci.isEmpty()) {
        main_prg::MostraMessaggio("!", "Funzioni Extra in Edita Lettura",
                                  "Per questa installazione non sono previste funzioni extra in Edita Lettura");
        return;
    }
    eseguiFunzioneExtra(main_prg::ScegliDaCombo("EDITA_FNZ_EXTRA", {}, Appalto_id, false));
}

void frm_Edita_Lettura::eseguiFunzioneExtra(const QString &scelta)
{
    const main_prg::AzioneFinestra azione("Funzioni Extra in Edita Lettura", "Le modifiche non sono state salvate");
    const edita::EsitoExtra e =
        edita::FunzioneExtra(scelta, {lettura_id, edita::Cliente(Appalto_id), grigliaMostrata()});
    for (const edita::Cella &c : e.celle)
        GRIL(c.riga, c.colonna, c.testo);
    if (e.unitaScelta)
        lExtra->setText(e.unita);
    if (e.scritta) {
        Vigile_Modifiche = true;
        mostraUtente(true);
    } else if (e.mostraDiNuovo) {
        MOSTRA_UTENTE();
    }
}

QGroupBox *frm_Edita_Lettura::creaMappature()
{
    frMappature = new QGroupBox("Mappature PRUV", this);
    frMappature->setObjectName("frMappature");
    frMappature->setStyleSheet("QGroupBox { background-color: rgb(100, 100, 100); color: white; font-weight: bold; }"
                               "QLabel, QCheckBox { color: white; }");
    auto *l = new QGridLayout(frMappature);
    auto etichetta = [this](const char *nome, const char *testo) {
        auto *e = new QLabel(QString::fromUtf8(testo), frMappature);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    Label57 = etichetta("Label57", "Lista abbinamenti censiti dai terminali in questa lavorazione");
    lCodicePresa = etichetta("lCodicePresa", "Progr.Presa:");
    Label56 = etichetta("Label56", "Stacco da Pruv:");
    tPresaDaPruv = new QLineEdit(frMappature);
    tPresaDaPruv->setObjectName("tPresaDaPruv");
    tStaccoDaPruv = new QLineEdit(frMappature);
    tStaccoDaPruv->setObjectName("tStaccoDaPruv");
    cekFiltraPresaStacco = new QCheckBox("Filtra Presa/Stacco", frMappature);
    cekFiltraPresaStacco->setObjectName("cekFiltraPresaStacco");
    tEsporta = new QPushButton("Esporta in xls", frMappature);
    tEsporta->setObjectName("tEsporta");
    btEsciMappature = new QPushButton("Esci", frMappature);
    btEsciMappature->setObjectName("btEsciMappature");
    for (QPushButton *b : {tEsporta, btEsciMappature})
        b->setAutoDefault(false);
    griglia_mappature = new platform::FlexGrid(frMappature);
    griglia_mappature->setObjectName("griglia_mappature");
    griglia_mappature->FormatString(edita::IntestazioneMappature().join('|'));
    l->addWidget(Label57, 0, 0, 1, 2);
    l->addWidget(lCodicePresa, 0, 2);
    l->addWidget(tPresaDaPruv, 0, 3);
    l->addWidget(Label56, 0, 4);
    l->addWidget(tStaccoDaPruv, 0, 5);
    l->addWidget(cekFiltraPresaStacco, 0, 6);
    l->addWidget(griglia_mappature, 1, 0, 1, 9);
    l->addWidget(tEsporta, 0, 7);
    l->addWidget(btEsciMappature, 0, 8);
    frMappature->hide();
    connect(cekFiltraPresaStacco, &QCheckBox::clicked, this, &frm_Edita_Lettura::cekFiltraPresaStacco_Click);
    connect(btEsciMappature, &QPushButton::clicked, this, &frm_Edita_Lettura::btEsciMappature_Click);
    connect(tEsporta, &QPushButton::clicked, this, &frm_Edita_Lettura::tEsporta_Click);
    connect(btMappature, &QPushButton::clicked, this, &frm_Edita_Lettura::btMappature_Click);
    return frMappature;
}

void frm_Edita_Lettura::btMappature_Click()
{
    // Over the lower half of the window, its whole width.
    const int alto = height() / 2;
    frMappature->setGeometry(0, height() - alto, width(), alto);
    frMappature->raise();
    frMappature->show();
    tPresaDaPruv->setText(GetGRIL(21, 4));
    tStaccoDaPruv->setText(GetGRIL(21, 2));
    cekFiltraPresaStacco->setChecked(true);
    cekFiltraPresaStacco_Click();
}

void frm_Edita_Lettura::cekFiltraPresaStacco_Click()
{
    const bool filtra = cekFiltraPresaStacco->isChecked();
    QList<QStringList> righe;
    // The pairings of the reading's own work order.
    const bool ok = edita::CaricaMappature(Progressivo, filtra ? tStaccoDaPruv->text() : QString(),
                                           filtra ? tPresaDaPruv->text() : QString(), Appalto_id, righe);
    griglia_mappature->setRows(1);
    if (!ok)
        return;
    for (const QStringList &r : righe)
        griglia_mappature->AddItem(r.join('\t'));
    griglia_mappature->resizeColumnsToContents();
}

void frm_Edita_Lettura::btEsciMappature_Click()
{
    frMappature->hide();
}

void frm_Edita_Lettura::tEsporta_Click()
{
    const main_prg::AzioneFinestra azione("Salvataggio mappature in Excel",
                                          "Il report delle mappature non è stato creato");
    const QString titolo = "Creazione report mappature";
    if (griglia_mappature->Rows() <= 1) {
        main_prg::MostraMessaggio("", titolo, "Non ci sono dati da salvare nel report contente le mappature per PRUV!");
        return;
    }
    const QString cartella = main_prg::DirOUT.isEmpty() ? QDir::homePath() : main_prg::DirOUT;
    const ui::Answer a = ui::saveFile(
        "Salvataggio Griglia Mappature",
        QDir(cartella).filePath(edita::NomeFileMappature(Progressivo, QDateTime::currentDateTime())), "*.xlsx");
    // A cancelled dialog writes nothing.
    if (!a.accepted || a.text.trimmed().isEmpty())
        return;
    QString nome = a.text;
    if (nome.endsWith('.'))
        nome.chop(1);
    QString errore;
    if (!griglia_mappature->SaveToXlsx(nome, &errore)) {
        main_prg::MostraMessaggio("#", "Salvataggio mappature in Excel",
                                  "Errore imprevisto nel salvare la griglia delle mappature selezionate su file Excel. "
                                  "E' possibile continuare a lavorare, ma si consiglia di segnalare l'errore "
                                  "all'assistenza [ " +
                                      errore + " ]");
        return;
    }
    main_prg::MostraMessaggio("", titolo,
                              "Il report contente le mappature PRUV contenute nella griglia è stato creato!");
}
