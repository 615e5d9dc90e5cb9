#pragma once
// The grid customisation window: the operator creates, edits, removes and chooses the column
// schemas of the readings grid of this branch and workstation (at most nine).

#include "mainwindow/grid/Schemi_Griglia.h"

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

class frm_Personalizza_Griglia_Letture : public QDialog {
    Q_OBJECT
public:
    explicit frm_Personalizza_Griglia_Letture(QWidget *parent = nullptr);

    // Fills the window: the columns the readings table offers and the workstation's schemas.
    void Carica(const QStringList &colonneTabella);

    void btNuovo_Click();
    void btSalva_Click();
    void btElimina_Click();
    void btScegli_Click();
    void btAggiungi_Click();
    void btTogli_Click();
    void btSu_Click();
    void btGiu_Click();
    void lstSchemi_Click();

    QListWidget *lstSchemi = nullptr;
    QListWidget *lstCampiDisponibili = nullptr;
    QTableWidget *grigliaCampi = nullptr; // the edited schema: column, caption, width (pixels)
    QLineEdit *tNome = nullptr;
    QPushButton *btNuovo = nullptr;
    QPushButton *btSalva = nullptr;
    QPushButton *btElimina = nullptr;
    QPushButton *btScegli = nullptr;
    QPushButton *btAggiungi = nullptr;
    QPushButton *btTogli = nullptr;
    QPushButton *btSu = nullptr;
    QPushButton *btGiu = nullptr;
    QPushButton *btChiudi = nullptr;

    void done(int r) override;

private:
    // The schemas again, the one `daSelezionare` (or else the last named `perNome`) shown in the form.
    void caricaSchemi(const QString &daSelezionare = {}, const QString &perNome = {});
    void mostraSchema(const schemi::Schema &s);
    void aggiungiCampo(const QString &campo, int twips);
    void sposta(int verso);
    const schemi::Schema *schemaSelezionato() const;

    QList<schemi::Schema> schemi_;
    QString idInModifica_;
};
