#include "tools/Registro.h"

namespace registro {

// Nothing to register yet: the area's windows add their makers here.
void strumenti() {}

} // namespace registro
