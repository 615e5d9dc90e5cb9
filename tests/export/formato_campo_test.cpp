// The format codes of the output fields, with the verdicts the layouts rely on.

#include "export/records/Formato_Campo.h"

#include <gtest/gtest.h>

namespace {

using esportazione::ArrestoCampo;
using esportazione::FormattaCampo;

// Runs a table of cases through FormattaCampo, each giving a value, a format code, a width and a
// field name, and compares the stop reason and the text that come back. The field name matters as
// much as the code: a bad date stops the run under data_lettura but is just cut to width under
// data_primo_passaggio. A second test checks the messages TestoArrestoCampo builds from a stop
// reason, a value and a field name.
struct Caso {
    const char *valore, *codice;
    int n;
    const char *nome, *atteso;
    ArrestoCampo arresto = ArrestoCampo::Nessuno;
};

TEST(FormatoCampo, TabellaDeiCodici)
{
    // The code decides which end is cut: N keeps the last digits, so 123456 at width 4 gives 3456,
    // while a date keeps its start, so 05/03/2024 at width 8 gives 05/03/20. Width 0 stops a field
    // with an empty code, but with SD it gives an empty text.
    const Caso casi[] = {
        {"-12", "N", 5, "lettura", "-0012"},
        {"", "N", 3, "lettura", "000"},
        {"123456", "N", 4, "lettura", "3456"},
        {"", "NS", 4, "x", "    "},
        {"7", "NS", 4, "x", "0007"},
        {"456", "N14SD", 16, "x", "00000000000456  "},
        {"456", "N8SD", 10, "x", "00000456  "},
        {"456", "N12SD", 6, "x", "6     "}, // only the first digit counts: width 1
        {"5/3/2024", "DD/MM/YYYY", 10, "data_lettura", "05/03/2024"},
        {"5/3/2024", "DD/MM/YYYY", 8, "data_lettura", "05/03/20"},
        {"05/03/2024", "YYYYMMDD", 8, "data_lettura", "20240305"},
        {"05/03/2024", "YYYY-MM-DD", 10, "data_lettura", "2024-03-05"},
        {"05/03/2024", "DD/MM/YY", 8, "data_lettura", "05/03/24"},
        {"9:05", "HH.NN", 5, "ora_lettura", "09.05"},
        {"05/03/2024", "HH:NN:SS", 8, "ora_lettura", "00:00:00"},
        {"14:07:09", "HHNNSS", 6, "ora_lettura", "140709"},
        {"05/03/2024 14:07", "DDMMYYHH", 8, "x", "05/03/20"}, // not a date code: left-aligned
        {"", "DD/MM/YYYY", 10, "data_lettura", "", ArrestoCampo::DataErrata},
        {"31/02/2024", "DD/MM/YYYY", 10, "data_lettura", "31/02/2024", ArrestoCampo::DataErrata},
        {"ieri", "HH:NN", 5, "ora_lettura", "ieri", ArrestoCampo::OraErrata},
        {"ieri", "YYYYMMDD", 8, "ora_lettura", "ieri", ArrestoCampo::DataOraErrata},
        {"non data", "DD/MM/YYYY", 6, "data_primo_passaggio", "non da"},
        {"  ab", "", 6, "extra", "  ab  "},
        {"  ab", "", 6, "matricola", "ab    "},
        {"  ab", "dd/mm/yyyy", 6, "matricola", "ab    "},
        {"x", "", 0, "matricola", "", ArrestoCampo::LunghezzaZero},
        {"x", "SD", 0, "matricola", ""},
        {"abc", "SS", 5, "x", "  abc"},
        {"abcdef", "SS", 4, "x", "cdef"},
        {"abcdef", "SD", 4, "x", "abcd"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.valore) + " " + c.codice + " " + std::to_string(c.n));
        const auto r =
            FormattaCampo(QString::fromUtf8(c.valore), QString::fromUtf8(c.codice), c.n, QString::fromUtf8(c.nome));
        EXPECT_EQ(int(r.arresto), int(c.arresto));
        // Text is compared only when no stop is expected; in the other rows atteso does not affect
        // the result.
        if (c.arresto == ArrestoCampo::Nessuno) {
            EXPECT_EQ(r.testo.toStdString(), c.atteso);
        }
    }
}

TEST(FormatoCampo, MessaggiDegliArresti)
{
    // The underscore of the field name becomes a space, and an empty value still shows its
    // brackets.
    EXPECT_EQ(esportazione::TestoArrestoCampo(ArrestoCampo::DataErrata, "", "data_lettura"),
              "Una data lettura appare scritta in questo modo [].\r\nLa spedizione viene interrotta");
    // The run stops, the program does not: the text must not promise that it closes.
    EXPECT_EQ(esportazione::TestoArrestoCampo(ArrestoCampo::LunghezzaZero, "", "civico"),
              "Attenzione! Nei tracciati di uscita è stato trovato il campo civico a lunghezza zero. La spedizione "
              "viene interrotta, prego contattare l'assistenza");
}

} // namespace
