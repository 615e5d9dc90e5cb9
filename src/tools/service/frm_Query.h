#pragma once
// "INTERROGAZIONI ARCHIVIO": the SQL console. The operator types one SELECT, runs it on a read-only
// connection of its own (off the window's thread, with a button that stops it), reads the rows in
// the grid and saves the whole result; statements are kept under a name in the query folder. Above
// the statement box it says when its account may do more than read the program's databases.

#include "tools/service/Query_Esecuzione.h"

#include <QDialog>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QThread;

namespace platform {
class FlexGrid;
}

class frm_Query : public QDialog {
    Q_OBJECT
public:
    explicit frm_Query(QWidget *parent = nullptr);
    ~frm_Query() override;

    void btQuery_Click();
    void btAnnulla_Click();
    void EsportaGrigliaQuery(const QString &estensione);
    void cSalvaQuery_Click();
    void btApriQuery_Click();
    void Command1_Click();
    // True while a statement or a save runs for the window.
    bool InCorso() const { return lavoro_ != nullptr; }
    // The threads of statements let go by a closed window or by "Interrompi" that have not ended yet.
    static int LavoriLasciati();

    QLabel *Label15 = nullptr;
    QLabel *lBar = nullptr;
    QLabel *lAvvisoAccount = nullptr; // what the console's account may do beyond reading, when it may
    QProgressBar *bar = nullptr;
    QPushButton *btEsci = nullptr;
    QPlainTextEdit *tQuery = nullptr;
    QPushButton *btApriQuery = nullptr;
    QPushButton *cSalvaQuery = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *btQuery = nullptr;
    QPushButton *btAnnulla = nullptr;
    QPushButton *btEsporta = nullptr;
    QPushButton *btCsv = nullptr;
    QLabel *lRighe = nullptr;
    platform::FlexGrid *griglia_excel = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    QWidget *creaBarra();
    QWidget *creaComandi();
    // Each opening reads the account's privileges: a firm may change them at any time.
    void mostraAvvisoAccount();
    void collega();
    // Runs `lavoro` in a thread of its own, then `fine` on the window's thread.
    void avvia(std::function<void()> lavoro, std::function<void()> fine);
    void mostra(const servizio::RisultatoQuery &r);
    // Stops the running statement and lets its thread go.
    void ferma();
    // The window no longer waits for the running work: its thread ends by itself.
    void lascia();
    // The counting export of a reserved word, on the window's thread as the shared connection is.
    void conteggi(bool completo);

    servizio::OpzioniQuery opzioni_;
    // The window's state once the work's thread has ended or was let go.
    void concludi();

    QString ultimaQuery_; // the statement whose result the grid shows
    QThread *lavoro_ = nullptr;
    std::shared_ptr<servizio::FermoQuery> fermo_; // the stop of the running statement
};
