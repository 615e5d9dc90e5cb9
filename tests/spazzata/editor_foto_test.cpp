// The sweep of the reading editor's photo commands, each pressed as the operator presses it on reading
// 1 of work order 40 with its photos in the photo table: the delete of the photo shown, the move of a
// photo to an empty slot, the replacement of a photo from a file and the save of one into a file; and
// the editor's switches kept in the settings (photos shown, history shown, the GPS map, the photos'
// orientation).
// fette: 2

#include "editor/frm_Edita_Lettura.h"
#include "platform/gui/FlexGrid.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "spazzata/Editor.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/Spazzata.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalBlocker>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using zt::spazzata::Ambiente;
using zt::spazzata::ComandoEditor;

// The photos kept in the photo table, the editor showing photo `n`.
void inTabella(frm_Edita_Lettura &w, int n)
{
    main_prg::FotoSuBlob = true;
    main_prg::FotoInLocale = false;
    main_prg::TokenApi.clear();
    w.id_foto = n;
}

const QString Foto = "select group_concat(concat(sequenza, ':', id_foto, ':', Foto) order by sequenza, id_foto) "
                     "from foto";
const QString Flag = "select concat(flag_foto_1, flag_foto_2, flag_foto_3) from letture where sequenza=1";

// The run's folder, where the operator picks the files.
QString cartella;

// The photo the operator picks to replace one.
void nuovaFoto(Ambiente &a)
{
    QFile f(a.cartella() + "/nuova.jpg");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("nuova");
}

std::unique_ptr<ComandoEditor> comando(const QString &nome,
                                       std::function<void(frm_Edita_Lettura &, zt::ScriptedPort &)> premi,
                                       std::function<void(Ambiente &)> controlla,
                                       std::function<void(Ambiente &)> inPiu = {})
{
    auto c = std::make_unique<ComandoEditor>(nome, std::move(premi), std::move(controlla), 1,
                                             [inPiu = std::move(inPiu)](Ambiente &a) {
                                                 cartella = a.cartella();
                                                 if (inPiu)
                                                     inPiu(a);
                                             });
    c->aperto([](frm_Edita_Lettura &w, zt::ScriptedPort &) { inTabella(w, 1); });
    return c;
}

// One switch of the editor, from the photos hidden, the history hidden, the map off and the photos
// upright; the window shows the switches as it goes on from them.
class Interruttore : public ComandoEditor {
public:
    Interruttore(const QString &nome, std::function<void(frm_Edita_Lettura &)> premi, QString chiave, QString atteso)
        : ComandoEditor(
              nome, [premi](frm_Edita_Lettura &w, zt::ScriptedPort &) { premi(w); },
              [chiave, atteso](Ambiente &a) {
                  EXPECT_EQ(main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", chiave, "nessuna"),
                            atteso)
                      << a.porta.dump().toStdString();
              })
    {
        aperto([this](frm_Edita_Lettura &w, zt::ScriptedPort &) {
            w_ = &w;
            for (QCheckBox *c : {w.cMostraFoto, w.cMostraStorico}) {
                const QSignalBlocker fermo(c);
                c->setChecked(false);
            }
            w.MappaGpsAttiva = false;
            main_prg::orientamento_foto = "0";
        });
    }
    QStringList finestra() override
    {
        QStringList s = ComandoEditor::finestra();
        s << QString("foto %1 storico %2 mappa %3 orientamento %4")
                 .arg(w_->cMostraFoto->isChecked())
                 .arg(w_->cMostraStorico->isChecked())
                 .arg(w_->MappaGpsAttiva)
                 .arg(main_prg::orientamento_foto);
        return s;
    }

private:
    frm_Edita_Lettura *w_ = nullptr;
};

