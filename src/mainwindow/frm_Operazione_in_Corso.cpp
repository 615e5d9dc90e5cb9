/*
 * Keeps a small red notice on screen while column widths are saved. One instance is shared: Carica
 * creates it if needed, Scarica deletes it, and SalvaLarghezzeColonne wraps the saving between the
 * two.
 */
#include "mainwindow/frm_Operazione_in_Corso.h"

#include "mainwindow/settings/Finestre_Servizio.h"
#include "shared/gui/Aspetto.h"

#include <QApplication>
#include <QEventLoop>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Becomes null when the widget is destroyed by whatever route, so Caricato stays correct and
// Carica can build another.
QPointer<frm_Operazione_in_Corso> istanza;
}

frm_Operazione_in_Corso::frm_Operazione_in_Corso(QWidget *parent) : QWidget(parent)
{
    setObjectName("frm_Operazione_in_Corso");
    setFixedSize(194, 68);
    aspetto::Colora(this, QColor(192, 0, 0));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    auto *pannello = new QFrame(this);
    aspetto::Colora(pannello, Qt::white);
    auto *inner = new QVBoxLayout(pannello);
    Label1 = new QLabel("SALVATAGGIO", pannello);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignCenter);
    QFont f = Label1->font();
    f.setBold(true);
    f.setPointSizeF(14.25);
    Label1->setFont(f);
    QPalette p = Label1->palette();
    p.setColor(QPalette::WindowText, QColor(255, 0, 0));
    Label1->setPalette(p);
    inner->addWidget(Label1);
    outer->addWidget(pannello);
}

frm_Operazione_in_Corso *frm_Operazione_in_Corso::Carica()
{
    if (!istanza) {
        istanza = new frm_Operazione_in_Corso;
        aspetto::MostraSopraSenzaFuoco(istanza);
    }
    return istanza;
}

bool frm_Operazione_in_Corso::Caricato()
{
    return !istanza.isNull();
}

void frm_Operazione_in_Corso::Scarica()
{
    // With no notice open this deletes a null pointer, which does nothing.
    delete istanza.data();
}

bool frm_Operazione_in_Corso::SalvaLarghezzeColonne(const QList<int> &larghezze, const QString &schemaId,
                                                    QString *lista)
{
    // The saving below blocks the event loop, so the notice has to be painted now or it could stay
    // blank until the end.
    Carica()->Label1->repaint();
    QApplication::processEvents();
    const bool ok = main_prg::SalvaLarghezzeSchema(larghezze, schemaId, lista);
    QEventLoop attesa;
    QTimer::singleShot(100, &attesa, &QEventLoop::quit);
    // Keeps the notice up about 100 ms more, so a quick save can still be seen. User input is held
    // back during this wait, so a click can't start another action before Scarica.
    attesa.exec(QEventLoop::ExcludeUserInputEvents);
    Scarica();
    return ok;
}
