// Editing the data of the reading shown outside the reading box: the cells of the information grid
// and the panel of further recorded data (the terminal's activity answers).

#include "editor/frm_Edita_Lettura.h"
#include "photos/gui/TesseraFoto.h"
#include "platform/gui/FlexGrid.h"
#include "shared/Fuzioni_Permessi.h"
#include "shared/foto/Foto_Prese.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/windows/Fuzioni_Input.h"
#include "shared/windows/main_prg_Scelte.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedLayout>

namespace {

// The cells the operator may change (rows and columns from 0).
bool modificabile(int r, int c)
{
    return c == 4 || (c == 1 && (r == 17 || r == 18 || r == 20)) || (c == 3 && (r == 18 || r == 19)) ||
           (c == 6 && (r == 16 || r == 19 || r == 20));
}

QString virgolette(const QString &s)
{
    return '"' + s + '"';
}

} // namespace

void frm_Edita_Lettura::Griglia_DblClick(int riga, int colonna)
{
    const int r = riga - 1, c = colonna - 1;
    if (!Fuzioni::VerificaPermesso("edita") || r < 0 || !modificabile(r, c) || !scrivibile())
        return;
    QString etichetta = GetGRIL(riga, c == 1 ? 1 : c == 6 ? 6 : 3);
    const QString vecchio = GetGRIL(riga, colonna).trimmed();
    const Fuzioni::RecordAppalto *ap = Fuzioni::AppaltoDaId(Appalto_id);
    if (etichetta == "portata") {
        MySql::Recordset rs;
        if (!MySql::ApriRecordset(1, rs,
                                  "select codice, nome_campo from cataloghi where nome_campo='portata' and "
                                  "ente_id=? order by id asc",
                                  {ap ? ap->ente_id : 0}) ||
            rs.Eof())
            etichetta = "Portata_txt";
    }
    QString nuovo;
    if (etichetta == "locazione") {
        const qint16 id = Fuzioni::GetIdLocazione(vecchio, qint16(Appalto_id), mostrata.AccessibilitaContatore);
        const QString scelta = main_prg::ScegliDaCombo("locazione", QString::number(id), Appalto_id, false);
        if (scelta.isEmpty())
            return;
        const std::optional<int> luogo = main_prg::IdLocazioneScelta(scelta);
        // The installation's extra entry at the end of the list runs its function; it is no place.
        if (!luogo)
            return eseguiFunzioneExtra(scelta);
        nuovo = scelta.section('-', 0, 0);
    } else if (QStringList{"classe", "fabbricante", "modello", "marca", "portata"}.contains(etichetta)) {
        const QString scelta = main_prg::ScegliDaCombo(etichetta, vecchio, Appalto_id, true);
        if (scelta.isEmpty() && !vecchio.isEmpty())
            return;
        nuovo = scelta.left(5).trimmed();
    } else if (etichetta == "Sigillo") {
        const QString scelta = main_prg::ScegliDaCombo("presenza_sigillo", vecchio, Appalto_id, false);
        if (scelta.isEmpty())
            return;
        nuovo = scelta.left(1).trimmed();
    } else if (etichetta == "latitudine" || etichetta == "longitudine") {
        QString v = Fuzioni::ChiediInput("S", "Modifica " + etichetta, etichetta + ":", vecchio).trimmed();
        v.replace(',', '.');
        if (!Fuzioni::IsNumeric(v)) {
            main_prg::MostraMessaggio("!", "Coordinata non valida",
                                      "Il valore immesso non è numerico. Prego riprovare");
            return;
        }
        const double n = Fuzioni::ValoreNumerico(v);
        if (etichetta == "latitudine" && (n < 36 || n > 47.5)) {
            main_prg::MostraMessaggio("!", "Coordinata non valida",
                                      "La Latitudine non appartiene al territorio italiano. Prego correggere");
            return;
        }
        if (etichetta == "longitudine" && (n < 6.5 || n > 19)) {
            main_prg::MostraMessaggio("!", "Coordinata non valida",
                                      "La Longitudine non appartiene al territorio italiano. Prego correggere");
            return;
        }
        v.replace('.', ',');
        const main_prg::AzioneFinestra azione("Modifica " + etichetta, "La coordinata non è stata salvata");
        // The coordinate belongs to the reading shown, whatever work order the main window has open.
        if (!MySql::Esegui(1, "update letture set " + etichetta + "=? where id=?", {v, lettura_id},
                           "edita lettura Griglia_DblClick") ||
            MySql::RigheModificate == 0) {
            main_prg::MostraMessaggio("#", "Errore",
                                      "Errore imprevisto nel sovrascrivere le coordinate. Contattare l'assistenza");
            return;
        }
        Vigile_Modifiche = true;
        GRIL(riga, colonna, v);
        return;
    } else if (etichetta == "Presa") {
        presa(riga, colonna, vecchio);
        return;
    } else if (etichetta == "acc") {
        nuovo = Fuzioni::ChiediInput("S", "Nuovo rilevamento " + virgolette("acc"), "rilevamento:", vecchio);
        if (!QStringList{"A", "N", "P", ""}.contains(nuovo)) {
            main_prg::MostraMessaggio("!", "Dato Errato", "Questo campo non può accettare il valore immesso");
            return;
        }
    } else if (c == 1 && r == 20) {
        return; // the tap point's link is kept by the back end
    } else {
        nuovo =
            Fuzioni::ChiediInput("S", "Nuovo rilevamento " + virgolette(etichetta), "rilevamento:", vecchio).trimmed();
    }
    if (!vecchio.isEmpty() && nuovo.isEmpty() &&
        !main_prg::MostraMessaggio("?", "Cancellazione dato",
                                   "Attenzione! Si sta cancellando il nuovo rilevamento " + virgolette(etichetta) +
                                       " dal suo valore " + vecchio + ".\r\nSi intende procedere?"))
        return;
    if (r == 18 && c == 3) {
        if (!main_prg::MostraMessaggio("?", "Modifica NOTE ENTE",
                                       "Attenzione! Stai modificando in modo permanente le note contatore fornite "
                                       "dall'ente per questa utenza per questa lavorazione.\r\nSi intende procedere?"))
            return;
        const main_prg::AzioneFinestra azione("Modifica NOTE ENTE", "Le note contatore non sono state salvate");
        if (!MySql::Esegui(1, "update letture set note=? where id=? and note=?", {nuovo, lettura_id, vecchio},
                           "edita lettura Griglia_DblClick"))
            return;
        if (MySql::RigheModificate == 0) {
            main_prg::MostraMessaggio("!", "Modifica NOTE ENTE",
                                      "Le note contatore sono state cambiate nel frattempo: la modifica non è stata "
                                      "salvata");
            return;
        }
        Vigile_Modifiche = true;
        GRIL(riga, colonna, nuovo);
        return;
    }
    if (etichetta.compare("locazione", Qt::CaseInsensitive) == 0 && Fuzioni::IsIntero(nuovo))
        GRIL(riga, colonna, Fuzioni::GetDescrizioneLocazione(qint16(nuovo.toInt())));
    else
        GRIL(riga, colonna, nuovo);
    if (etichetta == "MATRICOLA" && !fSostituzione->isHidden())
        tSosMatricola_New->setText(nuovo);
}

