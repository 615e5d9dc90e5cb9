#pragma once
// The special-functions console's windows of the readers' equipment: seal binders, store articles,
// the meter registry and the log of the meter replacements passed to SAP.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace platform {
class FlexGrid;
}

class frm_fascette_letturista : public QDialog {
    Q_OBJECT
public:
    explicit frm_fascette_letturista(QWidget *parent = nullptr);
    void Form_Load();
    void aggiorna_combo_raccoglitori();
    // The grid and the free list read again after a stored change.
    void ricarica();
    void aggiorna_griglia_fascette();
    void bAssegna_Click();
    void grglia_fascette_terminali_DblClick(int riga);

    QComboBox *cLetturista = nullptr;
    QComboBox *cRaccoglitore = nullptr;
    QPushButton *bAssegna = nullptr;
    platform::FlexGrid *grglia_fascette_terminali = nullptr;
};

class frm_log_zux_sap : public QDialog {
    Q_OBJECT
public:
    explicit frm_log_zux_sap(QWidget *parent = nullptr);
    void btApplica_Click();
    // The full message of the row into a text file of the data folder; its path, or empty.
    QString Griglia_DblClick(int riga);

    QLineEdit *Text2 = nullptr; // CDL
    QLineEdit *Text1 = nullptr; // day
    QCheckBox *cSoloErrori = nullptr;
    QPushButton *btApplica = nullptr;
    platform::FlexGrid *Griglia = nullptr;
};

class frm_contatori : public QDialog {
    Q_OBJECT
public:
    explicit frm_contatori(QWidget *parent = nullptr);
    void Command1_Click();
    void Command2_Click();
    void Filtra_Click();

    QLineEdit *tMatricola = nullptr;
    QLineEdit *tMatricolaRadio = nullptr;
    QPushButton *Filtra = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command1 = nullptr;
    platform::FlexGrid *Griglia = nullptr;
    platform::FlexGrid *gStatistiche = nullptr;
    QLabel *lBar = nullptr;
    QLabel *Label4 = nullptr;
};

class frm_magazzino : public QDialog {
    Q_OBJECT
public:
    explicit frm_magazzino(QWidget *parent = nullptr);
    void Form_Load();
    void aggiorna_griglia_articoli();
    void aggiorna_griglia_articoli_assegnati();
    // Both grids read again after a stored change.
    void ricarica();
    void bAssegna_Click();
    void griglia_articoli_assegnati_DblClick(int riga);
    bool Command1_Click();

    QComboBox *cLetturista = nullptr;
    QComboBox *cEnte = nullptr;
    QComboBox *cArticolo = nullptr;
    QPushButton *Command2 = nullptr; // Filtra
    QPushButton *bAssegna = nullptr;
    QPushButton *Command1 = nullptr; // XLS
    platform::FlexGrid *griglia_articoli = nullptr;
    platform::FlexGrid *griglia_articoli_assegnati = nullptr;
};
