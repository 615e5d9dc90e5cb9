#include "fieldwork/Registro.h"

namespace registro {

// Nothing to register yet: the area's windows add their makers here.
void campo() {}

} // namespace registro
