// Meter, customer and note fields of four clients' side files into the open work order's readings.

#include "import/recovery/Recupero_Passi.h"
#include "import/recovery/Recupero_Regole.h"
#include "import/recovery/Recupero_Varie.h"
#include "import/sidefiles/File_Ente.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"

namespace recupero::varie {

namespace {

using file_ente::LettureLavorazione;

} // namespace

// Readings are looked up by PDR and then narrowed to those whose matricola agrees with the second
// field, so other meters under the same PDR stay untouched. The third field is the parent serial;
// it goes to matricola_contatore_padre and also to the front of ubicazione.
EsitoChiave MatricolePadre(const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento)
{
    return PerLinee(
        file_ente::Per::Numero, lavorazione, file, 1, {"pdr", "matricola", "ubicazione", "matricola_contatore_padre"},
        "nei campi da file dell'ente", avanzamento,
        [](LettureLavorazione &letture, int n, const QString &riga, EsitoChiave &e) -> EsitoChiave {
            const QStringList f = Campi(riga);
            if (f.size() < 3)
                return CampiInsufficienti(n, int(f.size()), 3);
            // This test comes before the line is counted, so a PDR that is no number hands an
            // error back with lette unchanged. An empty parent, tested later, counts the line as
            // read and discarded.
            if (!Fuzioni::IsNumeric(f[0]))
                return NonNumerico(n, "PDR", f[0]);
            ++e.lette;
            const QString padre = Fuzioni::Trim(f[2]);
            const auto pdr = file_ente::CodiceNumerico(f[0]);
            if (padre.isEmpty()) {
                ++e.scartate;
                return {};
            }
            int cambiate = 0;
            // CodiceNumerico may give no value, and *pdr must not be read then. The empty list
            // skips the loop, so ContaRiga receives 0 for the line.
            for (int i : pdr ? letture.PerNumero("pdr", *pdr) : QList<int>{}) {
                // Trailing spaces and case are ignored: a stored "ab12  " agrees with "AB12" in
                // the file.
                if (Fuzioni::RTrim(letture.Testo(i, "matricola")).compare(Fuzioni::RTrim(f[1]), Qt::CaseInsensitive) !=
                    0)
                    continue;
                // The old location is kept behind the prefix: parent 778 on "CANTINA" gives "[778]
                // CANTINA".
                letture.Imposta(i, "ubicazione", "[" + padre + "] " + letture.Testo(i, "ubicazione"));
                letture.Imposta(i, "matricola_contatore_padre", padre);
                ++cambiate;
            }
            ContaRiga(e, cambiate);
            return {};
        });
}

// The customer code in the second field is the only match. Each reading that carries it gets all
// four columns, whatever they held before, so an empty name or town in the file replaces a filled
// one. A code that is no number is not refused here: it finds no reading and the line ends with 0
// changes.
EsitoChiave Anagrafica(const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento)
{
    return PerLinee(file_ente::Per::Numero, lavorazione, file, 1,
                    {"codice_utente", "utente", "acc", "comune", "localita"}, "nei campi da file dell'ente",
                    avanzamento,
                    [](LettureLavorazione &letture, int n, const QString &riga, EsitoChiave &e) -> EsitoChiave {
                        const QStringList f = Campi(riga);
                        // Nine fields are the least that make f[8], the highest index read below,
                        // valid.
                        if (f.size() < 9)
                            return CampiInsufficienti(n, int(f.size()), 9);
                        ++e.lette;
                        const auto codice = file_ente::CodiceNumerico(f[1]);
                        // The comparison is exact: "AA" gives "A", while "aa" or an unknown code
                        // gives an empty text, which is still written to acc.
                        const QString acc = f[8] == "AA" ? "A" : f[8] == "PA" ? "P" : f[8] == "NA" ? "N" : "";
                        int cambiate = 0;
                        for (int i : codice ? letture.PerNumero("codice_utente", *codice) : QList<int>{}) {
                            // Apostrophes are stored as ^ here and in comune and localita:
                            // "D'ALBA" becomes "D^ALBA". The QString copy is needed because
                            // replace works in place and f is const.
                            letture.Imposta(i, "utente", QString(f[7]).replace('\'', '^'));
                            letture.Imposta(i, "acc", acc);
                            letture.Imposta(i, "comune", QString(f[3]).replace('\'', '^'));
                            letture.Imposta(i, "localita", QString(f[2]).replace('\'', '^'));
                            ++cambiate;
                        }
                        ContaRiga(e, cambiate);
                        return {};
                    });
}

// The work order is named by its id here, hence Per::Id, while the other three functions take its
// number. The line is cut by position, not by separators, and a PDR that is no number is counted
// in lette but raises no error.
EsitoChiave NotePerPdr(const QString &lavorazioneId, const QString &file, Fuzioni::Avanzamento *avanzamento)
{
    return PerLinee(file_ente::Per::Id, lavorazioneId, file, 1, {"pdr", "note"}, "nei campi da file dell'ente",
                    avanzamento,
                    [](LettureLavorazione &letture, int, const QString &riga, EsitoChiave &e) -> EsitoChiave {
                        ++e.lette;
                        // Read as start and width, the two cuts adjoin: the PDR takes 9 characters
                        // from 4, and the note begins at 13.
                        const auto pdr = file_ente::CodiceNumerico(Fuzioni::Trim(file_ente::CampoFisso(riga, 4, 9)));
                        const QString nota = Fuzioni::Trim(file_ente::CampoFisso(riga, 13, 60));
                        const QList<int> trovate = pdr ? letture.PerNumero("pdr", *pdr) : QList<int>{};
                        // The note is replaced, not extended, and an empty one in the file clears
                        // the old text. A PDR found on three readings adds 1 to abbinate and 3 to
                        // modificate.
                        for (int i : trovate)
                            letture.Imposta(i, "note", nota);
                        if (!trovate.isEmpty()) {
                            ++e.abbinate;
                            // The message counts readings, not lines.
                            e.modificate += int(trovate.size());
                        }
                        return {};
                    });
}

// Lines without a PDR or without a bill text are passed over before they are counted, so lette
// holds only lines with both. The first test also lets a blank line end quietly instead of failing
// the field count, and the count must precede the reading of f[1].
EsitoChiave Bollette(const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento)
{
    return PerLinee(file_ente::Per::Numero, lavorazione, file, 0, {"pdr", "note", "flag_controllata"},
                    "nei campi da file dell'ente", avanzamento,
                    [](LettureLavorazione &letture, int n, const QString &riga, EsitoChiave &e) -> EsitoChiave {
                        const QStringList f = Campi(riga);
                        if (f.isEmpty() || f[0].isEmpty())
                            return {};
                        if (f.size() < 2)
                            return CampiInsufficienti(n, int(f.size()), 2);
                        if (f[1].isEmpty())
                            return {};
                        if (!Fuzioni::IsNumeric(f[0]))
                            return NonNumerico(n, "PDR", f[0]);
                        ++e.lette;
                        const auto pdr = file_ente::CodiceNumerico(f[0]);
                        int cambiate = 0;
                        for (int i : pdr ? letture.PerNumero("pdr", *pdr) : QList<int>{}) {
                            // The bill text goes in front and the old note stays: "3" on "CANE"
                            // gives "[B:3] CANE".
                            letture.Imposta(i, "note", "[B:" + Fuzioni::Trim(f[1]) + "] " + letture.Testo(i, "note"));
                            letture.Imposta(i, "flag_controllata", QString("1"));
                            ++cambiate;
                        }
                        ContaRiga(e, cambiate);
                        return {};
                    });
}

} // namespace recupero::varie

