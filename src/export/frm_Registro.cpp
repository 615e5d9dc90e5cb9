#include "export/Registro.h"

#include "export/census/Censimento_Utenti.h"
#include "export/frm_OUT.h"
#include "export/sheets/Schede.h"
#include "platform/UiPort.h"
#include "shared/gui/Stampa_Pdf.h"

namespace registro {

void esportazione()
{
    // The main window's export command opens the window by this name.
    ui::registerWindow("frm_OUT", [] { return new frm_OUT; });
    // The client rules' job sheets, painted into PDF files.
    esportazione::regole::StampaScheda =
        [rete = esportazione::schede::RetePredefinita()](const esportazione::regole::SchedaLavoro &s,
                                                         const esportazione::RecordLettura &l) {
            QStringList avvisi;
            const bool fatta = esportazione::schede::Stampa(s, l, stampa::ScriviPdf, rete, avvisi);
            if (s.avvisi)
                *s.avvisi << avvisi;
            return fatta;
        };
    // The census-of-users sheets of PRUV_CENS_UT, on the same printer and web back end.
    esportazione::censimento::ServiziScheda = {stampa::ScriviPdf, esportazione::schede::RetePredefinita()};
}

} // namespace registro
