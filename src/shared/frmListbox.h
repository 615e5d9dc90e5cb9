#pragma once
// The client list picker: several clients chosen in a list.

#include "shared/gui/Aspetto.h"
#include <QList>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

class frmListbox : public aspetto::DialogoBande {
    Q_OBJECT
public:
    explicit frmListbox(QWidget *parent = nullptr);

    void Prepara(const QString &titolo, const QString &testo, const QStringList &voci, const QList<int> &selezionate);

    enum Uscita { Annullata, Salvata, Resettata };
    Uscita Esito = Annullata;
    QList<int> Scelte; // chosen entries after "Salva", in list order

    QLabel *img_info = nullptr;
    QListWidget *List1 = nullptr;
    QPushButton *btSi = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command1 = nullptr;

    void btSi_Click();
    void Command1_Click();
    void Command2_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override { Command1_Click(); }
};
