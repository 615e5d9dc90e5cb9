#pragma once
// The editor's small pictures, drawn in its own flat style: the six images of a reading's class
// beside the class letter, and the icon of the kind of visit beside its caption.

#include <QPixmap>

namespace icone_editor {

// Class images 0 to 5: lower than the previous reading, equal to it, below the minimum, regular,
// above the maximum, regular class without a reading.
QPixmap ImmagineClasse(int indice);

enum class Visita { Lettura, Controllo, Sostituzione, Multiorarie };
QPixmap IconaVisita(Visita visita);

} // namespace icone_editor
