// The multi-rate panel of the reading editor: one box per band register for the value found on
// site, beside the value the client sent, with totals that follow the typing; and the cell editing
// of the two-register grid.

#include "editor/frm_Edita_Lettura.h"
#include "editor/frm_Scorri_Storico_Triorarie.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/windows/Fuzioni_Input.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace fasce;

namespace {

const char *const Didascalie[] = {
    "A1:", "A2:", "A3:", "R1:", "R2:", "R3:", "P1:", "P2:", "P3:", "AT:", "RT:", "PT:", "A1:", "A2:", "A3:", "AT:"};
const char *const Nomi[] = {"A1", "A2", "A3", "R1", "R2",    "R3",    "P1",    "P2",
                            "P3", "AT", "RT", "PT", "Prod1", "Prod2", "Prod3", "ProdT"};
// Rows of the panel: three bands and their total.
constexpr Registro Righe[4][4] = {{A1, A2, A3, AT}, {R1, R2, R3, RT}, {P1, P2, P3, PT}, {Prod1, Prod2, Prod3, ProdT}};

} // namespace

QGroupBox *frm_Edita_Lettura::creaMultiorarie()
{
    fMultiorarie = new QGroupBox(this);
    fMultiorarie->setObjectName("fMultiorarie");
    fMultiorarie->setTitle("LETTURE MULTIORARIE");
    auto *griglia = new QGridLayout(fMultiorarie);
    griglia->setSpacing(3);
    QLineEdit **caselle[] = {&tA1, &tA2, &tA3, &tR1, &tR2,    &tR3,    &tP1,    &tP2,
                             &tP3, &tAT, &tRT, &tPT, &tProd1, &tProd2, &tProd3, &tProdT};
    QLabel **etichette[] = {&lA1, &lA2, &lA3, &lR1, &lR2,    &lR3,    &lP1,    &lP2,
                            &lP3, &lAT, &lRT, &lPT, &lProd1, &lProd2, &lProd3, &lProdT};
    for (int riga = 0; riga < 4; ++riga) {
        QWidget *contenitore = fMultiorarie;
        QGridLayout *dove = griglia;
        int r = riga;
        if (riga == 3) {
            // Energy produced, shown on request.
            rigaProduzione_ = new QWidget(fMultiorarie);
            rigaProduzione_->setObjectName("rigaProduzione");
            dove = new QGridLayout(rigaProduzione_);
            dove->setContentsMargins(0, 0, 0, 0);
            contenitore = rigaProduzione_;
            griglia->addWidget(rigaProduzione_, 3, 0, 1, 4);
            r = 0;
        }
        for (int k = 0; k < 4; ++k) {
            const Registro reg = Righe[riga][k];
            auto *riquadro = new QWidget(contenitore);
            riquadro->setObjectName(QStringLiteral("f") + QString::fromLatin1(Nomi[reg]));
            auto *h = new QHBoxLayout(riquadro);
            h->setContentsMargins(0, 0, 0, 0);
            auto *didascalia = new QLabel(QString::fromLatin1(Didascalie[reg]), riquadro);
            didascalia->setStyleSheet("color: white; font-weight: bold;");
            auto *precedente = new QLabel(riquadro);
            precedente->setObjectName(QStringLiteral("l") + QString::fromLatin1(Nomi[reg]));
            precedente->setStyleSheet("color: rgb(255, 255, 160);");
            precedente->setMinimumWidth(44);
            auto *corrente = new QLineEdit(riquadro);
            corrente->setObjectName(QStringLiteral("t") + QString::fromLatin1(Nomi[reg]));
            corrente->setMinimumWidth(64);
            corrente->setMaximumWidth(90);
            h->addWidget(didascalia);
            h->addWidget(precedente);
            h->addWidget(corrente);
            dove->addWidget(riquadro, r, k);
            *caselle[reg] = corrente;
            *etichette[reg] = precedente;
            didascalieFasce_[size_t(reg)] = didascalia;
            riquadriFasce_[size_t(reg)] = riquadro;
        }
    }
    btMostraLettureProduzione = new QPushButton("Letture Produzione >>", fMultiorarie);
    btMostraLettureProduzione->setObjectName("btMostraLettureProduzione");
    btMostraLettureProduzione->setAutoDefault(false);
    griglia->addWidget(btMostraLettureProduzione, 4, 3);
    rigaProduzione_->hide();
    lStoricoTriorarie = new QPushButton("^ STORICO ^", fMultiorarie);
    lStoricoTriorarie->setObjectName("lStoricoTriorarie");
    lStoricoTriorarie->setFlat(true);
    lStoricoTriorarie->setAutoDefault(false);
    lStoricoTriorarie->setStyleSheet("color: white; text-decoration: underline;");
    griglia->addWidget(lStoricoTriorarie, 4, 2);
    connect(lStoricoTriorarie, &QPushButton::clicked, this, &frm_Edita_Lettura::lStoricoTriorarie_Click);
    connect(btMostraLettureProduzione, &QPushButton::clicked, this,
            &frm_Edita_Lettura::btMostraLettureProduzione_Click);
    // The first active band is the reading; every band moves its total.
    connect(tA1, &QLineEdit::textEdited, this, [this](const QString &testo) {
        tLettura->setText(testo);
        AggiornaConsumo();
        AggiornaTotalizzatori();
    });
    for (QLineEdit *b : {tA2, tA3, tR1, tR2, tR3, tP1, tP2, tP3, tProd1, tProd2, tProd3})
        connect(b, &QLineEdit::textEdited, this, &frm_Edita_Lettura::AggiornaTotalizzatori);
    return fMultiorarie;
}

