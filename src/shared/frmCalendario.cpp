#include "shared/frmCalendario.h"

#include "shared/gui/Aspetto.h"
#include "shared/gui/main_prg_Centra.h"
#include "shared/windows/Calendario.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QPushButton *freccia(const QString &testo, const char *nome, QWidget *parent)
{
    auto *b = new QPushButton(testo, parent);
    b->setObjectName(QLatin1String(nome));
    b->setFixedSize(28, 28);
    b->setAutoDefault(false);
    return b;
}

} // namespace

frmCalendario::frmCalendario(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmCalendario");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 12, 12, 12);
    outer->setSpacing(10);

    auto *top = new QHBoxLayout;
    top->setSpacing(4);
    btMesePrima = freccia("<", "btMesePrima", this);
    cmbMese = new QComboBox(this);
    cmbMese->setObjectName("cmbMese");
    cmbMese->addItems(calendario::NomiMesi);
    cmbMese->setMinimumWidth(110);
    btMeseDopo = freccia(">", "btMeseDopo", this);
    btAnnoPrima = freccia("<", "btAnnoPrima", this);
    cmbAnno = new QComboBox(this);
    cmbAnno->setObjectName("cmbAnno");
    cmbAnno->setMinimumWidth(76);
    btAnnoDopo = freccia(">", "btAnnoDopo", this);
    top->addWidget(btMesePrima);
    top->addWidget(cmbMese, 1);
    top->addWidget(btMeseDopo);
    top->addSpacing(12);
    top->addWidget(btAnnoPrima);
    top->addWidget(cmbAnno);
    top->addWidget(btAnnoDopo);
    outer->addLayout(top);

    auto *griglia = new QGridLayout;
    griglia->setSpacing(3);
    for (int c = 0; c < 7; ++c) {
        auto *h = new QLabel(calendario::NomiGiorni.at(c), this);
        h->setAlignment(Qt::AlignCenter);
        h->setMinimumHeight(22);
        // Saturday and Sunday headings are shaded darker.
        aspetto::Colora(h, c >= 5 ? QColor(176, 176, 176) : aspetto::Grigio);
        QFont f = h->font();
        f.setBold(true);
        h->setFont(f);
        griglia->addWidget(h, 0, c);
    }
    for (int k = 0; k < 42; ++k) {
        auto *b = new QPushButton(this);
        b->setObjectName(QStringLiteral("cmdDay_%1").arg(k));
        b->setFixedSize(40, 30);
        b->setCheckable(true);
        b->setAutoDefault(false);
        // A month of five weeks keeps the window's size.
        QSizePolicy sp = b->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        b->setSizePolicy(sp);
        griglia->addWidget(b, 1 + k / 7, k % 7);
        connect(b, &QPushButton::clicked, this, [this, k] { cmdDay_Click(k); });
        cmdDay << b;
    }
    outer->addLayout(griglia);

    auto *bottom = new QHBoxLayout;
    ldatascelta = new QLabel(this);
    ldatascelta->setObjectName("ldatascelta");
    ldatascelta->setFrameShape(QFrame::StyledPanel);
    ldatascelta->setAlignment(Qt::AlignCenter);
    ldatascelta->setMinimumHeight(28);
    QFont f = ldatascelta->font();
    f.setBold(true);
    ldatascelta->setFont(f);
    btOk = aspetto::Bottone("Ok", "btOk", this);
    btOk->setDefault(true);
    bottom->addWidget(ldatascelta, 1);
    bottom->addWidget(btOk);
    outer->addLayout(bottom);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(btMesePrima, &QPushButton::clicked, this, &frmCalendario::btMesePrima_Click);
    connect(btMeseDopo, &QPushButton::clicked, this, &frmCalendario::btMeseDopo_Click);
    connect(btAnnoPrima, &QPushButton::clicked, this, &frmCalendario::btAnnoPrima_Click);
    connect(btAnnoDopo, &QPushButton::clicked, this, &frmCalendario::btAnnoDopo_Click);
    connect(btOk, &QPushButton::clicked, this, &frmCalendario::btOk_Click);
    connect(cmbMese, &QComboBox::currentIndexChanged, this, &frmCalendario::DisegnaMese);
    connect(cmbAnno, &QComboBox::currentIndexChanged, this, &frmCalendario::DisegnaMese);
}

