/*
 * Lets the operator correct the six registers packed in one raw record, and their note codes,
 * without touching the record until everything passes. Setting the record unpacks it into parallel
 * arrays of widgets, where one index means the same register throughout. The widgets then hold the
 * working state: the note label is the only place a chosen code is kept, and a disabled field is
 * what marks a register as absent. A timer keeps the save button in step with the fields, and
 * saving repeats the checks, packs the values and then the codes into a new record, and closes the
 * dialog as accepted.
 */
#include "fieldwork/frm_controlli_energia_QV.h"

#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/windows/main_prg_Segnalazioni.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const char *const NomiRegistri[] = {"A1", "A2", "A3", "R1", "R2", "P1"};
const QString Invalido = QStringLiteral("background-color: rgb(255, 224, 224);");

// The catalogue entry of a code as the note label shows it: the code in five, " - ", its description.
QString testoCodice(const QString &codice)
{
    // An index below 1 counts as not found and gives an empty text, so an unknown code shows as no
    // code at all.
    const int i = main_prg::GetIndiceSegn(codice);
    if (i < 1)
        return {};
    const Fuzioni::RecordSegnalazione &s = Fuzioni::TabellaSegnalazioni[size_t(i)];
    return Fuzioni::RiempiCampo(s.codice, "SD", 5) + " - " + s.Descrizione;
}

} // namespace

frm_controlli_energia_QV::frm_controlli_energia_QV(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_controlli_energia_QV");
    setWindowTitle("Registri energia");
    auto *radice = new QVBoxLayout(this);
    auto *titolo = new QLabel("L E T T U R E    E N E R G I A", this);
    titolo->setObjectName("lTitolo");
    QFont f = titolo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    titolo->setFont(f);
    radice->addWidget(titolo, 0, Qt::AlignHCenter);
    auto *righe = new QGridLayout;
    for (size_t i = 0; i < tRegistro.size(); ++i) {
        const int r = int(i);
        righe->addWidget(new QLabel(QString::fromLatin1(campo::DidascalieRegistri()[i]) + ":", this), r, 0);
        lPrecedente[i] = new QLabel(this);
        lPrecedente[i]->setObjectName(QString("l") + NomiRegistri[i]);
        lPrecedente[i]->setMinimumWidth(90);
        tRegistro[i] = new QLineEdit(this);
        tRegistro[i]->setObjectName(QString("tRegistro_%1").arg(i));
        tRegistro[i]->setMinimumWidth(110);
        lSegn[i] = new QLabel(this);
        lSegn[i]->setObjectName(QString("lSegn_%1").arg(i));
        lSegn[i]->setMinimumWidth(220);
        btOpenSegn[i] = new QPushButton(":::", this);
        btOpenSegn[i]->setObjectName(QString("btOpenSegn_%1").arg(i));
        btOpenSegn[i]->setFixedWidth(40);
        righe->addWidget(lPrecedente[i], r, 1);
        righe->addWidget(tRegistro[i], r, 2);
        righe->addWidget(new QLabel("Segnalazione:", this), r, 3);
        righe->addWidget(lSegn[i], r, 4);
        righe->addWidget(btOpenSegn[i], r, 5);
        // The index is captured by value, so each button keeps opening the codes of its own row
        // after the loop ends.
        connect(btOpenSegn[i], &QPushButton::clicked, this, [this, i] { btOpenSegn_Click(int(i)); });
    }
    radice->addLayout(righe);
    auto *comandi = new QHBoxLayout;
    btSalva = new QPushButton("Salva", this);
    btSalva->setObjectName("btSalva");
    btUscita = new QPushButton("Uscita", this);
    btUscita->setObjectName("btUscita");
    comandi->addStretch();
    comandi->addWidget(btSalva);
    comandi->addWidget(btUscita);
    radice->addLayout(comandi);
    timer_abilita_salva_energia_VD = new QTimer(this);
    timer_abilita_salva_energia_VD->setObjectName("timer_abilita_salva_energia_VD");
    // The fields are polled ten times a second instead of being followed by signals, so text set
    // by the program is checked just like typed text.
    timer_abilita_salva_energia_VD->setInterval(100);
    connect(timer_abilita_salva_energia_VD, &QTimer::timeout, this,
            &frm_controlli_energia_QV::timer_abilita_salva_energia_VD_Timer);
    connect(btSalva, &QPushButton::clicked, this, &frm_controlli_energia_QV::btSalva_Click);
    connect(btUscita, &QPushButton::clicked, this, &QDialog::reject);
    timer_abilita_salva_energia_VD->start();
}

