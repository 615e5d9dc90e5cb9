// The four layouts of the new and extra customers workbook: titles, headers and the cells made from
// one customer found on site.

#include "fieldwork/surveys/Nuove_Utenze_Esportazione.h"
#include "fieldwork/surveys/Nuove_Utenze_Tracciati.h"
#include "support/StampaQt.h"

#include <gtest/gtest.h>

namespace {

// One customer with each column the layouts read, as text under its database name. The note is
// empty and the second photo missing on purpose: a layout must keep both cells in place, or the
// columns after them would shift.
campo::NuovaUtenza cliente()
{
    campo::NuovaUtenza u;
    u.colonne = {{"extra", "MENS|ISOL"},
                 {"data_lettura", "15/01/2024"},
                 {"ora_lettura", "14:30:05"},
                 {"codice_utente", "778"},
                 {"matricola", "A58.Q7"},
                 {"cifre", "5"},
                 {"acc_nuova", "A"},
                 {"terminale", "12"},
                 {"classe", "4"},
                 {"lettura", "1234"},
                 {"cap", "37100"},
                 {"localita", "VERONA"},
                 {"indirizzo", "VIA ROMA"},
                 {"civico", "3"},
                 {"barrato", "B"},
                 {"scala", "S"},
                 {"piano", "2"},
                 {"interno", "7"},
                 {"nota", ""},
                 {"latitudine", "45.4064"},
                 {"longitudine", "10.99"},
                 {"numero_satelliti", "8"}};
    u.foto = {"f1", "", "f3"};
    return u;
}

} // namespace

