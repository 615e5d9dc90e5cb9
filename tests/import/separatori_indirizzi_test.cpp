// The clients' address splitters on tables of addresses, and the routines on staged rows: only the
// import's rows, pdr-keyed writes, a customer field without street clearing the row's street.

#include "import/FixtureImportazione.h"
#include "import/separators/Separatori_Indirizzi.h"
#include "support/TriggerDiProva.h"

using namespace Fuzioni;

namespace {

// Joins the parts with "|" so that empty ones stay visible. A rule that returns no value gives
// "-", which cannot be confused with a list of three empty parts, "||".
QString esito(const std::optional<QStringList> &p)
{
    return p ? p->join('|') : QString("-");
}

// The rule is held as a std::function so that plain functions and lambdas with bound arguments can
// sit in the same table.
struct Caso {
    std::function<std::optional<QStringList>(const QString &)> regola;
    QString letto, atteso;
};

} // namespace

TEST(SeparatoriIndirizzi, EachClientsRuleSplitsItsAddresses)
{
    // Binds the rule's second argument. The lower-case "b" comes back as it is for the S.N.
    // addresses ("VIA ROMA|b|0"), while a letter read from the address comes back in upper case
    // ("via roma 12/b" gives "VIA ROMA|B|12"), so a row shows which of the two was used.
    const auto sn = [](const QString &s) { return CivicoSN(s, "b"); };
    // Returns a rule with the floor flag fixed, flattening the struct into address, civico,
    // barrato, scala and piano. With the flag false no row expects a piano part.
    const auto marcatori = [](bool piano) {
        return [piano](const QString &s) -> std::optional<QStringList> {
            const PartiMarcatori p = DividiConMarcatori(s, piano);
            return QStringList{p.indirizzo, p.civico, p.barrato, p.scala, p.piano};
        };
    };
    // The order and number of the parts depend on the rule, so expected texts cannot be compared
    // across rules: for "12 B" or "12 A" CivicoSN puts the letter before the number,
    // IndirizzoCivico after it. The CivicoDaExtra rows put 32 filler characters before the part
    // that is read.
    const QList<Caso> casi{
        {CivicoDaExtra, QString(32, 'x') + "12/A  B", "12|A||B|"},
        {CivicoDaExtra, QString(32, 'x') + "7 C 1 2 9 9", "7||C|1|2"},
        {sn, "VIA ROMA 12 B", "VIA ROMA|B|12"},
        {sn, "via roma 12/b", "VIA ROMA|B|12"},
        {sn, "VIA ROMA", "VIA ROMA||"},
        {sn, "VIA ROMA S.N.", "VIA ROMA|b|0"},
        {sn, "VIA ROMA SN", "VIA ROMA|b|0"},
        {sn, "VIA S.NICOLA 5", "VIA|b|0"},
        {sn, "VIA ROMA 5 VIA ROMA 5", "VIA ROMA||5"},
        {sn, "12", "12||"},
        {IndirizzoCivico, "VIA ROMA 12 A", "VIA ROMA|12|A"},
        {IndirizzoCivico, "CONDOMINIO, VIA ROMA 12", "VIA ROMA|12|"},
        {IndirizzoCivico, "VIA ROMA", "VIA|ROMA|"},
        {IndirizzoCivico, "\"CORSO\"", "CORSO||"},
        {IndirizzoCompleto, "VIA ROMA, 12 SCALA:B - DUVODO 20100 (MI)", "VIA ROMA|12||B|MI|20100|||DUVODO"},
        {IndirizzoCompleto, "VIA ROMA, 12 - DUVODO (MI)", "VIA ROMA|12|||MI|DUVODO|||"},
        {IndirizzoCompleto, "VIA ROMA,12", "VIA ROMA|ROMA,12|||||||"},
        {IndirizzoCompleto, "VIA ROMA, 12 INT:5 PIANO:2", "VIA ROMA|12||||||5 P|"},
        {IndirizzoCompleto, "VIA ROMA, 12 piano:3 - DUVODO", "VIA ROMA|12|||||3||"},
        {IndirizzoCompleto, "VIA ROMA, 12 A", "VIA ROMA|A|||||||"},
        {UtenteIndirizzoCivico, "ROSSI MARIO - VIA ROMA, 12 - X", "ROSSI MARIO|VIA ROMA|12"},
        {UtenteIndirizzoCivico, "ROSSI MARIO - VIA ROMA", "ROSSI MARIO|VIA ROMA|"},
        {UtenteIndirizzoCivico, " ROSSI MARIO ", "ROSSI MARIO||"},
        {marcatori(false), "VIA  ROMA NR 12 SC A IN 3", "VIA ROMA|12|3|A|"},
        {marcatori(false), "VIA ROMA NR 12 SC A.", "VIA ROMA|12||A|"},
        {marcatori(true), "VIA ROMA NR 12 PN 2 IN 3", "VIA ROMA|12|||2 IN 3"},
        {marcatori(true), "VIA ROMA PN 1", "VIA ROMA PN 1||||1"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.letto.toStdString());
        EXPECT_EQ(esito(c.regola(c.letto)), c.atteso);
    }
}

