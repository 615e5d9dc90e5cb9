#pragma once
// The import run's own settings (section PARAMETRI of the workstation's settings): how the staged
// rows reach the branch database, the time limits of the back end's pages and uploads, and the
// fixed addresses of a few installations.

#include "platform/Transfer.h"

#include <QString>

namespace importazione {

// "diretta": the program writes the staged rows into the branch database itself (the default);
// "backend": the statements file goes to the installation's web back end, whose page runs it.
QString ModalitaTrasferimento();
bool TrasferimentoDiretto();

// Time limits: of the back end's import page (it runs a whole statements file), of the other pages
// and of the uploads.
platform::Timeouts TempiPaginaImportazione();
platform::Timeouts TempiPagina();
platform::Timeouts TempiUpload();

// The shared hosting database host that "GRUVO", "MENDUVA" and "GALZO_OLD" compare with their server.
QString HostDbCondiviso();
// The database address that "BELLORINO" sends to its import page.
QString ServerDbBellorino();
// The walk-by route service (scheme and host).
QString WalkbyHost();

} // namespace importazione