TEST(TracciatiNuoveUtenze, TitoliIntestazioniECelleDiOgniInstallazione)
{
    // One count serves both the headers and the cells, so a column added to one alone fails. An
    // empty riga means that only the count is checked. The same customer shows the differences:
    // the coordinates have a comma for MULVO and a point for XZ, the XZ date becomes "'15-01-2024
    // 14:30:05" with a leading apostrophe, and BOVINTA writes "." for an empty note.
    struct Caso {
        QString azienda, titolo;
        int colonne;
        bool foto;
        QStringList riga;
    } casi[] = {
        {"MULVO",
         "",
         18,
         true,
         {"15/01/2024", "ISOL", "MENS", "VERONA", "VIA ROMA", "3", "B", "S", "2", "7", "A58.Q7", "1234", "f1", "", "f3",
          "", "45,4064", "10,99"}},
        {"XZ_PROD",
         "JOV - Elenco contatori non a ruolo: JOV - Sorvenna_GENNAIO 2024_2024_Acqua",
         14,
         true,
         {"A58.Q7", "1234", "VIA ROMA", "3", "B", "VERONA", "'15-01-2024 14:30:05", "", "45.4064", "10.99", "8", "f1",
          "", "f3"}},
        {"DORVASCO_TEST",
         "BOLVIN - Elenco contatori non a ruolo: GENNAIO 2024",
         14,
         false,
         {"778", "A58.Q7", "15/01/2024", "1234", "A", "5", "VERONA", "VIA ROMA", "3", "B", "", "45.4064", "10.99",
          "12"}},
        {"BOVINTA_ENERGIA",
         "Elenco contatori non a ruolo: BOVINTA ENERGIA - Bovinta_GENNAIO 2024_2024",
         21,
         true,
         {"NO", "A58.Q7", "G0004", "MENS",       "1234", "37100", "VERONA", "VIA ROMA", "ISOL",    "3",    "B",
          "S",  "2",      "7",     "15/01/2024", ".",    "f1",    "",       "f3",       "45,4064", "10,99"}},
        {"QUALSIASI", "", 21, true, {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.azienda.toStdString());
        // The month comes with leading blanks, as the list on the form holds it, and the titles
        // must show it without them. Some titles add the year after a month text that already has
        // it, hence "GENNAIO 2024_2024".
        const campo::TracciatoNuoveUtenze t = campo::TracciatoNuoveUtenzePer(c.azienda, "  GENNAIO 2024", "2024");
        EXPECT_EQ(t.titolo, c.titolo);
        EXPECT_EQ(t.intestazioni.size(), c.colonne);
        EXPECT_EQ(t.foto, c.foto);
        const QStringList riga = t.riga(cliente());
        EXPECT_EQ(riga.size(), c.colonne);
        if (!c.riga.isEmpty()) {
            EXPECT_EQ(riga, c.riga);
        }
    }
    EXPECT_EQ(campo::TracciatoNuoveUtenzePer("MULVO", "", "").intestazioni.first(), "Data");
    // An installation without a layout of its own gets the 21-column one. Columns 15 to 19,
    // counted from zero, are the note, the three photos and the latitude: the places where the
    // BOVINTA row above has ".", "f1", "", "f3" and "45,4064".
    EXPECT_EQ(campo::TracciatoNuoveUtenzePer("X", "", "").intestazioni.mid(15, 5),
              QStringList({"Note", "Foto1", "Foto2", "Foto3", "latitudine"}));
}

TEST(TracciatiNuoveUtenze, PartiDiExtraECalibro)
{
    // Parts count from 1. Without a separator there are no parts at all, so "SOLO" does not become
    // the first one. A missing third part reads "NO", while a missing first or second stays empty,
    // and a fourth is dropped.
    struct {
        QString extra, p1, p2, p3;
    } parti[] = {{"", "", "", "NO"},       {"SOLO", "", "", "NO"},     {"A|B", "A", "B", "NO"},
                 {"A|B|C", "A", "B", "C"}, {"A|B|C|D", "A", "B", "C"}, {"|", "", "", "NO"}};
    for (const auto &p : parti) {
        SCOPED_TRACE(p.extra.toStdString());
        EXPECT_EQ(campo::ParteExtra(p.extra, 1), p.p1);
        EXPECT_EQ(campo::ParteExtra(p.extra, 2), p.p2);
        EXPECT_EQ(campo::ParteExtra(p.extra, 3), p.p3);
    }
    // The class is padded to four digits after the G, so "4" gives "G0004". Zero, an empty text or
    // one that is not a number ("G4") gives an empty cell.
    struct {
        QString classe, cella;
    } calibri[] = {{"4", "G0004"}, {"16", "G0016"}, {"0", ""}, {"", ""}, {"G4", ""}};
    for (const auto &c : calibri) {
        SCOPED_TRACE(c.classe.toStdString());
        EXPECT_EQ(campo::CellaCalibro(c.classe), c.cella);
    }
}

TEST(TracciatiNuoveUtenze, RisposteDellePagineDelleFoto)
{
    using S = std::array<bool, 3>;
    // Each character stands for the photo at its position, and a short answer leaves the rest
    // false. The answer is not trimmed: in " 11" the blank takes the first place, so photos 2 and
    // 3 are present.
    EXPECT_EQ(campo::FotoSegnate("101"), (S{true, false, true}));
    EXPECT_EQ(campo::FotoSegnate("1"), (S{true, false, false}));
    EXPECT_EQ(campo::FotoSegnate(" 11"), (S{false, true, true}));
    EXPECT_EQ(campo::FotoSegnate(""), (S{false, false, false}));
    // A name is trimmed and keeps its case. Markup rejects the whole answer even when it ends in
    // .jpg, and so does text without a photo's extension, so a server's error page never becomes a
    // link.
    struct {
        QString risposta, nome;
    } nomi[] = {{" A_2.JPG\r\n", "A_2.JPG"},
                {"a_3.jpg", "a_3.jpg"},
                {"<b>Errore</b> x.jpg", ""},
                {"pagina non trovata", ""},
                {"   ", ""}};
    for (const auto &n : nomi) {
        SCOPED_TRACE(n.risposta.toStdString());
        EXPECT_EQ(campo::NomeFotoDaRisposta(n.risposta), n.nome);
    }
    // The zip's name follows the same rule: line ends are cut and an error page gives an empty
    // name.
    EXPECT_EQ(campo::NomeZipDaRisposta(" z_202403.zip\n"), "z_202403.zip");
    EXPECT_EQ(campo::NomeZipDaRisposta("<h1>500</h1>"), "");
}
