#pragma once
// "Gestione Segnalazioni": the note codes of one client in the current branch, with their flags and
// patterns cell by cell; add, change, delete and save the list.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
namespace platform {
class FlexGrid;
}

class frm_Modifica_Segnalazioni : public QDialog {
    Q_OBJECT
public:
    explicit frm_Modifica_Segnalazioni(QWidget *parent = nullptr);

    void CaricaEnti();
    void cEnti_Click();
    void ApriSegnalazioni();
    void AggiungiSegnalazione();
    void ModificaSegnalazione();
    void Elimina_Segnalazione();
    void Griglia_Click(int riga, int colonna); // grid row from 1, column from 0
    void EsportaGrigliaQuery();

    int ente_id = 0;
    QString ente_descrizione;
    int MaxOrdine = 0;

    QComboBox *cEnti = nullptr;
    QPushButton *btEsci = nullptr, *btModifica = nullptr, *btAggiungi = nullptr, *btElimina = nullptr;
    QPushButton *btEsporta = nullptr;
    platform::FlexGrid *Griglia = nullptr;
    QLabel *lid = nullptr;
    QLineEdit *tCodice = nullptr, *tDescrizione = nullptr;
    QTimer *TimerApertura = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    int sede() const;
    void svuotaCaselle();
    // After a stored change: the boxes emptied first, so that a second press stores nothing twice,
    // then the list read again without asking to repeat the change when that fails.
    void dopoLaModifica();
};