void frm_Edita_Lettura::lModifiche_Click()
{
    griglia_datirilevati->setRows(1);
    MySql::Recordset rs;
    if (MySql::ApriRecordset(1, rs, "select * from letture_attivita where id_lettura=? order by activity_number asc",
                             {lettura_id}))
        for (; !rs.Eof(); rs.MoveNext())
            griglia_datirilevati->AddItem(rs.Txt("act_name") + '\t' + rs.Txt("act_description") + '\t' +
                                          rs.Txt("act_value") + "\t\t");
    if (MySql::ApriRecordset(1, rs, "select * from radio_dati where id_lettura=?", {lettura_id}))
        for (; !rs.Eof(); rs.MoveNext())
            griglia_datirilevati->AddItem(rs.Txt("chiave") + '\t' + rs.Txt("valore") + "\t\t\t");
    frDatiRilevati->show();
    frDatiRilevati->raise();
}

void frm_Edita_Lettura::griglia_datirilevati_DblClick(int riga)
{
    if (!Fuzioni::VerificaPermesso("edita") || riga < 1 || riga >= griglia_datirilevati->Rows() || !scrivibile())
        return;
    const QString nome = griglia_datirilevati->TextMatrix(riga, 0);
    const QString descrizione = griglia_datirilevati->TextMatrix(riga, 1);
    // The kind is the one recorded for this reading's own answer of that name.
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(1, rs, "select act_type from letture_attivita where act_name=? and id_lettura=? limit 1",
                              {nome, lettura_id}) ||
        rs.Eof()) {
        main_prg::MostraMessaggio("!", "Tipo dato non trovato ",
                                  "Impossibile proseguire nella modifica del valore del dato!");
        return;
    }
    const QString tipo = rs.Txt("act_type");
    if (tipo == "L") {
        const QString scelta = main_prg::ScegliDaCombo(nome, descrizione, Appalto_id, true);
        if (scelta.trimmed().isEmpty())
            return;
        const QStringList pezzi = scelta.split('-');
        griglia_datirilevati->setTextMatrix(riga, 4, pezzi.value(0).trimmed());
        griglia_datirilevati->setTextMatrix(riga, 3, pezzi.value(1).trimmed());
    } else if (tipo == "T") {
        const QString t =
            Fuzioni::ChiediInput("S", "Nuovo rilevamento " + virgolette(nome), "rilevamento:", descrizione);
        griglia_datirilevati->setTextMatrix(riga, 3, t);
        griglia_datirilevati->setTextMatrix(riga, 4, t);
    }
}

