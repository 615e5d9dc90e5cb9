/*
 * Builds the database rows, the program's state and the window for sweep runs of one editor
 * command. prepara writes the work order; riprendi sets the globals, reloads the codes and opens a
 * new window; esegui gives the command on it. The results are then read from the window's fields
 * and by the check passed to the run. The window reaches its list of readings through callbacks
 * that point into the run object, so the two have to be taken down in order.
 */
#pragma once
// The reading editor's sweep runs: work order 40 of client 7 with three readings, and the editor
// open on one of them, as the operator opens it from the main window.

#include "editor/Registro.h"
#include "editor/frm_Edita_Lettura.h"
#include "editor/reading/Edita_Lettura_Principale.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/main_prg_Globali.h"
#include "support/Spazzata.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <memory>

namespace zt::spazzata {

// The work order has two numbers, 40 as its progressive number and 400 as its id, and the rows
// written by lavorazione use both. Contract 3 and client 7 must agree with those rows as well.
inline void programma()
{
    main_prg::Sede_id = "1";
    main_prg::Azienda = "BASE";
    main_prg::ModalitaAccesso = 0;
    main_prg::IdUtilizzatore = 0;
    main_prg::TabellaLetture = "letture";
    main_prg::LavorazioneCorrente = "40";
    main_prg::IdLavorazioneCorrente = "400";
    main_prg::AppaltoCorrente = "3";
    Fuzioni::TabellaEnti[7].ente_id = 7;
    Fuzioni::TabellaEnti[7].ente_nome = "ACQUE DEL SERIO";
    // Filled as a fresh record and assigned whole, so nothing a former run left in slot 3
    // survives.
    Fuzioni::RecordAppalto a;
    a.ente_id = 7;
    a.ente_nome = "ACQUE DEL SERIO";
    a.appalto_id = 3;
    a.fornitura_id = "A";
    a.numero_segnalazioni = 3;
    Fuzioni::TabellaAppalti[3] = a;
}

// Work order 40 of client 7 with three readings, the first with two photos, and the client's codes.
inline void lavorazione(Ambiente &a)
{
    // Has to come before the insert into lavorazione, which names this column.
    a.exec(a.main(), "alter table lavorazione add column if not exists lavorazione_master tinyint(1) default 0");
    a.exec(a.main(), "insert into ente (ente_id, ente_nome) values (7, 'ACQUE DEL SERIO')");
    a.exec(a.main(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, "
                     "lavorazione_nome, ente, lavorazione_master) values (400, 1, 40, 'Giro di maggio', 7, 0)");
    a.exec(a.main(), "insert into segnalazioni (ente_id, sede_id, ordine, codice, Descrizione, g, e, a, T, "
                     "flag_lettura, Flag_NON_Lettura, flag_cartolina) values "
                     "(7, 1, 1, '01', 'Lettura regolare', 1, 1, 1, 1, 1, 0, 0),"
                     "(7, 1, 2, '10', 'Assente', 1, 1, 1, 1, 0, 1, 0),"
                     "(7, 1, 3, '30', 'Cartolina lasciata', 1, 1, 1, 1, 0, 1, 1)");
    // Taken from the clock, so the readings are of the current day whenever the sweep runs.
    const QString oggi = QDate::currentDate().toString("dd/MM/yyyy");
    for (int s : {1, 2, 3})
        a.exec(a.sede(), QString("insert into letture set appalto_id=3, codice_ente=7, progressivo=40, "
                                 "lavorazione_id=400, sequenza=%1, pdr=%1, indice_file=90, stato='LET', "
                                 "utente='UTENTE %1', indirizzo='VIA ROMA', civico='%1', comune='BERGAMO', "
                                 "matricola='M%1', fornitura='A', lettura_precedente_ente='100', "
                                 "data_lettura='%2', ora_lettura='10:30:00', lettura='150', segn1='01', "
                                 "nota='vista', extra='RECORD', flag_foto_1=%3, flag_foto_2=%3")
                             .arg(s)
                             .arg(oggi)
                             .arg(s == 1 ? 1 : 0));
    // Photos are tied to a reading by the work order's id 400 and the sequence. Reading 2 gets one
    // photo row although its flags are 0; reading 3 has none.
    a.exec(a.sede(), "insert into foto (lavorazione_id, sequenza, id_foto, Foto) values (400, 1, 1, 'x'), "
                     "(400, 1, 2, 'y'), (400, 2, 1, 'z')");
}

// One command of the editor open on reading `riga` of work order 40.
class ComandoEditor : public zt::spazzata::Corsa {
public:
    ComandoEditor(QString nome, std::function<void(frm_Edita_Lettura &, zt::ScriptedPort &)> premi,
                  std::function<void(Ambiente &)> controlla, int riga = 1, std::function<void(Ambiente &)> inPiu = {})
        : nome_(std::move(nome)), premi_(std::move(premi)), controlla_(std::move(controlla)), riga_(riga),
          inPiu_(std::move(inPiu))
    {}
    ~ComandoEditor() override
    {
        // The window goes before the callbacks are replaced, because they hold this object and
        // read its rows.
        w_.reset();
        edita::ImpostaPrincipale({});
    }

    // What the operator does in the window before the command (opening a panel, filling it): not counted.
    void aperto(std::function<void(frm_Edita_Lettura &, zt::ScriptedPort &)> prima) { prima_ = std::move(prima); }

    QString nome() const override { return "editor_" + nome_; }
    void prepara(Ambiente &a) override
    {
        // The common rows come first, so inPiu_ can add to them or change them.
        lavorazione(a);
        if (inPiu_)
            inPiu_(a);
    }
    void riprendi(Ambiente &a) override
    {
        w_.reset();
        programma();
        registro::editor();
        // Emptied before loading, so that the codes of client 7 are read again and not kept from a
        // former run.
        PARAMETRIZZAZIONI_ENTI::SvuotaSegnalazioni();
        (void)PARAMETRIZZAZIONI_ENTI::CaricaSegnalazioni(7, "1");
        // The insert gives no ids, so they are looked up by sequence; position 0 holds the id of
        // sequence 1.
        righe_.clear();
        for (const char *s : {"1", "2", "3"})
            righe_ << a.scalar(a.sede(), QString("select id from letture where sequenza=%1").arg(s));
        edita::IdLetturaDaAprire.clear();
        // Takes the place of the main window's list. Row 0 is not a reading, so three readings
        // make 4 rows and row r maps to righe_[r - 1]; rows 0 and 4 give an empty id.
        edita::ImpostaPrincipale({[this] { return int(righe_.size()) + 1; },
                                  [this](int r) { return r >= 1 && r <= righe_.size() ? righe_[r - 1] : QString(); },
                                  [] {}});
        w_ = std::make_unique<frm_Edita_Lettura>();
        // The row is chosen before the window loads and shows its reading.
        w_->row = riga_;
        w_->Form_Load();
        // The timer is stopped and the reading shown by a direct call, so the window is filled
        // when prima_ runs, without waiting for the event loop.
        w_->TimerApertura->stop();
        w_->MOSTRA_UTENTE();
        if (prima_)
            prima_(*w_, a.porta);
    }
    void esegui(Ambiente &a) override { premi_(*w_, a.porta); }
    QStringList finestra() override
    {
        // The reading the window shows, as the operator would go on from it.
        return {"lettura " + QString::number(w_->lettura_id) + " " + w_->tLettura->text() + " " + w_->tNota->text() +
                " " + w_->lSegn[0]->text().trimmed()};
    }
    void controllaPulito(Ambiente &a) override { controlla_(a); }

private:
    QString nome_;
    std::function<void(frm_Edita_Lettura &, zt::ScriptedPort &)> premi_;
    std::function<void(Ambiente &)> controlla_;
    // A row of the list, counted from 1, so the default opens the reading with sequence 1.
    int riga_;
    std::function<void(Ambiente &)> inPiu_; // what the command needs besides the work order
    // Kept and run again at each opening, because riprendi builds a new window; may be empty.
    std::function<void(frm_Edita_Lettura &, zt::ScriptedPort &)> prima_;
    QStringList righe_;
    std::unique_ptr<frm_Edita_Lettura> w_;
};

} // namespace zt::spazzata
