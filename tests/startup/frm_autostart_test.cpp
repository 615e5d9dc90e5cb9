/*
 * Runs the start-up phases of the autostart form against a base-schema database and checks what
 * they leave: the upgraded version, the loaded branch and contract data, the exchange folders and
 * the form's indicator frames. The main_prg globals must be set before the phases run, because the
 * folder paths are built on them.
 */
#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/MySql.h"
#include "startup/frm_autostart.h"
#include "startup/main_prg_Globali.h"
#include "support/LadderDb.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QTemporaryDir>

class Autostart : public zt::LadderDbTest {};

TEST_F(Autostart, FromABaseSchemaDatabaseThePhasesUpgradeLoadAndComplete)
{
    apri("autostart");
    exec(mainDb(), "insert into ente (ente_id, ente_nome) values (3, 'ACQUE NORD')");
    exec(mainDb(),
         "insert into appalto (appalto_id, appalto_ente_id, appalto_fornitura, appalto_tipo) values (5, 3, 'A', 'M')");
    QTemporaryDir dir;
    using namespace main_prg;
    DirPrg = dir.path() + "/";
    DirIN = DirPrg + "IN/";
    DirOUT = DirPrg + "OUT/";
    id_macchina = "1";
    ftp_host = "http://localhost/";
    ftp_user = "zux4";
    ftp_dir = "http://localhost/zux4/";
    SchemaId = "0";
    int personalizza = 0;
    // The hook only counts its calls here, so the phases can pass this step without a window.
    frm_autostart::ApriPersonalizzaGriglia = [&personalizza](QWidget *) { ++personalizza; };
    frm_autostart w;
    EXPECT_TRUE(w.EseguiFasi()) << port.dump().toStdString();
    EXPECT_EQ(versione(), VersioneProgramma);
    EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();
    EXPECT_EQ(Sede_Nome, "Sede Centrale");
    EXPECT_EQ(Fuzioni::TabellaAppalti[5].ente_nome, "ACQUE NORD");
    EXPECT_TRUE(QDir(DirIN + "ACQUE NORD/ACQUA/backup").exists());
    EXPECT_TRUE(QDir(DirOUT + "ACQUE NORD/ACQUA/backup").exists());
    EXPECT_GE(personalizza, 1); // once per pass of the phases
    for (QFrame *s : w.spie)
        EXPECT_TRUE(s->styleSheet().contains("0,0,192"));
    w.grab().save("/tmp/frm_autostart.png");
    // The hook holds a reference to a local of this test, so it must not outlive it.
    frm_autostart::ApriPersonalizzaGriglia = nullptr;
}
