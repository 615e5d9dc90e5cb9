// The registers window saves a record of the registers' fixed length only: a shorter or longer
// record is refused with its message and handed back unchanged.

#include "fieldwork/frm_controlli_energia_QV.h"
#include "support/ScriptedPort.h"
#include "support/StampaQt.h"

#include <QLineEdit>
#include <gtest/gtest.h>

TEST(FinestraRegistriEnergia, SalvaSoloUnRecordDellaLunghezzaDeiRegistri)
{
    struct Caso {
        int lunghezza;
        bool salvato;
    } casi[] = {{178, true}, {177, false}, {120, false}, {0, false}, {179, false}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.lunghezza);
        zt::ScriptedPort port;
        const QString record(c.lunghezza, '.');
        frm_controlli_energia_QV w;
        w.impostaCampoExtra(record);
        w.tRegistro[2]->setText("567.8");
        w.btSalva_Click();
        EXPECT_EQ(w.result() == QDialog::Accepted, c.salvato);
        if (c.salvato) {
            EXPECT_EQ(w.New_campo_extra_energia.size(), 178);
            EXPECT_EQ(w.New_campo_extra_energia.mid(99, 10), "000567.800");
            EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
        } else {
            EXPECT_EQ(w.New_campo_extra_energia, record);
            EXPECT_TRUE(port.saw("!", "Dati Mancanti")) << port.dump().toStdString();
        }
    }
}
