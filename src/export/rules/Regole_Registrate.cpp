// The client rules built so far: each file of rules/ registers its own. A client whose dispatch
// entry names a rule that is not registered here stops the run with a message naming it.

#include "export/Smistamento.h"
#include "export/rules/Regole_Clienti.h"

namespace esportazione {

void RegistraRegoleClienti(RegistroRegole &registro)
{
    regole::RegistraKYV(registro);
    regole::RegistraVARMELOCCA(registro);
}

} // namespace esportazione
