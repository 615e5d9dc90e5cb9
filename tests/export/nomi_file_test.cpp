// Result file names by client, and the selection condition of the readings to ship.

#include "export/output/Nomi_File_Out.h"
#include "export/run/Selezione_Letture.h"
#include "shared/files/Fuzioni_File.h"

#include <gtest/gtest.h>

namespace {

using namespace esportazione;

TEST(NomiFileOut, RegoleDeiClienti)
{
    // A client's rule may hold only for some input, so several keys also have a row where it does
    // not apply: TUZMA_RETI turns .xls into .csv for type Y but not for A, and U7U leaves a .txt
    // alone.
    struct Caso {
        const char *chiave, *nome, *invio, *tipo, *atteso;
    } casi[] = {
        {"NESSUNA REGOLA", "file.txt", "1", "A", "file.txt"},
        {"TUZMA_RETI", "LETT.xls", "1", "Y", "LETT.csv"},
        {"TUZMA_RETI", "LETT.xls", "1", "A", "LETT.xls"},
        {"U7U", "Lett.xls", "4", "A", "Lett_Invio_4.csv"},
        {"U7U", "Lett.txt", "4", "A", "Lett.txt"},
        {"SCARVELO_RETI", "GIRO.dat", "7", "A", "GIRO_07.dat"},
        {"SCARVELO_RETI", "GIRO.txt", "12", "A", "GIRO.txt_12.dat"},
        {"VOLPU", "TLETTURE.csv", "3", "A", "RLETTUR3.csv"},
        {"VOLPU", "TLETTURE.csv", "10", "A", "RLETTURA.csv"},
        {"VOLPU", "TLETTURE.csv", "19", "A", "RLETTURL.csv"},
        {"7OKUR_CSV", "XXTLETTURE.csv", "1", "A", "RLETTUR0.csv"},
        {"ACQUE_GAMBRUZI_2020", "letture", "1", "A", "letture.csv"},
        {"ACQUE_GAMBRUZI_2020", "letture.CSV", "1", "A", "letture.CSV"},
        {"LOPU", "PL456.txt", "1", "A", "LT00456.txt"},
        {"LOPU", "AB_PL45.TXT", "1", "A", "LT0AB45.txt"},
        {"LOPU", "XYZ.TXT", "1", "A", "XYZ.txt"},
        {"TESK", "DA LEGGERE da leggere.txt", "1", "A", "DA LEGGERE letta.dat"},
        {"SORDENI", "x", "2", "A", "LAV_12   FILE_345   INVIO_2   OP_PC1   20240305_140709.OUT"},
    };
    // VOLPU puts the shipment number in one character: 3 stays 3, 10 becomes A, and 19 becomes L
    // because J and K are skipped. LOPU drops PL and pads what is left to five characters after
    // LT, so AB_PL45 gives 0AB45; without PL only the extension changes. TESK replaces the
    // lower-case words only.
    for (const Caso &c : casi) {
        DatiNomeFile d;
        d.chiave = c.chiave;
        d.nomeFile = c.nome;
        d.numeroInvio = c.invio;
        d.fornituraTipo = c.tipo;
        d.indiceFile = "345";
        d.lavorazione = "12";
        d.operatore = "PC1";
        d.adesso = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
        const NomeFileOut n = GENERA_NOME_FILE_OUT(d);
        EXPECT_EQ(n.nome.toStdString(), c.atteso) << c.chiave << " " << c.nome;
        EXPECT_TRUE(n.errore.isEmpty());
    }
}

// FELSORBI's passage-band report is named with the result on the installations that get it.
TEST(NomiFileOut, FascePassaggiFelsorbi)
{
    DatiNomeFile d;
    d.chiave = "FELSORBI";
    d.nomeFile = "x";
    d.numeroInvio = "2";
    d.indiceFile = "345";
    d.lavorazione = "12";
    d.operatore = "PC1";
    d.azienda = "xz";
    d.adesso = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(GENERA_NOME_FILE_OUT(d).segnalazioni2.toStdString(),
              "FASCE_PASSAGGI_LETTURE_LAV_12   FILE_345   INVIO_2   OP_PC1   20240305_140709.csv");
    // Only the installation changes, so the empty name can have no other cause.
    d.azienda = "ALTRA";
    EXPECT_TRUE(GENERA_NOME_FILE_OUT(d).segnalazioni2.isEmpty());
}

TEST(NomiFileOut, NomiCheLaRegolaNonSaTrattare)
{
    DatiNomeFile d;
    d.chiave = "MELBUR";
    d.nomeFile = "XA_B.csv";
    EXPECT_FALSE(GENERA_NOME_FILE_OUT(d).errore.isEmpty());
    d.chiave = "VOLPU";
    d.nomeFile = "TLETTURE.csv";
    // With J and K skipped, and W, X and Y too, the letters from A = 10 end at Z = 30, so 31 has
    // no character and must give an error.
    d.numeroInvio = "31";
    EXPECT_FALSE(GENERA_NOME_FILE_OUT(d).errore.isEmpty());
    // A result file's name from outside data stays one name inside the client's folder.
    EXPECT_EQ(Fuzioni::NomeCartellaSicuro("../../etc/x\\y"), ".._.._etc_x_y");
}

TEST(Selezione, CondizioneDallePreferenze)
{
    DatiSelezione d;
    // Positions 5, 7 and 14 are on. The same data is used again below with every position off, so
    // the differences in the text come from these three.
    d.preferenze = "000010100000010000000000000000";
    d.lavorazione = 58;
    d.idFile = 7;
    d.comuni = FiltroComuni({{7, "CASTATORE", ""}, {7, "", ""}, {8, "L'AQUILA", "Paganica"}});
    const Condizione c = CondizioneSel(d);
    EXPECT_TRUE(c.testo.contains("stato in ('SEL','LET')"));
    EXPECT_TRUE(c.testo.contains("in ('123','')"));
    EXPECT_FALSE(c.testo.contains("trim(lettura))<>''")); // position 14 on: unread readings ship
    // Towns from the client's file are values, never statement text.
    EXPECT_FALSE(c.testo.contains("AQUILA"));
    // The values follow the order of the placeholders: lavorazione 58, file 7, then each town's
    // number and names. The entry with number 7 and no names adds nothing, and an empty last name
    // adds no value.
    EXPECT_EQ(c.parametri, (QVariantList{58, 7, 7, "CASTATORE", 8, "L'AQUILA", "Paganica"}));
    d.preferenze = "000000000000000000000000000000";
    const Condizione nessuna = CondizioneSel(d);
    EXPECT_TRUE(nessuna.testo.contains("stato in ('SEL')"));
    EXPECT_TRUE(nessuna.testo.contains("in ('123')"));
    EXPECT_TRUE(nessuna.testo.contains("(if(lettura is null, '', trim(lettura))<>'')"));
    // A town name of one blank counts as empty, so no filter is left.
    EXPECT_TRUE(FiltroComuni({{7, " ", ""}}).testo.isEmpty());
    EXPECT_TRUE(ClausolaDate("...", "...").testo.isEmpty());
    // An open end adds no value: only the start is bound, turned from day/month/year into
    // 20240305.
    EXPECT_EQ(ClausolaDate("05/03/2024", "...").parametri, QVariantList{"20240305"});
}

} // namespace
