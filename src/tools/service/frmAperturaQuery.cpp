#include "tools/service/frmAperturaQuery.h"

#include "platform/UiPort.h"
#include "shared/gui/main_prg_Centra.h"
#include "startup/main_prg_Globali.h"
#include "tools/service/Query_Salvate.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmAperturaQuery::frmAperturaQuery(QPlainTextEdit *destinazione, QWidget *parent)
    : QDialog(parent), destinazione_(destinazione)
{
    setObjectName("frmAperturaQuery");
    setWindowTitle("Apertura Query Salvata");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *l = new QVBoxLayout(this);
    auto *titolo = new QLabel("Apertura QUERY salvata", this);
    titolo->setObjectName("Label1");
    titolo->setFont(QFont("Verdana", 10, QFont::Bold));
    File1 = new QListWidget(this);
    File1->setObjectName("File1");
    File1->setFont(QFont("Courier New", 8));
    File1->addItems(QDir(main_prg::DirQuery).entryList(QDir::Files, QDir::Name));
    Command1 = new QPushButton("Apri", this);
    Command1->setObjectName("Command1");
    Command2 = new QPushButton("Annulla", this);
    Command2->setObjectName("Command2");
    auto *bottoni = new QHBoxLayout;
    bottoni->addWidget(Command1);
    bottoni->addWidget(Command2);
    l->addWidget(titolo);
    l->addWidget(File1);
    l->addLayout(bottoni);
    setFixedSize(420, 360);
    connect(Command1, &QPushButton::clicked, this, &frmAperturaQuery::apri);
    connect(File1, &QListWidget::itemDoubleClicked, this, &frmAperturaQuery::apri);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    main_prg::CentraForm(this);
}

void frmAperturaQuery::apri()
{
    if (!File1->currentItem()) {
        ui::message("", "", "Prego selezionare una query salvata");
        return;
    }
    QString testo, errore;
    if (!servizio::LeggiQuery(QDir(main_prg::DirQuery).filePath(File1->currentItem()->text()), testo, errore)) {
        ui::message("#", "", "Errore imprevisto nel recuperare la query");
        return;
    }
    destinazione_->setPlainText(testo);
    accept();
}