class IndirizziDb : public zt::ImportazioneDbTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the statements below need its site database.
        ImportazioneDbTest::SetUp();
        exec(siteDb(), "delete from importazione_letture");
        // Work order 7 (progressivo 3), files 15 and 99; pdr 500 twice in file 15.
        exec(siteDb(), "insert into importazione_letture (lavorazione_id, progressivo, sequenza, indice_file, pdr, "
                       "utente, indirizzo, civico, barrato, scala, piano) values "
                       "(7, 3, 1, 15, 500, 'ROSSI - VIA PO, 4', 'VIA ROMA NR 12 SC A', 'x', 'x', 'x', 'x'),"
                       "(7, 3, 2, 15, 500, 'BIANCHI', 'VIA ROMA NR 12 SC A', 'x', 'x', 'x', 'x'),"
                       "(7, 3, 3, 15, 600, 'VERDI', 'VIA DELL''ORTO S.N.', 'x', 'x', 'x', 'x'),"
                       "(7, 3, 4, 99, 500, 'NERI - VIA PO, 4', 'VIA ROMA NR 12 SC A', 'x', 'x', 'x', 'x')");
    }
    // Rows come back by sequenza, so index 2 is sequence 3. concat_ws skips NULLs, so a result
    // such as "BIANCHI||" also proves that the cleared columns hold empty strings.
    QStringList staged(const QString &colonne)
    {
        return righe("select concat_ws('|', " + colonne + ") from importazione_letture order by sequenza");
    }
};

TEST_F(IndirizziDb, TheRoutinesWriteTheImportsRowsOnly)
{
    // The three routines run in turn on the same rows, each on what the previous one left. The 'x'
    // placeholders tell a column that was cleared from one that was not touched, as in the row of
    // file 99.
    EXPECT_TRUE(SmembraIndirizzo("importazione_letture", "lavorazione_id=7 and indice_file in (15)"));
    EXPECT_EQ(staged("indirizzo, civico, barrato, scala"),
              (QStringList{"VIA ROMA|12||A", "VIA ROMA|12||A", "VIA DELL'ORTO S.N.|||", "VIA ROMA NR 12 SC A|x|x|x"}));
    EXPECT_TRUE(EstraiCivicoSN("importazione_letture", "progressivo=3 and indice_file in (15)"));
    // The third row had no marker to split on and kept its "S.N." through the first step; here
    // that becomes civico 0.
    EXPECT_EQ(staged("indirizzo, civico").value(2), "VIA DELL'ORTO|0");
    EXPECT_TRUE(DividiUtenteIndirizzoCivico("importazione_letture", "3", "indice_file in (15)"));
    EXPECT_EQ(staged("utente, indirizzo, civico"),
              (QStringList{"ROSSI|VIA PO|4", "BIANCHI||", "VERDI||", "NERI - VIA PO, 4|VIA ROMA NR 12 SC A|x"}));
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
}

TEST_F(IndirizziDb, AFailureShowsTheRoutinesMessageAndChangesNothing)
{
    // The condition names a column that does not exist, so the routine fails on its own SQL.
    EXPECT_FALSE(DividiIndirizzoCompleto("importazione_letture", "3", "colonna_che_non_esiste=1"));
    EXPECT_TRUE(port.saw("#", "Errore divisione indirizzo/civico [ ")) << port.dump().toStdString();
    EXPECT_EQ(staged("civico").value(0), "x");
    // A write refused: the message names the row being treated and the statement.
    port.clear();
    zt::TriggerDiProva rifiuto(siteDb(), "rifiuta_indirizzi",
                               zt::TriggerDiProva::Rifiuta("update", "importazione_letture"));
    EXPECT_FALSE(DividiIndirizzoCompleto("importazione_letture", "3", "indice_file in (15)"));
    // Fatal, because the checks below read the text of the last message.
    ASSERT_EQ(port.messages().size(), 1) << port.dump().toStdString();
    const QString testo = port.lastMessageText();
    EXPECT_TRUE(testo.startsWith("Errore divisione indirizzo/civico [ ")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("rifiutato dalla prova")) << testo.toStdString();
    EXPECT_TRUE(testo.contains(" ] alla sequenza=3\nQUERY: update importazione_letture t join ("))
        << testo.toStdString();
    EXPECT_EQ(staged("civico").value(0), "x");
}
