// The duplicate of a work order asked from the special functions' console: on an installation that
// duplicates only master work orders, one whose row cannot be read is refused.

#include "fieldwork/FixtureDerivate.h"
#include "fieldwork/Registro.h"
#include "platform/gui/FlexGrid.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/gui/Fuzioni_ListeMain.h"
#include "startup/main_prg_Globali.h"

namespace {

class DuplicaDallaConsole : public zt::DerivateDbTest {};

// Asked from the console on a BIRGANO work order whose row cannot be read: refused, saying so, and
// nothing is made.
TEST_F(DuplicaDallaConsole, UnaLavorazioneNonLettaNonSiDuplica)
{
    registro::campo();
    // The open work order selected in the main window's list.
    platform::FlexGrid lista;
    lista.FormatString("lav|id");
    lista.setColKey(0, "lav");
    lista.setColKey(1, "id");
    lista.AddItem("40\t400");
    lista.setRow(1);
    lista.selectRow(1);
    Fuzioni::SorgenteListeMain = [&lista] {
        Fuzioni::ListeMain m;
        m.Griglia_Lav = &lista;
        return m;
    };
    main_prg::Azienda = "BIRGANO";
    main_prg::IdLavorazioneCorrente = QString::number(IdSorgente);
    main_prg::LavorazioneCorrente = QString::number(Sorgente);
    const QString prima = valore(false, "select count(*) from letture");
    exec(mainDb(), "rename table lavorazione to lavorazione_via");
    funzioni_speciali::Chiama("duplica_lavorazione");
    exec(mainDb(), "rename table lavorazione_via to lavorazione");
    EXPECT_TRUE(port.saw("#", "Non è stato possibile leggere la lavorazione 400")) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("#", "la lavorazione non è stata duplicata"));
    EXPECT_FALSE(port.saw("!", "Si può duplicare solo la lavorazione master"));
    EXPECT_EQ(valore(false, "select count(*) from letture"), prima);
    main_prg::IdLavorazioneCorrente.clear();
    main_prg::LavorazioneCorrente.clear();
    Fuzioni::SorgenteListeMain = {};
}

} // namespace