QLineEdit *frm_Edita_Lettura::casella(int registro) const
{
    const std::array<QLineEdit *, 16> c = {tA1, tA2, tA3, tR1, tR2,    tR3,    tP1,    tP2,
                                           tP3, tAT, tRT, tPT, tProd1, tProd2, tProd3, tProdT};
    return c[size_t(registro)];
}

QLabel *frm_Edita_Lettura::etichettaFascia(int registro) const
{
    const std::array<QLabel *, 16> l = {lA1, lA2, lA3, lR1, lR2,    lR3,    lP1,    lP2,
                                        lP3, lAT, lRT, lPT, lProd1, lProd2, lProd3, lProdT};
    return l[size_t(registro)];
}

void frm_Edita_Lettura::DISEGNA_MULTIORARIE(const edita::Visualizzazione &v)
{
    // Nothing of the reading shown before stays in the panel.
    for (int r = 0; r < NumeroRegistri; ++r) {
        didascalieFasce_[size_t(r)]->setText(QString::fromLatin1(Didascalie[r]));
        riquadriFasce_[size_t(r)]->setVisible(true);
        casella(r)->setEnabled(true);
        casella(r)->clear();
        etichettaFascia(r)->setVisible(true);
        etichettaFascia(r)->clear();
    }
    LetturaDiProduzione = false;
    btMostraLettureProduzione->hide();
    if (v.fasceBloccate) {
        for (int r = A1; r <= P3; ++r) {
            casella(r)->setEnabled(false);
            etichettaFascia(r)->setVisible(false);
        }
        return;
    }
    if (v.tracciatoFasce == Tracciato::Kroli) {
        const char *const f[] = {"F1", "F2", "F3", "F4"};
        int i = 0;
        for (Registro r : {A1, A2, A3, AT})
            didascalieFasce_[size_t(r)]->setText(QString::fromLatin1(f[i++]));
        for (Registro r : {R1, P1, R2, P2, R3, P3, PT, RT})
            riquadriFasce_[size_t(r)]->setVisible(false);
    }
    for (int r = 0; r < NumeroRegistri; ++r)
        if (v.fasce.presenti[size_t(r)]) {
            etichettaFascia(r)->setText(v.fasce.precedenti[size_t(r)]);
            casella(r)->setText(v.fasce.correnti[size_t(r)]);
        }
    if (v.totaliBloccati)
        for (Registro r : {AT, RT, PT}) {
            etichettaFascia(r)->setText("...");
            casella(r)->setEnabled(false);
        }
    if (!v.fasce.completo) {
        main_prg::ScriviLog("### Errore nel visualizzare le letture multiorarie [ manca il campo " +
                            QString::number(v.fasce.campoMancante) + " ]");
        main_prg::MostraMessaggio("#", "Errore", "Errore nel visualizzare le letture multiorarie");
        return;
    }
    LetturaDiProduzione = v.LetturaDiProduzione;
    btMostraLettureProduzione->setVisible(LetturaDiProduzione);
}

void frm_Edita_Lettura::AggiornaTotalizzatori()
{
    if (!mostrata.ricalcolaTotali)
        return;
    for (const auto &riga : Righe)
        casella(riga[3])->setText(
            Totale(casella(riga[0])->text(), casella(riga[1])->text(), casella(riga[2])->text(), true));
}

void frm_Edita_Lettura::btMostraLettureProduzione_Click()
{
    rigaProduzione_->setVisible(rigaProduzione_->isHidden());
}

edita::DatiFasce frm_Edita_Lettura::datiFasce() const
{
    edita::DatiFasce d;
    for (int r = 0; r < NumeroRegistri; ++r) {
        d.caselle[size_t(r)] = casella(r)->text();
        d.etichette[size_t(r)] = etichettaFascia(r)->text();
    }
    d.conservato = New_campo_extra_energia;
    d.produzione = LetturaDiProduzione;
    return d;
}

void frm_Edita_Lettura::griglia_multi_letture_DblClick(int riga, int colonna)
{
    if (main_prg::Azienda != "BIRGANO" || fMultiletture->isHidden() || riga < 1)
        return;
    const QString valore = Fuzioni::ChiediInput({}, "Nuovo valore", "Inserire il nuovo valore",
                                                griglia_multi_letture->TextMatrix(riga, colonna).trimmed());
    griglia_multi_letture->setTextMatrix(riga, colonna, valore);
}

void frm_Edita_Lettura::RegistriEnergia()
{
    lTipoRilevazione->setText("Energia");
    New_campo_extra_energia = lExtra->text();
    std::unique_ptr<QObject> finestra(ui::makeWindow("frm_controlli_energia_QV"));
    if (finestra) {
        if (auto *w = qobject_cast<QWidget *>(finestra.get()))
            w->move(x(), y() + 370);
        finestra->setProperty("campo_extra_energia", lExtra->text());
        ui::showModal(finestra.get());
        New_campo_extra_energia = finestra->property("New_campo_extra_energia").toString();
    }
    const int indice = main_prg::GetIndiceSegn(New_campo_extra_energia.mid(65, 2));
    if (indice > 0)
        lSegn[0]->setText(edita::TestoSegnalazione(indice));
    tLettura->setText(New_campo_extra_energia.mid(55, 10));
    // The save stores the record the register window gave back.
    lExtra->setText(New_campo_extra_energia);
}

void frm_Edita_Lettura::lStoricoTriorarie_Click()
{
    frm_Scorri_Storico_Triorarie f(this);
    f.pdr = mostrata.pdr;
    f.Appalto_id = Appalto_id;
    ui::showModal(&f);
}
