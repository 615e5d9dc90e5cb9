#pragma once
// The configuration screen: one workstation's installation settings (installation code, folders,
// branch and workstation, FTP and web back end, main MySQL database, debug switch), the four tables
// of branches, workstations, clients and contracts, the connection test and the reset of the work
// tables. It opens behind the section lock "admin".

#include "mainwindow/settings/Configurazione.h"
#include "mainwindow/settings/Configurazione_Griglie.h"

#include <QDialog>
#include <array>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;
class QWidget;
namespace platform {
class FlexGrid;
}

class frm_Settings : public QDialog {
    Q_OBJECT
public:
    explicit frm_Settings(QWidget *parent = nullptr);

    // Shows the screen modally; false when the program must end (Esci confirmed, or the section
    // lock refused), true otherwise.
    static bool Mostra(QWidget *parent);

    // What the screen needs of the main window and of the start-up, set by the program; tests
    // replace them.
    static inline std::function<void()> PartenzaDelSistema; // frm_main.PARTENZA_DEL_SISTEMA
    static inline std::function<bool(QWidget *)> Autostart; // the splash window; false: the program ends
    static inline std::function<void()> TerminaProgramma;

    // True once the screen has asked the program to end.
    bool Terminare() const { return terminare_; }
    // True once the section lock has been passed.
    bool Aperta() const { return aperta_; }

    void Form_Load();
    void timer_apertura_Timer();
    void btSalva_Click();
    void btTestMySqlMAIN_Click();
    void Command2_Click();
    void btDebug_Click();
    void IlluminaBtDebug();
    void btMostraPiattaforma_Click();
    void btPiattaforma_Click();
    void btClearSistema_Click();
    void RefreshSedi() { Refresh(configurazione::Griglia::Sedi); }
    void RefreshComputer() { Refresh(configurazione::Griglia::Computer); }
    void RefreshEnti() { Refresh(configurazione::Griglia::Enti); }
    void RefreshAppalti() { Refresh(configurazione::Griglia::Appalti); }
    void btNewSede_Click() { NuovaRiga(configurazione::Griglia::Sedi); }
    void btNewComputer_Click() { NuovaRiga(configurazione::Griglia::Computer); }
    void btNewEnte_Click() { NuovaRiga(configurazione::Griglia::Enti); }
    void btNewAppalto_Click() { NuovaRiga(configurazione::Griglia::Appalti); }
    // A double-click on a grid cell (grid row, column): edits the cell, or deletes the row when the
    // cell lies in the id column.
    void Griglia_DblClick(configurazione::Griglia g, int riga, int colonna);

    // The fields as typed.
    configurazione::Valori Valori() const;

    QWidget *fModifica = nullptr; // the editing area, enabled once the lock is passed
    QComboBox *btPiattaforma = nullptr;
    QToolButton *btMostraPiattaforma = nullptr;
    QLabel *lNuovaPiattaforma = nullptr;
    QLineEdit *tDirPrg = nullptr;
    QLineEdit *tDirIN = nullptr;
    QLineEdit *tDirOUT = nullptr;
    QLineEdit *tDirFOTO = nullptr;
    QLineEdit *tDirFtpFOTO = nullptr;
    QLineEdit *tSede = nullptr;
    QLineEdit *tIdMacchina = nullptr;
    QLineEdit *tFtpHost = nullptr;
    QLineEdit *tFtpUser = nullptr;
    QLineEdit *tFtpPassword = nullptr;
    QLineEdit *tFtpDir = nullptr;
    QLineEdit *tDNSMain = nullptr;
    QLineEdit *tServer = nullptr;
    QLineEdit *tDbMain = nullptr;
    QLineEdit *tLogin = nullptr;
    QLineEdit *tPassword = nullptr;
    QLineEdit *tPort = nullptr;
    QComboBox *cDriver = nullptr;
    QPushButton *btTestMySqlMAIN = nullptr;
    QPushButton *btSalva = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *btDebug = nullptr;
    QPushButton *btClearSistema = nullptr;
    platform::FlexGrid *Griglia_sedi = nullptr;
    platform::FlexGrid *Griglia_computer = nullptr;
    platform::FlexGrid *Griglia_enti = nullptr;
    platform::FlexGrid *Griglia_appalti = nullptr;
    QToolButton *btNewSede = nullptr;
    QToolButton *btNewComputer = nullptr;
    QToolButton *btNewEnte = nullptr;
    QToolButton *btNewAppalto = nullptr;
    QTimer *Timer_Apertura = nullptr;

    platform::FlexGrid *griglia(configurazione::Griglia g) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *creaImpostazioni();
    QGroupBox *creaPiattaforma(QWidget *colonna);
    QGroupBox *creaProgramma(QWidget *colonna);
    QGroupBox *creaDatabase(QWidget *colonna);
    QWidget *creaGriglie();
    QWidget *creaGriglia(configurazione::Griglia g, platform::FlexGrid *&grid, QToolButton *&nuovo);
    void mostraValori(const configurazione::Valori &v);
    void Refresh(configurazione::Griglia g);
    // The grid again after a stored change: a failed reload says the change is stored.
    void RefreshDopoIlLavoro(configurazione::Griglia g);
    bool connessionePrincipale();
    void NuovaRiga(configurazione::Griglia g);
    void termina();

    bool caricato_ = false;
    bool aperta_ = false;
    bool terminare_ = false;
};
