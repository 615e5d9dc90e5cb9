#include "mainwindow/frm_Scelta_Range_Lav_File_Car.h"

#include "mainwindow/frm_main.h"
#include "platform/gui/FlexGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const char *const NomiGriglie[] = {"Griglia_Lavorazioni", "Griglia_File", "Griglia_Carichi"};
const char *const Opzioni[] = {"Range di Lavorazioni", "Range di File", "Range di Carichi"};
const char *const Titoli[] = {"Lavorazioni", "File", "Carichi"};
const char *const Descrizioni[] = {"Nome", "Nome", "Descrizione"};

frm_Scelta_Range_Lav_File_Car::Voci selezionate(const platform::FlexGrid *g, const char *chiaveNome)
{
    frm_Scelta_Range_Lav_File_Car::Voci v;
    if (!g)
        return v;
    const int id = g->ColIndex("id"), nome = g->ColIndex(QString::fromLatin1(chiaveNome));
    for (int r : g->AllSelectedRows())
        v << qMakePair(g->TextMatrix(r, id), g->TextMatrix(r, nome));
    return v;
}

} // namespace

frm_Scelta_Range_Lav_File_Car::frm_Scelta_Range_Lav_File_Car(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Scelta_Range_Lav_File_Car");
    setWindowTitle("Scelta del target");
    resize(820, 380);
    auto *g = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        auto *t = new QLabel(QString::fromLatin1(Titoli[i]), this);
        t->setStyleSheet("font-weight: bold");
        Griglie[size_t(i)] = new platform::FlexGrid(this);
        Griglie[size_t(i)]->setObjectName(NomiGriglie[i]);
        Griglie[size_t(i)]->FormatString("<Id|<" + QString::fromLatin1(Descrizioni[i]));
        Griglie[size_t(i)]->setColKey(0, "id");
        Griglie[size_t(i)]->setColKey(1, "nome");
        Griglie[size_t(i)]->setColWidth(0, 900);
        Griglie[size_t(i)]->setColWidth(1, 2800);
        Griglie[size_t(i)]->setSelectionMode(QAbstractItemView::NoSelection);
        opzione[size_t(i)] = new QRadioButton(QString::fromLatin1(Opzioni[i]), this);
        opzione[size_t(i)]->setObjectName("opzione_" + QString::number(i));
        g->addWidget(t, 0, i);
        g->addWidget(Griglie[size_t(i)], 1, i);
        g->addWidget(opzione[size_t(i)], 2, i);
    }
    btOk = new QPushButton("Ok", this);
    btOk->setObjectName("btOk");
    btAnnulla = new QPushButton("Annulla", this);
    btAnnulla->setObjectName("btAnnulla");
    connect(btOk, &QPushButton::clicked, this, &frm_Scelta_Range_Lav_File_Car::btOk_Click);
    connect(btAnnulla, &QPushButton::clicked, this, &frm_Scelta_Range_Lav_File_Car::btAnnulla_Click);
    auto *h = new QHBoxLayout;
    h->addWidget(new QLabel("Su quale selezione vuoi lavorare?", this));
    h->addStretch(1);
    h->addWidget(btOk);
    h->addWidget(btAnnulla);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g, 1);
    v->addLayout(h);
}

void frm_Scelta_Range_Lav_File_Car::Carica(const Voci &lavorazioni, const Voci &file, const Voci &carichi)
{
    const Voci *liste[] = {&lavorazioni, &file, &carichi};
    for (int i = 0; i < 3; ++i) {
        platform::FlexGrid *g = Griglie[size_t(i)];
        g->setRows(1);
        for (const auto &[id, nome] : *liste[i])
            g->AddItem(id + "\t" + nome);
        opzione[size_t(i)]->setVisible(!liste[i]->isEmpty());
        opzione[size_t(i)]->setChecked(false);
    }
    Scelta = 0;
}

void frm_Scelta_Range_Lav_File_Car::CaricaDaMain()
{
    const frm_main *m = frm_main::Istanza();
    if (!m)
        return;
    Carica(selezionate(m->Griglia_Lav, "nome"), selezionate(m->Griglia_File, "nome"),
           selezionate(m->Griglia_Carichi, "descrizione"));
}

void frm_Scelta_Range_Lav_File_Car::btOk_Click()
{
    Scelta = 0;
    for (int i = 0; i < 3; ++i)
        if (!opzione[size_t(i)]->isHidden() && opzione[size_t(i)]->isChecked())
            Scelta = i + 1;
    accept();
}

void frm_Scelta_Range_Lav_File_Car::btAnnulla_Click()
{
    Scelta = 0;
    reject();
}
