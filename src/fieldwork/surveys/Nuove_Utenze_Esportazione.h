#pragma once
// The new and extra customers export: the customers found on site in one month ('N' rows of
// nuove_utenze), each with links to its photos found on the installation's web back end, written
// in the installation's layout as the client's Excel 97 workbook; for two installations the back
// end also packs the month's photos into a zip whose address is shown.

#include "fieldwork/surveys/Nuove_Utenze_Tracciati.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace campo {

// What the export needs of the installation and of its back end.
struct AmbienteNuoveUtenze {
    QString azienda, sedeId, sedeNome;
    QString nomeSedeTabella; // the branch table's name of the workstation's branch
    QString ftpDir, ftpHost;
    // Reads a page of the back end into `risposta` (the page's body); false when no good answer
    // came in time.
    std::function<bool(const QString &indirizzo, QString &risposta)> pagina;
};
// The settings and tables of the running program, its pages read with a time limit.
AmbienteNuoveUtenze AmbienteNuoveUtenzeCorrente();

// Month ("01"-"12"), year, month item and the filters of the survey results window.
struct FiltroEsportazioneNuoveUtenze {
    QString mese, anno, voceMese, terminale, progressivo;
};

// "YYYYMMDD" of a visit day dd/mm/yyyy, "HHNNSS" of a visit time; either unchanged when not valid.
QString CodiceDataFoto(const QString &data);
QString CodiceOraFoto(const QString &ora);
// The photo names' stem: cleaned meter number, date code and time code, each followed by "_".
QString RadiceFoto(const QString &matricola, const QString &data, const QString &ora);
// What the back end's photo pages answer: the photos a flags answer marks ("101": 1 and 3), the
// photo a look-up answer names (empty unless it looks like a photo's file name), the zip a zip
// answer names (empty for an empty answer or a page).
std::array<bool, 3> FotoSegnate(const QString &risposta);
QString NomeFotoDaRisposta(const QString &risposta);
QString NomeZipDaRisposta(const QString &risposta);
// The page that tells which photos of a stem exist; empty when the installation's branch has none.
QString PaginaEsistenzaFoto(const AmbienteNuoveUtenze &a);
// The three photo cells of a customer: a link to each photo found, empty when none; nothing when a
// photo page did not answer.
std::optional<std::array<QString, 3>> CelleFoto(const AmbienteNuoveUtenze &a, const NuovaUtenza &u);

struct RigheNuoveUtenze {
    QList<QStringList> righe; // title row (where there is one), header row, one row per customer
    QString matricole;        // the meter numbers as stored, joined by ","
};
// Reads the month's customers and builds the workbook's rows. False with `errore` when the
// customers could not be read, or their photos asked. `avanza` gets the row and the count.
bool CostruisciNuoveUtenze(const FiltroEsportazioneNuoveUtenze &f, const AmbienteNuoveUtenze &a,
                           RigheNuoveUtenze &risultato, QString &errore,
                           const std::function<void(int, int)> &avanza = {});

// The name the save dialog proposes (without folder).
QString NomePropostoNuoveUtenze(const QString &azienda, const QString &voceMese);
// Writes the rows as an Excel 97 workbook at `percorso` (".." read as "."), the title row in bold
// on light grey. False with `errore`; nothing is left at the path then.
bool ScriviNuoveUtenze(const QString &percorso, const TracciatoNuoveUtenze &t, const QList<QStringList> &righe,
                       QString &errore);
// The installations whose photos go to the client as one zip of the month.
bool ZipFotoNuoveUtenze(const QString &azienda);
// Asks the back end for the zip of the month's photos: the archive's address in `indirizzo`.
bool RichiediZipNuoveUtenze(const AmbienteNuoveUtenze &a, const FiltroEsportazioneNuoveUtenze &f,
                            const QString &matricole, QString &indirizzo, QString &errore);

} // namespace campo
