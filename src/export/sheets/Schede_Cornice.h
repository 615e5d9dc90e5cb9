#pragma once
// What every job sheet does the same way: its folder under the data folder (PDF, work order,
// shipment), the scanned forms, the signature and photos fetched from the web back end, the PDF
// and the removal of the downloaded pictures; and the look-ups several sheets share.

#include "export/records/Record_Lettura.h"
#include "platform/Http.h"
#include "shared/files/File_Da_Parte.h"
#include "shared/print/Stampa_Documento.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QPoint>
#include <deque>
#include <optional>
#include <stdexcept>

namespace esportazione::schede {

// The sheets are laid out on the base's page model.
using stampa::AltezzaPagina;
using stampa::Documento;
using stampa::LarghezzaPagina;
using stampa::ScrittorePdf;

// The web back end as the sheets reach it; tests give stand-ins.
struct Rete {
    // A GET; the sheets take its answer only with HTTP 200.
    std::function<platform::HttpResult(const QString &url, const QStringList &intestazioni)> get;
    // A download saved at `percorso` only for a whole 2xx answer; otherwise the file stays as it was.
    std::function<platform::HttpResult(const QString &url, const QString &percorso)> scarica;
};
// The program's HTTP layer, with time limits.
Rete RetePredefinita();

// A sheet that cannot be finished: the reason is logged and the sheet makes no PDF.
class SchedaFallita : public std::runtime_error {
public:
    explicit SchedaFallita(const QString &motivo) : std::runtime_error(motivo.toStdString()), testo(motivo) {}
    QString testo;
};

// `DirPrg` with one separator at its end.
QString CartellaDati();
// The sheets' folder of a shipment: data folder, "PDF", the work order, the shipment number.
QString CartellaSchede(int numeroInvio);
// Where the sheets of shipment `numeroInvio` are made: the shipment's own folder while it is written
// (SchedeInSpedizione), published with its result file; else CartellaSchede.
QString CartellaSchedeDiLavoro(int numeroInvio);
// While it lives, the sheets of shipment `numeroInvio` are made in `cartella`.
class SchedeInSpedizione {
public:
    SchedeInSpedizione(int numeroInvio, const QString &cartella);
    ~SchedeInSpedizione();
    SchedeInSpedizione(const SchedeInSpedizione &) = delete;
    SchedeInSpedizione &operator=(const SchedeInSpedizione &) = delete;
};
// A scanned form or picture of the data folder (a name may begin with a separator, and may use "\").
QString FileDati(const QString &nome);
// A number as plain decimal text (no leading zeros); other texts as they are.
QString NumeroTesto(const QString &valore);

// The sheet being made for the current reading.
class Foglio {
public:
    Foglio(const RecordLettura &lettura, int numeroInvio, const Rete &rete);
    // Not undone, the pictures saved stand: ConfermaSalvate.
    ~Foglio();
    Foglio(const Foglio &) = delete;
    Foglio &operator=(const Foglio &) = delete;

    // Creates the folder levels that are missing.
    void PreparaCartella();
    const QString &Cartella() const { return cartella_; }

    // A photo through the REST interface: "F" the signature (saved as firma.jpg), 1 to 6 a photo
    // (N.jpg, asked for only when the reading's flag of that photo is 1). True when saved.
    bool FotoRest(const QString &codice);
    // The signature through the server page, saved as the pdr followed by ".jpg". True when saved.
    bool FirmaDaPagina();
    QString FileFoto(const QString &codice) const;
    QString FileFirmaPagina() const;
    bool Presente(const QString &codice) const { return presenti_.contains(codice); }
    // True when at least one of photos 1 to 6 was saved.
    bool UnaFotoPresente() const;
    // Draws the saved photos at their places, each 4000 by 4000.
    void DisegnaFoto(const QList<QPair<QString, QPoint>> &posti);

    // Paints the document into the sheet folder under `nome`.
    void Concludi(const QString &nome, const ScrittorePdf &pdf) { ConcludiIn(cartella_, nome, pdf); }
    void ConcludiIn(const QString &cartella, const QString &nome, const ScrittorePdf &pdf);
    // Removes every downloaded picture of the sheet folder.
    void CancellaImmagini() const;
    void CancellaFile(const QString &percorso) const;

    // The sheet failed: each picture it saved goes, an earlier file at that path back as it was.
    void AnnullaSalvate();
    // The sheet made: the earlier files its pictures took the place of go.
    void ConfermaSalvate();

    // The sheet's warnings for the run's summary.
    QStringList Avvisi() const;

    const RecordLettura &l;
    Documento doc;

private:
    void nonScaricate(const QString &codice, const QString &errore);
    // The answer is HTTP 200; any other is told in the warnings, but a 404 where it means "no photo".
    bool risposta200(const platform::HttpResult &r, const QString &codice, bool assenteSe404);
    QStringList nonScaricate_;
    QString erroreRete_;
    void salva(const QString &codice, const QByteArray &dati);
    // The picture at `file` this sheet writes, its earlier file aside.
    Fuzioni::FileDaParte &salvata(const QString &file);
    const Rete &rete_;
    QString cartella_;
    QStringList presenti_;
    std::deque<Fuzioni::FileDaParte> salvate_;
};

// ---- look-ups the sheets share ---------------------------------------------------------------

// The store's row of a meter (`magazzino`, first row): modello, anno, cifre, diametro as texts.
std::optional<QHash<QString, QString>> Magazzino(const QString &matricola);
// The description of a catalogue row.
std::optional<QString> DescrizioneCatalogo(qint64 id);
// The terminal's answers of a reading (`letture_attivita`), name and value, in the order stored.
QList<QPair<QString, QString>> Risposte(qint64 idLettura);
// The value of the last answer of that name; empty when there is none.
QString UltimaRisposta(const QList<QPair<QString, QString>> &risposte, const QString &nome);
// The value of the first answer of that name; none when there is none.
std::optional<QString> PrimaRisposta(const QList<QPair<QString, QString>> &risposte, const QString &nome);

} // namespace esportazione::schede
