#include "app/Registro_Aree.h"

#include "addresses/Registro.h"
#include "editor/Registro.h"
#include "export/Registro.h"
#include "fieldwork/Registro.h"
#include "import/Registro.h"
#include "mainwindow/Registro.h"
#include "photos/Registro.h"
#include "readers/Registro.h"
#include "shared/Registro.h"
#include "tools/Registro.h"

namespace registro {

void aree()
{
    // Lower layers first: a higher area may replace what a lower one set.
    base();
    importazione();
    esportazione();
    letturisti();
    foto();
    campo();
    indirizzi();
    strumenti();
    editor();
    principale();
}

} // namespace registro
