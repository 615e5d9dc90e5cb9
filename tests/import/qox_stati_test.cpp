// The client QOX's state sheet as the synchronisation reads it: the state table, a row's values,
// the required headers and the file name's municipality code and work order number.

#include "import/outside/Qox_Stati.h"

#include "FixtureQox.h"

#include <gtest/gtest.h>

using namespace qox;

TEST(StatiQox, TheStateTextGivesTheReadingsStateAndNoteCode)
{
    // The match is exact: "chiusa" in lower case and "Bloccato " with a blank at the end give
    // neither state nor code. A known state can still lack a note code, as Validato gives SPE
    // alone.
    const std::tuple<const char *, const char *, const char *> casi[] = {
        {"Da programmare", "", ""},
        {"Da Validare", "LET", "51"},
        {"Validato", "SPE", ""},
        {"Chiusa", "LET", "52"},
        {"chiusa", "", ""},
        {"Realizzato dall'Impresa", "LET", "50"},
        {"Intervento Iniziato dall'Impresa", "CAR", ""},
        {"Da rendicontare", "SPE", "55"},
        {"Annullata", "SEL", "53"},
        {"Bloccato", "LET", "54"},
        {"Bloccato ", "", ""},
    };
    for (const auto &[testo, stato, segn1] : casi) {
        const StatoLettura s = StatoDaTesto(QString::fromUtf8(testo));
        EXPECT_EQ(s.stato, stato) << testo;
        EXPECT_EQ(s.segn1, segn1) << testo;
    }
}

TEST(StatiQox, ARowsValues)
{
    QStringList c =
        zt::CelleQox(" 123 ", " Realizzato dall'Impresa", " K1 ", "5001abc", "05.03.2026 10:20:30", " l'utente  ");
    // Cells are addressed by zero-based column: 26 is read into padre, 46 into profilo and 54 into
    // matricolaNuova.
    c[26] = " P1 ";
    c[46] = QString(40, 'p');
    c[54] = " N9 ";
    const RigaQox r = RigaDaCelle(c);
    EXPECT_EQ(r.id, "123");
    EXPECT_EQ(r.Id(), 123);
    EXPECT_EQ(r.contratto, "K1");
    // Only the leading digits count: "5001abc" gives 5001.
    EXPECT_EQ(r.pdr, 5001);
    EXPECT_EQ(r.testoStato, " Realizzato dall'Impresa");
    // The coded form is trimmed and has a blank for the apostrophe, while testoStato above keeps
    // its leading blank.
    EXPECT_EQ(r.codiceStato, "Realizzato dall Impresa");
    // That leading blank is enough to miss the table, where the same text without it gives LET and
    // 50.
    EXPECT_EQ(r.stato.stato, ""); // the state text is compared as written
    EXPECT_EQ(r.dataFine, "05/03/2026");
    EXPECT_EQ(r.oraFine, "10:20:30");
    EXPECT_EQ(r.dataInizio, "04/03/2026");
    EXPECT_EQ(r.oraInizio, "08:00:00");
    // The note is trimmed and its apostrophe becomes a caret.
    EXPECT_EQ(r.nota, "l^utente");
    EXPECT_EQ(r.padre, "P1");
    EXPECT_EQ(r.profilo.size(), 40);
    EXPECT_EQ(r.matricolaNuova, "N9");
    // An id must be plain digits that fit the integer: signs, decimals, exponents and blanks give
    // no id, nor do twenty nines, which pass the 64-bit limit.
    for (const char *id : {"12A", "-5", "1.5", " ", "1e3", "99999999999999999999"}) {
        c[0] = id;
        EXPECT_FALSE(RigaDaCelle(c).Id()) << id;
    }
}

TEST(StatiQox, TheHeadersAndTheFileName)
{
    QStringList h = zt::IntestazioneQox();
    EXPECT_TRUE(IntestazioneConforme(h));
    // Letter case in a header is ignored, but the blank added below is not.
    h[2] = "STATO";
    EXPECT_TRUE(IntestazioneConforme(h));
    h[2] = "stato ";
    EXPECT_FALSE(IntestazioneConforme(h));
    // The first 54 headers end at index 53, so the column matricolaNuova is read from is missing.
    EXPECT_FALSE(IntestazioneConforme(zt::IntestazioneQox().mid(0, 54)));

    // The code stands before the first underscore and the number runs to the next underscore or
    // the dot. One bad part empties both: 40517_6a8.xls loses its valid 40517 too.
    const std::tuple<const char *, const char *, const char *, const char *> nomi[] = {
        {"40517_68_extra.xls", "40517", "68", ""},
        {"40517_68.xls", "40517", "68", ""},
        {"X40517_68.xls", "", "", "  -  codice comune QOX non valido"},
        {"40517_6a8.xls", "", "", "  -  numero lavorazione QOX non valida"},
        {"40517.xls", "", "", "  -  numero lavorazione QOX non valida"},
    };
    for (const auto &[nome, comune, numero, errore] : nomi) {
        const NomeFile n = LeggiNomeFile(nome);
        EXPECT_EQ(n.comune, comune) << nome;
        EXPECT_EQ(n.numero, numero) << nome;
        EXPECT_EQ(n.errore, errore) << nome;
    }
    // Hour and minute are padded to two digits, and the line carries its own line break.
    EXPECT_EQ(RigaRapporto(QDateTime(QDate(2026, 3, 6), QTime(9, 5, 7)), "a.xls", "  -  x"),
              "06/03/2026 09:05:07 File: a.xls  -  x\r\n");
}
