#pragma once
// The code list picker: note codes with a tick box each.

#include <QDialog>
#include <QList>
#include <QStringList>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

class frmImputLista : public QDialog {
    Q_OBJECT
public:
    explicit frmImputLista(QWidget *parent = nullptr);

    void Prepara(const QString &titolo, const QString &testo, const QStringList &voci);

    // The way out: Conferma with the ticked entries, Annulla, or the close box.
    enum Uscita { Chiusa, Confermata, Annullata };
    Uscita Esito = Chiusa;
    QList<int> Spuntate; // ticked entries, in list order

    QFrame *Frame1 = nullptr;
    QFrame *Frame2 = nullptr;
    QLabel *lTitolo = nullptr;
    QLabel *lTesto = nullptr;
    QLabel *img_info = nullptr;
    QListWidget *lLista = nullptr;
    QPushButton *btSi = nullptr;
    QPushButton *btAnnulla = nullptr;

    void btSi_Click();
    void btAnnulla_Click();

protected:
    void showEvent(QShowEvent *event) override;
};
