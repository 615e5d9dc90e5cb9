#pragma once
// The record-layout editor ("CREAZIONE TRACCIATI"): the contracts of the installation, the layout of
// one contract as an editable grid of fields with its unique key, the readings columns to add from,
// and the commands to save, delete, copy, paste and export a layout and to set the contract settings
// saved with it. The window reads its grids and hands plain values to the layout logic.

#include "import/setup/Tracciati.h"

#include <QDialog>
#include <array>
#include <functional>

class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
namespace platform {
class FlexGrid;
}
namespace aspetto_editori {
struct Cornice;
}

class frm_Tracciati : public QDialog {
    Q_OBJECT
public:
    explicit frm_Tracciati(QWidget *parent = nullptr);

    // Window state.
    qint16 Appalto_in_Corso = 0;   // contract whose layout is open; 0 = none
    bool Vigile_Modifica = false;  // the layout has changes not yet saved
    bool RecChiaveUnivoca = false; // a double-click on a field adds it to the key
    qint16 Id_Copia_Tracciato = 0; // contract whose layout was copied; 0 = none

    // Procedures.
    void Inizializza();
    void AbilitaControlli(bool abilita);
    void CaricaGrigliaAppalti();
    void CaricaStrutturaLetture();
    void EditaTracciato();
    void AggiungiCampo(const QString &tipo); // "ESISTENTE" or "NUOVO"
    void SpostaCampo(const QString &dove);   // "Su" or "Giu"
    void coloraGriglia();
    void SalvaTracciato();
    // True when the user keeps the unsaved changes (the command that asked must stop).
    bool MantieniModifiche();
    void ColoraPulsantiAttivi();
    void EsportaTracciati(const QString &estensione); // "csv" or "xls"

    // Events.
    void TimerApertura_Timer();
    void griglia_appalti_Click();
    void btCopia_Click();
    void btIncolla_Click();
    void btEliminaTracciato_Click();
    void btEsci_Click();
    void btNuovoCampo_Click();
    void btSpostaSu_Click();
    void btSpostaGiu_Click();
    void btSpostaCampi_Click(int index); // 0 lowers the start columns, 1 raises them
    void btEliminaCampo_Click();
    void btSvuotaGriglia_Click();
    void btRecChiaveUnivoca_Click();
    void Griglia_Click(int row, int col);
    void Griglia_DblClick();
    void Griglia_Chiave_Univoca_DblClick();
    void Griglia_Campi_DblClick();
    void btForniture_Click();
    void btCodificaAccessibilita_Click();
    void btRigheIntestazione_Click();
    void btNumeroSegnalazioni_Click();
    void btLocalitaInNomeFile_Click();

    // The layout grid's fields, as the logic takes them.
    QList<tracciati::Campo> CampiGriglia() const;
    QStringList ChiaveGriglia() const;

    // Controls.
    platform::FlexGrid *griglia_appalti = nullptr;
    platform::FlexGrid *Griglia = nullptr;
    platform::FlexGrid *Griglia_Chiave_Univoca = nullptr;
    platform::FlexGrid *Griglia_Campi = nullptr;
    QComboBox *cCampo = nullptr;
    QLineEdit *tColonna = nullptr;
    QLineEdit *tLunghezza = nullptr;
    QLabel *lAppaltoInCorso = nullptr;
    QPushButton *btEsci = nullptr;
    QPushButton *btCopia = nullptr;
    QPushButton *btIncolla = nullptr;
    QPushButton *btEditaTracciato = nullptr;
    QPushButton *btEliminaTracciato = nullptr;
    QPushButton *btSalva = nullptr;
    QPushButton *btRigheIntestazione = nullptr;
    QPushButton *btNumeroSegnalazioni = nullptr;
    QPushButton *btForniture = nullptr;
    QPushButton *btCodificaAccessibilita = nullptr;
    QPushButton *btLocalitaInNomeFile = nullptr;
    QPushButton *btEsportaTracciatiinCSV = nullptr;
    QPushButton *btEsportaTracciatiinXLS = nullptr;
    QPushButton *btNuovoCampo = nullptr;
    QPushButton *btSpostaSu = nullptr;
    QPushButton *btSpostaGiu = nullptr;
    std::array<QPushButton *, 2> btSpostaCampi{};
    QPushButton *btEliminaCampo = nullptr;
    QPushButton *btSvuotaGriglia = nullptr;
    QPushButton *btRecChiaveUnivoca = nullptr;
    QTimer *TimerApertura = nullptr;

protected:
    void reject() override; // Esc and the close box go through "x"

private:
    void CreaControlli();
    void CreaBarra(const aspetto_editori::Cornice &cornice);
    QFrame *CreaPannello();
    QHBoxLayout *CreaGriglieCampi();
    void CreaRisposteCampo();
    void CreaGriglie();
    void Collega();
    void AggiungiRigaCampo(const tracciati::Campo &c);
    void AllineaGriglia();
    // One selected data row of a grid, or the warning of the two checks; -1 when refused.
    int UnaSelezione(platform::FlexGrid *g, const QString &testoNessuna, const QString &titoloTroppe,
                     const QString &testoTroppe);
    // After a write of the layout tables: its failure shown, or the contracts reloaded (a refresh after
    // the work) and the window reset. False when the command must stop.
    bool DopoScrittura(const tracciati::Esito &esito);
    void ChiediImpostazione(const QString &titolo, quint8 &valore);
};
