#pragma once
// The outside reading firm's result file: the check of one line (the current 64-field layout and
// the older 49-field one), the cause codes the import keeps, and the work order a file belongs to.

#include <QString>
#include <QStringList>

namespace dumpa {

// The outcome of a line's check: `campoerrato` is the failing field's number minus one (64, or 49
// for the older layout, when the line has the wrong number of fields); the message is empty when
// the line passes.
struct EsitoRiga {
    bool ok = false;
    int campoerrato = 0;
    QString messaggio;
};

EsitoRiga FileDaDUMPA_2021_FormattatoOk(const QString &riga);
EsitoRiga FileDaDUMPAFormattatoOk(const QString &riga);

// The code itself when it is one of the firm's 21 causes (exactly, case included); else empty.
QString CodificaCausaleDUMPAinZUX(const QString &codiceDUMPA);

// A result file's first line is a header when it opens with this, in any case.
bool IsIntestazione(const QString &riga);

// The work order of client 1 that imported the file the result file answers ("TWY_TO_DUMPA_" and
// what follows the result file's 16-character prefix), the newest first; numero "0" when none did.
struct LavorazioneDumpa {
    QString numero = QStringLiteral("0");
    QString id;
};
LavorazioneDumpa IndividuaLavorazioneDUMPA(const QString &nomefileDUMPA);

} // namespace dumpa
