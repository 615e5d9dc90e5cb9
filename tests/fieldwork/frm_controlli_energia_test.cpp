// The registers window saves a record of the registers' fixed length only: a shorter or longer
// record is refused with its message and handed back unchanged.

#include "fieldwork/frm_controlli_energia_QV.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "support/Schermate.h"
#include "support/ScriptedPort.h"
#include "support/StampaQt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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

namespace {

// A record whose registers 1 to 5 have a previous value and register 6 none; register 2 holds
// note code 7.
QString recordEnergia()
{
    QString record(178, ' ');
    record.replace(0, 45, QString(45, 'C'));
    for (int i = 0; i < 5; ++i) {
        record.replace(45 + 22 * i, 10, QString("00010%1.000").arg(i));
        record.replace(55 + 22 * i, 10, QString("00020%1.000").arg(i));
    }
    record.replace(87, 2, "7 ");
    record[177] = 'Z';
    return record;
}

} // namespace

TEST(FinestraRegistriEnergia, PrecedentiCodiciEAssenti)
{
    zt::ScriptedPort port;
    Fuzioni::TabellaSegnalazioni = {};
    Fuzioni::TabellaSegnalazioni[0].codice = "2";
    Fuzioni::TabellaSegnalazioni[1].codice = "7";
    Fuzioni::TabellaSegnalazioni[1].Descrizione = "CONTATORE GUASTO";
    Fuzioni::TabellaSegnalazioni[2].codice = "12";
    Fuzioni::TabellaSegnalazioni[2].Descrizione = "ACCESSO NEGATO";
    frm_controlli_energia_QV w;
    w.impostaCampoExtra(recordEnergia());
    EXPECT_EQ(w.lPrecedente[0]->text(), "000100.000");
    EXPECT_EQ(w.tRegistro[0]->text(), "000200.000");
    EXPECT_EQ(w.lSegn[1]->text(), "7     - CONTATORE GUASTO");
    EXPECT_FALSE(w.tRegistro[5]->isEnabled());
    EXPECT_FALSE(w.btOpenSegn[5]->isEnabled());
    EXPECT_EQ(w.lPrecedente[5]->objectName(), "lP1");
    // An empty or wrong box keeps Salva disabled; an absent register never does.
    w.tRegistro[2]->setText(" ");
    w.timer_abilita_salva_energia_VD_Timer();
    EXPECT_FALSE(w.btSalva->isEnabled());
    w.tRegistro[2]->setText("12,5");
    w.timer_abilita_salva_energia_VD_Timer();
    EXPECT_TRUE(w.btSalva->isEnabled());
    // Picking code 12 for register 5, clearing register 2's.
    port.onModal("frm_Segnalazioni", [](QObject *o) {
        o->setProperty("CodiceSelezionato", "('12')");
        return 1;
    });
    w.btOpenSegn_Click(4);
    EXPECT_EQ(w.lSegn[4]->text(), "12    - ACCESSO NEGATO");
    port.onModal("frm_Segnalazioni", [](QObject *o) {
        o->setProperty("CodiceSelezionato", "###CANCELLASEGN###");
        return 1;
    });
    w.btOpenSegn_Click(1);
    EXPECT_EQ(w.lSegn[1]->text(), "");
    w.show();
    zt::salvaSchermata(&w, "frm_controlli_energia_QV");
    w.btSalva_Click();
    ASSERT_EQ(w.result(), QDialog::Accepted) << port.dump().toStdString();
    const QString r = w.New_campo_extra_energia;
    EXPECT_EQ(r.size(), 178);
    EXPECT_EQ(r.mid(99, 10), "000012.500");
    EXPECT_EQ(w.tRegistro[2]->text(), "12.5");
    EXPECT_EQ(r.mid(87, 2), "  ");
    EXPECT_EQ(r.mid(153, 2), "12");
    EXPECT_EQ(r.mid(165, 10), "000000.000"); // the absent register
    EXPECT_EQ(r.mid(155, 10), recordEnergia().mid(155, 10));
    EXPECT_EQ(r.left(55), recordEnergia().left(55));
    EXPECT_EQ(r.right(1), "Z");
    Fuzioni::TabellaSegnalazioni = {};
}
