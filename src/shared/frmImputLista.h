#pragma once
// The code list picker: note codes with a tick box each.

#include "shared/gui/Aspetto.h"
#include <QList>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

class frmImputLista : public aspetto::DialogoBande {
    Q_OBJECT
public:
    explicit frmImputLista(QWidget *parent = nullptr);

    void Prepara(const QString &titolo, const QString &testo, const QStringList &voci);

    // The way out: Conferma with the ticked entries, Annulla, or the close box.
    enum Uscita { Chiusa, Confermata, Annullata };
    Uscita Esito = Chiusa;
    QList<int> Spuntate; // ticked entries, in list order

    QLabel *img_info = nullptr;
    QListWidget *lLista = nullptr;
    QPushButton *btSi = nullptr;
    QPushButton *btAnnulla = nullptr;

    void btSi_Click();
    void btAnnulla_Click();

protected:
    void showEvent(QShowEvent *event) override;
};
