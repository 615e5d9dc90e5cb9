#pragma once
// What a client's output rule receives and how it works on the finished output record: the record
// itself (changed in place), the contract and the file being shipped, the reading, and two views
// that address the record's fields by layout name, fixed-width or delimited.

#include "export/records/Campi_Out.h"
#include "export/records/Record_Lettura.h"
#include "shared/tables/Fuzioni_Appalti.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <vector>

namespace esportazione {

struct StatoGriglie;

// Stops the export run: the run closes and drops the unfinished file, leaves the readings in the
// state they had and shows `titolo`/`testo`; the program goes on.
class ArrestoEsportazione : public std::runtime_error {
public:
    ArrestoEsportazione(QString titoloMessaggio, QString testoMessaggio, QString tipoMessaggio = QStringLiteral("#"))
        : std::runtime_error("export stopped"), titolo(std::move(titoloMessaggio)), testo(std::move(testoMessaggio)),
          tipo(std::move(tipoMessaggio))
    {}
    QString titolo, testo, tipo;
};

// A read the output record needs (a client rule's, a change row's): the rows of the statement on
// `target`, none when it found none. A read that fails stops the run with ArrestoEsportazione, so
// that a record never goes to the client with the value the read would have given left out; `cosa`
// names what was read, in the log line and in the message.
MySql::Recordset LeggiPerRecord(int target, const QString &istruzione, const QVariantList &valori, const QString &cosa);

struct ContestoRegola {
    QString &record;
    const Fuzioni::RecordAppalto &appalto;
    int appaltoId = 0;
    QString indiceFile;
    QString nomeFile;
    int numeroInvio = 0;
    RecordLettura &lettura;
    const Tracciato &tracciato;
    // Writes one more line into the open output file (rules that add lines of their own).
    std::function<void(const QString &)> scriviRiga;
    // Warnings about this reading for the run's final summary; `nonInviare` marks a warning after
    // which the file must not be delivered automatically.
    QStringList avvisi;
    bool nonInviare = false;
    // Database work of the rule that stands or falls with the result file: the run does it in the
    // transaction that commits the file; outside a run it is done at once.
    std::vector<std::function<bool()>> *allaConferma = nullptr;
    // The record's running number within the current block of the output file (from 1).
    qint64 rigaBlocco = 0;
    // Rows the rule adds to the run's spreadsheet output grid (tab-separated cells).
    QStringList righeGriglia = {};
    // One more line into the client's second output file; empty when the run opened none.
    std::function<void(const QString &)> scriviSecondoFile = {};
    // The export window's report grids, for the rules that add rows to them.
    StatoGriglie *griglie = nullptr;

    QString chiave() const { return appalto.ente_nome.toUpper(); }
    [[noreturn]] void arresta(const QString &titolo, const QString &testo) const
    {
        throw ArrestoEsportazione(titolo, testo);
    }
    // False only when the work was done at once and failed.
    bool AllaConferma(std::function<bool()> passo)
    {
        if (allaConferma) {
            allaConferma->push_back(std::move(passo));
            return true;
        }
        return passo();
    }
    void avvisa(const QString &testo, bool bloccaInvio = false)
    {
        avvisi << testo;
        nonInviare = nonInviare || bloccaInvio;
    }
};

// A fixed-width record: each field at its own columns.
class RecordFisso {
public:
    RecordFisso(QString &record, const Tracciato &t) : record_(record), t_(t) {}
    QString Estrai(const QString &nome) const { return EstraiNuovoValoreInStringaOut(t_, nome, record_); }
    void Inserisci(const QString &nome, const QString &valore)
    {
        InserisciNuovoValoreInStringaOut(t_, nome, valore, record_);
    }

private:
    QString &record_;
    const Tracciato &t_;
};

// A delimited record split into its fields; the rule reads and writes them by layout name and
// rejoins the record when it is done.
class RecordDelimitato {
public:
    enum class Chiusura {
        OgniCampo,  // every field, the last included, followed by the separator
        TogliUltimo // the same, then the last separator dropped
    };
    RecordDelimitato(QString &record, const QString &separatore, const Tracciato &t);
    QString Get(const QString &nome) const;
    // Outside the record (a field the layout lacks, a record with fewer fields) nothing changes
    // and the log says so.
    void Set(const QString &nome, const QString &valore);
    QStringList &Campi() { return campi_; }
    void Ricomponi(Chiusura chiusura = Chiusura::OgniCampo);

private:
    QString &record_;
    QString separatore_;
    const Tracciato &t_;
    QStringList campi_;
};

using Regola = std::function<void(ContestoRegola &)>;

} // namespace esportazione
