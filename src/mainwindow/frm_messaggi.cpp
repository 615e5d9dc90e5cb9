/*
 * Shows a read-only list of messages for the terminal numbers given to the constructor. The
 * constructor builds an empty six-column grid, and the rows are read through Riempi the first time
 * the dialog is shown. The flag riempita_ links showEvent and Riempi, so hiding the dialog and
 * showing it again keeps the rows already there.
 */
#include "mainwindow/frm_messaggi.h"

#include "mainwindow/settings/Finestre_Servizio.h"
#include "shared/gui/Aspetto.h"
#include "shared/gui/main_prg_Centra.h"
#include "startup/MySql.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

frm_messaggi::frm_messaggi(const QStringList &numeri, QWidget *parent) : QDialog(parent), numeri_(numeri)
{
    setObjectName("frm_messaggi");
    setWindowTitle("Messaggi a letturisti");
    resize(963, 466);
    aspetto::Colora(this, QColor(148, 148, 148));
    auto *layout = new QVBoxLayout(this);
    auto *titolo = new QLabel("MESSAGGI A LETTURISTI", this);
    titolo->setAlignment(Qt::AlignCenter);
    QFont f = titolo->font();
    f.setBold(true);
    f.setPointSizeF(9.75);
    titolo->setFont(f);
    layout->addWidget(titolo);
    grglia_messaggi_terminali = new QTableWidget(0, 6, this);
    grglia_messaggi_terminali->setObjectName("grglia_messaggi_terminali");
    grglia_messaggi_terminali->setHorizontalHeaderLabels(
        {"Letturista", "Letto", "Utilizzatore", "Data ora", "Titolo", "Messaggio"});
    grglia_messaggi_terminali->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grglia_messaggi_terminali->setSelectionBehavior(QAbstractItemView::SelectRows);
    grglia_messaggi_terminali->verticalHeader()->hide();
    grglia_messaggi_terminali->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grglia_messaggi_terminali, 1);
}

void frm_messaggi::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    main_prg::CentraForm(this);
    if (!riempita_)
        Riempi();
}

bool frm_messaggi::Riempi()
{
    // Set before the read, so showEvent tries once even when the read fails. Riempi itself does
    // not test the flag: a direct call empties the grid and reads again.
    riempita_ = true;
    grglia_messaggi_terminali->setRowCount(0);
    MySql::Recordset rs;
    if (!main_prg::LeggiMessaggiLetturisti(numeri_, rs))
        return false;
    // Same order as the header labels in the constructor. The position in this list is the column
    // number, so both lists and the column count of 6 must change together.
    const QStringList campi = {"letturista_numero", "flag_letto", "utilizzatore_id", "data_ora", "titolo", "contenuto"};
    for (; !rs.Eof(); rs.MoveNext()) {
        const int r = grglia_messaggi_terminali->rowCount();
        grglia_messaggi_terminali->insertRow(r);
        for (int c = 0; c < campi.size(); ++c)
            grglia_messaggi_terminali->setItem(r, c, new QTableWidgetItem(rs.Txt(campi.at(c))));
    }
    grglia_messaggi_terminali->resizeColumnsToContents();
    return true;
}
