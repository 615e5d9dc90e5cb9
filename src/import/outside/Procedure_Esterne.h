#pragma once
// The console's procedures that bring results made outside the program into the readings, as the
// operator starts them: each asks its file, calls its run with the work order and shows the outcome.

namespace esterni {

void AcquisizioneLettureDaDUMPA();
// The client QOX's state files, started by the recovery key "QOX-RECUPERA-STATI".
void QOX_RECUPERA_STATI();

// Registers the procedures by the names of the console's command table.
void RegistraProcedure();

} // namespace esterni
