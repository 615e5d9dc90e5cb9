// The web flow of the photo-set window: the selection cut into tranches, each asked of the photo
// server, its report booked in the result lists and its link added to the link box.

#include "photos/photoset/FotoEnte_Instradamento.h"
#include "photos/photoset/FotoEnte_Tranche.h"
#include "photos/photoset/FotoEnte_TrancheWeb.h"
#include "photos/photoset/frm_GeneraFotoPerEnte.h"
#include "platform/gui/FlexGrid.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <limits>

namespace {

// Row of griglia_info whose column 1 holds the text that the pair key and the page request are
// built from.
enum RigaInfo { Ente = 1 };

// Read again for each tranche, so a changed setting counts from the next call on. The default is
// 300000 ms, five minutes; a text that is not a whole number gives 0, as toInt() does.
int attesaServer()
{
    return main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "genera_foto_attesa_server_ms", "300000")
        .toInt();
}

} // namespace

// Runs the whole selection, one server call per tranche. `fase` belongs to the caller and is set
// before each step, so it tells how far the run got whichever way it ends.
void frm_GeneraFotoPerEnte::FotoWebATranche(const foto::Istruzione &conteggio, int &fase)
{
    const QString chiave = foto::ChiaveCoppia(main_prg::Azienda, griglia_info->TextMatrix(Ente, 1));
    // A second click while the server works would start the set again.
    btGenera->setEnabled(false);
    // Covers every way out, the early returns included. It has to outlive the loop, because
    // processEvents() there would deliver a click on an enabled button.
    const auto riabilita = qScopeGuard([this] { btGenera->setEnabled(true); });
    tscarichidaweb->clear();
    const std::optional<foto::ConteggioSelezione> n = contaDaFare(conteggio);
    if (!n)
        return;
    fase = 7;
    stato.utenti_interessati = 0;
    stato.foto_interessate = n->somma;
    // The count is 64 bits wide and the field 32, so it stops at 2147483647 instead of wrapping to
    // a negative number.
    stato.utenti_interessati = qint32(qMin<qint64>(n->tot, std::numeric_limits<qint32>::max()));
    fase = 8;
    Fuzioni::CursoreAttesa(false);
    QCoreApplication::processEvents();
    const qint32 limite = foto::LimiteTranche(chiave);
    fase = n->tot > limite ? 10 : 9;
    const qint64 tranches = foto::NumeroTranche(n->tot, limite);
    fase = 12;
    // Built once before the loop, so the names of all the tranches carry the same moment even when
    // the server takes minutes over each.
    const foto::DatiNomeZip dati{stato.nome_file, stato.numero_invio, main_prg::LavorazioneCorrente,
                                 main_prg::NomeLavorazioneCorrente, QDateTime::currentDateTime()};
    QString percorsoWeb;
    for (qint64 t = 1; t <= tranches; ++t) {
        // Without a name nothing is asked for this tranche or the ones after it.
        const std::optional<QString> zip = foto::NomeZipTranche(chiave, dati, t, tranches);
        if (!zip) {
            fase = 24;
            main_prg::MostraMessaggio("!", "Ente non previsto!",
                                      "Non è possibile eseguire tale funzione con l'ente attuale.");
            return;
        }
        lpercorsofoto->setText(chiave == "XZ|JOV" ? QStringLiteral("Creazione foto rinominate sul web....")
                                                  : "Creazione su web del file zip: " + *zip + "....");
        fase = 25;
        btGenera->setText("Rinomina..");
        btGenera->setStyleSheet("background-color: rgb(255, 128, 0);");
        // Lets the label and the button repaint before the server call below.
        QCoreApplication::processEvents();
        const qint64 inizio = foto::InizioTranche(t, limite);
        fase = 26;
        // Each pass replaces the path, so the closing message shows that of the last tranche. A
        // tranche that failed returns its path too.
        percorsoWeb = RICHIEDI_TRANCHE_WEB(chiave, tranches, limite, inizio, *zip, fase);
    }
    fase = 45;
    Fuzioni::CursoreAttesa(true);
    QCoreApplication::processEvents();
    fase = 46;
    frameScarichiWeb->setVisible(chiave != "XZ|JOV");
    frameScarichiWeb->raise();
    // The total runs over all the tranches. It is set back to 0 only after this message has used
    // it, and the next run adds to it from there.
    main_prg::MostraMessaggio("", "Processo Concluso",
                              "Sono state generate " + QString::number(stato.foto_generate) +
                                  " foto nel percorso web: " + percorsoWeb + "\r\n");
    btGenera->setText("Genera");
    btGenera->setStyleSheet({});
    stato.foto_generate = 0;
}

