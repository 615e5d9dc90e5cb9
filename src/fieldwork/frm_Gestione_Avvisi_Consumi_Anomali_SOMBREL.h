#pragma once
// SOMBREL_SPA's notices to customers with anomalous consumption: the CSV files to load, and the
// loaded notices with their search, change of state, launch and outcomes.

#include "fieldwork/notices/Avvisi_Consumi_File.h"

#include <QDialog>
#include <array>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace platform {
class FlexGrid;
}

class frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL : public QDialog {
    Q_OBJECT
public:
    explicit frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL(QWidget *parent = nullptr);

    void Form_Load();
    void CaricaListaFileAvvisi();
    void CaricaListaFiltro(const QString &lista);
    void cCercafile_Click();
    void ccaricamentoUtentidaFile_Click();
    void Command2_Click(); // search
    void Command1_Click(); // clear the filters
    void Command3_Click(); // refill the lists
    void Command5_Click(); // change of state
    void cLanciaAvvisi_Click();
    void cAggiornaEsitiAvvisi_Click();

    QTabWidget *schede = nullptr;
    QListWidget *lfileAvvisi = nullptr, *lstDitte = nullptr, *lstSedi = nullptr, *lstNomiFile = nullptr;
    QLabel *lblstato = nullptr, *lpercorso = nullptr;
    QPushButton *ccaricamentoUtentidaFile = nullptr, *cCercafile = nullptr, *crefresh = nullptr, *cUscita = nullptr,
                *Command2 = nullptr, *Command1 = nullptr, *Command3 = nullptr, *cAggiornaEsitiAvvisi = nullptr,
                *cLanciaAvvisi = nullptr, *Command5 = nullptr, *Command4 = nullptr;
    std::array<QRadioButton *, 4> Option1{};
    std::array<QRadioButton *, 3> Option2{};
    platform::FlexGrid *grigliaUtenti = nullptr;
    avvisi_consumi::Cartelle cartelle;
    QString ultimoFile;

private:
    QWidget *creaCaricamento();
    QWidget *creaGestione();
    QWidget *creaFiltri(QWidget *parent);
    QWidget *creaCambioStato(QWidget *parent);
    void collega();
    void stato(const QString &testo);
    // What the load of the ticked files has done so far, in words: the files loaded and archived,
    // and those of them that could not leave the incoming folder.
    struct Caricamento {
        QStringList caricati, inArrivo;
    };
    // Loads and archives one file, adding it to `fatto`; false when the database or the disk failed
    // and the files `dopo` it are not to be tried.
    bool caricaUno(const QString &nome, Caricamento &fatto, const QStringList &dopo);
    QList<qint64> idSelezionati() const;
};
