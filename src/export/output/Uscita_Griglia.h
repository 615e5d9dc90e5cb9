#pragma once
// The export grid's part in a result file: for a spreadsheet client the client's own workbook,
// loaded before the first record, gets each record's result cells and becomes the result file in
// place of the text lines; for an XML client the grid collects one row per record, from which the
// XML result is written once the file is complete.

#include "export/grids/Griglia_Xls.h"
#include "export/grids/Griglia_Xls_Out.h"
#include "export/output/Uscita_File.h"
#include "export/records/Record_Lettura.h"
#include "shared/tables/Fuzioni_Appalti.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace esportazione {

// What the grid is for in a contract's result.
enum class UsoGriglia { Nessuno, Cartella, Xml };
UsoGriglia UsoGrigliaPerContratto(const Fuzioni::RecordAppalto &a);
// The name under which a spreadsheet result is saved: ".OUT" becomes ".XLS"; UFE's answer to a
// delimited delivery is upper-cased with ".CSV" becoming ".XLS". Other results keep `nome`.
QString NomeRisultatoCartella(const Fuzioni::RecordAppalto &a, const QString &nome);

// The result file of a spreadsheet client: the text lines are dropped, and the workbook prepared
// beside the target is what appears under the result's name (a previous file going to `backup`).
class FileUscitaCartella : public FileUscita {
public:
    bool Apri(const QString &percorso) override;
    QIODevice *Dispositivo() override { return scarto_.get(); }
    bool Pubblica(const QString &backup) override;
    void Annulla() override;
    bool Ritira(const QString &prefisso) override;
    QString Errore() const override { return errore_; }
    QString Provvisorio() const override { return provvisorio_; }
    // The workbook written for the result, beside it, under a name of this run's own.
    QString PercorsoProvvisorio() const { return provvisorio_; }

private:
    std::unique_ptr<QIODevice> scarto_;
    QString percorso_, provvisorio_, errore_;
    bool pubblicato_ = false;
};

// The right publication for the contract's result.
std::unique_ptr<FileUscita> NuovoFileUscita(const Fuzioni::RecordAppalto &a);

class UscitaGriglia {
public:
    UscitaGriglia(const Fuzioni::RecordAppalto &a, int appaltoId, int numeroInvio, QString azienda);

    UsoGriglia Uso() const { return uso_; }
    // Before the first record: the client's archived workbook (or the fixed header of one client)
    // for a spreadsheet; an empty grid for XML. False when the file is to be skipped (shown).
    bool Prepara(const QString &dirIn, const QString &nomeFileImportato);
    // One output record once complete.
    void Record(const QString &record, const RecordLettura &l, const QString &separatore);
    // After the last record: the workbook saved and prepared at `provvisorio`; false with `errore`.
    bool SalvaCartella(const QString &provvisorio, QString &errore);
    // After the file is complete: the XML result at the result's path; false when it failed (shown).
    bool ScriviXml(const QString &percorso, const QString &dirIn);

    // The records that found no row of their own in the client's workbook, with the reason.
    QStringList nonCollocati;
    QStringList avvisi; // about single readings (a job sheet not made), for the run's summary
    // The saved workbook could not be given its client's last touches: it must not be sent.
    bool nonInviare = false;

private:
    const Fuzioni::RecordAppalto &a_;
    int appaltoId_, numeroInvio_;
    QString azienda_;
    UsoGriglia uso_;
    GrigliaXls griglia_;
    IndiceChiaviXls indice_;
    ServiziXls servizi_;
    std::vector<QString> oreLettura_;
    qint64 idLavorazione_ = 0;
};

} // namespace esportazione
