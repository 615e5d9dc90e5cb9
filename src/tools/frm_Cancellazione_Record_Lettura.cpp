#include "tools/frm_Cancellazione_Record_Lettura.h"

#include "startup/main_prg_Corsa.h"
#include "tools/Record_Lettura_Manuale.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace fs = funzioni_speciali;

frm_Cancellazione_Record_Lettura::frm_Cancellazione_Record_Lettura(QWidget *parent) : QDialog(parent)
{
    setObjectName("frCancellazioneRecordAnagraficaContatore");
    setWindowTitle("Cancellazione manuale record contatore su lavorazione master");
    auto *griglia = new QGridLayout(this);
    griglia->addWidget(new QLabel("Stabilimento:"), 0, 0);
    auto *piante = new QHBoxLayout;
    for (int i = 0; i < fs::Stabilimenti().size(); ++i) {
        auto *o = new QRadioButton(fs::Stabilimenti()[i].nome);
        o->setObjectName(QString("oStabilimento_%1").arg(i));
        connect(o, &QRadioButton::clicked, this, &frm_Cancellazione_Record_Lettura::tSequenza_Event9);
        oStabilimento << o;
        piante->addWidget(o);
    }
    griglia->addLayout(piante, 0, 1);
    griglia->addWidget(new QLabel("Sequenza da cancellare:"), 1, 0);
    tSequenza = new QLineEdit;
    tSequenza->setObjectName("tSequenza");
    // Digits only; the editing keys keep working.
    tSequenza->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,9}"), tSequenza));
    connect(tSequenza, &QLineEdit::textEdited, this, &frm_Cancellazione_Record_Lettura::tSequenza_Event9);
    griglia->addWidget(tSequenza, 1, 1);
    griglia->addWidget(new QLabel("Codice utente - Matricola:"), 2, 0);
    lcodute_mat = new QLabel;
    lcodute_mat->setObjectName("lcodute_mat");
    griglia->addWidget(lcodute_mat, 2, 1);
    griglia->addWidget(new QLabel("Descrizione:"), 3, 0);
    ldescrizioneutente = new QLabel;
    ldescrizioneutente->setObjectName("ldescrizioneutente");
    griglia->addWidget(ldescrizioneutente, 3, 1);
    auto *bottoni = new QHBoxLayout;
    auto *esegui = new QPushButton("Esegui cancellazione");
    esegui->setObjectName("cCancellazione");
    connect(esegui, &QPushButton::clicked, this, &frm_Cancellazione_Record_Lettura::cCancellazione_Click);
    auto *chiudi = new QPushButton("X");
    chiudi->setObjectName("Command3");
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
    bottoni->addStretch();
    bottoni->addWidget(esegui);
    bottoni->addWidget(chiudi);
    griglia->addLayout(bottoni, 4, 0, 1, 2);
    resize(520, 180);
}

int frm_Cancellazione_Record_Lettura::stabilimentoScelto() const
{
    for (int i = 0; i < oStabilimento.size(); ++i)
        if (oStabilimento[i]->isChecked())
            return i;
    return -1;
}

void frm_Cancellazione_Record_Lettura::tSequenza_Event9()
{
    fs::EtichetteCancellazione e{lcodute_mat->text(), ldescrizioneutente->text()};
    if (!fs::CercaRecordDaCancellare(stabilimentoScelto(), tSequenza->text(), e))
        return;
    lcodute_mat->setText(e.codiceMatricola);
    ldescrizioneutente->setText(e.descrizione);
    QCoreApplication::processEvents();
}

void frm_Cancellazione_Record_Lettura::cCancellazione_Click()
{
    const main_prg::AzioneFinestra azione(QStringLiteral("Cancellazione record utente"),
                                          "Il record non è stato cancellato.");
    fs::EtichetteCancellazione e{lcodute_mat->text(), ldescrizioneutente->text()};
    fs::CancellaRecordLettura(stabilimentoScelto(), tSequenza->text(), e);
    lcodute_mat->setText(e.codiceMatricola);
    ldescrizioneutente->setText(e.descrizione);
}