namespace recupero::regole {

namespace {

// Adds the closing message to a successful outcome only; a failed one passes through unchanged, so
// its error is not followed by "Procedura conclusa".
EsitoChiave conclusa(EsitoChiave e, const QString &testo = QStringLiteral("Procedura conclusa"))
{
    if (e.ok)
        e.Rapporto("", "Zux 4", testo);
    return e;
}

} // namespace

EsitoChiave MatricolePadre(const Contesto &c, Contatori &)
{
    return conclusa(ConFile(c, {"File ragione sociale KYV", "*.csv", {}},
                            [&](const QString &f) { return varie::MatricolePadre(c.lavorazione, f, c.avanzamento); }));
}

EsitoChiave AnagraficaUtenti(const Contesto &c, Contatori &)
{
    return conclusa(ConFile(c, {"File ragione sociale KYV", "*.csv", {}},
                            [&](const QString &f) { return varie::Anagrafica(c.lavorazione, f, c.avanzamento); }));
}

EsitoChiave NotePerPdr(const Contesto &c, Contatori &n)
{
    EsitoChiave e = ConFile(c, {"File note FULBASENEDA", "*.dat", {}},
                            [&](const QString &f) { return varie::NotePerPdr(c.lavorazioneId, f, c.avanzamento); });
    if (!e.ok)
        return e;
    // Reached only on success, so a failed run leaves the caller's total as it was.
    n.totale = e.modificate;
    e.Rapporto("", "Processo concluso",
               "Inserite con successo " + QString::number(e.modificate) + " note nella lavorazione " + c.lavorazione);
    return e;
}

EsitoChiave Bollette(const Contesto &c, Contatori &)
{
    return conclusa(ConFile(c, {"Bollette", "*.csv", {}},
                            [&](const QString &f) { return varie::Bollette(c.lavorazione, f, c.avanzamento); }),
                    "Procedura conclusa. Le utenze con le bollette sono state contrassegnate con '1'");
}

} // namespace recupero::regole
