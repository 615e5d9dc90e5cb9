#pragma once
// The service record that PRUL, TESK_2019/TESK_EXT, VEMBO and DULM_NEW receive: the client's own record
// copied back by blocks of its extra data, with the reading's results between them. The clients
// differ in how they mark a changed place, where the accessibility goes, the terminal code, the
// meter serial and the digit count: those steps are the variant's own.

#include "export/rules/Regola.h"

#include <functional>

namespace esportazione::regole {

struct VarianteServizio {
    // A new house number or letter marks the place as changed.
    bool civicoSegnaLuogo = true;
    // Writes the place and the accessibility; true when they mark the place as changed.
    std::function<bool(ContestoRegola &, RecordFisso &)> luogoEAccesso;
    QString terminale = QStringLiteral(" 2");
    // The new serial is shipped (and flagged) when there is one; otherwise always the one on file.
    bool matricolaNuova = false;
    // The client's third block in two fields, NEW_blocco3 and NEW_blocco3_1 (TUZMA_RETI).
    bool blocco3Diviso = false;
    // Writes the digit count; true when it changed.
    std::function<bool(ContestoRegola &, RecordFisso &)> cifre;
    // With the third block divided, what follows its first part in place of the client's own
    // characters (JUX: class and place notes, or the mandatory notice).
    std::function<void(ContestoRegola &, RecordFisso &)> dopoBlocco3 = {};
    // Writes the fourth block; true when the meter changed. Unset: the client's block as it came and
    // the meter changed only with a new serial.
    std::function<bool(ContestoRegola &, RecordFisso &)> blocco4 = {};
    // Characters of the client's record from position 427 in the last block.
    int lunghezzaBlocco8 = 1;
};

void RecordServizio(ContestoRegola &ctx, const VarianteServizio &v);

// The place code of the new place (or of the old one) in two characters, replaced by the
// accessibility "A ", "N " or "P " (the new one, else the one on file); true when a new place or a
// new accessibility was given (PRUL, DULM_NEW).
bool LuogoEAccessoDueCaratteri(ContestoRegola &ctx, RecordFisso &r);

// The digit count of PRUL, VEMBO and DULM_NEW: the one on file when the reading has none, else changed.
bool CifreSeVuote(ContestoRegola &ctx, RecordFisso &r);

} // namespace esportazione::regole