void frm_Edita_Lettura::cSalva_Click()
{
    main_prg::AzioneFinestra azione("Salvataggio modifiche", "Le modifiche dei dati rilevati non sono state salvate");
    if (!Fuzioni::VerificaPermesso("edita") || !scrivibile())
        return;
    QString ultima;
    int salvate = 0, perse = 0;
    // The answers changed together are one change: either all that still match are written, or none.
    const bool scritte = MySql::InTransazione(1, [&] {
        salvate = perse = 0;
        for (int r = 1; r < griglia_datirilevati->Rows(); ++r) {
            auto cella = [this, r](int c) { return griglia_datirilevati->TextMatrix(r, c).trimmed(); };
            if (cella(0).isEmpty() || cella(3).isEmpty())
                continue;
            // The answer of the reading shown, only while it still holds what the panel loaded.
            ultima = "update letture_attivita set act_description=?, act_value=? where id_lettura=? and "
                     "act_description=? and act_value=? and act_name=?";
            if (!MySql::Esegui(1, ultima, {cella(3), cella(4), lettura_id, cella(1), cella(2), cella(0)},
                               "edita lettura cSalva_Click"))
                return false;
            MySql::RigheModificate > 0 ? ++salvate : ++perse;
        }
        return true;
    });
    if (!scritte) {
        main_prg::MostraMessaggio("!", "Edita Dati Rilevati",
                                  "Errore nel salvataggio delle modifiche dei dati rilevati: nessuna modifica è stata "
                                  "salvata. \tQuery che ha dato errore: " +
                                      ultima + "\t Errore: " + MySql::UltimoErrore);
        return;
    }
    if (salvate > 0) {
        azione.NonFatto("Le modifiche dei dati rilevati sono state salvate");
        Vigile_Modifiche = true;
        if (main_prg::IdUtilizzatore >= 1)
            main_prg::ScriviLogUtilizzatore("Edita Lettura-Salva Dati rilevati",
                                            "Modifica letture attività su lav.: " + Progressivo + " Query: " + ultima,
                                            Progressivo);
    }
    // What was stored leaves the panel's new-value cells, whatever the refresh shows.
    main_prg::AggiornaDopoIlLavoro("i dati rilevati della lettura", [this] { lModifiche_Click(); });
    if (salvate > 0)
        main_prg::MostraMessaggio("", "Salvataggio modifiche", "Modifiche dati rilevati salvate con successo");
    if (perse > 0)
        main_prg::MostraMessaggio("!", "Salvataggio modifiche",
                                  QString::number(perse) +
                                      " dati rilevati erano stati cambiati nel frattempo e non sono stati modificati");
}

void frm_Edita_Lettura::cAnnulla_Click()
{
    bool pendenti = false;
    for (int r = 1; r < griglia_datirilevati->Rows(); ++r)
        pendenti = pendenti || !griglia_datirilevati->TextMatrix(r, 3).trimmed().isEmpty();
    if (!pendenti ||
        !main_prg::MostraMessaggio("?", "ANNULLAMENTO MODIFICHE", "Attenzione! Vuoi annullare le modifiche?"))
        return;
    for (int r = 1; r < griglia_datirilevati->Rows(); ++r) {
        griglia_datirilevati->setTextMatrix(r, 3, {});
        griglia_datirilevati->setTextMatrix(r, 4, {});
    }
}

void frm_Edita_Lettura::Command4_Click()
{
    frDatiRilevati->hide();
}

void frm_Edita_Lettura::presa(int riga, int colonna, const QString &vecchio)
{
    // A read reading whose delivery point is still unlinked: the link is written at once.
    if (GetGRIL(3, 2) == "LET" && GetGRIL(21, 5) == "-") {
        const main_prg::AzioneFinestra azione("Modifica Presa", "Il punto erogazione non è stato collegato");
        const QString risposta = Fuzioni::ChiediInput("S", "Modifica Presa", "Presa:", vecchio);
        if (edita::CollegaPuntoErogazione(risposta, GetGRIL(7, 2)) <= 0) {
            main_prg::MostraMessaggio("#", "Errore",
                                      "Errore imprevisto nel sovrascrivere il punto erogazione. Verificare i dati "
                                      "inseriti");
            return;
        }
        Vigile_Modifiche = true;
        GRIL(riga, colonna, risposta);
        return;
    }
    // Otherwise the tap point's own photo, in the tile shown.
    if (main_prg::TokenApi.isEmpty() || vecchio.isEmpty())
        return;
    const int tessera = id_foto >= 1 && id_foto <= 6 ? id_foto - 1 : 0;
    WebFotoMaxi[size_t(tessera)]->Mostra(foto::MostraFotoPresaWeb("0", vecchio, "0", 370, 277));
    pilaFoto_->setCurrentIndex(tessera);
    lTitoloFoto->setText("Foto della presa " + vecchio);
}
