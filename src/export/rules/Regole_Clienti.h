#pragma once
// One registration function per rule file of rules/.

namespace esportazione {
class RegistroRegole;
namespace regole {

void RegistraKYV(RegistroRegole &registro);        // fixed-width
void RegistraVARMELOCCA(RegistroRegole &registro); // delimited

} // namespace regole
} // namespace esportazione
