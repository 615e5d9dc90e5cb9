#include "fieldwork/frm_controlli_energia_QV.h"

#include "startup/main_prg_Messaggi.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frm_controlli_energia_QV::frm_controlli_energia_QV(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_controlli_energia_QV");
    setWindowTitle("Registri energia");
    auto *radice = new QVBoxLayout(this);
    auto *campi = new QFormLayout;
    for (size_t i = 0; i < tRegistro.size(); ++i) {
        tRegistro[i] = new QLineEdit(this);
        tRegistro[i]->setObjectName(QString("tRegistro_%1").arg(i));
        campi->addRow(QString::fromLatin1(campo::DidascalieRegistri()[i]) + ":", tRegistro[i]);
    }
    radice->addLayout(campi);
    auto *comandi = new QHBoxLayout;
    btSalva = new QPushButton("Salva", this);
    btSalva->setObjectName("btSalva");
    btUscita = new QPushButton("Uscita", this);
    btUscita->setObjectName("btUscita");
    comandi->addStretch();
    comandi->addWidget(btSalva);
    comandi->addWidget(btUscita);
    radice->addLayout(comandi);
    connect(btSalva, &QPushButton::clicked, this, &frm_controlli_energia_QV::btSalva_Click);
    connect(btUscita, &QPushButton::clicked, this, &QDialog::reject);
}

void frm_controlli_energia_QV::impostaCampoExtra(const QString &record)
{
    campo_extra_energia = record;
    New_campo_extra_energia = record;
    const campo::Registri r = campo::LeggiRegistri(record);
    for (size_t i = 0; i < r.size(); ++i)
        tRegistro[i]->setText(r[i]);
}

void frm_controlli_energia_QV::btSalva_Click()
{
    campo::Registri r;
    for (size_t i = 0; i < r.size(); ++i)
        r[i] = tRegistro[i]->text();
    QString errore;
    const QString nuovo = campo::ScriviRegistri(campo_extra_energia, r, &errore);
    if (!errore.isEmpty()) {
        main_prg::MostraMessaggio("!", "Valore non valido", "Attenzione! " + errore + ". Prego correggere");
        return;
    }
    if (nuovo.size() != campo::LunghezzaRecordRegistri) {
        main_prg::MostraMessaggio("!", "Dati Mancanti",
                                  "Attenzione! Il record dei registri di questa lettura non è di " +
                                      QString::number(campo::LunghezzaRecordRegistri) +
                                      " caratteri: i registri non possono essere salvati");
        return;
    }
    New_campo_extra_energia = nuovo;
    accept();
}
