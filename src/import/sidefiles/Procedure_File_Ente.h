#pragma once
// The console's procedures that read clients' side files, as the operator starts them: each asks
// its file and its questions, calls its updater with plain values and shows the outcome. They are
// registered by the names of the console's command table.

#include "shared/workorders/Fuzioni_Lavorazioni.h"

#include <QList>
#include <QString>
#include <functional>

namespace file_ente {

// What the procedures need of the window side: the main window's selection check ("APERTA" or
// "CHIUSA") and the rows selected in its work-order list.
struct AmbienteProcedure {
    std::function<bool(const QString &modo)> controllaSelezione;
    std::function<QList<Fuzioni::RigaLavorazione>()> lavorazioniSelezionate;
};
void RegistraProcedure(const AmbienteProcedure &ambiente);

void SpeToLetDaListaPDR();
void AssemblaFileEnte();
void CreaCarichidaExcel();
void InserimentoMatricoleCorrettoriDaListaPDR();
void AcquisisciNoteDaFileEnte();
void CaricaNumeriDiTelefonoInCampoNoteContatore();
void CaricaNoteEGpsTIGLEMO();
void CambioMatricolaDaExcel();
void CreaOrdineUtentiDaCSV();
void carica_numeri_telefonici();
void ImportaProfiloPrelievo();
void TESKImportaMatricolaFoto();
void ACQUISIZIONE_LAVORAZIONE();

// Parent and child meters of the work order `progressivo`. `chiamante` is empty from the console and
// "IMPORTAZIONE" from the import run, which passes `etichetta` to show the main and sub-meters
// counted; `appaltoId` 0 when no contract is given. True when done or declined; false when the file
// was refused or the run failed, with ErroreDefalchi saying why.
bool AggiornaLavorazioneConIDefalchi(const QString &chiamante, qint64 progressivo, int appaltoId,
                                     const std::function<void(const QString &)> &etichetta = {});
inline QString ErroreDefalchi;
// The console's button "Acquisisci Defalchi".
void btAcquisisciDefalchiJOV_Click(const AmbienteProcedure &ambiente);

} // namespace file_ente
