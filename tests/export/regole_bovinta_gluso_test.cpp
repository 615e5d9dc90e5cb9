// BOVINTA ENERGIA DISTRIBUZIONE and GLUSO_ACQUE, and the registry: every client rule that a
// dispatch table names as written in the dispatcher is registered.

#include "export/RegoleProva.h"

namespace {

using namespace zt;

// This ties the two dispatch tables to the registry, so a rule renamed on one side only fails
// here, without needing a case for that client.
TEST(RegoleRegistrate, OgniRegolaDelleTabelleEsiste)
{
    for (int tabella = 1; tabella <= 2; ++tabella)
        for (const auto &v : esportazione::TabellaSmistamento(tabella)) {
            // Targets without the inline: prefix are outside this check and are skipped.
            if (!v.bersaglio.startsWith(u"inline:"))
                continue;
            // The check does not stop at the first failure, so one run lists every target the
            // registry lacks.
            EXPECT_TRUE(esportazione::RegistroRegole::Istanza().Contiene(v.bersaglio)) << v.bersaglio.toStdString();
        }
}

TEST(RegolaBovinta, NotaECartolina)
{
    Segnalazioni("12=ACCESSO");
    const auto t = TracciatoDelimitato({"codice", "NEW_nota", "NEW_Cartolina"});
    // A numeric code puts the catalogue text and a space before the untrimmed note, hence the two
    // spaces in "ACCESSO  guasto ". With Z or an empty code the note is trimmed, and Z alone also
    // sets the card to X.
    const CasoDelimitato casi[] = {
        {"BOVINTA ENERGIA DISTRIBUZIONE", "segn1=12|Nota= guasto ", "A;x;", "A;ACCESSO  guasto ;;"},
        {"BOVINTA ENERGIA DISTRIBUZIONE", "segn1=Z|Nota= guasto ", "A;x;", "A;guasto;X;"},
        {"BOVINTA ENERGIA DISTRIBUZIONE", "segn1=77|Nota=n", "A;x;", "A; n;;"}, // a code the catalogue lacks
        {"BOVINTA ENERGIA DISTRIBUZIONE", "segn1=|Nota= n ", "A;x;", "A;n;;"},
    };
    for (const auto &c : casi)
        VerificaDelimitato(t, c);
}

TEST(RegolaGlusoAcque, FlagLetturaENota)
{
    const auto t = TracciatoFisso({"flag:1", "lettura:8", "data_lettura:6", "ora_lettura:4", "NEW_ESISTE_NOTA:1"});
    const char *prima = "flag=?|lettura=00000457|data_lettura=010124|ora_lettura=1030|NEW_ESISTE_NOTA=N";
    // An empty reading has two outcomes: flag A becomes X and the reading fields stay, while flag
    // C becomes R and clears reading, date and time. A blank Nota does not raise NEW_ESISTE_NOTA.
    const CasoFisso casi[] = {
        {"GLUSO_ACQUE", "flag=A|lettura=", prima, "flag=X"},
        {"GLUSO_ACQUE", "flag=B|lettura=457|Nota=x", prima, "flag=B|NEW_ESISTE_NOTA=S"},
        {"GLUSO_ACQUE", "flag=C|lettura=00457|Nota=\\s", prima, "flag=\\s"},
        {"GLUSO_ACQUE", "flag=C|lettura=", prima, "flag=R|lettura=|data_lettura=|ora_lettura="},
    };
    for (const auto &c : casi)
        VerificaFisso(t, c);
}

} // namespace
