#pragma once
// "Servizio Tavrek": the support staff's console of maintenance and one-off commands. It holds the
// pickers and the progress display the commands share and hands each click to its command.

#include "tools/migration/Travaso_Zux3.h"
#include "tools/service/Recupero_Da_Log.h"

#include <QDialog>
#include <QHash>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;

namespace Fuzioni {
class BarraAvanzamento;
}

class frm_FunzioniDiServizio : public QDialog {
    Q_OBJECT
public:
    explicit frm_FunzioniDiServizio(QWidget *parent = nullptr);
    ~frm_FunzioniDiServizio() override;

    // The opening step, once per window: the clients, then the main window's work orders.
    void Timer_Apertura_Timer();
    void CaricaLavorazioni();
    void CaricaEnti();

    void btMEGA_TRACASO_DA_ZUX3_Click();
    void Command4_Click();
    void Command3_Click();
    void btDescAccInLocazione_Click();
    void btRunQuery_Click();
    void btSistemaLet0VOBY_Click();
    void DulmordbyLineaBulmo_Click();
    void btRecuperaDaTrasportoDati_Click();
    void btRipopolaTRasportoDati_Click();
    void btRipulisciTrasportoDati_Click();
    void btMinMaxPeriodo_Click();
    void btRicalcolaFlag_Click();
    void btVOBYConsumigg_Click();
    void CRecuperaDalogCompletiv57_Click();
    void cRecuperaLetture_Click();
    void Command12_Click();
    void Command13_Click();
    void bt_ContrassegnaCartoline_Click();
    void btCorreggiEnti_Click();
    void btEliminaCorrezione_Click();
    void btRiallineaIdLavorazione_Click();
    void btRimpiazzaExtra_Click();
    void btProteggiSiti_Click();
    void Command9_Click();
    void BtElaboraNomiFoto_Click();
    void Command7_Click();
    void zoz_Click();
    void Command1_Click();
    void Command10_Click();
    void Command11_Click();
    void Command2_Click();
    void Command5_Click();
    void Command8_Click();

    // The previous generation's work orders as a migration listed them (empty until one does).
    QVector<migrazione::LavorazioneZux3> Griglia_Lav;
    // How the migrations open an Access file (mdbtools; tests put their own reader here).
    migrazione::ApriMdb ApriDatabaseZux3;

    QComboBox *cRecLav = nullptr;
    QComboBox *cEnti = nullptr;
    QProgressBar *bar = nullptr;
    QLabel *lBar = nullptr;
    QRadioButton *oOpzioniTravaso[2] = {nullptr, nullptr};
    QCheckBox *cAppend = nullptr;
    QLineEdit *tTabLetture = nullptr;
    QLineEdit *tTabellaOrigine = nullptr;
    QLineEdit *tLavPartenza = nullptr;
    QCheckBox *cRecPre = nullptr, *cRecAcc = nullptr, *cRecCoord = nullptr, *cRecLoc = nullptr;
    QTimer *Timer_Apertura = nullptr;
    // How long the console waits for one server page.
    inline static int TempoMassimoPaginaMs = 120000;

private:
    QFrame *creaBandaSopra();
    QFrame *creaBandaSotto();
    QFrame *creaGruppoMigrazione();
    QFrame *creaGruppoRipopolamento();
    QFrame *creaGruppoRecupero();
    void creaBottoni();
    void collega();
    // What a button does; nothing for the two buttons that never had a command.
    std::function<void()> comando(const QString &nome);
    // The chosen work order's item, empty when none is chosen.
    QString voceLavorazione() const;
    void recuperaDaLog(servizio::FormaLog forma);

    QHash<int, QFrame *> gruppi_;
    QHash<QString, QPushButton *> bottoni_;
    std::unique_ptr<Fuzioni::BarraAvanzamento> avanzamento_;
};
