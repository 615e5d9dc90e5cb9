#pragma once
// The console's procedures of the customers' pre-notices, as the operator starts them: the contacts
// from the client's spreadsheet, the planned date and band into the client's notice file, and the
// planning list of FELSORBI. Registered by the names of the console's command table.

#include <QString>

namespace file_ente {

void AggiornaUtentiConPreavvisox218(const QString &descrizioneEnte);
void AggiornaDataeFasciaOrariax218();
void AggiornaDataeFasciaOrariax218_FELSORBI();

void RegistraProcedurePreavvisi();

} // namespace file_ente