TEST(SpazzataEditorFoto, OgniIstruzioneFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;
    corse.push_back(comando(
        "foto_elimina",
        [](frm_Edita_Lettura &w, zt::ScriptedPort &p) {
            p.answerYes();
            w.btEliminaFotoCorrente_Click();
        },
        [](Ambiente &a) { EXPECT_EQ(a.scalar(a.sede(), Foto), "1:2:y,2:1:z") << a.porta.dump().toStdString(); }));
    corse.push_back(comando(
        "foto_sposta",
        [](frm_Edita_Lettura &w, zt::ScriptedPort &p) {
            p.answerInput("2").answerInput("3").answerYes();
            w.btSwitchFoto_Click();
        },
        [](Ambiente &a) {
            EXPECT_TRUE(a.porta.saw("i", "Processo concluso con successo")) << a.porta.dump().toStdString();
            EXPECT_EQ(a.scalar(a.sede(), Foto), "1:1:x,1:3:y,2:1:z");
            EXPECT_EQ(a.scalar(a.sede(), Flag), "101");
        }));
    corse.push_back(comando(
        "foto_sostituisci",
        [](frm_Edita_Lettura &w, zt::ScriptedPort &p) {
            p.answerFile(QDir(cartella).filePath("nuova.jpg")).answerInput("3").answerYes();
            w.btSostituisciFoto_Click();
        },
        [](Ambiente &a) {
            EXPECT_TRUE(a.porta.saw("i", "La foto è stata rimpiazzata")) << a.porta.dump().toStdString();
            EXPECT_EQ(a.scalar(a.sede(), Foto), "1:1:x,1:2:y,1:3:nuova,2:1:z");
            EXPECT_EQ(a.scalar(a.sede(), Flag), "111");
        },
        nuovaFoto));
    corse.push_back(comando(
        "foto_salva",
        [](frm_Edita_Lettura &w, zt::ScriptedPort &p) {
            p.answerFile(QDir(cartella).filePath("salvata.jpg"));
            w.btSalvaFoto_Click();
        },
        [](Ambiente &a) {
            EXPECT_TRUE(a.porta.saw("i", "Fatto")) << a.porta.dump().toStdString();
            QFile f(a.cartella() + "/salvata.jpg");
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), "x");
        }));
    corse.push_back(std::make_unique<Interruttore>(
        "mostra_foto", [](frm_Edita_Lettura &w) { w.cMostraFoto->setChecked(true); }, "mostra_foto_in_edita", "1"));
    corse.push_back(std::make_unique<Interruttore>(
        "mostra_storico", [](frm_Edita_Lettura &w) { w.cMostraStorico->setChecked(true); }, "mostra_storico_in_edita",
        "1"));
    corse.push_back(std::make_unique<Interruttore>(
        "mappa_gps", [](frm_Edita_Lettura &w) { w.img_gps_on_Click(); }, "mappa_gps_attiva", "1"));
    corse.push_back(std::make_unique<Interruttore>(
        "orientamento", [](frm_Edita_Lettura &w) { w.lInfo_Click(); }, "orientamento_foto", "1"));
    corse.push_back(comando(
        "verbale_pdf",
        [](frm_Edita_Lettura &w, zt::ScriptedPort &) {
            main_prg::DirPrg = cartella + "/";
            main_prg::ftp_host.clear();
            w.image_pdf_Click();
        },
        [](Ambiente &a) {
            EXPECT_TRUE(a.porta.saw("", "FINITO!")) << a.porta.dump().toStdString();
            EXPECT_EQ(QDir(a.cartella() + "/PDF").entryList({"*.pdf"}, QDir::Files).size(), 1);
        }));
    corse.push_back(comando(
        "esporta_mappature",
        [](frm_Edita_Lettura &w, zt::ScriptedPort &p) {
            w.griglia_mappature->FormatString("pdr|matricola|data");
            w.griglia_mappature->AddItem("1\tM1\t01/03/2025");
            p.answerFile(QDir(cartella).filePath("mappature.xlsx"));
            w.tEsporta_Click();
        },
        [](Ambiente &a) {
            EXPECT_TRUE(a.porta.saw("", "è stato creato!")) << a.porta.dump().toStdString();
            EXPECT_GT(QFileInfo(a.cartella() + "/mappature.xlsx").size(), 0);
        }));
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
