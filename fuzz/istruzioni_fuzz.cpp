// The client's ready-made notice statements: a line that is taken becomes a statement of the
// program's own text, only known columns and "?" placeholders, one value for each.
#include "Comune.h"
#include "import/recovery/Recupero_Istruzioni.h"
#include "shared/files/TestoAnsi.h"

// Decodes the whole input as one line, lets Analizza turn it into a statement or a refusal, then
// checks the statement's text, values and column lists. A refusal must carry a reason and ends the
// run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fz::Prepara();
    using namespace recupero::istruzioni;
    const QString riga = importazione::DaAnsi(fz::Dati(data, size));
    QString motivo;
    const auto ist = Analizza(riga, motivo);
    if (!ist) {
        if (motivo.isEmpty())
            fz::Violato("una riga rifiutata senza motivo");
        return 0;
    }
    const QString sql = ist->Sql();
    // isLetterOrNumber also accepts letters such as è, hence the limit of 128; a quote or
    // semicolon in the text fails.
    for (const QChar c : sql)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != '_' && c != ' ' && c != ',' && c != '=' && c != '?')
            fz::Violato("l'istruzione contiene un carattere che non è del programma");
    if (sql.count('?') != ist->Valori().size())
        fz::Violato("segnaposti e valori in numero diverso");
    if (ist->imposta.isEmpty() || ist->dove.isEmpty())
        fz::Violato("un aggiornamento senza colonne o senza condizione");
    for (const auto &[c, v] : ist->imposta)
        if (!ColonneAvviso().contains(c))
            fz::Violato("una colonna impostata fuori elenco");
    // Unlike a set column, a condition may not hold a null: in SQL, = NULL matches no row.
    for (const auto &[c, v] : ist->dove)
        if (!ColonneCondizione().contains(c) || v.isNull())
            fz::Violato("una condizione fuori elenco");
    (void)ist->Testo();
    return 0;
}
