#include "import/frm_OUT_Preferenze.h"

#include "import/gui/Aspetto_Editori.h"
#include "shared/Preferenze_Spedizione.h"
#include "shared/gui/main_prg_Centra.h"
#include "startup/main_prg_Globali.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <initializer_list>

using namespace aspetto_editori;

namespace {

struct Voce {
    int posizione;
    const char *didascalia;
    bool disabilitata = false;
};

struct Riquadro {
    const char *titolo;
    std::initializer_list<Voce> voci;
    int colonne; // boxes per row
};

const Riquadro riquadri[] = {
    {"Spedisci solo le letture con questi stati:",
     {{1, "NUL"}, {2, "RIS"}, {3, "ASS"}, {4, "CAR"}, {5, "LET"}, {6, "SPE"}},
     6},
    {"Spedisci solo le letture contrassegnate con:",
     {{7, "L (senza contrassegno)"},
      {8, "X (lettura da controllare)"},
      {9, "S (letture sospese)"},
      {10, "O (letture OK)"},
      {11, "C (generico)"},
      {12, "R (ripassi)"},
      {25, "1"},
      {26, "2"},
      {27, "3"},
      {28, "4"},
      {29, "5"},
      {30, "6"}},
     6},
    {"Altro:",
     {{13, "Spedisci le Cartoline", true},
      {14, "Spedisci le Letture NON rilevate per varie cause", true},
      {15, "Spedisci le Letture NON rilevate su contatori Non trovati", true},
      {16, "NON SPEDIRE gli Accessibili NON letti NON validati con OK"},
      {23, "NON SPEDIRE le AUTOLETTURE"}},
     1},
    {"Vincoli", {{17, "Vigila e blocca le letture che escono dal range di date amissibile"}}, 1},
    {"Non spedire i seguenti consumi se NON validati con OK",
     {{18, " I - Negativi (lettura inferiore alla prec)"},
      {19, "G - Giricontatore (lettura inferiore alla precedente)"},
      {20, "N - Nulli (lettura uguale alla precedente)"},
      {21, "B - Bassi (lettura inferiore al limite minimo)"},
      {22, "A - Alti (lettura superiore al limite massimo)"}},
     1},
};

} // namespace

frm_OUT_Preferenze::frm_OUT_Preferenze(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_OUT_Preferenze");
    const Cornice cornice = Incornicia(this, "PREFERENZE DI SPEDIZIONE", Scuro);
    cornice.barra->addStretch();
    btDefault = Bottone("default", "btDefault", cornice.fascia);
    btEsci = Bottone("ok", "btEsci", cornice.fascia);
    btEsci->setMinimumWidth(60);
    cornice.barra->addWidget(btDefault);
    cornice.barra->addWidget(btEsci);
    QVBoxLayout *principale = cornice.principale;

    auto *corpo = new QWidget(this);
    auto *griglia = new QGridLayout(corpo);
    griglia->setContentsMargins(12, 12, 12, 12);
    griglia->setHorizontalSpacing(12);
    griglia->setVerticalSpacing(10);
    const QString stileRiquadro = "QGroupBox { color: white; font-family: Verdana; font-size: 8pt; font-weight: bold; "
                                  "border: 1px solid #6a6a6a; border-radius: 3px; margin-top: 8px; padding: 6px; }"
                                  "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; }"
                                  "QCheckBox { font-family: Verdana; font-size: 8pt; font-weight: normal; }";
    // White captions on the dark window, black ticks in white boxes.
    QPalette chiara;
    chiara.setColor(QPalette::WindowText, Qt::white);
    chiara.setColor(QPalette::Disabled, QPalette::WindowText, QColor(160, 160, 160));
    chiara.setColor(QPalette::Base, Qt::white);
    chiara.setColor(QPalette::Disabled, QPalette::Base, QColor(200, 200, 200));
    chiara.setColor(QPalette::Text, Qt::black);
    chiara.setColor(QPalette::Disabled, QPalette::Text, QColor(70, 70, 70));
    int n = 0;
    for (const Riquadro &r : riquadri) {
        auto *box = new QGroupBox(QString::fromUtf8(r.titolo), corpo);
        box->setStyleSheet(stileRiquadro);
        auto *interno = new QGridLayout(box);
        interno->setHorizontalSpacing(14);
        int k = 0;
        for (const Voce &v : r.voci) {
            auto *c = new QCheckBox(QString::fromUtf8(v.didascalia), box);
            c->setObjectName(QString("cOpzioni_%1").arg(v.posizione));
            c->setEnabled(!v.disabilitata);
            // What is always shipped shows ticked before any text is stored.
            c->setChecked(preferenze_spedizione::SempreAccesa(v.posizione));
            c->setPalette(chiara);
            cOpzioni[v.posizione] = c;
            interno->addWidget(c, k / r.colonne, k % r.colonne);
            const int posizione = v.posizione;
            connect(c, &QCheckBox::clicked, this, [this, posizione] { cOpzioni_Click(posizione); });
            ++k;
        }
        // States and marks across the top, the other groups in two columns below.
        if (n < 2)
            griglia->addWidget(box, n, 0, 1, 2);
        else if (n == 2)
            griglia->addWidget(box, 2, 0, 2, 1);
        else if (n == 3)
            griglia->addWidget(box, 2, 1);
        else
            griglia->addWidget(box, 3, 1);
        ++n;
    }
    principale->addWidget(corpo);

    connect(btDefault, &QPushButton::clicked, this, &frm_OUT_Preferenze::btDefault_Click);
    connect(btEsci, &QPushButton::clicked, this, &frm_OUT_Preferenze::btEsci_Click);
}

void frm_OUT_Preferenze::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    main_prg::CentraForm(this);
    QTimer::singleShot(250, this, &frm_OUT_Preferenze::RefreshPreferenze);
}

void frm_OUT_Preferenze::reject() {}

preferenze::Caselle frm_OUT_Preferenze::Caselle() const
{
    preferenze::Caselle c{};
    for (int p = 1; p <= preferenze::Posizioni; ++p)
        c[p] = cOpzioni[p] && cOpzioni[p]->isChecked();
    return c;
}

void frm_OUT_Preferenze::Imposta(const preferenze::Caselle &caselle)
{
    for (int p = 1; p <= preferenze::Posizioni; ++p)
        if (cOpzioni[p])
            cOpzioni[p]->setChecked(caselle[p]);
}

void frm_OUT_Preferenze::RefreshPreferenze()
{
    if (main_prg::PreferenzeOut.isEmpty())
        return;
    main_prg::PreferenzeOut = preferenze::Normalizza(main_prg::PreferenzeOut);
    Imposta(preferenze::DaTesto(main_prg::PreferenzeOut));
}

void frm_OUT_Preferenze::cOpzioni_Click(int posizione)
{
    QCheckBox *c = cOpzioni[posizione];
    if (c && !c->isChecked() && preferenze::DeveRestareSpuntata(Caselle(), posizione))
        c->setChecked(true);
}

void frm_OUT_Preferenze::btDefault_Click()
{
    preferenze::Caselle c = Caselle();
    preferenze::ApplicaPredefinite(c);
    Imposta(c);
}

void frm_OUT_Preferenze::btEsci_Click()
{
    preferenze::Salva(preferenze::Componi(Caselle(), main_prg::PreferenzeOut));
    accept();
}
