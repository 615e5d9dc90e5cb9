// The editor closed after it wrote: the opener's lists are read again after the work, so a failed
// read of them says the work stands and is not to be done again.

#include "editor/FixtureEditor.h"
#include "editor/frm_Edita_Lettura.h"
#include "editor/reading/Edita_Lettura_Principale.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

class EsciDopoIlLavoro : public zt::EditorTest {
protected:
    void TearDown() override
    {
        edita::ImpostaPrincipale({});
        zt::expectNoModalLeft();
        EditorTest::TearDown();
    }
};

TEST_F(EsciDopoIlLavoro, UnaRiletturaFallitaNonChiedeDiRipetere)
{
    int letture = 0;
    // The opener's refresh reads a table that is not there.
    edita::ImpostaPrincipale({{}, {}, [&letture] {
                                  ++letture;
                                  MySql::Recordset rs;
                                  (void)MySql::Esegui(1, rs, "select * from tabella_che_non_esiste", {},
                                                      "nel rileggere l'elenco delle letture");
                                  return;
                              }});
    const struct {
        const char *nome;
        bool scritto;
        int riletture;
    } casi[] = {{"after a write", true, 1}, {"nothing written", false, 0}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        letture = 0;
        port.clear();
        auto w = std::make_unique<frm_Edita_Lettura>();
        w->Vigile_Modifiche = c.scritto;
        w->btEsci_Click();
        QCoreApplication::processEvents();
        EXPECT_EQ(letture, c.riletture);
        EXPECT_FALSE(port.saw("#", "Prego ripetere")) << port.dump().toStdString();
        if (c.scritto) {
            EXPECT_EQ(port.count("#"), 1) << port.dump().toStdString();
            EXPECT_TRUE(port.saw("#", "non va ripetuto")) << port.dump().toStdString();
        } else {
            EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();
        }
    }
}

} // namespace