// Asks the server for one tranche and books what it reports. A failure is written to the log and
// the error list, not passed back, so the caller's loop goes on.
QString frm_GeneraFotoPerEnte::RICHIEDI_TRANCHE_WEB(const QString &chiave, qint64 tranches, qint32 limite,
                                                    qint64 inizio, const QString &zip, int &fase)
{
    const QString ente = griglia_info->TextMatrix(Ente, 1);
    const foto::DatiTranche d{main_prg::Sede_id.trimmed(),
                              main_prg::LavorazioneCorrente,
                              stato.numero_invio,
                              stato.indice_file,
                              tranches,
                              limite,
                              inizio,
                              zip};
    const QString base = foto::BaseServerTranche(chiave, main_prg::Azienda, main_prg::ftp_host);
    const foto::PaginaTranche p = foto::ComponiPaginaTranche(chiave, main_prg::Azienda, ente, base, d);
    // Appended to the links of the earlier tranches; a page without a link adds no empty line.
    if (!p.link.isEmpty())
        tscarichidaweb->setPlainText(tscarichidaweb->toPlainText() + p.link + "\r\n");
    fase = 27;
    // Logged before the call, so the address is on record even if no answer comes.
    main_prg::ScriviLog(p.indirizzo);
    fase = 28;
    QCoreApplication::processEvents();
    const platform::HttpResult r = foto::ChiamaPaginaTranche(p.indirizzo, attesaServer());
    fase = 30;
    if (!r.ok) {
        // Nothing of it is booked; the next tranche is asked all the same.
        main_prg::ScriviLog("### Errore tranche web [ " + r.error + " ]");
        // The tranche number is worked back from its start: with a limit of 500, a start of 1000
        // gives 1000 / 500 + 1 = 3. qMax keeps a limit of 0 from dividing by zero.
        ADD_ERRORE("Tranche " + QString::number(inizio / qMax(1, limite) + 1) + " di " + QString::number(tranches) +
                   " non creata dal server [ " + r.error + " ]");
        return p.percorsoWeb;
    }
    fase = 31;
    // The grid that holds the row being worked on: the count below goes to the selected row of
    // this one.
    platform::FlexGrid *invii = stato.ConsideraInteraLavorazione ? griglia_lavorazione : Griglia_invii;
    for (const foto::VoceTranche &v : foto::LeggiRispostaTranche(r.innerBodyText())) {
        fase = 32;
        switch (v.tipo) {
        case foto::VoceTranche::Tipo::Elaborata:
            fase = 36;
            ADD_ELABORATA(v.testo);
            break;
        case foto::VoceTranche::Tipo::Errore:
            fase = 39;
            ADD_ERRORE(v.testo);
            break;
        case foto::VoceTranche::Tipo::Conteggio:
            // A negative count leaves the total and the grid as they are; only the label is
            // written again.
            if (v.foto >= 0) {
                stato.foto_generate =
                    qint32(qMin<qint64>(stato.foto_generate + v.foto, std::numeric_limits<qint32>::max()));
                // Row 0 and a missing selection are passed over. The cell gets the running total,
                // not this tranche's share: reports of 120 and then 80 leave 200.
                if (const int riga = invii->SelectedRow(0); riga > 0)
                    invii->setTextMatrix(riga, invii->ColIndex("elaborate"), QString::number(stato.foto_generate));
                invii->viewport()->update();
            }
            lFotoElaborate->setText("foto generate: " + QString::number(stato.foto_generate));
            break;
        }
        fase = 41;
        // Shows each entry as it is booked, so a long report does not freeze the window.
        QCoreApplication::processEvents();
    }
    fase = 42;
    return p.percorsoWeb;
}