void frm_controlli_energia_QV::impostaCampoExtra(const QString &record)
{
    campo_extra_energia = record;
    // The result starts equal to the input, so a caller who reads it after the window is cancelled
    // gets the record unchanged.
    New_campo_extra_energia = record;
    const campo::Registri valori = campo::LeggiRegistri(record);
    const campo::Registri precedenti = campo::PrecedentiRegistri(record);
    const campo::Registri codici = campo::CodiciRegistri(record);
    for (size_t i = 0; i < valori.size(); ++i) {
        lPrecedente[i]->setText(precedenti[i]);
        tRegistro[i]->setText(valori[i]);
        // A register without a previous value is absent from this meter.
        const bool presente = record.size() != campo::LunghezzaRecordRegistri || !campo::RegistroAssente(precedenti[i]);
        // The previous values decide absence only in a record of the expected length; with another
        // length all six fields stay enabled.
        if (!presente)
            tRegistro[i]->clear();
        tRegistro[i]->setEnabled(presente);
        btOpenSegn[i]->setEnabled(presente);
        lSegn[i]->setText(testoCodice(codici[i]));
    }
}

// Reads the code back from the first five characters of the label, the width testoCodice pads it
// to, so the two must change together. An empty or non-numeric start gives an empty code.
QString frm_controlli_energia_QV::codiceMostrato(size_t i) const
{
    const QString codice = lSegn[i]->text().left(5).trimmed();
    return Fuzioni::IsNumeric(codice) ? codice : QString();
}

void frm_controlli_energia_QV::mostraCodice(size_t i, const QString &codice)
{
    lSegn[i]->setText(testoCodice(codice));
}

void frm_controlli_energia_QV::btOpenSegn_Click(int indice)
{
    const size_t i = size_t(indice);
    const Fuzioni::RecordAppalto *appalto = Fuzioni::AppaltoDaId(main_prg::AppaltoCorrente);
    // The button's y is relative to the dialog, so the dialog's own y is added. The divisions are
    // between integers: the offsets come to 66, 14 and 3.
    QString risposta = main_prg::ScegliSegnalazione(x() + 1000 / 15, y() + 210 / 15, y() + btOpenSegn[i]->y() - 50 / 15,
                                                    {}, Fuzioni::IsNumeric(tRegistro[i]->text().trimmed()),
                                                    appalto ? appalto->fornitura_id : QString(),
                                                    lSegn[i]->text().left(5).trimmed(), main_prg::AppaltoCorrente);
    // An empty answer leaves the present code as it is; removing it takes the explicit marker
    // tested below.
    if (risposta.trimmed().isEmpty())
        return;
    // The marker contains none of these characters, so stripping them first does not disturb the
    // comparison.
    risposta.remove('(').remove(')').remove('\'');
    if (risposta == u"###CANCELLASEGN###")
        lSegn[i]->clear();
    else
        mostraCodice(i, risposta);
}

void frm_controlli_energia_QV::timer_abilita_salva_energia_VD_Timer()
{
    bool valido = true;
    for (QLineEdit *t : tRegistro) {
        // A disabled field is never wrong, or an absent register, whose field is empty, would
        // block saving for good.
        const bool errato = t->isEnabled() && (t->text().trimmed().isEmpty() || !Fuzioni::IsNumeric(t->text()));
        t->setStyleSheet(errato ? Invalido : QString());
        // The loop runs on after a wrong field, so that each one gets its colour, or loses it, in
        // the same pass.
        valido = valido && !errato;
    }
    btSalva->setEnabled(valido);
}

void frm_controlli_energia_QV::btSalva_Click()
{
    std::array<campo::StatoRegistro, 6> stati;
    campo::Registri valori, codici;
    // Codes are collected for disabled registers too, so a code loaded with an absent register is
    // carried into the new record.
    for (size_t i = 0; i < stati.size(); ++i) {
        codici[i] = codiceMostrato(i);
        stati[i] = {lPrecedente[i]->text(), tRegistro[i]->text(), codici[i], tRegistro[i]->isEnabled()};
    }
    if (const QString mancante = campo::ControllaRegistri(stati); !mancante.isEmpty()) {
        main_prg::MostraMessaggio("!", "Dati Mancanti", mancante);
        return;
    }
    for (size_t i = 0; i < valori.size(); ++i) {
        // The decimal comma becomes a point in the field itself, so "12,5" is stored, and shown if
        // a later step stops the save, as "12.5".
        tRegistro[i]->setText(tRegistro[i]->text().replace(',', '.'));
        // An absent register is stored as nought.
        valori[i] = tRegistro[i]->isEnabled() ? tRegistro[i]->text() : QStringLiteral("0");
    }
    QString errore;
    const QString nuovo = campo::ScriviRegistri(campo_extra_energia, valori, &errore);
    if (!errore.isEmpty()) {
        main_prg::MostraMessaggio("!", "Valore non valido", "Attenzione! " + errore + ". Prego correggere");
        return;
    }
    // The length is checked before the codes are written; stopping here leaves the window open and
    // the result as it was.
    if (nuovo.size() != campo::LunghezzaRecordRegistri) {
        main_prg::MostraMessaggio("!", "Dati Mancanti",
                                  "Attenzione! Il record dei registri di questa lettura non è di " +
                                      QString::number(campo::LunghezzaRecordRegistri) +
                                      " caratteri: i registri non possono essere salvati");
        return;
    }
    // The only place where the result departs from the loaded record, reached once every check has
    // passed.
    New_campo_extra_energia = campo::ScriviCodiciRegistri(nuovo, codici);
    accept();
}