void frmCalendario::Prepara(const QString &titolo, const QString &dataDiPartenza)
{
    setWindowTitle(titolo.isEmpty() ? QStringLiteral("Seleziona un giorno") : titolo);
    QString inizio = dataDiPartenza;
    QDate d = calendario::LeggiData(inizio);
    if (!d.isValid()) {
        d = QDate::currentDate();
        inizio = d.toString("dd/MM/yyyy");
    }
    giornoIniziale_ = d.day();
    Confermata.clear();
    primoClick_ = false;
    ultimoBottone_ = -1;
    ldatascelta->setText(inizio);
    {
        const QSignalBlocker a(cmbMese), b(cmbAnno);
        cmbMese->setCurrentIndex(d.month() - 1);
        cmbAnno->clear();
        for (int y = d.year() - calendario::AnniAttorno; y <= d.year() + calendario::AnniAttorno; ++y)
            cmbAnno->addItem(QStringLiteral("%1").arg(y, 4, 10, QLatin1Char('0')), y);
        cmbAnno->setCurrentIndex(cmbAnno->findData(d.year()));
    }
    DisegnaMese();
}

int frmCalendario::Anno() const
{
    return cmbAnno->currentData().toInt();
}
int frmCalendario::Mese() const
{
    return cmbMese->currentIndex() + 1;
}

void frmCalendario::DisegnaMese()
{
    date_ = calendario::DateBottoni(Anno(), Mese());
    for (int k = 0; k < 42; ++k) {
        const QString &d = date_[size_t(k)];
        cmdDay[k]->setText(d.left(2));
        cmdDay[k]->setEnabled(!d.isEmpty());
        cmdDay[k]->setVisible(!d.isEmpty());
    }
    segnaScelto();
}

// The button of the date on show, if this month holds it, stays pressed.
void frmCalendario::segnaScelto()
{
    const QDate scelta = calendario::LeggiData(ldatascelta->text());
    const QString testo = scelta.isValid() ? scelta.toString("dd/MM/yyyy") : QString();
    for (int k = 0; k < 42; ++k)
        cmdDay[k]->setChecked(!testo.isEmpty() && date_[size_t(k)] == testo);
}

void frmCalendario::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    main_prg::CentraForm(this);
    const QString giorno = QStringLiteral("%1").arg(giornoIniziale_, 2, 10, QLatin1Char('0'));
    for (QPushButton *b : cmdDay)
        if (b->isVisible() && b->text() == giorno) {
            b->setFocus();
            break;
        }
}

void frmCalendario::cmdDay_Click(int indice)
{
    ldatascelta->setText(date_[size_t(indice)]);
    segnaScelto();
    if (indice == ultimoBottone_ && primoClick_ && clickTime_.elapsed() <= SogliaDoppioClickMs) {
        primoClick_ = false;
        ConfermaData();
        return;
    }
    ultimoBottone_ = indice;
    primoClick_ = true;
    clickTime_.restart();
}

void frmCalendario::ConfermaData()
{
    if (!ldatascelta->text().isEmpty())
        Confermata = ldatascelta->text();
    accept();
}

void frmCalendario::btMesePrima_Click()
{
    if (cmbMese->currentIndex() > 0) {
        cmbMese->setCurrentIndex(cmbMese->currentIndex() - 1);
    } else if (cmbAnno->currentIndex() > 0) {
        const QSignalBlocker b(cmbMese);
        cmbMese->setCurrentIndex(11);
        cmbAnno->setCurrentIndex(cmbAnno->currentIndex() - 1);
    }
}

void frmCalendario::btMeseDopo_Click()
{
    if (cmbMese->currentIndex() < 11) {
        cmbMese->setCurrentIndex(cmbMese->currentIndex() + 1);
    } else if (cmbAnno->currentIndex() < cmbAnno->count() - 1) {
        const QSignalBlocker b(cmbMese);
        cmbMese->setCurrentIndex(0);
        cmbAnno->setCurrentIndex(cmbAnno->currentIndex() + 1);
    }
}

void frmCalendario::btAnnoPrima_Click()
{
    if (cmbAnno->currentIndex() > 0)
        cmbAnno->setCurrentIndex(cmbAnno->currentIndex() - 1);
}

void frmCalendario::btAnnoDopo_Click()
{
    if (cmbAnno->currentIndex() < cmbAnno->count() - 1)
        cmbAnno->setCurrentIndex(cmbAnno->currentIndex() + 1);
}
